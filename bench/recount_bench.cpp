/**
 * @file The daily recount of the whole country (momentum effects, race figures, seats) and one poll
 * snapshot, on a country built in code: 12 regions, 6 parties of one candidate each, and 65, 650
 * or 6500 fundamental units. The complexity fit shows the cost growing with units x candidates.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "platform/random_source.h"

namespace {

// Builds a country in memory, without scenario files, and times the recount and the poll on it.
// BuildCountry makes the issues first, then the tree of nation, regions and units, then the
// parties with their leaders and players, and last the races and voters, which need both units and
// leaders. Races are then gathered upwards and counted once, so a benchmark starts from a counted
// country. Each benchmark builds its own country outside the timed loop and reports units times
// parties as the size for the linear fit.
constexpr int Regions = 12;
constexpr int PartyCount = 6;

// Units, parties and players are built with the address of game, so it must stay where it is; the
// country is therefore held by pointer and handed on without moving the game.
struct TCountry {
    TGameXml game;
    int units = 0;
};

std::unique_ptr<TIssue> MakeIssue(const std::string& id, double weight)
{
    auto issue = std::make_unique<TIssue>();
    issue->id = id;
    issue->type = TIssueType::Policy;
    issue->weight = weight;
    issue->positionValue = 4.0;
    return issue;
}

std::unique_ptr<TCountry> BuildCountry(int units)
{
    // A fixed seed makes the voter blocks and momentum the same each time a country of a given
    // size is built.
    Randomize(7);
    auto country = std::make_unique<TCountry>();
    country->units = units;
    TGameXml& game = country->game;
    game.settings.tieMargin = 2;
    for (const char* id : {"taxes", "health", "schools"}) game.issues.push_back(MakeIssue(id, 1.0));

    game.root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    TPoliticalUnit* root = game.root.get();
    root->SetKind(TUnitKind::Aggregate);
    std::vector<TPoliticalUnit*> regions;
    for (int r = 0; r < Regions; ++r) {
        auto region = std::make_unique<TPoliticalUnit>(&game, "Region " + std::to_string(r), root);
        region->SetKind(TUnitKind::Aggregate);
        regions.push_back(root->AddSubUnit(std::move(region)));
    }
    for (int u = 0; u < units; ++u) {
        // Units are dealt to the regions in turn, so region sizes differ by at most one: with 65
        // units, regions 0 to 4 get six each and the other seven get five.
        TPoliticalUnit* region = regions[static_cast<std::size_t>(u % Regions)];
        auto leaf = std::make_unique<TPoliticalUnit>(&game, "Unit " + std::to_string(u), region);
        // Weights run 1, 2, 3 and round again by unit number, so unit 4 gets 2.0 for each issue.
        for (const auto& issue : game.issues) leaf->issues->AddIssue(MakeIssue(issue->id, 1.0 + u % 3));
        leaf->description->population = 50000;
        region->AddSubUnit(std::move(leaf));
    }
    for (const auto& issue : game.issues) root->issues->AddIssue(MakeIssue(issue->id, 2.0));

    game.parties = std::make_unique<TParties>(&game, 101, 101);
    for (int p = 0; p < PartyCount; ++p) {
        auto party = std::make_unique<TParty>(&game);
        party->id = "P" + std::to_string(p);
        // The plain pointer is taken before the move, because the party is still needed to set its
        // index and to link its leader.
        TParty* added = party.get();
        added->index = game.parties->AddParty(std::move(party));
        auto player = std::make_unique<TPlayer>(&game, 0, 0, 5, TDifficulty::Medium, 1, game.issues);
        player->index = p;
        auto leader = std::make_unique<TLeader>(root, game.issues, 0);
        leader->name = "Leader " + std::to_string(p);
        leader->party = added;
        leader->player = player.get();
        for (const auto& issue : game.issues) {
            auto plank = std::make_unique<TIssue>();
            plank->Assign(*issue);
            // Each party takes one position on all issues, from 1 for the first party to 6 for the
            // last, so no two leaders share a platform.
            plank->position = 1 + p;
            leader->AddPlatformIssue(std::move(plank));
        }
        // The party keeps only a plain pointer to the leader; the player owns it from the next
        // line on.
        added->candidates.push_back(leader.get());
        player->candidate = std::move(leader);
        game.players.push_back(std::move(player));
    }
    // Waits until each leader is in place with a full platform.
    game.UpdateLeaderDistances();

    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        auto race = std::make_unique<TElectionEvent>(leaf, TRaceType::General);
        race->seats->seatTotal = 1;
        for (const auto& party : game.parties->parties)
            race->ballot->AddEntry(party.get(), "", true, party->id, "1", "", "", "", "", "");
        leaf->AddRace(std::move(race));
        for (const auto& player : game.players) {
            TLeader* leader = player->candidate.get();
            // Each leader gets one block of voters in each unit for every kind from vcCommitted to
            // vcUndecided, so the work per unit grows with the number of candidates.
            for (int kind = vcCommitted; kind <= vcUndecided; ++kind) {
                auto block = std::make_unique<TPerson>();
                block->candidate = leader;
                block->party = leader->party;
                block->kind = static_cast<TVoteColumn>(kind);
                block->size = 1000.0 + random(5000);
                leaf->people->AddPerson(std::move(block));
            }
            // Dividing by 10.0 keeps the tenths: a draw of 0 gives -2.0, 25 gives 0.5 and 40 gives
            // 2.0.
            leaf->issues->SetLocalMomentum(leader, (random(41) - 20) / 10.0);
        }
        leaf->people->UpdateTotal();
    }
    // Regions go before the root, so the races of its direct sub-units exist when its own are
    // built.
    for (TPoliticalUnit* region : regions) region->BuildAggregateRaces();
    root->BuildAggregateRaces();
    root->CalcRacePercentages();
    root->CalcRaceSeats();
    return country;
}

void BM_DailyRecount(benchmark::State& state)
{
    const auto country = BuildCountry(static_cast<int>(state.range(0)));
    TPoliticalUnit& root = *country->game.root;
    for (auto _ : state) {
        // Nothing is reset between passes, so each one works on the figures the last one left.
        root.DoMomentumEffects(1.0);
        root.CalcRacePercentages();
        root.CalcRaceSeats();
        benchmark::ClobberMemory();
    }
    // The size for the fit is units times parties: 390, 3900 and 39000 for the three arguments.
    state.SetComplexityN(state.range(0) * PartyCount);
    state.counters["units"] = static_cast<double>(country->units);
    state.counters["unit_candidates"] = static_cast<double>(country->units * PartyCount);
}

void BM_PollSnapshot(benchmark::State& state)
{
    const auto country = BuildCountry(static_cast<int>(state.range(0)));
    // One poll object serves all the passes, so making it is not part of the measured time.
    TPollData poll(&country->game, nullptr);
    for (auto _ : state) {
        country->game.ComputePollSeats(&poll, 3, nullptr);
        benchmark::DoNotOptimize(poll.FindSeats(nullptr));
    }
    state.SetComplexityN(state.range(0) * PartyCount);
    state.counters["units"] = static_cast<double>(country->units);
    state.counters["unit_candidates"] = static_cast<double>(country->units * PartyCount);
}

}  // namespace

BENCHMARK(BM_DailyRecount)->Arg(65)->Arg(650)->Arg(6500)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PollSnapshot)->Arg(65)->Arg(650)->Arg(6500)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
