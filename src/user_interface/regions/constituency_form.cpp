/** @file The region screen: its table of controls, the walk, the panels and the regional actions. */
#include "user_interface/regions/constituency_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/activities/ad_box.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "helpers/edition.h"
#include "helpers/number_helpers.h"
#include "helpers/number_list.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/tracking_graph.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"
#include "user_interface/regions/region_lists.h"
#include "user_interface/regions/region_texts.h"

namespace {

using K = TControlKind;
using F = TConstituencyForm;
constexpr int Hover = crNormal;  // hover pictures and a hint, no click

// Each row ties a control id to its kind, name, place and size, then its picture, hint and flags.
// Some buttons share one place on purpose, such as TargetingButton and TargetingDeactivatedButton
// at 71,232 or BallotButton and WatchlistButton at 339,232; SetButtonStates decides which of them
// is on, so a new button at a taken place needs a switch there too.
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 20, 37, 752, 479, nullptr, nullptr, 0},
    {F::candidateBackgroundShape0, K::Shape, "candidateBackgroundShape0", 28, 131, 703, 17, nullptr, nullptr, 0},
    {F::candidateBackgroundShape1, K::Shape, "candidateBackgroundShape1", 28, 148, 703, 17, nullptr, nullptr, 0},
    {F::candidateBackgroundShape2, K::Shape, "candidateBackgroundShape2", 28, 164, 703, 17, nullptr, nullptr, 0},
    {F::candidateBackgroundShape3, K::Shape, "candidateBackgroundShape3", 28, 180, 703, 17, nullptr, nullptr, 0},
    {F::candidateBackgroundShape4, K::Shape, "candidateBackgroundShape4", 28, 197, 703, 17, nullptr, nullptr, 0},
    {F::GraphShape, K::Shape, "GraphShape", 71, 281, 250, 211, nullptr, nullptr, 0},
    {F::ChildNameLabel, K::Label, "ChildNameLabel", 34, 50, 0, 0, nullptr, nullptr, 0},
    {F::PercentageAheadOrBehindLabel, K::Label, "PercentageAheadOrBehindLabel", 147, 50, 0, 0, nullptr, nullptr, 0},
    {F::SeatIdxLabel, K::Label, "SeatIdxLabel", 644, 50, 0, 0, nullptr, nullptr, 0},
    {F::InfoLabel, K::Label, "InfoLabel", 34, 69, 0, 0, nullptr, nullptr, 0},
    {F::WhoGainsLabel, K::Label, "WhoGainsLabel", 644, 69, 0, 0, nullptr, nullptr, 0},
    {F::InsightLabel, K::Label, "InsightLabel", 355, 287, 0, 0, nullptr, nullptr, 0},
    {F::ScandalLabel, K::Label, "ScandalLabel", 355, 306, 0, 0, nullptr, nullptr, 0},
    {F::LocalScandalsLabel, K::Label, "LocalScandalsLabel", 374, 333, 0, 0, nullptr, nullptr, 0},
    {F::HighscoreBonusesLabel, K::Label, "HighscoreBonusesLabel", 355, 363, 0, 0, nullptr, nullptr, 0},
    {F::HighscorePenaltiesLabel, K::Label, "HighscorePenaltiesLabel", 355, 382, 0, 0, nullptr, nullptr, 0},
    {F::PositionsLabel, K::Label, "PositionsLabel", 355, 411, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 24, 522, 0, 0, nullptr, nullptr, 0},
    {F::ColourLabel, K::Text, "ColourLabel", 103, 50, 10, 12, nullptr, nullptr, 0},
    {F::ChildCandidateStrength0, K::Text, "ChildCandidateStrength0", 294, 131, 84, 17, nullptr, nullptr, 0},
    {F::ChildCandidateStrength1, K::Text, "ChildCandidateStrength1", 294, 148, 84, 17, nullptr, nullptr, 0},
    {F::ChildCandidateStrength2, K::Text, "ChildCandidateStrength2", 294, 164, 84, 17, nullptr, nullptr, 0},
    {F::ChildCandidateStrength3, K::Text, "ChildCandidateStrength3", 294, 180, 84, 17, nullptr, nullptr, 0},
    {F::targetedButton, K::Button, "targetedButton", 420, 45, 32, 32, "targeted", nullptr, 0},
    {F::closestButton, K::Button, "closestButton", 455, 45, 32, 32, "closest", nullptr, 0},
    {F::alphabetizedButton, K::Button, "alphabetizedButton", 490, 45, 32, 32, "alphabetical", nullptr, 0},
    {F::TargetingDeactivatedButton, K::Button, "TargetingDeactivatedButton", 71, 232, 32, 32, "eye", nullptr, 0},
    {F::TargetingButton, K::Button, "TargetingButton", 71, 232, 32, 32, "eye", nullptr, 0},
    {F::TargetingCancelButton, K::Button, "TargetingCancelButton", 104, 250, 22, 22, "exit_orange_22x22",
     "Stop targeting.", 0},
    {F::OrgStrengthButton, K::Button, "OrgStrengthButton", 138, 232, 32, 32, "shield_zee", nullptr, 0},
    {F::OrgStrengthCancelButton, K::Button, "OrgStrengthCancelButton", 173, 250, 22, 22, "exit_orange_22x22",
     "Cancel or remove Organizational Strength.", 0},
    {F::GroundDeactivatedButton, K::Button, "GroundDeactivatedButton", 205, 232, 32, 32, "people_three_bw", nullptr, 0},
    {F::GroundButton, K::Button, "GroundButton", 205, 232, 32, 32, "people_three", nullptr, 0},
    {F::GroundCancelButton, K::Button, "GroundCancelButton", 240, 250, 22, 22, "exit_orange_22x22",
     "Cancel or remove Footsoldiers.", 0},
    {F::PollingDeactivatedButton, K::Button, "PollingDeactivatedButton", 272, 232, 32, 32, "quotation_two_bw", nullptr,
     Hover},
    {F::PollingButton, K::Button, "PollingButton", 272, 232, 32, 32, "quotation_two", nullptr, 0},
    {F::PollingCancelButton, K::Button, "PollingCancelButton", 307, 250, 22, 22, "exit_orange_22x22",
     "Turn tracking polling off.", 0},
    {F::BallotButton, K::Button, "BallotButton", 339, 232, 32, 32, "watchlist", "Work on getting onto the ballot.", 0},
    {F::BallotCancelButton, K::Button, "BallotCancelButton", 374, 250, 22, 22, "exit_orange_22x22",
     "Stop working on the ballot.", 0},
    {F::WatchlistButton, K::Button, "WatchlistButton", 339, 232, 32, 32, "watchlist", nullptr, 0},
    {F::barnstormingButton0, K::Button, "barnstormingButton0", 400, 232, 32, 32, "barnstorming", nullptr, 0},
    {F::ChildrenPUsListingModeButton, K::Button, "ChildrenPUsListingModeButton", 525, 45, 32, 32,
     "child-pu-listing-mode", nullptr, 0},
    {F::WestmereButton, K::Button, "WestmereButton", 541, 48, 20, 20, "info_20x20",
     "Toggle Primary and Preferential Votes.", 0},
    {F::upButton0, K::Button, "upButton0", 705, 277, 24, 14, "up-arrow", "Previous rows.", 0},
    {F::downButton0, K::Button, "downButton0", 705, 325, 24, 14, "down-arrow", "Next rows.", 0},
    {F::regionFlagButton, K::Button, "regionFlagButton", 565, 45, 32, 32, "flag", nullptr, 0},
    {F::PreviousButton, K::Button, "PreviousButton", 731, 47, 32, 32, "up-arrow-32x32", "Previous region.", 0},
    {F::NextButton, K::Button, "NextButton", 731, 460, 32, 32, "down-arrow-32x32", "Next region.", 0},
    {F::PreviousOffButton, K::Button, "PreviousOffButton", 731, 47, 32, 32, "up-arrow-off-32x32", nullptr, Hover},
    {F::NextOffButton, K::Button, "NextOffButton", 731, 460, 32, 32, "down-arrow-off-32x32", nullptr, Hover},
    {F::PollingTitleButton, K::Button, "PollingTitleButton", 117, 95, 32, 32, "quotation_two_zee", "Percentages.", Hover},
    {F::TargetingTitleButton, K::Button, "TargetingTitleButton", 228, 95, 32, 32, "eye_zee", "Whether Targeting.",
     Hover},
    {F::WatchlistTitleButton, K::Button, "WatchlistTitleButton", 260, 95, 32, 32, "watchlist_zee", nullptr, Hover},
    {F::MomentumTitleButton, K::Button, "MomentumTitleButton", 187, 95, 32, 32, "chart_arrow_zee", "Momentum.", Hover},
    {F::StrengthTitleButton, K::Button, "StrengthTitleButton", 294, 95, 32, 32, "shield_zee", nullptr, Hover},
    {F::FundTitleButton, K::Button, "FundTitleButton", 340, 95, 32, 32, "moneybag_zee", nullptr, Hover},
    {F::GroundTitleButton, K::Button, "GroundTitleButton", 392, 95, 32, 32, "people_three_zee",
     "Footsoldiers. Organizational Strength x Footsoldiers = Power activity each turn, and = % increases Get Out The "
     "Vote.",
     Hover},
    {F::FundDeactivatedButton, K::Button, "FundDeactivatedButton", 268, 268, 32, 32, "moneybag_bw",
     "No more funds can be transferred here.", 0},
    {F::DoneButton, K::Button, "DoneButton", 748, 8, 24, 24, "exit_24x24", "Close.", 0},
    {F::PlatformTitleButton, K::Button, "PlatformTitleButton", 701, 95, 32, 32, "memo_zee",
     "Leader's average platform distance from constituency's center.", Hover},
    {F::PlatformButton, K::Button, "PlatformButton", 650, 232, 32, 32, "memo", "Platform.", 0},
    {F::MomentumButton, K::Button, "MomentumButton", 597, 232, 32, 32, "chart_arrow", "Momentum.", 0},
    {F::AdsButton, K::Button, "AdsButton", 544, 232, 32, 32, "radar_disk_active", "Advertising.", 0},
    {F::AdsTitleButton, K::Button, "AdsTitleButton", 662, 95, 32, 32, "radar_disk_active_zee", "Ads running.", Hover},
    {F::ResearchButton, K::Button, "ResearchButton", 491, 232, 32, 32, "chemistry_tube", "Research.", 0},
    {F::EndorsersButton, K::Button, "EndorsersButton", 438, 232, 32, 32, "thumbs_up", "Endorsers.", 0},
    {F::SpinScandalButton, K::Button, "SpinScandalButton", 333, 325, 32, 32, "pressing",
     "Click to help local candidate spin scandal this turn. Bonus equals party's Spin Strength.", 0},
};
// This proves only that the number of rows equals the number of ids. A row entered twice in place
// of another would still compile, so check the ids themselves when adding or moving a control.
static_assert(std::size(controlTable) == F::ControlCount);

