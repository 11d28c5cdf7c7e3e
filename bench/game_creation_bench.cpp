/**
 * @file Making a game from a generated scenario of 650 constituencies and 6 parties, against parsing
 * its files; then the game with its first day, and the first day alone, beside the game's creation;
 * and making games of 100 to 400 parties and of 10,000 to 50,000 constituencies, with how their
 * time grows with the country; and a game of 1,000 parties (500 constituencies) made and played to its first day.
 */
#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "growth.h"
#include "platform/files.h"
#include "platform/sinks.h"

namespace {

// The build writes these scenarios with the generator (see bench/CMakeLists.txt).
const std::string Folder = HUSTINGS_GENERATED_SCENARIO;
std::string GrownFolder(int units, int parties)
{
    return std::string(HUSTINGS_BENCH_SCENARIOS) + "/generated_" + std::to_string(units) + "_" +
           std::to_string(parties);
}

/** Pictures the bench folder lacks (the map flags) would be reported every time: keep quiet. */
class TQuietSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string& text, const std::string&) override { last = text; }
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
    std::string last;
};

TQuietSink* InstallQuietSink()
{
    static TQuietSink* sink = [] {
        auto owned = std::make_unique<TQuietSink>();
        TQuietSink* raw = owned.get();
        SetMessageSink(std::move(owned));
        return raw;
    }();
    return sink;
}

const std::vector<std::string>& FileBytes()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> bytes;
        for (const auto document : TScenarioData::LoadOrder()) {
            const std::optional<std::string> text = ReadFileBytes(Folder + "/" + TScenarioData::FileName(document));
            if (!text) throw std::runtime_error("the generated scenario is missing; build the benchmarks target");
            bytes.push_back(*text);
        }
        return bytes;
    }();
    return files;
}

void BareParse(benchmark::State& state)
{
    const auto& files = FileBytes();
    for (auto _ : state) {
        for (const std::string& text : files) {
            XML_Parser parser = XML_ParserCreate("UTF-8");
            const XML_Status status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
            XML_ParserFree(parser);
            if (status != XML_STATUS_OK) state.SkipWithError("a generated file is not well-formed");
        }
    }
}

void XmlTrees(benchmark::State& state)
{
    for (auto _ : state) {
        TScenarioData documents(Folder);
        benchmark::DoNotOptimize(documents.GetPartiesRoot());
    }
}

void CreateGame(benchmark::State& state)
{
    TQuietSink* sink = InstallQuietSink();
    for (auto _ : state) {
        auto game = CreateGameFromFolder(Folder);
        if (!game) {
            state.SkipWithError(("no game: " + sink->last).c_str());
            break;
        }
        benchmark::DoNotOptimize(game->GetPlayerCount());
    }
}

void CreateGameAndFirstDay(benchmark::State& state)
{
    InstallQuietSink();
    for (auto _ : state) {
        auto game = CreateGameFromFolder(Folder);
        if (!game) {
            state.SkipWithError("no game");
            break;
        }
        game->SetupFirstDay();
    }
}

/** The first day on its own: the game is made, and released, outside the timed part. */
void FirstDayOnly(benchmark::State& state)
{
    InstallQuietSink();
    for (auto _ : state) {
        state.PauseTiming();
        auto game = CreateGameFromFolder(Folder);
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError("no game");
            break;
        }
        game->SetupFirstDay();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

/** A new game of a grown country, timed with how it grows beside the family's smaller case. */
void CreateGrownGame(benchmark::State& state, const std::string& family, int size, const std::string& folder)
{
    TQuietSink* sink = InstallQuietSink();
    const TGrowthClock clock(family, size);
    for (auto _ : state) {
        auto game = CreateGameFromFolder(folder);
        if (!game) {
            state.SkipWithError(("no game: " + sink->last).c_str());
            return;
        }
        benchmark::DoNotOptimize(game->GetPlayerCount());
    }
    clock.Report(state);
}

/** 650 constituencies, as many parties as the argument, each a player. */
void CreatePlayers(benchmark::State& state)
{
    const int parties = static_cast<int>(state.range(0));
    CreateGrownGame(state, "players", parties, GrownFolder(650, parties));
}

/** 6 parties, as many single-seat constituencies as the argument. */
void CreateSeats(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    CreateGrownGame(state, "seats", seats, GrownFolder(seats, 6));
}

/**
 * 500 constituencies and as many parties as the argument (the percentages file of 650 seats and
 * 1,000 parties is larger than the readers take): the game made and its first day set up.
 */
void CreateAndFirstDayOfParties(benchmark::State& state)
{
    TQuietSink* sink = InstallQuietSink();
    const int parties = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto game = CreateGameFromFolder(GrownFolder(500, parties));
        if (!game) {
            state.SkipWithError(("no game: " + sink->last).c_str());
            return;
        }
        game->SetupFirstDay();
        benchmark::DoNotOptimize(game->GetPlayerCount());
    }
}

}  // namespace

BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlTrees)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGame)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGameAndFirstDay)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDayOnly)->Unit(benchmark::kMillisecond);
// The sizes run in ascending order, so each case's growth is read against the one before it.
BENCHMARK(CreatePlayers)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateSeats)->Arg(10000)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);
// One game is enough to tell a minute from an hour.
BENCHMARK(CreateAndFirstDayOfParties)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
