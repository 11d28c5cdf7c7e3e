/** @file The electoral-strategy table. */
#include "user_interface/regions/strategic_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/activities/ad_box.h"
#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/ad_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/sinks.h"
#include "platform/text.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/regions/region_lists.h"
#include "user_interface/regions/region_texts.h"

namespace {

/** The runs limit of an ad type that may run without end, as the scenario's ads file writes it. */
constexpr int UnlimitedAdRuns = -1;


using K = TControlKind;
using F = TStrategicForm;
// The cursor for buttons that only inform, such as the summary icons and the greyed arrows; the
// constructor gives none of them a click handler.
constexpr int Hover = crNormal;

// The on and off versions of each paging arrow share one position, and UpdateButtonStates shows
// one of the two. TableButton covers the rows and takes the mouse, while TableShape gives DrawRows
// its bounds. The sort buttons also fix the columns, because the cells are placed from their left
// edges, so moving a button here moves its column.
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 21, 38, 607, 512, nullptr, nullptr, 0},
    {F::TableShape, K::Shape, "TableShape", 61, 121, 507, 357, nullptr, nullptr, 0},
    {F::CommitteeNameLabel, K::Label, "CommitteeNameLabel", 341, 53, 0, 0, nullptr, nullptr, 0},
    {F::SeatsTargetedLabel, K::Label, "SeatsTargetedLabel", 105, 515, 0, 0, nullptr, nullptr, 0},
    {F::SeatsOnWatchlistLabel, K::Label, "SeatsOnWatchlistLabel", 237, 568, 0, 0, nullptr, nullptr, 0},
    {F::CPsAvailableLabel, K::Label, "CPsAvailableLabel", 383, 515, 0, 0, nullptr, nullptr, 0},
    {F::SeatIdxLabel, K::Label, "SeatIdxLabel", 61, 53, 0, 0, nullptr, nullptr, 0},
    {F::SelectedRegionsLabel, K::Label, "SelectedRegionsLabel", 231, 53, 0, 0, nullptr, nullptr, 0},
    {F::HelpLabel, K::Label, "HelpLabel", 24, 576, 0, 0, nullptr, nullptr, 0},
    {F::SoonestButton, K::Button, "SoonestButton", 104, 84, 32, 32, "watchlist", "Order by soonest.", 0},
    {F::AlphabeticalButton, K::Button, "AlphabeticalButton", 65, 84, 32, 32, "book", "Order by name.", 0},
    {F::ClosestButton, K::Button, "ClosestButton", 264, 84, 32, 32, "chart", "Order by percentage +-.", 0},
    {F::TargetedButton, K::Button, "TargetedButton", 382, 84, 32, 32, "eye", "Order by targeted.", 0},
    {F::WatchlistButton, K::Button, "WatchlistButton", 303, 84, 32, 32, "watchlist", "Order by watchlist.", 0},
    {F::MomentumButton, K::Button, "MomentumButton", 420, 84, 32, 32, "chart_arrow", "Order by momentum.", 0},
    {F::GroundButton, K::Button, "GroundButton", 458, 84, 32, 32, "people_three", "Order by Footsoldiers.", 0},
    {F::PollingButton, K::Button, "PollingButton", 343, 84, 32, 32, "quotation_two", "Order by polling.", 0},
    {F::PreviousButton, K::Button, "PreviousButton", 574, 111, 32, 32, "up-arrow-32x32", nullptr, 0},
    {F::NextButton, K::Button, "NextButton", 574, 457, 32, 32, "down-arrow-32x32", nullptr, 0},
    {F::PreviousOffButton, K::Button, "PreviousOffButton", 574, 111, 32, 32, "up-arrow-off-32x32", nullptr, Hover},
    {F::NextOffButton, K::Button, "NextOffButton", 574, 457, 32, 32, "down-arrow-off-32x32", nullptr, Hover},
    {F::TableButton, K::Button, "TableButton", 61, 120, 507, 360, "table", "Click to view.", 0},
    {F::TargetedSummaryButton, K::Button, "TargetedSummaryButton", 65, 507, 32, 32, "eye",
     "Total targeted in this list.", Hover},
    {F::WatchlistSummaryButton, K::Button, "WatchlistSummaryButton", 199, 560, 32, 32, "watchlist",
     "Total on watchlist in this list.", Hover},
    {F::CPsButton, K::Button, "CPsButton", 343, 507, 32, 32, "star",
     "How many Command Points you have used / have available this turn. Unused CPs make money.", Hover},
    {F::ModeButton, K::Button, "ModeButton", 75, 69, 25, 14, "down-arrow", "Order by name.", 0},
    {F::DoneButton, K::Button, "DoneButton", 606, 8, 24, 24, "exit_24x24", "Close.", 0},
    {F::PlatformButton, K::Button, "PlatformButton", 496, 84, 32, 32, "memo", "Order by platform distance.", 0},
    {F::AdsButton, K::Button, "AdsButton", 534, 84, 32, 32, "radar_disk_active",
     "Order by cumulative Power of ads running.", 0},
    {F::NextPlayerButton, K::Button, "NextPlayerButton", 534, 507, 32, 32, "arrow_right", "Next leader.", 0},
    {F::PreviousPlayerButton, K::Button, "PreviousPlayerButton", 496, 507, 32, 32, "arrow_left", "Previous leader.", 0},
    {F::WestmereButton, K::Button, "WestmereButton", 546, 51, 20, 20, "info_20x20",
     "Toggle Primary and Preferential Votes.", 0},
    {F::SelectAllButton, K::Button, "SelectAllButton", 199, 507, 32, 32, "pressing",
     "Click to select all regions. If all regions are already selected, will set all regions to off.", 0},
    {F::SelectTargetedButton, K::Button, "SelectTargetedButton", 237, 507, 32, 32, "eye",
     "Click to select all Targeted and Targeting regions.", 0},
};
// Catches an Id without an entry or an entry too many, by count only; a repeated Id would pass.
static_assert(std::size(controlTable) == F::ControlCount);

