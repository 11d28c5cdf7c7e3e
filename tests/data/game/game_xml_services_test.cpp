/** @file The game object's services to the model: look-ups, leader distances, race descriptions, browsing, flows, regional centres. */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/entities/poll_data.h"
#include "data/entities/vice_leader.h"
#include "platform/errors.h"
#include "support/test_world.h"

// Exercises the game object's calculations on a small ready-made world of three players, three
// issues and a tree of regions. Each test changes a few positions, weights, populations or owners
// by hand, calls one service, and compares the result or the fields it wrote back into the model.
// Distances and regional centres are stored in the model, so their update call has to come between
// changing the inputs and reading the results. Other services answer straight from the model's
// current state.
TEST(GameServices, LookUpsThatMissGiveNone)
{
    TTestWorld world;
    EXPECT_EQ(world.cy->player, world.game.FindPlayerByLeaderName("Cy Cole"));
    // Names and issue ids are compared with case, so a differing capital is a miss and not an
    // error.
    EXPECT_EQ(nullptr, world.game.FindPlayerByLeaderName("cy cole"));
    EXPECT_EQ(nullptr, world.game.getPlayer(-1));
    // The world has three players, so 3 is the first index past the end; the same holds for the
    // issues below.
    EXPECT_EQ(nullptr, world.game.getPlayer(3));
    EXPECT_EQ(nullptr, world.game.GetIssue(3));
    EXPECT_EQ(world.health, world.game.FindIssue("health"));
    EXPECT_EQ(nullptr, world.game.FindIssue("Health"));
}

TEST(GameServices, LeaderDistancesAndIssueAppeal)
{
    TTestWorld world;
    world.ann->FindPlatformIssue("taxes")->position = 1;
    world.bob->FindPlatformIssue("taxes")->position = 7;
    // Distances take their weights from the root region's issues, not from the candidates: a gap
    // of 6 on taxes times 1.5 gives the 9 expected below.
    world.root->issues->FindIssue("taxes")->weight = 1.5;
    world.game.UpdateLeaderDistances();
    EXPECT_DOUBLE_EQ(9.0, world.ann->GetPlatformDistance(world.bob));
    // Fractions are cut off: a gap of 3 times 1.5 is 4.5, which counts as 4.
    EXPECT_DOUBLE_EQ(0.0, world.cy->GetPlatformDistance(world.bob) - 4.0);
    EXPECT_EQ(world.cy, world.ann->GetNearestLeaderAt(0));

    struct Case {
        const char* issue;
        int position;
        bool attack;
        int expected;
    };
    // An attack is judged by the position of the player it is aimed at, with the sign turned
    // round: taxes at 4 gives 1 for Ann's own position and -1 when she attacks Bob for holding it;
    // honesty at 5 gives 2 and -2.
    const Case cases[] = {{"taxes", 4, false, 1}, {"taxes", 5, false, 0}, {"taxes", 6, false, -1},
                          {"taxes", 1, false, -2}, {"taxes", 4, true, -1}, {"taxes", 7, true, 2},
                          {"honesty", 1, false, -2}, {"honesty", 5, false, 2}, {"honesty", 5, true, -2},
                          {"honesty", 7, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.issue) + " " + std::to_string(c.position) + (c.attack ? " attack" : ""));
        TLeader* side = c.attack ? world.bob : world.ann;
        // Positions set here stay for the following rows, but each row sets the one it is judged
        // by before calculating.
        side->FindPlatformIssue(c.issue)->position = c.position;
        TPlayer* focus = c.attack ? world.bob->player : world.ann->player;
        EXPECT_EQ(c.expected,
                  world.game.CalcIssueAppeal(world.n1, world.ann->player, focus, world.game.FindIssue(c.issue)));
    }
    // A region that holds no entry for the issue gives no appeal either way.
    world.n1->issues->entries.clear();
    EXPECT_EQ(0, world.game.CalcIssueAppeal(world.n1, world.ann->player, world.ann->player, world.taxes));
}

