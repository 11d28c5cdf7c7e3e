/** @file Next turn's command points, those ongoing work takes, and the CP-usage text. */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/player.h"
#include "support/test_world.h"

namespace {

class CommandPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        game().settings.targetingCommandPointsPerTurnToCreate = 2;
        game().settings.groundCommandPointsPerTurnToCreate = 3;
        game().settings.crusaderCommandPointsPerTurnToCreate = 1;
        game().settings.upgradeCommandPointsPerTime = 2;
    }
    TGameXml& game() { return world.game; }

    /** Ann (blue, nomination open) with one commitment of every kind the summary lists. */
    void CommitAnnToEverything()
    {
        TPlayer* ann = world.ann->player;
        TOnBallot* n1 = TTestWorld::PrimaryEntry(world.n1, world.ann);
        TOnBallot* n2 = TTestWorld::PrimaryEntry(world.n2, world.ann);
        n1->pollingSetUp = true;
        n1->pollingDate = game().currentDate;
        n2->pollingSetUp = true;  // set up on an earlier day: no line
        n2->pollingDate = IncDay(game().currentDate, -1);
        n2->targeting = true;
        n1->groundOperation = true;
        n1->ballotDrive = true;
        TTestWorld::GeneralEntry(world.n2, world.blue)->ballotDrive = true;  // blue has two leaders: not counted
        ann->AddStorySpinPoints(&spun, 3);
        ann->research->StartProject(game().FindIssue("taxes"), world.bob->player, TResearchKind::Insight, world.n1);
        ann->adCampaigns = std::make_unique<AdBox>(&game());
        ann->adCampaigns->AddAd(ann, nullptr, 0, {world.n2}, world.n2, false)->productionCountdown = 2;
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
        TTestWorld::AddRunningMate(world.ann)->schedule->AddActivity()->fundraiser = true;
        ann->candidate->strengthUpgrades[1] = {true, 2, 0};
    }

    TTestWorld world;
    int spun = 0;
};

TEST_F(CommandPoints, NothingCommittedSaysSo)
{
    TStringList list;
    game().GetCpUsageSummary(world.bob->player, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"CP usage:", "", "None so far this turn."}));
}

TEST_F(CommandPoints, TheUsageSummaryListsEveryCommitmentInItsOrder)
{
    CommitAnnToEverything();
    TStringList list;
    game().GetCpUsageSummary(world.ann->player, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{
                                "CP usage:", "", "Starting Polling (N1): 1", "Creating Targeting (N2): 2",
                                "Creating Ground Ops (N1): 3", "Upgrading ballot (N1): 1", "Spinning: 3",
                                "Researching Insight (N1): 1", "Creating Ad (N2): 1", "Creating Crusader: 1",
                                "Influencing Endorsers: 2", "Barnstorming: 2", "Policy Speech: 2", "Rally: 2",
                                "VP Fundraiser: 1", "Strategic Strength Upgrading: 4"}));
}

TEST_F(CommandPoints, APartyOfOneLeaderCountsItsOwnBallotWork)
{
    // Red's nomination is settled: its general entries are the player's, and the party ballot counts.
    TTestWorld::GeneralEntry(world.n1, world.red)->ballotDrive = true;
    TStringList list;
    game().GetCpUsageSummary(world.bob->player, list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"CP usage:", "", "Upgrading party ballot (N1): 1"}));
    EXPECT_EQ(game().CountBallotAccessCps(world.bob->player), 1);
}

TEST_F(CommandPoints, OngoingWorkIsBookedAsUsedForTheNextTurn)
{
    CommitAnnToEverything();
    world.ann->player->headquarters->cpsUsed = 40;
    world.bob->player->headquarters->baseCPs = 0;
    game().ComputeCommandPoints();
    // Crusader 1, research 1, targeting 2, ground 3, ballot 1, upgrade 2 x 2; the orders of the
    // turn (activities, spin, influence) are not carried over.
    EXPECT_EQ(world.ann->player->headquarters->cpsUsed, 12);
    // A leader with nothing at all, not even base points, still gets a point a turn.
    EXPECT_EQ(world.bob->player->headquarters->cpsTotal, 1);
    EXPECT_EQ(world.bob->player->headquarters->cpsUsed, 0);
}

TEST_F(CommandPoints, TheBookedSeatWorkIsWhatEachSeatCountFindsWhateverTheNomination)
{
    // The booking reads each seat's entries once for all three counts: the leader's own entry is
    // the primary entry while the nomination is open and the party's general entry once it is
    // settled, and a lone leader's party ballot counts either way.
    const struct Case {
        const char* name;
        bool blueSettled;
        bool redSettled;
    } cases[] = {
        {"blue open, red settled", false, true},
        {"both settled", true, true},
        {"both open", false, false},
    };
    for (const Case& c : cases) {
        TTestWorld w;
        w.GiveCampaign();
        w.game.settings.targetingCommandPointsPerTurnToCreate = 2;
        w.game.settings.groundCommandPointsPerTurnToCreate = 3;
        w.blue->nominationSettled = c.blueSettled;
        w.red->nominationSettled = c.redSettled;
        TTestWorld::PrimaryEntry(w.n1, w.ann)->targeting = true;
        TTestWorld::PrimaryEntry(w.n2, w.ann)->ballotDrive = true;
        TTestWorld::PrimaryEntry(w.n2, w.cy)->groundOperation = true;
        TTestWorld::GeneralEntry(w.n1, w.blue)->groundOperation = true;
        TTestWorld::GeneralEntry(w.n2, w.blue)->ballotDrive = true;
        TTestWorld::GeneralEntry(w.south, w.blue)->targeting = true;
        TTestWorld::GeneralEntry(w.n1, w.red)->ballotDrive = true;
        TTestWorld::GeneralEntry(w.n2, w.red)->targeting = true;
        TTestWorld::GeneralEntry(w.south, w.red)->groundOperation = true;
        w.game.ComputeCommittedCommandPoints();
        for (TLeader* leader : {w.ann, w.cy, w.bob}) {
            TPlayer* player = leader->player;
            const int counted = w.game.CountTargetingCps(player) + w.game.CountGroundOpsCps(player) +
                                w.game.CountBallotAccessCps(player);
            EXPECT_EQ(player->headquarters->cpsUsed, counted) << c.name << ", " << leader->name;
        }
    }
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
        EXPECT_EQ(world.ann->player->headquarters->cpsUsed, c.cps) << c.turnsDone;
    }
}

}  // namespace