/** The x of each column's text, in the order of TRegionRow's columns. */
constexpr int columnX[TRegionRow::ColumnCount] = {31, 117, 151, 187, 228, 392, 662, 701};
/** The row backgrounds' tops; the fifth row is the undecided one. */
constexpr int rowTop[5] = {131, 148, 164, 180, 197};

// Colours are written blue, green, red from the high byte down, which is why Red is 0x0000FF and
// the form's 0x400000 is a dark blue.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Grey = 0x808080;
constexpr TColor Red = 0x0000FF;

// The folder depends on the edition's language, so each language brings its own set of button
// pictures. The closing slash must stay, because file names are appended directly.
std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/constituency/");
}

}  // namespace

// Builds the controls and wires the clicks, but reads nothing of the game; ReadScreen does that.
// BuildControls has to come before the lines that fetch a control by its id, since those change
// what the table created.
TConstituencyForm::TConstituencyForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 792, 546), state_(state), opener_(opener)
{
    Color = 0x400000;
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true, TTextStyle{"Arial", 8, White});
    LabelOf(ChildNameLabel).Font.Style = fsBold;
    LabelOf(ChildNameLabel).Font.SetSize(9);
    hintLabel = &LabelOf(helpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    // These are switched off once. SetButtonStates, which runs on each refresh, touches only
    // WatchlistButton among them and keeps it off, so the setting made here lasts.
    for (int id : {targetedButton, closestButton, alphabetizedButton, WatchlistButton, WatchlistTitleButton,
                   FundTitleButton, ChildrenPUsListingModeButton, regionFlagButton})
        SwitchControl(id, false);
    // The loop counts through the ids, so the five background shapes must stay next to each other
    // in the enum.
    for (int id = candidateBackgroundShape0; id <= candidateBackgroundShape4; ++id) {
        TShape& shape = ShapeOf(id);
        shape.Pen.Style = TPenStyle::Clear;
        // Rows 0, 2 and 4 take the form's own colour and rows 1 and 3 a slightly lighter one,
        // which gives the table its stripes.
        shape.Brush.Color = (id - candidateBackgroundShape0) % 2 == 0 ? 0x400000 : 0x510000;
    }
    ShapeOf(GraphShape).Pen.Color = 0x800000;
    ShapeOf(GraphShape).Brush.Style = TBrushStyle::Clear;
    // The strip is 84 by 14 pixels, which makes six icons of 14 by 14. DrawContent cuts single
    // icons out of it by column number.
    strengthIcons_ = LoadPictureOrBlank(ButtonFolder() + "strength_icons.bmp", 84, 14);

    // Pairs each clickable button with its method. A button that is added to the control table but
    // not here, nor in the list of empty clicks below, gets no click from this constructor.
    const std::pair<int, void (TConstituencyForm::*)()> handlers[] = {
        {PreviousButton, &F::PreviousButtonClick},
        {NextButton, &F::NextButtonClick},
        {upButton0, &F::upButton0Click},
        {downButton0, &F::downButton0Click},
        {WestmereButton, &F::WestmereButtonClick},
        {PlatformButton, &F::PlatformButtonClick},
        {MomentumButton, &F::MomentumButtonClick},
        {AdsButton, &F::AdsButtonClick},
        {EndorsersButton, &F::EndorsersButtonClick},
        {ResearchButton, &F::ResearchButtonClick},
        {DoneButton, &F::DoneButtonClick},
        {TargetingButton, &F::TargetingButtonClick},
        {TargetingCancelButton, &F::TargetingCancelButtonClick},
        {OrgStrengthButton, &F::OrgStrengthButtonClick},
        {OrgStrengthCancelButton, &F::OrgStrengthCancelButtonClick},
        {GroundButton, &F::GroundButtonClick},
        {GroundCancelButton, &F::GroundCancelButtonClick},
        {PollingButton, &F::PollingButtonClick},
        {PollingCancelButton, &F::PollingCancelButtonClick},
        {BallotButton, &F::BallotButtonClick},
        {BallotCancelButton, &F::BallotCancelButtonClick},
        {SpinScandalButton, &F::SpinScandalButtonClick},
    };
    // The method pointer is captured by value because the handlers array is local and is gone once
    // the constructor returns, long before the first click.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
    // The buttons that only carry a picture and a hint keep an empty click.
    for (int id : {TargetingDeactivatedButton, GroundDeactivatedButton, FundDeactivatedButton})
        Control(id).OnClick = [] {};
}