// Colours are written blue, green, red from the high byte down, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Grey = 0x808080;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor LightBlue = 0xFF962D;

std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/strategy/");
}

/** The sort button under which the indicator stands for an order. */
int OrderButton(TStrategyOrder order)
{
    // A reversed order shares the button of its plain order, since a second click on the same
    // column leaves the indicator in place. Orders without a case of their own fall to
    // SoonestButton, among them soSoonest, which ReadScreen uses in the primaries.
    switch (order) {
    case soAlphabetical: return F::AlphabeticalButton;
    case soClosest:
    case soClosestReversed: return F::ClosestButton;
    case soTargeted: return F::TargetedButton;
    case soWatchlist: return F::WatchlistButton;
    case soMomentum:
    case soMomentumReversed: return F::MomentumButton;
    case soGround: return F::GroundButton;
    case soPolling: return F::PollingButton;
    case soPlatform:
    case soPlatformReversed: return F::PlatformButton;
    case soAds:
    case soAdsReversed: return F::AdsButton;
    default: return F::SoonestButton;
    }
}

// Month, day and year without leading zeros: 3 November 2020 gives "11/3/2020".
std::string ShortDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return IntToStr(m) + "/" + IntToStr(d) + "/" + IntToStr(y);
}

}  // namespace

// Builds the controls and wires the clicks, but reads nothing from the game; ReadScreen does that,
// so the list and labels are empty until then.
TStrategicForm::TStrategicForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) : TScreenForm(owner, 650, 600), state_(state), opener_(opener)
{
    Color = 0x400000;
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true, TTextStyle{"Tahoma", 8, White});
    LabelOf(SeatIdxLabel).Font.Name = "MS Sans Serif";
    hintLabel = &LabelOf(HelpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(HelpLabel), *this, 0);
    TShape& table = ShapeOf(TableShape);
    // The shape is kept for its bounds alone and must stay invisible, because DrawRows draws the
    // row outlines itself.
    table.Pen.Style = TPenStyle::Clear;
    table.Brush.Style = TBrushStyle::Clear;
    // UpdateButtonStates does not switch these four back on. UpdateLabels still keeps the
    // watchlist count's text up to date.
    SwitchControl(SoonestButton, false);
    SwitchControl(WatchlistButton, false);
    SwitchControl(WatchlistSummaryButton, false);
    SwitchControl(SeatsOnWatchlistLabel, false);

    const std::pair<int, void (TStrategicForm::*)()> handlers[] = {
        {AlphabeticalButton, &F::AlphabeticalButtonClick},
        {ClosestButton, &F::ClosestButtonClick},
        {TargetedButton, &F::TargetedButtonClick},
        {WatchlistButton, &F::WatchlistButtonClick},
        {MomentumButton, &F::MomentumButtonClick},
        {GroundButton, &F::GroundButtonClick},
        {PollingButton, &F::PollingButtonClick},
        {PlatformButton, &F::PlatformButtonClick},
        {AdsButton, &F::AdsButtonClick},
        {SoonestButton, &F::SoonestButtonClick},
        {PreviousButton, &F::PreviousButtonClick},
        {NextButton, &F::NextButtonClick},
        {PreviousPlayerButton, &F::PreviousPlayerButtonClick},
        {NextPlayerButton, &F::NextPlayerButtonClick},
        {WestmereButton, &F::WestmereButtonClick},
        {SelectTargetedButton, &F::SelectTargetedButtonClick},
        {SelectAllButton, &F::SelectAllButtonClick},
        {DoneButton, &F::DoneButtonClick},
    };
    // Each closure holds its own copy of the member pointer, because the table of handlers is gone
    // once the constructor returns.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
    // The table plays the click sound; the row itself is taken by the mouse-up.
    Control(TableButton).OnClick = [] {};
    // ModeButton only marks the active order, so a click on it changes nothing.
    Control(ModeButton).OnClick = [] {};
}

