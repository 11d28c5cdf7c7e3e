/**
 * @file Election night on the generated 650-constituency, 6-party game: one tick of the count in
 * the middle of the night, and the whole night run to its end without its clock; ms per tick.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/election_night.h"
#include "generated_game.h"

namespace {

TGameXml& Game()
{
    static std::unique_ptr<TGameXml> game = GeneratedGameOnFirstDay();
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
