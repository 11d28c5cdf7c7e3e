/** @file The players' information screen: its controls, the sheet, the relations table and its actions. */
#include "user_interface/players/players_info_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "data/activities/hq.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "user_interface/kit/control_table.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/party_goals.h"
#include "user_interface/kit/portrait_plates.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/shared_texts.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/spectrum_chart.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TplayersInfoForm;
// Colours are written blue, green, red from the high byte down, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Grey = 0x808080;
// The first row's top and the distance between rows for the strength and attribute columns. Row k
// starts at 46 + 32 * k, and 32 is also the height of the buttons, so rows touch without
// overlapping.
constexpr int LineTop = 46;
constexpr int LineStep = 32;

// Indexed by strength number. The same number indexes the hints and names below, is added to the
// first strength id of each kind of control, and is handed to the campaign strength functions, so
// a reordering has to be made in all of these together.
const char* const StrengthPictures[F::Strengths] = {"star",         "picture_puzzle", "radar_disk_active",
                                                    "spin",         "money_dollar",   "lightbulb_lit",
                                                    "quotation_two", "people_three"};
const char* const StrengthHints[F::Strengths] = {
    "Click to increase Command Strength. Increases Command Points (CPs) per turn, and ability to increase regional "
    "Organizational Strength.",
    "Click to increase Strategic Strength. Decreases time to Target.",
    "Click to increase Ads Strength. Decreases time to create ads, and increases chance ad created highly successful.",
    "Click to increase Spin Strength. Increases spin.",
    "Click to increase Fundraising Strength. Increases fundraising.",
    "Click to increase Research Strength. Decreases the time to research scandals and insights.",
    "Click to increase Polling Strength. Decreases the error in polls.",
    "Click to increase Ground Strength. Decreases time to create Footsoldiers."};
// Name stems: ControlTable appends "Label", "Button" or "CancelButton" to each, giving for
// instance "AdsStrengthCancelButton".
const char* const StrengthLabelNames[F::Strengths] = {
    "CommandStrength", "StrategicStrength", "AdsStrength",     "SpinStrength",
    "FundraisingStrength", "ResearchStrength", "PollingStrength", "GroundStrength"};
// This order is shared with the pictures, the hints, the ids counted from LeadershipButton and
// LeadershipLabel, and the value array in FillAttributeLines, which also relies on Issue
// Familiarity being number 3 and Debating number 6.
const char* const AttributeNames[F::Attributes] = {"Leadership", "Integrity", "Experience", "IssueFamiliarity",
                                                   "Charisma",   "Stamina",   "Debating"};
const char* const AttributePictures[F::Attributes] = {"star", "justice_scales", "trophy", "books",
                                                      "thermometer", "energy", "talk"};
const char* const AttributeHints[F::Attributes] = {
    "Leadership affects Barnstorming, Policy Speeches, Fundraising, and Command Points.",
    "Integrity affects Barnstorming, Scandals being researched on you, and Spinning Scandals about you.",
    "Experience affects Barnstorming, Spinning, Gaffes, and Backfires.",
    "Issue Familiarity affects Barnstorming, Interviews, Debates, and Gaffes.",
    "Charisma affects Barnstorming, Debates, Ads, Fundraising, Speeches, and Interviews.",
    "Stamina affects how many Energy Points your candidate gets per turn.",
    "Debating affects Barnstorming, Debates, and Interviews."};
// Left edges of the four texts in a relation row: name, value, description in words, and the
// coalition or pact text.
constexpr int RelationColumns[4] = {96, 200, 236, 360};

