/** @file Regional issue levels and positions, and what the strategies make of the regions. */
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "data/activities/electoral_strategy.h"
#include "data/entities/leader.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "helpers/number_helpers.h"
#include "platform/random_source.h"
#include "engine/region_leads.h"
#include "platform/string_list.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

class Regions : public ::testing::Test {
protected:
    void SetUp() override { world.GiveCampaign(); }
    TGameXml& game() { return world.game; }
    TTestWorld world;
};

TEST_F(Regions, IssueLevelsRiseWithProgressAndDecayToLevelOne)
{
    struct Case {
        double level, progress;
        int amount;
        double newLevel, newProgress;
    };
    for (const Case c : {Case{1, 99.9, 1, 2, 0.9}, Case{4, 99.9, -1, 4, 100}, Case{2, 50, -3, 2, 53}}) {
        TIssue entry;
        entry.weight = c.level;
        entry.levelProgress = c.progress;
        game().AddIssueLevelProgress(&entry, c.amount);
        EXPECT_DOUBLE_EQ(entry.weight, c.newLevel);
        EXPECT_NEAR(entry.levelProgress, c.newProgress, 1e-9);
    }

    TIssue* fading = TTestWorld::SetRegionalIssue(world.n1, "taxes", 2.0, 4.0, {});
    fading->levelProgress = 0.32;
    TIssue* floor = TTestWorld::SetRegionalIssue(world.n2, "taxes", 1.0, 4.0, {});
    floor->levelProgress = 0.01;
    for (int day = 1; day <= 6; ++day) game().DecayRegionalIssueLevels();
    EXPECT_DOUBLE_EQ(fading->weight, 2.0);
    game().DecayRegionalIssueLevels();
    EXPECT_DOUBLE_EQ(fading->weight, 1.0);
    EXPECT_NEAR(fading->levelProgress, 99.97, 1e-9);
    EXPECT_DOUBLE_EQ(floor->weight, 1.0);
    EXPECT_DOUBLE_EQ(floor->levelProgress, 0.0);
}

// The day's momentum decay entry by entry, each number asked of its issue at every player's
// place: the twin world's way.
void DecayEntryByEntry(TGameXml& game)
{
    const double step = 1.0 / (game.daysPerRound > 0 ? game.daysPerRound : 1);
    for (int k = 0; k < game.root->GetLeafUnitCount(); ++k) {
        const auto& entries = game.root->GetLeafUnit(k)->issues->entries;
        for (int i = 0; i < game.GetPlayerCount(); ++i) {
            for (const auto& entry : entries) {
                if (i >= entry->GetMomentumCount()) continue;
                const double m = entry->GetMomentumAt(i);
                if (m > 0.0 && RandomChance(game.settings.momentumDecayChancePerDay)) entry->SetMomentumAt(i, m - step);
                else if (m < 0.0 && RandomChance(game.settings.momentumDecayChancePerDay))
                    entry->SetMomentumAt(i, m + step);
            }
        }
    }
}

// The regions' and the nation's issue centres issue by issue, each leaf's entry found by the
// text of its id: the twin world's way.
void CentresEntryByEntry(TGameXml& game)
{
    std::vector<TPoliticalUnit*> units;
    for (const auto& sub : game.root->subUnits) units.push_back(sub.get());
    units.push_back(game.root.get());
    for (TPoliticalUnit* unit : units) {
        const double population = unit->description->population;
        if (population <= 0.0 || unit->GetLeafUnitCount() == 0) continue;
        for (const auto& entry : unit->issues->entries) {
            double weight = 0.0;
            double level = 0.0;
            for (int k = 0; k < unit->GetLeafUnitCount(); ++k) {
                const TPoliticalUnit* leaf = unit->GetLeafUnit(k);
                const TIssue* leafEntry = leaf->issues->FindIssue(entry->id.Text());
                if (!leafEntry) continue;
                weight += leafEntry->weight * leaf->description->population;
                level += leafEntry->levelProgress * leaf->description->population;
            }
            entry->SetWeight(weight / population);
            entry->levelProgress = level / population;
        }
    }
}

// Every issue figure of every unit, as bits (-0 is not 0).
std::vector<std::uint64_t> IssueFigureBits(TTestWorld& world)
{
    std::vector<TPoliticalUnit*> units;
    world.root->CollectUnits(units);
    std::vector<std::uint64_t> bits;
    for (const TPoliticalUnit* unit : units) {
        for (const auto& entry : unit->issues->entries) {
            bits.push_back(std::bit_cast<std::uint64_t>(entry->weight));
            bits.push_back(std::bit_cast<std::uint64_t>(entry->levelProgress));
            for (int i = 0; i < entry->GetMomentumCount(); ++i)
                bits.push_back(std::bit_cast<std::uint64_t>(entry->GetMomentumAt(i)));
            bits.push_back(~std::uint64_t{0});
        }
    }
    return bits;
}

