/**
 * @file A turn as played: the main window shown offscreen, a hot-seat game with two people of the
 * shipped scenario and of the generated 650-seat country, from the end of a turn
 * (`doneButtonClick`) to the first paint of the next
 * player's screen, with autosave on and off. The hand-over from the first person to the second
 * runs no round; the one back to the first runs the round and starts the next day. The windows
 * that open for the player (the newspaper, the turn summary, messages) are answered at once, as
 * the tests answer them; the status box, the autosave, the round, the panels and the paints are
 * the program's own, and so are the sounds; one case starts from a click on the done button
 * instead, with its click sound on and off. ms from the end of the turn to the paint, as the
 * median and the 90th percentile of the turns run, and in "whole" the ms until the end of the
 * turn has returned and the window has nothing left to do.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "main_form_test_access.h"
#include "user_interface/main_window/screen_factory.h"

namespace {

/** Messages answered at once: OK for a box, No for a question. */
class TAnsweringSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string&, const std::string&) override {}
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
};

/** The countries the turns are played in. */
enum class TCountry { Shipped, Generated650 };

/** The program's screens, but a new hot-seat game from the start screen and the player's windows closed at once. */
class TBenchScreens : public TScreenFactory {
public:
    TBenchScreens(TmainForm& window, TCountry country) : TScreenFactory(window), country_(country) {}
    void RunIntro() override {}
    TStartScreenResult RunStartScreen() override
    {
        if (country_ == TCountry::Generated650) return StartScenarioFolder(HUSTINGS_GENERATED_SCENARIO, 2);
        return StartShippedScenario(DefaultScenarioName, 2);
    }
    void OpenElectionNight(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenTurnSummary(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenSpin(QWidget*, TMainScreenState&, TScreenOpener&, int) override {}

private:
    TCountry country_;
};

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/**
 * Closes each modal window as it comes up (the new-endorsers notice, for one) and keeps the time
 * such windows were open, so that it is left out of the turn's figure.
 */
class TModalAnswerer : public QObject {
public:
    TClock::duration open{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* form = dynamic_cast<TForm*>(watched);
        if (form && form->isWindow() && form->windowModality() != Qt::NonModal) {
            if (event->type() == QEvent::Show) {
                shownAt_ = TClock::now();
                QTimer::singleShot(0, form, [form] { form->SetModalResult(mrOk); });
            } else if (event->type() == QEvent::Hide) {
                open += TClock::now() - shownAt_;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TClock::time_point shownAt_;
};

/** The figure that the given share of the figures does not exceed (they are reordered). */
double Percentile(std::vector<double>& figures, double share)
{
    if (figures.empty()) return 0;
    const auto at = figures.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(figures.size() - 1));
    std::nth_element(figures.begin(), at, figures.end());
    return *at;
}

/** The main window, noting when it first paints a screen composed for the player it waits for. */
class TTimedWindow : public TMainFormTestAccess {
public:
    const TPlayer* awaited = nullptr;
    TClock::time_point paintedAt;
    /** The modal windows' open time up to the paint. */
    TClock::duration windowsBeforePaint{};
    TModalAnswerer* answerer = nullptr;
    bool painted = false;

    void paintPanels(TBitmap& target) override
    {
        TmainForm::paintPanels(target);
        composedFor_ = state.displayedPlayer;
    }

protected:
    void FormPaint(TCanvas& canvas) override
    {
        TmainForm::FormPaint(canvas);
        if (!painted && awaited && composedFor_ == awaited) {
            painted = true;
            paintedAt = TClock::now();
            if (answerer) windowsBeforePaint = answerer->open;
        }
    }

private:
    const TPlayer* composedFor_ = nullptr;
};

class TBenchGame {
public:
    explicit TBenchGame(TCountry country_) : country(country_)
    {
        SetDocumentsFolder(documents_.path().toStdString());
        QApplication::instance()->installEventFilter(&answerer_);
        window.answerer = &answerer_;
        window.UseScreens(std::make_unique<TBenchScreens>(window, country));
        ok = window.FormCreate();
        if (!ok) return;
        window.readOptionsFile();
        NewGame();
    }
    ~TBenchGame()
    {
        QApplication::instance()->removeEventFilter(&answerer_);
        SetDocumentsFolder(std::nullopt);
    }

    /** A new game when the campaign nears its end, so every timed turn is a plain day. */
    void NewGame()
    {
        window.runStartScreen();
        ok = window.session.game && window.session.game->currentPlayer && window.isVisible();
    }
    bool NearTheEnd() const
    {
        const TGameXml* game = window.session.game.get();
        return !game || game->currentDate >= IncDay(game->settings.electionDay, -2);
    }

    /** One end of turn; ms to the next player's first paint, and ms until it has all been done. */
    struct TTimes {
        double toPaint = -1;
        double whole = 0;
    };
    TTimes EndTurn(bool byClick = false)
    {
        TGameXml& game = *window.session.game;
        const int next = (game.currentPlayerIndex + 1) % 2;
        window.awaited = game.getPlayer(next);
        window.painted = false;
        answerer_.open = {};
        const TControl& done = window.Button(doneButton).control;
        const QPointF middle(done.Left + done.Width / 2, done.Top + done.Height / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, window.mapToGlobal(middle), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        const auto start = TClock::now();
        if (byClick) QApplication::sendEvent(&window, &release);
        else window.doneButtonClick();
        QApplication::processEvents();
        const auto end = TClock::now();
        TTimes times;
        if (window.painted) times.toPaint = Ms(window.paintedAt - start - window.windowsBeforePaint);
        times.whole = Ms(end - start - answerer_.open);
        return times;
    }

    TCountry country;
    TTimedWindow window;
    bool ok = false;

private:
    QTemporaryDir documents_;
    TModalAnswerer answerer_;
};

/** The game of the run, one country at a time (they share the documents folder); it goes before the application object does. */
std::unique_ptr<TBenchGame>& TheGame()
{
    static std::unique_ptr<TBenchGame> game;
    return game;
}

TBenchGame& Game(TCountry country)
{
    if (TheGame() && TheGame()->country != country) TheGame().reset();
    if (!TheGame()) TheGame() = std::make_unique<TBenchGame>(country);
    return *TheGame();
}

/**
 * Times the hand-over to the second person (round false) or the round and the hand-over back
 * (true); by a click on the done button, which plays the click sound to its end first when the
 * sound is on, or from the end of the turn itself.
 */
void EndOfTurn(benchmark::State& state, TCountry country, bool round, bool autosave, bool byClick = false,
               bool sound = true)
{
    TBenchGame& bench = Game(country);
    if (!bench.ok) {
        state.SkipWithError("the hot-seat game did not start");
        return;
    }
    bench.window.session.autosaveOption = autosave;
    bench.window.session.soundOption = sound ? 1 : 0;
    std::vector<double> toPaint;
    std::vector<double> whole;
    for (auto _ : state) {
        if (bench.NearTheEnd()) bench.NewGame();
        // The untimed half of the day: the other person's end of turn.
        const bool roundComes = bench.window.session.game->currentPlayerIndex == 1;
        if (roundComes != round) bench.EndTurn();
        // A person takes seconds over a turn, time enough for the disk to take the last autosave.
        bench.window.session.FinishAutosave();
        const TBenchGame::TTimes times = bench.EndTurn(byClick);
        if (times.toPaint < 0) {
            state.SkipWithError("the next player's screen was never painted");
            break;
        }
        state.SetIterationTime(times.toPaint / 1000.0);
        toPaint.push_back(times.toPaint);
        whole.push_back(times.whole);
    }
    state.counters["median_ms"] = Percentile(toPaint, 0.5);
    state.counters["p90_ms"] = Percentile(toPaint, 0.9);
    state.counters["whole_median_ms"] = Percentile(whole, 0.5);
}

void BM_HandOver(benchmark::State& state, TCountry country) { EndOfTurn(state, country, false, state.range(0) != 0); }
void BM_RoundAndHandOver(benchmark::State& state, TCountry country)
{
    EndOfTurn(state, country, true, state.range(0) != 0);
}
void BM_HandOverByClick(benchmark::State& state)
{
    EndOfTurn(state, TCountry::Shipped, false, true, true, state.range(0) != 0);
}

}  // namespace

// The shipped country's cases first, then the generated one's: one game is kept at a time.
BENCHMARK_CAPTURE(BM_HandOver, shipped, TCountry::Shipped)
    ->ArgName("autosave")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundAndHandOver, shipped, TCountry::Shipped)
    ->ArgName("autosave")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
// With the autosave on; the click sound lasts 60 ms.
BENCHMARK(BM_HandOverByClick)->ArgName("sound")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandOver, seats650, TCountry::Generated650)
    ->ArgName("autosave")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundAndHandOver, seats650, TCountry::Generated650)
    ->ArgName("autosave")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SetMessageSink(std::make_unique<TAnsweringSink>());
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheGame().reset();
    return 0;
}
