/**
 * @file The main screen of the shipped scenario in each view with a region selected, and of a
 * generated 650-constituency game, composed offscreen and written to build/review/; and the
 * shipped map's fill positions, each inside its own region.
 */
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/ui/flood_fill.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "user_interface/main_window/main_screen.h"
#include "user_interface/kit/main_screen_state.h"

namespace {

// Drives a TMainScreen directly, with no window around it. The screen tests let Open load a game
// and connect it to the screen's state, and may use Select to choose a region through the same
// click handling a player would reach. Changes to the view or the ads reach the map picture
// through RedrawMap, and RenderMainScreen then composes the whole screen into a bitmap that is
// saved for viewing. The last test needs no screen and checks the map file against the regions'
// fill points. The program folder is global, so it is set before each test and cleared afterwards.
class MainScreenGallery : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/"); }
    void TearDown() override { SetProgramFolder(""); }

    /** A new game of a scenario folder on its first day, shown on a main screen. */
    std::unique_ptr<TGameXml> Open(const std::string& folder, TMainScreen& screen)
    {
        auto game = CreateGameFromFolder(folder);
        // A failed load hands back null with the screen untouched, so callers assert on the result
        // before going on.
        if (!game) return game;
        game->SetupFirstDay();
        game->currentPlayer = game->getPlayer(0);
        // The state keeps only a raw pointer, so the caller must hold on to the returned game for
        // as long as it uses the screen.
        screen.state.game = game.get();
        screen.state.selectedRegion = game->root.get();
        screen.LoadPictures(folder);
        screen.SetUpPlayerScreen();
        return game;
    }

    /** The window's click at a region's first fill position. */
    static void Select(TMainScreen& screen, const TPoliticalUnit* region)
    {
        // Fill positions are in map coordinates, while ClickAt expects screen coordinates, hence
        // the added origin of the map's rectangle.
        const TMapPoint p = region->description->GetMapPoint(0);
        screen.ClickAt(p.x + MainMapRect.Left, p.y + MainMapRect.Top);
    }

    TScopedRecordingSink sink;
};

std::string ShippedFolder() { return std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna"; }

}  // namespace

TEST_F(MainScreenGallery, ShippedScenarioInEachView)
{
    TMainScreenState state;
    TMainScreen screen(state);
    auto game = Open(ShippedFolder(), screen);
    ASSERT_NE(game, nullptr);
    // The test selects the sub-unit at index 2, so there must be at least three.
    ASSERT_GE(game->root->GetSubUnitCount(), 3);
    const TPoliticalUnit* region = game->root->GetSubUnit(2);
    Select(screen, region);
    ASSERT_EQ(screen.state.selectedRegion, region);

    struct View {
        const char* name;
        TViewingMode mode;
        bool preferences;
    };
    // The preferential row has to stay last, because the check after the loop reads the polls as
    // the final recount left them.
    const View views[] = {{"normal", TViewingMode::Normal, false},     {"targeted", TViewingMode::Targeted, false},
                          {"ad-view", TViewingMode::Ads, false},       {"ballot-view", TViewingMode::Ballot, false},
                          {"momentum", TViewingMode::Momentum, false}, {"2pp", TViewingMode::Normal, true}};
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        screen.state.viewingMode = view.mode;
        screen.state.preferentialView = view.preferences;
        // The polls are recounted for this row's preference setting before the redraw, so the map
        // is drawn from matching figures.
        game->RecountPollsInView(game->currentPlayer, view.preferences);
        screen.RedrawMap();
        EXPECT_EQ(screen.state.selectedRegion, region);
        TBitmap back;
        screen.RenderMainScreen(back);
        EXPECT_EQ(back.Width(), 800);
        EXPECT_EQ(back.Height(), 600);
        // The map lies at its place on the screen, with the selection disc drawn on it.
        const TMapPoint a = region->description->abbreviationPosition;
        // The search window is 42 by 36 pixels around the label position, 1512 in all. More than
        // 200 must be pure blue, which leaves room for the label and for pixels of other colours.
        int disc = 0;
        for (int y = a.y - 12; y < a.y + 24; ++y)
            for (int x = a.x - 12; x < a.x + 30; ++x)
                disc += back.Pixel(MainMapRect.Left + x, MainMapRect.Top + y) == clBlue ? 1 : 0;
        EXPECT_GT(disc, 200);
        SaveReviewPicture(back.Image(), std::string("main-screen-") + view.name);
    }

    // The preferential view left the region's constituencies with their finalists and no undecided voters.
    ASSERT_GT(region->GetSubUnitCount(), 0);
    EXPECT_EQ(game->currentPlayer->generalPoll->GetUndecidedShare(region->GetSubUnit(0), 1), 0.0);
}

