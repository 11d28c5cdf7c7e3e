/** @file The game's services for players: ballot entries, crusaders, relations and the turn flow's questions. */
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/entities/election_event.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "platform/random_source.h"
#include "support/recording_host.h"
#include "support/test_world.h"

namespace {

// Asks the game the questions and gives it the commands that players' screens and the turn flow
// depend on, in a small world with the leaders Ann, Cy and Bob. Each test puts the world into a
// state by writing fields directly, calls the service and compares the answer or the changed
// state. Ann and Cy meet in the blue primaries, while Bob is red, which lets the tests tell rivals
// within a party from opponents outside it. Where chance plays a part the generator is seeded, and
// the checks ask for a direction or an unchanged value.
class Services : public ::testing::Test {
protected:
    void SetUp() override { world.GiveCampaign(); }
    TGameXml& game() { return world.game; }

    // The game's list owns the crusader, and the returned pointer stays good while the entry is in
    // the list, even if the list grows. The owner is kept as a name, empty when no leader is
    // given, and id and name are the same text.
    TCrusader* AddCrusader(const std::string& id, TLeader* owner, int cost)
    {
        auto crusader = std::make_unique<TCrusader>();
        crusader->id = id;
        crusader->name = id;
        crusader->owner = owner ? owner->name : "";
        crusader->politicalPointsCost = cost;
        crusader->lastsForDays = 9;
        game().crusaders.push_back(std::move(crusader));
        return game().crusaders.back().get();
    }
    // A leader's points are stored in its own relations under the leader itself.
    static int Pips(TLeader* leader) { return leader->relations->GetPIPs(leader); }
    // Reads one direction only, so a test that wants to prove symmetry has to ask twice with the
    // leaders swapped.
    static int Relation(TLeader* from, TLeader* to) { return from->relations->GetRelation(to->player); }

    TTestWorld world;
};

TEST_F(Services, ABallotEntryIsTheLeadersUntilThePartyHasItsNominee)
{
    TPlayer* ann = world.ann->player;
    EXPECT_EQ(game().GetOnBallot(ann, world.n1), TTestWorld::PrimaryEntry(world.n1, world.ann));
    EXPECT_EQ(game().GetOnBallot(world.cy->player, world.n1), TTestWorld::PrimaryEntry(world.n1, world.cy));
    // Bob gets red's general entry although the test has settled nothing for red.
    EXPECT_EQ(game().GetOnBallot(world.bob->player, world.n2), TTestWorld::GeneralEntry(world.n2, world.red));
    EXPECT_EQ(game().GetOnBallot(ann, world.south), nullptr);  // no blue primary there
    // Settling the nomination changes the answer for the same player and unit from the leader's
    // entry to the party's.
    world.blue->nominationSettled = true;
    EXPECT_EQ(game().GetOnBallot(ann, world.n1), TTestWorld::GeneralEntry(world.n1, world.blue));
    EXPECT_EQ(game().GetOnBallot(nullptr, world.n1), nullptr);
}

TEST_F(Services, ACrusaderCostsItsPointsAndOnlyACreationIsRefunded)
{
    TPlayer* ann = world.ann->player;
    TCrusader* dee = AddCrusader("Dee", world.ann, 5);
    // Four points against a cost of 5: the refusal must leave both the points and the crusader as
    // they were.
    world.ann->relations->AddPIPs(world.ann, 4);
    EXPECT_FALSE(game().StartCrusaderCreation(ann, "Dee"));  // one point short
    EXPECT_FALSE(dee->inCreation);
    EXPECT_EQ(Pips(world.ann), 4);
    EXPECT_FALSE(game().StartCrusaderCreation(ann, "Nobody"));

    // The fifth point makes the balance equal to the cost, which is enough. The whole cost is
    // taken at the start: 5 - 5 = 0.
    world.ann->relations->AddPIPs(world.ann, 1);
    EXPECT_TRUE(game().StartCrusaderCreation(ann, "Dee"));
    EXPECT_EQ(Pips(world.ann), 0);
    EXPECT_TRUE(dee->inCreation);
    EXPECT_EQ(dee->creationTurns, 1);
    EXPECT_EQ(game().GetCrusaderInCreation(ann), dee);

    // Stopping during creation pays the 5 points back and sets daysLeft to the full lastsForDays
    // of 9.
    game().StopCrusader(ann, "Dee");
    EXPECT_EQ(Pips(world.ann), 5);
    EXPECT_FALSE(dee->inCreation);
    EXPECT_EQ(dee->daysLeft, 9);

    // The same call on an active crusader only switches it off; with a refund the balance would
    // read 10.
    dee->active = true;
    game().StopCrusader(ann, "Dee");
    EXPECT_EQ(Pips(world.ann), 5);
    EXPECT_FALSE(dee->active);
}

TEST_F(Services, CrusadersAreListedByOwnerAndState)
{
    TCrusader* busy = AddCrusader("Busy", world.ann, 1);
    busy->active = true;
    AddCrusader("Idle", world.ann, 1);
    AddCrusader("Theirs", world.bob, 1);
    TCrusader* making = AddCrusader("Making", world.ann, 1);
    making->inCreation = true;
    AddCrusader("Vic Vance Able", world.ann, 1);
    TTestWorld::AddRunningMate(world.ann);

    TPlayer* ann = world.ann->player;
    TStringList list;
    game().ListPlayerCrusaders(ann, list);
    // Left out are the active crusader, the one in creation, Bob's and, with the running mate
    // added, Vic Vance Able.
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"Idle"});
    // This count and its index cover the active crusaders only, so index 1 is already past the end
    // and gives null.
    EXPECT_EQ(game().GetPlayerCrusaderCount(ann), 1);
    EXPECT_EQ(game().GetPlayerCrusader(ann, 0), busy);
    EXPECT_EQ(game().GetPlayerCrusader(ann, 1), nullptr);
    // Idle here means merely not active: Idle, Making and Vic Vance Able make 3. This is wider
    // than the list above, and the index follows the order of adding, skipping Busy and Theirs.
    EXPECT_EQ(game().GetIdleCrusaderCount(ann), 3);
    EXPECT_EQ(game().GetIdleCrusader(ann, 1), making);
    EXPECT_EQ(game().FindCrusader("Theirs")->owner, "Bob Baker");
}