// Two worlds set alike and changed alike: one runs the day's decay and the centres, the other
// the entry-by-entry way, from the same draws; every figure must keep its bits.
TEST(RegionalIssues, DecayAndCentresMatchTheEntryByEntryWayToTheBit)
{
    const double momenta[] = {0.7, -1.3, 0.0, -0.0, 2.0, 1.0 / 3.0, -2.0};
    const auto setUp = [&](TTestWorld& w) {
        w.game.settings.momentumDecayChancePerDay = 50;
        w.game.daysPerRound = 3;
        w.n1->description->population = 20011;
        w.south->description->population = 949989;
        std::vector<TPoliticalUnit*> units;
        w.root->CollectUnits(units);
        int n = 0;
        for (TPoliticalUnit* unit : units) {
            for (const auto& entry : unit->issues->entries) {
                ++n;
                entry->weight = 1.0 + n % 4 + 0.1 * n;
                entry->levelProgress = 3.7 * n;
                for (TLeader* leader : {w.ann, w.cy, w.bob})
                    entry->SetOrAddLeaderMomentum(leader, momenta[(n + leader->player->index * 3) % 7]);
            }
        }
        // A list shorter than the players: only Ann's figure.
        w.n2->issues->GetIssue(2)->momentum.Clear();
        w.n2->issues->GetIssue(2)->SetOrAddLeaderMomentum(w.ann, -0.4);
    };
    const std::vector<std::pair<const char*, std::function<void(TTestWorld&)>>> steps = {
        {"as set", [](TTestWorld&) {}},
        {"a leaf's entries reordered", [](TTestWorld& w) { std::swap(w.n1->issues->entries[0], w.n1->issues->entries[2]); }},
        {"a leaf without an issue", [](TTestWorld& w) { w.south->issues->entries.pop_back(); }},
        {"a leaf's id rewritten to repeat another", [](TTestWorld& w) { w.n2->issues->entries[1]->id = "taxes"; }},
        {"a region listing an issue twice",
         [](TTestWorld& w) {
             TTestWorld::AddRegionalIssue(w.north, "health", TIssueType::Policy, 2.0, 4.0, {w.ann});
         }},
        {"the nation's id rewritten to one no leaf has", [](TTestWorld& w) { w.root->issues->entries[0]->id = "economy"; }},
        {"the leaf's id back as it was", [](TTestWorld& w) { w.n2->issues->entries[1]->id = "health"; }},
    };
    TTestWorld daily;
    TTestWorld twin;
    setUp(daily);
    setUp(twin);
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change(daily);
        change(twin);
        Randomize(29);
        daily.game.DriftRegionalIssuePositions();
        daily.game.UpdateRegionalIssueCentres();
        const int nextDaily = random(1 << 30);
        Randomize(29);
        DecayEntryByEntry(twin.game);
        CentresEntryByEntry(twin.game);
        EXPECT_EQ(random(1 << 30), nextDaily) << "the same draws taken";
        EXPECT_EQ(IssueFigureBits(twin), IssueFigureBits(daily));
    }
}

TEST_F(Regions, APartysRegionalPositionLeansOneStepTowardTheCentre)
{
    auto plank = std::make_unique<TIssue>();
    plank->id = "taxes";
    TIssue* national = plank.get();
    world.blue->AddIssue(std::move(plank));
    TIssue* centre = TTestWorld::SetRegionalIssue(world.n1, "taxes", 1.0, 4.0, {});
    TIssue* taxes = game().FindIssue("taxes");
    struct Case {
        double position, regionCentre, expected;
    };
    for (const Case c : {Case{1, 2, 1}, Case{7, 6, 7}, Case{4, 4, 4}, Case{4, 2, 3}, Case{4, 6, 5}, Case{3, 3.9, 2}}) {
        national->positionValue = c.position;
        centre->positionValue = c.regionCentre;
        EXPECT_DOUBLE_EQ(game().GetPartyRegionalPosition(world.blue, world.n1, taxes, false), c.expected)
            << c.position << " at centre " << c.regionCentre;
    }
    // The country as a whole takes the national line (3), though its centre of 2 would move it.
    TTestWorld::SetRegionalIssue(world.root, "taxes", 1.0, 2.0, {});
    EXPECT_DOUBLE_EQ(game().GetPartyRegionalPosition(world.blue, world.root, taxes, false), 3);
}