// Takes the game, the view and the current player from the shared state, then finds the region to
// start with. The fields region, parentRegion and givenRegionList must be set before this runs, as
// the walk is built from them here. The view stays fixed afterwards, and the casts of the row
// objects rely on that.
void TConstituencyForm::ReadScreen()
{
    game_ = state_.game;
    primariesView_ = state_.InPrimaries();
    player_ = game_ ? game_->currentPlayer : nullptr;
    // A non-null party_ therefore implies a player with a candidate, and a non-null player_
    // implies a game. Later methods lean on this and test only the last link of the chain.
    party_ = player_ && player_->candidate ? player_->candidate->party : nullptr;
    Title = (game_ ? game_->settings.seatWord : std::string()) + " Info";
    // The picture file covers the whole 792 by 546 screen, while the backdrop control covers only
    // the 752 by 479 part at 20,37. That part is cut out so that the picture lines up with the
    // rest of the form.
    TBitmap full = LoadPictureOrBlank(state_.graphicsFolder + "constituency.bmp", 792, 546);
    TBitmap inside(752, 479, clBlack);
    inside.Canvas().CopyRect(Rect(0, 0, 752, 479), full.Image(), Bounds(20, 37, 752, 479));
    ImageOf(backgroundImage).Picture = inside;
    graphBackground_ = LoadPictureOrBlank(state_.graphicsFolder + "constituency_graph.bmp", 792, 546);
    if (game_) {
        // Without a candidate the polling strength counts as 0, so the hint can still be made.
        const double polling = player_ && player_->candidate ? player_->candidate->polling_strength : 0.0;
        Control(TargetingButton).Hint = TargetingHint(*game_);
        Control(PollingButton).Hint = PollingHint(*game_, polling);
    }
    regionIndex_ = 0;
    // The walk is the ordered list of regions that the previous and next buttons step through.
    regionList_ = BuildWalkList(TRegionView{game_, player_, primariesView_}, parentRegion, givenRegionList);
    const auto at = std::find(regionList_.begin(), regionList_.end(), region);
    // A region that is null or not in the walk leaves the index at 0, so the screen opens on the
    // first region instead of failing.
    if (region && at != regionList_.end()) regionIndex_ = static_cast<int>(at - regionList_.begin());
    RefreshRegion();
}