// Resets the view: the current player, the first page, no hovered row and the default order, which
// is soonest in the primaries and closest otherwise. The fields are set before the list is built,
// because the list is made from them, and the labels and switches come last because they read the
// list's length.
void TStrategicForm::ReadScreen()
{
    game_ = state_.game;
    primaries_ = state_.InPrimaries();
    ImageOf(backgroundImage).Picture = LoadPictureOrBlank(state_.graphicsFolder + "strategic.bmp", 607, 512);
    shownPlayer_ = game_ ? game_->currentPlayer : nullptr;
    hoveredRow_ = -1;
    sortOrder_ = primaries_ ? soSoonest : soClosest;
    firstRow_ = 0;
    // A region set beforehand stays listed; the whole country is only the fallback.
    if (!listedRegion && game_) listedRegion = game_->root.get();
    regionList_ = BuildStrategyList(TRegionView{game_, shownPlayer_, primaries_}, listedRegion, sortOrder_);
    UpdateLabels();
    UpdateButtonStates();
}

// Builds the list again from the current player, region and order, then refreshes the labels and
// the picture. firstRow_ is left alone, so the table stays at the same position after a sort or a
// click on a row.
void TStrategicForm::RebuildList()
{
    regionList_ = BuildStrategyList(TRegionView{game_, shownPlayer_, primaries_}, listedRegion, sortOrder_);
    UpdateLabels();
    DrawBackBuffer();
    Repaint();
}

void TStrategicForm::SortButtonClick(TStrategyOrder order)
{
    // Stored before the rebuild, because the list and the position of the order indicator both
    // depend on it.
    sortOrder_ = order;
    RebuildList();
}

// Moves the view by a number of rows, negative for backwards, and stops at the top: 3 rows down, a
// step of -10 gives 0, not -7. There is no stop at the other end here; UpdateButtonStates switches
// the next arrow off when no rows follow. The list is unchanged, so it is not rebuilt.
void TStrategicForm::Page(int rows)
{
    firstRow_ = std::max(0, firstRow_ + rows);
    UpdateButtonStates();
    UpdateLabels();
    DrawBackBuffer();
    Repaint();
}

// In the primaries the step stays within the leader's party; otherwise it goes through the leaders
// the game shows. The list keeps its order, and the labels and cells are redrawn for the new
// leader.
void TStrategicForm::StepPlayer(bool forwards)
{
    if (!game_ || !shownPlayer_ || !shownPlayer_->candidate) return;
    TLeader* leader = shownPlayer_->candidate.get();
    TLeader* next = primaries_ ? (forwards ? game_->GetNextLeaderInParty(leader) : game_->GetPreviousLeaderInParty(leader))
                               : (forwards ? game_->GetNextLeaderToShow(leader) : game_->GetPreviousLeaderToShow(leader));
    // A leader without a player has no figures to show, so the table then stays with the present
    // one.
    if (next && next->player) shownPlayer_ = next->player;
    UpdateButtonStates();
    UpdateLabels();
    DrawBackBuffer();
    Repaint();
}

// The setting lives in the state record rather than in this form, so the opener is told of the
// change before the table is rebuilt.
void TStrategicForm::WestmereButtonClick()
{
    state_.preferentialView = !state_.preferentialView;
    opener_.PreferentialViewChanged(this, state_, opener_);
    RebuildList();
}

// Compares pointers, not names, so two regions with the same name stay distinct.
bool TStrategicForm::IsSelected(const TPoliticalUnit* region) const
{
    return std::find(selectedRegions.begin(), selectedRegions.end(), region) != selectedRegions.end();
}

// Adds the listed regions where the shown player is targeting or has begun to, and takes none
// away. A region where the player is not on the ballot has no entry and is passed over.
void TStrategicForm::SelectTargetedButtonClick()
{
    const TRegionView view{game_, shownPlayer_, primaries_};
    for (TPoliticalUnit* region : regionList_) {
        const TOnBallot* entry = view.Entry(region);
        // The IsSelected test keeps a region from going in twice, which would make the "Regions
        // selected" count too high.
        if (entry && (entry->targeted || entry->targeting) && !IsSelected(region)) selectedRegions.push_back(region);
    }
    UpdateLabels();
    DrawBackBuffer();
    Repaint();
}

