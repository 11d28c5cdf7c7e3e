/** @file One whole round of the generated 650-constituency, 6-party game, every player a computer. */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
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
        for (const auto& player : made->players) {
            player->controller = 1;
            player->candidate->computerControlled = 1;
        }
        return made;
    }();
    return *game;
}

void WholeRound(benchmark::State& state)
{
    TGameXml& game = Game();
    for (auto _ : state) game.ProcessEndOfRoundServer();
    state.SetLabel("ms per round");
}
BENCHMARK(WholeRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