// Finds the ballot entry that belongs to a table row, or null when the index lies outside the
// source, no region is shown or there is no such race. In primaries the race is that of the
// player's party and the entry is found by the leader's name; otherwise it is the general race and
// the party's id.
TOnBallot* TConstituencyForm::RowEntry(int index) const
{
    if (!shown_ || index < 0 || index >= static_cast<int>(rowSource_.size())) return nullptr;
    // The source holds untyped pointers: leaders in the primaries view, parties otherwise. The
    // casts below are right only because RefreshRegion fills the list by the same primariesView_
    // flag.
    void* object = rowSource_[static_cast<std::size_t>(index)];
    if (primariesView_) {
        const TElectionEvent* race = shown_->FindRace(party_);
        return race ? race->ballot->FindEntry(static_cast<TLeader*>(object)->name) : nullptr;
    }
    const TElectionEvent* race = shown_->FindRace(nullptr);
    return race ? race->ballot->FindEntry(static_cast<TParty*>(object)->id) : nullptr;
}

// Finds the entry that ballot work applies to, which is looked up separately from entry_. In
// primaries it is the candidate's own entry in the party's race, and in the general election the
// party's entry. Null means there is nothing to work on, and the ballot buttons then stay off.
TOnBallot* TConstituencyForm::BallotWorkEntry() const
{
    if (!shown_ || !party_) return nullptr;
    if (primariesView_) {
        const TElectionEvent* race = shown_->FindRace(party_);
        // The player needs no test of its own here, because party_ was reached through it and has
        // been checked above.
        return race && player_->candidate ? race->ballot->FindEntry(player_->candidate->name) : nullptr;
    }
    const TElectionEvent* race = shown_->FindRace(nullptr);
    return race ? race->ballot->FindEntry(party_->id) : nullptr;
}

// Rebuilds all that depends on the shown region, without drawing. The order of the calls at the
// end matters: BuildRows needs the sorted source, and SetButtonStates reads the scandal label's
// caption, which FillLines has to write first.
void TConstituencyForm::RefreshRegion()
{
    // An index outside the walk falls back to the first region. With an empty walk the shown
    // region and its entry become null, which the methods below have to allow for.
    if (regionIndex_ < 0 || regionIndex_ >= static_cast<int>(regionList_.size())) regionIndex_ = 0;
    shown_ = regionList_.empty() ? nullptr : regionList_[static_cast<std::size_t>(regionIndex_)];
    entry_ = game_ && player_ && shown_ ? game_->GetOnBallot(player_, shown_) : nullptr;
    // The rows' source: every party by its share, or the party's leaders in the primaries view.
    rowSource_.clear();
    // Each share is stored together with the leader or party it belongs to, so that sorting the
    // numbers also puts the objects in order.
    TNumberList<double> rows;
    if (shown_ && player_) {
        if (primariesView_ && party_) {
            // Shares are rounded to one decimal before the sort, so the order follows rounded
            // figures. For example, 24.31 and 24.34 both count as 24.3, and their order is then up
            // to the sort.
            for (TLeader* leader : party_->candidates)
                rows.Add(RoundToDecimals(player_->primaryPoll->GetShare(leader, shown_, vcTotal, -1), 1), leader);
        } else if (!primariesView_ && game_->parties) {
            for (const auto& party : game_->parties->parties)
                rows.Add(RoundToDecimals(player_->generalPoll->GetPartyShare(party.get(), shown_, vcTotal, -1), 1),
                         party.get());
        }
    }
    rows.Sort(TSortDirection::Descending);
    // Only the objects are kept, best share first. The list is filled anew on each refresh, so
    // RowEntry and BuildRows work from the same order.
    for (int i = 0; i < rows.Count; ++i) rowSource_.push_back(rows.GetObject(i));
    BuildRows();
    FillLines();
    FillResearch();
    SetButtonStates();
    BuildCaptions();
}

// Fills the four visible rows from firstRow_ on, and the fifth with the undecided voters. Past the
// end of the source the text builders receive a null object and a null entry, so they must accept
// both. With six parties and firstRow_ at 4, rows 0 and 1 show parties and rows 2 and 3 get null.
void TConstituencyForm::BuildRows()
{
    const TRegionTexts texts{game_, player_, shown_, primariesView_, state_.preferentialView};
    for (int r = 0; r < 4; ++r) {
        const int index = firstRow_ + r;
        void* object = index >= 0 && index < static_cast<int>(rowSource_.size())
                           ? rowSource_[static_cast<std::size_t>(index)]
                           : nullptr;
        rows_[static_cast<std::size_t>(r)] =
            primariesView_ ? texts.LeaderRow(static_cast<TLeader*>(object), RowEntry(index))
                           : texts.PartyRow(static_cast<TParty*>(object), RowEntry(index));
        TRegionRow& row = rows_[static_cast<std::size_t>(r)];
        // The name may run up to 7 pixels before the percentage column's title. With the table's
        // positions that leaves 117 - 7 - 31 = 79 pixels, and a longer name is cut so it does not
        // write over the figures.
        const int room = Control(PollingTitleButton).Left - 7 - columnX[TRegionRow::Name];
        row.text[TRegionRow::Name] = TruncateTextToWidth(row.text[TRegionRow::Name], " ...", room, "Arial", 8);
    }
    rows_[4] = texts.UndecidedRow();
}