/** The one table of the sheet's controls; the strength, attribute and relation rows repeat. */
const std::vector<TControlRow>& ControlTable()
{
    // Holds the names put together at run time. A deque does not move its strings when it grows at
    // the end, so text pointers taken from earlier names stay good; being constructed before the
    // table, it is also destroyed after it.
    static std::deque<std::string> names;
    // Built once, on the first call, and shared by later forms; nothing in it may depend on a game
    // or on one form.
    static const std::vector<TControlRow> table = [] {
        TControlTableBuilder add(names);
        // Top of row k: line(0) is 46 and line(8), the corruption row below the eight strengths,
        // is 302.
        const auto line = [](int k) { return LineTop + LineStep * k; };
        add(F::backgroundImage, K::Backdrop, "backgroundImage", 71, 39, 640, 450);
        add(F::candidateImage, K::Image, "candidateImage", 84, 46, 75, 87);
        add(F::sheetBorder, K::Shape, "sheetBorder", 76, 42, 630, 444);
        add(F::relationsPanel, K::Shape, "relationsPanel", 84, 340, 620, 88);
        add(F::NameLabel, K::Label, "NameLabel", 84, 138, 0, 0);
        add(F::LocationLabel, K::Label, "LocationLabel", 84, 154, 0, 0);
        add(F::HomeLabel, K::Label, "HomeLabel", 84, 168, 0, 0);
        add(F::PartyLabel, K::Label, "PartyLabel", 84, 182, 0, 0);
        add(F::IncumbentLabel, K::Label, "IncumbentLabel", 84, 196, 0, 0);
        add(F::PlatformLabel, K::Label, "PlatformLabel", 84, 214, 0, 0);
        add(F::PlayerKindLabel, K::Label, "PlayerKindLabel", 536, 200, 0, 0);
        add(F::FundsLabel, K::Label, "FundsLabel", 536, 48, 0, 0);
        add(F::FundsChangeLabel, K::Label, "FundsChangeLabel", 536, 62, 0, 0);
        add(F::FundsRaisedLabel, K::Label, "FundsRaisedLabel", 536, 84, 0, 0);
        add(F::FundsRaisedChangeLabel, K::Label, "FundsRaisedChangeLabel", 536, 98, 0, 0);
        add(F::EnergyLabel, K::Label, "EnergyLabel", 536, 128, 0, 0);
        add(F::ScoreLabel, K::Label, "ScoreLabel", 536, 164, 0, 0);
        add(F::CPsLabel, K::Label, "CPsLabel", 536, 272, 0, 0);
        add(F::MoraleLabel, K::Label, "MoraleLabel", 536, 281, 0, 0);
        add(F::GoalLabel1, K::Label, "GoalLabel1", 500, 304, 0, 0);
        add(F::GoalLabel2, K::Label, "GoalLabel2", 500, 318, 0, 0);
        add(F::RelationsTitleLabel, K::Label, "RelationsTitleLabel", 96, 344, 0, 0);
        add(F::SpyHelpLabel, K::Label, "SpyHelpLabel", 124, 474, 0, 0);
        add(F::helpLabel, K::Label, "helpLabel", 70, 500, 0, 0);
        // The strength labels and the attribute labels further down take the same places on
        // purpose. SwitchViews leaves just one of the two sets on, and the two columns of buttons
        // share their places in the same way.
        for (int k = 0; k < F::Strengths; ++k)
            add(F::CommandStrengthLabel + k, K::Label, std::string(StrengthLabelNames[k]) + "Label", 296, line(k) + 2,
                0, 0);
        add(F::CorruptionLabel, K::Label, "CorruptionLabel", 296, line(F::Strengths) + 2, 0, 0);
        for (int k = 0; k < F::Attributes; ++k)
            add(F::LeadershipLabel + k, K::Label, std::string(AttributeNames[k]) + "Label", 296, line(k) + 2, 0, 0);
        // The rows' ids run on from the first id of each column, so FillRelations reaches a cell
        // as first id + r. The tops are 362, 378 and so on in steps of 16.
        for (int r = 0; r < F::RelationRows; ++r) {
            const int top = 362 + 16 * r;
            const std::string n = std::to_string(r);
            add(F::relationName0 + r, K::Label, "relationName" + n, RelationColumns[0], top, 0, 0);
            add(F::relationValue0 + r, K::Label, "relationValue" + n, RelationColumns[1], top, 0, 0);
            add(F::relationText0 + r, K::Label, "relationText" + n, RelationColumns[2], top, 0, 0);
            add(F::relationLast0 + r, K::Label, "relationLast" + n, RelationColumns[3], top, 0, 0);
        }
        // Placed beside the spy button, starting 2 pixels above it, with 13 pixels to a line.
        for (int r = 0; r < F::SpyRows; ++r)
            add(F::spyRow0 + r, K::Label, "spyRow" + std::to_string(r), 124, 434 + 13 * r, 0, 0);

        add(F::PreviousPartyOrLeaderButton, K::Button, "PreviousPartyOrLeaderButton", 10, 170, 32, 32, "arrow_left");
        add(F::NextPartyOrLeaderButton, K::Button, "NextPartyOrLeaderButton", 750, 170, 32, 32, "arrow_right");
        add(F::createSpyButton, K::Button, "createSpyButton", 84, 436, 32, 32, "magnifying_glass_large");
        add(F::RelationsUpButton, K::Button, "RelationsUpButton", 676, 364, 24, 14, "up-arrow");
        add(F::RelationsDownButton, K::Button, "RelationsDownButton", 676, 408, 24, 14, "down-arrow");
        add(F::ChangeViceLeaderButton, K::Button, "ChangeViceLeaderButton", 572, 226, 32, 32, "change",
            "Select a new Vice-Presidential Candidate");
        add(F::PreviousPartyRelationsButton, K::Button, "PreviousPartyRelationsButton", 620, 342, 24, 20, "left-arrow",
            "Previous party relations.");
        add(F::NextPartyRelationsButton, K::Button, "NextPartyRelationsButton", 648, 342, 24, 20, "right-arrow",
            "Next party relations.");
        add(F::DoneButton, K::Button, "DoneButton", 0, 0, 24, 24, "exit_24x24", "Close.");
        for (int k = 0; k < F::Strengths; ++k)
            add(F::CommandStrengthButton + k, K::Button, std::string(StrengthLabelNames[k]) + "Button", 236, line(k),
                32, 32, StrengthPictures[k], StrengthHints[k]);
        // The crNormal argument goes to pictures that only inform: those given it get no click
        // handler in the constructor.
        add(F::CorruptionButton, K::Button, "CorruptionButton", 236, line(F::Strengths), 32, 32, "justice_scales",
            "Corruption increases ability for opponents to research scandals on you.", crNormal);
        // The cancel picture is 22 pixels high in a 32 pixel row, so 5 pixels down centres it. It
        // fills the gap between the button, which ends at 268, and the label, which starts at 296.
        for (int k = 0; k < F::Strengths; ++k)
            add(F::CommandStrengthCancelButton + k, K::Button, std::string(StrengthLabelNames[k]) + "CancelButton",
                270, line(k) + 5, 22, 22, "exit_orange_22x22");
        add(F::fundsButton, K::Button, "fundsButton", 500, 46, 32, 32, "money_big_dollar",
            "How much money have available, and the change in money available since last turn.", crNormal);
        add(F::EPsButton, K::Button, "EPsButton", 500, 118, 32, 32, "energy",
            "How many Energy Points thie player has left. If this goes too low, the player might start making gaffes.",
            crNormal);
        // The human and computer pictures lie on the same spot; FillCommonLines switches on one of
        // them at most.
        add(F::HumanButton, K::Button, "HumanButton", 500, 190, 32, 32, "person", "Human Player.", crNormal);
        add(F::ComputerButton, K::Button, "ComputerButton", 500, 190, 32, 32, "computer", "Computer Player.", crNormal);
        add(F::HighscoreButton, K::Button, "HighscoreButton", 500, 154, 32, 32, "ribbon",
            "Highscore (if win or achieve party goal). Click to view highscore details.");
        add(F::CPsButton, K::Button, "CPsButton", 500, 262, 32, 32, "star",
            "How many Command Points have available this turn. Unused CPs make money.");
        add(F::FundsRaisedButton, K::Button, "FundsRaisedButton", 500, 82, 32, 32, "dollar_bank",
            "How much money raised in total, and how much raised last turn.", crNormal);
        add(F::PlatformButton, K::Button, "PlatformButton", 190, 208, 32, 32, "memo",
            "Click to view this player's platform.");
        for (int k = 0; k < F::Attributes; ++k)
            add(F::LeadershipButton + k, K::Button, std::string(AttributeNames[k]) + "Button", 236, line(k), 32, 32,
                AttributePictures[k], AttributeHints[k], crNormal);
        add(F::ToggleButton, K::Button, "ToggleButton", 500, 226, 32, 32, "info",
            "Click to toggle between leader and campaign information.");
        add(F::ViceLeaderPUBonusesButton, K::Button, "ViceLeaderPUBonusesButton", 536, 226, 32, 32, "info",
            "Click to view Vice-Presidential candidate's percentage bonuses.");
        return add.rows;
    }();
    return table;
}