TEST_F(Regions, WithinAnOpenPrimaryAPlankIsJudgedAgainstThePartyLine)
{
    game().primariesOn = true;
    auto party = std::make_unique<TIssue>();
    party->id = "taxes";
    party->positionValue = 2;
    world.blue->AddIssue(std::move(party));
    TTestWorld::SetRegionalIssue(world.n1, "taxes", 1.0, 6.0, {});
    for (TLeader* leader : {world.ann, world.bob}) leader->FindPlatformIssue("taxes")->position = 2;
    TIssue* taxes = game().FindIssue("taxes");
    TPlayer* ann = world.ann->player;
    // Against the region's centre 6 a position of 2 is far off; against blue's regional line (3) it is close.
    EXPECT_EQ(game().CalcIssueAppeal(world.n1, ann, ann, taxes), -2);
    EXPECT_EQ(game().CalcIssuePlatformScore(world.n1, ann, ann, taxes), 0);
    EXPECT_EQ(game().CalcIssuePositionScore(world.n1, ann, nullptr, taxes), 0);
    // Attacking another party's candidate is judged by the region, and a settled nomination too.
    EXPECT_EQ(game().CalcIssuePositionScore(world.n1, ann, world.bob->player, taxes), 2);
    world.blue->nominationSettled = true;
    EXPECT_EQ(game().CalcIssuePositionScore(world.n1, ann, ann, taxes), -2);
}

TEST_F(Regions, AnIssuesStrengthScoreIsTheCandidatesOwnOrAgainstARival)
{
    TIssue* honesty = world.honesty;
    // Every candidate holds an entry for each attribute already; raise two of them.
    world.ann->AddIssueStrength("honesty", 3 - world.ann->GetIssueStrength("honesty"));
    world.bob->AddIssueStrength("honesty", 2 - world.bob->GetIssueStrength("honesty"));
    ASSERT_EQ(world.ann->GetIssueStrength("honesty"), 3);
    TPlayer* ann = world.ann->player;
    TPlayer* bob = world.bob->player;
    EXPECT_EQ(game().CalcIssueStrengthScore(ann, nullptr, honesty), 3);
    EXPECT_EQ(game().CalcIssueStrengthScore(ann, ann, honesty), 3);
    EXPECT_EQ(game().CalcIssueStrengthScore(ann, bob, honesty), -2);
    EXPECT_EQ(game().CalcIssueStrengthScore(ann, bob, nullptr), 0);
    EXPECT_EQ(game().CalcIssueStrengthScore(nullptr, bob, honesty), 0);
}

class Strategy : public Regions {
protected:
    void SetUp() override
    {
        Regions::SetUp();
        // Blue is off the ballot in South: Ann's regions are N1 and N2.
        TTestWorld::GeneralEntry(world.south, world.blue)->onBallot = false;
    }
    TPlayer* Ann() const { return world.ann->player; }
    TElectoralStrategy* AnnStrategy() const { return world.ann->player->strategy1.get(); }
    /** Ann's general poll with blue's and red's shares in N1 and N2; every general race holds one seat. */
    void PollLeads(double n1Lead, double n2Lead)
    {
        std::vector<TSeats*> results;
        for (auto [leaf, lead] : {std::pair{world.n1, n1Lead}, std::pair{world.n2, n2Lead}}) {
            TSeats& seats = *leaf->FindRace(nullptr)->seats;
            seats.seatTotal = 1;
            seats.figures->Clear();
            seats.figures->AddVotes(50 + lead / 2, world.ann, 0, true, -1, true);
            seats.figures->AddVotes(50 - lead / 2, world.bob, 0, true, -1, true);
            results.push_back(&seats);
        }
        Ann()->generalPoll->TakeSnapshot(results);
    }
    std::vector<bool> Flags() const
    {
        return {AnnStrategy()->GetUnitFlag(world.n1), AnnStrategy()->GetUnitFlag(world.n2)};
    }
};

