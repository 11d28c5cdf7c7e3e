/** @file The computer players' day: the task order, the fixed steps, the spending pace and the rival they pick. */
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/percentages.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

constexpr double Today = 45000.0;

class ComputerPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().host = &host;
        game().settings.startDate = Today - 20;
        game().settings.generalElectionStart = Today - 20;
        game().currentDate = Today;
        game().settings.electionDay = Today + 10;
        game().settings.adBanDays = -1;
        game().settings.seatFundsMaximumTransfer = -1;
        game().settings.targetingCommandPointsPerTurnToCreate = 1;
        game().settings.groundCommandPointsPerTurnToCreate = 1;
        world.blue->nominationSettled = true;
        world.red->nominationSettled = true;
        world.GiveSchedules();
        for (TPlayer* player : {Ann(), Cy(), Bob()}) player->candidate->mayFundraise = true;
        Ann()->controller = TController::Computer;
        world.ann->startingFunds = 10000;
        world.ann->funds = 10000;
        Ann()->headquarters->cpsTotal = 10;
    }
    TGameXml& game() { return world.game; }
    TPlayer* Ann() const { return world.ann->player; }
    TPlayer* Cy() const { return world.cy->player; }
    TPlayer* Bob() const { return world.bob->player; }
    TOnBallot& Entry(TPlayer* player, TPoliticalUnit* leaf) { return *game().GetOnBallot(player, leaf); }
    /** Ann's general strategy weighs only the given leaf, so every target pick lands there. */
    void TargetOnly(TPoliticalUnit* leaf)
    {
        for (TPoliticalUnit* each : {world.n1, world.n2, world.south})
            Ann()->strategy1->SetUnitWeight(each, each == leaf ? 100 : 0);
    }
    TBreakthrough* FoundScandal(TPlayer* owner, TPlayer* target)
    {
        world.taxes->scandalsApply = true;
        return owner->research->AddFoundBreakthrough(world.taxes, target, TResearchKind::Scandal, world.root);
    }
    TAdCampaign* ProducedAd(TPlayer* subject, TAdType& type)
    {
        TAdCampaign* ad = Ann()->adCampaigns->AddAd(Ann(), &type, 0, {world.n1, world.n2, world.south}, world.root, false);
        ad->productionCountdown = 0;
        ad->focusPlayer = subject;
        ad->issue = world.taxes;
        return ad;
    }

    TTestWorld world;
    TRecordingHost host;
};

TEST_F(ComputerPlayer, TheTaskOrderHoldsEachCodeOnceMovingOnFromTakenCodes)
{
    const struct {
        std::deque<int> draws;
        std::vector<int> order;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{4, 4, 4, 0, 0, 10, 10, 7, 3, 3, 3}, {4, 5, 6, 0, 1, 10, 2, 7, 3, 8, 9}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10}},
    };
    for (const auto& c : cases) {
        TScriptedDraws draws(c.draws);
        EXPECT_EQ(game().DrawAiTaskOrder(), c.order);
        EXPECT_EQ(draws.Remaining(), 0);
    }
    // Seeded, each day's order is still every code once.
    Randomize(7);
    for (int day = 0; day < 20; ++day) {
        std::vector<int> order = game().DrawAiTaskOrder();
        std::sort(order.begin(), order.end());
        std::vector<int> codes(11);
        std::iota(codes.begin(), codes.end(), 0);
        EXPECT_EQ(order, codes);
    }
}

TEST_F(ComputerPlayer, TheFixedStepsRunWithNoCommandPointsLeftAndOnlyForComputerPlayersInTheRace)
{
    game().settings.seatFundsTransferIncrement = 100;
    TargetOnly(world.n1);
    Entry(Ann(), world.n1).watchlist = true;
    Ann()->headquarters->cpsUsed = Ann()->headquarters->cpsTotal;
    TBreakthrough* first = FoundScandal(Ann(), Bob());
    TBreakthrough* second = FoundScandal(Ann(), Bob());
    Bob()->controller = TController::Computer;
    Bob()->outOfRace = true;
    TBreakthrough* bobs = FoundScandal(Bob(), Ann());
    TBreakthrough* cys = FoundScandal(Cy(), Bob());
    game().RunComputerPlayers();

    // Two found scandals are both let go; the lone-scandal rule holds only one back.
    EXPECT_EQ(first->useState, TResearchUse::Used);
    EXPECT_EQ(second->useState, TResearchUse::Used);
    EXPECT_EQ(bobs->useState, TResearchUse::Available);
    EXPECT_EQ(cys->useState, TResearchUse::Available);
    EXPECT_EQ(Entry(Ann(), world.n1).transferredFunds, 100);
    EXPECT_EQ(world.ann->funds, 9900);
    // The tasks found no CPs: the watchlist stands, the leader's day is empty, nothing is targeted.
    EXPECT_TRUE(Entry(Ann(), world.n1).watchlist);
    EXPECT_FALSE(Entry(Ann(), world.n2).watchlist);
    EXPECT_EQ(world.ann->schedule->GetCount(), 0);
    EXPECT_FALSE(Entry(Ann(), world.n1).targeting);
    EXPECT_FALSE(Entry(Ann(), world.n1).groundOperation);
    EXPECT_EQ(Ann()->headquarters->cpsUsed, 10);
}

