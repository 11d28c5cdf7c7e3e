/** @file One whole round of the generated 650-constituency, 6-party game, every player a computer. */
#include <benchmark/benchmark.h>

#include <memory>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "generated_game.h"

namespace {

// Builds one game on the first call, hands all its players to the computer and keeps it for the
// whole run, while the benchmark plays its rounds one after another.
TGameXml& Game()
{
    static std::unique_ptr<TGameXml> game = [] {
        auto made = GeneratedGameOnFirstDay();
        for (const auto& player : made->players) {
            player->controller = TController::Computer;
            player->candidate->computerControlled = TController::Computer;
        }
        return made;
    }();
    return *game;
}

void WholeRound(benchmark::State& state)
{
    TGameXml& game = Game();
    // Each pass plays on from the state the last one left.
    for (auto _ : state) game.ProcessEndOfRoundServer();
    state.SetLabel("ms per round");
}
BENCHMARK(WholeRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
