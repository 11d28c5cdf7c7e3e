/** @file The main window at its key states, written to PNG files for review; the hand-over marker by its pixels. */
#include "main_window_fixture.h"
#include "platform/ui/colour.h"
#include "qt_environment.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/options_form.h"

TEST_F(MainWindowTest, HandOverMarkerCoversTheRightEdgeWhileItIsUp)
{
    StartGame(2);
    main->renderMainScreen();
    const QImage turnStart = main->BackBuffer().Image().copy();
    SaveReviewPicture(turnStart, "main_window_turn_start");

    main->nextPlayerShape.ShowHint = false;
    main->renderMainScreen();
    const QImage handOver = main->BackBuffer().Image().copy();
    SaveReviewPicture(handOver, "main_window_hand_over");
    EXPECT_EQ(FromQRgb(handOver.pixel(790, 100)), clNavy);
    EXPECT_EQ(FromQRgb(handOver.pixel(782, 100)), clBlue);  // the outline
    EXPECT_EQ(handOver.pixel(700, 100), turnStart.pixel(700, 100));
    EXPECT_EQ(handOver.pixel(790, 520), turnStart.pixel(790, 520));  // below the marker's bottom at 507
    main->nextPlayerShape.ShowHint = true;
}

TEST_F(MainWindowTest, OptionsWindowAndStatusBoxForReview)
{
    StartGame(1);
    ToptionsForm options(main.get(), main.get());
    options.Show();
    ProcessEventsFor(20);
    const QImage picture = options.grab().toImage();
    SaveReviewPicture(picture, "options_window");
    EXPECT_EQ(picture.size(), QSize(276, 373));
    options.hide();

    main->ShowProcessingTurn(true);
    ASSERT_TRUE(main->statusBox);
    EXPECT_EQ(main->statusBox->MessageLabel().text().toStdString().rfind("Processing turn ... ", 0), 0u);
    ProcessEventsFor(20);
    SaveReviewPicture(main->statusBox->grab().toImage(), "status_message");
    main->hideStatusMessage();
    EXPECT_FALSE(main->statusBox);
}
