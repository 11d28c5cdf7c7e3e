// The game's services for players: ballot entries, crusaders, relations and the turn flow's questions.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/entities/poll_data.h"
#include "engine/campaign_flags.h"
#include "platform/random_source.h"
#include "support/engine_world.h"
#include "support/recording_host.h"

namespace {

class Services : public ::testing::Test {
protected:
    TGameXml& game() { return world.game; }

    TCrusader* AddCrusader(const std::string& id, TPlayer* owner, int cost)
    {
        auto crusader = std::make_unique<TCrusader>();
        crusader->id = id;
        crusader->name = id;
        crusader->owner = owner ? owner->candidate->name : "";
        crusader->politicalPointsCost = cost;
        crusader->lastsForDays = 9;
        game().crusaders.push_back(std::move(crusader));
        return game().crusaders.back().get();
    }
    int Pips(TPlayer* player) { return player->candidate->relations->GetPIPs(player->candidate.get()); }
    int Relation(TPlayer* from, TPlayer* to) { return from->candidate->relations->GetRelation(to); }

    TEngineWorld world;
};

TEST_F(Services, ABallotEntryIsTheLeadersUntilThePartyHasItsNominee)
{
    EXPECT_EQ(game().GetOnBallot(world.ann, world.l1), world.Primary(world.l1, world.ann));
    EXPECT_EQ(game().GetOnBallot(world.cy, world.l1), world.Primary(world.l1, world.cy));
    EXPECT_EQ(game().GetOnBallot(world.bob, world.l2), world.General(world.l2, world.blue));
    world.red->nominationSettled = true;
    EXPECT_EQ(game().GetOnBallot(world.ann, world.l1), world.General(world.l1, world.red));
    EXPECT_EQ(game().GetOnBallot(world.ann, world.root), nullptr);
    EXPECT_EQ(game().GetOnBallot(nullptr, world.l1), nullptr);
}

TEST_F(Services, ACrusaderCostsItsPointsAndOnlyACreationIsRefunded)
{
    TCrusader* dee = AddCrusader("Dee", world.ann, 5);
    world.ann->candidate->relations->AddPIPs(world.ann->candidate.get(), 4);
    EXPECT_FALSE(game().StartCrusaderCreation(world.ann, "Dee"));  // one point short
    EXPECT_FALSE(dee->inCreation);
    EXPECT_EQ(Pips(world.ann), 4);
    EXPECT_FALSE(game().StartCrusaderCreation(world.ann, "Nobody"));

    world.ann->candidate->relations->AddPIPs(world.ann->candidate.get(), 1);
    EXPECT_TRUE(game().StartCrusaderCreation(world.ann, "Dee"));
    EXPECT_EQ(Pips(world.ann), 0);
    EXPECT_TRUE(dee->inCreation);
    EXPECT_EQ(dee->creationTurns, 1);
    EXPECT_EQ(game().GetCrusaderInCreation(world.ann), dee);

    game().StopCrusader(world.ann, "Dee");
    EXPECT_EQ(Pips(world.ann), 5);
    EXPECT_FALSE(dee->inCreation);
    EXPECT_EQ(dee->daysLeft, 9);

    dee->active = true;
    game().StopCrusader(world.ann, "Dee");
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
    world.AddRunningMate(world.ann);

    TStringList list;
    game().ListPlayerCrusaders(world.ann, list);
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"Idle"});
    EXPECT_EQ(game().GetPlayerCrusaderCount(world.ann), 1);
    EXPECT_EQ(game().GetPlayerCrusader(world.ann, 0), busy);
    EXPECT_EQ(game().GetPlayerCrusader(world.ann, 1), nullptr);
    EXPECT_EQ(game().GetIdleCrusaderCount(world.ann), 3);
    EXPECT_EQ(game().GetIdleCrusader(world.ann, 1), making);
    EXPECT_EQ(game().FindCrusader("Theirs")->owner, "Bob Baker");
}

TEST_F(Services, RelationsChangeBothWaysAndDriftOnlyTowardOthers)
{
    game().ChangeRelations(-10, world.ann, world.bob);
    EXPECT_EQ(Relation(world.ann, world.bob), 40);
    EXPECT_EQ(Relation(world.bob, world.ann), 40);
    game().ChangeRelations(500, world.ann, world.bob);
    EXPECT_EQ(Relation(world.bob, world.ann), 100);

    // Every theme slot is aimed at the player itself: only the pairs' improvements remain.
    Randomize(7);
    for (int slot = 0; slot < 3; ++slot) {
        world.cy->themes->SetTheme(game().FindIssue("taxes"), slot);
        world.cy->themes->SetSlotWho(world.cy, slot);
    }
    for (int day = 0; day < 30; ++day) game().DecayRelationsRandomly();
    EXPECT_EQ(Relation(world.cy, world.ann), 50);
    EXPECT_EQ(Relation(world.cy, world.bob), 50);
    // Aimed at Ann, they wear the relation down.
    world.cy->themes->SetSlotWho(world.ann, 0);
    for (int day = 0; day < 30; ++day) game().DecayRelationsRandomly();
    EXPECT_LT(Relation(world.cy, world.ann), 50);
    EXPECT_EQ(Relation(world.ann, world.cy), Relation(world.cy, world.ann));
    EXPECT_EQ(Relation(world.cy, world.bob), 50);
}

