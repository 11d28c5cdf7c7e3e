/** @file The platform and momentum screen: its controls, its walk through candidates, units and pages, and its drawing. */
#include "user_interface/regions/platform_momentum_form.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/level_colour.h"
#include "engine/platform_work.h"
#include "engine/regional_work.h"
#include "helpers/edition.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "user_interface/kit/control_table.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/shared_texts.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/spectrum_chart.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/regions/region_texts.h"

namespace {

using K = TControlKind;
using F = TPlatformMomentumForm;
constexpr int Rows = F::Rows;
constexpr int RowHeight = 46;
constexpr TColor White = 0xFFFFFF;
// TColor keeps red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr TColor Red = 0x0000FF;
constexpr TColor ChartText = 0xFFFF00;
constexpr TColor LeftEnd = 0xFF0000;
constexpr TColor RightEnd = 0x0000FF;
constexpr TColor Fuchsia = 0xFF00FF;
constexpr const char* PlankHint = "Change your position on this issue.";

/** The one table of the screen's controls, its rows repeated nine times, 46 pixels apart. */
const std::vector<TControlRow>& ControlTable()
{
    // A deque leaves its existing strings in place when it grows at the end, so pointers to
    // earlier names stay valid while later rows are added. It is static because the table lives as
    // long as the program.
    static std::deque<std::string> names;
    // Built once, on the first call. Each row carries its id explicitly, because the labels are
    // added row by row while their ids run kind by kind: position0 + 2 is id 20, yet it is added
    // after all the labels of row 1.
    static const std::vector<TControlRow> table = [] {
        TControlTableBuilder add(names);
        const auto numbered = [](const char* name, int r) { return std::string(name) + std::to_string(r); };
        for (int r = 0; r < Rows; ++r)
            add(F::rowShape0 + r, K::Shape, numbered("rowShape", r), 82, 108 + RowHeight * r, 681, RowHeight);
        for (int r = 0; r < Rows; ++r) {
            const int dy = RowHeight * r;
            add(F::issueName0 + r, K::Label, "issueName" + std::to_string(r) + "Label", 124, 115 + dy, 0, 0);
            add(F::position0 + r, K::Label, "position" + std::to_string(r) + "Label", 344, 130 + dy, 0, 0);
            add(F::positionDescription0 + r, K::Label, numbered("positionDescriptionLabel", r), 442, 115 + dy, 0, 0);
            // The second description line sits one pixel lower in the first two rows: row 1 gets
            // 130 + 46 = 176, row 2 gets 129 + 92 = 221.
            add(F::positionDescription2_0 + r, K::Label, numbered("positionDescription2Label", r), 442,
                (r < 2 ? 130 : 129) + dy, 0, 0);
            add(F::MomentumLabel0 + r, K::Label, numbered("MomentumLabel", r), 570, 115 + dy, 0, 0);
        }
        add(F::helpLabel, K::Label, "helpLabel", 70, 538, 0, 0);
        add(F::PUInfoLabel1, K::Label, "PUInfoLabel1", 138, 51, 0, 0);
        add(F::PUInfoLabel2, K::Label, "PUInfoLabel2", 421, 51, 0, 0);
        add(F::PartyInfoLabel1, K::Label, "PartyInfoLabel1", 138, 67, 0, 0);
        add(F::IssueAndProfileTitleLabel, K::Label, "IssueAndProfileTitleLabel", 158, 91, 0, 0);
        add(F::PositionTitleLabel, K::Label, "PositionTitleLabel", 344, 91, 0, 0);
        add(F::DescriptionTitleLabel, K::Label, "DescriptionTitleLabel", 570, 91, 0, 0);
        add(F::ProfileProgressTitleLabel, K::Label, "ProfileProgressTitleLabel", 323, 91, 0, 0);
        add(F::MomentumTitleLabel, K::Label, "MomentumTitleLabel", 578, 99, 0, 0);
        add(F::MomentumTotalLabel, K::Label, "MomentumTotalLabel", 429, 59, 0, 0);
        add(F::regionFlagImage, K::Image, "regionFlagImage", 86, 52, 38, 28);
        add(F::playerImage, K::Image, "playerImage", 374, 49, 32, 32);
        for (int r = 0; r < Rows; ++r)
            add(F::issueButton0 + r, K::Button, numbered("issueButton", r), 84, 115 + RowHeight * r, 32, 32, "blank");
        add(F::ListingModeButton, K::Button, "ListingModeButton", 685, 49, 32, 32, "chart_highest_first",
            "Click to toggle listings mode (highest profile, or normal).");
        add(F::PreviousIssuesButton, K::Button, "PreviousIssuesButton", 778, 107, 32, 32, "up-arrow-32x32",
            "Previous issues.");
        add(F::NextIssuesButton, K::Button, "NextIssuesButton", 778, 475, 32, 32, "down-arrow-32x32", "Next issues.");
        add(F::PreviousIssuesOffButton, K::Button, "PreviousIssuesOffButton", 778, 106, 32, 32, "up-arrow-off-32x32",
            nullptr, crNormal);
        add(F::NextIssuesOffButton, K::Button, "NextIssuesOffButton", 786, 483, 32, 32, "down-arrow-off-32x32", nullptr,
            crNormal);
        // The position 0, 0 is only a start value; ReadScreen has the button placed through
        // PlaceDoneButton.
        add(F::DoneButton, K::Button, "DoneButton", 0, 0, 24, 24, "exit_24x24", "Close.");
        add(F::ChangePUButton, K::Button, "ChangePUButton", 731, 49, 32, 32, "globe", "Click to change political unit.");
        add(F::MomentumButton, K::Button, "MomentumButton", 639, 49, 32, 32, "chart_arrow",
            "Click to toggle between momentum and platform.");
        add(F::PreviousPartyOrLeaderButton, K::Button, "PreviousPartyOrLeaderButton", 16, 170, 32, 32, "arrow_left");
        add(F::NextPartyOrLeaderButton, K::Button, "NextPartyOrLeaderButton", 840, 170, 32, 32, "arrow_right");
        // The hot spots have no picture name, since DrawContent paints their arrows from
        // plankArrows_. The left ones end at 332 and the right ones begin at 391, which leaves 59
        // pixels for the chart, the position word or the progress bar.
        for (int r = 0; r < Rows; ++r)
            add(F::decreasePPButton0 + r, K::HotSpot, numbered("decreasePPButton", r), 312, 112 + RowHeight * r, 20,
                20, nullptr, PlankHint);
        for (int r = 0; r < Rows; ++r)
            add(F::increasePPButton0 + r, K::HotSpot, numbered("increasePPButton", r), 391, 112 + RowHeight * r, 20,
                20, nullptr, PlankHint);
        return add.rows;
    }();
    return table;
}

// The path depends on the edition's language and ends with a slash, so a file name can be appended
// directly.
std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/platform/");
}