// Works as a switch: the first pass adds whatever is missing, and only if nothing was missing are
// the listed regions taken out. With A, B and C listed and A and X selected, one click gives A, X,
// B, C and the next leaves X, because regions outside the list are not touched.
void TStrategicForm::SelectAllButtonClick()
{
    bool added = false;
    for (TPoliticalUnit* region : regionList_)
        if (!IsSelected(region)) {
            selectedRegions.push_back(region);
            added = true;
        }
    if (!added)
        std::erase_if(selectedRegions, [this](const TPoliticalUnit* region) {
            return std::find(regionList_.begin(), regionList_.end(), region) != regionList_.end();
        });
    UpdateLabels();
    DrawBackBuffer();
    Repaint();
}

void TStrategicForm::DoneButtonClick()
{
    SetModalResult(mrOk);
}

// Writes the captions afresh from the list, page, player and order, so it has to run after any of
// them changes. It draws nothing; callers repaint afterwards.
void TStrategicForm::UpdateLabels()
{
    const bool prim = primaries_;
    Control(NextPlayerButton).Hint = prim ? "Next leader in party." : "Next leader.";
    Control(PreviousPlayerButton).Hint = prim ? "Previous leader in party." : "Previous leader.";
    LabelOf(CommitteeNameLabel).SetCaption("");
    TPoliticalUnit* root = game_ ? game_->root.get() : nullptr;
    const bool national = listedRegion == root;
    std::string targeted;
    if (game_ && listedRegion) {
        // Below the national level the country's total is added. With 4 regions targeted here, 2
        // on the way and 11 in the country, the text is "4 (2 ->) (11 total)".
        targeted = IntToStr(game_->CountTargetedRegions(listedRegion, shownPlayer_));
        const int being = game_->CountRegionsBeingTargeted(listedRegion, shownPlayer_);
        if (being != 0) targeted += " (" + IntToStr(being) + " ->)";
        if (!national) targeted += " (" + IntToStr(game_->CountTargetedRegions(root, shownPlayer_)) + " total)";
    }
    LabelOf(SeatsTargetedLabel).SetCaption(targeted);
    TLabel& selected = LabelOf(SelectedRegionsLabel);
    selected.SetCaption(adTargetingMode ? "Regions selected: " + FormatNumber(static_cast<double>(selectedRegions.size()), 0)
                                        : std::string());
    const TControl& ads = Control(AdsButton);
    // Lines the text up with the right edge of the ads button, at 534 + 32 = 566. A text 120 wide
    // starts at 446. The width is only right after the caption is set.
    selected.Left = ads.Left + ads.Width - selected.Width;
    // The preferences switch stands at the end of that line: the count ends before it, not under it.
    const TControl& preferences = Control(WestmereButton);
    // The text now has to end 4 pixels before the switch at 546, so the same 120-pixel text starts
    // at 422. Taking the smaller of the two positions means it only ever moves left.
    if (game_ && game_->settings.preferences)
        selected.Left = std::min(selected.Left, preferences.Left - 4 - selected.Width);
    if (game_ && listedRegion) {
        std::string watch = IntToStr(game_->CountSelectedRegions(listedRegion, shownPlayer_));
        if (!national) watch += " (" + IntToStr(game_->CountSelectedRegions(root, shownPlayer_)) + " total)";
        LabelOf(SeatsOnWatchlistLabel).SetCaption(watch);
    }
    TLabel& cps = LabelOf(CPsAvailableLabel);
    const HQ* hq = shownPlayer_ ? shownPlayer_->headquarters.get() : nullptr;
    const int total = hq ? hq->cpsTotal : 0;
    const int used = hq ? hq->cpsUsed : 0;
    // Three forms are possible. The current player sees "3/5 available"; for another leader the
    // remaining points are masked, as in "x/5 available"; an overspent headquarters reads "7/5
    // *losing EPs" in red, whoever is shown. Without a headquarters the figures count as zero.
    if (!hq || hq->GetOverspentCPs() == 0) {
        const bool own = game_ && shownPlayer_ == game_->currentPlayer;
        cps.SetCaption((own ? IntToStr(hq ? hq->GetRemainingCPs() : 0) : std::string("x")) + "/" + IntToStr(total) +
                       " available");
        cps.Font.Color = White;
    } else {
        cps.SetCaption(IntToStr(used) + "/" + IntToStr(total) + " *losing EPs");
        cps.Font.Color = Red;
    }
    const int count = static_cast<int>(regionList_.size());
    // Looks at the rows from the top of the page to the end of the list, so a last page with one
    // region gets the singular and no range. With a page size of 10 and 25 regions, the third page
    // reads "21-25/25".
    const bool plural = count - firstRow_ > 1;
    std::string index = plural ? "Regions " : "Region ";
    index += (listedRegion ? RegionName(*listedRegion) : std::string()) + ": " + IntToStr(firstRow_ + 1);
    if (plural) index += "-" + IntToStr(std::min(firstRow_ + PageSize, count));
    index += "/" + IntToStr(count);
    if (state_.preferentialView) index += ", Preferences";
    LabelOf(SeatIdxLabel).SetCaption(index);
    // The indicator stands under the active order's button.
    const TControl& button = Control(OrderButton(sortOrder_));
    TControl& mode = Control(ModeButton);
    // Centres the 25-pixel indicator under the 32-pixel button. For ClosestButton that is 264 + 16
    // - 12 = 268. The indicator also takes over the button's hint, so it explains the order in
    // force.
    mode.Left = button.Left + button.Width / 2 - mode.Width / 2;
    mode.Hint = button.Hint;
    if (shownPlayer_ && shownPlayer_->candidate) Title = shownPlayer_->candidate->lastname + " Electoral Strategy";
}