void TConstituencyForm::FillLines()
{
    const TRegionTexts texts{game_, player_, shown_, primariesView_, state_.preferentialView};
    // The party chosen for display on the main window goes first; the player's own party stands in
    // when none is chosen.
    LabelOf(ChildNameLabel).SetCaption(texts.NameLine(state_.displayedParty ? state_.displayedParty : party_));
    // A long name pushes the swatch and the lead to its right, so they never write over it.
    TLabel& name = LabelOf(ChildNameLabel);
    TControl& swatch = Control(ColourLabel);
    // The name's width is read after its caption is set, and the lead below is placed after the
    // swatch has moved. A name 50 pixels wide keeps the usual places 103 and 147; one 100 pixels
    // wide puts the swatch at 34 + 100 + 6 = 140 and the lead at 140 + 10 + 6 = 156.
    swatch.Left = std::max(103, name.Left + name.Width + 6);
    TLabel& lead = LabelOf(PercentageAheadOrBehindLabel);
    lead.SetCaption(texts.LeadText());
    lead.Left = std::max(147, swatch.Left + swatch.Width + 6);
    LabelOf(InfoLabel).SetCaption(texts.InfoLine());
    const TShape& firstRow = ShapeOf(candidateBackgroundShape0);
    // Both right-hand labels end 5 pixels inside the row background, at 28 + 703 - 5 = 726. Their
    // left edge is worked out from the width, so the caption has to be set first.
    const int rightEdge = firstRow.Left + firstRow.Width - 5;
    TLabel& gains = LabelOf(WhoGainsLabel);
    gains.SetCaption(texts.GainText());
    gains.Left = rightEdge - gains.Width;
    TLabel& position = LabelOf(SeatIdxLabel);
    const std::string parentName = parentRegion ? RegionName(*parentRegion) : std::string();
    // The index counts from 0, and 1 is added for the reader: the first of twelve regions shows as
    // 1/12.
    position.SetCaption(shown_ ? parentName + ": Region " + IntToStr(regionIndex_ + 1) + "/" +
                                     IntToStr(static_cast<int>(regionList_.size()))
                               : std::string());
    position.Left = rightEdge - position.Width;
    // The left-hand labels stop short of the page buttons.
    const auto cut = [this](int id, const std::string& text) {
        TLabel& label = LabelOf(id);
        // Room is measured from each label's own left edge, so labels that start further right are
        // cut sooner: 731 - 355 - 4 = 372 pixels for the bonuses, but 731 - 374 - 4 = 353 for the
        // local scandals.
        const int room = Control(PreviousOffButton).Left - label.Left - 4;
        label.SetCaption(TruncateTextToWidth(text, "...", room, label.Font.Name, label.Font.Size));
    };
    // Without an entry the player cannot be spinning a scandal here, so the flag is passed as
    // false and the null entry is never read.
    const std::string scandals = texts.LocalScandals(entry_ && entry_->spinScandal);
    cut(LocalScandalsLabel, scandals);
    cut(HighscoreBonusesLabel, texts.HighscoreBonuses());
    cut(HighscorePenaltiesLabel, texts.HighscorePenalties());
    // The positions follow the table's paging, since they are asked for from the same first row.
    cut(PositionsLabel, texts.Positions(firstRow_));
}

void TConstituencyForm::FillResearch()
{
    const TRegionTexts texts{game_, player_, shown_, primariesView_, state_.preferentialView};
    TLabel& insight = LabelOf(InsightLabel);
    // This label stands level with the up arrow, so it has to end 10 pixels before it, at 705 - 10
    // - 355 = 340 pixels of room. The scandal line beneath falls between the two arrows and is not
    // cut.
    const int room = Control(upButton0).Left - 10 - insight.Left;
    insight.SetCaption(TruncateTextToWidth(texts.InsightLine(), "...", room, insight.Font.Name, insight.Font.Size));
    LabelOf(ScandalLabel).SetCaption(texts.ScandalLine());
}

