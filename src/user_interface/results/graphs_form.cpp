/** @file The graphs screen. */
#include "user_interface/results/graphs_form.h"

#include <algorithm>
#include <iterator>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/edition.h"
#include "user_interface/kit/tracking_graph.h"
#include "user_interface/kit/window_kit.h"

namespace {

using K = TControlKind;
using F = TgraphsForm;

// Counts, poll snapshot by poll snapshot, the seats of the selected region that the chosen parties
// or candidates lead, and plots the counts as lines. ReadScreen copies the main window's view and
// party into the form's own fields, and the toggle and the party arrows change those copies, not
// state_. buildList turns them into snapshots_, entries_ and the rows of the list box, which
// RedrawGraphButtonClick reads to fill lines_ and points_. A handler must therefore change the
// view or party first, call buildList next and redraw last.
const TControlRow controlTable[] = {
    {F::Shape1, K::Shape, "Shape1", 42, 45, 406, 306, nullptr, nullptr, 0},
    {F::graphImage, K::Image, "graphImage", 45, 48, 404, 300, nullptr, nullptr, 0},
    {F::partyImage, K::Image, "partyImage", 42, 361, 101, 101, nullptr, nullptr, 0},
    {F::AllImage, K::Image, "AllImage", 184, 360, 110, 23, nullptr, "Show every rival.", crClickable},
    {F::NoneImage, K::Image, "NoneImage", 184, 384, 110, 23, nullptr, "Show no rival.", crClickable},
    {F::TogglePrimariesImage, K::Image, "TogglePrimariesImage", 312, 416, 137, 23, nullptr,
     "Switch between the general election and the primaries.", crClickable},
    {F::previousPartyImage, K::Image, "previousPartyImage", 148, 364, 24, 16, nullptr, "Previous party.", crClickable},
    {F::nextPartyImage, K::Image, "nextPartyImage", 148, 444, 24, 16, nullptr, "Next party.", crClickable},
};
// Only the number of rows is checked: an id added to the enum without a row here stops the build,
// but a repeated id would not.
static_assert(std::size(controlTable) == F::ControlCount);

std::string PictureFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/graphs/");
}

// The candidate's colour wins over the party's, since a primaries line carries only a candidate
// and a general line only a party. A subject with neither gives 0.
TColor MediumColour(const TGraphSubject& subject)
{
    if (subject.candidate) return static_cast<TColor>(subject.candidate->mediumColour);
    return subject.party ? static_cast<TColor>(subject.party->mediumColour) : 0;
}

}  // namespace

// state_ is kept by reference, so the main window's state must outlive this form; daysLeftText is
// copied and does not follow later changes.
TgraphsForm::TgraphsForm(QWidget* owner, const TMainScreenState& state, const std::string& graphicsFolder,
                         const std::string& daysLeftText)
    : TScreenForm(owner, 511, 506), state_(state), daysLeftText_(daysLeftText)
{
    Color = 0x510000;
    HelpContext = 1200;
    Title = "Regional Popularity (Private Polls)";
    SetCursorId(crNormal);
    BuildControls(controlTable, std::size(controlTable), std::string(), 0, 0, false);
    ShapeOf(Shape1).Brush.Color = 0xA00000;
    ShapeOf(Shape1).Pen.Color = 0xA00000;
    // Kept apart from the picture on show because every redraw hands it to the graph routine
    // again; the size is that of graphImage in the table.
    background_ = LoadPictureOrBlank(graphicsFolder + "graph.bmp", 404, 300);
    ImageOf(graphImage).Picture = background_;
    const std::pair<int, const char*> pictures[] = {
        {AllImage, "all.bmp"}, {NoneImage, "none.bmp"}, {TogglePrimariesImage, "toggle-primaries.bmp"},
        {previousPartyImage, "previous-party.bmp"}, {nextPartyImage, "next-party.bmp"}};
    for (const auto& [id, file] : pictures) {
        TImage& image = ImageOf(id);
        // Width and Height come from the image's row in controlTable, so this loop has to run
        // after BuildControls.
        image.Picture = LoadPictureOrBlank(PictureFolder() + file, image.Width, image.Height);
        hotSpots.Add(&image);
    }
    Control(AllImage).OnClick = [this] { AddAllButtonClick(); };
    Control(NoneImage).OnClick = [this] { AddNoneButtonClick(); };
    Control(TogglePrimariesImage).OnClick = [this] { TogglePrimariesButtonClick(); };
    Control(previousPartyImage).OnClick = [this] { previousPartyImageMouseUp(); };
    Control(nextPartyImage).OnClick = [this] { nextPartyImageMouseUp(); };

    PlayersListBox = new TListBox(this);  // owned by the window
    SetWidgetBounds(*PlayersListBox, 312, 362, 137, 45);
    // Several rivals can be drawn together, which is why a redraw asks row by row what is
    // selected.
    PlayersListBox->SetMultiSelect(true);
    TFont listFont;
    listFont.Name = "Lucida Console";
    listFont.SetSize(8);
    listFont.Color = 0xFFFF80;
    SetWidgetFont(*PlayersListBox, listFont);
    PlayersListBox->setStyleSheet("QListWidget { background-color: #000080; }");
    PlayersListBox->OnClick = [this] { PlayersListBoxClick(); };
}