// Each arrow and its greyed twin get opposite values, so exactly one of them is on. The select
// buttons belong to choosing regions for an ad and are off otherwise.
void TStrategicForm::UpdateButtonStates()
{
    SwitchControl(WestmereButton, game_ && game_->settings.preferences);
    const bool previous = firstRow_ >= 1;
    SwitchControl(PreviousButton, previous);
    SwitchControl(PreviousOffButton, !previous);
    // There is a next page only if the list goes on past this one. With a page size of 10, 20
    // regions and firstRow_ at 10, the sum is 20 and the arrow is off.
    const bool next = firstRow_ + PageSize < static_cast<int>(regionList_.size());
    SwitchControl(NextButton, next);
    SwitchControl(NextOffButton, !next);
    SwitchControl(SelectAllButton, adTargetingMode);
    SwitchControl(SelectTargetedButton, adTargetingMode);
}

// Adds to the region's name whatever the present use of the table calls for: its parent, the state
// of the ad being placed, or the date of the party's race.
std::string TStrategicForm::NameText(TPoliticalUnit* region) const
{
    if (!region) return "";
    std::string name = RegionName(*region);
    const TPoliticalUnit* root = game_ ? game_->root.get() : nullptr;
    // The parent helps only when the whole country is listed, where regions of different parents
    // stand together. A parent with the region's own name is left out, so the name is not
    // repeated.
    if (listedRegion == root && region->parent && RegionName(*region) != RegionName(*region->parent))
        name += " (" + RegionAbbreviation(*region->parent) + ")";
    if (ad) {
        const int runs = std::max(0, ad->GetUnitRuns(region));
        const int most = ad->max_turns_can_run;
        // Counts the turn a selection would add. With 2 runs behind it and a limit of 4, a
        // selected region reads "ad turn 3/4" and an unselected one "ad turn 2/4"; with no runs
        // and no selection nothing is added.
        const int n = runs + (IsSelected(region) ? 1 : 0);
        // Has to be tested before the limit: the marker is -1, so any number of runs would pass as
        // having reached it.
        if (most == UnlimitedAdRuns) {
            // An ad without a limit runs on anywhere: there is no count to show.
        } else if (runs >= most) {
            name += " (ad run max. times)";
        } else if (n != 0) {
            name += " (ad turn " + IntToStr(n) + "/" + IntToStr(most) + ")";
        }
    } else if (primaries_) {
        // Race dates appear only when no ad is being placed. They belong to the shown leader's
        // party, so without a leader or party there is no date to add.
        const TParty* party = shownPlayer_ && shownPlayer_->candidate ? shownPlayer_->candidate->party : nullptr;
        if (const TElectionEvent* race = party ? region->FindRace(party) : nullptr)
            name += " - " + ShortDate(race->date);
    }
    return name;
}

void TStrategicForm::DrawContent(TCanvas& canvas)
{
    DrawRows(canvas);
    DrawPageIndicator(canvas);
}