// Decides which buttons are on, from the entry, the ballot, the paging and the place in the walk.
// It must run after each change to any of these, as the click handlers lean on the buttons being
// off when an action does not apply.
void TConstituencyForm::SetButtonStates()
{
    const TOnBallot* e = entry_;
    // Without an entry the player has no campaign here, so none of the work can be ordered.
    SwitchControl(TargetingButton, e);
    // The entry is tested before MayCancel, which takes a reference and so must not be reached
    // with a null pointer. The other cancel buttons follow the same pattern.
    SwitchControl(TargetingCancelButton, e && MayCancel(*e, TRegionalWork::Targeting));
    // This picture lies at the same place as TargetingButton, so it is kept off and does not cover
    // it.
    SwitchControl(TargetingDeactivatedButton, false);
    SwitchControl(OrgStrengthButton, e);
    SwitchControl(OrgStrengthCancelButton, e && MayCancel(*e, TRegionalWork::OrgStrength));
    SwitchControl(GroundButton, e);
    SwitchControl(GroundDeactivatedButton, false);
    SwitchControl(GroundCancelButton, e && MayCancel(*e, TRegionalWork::Ground));
    SwitchControl(PollingButton, e);
    SwitchControl(PollingDeactivatedButton, false);
    SwitchControl(PollingCancelButton, e && MayCancel(*e, TRegionalWork::Polling));
    const TOnBallot* ballot = BallotWorkEntry();
    // Work on the ballot is offered only while the entry is not on it yet. Cancelling has its own
    // test, because work may already be under way.
    SwitchControl(BallotButton, ballot && !ballot->onBallot);
    SwitchControl(BallotCancelButton, ballot && MayCancel(*ballot, TRegionalWork::BallotWork));
    SwitchControl(FundDeactivatedButton, e && game_ && game_->TransferCapReached(entry_->transferredFunds));
    // The caption is used as the sign that there is a local scandal to spin, so this line depends
    // on FillLines having run for the same region.
    SwitchControl(SpinScandalButton, !LabelOf(LocalScandalsLabel).Caption().empty() && e);
    SwitchControl(WatchlistButton, false);
    SwitchControl(barnstormingButton0, false);
    SwitchControl(WestmereButton, game_ && game_->settings.preferences);
    // These open other screens about the region and need no campaign of the player here, so a
    // shown region is enough.
    for (int id : {PlatformButton, MomentumButton, AdsButton, ResearchButton, EndorsersButton})
        SwitchControl(id, shown_ != nullptr);

    const int rowCount = static_cast<int>(rowSource_.size());
    SwitchControl(upButton0, firstRow_ != 0);
    // Pages are four rows long. With eight rows and firstRow_ at 4 the test is 8 < 8 and the arrow
    // goes off; with nine rows it stays on for the last one. downButton0Click has no limit of its
    // own and relies on this.
    SwitchControl(downButton0, firstRow_ + 4 < rowCount);
    const bool previous = regionIndex_ - 1 >= 0 && !regionList_.empty();
    const bool next = regionIndex_ + 1 < static_cast<int>(regionList_.size());
    // Each arrow and its off picture share one place and are switched as opposites, so exactly one
    // of the two is on. An empty walk turns both arrows off.
    SwitchControl(PreviousButton, previous);
    SwitchControl(PreviousOffButton, !previous);
    SwitchControl(NextButton, next);
    SwitchControl(NextOffButton, !next);

    // These hints quote the entry's present strength and ground level, so they are renewed on each
    // refresh, unlike the targeting and polling hints that ReadScreen sets once.
    if (game_ && e) {
        Control(StrengthTitleButton).Hint = StrengthTitleHint(*game_, e->strength);
        Control(OrgStrengthButton).Hint = OrgStrengthHint(*game_, e->strength);
        Control(GroundButton).Hint = GroundHint(*game_, e->groundLevel);
    }
}

// Collects the small texts that DrawContent later writes above and below the buttons: work in
// progress goes above, finished work below as a plain "Yes". Both lists are emptied first, or the
// texts of the region shown before would remain.
void TConstituencyForm::BuildCaptions()
{
    captionsAbove_.clear();
    captionsBelow_.clear();
    const auto progress = [](int p, int t) { return IntToStr(p) + "/" + IntToStr(t) + " ..."; };
    if (const TOnBallot* e = entry_) {
        if (e->targeting)
            captionsAbove_.emplace_back(TargetingButton, progress(e->targetingProgress, RegionalSetUpTurns));
        // The number of turns depends on the present strength, so the total shown can differ from
        // one level to the next.
        if (e->strengthUpgrade)
            captionsAbove_.emplace_back(OrgStrengthButton,
                                        progress(e->strengthUpgradeProgress, OrganisationUpgradeTurns(e->strength)));
        if (e->groundOperation)
            captionsAbove_.emplace_back(GroundButton, progress(e->groundProgress, game_->settings.groundTurnsToCreate));
        if (e->pollingSetUp)
            captionsAbove_.emplace_back(PollingButton, progress(e->pollingProgress, RegionalSetUpTurns));
        if (e->targeted) captionsBelow_.emplace_back(TargetingButton, "Yes");
        if (entry_->pollingActive) captionsBelow_.emplace_back(PollingButton, "Yes");
    }
    // Progress already made keeps its caption even when no drive is running, so the player can see
    // the points gathered so far.
    if (const TOnBallot* ballot = BallotWorkEntry(); ballot && (ballot->ballotDrive || ballot->ballotProgress >= 1))
        captionsAbove_.emplace_back(BallotButton, progress(ballot->ballotProgress, ballot->pointsRequired));
    if (player_ && player_->adCampaigns && shown_ && game_->root) {
        const AdBox& ads = *player_->adCampaigns;
        // Advertising made for the whole country also reaches this region, so campaigns in
        // production at the root are counted with the region's own.
        const int count = ads.CountInProduction(shown_) + ads.CountInProduction(game_->root.get());
        if (count == 1) {
            // With a count of one the campaign is in one of the two places, so the region is asked
            // first and the root second.
            const TAdCampaign* ad = ads.FirstInProduction(shown_);
            if (!ad) ad = ads.FirstInProduction(game_->root.get());
            // The countdown falls while the turns go by, and adding 1 makes the first turn read as
            // 1. With three turns in all, a countdown of 3 gives 1/3 and a countdown of 1 gives
            // 3/3.
            if (ad) captionsAbove_.emplace_back(AdsButton, progress(ad->productionTurns - ad->productionCountdown + 1,
                                                                    ad->productionTurns));
        } else if (count > 1) {
            // Several campaigns have no single progress to show, so only their number is given.
            captionsAbove_.emplace_back(AdsButton, "x " + IntToStr(count) + " ...");
        }
    }
}

