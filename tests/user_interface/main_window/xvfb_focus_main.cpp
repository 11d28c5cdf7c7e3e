/**
 * @file Run under an X server without a window manager by the focus test: the main window on
 * the shipped scenario's first turn, after a notice has taken the keys and gone; its crusaders
 * button and then the screen's close picture are clicked, F1 is pressed, and the help page must
 * open. Clicks and keys go through xdotool,
 * as a person's would. Exit code 0 when the help opened.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "data/game/scenario_data.h"
#include "fakes.h"
#include "helpers/edition.h"
#include "main_form_test_access.h"
#include "platform/files.h"
#include "platform/ui/application.h"
#include "support/recording_sink.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/screen_factory.h"
#include "user_interface/players/crusader_form.h"

namespace {

/** The program's screens, but no splash, a quick game of the shipped scenario and no daily pages. */
class TQuickGameScreens : public TScreenFactory {
public:
    using TScreenFactory::TScreenFactory;
    void RunIntro() override {}
    TStartScreenResult RunStartScreen() override
    {
        if (starts_++ > 0) return {};
        return StartShippedScenario(DefaultScenarioName, 1);
    }
    void OpenSpin(QWidget*, TMainScreenState&, TScreenOpener&, int) override {}
    void OpenTurnSummary(QWidget*, TMainScreenState&, TScreenOpener&) override {}

private:
    int starts_ = 0;
};

/** Runs xdotool to its end: the X server has the input before the script looks again. */
bool Xdotool(const QStringList& arguments)
{
    std::printf("xdotool %s\n", arguments.join(' ').toStdString().c_str());
    std::fflush(stdout);
    return QProcess::execute("xdotool", arguments) == 0;
}

bool ClickAt(QPoint global)
{
    return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

bool Exposed(const QWidget* window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir documents;
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    SetDocumentsFolder(documents.path().toStdString());
    TApplication application(argc, argv);
    TScopedRecordingSink messages;
    TScopedWebRecorder web;
    TScopedSoundRecorder sounds;  // a sound waited for on a machine without one would never end
    int result = 1;
    {
        TMainFormTestAccess main;
        main.UseScreens(std::make_unique<TQuickGameScreens>(main));
        if (!main.FormCreate()) {
            std::printf("FAILED: the main window finds no skin\n");
            return 1;
        }
        application.OnHelp = [&main] { return main.FormHelp(); };
        QTimer::singleShot(0, &main, [&main] { main.Show(); });

        // Each step waits for what the one before it brought about, looked at as events arrive.
        int step = 0;
        // The screen while it lives, and where it was, to tell it from the window that has the keys.
        QPointer<QWidget> screen;
        const QWidget* shownScreen = nullptr;
        QWidget notice(nullptr, Qt::Window | Qt::FramelessWindowHint);
        notice.setGeometry(0, 0, 60, 30);
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (step == 0 && !top && Exposed(&main) && QApplication::activeWindow() == &main) {
                // A notice of its own takes the keys and goes, as the turn's notices do: then no
                // window has them when the main window is clicked.
                notice.show();
                notice.activateWindow();
                step = 10;
            } else if (step == 10 && QApplication::activeWindow() == &notice) {
                notice.hide();
                step = 11;
            } else if (step == 11 && !QApplication::activeWindow()) {
                const TControl& button = main.Button(crusadersButton).control;
                step = ClickAt(main.mapToGlobal(QPoint(button.Left + button.Width / 2, button.Top + button.Height / 2)))
                           ? 1
                           : -1;
            } else if (step == 1 && dynamic_cast<TcrusaderForm*>(top) && Exposed(top) &&
                       QApplication::activeWindow() == top) {
                screen = top;
                shownScreen = top;
                const TImage& done = static_cast<TcrusaderForm*>(top)->doneImage;
                step = ClickAt(top->mapToGlobal(QPoint(done.Left + done.Width / 2, done.Top + done.Height / 2))) ? 2
                                                                                                                  : -1;
            } else if (step == 2 && !top && (!screen || !screen->isVisible()) &&
                       QApplication::activeWindow() != shownScreen) {
                // The screen has gone and the keyboard has left it: the key goes where it now is.
                step = Xdotool({"key", "F1"}) ? 3 : -1;
            } else if (step == 3 && !web->opened.empty()) {
                const bool help = web->opened.back().find(edition::HelpPage) != std::string::npos;
                std::printf("%s: F1 after the screen closed opened %s\n", help ? "ok" : "FAILED",
                            web->opened.back().c_str());
                result = help ? 0 : 1;
                application.exit(result);  // quit would ask the main window to close first
            }
            if (step < 0) {
                std::printf("FAILED: xdotool did not run\n");
                application.exit(result);
            }
        });
        script.start(5);
        // Only a step that never comes ends the run here.
        QTimer::singleShot(20000, &application, [&] {
            const auto name = [](QWidget* w) { return w ? typeid(*w).name() : "none"; };
            std::printf("FAILED: stuck at step %d (active window %s, modal %s, screen shown %d)\n", step,
                        name(QApplication::activeWindow()), name(QApplication::activeModalWidget()),
                        screen && screen->isVisible() ? 1 : 0);
            // A screen still open would run its loop again and again once the program quits.
            if (auto* open = dynamic_cast<TForm*>(QApplication::activeModalWidget())) open->SetModalResult(2);
            application.exit(result);
        });
        application.exec();
        application.OnHelp = nullptr;
    }
    ReleaseWindowKit();
    return result;
}
