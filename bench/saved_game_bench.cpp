/** @file Writing and reading the saved-game lines of a generated 650-constituency, 6-party game. */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

namespace {

const std::string Folder = HUSTINGS_GENERATED_SCENARIO;

/** The generated folder has no map flags; their reports would only slow the runs down. */
class TQuietSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string&, const std::string&) override {}
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
};

/** The game, set up on its first day, and a folder for its side files. */
struct TBenchGame {
    std::unique_ptr<TGameXml> game;
    std::string saveFile;
};

TBenchGame& Game()
{
    static TBenchGame bench = [] {
        SetMessageSink(std::make_unique<TQuietSink>());
        TBenchGame made;
        // A saved game only names scenarios under the program's scenarios folder, so the
        // generated one is copied under a program folder of the benchmark's own.
        std::string folder = "/tmp/hustings-saved-game-bench-XXXXXX";
        if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
        const std::string scenario = folder + "/scenarios/generated";
        std::filesystem::create_directories(scenario);
        std::filesystem::copy(Folder, scenario, std::filesystem::copy_options::recursive);
        SetProgramFolder(folder);
        made.game = CreateGameFromFolder(scenario);
        if (!made.game) throw std::runtime_error("the generated scenario is missing; build the benchmarks target");
        made.game->SetupFirstDay();
        made.saveFile = folder + "/bench.sav";
        // The copy and the side files are the benchmark's own: they go when it ends.
        static const std::string created = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(created, ignored);
        });
        return made;
    }();
    return bench;
}

void SaveGameLines(benchmark::State& state)
{
    TBenchGame& bench = Game();
    std::int64_t lines = 0;
    for (auto _ : state) {
        TStringList out;
        bench.game->SaveGame(out, bench.saveFile);
        lines += out.Count();
        benchmark::DoNotOptimize(out);
    }
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(SaveGameLines)->Unit(benchmark::kMillisecond);

void LoadGameLines(benchmark::State& state)
{
    TBenchGame& bench = Game();
    TStringList saved;
    bench.game->SaveGame(saved, bench.saveFile);
    std::int64_t lines = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<TGameXml>();
        fresh->LoadGame(saved, 0, bench.saveFile);
        lines += saved.Count();
        benchmark::DoNotOptimize(fresh);
    }
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(LoadGameLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
