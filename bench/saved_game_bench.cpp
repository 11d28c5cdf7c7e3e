/**
 * @file Saving and loading a generated 650-constituency, 6-party game as the game does it: the
 * saved-game file with the players' poll-history files beside it, written and read back whole;
 * and saving and loading games of 100 to 400 parties and of 10,000 to 50,000 constituencies, with
 * how their time grows with the country.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "growth.h"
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

/**
 * A program folder of the benchmark's own: a saved game only names scenarios under the program's
 * scenarios folder, so the generated ones are copied under it. It goes when the benchmark ends.
 */
const std::string& ProgramFolder()
{
    static const std::string made = [] {
        SetMessageSink(std::make_unique<TQuietSink>());
        std::string folder = "/tmp/hustings-saved-game-bench-XXXXXX";
        if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
        SetProgramFolder(folder);
        return folder;
    }();
    static const bool removed = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ProgramFolder(), ignored);
        });
        return true;
    }();
    (void)removed;
    return made;
}

/** The game, set up on its first day, and a file for it with its side files. */
struct TBenchGame {
    std::unique_ptr<TGameXml> game;
    std::string saveFile;
};

/**
 * A new game of a generated scenario, copied under the program folder by that name, on its first
 * day when asked.
 */
TBenchGame MakeGame(const std::string& generated, const std::string& name, bool firstDay)
{
    const std::string scenario = ProgramFolder() + "/scenarios/" + name;
    std::filesystem::create_directories(scenario);
    std::filesystem::copy(generated, scenario, std::filesystem::copy_options::recursive);
    TBenchGame made;
    made.game = CreateGameFromFolder(scenario);
    if (!made.game) throw std::runtime_error("the generated scenario is missing; build the benchmarks target");
    if (firstDay) made.game->SetupFirstDay();
    made.saveFile = ProgramFolder() + "/" + name + ".sav";
    return made;
}

TBenchGame& Game()
{
    static TBenchGame bench = MakeGame(Folder, "generated", true);
    return bench;
}

/**
 * The new game of a grown country, made once and kept until another is asked for (one at a time:
 * the largest take gigabytes). It is saved new, before its first day: each player's first poll
 * holds every candidate in every seat, so a save of the first day grows with the square of the
 * parties whatever the writer does.
 */
TBenchGame& GrownGame(int units, int parties)
{
    static std::pair<int, int> held{0, 0};
    static TBenchGame bench;
    if (held != std::pair{units, parties} || !bench.game) {
        bench = {};
        const std::string name = "generated_" + std::to_string(units) + "_" + std::to_string(parties);
        if (!std::filesystem::exists(ProgramFolder() + "/scenarios/" + name))
            bench = MakeGame(std::string(HUSTINGS_BENCH_SCENARIOS) + "/" + name, name, false);
        else {
            bench.game = CreateGameFromFolder(ProgramFolder() + "/scenarios/" + name);
            bench.saveFile = ProgramFolder() + "/" + name + ".sav";
        }
        held = {units, parties};
    }
    return bench;
}

/** The saved game of a grown country, written once; the game itself is not kept. */
const std::string& GrownSave(int units, int parties)
{
    static std::map<std::pair<int, int>, std::string> saves;
    std::string& save = saves[{units, parties}];
    if (save.empty()) {
        TBenchGame& bench = GrownGame(units, parties);
        if (!WriteSavedGameFile(*bench.game, bench.saveFile)) throw std::runtime_error("the game was not saved");
        save = bench.saveFile;
        bench = {};
    }
    return save;
}

/**
 * Saving a grown game, timed with how it grows beside the family's smaller case. The game is made
 * by the caller, so that a profile of this function alone (callgrind's --toggle-collect) counts the
 * saves and nothing else; the same holds of LoadGrownGame.
 */
void SaveGrownGame(benchmark::State& state, const std::string& family, TBenchGame& bench, int size)
{
    const TGrowthClock clock(family, size);
    for (auto _ : state) {
        if (!WriteSavedGameFile(*bench.game, bench.saveFile)) throw std::runtime_error("the game was not saved");
    }
    clock.Report(state);
}

/** Loading a grown game, timed with how it grows beside the family's smaller case. */
void LoadGrownGame(benchmark::State& state, const std::string& family, int size, const std::string& saveFile)
{
    const TGrowthClock clock(family, size);
    for (auto _ : state) {
        auto loaded = ReadSavedGameFile(saveFile);
        if (!loaded) throw std::runtime_error("the saved game did not load");
        benchmark::DoNotOptimize(loaded);
    }
    clock.Report(state);
    // The file's own growth, beside the time's: relations and flows grow with the square of the parties.
    std::ifstream saved(saveFile, std::ios::binary);
    state.counters["lines"] = static_cast<double>(
        std::count(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>(), '\n'));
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

/** 650 constituencies, as many parties as the argument, each a player. */
void LoadPlayers(benchmark::State& state)
{
    const int parties = static_cast<int>(state.range(0));
    const std::string& save = GrownSave(650, parties);
    LoadGrownGame(state, "players", parties, save);
}

/** 6 parties, as many single-seat constituencies as the argument. */
void LoadSeats(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    const std::string& save = GrownSave(seats, 6);
    LoadGrownGame(state, "seats", seats, save);
}

/** 650 constituencies, as many parties as the argument, each a player. */
void SavePlayers(benchmark::State& state)
{
    const int parties = static_cast<int>(state.range(0));
    SaveGrownGame(state, "save players", GrownGame(650, parties), parties);
}

/** 6 parties, as many single-seat constituencies as the argument. */
void SaveSeats(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    SaveGrownGame(state, "save seats", GrownGame(seats, 6), seats);
}

// The sizes run in ascending order, so each case's growth is read against the one before it.
BENCHMARK(SavePlayers)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSeats)->Arg(10000)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPlayers)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSeats)->Arg(10000)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
