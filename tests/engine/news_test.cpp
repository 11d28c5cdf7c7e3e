/** @file News boxes over a round, the round's own stories, the daily summaries and the alerts list. */
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "platform/string_list.h"
#include "engine/round_steps.h"
#include "engine/summary_tags.h"
#include "support/test_world.h"

namespace {

std::vector<std::string> Lines(const TStringList& list) { return list.Lines(); }

std::vector<TSummaryTag> Tags(const TStringList& list)
{
    std::vector<TSummaryTag> tags;
    for (int k = 0; k < list.Count(); ++k) tags.push_back(SummaryTag(list, k));
    return tags;
}

int CountHeadline(const TNewsBox* box, const std::string& headline)
{
    int n = 0;
    for (int k = 0; box && k < box->Count(); ++k)
        if (box->GetStory(k)->headline == headline) ++n;
    return n;
}

class News : public ::testing::Test {
protected:
    void SetUp() override { world.GiveCampaign(); }
    TGameXml& game() { return world.game; }
    TTestWorld world;
};

TEST_F(News, EachRoundLeavesOneFiledBoxThatIsTodays)
{
    game().settings.initialHeadline = "The campaign begins";
    // Thresholds out of reach, so no momentum news joins the day's stories.
    game().settings.momentumForBigMo = 100;
    game().settings.momentumForMediumMo = 50;
    // What the boxes look like right after the day's box is filed, and after the round closes.
    const TNewsBox* filedAtStep83 = nullptr;
    const TNewsBox* currentAtStep83 = nullptr;
    std::vector<TRoundStep> steps = RoundSteps();
    const auto afterStep = [&](int number, auto check) {
        auto& step = steps[static_cast<std::size_t>(number - 1)];
        step.run = [run = step.run, check](TGameXml& g) {
            run(g);
            check(g);
        };
    };
    afterStep(83, [&](TGameXml& g) {
        ASSERT_EQ(g.GetNewsBoxCount(), 1);
        filedAtStep83 = g.GetNewsBox(0);
        currentAtStep83 = g.currentNewsBox;
    });
    game().roundStepTable = &steps;
    auto queued = game().CreateNewsStory();
    queued->player = world.bob->player;
    queued->turnsLeft = 5;
    game().pendingNewsBox->AppendStory(std::move(queued));

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        game().ProcessEndOfRoundServer();
        ASSERT_EQ(game().GetNewsBoxCount(), 1);
        EXPECT_EQ(game().currentNewsBox, game().GetNewsBox(0));
        EXPECT_EQ(game().roundNewsBox, nullptr);
        // The day's copy was a box of its own, with the same stories, and is gone now.
        EXPECT_NE(currentAtStep83, filedAtStep83);
        EXPECT_EQ(filedAtStep83, game().currentNewsBox);
        // The queued story is today's news, no longer fresh after the daily sort.
        ASSERT_EQ(game().currentNewsBox->Count(), 1);
        EXPECT_EQ(game().currentNewsBox->GetStory(0)->player, world.bob->player);
        EXPECT_FALSE(game().currentNewsBox->GetStory(0)->isNew);
    }
}

TEST_F(News, PendingStoriesMoveIntoTodaysBoxWithNewNumbers)
{
    game().nextStoryNumber = 10;
    for (const char* headline : {"Ann Accepts", "Bob Declines"}) {
        auto story = game().CreateNewsStory();
        story->player = world.ann->player;
        story->issue = game().FindIssue("taxes");
        story->turnsLeft = 3;
        story->headline = headline;
        game().pendingNewsBox->AppendStory(std::move(story));
    }
    game().PruneNewsBoxes();
    game().FlushPendingStories();
    EXPECT_EQ(game().pendingNewsBox->Count(), 0);
    ASSERT_EQ(game().currentNewsBox->Count(), 2);
    EXPECT_EQ(game().currentNewsBox->GetStory(0)->id, "12");
    EXPECT_EQ(game().currentNewsBox->GetStory(0)->headline, "Ann Accepts");
    EXPECT_EQ(game().currentNewsBox->GetStory(1)->id, "13");
    EXPECT_EQ(game().currentNewsBox->GetStory(1)->player, world.ann->player);
    EXPECT_EQ(game().nextStoryNumber, 14);
}

