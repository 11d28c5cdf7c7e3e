/**
 * @file The map drawer on the small game's synthetic map: region colours by margin and view, the
 * off-year grey, the hatch, the marker places and the momentum arrows with their view rules.
 */
#include <functional>

#include <gtest/gtest.h>

#include "main_screen_fixture.h"

namespace {

/** How many pixels of each colour the fill reached inside North's first island. */
struct TIslandColours {
    int medium = 0;
    int light = 0;
    int other = 0;
};

TIslandColours CountIsland(const TBitmap& map, TColor medium, TColor light)
{
    TIslandColours counts;
    for (int y = 25; y < 116; ++y)
        for (int x = 25; x < 116; ++x) {
            if (x >= 40 && x < 100 && y >= 40 && y < 100) continue;  // the label and markers' corner
            const TColor c = map.Pixel(x, y);
            if (c == medium) ++counts.medium;
            else if (c == light) ++counts.light;
            else ++counts.other;
        }
    return counts;
}

/** The regions flooded one fill at a time on the picture as it stands, in the drawer's order. */
TBitmap FloodedOneByOne(const TBitmap& base, TGameXml& game, const main_map& drawer, TPollData* poll)
{
    TBitmap map(base.Image().copy());
    TCanvas& canvas = map.Canvas();
    for (const auto& region : game.root->subUnits) {
        const TRegionFill fill = drawer.RegionFill(region.get(), game, TViewingMode::Normal, poll, TPollView::General);
        for (const bool stripes : {false, true}) {
            if (stripes && !fill.hatched) break;
            canvas.Brush.Style = stripes ? TBrushStyle::FDiagonal : TBrushStyle::Solid;
            canvas.Brush.Color = stripes ? fill.hatchColour : fill.colour;
            for (const TMapPoint& p : region->description->outline)
                if (p.x != -1) canvas.FloodFill(p.x, p.y, clBlack, TFillStyle::Border);
        }
    }
    return map;
}

}  // namespace

TEST_F(MainScreenTest, RedrawsPaintWhatFreshFloodFillsWouldPaint)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        // South has a second place inside North's first island, filled after North.
        {"the first drawing", [&] {
             world.south->description->outline.push_back({30, 30});
             for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 540, 460);
             TakePoll();
         }},
        {"the same drawing again", [] {}},
        {"North striped", [&] {
             for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 520, 480);
             TakePoll();
         }},
        {"a border drawn across South on the base map", [&] {
             TCanvas& canvas = baseMap.Canvas();
             canvas.Pen.Color = clBlack;
             canvas.MoveTo(20, 215);
             canvas.LineTo(121, 215);
         }},
        // Black fills are borders to the fills after them: South's place inside North then reaches nothing.
        {"North black under a place of South", [&] { world.blue->mediumColour = world.blue->lightColour = clBlack; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        TBitmap map = baseMap;
        drawer.FillRegions(map, world.game, TViewingMode::Normal, GetDisplayedPoll(state), TPollView::General);
        EXPECT_TRUE(map.Image() == FloodedOneByOne(baseMap, world.game, drawer, GetDisplayedPoll(state)).Image());
    }
}

TEST_F(MainScreenTest, RegionColourFollowsTheMarginClassAndTheView)
{
    struct Case {
        const char* what;
        double a, b;
        TViewingMode mode;
        TColor colour;
        bool stripes;
    };
    // Tie margin 2, edge 5, solid 11, country 20: leads of 0, 4, 8, 14 and 30 points.
    const Case cases[] = {
        {"tie is white", 500, 500, TViewingMode::Normal, clWhite, false},
        {"edge is medium with light stripes", 520, 480, TViewingMode::Normal, BlueMedium, true},
        {"edge without stripes outside the normal view", 520, 480, TViewingMode::Ads, BlueMedium, false},
        {"ahead is medium", 540, 460, TViewingMode::Normal, BlueMedium, false},
        {"solid is medium", 570, 430, TViewingMode::Normal, BlueMedium, false},
        {"a lead of 20 or more is dark", 650, 350, TViewingMode::Normal, BlueDark, false},
        {"the leader's colour in the momentum view", 350, 650, TViewingMode::Momentum, RedDark, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, c.a, c.b);
        TakePoll();
        const TBitmap map = DrawnMap(c.mode);
        const TIslandColours island = CountIsland(map, c.colour, BlueLight);
        EXPECT_EQ(island.other, 0);
        if (c.stripes) {
            EXPECT_GT(island.light, 0);
            EXPECT_GT(island.medium, island.light);
        } else {
            EXPECT_EQ(island.light, 0);
        }
        // Both islands of North take the colour.
        EXPECT_EQ(map.Pixel(225, 110), map.Pixel(105, 110));
        // South, a region that is one seat, takes its own colour (stripes in the same places
        // as North's); an off-year region stays grey in every view, unstriped.
        EXPECT_EQ(map.Pixel(105, 230), map.Pixel(105, 110));
        EXPECT_EQ(map.Pixel(150, 230), clGray);
        // The sea and the borders are untouched.
        EXPECT_EQ(map.Pixel(300, 300), clWhite);
        EXPECT_EQ(map.Pixel(20, 50), clBlack);
    }
}