// Draws the visible page: for each region an outline, a number, the name, a coloured chip and the
// cells. The rows start 8 pixels below the sort buttons, and y is taken from the place on the
// page, not the place in the list.
void TStrategicForm::DrawRows(TCanvas& canvas)
{
    const TControl& table = Control(TableShape);
    const TControl& first = Control(AlphabeticalButton);
    const int x0 = table.Left + 4;
    const int y0 = first.Top + first.Height + 8;
    const auto at = [this](int id) { return Control(id).Left + 10; };
    // The chip stands just left of the closest column and so limits the name. With the table's
    // positions it begins at 250 and the names at 65, which leaves 250 - 65 - 5 = 180 pixels
    // before a name is shortened.
    const int chipX = Control(ClosestButton).Left - 14;
    const TRegionView view{game_, shownPlayer_, primaries_};
    canvas.Font.Name = "Tahoma";
    canvas.Font.SetSize(8);
    canvas.Font.Style = 0;
    const auto text = [&canvas](int x, int y, const std::string& s, TColor colour) {
        // Set for each text, because the chip leaves a solid brush behind and the letters would
        // then stand on a filled box.
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Font.Color = colour;
        canvas.TextOut(x, y, s);
    };
    const int count = static_cast<int>(regionList_.size());
    for (int i = firstRow_; i < firstRow_ + PageSize && i < count; ++i) {
        TPoliticalUnit* region = regionList_[static_cast<std::size_t>(i)];
        const int y = y0 + RowHeight * (i - firstRow_);
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Pen.Style = TPenStyle::Solid;
        canvas.Pen.Width = 1;
        canvas.Pen.Color = Blue;
        canvas.Rectangle(table.Left, y - 2, table.Left + table.Width, y + 17);
        // A second outline one pixel inside the first marks a selected region, so both stay
        // visible.
        if (adTargetingMode && IsSelected(region)) {
            canvas.Pen.Color = LightBlue;
            canvas.Rectangle(table.Left + 1, y - 1, table.Left + table.Width - 1, y + 16);
        }
        text(x0, y, TruncateTextToWidth(NameText(region), "...", chipX - x0 - 5, canvas.Font.Name, canvas.Font.Size),
             White);
        const std::string number = IntToStr(i + 1) + ".";
        // Right-aligned to end 10 pixels before the names, which puts it outside the table's left
        // edge and keeps the full stops in line from 9 to 10.
        text(x0 - 10 - canvas.TextWidth(number), y, number, White);

        const TPollData* poll = shownPlayer_ ? (primaries_ ? shownPlayer_->primaryPoll.get()
                                                           : shownPlayer_->generalPoll.get())
                                             : nullptr;
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Pen.Color = clBlack;
        // The chip stays white when the shown player has no poll.
        canvas.Brush.Color = White;
        if (poll) {
            const TPollView pollView = primaries_ ? TPollView::Primaries : TPollView::General;
            // The chip's colour comes from the size of the lead and from who is in first place: a
            // candidate in the primaries, a party in the general election.
            const TMarginClass margin = poll->GetPollMargin(region, pollView, nullptr);
            canvas.Brush.Color = primaries_ ? poll->GetMarginColour(margin, nullptr, poll->GetCandidateAtRankN(1, region))
                                            : poll->GetMarginColour(margin, poll->GetPartyAtRank(1, region), nullptr);
        }
        canvas.RoundRect(chipX, y + 2, chipX + 10, y + 12, 5, 5);

        const TElectionEvent* race = view.Race(region);
        // With no vote this year there are no lead, targets or polls to show. The row names the
        // holder of the seat instead and skips the cells.
        if (race && race->offYear) {
            const TLeader* holder = race->seats ? race->seats->GetCandidateAtRank(1) : nullptr;
            text(at(ClosestButton), y, "x - " + (holder ? holder->lastname : std::string()), White);
            continue;
        }
        DrawCells(canvas, region, y);
    }
    // Only these three orders have a message; any other leaves an empty table without text. It
    // stands one row down from the top.
    if (count == 0) {
        std::string empty;
        if (sortOrder_ == soWatchlist) empty = "We haven't added any to our watchlist yet.";
        if (sortOrder_ == soTargeted) empty = "We aren't targeting any yet.";
        if (sortOrder_ == soPolling) empty = "We aren't polling any yet.";
        if (!empty.empty()) text(x0, y0 + RowHeight, empty, White);
    }
    // Drawn after the rows, so that the blue outlines do not cover it. hoveredRow_ counts from the
    // top of the page, which is why firstRow_ plays no part.
    if (hoveredRow_ != -1) {
        const int y = y0 + RowHeight * hoveredRow_;
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = White;
        canvas.FrameRect(Rect(table.Left, y - 2, table.Left + table.Width, y + 17));
    }
}

