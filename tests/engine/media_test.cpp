/** @file Ads, scandals, spinning, pop concerts and media interviews, each over a day or a few. */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Runs the daily media steps one at a time on a world with a fixed date and checks what each
// leaves behind. Most tests replace the random draws with a scripted list, so the number and order
// of draws inside a step are part of what is tested, and an added or moved draw shifts the values
// after it. The results are read from the players' daily summaries, the stories in the current
// news box, and the leaders' funds, relations and issue strengths. Since the steps are called
// directly, a test sees only the effects of the calls it makes.
constexpr double Today = 45000.0;

class Media : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().host = &host;
        game().settings.startDate = Today - 10;
        game().currentDate = Today;
        game().settings.electionDay = Today + 30;
        // The history owns the box and currentNewsBox only points into it. Box() dereferences that
        // pointer, so it has to be set before a test starts.
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        game().currentNewsBox = game().newsHistory.back().get();
    }
    TGameXml& game() { return world.game; }
    TNewsBox& Box() { return *game().currentNewsBox; }
    TPlayer* Ann() const { return world.ann->player; }
    TPlayer* Cy() const { return world.cy->player; }
    TPlayer* Bob() const { return world.bob->player; }
    // Keeps the order of the box, so comparisons check the order of the stories as well.
    std::vector<std::string> Headlines()
    {
        std::vector<std::string> headlines;
        for (int k = 0; k < Box().Count(); ++k) headlines.push_back(Box().GetStory(k)->headline);
        return headlines;
    }
    // Picks out the summary lines containing the given text, so that a test can ignore other
    // reports of the same day.
    static std::vector<std::string> LinesWith(const TPlayer* player, const std::string& part)
    {
        std::vector<std::string> lines;
        for (const std::string& line : TTestWorld::SummaryLines(player))
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    TTestWorld world;
    TRecordingHost host;
};

TEST_F(Media, AnAdIsMadeRunsWithItsEffectAndStopsAtItsLimit)
{
    // Human and computer players share the whole course up to the limit and differ only in what
    // happens to the finished ad. Each pass builds its own world, so no funds or momentum carry
    // over.
    for (TController controller : {TController::Human, TController::Computer}) {
        TTestWorld fresh;
        TGameXml& g = fresh.game;
        g.settings.startDate = Today - 10;
        g.currentDate = Today;
        g.settings.electionDay = Today + 30;
        TPlayer* ann = fresh.ann->player;
        ann->controller = controller;
        // The money can be followed through the test: 5000 - 1000 for production = 4000, then -
        // 100 for one broadcast = 3900.
        fresh.ann->funds = 5000;
        TIssue* taxes = fresh.n1->issues->FindIssue("taxes");
        // Starts the momentum at 0, so the value of 1.0 after the first run is that run's effect
        // alone.
        taxes->SetOrAddLeaderMomentum(fresh.ann, 0.0);
        TAdType type;
        type.AddQuality("LOW", 1000, 1, 0);
        type.base_power = 5;
        type.broadcast_cost_default = 100;
        // The first run brings the count to 1, the second to 2, which is the limit.
        type.max_turns_can_run = 2;
        TAdCampaign* ad = ann->adCampaigns->AddAd(ann, &type, 0, {fresh.n1}, fresh.n1, false);
        ad->issue = fresh.taxes;
        // Made in a day: no delay, normal result.
        {
            // The braces end this script before the next step brings its own.
            TScriptedDraws draws({ChanceNo, ChanceNo});
            g.ProgressAdProduction();
        }
        EXPECT_EQ(TTestWorld::SummaryLines(ann),
                  (std::vector<std::string>{"Started ad production (N1, cost $ 1,000).",
                                            "Ad completed on Able/Taxation N1.  Go to ad screen to start running this ad."}));
        EXPECT_EQ(fresh.ann->funds, 4000);
        // A completed ad does not start by itself; it has to be switched on for each unit.
        ad->SetUnitRunning(fresh.n1, true);
        {
            TScriptedDraws draws({ChanceYes});
            g.RunAds();
        }
        EXPECT_EQ(taxes->GetLeaderMomentum(fresh.ann), 1.0);
        EXPECT_EQ(fresh.ann->funds, 3900);
        // The second run reaches the limit: switched off before the bill, so it costs nothing.
        g.RunAds();
        EXPECT_EQ(fresh.ann->funds, 3900);
        // The computer player's ad is removed from its campaigns, so the pointer may be read only
        // in the human branch, where the ad stays but is switched off.
        if (controller == TController::Computer) {
            EXPECT_EQ(ann->adCampaigns->Count(), 0);
        } else {
            ASSERT_EQ(ann->adCampaigns->Count(), 1);
            EXPECT_FALSE(ad->IsUnitRunning(fresh.n1));
            // The second run is counted although it was never billed.
            EXPECT_EQ(ad->GetUnitRuns(fresh.n1), 2);
        }
    }
}

