/**
 * @file The main screen as the player meets it: hover help and the map's previews, the view
 * buttons' clicks, the activity counts beside their cancel buttons, and a screen that shows what
 * an order or the 2PP view changed at once.
 */
#include <string>

#include <QApplication>
#include <QMouseEvent>

#include "data/entities/political_unit.h"
#include "main_window_fixture.h"
#include "platform/ui/colour.h"
#include "qt_environment.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/main_window/main_screen.h"

namespace {

QPoint CentreOf(const TControl& control)
{
    return {control.Left + control.Width / 2, control.Top + control.Height / 2};
}

void MoveMouse(TMainFormTestAccess& main, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &move);
}

void Click(TMainFormTestAccess& main, QPoint at)
{
    MoveMouse(main, at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&main, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&main, &release);
}

class ScreenRefreshTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        StartGame(1);
        main->session.hoverHelpOption = 1;
    }
    QImage Map() const { return main->panels.mapPicture.Image().copy(); }
    std::string Footer() const { return main->panels.Label(mlDisplayHelp).Caption(); }
};

}  // namespace

TEST_F(ScreenRefreshTest, TheFooterShowsTheHoveredButtonsHintAndTheMapPreviewsAHoveredView)
{
    const TControl& options = main->Button(optionsButton).control;
    ASSERT_FALSE(options.Hint.empty());
    MoveMouse(*main, CentreOf(options));
    EXPECT_EQ(main->state.helpText, options.Hint);
    EXPECT_NE(Footer().find(options.Hint), std::string::npos) << Footer();
    // Moving on within the button keeps the hint; leaving every button clears it.
    MoveMouse(*main, CentreOf(options) + QPoint(2, 1));
    EXPECT_EQ(main->state.helpText, options.Hint);
    MoveMouse(*main, {400, 20});
    EXPECT_EQ(main->state.helpText, "");
    EXPECT_EQ(Footer().find(options.Hint), std::string::npos);

    // In the normal view, resting on the ad view's button hides the candidates' markers at once.
    const QImage plain = Map();
    const TControl& ads = main->Button(adViewingModeButton).control;
    MoveMouse(*main, CentreOf(ads));
    EXPECT_EQ(main->state.helpText, main->state.adButtonHint);
    EXPECT_NE(Map(), plain);
    EXPECT_TRUE(ScreenIsCurrent(*main));
    MoveMouse(*main, {400, 20});
    EXPECT_EQ(Map(), plain);

    main->session.hoverHelpOption = 0;
    MoveMouse(*main, CentreOf(options));
    EXPECT_EQ(main->state.helpText, "");
    MoveMouse(*main, CentreOf(ads));
    EXPECT_EQ(Map(), plain);
}

TEST_F(ScreenRefreshTest, AViewButtonsClickNeverReachesTheMapUnderIt)
{
    TPoliticalUnit* region = main->session.game->root->GetSubUnit(0);
    const TMapPoint fill = region->description->GetMapPoint(0);
    Click(*main, {MainMapRect.Left + fill.x, MainMapRect.Top + fill.y});
    ASSERT_EQ(main->state.selectedRegion, region);
    const QImage normal = Map();

    const TControl& ads = main->Button(adViewingModeButton).control;
    Click(*main, CentreOf(ads));
    EXPECT_EQ(main->state.viewingMode, TViewingMode::Ads);
    EXPECT_EQ(main->state.selectedRegion, region);
    EXPECT_NE(Map(), normal);  // drawn in the new view at once
    Click(*main, CentreOf(ads));
    EXPECT_EQ(main->state.viewingMode, TViewingMode::Normal);
    EXPECT_EQ(main->state.selectedRegion, region);
    EXPECT_TRUE(screens->opened.empty());
    MoveMouse(*main, {400, 20});
    EXPECT_EQ(Map(), normal);
}

TEST_F(ScreenRefreshTest, TheActivityCountsStandClearOfTheCancelButtons)
{
    main->LeaderActivityButtonClick();
    main->BarnstormButtonClick();
    main->BarnstormButtonClick();
    main->RallyButtonClick();
    main->renderMainScreen();
    const QImage& screen = main->BackBuffer().Image();
    SaveReviewPicture(screen, "main_window_activities");
    const struct {
        TMainButtonId activity, cancel;
        const char* count;
    } cases[] = {{BarnstormButton, BarnstormCancelButton, "x2"}, {RallyButton, RallyCancelButton, "Yes"}};
    for (const auto& c : cases) {
        const TControl& cancel = main->Button(c.cancel).control;
        EXPECT_FALSE(cancel.ShowHint) << c.count;  // shown
        // Every pixel of the count, drawn alone, is on the screen, and none lies under the cancel button.
        TBitmap alone(800, 600, clBlack);
        DrawControlCaption(alone, StripCaptionPlace(main->Button(c.activity).control.BoundsRect()), c.count, true);
        int pixels = 0;
        for (int y = 0; y < alone.Height(); ++y)
            for (int x = 0; x < alone.Width(); ++x) {
                if (FromQRgb(alone.Image().pixel(x, y)) != clWhite) continue;
                ++pixels;
                EXPECT_EQ(FromQRgb(screen.pixel(x, y)), clWhite) << c.count << " at " << x << "," << y;
                EXPECT_FALSE(x >= cancel.Left && x < cancel.Left + cancel.Width && y >= cancel.Top &&
                             y < cancel.Top + cancel.Height)
                    << c.count << " at " << x << "," << y;
            }
        EXPECT_GT(pixels, 0) << c.count;
    }
}

TEST_F(ScreenRefreshTest, TheScreenTakesTheFiguresOfThe2ppViewAtOnceWhereverItIsSwitched)
{
    ASSERT_TRUE(main->session.game->settings.preferences);
    // The region and strategy screens switch it over the main window, which shows it behind them.
    for (const bool preferential : {true, false, true}) {
        main->state.preferentialView = preferential;
        main->Screens().PreferentialViewChanged(main.get(), main->state, main->Screens());
        EXPECT_TRUE(ScreenIsCurrent(*main)) << preferential;
    }
    for (int click = 0; click < 2; ++click) {
        main->WestmereButtonClick();
        EXPECT_TRUE(ScreenIsCurrent(*main)) << click;
    }
    EXPECT_TRUE(main->state.preferentialView);
}