/** The signed text of a number rounded to one decimal ("+-" for zero). */
std::string Signed(double value) { return SignedNumberText(RoundToDecimals(value, 1)); }

/** The unit's name as its description gives it. */
std::string UnitName(const TPoliticalUnit& unit) { return RegionName(unit); }

}  // namespace

// Only builds and wires the controls. The game is not read until ReadScreen, so the opener can
// still set unit, momentumMode and issuePictures after construction.
TPlatformMomentumForm::TPlatformMomentumForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 888, 562), state_(state), opener_(opener), plankArrows_(32, 32)
{
    Color = 0x400000;
    TabInset = 50;
    // ShowHint set to true means that a control is switched off: IsOn returns its negation, and
    // DrawContent skips an arrow that has it set.
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    const std::vector<TControlRow>& table = ControlTable();
    BuildControls(table.data(), table.size(), ButtonFolder(), 32, 32, true, TTextStyle{"Arial", 8, White});
    LabelOf(helpLabel).Font.Color = 0x80FF80;
    // The frame's hint label is this screen's help label. DrawContent puts the general help text
    // there when its caption is empty.
    hintLabel = &LabelOf(helpLabel);
    const std::pair<int, const char*> captions[] = {
        {IssueAndProfileTitleLabel, "Issue and Profile"}, {PositionTitleLabel, "Position"},
        {DescriptionTitleLabel, "Description"},           {ProfileProgressTitleLabel, "Profile Progress"},
        {MomentumTitleLabel, "Momentum"},
    };
    for (const auto& [id, caption] : captions) LabelOf(id).SetCaption(caption);
    for (int r = 0; r < Rows; ++r) {
        TShape& shape = ShapeOf(rowShape0 + r);
        // Even rows take the form's own background colour, so only the odd rows stand out as
        // stripes.
        shape.Brush.Color = r % 2 == 0 ? 0x400000 : 0x510000;
        shape.Pen.Color = r % 2 == 0 ? 0x400000 : 0x800000;
        // The row number is captured by value, because the loop variable no longer exists when the
        // click comes.
        Control(issueButton0 + r).OnClick = [this, r] { issueButton0Click(r); };
        Control(decreasePPButton0 + r).OnClick = [this, r] { decreasePPButton0Click(r); };
        Control(increasePPButton0 + r).OnClick = [this, r] { increasePPButton0Click(r); };
    }
    const std::pair<int, void (F::*)()> handlers[] = {
        {ListingModeButton, &F::ListingModeButtonClick},
        {PreviousIssuesButton, &F::PreviousIssuesButtonClick},
        {NextIssuesButton, &F::NextIssuesButtonClick},
        {MomentumButton, &F::MomentumButtonClick},
        {NextPartyOrLeaderButton, &F::NextPartyOrLeaderButtonClick},
        {PreviousPartyOrLeaderButton, &F::PreviousPartyOrLeaderButtonClick},
        {ChangePUButton, &F::ChangePUButtonClick},
        {DoneButton, &F::DoneButtonClick},
    };
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };

    // The plank arrows come as one strip: nine left arrows, then nine right ones.
    const TBitmap strip = LoadPictureOrBlank(ButtonFolder() + "plank_arrows.bmp", 32 * 2 * Rows, 32);
    // The place in the list equals the offset from decreasePPButton0: cells 0 to 8 start at x = 0
    // to 256 and are the left arrows, cells 9 to 17 start at x = 288 and are the right ones.
    // DrawContent relies on this shared numbering.
    for (int i = 0; i < 2 * Rows; ++i) {
        TBitmap picture(32, 32, Fuchsia);
        picture.Canvas().CopyRect(Rect(0, 0, 32, 32), strip.Image(), Bounds(32 * i, 0, 32, 32));
        plankArrows_.AddMasked(picture);
    }
}

