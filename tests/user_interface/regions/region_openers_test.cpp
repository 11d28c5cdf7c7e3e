/**
 * @file The main window opens the strategy table on a second click on a region with several seats, and
 * from its strategy and polling buttons; the region screen's buttons open the platform, momentum,
 * advertising, endorsers and research screens for the region it shows.
 */
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include "../main_window/main_window_fixture.h"
#include "data/entities/political_unit.h"
#include "user_interface/kit/map_drawer.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/regions/constituency_form.h"

namespace {

class TRegionScreensRecorder : public TScriptedScreens {
public:
    using TScriptedScreens::TScriptedScreens;
    void OpenStrategy(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* listed) override
    {
        ++strategyTables;
        strategyListed = listed;
    }
    void OpenRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* parent, TPoliticalUnit* region,
                    const std::vector<TPoliticalUnit*>* walk) override
    {
        regionParent = parent;
        regionShown = region;
        walked = walk ? walk->size() : 0;
    }
    void OpenPolling(QWidget*, TMainScreenState&, TScreenOpener&) override { ++pollScreens; }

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
        auto recorder = std::make_unique<TRegionScreensRecorder>(*main);
        opened = recorder.get();
        screens = recorder.get();
        main->UseScreens(std::move(recorder));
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
    for (const auto& sub : main->session.game->root->subUnits)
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
    TPoliticalUnit* region = main->session.game->root->GetSubUnit(0);
    std::vector<std::unique_ptr<TPoliticalUnit>> setAside;
    while (region->GetSubUnitCount() > 1) {
        setAside.push_back(std::move(region->subUnits.back()));
        region->subUnits.pop_back();
    }
    const auto rebuildLeaves = [&] {
        region->leafListBuilt = false;
        main->session.game->root->leafListBuilt = false;
    };
    rebuildLeaves();
    ASSERT_EQ(region->GetSubUnitCount(), 1);
    Click(region);
    Click(region);
    EXPECT_EQ(opened->regionParent, region);
    EXPECT_EQ(opened->regionShown, region->GetSubUnit(0));
    EXPECT_EQ(opened->walked, static_cast<std::size_t>(main->session.game->root->GetLeafUnitCount()));
    EXPECT_EQ(opened->strategyTables, 0);
    // The seats come back, so the game is whole again when it is freed.
    while (!setAside.empty()) {
        region->subUnits.push_back(std::move(setAside.back()));
        setAside.pop_back();
    }
    rebuildLeaves();
}

namespace {

/** Notes each screen the region screen asks for, by name and region. */
class TRegionScreenOpener : public TNullScreenOpener {
public:
    void OpenPlatform(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region, bool momentumPage) override
    {
        opened.push_back(std::string(momentumPage ? "momentum " : "platform ") + region->name);
    }
    void OpenAdvertising(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        opened.push_back("advertising " + region->name);
    }
    void OpenEndorsers(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        opened.push_back("endorsers " + region->name);
    }
    void OpenResearch(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        opened.push_back("research " + region->name);
    }
    void PreferentialViewChanged(QWidget*, TMainScreenState&, TScreenOpener&) override
    {
        opened.push_back("preferences");
    }
    std::vector<std::string> opened;
};

const TControl* ControlNamed(const TScreenForm& screen, const std::string& name)
{
    for (const TControl* control : screen.AllControls())
        if (control->Name == name) return control;
    return nullptr;
}

/** A left click in the middle of the control, as the mouse delivers it. */
void ClickOn(TScreenForm& screen, const TControl& control)
{
    const QPointF at(control.Left + control.Width / 2, control.Top + control.Height / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, screen.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&screen, &event);
    }
}

}  // namespace

TEST_F(RegionOpeners, TheRegionScreensButtonsOpenTheirScreensForTheShownSeat)
{
    TPoliticalUnit* parent = main->session.game->root->GetSubUnit(0);
    ASSERT_NE(parent, nullptr);
    TRegionScreenOpener recorder;
    TConstituencyForm screen(main.get(), main->state, recorder);
    screen.parentRegion = parent;
    screen.Show();
    TPoliticalUnit* seat = screen.ShownRegion();
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->parent, nullptr);

    struct Case {
        const char* button;
        std::string opens;
    };
    const Case cases[] = {
        {"PlatformButton", "platform " + seat->name},
        {"MomentumButton", "momentum " + seat->name},
        {"AdsButton", "advertising " + seat->parent->name},
        {"EndorsersButton", "endorsers " + seat->name},
        {"ResearchButton", "research " + seat->name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const TControl* button = ControlNamed(screen, c.button);
        ASSERT_NE(button, nullptr);
        recorder.opened.clear();
        ClickOn(screen, *button);
        EXPECT_EQ(recorder.opened, std::vector<std::string>{c.opens});
    }

    // Every other shown button that takes a click does its own work or carries a hover text that
    // says what it shows.
    for (const TControl* button : screen.AllControls()) {
        if (button->ShowHint || button->Cursor != crClickable) continue;  // off, or hover only
        SCOPED_TRACE(button->Name);
        EXPECT_TRUE(button->OnClick || !button->Hint.empty()) << "a click that does nothing and says nothing";
    }
    screen.Close();
}

TEST_F(RegionOpeners, TheProgramsRegionScreenOpensFurtherScreensThroughTheOpenerItIsHanded)
{
    // The program's factory shows the real region screen over the given owner; what that screen
    // opens goes to the opener the factory was handed, not to the factory.
    TPoliticalUnit* parent = main->session.game->root->GetSubUnit(0);
    ASSERT_NE(parent, nullptr);
    TRegionScreenOpener recorder;
    TScreenFactory program(*main);
    std::string seat;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* screen = dynamic_cast<TConstituencyForm*>(QApplication::activeModalWidget());
        if (!screen) {
            ADD_FAILURE() << "the region screen is not the modal window";
            if (auto* other = dynamic_cast<TForm*>(QApplication::activeModalWidget())) other->SetModalResult(2);
            return;
        }
        seat = screen->ShownRegion() ? screen->ShownRegion()->name : "";
        owner = screen->parentWidget();
        // A screen shown instead of recorded is closed again, so the test fails rather than waits.
        QTimer::singleShot(0, [screen] {
            auto* shown = dynamic_cast<TForm*>(QApplication::activeModalWidget());
            if (shown && shown != screen) shown->SetModalResult(2);
        });
        if (const TControl* platform = ControlNamed(*screen, "PlatformButton")) ClickOn(*screen, *platform);
        screen->doneImageClick();
    });
    program.OpenRegion(main.get(), main->state, recorder, parent, nullptr, nullptr);
    EXPECT_EQ(owner, main.get());
    EXPECT_FALSE(seat.empty());
    EXPECT_EQ(recorder.opened, std::vector<std::string>{"platform " + seat});
}