TEST_F(Strategy, AFlaggedRegionIsWorthMostWhenTheRaceIsClose)
{
    struct Case {
        double lead;
        int value;
    };
    for (const Case c : {Case{20, 1}, Case{10, 1}, Case{9, 30}, Case{5, 50}, Case{4, 60}, Case{0, 100}, Case{-4, 60},
                         Case{-5, 50}, Case{-20, 50}}) {
        PollLeads(c.lead, 0);
        EXPECT_EQ(game().CalcGeneralRegionValue(world.n1, Ann(), AnnStrategy()), c.value) << c.lead;
    }
    // An unflagged region is worth nothing to the strategy.
    PollLeads(0, 0);
    EXPECT_EQ(game().CalcSeatEquivalent(world.n1, Ann(), AnnStrategy()), 0);
    AnnStrategy()->SetUnitFlag(world.n1, true);
    EXPECT_EQ(game().CalcSeatEquivalent(world.n1, Ann(), AnnStrategy()), 100);
}

TEST_F(Strategy, TargetsAreTheBestRegionsUntilTheSeatsAreReachedThenThoseWithinTheBar)
{
    struct Case {
        double n1Lead, n2Lead;
        int target;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {10, -20, 1, {true, false}},
        {10, -20, 2, {true, true}},
        {10, -3, 1, {true, true}},
        {-20, 10, 1, {false, true}},
    };
    for (const Case& c : cases) {
        PollLeads(c.n1Lead, c.n2Lead);
        AnnStrategy()->ClearUnitFlags();
        game().MarkGeneralTargets(AnnStrategy(), Ann(), Ann()->generalPoll.get(), c.target);
        EXPECT_EQ(Flags(), c.flags) << c.n1Lead << " / " << c.n2Lead << " for " << c.target;
    }
    // A region where the party is not on the ballot is never a target.
    TTestWorld::GeneralEntry(world.n2, world.blue)->onBallot = false;
    PollLeads(10, -3);
    AnnStrategy()->ClearUnitFlags();
    game().MarkGeneralTargets(AnnStrategy(), Ann(), Ann()->generalPoll.get(), 2);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false}));
}

TEST_F(Strategy, LeadsKeptForAStrategyUpdateAreWhatThePollsSay)
{
    PollLeads(7, -3);
    const int valueWithout = game().CalcGeneralRegionValue(world.n1, Ann(), AnnStrategy());
    game().MarkGeneralTargets(AnnStrategy(), Ann(), Ann()->generalPoll.get(), 1);
    const std::vector<bool> flagsWithout = Flags();

    TRegionLeads leads(game());
    ASSERT_EQ(TRegionLeads::For(game()), &leads);
    for (int twice = 0; twice < 2; ++twice)
        for (const TPlayer* player : {Ann(), world.bob->player})
            for (TParty* party : {world.blue, world.red})
                for (const TPoliticalUnit* region : {world.n1, world.n2, world.south, world.north, world.root}) {
                    const TPollData& poll = *player->generalPoll;
                    EXPECT_EQ(leads.Lead(poll, party, region), poll.GetPartyLeadOverRival(party, region))
                        << region->name;
                }
    EXPECT_EQ(game().CalcGeneralRegionValue(world.n1, Ann(), AnnStrategy()), valueWithout);
    AnnStrategy()->ClearUnitFlags();
    game().MarkGeneralTargets(AnnStrategy(), Ann(), Ann()->generalPoll.get(), 1);
    EXPECT_EQ(Flags(), flagsWithout);
}

