/** @file The day's schedules carried out: travel, barnstorms and their power, policy speeches and fundraisers. */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/economy.h"
#include "data/activities/news.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "platform/errors.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"
#include "support/trail_world.h"

namespace {

// Deriving from the trail world lets the tests call ann(), game(), Schedule() and Summary()
// directly. The framework builds a new fixture for each test, so no test sees another's schedules
// or funds.
class CampaignTrail : public ::testing::Test, public TTrailWorld {};

// The script below is consumed strictly in the order in which the day asks for draws. Adding,
// removing or moving a roll anywhere on the trail therefore shifts every later answer, and the
// script must be changed with it.
TEST_F(CampaignTrail, ADayOfBarnstormFundraiserAndSpeech)
{
    // She starts in N1, works in N2 and is sent on to South, so the day contains two trips and the
    // second comes after the last activity.
    ann()->location = "N1";
    ann()->destination = "South";
    ann()->spin_strength = 4.0;
    ann()->fundraising_strength = 10.0;
    // Any value but 0 will do: it makes the reset after a day of campaigning visible.
    ann()->daysOffTheTrail = 5;
    Schedule(ann(), &ActivityStruct::barnstorm, "N2");
    Schedule(ann(), &ActivityStruct::fundraiser, "N2");
    ActivityStruct* speech = Schedule(ann(), &ActivityStruct::policySpeech);
    speech->issue = "health";
    // Naming herself as the target makes this a speech for her own position, not an attack on a
    // rival.
    speech->target = ann()->name;

    TScriptedDraws draws({
        ChanceNo,   // barnstorm: no intuition bonus
        ChanceYes,  // taxes, power 3: the one roll at 30 % succeeds
        0,          // the news picks the taxes theme
        ChanceYes,  // it makes the news (spin 4: 20 %)
        1,          // "Meets Voters"
        ChanceNo,   // no pie
        0, ChanceNo,  // the protesters' issue, then no protesters
        ChanceNo,   // no insight
        ChanceNo,   // no intuition
        1, 4,       // fundraiser: the spread is taken off, 4 of it
        ChanceNo,   // no fundraiser headline
        30,         // the region's potential falls by 30
        ChanceYes,  // the speech (power 4) makes the news
        ChanceNo,   // it does not backfire
        ChanceYes,  // and is not quiet
        ChanceNo,   // no permanent bonus
        3,          // "Says His ... Position Best For"
    });
    game().DoItineraries();

    // An empty script proves that no expected roll was left out; the texts and figures below show
    // what each one led to.
    EXPECT_EQ(draws.Remaining(), 0);
    // 2 to reach N2, 10 + 10 + 10 for the three activities, 2 to go on to South.
    EXPECT_EQ(ann()->energy, 66);
    EXPECT_EQ(ann()->location, "South");
    EXPECT_EQ(ann()->destination, "South");
    EXPECT_EQ(ann()->daysOffTheTrail, 0);
    EXPECT_EQ(ann()->schedule->GetCount(), 0);
    EXPECT_EQ(Summary(), (std::vector<std::string>{
                             "Successful barnstorming for Able on Taxation in N2! +1 to Able's momentum",
                             "Able fundraising brought in $ 64.",
                             "Able's policy speech on the Health care issue made the news!",
                         }));
    EXPECT_EQ(world.Headlines(),
              (std::vector<std::string>{"Able Meets Voters In N2",
                                        "Able Says His Health care Position Best For Nation"}));
    EXPECT_DOUBLE_EQ(world.n2->issues->FindIssue("taxes")->GetLeaderMomentum(ann()), 1.0);
    // (30 + 3 + 5) x 0.09 of an average region x 0.02 x 1000 = 68.4, less 4.
    EXPECT_NEAR(ann()->funds, 64.4, 1e-9);
    // The scripted draw of 30 is taken off a potential of 100.
    EXPECT_EQ(game().GetOnBallot(player(), world.n2)->fundraisingPotential, 70);
    // A speech that was given uses up its issue, so health can no longer be chosen.
    EXPECT_FALSE(player()->policySpeeches->IsIssueAvailable("health"));
}

/** A draw that fails, as a damaged list would, wherever the day's campaigning asks for one. */
class TFailingDraws : public TRandomSource {
public:
    int Next31() override { throw EListError("List index out of bounds (3)"); }
};

// The itinerary code puts its own name in front of the message but must throw the same type again,
// so that callers can still tell a list error from other failures.
TEST_F(CampaignTrail, AFailureOnTheTrailKeepsItsKindBehindTheItinerariesContext)
{
    Schedule(ann(), &ActivityStruct::barnstorm, "N2");
    // The previous source is handed back to the test, which must keep it and put it back at the
    // end.
    std::unique_ptr<TRandomSource> previous = SetRandomSource(std::make_unique<TFailingDraws>());
    try {
        game().DoItineraries();
        // Reached only if the day ends normally, which would mean that the failing draw was never
        // asked for or that its error was swallowed.
        ADD_FAILURE() << "no failure";
    } catch (const EListError& error) {
        // The more specific handler has to stand first: the one for std::exception would otherwise
        // catch this error too and report the wrong kind.
        EXPECT_EQ(std::string(error.what()), "TGameXml::DoItineraries () List index out of bounds (3)");
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another kind: " << error.what();
    }
    // Both handlers lead here, so the failing source does not stay behind to break tests that run
    // later in the same process.
    SetRandomSource(std::move(previous));
}

// A barnstorm takes 10 and a change of region 2. Two barnstorms in N2 from N1 and back therefore
// cost 2 + 10 + 10 + 2, which leaves 76 of 100; the second one there needs no new trip.
TEST_F(CampaignTrail, TravelCostsTwoForEveryChangeOfRegion)
{
    struct Case {
        const char* name;
        const char* at;
        const char* sentTo;
        std::vector<const char*> barnstorms;
        int energy;
        const char* endsIn;
    };
    const std::vector<Case> cases = {
        {"into the sent-to region", "N1", "N2", {"N2"}, 88, "N2"},
        {"then moved on", "N2", "N1", {"N2"}, 88, "N1"},
        {"twice in one region, then back", "N1", "N1", {"N2", "N2"}, 76, "N1"},
        {"nothing to do", "N1", "N1", {}, 100, "N1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One leader serves all the cases, so energy and both places are set anew each time. The
        // schedule needs no clearing, because carrying out the day empties it.
        ann()->energy = 100;
        ann()->location = c.at;
        ann()->destination = c.sentTo;
        for (const char* region : c.barnstorms) Schedule(ann(), &ActivityStruct::barnstorm, region);
        TScriptedDraws draws;  // whatever the rolls, only energy is looked at
        game().DoItineraries();
        EXPECT_EQ(ann()->energy, c.energy);
        EXPECT_EQ(ann()->location, c.endsIn);
        // Once the day is over the two places agree, also when she stayed where her last activity
        // was.
        EXPECT_EQ(ann()->destination, c.endsIn);
    }
}

TEST_F(CampaignTrail, OutOfTheRaceOrWithoutFundsNothingIsDoneButTheScheduleEmpties)
{
    TViceLeader* vice = world.AddRunningMate(ann());
    vice->location = "N1";
    // Less than the 10 a barnstorm costs, so that the lower limit is reached.
    vice->energy = 3;
    Schedule(vice, &ActivityStruct::barnstorm, "N1");
    ann()->location = "N1";
    ann()->funds = 0.0;
    Schedule(ann(), &ActivityStruct::rally, "N1");
    // Bob stands in South with work in N1: if he is still there afterwards, being out of the race
    // has stopped the travel as well as the barnstorm.
    world.bob->location = "South";
    world.bob->player->outOfRace = true;
    Schedule(world.bob, &ActivityStruct::barnstorm, "N1");
    TScriptedDraws draws;
    game().DoItineraries();

    // Without money the rally quietly does not happen; the running mate tires to 0, not below.
    EXPECT_EQ(ann()->energy, 100);
    EXPECT_EQ(ann()->GetUnitVisits(world.n1), 0);
    EXPECT_DOUBLE_EQ(ann()->funds, 0.0);
    // The running mate's barnstorm goes ahead although Ann has no funds, while her rally in the
    // same region costs her no energy and counts as no visit.
    EXPECT_EQ(vice->energy, 0);
    EXPECT_EQ(world.bob->energy, 100);
    EXPECT_EQ(world.bob->location, "South");
    // Orders that could not be carried out are dropped too, so they do not come back the next day.
    EXPECT_EQ(ann()->schedule->GetCount(), 0);
    EXPECT_EQ(vice->schedule->GetCount(), 0);
    EXPECT_EQ(world.bob->schedule->GetCount(), 0);
}

// The power is worked out twice, once as an estimate and once inside the real barnstorm. The
// second value is not returned, so the test finds it through the roll that decides success.
TEST_F(CampaignTrail, TheBarnstormUsesThePowerTheEstimateShows)
{
    struct Case {
        const char* name;
        TCampaignerKind kind;
        std::function<void(TTrailWorld&)> setUp;
        int power;
    };
    const std::vector<Case> cases = {
        {"leader for herself, every factor neutral", TCampaignerKind::Leader, [](TTrailWorld&) {}, 3},
        {"leader against a rival with momentum", TCampaignerKind::Leader,
         [](TTrailWorld& t) {
             // With Bob in the slot the theme becomes an attack on him, which is why Ann's
             // position on the issue now counts against her.
             t.player()->themes->SetSlotWho(t.world.bob->player, 0);
             t.world.bob->AddIssueStrength("taxes", -2);
             t.world.n2->issues->SetLocalMomentum(t.ann(), 1.9);
         },
         // 1, intuition +2, charisma +-, issue position -1, momentum +1, organisation +1
         4},
        {"running mate for the incumbent in a good economy", TCampaignerKind::ViceLeader,
         [](TTrailWorld& t) {
             TViceLeader* vice = t.world.AddRunningMate(t.ann());
             vice->charisma = 5;
             t.game().settings.economyOn = true;
             t.game().economy->value = 5;
             t.world.blue->incumbent = true;
             // The running mate rides on the candidate's momentum.
             t.world.n2->issues->SetLocalMomentum(t.ann(), 1.0);
         },
         // 0, charisma +2, economy +2, momentum +1, organisation +1
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A roll at exactly the estimate's chance decides: just inside it succeeds, at its edge it fails.
        for (const bool inside : {true, false}) {
            // Both halves need an untouched world: the real barnstorm changes momentum and the
            // summary, which would disturb a second one.
            TTrailWorld t;
            c.setUp(t);
            TPlayer* player = t.player();
            TStringList estimate;
            const int power = t.game().CalcBarnstormPower(player, player->themes->GetSlotIssue(0),
                                                          player->themes->GetSlotWho(0), c.kind, t.world.n2, nullptr,
                                                          &estimate, false);
            EXPECT_EQ(power, c.power);
            // Power 4 means a chance of 40 %. A draw one below that edge succeeds and a draw on
            // the edge fails, so a power that differed by even one point would give the wrong
            // answer in one of the two runs.
            TScriptedDraws draws({Draw(power * 10.0) - (inside ? 1 : 0)});
            t.game().DoBarnstormOrRally(player, c.kind, t.world.n2, nullptr, nullptr, false);
            // Guards the call to front() below, which must not be made on an empty list.
            ASSERT_FALSE(t.Summary().empty());
            EXPECT_EQ(t.Summary().front().rfind("Successful barnstorming", 0) == 0, inside) << t.Summary().front();
        }
    }
}

TEST_F(CampaignTrail, TheEstimateLogReadsAsOneSentence)
{
    TStringList log;
    game().settings.leaderBarnstormsWithoutPenalty = 0;  // every visit is one too many: the power falls to a third
    const int power = game().CalcBarnstormPower(player(), world.taxes, player(), TCampaignerKind::Leader, world.n2,
                                                nullptr, &log, true);
    // The factors add up to 1 + 1 + 2 = 4. A third of that, in whole points, is 1, and the log
    // shows the loss as -3 so that its terms still add up to the result.
    EXPECT_EQ(power, 1);
    std::string text;
    // The pieces are joined with nothing between them, so the log itself has to supply every
    // comma, space and bracket.
    for (const std::string& line : log.Lines()) text += line;
    EXPECT_EQ(text, "Taxation Power = 1 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, "
                    "Issue Position: +1, Momentum: +-, Organizational Strength: +2, "
                    "Barnstormed too many times in region: -3)");
}

TEST_F(CampaignTrail, TheEstimateAddsTheThemesAndKeepsEachSlotsPlace)
{
    // Ann campaigns on taxes for herself in the first slot; the others are filled as each case says.
    const struct {
        const char* name;
        std::function<void(TTrailWorld&)> setUp;
        bool rally;
        int power;
        // The three slots are always separated by two commas, and an empty slot leaves nothing
        // between them. A reader can thus tell which slot a text belongs to: health in the last
        // slot follows ", , ".
        const char* workings;
    } cases[] = {
        {"one theme, two empty slots", [](TTrailWorld&) {}, false, 3,
         "Taxation Power = 3 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, Issue Position: +1, "
         "Momentum: +-, Organizational Strength: +1), , "},
        {"a rally doubles the organisation", [](TTrailWorld&) {}, true, 4,
         "Taxation Power = 4 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, Issue Position: +1, "
         "Momentum: +-, Organizational Strength: +2), , "},
        {"health against Bob in the last slot",
         [](TTrailWorld& t) {
             // Health against Bob is worth 1 - 1 + 1 = 1, which is added to the 3 for taxes and
             // gives 4.
             t.player()->themes->SetTheme(t.world.health, 2);
             t.player()->themes->SetSlotWho(t.world.bob->player, 2);
         },
         false, 4,
         "Taxation Power = 3 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, Issue Position: +1, "
         "Momentum: +-, Organizational Strength: +1), , "
         "Health care Power = 1 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, Issue Position: "
         "-1, "
         "Momentum: +-, Organizational Strength: +1)"},
        {"an issue without a target adds nothing",
         [](TTrailWorld& t) { t.player()->themes->SetTheme(t.world.health, 1); }, false, 3,
         "Taxation Power = 3 (Starting: +1, Intuition: +-, Charisma: +-, Theme: +-, Economy: +-, Issue Position: +1, "
         "Momentum: +-, Organizational Strength: +1), , "},
        {"no themes at all", [](TTrailWorld& t) { t.player()->themes.reset(); }, false, 0, ", , "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since a setup may fill slots or remove the themes altogether.
        TTrailWorld t;
        c.setUp(t);
        std::string workings;
        // Called with and without a place for the text, because asking for the workings must not
        // change the power.
        EXPECT_EQ(t.game().CalcBarnstormPowerAllSlots(t.player(), t.world.n2, TCampaignerKind::Leader, nullptr, c.rally,
                                                      &workings),
                  c.power);
        EXPECT_EQ(workings, c.workings);
        EXPECT_EQ(
            t.game().CalcBarnstormPowerAllSlots(t.player(), t.world.n2, TCampaignerKind::Leader, nullptr, c.rally),
            c.power)
            << "the same power without the workings";
    }
}

// The cases are an unknown issue with a known target, a known issue with an unknown target, and
// two empty names. Each must be dropped before it has any effect.
TEST_F(CampaignTrail, ASpeechOnWhatNoLongerExistsIsNotGiven)
{
    struct Case {
        const char* issue;
        const char* target;
    };
    const int relation = ann()->relations->GetRelation(world.bob->player);
    for (const Case& c : {Case{"defence", "Bob Baker"}, Case{"taxes", "Nobody Known"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.issue) + " / " + c.target);
        ActivityStruct* speech = Schedule(ann(), &ActivityStruct::policySpeech);
        speech->issue = c.issue;
        speech->target = c.target;
        TScriptedDraws draws;
        game().DoItineraries();
        // Energy is never set back between the cases, so a speech that cost anything would also
        // show in those after it.
        EXPECT_EQ(ann()->energy, 100);
        EXPECT_TRUE(Summary().empty());
        EXPECT_TRUE(world.Headlines().empty());
        EXPECT_EQ(ann()->relations->GetRelation(world.bob->player), relation);
        // A speech that was not given must not use up its issue.
        EXPECT_TRUE(player()->policySpeeches->IsIssueAvailable("taxes"));
    }
}

TEST_F(CampaignTrail, AnAttackWithNoPowerStillTiresAndCostsRelations)
{
    // The lowest-looking scores are there to bring the speech's power down to 0, which is checked
    // below before the day is played.
    ann()->leadership = 1;
    ann()->charisma = 1;
    const int before = ann()->relations->GetRelation(world.bob->player);
    ActivityStruct* speech = Schedule(ann(), &ActivityStruct::policySpeech);
    speech->issue = "taxes";
    speech->target = "Bob Baker";
    EXPECT_EQ(game().CalcPolicySpeechPower(player(), false, world.taxes), 0);
    // Experience 3: (5 - 3) x 5 + 5, doubled for an attack.
    EXPECT_EQ(game().GetPolicySpeechBackfireChance(player(), false, world.bob->player), 30);
    TScriptedDraws draws({ChanceYes});
    game().DoItineraries();
    EXPECT_EQ(ann()->energy, 90);
    EXPECT_EQ(Summary(), std::vector<std::string>{"Able's policy speech on the Taxation issue did not make the news."});
    // Relations suffer on both sides by the same point, even though the speech never reached the
    // news.
    EXPECT_EQ(ann()->relations->GetRelation(world.bob->player), before - 1);
    EXPECT_EQ(world.bob->relations->GetRelation(player()), before - 1);
}

// Works out the amounts directly first, then plays one fundraiser that brings in nothing to see
// how it is booked.
TEST_F(CampaignTrail, FundraisingAmounts)
{
    ann()->fundraising_strength = 10.0;
    struct Case {
        const char* name;
        double nation;
        double region;
        double amount;
        bool vice = false;
    };
    const std::vector<Case> cases = {
        // (30 + 3 + 5) x 2.85 (the region against the average one) x 0.02 x 1000.
        {"a big region", 1000000, 950000, 2166.0},
        // The same with the running mate's charisma (also 3), then halved.
        {"the running mate there", 1000000, 950000, 1083.0, true},
        {"a country without people", 0, 0, 0.0},
        {"a region without people", 1000000, 0, 0.0},
    };
    // Added before the loop for the one case that uses it. A charisma of 3 equals Ann's, so the
    // halving is the only difference: 2166 / 2 = 1083.
    world.AddRunningMate(ann())->charisma = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An average region has a third of the nation, so 950000 of 1000000 makes 2.85 averages,
        // and 38 x 2.85 x 20 = 2166.
        world.root->description->population = c.nation;
        world.n2->description->population = c.region;
        TScriptedDraws draws({0, 0});  // the spread is added, and is 0
        const double amount = game().CalcFundraisingAmount(game().pollHistory.back().get(), player(), world.n2,
                                                           c.vice, nullptr);
        // Without people the comparison with the average region would divide by zero, and the
        // result must still be a plain 0.
        EXPECT_TRUE(std::isfinite(amount));
        EXPECT_NEAR(amount, c.amount, 1e-6);
    }

    // Booked and reported even when it is nothing; nothing raised never makes a headline.
    ann()->funds = 10.0;
    // N2 still has the population of 0 from the last case above, and that is why this fundraiser
    // raises nothing. A case added at the end of the table would change this part too.
    Schedule(ann(), &ActivityStruct::fundraiser, "N2");
    ann()->location = "N2";
    // The fall of 50 is larger than what is left: 30 - 50 would be -20, but the potential stops at
    // 1.
    game().GetOnBallot(player(), world.n2)->fundraisingPotential = 30;
    TScriptedDraws draws({0, 50});  // the spread's toss (nothing to spread), the potential's fall
    game().DoItineraries();
    EXPECT_DOUBLE_EQ(ann()->funds, 10.0);
    EXPECT_EQ(Summary(), std::vector<std::string>{"Able fundraising brought in $ 0."});
    EXPECT_TRUE(world.Headlines().empty());
    EXPECT_EQ(game().GetOnBallot(player(), world.n2)->fundraisingPotential, 1);
    EXPECT_EQ(draws.Remaining(), 0);
}

}  // namespace