void TgraphsForm::ReadScreen()
{
    // Taken afresh from the main window, so a view or party picked here earlier is dropped
    // whenever this runs.
    primariesView_ = state_.pollMode;
    shownParty_ = state_.displayedParty;
    const TGameXml* game = state_.game;
    SwitchControl(TogglePrimariesImage, game && game->primariesOn);
    partyPanel();
    buildList();
    // Runs last because it needs the rows made by buildList. It also replaces the best-rival
    // selection made there, so the graph starts with every rival drawn.
    AddAllButtonClick();
}

// Finds the shown party by comparing pointers. Returns -1 without a game, a party list or a shown
// party, or when the party is not in the list; an index of 0 or more therefore proves that
// state_.game and its parties exist.
int TgraphsForm::PartyIndex() const
{
    const TGameXml* game = state_.game;
    if (!game || !game->parties || !shownParty_) return -1;
    for (int k = 0; k < game->parties->GetCount(); ++k)
        if (game->parties->GetParty(k) == shownParty_) return k;
    return -1;
}

void TgraphsForm::partyPanel()
{
    const bool primaries = primariesView_ == TPollView::Primaries;
    const int index = PartyIndex();
    const int count = state_.game && state_.game->parties ? state_.game->parties->GetCount() : 0;
    SwitchControl(partyImage, primaries && shownParty_);
    // With three parties, index 0 allows only next, 1 allows both arrows and 2 only previous. An
    // index of -1 turns both off.
    SwitchControl(nextPartyImage, primaries && index >= 0 && index < count - 1);
    SwitchControl(previousPartyImage, primaries && index >= 1);
    if (primaries && shownParty_) ImageOf(partyImage).Picture = TBitmap(shownParty_->picture);
}

// Fills snapshots_, entries_ and the list box together. Row k of the box stands for entries_[k],
// so nothing may be added to, left out of or sorted in one without the other.
void TgraphsForm::buildList()
{
    PlayersListBox->clear();
    entries_.clear();
    snapshots_.clear();
    const TGameXml* game = state_.game;
    const TPlayer* current = game ? game->currentPlayer : nullptr;
    const TLeader* own = current ? current->candidate.get() : nullptr;
    // The old rows and pointers are already cleared by now, so without a game the list stays empty
    // instead of keeping entries of an earlier one.
    if (!game) return;
    TPoliticalUnit* region = state_.Region();
    std::vector<std::string> names;
    std::vector<bool> preselected;
    if (primariesView_ == TPollView::General) {
        // The pointers are borrowed from the game's history; they hold only while those polls
        // exist, and the next buildList replaces them.
        for (const auto& poll : game->pollHistory) snapshots_.push_back(poll.get());
        // The last poll counts as the newest. Its strongest rival in the region is the one row
        // selected when the list is rebuilt.
        const TLeader* rival = snapshots_.empty() ? nullptr : snapshots_.back()->GetBestRival(region, own);
        for (const auto& player : game->players) {
            const TParty* party = player->candidate ? player->candidate->party : nullptr;
            // The player's own party gets no row, because RedrawGraphButtonClick puts its line in
            // by itself; a row would draw it twice.
            if (!party || (own && party == own->party)) continue;
            entries_.push_back({party, nullptr});
            names.push_back(party->nameNoun);
            preselected.push_back(rival && rival->party == party);
        }
    } else if (shownParty_) {
        for (const auto& poll : shownParty_->pollHistory) snapshots_.push_back(poll.get());
        const TLeader* rival = snapshots_.empty() ? nullptr : snapshots_.back()->GetBestRival(region, own);
        // A best rival is preselected only in the party whose nomination the player's candidate is
        // seeking; in another party's primaries no row starts selected.
        const bool ownParty = own && own->party == shownParty_;
        for (const TLeader* candidate : shownParty_->candidates) {
            if (candidate->player == current) continue;
            entries_.push_back({nullptr, candidate});
            names.push_back(candidate->firstname + " " + candidate->lastname);
            preselected.push_back(ownParty && candidate == rival);
        }
    }
    PlayersListBox->SetItems(names);
    for (std::size_t k = 0; k < preselected.size(); ++k)
        PlayersListBox->SetSelected(static_cast<int>(k), preselected[k]);
}

