/** @file The about box, the splash screen and the screen frame; each kit window is written to a PNG for review. */
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include "helpers/edition.h"
#include "kit_fixture.h"
#include "platform/files.h"
#include "qt_environment.h"
#include "user_interface/kit/about_form.h"
#include "user_interface/kit/intro_form.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/kit/web_pages.h"

namespace {

// Gives a test a public way to run the show handler without opening the window.
class TExposedAbout : public TaboutForm {
public:
    TExposedAbout() : TaboutForm(nullptr) {}
    void RunShowHandler() { FormShow(); }
};

}  // namespace

TEST_F(KitTest, AboutBoxRefusesToCloseUntilItsCloseImage)
{
    messages->answers = {};
    TaboutForm about(nullptr);
    int result = 0;
    // ShowModal blocks until the box is closed, so the checks are queued on a zero timer that
    // fires inside its event loop. The doneImageClick at the end is what lets ShowModal return.
    QTimer::singleShot(0, &about, [&] {
        EXPECT_FALSE(about.Close());  // the window-close key is refused
        // A close event sent straight to the widget is a second route besides Close(), and it has
        // to be refused as well.
        QCloseEvent event;
        QCoreApplication::sendEvent(&about, &event);
        EXPECT_FALSE(event.isAccepted());
        EXPECT_TRUE(about.IsShowingModal());
        about.doneImageClick();
    });
    result = about.ShowModal();
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.back().fileName, "sounds/form_close.wav");
    EXPECT_FALSE(sounds->played.back().wait);
}

TEST_F(KitTest, AboutBoxOpensItsPagesOnlyAfterYes)
{
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");  // where the pages are shipped
    TaboutForm about(nullptr);
    // The answers are used up in order: the first contact click is declined and opens nothing,
    // then the second contact click and the web-site click are accepted.
    messages->answers = {false, true, true};
    about.ContactImageClick();
    EXPECT_TRUE(web->opened.empty());
    about.ContactImageClick();
    about.URLButtonClick();
    ASSERT_EQ(web->opened.size(), 2u);
    EXPECT_EQ(web->opened[0], ProgramPageAddress(edition::ContactPage));
    EXPECT_EQ(web->opened[1], ProgramPageAddress(edition::WebSite));
    // The texts are counted from the end. With three questions asked, size - 3 is index 0, the
    // question that was declined.
    ASSERT_GE(messages->messages.size(), 3u);
    EXPECT_EQ(messages->messages[messages->messages.size() - 3].text,
              "You will now go to the Larkfield contact web-page through your default web-browser.");
    EXPECT_EQ(messages->messages.back().text,
              "You will now go to the Larkfield web-site through your default web-browser.");
    // The program folder is global state, so it is put back for the tests that run afterwards.
    SetProgramFolder("");
}

TEST_F(KitTest, AboutBoxTextsAndCloseImagePlacement)
{
    TExposedAbout about;
    about.RunShowHandler();
    EXPECT_EQ(about.Title, "About Hustings");
    EXPECT_EQ(about.ProductNameLabel.Caption(), edition::TitleSpaced);
    // 310 is the window's width. Both halves are rounded down separately, so a label 101 wide
    // would land at 155 - 50 = 105.
    EXPECT_EQ(about.ProductNameLabel.Left, 310 / 2 - about.ProductNameLabel.Width / 2);
    EXPECT_EQ(about.CopyrightLabel.Caption().rfind("\xC2\xA9 ", 0), 0u);
    EXPECT_EQ(about.doneImage.Left, 310 - 20 - about.doneImage.Width);
    EXPECT_EQ(about.doneImage.Top, 8);
    EXPECT_FALSE(about.CloseAllowed());
}

TEST_F(KitTest, SplashRunsTwoTicksWithTheDrumRollOrTwoSeconds)
{
    struct Case {
        bool sound;
        std::vector<int> sleeps;
        std::size_t sounds;
    };
    // With sound off, a 2000 ms wait comes before the final 1000 ms one. With sound on, the drum
    // roll is played with waiting and takes the place of the first wait.
    const Case cases[] = {{false, {2000, 1000}, 0}, {true, {1000}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound ? "sound on" : "sound off");
        // Both cases share the fixture's recorder, so the sounds of the previous case have to go
        // before counting.
        sounds->played.clear();
        WindowOptions().sound = c.sound;
        TintroForm splash(nullptr);
        std::vector<int> sleeps;
        bool hiddenBeforeLastWait = false;
        // Replacing the splash's wait records the lengths and keeps the test from really sleeping.
        splash.Sleep = [&](int ms) {
            sleeps.push_back(ms);
            // The 1000 ms wait is the last one, and the window must already be hidden when it
            // begins.
            if (ms == 1000) hiddenBeforeLastWait = splash.isHidden();
            // A click during the wait only quickens the timer; the ticks stay two.
            splash.FormClick();
        };
        EXPECT_EQ(splash.ShowModal(), 1);
        EXPECT_EQ(splash.Ticks(), 2);
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_TRUE(hiddenBeforeLastWait);
        ASSERT_EQ(sounds->played.size(), c.sounds);
        if (c.sounds) {
            EXPECT_EQ(sounds->played[0].fileName, "sounds/drum_roll.wav");
            EXPECT_TRUE(sounds->played[0].wait);
        }
    }
}

TEST_F(KitTest, KitWindowsAreWrittenForReview)
{
    // With the program's generated pictures beside the test build, the review shows the real skin.
    const std::string programFolder = std::string(HUSTINGS_PROGRAM_DIR) + "/";
    // Declared ahead of the windows so that it is destroyed after them, because the kit is given a
    // plain pointer to it.
    MainGraphics real(nullptr, nullptr);
    // When the frame picture is absent, the fixture's small tiles stay installed and the windows
    // are drawn with those.
    if (FileExists(programFolder + "graphics/general/frame.bmp")) {
        SetProgramFolder(programFolder);
        real.framePicture = std::make_unique<TBitmap>(LoadPictureOrBlank(programFolder + "graphics/general/frame.bmp"));
        real.backgroundPicture =
            std::make_unique<TBitmap>(LoadPictureOrBlank(programFolder + "graphics/general/background.bmp"));
        SetKitGraphics(&real);
    }
    TMessageForm message(nullptr);
    message.TitleLabel.SetCaption("Message");
    message.SetMessage("The Progressive Party has $ 250,000 to begin with. Good luck!", true);
    message.show();
    ProcessPendingEvents();
    const QImage messagePicture = message.grab().toImage();
    SaveReviewPicture(messagePicture, "message_window");
    EXPECT_EQ(FromQRgb(messagePicture.pixel(20, 37)), clNavy);  // the line around the inside
    message.hide();

    TStringList items(std::vector<std::string>{"Mara Ellison", "Tobias Wren", "Ines Calloway"});
    TloadForm list(nullptr);
    list.Prepare("Pick a Player", "Choose the target of the speech:", &items, true);
    list.Show();
    ProcessPendingEvents();
    SaveReviewPicture(list.grab().toImage(), "list_dialog");
    list.hide();

    TaboutForm about(nullptr);
    about.Show();
    ProcessPendingEvents();
    const QImage aboutPicture = about.grab().toImage();
    SaveReviewPicture(aboutPicture, "about_box");
    EXPECT_EQ(aboutPicture.size(), QSize(310, 445));
    about.doneImageClick();
    about.hide();

    TintroForm splash(nullptr);
    // The splash is painted straight into an image, so neither ShowModal nor its waits are needed
    // here.
    SaveReviewPicture(splash.PaintToImage(), "splash");
    SetProgramFolder("");
}