// The steps depend on each other: the candidate comes from the game, the party from the candidate,
// the listing from the unit, and the labels from all of them. The flag is renewed separately
// because it depends on the unit and not on the candidate, page or view.
void TPlatformMomentumForm::ReadScreen()
{
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 50);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 50);
    LabelOf(helpLabel).Font.Color = 0x80FF80;
    game_ = state_.game;
    TPlayer* player = game_ ? game_->currentPlayer : nullptr;
    candidate_ = player ? player->candidate.get() : nullptr;
    party_ = candidate_ ? candidate_->party : nullptr;
    // Taken once when the screen is read, so the way of stepping stays the same afterwards.
    // InPrimaries() of this form follows party_ instead and can change its answer when another
    // candidate is viewed.
    partyBrowsing_ = state_.InPrimaries();
    // A unit set by the opener is kept; the nation is only the fallback. This must come before
    // BuildListing, which reads the unit's issues.
    if (!unit && game_) unit = game_->root.get();
    BuildListing();
    firstRow_ = 0;
    refreshPlatformLabels();
    RenewFlag();
}

// True while the viewed candidate's party has not settled its nomination and primaries are on. It
// decides the extra score in the issue names, the party bar in the row charts and the longer arrow
// hint.
bool TPlatformMomentumForm::InPrimaries() const
{
    return game_ && game_->primariesOn && party_ && !party_->nominationSettled;
}

bool TPlatformMomentumForm::AtRoot() const { return game_ && unit == game_->root.get(); }

// The listing holds plain pointers and depends on both the unit and the listing mode, so it must
// be rebuilt whenever either changes. A unit without issues leaves it empty, and every row is then
// blank.
void TPlatformMomentumForm::BuildListing()
{
    listing_.clear();
    if (unit && unit->issues) listing_ = PlatformListing(*unit->issues, listingMode_ == 1);
}

// Turns a row of the page into its issue, or null past the end. With 12 issues and firstRow_ at 9,
// rows 0 to 2 give entries 9 to 11, and row 3 gives null because index 12 is out of range. Callers
// must test the result.
TIssue* TPlatformMomentumForm::EntryAt(int row) const
{
    const int index = firstRow_ + row;
    return row >= 0 && row < Rows && index < static_cast<int>(listing_.size())
               ? listing_[static_cast<std::size_t>(index)]
               : nullptr;
}

// Captions and switches are renewed before the base class takes over, so that it works with the
// new state. The flag is left alone, so code that changes the unit must also call RenewFlag.
void TPlatformMomentumForm::ShowChanges()
{
    refreshPlatformLabels();
    TScreenForm::ShowChanges();
}

// The screen is renewed only when MovePlank reports that the plank moved; any other result leaves
// it as it is. SetPlankButtons switches the arrows on only for the current player's own candidate.
void TPlatformMomentumForm::MovePlankOfRow(int row, int delta)
{
    TIssue* entry = EntryAt(row);
    if (!entry || !candidate_ || !game_) return;
    if (MovePlank(*game_, *candidate_, *entry, delta) == TPlankMove::Moved) ShowChanges();
}

void TPlatformMomentumForm::changePlankLeft0Click(int row) { MovePlankOfRow(row, -1); }
void TPlatformMomentumForm::changePlankRight0Click(int row) { MovePlankOfRow(row, +1); }