TEST_F(Media, AnAdThatCannotBePaidForWaits)
{
    TAdType type;
    // With zeros here the ad can run without a production step first.
    type.AddQuality("LOW", 0, 0, 0);
    type.broadcast_cost_default = 100;
    TAdCampaign* ad = Ann()->adCampaigns->AddAd(Ann(), &type, 0, {world.n1}, world.n1, false);
    ad->SetUnitRunning(world.n1, true);
    // 50 is less than the 100 a broadcast costs. The ad stays switched on and the money untouched,
    // so it is held back for the day and not cancelled.
    world.ann->funds = 50;
    game().RunAds();
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
              (std::vector<std::string>{"Could not run ad this turn because not enough funds for ad budget!"}));
    EXPECT_TRUE(ad->IsUnitRunning(world.n1));
    EXPECT_EQ(world.ann->funds, 50);
}

TEST_F(Media, ANationalScandalIsReleasedOnceAndItsProjectDeletedOnce)
{
    // Adding the difference sets the strength to exactly 3, whatever the world starts with.
    world.bob->AddIssueStrength("taxes", 3 - world.bob->GetIssueStrength("taxes"));
    TBreakthrough* scandal = Ann()->research->AddFoundBreakthrough(world.taxes, Bob(), TResearchKind::Scandal,
                                                                   world.root);
    scandal->damage = 1;
    scandal->useState = TResearchUse::Used;
    // The relation is compared with its earlier value, so the test checks the loss of 6 and not a
    // starting level.
    const int before = world.ann->relations->GetRelation(Bob());
    {
        // The one successful roll makes the scandal stick: its damage of 1 takes the strength from
        // 3 to 2.
        TScriptedDraws draws({ChanceYes});
        game().ProcessScandals();
    }
    EXPECT_EQ(Ann()->research->GetProjectCount(), 0);
    EXPECT_EQ(world.ann->relations->GetRelation(Bob()), before - 6);
    EXPECT_EQ(world.bob->GetIssueStrength("taxes"), 2);
    // Read from Cy, who neither released the scandal nor is its target: the news reaches
    // bystanders too, with an empty line at the end.
    EXPECT_EQ(TTestWorld::SummaryLines(Cy()),
              (std::vector<std::string>{"Scandal on Baker!", "Scandal on Baker sticks! (-1 to Taxation.)", ""}));
    ASSERT_EQ(Headlines(), (std::vector<std::string>{"Baker Scandal!!!"}));
    EXPECT_EQ(Box().GetStory(0)->turnsLeft, 6);
    EXPECT_EQ(Box().GetStory(0)->kind, TStoryKind::Scandal);
    // The project is gone, so a second call finds nothing to release and the box keeps its single
    // story.
    game().ProcessScandals();
    EXPECT_EQ(Box().Count(), 1);
}

