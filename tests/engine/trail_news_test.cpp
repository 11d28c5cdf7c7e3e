/** @file What the campaign trail puts in the news: the campaigning's story and the incidents of an event. */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/trail_world.h"

namespace {

// Scripts the random draws of a campaign stop and of the incidents an event can bring, then checks
// which stories reach the news box and which lines reach the player's summary. The fixture
// prepares a candidate, a barnstorming record and a crusader, and each test queues its draws
// before calling the game. The rolls of a test take from that one queue, so the scripted numbers
// must follow the order of the calls.
class TrailNews : public ::testing::Test, public TTrailWorld {
protected:
    TrailNews()
    {
        // The limits below rest on this number: the crusader rows script their news chance around
        // Draw(2.0), and the gaffe is published with 40 %.
        ann()->spin_strength = 2.0;
        record.barnstorm = true;
        record.politicalUnit = "N1";
        crusader.name = "Dot Drum";
        crusader.homeUnit = world.south;
    }
    const TNewsStory* Story(int index) { return game().currentNewsBox->GetStory(index); }

    ActivityStruct record;
    TCrusader crusader;
};

TEST_F(TrailNews, TheCampaigningsStory)
{
    struct Case {
        const char* name;
        TCampaignerKind kind;
        bool attack;
        std::deque<int> draws;  // after the theme draw: the news chance, any coin toss, the headline
        const char* headline;
        int spin;
    };
    using enum TCampaignerKind;
    // In the running mate rows the middle draw is the coin toss: 1 gives "Campaigns Against", 0
    // gives "Slams". The crusader passes at one below Draw(2.0) and fails at Draw(2.0) itself,
    // after which no headline is drawn.
    const std::vector<Case> cases = {
        {"the candidate for herself", Leader, false, {ChanceYes, 4}, "Able Mixes With Crowds In N1", 1},
        {"the candidate against a rival", Leader, true, {ChanceYes, 1}, "Able Hits Baker On Campaign Trail", -1},
        {"the running mate against a rival", ViceLeader, true, {ChanceYes, 1, 0}, "Vance Campaigns Against Baker In N1",
         -1},
        {"the running mate, the other word", ViceLeader, true, {ChanceYes, 0, 0}, "Vance Slams Baker In N1", -1},
        // A crusader makes the news in its own region, with the spin strength itself as the chance.
        {"a crusader for the candidate", Crusader, false, {Draw(2.0) - 1, 0}, "Dot Drum Campaigns For Able In South", 1},
        {"a crusader just missing the news", Crusader, false, {Draw(2.0)}, nullptr, 0},
    };
    world.AddRunningMate(ann());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, so without this Story(0) could still be the story of the case
        // before.
        game().currentNewsBox->Clear();
        // Whom the first theme slot is about decides between promotion and attack; barnStorm gets
        // no flag for it.
        player()->themes->SetSlotWho(c.attack ? world.bob->player : player(), 0);
        std::deque<int> draws = c.draws;
        draws.push_front(0);
        TScriptedDraws script(draws);
        game().barnStorm(player(), &record, c.kind, c.kind == Crusader ? &crusader : nullptr);
        EXPECT_EQ(script.Remaining(), 0);
        if (!c.headline) {
            EXPECT_TRUE(world.Headlines().empty());
            continue;
        }
        ASSERT_EQ(world.Headlines(), std::vector<std::string>{c.headline});
        // A promotion is news about the player, an attack about its rival; spin below 4 runs one day.
        EXPECT_EQ(Story(0)->player, c.attack ? world.bob->player : player());
        EXPECT_EQ(Story(0)->issue, world.taxes);
        EXPECT_EQ(Story(0)->spin, c.spin);
        EXPECT_EQ(Story(0)->turnsLeft, 1);
    }
}