// A lead read in one pass over a seat's figures is what the ranking of the parties gives, to
// the bit: sums added in the column's order against the party's candidates' order, a candidate
// listed twice, ties for first and for second, a lone party, nothing counted, a NaN.
TEST_F(Strategy, APartysLeadReadInOnePassIsTheRankingsOwn)
{
    const auto addParty = [&](const char* id) {
        auto party = std::make_unique<TParty>(&game());
        party->id = id;
        TParty* added = party.get();
        added->index = game().parties->AddParty(std::move(party));
        return added;
    };
    TParty* green = addParty("green");
    TParty* gold = addParty("gold");
    TLeader* gil = world.AddCandidate(green, "Gil", "Grey");
    TLeader* hal = world.AddCandidate(gold, "Hal", "Hart");
    TLeader* dee = world.AddCandidate(world.blue, "Dee", "Dunn");
    TLeader* ann = world.ann;
    TLeader* cy = world.cy;
    TLeader* bob = world.bob;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::pair<TLeader*, double>> column;
        double columnSum;
    };
    const Case cases[] = {
        {"blue ahead", {{ann, 30}, {bob, 20}, {gil, 10}}, 60},
        {"red ahead of blue's two", {{ann, 0.1}, {bob, 0.35}, {cy, 0.2}, {gil, 0.05}}, 0.7},
        // Blue's ranking sum is 0.6, its candidates' sum 0.6000000000000001.
        {"blue's sums differ by their order", {{dee, 0.3}, {cy, 0.2}, {ann, 0.1}, {gil, 0.6}}, 1.2},
        {"blue's order against a close green", {{dee, 0.3}, {cy, 0.2}, {ann, 0.1}, {gil, 0.59}}, 1.19},
        {"tie for first", {{ann, 20}, {bob, 20}, {gil, 10}}, 50},
        {"tie for second", {{ann, 30}, {bob, 20}, {gil, 20}}, 70},
        {"tie for last", {{ann, 30}, {bob, 10}, {gil, 10}}, 50},
        {"ann listed twice", {{ann, 10}, {bob, 15}, {ann, 10}}, 35},
        // The ranking puts red first, and blue's share counts Ann's first listing alone.
        {"blue and red tied for first", {{ann, 10}, {bob, 20}, {ann, 10}, {gil, 10}}, 50},
        // Behind green the ranking puts red second.
        {"blue and red tied for second", {{ann, 10}, {bob, 20}, {ann, 10}, {gil, 30}}, 70},
        {"a lone party", {{ann, 5}}, 5},
        {"an empty race", {}, 0},
        {"nothing counted", {{ann, 10}, {bob, 5}}, 0},
        {"a NaN", {{ann, nan}, {bob, 5}, {gil, 1}}, 6},
        {"a NaN before the largest", {{bob, 5}, {ann, nan}, {gil, 7}}, 12},
        // The ranking puts red's NaN second, behind gold.
        {"a NaN ranked second", {{ann, 3}, {bob, nan}, {gil, 5}, {hal, 7}}, 15},
        {"both zeros", {{ann, 0.0}, {bob, -0.0}, {gil, 1}}, 1},
    };
    for (const Case& c : cases)
        for (const TParty* asking : {world.blue, world.red, green, gold, static_cast<TParty*>(nullptr)}) {
            // Each way on figures of its own: the ranking, once built, is kept by the figures.
            TPercentages direct(nullptr);
            TPercentages ranked(nullptr);
            for (TPercentages* figures : {&direct, &ranked}) {
                for (const auto& [leader, value] : c.column) figures->computedTotal.Add(value, leader);
                figures->columnSum = c.columnSum;
            }
            EXPECT_EQ(std::bit_cast<std::uint64_t>(TRegionLeads::PartyLead(direct, asking)),
                      std::bit_cast<std::uint64_t>(ranked.GetPartyHowMuchAhead(asking, -1)))
                << c.what << ", asked for " << (asking ? asking->id : "no party");
        }
}

namespace {

/** The strategy update without reading the seats once for all: every seat asked of the poll and the ballot by each caller. */
void StrategyUpdateAskingEachTime(TGameXml& game)
{
    game.UpdateStrategyWeights();
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        if (!leader || !player->strategy1 || !player->generalPoll) continue;
        game.UpdatePlayerGoalStatus(player.get());
        player->strategy1->ClearUnitFlags();
        const TSeats* national = player->generalPoll->FindSeats(nullptr);
        const int seats = national ? national->GetSeats(leader) : 0;
        const int majority = national ? national->GetMajority() : 1;
        const int goal = player->GetSeatsGoal();
        const int target = goal < majority && seats < goal ? goal : majority;
        game.MarkGeneralTargets(player->strategy1.get(), player.get(), player->generalPoll.get(), target);
        if (game.primariesOn && player->strategy2) {
            player->strategy2->ClearUnitFlags();
            game.MarkPrimaryTargets(player.get());
        }
    }
}

/** A day's general figures in every leaf of a world (Ann, Cy, Bob), polled by every player; none: the polls stand. */
void PollDay(TTestWorld& world, const std::vector<std::vector<double>>& shares, const std::vector<int>& seats)
{
    if (shares.empty()) return;
    std::vector<TSeats*> results;
    const TPoliticalUnit* leaves[] = {world.n1, world.n2, world.south};
    for (std::size_t k = 0; k < 3; ++k) {
        TSeats& race = *leaves[k]->FindRace(nullptr)->seats;
        race.seatTotal = seats[k];
        race.figures->Clear();
        const TLeader* candidates[] = {world.ann, world.cy, world.bob};
        for (std::size_t c = 0; c < 3; ++c)
            race.figures->AddVotes(shares[k][c], const_cast<TLeader*>(candidates[c]), 0, true, -1, true);
        results.push_back(&race);
    }
    for (const auto& player : world.game.players) player->generalPoll->TakeSnapshot(results);
}