TEST_F(News, TheOpeningHeadlineIsToldAndDroppedOnTheStartDate)
{
    game().settings.initialHeadline = "The campaign begins";
    // Thresholds out of reach, so no momentum news joins the day's stories.
    game().settings.momentumForBigMo = 100;
    game().settings.momentumForMediumMo = 50;
    const int before = game().nextStoryNumber;
    game().ProcessEndOfRoundServer();
    EXPECT_EQ(game().nextStoryNumber, before + 1);
    EXPECT_EQ(CountHeadline(game().currentNewsBox, "The campaign begins"), 0);
    // On any other day there is no opening story.
    game().ProcessEndOfRoundServer();
    EXPECT_EQ(game().nextStoryNumber, before + 1);
}

TEST_F(News, ALeaderOffTheTrailMakesNewsEveryFourteenDays)
{
    const TIssue* leadership = world.AddGameIssue("leadership", TIssueType::Attribute);
    TLeader* ann = world.ann;
    ann->command_strength = 3.7;
    world.bob->player->outOfRace = true;
    std::vector<int> storyDays;
    for (int day = 1; day <= 30; ++day) {
        const int before = CountHeadline(game().currentNewsBox, "Able Not On Campaign Trail");
        game().ReportNotOnCampaignTrail();
        if (CountHeadline(game().currentNewsBox, "Able Not On Campaign Trail") > before) storyDays.push_back(day);
    }
    EXPECT_EQ(storyDays, (std::vector<int>{14, 28}));
    EXPECT_EQ(world.bob->daysOffTheTrail, 0);
    const TNewsStory* story = game().currentNewsBox->GetStory(0);
    EXPECT_EQ(story->player, world.ann->player);
    EXPECT_EQ(story->issue, leadership);
    EXPECT_EQ(story->turnsLeft, 3);
    EXPECT_EQ(story->spin, -1);
}

TEST_F(News, SummaryLinesReachTheirPlayersAndBlankLinesNeverRepeat)
{
    game().AddToDailySummary(nullptr, "", false, TSummaryTag::Alert);  // a summary never starts blank
    TPlayer* ann = world.ann->player;
    TPlayer* bob = world.bob->player;
    game().AddToDailySummary(ann, "to all", false, TSummaryTag::Achievement);
    game().AddToDailySummary(ann, "", false, TSummaryTag::Header);
    game().AddToDailySummary(ann, "", false, TSummaryTag::Header);
    game().AddToDailySummary(bob, "bob only", true, TSummaryTag::More);
    game().AddToDailySummary(nullptr, "nobody", true, TSummaryTag::More);
    EXPECT_EQ(Lines(ann->dailySummary), (std::vector<std::string>{"to all", ""}));
    EXPECT_EQ(Lines(bob->dailySummary), (std::vector<std::string>{"to all", "", "bob only"}));
    EXPECT_EQ(Tags(bob->dailySummary), (std::vector{TSummaryTag::Achievement, TSummaryTag::None, TSummaryTag::More}));
    EXPECT_EQ(Lines(world.cy->player->dailySummary), (std::vector<std::string>{"to all", ""}));
}

TEST_F(News, TheHeaderNamesTheDayAndTheRoundStartsTheSummaryAfresh)
{
    game().AddToDailySummary(nullptr, "yesterday", false, TSummaryTag::Alert);
    game().ClearDailySummaries();
    game().AddDailySummaryHeader();
    const TStringList& summary = world.cy->player->dailySummary;
    EXPECT_EQ(Lines(summary), (std::vector<std::string>{"Summary for : Mon September 01, 2031"}));
    EXPECT_EQ(Tags(summary), std::vector{TSummaryTag::Header});
}

TEST_F(News, TheAlertsListGroupsLinesByTagUnderHeadings)
{
    using enum TSummaryTag;
    const struct {
        std::vector<std::pair<std::string, TSummaryTag>> written;
        std::vector<std::string> built;
    } cases[] = {
        {{{"header", Header}, {"more 1", More}, {"alert", Alert}, {"more 2", More}, {"progress", Progress}},
         {"header", " ", "Alerts", " ", "alert", " ", "Progress", " ", "progress", " ", "More ...", " ", "more 1",
          "more 2"}},
        {{{"header", Header}}, {"header"}},
        // An untagged line keeps its place while the tagged lines move around it.
        {{{"header", Header}, {"progress", Progress}, {"plain", None}, {"alert", Alert}},
         {"header", " ", "Alerts", " ", "alert", " ", "Progress", " ", "progress", "plain"}},
        {{{"achieved", Achievement}, {"did", Activity}},
         {"Achievements", " ", "achieved", " ", "Activities", " ", "did"}},
    };
    for (const auto& c : cases) {
        TStringList& summary = world.ann->player->dailySummary;
        summary.Clear();
        for (const auto& [text, tag] : c.written) summary.AddObject(text, SummaryTagObject(tag));
        game().BuildAlertsList(world.ann->player);
        EXPECT_EQ(Lines(summary), c.built);
    }
}

