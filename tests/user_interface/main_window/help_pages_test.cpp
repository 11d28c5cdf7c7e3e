/** @file Every way to the help, updates and contact pages opens a page shipped in the program folder. */
#include <functional>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "helpers/edition.h"
#include "main_window_fixture.h"
#include "support/temp_folder.h"
#include "user_interface/kit/about_form.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/setup/start_form.h"

namespace {

/** The path of the local file a file address names, or empty. */
std::string LocalFile(const std::string& address)
{
    // A web address such as one starting with https is not a local file and gives an empty string,
    // so the path comparison in the test below fails for it instead of matching by accident.
    const QUrl url(QString::fromStdString(address));
    return url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
}

}  // namespace

// Each case runs one handler against the recording opener, then checks the address handed over,
// the path it names, that the file exists on disk, and that no failure message was shown.
TEST_F(MainWindowTest, EveryHelpEntryPointOpensAPageShippedInTheProgramFolder)
{
    // The start screen opens through the main window's screens, as in the program.
    TstartForm start(nullptr, main->state, *screens);
    TaboutForm about(nullptr);
    // A plain window that stands in for whichever program window is active when F1 is pressed.
    TForm front(nullptr, 200, 100);
    struct Case {
        const char* name;
        // The lambdas capture the forms by reference, so they may run only while those locals
        // live, as they do in the loop below.
        std::function<void()> open;
        // Relative to the program folder.
        const char* page;
    };
    const Case cases[] = {
        {"the help button", [&] { main->helpButtonClick(); }, edition::HelpPage},
        {"F1 over one of the program's windows",
         [&] {
             front.show();
             QApplication::setActiveWindow(&front);
             main->FormHelp();
             // The active window is application-wide, so it is cleared before the window hides and
             // the later cases start without it.
             QApplication::setActiveWindow(nullptr);
             front.hide();
         },
         edition::HelpPage},
        {"the options window's Help", [&] { screens->optionsResults = {orHelp}; main->optionsButtonClick(); },
         edition::HelpPage},
        {"the options window's Online Help",
         [&] { screens->optionsResults = {orOnlineHelp}; main->optionsButtonClick(); }, edition::HelpPage},
        {"the start screen's help", [&] { start.helpButtonClick(); }, edition::HelpPage},
        {"the start screen's options' Help", [&] { screens->optionsResults = {orHelp}; start.optionsButtonClick(); },
         edition::HelpPage},
        {"the start screen's updates", [&] { start.UpdateButtonClick(); }, edition::UpdatesPage},
        {"the start screen's contact line", [&] { start.ContactImageClick(); }, edition::ContactPage},
        {"the about box's contact line", [&] { about.ContactImageClick(); }, edition::ContactPage},
        {"the about box's web site", [&] { about.URLButtonClick(); }, edition::WebSite},
    };
    // The path taken from an address is absolute, so the folder is made absolute too. The slash
    // joins it to the relative page: "/x/program" and "help/help.html" give
    // "/x/program/help/help.html".
    const std::string programFolder = QFileInfo(QString(HUSTINGS_PROGRAM_DIR)).absoluteFilePath().toStdString() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recorders are emptied for each case; otherwise the second case would find two
        // addresses and fail.
        web->opened.clear();
        messages->messages.clear();
        messages->answers = {true};  // the updates and the about box ask first
        c.open();
        // Comparing the whole list also catches a page opened twice. A mismatch ends the test,
        // because the next line reads the first entry.
        ASSERT_EQ(web->opened, (std::vector<std::string>{ProgramPageAddress(c.page)}));
        const std::string file = LocalFile(web->opened[0]);
        EXPECT_EQ(file, programFolder + c.page);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(file)).isFile()) << file << " is not in the program folder";
        // Other messages, such as a question asked first, are allowed.
        for (const TRecordedMessage& m : messages->messages)
            EXPECT_EQ(m.text.find("could not be opened"), std::string::npos) << m.text;
    }
}

TEST_F(MainWindowTest, WithoutABrowserTheMessageWindowNamesTheHelpPagesFile)
{
    // The desktop's own opener: on the offscreen platform, as on a machine without a desktop or a
    // browser, nothing can show the page.
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "a desktop might open a real browser";
    // The call returns the opener it replaces, which is held here so that it can be put back.
    std::unique_ptr<TWebOpener> recorder = SetWebOpener(nullptr);
    main->helpButtonClick();
    // Put back before the checks, since a failed ASSERT returns at once and would skip it.
    SetWebOpener(std::move(recorder));

    const std::string file = QFileInfo(QString(HUSTINGS_PROGRAM_DIR)).absoluteFilePath().toStdString() + "/" +
                             edition::HelpPage;
    ASSERT_EQ(messages->messages.size(), 2u);
    EXPECT_EQ(messages->messages[0].text, "You will now go to the latest online help through your default web-browser.");
    EXPECT_EQ(messages->messages[1].kind, TRecordedMessage::Kind::Game) << "the program's own message window";
    EXPECT_EQ(messages->messages[1].text,
              "The page could not be opened in a web browser. You can open it yourself: it is the file " + file + ".");
}

TEST_F(MainWindowTest, AHelpPageMissingFromTheProgramFolderIsNamedAsMissing)
{
    // A program folder whose help page is gone; the window was built from the real one.
    TTempFolder program;
    // With only the contact page written, the help directory exists and just the help page is
    // absent.
    program.Write("help/contact.html", "<html></html>");
    SetProgramFolder(program.Path());
    web->opened.clear();
    messages->messages.clear();
    TForm front(nullptr, 200, 100);
    front.show();
    QApplication::setActiveWindow(&front);
    main->FormHelp();
    QApplication::setActiveWindow(nullptr);
    front.hide();
    // Restored before the checks, so a failed ASSERT cannot leave later tests pointing at the
    // temporary folder.
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");

    EXPECT_TRUE(web->opened.empty()) << "nothing is handed to a browser";
    ASSERT_EQ(messages->messages.size(), 2u);
    EXPECT_EQ(messages->messages[1].kind, TRecordedMessage::Kind::Game) << "the program's own message window";
    EXPECT_EQ(messages->messages[1].text,
              "The page help/help.html is missing from the game's folder " + program.Path() + "/.");
}