// Many candidates at few distances from each other: each list must hold its rivals in the order
// setting the distances one at a time gives (voters drift to the first rival read from it), and a
// later update replaces each distance where it stands.
TEST(GameServices, LeaderDistancesKeepTheOrderOfSettingThemOneByOne)
{
    TTestWorld world;
    for (int k = 0; k < 14; ++k) {
        TLeader* added = world.AddCandidate(k % 2 ? world.red : world.blue, "Extra", std::to_string(k));
        // Taxes run through 1 to 7 and health through 1 to 4; k = 1 gives 6 and 4. With so few
        // possible values many rivals end up equally far away, and those ties are what the order
        // test is about.
        added->FindPlatformIssue("taxes")->position = 1 + (k * 5) % 7;
        added->FindPlatformIssue("health")->position = 1 + (k * 3) % 4;
    }
    // Keeps the rival beside the number, because two tied rivals that changed places would look
    // the same by distance alone.
    const auto order = [](const TNumberList<double>& list) {
        std::vector<std::pair<double, void*>> entries;
        for (const auto& entry : list.Entries()) entries.emplace_back(entry.number, entry.object);
        return entries;
    };
    world.game.UpdateLeaderDistances();
    std::vector<std::vector<std::pair<double, void*>>> first;
    for (const auto& player : world.game.players) {
        TLeader& leader = *player->candidate;
        // The reference list: rivals are added in player order to an ascending list, so its Add
        // decides where a tie goes. The bulk update has to come out the same.
        TNumberList<double> oneByOne;
        oneByOne.Sort(TSortDirection::Ascending);
        for (const auto& other : world.game.players)
            if (other != player)
                oneByOne.Add(leader.GetPlatformDistance(other->candidate.get()), other->candidate.get());
        EXPECT_EQ(order(oneByOne), order(leader.platformDistances)) << leader.name;
        first.push_back(order(leader.platformDistances));
    }

    // Ann's move changes her distance to the others, yet no list may be sorted again. After the
    // second update a list can therefore be out of ascending order.
    world.ann->FindPlatformIssue("taxes")->position = 7;
    world.game.UpdateLeaderDistances();
    for (std::size_t k = 0; k < world.game.players.size(); ++k) {
        const TLeader& leader = *world.game.players[k]->candidate;
        const auto now = order(leader.platformDistances);
        ASSERT_EQ(first[k].size(), now.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The slot must still hold the same rival; only its number may differ.
            EXPECT_EQ(first[k][i].second, now[i].second) << leader.name;
            const auto* other = static_cast<const TLeader*>(now[i].second);
            // Each issue's product is cut to a whole number before it is added. Two issues at 4.5
            // each would make 8, not 9.
            double expected = 0;
            for (const auto& issue : world.game.issues)
                expected += std::trunc(world.root->issues->FindIssue(issue->id)->weight *
                                       std::abs(leader.FindPlatformIssue(issue->id)->position -
                                                other->FindPlatformIssue(issue->id)->position));
            EXPECT_EQ(expected, now[i].first);
        }
    }
}

