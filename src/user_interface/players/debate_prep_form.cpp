/** @file The debate preparation screen. */
#include "user_interface/players/debate_prep_form.h"

#include <iterator>

#include "data/activities/debate.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/string_list.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TDebatePrepForm;

// The prepare button has no hint here because Refresh sets it. The cancel button sits just right
// of it, 60 + 32 + 4 giving 96, and is switched on only while a preparation is scheduled.
const TControlRow controlTable[] = {
    {F::DebatingSkillLabel, K::Label, "DebatingSkillLabel", 34, 52, 0, 0, nullptr, nullptr, 0},
    {F::NextDebateLabel, K::Label, "NextDebateLabel", 34, 72, 0, 0, nullptr, nullptr, 0},
    {F::DebateScoreLabel, K::Label, "DebateScoreLabel", 34, 92, 0, 0, nullptr, nullptr, 0},
    {F::WhoFocusLabel, K::Label, "WhoFocusLabel", 34, 112, 0, 0, nullptr, nullptr, 0},
    {F::HelpLabel, K::Label, "HelpLabel", 24, 292, 0, 0, nullptr, nullptr, 0},
    {F::DoneButton, K::Button, "DoneButton", 288, 8, 24, 24, "exit_24x24", "Close.", 0},
    {F::DebateListButton, K::Button, "DebateListButton", 150, 170, 32, 32, "pressing", "View all debates.", 0},
    {F::WhoFocusButton, K::Button, "WhoFocusButton", 200, 170, 32, 32, "pressing", "Who focus on for next debate.", 0},
    {F::DebatePrepButton, K::Button, "DebatePrepButton", 60, 170, 32, 32, "talk", nullptr, 0},
    {F::DebateScoreButton, K::Button, "DebateScoreButton", 250, 170, 32, 32, "pressing", "View debate score details.",
     0},
    {F::DebatePrepCancelButton, K::Button, "DebatePrepCancelButton", 96, 188, 22, 22, "exit_orange_22x22",
     "Cancel Debate Prep.", 0},
};
// Compares the number of entries only; a wrong id in the table would pass.
static_assert(std::size(controlTable) == F::ControlCount);

std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/debate-prep/");
}

std::string DateText(TDateTime date) { return DateToStr(date); }

}  // namespace

TDebatePrepForm::TDebatePrepForm(QWidget* owner, TMainScreenState& state, TScreenOpener& /*opener*/)
    : TScreenForm(owner, 332, 319), state_(state)
{
    Color = 0x400000;
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true,
                  TTextStyle{"Arial", 8, 0xFFFFFF});
    hintLabel = &LabelOf(HelpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(HelpLabel), *this, 0);
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 0);
    // Pairs each button with its method. The loop's lambda copies the method pointer, as this
    // array ends with the constructor while the clicks come later.
    const std::pair<int, void (TDebatePrepForm::*)()> handlers[] = {
        {DoneButton, &F::DoneButtonClick},
        {DebateListButton, &F::DebateListButtonClick},
        {WhoFocusButton, &F::WhoFocusButtonClick},
        {DebatePrepButton, &F::DebatePrepButtonClick},
        {DebateScoreButton, &F::DebateScoreButtonClick},
        {DebatePrepCancelButton, &F::DebatePrepCancelButtonClick},
    };
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
}

// Settles who is preparing before anything else, because the title, the debate list and the later
// work all depend on that choice.
void TDebatePrepForm::ReadScreen()
{
    game_ = state_.game;
    player_ = game_ ? game_->currentPlayer : nullptr;
    // True only when a running mate exists, which is why Refresh can read the running mate without
    // a test of its own. Without one the screen falls back to the leader.
    vice_ = state_.activityOwner == TCampaignerKind::ViceLeader && player_ && player_->runningMate;
    Title = (player_ ? DebaterName(*player_, vice_) : std::string()) + " Debate Prep.";
    // The list is read once here and reused by Refresh and the click handlers, so a change to the
    // debates themselves shows only after another ReadScreen.
    debates_ = game_ && player_ ? UpcomingDebates(*game_, *player_, vice_) : std::vector<TUpcomingDebate>{};
    Refresh();
}

// Judged by the first upcoming debate alone; with no debates left it is false.
bool TDebatePrepForm::PrimariesDebate() const { return !debates_.empty() && debates_.front().debate->primary; }

// The text drawn on the prepare button: none scheduled gives nothing, one gives Yes, three give
// x3.
std::string TDebatePrepForm::PrepCaption() const
{
    const int scheduled = player_ ? ScheduledDebatePreps(*player_, vice_) : 0;
    if (scheduled < 1) return {};
    return scheduled == 1 ? "Yes" : "x" + IntToStr(scheduled);
}

