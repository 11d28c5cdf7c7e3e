/**
 * @file A whole campaign of the generated 650-constituency, 6-party game, every player a computer:
 * from the first day to the end of election day through the turn flow; and the same on the
 * generated 2,000-constituency game, to show how a round grows with the country. The time is the
 * campaign's rounds alone (a new game is made outside it); the counters give the rounds and the
 * mean time of one.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/engine_host.h"
#include "generated_game.h"

namespace {

/** Counts the rounds: the turn flow shows its notice before each pass, one more than the rounds. */
class TCountingHost : public TEngineHost {
public:
    void ShowProcessingTurn(bool show) override
    {
        if (show) ++passes;
    }
    int passes = 0;
};

std::unique_ptr<TGameXml> NewComputerGame(TEngineHost& host, const std::string& folder)
{
    auto game = GeneratedGameOnFirstDay(folder);
    game->host = &host;
    for (const auto& player : game->players) {
        player->controller = TController::Computer;
        player->candidate->computerControlled = TController::Computer;
    }
    return game;
}

void WholeCampaign(benchmark::State& state, const std::string& folder)
{
    double seconds = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        TCountingHost host;
        auto game = NewComputerGame(host, folder);
        const auto start = std::chrono::steady_clock::now();
        game->NextPlayer();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        rounds += host.passes - 1;
        benchmark::DoNotOptimize(game->currentDate);
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["ms_per_round"] = rounds > 0 ? 1000.0 * seconds / rounds : 0.0;
    state.SetLabel("ms per campaign");
}
BENCHMARK_CAPTURE(WholeCampaign, 650, std::string(HUSTINGS_GENERATED_SCENARIO))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(WholeCampaign, 2000, std::string(HUSTINGS_GENERATED_SCENARIO_2000))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