TEST(GameServices, RaceDescriptionsAsATable)
{
    TTestWorld world;  // tie 2, edge 5
    struct Case {
        double lead;
        bool counted;
        TMarginClass marginClass;
        const char* text;
    };
    // The limits themselves belong to the closer class: 5.0 is still an edge and 5.5 is ahead, 2.0
    // is still a tie. Once the votes are counted only a level result ties here, so the same 2.0
    // becomes an edge and 0.0 stays a tie.
    const Case cases[] = {{20.0, false, TMarginClass::Country, "This is Ann country."},
                          {11.0, false, TMarginClass::Solid, "Ann solid."},
                          {5.0, false, TMarginClass::Edge, "Ann edge."},
                          {5.5, false, TMarginClass::Ahead, "Ann ahead."},
                          {2.0, false, TMarginClass::Tie, "Ann vs. Bob tie!"},
                          {2.0, true, TMarginClass::Edge, "Ann edge."},
                          {0.0, true, TMarginClass::Tie, "Ann vs. Bob tie!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        // No class at all, so a description that leaves it unset shows.
        auto marginClass = static_cast<TMarginClass>(-1);
        std::string text;
        DescribeRace(world.game.settings, c.lead, "Ann", "Bob", marginClass, text, c.counted);
        EXPECT_EQ(c.marginClass, marginClass);
        EXPECT_EQ(c.text, text);
    }
}

TEST(GameServices, BrowsingCandidatesSeatsAndHumans)
{
    TTestWorld world;
    // Browsing goes round: Ann follows Cy within their party, and Bob, alone in his, is his own
    // successor.
    EXPECT_EQ(world.ann, world.game.GetNextLeaderInParty(world.cy));
    EXPECT_EQ(world.bob, world.game.GetNextLeaderInParty(world.bob));
    EXPECT_EQ(world.bob, world.game.GetNextLeaderAcrossParties(world.cy));
    // Stepping back from Ann, the first player, wraps to Bob, the last.
    EXPECT_EQ(world.bob, world.game.GetPreviousLeaderAcrossParties(world.ann));
    world.game.currentPlayer = world.cy->player;
    EXPECT_EQ(world.cy, world.game.GetNextLeaderToShow(world.bob));  // own party shows the own candidate
    EXPECT_EQ(world.bob, world.game.GetNextLeaderToShow(world.cy));

    TTestWorld::General(world.n1)->incumbentParty = "red";
    TTestWorld::General(world.south)->incumbentParty = "red";
    EXPECT_EQ(2, world.game.CountIncumbentSeats(world.root, world.red));
    EXPECT_EQ(0, world.game.CountIncumbentSeats(world.root, world.blue));
    // Poll data made without a second argument gives no party a seat, so the swing is 0 minus the
    // seats held: red goes from 2 to -2, and blue, with none to lose, reads +-.
    TPollData none(&world.game, nullptr);
    EXPECT_EQ("RED -2", world.game.GetSeatSwingText(world.root, &none, world.red));
    EXPECT_EQ("BLU +-", world.game.GetSeatSwingText(world.root, &none, world.blue));

    EXPECT_TRUE(world.game.HasHumanAfter(world.ann->player));
    // The search does not wrap: Bob is last, so nobody comes after him although Ann and Cy are
    // human.
    EXPECT_FALSE(world.game.HasHumanAfter(world.bob->player));
    // Cy becomes remote and Bob a computer player, and neither counts as a human here, which
    // leaves Ann alone.
    world.cy->player->remote = true;
    world.bob->player->controller = TController::Computer;
    EXPECT_FALSE(world.game.HasHumanAfter(world.ann->player));
    EXPECT_FALSE(world.game.HasSeveralHumans());
    // With this flag set the answer is yes, although the players themselves have not changed.
    world.game.turnContinuationFlagOne = true;
    EXPECT_TRUE(world.game.HasSeveralHumans());
}

TEST(GameServices, StartOfDayValuesAndViceLeaderCollection)
{
    TTestWorld world;
    world.ann->stamina = 7;
    auto mate = std::make_unique<TViceLeader>();
    mate->stamina = 3;
    // The raw pointers are taken before the moves, because ownership passes to the player and to
    // the party while the checks still need the objects.
    TViceLeader* running = mate.get();
    world.ann->player->SetRunningMate(std::move(mate));
    auto pooled = std::make_unique<TViceLeader>();
    pooled->id = "P";
    TViceLeader* inPool = pooled.get();
    world.red->AddViceLeader(std::move(pooled));
    world.game.SaveStartOfDayValues();
    EXPECT_EQ(7, world.ann->startOfDayStamina);
    EXPECT_EQ(3, running->startOfDayStamina);
    std::vector<TViceLeader*> all;
    world.game.CollectViceLeaders(all);
    // Vice leaders waiting in a party's pool come before the running mates of players, and each
    // appears once.
    EXPECT_EQ((std::vector<TViceLeader*>{inPool, running}), all);
    EXPECT_EQ(world.ann->player, running->player);
}

TEST(GameServices, PreferenceFlowsAreReadOnceFirstMatchWinning)
{
    TGameXml game;
    // A comma works as decimal sign, so 12,5 is read as 12.5. The second entry for Y does not
    // replace the first, and neither the entry nor the party without an id disturbs the others.
    game.ReadVoterFlows(R"(<pv><parties>
        <p id="X"><voter_flow><p id="Y" percentage="12,5"/><p id="Y" percentage="99"/><p percentage="5"/></voter_flow></p>
        <p id="X"><voter_flow><p id="Z" percentage="40"/></voter_flow></p>
        <p><voter_flow><p id="Z" percentage="7"/></voter_flow></p>
    </parties></pv>)");
    EXPECT_DOUBLE_EQ(12.5, game.GetVoterFlow("X", "Y"));
    EXPECT_DOUBLE_EQ(0.0, game.GetVoterFlow("X", "Z"));  // a second element for X is not read
    // A flow has a direction, and a pair that was not listed counts as 0.
    EXPECT_DOUBLE_EQ(0.0, game.GetVoterFlow("Y", "X"));
    // A percentage that is no number stops the reading with an exception instead of counting as 0.
    EXPECT_THROW(game.ReadVoterFlows(R"(<pv><parties><p id="Q"><voter_flow><p id="R" percentage="lots"/>)"
                                     R"(</voter_flow></p></parties></pv>)"),
                 EConvertError);
}

TEST(GameServices, RegionalIssueCentresArePopulationWeighted)
{
    TTestWorld world;
    world.n1->description->population = 1000;
    world.n2->description->population = 3000;
    world.n1->issues->GetIssue(0)->weight = 1.0;
    world.n2->issues->GetIssue(0)->weight = 3.0;
    world.n2->issues->GetIssue(0)->levelProgress = 10.0;
    world.north->description->population = 4000;
    world.root->description->population = 0;  // an empty nation keeps its values
    world.root->issues->GetIssue(0)->weight = 9.0;
    world.game.UpdateRegionalIssueCentres();
    // (1.0 x 1000 + 3.0 x 3000) / 4000 = 2.5. The progress below works the same way, with n1 still
    // at its initial 50: 80000 / 4000 = 20.
    EXPECT_DOUBLE_EQ(2.5, world.north->issues->GetIssue(0)->weight);
    EXPECT_DOUBLE_EQ((50.0 * 1000 + 10.0 * 3000) / 4000, world.north->issues->GetIssue(0)->levelProgress);
    EXPECT_DOUBLE_EQ(9.0, world.root->issues->GetIssue(0)->weight);
}

// Each leaf's entry is the one holding the region's issue, wherever the leaf keeps it; a region
// listing an issue twice gives both entries the leaves' first entry of that issue.
TEST(GameServices, RegionalIssueCentresReadEachLeafsOwnEntry)
{
    TTestWorld world;
    world.n1->description->population = 1000;
    world.n2->description->population = 3000;
    world.north->description->population = 4000;
    // Leaf n1 gets 1, 2 and 3 for taxes, health and honesty, and n2 ten times as much, so a value
    // read from the wrong entry or the wrong leaf shows up in the sum.
    for (TPoliticalUnit* leaf : {world.n1, world.n2})
        for (const auto& entry : leaf->issues->entries)
            entry->weight = (entry->id == "taxes" ? 1.0 : entry->id == "health" ? 2.0 : 3.0) *
                            (leaf == world.n1 ? 1.0 : 10.0);
    auto& n1 = world.n1->issues->entries;
    // The leaves now keep their issues in different orders, so matching by index instead of by id
    // would fail.
    std::swap(n1[0], n1[2]);  // honesty, health, taxes
    ASSERT_EQ("honesty", world.n2->issues->entries.back()->id);
    world.n2->issues->entries.pop_back();  // no honesty
    TIssue* extra = TTestWorld::AddRegionalIssue(world.north, "taxes", TIssueType::Attribute, 1.0, 4.0, {});
    // Taken before the update, with the first taxes entry at index 0 and the repeated one at index
    // 3.
    TIssue* north[] = {world.north->issues->FindIssue("taxes"), world.north->issues->FindIssue("health"),
                       world.north->issues->FindIssue("honesty"), extra};
    world.game.UpdateRegionalIssueCentres();
    // The divisor is the region's whole population even where a leaf lacks the issue: honesty is 3
    // x 1000 / 4000 = 0.75, not 3. Taxes come to 31000 / 4000 = 7.75 in both entries.
    const double expected[] = {(1.0 * 1000 + 10.0 * 3000) / 4000, (2.0 * 1000 + 20.0 * 3000) / 4000,
                               3.0 * 1000 / 4000, (1.0 * 1000 + 10.0 * 3000) / 4000};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(expected[k], north[k]->weight) << k;

    // Without the repeated issue the same leaves give the same centres.
    world.north->issues->entries.pop_back();
    // Cleared so that the values below can only come from the second update. The loops stop at 3
    // because the entry behind north[3] has just been removed.
    for (int k = 0; k < 3; ++k) north[k]->weight = 0.0;
    world.game.UpdateRegionalIssueCentres();
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(expected[k], north[k]->weight) << k;
}

TEST(GameServices, NegativePercentMovesNothing)
{
    TTestWorld world;
    world.AddBlock(world.n1, world.ann, 0, 100);
    world.n1->people->total = 100;
    // The result is the number of people moved. A negative percentage counts as none instead of
    // shifting support the other way.
    EXPECT_DOUBLE_EQ(0.0, world.n1->ShiftSupport(world.ann, world.ann, 1, 0, -50.0, nullptr, false, nullptr));
    EXPECT_DOUBLE_EQ(100.0, world.n1->people->SumFor(world.ann, 0, nullptr));
    // At most everyone can move: 250 percent of 100 people is limited to 100, which leaves the
    // block empty.
    EXPECT_DOUBLE_EQ(100.0, world.n1->ShiftSupport(world.ann, world.ann, 1, 0, 250.0, nullptr, false, nullptr));
    EXPECT_DOUBLE_EQ(0.0, world.n1->people->SumFor(world.ann, 0, nullptr));
}