// Fills the columns of one row for the shown player. Each cell uses the same 10-pixel offset from
// its sort button as DrawRows does.
void TStrategicForm::DrawCells(TCanvas& canvas, TPoliticalUnit* region, int y)
{
    const auto at = [this](int id) { return Control(id).Left + 10; };
    const TRegionView view{game_, shownPlayer_, primaries_};
    const auto text = [&canvas](int x, int top, const std::string& s, TColor colour) {
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Font.Color = colour;
        canvas.TextOut(x, top, s);
    };
    // Cuts towards zero instead of rounding: 3.9 shows as "+3%" and -0.6 as "0%". Only the plus
    // has to be added by hand, as a negative number brings its own sign.
    const int lead = static_cast<int>(std::trunc(view.Lead(region)));
    text(at(ClosestButton), y, (lead > 0 ? "+" : "") + IntToStr(lead) + "%", White);
    const TOnBallot* entry = view.Entry(region);
    // A region where the player is not on the ballot reads as no work there.
    if (entry && entry->targeted) {
        text(at(TargetedButton), y, "Yes", White);
    } else if (entry && entry->targeting) {
        // The arrow stands for work begun but not yet in force, here and in the ground and polling
        // columns.
        text(at(TargetedButton), y, "->", White);
    } else {
        text(at(TargetedButton), y, "No", Grey);
    }
    // Rounded before the colour is chosen, so that colour and text agree: -0.04 becomes zero and
    // is drawn white, not red.
    const double momentum = RoundToDecimals(view.Momentum(region), 1);
    text(at(MomentumButton), y, SignedNumberText(momentum), momentum < 0.0 ? Red : White);
    // Without a ballot entry there is no ground level to read, so this cell stays blank, while the
    // targeting and polling cells say "No".
    if (entry) {
        std::string ground = IntToStr(entry->groundLevel);
        if (entry->groundOperation) ground += " (->)";
        text(at(GroundButton), y, ground, entry->groundLevel != 0 || entry->groundOperation ? White : Grey);
    }
    TOnBallot* polled = view.Entry(region);
    if (polled && polled->pollingActive) {
        text(at(PollingButton), y, "Yes", White);
    } else if (polled && polled->pollingSetUp) {
        text(at(PollingButton), y, "->", White);
    } else {
        text(at(PollingButton), y, "No", Grey);
    }
    text(at(PlatformButton), y, FloatToStr(RoundToDecimals(view.PlatformDistance(region), 1)), White);
    const int power = view.AdPower(region);
    text(at(AdsButton), y, IntToStr(power), power > 0 ? White : Grey);
}

// Draws a track between the two paging arrows and a small mark for the present page. It cannot be
// dragged; it only shows the position.
void TStrategicForm::DrawPageIndicator(TCanvas& canvas)
{
    const TControl& previous = Control(PreviousButton);
    const int x1 = previous.Left + 2;
    const int y1 = previous.Top + previous.Height + 5;
    const int x2 = x1 + 10;
    const int y2 = Control(NextButton).Top - 5;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Blue;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Color = 0x800000;
    canvas.RoundRect(x1, y1, x2, y2, 10, 10);
    const int leaves = listedRegion ? listedRegion->GetLeafUnitCount() : 0;
    // Rounds up, so a part-filled page counts as one: 25 regions at 10 a page make 3.
    const int pages = leaves / PageSize + (leaves % PageSize != 0 ? 1 : 0);
    // The slot height below is divided by this number, so an empty region stops here with a bare
    // track.
    if (pages == 0) return;
    const int page = firstRow_ / PageSize;
    const int top = y1 + 5;
    // One 5 is the margin at the end of the track and the other leaves room for the mark's own
    // height, so it stays inside on the last page.
    const int bottom = y2 - 5 - 5;
    const double slot = (bottom - top) / static_cast<double>(pages);
    // Puts the mark at the middle of its page's slot. With a track from 153 to 442 and 3 pages a
    // slot is about 96.3, so the second page gives 153 + 192.7 - 48.2, cut to 297.
    const int thumb = static_cast<int>(std::trunc(top + (page + 1) * slot - 0.5 * slot));
    canvas.Brush.Color = 0xFFFF00;
    canvas.Pen.Color = 0xFFFF00;
    canvas.Rectangle(x1 + 1, thumb, x2 - 1, thumb + 5);
}

// Returns the row counted from the top of the page, or -1 outside the table or below the last
// region. Callers add firstRow_ to reach the region in the list, and may do so without a further
// check once -1 is ruled out.
int TStrategicForm::RowAt(int x, int y) const
{
    const TControl& table = Control(TableButton);
    if (!IsPointInRect(x, y, table.Left, table.Top, table.Width, table.Height)) return -1;
    const int row = (y - table.Top) / RowHeight;
    return firstRow_ + row < static_cast<int>(regionList_.size()) ? row : -1;
}

