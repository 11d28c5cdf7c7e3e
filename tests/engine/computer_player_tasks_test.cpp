/** @file The computer players' tasks: the leader's day, what needs command points, research, ads and endorsers. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/debate.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "engine/campaign_trail.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Runs single tasks of a computer player's day and checks what they leave behind: schedule
// entries, command points used, research projects, ads and endorser progress. Tests call a task
// directly or by its code through RunAiTask, with the random draws scripted in the order the task
// takes them. Ann starts with ten unused command points and a strategy that weighs N1 alone, so a
// region drawn by weight lands there. The points used at the headquarters are shared by the tasks,
// so a test that exhausts them must reset them before it expects a task to act.
constexpr double Today = 45000.0;

class ComputerTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().host = &host;
        game().settings.startDate = Today - 20;
        game().settings.generalElectionStart = Today - 20;
        game().currentDate = Today;
        game().settings.electionDay = Today + 10;
        game().settings.adBanDays = -1;
        game().settings.moneyCoefficient = 1.0;
        game().settings.targetingCommandPointsPerTurnToCreate = 1;
        game().settings.groundCommandPointsPerTurnToCreate = 1;
        // With both nominations settled, a player's ballot entries are the party's general ones,
        // which include South. While blue's was open, Ann would have entries in N1 and N2 only.
        world.blue->nominationSettled = true;
        world.red->nominationSettled = true;
        world.GiveSchedules();
        Ann()->controller = TController::Computer;
        Leader().startingFunds = 10000;
        Leader().funds = 10000;
        Leader().mayFundraise = true;
        Ann()->headquarters->cpsTotal = 10;
        // With the whole weight on one leaf, a draw of 0 picks N1. A test that wants another
        // region moves the weight first.
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            Ann()->strategy1->SetUnitWeight(leaf, leaf == world.n1 ? 100 : 0);
    }
    TGameXml& game() { return world.game; }
    TPlayer* Ann() const { return world.ann->player; }
    TPlayer* Bob() const { return world.bob->player; }
    TLeader& Leader() const { return *world.ann; }
    HQ& Headquarters() const { return *Ann()->headquarters; }
    TOnBallot& Entry(TPoliticalUnit* leaf) { return *game().GetOnBallot(Ann(), leaf); }

    TTestWorld world;
    TRecordingHost host;
};

TEST_F(ComputerTasks, TheLeaderSchedulersEachFillTheirPartOfTheDay)
{
    // At 95 or more the leader does not rest, so the script below needs no draw for resting.
    Leader().energy = 100;
    Leader().funds = 0;
    Leader().fundraising_strength = 1;
    Leader().command_strength = 10;
    auto debate = std::make_unique<TDebate>();
    // A debate three days off is what gives the day its preparation entry.
    debate->date = Today + 3;
    game().leaderDebates.push_back(std::move(debate));
    // The draws: the fundraiser's region, the barnstorm's region, the speech's issue (health).
    TScriptedDraws draws({0, 0, ChanceYes, 1});
    game().AiTaskScheduleLeader(Ann());

    const TActivities& day = *Leader().schedule;
    // Asserted, not just expected, because the lines below index the five entries. Their order is
    // the order in which the schedulers ran.
    ASSERT_EQ(day.GetCount(), 5);
    EXPECT_TRUE(day.GetActivity(0)->fundraiser);
    EXPECT_EQ(day.GetActivity(0)->politicalUnit, "N1");
    EXPECT_TRUE(day.GetActivity(1)->barnstorm);
    EXPECT_EQ(day.GetActivity(1)->politicalUnit, "N1");
    EXPECT_TRUE(day.GetActivity(2)->policySpeech);
    // The draw of 1 counts from 0 through health, honesty and taxes, so it lands on honesty.
    EXPECT_EQ(day.GetActivity(2)->issue, "honesty");
    EXPECT_EQ(day.GetActivity(2)->target, "Ann Able");
    EXPECT_TRUE(day.GetActivity(3)->issueKnowledge);
    EXPECT_TRUE(day.GetActivity(4)->debatePrep);
    // Scheduling sends the leader; it travels with the day's itinerary.
    EXPECT_EQ(Leader().destination, "N1");
    // The five entries cost six points together, which leaves four of the ten.
    EXPECT_EQ(Headquarters().cpsUsed, 6);
}

TEST_F(ComputerTasks, TheLeaderTravelsThroughItsDayAndEndsItInTheLastRegion)
{
    Leader().energy = 100;
    Leader().funds = 0;
    Leader().fundraising_strength = 1;
    // Location and destination start out equal, so no earlier journey is pending and the energy
    // spent below belongs to this itinerary alone.
    Leader().location = Leader().destination = "South";
    TScriptedDraws draws({0, 0});  // the two regions drawn from the strategy's weights
    game().AiScheduleFundraiser(&Leader());
    // The weight moves to N2 between the two calls, so the same draw of 0 sends the barnstorm to
    // another region than the fundraiser.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
        Ann()->strategy1->SetUnitWeight(leaf, leaf == world.n2 ? 100 : 0);
    game().AiScheduleBarnstorm(&Leader());
    // Scheduling only plans the journey; the leader moves when DoItineraries runs.
    EXPECT_EQ(Leader().location, "South");

    game().DoItineraries();
    EXPECT_EQ(Leader().location, "N2");
    // Two campaign stops and two journeys (South to N1, N1 to N2), none back.
    EXPECT_EQ(Leader().energy, 100 - 2 * trail::CampaignEnergy - 2 * trail::TravelEnergy);
}

// The search starts at the drawn issue itself and moves on past used ones: a draw of 0 with health
// and honesty used ends at taxes.
TEST_F(ComputerTasks, ASpeechGoesToTheFirstIssueAfterTheDrawnOneThatStillHasOne)
{
    const struct {
        int drawn;
        std::vector<std::string> used;
        std::string issue;
    } cases[] = {
        {0, {}, "health"},
        {2, {}, "taxes"},
        {0, {"health"}, "honesty"},
        {0, {"health", "honesty"}, "taxes"},
    };
    Leader().command_strength = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue);
        // Used speeches stay used between cases, so each case starts with all of them available
        // again.
        Ann()->policySpeeches->ResetAll();
        for (const std::string& id : c.used) Ann()->policySpeeches->SetAvailable(game().FindIssue(id), false);
        // A new schedule makes entry 0 the speech of this case.
        Leader().schedule = std::make_unique<TActivities>(Ann());
        // The first draw decides whether there is a speech at all, the second where the search for
        // an issue begins.
        TScriptedDraws draws({ChanceYes, c.drawn});
        game().AiSchedulePolicySpeech(world.ann);
        ASSERT_EQ(Leader().schedule->GetCount(), 1);
        EXPECT_EQ(Leader().schedule->GetActivity(0)->issue, c.issue);
    }
}

TEST_F(ComputerTasks, TheLeaderRestsByEnergy)
{
    // The chance of rest is 80 % below 60 energy, 40 % from 60 to 79, 25 % from 80 to 94 and
    // nothing from 95 up. Each band is hit one step under its chance at one energy and missed
    // exactly at it at another, so 59 with Draw(80) does not rest while 60 with Draw(40) - 1 does.
    const struct {
        int energy;
        int draw;
        bool rests;
    } cases[] = {{50, Draw(80) - 1, true}, {59, Draw(80), false}, {60, Draw(40) - 1, true}, {79, Draw(40), false},
                 {80, Draw(25) - 1, true}, {94, Draw(25), false}, {95, ChanceYes, false}, {120, ChanceYes, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        Leader().energy = c.energy;
        TScriptedDraws draws({c.draw});
        EXPECT_EQ(game().AiRestsToday(world.ann), c.rests);
    }
    // A resting leader plans nothing.
    Leader().energy = 50;
    // The only draw is the rest roll; once it succeeds, no scheduler runs and no points are spent.
    TScriptedDraws draws({ChanceYes});
    game().AiTaskScheduleLeader(Ann());
    EXPECT_EQ(Leader().schedule->GetCount(), 0);
    EXPECT_EQ(Headquarters().cpsUsed, 0);
}

TEST_F(ComputerTasks, WithoutCommandPointsTheTasksThatNeedThemDoNothing)
{
    Leader().energy = 100;
    Leader().command_strength = 10;
    // Gives the research task an issue to dig into, so that only the lack of points holds it back.
    world.taxes->scandalsApply = true;
    game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
    game().currentNewsBox = game().newsHistory.back().get();
    TNewsStory* story = game().currentNewsBox->AddStory(Ann(), world.taxes, 5, 1, "Able Surges", TStoryKind::General);
    // South is watched beforehand and N1 is not, so a watchlist task that ran would show, either
    // by dropping South or by adding N1.
    Entry(world.south).watchlist = true;
    Headquarters().cpsUsed = Headquarters().cpsTotal;
    // Codes run from 0 to 10; 4, 6 and 10 are left out of this check.
    for (int code : {0, 1, 2, 3, 5, 7, 8, 9}) {
        SCOPED_TRACE(code);
        // The rolls succeed and the picks are valid, so a task that does nothing has stopped for
        // want of points.
        TScriptedDraws draws({ChanceYes, ChanceYes, 0, 0});
        game().RunAiTask(code, Ann());
        EXPECT_EQ(Ann()->GetStorySpinPoints(story), 0);
        EXPECT_TRUE(Entry(world.south).watchlist);
        EXPECT_FALSE(Entry(world.n1).watchlist);
        EXPECT_EQ(Leader().schedule->GetCount(), 0);
        EXPECT_FALSE(Entry(world.n1).targeting);
        EXPECT_FALSE(Entry(world.n1).groundOperation);
        EXPECT_EQ(Ann()->research->GetProjectCount(), 0);
        EXPECT_EQ(Headquarters().cpsUsed, 10);
    }
    // With CPs the same tasks act.
    Headquarters().cpsUsed = 0;
    {
        TScriptedDraws draws({0});
        game().RunAiTask(1, Ann());
    }
    EXPECT_TRUE(Entry(world.n1).watchlist);
    {
        TScriptedDraws draws({0});
        game().RunAiTask(7, Ann());
        game().RunAiTask(8, Ann());
    }
    EXPECT_TRUE(Entry(world.n1).targeting);
    EXPECT_TRUE(Entry(world.n1).groundOperation);
    // The spin of the story needs no scripted draw, unlike the region picks above.
    game().RunAiTask(0, Ann());
    EXPECT_GT(Ann()->GetStorySpinPoints(story), 0);
}

TEST_F(ComputerTasks, ResearchDigsForAScandalOnTheRivalOnceAtATime)
{
    world.health->scandalsApply = true;
    world.honesty->scandalsApply = true;
    // Honesty allows scandals as well, but being a local issue it is not drawn, which leaves
    // health as the only choice.
    world.honesty->localIssue = true;
    {
        // The rival draw finds nothing to weigh (Cy is first); the issue draw has only health.
        TScriptedDraws draws({ChanceNo, 0});
        game().AiTaskResearch(Ann());
    }
    ASSERT_EQ(Ann()->research->GetProjectCount(), 1);
    const TBreakthrough* project = Ann()->research->GetProject(0);
    EXPECT_EQ(project->kind, TResearchKind::Scandal);
    EXPECT_EQ(project->issue, world.health);
    // Cy is in Ann's own party and is still the target: with nothing to weigh, the first of the
    // list is taken.
    EXPECT_EQ(project->target, world.cy->player);
    EXPECT_EQ(project->unit, world.root);
    EXPECT_EQ(Headquarters().cpsUsed, 1);
    // A project in hand: no second one.
    game().AiTaskResearch(Ann());
    EXPECT_EQ(Ann()->research->GetProjectCount(), 1);
}

TEST_F(ComputerTasks, AnAdIsMadeAboutAThemeAndSpendsTheInsightsOnIt)
{
    auto type = std::make_unique<TAdType>();
    // The order of adding sets the index, so the quality index of 2 expected below is HIGH.
    for (const char* quality : {"LOW", "MED", "HIGH"}) type->AddQuality(quality, 0, 2, 0);
    game().adTypes->Add(std::move(type));
    Ann()->themes->SetTheme(world.taxes, 0);
    Ann()->themes->SetSlotWho(Bob(), 0);
    TBreakthrough* insight = Ann()->research->AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight,
                                                                   world.root);
    world.taxes->scandalsApply = true;
    // This scandal fits the ad's issue and its target, yet it must stay available: making the ad
    // uses up insights only.
    TBreakthrough* scandal = Ann()->research->AddFoundBreakthrough(world.taxes, Bob(), TResearchKind::Scandal,
                                                                   world.root);
    {
        TScriptedDraws draws({0, 0});
        game().AiTaskAds(Ann());
    }
    ASSERT_EQ(Ann()->adCampaigns->Count(), 1);
    const TAdCampaign* ad = Ann()->adCampaigns->GetAd(0);
    EXPECT_EQ(ad->qualityIndex, 2);
    EXPECT_EQ(ad->focusUnit, world.root);
    EXPECT_EQ(ad->issue, world.taxes);
    EXPECT_EQ(ad->focusPlayer, Bob());
    EXPECT_TRUE(ad->usesBreakthrough);
    EXPECT_EQ(insight->useState, TResearchUse::Used);
    EXPECT_EQ(scandal->useState, TResearchUse::Available);
    // An empty theme slot gives no ad.
    Ann()->themes->SetTheme(nullptr, 0);
    TScriptedDraws draws({0, 0});
    game().AiTaskAds(Ann());
    EXPECT_EQ(Ann()->adCampaigns->Count(), 1);
}

TEST_F(ComputerTasks, TheEndorserClosestToReachIsCourtedWithAPipAndACommandPoint)
{
    std::vector<std::unique_ptr<TEndorser>> list;
    for (int k = 0; k < 4; ++k) {
        auto endorser = std::make_unique<TEndorser>();
        endorser->id = "e" + std::to_string(k);
        endorser->national = true;
        endorser->startDate = Today - 5;
        // The step by which one round of courting raises progress: 35 becomes 42 below, and 96
        // becomes 103.
        endorser->pp_effect = 7;
        list.push_back(std::move(endorser));
    }
    // The box takes over the endorsers, so the pointers used from here on are fetched from it.
    game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
    // Every player needs an offer box built on the new endorsers before any progress can be set,
    // Bob included, since Ann is measured against him.
    for (const auto& player : game().players)
        player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
    TEndorser* ahead = game().endorsers->Get(0);
    TEndorser* far = game().endorsers->Get(1);
    TEndorser* close = game().endorsers->Get(2);
    TEndorser* notYet = game().endorsers->Get(3);
    // At 1 behind this would be the closest of all, so leaving it alone shows that an endorser
    // starting today cannot be courted yet.
    notYet->startDate = Today;
    // Ann's standing against the best of the others: ahead by 20, 30 behind, 5 behind, 1 behind.
    const struct {
        TEndorser* endorser;
        int ann;
        int bob;
    } standings[] = {{ahead, 60, 40}, {far, 10, 40}, {close, 35, 40}, {notYet, 39, 40}};
    for (const auto& s : standings) {
        Ann()->endorserOffers->SetProgress(s.endorser, s.ann);
        Bob()->endorserOffers->SetProgress(s.endorser, s.bob);
    }
    Leader().command_strength = 4;
    Leader().relations->AddPIPs(world.ann, 2);
    {
        TScriptedDraws draws({ChanceYes});
        game().AiTaskEndorsers(Ann());
    }
    // Of those open to her, Ann is 30 behind on one and 5 behind on this one, so the smaller gap
    // wins. Her lead of 20 on the first needs no more work.
    EXPECT_EQ(Ann()->endorserOffers->GetProgress(close), 42);
    EXPECT_EQ(Ann()->endorserOffers->GetPIPsOffered(close), 1);
    EXPECT_EQ(Ann()->endorserOffers->GetInfluenceCPs(close), 1);
    // One of the two points added above has gone to the endorser.
    EXPECT_EQ(Leader().relations->GetPIPs(world.ann), 1);
    EXPECT_EQ(Headquarters().cpsUsed, 1);
    // A lead of 95 or more is still worth holding on to.
    Ann()->endorserOffers->SetProgress(close, 0);
    Ann()->endorserOffers->SetProgress(ahead, 96);
    {
        TScriptedDraws draws({ChanceYes});
        game().AiTaskEndorsers(Ann());
    }
    // Progress is not capped at 100: 96 + 7 gives 103.
    EXPECT_EQ(Ann()->endorserOffers->GetProgress(ahead), 103);
    EXPECT_EQ(Ann()->endorserOffers->GetProgress(far), 10);
}

}  // namespace