TEST_F(MainScreenGallery, TheAdsViewRaisesABarForEachPartyWhoseAdsRunInARegionsSeats)
{
    TMainScreenState state;
    TMainScreen screen(state);
    auto game = Open(ShippedFolder(), screen);
    ASSERT_NE(game, nullptr);
    // The region of the most seats, and another.
    TPoliticalUnit* first = game->root->GetSubUnit(0);
    // The strict comparison keeps the earlier region when two have equally many seats.
    for (const auto& region : game->root->subUnits)
        if (region->GetSubUnitCount() > first->GetSubUnitCount()) first = region.get();
    TPoliticalUnit* second = game->root->GetSubUnit(first == game->root->GetSubUnit(0) ? 1 : 0);
    ASSERT_GE(first->GetSubUnitCount(), 5);
    ASSERT_GE(second->GetSubUnitCount(), 1);
    // The checks below find a party's player through its leader 0 and its slot through the party
    // index, which works only with one leader per party.
    for (const auto& party : game->parties->parties) ASSERT_EQ(party->GetLeaderCount(), 1) << "a slot each";
    screen.state.viewingMode = TViewingMode::Ads;
    screen.RedrawMap();
    // This is a copy taken before any ad exists, and it serves as the background to compare
    // against.
    const TBitmap without = screen.mapPicture;

    // The first person's ad runs in five seats of that region, the second's in two of them and in
    // a seat of the other region.
    std::vector<TPoliticalUnit*> units;
    game->root->CollectUnits(units);
    struct TRunning {
        TPlayer* player;
        std::vector<std::pair<TPoliticalUnit*, std::vector<int>>> seats;
        TAdCampaign* ad = nullptr;
    };
    // Seats 3 and 4 of the first region carry both players' ads, so the bars there must be summed
    // separately for each party.
    TRunning running[] = {{game->getPlayer(0), {{first, {0, 1, 2, 3, 4}}}},
                          {game->getPlayer(1), {{first, {3, 4}}, {second, {0}}}}};
    for (const auto& player : game->players) ASSERT_EQ(player->adCampaigns->Count(), 0);
    for (TRunning& r : running) {
        r.ad = r.player->adCampaigns->AddAd(r.player, game->adTypes->Get(0), 0, units, first, false);
        r.ad->inDesign = false;
        r.ad->CompleteProduction();
        // Set after production is completed, so the base power is 1 whatever that step did to it.
        r.ad->basePower = 1;
        for (const auto& [region, seats] : r.seats)
            for (const int k : seats) r.ad->SetUnitRunning(region->GetSubUnit(k), true);
    }
    screen.RedrawMap();
    // Unlike the earlier copy, this is a reference to the live picture, so another redraw would
    // change what the checks below read.
    const TBitmap& with = screen.mapPicture;

    // A bar stands on the region's label place in its party's slot, 2 pixels taller for each point
    // of power summed over the seats where the ads run, under a head outlined in black.
    for (const auto& region : game->root->subUnits) {
        SCOPED_TRACE(region->name);
        const TMapPoint a = region->description->abbreviationPosition;
        for (const auto& party : game->parties->parties) {
            SCOPED_TRACE(party->id);
            TPlayer* player = party->GetLeader(0)->player;
            int power = 0;
            // Kept apart from the power, so a bar is still expected where ads run but their power
            // adds up to 0.
            bool runs = false;
            for (const TRunning& r : running) {
                if (r.player != player) continue;
                for (const auto& [unit, seats] : r.seats) {
                    if (unit != region.get()) continue;
                    runs = true;
                    for (const int k : seats) power += r.ad->GetPower(player, unit->GetSubUnit(k));
                }
            }
            // Slots are 7 pixels wide, and x is one pixel inside the slot. For party index 2 and
            // power 5, x is a.x + 15 and top is a.y - 13: the bar's colour is checked at a.y - 1
            // and a.y - 12, the black outline at a.y - 19, and untouched background at a.y - 21.
            const int x = a.x + 7 * party->index + 1;
            const int top = a.y - 3 - 2 * power;
            if (runs) {
                EXPECT_EQ(with.Pixel(x, a.y - 1), static_cast<TColor>(party->mediumColour));
                EXPECT_EQ(with.Pixel(x, top + 1), static_cast<TColor>(party->mediumColour));
                EXPECT_EQ(with.Pixel(x, top - 6), clBlack) << "the head's top, " << power << " points up";
                EXPECT_EQ(with.Pixel(x, top - 8), without.Pixel(x, top - 8)) << "nothing above the head";
            } else {
                // Without ads in this region, the party's column must match the earlier picture
                // over the 40 rows above the label position.
                for (int y = a.y - 40; y < a.y; ++y) EXPECT_EQ(with.Pixel(x, y), without.Pixel(x, y)) << y;
            }
        }
    }
    TBitmap back;
    screen.RenderMainScreen(back);
    SaveReviewPicture(back.Image(), "map_ads_view");
}