TEST_F(ComputerPlayer, ALoneFoundScandalIsKeptForTheLastDays)
{
    const struct {
        int daysLeft;
        int roll;
        bool pactWithTarget;
        bool kept;
    } cases[] = {
        {10, ChanceYes, false, true},   {10, Draw(95), false, false}, {4, ChanceYes, false, true},
        {3, ChanceYes, false, false},   {0, ChanceYes, false, false}, {10, Draw(95), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysLeft);
        TTestWorld fresh;
        fresh.game.currentDate = Today;
        fresh.game.settings.electionDay = Today + c.daysLeft;
        TPlayer* ann = fresh.ann->player;
        TPlayer* bob = fresh.bob->player;
        TBreakthrough* scandal = ann->research->AddFoundBreakthrough(fresh.taxes, bob, TResearchKind::Scandal,
                                                                     fresh.root);
        if (c.pactWithTarget) fresh.ann->relations->AddPact(fresh.bob);
        TScriptedDraws draws({c.roll});
        fresh.game.AiReleaseScandals(ann);
        EXPECT_EQ(scandal->useState, c.kept ? TResearchUse::Available : TResearchUse::Used);
    }
}

TEST_F(ComputerPlayer, TransfersStopAtTheLimitTheWatchedRegionCountOrThePace)
{
    const struct {
        double maximum;
        double funds;
        int transfers;
    } cases[] = {{-1, 10000, 2}, {100, 10000, 1}, {250, 10000, 2}, {-1, 2000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        TOnBallot& n1 = Entry(Ann(), world.n1);
        n1.transferredFunds = 0;
        n1.candidateFunds = 0;
        Ann()->dailySummary.Clear();
        game().settings.seatFundsTransferIncrement = 100;
        game().settings.seatFundsMaximumTransfer = c.maximum;
        world.ann->funds = c.funds;
        TargetOnly(world.n1);
        for (TPoliticalUnit* leaf : {world.n1, world.n2}) Entry(Ann(), leaf).watchlist = true;
        game().AiTransferFunds(Ann());
        EXPECT_EQ(n1.transferredFunds, 100 * c.transfers);
        EXPECT_EQ(n1.candidateFunds, 100 * c.transfers);
        EXPECT_EQ(world.ann->funds, c.funds - 100 * c.transfers);
        EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
                  std::vector<std::string>(static_cast<std::size_t>(c.transfers), "Able has transferred $ 100 to N1!"));
    }
}

TEST_F(ComputerPlayer, TransfersCountEveryWatchedSeatThoughTheStrategyLacksOne)
{
    game().settings.seatFundsTransferIncrement = 100;
    // A strategy over the north alone: South is watched, but no rank of the strategy holds it.
    Ann()->strategy1 = std::make_unique<TElectoralStrategy>(world.north);
    Ann()->strategy1->SetUnitWeight(world.n1, 100);
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) Entry(Ann(), leaf).watchlist = true;
    game().AiTransferFunds(Ann());
    EXPECT_EQ(Entry(Ann(), world.n1).transferredFunds, 300);
    EXPECT_EQ(world.ann->funds, 10000 - 300);
}

TEST_F(ComputerPlayer, TheDaysWatchlistIsOnTheEntriesOfThatDaysNomination)
{
    // Open, Ann's entries are her primary entries (N1 and N2 alone hold blue's primary).
    world.blue->nominationSettled = false;
    // Enough CPs that no other task's spending leaves the regions' selection without.
    Ann()->headquarters->cpsTotal = 1000;
    game().RunComputerPlayers();
    for (TPoliticalUnit* leaf : {world.n1, world.n2}) {
        EXPECT_TRUE(TTestWorld::PrimaryEntry(leaf, world.ann)->watchlist);
        EXPECT_FALSE(TTestWorld::GeneralEntry(leaf, world.blue)->watchlist);
    }
    // Settled overnight, the next day's entries are the party's general ones.
    world.blue->nominationSettled = true;
    Ann()->headquarters->cpsUsed = 0;
    game().RunComputerPlayers();
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
        EXPECT_TRUE(TTestWorld::GeneralEntry(leaf, world.blue)->watchlist);
}