TEST_F(Services, RelationsChangeBothWaysAndDriftOnlyTowardOthers)
{
    // The pair starts at 50, so -10 gives 40 in both directions.
    game().ChangeRelations(-10, world.ann->player, world.bob->player);
    EXPECT_EQ(Relation(world.ann, world.bob), 40);
    EXPECT_EQ(Relation(world.bob, world.ann), 40);
    // 40 + 500 would be 540; the value stops at 100.
    game().ChangeRelations(500, world.ann->player, world.bob->player);
    EXPECT_EQ(Relation(world.bob, world.ann), 100);

    // Every theme slot is aimed at the player itself: only the pairs' improvements remain.
    Randomize(7);
    // Slots aimed at the player itself must cost nothing, so thirty days leave both of Cy's
    // relations at 50.
    for (int slot = 0; slot < 3; ++slot) {
        world.cy->player->themes->SetTheme(game().FindIssue("taxes"), slot);
        world.cy->player->themes->SetSlotWho(world.cy->player, slot);
    }
    for (int day = 0; day < 30; ++day) game().DecayRelationsRandomly();
    EXPECT_EQ(Relation(world.cy, world.ann), 50);
    EXPECT_EQ(Relation(world.cy, world.bob), 50);
    // Aimed at Ann, they wear the relation down.
    world.cy->player->themes->SetSlotWho(world.ann->player, 0);
    // One slot aimed at Ann is enough. How far the relation falls depends on the draws, so only
    // the direction is checked, together with the equal fall on Ann's side.
    for (int day = 0; day < 30; ++day) game().DecayRelationsRandomly();
    EXPECT_LT(Relation(world.cy, world.ann), 50);
    EXPECT_EQ(Relation(world.ann, world.cy), Relation(world.cy, world.ann));
    EXPECT_EQ(Relation(world.cy, world.bob), 50);
}

TEST_F(Services, RelationsImproveOnlyTowardPlayersStillInTheRace)
{
    // Bob comes last in player order: the second of each of his pairs.
    world.bob->player->outOfRace = true;
    // Lowers the pair from 50 to 10, so that an improvement has room to show.
    game().ChangeRelations(-40, world.ann->player, world.cy->player);
    Randomize(3);
    for (int day = 0; day < 30; ++day) game().ImproveRelationsRandomly();
    EXPECT_GT(Relation(world.ann, world.cy), 10);
    EXPECT_EQ(Relation(world.ann, world.bob), 50);
    EXPECT_EQ(Relation(world.cy, world.bob), 50);
}

TEST_F(Services, HotSeatQuestionsCountLocalHumansInPlayerOrder)
{
    // Only Bob is human, and he plays from elsewhere.
    TPlayer* ann = world.ann->player;
    TPlayer* cy = world.cy->player;
    TPlayer* bob = world.bob->player;
    ann->controller = TController::Computer;
    cy->controller = TController::Computer;
    bob->remote = true;
    // A remote human still counts as human, and as the first one, but not for the end of the local
    // round: no local human follows any of the three.
    EXPECT_EQ(game().CountHumanPlayers(), 1);
    EXPECT_FALSE(game().HasSeveralHumans());
    EXPECT_TRUE(game().HasComputerPlayer());
    EXPECT_TRUE(game().IsFirstHumanPlayer(bob));
    EXPECT_FALSE(game().IsFirstHumanPlayer(ann));
    for (TPlayer* player : {ann, cy, bob}) EXPECT_TRUE(game().IsLastHumanOfRound(player));

    // All three local humans, in player order Ann, Cy, Bob.
    bob->remote = false;
    cy->controller = TController::Human;
    // With Bob local again, Cy has a human after him and only Bob closes the round.
    EXPECT_TRUE(game().HasHumanAfter(ann));
    EXPECT_FALSE(game().IsLastHumanOfRound(cy));
    EXPECT_FALSE(game().HasHumanAfter(bob));
    EXPECT_TRUE(game().IsLastHumanOfRound(bob));
}