// The buttons' pictures come from a folder for the edition's language, so a new language needs its
// own set there.
std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/players-info/");
}

std::string Money(const TGameXml& game, double amount) { return MoneyText(game.settings.currencySymbol, amount); }

// Drops the fraction towards zero before formatting, so 1234.9 counts as 1234 and -1234.9 as
// -1234, where rounding down would give -1235.
std::string SignedMoney(const TGameXml& game, double amount)
{
    return SignedMoneyText(game.settings.currencySymbol, std::trunc(amount));
}

// The switch has no default, which lets a compiler warn when a difficulty is added; the last
// return serves values outside the enumeration.
std::string DifficultyWord(TDifficulty difficulty)
{
    switch (difficulty) {
    case TDifficulty::Easy: return "Easy";
    case TDifficulty::Medium: return "Medium";
    case TDifficulty::Hard: return "Hard";
    }
    return "Unknown";
}

}  // namespace

// Makes the controls and ties them to their handlers once. Nothing is read from the game here;
// ReadScreen does that for each opening.
TplayersInfoForm::TplayersInfoForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 792, 526), state_(state), opener_(opener)
{
    Color = 0x400000;
    Title = "Player Info";
    TabInset = 50;
    // In this kit a set ShowHint marks a control as switched off, which is also how DrawContent
    // recognises the lines it has to skip.
    doneImage.ShowHint = true;  // the sheet's own DoneButton closes it
    const std::vector<TControlRow>& table = ControlTable();
    BuildControls(table.data(), table.size(), ButtonFolder(), 125, 32, true, TTextStyle{"Arial", 8, White});
    LabelOf(NameLabel).Font.Style = fsBold;
    LabelOf(RelationsTitleLabel).Font.Style = fsBold;
    hintLabel = &LabelOf(helpLabel);
    ShapeOf(sheetBorder).Pen.Color = 0xFF0000;
    ShapeOf(sheetBorder).Brush.Style = TBrushStyle::Clear;
    ShapeOf(relationsPanel).Pen.Color = 0x800000;
    ShapeOf(relationsPanel).Brush.Color = 0x200000;
    // The index is captured by value, so each button keeps its own strength number after the loop
    // has ended.
    for (int k = 0; k < Strengths; ++k) {
        Control(CommandStrengthButton + k).OnClick = [this, k] { StrengthButtonClick(k); };
        Control(CommandStrengthCancelButton + k).OnClick = [this, k] { StrengthCancelButtonClick(k); };
        Control(CommandStrengthCancelButton + k).Hint = "Cancel " + CampaignStrengthName(k) + " increase.";
    }
    // Buttons whose handlers need no argument. A button added to the control table does nothing
    // when clicked until it has a row here or an OnClick of its own.
    const std::pair<int, void (F::*)()> handlers[] = {
        {PreviousPartyOrLeaderButton, &F::PreviousPartyOrLeaderButtonClick},
        {NextPartyOrLeaderButton, &F::NextPartyOrLeaderButtonClick},
        {createSpyButton, &F::createSpyButtonClick},
        {RelationsUpButton, &F::RelationsUpButtonClick},
        {RelationsDownButton, &F::RelationsDownButtonClick},
        {ChangeViceLeaderButton, &F::ChangeViceLeaderButtonClick},
        {PreviousPartyRelationsButton, &F::previousPartyRelationsTableImageClick},
        {NextPartyRelationsButton, &F::nextPartyRelationsTableImageClick},
        {DoneButton, &F::DoneButtonClick},
        {HighscoreButton, &F::HighscoreButtonClick},
        {CPsButton, &F::CPsButtonClick},
        {PlatformButton, &F::PlatformButtonClick},
        {ToggleButton, &F::ToggleButtonClick},
        {ViceLeaderPUBonusesButton, &F::ViceLeaderPUBonusesButtonClick},
    };
    // The member pointer is captured by value because this array is gone once the constructor
    // returns.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
}

// Tells whether the game has primaries switched on, which picks the layout of the relations table.
// It is separate from primariesMode_, taken from the main screen's state at opening, which decides
// how browsing moves; the two need not agree.
bool TplayersInfoForm::InPrimariesGame() const { return game_ && game_->primariesOn; }

// Starts the sheet afresh on the current player's own candidate. It drops what an earlier opening
// left behind, except the choice between attributes and campaign strengths, which is kept.
void TplayersInfoForm::ReadScreen()
{
    // The inset of 50 here and in the next call is the form's TabInset, so the three have to
    // change together.
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 50);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 50);
    TImage& background = ImageOf(backgroundImage);
    const std::string picture = state_.graphicsFolder.empty() ? std::string() : PathJoin(state_.graphicsFolder, "players-info.bmp");
    // Emptied first, so that a picture loaded for an earlier opening does not stay when this
    // scenario has none.
    background.Picture = TBitmap();
    // The sheet's picture is optional: without it the frame's own background shows.
    if (!picture.empty() && FileExists(picture)) background.Picture.LoadFromFile(picture);
    SwitchControl(backgroundImage, !background.Picture.Empty());

    // Without a game or a current player the pointers below become null one after another, and the
    // filling methods check for that.
    game_ = state_.game;
    current_ = game_ ? game_->currentPlayer : nullptr;
    viewedLeader_ = current_ ? current_->candidate.get() : nullptr;
    // Kept so that DoneButtonClick can tell whether the running mate has changed since the form
    // opened.
    viceAtOpening_ = current_ ? current_->runningMate.get() : nullptr;
    // Swaps are priced against the running mate held at opening, not against the one chosen a
    // moment ago, so this cost has to be taken before any swap.
    viceCostAtOpening_ = current_ ? ViceLeaderCost(*current_) : 0;
    // Has to come before the search below, which looks for viewedParty_.
    FollowViewedLeader();
    // The relations table opens on the viewed leader's own party, or on the first one when that
    // party is not in the list.
    relationsPartyIndex_ = 0;
    if (game_ && game_->parties)
        for (std::size_t k = 0; k < game_->parties->parties.size(); ++k)
            if (game_->parties->parties[k].get() == viewedParty_) relationsPartyIndex_ = static_cast<int>(k);
    relationsFirstRow_ = 0;
    // These resets have to precede the choice of a running mate further down: that choice may turn
    // the vice view on, change both charges and use up the first hint.
    viceLeaderView_ = false;
    pipsToCharge = 0;
    energyToDeduct = 0;
    firstViceHintPending_ = true;
    primariesMode_ = state_.InPrimaries();
    // A nominee without a running mate chooses one before anything else.
    if (current_ && current_->candidate && current_->candidate->nominee && !current_->runningMate)
        ChangeViceLeaderButtonClick();
    // Set at each opening because the percentage comes from the settings of the game being played.
    if (game_)
        Control(createSpyButton).Hint = "Create a spy to infiltrate this opponent's headquarters. Spies give +" +
                                        IntToStr(game_->settings.spySpinningIncrease) +
                                        "% chance spinning, but if caught can cause a scandal.";
    refreshPlayerInfo();
}

