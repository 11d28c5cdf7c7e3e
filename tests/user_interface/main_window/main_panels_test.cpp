/**
 * @file The panels: poll rows (greying, "+-", "MMT", the primaries label), the seat bar's segment
 * order and number overlap, the step strip, the status texts, the seat summary, the tracking
 * graph's points, the plates and captions.
 */
#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "main_screen_fixture.h"
#include "platform/date_time.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/main_window/main_panels_graph.h"
#include "user_interface/main_window/main_panels_polls.h"
#include "user_interface/main_window/main_panels_seats.h"
#include "user_interface/main_window/main_panels_texts.h"
#include "user_interface/main_window/main_screen.h"

namespace {

// Sorts both lists first, because MakePollRows takes its rows in the order of the lists it is
// given.
TPollRows Rows(const TMainScreenState& state)
{
    TNumberList<double> parties, candidates;
    SortPartiesByShare(state, parties);
    SortCandidatesByShare(state, candidates);
    return MakePollRows(state, parties, candidates);
}

}  // namespace

// --- Poll rows --------------------------------------------------------------------------------

TEST_F(MainScreenTest, PollRowsGreyEntriesOffTheBallot)
{
    // Blue leads 60 to 40 everywhere, so red stands in the second row, and that is the row the
    // cases below look at.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    // Red is on the ballot of North's second constituency only.
    world.n1->FindRace(nullptr)->ballot->FindEntry("red")->onBallot = false;
    struct Case {
        TPoliticalUnit* region;
        TColor bName, bChange;
    };
    // Red is off the ballot in N1 but still on it in N2. That is enough to keep its name and share
    // white in North, so the name and change columns can differ within one row.
    const Case cases[] = {
        {world.root, clWhite, clWhite},  // nothing is greyed for the nation
        {world.north, clWhite, clGray},     // the change column asks only the first constituency
        {world.south, clWhite, clWhite},    // a region that is one seat asks its own ballot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region->name);
        state.selectedRegion = c.region;
        const TPollRows rows = Rows(state);
        ASSERT_TRUE(rows.rows[1].filled);
        EXPECT_EQ(rows.rows[1].name, "Red Party");
        EXPECT_EQ(rows.rows[1].nameColour, c.bName);
        EXPECT_EQ(rows.rows[1].shareColour, c.bName);
        EXPECT_EQ(rows.rows[1].changeColour, c.bChange);
        EXPECT_EQ(rows.rows[1].frameColour, RedMedium);
        EXPECT_FALSE(rows.rows[2].filled);
    }
    // South asks its own ballot for the name as well as the change, so taking red off there greys
    // both, while blue's row stays white.
    TTestWorld::GeneralEntry(world.south, world.red)->onBallot = false;
    state.selectedRegion = world.south;
    const TPollRows rows = Rows(state);
    EXPECT_EQ(rows.rows[1].nameColour, clGray);
    EXPECT_EQ(rows.rows[1].changeColour, clGray);
    EXPECT_EQ(rows.rows[0].nameColour, clWhite);
}

TEST_F(MainScreenTest, PollRowsShowSharesChangesAndMomentum)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    // With one poll in the history every change reads "+-".
    TPollRows rows = Rows(state);
    // The decimal appears only when it is needed: 600 of 1000 votes reads "60%", while 625 of 1000
    // further down reads "62.5%".
    EXPECT_EQ(rows.rows[0].share, "60%");
    EXPECT_EQ(rows.rows[0].change, "+-");
    EXPECT_EQ(rows.undecidedChange, "+-");
    EXPECT_EQ(rows.columnHeader, "%s");

    // A second poll gives the change something to compare with: 62.5 - 60 = +2.5 for blue.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 625, 375);
    TakePoll();
    rows = Rows(state);
    EXPECT_EQ(rows.rows[0].share, "62.5%");
    EXPECT_EQ(rows.rows[0].change, "+2.5");
    EXPECT_EQ(rows.rows[1].share, "37.5%");

    // Momentum takes over the change column, so the header changes with it and the undecided row,
    // which shows no momentum, goes blank instead of reading "+-". The 1.25 set below is shown
    // rounded to one decimal, as +1.3.
    state.momentumColumn = true;
    world.root->issues->SetLocalMomentum(world.ann, 1.25);
    rows = Rows(state);
    EXPECT_EQ(rows.rows[0].change, "+1.3");
    EXPECT_EQ(rows.undecidedChange, "");
    EXPECT_EQ(rows.columnHeader, "MMT");
}

TEST_F(MainScreenTest, PollRowsPastTheListStayEmpty)
{
    // This vector owns the parties, while the number list receives plain pointers to them, so it
    // has to live until the rows have been made.
    std::vector<std::unique_ptr<TParty>> extra;
    TNumberList<double> parties, candidates;
    for (int k = 0; k < 6; ++k) {
        extra.push_back(std::make_unique<TParty>(&world.game));
        extra.back()->name = "P" + std::to_string(k);
        parties.Add(10.0 - k, extra.back().get());
    }
    // Six parties with the first row at index 4 leave only P4 and P5 to show. The remaining rows
    // must stay unfilled instead of reading past the end of the list.
    state.firstPartyRow = 4;
    const TPollRows rows = MakePollRows(state, parties, candidates);
    EXPECT_EQ(rows.rows[0].name, "P4");
    EXPECT_EQ(rows.rows[1].name, "P5");
    EXPECT_FALSE(rows.rows[2].filled);
    EXPECT_FALSE(rows.rows[3].filled);
}