void TPlatformMomentumForm::issueButton0Click(int row)
{
    // A click beside an empty row finds no entry and opens nothing.
    if (TIssue* entry = EntryAt(row)) opener_.OpenSpectrum(this, state_, opener_, entry, unit);
}

void TPlatformMomentumForm::ListingModeButtonClick()
{
    // Besides switching the order, the click returns the view to the current player's candidate
    // and to the first page, since a page position in the old order means nothing in the new one.
    listingMode_ = listingMode_ == 0 ? 1 : 0;
    TPlayer* player = game_ ? game_->currentPlayer : nullptr;
    candidate_ = player ? player->candidate.get() : nullptr;
    party_ = candidate_ ? candidate_->party : nullptr;
    BuildListing();
    firstRow_ = 0;
    ShowChanges();
}

void TPlatformMomentumForm::PreviousIssuesButtonClick()
{
    // Clamped at zero so that EntryAt never gets a negative start from here.
    firstRow_ = std::max(0, firstRow_ - Rows);
    ShowChanges();
}

void TPlatformMomentumForm::NextIssuesButtonClick()
{
    // Moves on only if another page has an entry: with 18 issues it goes from 0 to 9 and then
    // stays, as 9 + 9 is not below 18. firstRow_ thus stays a multiple of Rows, which PageMarkTop
    // needs for its page number.
    if (firstRow_ + Rows < static_cast<int>(listing_.size())) firstRow_ += Rows;
    ShowChanges();
}

void TPlatformMomentumForm::MomentumButtonClick()
{
    // Candidate, unit and page are kept, so the same issues are seen in the other view.
    momentumMode = !momentumMode;
    ShowChanges();
}

void TPlatformMomentumForm::NextPartyOrLeaderButtonClick()
{
    if (!game_ || !candidate_) return;
    TLeader* next = partyBrowsing_ ? game_->GetNextLeaderInParty(candidate_) : game_->GetNextLeaderToShow(candidate_);
    // With no leader to step to, the present one stays. The party must change together with the
    // candidate, because the header and InPrimaries() read party_.
    if (next) {
        candidate_ = next;
        party_ = next->party;
    }
    ShowChanges();
}

void TPlatformMomentumForm::PreviousPartyOrLeaderButtonClick()
{
    if (!game_ || !candidate_) return;
    TLeader* previous =
        partyBrowsing_ ? game_->GetPreviousLeaderInParty(candidate_) : game_->GetPreviousLeaderToShow(candidate_);
    if (previous) {
        candidate_ = previous;
        party_ = previous->party;
    }
    ShowChanges();
}

void TPlatformMomentumForm::ChangePUButtonClick()
{
    if (!game_ || !game_->root) return;
    const std::vector<TPoliticalUnit*> units = UnitsToPick(*game_->root, TUnitChoice::EveryLevel);
    // The names are added in the order of units, so the index chosen in the list is also the index
    // of the unit.
    TStringList names;
    for (const TPoliticalUnit* candidateUnit : units) names.Add(UnitName(*candidateUnit));
    const TListChoice choice = ChooseFromList("List of Political Units", "Select political unit:", names, true, this);
    // Confirming with no unit chosen changes nothing, like a Cancel.
    if (!choice.Chosen() || choice.index >= static_cast<int>(units.size())) return;
    // The viewed candidate is kept, but the listing belongs to the old unit and must be rebuilt
    // before the labels are filled. The flag is renewed before drawPlatform so that the new
    // picture is in the drawing that Repaint shows.
    unit = units[static_cast<std::size_t>(choice.index)];
    BuildListing();
    firstRow_ = 0;
    refreshPlatformLabels();
    RenewFlag();
    drawPlatform();
    Repaint();
}

void TPlatformMomentumForm::DoneButtonClick() { SetModalResult(mrOk); }

