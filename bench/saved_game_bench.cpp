/**
 * @file Saving and loading a generated 650-constituency, 6-party game as the game does it: the
 * saved-game file with the players' poll-history files beside it, written and read back whole.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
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

void SaveGameFile(benchmark::State& state)
{
    TBenchGame& bench = Game();
    for (auto _ : state) {
        // A save that fails would time nothing worth having: stop the run (and its test).
        if (!WriteSavedGameFile(*bench.game, bench.saveFile)) throw std::runtime_error("the game was not saved");
    }
    TStringList saved;
    saved.LoadFromFile(bench.saveFile);
    state.counters["lines"] = saved.Count();
}
BENCHMARK(SaveGameFile)->Unit(benchmark::kMillisecond);

void LoadGameFile(benchmark::State& state)
{
    TBenchGame& bench = Game();
    if (!WriteSavedGameFile(*bench.game, bench.saveFile)) throw std::runtime_error("the game was not saved");
    for (auto _ : state) {
        auto loaded = ReadSavedGameFile(bench.saveFile);
        if (!loaded) throw std::runtime_error("the saved game did not load");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(LoadGameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