// Derives the viewed party, player and running mate from viewedLeader_. Call it after each change
// of that pointer or of the running mate, or the sheet mixes data of two leaders. A leader may
// have no player, and then there is no running mate either and the vice view ends.
void TplayersInfoForm::FollowViewedLeader()
{
    viewedParty_ = viewedLeader_ ? viewedLeader_->party : nullptr;
    viewedPlayer_ = viewedLeader_ ? viewedLeader_->player : nullptr;
    viewedVice_ = viewedPlayer_ ? viewedPlayer_->runningMate.get() : nullptr;
    if (!viewedVice_) viceLeaderView_ = false;
}

// The controls are brought up to date before the base class shows them. The click handlers end
// here, so they only have to change state.
void TplayersInfoForm::ShowChanges()
{
    refreshPlayerInfo();
    TScreenForm::ShowChanges();
}

// Steps to a neighbouring leader: within the same party during primaries, otherwise among the
// leaders the game offers to show. When the game returns none, the present leader stays. The vice
// view survives the step if the next leader's player has a running mate.
void TplayersInfoForm::Browse(bool forwards)
{
    if (!game_ || !viewedLeader_) return;
    TLeader* next = primariesMode_ ? (forwards ? game_->GetNextLeaderInParty(viewedLeader_)
                                               : game_->GetPreviousLeaderInParty(viewedLeader_))
                                   : (forwards ? game_->GetNextLeaderToShow(viewedLeader_)
                                               : game_->GetPreviousLeaderToShow(viewedLeader_));
    if (next) viewedLeader_ = next;
    FollowViewedLeader();
    ShowChanges();
}

void TplayersInfoForm::ToggleButtonClick()
{
    attributeView_ = !attributeView_;
    ShowChanges();
}

void TplayersInfoForm::RelationsUpButtonClick()
{
    // Moves back a whole page and stops at the first row, so a page start smaller than the page
    // size becomes 0.
    relationsFirstRow_ = std::max(0, relationsFirstRow_ - RelationRows);
    ShowChanges();
}

void TplayersInfoForm::RelationsDownButtonClick()
{
    // No upper limit is applied here. FillRelations keeps this button on only while entries follow
    // the page, and it leaves rows past the end blank.
    relationsFirstRow_ += RelationRows;
    ShowChanges();
}

void TplayersInfoForm::StepRelationsParty(int step)
{
    const int parties = game_ && game_->parties ? static_cast<int>(game_->parties->parties.size()) : 0;
    if (parties == 0) return;
    // Adding the count keeps the left side from going negative, because the remainder in C++ takes
    // the sign of the dividend. With 4 parties, stepping back from 0 gives (0 - 1 + 4) % 4 = 3,
    // and stepping on from 3 gives 4 + 4 = 8, remainder 0.
    relationsPartyIndex_ = (relationsPartyIndex_ + step + parties) % parties;
    ShowChanges();
}

void TplayersInfoForm::PlatformButtonClick()
{
    // The platform window opens over this one, and the refresh afterwards lets the platform line
    // and the spectrum graph follow a change made there.
    opener_.OpenPlatform(this, state_, opener_, state_.Region(), false);
    ShowChanges();
}

void TplayersInfoForm::HighscoreButtonClick()
{
    if (!game_ || !viewedPlayer_) return;
    TStringList lines;
    // Passing a list makes the calculation write out its details for display; FillCommonLines
    // passes null because it needs only the number.
    game_->CalculateScore(viewedPlayer_, true, &lines);
    ChooseFromList("Highscore:", "", lines, false, this);
}

void TplayersInfoForm::ViceLeaderPUBonusesButtonClick()
{
    if (!viewedVice_) return;
    TStringList lines;
    lines.Add(viewedVice_->title + " " + viewedVice_->firstname + " " + viewedVice_->lastname);
    lines.Add("");
    for (int k = 0; k < viewedVice_->GetPercentageBonusCount(); ++k) {
        // Filled through the reference by the call below, which returns the unit the bonus belongs
        // to.
        int bonus = 0;
        const TPoliticalUnit* unit = viewedVice_->GetUnitPercentageBonusAt(k, bonus);
        // A unit without a description still gets its line, with the bonus but no name.
        const std::string name = unit && unit->description ? unit->description->name : std::string();
        lines.Add(name + ": " + SignedNumberText(bonus) + "%");
    }
    ChooseFromList("VP Info", "", lines, false, this);
}

// Asks for confirmation only if the running mate is not the one held at opening. The swap itself
// has already been made by then, so answering no keeps the form open but does not undo it.
void TplayersInfoForm::DoneButtonClick()
{
    const TViceLeader* now = current_ ? current_->runningMate.get() : nullptr;
    if (now != viceAtOpening_ && !AskYesNo("By closing this form, you will make your Veep selection. Are you sure?"))
        return;
    SetModalResult(mrOk);
}

// Both players are passed on, because the button is also there while another player is viewed; the
// outcome is told through the notices. The sheet is refreshed whatever the result.
void TplayersInfoForm::StrengthButtonClick(int strength)
{
    if (game_ && current_ && viewedPlayer_)
        ShowNotices(CommitStrengthUpgrade(*game_, *current_, *viewedPlayer_, strength));
    ShowChanges();
}

void TplayersInfoForm::StrengthCancelButtonClick(int strength)
{
    // Only the current player's own upgrades can be cancelled, the same condition under which
    // SwitchViews shows the cancel buttons.
    if (game_ && viewedPlayer_ && viewedPlayer_ == current_) CancelStrengthUpgrade(*game_, *viewedPlayer_, strength);
    ShowChanges();
}