// Brings every caption and switch in line with the candidate, unit, page and view. It first clears
// the rows and then fills those that have an entry, so a short last page keeps no text from the
// page before.
void TPlatformMomentumForm::refreshPlatformLabels()
{
    Control(PreviousPartyOrLeaderButton).Hint = partyBrowsing_ ? "Previous leader in party." : "Previous leader.";
    Control(NextPartyOrLeaderButton).Hint = partyBrowsing_ ? "Next leader in party." : "Next leader.";
    FillHeader();
    const bool platform = !momentumMode;
    for (int id : {PositionTitleLabel, DescriptionTitleLabel, PartyInfoLabel1, PUInfoLabel2}) SwitchControl(id, platform);
    for (int id : {ProfileProgressTitleLabel, MomentumTitleLabel, MomentumTotalLabel}) SwitchControl(id, !platform);
    for (int r = 0; r < Rows; ++r) {
        for (int id : {position0, positionDescription0, positionDescription2_0}) SwitchControl(id + r, platform);
        SwitchControl(MomentumLabel0 + r, !platform);
        // The arrows start switched off in both views. SetPlankButtons, called below for the
        // platform view only, turns on those that may be used, so the momentum view has none.
        for (int id : {decreasePPButton0, increasePPButton0}) SwitchControl(id + r, false);
        for (int id : {issueName0, position0, positionDescription0, positionDescription2_0, MomentumLabel0})
            LabelOf(id + r).SetCaption("");
    }
    // FillRow sets the labels of both views; the switches above decide which of them are seen.
    for (int r = 0; r < Rows; ++r)
        if (TIssue* entry = EntryAt(r)) FillRow(r, *entry);
    if (platform) SetPlankButtons();
    RenewCandidatePicture();
    const bool previous = firstRow_ - 1 >= 0;
    // With 20 issues, a page starting at 9 has a next one because 18 is below 20, while the page
    // starting at 18 has none.
    const bool next = firstRow_ + Rows < static_cast<int>(listing_.size());
    // Each button and its "off" twin get opposite states, so exactly one of the pair is on.
    SwitchControl(PreviousIssuesButton, previous);
    SwitchControl(PreviousIssuesOffButton, !previous);
    SwitchControl(NextIssuesButton, next);
    SwitchControl(NextIssuesOffButton, !next);
}

void TPlatformMomentumForm::FillHeader()
{
    const TPlayer* player = candidate_ ? candidate_->player : nullptr;
    // Without a game the position falls back to 4.0, the middle that is subtracted below, so the
    // party line shows no offset.
    const double p = game_ ? game_->GetLeaderSpectrumPosition(const_cast<TPlayer*>(player)) : 4.0;
    // NAN marks a missing centre. Both uses below test it with isfinite, so it never reaches the
    // text.
    const double c = unit && unit->issues ? unit->issues->GetWeightedPosition(true) : NAN;
    std::string unitLine = unit ? UnitName(*unit) : std::string();
    // A unit without policy issues has no centre to give.
    if (!momentumMode && std::isfinite(c)) unitLine += ": Centre, " + Signed(c - 4.0);
    // Positions are shown relative to 4: a centre of 4.6 reads as +0.6. The distance needs no such
    // shift, as it is the absolute difference: 4.8 against 3.5 gives 1.3.
    LabelOf(PUInfoLabel1).SetCaption(unitLine);
    LabelOf(PUInfoLabel2).SetCaption(
        "Distance: " + (std::isfinite(c) ? FloatToStr(RoundToDecimals(std::fabs(p - c), 1)) : std::string("0")));
    const std::string noun = party_ ? party_->nameNoun : std::string();
    // Adding 0.5 and truncating rounds the position to the nearest whole step for the ideology's
    // name: 3.4 gives 3 and 3.5 gives 4.
    LabelOf(PartyInfoLabel1)
        .SetCaption(noun + ": " + GetIdeologyName(static_cast<int>(std::trunc(p + 0.5))) + ", " +
                    FormatNumber(p - 4.0, 1));
    const double total = unit && unit->issues && candidate_ ? unit->issues->GetLocalMomentum(candidate_) : 0.0;
    LabelOf(MomentumTotalLabel).SetCaption("Total: " + Signed(total));
    Title = noun + (momentumMode ? " Momentum" : " Platform");
}

