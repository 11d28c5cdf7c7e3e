/** @file Televised debates: the score sheets the host shows, the results, the news and the countdowns. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/debate.h"
#include "data/activities/news.h"
#include "data/entities/poll_data.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Plays televised debates in a small test world and checks what players see of them. The fixture
// supplies the host that records dialogs, the date, a news box and an empty poll. A test then sets
// the leaders' skills, queues debates by days from now, scripts the random draws where the outcome
// depends on them, and runs an evening or a countdown. Results are read back from three places:
// the score sheets in the host's messages, the daily summaries and the current news box. These
// pile up from one run to the next, so a test with several runs clears what it is about to
// compare.
constexpr double Today = 45000.0;

class Debates : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().host = &host;
        game().currentDate = Today;
        game().settings.debateEnergyPoints = 20;
        // The history owns the box and currentNewsBox is a plain pointer into it, so the box has
        // to be in the history before the pointer is taken.
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        game().currentNewsBox = game().newsHistory.back().get();
        // A poll with no figures: every share reads 0, so a threshold of 0 lets everyone in.
        game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
        for (TParty* party : {world.blue, world.red}) party->inDebates = true;
        world.blue->national = true;
    }
    TGameXml& game() { return world.game; }
    TPlayer* Ann() const { return world.ann->player; }
    TPlayer* Cy() const { return world.cy->player; }
    TPlayer* Bob() const { return world.bob->player; }

    // Zero days means the debate is held tonight. The default threshold of 0 admits everyone
    // because every share in the fixture's poll reads 0; any higher value keeps everybody out.
    static void AddDebate(std::vector<std::unique_ptr<TDebate>>& list, int inDays, int percentToQualify = 0)
    {
        auto debate = std::make_unique<TDebate>();
        debate->date = Today + inDays;
        debate->percentToQualify = percentToQualify;
        list.push_back(std::move(debate));
    }
    // A recorded message is a pair of text first and title second, the reverse of how a dialog
    // reads on screen.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& [text, title] : host.modalMessages) titles.push_back(title);
        return titles;
    }
    // Cuts each sheet at the first " ... ", leaving for instance "Able Debate Score". A text
    // without that separator comes back whole, since find then gives npos, and so shows up in a
    // failed comparison.
    std::vector<std::string> SheetOpenings() const
    {
        std::vector<std::string> openings;
        for (const auto& [text, title] : host.modalMessages) openings.push_back(text.substr(0, text.find(" ... ")));
        return openings;
    }
    std::vector<std::string> Headlines()
    {
        std::vector<std::string> headlines;
        for (int k = 0; k < game().currentNewsBox->Count(); ++k)
            headlines.push_back(game().currentNewsBox->GetStory(k)->headline);
        return headlines;
    }

    TTestWorld world;
    TRecordingHost host;
};

TEST_F(Debates, AnAllComputerEveningShowsEverySheetAndLeavesOutAPlayerWithoutARunningMate)
{
    for (const auto& player : game().players) player->controller = TController::Computer;
    // The first mate is renamed so that the two can be told apart on the sheets: Ann's is Vole,
    // while Cy's keeps the name Vance.
    TTestWorld::AddRunningMate(world.ann)->lastname = "Vole";
    TTestWorld::AddRunningMate(world.cy);
    AddDebate(game().leaderDebates, 0);
    AddDebate(game().viceLeaderDebates, 0);

    game().RunDebates();

    // One sheet per debater, in the order they stood; Bob has nobody to send to the second debate.
    EXPECT_EQ(SheetOpenings(), (std::vector<std::string>{"Able Debate Score", "Cole Debate Score", "Baker Debate Score",
                                                         "Vole Debate Score", "Vance Debate Score"}));
    // Five sheets: three leaders and two running mates.
    EXPECT_EQ(Titles(), std::vector<std::string>(5, "Debate Scores"));
    int results = 0;
    // Searching backwards from position 0 can only match at the start, so this counts lines that
    // begin with the prefix. Bob is told both results, although he sent nobody to the second
    // debate.
    for (const std::string& line : TTestWorld::SummaryLines(Bob()))
        if (line.rfind("Debate results: ", 0) == 0) ++results;
    EXPECT_EQ(results, 2);
    EXPECT_TRUE(host.internalErrors.empty());
    // The vice-leaders' story has no issue, so it cannot be spun.
    const TNewsStory* last = game().currentNewsBox->GetStory(game().currentNewsBox->Count() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->issue, nullptr);
    EXPECT_FALSE(last->spinnable);
}

TEST_F(Debates, ASheetAddsUpEveryFactorAndTheLosersGaffeMakesNews)
{
    // With Cy out, only Able and Baker debate, which keeps the scripted draws to two debaters.
    Cy()->outOfRace = true;
    TLeader& ann = *world.ann;
    ann.issue_familiarity = 5;
    ann.debating = 5;
    ann.charisma = 4;
    ann.energy = 100;
    // Ann's focus on Bob is what puts the "Able attacks" entry on Baker's sheet; Bob has no focus
    // set here, and Able's sheet has no such entry.
    ann.debateFocus = Bob();
    TLeader& bob = *world.bob;
    bob.issue_familiarity = 3;
    bob.debating = 3;
    bob.charisma = 1;
    // 65 still scores +1; the sheet shows what is left after the debate's cost.
    bob.energy = 65;
    AddDebate(game().leaderDebates, 0);
    // Able: familiarity roll fails, debating roll pays off, random +1 then turned to -1.
    // Baker: every roll fails, then Able's attack lands.
    TScriptedDraws draws({ChanceNo, ChanceYes, ChanceYes, ChanceYes, ChanceNo, ChanceNo, ChanceNo, ChanceYes});

    game().RunLeadersDebate();

    // Asserted rather than expected, because the checks below index both messages.
    ASSERT_EQ(host.modalMessages.size(), 2u);
    // "+-" stands for nothing gained or lost, so the sum is 4 + 4 + 2 + 1 + 3 - 1 = 13. Energy
    // reads 80 because the debate's 20 points have already come off the 100.
    EXPECT_EQ(host.modalMessages[0].first,
              "Able Debate Score ... Issue Familiarity of 5: +4, Issue Familiarity Upgrade Random 10%: +-, "
              "Debating Skills of 5: +4, Debating Skills Upgrade Random 10%: +2, Charisma of 4: +1, "
              "Energy Points of 80: +3, Random: -1, Total = 13");
    EXPECT_EQ(host.modalMessages[1].first,
              "Baker Debate Score ... Issue Familiarity of 3: +-, Issue Familiarity Upgrade Random 10%: +-, "
              "Debating Skills of 3: +-, Debating Skills Upgrade Random 10%: +-, Charisma of 1: -2, "
              "Energy Points of 45: +1, Random: +-, Able attacks -4, Total = -6");
    // Each debater uses four of the eight draws: Able for familiarity, debating, the random point
    // and its sign, Baker for three failures and the attack. A roll added, dropped or moved in the
    // scoring shifts all later ones, so the script must change with it.
    EXPECT_EQ(draws.Remaining(), 0);
    // The margin is 13 - (-6) = 19, well inside a large win.
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()),
              (std::vector<std::string>{"Debate results: Able 13 Baker -6 - Able wins by a large margin in debate."}));
    EXPECT_EQ(Headlines(), (std::vector<std::string>{"Able Triumphs in Debate!", "Baker Debate Meltdown!"}));
    // The winner's story is filed first, so the gaffe is at index 1. It belongs to the loser, and
    // its spin starts against him.
    const TNewsStory* gaffe = game().currentNewsBox->GetStory(1);
    EXPECT_EQ(gaffe->player, Bob());
    EXPECT_EQ(gaffe->turnsLeft, 6);
    EXPECT_EQ(gaffe->spin, -1);
}

TEST_F(Debates, TheResultDependsOnTheMarginAndADrawGoesToACoinToss)
{
    Cy()->outOfRace = true;
    world.red->national = true;
    const struct {
        int annCharisma;
        std::vector<std::string> headlines;
        std::string ending;
    } cases[] = {
        {3, {"Able And Baker Debate To Draw"}, "- debate a draw."},
        {7, {"Able Wins Debate"}, "- Able wins debate."},
        {8, {"Able Triumphs in Debate!"}, "- Able wins by a large margin in debate."},
    };
    for (const auto& c : cases) {
        // News and summary are emptied for each case because the headlines are compared as a whole
        // list and the result is taken from the first summary line.
        game().currentNewsBox->Clear();
        Ann()->dailySummary.Clear();
        // All skills return to an even 3, so charisma alone makes the margin. Energy is reset too,
        // since each debate takes 20 points from it.
        for (TLeader* leader : {world.ann, world.bob}) {
            leader->issue_familiarity = leader->debating = leader->charisma = 3;
            leader->energy = 50;
        }
        // Charisma 7 and 8 lie on either side of the step from a plain win to a large one.
        world.ann->charisma = c.annCharisma;
        game().leaderDebates.clear();
        AddDebate(game().leaderDebates, 0);
        // Three failing rolls for each of the two debaters make six. The seventh value, pushed
        // next, is there for the coin toss of the drawn case.
        TScriptedDraws draws(std::deque<int>(6, ChanceNo));
        draws.Push(1);
        game().RunLeadersDebate();
        EXPECT_EQ(Headlines(), c.headlines) << c.annCharisma;
        const std::string line = TTestWorld::SummaryLines(Ann()).at(0);
        EXPECT_EQ(line.substr(line.size() - c.ending.size()), c.ending);
    }
}

TEST_F(Debates, ThePreviewDrawsNothingAndShowsTheExpectedPayOff)
{
    world.ann->issueFamiliarityProgress = 45;
    world.ann->debating = 3;
    // A single draw is laid out only to show that the preview leaves it alone.
    TScriptedDraws draws({ChanceYes});
    std::string text;
    game().ScoreLeaderDebate(Ann(), false, false, &text, nullptr);
    // In place of a roll, the preview shows chance times gain: 45 % of +2 is +0.9.
    EXPECT_NE(text.find("Issue Familiarity Upgrade Random 45%: +0.9,"), std::string::npos) << text;
    EXPECT_NE(text.find("Debating Skills of 3: +-,"), std::string::npos) << text;
    EXPECT_EQ(draws.Remaining(), 1);
    // A preview must not charge the debate's energy either.
    EXPECT_EQ(world.ann->energy, 100);
}

TEST_F(Debates, TheCountdownsReachTheQualifiedAndAViceLeadersCancellationEndsTheEvening)
{
    // The announced count is one less than the difference in dates: 8 days ahead reads as one
    // week, 6 as five days, and 1 as tonight.
    const struct {
        int inDays;
        std::vector<std::string> lines;
    } cases[] = {
        {9, {}},
        {8, {"Debate in one week!"}},
        {6, {"Debate in 5 days."}},
        {2, {"Debate is tomorrow!"}},
        {1, {"Debate is tonight!"}},
    };
    for (const auto& c : cases) {
        game().leaderDebates.clear();
        AddDebate(game().leaderDebates, c.inDays);
        Ann()->dailySummary.Clear();
        game().ReportDebateCountdown();
        EXPECT_EQ(TTestWorld::SummaryLines(Ann()), c.lines) << c.inDays;
    }
    // A vice-leaders' debate is announced only to players with someone to send.
    game().leaderDebates.clear();
    TTestWorld::AddRunningMate(world.ann);
    AddDebate(game().viceLeaderDebates, 3);
    Ann()->dailySummary.Clear();
    Bob()->dailySummary.Clear();
    game().ReportDebateCountdown();
    // The same shift applies here: a date 3 days ahead is announced as 2.
    EXPECT_EQ(TTestWorld::SummaryLines(Ann()), (std::vector<std::string>{"Vice-Leader Debate in 2 days."}));
    EXPECT_TRUE(TTestWorld::SummaryLines(Bob()).empty());

    // Today nobody qualifies for the first: the second of the evening is not held.
    TTestWorld::AddRunningMate(world.cy);
    game().viceLeaderDebates.clear();
    // A threshold of 50 is out of reach when every share reads 0. The debate after it would admit
    // both running mates, so the absence of sheets shows that it was dropped along with the first.
    AddDebate(game().viceLeaderDebates, 0, 50);
    AddDebate(game().viceLeaderDebates, 0, 0);
    Bob()->dailySummary.Clear();
    game().RunViceLeadersDebate();
    EXPECT_EQ(TTestWorld::SummaryLines(Bob()), (std::vector<std::string>{"Debate cancelled."}));
    EXPECT_TRUE(host.modalMessages.empty());
}

TEST_F(Debates, APrimariesDebateIsAnnouncedTwoWeeksAheadAndHeldAmongAllWhenNoneQualifies)
{
    // Leaves the party with exactly one debate and clears Bob's summary and the dialogs, so each
    // call stands alone. It returns Bob's lines although the debate is the Blue Party's: other
    // parties' players hear of it too.
    const auto primaryDebate = [&](int inDays, int percent) {
        world.blue->debates.clear();
        auto debate = std::make_unique<TDebate>();
        debate->date = Today + inDays;
        debate->percentToQualify = percent;
        debate->primary = true;
        world.blue->AddDebate(std::move(debate));
        Bob()->dailySummary.Clear();
        host.modalMessages.clear();
        game().RunPrimariesDebates();
        return TTestWorld::SummaryLines(Bob());
    };
    // Two weeks is the limit: 15 days ahead says nothing, while 14 gives the first notice, worded
    // as 13 days.
    EXPECT_TRUE(primaryDebate(15, 0).empty());
    EXPECT_EQ(primaryDebate(14, 0), (std::vector<std::string>{"Blue Party primaries debate in 13 days."}));
    EXPECT_EQ(primaryDebate(1, 0), (std::vector<std::string>{"Blue Party primaries debate tonight!"}));
    // Nobody reaches 50 % in the party's poll (it has none): both candidates debate all the same.
    primaryDebate(0, 50);
    // Bob is missing because only the party's own candidates take part.
    EXPECT_EQ(SheetOpenings(), (std::vector<std::string>{"Able Debate Score", "Cole Debate Score"}));
}

}  // namespace