// Orders a spy against the viewed player, who must not be the current one.
void TplayersInfoForm::createSpyButtonClick()
{
    if (!game_ || !current_ || !viewedPlayer_ || viewedPlayer_ == current_) return;
    const std::string question = SpyOrderQuestion(*game_, *current_, *viewedPlayer_);
    // An empty question means there is nothing to confirm, not that the order is refused. OrderSpy
    // is called in that case too, and its notices tell the player the result.
    if (question.empty() || AskYesNo(question)) {
        const TWorkResult<TSpyOrder> order = OrderSpy(*game_, *current_, *viewedPlayer_);
        ShowNotices(order);
        // Played only for an order that was placed, and asynchronously, so the refresh below does
        // not wait for the sound to end.
        if (order.result == TSpyOrder::Placed) PlaySoundFile("sounds/scandal.wav", sndAsync, WindowOptions().sound);
    }
    ShowChanges();
}

// Lets the current player pick a running mate. It runs from the button and also from ReadScreen,
// before the form is visible, so it must not count on the sheet being filled.
void TplayersInfoForm::ChangeViceLeaderButtonClick()
{
    if (!current_ || !current_->candidate || !current_->candidate->party) return;
    // The list shown below keeps this order, so an index chosen there is also an index into this
    // vector.
    const std::vector<TViceLeader*> available = AvailableViceLeaders(*current_);
    if (available.empty()) {
        ShowMessageForm("You cannot change your Veep because you only have 1 Veep from which to choose.");
        return;
    }
    TStringList names;
    for (const TViceLeader* vice : available) names.Add(vice->firstname + " " + vice->lastname);
    const bool noneOffered = MayGoWithoutViceLeader(*current_);
    // Must remain the last entry, because any index past the available ones is read as no running
    // mate.
    if (noneOffered) names.Add("None");
    const TListChoice choice =
        ChooseFromList("Available Vice-Presidents", "Choose your Vice-President", names, true, this);
    // Cancelling leaves the running mate and both charges as they were.
    if (!choice.Chosen() || choice.index >= names.Count()) return;
    // With three candidates available, indexes 0 to 2 name one of them, and index 3, the "None"
    // entry, gives null.
    TViceLeader* chosen =
        choice.index < static_cast<int>(available.size()) ? available[static_cast<std::size_t>(choice.index)] : nullptr;
    // The charges so far go in and the updated ones come back, so several swaps during one opening
    // end in a single pair of totals.
    TViceLeaderCharge charge{pipsToCharge, energyToDeduct};
    // An empty question lets the swap go ahead unasked. When the player says no, SwapViceLeader is
    // not called and the charges copied back are unchanged.
    const std::string question = ViceLeaderSwapQuestion(*current_, chosen, viceCostAtOpening_);
    const TViceLeaderSwap swap = question.empty() || AskYesNo(question)
                                     ? SwapViceLeader(*current_, chosen, charge, viceCostAtOpening_)
                                     : TViceLeaderSwap::Declined;
    pipsToCharge = charge.pips;
    energyToDeduct = charge.energy;
    if (swap == TViceLeaderSwap::Taken) {
        // The new running mate belongs to the current player, so the view returns to that player's
        // candidate. FollowViewedLeader has to run before the vice view is switched on, since it
        // picks up the new running mate.
        viewedLeader_ = current_->candidate.get();
        FollowViewedLeader();
        viceLeaderView_ = true;
        // The explanation appears once for each opening, after the first successful choice.
        if (firstViceHintPending_) {
            firstViceHintPending_ = false;
            ShowMessageForm(std::string("You can view the Veep attributes on this form. Click 'Change Veep' ") +
                            "to select a different Veep, or close the form to confirm your selection.");
        }
    } else if (swap == TViceLeaderSwap::Dropped) {
        // Picks up the loss of the running mate, which also takes the sheet out of the vice view.
        FollowViewedLeader();
    }
    // While ReadScreen is running there is nothing on the screen to renew, and it refreshes the
    // sheet itself at its end.
    if (isVisible()) ShowChanges();
}

// Brings all controls in line with the present state. It can be called repeatedly, as the parts
// below overwrite what they filled before.
void TplayersInfoForm::refreshPlayerInfo()
{
    Control(PreviousPartyOrLeaderButton).Hint = primariesMode_ ? "Previous leader in party." : "Previous leader.";
    Control(NextPartyOrLeaderButton).Hint = primariesMode_ ? "Next leader in party." : "Next leader.";
    // The running mate can be changed only from the current player's own sheet and while the rules
    // allow it.
    SwitchControl(ChangeViceLeaderButton,
                  game_ && current_ && viewedPlayer_ == current_ && MayChangeViceLeader(*game_, *current_));
    if (!viewedVice_) viceLeaderView_ = false;
    FillSheet();
    FillRelations();
}

void TplayersInfoForm::FillSheet()
{
    // The attribute and campaign parts below append their meters, so without this each refresh
    // would add another set.
    meters_.clear();
    FillCommonLines();
    FillAttributeLines();
    FillCampaignLines();
    FillSpies();
    SwitchViews();
    RenewPicture();
}