// Sets all the rows first and then asks for one redraw, which reads the finished selection.
void TgraphsForm::SelectAll(bool on)
{
    for (int k = 0; k < PlayersListBox->count(); ++k) PlayersListBox->SetSelected(k, on);
    RedrawGraphButtonClick();
}

void TgraphsForm::RedrawGraphButtonClick()
{
    lines_.clear();
    points_.clear();
    const TGameXml* game = state_.game;
    if (!game) return;
    const TPlayer* current = game->currentPlayer;
    const TLeader* own = current ? current->candidate.get() : nullptr;
    const bool primaries = primariesView_ == TPollView::Primaries;
    // The player's own side comes first in lines_ and is drawn whatever the list says, so "none"
    // still leaves it on the graph. In the primaries view this holds only while the player's own
    // party is shown.
    if (!primaries && own && own->party) lines_.push_back({own->party, nullptr});
    if (primaries && own && own->party == shownParty_) lines_.push_back({nullptr, own});
    for (std::size_t k = 0; k < entries_.size(); ++k)
        if (PlayersListBox->Selected(static_cast<int>(k))) lines_.push_back(entries_[k]);

    TPoliticalUnit* region = state_.Region();
    TTrackingPoll graph;
    const TSeats* newest = snapshots_.empty() ? nullptr : snapshots_.back()->FindSeats(region);
    // The scale runs up to all the seats of the region, as the newest snapshot counts them, not up
    // to the highest line. It is 0 if there is no snapshot or the region is not in it.
    graph.yMax = newest ? newest->seatTotal : 0;
    graph.yTicks = 10;
    // Points stand at x = 1 for the first snapshot onwards, so five snapshots fill 1 to 5 on an
    // axis that ends at 6.
    graph.xMax = static_cast<int>(snapshots_.size()) + 1;
    graph.xTicks = graph.xMax;
    graph.title = "Tracking Poll (" + (state_.graphMode == TGraphMode::Seats ? game->settings.seatWord + "s" : std::string("%s")) +
                  "), " + daysLeftText_;
    // One tally per snapshot, in the same order, is made once and then asked for every party. It
    // stays empty in the primaries view, where the lambda below counts from the snapshot itself.
    std::vector<TSeatTally> tallies;
    if (!primaries)
        for (const TPollData* poll : snapshots_) tallies.emplace_back(poll, region);
    auto seats = [&](std::size_t j, const TGraphSubject& subject, TMarginClass marginClass, bool orBetter) {
        return primaries ? snapshots_[j]->CountSeatsWon(subject.candidate, region, marginClass, orBetter, false)
                         : tallies[j].CountLed(subject.party, marginClass, orBetter);
    };
    std::vector<TGraphSubject> drawn = lines_;
    // The empty subject goes into the copy only, so points_ ends up one longer than lines_, and
    // the loop knows the tied line by its last place.
    drawn.push_back({});  // the seats too close to call
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const bool tied = k + 1 == drawn.size();
        TTrackingLine line{tied ? clWhite : MediumColour(drawn[k]), {}};
        std::vector<int> values;
        for (std::size_t j = 0; j < snapshots_.size(); ++j) {
            // A side's line counts the seats it leads by an edge or more; the last line counts
            // exact ties only, and so needs no subject.
            const int n = tied ? seats(j, {}, TMarginClass::Tie, false) : seats(j, drawn[k], TMarginClass::Edge, true);
            values.push_back(n);
            line.points.push_back({static_cast<int>(j) + 1, n, static_cast<double>(n)});
        }
        points_.push_back(std::move(values));
        graph.lines.push_back(std::move(line));
    }
    DrawTrackingPollGraph(ImageOf(graphImage).Picture, background_, graph, "Arial");
    DrawBackBuffer();
}

// The new view must be set before the three calls, as all of them read it. The rebuilt list falls
// back to the best-rival selection, and shownParty_ is kept for the way back.
void TgraphsForm::TogglePrimariesButtonClick()
{
    primariesView_ = primariesView_ == TPollView::General ? TPollView::Primaries : TPollView::General;
    buildList();
    partyPanel();
    RedrawGraphButtonClick();
}

void TgraphsForm::previousPartyImageMouseUp()
{
    const int index = PartyIndex();
    // An index above 0 means PartyIndex found the party, so game and parties need no further test.
    // On the first party nothing moves, yet the list is still rebuilt and its selection reset.
    if (index > 0) shownParty_ = state_.game->parties->GetParty(index - 1);
    buildList();
    partyPanel();
    RedrawGraphButtonClick();
}

void TgraphsForm::nextPartyImageMouseUp()
{
    const int index = PartyIndex();
    // The first test also guards the second: with -1 the party list, which may be null, is never
    // touched.
    if (index >= 0 && index + 1 < state_.game->parties->GetCount()) shownParty_ = state_.game->parties->GetParty(index + 1);
    buildList();
    partyPanel();
    RedrawGraphButtonClick();
}
