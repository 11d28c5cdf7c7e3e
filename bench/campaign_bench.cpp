/**
 * @file A whole campaign of the generated 650-constituency, 6-party game, every player a computer:
 * from the first day to the end of election day through the turn flow; and the same on the
 * generated 2,000-constituency game, to show how a round grows with the country. The time is the
 * campaign's rounds alone (a new game is made outside it); the counters give the rounds and the
 * mean time of one. A third case runs the two in turn, pair by pair, for the ratio of their rounds.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

/** One campaign from a new game: its rounds' time and how many rounds it took. */
struct TCampaignRun {
    double seconds = 0.0;
    int rounds = 0;
};

TCampaignRun RunCampaign(const std::string& folder)
{
    TCountingHost host;
    auto game = NewComputerGame(host, folder);
    const auto start = std::chrono::steady_clock::now();
    game->NextPlayer();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(game->currentDate);
    return {elapsed.count(), host.passes - 1};
}

double MsPerRound(const TCampaignRun& run) { return run.rounds > 0 ? 1000.0 * run.seconds / run.rounds : 0.0; }

void WholeCampaign(benchmark::State& state, const std::string& folder)
{
    double seconds = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        const TCampaignRun run = RunCampaign(folder);
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        rounds += run.rounds;
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["ms_per_round"] = rounds > 0 ? 1000.0 * seconds / rounds : 0.0;
    state.SetLabel("ms per campaign");
}

/**
 * How a round grows with the country: each iteration runs a 650-seat campaign and then a
 * 2,000-seat one, and takes the ratio of their mean rounds. The pairs run in turn, so a machine
 * whose speed drifts (a shared virtual machine's does, by tens of per cent within minutes)
 * weighs alike on both sides of each ratio; the figure is the median ratio.
 */
void RoundGrowth(benchmark::State& state)
{
    std::vector<double> ratios;
    double small = 0.0;
    double large = 0.0;
    for (auto _ : state) {
        const TCampaignRun a = RunCampaign(HUSTINGS_GENERATED_SCENARIO);
        const TCampaignRun b = RunCampaign(HUSTINGS_GENERATED_SCENARIO_2000);
        state.SetIterationTime(a.seconds + b.seconds);
        const double msSmall = MsPerRound(a);
        const double msLarge = MsPerRound(b);
        small += msSmall;
        large += msLarge;
        if (msSmall > 0.0) ratios.push_back(msLarge / msSmall);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n == 0 ? 0.0 : n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    state.counters["ratio_2000_to_650"] = median;
    state.counters["ms_per_round_650"] = benchmark::Counter(small, benchmark::Counter::kAvgIterations);
    state.counters["ms_per_round_2000"] = benchmark::Counter(large, benchmark::Counter::kAvgIterations);
    state.SetLabel("ms per pair of campaigns");
}
BENCHMARK_CAPTURE(WholeCampaign, 650, std::string(HUSTINGS_GENERATED_SCENARIO))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(WholeCampaign, 2000, std::string(HUSTINGS_GENERATED_SCENARIO_2000))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(RoundGrowth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