TEST_F(ComputerPlayer, TheTransferCapComparesWholeUnitsAndAMaximumOfMinusOneIsNoCap)
{
    const struct {
        double maximum;
        double transferred;
        bool reached;
    } cases[] = {
        {-1, 0, false},      {-1, 1e9, false},  {100, 99.9, false}, {100, 100, true},  {100, 250, true},
        {100.7, 100.2, true}, {0, 0, true},      {0.5, 0, true},     {-0.5, 0, true},
        // The whole part of -1.5 is -1, so there is no cap (the region screen showed one before).
        {-1.5, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximum << " " << c.transferred);
        game().settings.seatFundsMaximumTransfer = c.maximum;
        EXPECT_EQ(game().TransferCapReached(c.transferred), c.reached);
    }
}

TEST_F(ComputerPlayer, TheSpendingPaceComparesMoneyCommittedWithTimeGone)
{
    // Twenty days of the general election are gone and ten are left; the budget is 10,001.
    TAdType type;
    type.AddQuality("LOW", 0, 0, 0);
    type.broadcast_cost_default = 1000;
    const struct {
        int banDays;
        double funds;
        double adCost;
        float slack;
        bool onPace;
    } cases[] = {
        {-1, 2700, 0, 0.0f, false},  // 2/3 of the time against 73 % committed
        {-2, 2700, 0, 0.0f, false},  // neither kind of "no ban" shortens the period
        {-1, 2700, 0, 0.1f, true},   // the slack makes up the difference
        {5, 2700, 0, 0.0f, true},    // the ban days come off both ends: 4/5 of the time
        {5, 2700, 1000, 0.0f, false},  // a running ad's cost counts as committed
        {10, 0, 0, 0.0f, true},      // the ban begins today: all the time is gone
        {30, 0, 0, 0.0f, true},      // a period of 0 days
        {40, 0, 0, 0.0f, true},      // a period below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banDays);
        game().settings.adBanDays = c.banDays;
        world.ann->funds = c.funds;
        while (Ann()->adCampaigns->Count() > 0) Ann()->adCampaigns->DeleteAd(0);
        if (c.adCost > 0) ProducedAd(Ann(), type)->SetUnitRunning(world.n1, true);
        EXPECT_EQ(game().AiSpendingOnPace(Ann(), c.slack), c.onPace);
    }
}

TEST_F(ComputerPlayer, AdsAboutNobodyOrAPactPartnerAreDroppedAndTheRestRunWhereTheyCount)
{
    TAdType type;
    type.AddQuality("LOW", 0, 0, 0);
    type.base_power = 5;
    type.broadcast_cost_default = 1000;
    Ann()->strategy1->SetUnitWeight(world.n1, 100);
    Ann()->strategy1->SetUnitWeight(world.n2, 50);
    Ann()->strategy1->SetUnitWeight(world.south, 0);
    Entry(Ann(), world.n2).watchlistAdded = true;

    TAdCampaign* inProduction = ProducedAd(Bob(), type);
    inProduction->productionCountdown = 2;
    ProducedAd(Bob(), type)->stopped = true;
    ProducedAd(nullptr, type);
    TAdCampaign* aboutBob = ProducedAd(Bob(), type);
    game().AiScheduleAdRuns(Ann());
    ASSERT_EQ(Ann()->adCampaigns->Count(), 2);
    EXPECT_EQ(Ann()->adCampaigns->GetAd(0), inProduction);
    EXPECT_EQ(Ann()->adCampaigns->GetAd(1), aboutBob);
    EXPECT_FALSE(inProduction->IsUnitRunning(world.n1));
    // N1 by its weight and N2 by the watchlist; South weighs nothing.
    EXPECT_TRUE(aboutBob->IsUnitRunning(world.n1));
    EXPECT_TRUE(aboutBob->IsUnitRunning(world.n2));
    EXPECT_FALSE(aboutBob->IsUnitRunning(world.south));

    // Short of money, the ad is switched off where it ran.
    world.ann->funds = 1000;
    world.ann->startingFunds = 0;
    game().AiScheduleAdRuns(Ann());
    EXPECT_FALSE(aboutBob->IsUnitRunning(world.n1));

    // Once Bob is a pact partner, the ad about him goes on the next first day of a round.
    world.ann->relations->AddPact(world.bob);
    game().AiScheduleAdRuns(Ann());
    ASSERT_EQ(Ann()->adCampaigns->Count(), 1);
    EXPECT_EQ(Ann()->adCampaigns->GetAd(0), inProduction);
}