// Blanks the labels and hides the cancel button first, so an early return for a missing game,
// player or candidate leaves no old values on show.
void TDebatePrepForm::Refresh()
{
    for (int id : {DebatingSkillLabel, NextDebateLabel, DebateScoreLabel, WhoFocusLabel}) LabelOf(id).SetCaption("");
    SwitchControl(DebatePrepCancelButton, false);
    if (!game_ || !player_ || !player_->candidate) return;
    const int skill = vice_ ? player_->runningMate->debating : player_->candidate->debating;
    const int progress = vice_ ? player_->runningMate->debatingProgress : player_->candidate->debatingProgress;
    // A skill of 3 with progress 2 where 6 is needed reads Debating: 3 (2/6). The amount needed is
    // asked for the present skill, so it is worked out afresh on each refresh.
    LabelOf(DebatingSkillLabel)
        .SetCaption("Debating: " + IntToStr(skill) + " (" + IntToStr(progress) + "/" + IntToStr(SkillProgressNeeded(skill)) +
                    ")");
    if (debates_.empty()) {
        LabelOf(NextDebateLabel).SetCaption("No debates left.");
    } else {
        // The front of the list is taken as the next debate, so the list has to come with the
        // soonest first.
        const TUpcomingDebate& next = debates_.front();
        LabelOf(NextDebateLabel)
            .SetCaption("Next debate: " + DateText(next.debate->date) + " (in " + IntToStr(next.days) + " days)");
        // Null means that no breakdown is wanted; DebateScoreButtonClick passes a string to the
        // same call to get one.
        LabelOf(DebateScoreLabel)
            .SetCaption("Estimated debate score: " + FloatToStr(DebateEstimate(*game_, *player_, vice_, nullptr)));
        const TPlayer* focus = DebateFocus(*player_, vice_);
        LabelOf(WhoFocusLabel).SetCaption("Who focus on: " + (focus ? DebaterName(*focus, vice_) : std::string()));
    }
    Control(DebatePrepButton).Hint = "Click here for your leader to do debate prep.";
    SwitchControl(DebatePrepCancelButton, ScheduledDebatePreps(*player_, vice_) >= 1);
}

// The count is drawn over the button's picture at each paint, so it follows the schedule without
// being stored.
void TDebatePrepForm::DrawContent(TCanvas& /*canvas*/)
{
    const std::string caption = PrepCaption();
    if (!caption.empty()) DrawControlCaption(BackBufferBitmap(), Control(DebatePrepButton), caption, false);
}

// The labels are renewed before the base class does its part, so a new or cancelled preparation
// shows at once.
void TDebatePrepForm::ShowChanges()
{
    Refresh();
    TScreenForm::ShowChanges();
}

void TDebatePrepForm::DebatePrepButtonClick()
{
    if (game_ && player_) ShowNotices(ScheduleDebatePrep(*game_, *player_, vice_));
    ShowChanges();
}

// Asks first, and a refusal leaves the schedule as it was.
void TDebatePrepForm::DebatePrepCancelButtonClick()
{
    if (player_ && SaysYes(CancelDebatePrepQuestion(*player_, vice_))) CancelDebatePrep(*player_, vice_);
    ShowChanges();
}

// For viewing only: what the list returns is not used. With no debates left it still opens, empty.
void TDebatePrepForm::DebateListButtonClick()
{
    TStringList lines;
    for (const TUpcomingDebate& d : debates_)
        lines.Add(DateText(d.debate->date) + " (in " + IntToStr(d.days) + " days)");
    ChooseFromList("Upcoming Debates", "", lines, false, this);
}

// Shows two messages in turn: first the breakdown of this debater's own estimate, then the
// estimates of all the debaters on one line.
void TDebatePrepForm::DebateScoreButtonClick()
{
    if (!game_ || !player_) return;
    std::string breakdown;
    DebateEstimate(*game_, *player_, vice_, &breakdown);
    ShowMessageForm(breakdown, "Debate Score");
    std::string text = "Estimates for all candidates: ";
    bool first = true;
    for (const TDebater& d : DebateEstimates(*game_, *player_, vice_, PrimariesDebate())) {
        // The comma goes before every entry but the first, as in A: 5, B: 4.
        text += (first ? "" : ", ") + d.name + ": " + FloatToStr(d.score);
        first = false;
    }
    ShowMessageForm(text + " ... Note: estimates do not include changes in scores from attacks or boasts.",
                    "Debate Scores");
}

// Does nothing without an upcoming debate, as the focus belongs to the next one.
void TDebatePrepForm::WhoFocusButtonClick()
{
    if (!game_ || !player_ || debates_.empty()) return;
    const std::vector<TDebater> choices = DebateFocusChoices(*game_, *player_, vice_, PrimariesDebate());
    TStringList names;
    // Names are added in the order of the choices, so the index that comes back also finds the
    // player.
    for (const TDebater& d : choices) names.Add(d.name);
    const TListChoice choice =
        ChooseFromList("Who focus", "Select leader to focus on in next debate:", names, true, this);
    // Closing the list without a choice keeps the present focus.
    if (choice.Chosen() && choice.index < static_cast<int>(choices.size()))
        SetDebateFocus(*player_, vice_, choices[static_cast<std::size_t>(choice.index)].player);
    ShowChanges();
}