// Joins two sources: entry is the unit's issue, with its profile and momentum, and plank is the
// candidate's own stance on it. They are matched by issue id.
void TPlatformMomentumForm::FillRow(int r, TIssue& entry)
{
    TPlayer* player = candidate_ ? candidate_->player : nullptr;
    const TIssue* plank = candidate_ ? candidate_->FindPlatformIssue(entry.id) : nullptr;
    std::string name = entry.name;
    // The appeal belongs to one region, so it is left out for the nation. During primaries the
    // platform score follows in brackets, giving a name such as "Issue, +2 (+1)".
    if (!momentumMode && !AtRoot() && game_) {
        name += ", " + SignedNumberText(game_->CalcIssueAppeal(unit, player, player, &entry));
        if (InPrimaries())
            name += " (" + SignedNumberText(game_->CalcIssuePlatformScore(unit, player, player, &entry)) + ")";
    }
    if (player && player->themes && player->themes->IsThemeIssue(entry.id)) name += " (In Theme)";
    if (plank && plank->locked) name += " (locked)";
    LabelOf(issueName0 + r).SetCaption(name);

    // A candidate without a plank on this issue is shown with position 0 and, having no record,
    // with no description.
    const int position = plank ? plank->position : 0;
    TLabel& word = LabelOf(position0 + r);
    word.SetCaption(GetIssueScaleText(position, entry.type));
    // Row 0's arrows serve for every row, since the columns have the same horizontal places
    // throughout.
    const TControl& left = Control(decreasePPButton0);
    const TControl& right = Control(increasePPButton0);
    // Centres the word between the arrows, after the caption is set so that the width is that of
    // the new word. With arrows ending at 332 and starting at 391, half the gap is 29 and the
    // middle 362; a word 40 wide starts at 342.
    word.Left = right.Left - (right.Left - (left.Left + left.Width)) / 2 - word.Width / 2;

    const TIssuePosition* record = plank ? plank->FindPositionRecordByNumber(position) : nullptr;
    TStringList lines;
    if (record && !record->description.empty()) {
        TLabel& first = LabelOf(positionDescription0 + r);
        // Wrapped at 300 pixels, measured in the label's own font. Only the first two lines are
        // shown below, and further ones are dropped.
        WrapTextToLines(record->description, lines, 300, first.Font.Name, first.Font.Size, BackBufferBitmap().Canvas());
    }
    LabelOf(positionDescription0 + r).SetCaption(lines.Count() > 0 ? lines[0] : std::string());
    LabelOf(positionDescription2_0 + r).SetCaption(lines.Count() > 1 ? lines[1] : std::string());

    // Rounded before the comparisons below, so that they agree with what is displayed: a momentum
    // of 0.04 counts as zero, and an effect of -0.04 is not coloured red.
    const double m = RoundToDecimals(candidate_ ? entry.GetLeaderMomentum(candidate_) : 0.0, 1);
    const double w = RoundToDecimals(candidate_ ? entry.GetLeaderMomentumEffect(candidate_) : 0.0, 1);
    std::string momentum = SignedNumberText(w);
    // The calculation is added only where it tells something, with a weight above 1 and neither
    // number zero. An effect of 3 from a momentum of 1.5 at weight 2 is followed by "(+1.5 x 2)".
    if (entry.weight > 1.0 && m != 0 && w != 0)
        momentum += "  (" + SignedNumberText(m) + " x " + FloatToStr(RoundToDecimals(entry.weight, 1)) + ")";
    if (TIssue::AtMomentumCap(m) && !AtRoot()) momentum += " max";
    TLabel& momentumLabel = LabelOf(MomentumLabel0 + r);
    momentumLabel.SetCaption(momentum);
    // The colour follows the weighted effect, the number that comes first in the text, and not the
    // momentum in brackets.
    momentumLabel.Font.Color = w < 0 ? Red : White;
}

void TPlatformMomentumForm::SetPlankButtons()
{
    // Only the current player's own candidate can have planks moved; for others the arrows stay
    // off and DrawContent does not paint them.
    const bool own = candidate_ && game_ && candidate_->player == game_->currentPlayer;
    std::string hint = PlankHint;
    if (InPrimaries()) {
        const std::string possessive = AtRoot() || !unit ? std::string("the national") : UnitName(*unit) + "'s";
        hint += std::string(" ") + "The white bar represents " + possessive +
                " center. The gray bar during primaries represents the regional party centre.";
    }
    for (int r = 0; r < Rows; ++r) {
        const bool on = EntryAt(r) != nullptr && own;
        for (int id : {decreasePPButton0 + r, increasePPButton0 + r}) {
            SwitchControl(id, on);
            if (InPrimaries()) Control(id).Hint = hint;
        }
    }
}

void TPlatformMomentumForm::RenewFlag()
{
    TImage& flag = ImageOf(regionFlagImage);
    const TPoliticalUnit* root = game_ ? game_->root.get() : nullptr;
    // A unit without sub-units shows its parent's flag. A region directly below the nation that
    // has none of its own therefore shows the nation's.
    const TPoliticalUnit* shown = unit && unit->GetSubUnitCount() == 0 && unit->parent ? unit->parent : unit;
    int index = -1;
    if (root && shown == root) {
        // The nation's picture follows those of its regions: with 50 regions they use 0 to 49 and
        // the nation uses 50.
        index = root->GetSubUnitCount();
    } else if (root && shown) {
        index = root->IndexOfSubUnit(shown->name);
    }
    // Cleared first, so that an empty picture afterwards means none was found and the image is
    // switched off instead of keeping the previous unit's flag.
    flag.Picture = TBitmap();
    if (index >= 0 && KitGraphics().regionPictures) KitGraphics().SetImageFromIconList(flag, index);
    if (!flag.Picture.Empty()) StretchBitmapToSize(flag.Picture, 38, 28);
    SwitchControl(regionFlagImage, !flag.Picture.Empty());
}