TEST_F(MainScreenTest, PrimariesLabelNamesTheRace)
{
    state.pollMode = TPollView::Primaries;
    // This is N1's own race, so marking it as counted further down changes the label the next time
    // it is made. The root gets the plural form without a date, and South, which has no blue
    // primary, gets a text of its own.
    TElectionEvent* primary = world.n1->FindRace(world.blue);
    ASSERT_NE(primary, nullptr);
    state.selectedRegion = world.root;
    EXPECT_EQ(MakePrimariesLabel(state), "Blue Party Primaries");
    state.selectedRegion = world.n1;
    EXPECT_EQ(MakePrimariesLabel(state), "Blue Party Primary - " + DateToStr(primary->date) + ", FPP");
    primary->counted = true;
    EXPECT_EQ(MakePrimariesLabel(state), "Blue Party Primary Finished!");
    state.selectedRegion = world.south;
    EXPECT_EQ(MakePrimariesLabel(state), "Blue Party No Primaries");
}

// --- Seat bar -------------------------------------------------------------------------------

namespace {

// Left and top are included, right and bottom are not. Glyph shapes depend on the font, so the
// tests ask only whether an area holds white text or none, never for an exact count.
int WhitePixels(const TBitmap& bitmap, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += bitmap.Pixel(x, y) == clWhite ? 1 : 0;
    return count;
}

}  // namespace