TEST_F(MainScreenTest, RegionWithoutSeatsIsGreyAndBallotViewShowsTheBallot)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 600, 400);
    TakePoll();
    EXPECT_EQ(DrawnMap(TViewingMode::Ballot).Pixel(30, 110), BlueMedium);

    // North's own race lists every party standing anywhere in it: its seats' ballots decide.
    TElectionEvent* aggregate = world.north->FindRace(nullptr);
    ASSERT_NE(aggregate, nullptr);
    for (TPoliticalUnit* leaf : {world.n1, world.n2}) TTestWorld::GeneralEntry(leaf, world.blue)->onBallot = false;
    ASSERT_TRUE(aggregate->ballot->IsPartyOnBallot(world.blue));
    EXPECT_EQ(DrawnMap(TViewingMode::Ballot).Pixel(30, 110), clGray);
    EXPECT_EQ(DrawnMap(TViewingMode::Normal).Pixel(30, 110), BlueDark) << "only the ballot view reads the ballot";
    TTestWorld::GeneralEntry(world.n2, world.blue)->onBallot = true;
    EXPECT_EQ(DrawnMap(TViewingMode::Ballot).Pixel(30, 110), BlueMedium) << "one seat of the region is enough";

    for (TPoliticalUnit* leaf : {world.n1, world.n2}) leaf->FindRace(nullptr)->seats->seatTotal = 0;
    TakePoll();
    EXPECT_EQ(DrawnMap(TViewingMode::Normal).Pixel(30, 110), clGray);
}

TEST(MarkerSpreader, EachMarkerInALeafMovesLeftAndDown)
{
    TTestWorld world;
    world.n1->description->outline = {{100, 200}};
    world.north->description->outline = {{50, 60}};
    TMarkerSpreader spreader(world.root);
    EXPECT_EQ(spreader.Place(world.n1), QPoint(86, 179));
    EXPECT_EQ(spreader.Place(world.n1), QPoint(84, 183));
    EXPECT_EQ(spreader.Place(world.n1), QPoint(82, 187));
    // A unit that is not a leaf is not spread.
    EXPECT_EQ(spreader.Place(world.north), QPoint(40, 31));
    EXPECT_EQ(spreader.Place(world.north), QPoint(40, 31));
    // A new spreader (the crusaders' layer) counts afresh.
    EXPECT_EQ(TMarkerSpreader(world.root).Place(world.n1), QPoint(86, 179));
}

TEST_F(MainScreenTest, MomentumArrowsTakeTheSlotsOfSingleCandidateParties)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 500, 500);
    TakePoll();
    state.momentumButtonHint = "Momentum view.";
    // North's label is at (60, 60). Blue has two candidates, so red's arrow stands in the first slot.
    struct Case {
        double momentum;
        TViewingMode mode;
        std::string hover;
        bool box, up, down;
    };
    const Case cases[] = {
        {0.9, TViewingMode::Momentum, "", true, false, false},
        {-1.5, TViewingMode::Momentum, "", true, false, true},
        {2.0, TViewingMode::Momentum, "", true, true, false},
        {-1.5, TViewingMode::Targeted, "Momentum view.", true, false, true},
        {-1.5, TViewingMode::Targeted, "", false, false, false},
        {-1.5, TViewingMode::Normal, "Momentum view.", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.momentum << " in view " << StoredValue(c.mode) << " hover '" << c.hover
                                        << "'");
        world.n1->issues->SetLocalMomentum(world.bob, c.momentum);
        state.helpText = c.hover;
        const TBitmap map = DrawnMap(c.mode);
        EXPECT_EQ(map.Pixel(62, 62) == RedMedium, c.box);
        EXPECT_EQ(map.Pixel(63, 57) == RedMedium, c.up);
        // A momentum of -1.5 counts as -1: a stem of 2 pixels below the box, then the head.
        EXPECT_EQ(map.Pixel(63, 66) == RedMedium, c.down);
        EXPECT_NE(map.Pixel(63, 72), RedMedium);
        EXPECT_NE(map.Pixel(68, 62), RedMedium) << "no second slot: blue has two candidates";
    }
}

TEST_F(MainScreenTest, SelectionDiscOnlyOffTheRoot)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Vote(leaf, 500, 500);
    TakePoll();
    state.selectedRegion = world.root;
    EXPECT_NE(DrawnMap(TViewingMode::Ads).Pixel(57, 66), clBlue);
    state.selectedRegion = world.north;
    EXPECT_EQ(DrawnMap(TViewingMode::Ads).Pixel(57, 66), clBlue);
}