TEST_F(TrailNews, AnEventThatWentNowhereByATiredCandidate)
{
    ann()->energy = 20;
    ann()->experience = 2;
    ann()->location = "N1";
    // Ten draws serve five rolls: three for the gaffe, one for the pie and two for each of the
    // rest. Protesters draw the issue before the chance, insight and intuition the chance first.
    TScriptedDraws draws({
        Draw(90.0) - 1,  // (50 - 20) x 2 + (5 - 2) x 10 = 90 % gaffe chance
        0,               // about taxes
        Draw(40.0) - 1,  // spin 2 publishes it with 40 %
        ChanceYes,       // a pie
        1, ChanceYes,    // protesters about health
        ChanceYes, 2,    // an insight into honesty
        ChanceYes, 1,    // an intuition about health
    });
    game().RollGaffe(player(), TCampaignerKind::Leader, nullptr, false);
    game().RollPie(player(), TCampaignerKind::Leader, nullptr);
    game().RollProtesters(player(), TCampaignerKind::Leader, nullptr);
    game().RollInsight(player(), TCampaignerKind::Leader, nullptr);
    game().RollIntuition(player(), TCampaignerKind::Leader, nullptr);

    EXPECT_EQ(draws.Remaining(), 0);
    EXPECT_EQ(world.Headlines(), (std::vector<std::string>{"Able Makes Gaffe On Taxation Issue!", "Able Hit With Pie!",
                                                           "Noisy Protesters at Able Event"}));
    EXPECT_EQ(Story(0)->turnsLeft, 2);
    EXPECT_EQ(Story(0)->spin, -1);
    // The pie has no issue, so nobody can spin it.
    EXPECT_EQ(Story(1)->issue, nullptr);
    EXPECT_EQ(Story(1)->spin, 0);
    EXPECT_EQ(Story(2)->issue, world.health);
    // The pie and the protesters show up in the news alone, insight and intuition in the summary
    // alone, and the gaffe in both.
    EXPECT_EQ(Summary(), (std::vector<std::string>{
                             "You made a gaffe while barnstorming or at a rally. - you are probably too tired.",
                             "You gained an Insight into the Honesty in office issue while barnstorming or at rally!",
                             "You received an intuition bonus for Health care from barnstorming or rally!"
                             " (+1 to issue.)",
                         }));
    EXPECT_EQ(ann()->GetIssueStrength("health"), 1);
}

TEST_F(TrailNews, OthersOnTheTrailDrawForInsightsButNeverGainOne)
{
    world.AddRunningMate(ann());
    for (const TCampaignerKind kind : {TCampaignerKind::ViceLeader, TCampaignerKind::Crusader}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int projects = player()->research->GetProjectCount();
        // The scripted chance passes, so a missing project comes from the kind of campaigner and
        // not from a failed roll.
        TScriptedDraws draws({ChanceYes});
        game().RollInsight(player(), kind, kind == TCampaignerKind::Crusader ? &crusader : nullptr);
        game().RollIntuition(player(), kind, kind == TCampaignerKind::Crusader ? &crusader : nullptr);
        EXPECT_EQ(draws.Remaining(), 0);
        EXPECT_EQ(player()->research->GetProjectCount(), projects);
        EXPECT_TRUE(Summary().empty());
    }
}

TEST_F(TrailNews, AnUnknownCampaignerKindIsReportedAndMakesNoStory)
{
    TRecordingHost host;
    game().host = &host;
    // The theme is drawn and the news chance passes, so the call gets as far as needing a story
    // for a kind it does not know.
    TScriptedDraws draws({0, ChanceYes});
    game().barnStorm(player(), &record, static_cast<TCampaignerKind>(7), nullptr);
    EXPECT_TRUE(world.Headlines().empty());
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_EQ(host.errorBoxes[0].first, "Error in GameXml::barnStorm()");
    EXPECT_EQ(host.errorBoxes[0].second, "Error");
    // The recorder is a local of this test and is destroyed before the fixture's game, which must
    // not keep a pointer to it.
    game().host = nullptr;
}

}  // namespace