TEST_F(Services, RelationsImproveOnlyTowardPlayersStillInTheRace)
{
    world.cy->outOfRace = true;
    game().ChangeRelations(-40, world.ann, world.bob);
    Randomize(3);
    for (int day = 0; day < 30; ++day) game().ImproveRelationsRandomly();
    EXPECT_GT(Relation(world.ann, world.bob), 10);
    EXPECT_EQ(Relation(world.ann, world.cy), 50);
    EXPECT_EQ(Relation(world.bob, world.cy), 50);
}

TEST_F(Services, HotSeatQuestionsCountLocalHumansInPlayerOrder)
{
    // Only Bob is human, and he plays from elsewhere.
    world.ann->controller = 1;
    world.cy->controller = 1;
    world.bob->remote = true;
    EXPECT_EQ(game().CountHumanPlayers(), 1);
    EXPECT_FALSE(game().HasSeveralHumans());
    EXPECT_TRUE(game().HasComputerPlayer());
    EXPECT_TRUE(game().IsFirstHumanPlayer(world.bob));
    EXPECT_FALSE(game().IsFirstHumanPlayer(world.ann));
    for (TPlayer* player : {world.ann, world.bob, world.cy}) EXPECT_TRUE(game().IsLastHumanOfRound(player));

    world.bob->remote = false;
    world.cy->controller = 0;
    EXPECT_TRUE(game().HasHumanAfter(world.ann));
    EXPECT_FALSE(game().IsLastHumanOfRound(world.bob));
    EXPECT_FALSE(game().HasHumanAfter(world.cy));
    EXPECT_TRUE(game().IsLastHumanOfRound(world.cy));
}

TEST_F(Services, DaysLeftAndTheAdBan)
{
    game().currentDate = IncDay(game().electionDay, -10);
    const struct {
        int banDays;
        int adDaysLeft;
    } cases[] = {{7, 3}, {-1, 10}, {-2, 10}, {0, 10}};
    for (const auto& c : cases) {
        game().adBanDays = c.banDays;
        EXPECT_EQ(game().GetAdDaysLeft(), c.adDaysLeft) << c.banDays;
    }
    game().adBanDays = 7;
    EXPECT_EQ(game().GetAdPeriodFrom(IncDay(game().electionDay, -12)), 5);
    EXPECT_EQ(game().GetDaysUntilElection(0), 19);  // no date: the whole campaign
    game().currentDate = game().electionDay;
    EXPECT_EQ(game().DaysFromToday(), 0);
    game().currentDate = IncDay(game().electionDay, 1);
    EXPECT_EQ(game().DaysFromToday(), -1);
}

TEST_F(Services, TheLatestPublicPollOrAReport)
{
    TRecordingHost host;
    game().host = &host;
    EXPECT_EQ(game().getLatestPublicPoll(), nullptr);
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_EQ(host.errorBoxes[0], (std::pair<std::string, std::string>{"No poll data", "TGameXml::getLatestPublicPoll"}));
    game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
    game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
    EXPECT_EQ(game().getLatestPublicPoll(), game().pollHistory.back().get());
}

TEST_F(Services, ASpectrumPositionWeighsPolicyPlanksByNationalImportance)
{
    for (auto [id, type, weight] : {std::tuple{"taxes", 1, 3.0}, std::tuple{"health", 1, 1.0}, std::tuple{"leadership", 0, 9.0}}) {
        auto entry = std::make_unique<TIssue>();
        entry->id = id;
        entry->type = type;
        entry->weight = weight;
        world.root->issues->AddIssue(std::move(entry));
    }
    EXPECT_DOUBLE_EQ(game().GetLeaderSpectrumPosition(world.ann), 4.0);  // no planks yet
    for (auto [id, position] : {std::pair{"taxes", 2}, std::pair{"health", 6}, std::pair{"leadership", 7}}) {
        auto plank = std::make_unique<TIssue>();
        plank->id = id;
        plank->position = position;
        world.ann->candidate->AddPlatformIssue(std::move(plank));
    }
    EXPECT_DOUBLE_EQ(game().GetLeaderSpectrumPosition(world.ann), 3.0);
}

TEST_F(Services, IssueAndRegionLookUps)
{
    game().issues[1]->scandalsApply = true;
    Randomize(1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(game().PickRandomIssue(), game().issues[1].get());
    game().issues[1]->scandalsApply = false;
    EXPECT_EQ(game().PickRandomIssue(), nullptr);
    EXPECT_EQ(game().FindIssue("Taxes"), nullptr);

    game().currentPlayer = world.ann;
    EXPECT_EQ(game().GetAttackingText(world.ann, "Ad"), "Ad / Able");
    EXPECT_EQ(game().GetAttackingText(world.bob, "Ad"), "Ad / Attacking Baker");
    EXPECT_EQ(game().GetAttackingText(nullptr, "Ad"), "Ad / ");

    WatchlistFlag(*world.Primary(world.l1, world.ann)) = true;
    world.Primary(world.l2, world.ann)->targeted = true;
    world.Primary(world.l2, world.ann)->targeting = true;
    world.Primary(world.l1, world.ann)->targeting = true;
    EXPECT_EQ(game().CountSelectedRegions(world.root, world.ann), 1);
    EXPECT_EQ(game().CountTargetedRegions(world.root, world.ann), 1);
    EXPECT_EQ(game().CountRegionsBeingTargeted(world.root, world.ann), 2);
    EXPECT_EQ(game().CountRegionsBeingTargeted(world.root, world.cy), 0);
}

}  // namespace