void TStrategicForm::FormMouseMove(TShiftState shift, int x, int y)
{
    const int before = hoveredRow_;
    hoveredRow_ = RowAt(x, y);
    TControl& table = Control(TableButton);
    // Kept for comparison, so that the table is redrawn only when the row or its hint has changed
    // and not on every movement of the mouse.
    const std::string hint = table.Hint;
    if (hoveredRow_ != -1) {
        TPoliticalUnit* region = regionList_[static_cast<std::size_t>(firstRow_ + hoveredRow_)];
        std::string text = "Click to view " + RegionName(*region) + ".";
        const TParty* party = shownPlayer_ && shownPlayer_->candidate ? shownPlayer_->candidate->party : nullptr;
        if (primaries_ && party && game_)
            if (const TElectionEvent* race = region->FindRace(party)) {
                // Counted in whole days. One day ahead gives "is 3/4/2020 (1 day left)", the day
                // itself "(0 days left)", and a past race says "was" and has no count.
                const int days = DayNumber(race->date) - DayNumber(game_->currentDate);
                text += " " + TElectionEvent::GetElectionTypeText(race->type) + (days >= 0 ? " is " : " was ") +
                        ShortDate(race->date);
                if (days >= 0) text += " (" + IntToStr(days) + (days == 1 ? " day" : " days") + " left)";
                text += ".";
            }
        table.Hint = text;
    }
    if (table.Hint != hint || hoveredRow_ != before) {
        // The help line follows the row only if hover help is on. Off the table the last text is
        // left in place.
        if (WindowOptions().hoverHelp && hoveredRow_ != -1) LabelOf(HelpLabel).SetCaption(table.Hint);
        DrawBackBuffer();
        Repaint();
    }
    // Called last, so the base form sees the hint already updated for the row under the mouse.
    TScreenForm::FormMouseMove(shift, x, y);
}

// The base form deals with the buttons first. A left release is then tried as a click on a row,
// which does nothing away from the table because RowAt gives -1 there.
void TStrategicForm::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TScreenForm::FormMouseUp(button, shift, x, y);
    if (button == TMouseButton::Left) RowClick(x, y);
}

// What a click does depends on the mode, tested in this order: picking closes the table with the
// region, ad targeting switches the region's selection, and otherwise the region's own screen
// opens.
void TStrategicForm::RowClick(int x, int y)
{
    const int row = RowAt(x, y);
    if (row == -1) return;
    TPoliticalUnit* region = regionList_[static_cast<std::size_t>(firstRow_ + row)];
    if (pickMode) {
        // Stored before the form closes, so the caller can read the choice afterwards.
        pickedRegion = region;
        SetModalResult(mrOk);
        return;
    }
    if (adTargetingMode) {
        // Deselecting is tested before the run limit, so a region whose runs are used up can still
        // be taken out; the limit only stops it from being added.
        if (IsSelected(region)) {
            std::erase(selectedRegions, region);
        } else if (ad && AdRunsUsedUp(*ad, region)) {
            ShowMessageForm("Run ad max. times in this region!", "Message");
        } else {
            selectedRegions.push_back(region);
        }
        RebuildList();
        return;
    }
    // A null party asks for the general election's race, which belongs to no single party.
    const TElectionEvent* general = region->FindRace(nullptr);
    if (general && general->offYear) {
        ShowMessageForm("It is an off-year for this " + LowerCase(game_ ? game_->settings.seatWord : std::string()) +
                        ", so there is no election.");
    } else {
        // The region screen gets a copy to step through, so rebuilding regionList_ meanwhile would
        // not disturb it. The copy lasts only until OpenRegion returns, so the pointer must not be
        // kept.
        const std::vector<TPoliticalUnit*> walk = regionList_;
        opener_.OpenRegion(this, state_, opener_, listedRegion, region, &walk);
    }
    // Figures may have changed while the region's screen was open, so the list is built and drawn
    // again.
    RebuildList();
}

// Lets the player choose where an ad runs, using the strategy table in its targeting mode. The
// mode, the ad and the starting selection are set before ShowModal, because the table reads them
// while it is open. Without a game or a root region it returns and the ad is left as it was.
void ChooseAdRegions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TAdCampaign& ad)
{
    TGameXml* game = state.game;
    if (!game || !game->root) return;
    TPoliticalUnit* root = game->root.get();
    TStrategicForm table(owner, state, opener);
    table.adTargetingMode = true;
    table.ad = &ad;
    // Starts with the regions where the ad already runs. Because the result replaces the old
    // choice completely, leaving them out would stop the ad there.
    for (int k = 0; k < root->GetLeafUnitCount(); ++k)
        if (ad.IsUnitRunning(root->GetLeafUnit(k))) table.selectedRegions.push_back(root->GetLeafUnit(k));
    table.ShowModal();
    // Visits each leaf region, not only the selected ones, so that a deselected region is switched
    // off too. The result of ShowModal is not looked at: however the table is closed, the
    // selection is written to the ad.
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const bool chosen =
            std::find(table.selectedRegions.begin(), table.selectedRegions.end(), leaf) != table.selectedRegions.end();
        ad.SetUnitRunning(leaf, chosen);
    }
}