// Draws what is not a control of its own: table texts, stars, captions, swatch, position bar and
// graph. It works from what RefreshRegion prepared and changes none of it, so a refresh has to
// come before drawing for changes to be seen.
void TConstituencyForm::DrawContent(TCanvas& canvas)
{
    TBitmap& back = BackBufferBitmap();
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    canvas.Font.Style = 0;
    canvas.Brush.Style = TBrushStyle::Clear;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const TRegionRow& row = rows_[r];
        for (int c = 0; c < TRegionRow::ColumnCount; ++c) {
            if (row.text[static_cast<std::size_t>(c)].empty()) continue;
            canvas.Font.Color = row.colour[static_cast<std::size_t>(c)];
            canvas.TextOut(columnX[c], rowTop[r] + 2, row.text[static_cast<std::size_t>(c)]);
        }
        // The fifth row is for undecided voters and has no strength, nor a ChildCandidateStrength
        // control to place stars by.
        if (r >= 4) continue;
        // The strength stars: filled for each level the entry holds, hollow up to what command allows.
        const TControl& place = Control(ChildCandidateStrength0 + static_cast<int>(r));
        // Centres the 14-pixel icon in the row and lifts it by one pixel. For a height of 17 the
        // whole-number division gives 3 / 2 = 1, less 1 is 0, so the icon starts at the control's
        // top.
        const int y = place.Top + (place.Height - 14) / 2 - 1;
        for (int i = 0; i < row.stars; ++i) {
            TBitmap icon(14, 14, clBlack);
            // Columns 4 and 5 of the strip are the filled and the hollow star, cut at x 56 and 70.
            const int column = i < row.filledStars ? 4 : 5;
            icon.Canvas().CopyRect(Rect(0, 0, 14, 14), strengthIcons_.Image(), Bounds(column * 14, 0, 14, 14));
            icon.Transparent = true;
            canvas.Draw(place.Left + 14 * i, y, icon);
        }
        // Above five the level is also written as a number, 3 pixels after the width of five
        // icons: 5 * 14 + 3 = 73.
        if (row.filledStars > 5) {
            canvas.Font.Color = RGBColour(60, 152, 255);
            canvas.TextOut(place.Left + 70 + 3, place.Top, IntToStr(row.filledStars));
        }
    }
    for (const auto& [id, text] : captionsAbove_) DrawControlCaption(back, Control(id), text, true);
    for (const auto& [id, text] : captionsBelow_) DrawControlCaption(back, Control(id), text, false);

    // The margin swatch of the region's leading party.
    if (shown_ && player_ && player_->generalPoll) {
        const TControl& swatch = Control(ColourLabel);
        const TPollData& poll = *player_->generalPoll;
        canvas.Pen.Color = 0x800000;
        canvas.Pen.Style = TPenStyle::Solid;
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color =
            poll.GetMarginColour(poll.GetPollMargin(shown_, TPollView::General, nullptr),
                                 poll.GetPartyAtRank(1, shown_), nullptr);
        canvas.RoundRect(swatch.Left, swatch.Top + 2, swatch.Left + 10, swatch.Top + 12, 5, 5);
    }
    // Where the shown region stands in the walk.
    const TControl& previous = Control(PreviousButton);
    const TControl& next = Control(NextButton);
    // The bar fills the gap between the two arrows, from 47 + 32 + 5 = 84 down to 460 - 5 = 455.
    const int top = previous.Top + previous.Height + 5;
    const int bottom = next.Top - 5;
    const int left = previous.Left + 2;
    canvas.Pen.Color = 0x800000;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = 0xFF0000;
    canvas.RoundRect(left, top, left + 10, bottom, 10, 10);
    // An empty walk draws the bar without a marker, which also keeps the division below from
    // dividing by zero.
    if (!regionList_.empty()) {
        // The bar is shared out evenly and the marker stands near the middle of its share; the 15
        // pixels taken off leave room for the marker at the ends. With four regions a step is (455
        // - 84 - 15) / 4 = 89, so the first marker starts at 133 and the last at 400.
        const double step = (bottom - top - 15) / static_cast<double>(regionList_.size());
        const int thumb = static_cast<int>(std::trunc(top + 5 + (regionIndex_ + 1) * step - step * 0.5));
        canvas.Pen.Color = 0xFFFF00;
        canvas.Brush.Color = 0xFFFF00;
        canvas.Rectangle(left + 1, thumb, left + 9, thumb + 5);
    }
    DrawGraph(canvas);
}

// Draws the polling history of the shown region inside the graph's frame, or nothing when there is
// no region or player.
void TConstituencyForm::DrawGraph(TCanvas& canvas)
{
    if (!shown_ || !player_) return;
    const TControl& shape = Control(GraphShape);
    // Two pixels less each way leave the frame's one-pixel border free, so 250 by 211 becomes 248
    // by 209. The background is cut from the full-screen picture at the same spot, so it joins up
    // with what lies around it.
    TBitmap background(shape.Width - 2, shape.Height - 2, clBlack);
    background.Canvas().CopyRect(Rect(0, 0, background.Width(), background.Height()), graphBackground_.Image(),
                                 Bounds(shape.Left + 1, shape.Top + 1, background.Width(), background.Height()));
    // A local state is filled for the graph so that it shows this screen's region, player and
    // view, while the main window's own choices stay as they are.
    TMainScreenState state;
    state.game = game_;
    state.displayedPlayer = player_;
    state.selectedRegion = shown_;
    state.pollMode = primariesView_ ? TPollView::Primaries : TPollView::General;
    state.displayedParty = party_;
    const auto& history = primariesView_ ? player_->primaryPollHistory : player_->generalPollHistory;
    const int daysLeft = game_ ? game_->DaysFromToday() : 0;
    const TTrackingPoll graph = MakeTrackingPoll(state, history, shown_, false,
                                                 IntToStr(daysLeft) + (daysLeft == 1 ? " day left" : " days left"));
    TBitmap picture;
    DrawTrackingPollGraph(picture, background, graph, "MS Sans Serif");
    canvas.Draw(shape.Left + 1, shape.Top + 1, picture);
}

