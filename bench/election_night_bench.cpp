/**
 * @file Election night on the generated 650-constituency, 6-party game: one tick of the count in
 * the middle of the night, and the whole night run to its end without its clock; ms per tick.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "platform/random_source.h"
#include "platform/sinks.h"

namespace {

/** The generated folder has no map flags; their reports would only slow the runs down. */
class TQuietSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string&, const std::string&) override {}
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
};

TGameXml& Game()
{
    static std::unique_ptr<TGameXml> game = [] {
        SetMessageSink(std::make_unique<TQuietSink>());
        Randomize(650);
        auto made = CreateGameFromFolder(HUSTINGS_GENERATED_SCENARIO);
        if (!made) throw std::runtime_error("the generated scenario is missing; build the benchmarks target");
        made->SetupFirstDay();
        return made;
    }();
    return *game;
}

void OneTick(benchmark::State& state)
{
    TGameXml& game = Game();
    auto night = std::make_unique<TElectionNight>(game);
    night->InitElectionNight();
    for (auto _ : state) {
        // A new night once this one is over, out of the measured time.
        if (night->CountComplete()) {
            state.PauseTiming();
            night = std::make_unique<TElectionNight>(game);
            night->InitElectionNight();
            state.ResumeTiming();
        }
        night->Tick();
    }
    state.SetLabel("ms per tick");
}
BENCHMARK(OneTick)->Unit(benchmark::kMillisecond);

void WholeNight(benchmark::State& state)
{
    TGameXml& game = Game();
    int ticks = 0;
    for (auto _ : state) {
        TElectionNight night(game);
        night.InitElectionNight();
        ticks = night.RunToEnd();
        benchmark::DoNotOptimize(night.GoverningPlayer());
    }
    state.counters["ticks"] = ticks;
    state.SetLabel("ms per night");
}
BENCHMARK(WholeNight)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