// ---- The players' issue values ----------------------------------------------------------------

/** Every unit's momentum, effect and local momentum figures, in tree order. */
void CollectIssueValues(const TPoliticalUnit& unit, std::vector<double>& values)
{
    for (const auto& entry : unit.issues->entries) {
        for (int k = 0; k < entry->momentum.Count; ++k) values.push_back(entry->momentum.GetNumber(k));
        for (int k = 0; k < entry->weightedMomentum.Count; ++k) values.push_back(entry->weightedMomentum.GetNumber(k));
    }
    for (int k = 0; k < unit.issues->localMomentum.Count; ++k) values.push_back(unit.issues->localMomentum.GetNumber(k));
    for (const auto& sub : unit.subUnits) CollectIssueValues(*sub, values);
}

std::vector<double> IssueValues(const TTestWorld& world)
{
    std::vector<double> values;
    CollectIssueValues(*world.root, values);
    return values;
}

TEST(IssueValues, AfterEveryKindOfWriteTheRoundsRecalculationMatchesAFullOne)
{
    // The round skips the work while nothing it reads has been written: each write here must be seen.
    const struct Case {
        const char* write;
        std::function<void(TTestWorld&)> apply;
    } cases[] = {
        {"momentum by leader", [](TTestWorld& w) { w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.ann, 1.5); }},
        {"momentum by place", [](TTestWorld& w) { w.n2->issues->GetIssue(1)->SetMomentumAt(2, -1.0); }},
        {"momentum added", [](TTestWorld& w) { w.south->issues->GetIssue(2)->SetOrAddLeaderMomentum(w.cy, 2.0); }},
        {"issue level", [](TTestWorld& w) { w.game.AddIssueLevelProgress(w.n1->issues->GetIssue(0), 150); }},
        {"momentum decay", [](TTestWorld& w) { w.n2->issues->DecayIssueMomentum(); }},
        {"a new player", [](TTestWorld& w) { w.AddCandidate(w.red, "Dee", "Dunn"); }},
        {"another candidate", [](TTestWorld& w) { w.game.players[1]->candidate.swap(w.game.players[2]->candidate); }},
    };
    for (const Case& c : cases) {
        TTestWorld world;
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            for (const auto& entry : unit->issues->entries)
                for (TLeader* leader : {world.ann, world.cy, world.bob}) entry->SetOrAddLeaderMomentum(leader, 0.0);
        world.n1->issues->GetIssue(0)->SetLeaderMomentum(world.ann, 1.0);
        world.n2->issues->GetIssue(1)->SetLeaderMomentum(world.bob, 0.5);
        world.south->issues->GetIssue(2)->SetLeaderMomentum(world.cy, -1.0);
        world.game.RecalcPlayerIssueValues();
        world.game.RecalcPlayerIssueValues();
        const std::vector<double> before = IssueValues(world);

        c.apply(world);
        world.game.RecalcPlayerIssueValues();
        const std::vector<double> after = IssueValues(world);
        world.root->issues->RecalcPlayerIssueValues(world.game.GetPlayerCount());
        EXPECT_EQ(IssueValues(world), after) << c.write;
        EXPECT_NE(before, after) << c.write;
    }
}

/** The bits of every issue figure, so that -0 and 0 differ. */
std::vector<std::uint64_t> IssueBits(const TTestWorld& world)
{
    std::vector<std::uint64_t> bits;
    for (double value : IssueValues(world)) bits.push_back(std::bit_cast<std::uint64_t>(value));
    return bits;
}