void TPlatformMomentumForm::RenewCandidatePicture()
{
    TImage& picture = ImageOf(playerImage);
    // Starts as a plain square in the background colour, so the former portrait disappears even
    // when there is no player to draw.
    picture.Picture = TBitmap(32, 32, 0x400000);
    if (game_ && candidate_ && candidate_->player)
        game_->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, candidate_->player, picture.Picture.Image(), 0,
                                       0, false);
}

// Gives the middle of the current page's share of the track. With the table's places the track
// runs from 149 to 460; 20 issues make 3 pages of about 103.7 pixels, so the mark's top is 200,
// 304 or 408.
int TPlatformMomentumForm::PageMarkTop() const
{
    const int count = static_cast<int>(listing_.size());
    // Leaving here also prevents a division by zero pages below.
    if (count == 0) return -1;
    const TControl& previous = Control(PreviousIssuesButton);
    const int y1 = previous.Top + previous.Height + 5;
    const int y2 = Control(NextIssuesButton).Top - 5;
    // Rounds up, so a partly filled page counts: 18 issues make 2 pages, 20 make 3.
    const int pages = count / Rows + (count % Rows != 0 ? 1 : 0);
    const int page = firstRow_ / Rows;
    const int top = y1 + 5;
    const int bottom = y2 - 10;
    const double step = static_cast<double>(bottom - top) / pages;
    return static_cast<int>(std::trunc(top + (page + 1) * step - 0.5 * step));
}

void TPlatformMomentumForm::DrawContent(TCanvas& canvas)
{
    if (LabelOf(helpLabel).Caption().empty())
        LabelOf(helpLabel).SetCaption("Click on an issue icon to view all candidate positions." +
                                      std::string(" Position bonuses are at the end of the issue names.") +
                                      " Color indicates issue profile.");
    // The hint is drawn by the frame before this; draw it again in case it was just filled.
    DrawLabelOnCanvas(canvas, LabelOf(helpLabel));
    // The arrows' pictures are fitted to their 20 by 20 hot areas, clear of the chart between them.
    for (int i = 0; i < 2 * Rows; ++i) {
        // The right arrows' ids follow directly on the left ones', so i from 9 to 17 reaches
        // increasePPButton0 and its successors.
        const TControl& button = Control(decreasePPButton0 + i);
        TBitmap arrow;
        if (button.ShowHint || !plankArrows_.GetBitmap(i, arrow)) continue;
        canvas.StretchDraw(button.BoundsRect(), arrow);
    }
    const TImageList* icons = issuePictures ? issuePictures : KitGraphics().iconList;
    for (int r = 0; r < Rows; ++r) {
        TIssue* entry = EntryAt(r);
        if (!entry) continue;
        const TControl& button = Control(issueButton0 + r);
        // The picture is chosen by the issue's own index and not by its row, so it stays right in
        // either listing order and on every page.
        if (icons) icons->Draw(canvas, button.Left, button.Top, entry->index);
        if (!momentumMode) DrawRowChart(canvas, r, *entry);
        DrawProfiles(canvas, r, *entry);
    }
    DrawPageIndicator(canvas);
    if (!momentumMode) DrawOverallChart(canvas);
}

// Draws the chart on a small fuchsia bitmap first and then lays it over the row with fuchsia
// transparent, so the row's stripe shows through around the chart.
void TPlatformMomentumForm::DrawRowChart(TCanvas& canvas, int r, TIssue& entry)
{
    if (!game_ || !candidate_) return;
    const TControl& decrease = Control(decreasePPButton0 + r);
    const TControl& left = Control(decreasePPButton0);
    const TControl& right = Control(increasePPButton0);
    const int g = decrease.Left + decrease.Width + 4;
    const int h = decrease.Top + 7;
    // With the table's places the bitmap is 387 - 336 + 12 = 63 wide and the chart 53, which
    // leaves 10 pixels of width for parts that reach beyond the scale's ends.
    TBitmap work(right.Left - 4 - (left.Left + left.Width + 4) + 12, 14, Fuchsia);
    const TIssue* scenarioIssue = game_->GetIssue(entry.index);
    // Outside primaries the 0.0 is only a filler, since partyBarShown below uses the same test and
    // is then false.
    const double partyPosition =
        InPrimaries() ? game_->GetPartyRegionalPosition(candidate_->party, unit, const_cast<TIssue*>(scenarioIssue), false)
                      : 0.0;
    // The centre is taken from the unit's own issue with this index; without one, the listed
    // entry's value is used.
    const TIssue* centre = unit && unit->issues ? unit->issues->GetIssue(entry.index) : nullptr;
    const TSpectrumStyle style{.width = work.Width() - 10,
                               .height = 10,
                               .steps = HighestPlankPosition(entry),
                               .textColour = ChartText,
                               .arrowSize = 5,
                               .leftColour = LeftEnd,
                               .rightColour = RightEnd,
                               .centre = centre ? centre->positionValue : entry.positionValue,
                               .partyBarShown = InPrimaries(),
                               .partyPosition = partyPosition,
                               .partyColour = 0xC0C0C0};
    DrawSpectrumGraph(*game_, work, style, {candidate_}, &entry, false);
    work.Transparent = true;
    work.SetTransparentColor(Fuchsia);
    canvas.Draw(g - 6, h - 7 + 1, work);
}