TEST_F(ComputerPlayer, AnIdleAdIsPrunedOnlyWhenThePlayerHoldsItsFullQuota)
{
    TAdType type;
    type.AddQuality("LOW", 0, 0, 0);
    for (int quota : {1, 2, 3}) {
        SCOPED_TRACE(quota);
        while (Ann()->adCampaigns->Count() > 0) Ann()->adCampaigns->DeleteAd(0);
        game().settings.adsPerPlayer = quota;
        ProducedAd(Ann(), type);
        ProducedAd(Ann(), type)->SetUnitRunning(world.south, true);
        game().AiPruneAdTargets(Ann());
        EXPECT_EQ(Ann()->adCampaigns->Count(), quota <= 2 ? 1 : 2);
    }
}

TEST_F(ComputerPlayer, TheRivalIsTheNationalRunnerUpOrAThreatDrawnByWeight)
{
    // With nothing to weigh, random(0) draws nothing and the first of the list is taken.
    {
        TScriptedDraws draws({ChanceNo, 7});
        EXPECT_EQ(game().AiPickRival(Ann()), Cy());
        EXPECT_EQ(draws.Remaining(), 1);
    }
    // Bob's falling momentum is no threat at all rather than a weight that cancels Cy's.
    world.SetMomentum(world.n1, 0.0, 1.0, -1.0);
    world.SetMomentum(world.n2, 0.0, 0.0, -1.0);
    world.SetMomentum(world.south, 0.0, 0.0, -1.0);
    {
        TScriptedDraws draws({ChanceNo, 3});
        EXPECT_EQ(game().AiPickRival(Ann()), Cy());
        EXPECT_EQ(draws.Remaining(), 0);
    }
    // A coalition partner is never weighed: with Cy allied, Bob is all there is.
    world.ann->relations->SetInCoalition(Cy(), true);
    world.SetMomentum(world.n1, 0.0, 1.0, 1.0);
    {
        TScriptedDraws draws({ChanceNo, 3});
        EXPECT_EQ(game().AiPickRival(Ann()), Bob());
    }
    // Half the time the national runner-up is the rival, unless it is an ally.
    world.AddBlock(world.south, world.bob, 0, 1000);
    world.UpdateTotals();
    world.root->CalcRacePercentages();
    {
        TScriptedDraws draws({ChanceYes});
        EXPECT_EQ(game().AiPickRival(Ann()), Bob());
    }
    world.ann->relations->SetInCoalition(Cy(), false);
    world.ann->relations->AddPact(world.bob);
    {
        TScriptedDraws draws({ChanceYes, 1});
        EXPECT_EQ(game().AiPickRival(Ann()), Cy());
    }
}

TEST_F(ComputerPlayer, ThemesAreTheIssuesThatSetThePlayerApartMostAndMatterMost)
{
    // Ann leads Bob 60 to 40 in N1, her only target region.
    TargetOnly(world.n1);
    TSeats& n1 = *world.n1->FindRace(nullptr)->seats;
    n1.figures->AddVotes(60, world.ann, 0, true, -1, true);
    n1.figures->AddVotes(40, world.bob, 0, true, -1, true);
    Ann()->generalPoll->TakeSnapshot({&n1});
    // Taxes: Bob is 3 away, but the issue is local. Health: Ann is 3 away. Honesty matters most.
    world.bob->FindPlatformIssue("taxes")->position = 7;
    world.ann->FindPlatformIssue("health")->position = 1;
    world.root->issues->FindIssue("taxes")->localIssue = true;
    world.root->issues->FindIssue("honesty")->weight = 3;
    Theme& themes = *Ann()->themes;
    themes.SetTheme(world.taxes, 2);
    themes.SetSlotWho(Cy(), 1);
    game().settings.startDate = Today;
    // The target region; then per slot: a campaigner roll, and when it misses, a roll for Ann herself.
    // Slot 2's rival pick misses the national runner-up and draws Bob by weight.
    TScriptedDraws draws({0, ChanceNo, ChanceYes, ChanceNo, ChanceNo, ChanceYes, ChanceNo, 5});
    game().AiChooseTheme(Ann());
    EXPECT_EQ(themes.GetSlotIssue(0), world.honesty);
    EXPECT_EQ(themes.GetSlotIssue(1), world.health);
    EXPECT_EQ(themes.GetSlotIssue(2), world.taxes);
    EXPECT_EQ(themes.GetSlotWho(0), Ann());
    EXPECT_EQ(themes.GetSlotWho(1), Cy());
    EXPECT_EQ(themes.GetSlotWho(2), Bob());
    EXPECT_EQ(draws.Remaining(), 0);
}

}  // namespace
