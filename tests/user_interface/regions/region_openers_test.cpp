// The main window opens the strategy table on a second click on a region with several seats, and
// from its strategy and polling buttons.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../main_window/main_window_fixture.h"
#include "data/entities/political_unit.h"
#include "user_interface/main_window/main_map_drawer.h"

namespace {

class TRegionScreensRecorder : public TScriptedScreens {
public:
    void RunStrategy(TmainForm&, TPoliticalUnit* listed) override
    {
        ++strategyTables;
        strategyListed = listed;
    }
    void RunRegion(TmainForm&, TPoliticalUnit* parent, TPoliticalUnit* region,
                   const std::vector<TPoliticalUnit*>* walk) override
    {
        regionParent = parent;
        regionShown = region;
        walked = walk ? walk->size() : 0;
    }
    void RunPolling(TmainForm&) override { ++pollScreens; }

    int strategyTables = 0;
    TPoliticalUnit* strategyListed = nullptr;
    TPoliticalUnit* regionParent = nullptr;
    TPoliticalUnit* regionShown = nullptr;
    std::size_t walked = 0;
    int pollScreens = 0;
};

class RegionOpeners : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto recorder = std::make_unique<TRegionScreensRecorder>();
        opened = recorder.get();
        screens = recorder.get();
        main->screens = std::move(recorder);
        StartGame(1);
    }
    void Click(const TPoliticalUnit* region)
    {
        const TMapPoint p = region->description->GetMapPoint(0);
        main->mainMapMouseUp(p.x + MainMapRect.Left, p.y + MainMapRect.Top);
    }

    TRegionScreensRecorder* opened = nullptr;
};

}  // namespace

TEST_F(RegionOpeners, TheSecondClickOnARegionOfSeveralSeatsOpensItsStrategyTable)
{
    TPoliticalUnit* region = nullptr;
    for (const auto& sub : main->game->root->subUnits)
        if (sub->GetSubUnitCount() > 1) region = sub.get();
    ASSERT_NE(region, nullptr);
    Click(region);
    EXPECT_EQ(opened->strategyTables, 0) << "the first click only selects";
    Click(region);
    EXPECT_EQ(opened->strategyTables, 1);
    EXPECT_EQ(opened->strategyListed, region);
    EXPECT_EQ(main->state.selectedRegion, region);

    main->strategyButtonClick();
    EXPECT_EQ(opened->strategyTables, 2);
    EXPECT_EQ(opened->strategyListed, nullptr) << "the button lists the nation";
    main->pollingButtonClick();
    EXPECT_EQ(opened->pollScreens, 1);
}

TEST_F(RegionOpeners, TheSecondClickOnARegionOfOneSeatOpensThatSeatWalkingTheNation)
{
    // Give a region a single seat: the screen then shows that seat and walks every seat there is.
    TPoliticalUnit* region = main->game->root->GetSubUnit(0);
    std::vector<std::unique_ptr<TPoliticalUnit>> setAside;
    while (region->GetSubUnitCount() > 1) {
        setAside.push_back(std::move(region->subUnits.back()));
        region->subUnits.pop_back();
    }
    const auto rebuildLeaves = [&] {
        region->leafListBuilt = false;
        main->game->root->leafListBuilt = false;
    };
    rebuildLeaves();
    ASSERT_EQ(region->GetSubUnitCount(), 1);
    Click(region);
    Click(region);
    EXPECT_EQ(opened->regionParent, region);
    EXPECT_EQ(opened->regionShown, region->GetSubUnit(0));
    EXPECT_EQ(opened->walked, static_cast<std::size_t>(main->game->root->GetLeafUnitCount()));
    EXPECT_EQ(opened->strategyTables, 0);
    // The seats come back, so the game is whole again when it is freed.
    while (!setAside.empty()) {
        region->subUnits.push_back(std::move(setAside.back()));
        setAside.pop_back();
    }
    rebuildLeaves();
}