void TPlatformMomentumForm::DrawOverallChart(TCanvas& canvas)
{
    if (!game_ || !candidate_) return;
    TBitmap work(101, 15, Fuchsia);
    // Stays NAN when the unit has no issues, the same mark for a missing centre as in FillHeader.
    const double c = unit && unit->issues ? unit->issues->GetWeightedPosition(true) : NAN;
    const TSpectrumStyle style{.width = work.Width(), .height = 10, .steps = 7, .textColour = ChartText,
                               .arrowSize = 5, .leftColour = LeftEnd, .rightColour = RightEnd, .centre = c};
    DrawSpectrumGraph(*game_, work, style, {candidate_}, nullptr, true);
    work.Transparent = true;
    work.SetTransparentColor(Fuchsia);
    // Placed from the distance label, so moving that label moves the chart with it, 17 pixels
    // below its top.
    const TLabel& distance = LabelOf(PUInfoLabel2);
    canvas.Draw(distance.Left, distance.Top + 17, work);
}

void TPlatformMomentumForm::DrawPageIndicator(TCanvas& canvas)
{
    // The track is derived from the two page buttons, with the same 5 pixel gaps as in
    // PageMarkTop; the two calculations must be changed together or the mark leaves the track.
    const TControl& previous = Control(PreviousIssuesButton);
    const int x1 = previous.Left + 2;
    const int y1 = previous.Top + previous.Height + 5;
    const int x2 = x1 + 10;
    const int y2 = Control(NextIssuesButton).Top - 5;
    canvas.Pen.Color = 0x800000;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = 0xFF0000;
    canvas.RoundRect(x1, y1, x2, y2, 10, 10);
    const int mark = PageMarkTop();
    if (mark < 0) return;  // no issues, no page to mark
    canvas.Pen.Color = 0xFFFF00;
    canvas.Brush.Color = 0xFFFF00;
    canvas.Rectangle(x1 + 1, mark, x2 - 1, mark + 5);
}

void TPlatformMomentumForm::DrawProfiles(TCanvas& canvas, int r, const TIssue& entry)
{
    TNumberList<int> colours;
    for (int level = 1; level <= 4; ++level) colours.Add(static_cast<int>(GetLevelColour(0, level)), nullptr);
    const TLabel& name = LabelOf(issueName0 + r);
    // Only whole levels fill a box, and the row has four: a weight of 2.7 fills 2, and 5.2 still
    // fills 4.
    const int filled = std::clamp(static_cast<int>(std::trunc(entry.weight)), 0, 4);
    // The boxes go to the back buffer's bitmap, while the progress bar and its text below use the
    // canvas passed in.
    DrawColouredBoxRow(BackBufferBitmap(), name.Left, name.Top + name.Height + 5, filled, colours, 4);
    if (!momentumMode) return;
    const TControl& left = Control(decreasePPButton0);
    const TControl& right = Control(increasePPButton0);
    const int progress = static_cast<int>(std::trunc(entry.levelProgress));
    // The bar takes the colour of the level being worked towards: with 2 boxes filled it is that
    // of level 3. At 4 filled it stays at 4, the last level with a box.
    const int level = std::min(4, filled + 1);
    DrawProgressBar(canvas, left.Left + left.Width + 3, Control(increasePPButton0 + r).Top + 3, 53, 10, progress, 100,
                    0xFF0000, 0x800000, GetLevelColour(0, level));
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(7);
    canvas.Font.Color = White;
    const std::string text = IntToStr(progress) + "/" + "100";
    const int from = left.Left + left.Width;
    const int to = right.Left;
    // The text is centred between the arrows at the height of the position label, which is
    // switched off in the momentum view and so leaves the spot free.
    canvas.TextOut(from + (to - from) / 2 - canvas.TextWidth(text) / 2, LabelOf(position0 + r).Top, text);
}