// Moves one region on or back and redraws at once. The table's first row is kept, so the paging
// stays where the player left it.
void TConstituencyForm::StepRegion(bool forwards)
{
    regionIndex_ += forwards ? 1 : -1;
    // The inner max matters for an empty walk: size - 1 would be -1, and std::clamp is undefined
    // when its upper bound is below the lower one.
    regionIndex_ = std::clamp(regionIndex_, 0, std::max(0, static_cast<int>(regionList_.size()) - 1));
    RefreshRegion();
    DrawBackBuffer();
    Repaint();
}

void TConstituencyForm::upButton0Click()
{
    // Goes back a page but never before row 0, so the index stays usable even from an uneven
    // position.
    firstRow_ = std::max(0, firstRow_ - 4);
    ShowChanges();
}

void TConstituencyForm::downButton0Click()
{
    firstRow_ += 4;
    ShowChanges();
}

void TConstituencyForm::WestmereButtonClick()
{
    // The choice lives in the shared state, so it is changed there before the opener is told, and
    // this screen is rebuilt last from the new value.
    state_.preferentialView = !state_.preferentialView;
    opener_.PreferentialViewChanged(this, state_, opener_);
    ShowChanges();
}

void TConstituencyForm::PlatformButtonClick()
{
    // This and the momentum button open the same screen; only the last argument differs. The
    // refresh afterwards picks up whatever was changed there.
    if (shown_) opener_.OpenPlatform(this, state_, opener_, shown_, false);
    ShowChanges();
}

void TConstituencyForm::MomentumButtonClick()
{
    if (shown_) opener_.OpenPlatform(this, state_, opener_, shown_, true);
    ShowChanges();
}

void TConstituencyForm::AdsButtonClick()
{
    // Advertising opens on the parent of the shown region when it has one, while the other screens
    // are given the region itself.
    if (shown_) opener_.OpenAdvertising(this, state_, opener_, shown_->parent ? shown_->parent : shown_);
    ShowChanges();
}

void TConstituencyForm::EndorsersButtonClick()
{
    if (shown_) opener_.OpenEndorsers(this, state_, opener_, shown_);
    ShowChanges();
}

void TConstituencyForm::ResearchButtonClick()
{
    if (shown_) opener_.OpenResearch(this, state_, opener_, shown_);
    ShowChanges();
}

void TConstituencyForm::DoneButtonClick()
{
    SetModalResult(mrOk);
}

// Rebuilds the rows, labels and button states before the base class shows them, since otherwise it
// would work with what was true before the click. The click handlers of the regional work end here
// even when nothing was done.
void TConstituencyForm::ShowChanges()
{
    RefreshRegion();
    TScreenForm::ShowChanges();
}

// Orders the work through the engine and shows the notices that come back. The entry is tested
// although the button is off without one, because the engine call needs real objects. Strength,
// ground and polling follow the same path.
void TConstituencyForm::TargetingButtonClick()
{
    if (entry_) ShowNotices(StartTargeting(*game_, *player_, *entry_));
    ShowChanges();
}

void TConstituencyForm::TargetingCancelButtonClick()
{
    // The question is asked only with an entry, and a refusal leaves the work as it is.
    // CancelQuestion is told which work is meant, so the kind named here must match the cancel
    // call below.
    if (entry_ && SaysYes(CancelQuestion(*game_, *entry_, TRegionalWork::Targeting)))
        CancelTargeting(*game_, *player_, *entry_);
    ShowChanges();
}

void TConstituencyForm::OrgStrengthButtonClick()
{
    if (entry_) ShowNotices(StartOrgStrength(*game_, *player_, *entry_));
    ShowChanges();
}

void TConstituencyForm::OrgStrengthCancelButtonClick()
{
    if (entry_ && SaysYes(CancelQuestion(*game_, *entry_, TRegionalWork::OrgStrength)))
        CancelOrgStrength(*game_, *player_, *entry_);
    ShowChanges();
}

void TConstituencyForm::GroundButtonClick()
{
    if (entry_) ShowNotices(StartGround(*game_, *player_, *entry_));
    ShowChanges();
}

void TConstituencyForm::GroundCancelButtonClick()
{
    if (entry_ && SaysYes(CancelQuestion(*game_, *entry_, TRegionalWork::Ground)))
        CancelGround(*game_, *player_, *entry_);
    ShowChanges();
}

void TConstituencyForm::PollingButtonClick()
{
    if (entry_) ShowNotices(StartPolling(*game_, *player_, *entry_));
    ShowChanges();
}

void TConstituencyForm::PollingCancelButtonClick()
{
    if (entry_ && SaysYes(CancelQuestion(*game_, *entry_, TRegionalWork::Polling)))
        CancelPolling(*game_, *player_, *entry_);
    ShowChanges();
}

void TConstituencyForm::BallotButtonClick()
{
    // The entry is looked up again at the click and not taken from entry_, since ballot work may
    // concern another record. The view is passed on because primaries and the general election are
    // separate races.
    if (TOnBallot* ballot = BallotWorkEntry()) ShowNotices(StartBallotWork(*player_, *ballot, primariesView_));
    ShowChanges();
}

void TConstituencyForm::BallotCancelButtonClick()
{
    // Ballot work is cancelled at once, without the question that the other cancel buttons ask.
    if (TOnBallot* ballot = BallotWorkEntry()) CancelBallotWork(*player_, *ballot);
    ShowChanges();
}

void TConstituencyForm::SpinScandalButtonClick()
{
    // One button serves both ways: the call toggles the spin. The refresh then rewrites the
    // scandal label, whose text takes the entry's spin flag into account.
    if (entry_) ShowNotices(ToggleScandalSpin(*player_, *entry_));
    RefreshRegion();
    DrawBackBuffer();
}