/** Every player's strategies as saved (weights in their order, units, flags) and goals. */
std::vector<std::string> Strategies(const TGameXml& game)
{
    std::vector<std::string> out;
    for (const auto& player : game.players) {
        TStringList lines;
        player->strategy1->Save(lines);
        player->strategy2->Save(lines);
        for (int k = 0; k < lines.Count(); ++k) out.push_back(lines[k]);
        out.push_back(std::to_string(StoredValue(player->goalStatus)) + " " + std::to_string(StoredValue(player->majorityStatus)));
    }
    return out;
}

/** The unit each player's strategies draw at one scripted draw, after the day's order is made. */
std::vector<std::string> Picks(const TGameXml& game)
{
    std::vector<std::string> out;
    for (const auto& player : game.players)
        for (TElectoralStrategy* strategy : {player->strategy1.get(), player->strategy2.get()}) {
            TScriptedDraws draws({1234567});
            const TPoliticalUnit* unit = strategy->PickWeightedUnit();
            out.push_back(unit ? unit->name : "none");
        }
    return out;
}

}  // namespace

// Twin worlds, one updating its strategies with each seat read once, the other asking the polls
// and ballots at every turn, agree on every weight, its order among equal weights, every target,
// goal and draw, day after day (a day's weights read the day before's targets). The first world
// keeps what it read from one update to the next: days when the polls stand still, and days
// when something else the strategies read changes under them, must not find it stale.
TEST(StrategyTwins, StrategiesFromSeatsReadOnceAreThoseFromAskingEachTime)
{
    struct Day {
        std::vector<std::vector<double>> shares;
        std::vector<int> seats;
        /** Made in both worlds before their update. */
        std::function<void(TTestWorld&)> change = nullptr;
    };
    const auto standing = [](std::function<void(TTestWorld&)> change) { return Day{{}, {}, std::move(change)}; };
    // Equal leads in several seats, leads that give equal weights, a seat where nobody leads.
    const Day days[] = {
        {{{40, 10, 50}, {40, 10, 50}, {30, 30, 40}}, {1, 1, 1}},
        {{{50, 5, 45}, {45, 5, 50}, {10, 10, 80}}, {2, 1, 3}},
        {{{48, 4, 48}, {30, 30, 40}, {30, 30, 40}}, {1, 2, 1}},
        {{{20, 10, 70}, {70, 10, 20}, {0, 0, 0}}, {1, 1, 2}},
        {{{34, 33, 33}, {33, 34, 33}, {33, 33, 34}}, {3, 3, 3}},
        // Blue equally far behind in N1 and N2: the first in the leaves' order alone meets its target.
        {{{20, 10, 70}, {20, 10, 70}, {50, 10, 40}}, {1, 2, 1}},
        {{{48, 6, 46}, {40, 4, 56}, {30, 30, 40}}, {1, 1, 3}},
        standing(nullptr),
        standing(nullptr),
        // A goal of one seat: N2, far behind, is no target now.
        standing([](TTestWorld& w) { w.ann->player->AddGoal({TGoalKind::Seats, "1", ""}); }),
        standing(nullptr),
        // Ann's poll is her own: written where it lies, it must be read again.
        standing([](TTestWorld& w) { w.ann->player->generalPoll->EditPercentages(w.n1)->AddVotes(15, w.bob, 0, true, -1, true); }),
        standing(nullptr),
        standing([](TTestWorld& w) { TTestWorld::GeneralEntry(w.n2, w.blue)->onBallot = false; }),
        standing(nullptr),
        standing([](TTestWorld& w) {
            for (const auto& player : w.game.players) player->strategy1->SetUnitFlag(w.n2, true);
        }),
        standing(nullptr),
        standing(nullptr),
        standing([](TTestWorld& w) {
            for (const auto& player : w.game.players) player->strategy1->SetUnitWeight(w.south, 77);
        }),
        standing([](TTestWorld& w) { TTestWorld::General(w.n1)->offYear = true; }),
        standing(nullptr),
        // Cy's votes count for red now.
        standing([](TTestWorld& w) {
            std::erase(w.blue->candidates, w.cy);
            w.red->candidates.push_back(w.cy);
            w.cy->party = w.red;
        }),
        standing(nullptr),
        {{{40, 10, 50}, {30, 30, 40}, {45, 15, 40}}, {2, 1, 1}},
        standing(nullptr),
    };
    // With primaries, a settled nominee's primary seats are valued by its general lead.
    for (const bool primaries : {false, true}) {
        TTestWorld once;
        TTestWorld asking;
        for (TTestWorld* w : {&once, &asking}) {
            w->GiveCampaign();
            w->game.primariesOn = primaries;
            TTestWorld::GeneralEntry(w->south, w->blue)->onBallot = false;
            for (const auto& player : w->game.players) {
                for (const TPoliticalUnit* leaf : {w->n1, w->south}) player->strategy1->SetUnitFlag(leaf, true);
                player->strategy2->SetUnitFlag(w->n1, true);
            }
        }
        for (std::size_t d = 0; d < std::size(days); ++d) {
            const Day& day = days[d];
            for (TTestWorld* w : {&once, &asking}) {
                PollDay(*w, day.shares, day.seats);
                if (day.change) day.change(*w);
            }
            once.game.UpdateElectoralStrategies();
            StrategyUpdateAskingEachTime(asking.game);
            EXPECT_EQ(Strategies(once.game), Strategies(asking.game)) << "day " << d << (primaries ? " with primaries" : "");
            EXPECT_EQ(Picks(once.game), Picks(asking.game)) << "day " << d << (primaries ? " with primaries" : "");
        }
    }
}