TEST(IssueValues, TheRoundsRecalculationIsTheWholeOneToTheBitInPlayerOrderOrNot)
{
    // The round works out again only the entries and players written since its last time; a twin
    // world that works everything out at the same moments is what it must match. Lists that do not
    // begin with the players in order are read by a search, and there a player's local momentum
    // reads an effect by place before the pass writes it: those tables must still come out as the
    // whole pass leaves them.
    const struct Write {
        const char* what;
        std::function<void(TTestWorld&)> apply;
    } writes[] = {
        {"a seat's momentum", [](TTestWorld& w) { w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.cy, 1.5); }},
        {"two seats, two players",
         [](TTestWorld& w) {
             w.n2->issues->GetIssue(1)->SetLeaderMomentum(w.bob, -1.0);
             w.south->issues->GetIssue(2)->SetLeaderMomentum(w.ann, 2.0);
         }},
        {"a region's own momentum", [](TTestWorld& w) { w.north->issues->GetIssue(0)->SetLeaderMomentum(w.ann, 0.25); }},
        // Out of order, Ann's local momentum reads Bob's effect by place: the seat's table is
        // worked out whole again on the next write elsewhere, and must be.
        {"a later player's momentum beside an earlier one's",
         [](TTestWorld& w) { w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.bob, 0.5); }},
        {"a momentum of minus zero", [](TTestWorld& w) { w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.ann, -0.0); }},
        {"the same momentum again", [](TTestWorld& w) { w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.ann, 1.0); }},
        {"a seat's weight", [](TTestWorld& w) { w.n2->issues->GetIssue(1)->SetWeight(3.0); }},
        {"a region's weight", [](TTestWorld& w) { w.north->issues->GetIssue(2)->SetWeight(2.5); }},
        {"an effect by place", [](TTestWorld& w) { w.n1->issues->GetIssue(2)->SetMomentumEffectAt(1, 4.0); }},
        {"a local momentum", [](TTestWorld& w) { w.south->issues->SetLocalMomentum(w.bob, 3.0); }},
        {"two seats of one region, two players",
         [](TTestWorld& w) {
             w.n1->issues->GetIssue(1)->SetLeaderMomentum(w.cy, 0.5);
             w.n2->issues->GetIssue(2)->SetLeaderMomentum(w.ann, -2.0);
         }},
        {"a seat's table as a whole, beside a seat's momentum",
         [](TTestWorld& w) {
             w.n1->issues->SetLocalMomentum(w.ann, 2.0);
             w.n2->issues->GetIssue(0)->SetLeaderMomentum(w.cy, 1.25);
         }},
    };
    for (const bool inPlayerOrder : {true, false}) {
        for (const Write& write : writes) {
            TTestWorld round;
            TTestWorld whole;
            const auto recalc = [&] {
                round.game.RecalcPlayerIssueValues();
                whole.root->issues->RecalcPlayerIssueValues(whole.game.GetPlayerCount());
            };
            for (TTestWorld* w : {&round, &whole}) {
                const std::vector<TLeader*> order =
                    inPlayerOrder ? std::vector<TLeader*>{w->ann, w->cy, w->bob} : std::vector<TLeader*>{w->bob, w->ann, w->cy};
                for (TPoliticalUnit* unit : {w->root, w->north, w->n1, w->n2, w->south})
                    for (const auto& entry : unit->issues->entries)
                        for (TLeader* leader : order) {
                            entry->SetOrAddLeaderMomentum(leader, 0.0);
                            entry->SetOrAddLeaderMomentumEffect(leader, 0.0);
                        }
                w->n1->issues->GetIssue(0)->SetLeaderMomentum(w->ann, 1.0);
                w->n2->issues->GetIssue(0)->SetLeaderMomentum(w->bob, 0.5);
                w->south->issues->GetIssue(2)->SetLeaderMomentum(w->cy, -1.0);
            }
            recalc();
            write.apply(round);
            write.apply(whole);
            recalc();
            EXPECT_EQ(IssueBits(round), IssueBits(whole)) << write.what << (inPlayerOrder ? "" : ", out of order");
            // A second write after it, elsewhere, reads what the first left.
            for (TTestWorld* w : {&round, &whole}) w->n2->issues->GetIssue(2)->SetLeaderMomentum(w->cy, 0.75);
            recalc();
            EXPECT_EQ(IssueBits(round), IssueBits(whole)) << write.what << (inPlayerOrder ? "" : ", out of order") << ", then another";
        }
    }
}

TEST(IssueValues, WritesAfterTheDecayFoundASeatStillOrAfterItsTableWasReadBackAreSeen)
{
    // A seat's table keeps a record of which entries were written and which hold momentum, so
    // that the recalculation reads only those: a write after the decay found the seat's entries 0,
    // or after the table was read back from its lines, must still reach the region's sums and the
    // seat's own figures, as in a twin world that went through neither.
    const struct Step {
        const char* what;
        std::function<void(TTestWorld&)> apply;
    } steps[] = {
        {"the decay finding the seat still", [](TTestWorld& w) { w.n1->issues->DecayIssueMomentum(); }},
        {"the seat's table read back",
         [](TTestWorld& w) {
             TStringList lines;
             w.n1->issues->Save(lines);
             w.n1->issues->Load(lines, 0, w.game.parties.get());
         }},
    };
    for (const Step& step : steps) {
        TTestWorld stepped;
        TTestWorld plain;
        for (TTestWorld* w : {&stepped, &plain}) {
            for (TPoliticalUnit* unit : {w->root, w->north, w->n1, w->n2, w->south})
                for (const auto& entry : unit->issues->entries)
                    for (TLeader* leader : {w->ann, w->cy, w->bob}) {
                        entry->SetOrAddLeaderMomentum(leader, 0.0);
                        entry->SetOrAddLeaderMomentumEffect(leader, 0.0);
                    }
            w->n2->issues->GetIssue(0)->SetLeaderMomentum(w->bob, 0.5);
            w->game.RecalcPlayerIssueValues();
        }
        step.apply(stepped);
        stepped.game.RecalcPlayerIssueValues();
        for (TTestWorld* w : {&stepped, &plain}) {
            w->n1->issues->GetIssue(1)->SetLeaderMomentum(w->cy, 0.75);
            w->game.RecalcPlayerIssueValues();
        }
        EXPECT_NE(stepped.north->issues->GetIssue(1)->GetLeaderMomentum(stepped.cy), 0.0) << step.what;
        EXPECT_EQ(IssueBits(stepped), IssueBits(plain)) << step.what;
    }
}