// Fills the lines common to both views. In the vice view the name, location and energy are the
// running mate's, while funds, score, Command Points and goal remain those of the player.
void TplayersInfoForm::FillCommonLines()
{
    const bool vice = viceLeaderView_ && viewedVice_;
    const TLeader* leader = viewedLeader_;
    const TPlayer* player = viewedPlayer_;
    std::string title, first, last, location;
    int energy = 0;
    if (vice) {
        title = viewedVice_->title;
        first = viewedVice_->firstname;
        last = viewedVice_->lastname;
        location = viewedVice_->location;
        energy = viewedVice_->energy;
    } else if (leader) {
        title = leader->title;
        first = leader->firstname;
        last = leader->lastname;
        location = leader->location;
        energy = leader->energy;
    }
    std::string name = title;
    // A space is added only between parts that are present, so an empty title or first name leaves
    // no stray blank: "Senator", "" and "Smith" give "Senator Smith".
    for (const std::string& part : {first, last})
        if (!part.empty()) name += (name.empty() ? "" : " ") + part;
    // A long title and name stop short of the attribute buttons' column.
    TLabel& nameLabel = LabelOf(NameLabel);
    // A title and name too long for the bold face before the attribute buttons' column are drawn
    // in the plain face, which is narrower; only what is too long for that too is cut.
    const int room = Control(LeadershipButton).Left - nameLabel.Left - 4;
    // Bold is restored first, because an earlier long name may have left the label plain. With the
    // table's positions the room is 236 - 84 - 4 = 148 pixels.
    nameLabel.Font.Style = fsBold;
    if (attributeView_ && MeasureText(nameLabel.Font, name).width() > room) nameLabel.Font.Style = 0;
    nameLabel.SetCaption(attributeView_ ? TruncateTextToWidth(name, "...", room, nameLabel.Font) : "Campaign Attributes");
    TLabel& energyLine = LabelOf(EnergyLabel);
    energyLine.SetCaption(IntToStr(energy) + "/100");
    // Energy below 50 is shown in red; exactly 50 is still white.
    energyLine.Font.Color = energy < 50 ? Red : White;
    // The cast is needed because CalculateScore takes a player that is not const, while this
    // method only reads it.
    const double score = game_ && player ? game_->CalculateScore(const_cast<TPlayer*>(player), true, nullptr) : 0.0;
    LabelOf(ScoreLabel).SetCaption("Highscore: " + FloatToStr(RoundToDecimals(score, 1)));
    // The location is looked up in the tree of political units to show the unit's proper name. If
    // no unit matches, or it has no description, the stored text appears as it is.
    const TPoliticalUnit* where = game_ && game_->root && !location.empty() ? game_->root->FindUnit(location) : nullptr;
    const std::string whereName = where && where->description ? where->description->name : location;
    TLabel& locationLine = LabelOf(LocationLabel);
    const TLabel& nameLine = LabelOf(NameLabel);
    // With the name label at 84 this leaves 197 - 84 = 113 pixels for the text, prefix included,
    // so it ends well before the buttons at 236.
    locationLine.SetCaption(TruncateTextToWidth("Where: " + whereName, "..", 197 - nameLine.Left,
                                                nameLine.Font.Name, nameLine.Font.Size));
    LabelOf(HomeLabel).SetCaption("");
    LabelOf(PartyLabel).SetCaption(viewedParty_ ? viewedParty_->name : std::string());
    // Having no party also reads as not incumbent.
    LabelOf(IncumbentLabel)
        .SetCaption(viewedParty_ && viewedParty_->incumbent ? "(Incumbent Party)" : "(Not Incumbent Party)");
    const bool human = player && player->controller == TController::Human;
    // For a computer player this names the game's difficulty setting, which is one for the whole
    // game and not kept for each player.
    LabelOf(PlayerKindLabel)
        .SetCaption(human ? "Human" : game_ ? DifficultyWord(game_->settings.computerDifficulty) : "Unknown");
    SwitchControl(HumanButton, human);
    SwitchControl(ComputerButton, player && !human);

    const HQ* hq = player ? player->headquarters.get() : nullptr;
    const int perTurn = hq ? hq->cpsTotal : 0;
    TLabel& cps = LabelOf(CPsLabel);
    // Overspending Command Points costs energy, so the line says so and turns red.
    const bool losing = hq && hq->GetOverspentCPs() > 0;
    cps.SetCaption(IntToStr(perTurn) + " available/turn" + (losing ? " *losing EPs" : ""));
    cps.Font.Color = losing ? Red : White;
    const TColouredText morale = MakeHqMoraleText(player);
    LabelOf(MoraleLabel).SetCaption(morale.text);
    LabelOf(MoraleLabel).Font.Color = morale.colour;
    // Alone, the line sits at 272, level with the middle of its button. With a morale text at 281
    // it moves up 7 pixels, so that the two lines do not overlap.
    cps.Top = morale.text.empty() ? 272 : 265;

    // Funds and their change are kept on the leader, but the sums raised are kept on the player,
    // so a leader without a player shows his funds and zero raised.
    if (game_ && leader) {
        LabelOf(FundsLabel).SetCaption(Money(*game_, leader->funds));
        LabelOf(FundsChangeLabel).SetCaption("(" + SignedMoney(*game_, leader->fundsChangeThisRound) + ")");
        const double raised = player ? player->fundsRaised : 0.0;
        const double lastTurn = player ? player->fundsRaisedThisRound : 0.0;
        LabelOf(FundsRaisedLabel).SetCaption(Money(*game_, raised));
        LabelOf(FundsRaisedChangeLabel).SetCaption("(" + SignedMoney(*game_, lastTurn) + ")");
    }

    // The party goal, wrapped to the sheet; a third line is not shown.
    TStringList goal;
    // The text may run to 7 pixels inside the sheet's right edge: 76 + 630 - 7 - 500 = 199 pixels
    // from the goal label.
    if (player) {
        const TLabel& first1 = LabelOf(GoalLabel1);
        const TShape& border = ShapeOf(sheetBorder);
        WrapTextToLines("Party goal: " + GetPartyGoalText(player), goal, border.Left + border.Width - 7 - first1.Left,
                        first1.Font.Name, first1.Font.Size, BackBufferBitmap().Canvas());
    }
    // A goal of one line, or none at all, blanks the rest so that no text of the player viewed
    // before remains.
    LabelOf(GoalLabel1).SetCaption(goal.Count() > 0 ? goal[0] : std::string());
    LabelOf(GoalLabel2).SetCaption(goal.Count() > 1 ? goal[1] : std::string());

    if (!vice && game_ && player) {
        // The position is rounded to a whole number before the ideology is looked up, so 2.6
        // counts as 3. The truncation after it only converts the type.
        const double p = game_->GetLeaderSpectrumPosition(const_cast<TPlayer*>(player));
        LabelOf(PlatformLabel)
            .SetCaption("Platform: " + GetIdeologyName(static_cast<int>(std::trunc(RoundToDecimals(p, 0)))));
    } else {
        LabelOf(PlatformLabel).SetCaption("");
    }
}

