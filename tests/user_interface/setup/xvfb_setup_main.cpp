/**
 * @file Run under an X server by the set-up test: the program's main window as the program
 * starts it, clicked through the start screen, the scenario selection (two people, one
 * computer) and the leader selection to the first turn. Exit code 0 when all held.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/ui/form.h"
#include "platform/ui/application.h"
#include "user_interface/kit/intro_form.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/regions/spin_meisters_form.h"
#include "user_interface/results/turn_summary_form.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/start_form.h"

namespace {

int failures = 0;

void Check(bool condition, const std::string& what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!condition) ++failures;
}

void ClickNow(QWidget& window, QPoint local)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

/**
 * The windows whose click has not been answered yet: posted and waiting, or being handled (a
 * handler may open other windows, or let timers run while it loads). The script never clicks a
 * window again before it has answered, as a person cannot click through a busy window.
 */
std::vector<QPointer<QWidget>> clicksInFlight;

bool ClickInFlight(const QWidget* window)
{
    return std::any_of(clicksInFlight.begin(), clicksInFlight.end(),
                       [window](const QPointer<QWidget>& w) { return w.data() == window; });
}

/**
 * A press and a release at a point of the window, as the mouse gives them. They are posted, so
 * the window a click opens runs its modal loop outside the script's own timer. A click reaches
 * the window only while it is still the one on top: sent events pass a modal window by.
 */
void Click(QWidget& target, QPoint local)
{
    QPointer<QWidget> window(&target);
    clicksInFlight.push_back(window);
    QTimer::singleShot(0, [window, local] {
        if (window && QApplication::activeModalWidget() == window.data()) ClickNow(*window, local);
        const auto answered = std::find(clicksInFlight.begin(), clicksInFlight.end(), window);
        if (answered != clicksInFlight.end()) clicksInFlight.erase(answered);
    });
}

QPoint Centre(int left, int top, int width, int height) { return {left + width / 2, top + height / 2}; }

/** What the script has done so far. */
struct TScript {
    int startClicks = 0;
    int selectionSteps = 0;
    int leaderClicks = 0;
    int messages = 0;
    bool done = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir documents;
    SetProgramFolder(HUSTINGS_PROGRAM_DIR);
    SetDocumentsFolder(documents.path().toStdString());
    TApplication application(argc, argv);
    InstallWindowSinks();
    TScript script;
    {
        TmainForm main;
        Check(main.FormCreate(), "the main window finds its skin");
        main.OnClosed = [&application] { application.quit(); };

        // One step every 150 ms, on whatever modal window is on top, as a person would click.
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && ClickInFlight(top)) return;
            // A window that has given its answer is closing: the next one is not up yet.
            if (auto* form = dynamic_cast<TForm*>(top); form && form->ModalResult() != 0) return;
            static QWidget* seen = nullptr;
            if (top != seen) {
                seen = top;
                std::printf("on top: %s (game %d, shown %d)\n", top ? typeid(*top).name() : "nothing",
                            main.session.gameStarted ? 1 : 0, main.isVisible() ? 1 : 0);
                std::fflush(stdout);
            }
            if (auto* intro = dynamic_cast<TintroForm*>(top)) {
                Click(*intro, QPoint(intro->width() / 2, intro->height() / 2));
            } else if (auto* start = dynamic_cast<TstartForm*>(top)) {
                ++script.startClicks;
                Click(*start, Centre(30, 448, 137, 23));  // new game
            } else if (auto* selection = dynamic_cast<TselectScenarioForm*>(top)) {
                // The shipped scenario's four parties: person, computer, computer, computer.
                const QPoint clicksInOrder[] = {Centre(261, 511, 32, 32), Centre(261, 511, 32, 32), Centre(501, 511, 32, 32),
                                        Centre(692, 170, 32, 32)};
                if (script.selectionSteps < 4) Click(*selection, clicksInOrder[script.selectionSteps++]);
            } else if (auto* leaders = dynamic_cast<TselectPlayerForm*>(top)) {
                ++script.leaderClicks;
                Click(*leaders, Centre(692, 170, 32, 32));  // next
            } else if (auto* page = dynamic_cast<TspinMeistersForm*>(top)) {
                page->SetModalResult(1);  // the day's news, read
            } else if (auto* summary = dynamic_cast<TturnSummaryForm*>(top)) {
                summary->SetModalResult(1);  // the day's report, read
            } else if (auto* message = dynamic_cast<TMessageForm*>(top)) {
                ++script.messages;
                std::printf("message: %s\n", message->MessageLabel().text().toStdString().c_str());
                QPointer<TMessageForm> shown(message);
                QTimer::singleShot(0, [shown] {
                    if (!shown) return;
                    if (shown->OkButton->isVisible()) {
                        shown->OkButtonClick();
                    } else {
                        shown->YesButtonClick();
                    }
                });
            } else if (auto* box = dynamic_cast<QMessageBox*>(top)) {
                ++script.messages;
                std::printf("box: %s\n", box->text().toStdString().c_str());
                QPointer<QMessageBox> shown(box);
                QTimer::singleShot(0, [shown] {
                    if (shown) shown->accept();
                });
            } else if (!top && main.session.gameStarted && main.isVisible()) {
                steps.stop();
                script.done = true;
                TGameXml* game = main.session.game.get();
                Check(game != nullptr, "a game was made");
                if (game) {
                    int people = 0;
                    for (int i = 0; i < game->GetPlayerCount(); ++i) {
                        people += game->getPlayer(i)->controller == TController::Human ? 1 : 0;
                    }
                    Check(game->GetPlayerCount() == 3, "three players: " + std::to_string(game->GetPlayerCount()));
                    Check(people == 2, "two of them people: " + std::to_string(people));
                    Check(game->currentPlayer && game->currentPlayer->controller == TController::Human, "a person's turn first");
                }
                main.session.gameStarted = false;  // leave without the closing question
                application.quit();
            }
        });
        QTimer::singleShot(0, &main, [&main, &steps] {
            steps.start(150);
            main.Show();
        });
        QTimer::singleShot(45000, &application, [] {
            // A window the script does not know is waiting for an answer.
            std::printf("FAILED: the first turn did not begin in time\n");
            std::fflush(stdout);
            std::_Exit(1);
        });
        application.exec();
        steps.stop();

        Check(script.done, "the first turn began");
        Check(script.startClicks == 1, "one click on new game");
        Check(script.leaderClicks == 3, "one click on next for each playing party");
    }
    ReleaseWindowKit();
    return failures == 0 && script.done ? 0 : 1;
}