TEST_F(Strategy, APickFromNothingTakesTheFirstRegionAndALoneReceiverTakesEveryVoter)
{
    EXPECT_EQ(game().PickTargetRegion(Ann()), AnnStrategy()->GetUnitAt(0));

    world.AddBlock(world.n1, world.ann, 0, 300);
    world.AddBlock(world.n1, world.cy, 0, 100);
    world.AddBlock(world.n1, world.bob, 0, 100);
    world.UpdateTotals();
    world.bob->player->outOfRace = true;
    game().TransferVotersByCloseness(world.root, world.ann, 100, 0, 1, false, nullptr);
    EXPECT_DOUBLE_EQ(world.n1->people->SumFor(world.cy, 1, nullptr), 300);
    EXPECT_DOUBLE_EQ(world.n1->people->SumFor(world.ann, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(world.n1->people->SumFor(world.bob, 1, nullptr), 0);
}

TEST_F(Strategy, DelegatesGoToTheEndorsedCandidateOrTheClosestOthersOfTheParty)
{
    TLeader* ann = world.ann;
    TLeader* cy = world.cy;
    TElectionEvent* primary = world.n1->FindRace(world.blue);
    TSeats& seats = *primary->seats;
    auto reset = [&] {
        seats.SetSeats(3, ann);
        seats.SetSeats(1, cy);
    };
    // Only a counted primary has delegates to give.
    reset();
    EXPECT_EQ(game().TransferDelegates(world.n1, ann, cy), 0);
    EXPECT_EQ(seats.GetSeats(ann), 3);

    primary->counted = true;
    EXPECT_EQ(game().TransferDelegates(world.n1, ann, cy), 0);
    EXPECT_EQ(seats.GetSeats(cy), 4);
    EXPECT_EQ(seats.GetSeats(ann), 0);
    // An endorsed candidate of another party gets none: the party's own others share them.
    reset();
    EXPECT_EQ(game().TransferDelegates(world.n1, ann, world.bob), 3);
    EXPECT_EQ(seats.GetSeats(cy), 4);
    EXPECT_EQ(seats.GetSeats(world.bob), 0);
}

TEST_F(Strategy, TheAdBanBeginsOnItsDay)
{
    struct Case {
        int banDays;
        int daysBeforeElection;
        bool scheduled;
    };
    const int campaignDays = DaysBetween(game().settings.startDate, game().settings.electionDay);
    for (const Case c : {Case{-2, campaignDays, true}, Case{-2, 3, false}, Case{-1, campaignDays, false},
                         Case{-1, 7, false}, Case{7, 7, true}, Case{7, 6, false}, Case{0, 0, true}}) {
        game().settings.adBanDays = c.banDays;
        game().currentDate = IncDay(game().settings.electionDay, -c.daysBeforeElection);
        EXPECT_EQ(game().IsScheduledDay(), c.scheduled)
            << c.banDays << " with " << c.daysBeforeElection << " days left";
    }
}

}  // namespace

namespace {

// Every figure of every unit's issues the day's issue steps read or write, as bits.
std::vector<std::uint64_t> DaysIssueBits(TTestWorld& world)
{
    std::vector<std::uint64_t> bits = IssueFigureBits(world);
    std::vector<TPoliticalUnit*> units;
    world.root->CollectUnits(units);
    for (const TPoliticalUnit* unit : units) {
        for (const auto& entry : unit->issues->entries) {
            bits.push_back(std::bit_cast<std::uint64_t>(entry->positionValue));
            for (int i = 0; i < entry->GetMomentumEffectCount(); ++i)
                bits.push_back(std::bit_cast<std::uint64_t>(entry->GetMomentumEffectAt(i)));
            bits.push_back(~std::uint64_t{1});
        }
        for (int i = 0; i < unit->issues->localMomentum.Count; ++i)
            bits.push_back(std::bit_cast<std::uint64_t>(unit->issues->GetLocalMomentumAt(i)));
        bits.push_back(~std::uint64_t{2});
    }
    for (const auto& player : world.game.players)
        bits.push_back(std::bit_cast<std::uint64_t>(world.game.GetNationalSupport(player.get())));
    return bits;
}

// Every unit's issues made again in a scattered order, in slots freed far apart, each list on
// storage larger than it needs: the same figures and lists otherwise.
void ScatterIssues(TTestWorld& world)
{
    // Slots freed far from each other, for the copies to take.
    std::vector<std::unique_ptr<TIssue>> spacers;
    for (int k = 0; k < 300; ++k) spacers.push_back(std::make_unique<TIssue>());
    for (std::size_t k = 0, at = 0; k < spacers.size(); ++k, at = (at + 37) % spacers.size()) spacers[at].reset();
    std::vector<TPoliticalUnit*> units;
    world.root->CollectUnits(units);
    std::vector<std::unique_ptr<TIssue>> old;  // let go only once every copy is made
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        auto& entries = (*unit)->issues->entries;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            auto copy = std::make_unique<TIssue>();
            for (int k = 0; k < 11; ++k) {
                copy->momentum.AddNumber(0.0);
                copy->weightedMomentum.AddNumber(0.0);
            }
            copy->Assign(**entry);
            copy->index = (*entry)->index;
            copy->locked = (*entry)->locked;
            copy->startingPosition = (*entry)->startingPosition;
            copy->levelProgress = (*entry)->levelProgress;
            old.push_back(std::move(*entry));
            *entry = std::move(copy);
        }
    }
}

}  // namespace