// Writes the seven attribute texts of the leader or the running mate. The texts are filled in
// either view, so switching views only has to show them, but the meters are added just for the
// attribute view.
void TplayersInfoForm::FillAttributeLines()
{
    const bool vice = viceLeaderView_ && viewedVice_;
    const TLeader* l = viewedLeader_;
    const TViceLeader* v = viewedVice_;
    if (!l) return;
    // The order has to match the words below and the label ids. Each choice evaluates one side
    // only, so a missing running mate is not touched while the leader is shown.
    const int values[Attributes] = {vice ? v->leadership : l->leadership,
                                    vice ? v->integrity : l->integrity,
                                    vice ? v->experience : l->experience,
                                    vice ? v->issue_familiarity : l->issue_familiarity,
                                    vice ? v->charisma : l->charisma,
                                    vice ? v->stamina : l->stamina,
                                    vice ? v->debating : l->debating};
    const int familiarityProgress = vice ? v->issueFamiliarityProgress : l->issueFamiliarityProgress;
    const int debatingProgress = vice ? v->debatingProgress : l->debatingProgress;
    const char* words[Attributes] = {"Leadership: ", "Integrity: ",  "Experience: ", "Issue Familiarity: ",
                                     "Charisma: ",   "Stamina: ",    "Debating: "};
    for (int k = 0; k < Attributes; ++k) {
        std::string text = words[k] + IntToStr(values[k]);
        // Issue Familiarity and Debating can be trained, so they also show the progress made and
        // the amount needed, which depends on the present level.
        if (k == 3 || k == 6) {
            const int progress = k == 3 ? familiarityProgress : debatingProgress;
            text += " (" + IntToStr(progress) + "/" + IntToStr(SkillProgressNeeded(values[k])) + ")";
        }
        LabelOf(LeadershipLabel + k).SetCaption(text);
        // Meters are only noted here; DrawContent paints them under their labels.
        if (attributeView_) meters_.emplace_back(LeadershipLabel + k, values[k]);
    }
}

// The counterpart of FillAttributeLines for the campaign view. It reads the leader even in the
// vice view, as the strengths belong to the campaign and not to a person.
void TplayersInfoForm::FillCampaignLines()
{
    const TLeader* leader = viewedLeader_;
    if (!game_ || !leader) return;
    for (int k = 0; k < Strengths; ++k) {
        LabelOf(CommandStrengthLabel + k).SetCaption(CampaignStrengthLine(*game_, *leader, k));
        // A level may have a fraction while the meter takes whole steps, so 3.7 is drawn as 3.
        if (!attributeView_)
            meters_.emplace_back(CommandStrengthLabel + k,
                                 static_cast<int>(std::trunc(CampaignStrengthLevel(*leader, k))));
    }
    LabelOf(CorruptionLabel).SetCaption("Corruption: " + FloatToStr(leader->corruption));
    // The negative id is a flag: DrawContent takes the absolute value to find the label and passes
    // the sign on, so that this meter is drawn differently. It works only as long as the label's
    // id is not 0.
    if (!attributeView_) meters_.emplace_back(-CorruptionLabel, static_cast<int>(std::trunc(leader->corruption)));
}

void TplayersInfoForm::FillSpies()
{
    // The spy rows appear for any other player, but the button also needs spies to be switched on
    // in the game's settings.
    const bool rival = viewedPlayer_ && viewedPlayer_ != current_;
    const bool spyOn = rival && game_ && game_->settings.spiesOn;
    SwitchControl(createSpyButton, spyOn);
    const std::vector<std::string> rows =
        game_ && current_ && viewedPlayer_ ? SpyRowTexts(*game_, *current_, *viewedPlayer_) : std::vector<std::string>{};
    // Rows beyond the texts are blanked, which removes those of the player viewed before; texts
    // beyond SpyRows are not shown.
    for (int r = 0; r < SpyRows; ++r) {
        LabelOf(spyRow0 + r).SetCaption(r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : "");
        SwitchControl(spyRow0 + r, rival);
    }
    std::string help;
    if (!spyOn)
        help = "To view spy info or make offers, select another player using the left and right arrows above.";
    else if (rows.empty())
        help = "Click to create spy.";
    LabelOf(SpyHelpLabel).SetCaption(help);
}

// Chooses which of the overlapping controls are on. The meters follow without further work,
// because DrawContent skips those whose label is off.
void TplayersInfoForm::SwitchViews()
{
    const bool vice = viceLeaderView_ && viewedVice_;
    for (int k = 0; k < Attributes; ++k) {
        SwitchControl(LeadershipButton + k, attributeView_);
        SwitchControl(LeadershipLabel + k, attributeView_);
    }
    for (int k = 0; k < Strengths; ++k) {
        SwitchControl(CommandStrengthButton + k, !attributeView_);
        SwitchControl(CommandStrengthLabel + k, !attributeView_);
        const TStrengthUpgrade* upgrade =
            viewedLeader_ ? &viewedLeader_->strengthUpgrades[static_cast<std::size_t>(k)] : nullptr;
        // An upgrade can be cancelled only while it is under way and only on the current player's
        // own sheet.
        SwitchControl(CommandStrengthCancelButton + k,
                      !attributeView_ && viewedPlayer_ == current_ && upgrade && upgrade->inProgress);
    }
    SwitchControl(CorruptionButton, !attributeView_);
    SwitchControl(CorruptionLabel, !attributeView_);
    // A running mate has no platform of his own here, so the button goes off together with the
    // platform line and the graph.
    SwitchControl(PlatformButton, !vice);
    SwitchControl(ViceLeaderPUBonusesButton, vice && attributeView_);
}

// Draws the portrait of the person viewed, trying in the vice view first the picture file and then
// a plate.
void TplayersInfoForm::RenewPicture()
{
    TImage& picture = ImageOf(candidateImage);
    // A blank tile of the image's own size in the form's background colour. It replaces the last
    // portrait, and it is what remains when the leader has no player.
    picture.Picture = TBitmap(75, 87, 0x400000);
    if (!game_ || !viewedPlayer_) return;
    if (viceLeaderView_ && viewedVice_) {
        const std::string file =
            viewedVice_->image_large.empty() || scenarioFolder.empty()
                ? std::string()
                : PathJoin(PathJoin(scenarioFolder, "party_images/candidates"), viewedVice_->image_large);
        if (!file.empty() && FileExists(file)) {
            picture.Picture.LoadFromFile(file);
            return;
        }
        // Without a portrait the vice-leader gets the plate the main screen shows.
        DrawViceLeaderPlate(viewedParty_, picture.Picture);
        return;
    }
    // The game draws straight into the tile's image, with its top left corner at 0, 0.
    game_->DrawPlayerGraphicSimple(TPlayerGraphic::LargePortrait, viewedPlayer_, picture.Picture.Image(), 0, 0, false);
}