TEST(SeatNumbers, OverlapsKeepTheLargerNumber)
{
    struct Case {
        const char* what;
        std::vector<TSeatNumber> numbers;
        std::vector<int> widths;
        std::vector<int> kept;
    };
    // Each number comes with its place, and the widths are matched by index. Places 10 and 15 are
    // closer than the width of 10, so the larger number stays; 10 and 20 only touch, so both stay.
    // In the case of three numbers, 1 falls to 9 and is compared no further, then 9 removes 4,
    // which leaves 9 alone.
    const Case cases[] = {
        {"apart", {{3, 10}, {5, 40}}, {10, 10}, {3, 5}},
        {"second over the first", {{3, 10}, {5, 15}}, {10, 10}, {5}},
        {"first over the second", {{7, 15}, {5, 10}}, {10, 10}, {7}},
        {"touching is not overlapping", {{3, 10}, {5, 20}}, {10, 10}, {3, 5}},
        {"a deleted first number stops its own scan", {{1, 10}, {9, 15}, {4, 20}}, {10, 10, 10}, {9}},
        {"equal numbers keep the first", {{4, 10}, {4, 12}}, {10, 10}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> kept;
        for (const TSeatNumber& n : RemoveOverlappingNumbers(c.numbers, c.widths)) kept.push_back(n.number);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(MainScreenTest, SeatBarPutsTheStrongestSeatsAtTheOuterEnds)
{
    // N1: blue by 20 points (strong), N2: blue by 4 (weak), South: a tie. Three seats, 167.3 pixels each.
    Vote(world.n1, 600, 400);
    Vote(world.n2, 520, 480);
    Vote(world.south, 500, 500);
    TakePoll();
    const TBitmap background(800, 600, clNavy);
    // Three rows below the top edge, inside the bar. The columns read below, 100, 270 and 440, are
    // 170 apart, about the width of one seat, so each falls in a different segment.
    const int y = SeatsShapeRect.Top + 3;
    TNumberList<double> none;

    // Blue before the tied seats: dark, light, then the white tied segment.
    TBitmap screen = background;
    DrawSeatBar(screen, background, state, none);
    EXPECT_EQ(screen.Pixel(100, y), BlueDark);
    EXPECT_EQ(screen.Pixel(270, y), BlueLight);
    EXPECT_EQ(screen.Pixel(440, y), clWhite);

    // Blue after them: tied, then light next to it, dark at the far end.
    world.blue->seats_display_position = 2;
    // The display positions decide which side of the tied seats a party's group takes. On the far
    // side the group is mirrored, so that its strongest seats still face the outer end; red leads
    // nowhere and takes no room.
    world.red->seats_display_position = 0;
    screen = background;
    DrawSeatBar(screen, background, state, none);
    EXPECT_EQ(screen.Pixel(100, y), clWhite);
    EXPECT_EQ(screen.Pixel(270, y), BlueLight);
    EXPECT_EQ(screen.Pixel(440, y), BlueDark);
    // Blue's bracket is drawn (it has seats), in its medium colour, under the group.
    EXPECT_EQ(screen.Pixel(300, SeatsShapeRect.Bottom + 36), BlueMedium);

    // No seats at all: the panel stays as the background.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) leaf->FindRace(nullptr)->seats->seatTotal = 0;
    TakePoll();
    // Starts from a clean copy, so that the comparison of whole pictures below shows that the call
    // left every pixel as it was.
    screen = background;
    DrawSeatBar(screen, background, state, none);
    EXPECT_EQ(screen.Image(), background.Image());
}

TEST_F(MainScreenTest, ARegionThatIsOneSeatFillsTheBarAndNamesItsLeader)
{
    // South has no sub-units: red leads its one seat by 20 points.
    Vote(world.n1, 600, 400);
    Vote(world.n2, 600, 400);
    Vote(world.south, 400, 600);
    TakePoll();
    state.selectedRegion = world.south;
    const TBitmap background(800, 600, clNavy);
    TBitmap screen = background;
    TNumberList<double> none;
    DrawSeatBar(screen, background, state, none);
    // Both ends and the middle are read, since the one seat has to span the whole bar. Red's lead
    // of 20 points gives the dark shade.
    for (const int x : {SeatsShapeRect.Left + 10, 270, SeatsShapeRect.Right - 10})
        EXPECT_EQ(screen.Pixel(x, SeatsShapeRect.Top + 3), RedDark) << x;
    TColor colour = 0;
    // The majority and the seats in play are given for the nation only, so a region's summary goes
    // straight from the total to the leader.
    EXPECT_EQ(MakeSeatSummaryText(state, colour), "Total = 1, RED +1");
}

TEST_F(MainScreenTest, SeatNumbersAtTheEndsOfTheBarKeepClearOfThePanelFrame)
{
    // One blue seat at the far left, 98 tied seats, one red seat at the far right: the numbers of
    // the two narrow groups would be centred on the frame, which runs along the panel's first and
    // last columns.
    world.n1->FindRace(nullptr)->seats->seatTotal = 98;
    // With 98 seats here and one each in N2 and South the bar holds 100. It is about 502 pixels
    // wide, so the single seats at its ends get some 5 pixels each, less than their numbers need.
    Vote(world.n1, 500, 500);
    Vote(world.n2, 520, 480);
    Vote(world.south, 480, 520);
    TakePoll();
    const TBitmap background(800, 600, clNavy);
    TBitmap screen = background;
    TNumberList<double> none;
    DrawSeatBar(screen, background, state, none);
    // The numbers are looked for between the row under the bar and the bottom of the panel. They
    // have to appear within 20 columns of each side, yet leave the outermost 3 columns free of
    // white.
    const int top = SeatsShapeRect.Bottom + 1, bottom = SeatsImageRect.Bottom;
    EXPECT_GT(WhitePixels(screen, SeatsImageRect.Left, top, SeatsImageRect.Left + 20, bottom), 0) << "blue's numbers";
    EXPECT_GT(WhitePixels(screen, SeatsImageRect.Right - 20, top, SeatsImageRect.Right, bottom), 0) << "red's numbers";
    EXPECT_EQ(WhitePixels(screen, SeatsImageRect.Left, top, SeatsImageRect.Left + 3, bottom), 0);
    EXPECT_EQ(WhitePixels(screen, SeatsImageRect.Right - 3, top, SeatsImageRect.Right, bottom), 0);
}

// --- Step strip -----------------------------------------------------------------------------

namespace {

// Finds the row of the strip's line by going down column 30 until a pixel has either of the line's
// two colours. The tests measure from this row instead of fixing the height; -1 means that no line
// was drawn, which the callers rule out with an ASSERT before using it.
int LineY(const TBitmap& bitmap)
{
    for (int y = 500; y < 560; ++y)
        if (bitmap.Pixel(30, y) == clBlue || bitmap.Pixel(30, y) == clYellow) return y;
    return -1;
}

}  // namespace

TEST(StepStrip, StretchesTurnYellowOnceVisitedAndCarryNumbers)
{
    // One flag for each step button, all false at first. A stretch takes its colour from the
    // button it leads to, so one visited button turns just the stretch on its left yellow.
    std::array<bool, 13> visited{};
    visited[2] = true;  // the ads button
    TBitmap bitmap(800, 600, clNavy);
    bitmap.Canvas().Font.Name = "Arial";
    bitmap.Canvas().Font.SetHeight(11);
    DrawStepStrip(bitmap.Canvas(), StepButtons(DefaultStepButtonRects(), visited), "Step", true);
    const int y = LineY(bitmap);
    ASSERT_GT(y, 0);
    EXPECT_EQ(bitmap.Pixel(30, y), clBlue);
    EXPECT_EQ(bitmap.Pixel(170, y), clYellow) << "the stretch to the ads button";
    // The last yellow column is 177, and 178 shows the background again: with a gap of 2 pixels
    // the ads button begins at column 180.
    EXPECT_EQ(bitmap.Pixel(177, y), clYellow);
    EXPECT_EQ(bitmap.Pixel(178, y), clNavy) << "the stretch stops 2 pixels before the button";
    EXPECT_EQ(bitmap.Pixel(230, y), clBlue);
    EXPECT_EQ(bitmap.Pixel(740, y), clBlue) << "the stretch to the done button";
    // The numbers stand in the 14 rows above the line, in the gap to the left of the button they
    // belong to.
    EXPECT_GT(WhitePixels(bitmap, 40, y - 14, 64, y), 0) << "1. before the first button";
    EXPECT_GT(WhitePixels(bitmap, 670, y - 14, 691, y), 0) << "12. before the recap button";
    EXPECT_EQ(WhitePixels(bitmap, 728, y - 14, 745, y), 0) << "no number before the done button";
    EXPECT_GT(WhitePixels(bitmap, 21, y - 14, 60, y), 0) << "the header";

    std::array<bool, 10> active;
    // The array has no initial values, so it has to be filled before one entry is switched off.
    active.fill(true);
    active[0] = false;
    TBitmap panel(800, 600, clNavy);
    DrawStepStrip(panel.Canvas(), ActivityButtons(DefaultActivityButtonRects(), active), "Activity", false);
    const int py = LineY(panel);
    ASSERT_GT(py, 0);
    // The stretches are yellow at all five points, the first of them included, although one button
    // is inactive.
    for (int x : {30, 100, 160, 600, 680}) EXPECT_EQ(panel.Pixel(x, py), clYellow) << x;
    EXPECT_EQ(WhitePixels(panel, 100, py - 14, 690, py), 0) << "no numbers on the activity panel";
}

// --- Status texts ---------------------------------------------------------------------------

TEST_F(MainScreenTest, StatusTexts)
{
    // Days are counted from the start date inclusive: day 1039 is number 1039 - 1000 + 1 = 40,
    // with 1040 - 1039 = 1 turn left. On election day that becomes 41 and 0, and zero takes the
    // plural.
    world.game.settings.startDate = 1000;
    world.game.settings.electionDay = 1040;
    world.game.currentDate = 1039;
    EXPECT_EQ(MakeDaysLeftText(world.game), "40/1 turn left");
    world.game.currentDate = 1040;
    EXPECT_EQ(MakeDaysLeftText(world.game), "41/0 turns left");

    TPlayer* player = world.game.getPlayer(0);
    player->headquarters = std::make_unique<HQ>(player);
    // Five points with seven used leave 5 - 7 = -2. The text shows what is left, not what was
    // used, and only a negative rest brings the warning and the red colour.
    player->headquarters->cpsTotal = 5;
    player->headquarters->cpsUsed = 7;
    TLeader& leader = *player->candidate;
    // One below the limit: 49 is shown in red, while the 50 set further down is white.
    leader.energy = 49;
    leader.funds = 72000000;
    leader.fundsChangeThisRound = -250000;
    TPlayerBoxTexts box = MakePlayerBoxTexts(state);
    EXPECT_EQ(box.commandPoints.text, "-2/5 *losing EPs");
    EXPECT_EQ(box.commandPoints.colour, clRed);
    EXPECT_EQ(box.energy.colour, clRed);
    EXPECT_EQ(box.money, "$ 72,000,000");
    EXPECT_EQ(box.moneyChange, "-$ 250,000");
    // Using exactly the total leaves 0, which is not overspending, so the text goes back to
    // "available". A change of funds of zero reads "+-" instead of an amount.
    player->headquarters->cpsUsed = 5;
    leader.energy = 50;
    leader.fundsChangeThisRound = 0;
    box = MakePlayerBoxTexts(state);
    EXPECT_EQ(box.commandPoints.text, "0/5 available");
    EXPECT_EQ(box.energy.colour, clWhite);
    EXPECT_EQ(box.moneyChange, "+-");

    // A destination that differs from the location gives the arrow form. Once the two are equal
    // the line says where the leader is.
    leader.location = "South";
    leader.destination = "N1";
    EXPECT_EQ(MakeLeaderLocationText(state), "-> N1 (NO)");
    leader.location = "N1";
    EXPECT_EQ(MakeLeaderLocationText(state), "... is in N1 (NO)");
    // A long name is cut so that the line stays inside the panel.
    leader.destination = leader.location = "Upper and Lower Saint Ambrose-by-the-Water";
    const std::string cut = MakeLeaderLocationText(state);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    // A small bitmap serves only to measure the text. It needs the panel's own font name and size,
    // since the width of the cut line depends on both.
    TBitmap measure(10, 10, clBlack);
    measure.Canvas().Font.Name = PanelFontName;
    measure.Canvas().Font.SetSize(PanelFontSize);
    EXPECT_LE(measure.Canvas().TextWidth(cut), LeaderLocationWidth);
    leader.destination = leader.location = "N1";

    // Without a bonus the text is empty, so nothing stands in for it. A positive bonus and a
    // negative one differ in colour as well as in sign.
    EXPECT_EQ(MakeHqMoraleText(player).text, "");
    player->headquarters->moraleBonus = 2;
    EXPECT_EQ(MakeHqMoraleText(player).text, "HQ Morale: +2 to CP");
    EXPECT_EQ(MakeHqMoraleText(player).colour, 0xFF962Du);
    player->headquarters->moraleBonus = -1;
    EXPECT_EQ(MakeHqMoraleText(player).colour, clRed);
}

TEST(StatusTexts, FooterJoinsMoraleAndHoverAndCutsToTheWidth)
{
    EXPECT_EQ(MakeFooterText("", "Ads.", 800), "Ads.");
    EXPECT_EQ(MakeFooterText("HQ Morale: +2 to CP", "", 800), "HQ Morale: +2 to CP");
    // The separator appears only when both parts have text, so neither part alone gets a stray
    // dash.
    EXPECT_EQ(MakeFooterText("HQ Morale: +2 to CP", "Ads.", 800), "HQ Morale: +2 to CP - Ads.");
    // A run of wide letters far longer than 200 pixels has to be cut. The exact length left
    // depends on the font, so only the ending and a shorter result are checked.
    const std::string cut = MakeFooterText("", std::string(300, 'w'), 200);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(cut.size(), 300u);
}

TEST(StatusTexts, LevelBarsIdeologiesAndDescriptions)
{
    // The arguments are the level, the lowest and the highest step, then the sign. Steps 1 to 5
    // give five cells, and level 2 fills two of them; level 0 fills none. When the lowest step is
    // above the highest there are no cells, only the brackets.
    EXPECT_EQ(MakeLevelBar(2, 1, 5, "$"), "[$$---]");
    EXPECT_EQ(MakeLevelBar(0, 1, 5, "$"), "[-----]");
    EXPECT_EQ(MakeLevelBar(3, 5, 1, "$"), "[]");
    EXPECT_EQ(GetIdeologyName(1), "Far-Left");
    EXPECT_EQ(GetIdeologyName(4), "Centrist");
    EXPECT_EQ(GetIdeologyName(7), "Far-Right");
    // The names cover 1 to 7, and a number on either side of that range gives an empty text.
    EXPECT_EQ(GetIdeologyName(0), "");
    EXPECT_EQ(GetIdeologyName(8), "");

    TTestWorld world;
    TMainScreenState state;
    state.game = &world.game;
    // The nation's year is called its founding, a region's its entry into the union. A nickname
    // comes first and is left out when there is none, but the motto keeps its label even when
    // empty, as the second text shows.
    world.root->description->yearOfEntry = 1848;
    world.root->description->motto = "Onward";
    state.selectedRegion = world.root;
    EXPECT_EQ(GetRegionDescription(state), "Population: 1,000,000 / Date of founding: 1848 / Motto: Onward.");
    world.north->description->nickname = "The Lakes";
    world.north->description->yearOfEntry = 1901;
    state.selectedRegion = world.north;
    EXPECT_EQ(GetRegionDescription(state),
              "The Lakes / Population: 50,000 / Date of entry into the union: 1901 / Motto: .");
}

TEST_F(MainScreenTest, SeatSummaryNamesTheLeaderOrATie)
{
    // Blue leads N1 and N2 and South is tied, so blue's lead is 2 - 0 = 2. The majority of three
    // seats is 2.
    Vote(world.n1, 600, 400);
    Vote(world.n2, 520, 480);
    Vote(world.south, 500, 500);
    TakePoll();
    TColor colour = 0;
    // L4's off-year race counts against the nation's total: 3 - 1 seats in play.
    EXPECT_EQ(MakeSeatSummaryText(state, colour), "Seats in play: 2 - Total = 3, Majority = 2, BLU +2");
    EXPECT_EQ(colour, clWhite);
    state.selectedRegion = world.north;
    EXPECT_EQ(MakeSeatSummaryText(state, colour), "Total = 2, BLU +2");
    // Preferences are added at the end of the line. In the primaries view the label of the race
    // goes between the region and the summary instead.
    state.preferentialView = true;
    EXPECT_EQ(MakeRegionLineText(state, "", MakeSeatSummaryText(state, colour)),
              "North (Northern Region) - Total = 2, BLU +2, Preferences");
    state.pollMode = TPollView::Primaries;
    state.preferentialView = false;
    EXPECT_EQ(MakeRegionLineText(state, "Blue Party Primaries", "Total = 2"), "North (Northern Region) - Blue Party Primaries - Total = 2");
    state.pollMode = TPollView::General;

    // Now red leads N1, blue leads N2 and South is still tied. One seat each cancels out, and the
    // summary names no leader.
    Vote(world.n1, 400, 600);
    TakePoll();
    state.selectedRegion = world.root;
    EXPECT_EQ(MakeSeatSummaryText(state, colour), "Seats in play: 2 - Total = 3, Majority = 2, Tie!");
}

// --- Tracking graph ---------------------------------------------------------------------------

TEST_F(MainScreenTest, TrackingPollPoints)
{
    world.game.settings.startDate = 1000;
    world.game.settings.electionDay = 1030;
    // Blue's share is 3796 of 10000, or 37.96%. The value is rounded to one decimal and gives
    // 38.0, while the height on the graph drops the fraction and gives 37, so the two must not be
    // derived from each other.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 3796, 6204);
    TakePoll();
    const auto& history = state.displayedPlayer->generalPollHistory;
    TTrackingPoll graph = MakeTrackingPoll(state, history, world.root, false, "1/30 turns left");
    EXPECT_EQ(graph.title, "Tracking Poll (%s), 1/30 turns left");
    // The length of the campaign, 1030 - 1000 days, and not the number of polls taken, sets the
    // width of the scale.
    EXPECT_EQ(graph.xMax, 30);
    EXPECT_EQ(graph.yMax, 100);
    EXPECT_EQ(graph.xTicks, 2);
    ASSERT_EQ(graph.lines.size(), 3u) << "two parties and the undecided";
    ASSERT_EQ(graph.lines[0].points.size(), 1u);
    EXPECT_EQ(graph.lines[0].points[0].x, 1);
    EXPECT_EQ(graph.lines[0].points[0].y, 37);
    EXPECT_DOUBLE_EQ(graph.lines[0].points[0].value, 38.0);
    EXPECT_EQ(graph.lines[2].colour, clWhite);

    // In this mode the scale runs to the number of seats instead of 100. Red leads all three
    // seats, so its point lies at the very top.
    state.graphMode = TGraphMode::Seats;
    graph = MakeTrackingPoll(state, history, world.root, true, "x");
    EXPECT_EQ(graph.title, "Tracking Poll (Seats), x");
    EXPECT_EQ(graph.yMax, 3) << "the seats of the latest snapshot";
    EXPECT_EQ(graph.lines[1].points[0].y, 3);

    // An empty history draws the frame only, in either mode.
    const std::vector<std::unique_ptr<TPollData>> none;
    // Both modes are tried because the seat scale comes from the latest snapshot, and here there
    // is none to read it from.
    for (bool seats : {false, true}) {
        graph = MakeTrackingPoll(state, none, world.root, seats, "x");
        for (const TTrackingLine& line : graph.lines) EXPECT_TRUE(line.points.empty());
        TBitmap target;
        // Drawing has to cope with lines that have no points, and the target still takes the size
        // of the background picture.
        DrawTrackingPollGraph(target, TBitmap(248, 209, clNavy), graph, "MS Sans Serif");
        EXPECT_EQ(target.Width(), 248);
    }
}

// --- Plates and captions ----------------------------------------------------------------------

TEST_F(MainScreenTest, ViceLeaderPlateAndCaptions)
{
    // A quarter of 87 rows is 21, fractions dropped, so the party colour fills rows 0 to 20 and
    // again 66 to 86, with 45 white rows between them.
    TBitmap plate(75, 87, clBlack);
    DrawViceLeaderPlate(world.blue, plate);
    EXPECT_EQ(plate.Pixel(2, 2), BlueMedium);
    EXPECT_EQ(plate.Pixel(2, 84), BlueMedium);
    EXPECT_EQ(plate.Pixel(2, 20), BlueMedium);
    EXPECT_EQ(plate.Pixel(2, 21), clWhite) << "the middle starts at a quarter of the height";
    EXPECT_EQ(plate.Pixel(2, 65), clWhite);
    EXPECT_EQ(plate.Pixel(2, 66), BlueMedium);
    // These rows lie well inside the white middle, so any party colour found there belongs to the
    // letters.
    int text = 0;
    for (int x = 0; x < 75; ++x)
        for (int y = 30; y < 57; ++y) text += plate.Pixel(x, y) == BlueMedium ? 1 : 0;
    EXPECT_GT(text, 20) << "VEEP in the party colour";

    TBitmap bitmap(200, 200, clNavy);
    TControl button;
    button.SetBounds(80, 100, 32, 32);
    DrawControlCaption(bitmap, button, "x2", true);
    // The button covers columns 80 to 111 and starts at row 100. The caption has to show over that
    // width and end before row 98.
    EXPECT_GT(WhitePixels(bitmap, 80, 80, 112, 98), 0);
    EXPECT_EQ(WhitePixels(bitmap, 0, 98, 200, 200), 0) << "above the button, 2 pixels clear of it";
}

TEST_F(MainScreenTest, HoverTextsFollowTheGameAndTheActivityOwner)
{
    world.game.settings.crusaderName = "Crusader";
    world.game.settings.politicalNames.position = "Chancellor";
    // The hints are built from the state at the time of the call, so they have to be made again
    // after each change below.
    TGameHints hints = MakeGameHints(state);
    EXPECT_EQ(hints.crusaders, "Crusaders. Will campaign for you.");
    EXPECT_EQ(hints.players, "Players Info. Check player information.");
    EXPECT_EQ(hints.portrait, "Go get 'em, Chancellor-To-Be!");
    EXPECT_EQ(hints.leaderActivity, "Click for Able's activities. ");
    EXPECT_EQ(hints.seatSwing, "Projected seat swing info for general election.");
    EXPECT_EQ(hints.fundraise, "Click here for your leader to fundraise.");
    EXPECT_EQ(hints.spinActivity, "");

    world.game.settings.spiesOn = true;
    // The owner of the activity panel changes the wording, not just the name in it: the crusader's
    // texts add the limit of one activity per turn, and only then does the spin button get a hint.
    state.activityOwner = TCampaignerKind::ViceLeader;
    hints = MakeGameHints(state);
    EXPECT_EQ(hints.players, "Players Info. Check player information, and plant spies.");
    EXPECT_EQ(hints.fundraise, "Click here for your VP to fundraise.");

    state.activityOwner = TCampaignerKind::Crusader;
    hints = MakeGameHints(state);
    EXPECT_EQ(hints.fundraise, "Click here to fundraise with your crusader. Only one activity per turn.");
    EXPECT_EQ(hints.spinActivity, "Click here to spin with your crusader. Only one activity per turn.");
    EXPECT_EQ(hints.rally,
              "Click here to hold rally for your VP. Rallies influence voters in the region you hold the rally.");
    EXPECT_EQ(StaticHints().size(), 20u);
}

TEST_F(MainScreenTest, CompositionStopsAfterTheLabelsWithoutAGame)
{
    TMainScreenState shown;
    TMainScreen screen(shown);
    TBitmap back;
    // This state has no game, so the call has to return before anything that reads one.
    screen.RenderMainScreen(back);
    // No strip and no frame: the bottom band keeps the window's colour.
    EXPECT_EQ(WhitePixels(back, 0, 520, 800, 560), 0);
    EXPECT_EQ(back.Pixel(5, 300), 0x400000u);

    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    screen.state = state;
    screen.baseMap = baseMap;
    screen.background = TBitmap(800, 600, clNavy);
    // Runs after the state, the map and the background are in place and before the first rendering
    // with a game, the order that the caption test below keeps too.
    screen.SetUpPlayerScreen();
    screen.RenderMainScreen(back);
    EXPECT_GT(WhitePixels(back, 21, 520, 64, 560), 0) << "the strip's header";
    EXPECT_EQ(back.Pixel(1, 300), clBlue) << "the cut-corner frame";
    // A maximized window has no cut-corner frame, so the same pixel shows the background again.
    screen.maximized = true;
    screen.RenderMainScreen(back);
    EXPECT_EQ(back.Pixel(1, 300), clNavy);
}

namespace {

// Works like WhitePixels, bounds included, but for any colour, since the captions over the buttons
// come in white and red.
int PixelsOf(const TBitmap& bitmap, TColor colour, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += bitmap.Pixel(x, y) == colour ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(MainScreenTest, CaptionsOverTheButtons)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    TMainScreen screen(state);
    screen.baseMap = baseMap;
    screen.background = TBitmap(800, 600, clNavy);
    screen.SetUpPlayerScreen();
    TPlayer* player = state.displayedPlayer;
    // The captions' band reaches from 14 rows above the buttons to 2 rows above them, because the
    // lower bound is not counted.
    const int top = BottomButtonTop - 14, bottom = BottomButtonTop - 1;
    // Each call renders into a new bitmap, so a caption from an earlier step can't be counted
    // again. The screen is captured by reference, so changes made between calls show up.
    auto render = [&] {
        TBitmap back;
        screen.RenderMainScreen(back);
        return back;
    };

    TBitmap back = render();
    EXPECT_EQ(PixelsOf(back, clWhite, 230, top, 280, bottom), 0) << "no crusader in the making";
    EXPECT_EQ(PixelsOf(back, clRed, 280, top, 340, bottom), 0) << "no research";

    auto crusader = std::make_unique<TCrusader>();
    // The crusader is tied to its owner by the candidate's name, not by a pointer to the player.
    crusader->owner = player->candidate->name;
    crusader->inCreation = true;
    crusader->creationTurns = 2;
    crusader->turnsToMake = 5;
    // Ownership passes to the game here, and the local pointer is empty afterwards, so the fields
    // have to be set before this line.
    world.game.crusaders.push_back(std::move(crusader));
    back = render();
    EXPECT_GT(PixelsOf(back, clWhite, 230, top, 280, bottom), 0) << "2/5 ... over the crusaders button";

    // Scandals only: one red caption centred over the research button.
    player->research->StartProject(world.taxes, world.game.getPlayer(2), TResearchKind::Scandal, nullptr)->chance = 40;
    back = render();
    const int red = PixelsOf(back, clRed, 280, top, 340, bottom);
    EXPECT_GT(red, 0);
    // Red is needed on both sides of column 310, since a caption pushed to one side would leave
    // the other half empty.
    EXPECT_EQ(PixelsOf(back, clRed, 280, top, 310, bottom) > 0 && PixelsOf(back, clRed, 310, top, 340, bottom) > 0,
              true) << "centred on the button";
    EXPECT_EQ(PixelsOf(back, clWhite, 280, top, 340, bottom), 0);
    // With an insight too, the white one starts left of the button and the red one ends right of it.
    player->research->StartProject(world.taxes, nullptr, TResearchKind::Insight, nullptr)->chance = 15;
    back = render();
    EXPECT_GT(PixelsOf(back, clWhite, 284, top, 300, bottom), 0);
    EXPECT_GT(PixelsOf(back, clRed, 315, top, 336, bottom), 0);

    // One ad in its first of three days of making: "1/3 ..." over the ads button.
    if (!player->adCampaigns) player->adCampaigns = std::make_unique<AdBox>(&world.game);
    TAdCampaign* ad = player->adCampaigns->AddAd(player, nullptr, 0, {world.n1}, world.n1, false);
    // A countdown equal to the full time means that the first day is running: 3 - 3 + 1 = 1, shown
    // as "1/3".
    ad->productionTurns = ad->productionCountdown = 3;
    back = render();
    EXPECT_GT(PixelsOf(back, clWhite, 170, top, 225, bottom), 0) << "1/3 ... over the ads button";
    // The step buttons stand just below the line that closes the panels (6 pixels above them):
    // the captions over them end above that line instead of being drawn across it.
    for (const TColor colour : {clWhite, clRed})
        EXPECT_EQ(PixelsOf(back, colour, 170, BottomButtonTop - 6, 345, BottomButtonTop), 0) << colour;

    // The activity panel shows counts instead: "Yes" over the barnstorm button for one barnstorm.
    screen.state.activityPanelShown = true;
    // The counts come from the candidate's schedule, so a new one starts them from nothing.
    player->candidate->schedule = std::make_unique<TActivities>(player);
    player->candidate->schedule->AddActivity()->barnstorm = true;
    back = render();
    EXPECT_GT(PixelsOf(back, clWhite, 186, top, 218, bottom), 0);
    // The research projects are still running, but their captions belong to the step buttons and
    // give way while the activity panel is shown.
    EXPECT_EQ(PixelsOf(back, clRed, 280, top, 340, bottom), 0);
    // "x2" over the rally button; like the step captions, the counts end above the strip's line.
    player->candidate->schedule->AddActivity()->rally = true;
    // Each rally is an activity of its own, and the second one turns the caption into a count.
    player->candidate->schedule->AddActivity()->rally = true;
    back = render();
    EXPECT_GT(PixelsOf(back, clWhite, 486, top, 518, bottom), 0);
    EXPECT_EQ(PixelsOf(back, clWhite, 180, BottomButtonTop - 6, 525, BottomButtonTop), 0);
    // The candidate's schedule still holds the barnstorm. Only the owner of the panel has changed,
    // and that alone hides the counts.
    screen.state.activityOwner = TCampaignerKind::Crusader;
    back = render();
    EXPECT_EQ(PixelsOf(back, clWhite, 186, top, 218, bottom), 0) << "no counts for the crusader";
}

TEST_F(MainScreenTest, RowAndCancelButtons)
{
    // Two parties: no page beyond the first in the general election.
    TRowButtons rows = MakeRowButtons(state, 0, 1);
    EXPECT_FALSE(rows.up);
    EXPECT_FALSE(rows.down);
    EXPECT_FALSE(rows.previousParty);
    EXPECT_FALSE(rows.nextParty);
    // One page of four rows down, so there is a page above to go back to even though only two
    // parties exist.
    state.firstPartyRow = 4;
    EXPECT_TRUE(MakeRowButtons(state, 0, 1).up);

    state.pollMode = TPollView::Primaries;
    // The two numbers are the index of the party shown and how many there are. Index 1 of 3 has a
    // neighbour on each side, while index 2 has none after it and index 0 none before it.
    rows = MakeRowButtons(state, 1, 3);
    EXPECT_TRUE(rows.previousParty);
    EXPECT_TRUE(rows.nextParty);
    EXPECT_FALSE(MakeRowButtons(state, 2, 3).nextParty);
    EXPECT_FALSE(MakeRowButtons(state, 0, 3).previousParty);

    TPlayer* player = state.displayedPlayer;
    player->candidate->schedule = std::make_unique<TActivities>(player);
    player->candidate->schedule->AddActivity()->rally = true;
    // An array with empty braces holds only false, so this asks that no cancel button is active.
    EXPECT_EQ(CancelButtonsActive(state), (std::array<bool, 6>{})) << "only with the activity panel shown";
    state.activityPanelShown = true;
    // The schedule has a rally and nothing else, so only the last of the six buttons may be used.
    EXPECT_EQ(CancelButtonsActive(state), (std::array<bool, 6>{false, false, false, false, false, true}));
    state.activityOwner = TCampaignerKind::Crusader;
    EXPECT_EQ(CancelButtonsActive(state), (std::array<bool, 6>{}));
}

TEST_F(MainScreenTest, SeatTallyCountsAsThePollDoes)
{
    Vote(world.n1, 600, 400);
    Vote(world.n2, 520, 480);
    Vote(world.south, 400, 600);
    TakePoll();
    const TPollData* poll = GetDisplayedPoll(state);
    for (TPoliticalUnit* region : {world.root, world.north, world.south, r2}) {
        // The tally is built once for a poll and region and then asked many times, so it has to
        // agree with the poll's own count for every leader, class and "or better" setting tried
        // here. The votes give leads of 20, 4 and 20 points, so strong and weak seats of both
        // parties' regions are covered.
        const TSeatTally tally(poll, region);
        // The cast is needed because the list in braces must have one element type, and a bare
        // nullptr has a type of its own.
        for (const TParty* party : {world.blue, world.red, static_cast<TParty*>(nullptr)})
            for (int k = 0; k <= 4; ++k)
                for (bool orBetter : {false, true}) {
                    const auto marginClass = static_cast<TMarginClass>(k);
                    SCOPED_TRACE(testing::Message() << region->name << " class " << k << " " << orBetter);
                    EXPECT_EQ(tally.CountLed(party, marginClass, orBetter),
                              poll->CountSeatsLed(party, region, marginClass, orBetter));
                }
    }
}

TEST_F(MainScreenTest, SwitchingTheGraphModeRebuildsTheGraph)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    TMainScreen screen(state);
    screen.baseMap = baseMap;
    screen.SetUpPlayerScreen();
    // QImage shares its data until one side changes, so this copy keeps the first graph whatever
    // the screen draws later.
    const QImage percentages = screen.graphImage.Image();
    screen.RefreshPanels();
    EXPECT_EQ(screen.graphImage.Image(), percentages) << "kept while nothing it shows changed";
    // Only the mode is changed, and no poll is taken: RefreshPanels has to notice by itself that
    // the graph it holds no longer fits.
    screen.state.graphMode = TGraphMode::Seats;
    screen.RefreshPanels();
    EXPECT_NE(screen.graphImage.Image(), percentages);
}