TEST_F(Media, ALocalScandalBreaksNationallyOnceAndExhaustsAfterThreeTargetWinsInARow)
{
    world.blue->nominationSettled = world.red->nominationSettled = true;
    // Equal strengths for both parties in the unit, so neither starts the contest ahead on the
    // ballot.
    for (const char* party : {"blue", "red"}) TTestWorld::General(world.n1)->ballot->FindEntry(party)->strength = 5;
    TBreakthrough* scandal = Ann()->research->AddFoundBreakthrough(world.taxes, Bob(), TResearchKind::Scandal,
                                                                   world.n1);
    scandal->damage = 2;
    scandal->useState = TResearchUse::Used;
    game().ProcessScandals();
    // Releasing a local scandal takes it out of the research and puts it into the game's own list,
    // where ProcessLocalScandals works on it from then on.
    EXPECT_EQ(Ann()->research->GetProjectCount(), 0);
    ASSERT_EQ(game().scandals.size(), 1u);
    EXPECT_EQ(LinesWith(Cy(), "Local scandal on"),
              (std::vector<std::string>{
                  "Local scandal on Baker in N1! Can help spin scandal by viewing that district."}));
    // Each day: the damage roll, then Able's, Cole's and Baker's rolls of the contest. Ties go
    // to the target; a rival win resets its run.
    TScriptedDraws draws({ChanceNo, 1, 0, 4, ChanceNo, 4, 0, 1, ChanceNo, 0, 0, 0, ChanceNo, 4, 0, 4, ChanceNo, 0, 0, 3});
    // Drops the release report, so that what follows comes from the five days alone.
    Cy()->dailySummary.Clear();
    // Four draws a day, twenty in all. Baker wins day 1 (4 against 1), taking the power to 8, and
    // Able wins day 2 (4 against 1), raising it to 9 and breaking Baker's run. The ties on days 3
    // and 4 and the 3 on day 5 go to Baker, which gives 8, 7 and 6 and the third win in a row that
    // ends the scandal.
    for (int day = 0; day < 5; ++day) game().ProcessLocalScandals();
    EXPECT_EQ(draws.Remaining(), 0);
    EXPECT_EQ(LinesWith(Cy(), "Local scandal in N1 on Baker"),
              (std::vector<std::string>{"Local scandal in N1 on Baker causes national news story!",
                                        "Local scandal in N1 on Baker decreased to Power 8.",
                                        "Local scandal in N1 on Baker increased to Power 9.",
                                        "Local scandal in N1 on Baker decreased to Power 8.",
                                        "Local scandal in N1 on Baker decreased to Power 7.",
                                        "Local scandal in N1 on Baker decreased to Power 6.",
                                        "Local scandal in N1 on Baker exhausted itself."}));
    EXPECT_TRUE(game().scandals.empty());
    // Five days of contest still leave one national story, and no second one when the scandal
    // ends.
    EXPECT_EQ(Headlines(), (std::vector<std::string>{"Baker Scandal!!!"}));
    EXPECT_EQ(Box().GetStory(0)->turnsLeft, 3);
}

TEST_F(Media, SpinPowerComesFromPointsAndStrengthAndStopsAt100)
{
    TNewsStory* story = Box().AddStory(Bob(), world.taxes, 3, 1, "Baker Visits Factory", TStoryKind::General);
    // Three points at strength 3 give a partial power of 75, while 5 at 5 reaches the upper limit.
    // One point at 2.5 is too little for any power, and no strength helps without points.
    const struct {
        int points;
        double strength;
        int power;
    } cases[] = {{1, 2.5, 0}, {3, 3.0, 75}, {5, 5.0, 100}, {0, 9.0, 0}};
    for (const auto& c : cases) {
        // AddStorySpinPoints adds to what is there, so the points of the previous case have to be
        // cleared first.
        Ann()->SetStorySpinPoints(story, 0);
        Ann()->AddStorySpinPoints(story, c.points);
        world.ann->spin_strength = c.strength;
        EXPECT_EQ(game().GetSpinPower(Ann(), story), c.power) << c.points << " at " << c.strength;
    }
}

TEST_F(Media, ARivalsSpinTurnsAStoryAndASecondRivalGetsThroughOnlyByLuck)
{
    TNewsStory* story = Box().AddStory(Bob(), world.taxes, 3, 1, "Baker Visits Factory", TStoryKind::General);
    // Three points at strength 3 are the case with power 75 in the table above, so the roll can go
    // either way and has to be scripted.
    Ann()->AddStorySpinPoints(story, 3);
    world.ann->spin_strength = 3.0;
    Cy()->AddStorySpinPoints(story, 1);
    world.cy->spin_strength = 5.0;
    // Able: no offence taken, the spin lands. Cole: no offence, the roll succeeds, the 20 % fails.
    TScriptedDraws draws({ChanceNo, ChanceYes, ChanceNo, ChanceYes, ChanceNo});
    game().ProcessSpinning();
    EXPECT_EQ(draws.Remaining(), 0);
    // The story began with spin 1 in Baker's favour; one successful rival moves it to 0. Had
    // Cole's spin landed as well, it would have moved on.
    EXPECT_EQ(story->spin, 0);
    // 3, one less for the spin, one less for the day.
    EXPECT_EQ(story->turnsLeft, 1);
    EXPECT_FALSE(story->spinnable);
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
              (std::vector<std::string>{"Able successfully spun story \"Baker Visits Factory\""}));
    // The points are used up for both, including Cole, whose attempt failed.
    EXPECT_EQ(Ann()->GetStorySpinPoints(story), 0);
    EXPECT_EQ(Cy()->GetStorySpinPoints(story), 0);
}