// Fills one page of the relations table, beginning at relationsFirstRow_, and then switches its
// arrows. The rows are the game's players, or the leaders of one party when the game has
// primaries.
void TplayersInfoForm::FillRelations()
{
    // All cells are cleared and made white first, because the loops below leave rows early and
    // would otherwise keep texts and colours of the previous page.
    for (int r = 0; r < RelationRows; ++r)
        for (int id : {relationName0, relationValue0, relationText0, relationLast0}) {
            LabelOf(id + r).SetCaption("");
            LabelOf(id + r).Font.Color = White;
        }
    LabelOf(RelationsTitleLabel).SetCaption("Relations");
    if (!game_ || !viewedLeader_) return;
    const TRelations* relations = viewedLeader_->relations.get();
    int entries = 0;
    if (!InPrimariesGame()) {
        entries = game_->GetPlayerCount();
        // A page may reach past the last player; a row without a player or a candidate simply
        // stays blank.
        for (int r = 0; r < RelationRows; ++r) {
            const TPlayer* row = game_->getPlayer(relationsFirstRow_ + r);
            const TLeader* rowLeader = row ? row->candidate.get() : nullptr;
            if (!rowLeader) continue;
            TLabel& name = LabelOf(relationName0 + r);
            name.SetCaption(rowLeader->party ? rowLeader->party->abbreviation : std::string());
            // The viewed leader has no relation to himself, so his row shows only a grey name.
            if (rowLeader == viewedLeader_) {
                name.Font.Color = Grey;
                continue;
            }
            // During primaries the rivals may share a party, so leaders' own colours tell them
            // apart; otherwise the party's colour is used.
            name.Font.Color = primariesMode_ ? static_cast<TColor>(rowLeader->mediumColour)
                                             : static_cast<TColor>(rowLeader->party ? rowLeader->party->mediumColour : 0);
            if (!relations) continue;
            // The values are the viewed leader's relations towards the row's player, so they
            // change as one browses.
            const int value = relations->GetRelation(row);
            LabelOf(relationValue0 + r).SetCaption(IntToStr(value));
            LabelOf(relationText0 + r).SetCaption("(" + TRelations::RelationText(value) + ")");
            LabelOf(relationLast0 + r).SetCaption(relations->GetCoalitionText(row));
        }
    } else {
        const auto& parties = game_->parties->parties;
        // The index is checked because the list may be empty, in which case there is no party and
        // no entries.
        const TParty* party = relationsPartyIndex_ >= 0 && relationsPartyIndex_ < static_cast<int>(parties.size())
                                  ? parties[static_cast<std::size_t>(relationsPartyIndex_)].get()
                                  : nullptr;
        if (party && primariesMode_) LabelOf(RelationsTitleLabel).SetCaption(party->name + " Party Relations");
        entries = party ? party->GetLeaderCount() : 0;
        for (int r = 0; party && r < RelationRows; ++r) {
            const int index = relationsFirstRow_ + r;
            if (index >= entries) break;
            const TLeader* rowLeader = party->candidates[static_cast<std::size_t>(index)];
            TLabel& name = LabelOf(relationName0 + r);
            name.SetCaption(rowLeader->lastname);
            name.Font.Color = rowLeader == viewedLeader_ ? Grey : static_cast<TColor>(rowLeader->mediumColour);
            // A leader whom no player runs is listed by name alone, since relations are kept
            // towards players.
            if (!relations || !rowLeader->player) continue;
            const int value = relations->GetRelation(rowLeader->player);
            LabelOf(relationValue0 + r).SetCaption(IntToStr(value));
            LabelOf(relationText0 + r).SetCaption("(" + TRelations::RelationText(value) + ")");
            LabelOf(relationLast0 + r).SetCaption(relations->GetPactText(rowLeader));
        }
    }
    // The page arrows are off in the vice view. Otherwise up needs an earlier row and down needs
    // an entry after the last row shown, so exactly one full page gives no down arrow.
    const bool paging = !viceLeaderView_;
    SwitchControl(RelationsUpButton, paging && relationsFirstRow_ > 0);
    SwitchControl(RelationsDownButton, paging && entries > relationsFirstRow_ + RelationRows);
    SwitchControl(PreviousPartyRelationsButton, InPrimariesGame());
    SwitchControl(NextPartyRelationsButton, InPrimariesGame());
}

// Paints what is not a control: the level meters and the leader's place on the political spectrum.
void TplayersInfoForm::DrawContent(TCanvas& canvas)
{
    for (const auto& [id, level] : meters_) {
        const TLabel& line = LabelOf(std::abs(id));
        // The label's view may be switched off, and then its meter must not appear over the other
        // column.
        if (line.ShowHint) continue;
        // The meter lies 5 pixels below its label and is drawn in the other style when the id was
        // stored negative.
        DrawLevelMeter(BackBufferBitmap(), line.Left, line.Top + line.Height + 5, level, id < 0);
    }
    if (!game_ || !viewedLeader_ || (viceLeaderView_ && viewedVice_)) return;
    // The strip starts in magenta, which serves as the transparent colour below. Its height of 15
    // holds the bar of 10 and the arrow of 5.
    TBitmap strip(101, 15, 0xFF00FF);
    // With seven steps counted from 1, the middle is (1 + 7) / 2 = 4. Blue marks the left end and
    // red the right.
    const TSpectrumStyle style{.width = 101, .height = 10, .steps = 7, .textColour = 0xFFFF00, .arrowSize = 5,
                               .leftColour = 0xFF0000, .rightColour = 0x0000FF, .centre = 4.0};
    DrawSpectrumGraph(*game_, strip, style, {viewedLeader_}, nullptr, true);
    strip.Transparent = true;
    // The key colour must be the one the strip was filled with, or the unpainted part would cover
    // the sheet as a magenta block.
    strip.SetTransparentColor(0xFF00FF);
    const TLabel& platform = LabelOf(PlatformLabel);
    // Placed by the platform label, so the graph moves with it: with the table's top of 214 it
    // starts at 231.
    canvas.Draw(platform.Left, platform.Top + 17, strip);
}