TEST_F(MainScreenGallery, GeneratedScenarioOf650Units)
{
    TMainScreenState state;
    TMainScreen screen(state);
    auto game = Open(HUSTINGS_GENERATED_SCENARIO, screen);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->root->GetLeafUnitCount(), 650);
    Select(screen, game->root->GetSubUnit(4));
    TBitmap back;
    screen.RenderMainScreen(back);
    SaveReviewPicture(back.Image(), "main-screen-650-units");
    SaveReviewPicture(screen.mapPicture.Image(), "main-map-650-units");
}

TEST_F(MainScreenGallery, ShippedFillPositionsLieInsideTheirRegions)
{
    auto game = CreateGameFromFolder(ShippedFolder());
    ASSERT_NE(game, nullptr);
    TBitmap map;
    ASSERT_TRUE(map.LoadFromFile(ShippedFolder() + "/map.bmp"));
    // A click on this corner must hit no region. The same point stands for the sea in the leak
    // check below.
    EXPECT_EQ(HitTestMap(map, game->root.get(), 0, 0), nullptr) << "the corner the nation is selected by";
    // Declared outside the region loop, so a position repeated in another region is caught as well
    // as one repeated within its own.
    std::set<std::pair<int, int>> seen;
    for (const auto& region : game->root->subUnits) {
        SCOPED_TRACE(region->name);
        ASSERT_GT(region->description->GetPointCount(), 0);
        for (const TMapPoint& p : region->description->outline) {
            // An x of -1 marks an outline entry that is not a fill position.
            if (p.x == -1) continue;
            // The area spreads from the point up to the black borders. It comes back empty when
            // the point itself is on a border, and contains the corner when a border has a gap to
            // the sea.
            const TFillArea area = FindFillArea(map.Image(), p.x, p.y, ToQRgb(clBlack), true);
            ASSERT_FALSE(area.Empty()) << p.x << "," << p.y << " lies on a border";
            EXPECT_FALSE(area.Contains(0, 0)) << p.x << "," << p.y << " reaches the sea";
            EXPECT_TRUE(seen.insert({p.x, p.y}).second);
            for (const auto& other : game->root->subUnits) {
                if (other == region) continue;
                // A position of another region inside this area would mean that filling one region
                // also paints the other.
                for (const TMapPoint& q : other->description->outline)
                    EXPECT_FALSE(q.x != -1 && area.Contains(q.x, q.y)) << "shares an area with " << other->name;
            }
            EXPECT_EQ(HitTestMap(map, game->root.get(), p.x, p.y), region.get());
        }
    }
}