// Where an issue lies moves no figure: the day's issue steps over the tables as the game lays
// them (a table's issues side by side) and over scattered copies take the same draws and keep the
// same bits, day after day.
TEST(RegionalIssues, ADaysIssueStepsKeepTheirBitsWhereverTheIssuesLie)
{
    const double momenta[] = {0.7, -1.3, 0.0, -0.0, 2.0, 1.0 / 3.0, -2.0, 1e16};
    const auto setUp = [&](TTestWorld& w) {
        w.game.settings.momentumDecayChancePerDay = 50;
        w.game.daysPerRound = 3;
        std::vector<TPoliticalUnit*> units;
        w.root->CollectUnits(units);
        int n = 0;
        for (TPoliticalUnit* unit : units) {
            for (const auto& entry : unit->issues->entries) {
                ++n;
                entry->SetWeight(1.0 + n % 4 + 0.1 * n);
                entry->levelProgress = 3.7 * n - 10.0;
                entry->positionValue = 1.0 + n % 7;
                for (TLeader* leader : {w.ann, w.cy, w.bob})
                    entry->SetOrAddLeaderMomentum(leader, momenta[(n + leader->player->index * 3) % 8]);
            }
        }
        // Lists out of player order, and one shorter than the players.
        w.n1->issues->GetIssue(1)->momentum.Sort(TSortDirection::Descending);
        w.n2->issues->GetIssue(2)->momentum.Clear();
        w.n2->issues->GetIssue(2)->SetOrAddLeaderMomentum(w.bob, -0.4);
    };
    TTestWorld laidOut;
    TTestWorld scattered;
    setUp(laidOut);
    setUp(scattered);
    laidOut.game.RecalcPlayerIssueValues();
    scattered.game.RecalcPlayerIssueValues();
    ScatterIssues(scattered);
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE(day);
        int next = 0;
        for (TTestWorld* w : {&laidOut, &scattered}) {
            Randomize(41 + day);
            w->game.DriftRegionalIssuePositions();
            w->game.DecayRegionalIssueLevels();
            w->game.RecalcPlayerIssueValues();
            w->game.UpdateRegionalIssueCentres();
            w->n2->issues->GetIssue(0)->SetOrAddLeaderMomentum(w->cy, 0.25 * day);
            w->game.RecalcPlayerIssueValues();
            const int draw = random(1 << 30);
            if (w == &laidOut) next = draw;
            else EXPECT_EQ(draw, next) << "the same draws taken";
        }
        EXPECT_EQ(DaysIssueBits(scattered), DaysIssueBits(laidOut));
    }
}