// ---- National support ----------------------------------------------------------------------

/** The bits of a player's national support as the seats give it: local momentum times population, seat by seat. */
std::uint64_t SeatsNationalSupport(TTestWorld& w, const TPlayer& player)
{
    double sum = 0.0;
    for (int k = 0; k < w.root->GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = w.root->GetLeafUnit(k);
        sum += leaf->issues->GetLocalMomentum(player.candidate.get()) * leaf->description->population;
    }
    return std::bit_cast<std::uint64_t>(sum / w.root->description->population);
}

TEST(NationalSupport, TheKeptSumsAreTheSeatsOwnToTheBitAfterEveryKindOfChange)
{
    // Each player's sum is kept until the issue values are worked out again or a seat changes:
    // every change here comes after the sums were asked for, and some ask again between a write
    // and the working out that follows it.
    const struct Change {
        const char* what;
        std::function<void(TTestWorld&)> apply;
    } changes[] = {
        {"a seat's local momentum", [](TTestWorld& w) { w.n2->issues->SetLocalMomentum(w.cy, 2.5); }},
        {"a seat's local momentum, after an issue's change the figure was asked at",
         [](TTestWorld& w) {
             w.south->issues->GetIssue(1)->SetLeaderMomentum(w.bob, 1.5);
             w.game.GetNationalSupport(w.cy->player);
             w.n1->issues->SetLocalMomentum(w.cy, -2.0);
         }},
        {"an issue's momentum, asked before and after the values are worked out",
         [](TTestWorld& w) {
             w.south->issues->GetIssue(1)->SetLeaderMomentum(w.bob, 1.5);
             w.game.GetNationalSupport(w.bob->player);
             w.game.RecalcPlayerIssueValues();
         }},
        {"the tree's values worked out by the table itself",
         [](TTestWorld& w) {
             w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.ann, -3.0);
             w.game.GetNationalSupport(w.ann->player);
             w.root->issues->RecalcPlayerIssueValues(w.game.GetPlayerCount());
         }},
        {"candidates swapped between players",
         [](TTestWorld& w) { w.game.players[0]->candidate.swap(w.game.players[2]->candidate); }},
        {"a new player", [](TTestWorld& w) { w.n1->issues->SetLocalMomentum(w.AddCandidate(w.red, "Dee", "Dunn"), 4.0); }},
        {"a country without population, then with", [](TTestWorld& w) {
             w.root->description->population = 0;
             EXPECT_EQ(w.game.GetNationalSupport(w.ann->player), 0.0);
             w.root->description->population = 2000000;
         }},
    };
    for (const Change& change : changes) {
        TTestWorld w;
        for (TPoliticalUnit* unit : {w.root, w.north, w.n1, w.n2, w.south})
            for (const auto& entry : unit->issues->entries)
                for (TLeader* leader : {w.ann, w.cy, w.bob}) entry->SetOrAddLeaderMomentum(leader, 0.0);
        w.n1->issues->GetIssue(0)->SetLeaderMomentum(w.ann, 1.0);
        w.n2->issues->GetIssue(1)->SetLeaderMomentum(w.bob, 0.5);
        w.south->issues->GetIssue(2)->SetLeaderMomentum(w.cy, -1.0);
        w.game.RecalcPlayerIssueValues();
        for (const auto& player : w.game.players)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(w.game.GetNationalSupport(player.get())),
                      SeatsNationalSupport(w, *player))
                << "before " << change.what;
        change.apply(w);
        for (const auto& player : w.game.players)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(w.game.GetNationalSupport(player.get())),
                      SeatsNationalSupport(w, *player))
                << change.what << ", " << player->candidate->name;
    }
}

}  // namespace