TEST_F(Media, APopConcertIsDrawnForEveryPlayerAndHeldOnlyForThoseInTheRace)
{
    Bob()->outOfRace = true;
    // Able's success is followed by one more draw, the 0. Cole's roll fails. Baker's succeeds, but
    // he is out of the race, so no further draw follows; the empty script at the end shows that
    // his roll was still made.
    TScriptedDraws draws({ChanceYes, 0, ChanceNo, ChanceYes});
    game().ProcessPopConcert();
    EXPECT_EQ(draws.Remaining(), 0);
    ASSERT_EQ(Headlines(), (std::vector<std::string>{"Pop Artists Have Concert For Blue!"}));
    EXPECT_EQ(Box().GetStory(0)->player, Ann());
    EXPECT_EQ(Box().GetStory(0)->spin, 1);
    EXPECT_EQ(Box().GetStory(0)->turnsLeft, 1);
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
              (std::vector<std::string>{"Pop artists have held a concert for our campaign!"}));
}

TEST_F(Media, AComputerPlayerGivesItsInterviewAndAHumanWhoDidNotAcceptLetsItLapse)
{
    auto kite = std::make_unique<TInterviewer>();
    kite->name = "Kay Kite";
    kite->visibility = 2;
    kite->contentiousness = 1;
    // The interviewer has to be in the game's list before an interview is scheduled; the list
    // takes over ownership.
    game().interviewers.push_back(std::move(kite));
    Ann()->controller = TController::Computer;
    TLeader& ann = *world.ann;
    // Four values of 5 make the sum of 20, and the progress fields are set to 0 so that they
    // cannot change it.
    ann.issue_familiarity = ann.charisma = ann.debating = ann.experience = 5;
    ann.issueFamiliarityProgress = ann.debatingProgress = 0;
    // The score is already fixed when the interview is scheduled, before ProcessInterviews runs.
    game().ScheduleInterview(Ann(), TCampaignerKind::Leader);
    game().ScheduleInterview(Bob(), TCampaignerKind::Leader);
    // A sum of 20 leaves no penalty: the interview goes well.
    EXPECT_TRUE(Ann()->interviewPending);
    EXPECT_EQ(Ann()->interviewScore, 100);

    game().ProcessInterviews();

    // Both pending flags are cleared, but for different reasons: Ann gave the interview, while
    // Bob, a human who never accepted, lost it.
    EXPECT_FALSE(Ann()->interviewPending);
    EXPECT_FALSE(Bob()->interviewPending);
    EXPECT_EQ(ann.energy, 95);
    ASSERT_EQ(Box().Count(), 1);
    const TNewsStory* story = Box().GetStory(0);
    EXPECT_EQ(story->player, Ann());
    EXPECT_EQ(story->turnsLeft, 2);
    EXPECT_EQ(story->spin, 1);
    // The draws are not scripted in this test, so any of the three favourable headlines may come
    // up.
    const std::set<std::string> good = {"Able Makes Good Impression On Kay Kite", "Able Shines In Kay Kite Appearance",
                                        "Able Tackles Questions On Kay Kite"};
    EXPECT_TRUE(good.count(story->headline)) << story->headline;
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
              (std::vector<std::string>{"You had a positive interview with Kay Kite. (News story)"}));
    // A lapsed interview leaves no report for the player.
    EXPECT_TRUE(TTestWorld::SummaryLines(Bob()).empty());
}

TEST_F(Media, AHardInterviewerFarFromThePlatformHalvesTheChance)
{
    TInterviewer tough;
    tough.stance = 1;
    tough.contentiousness = 2;
    TLeader& bob = *world.bob;
    // The four values add up to 2 + 2 + 3 + 3 = 10, half of the sum that scored 100 in the test
    // before.
    bob.issue_familiarity = 2;
    bob.charisma = 2;
    bob.debating = 3;
    bob.experience = 3;
    bob.issueFamiliarityProgress = bob.debatingProgress = 0;
    // Set directly on the player, which skips the scheduling, so this interviewer need not be in
    // the game's list.
    Bob()->interviewer = &tough;
    // The platform stands at 4 throughout, three steps from the interviewer.
    EXPECT_EQ(game().CalcInterviewScore(Bob(), TCampaignerKind::Leader), 50.0);
}

}  // namespace