TEST_F(Services, DaysLeftAndTheAdBan)
{
    game().currentDate = IncDay(game().settings.electionDay, -10);
    // Ten days before the election a ban of 7 days leaves 10 - 7 = 3 days for ads. Zero and
    // negative values mean no ban, so the full 10 remain.
    const struct {
        int banDays;
        int adDaysLeft;
    } cases[] = {{7, 3}, {-1, 10}, {-2, 10}, {0, 10}};
    for (const auto& c : cases) {
        game().settings.adBanDays = c.banDays;
        EXPECT_EQ(game().GetAdDaysLeft(), c.adDaysLeft) << c.banDays;
    }
    game().settings.adBanDays = 7;
    // Counts from the given date, not from the current one: 12 - 7 = 5.
    EXPECT_EQ(game().GetAdPeriodFrom(IncDay(game().settings.electionDay, -12)), 5);
    EXPECT_EQ(game().GetDaysUntilElection(0), 19);  // no date: the whole campaign
    game().currentDate = game().settings.electionDay;
    EXPECT_EQ(game().DaysFromToday(), 0);
    // The result goes below zero after election day and is not held at 0.
    game().currentDate = IncDay(game().settings.electionDay, 1);
    EXPECT_EQ(game().DaysFromToday(), -1);
}

TEST_F(Services, TheLatestPublicPollOrAReport)
{
    TRecordingHost host;
    game().host = &host;
    // With an empty history the caller gets null and the host gets one error box naming the
    // method.
    EXPECT_EQ(game().getLatestPublicPoll(), nullptr);
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_EQ(host.errorBoxes[0].first, "No poll data");
    EXPECT_EQ(host.errorBoxes[0].second, "TGameXml::getLatestPublicPoll");
    // Two polls are needed to show that the last one is returned and not the first.
    game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
    game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
    EXPECT_EQ(game().getLatestPublicPoll(), game().pollHistory.back().get());
}

TEST_F(Services, ASpectrumPositionWeighsPolicyPlanksByNationalImportance)
{
    // Honesty is an attribute: its weight must not count.
    for (auto [id, weight] : {std::pair{"taxes", 3.0}, std::pair{"health", 1.0}, std::pair{"honesty", 9.0}})
        world.root->issues->FindIssue(id)->weight = weight;
    // With equal positions the weights cancel out, so this holds for any weighting.
    EXPECT_DOUBLE_EQ(game().GetLeaderSpectrumPosition(world.ann->player), 4.0);  // every plank at 4
    for (auto [id, position] : {std::pair{"taxes", 2}, std::pair{"health", 6}, std::pair{"honesty", 7}})
        world.ann->FindPlatformIssue(id)->position = position;
    // (2 * 3 + 6 * 1) / (3 + 1) = 3. If honesty counted, the result would be 75 / 13, about 5.8.
    EXPECT_DOUBLE_EQ(game().GetLeaderSpectrumPosition(world.ann->player), 3.0);
}

TEST_F(Services, IssueAndRegionLookUps)
{
    game().issues[1]->scandalsApply = true;
    Randomize(1);
    // Only one issue qualifies, so repeated draws must keep giving it; once it is switched off
    // there is nothing to draw and the answer is null.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(game().PickRandomIssue(), game().issues[1].get());
    game().issues[1]->scandalsApply = false;
    EXPECT_EQ(game().PickRandomIssue(), nullptr);
    // The id is "taxes", and the look-up respects case.
    EXPECT_EQ(game().FindIssue("Taxes"), nullptr);

    TPlayer* ann = world.ann->player;
    // The text depends on whose turn it is: the current player's own name stands alone, another
    // player's gets "Attacking", and null leaves the part after the slash empty.
    game().currentPlayer = ann;
    EXPECT_EQ(game().GetAttackingText(ann, "Ad"), "Ad / Able");
    EXPECT_EQ(game().GetAttackingText(world.bob->player, "Ad"), "Ad / Attacking Baker");
    EXPECT_EQ(game().GetAttackingText(nullptr, "Ad"), "Ad / ");

    TOnBallot* n1 = TTestWorld::PrimaryEntry(world.n1, world.ann);
    TOnBallot* n2 = TTestWorld::PrimaryEntry(world.n2, world.ann);
    // The flags are spread unevenly over the two entries, so that the counters for targeted
    // regions and for regions being targeted give different results, 1 and 2.
    n1->watchlist = true;
    n2->targeted = true;
    n2->targeting = true;
    n1->targeting = true;
    EXPECT_EQ(game().CountSelectedRegions(world.root, ann), 1);
    EXPECT_EQ(game().CountTargetedRegions(world.root, ann), 1);
    EXPECT_EQ(game().CountRegionsBeingTargeted(world.root, ann), 2);
    // The flags belong to Ann's entries, so Cy's count stays at 0 in the same units.
    EXPECT_EQ(game().CountRegionsBeingTargeted(world.root, world.cy->player), 0);
}

}  // namespace
