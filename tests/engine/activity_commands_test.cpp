/**
 * @file The panel's activity commands: costs in command points, the round's limit, taking back, where
 * Move sends a campaigner, the crusader's directed activity, the command points spent on targeting,
 * whom a campaign may aim at, an issue's score and the block grant's bar on fundraising.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "engine/activity_commands.h"
#include "support/test_world.h"

// The limit is three a day for each kind, so a round of two days takes six entries. A rally costs
// 2 points: six of them use 12, and taking one back leaves 10.
TEST(ActivityCommands, EachKindCostsItsPointsUpToThreeADayAndIsTakenBack)
{
    const struct {
        TActivityKind kind;
        int points;
        bool hasRegion;
    } cases[] = {
        {TActivityKind::Barnstorm, 1, true},       {TActivityKind::Rally, 2, true},
        {TActivityKind::Fundraiser, 1, true},      {TActivityKind::PolicySpeech, 2, false},
        {TActivityKind::IssueKnowledge, 1, false}, {TActivityKind::DebatePrep, 1, false},
    };
    // Each kind starts in a fresh world, so neither points nor entries carry over from one row to
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TTestWorld world;
        // Schedules have to be handed out before the campaigner's schedule is dereferenced below.
        world.GiveSchedules();
        world.game.daysPerRound = 2;
        TPlayer& player = *world.ann->player;
        TActivities& schedule = *world.ann->schedule;
        HQ& hq = *player.headquarters;
        // Points are compared with this starting value, so the test holds even if something has
        // been spent already.
        const int used = hq.cpsUsed;
        EXPECT_EQ(ActivityCommandPoints(c.kind), c.points);
        for (int k = 0; k < 6; ++k) {
            // Every kind is offered the region "N1", but only those bound to a region keep it. The
            // others leave the field empty, so a caller may pass its current region without asking
            // first.
            ActivityStruct* entry = ScheduleActivity(world.game, player, schedule, c.kind, "N1");
            ASSERT_NE(entry, nullptr) << k;
            EXPECT_EQ(entry->politicalUnit, c.hasRegion ? "N1" : "");
        }
        EXPECT_EQ(hq.cpsUsed, used + 6 * c.points);
        EXPECT_FALSE(WithinActivityLimit(world.game, schedule, c.kind));
        // Over the limit the answer is null, and neither the schedule nor the points may change:
        // the refusal must come before anything is charged.
        EXPECT_EQ(ScheduleActivity(world.game, player, schedule, c.kind, "N1"), nullptr);
        EXPECT_EQ(schedule.GetCount(), 6) << "a refusal changes nothing";
        EXPECT_EQ(hq.cpsUsed, used + 6 * c.points);

        // Cancelling removes one entry of this kind and gives its points back in the same call, so
        // the schedule and the points can't drift apart.
        EXPECT_TRUE(CancelLastActivity(player, schedule, c.kind));
        EXPECT_EQ(ScheduledCount(schedule, c.kind), 5);
        EXPECT_EQ(hq.cpsUsed, used + 5 * c.points);
        while (ScheduledCount(schedule, c.kind) > 0) CancelLastActivity(player, schedule, c.kind);
        // With nothing left to cancel the answer is false and no points are returned; otherwise
        // repeated clicks would create points.
        EXPECT_FALSE(CancelLastActivity(player, schedule, c.kind));
        EXPECT_EQ(hq.cpsUsed, used);
    }
}

// Scheduling a speech does two things at once: it adds an entry with its target and issue, and it
// takes the issue out of the player's remaining speeches.
TEST(ActivityCommands, APolicySpeechNamesItsTargetAndUsesUpTheIssue)
{
    TTestWorld world;
    world.GiveSchedules();
    TPlayer& player = *world.ann->player;
    // The record of remaining speeches is built from the game's issues and must be in place before
    // a speech is scheduled, as scheduling marks the issue used there.
    player.policySpeeches = std::make_unique<PolicySpeechesBox>(world.game.issues);
    TIssue& taxes = *world.game.FindIssue("taxes");
    // Checked beforehand, so that the false at the end is known to come from the scheduling.
    ASSERT_TRUE(player.policySpeeches->IsIssueAvailable("taxes"));
    ActivityStruct* speech = SchedulePolicySpeech(world.game, player, *world.ann->schedule, *world.bob->player, taxes);
    ASSERT_NE(speech, nullptr);
    EXPECT_TRUE(speech->policySpeech);
    // The entry refers to the target by name and to the issue by id, not by pointer.
    EXPECT_EQ(speech->target, world.bob->name);
    EXPECT_EQ(speech->issue, "taxes");
    EXPECT_FALSE(player.policySpeeches->IsIssueAvailable("taxes"));
}

// Asking for the activity already under way stops it: the crusader rests and the call returns
// false. Asking for another one replaces the current activity directly, with no rest between, and
// returns true.
TEST(ActivityCommands, ACrusaderIsDirectedOrLeftIdle)
{
    const struct {
        TCrusaderActivity before, asked, after;
        bool doing;
    } cases[] = {
        {TCrusaderActivity::Resting, TCrusaderActivity::Barnstorming, TCrusaderActivity::Barnstorming, true},
        {TCrusaderActivity::Barnstorming, TCrusaderActivity::Barnstorming, TCrusaderActivity::Resting, false},
        {TCrusaderActivity::Barnstorming, TCrusaderActivity::Fundraising, TCrusaderActivity::Fundraising, true},
        {TCrusaderActivity::Fundraising, TCrusaderActivity::Fundraising, TCrusaderActivity::Resting, false},
    };
    for (const auto& c : cases) {
        TCrusader crusader;
        crusader.activity = c.before;
        EXPECT_EQ(ToggleCrusaderActivity(crusader, c.asked), c.doing) << static_cast<int>(c.before) << " " << static_cast<int>(c.asked);
        EXPECT_EQ(crusader.activity, c.after);
    }
}

// The campaigners start with different destinations, so each row shows both who was moved and that
// the others stayed where they were headed.
TEST(ActivityCommands, MoveSendsTheChosenCampaignerAlone)
{
    // Where each campaigner is headed after Move to "N2": leader, vice-leader, crusader's work unit.
    const struct {
        const char* name;
        bool vice;
        bool crusader;
        const char* leaderTo;
        const char* viceTo;
        const char* crusaderTo;
    } cases[] = {
        {"the leader", false, false, "N2", "South", ""},
        {"the vice-leader", true, false, "N1", "N2", ""},
        {"a crusader", false, true, "N1", "South", "N2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestWorld world;
        TPlayer& player = *world.ann->player;
        TViceLeader* vice = TTestWorld::AddRunningMate(world.ann);
        world.ann->destination = "N1";
        vice->destination = "South";
        TCrusader crusader;
        // A crusader is no part of the player's ticket and has a call of its own, which sets a
        // work unit instead of a destination.
        if (c.crusader) MoveCrusader(crusader, "N2");
        else MoveCampaigner(player, c.vice, "N2");
        EXPECT_EQ(world.ann->destination, c.leaderTo);
        EXPECT_EQ(vice->destination, c.viceTo);
        EXPECT_EQ(crusader.workUnit, c.crusaderTo);
    }
    // Asked to move a vice-leader who does not exist, the call does nothing. It must not fall back
    // on the leader, who would then be sent somewhere nobody chose.
    TTestWorld alone;
    alone.ann->destination = "N1";
    MoveCampaigner(*alone.ann->player, true, "N2");
    EXPECT_EQ(alone.ann->destination, "N1") << "no vice-leader: nobody moves";
}

// Each call moves one whole point and reports what happened. Spending on targeting raises the
// total of used points, and taking back lowers it again.
TEST(ActivityCommands, TargetingTakesAndGivesBackWholeCommandPoints)
{
    TTestWorld world;
    HQ& hq = *world.ann->player->headquarters;
    // A single point in all makes the second attempt to add fail for want of points.
    hq.cpsTotal = 1;
    hq.cpsUsed = 0;
    // Nothing has been spent on targeting yet, so there is nothing to give back, and the used
    // points must not fall below zero.
    EXPECT_EQ(RemoveTargetingCommandPoint(hq), TTargetingChange::NoneSpent);
    // Read as a starting value, since the targeting figure need not begin at zero; only the steps
    // up and down matter.
    const int targeting = hq.GetTargetingCPs();
    EXPECT_EQ(AddTargetingCommandPoint(hq), TTargetingChange::Done);
    EXPECT_EQ(hq.GetTargetingCPs(), targeting + 1);
    // Now one of one is used. The refusal leaves both figures alone, which the checks after the
    // removal confirm.
    EXPECT_EQ(AddTargetingCommandPoint(hq), TTargetingChange::NoCommandPointLeft);
    EXPECT_EQ(RemoveTargetingCommandPoint(hq), TTargetingChange::Done);
    EXPECT_EQ(hq.GetTargetingCPs(), targeting);
    EXPECT_EQ(hq.cpsUsed, 0);
}

// The rule depends on who is asking. In a general election Ann is offered herself and Bob but not
// Cy, while Bob, of the other party, is offered all three. In the primaries the party plays no
// part.
TEST(ActivityCommands, AGeneralElectionAimsAtNoneOfTheOwnPartysRivals)
{
    // Ann and Cy run for blue, Bob for red; the offer keeps the game's order.
    const struct {
        const char* name;
        TPollView view;
        const char* current;
        const char* outOfRace;
        std::vector<const char*> offered;
    } cases[] = {
        {"general: Ann's party rival Cy is left out", TPollView::General, "Ann", "", {"Able", "Baker"}},
        {"primaries: everybody", TPollView::Primaries, "Ann", "", {"Able", "Cole", "Baker"}},
        {"general, seen by Bob: both of blue", TPollView::General, "Bob", "", {"Able", "Cole", "Baker"}},
        {"out of the race: never", TPollView::Primaries, "Ann", "Bob", {"Able", "Cole"}},
        {"no current player: everybody", TPollView::General, "", "", {"Able", "Cole", "Baker"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestWorld world;
        // Finds a player by the leader's first name. An empty name matches nobody and gives null,
        // which serves both as "nobody is out" and as "no current player".
        const auto playerOf = [&](const std::string& first) -> TPlayer* {
            for (TLeader* leader : {world.ann, world.cy, world.bob})
                if (leader->firstname == first) return leader->player;
            return nullptr;
        };
        // Being out of the race is set before the offer is asked for, and it overrides the view:
        // Bob is missing even in the primaries.
        if (TPlayer* out = playerOf(c.outOfRace)) out->outOfRace = true;
        std::vector<std::string> names;
        for (const TPlayer* player : TargetablePlayers(world.game, playerOf(c.current), c.view))
            names.push_back(player->candidate->lastname);
        // The comparison is by order as well as by content, so an offer with the right players in
        // another order fails.
        EXPECT_EQ(names, std::vector<std::string>(c.offered.begin(), c.offered.end()));
    }
}

// The view chooses the first part, appeal in a general election and platform in the primaries;
// theme bonus and strength come on top. The target decides the sign and whose strength counts.
TEST(ActivityCommands, AnIssuesScoreAddsThemeAppealOrPlatformAndTheTargetsStrength)
{
    // Every plank and every unit's centre sit at 4: appeal and platform give +1 for Ann herself and
    // -1 aimed at a rival. A centre moved to 6 turns the appeal to -1, the platform's score to 0.
    const struct {
        // In the last row the platform gives 0, the bonus adds 1 and Bob's strength takes off 3,
        // which makes -2. Against Bob, Ann's own strength is left out: -1 - 2 is -3 in the sixth
        // row, though she has 5.
        const char* name;
        TPollView view;
        bool atBob;
        double centre;
        int themeBonus;
        int annStrength;
        int bobStrength;
        int score;
    } cases[] = {
        {"appeal for herself", TPollView::General, false, 4, 0, 0, 0, 1},
        {"appeal against Bob", TPollView::General, true, 4, 0, 0, 0, -1},
        {"the appeal follows the centre", TPollView::General, false, 6, 0, 0, 0, -1},
        {"her theme bonus is added", TPollView::General, false, 4, 2, 0, 0, 3},
        {"her own strength is added", TPollView::General, false, 4, 0, 2, 5, 3},
        {"Bob's strength is taken off", TPollView::General, true, 4, 0, 5, 2, -3},
        {"the primaries weigh the platform", TPollView::Primaries, false, 6, 0, 0, 0, 0},
        {"the platform against Bob, bonus and strength", TPollView::Primaries, true, 6, 1, 0, 3, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestWorld world;
        TPlayer& ann = *world.ann->player;
        // This sets the centre for "taxes" in one region only, the one the score is asked for
        // below.
        TTestWorld::SetRegionalIssue(world.n1, "taxes", 1, c.centre, {world.ann, world.bob});
        // Bonuses are a list of numbers beside the issues they belong to, so the place is found
        // through the issue object before the number is set.
        ann.themes->bonuses.SetNumber(ann.themes->bonuses.IndexOfObject(world.taxes), c.themeBonus);
        world.ann->AddIssueStrength("taxes", c.annStrength);
        world.bob->AddIssueStrength("taxes", c.bobStrength);
        // Campaigning for oneself means naming oneself as the target, not passing null.
        TPlayer* target = c.atBob ? world.bob->player : &ann;
        EXPECT_EQ(IssueCampaignScore(world.game, ann, world.n1, target, *world.taxes, c.view), c.score);
    }
}

// The answer is the refusal's text itself, and an empty text means that fundraising is allowed.
// Callers can test for emptiness and show the rest as it is.
TEST(ActivityCommands, TheBlockGrantRulesOutFundraising)
{
    const struct {
        bool mayFundraise;
        std::string refusal;
    } cases[] = {
        {true, ""},
        {false, "Because you accepted a federal block grant, you cannot fundraise!"},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        world.ann->mayFundraise = c.mayFundraise;
        EXPECT_EQ(FundraisingRefusal(*world.ann->player), c.refusal);
    }
}

// All nine commands are tried for every campaigner, so a command wrongly allowed fails just like
// one wrongly withheld.
TEST(ActivityCommands, EachCampaignerUsesItsOwnPanelCommands)
{
    using C = TPanelCommand;
    const std::vector<C> all = {C::SwitchCampaigner, C::Move,       C::Barnstorm, C::PolicySpeech, C::IssueKnowledge,
                                C::DebatePrep,       C::Fundraiser, C::Rally,     C::Spin};
    // What a leader or a vice-leader can do on their own. Spin is not among them; it belongs to
    // the crusader alone.
    const std::vector<C> activities = {C::Move,       C::Barnstorm,  C::PolicySpeech, C::IssueKnowledge,
                                       C::DebatePrep, C::Fundraiser, C::Rally};
    // Switching is added only where there is a second person on the ticket to switch to.
    std::vector<C> withSwitch = activities;
    withSwitch.push_back(C::SwitchCampaigner);
    const struct {
        const char* name;
        // The crusader's row has a running mate too, and still no switch: the running mate matters
        // for leaders, not for crusaders.
        TCampaignerKind who;
        bool runningMate;
        std::vector<C> usable;
    } cases[] = {
        {"a leader with a running mate", TCampaignerKind::Leader, true, withSwitch},
        {"a leader alone switches to nobody", TCampaignerKind::Leader, false, activities},
        {"a vice-leader switches back", TCampaignerKind::ViceLeader, true, withSwitch},
        {"a crusader moves, barnstorms, fundraises and spins", TCampaignerKind::Crusader, true,
         {C::Move, C::Barnstorm, C::Fundraiser, C::Spin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (C command : all) {
            const bool usable = std::find(c.usable.begin(), c.usable.end(), command) != c.usable.end();
            EXPECT_EQ(CampaignerMayUse(c.who, command, c.runningMate), usable) << static_cast<int>(command);
        }
    }
}

// One world is carried through the whole test and its weights, strengths and flags are changed
// step by step, so the order of the blocks matters: each expected list builds on the changes
// before it.
TEST(ActivityCommands, APickListOffersTheNationalIssuesBestFirst)
{
    TTestWorld world;
    TPlayer& ann = *world.ann->player;
    // Sets how much an issue weighs in one region. The game's own list of issues is left alone.
    const auto weigh = [&world](const char* id, double weight) { world.n1->issues->FindIssue(id)->weight = weight; };
    weigh("taxes", 1);
    weigh("health", 3);
    weigh("honesty", 2);
    const auto names = [](const std::vector<TIssueOffer>& offers) {
        std::vector<std::string> ids;
        for (const TIssueOffer& offer : offers) ids.push_back(offer.issue->id);
        return ids;
    };
    using Ids = std::vector<std::string>;

    // With neither profile nor score asked for, the regional weights have no effect and the issues
    // come in the game's order.
    TIssueOfferRequest plain;
    EXPECT_EQ(names(IssueOffers(world.game, plain)), (Ids{"taxes", "health", "honesty"})) << "equal keys keep their order";

    // Sorting by profile needs a region, whose weights of 3, 2 and 1 put health first, then
    // honesty, then taxes.
    TIssueOfferRequest profile;
    profile.byProfile = true;
    profile.region = world.n1;
    const std::vector<TIssueOffer> byProfile = IssueOffers(world.game, profile);
    EXPECT_EQ(names(byProfile), (Ids{"health", "honesty", "taxes"}));
    // The offer also carries the region's own entry for the issue, so a caller need not look it up
    // again.
    EXPECT_EQ(byProfile[0].regional, world.n1->issues->FindIssue("health"));

    // A region's issue outweighs another by ten points a weight; the scores tip equal weights.
    weigh("honesty", 3);
    // Health and honesty now weigh 3 each. The added strength of 4 lifts honesty's score, which
    // breaks the tie, while taxes, two weights behind, is 20 points short and stays last.
    world.ann->AddIssueStrength("honesty", 4);
    TIssueOfferRequest scored = profile;
    // The score is added to the profile's order and does not replace it, so the region is still
    // needed, and now a target as well.
    scored.byScore = true;
    scored.target = &ann;
    const std::vector<TIssueOffer> byScore = IssueOffers(world.game, scored);
    EXPECT_EQ(names(byScore), (Ids{"honesty", "health", "taxes"}));
    for (const TIssueOffer& offer : byScore)
        EXPECT_EQ(offer.score, IssueCampaignScore(world.game, ann, world.n1, &ann, *offer.issue, TPollView::General));

    // Local issues are never offered; a speech only on an issue the player has a speech left on.
    world.taxes->localIssue = true;
    ann.policySpeeches = std::make_unique<PolicySpeechesBox>(world.game.issues);
    // This uses up health for speeches only, and the two requests below show the difference.
    ann.policySpeeches->SetAvailable(world.health, false);
    TIssueOfferRequest speeches;
    speeches.speechesOnly = true;
    // Taxes is out as a local issue and health has no speech left, so honesty alone remains.
    EXPECT_EQ(names(IssueOffers(world.game, speeches)), (Ids{"honesty"}));
    // A plain request ignores the remaining speeches and offers health again, but the local issue
    // stays out here too.
    EXPECT_EQ(names(IssueOffers(world.game, plain)), (Ids{"health", "honesty"}));
}
