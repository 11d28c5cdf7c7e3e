// Next turn's command points, those ongoing work takes, and the CP-usage text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "engine/campaign_flags.h"
#include "support/engine_world.h"

namespace {

class CommandPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().targetingCommandPointsPerTurnToCreate = 2;
        game().groundCommandPointsPerTurnToCreate = 3;
        game().crusaderCommandPointsPerTurnToCreate = 1;
        game().upgradeCommandPointsPerTime = 2;
    }
    TGameXml& game() { return world.game; }

    /** Ann (red, nomination open) with one commitment of every kind the summary lists. */
    void CommitAnnToEverything()
    {
        TPlayer* ann = world.ann;
        TOnBallot* l1 = world.Primary(world.l1, ann);
        TOnBallot* l2 = world.Primary(world.l2, ann);
        PollingSetUpFlag(*l1) = true;
        l1->pollingDate = game().currentDate;
        PollingSetUpFlag(*l2) = true;  // set up on an earlier day: no line
        l2->pollingDate = IncDay(game().currentDate, -1);
        l2->targeting = true;
        l1->groundOperation = true;
        l1->ballotDrive = true;
        world.General(world.l2, world.red)->ballotDrive = true;  // red has two leaders: not counted
        ann->AddStorySpinPoints(&spun, 3);
        ann->research->StartProject(game().FindIssue("taxes"), world.bob, 0, world.l1);
        ann->adCampaigns = std::make_unique<AdBox>(&game());
        ann->adCampaigns->AddAd(ann, nullptr, 0, {world.l2}, world.l2, false)->productionCountdown = 2;
        auto crusader = std::make_unique<TCrusader>();
        crusader->id = "Dee Dunn";
        crusader->owner = ann->candidate->name;
        crusader->inCreation = true;
        crusader->turnsToMake = 2;
        crusader->creationTurns = 1;
        game().crusaders.push_back(std::move(crusader));
        ann->endorserOffers = std::make_unique<EndorserOfferBox>();
        ann->endorserOffers->influenceCPs.Add(2, nullptr);
        TActivities* schedule = ann->candidate->schedule.get();
        schedule->AddActivity()->barnstorm = true;
        schedule->AddActivity()->barnstorm = true;
        schedule->AddActivity()->rally = true;
        schedule->AddActivity()->policySpeech = true;
        world.AddRunningMate(ann)->schedule->AddActivity()->fundraiser = true;
        ann->candidate->strengthUpgrades[1] = {true, 2, 0};
    }

    TEngineWorld world;
    int spun = 0;
};

TEST_F(CommandPoints, NothingCommittedSaysSo)
{
    TStringList list;
    game().GetCpUsageSummary(world.bob, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"CP usage:", "", "None so far this turn."}));
}

TEST_F(CommandPoints, TheUsageSummaryListsEveryCommitmentInItsOrder)
{
    CommitAnnToEverything();
    TStringList list;
    game().GetCpUsageSummary(world.ann, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{
                                "CP usage:", "", "Starting Polling (L1): 1", "Creating Targeting (L2): 2",
                                "Creating Ground Ops (L1): 3", "Upgrading ballot (L1): 1", "Spinning: 3",
                                "Researching Insight (L1): 1", "Creating Ad (L2): 1", "Creating Crusader: 1",
                                "Influencing Endorsers: 2", "Barnstorming: 2", "Policy Speech: 2", "Rally: 2",
                                "VP Fundraiser: 1", "Strategic Strength Upgrading: 4"}));
}

TEST_F(CommandPoints, APartyOfOneLeaderCountsItsOwnBallotWork)
{
    // Blue's nomination is settled: its general entries are the player's, and the party ballot counts.
    world.General(world.l1, world.blue)->ballotDrive = true;
    TStringList list;
    game().GetCpUsageSummary(world.bob, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"CP usage:", "", "Upgrading party ballot (L1): 1"}));
    EXPECT_EQ(game().CountBallotAccessCps(world.bob), 1);
}

TEST_F(CommandPoints, OngoingWorkIsBookedAsUsedForTheNextTurn)
{
    CommitAnnToEverything();
    world.ann->headquarters->cpsUsed = 40;
    game().ComputeCommandPoints();
    // Crusader 1, research 1, targeting 2, ground 3, ballot 1, upgrade 2 x 2; the orders of the
    // turn (activities, spin, influence) are not carried over.
    EXPECT_EQ(world.ann->headquarters->cpsUsed, 12);
    // A leader with nothing at all still gets a point a turn.
    EXPECT_EQ(world.bob->headquarters->cpsTotal, 1);
    EXPECT_EQ(world.bob->headquarters->cpsUsed, 0);
}

TEST_F(CommandPoints, ACrusaderTakesPointsUntilItsLastCreationTurn)
{
    CommitAnnToEverything();
    TCrusader* crusader = game().crusaders.back().get();
    const struct {
        int turnsDone;
        int cps;
    } cases[] = {{1, 12}, {2, 12}, {3, 11}, {5, 11}};
    for (const auto& c : cases) {
        crusader->creationTurns = c.turnsDone;
        game().ComputeCommittedCommandPoints();
        EXPECT_EQ(world.ann->headquarters->cpsUsed, c.cps) << c.turnsDone;
    }
}

}  // namespace
