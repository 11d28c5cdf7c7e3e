/**
 * @file The regional work orders: what each start and cancel checks, spends, gives back and records,
 * and the private-poll order's days and costs.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "engine/regional_work.h"
#include "platform/date_time.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Runs the regional work orders against one ballot entry and one player's command points (CPs),
// then compares the CPs used, the notices returned and the entry's flags with what is expected.
// Starts and cancels go through small adapters that give them a common signature, so a single
// table can drive them; polling messages, ballot work, scandal spin and private polls have tests
// of their own. Cps has to be called before an order whose cost is checked, since the spending is
// measured from the level it sets. UnitsToPick is tested apart from the fixture, with a new world
// for each case.
class RegionalWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().settings.targetingCommandPointsPerTurnToCreate = 2;
        game().settings.organisationCommandPointsPerTurnToCreate = 2;
        // Ground work costs 3 where targeting and strength cost 2, so an order charged at the
        // wrong rate shows up in the CP count.
        game().settings.groundCommandPointsPerTurnToCreate = 3;
        game().settings.groundTurnsToCreate = 4;
        game().settings.seatWord = "Riding";
        game().settings.currencySymbol = "$";
        game().settings.pollCostPerSeat = 1500;
        game().settings.initialSeatMargin = 6;
        game().currentDate = EncodeDate(2030, 3, 7);
        // Today is six days after the start, so by default the orders do not run on the first day;
        // the private-poll test moves the start date itself.
        game().settings.startDate = EncodeDate(2030, 3, 1);
        Cps(10);
    }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }
    TGameXml& game() { return world.game; }
    TPlayer& player() { return *world.ann->player; }
    HQ& hq() { return *player().headquarters; }
    // Sets the CPs still free out of a fixed total of 10: Cps(1) means 9 used. Expected values
    // below are therefore written as 10 - left plus what the order spends.
    void Cps(int left)
    {
        hq().cpsTotal = 10;
        hq().cpsUsed = 10 - left;
    }
    TTestWorld world;
    TOnBallot entry;
    // Records for as long as the fixture lives, which lets TearDown see a message box raised at
    // any point of the test body.
    TScopedRecordingSink sink;
};

/** An order as a screen makes it: the notices it leaves, or the question asked and the answer given. */
using Action = std::function<TWorkOutcome(TGameXml&, TPlayer&, TOnBallot&, const std::vector<bool>&)>;

// Wraps a start order as an Action. Starts ask nothing, so the answers are accepted and dropped,
// which lets starts and cancels share one column of the table.
template <TWorkOutcome (*Start)(TGameXml&, TPlayer&, TOnBallot&)>
TWorkOutcome Started(TGameXml& game, TPlayer& player, TOnBallot& entry, const std::vector<bool>&)
{
    return Start(game, player, entry);
}

/** The cancel asks its question and is made on a Yes; the question is the outcome's one notice. */
template <TRegionalWork Work, void (*Cancel)(TGameXml&, TPlayer&, TOnBallot&)>
TWorkOutcome Cancelled(TGameXml& game, TPlayer& player, TOnBallot& entry, const std::vector<bool>& answers)
{
    // The question is fetched before the cancel runs, because its wording depends on the entry's
    // state (targeting or targeted, for example) and the cancel changes that state.
    const std::string question = CancelQuestion(game, entry, Work);
    // An empty list of answers counts as No, so a row has to give {true} for its cancel to be
    // carried out.
    if (!question.empty() && !answers.empty() && answers.front()) Cancel(game, player, entry);
    return question.empty() ? TWorkOutcome{} : Told(question);
}

const Action startTargeting = Started<StartTargeting>;
const Action startOrgStrength = Started<StartOrgStrength>;
const Action startGround = Started<StartGround>;
const Action startPolling = Started<StartPolling>;
// The enum value picks the question and the function does the cancelling. The two must name the
// same work, or a row would ask about one order and undo another.
const Action cancelTargeting = Cancelled<TRegionalWork::Targeting, CancelTargeting>;
const Action cancelOrgStrength = Cancelled<TRegionalWork::OrgStrength, CancelOrgStrength>;
const Action cancelGround = Cancelled<TRegionalWork::Ground, CancelGround>;
const Action cancelPolling = Cancelled<TRegionalWork::Polling, CancelPolling>;

struct Case {
    const char* name;
    // Prepares the entry and the leader after both have been reset, so a row states only what
    // differs from an untouched region with zero strengths.
    std::function<void(TOnBallot&, TLeader&)> before;
    int cpsLeft;
    std::vector<bool> answers;
    Action action;
    /** CPs used after the action, counted from 10 - cpsLeft. */
    int spent;
    // Null means the notices are not compared, not that there are none: the declined question
    // still returns its text but has null here.
    const char* message;
    // Null skips the check of the entry; such rows rest on the CPs and the message alone.
    std::function<bool(const TOnBallot&)> after;
};

}  // namespace

TEST_F(RegionalWork, StartsAndCancelsCheckSpendAndGiveBack)
{
    const auto none = [](TOnBallot&, TLeader&) {};
    // Fractions of a leader's strength are cut off, not rounded: a strategic strength of 2.9
    // starts targeting at progress 2. Rows come in pairs where a rule has two sides, such as a
    // cancel that refunds work under way and one that refunds nothing for a level already reached.
    const Case cases[] = {
        {"targeting short of CPs names its cost", none, 1, {}, startTargeting, 0,
         "Not enough CPs! Targeting requires 2 per turn for 5 turns.", [](const TOnBallot& e) { return !e.targeting; }},
        {"targeted is told before being targeted",
         [](TOnBallot& e, TLeader&) { e.targeted = e.targeting = true; }, 10, {}, startTargeting, 0, "Already Targeted!",
         nullptr},
        {"targeting starts from the strategic strength", [](TOnBallot&, TLeader& l) { l.strategic_strength = 2.9; }, 10,
         {}, startTargeting, 2, nullptr, [](const TOnBallot& e) { return e.targeting && e.targetingProgress == 2; }},
        {"untargeting gives nothing back", [](TOnBallot& e, TLeader&) { e.targeted = true; }, 10, {true},
         cancelTargeting, 0, "Region currently targeted. Do you wish to untarget?",
         [](const TOnBallot& e) { return !e.targeted; }},
        {"stopping a targeting gives its CPs back", [](TOnBallot& e, TLeader&) { e.targeting = true; }, 10, {true},
         cancelTargeting, -2,
         "You are currently targeting this region. Do you wish to stop targeting (if so, you will lose any progress "
         "in targeting this riding)?",
         [](const TOnBallot& e) { return !e.targeting; }},
        {"a declined question changes nothing", [](TOnBallot& e, TLeader&) { e.targeting = true; }, 10, {false},
         cancelTargeting, 0, nullptr, [](const TOnBallot& e) { return e.targeting; }},
        {"strength at the command strength is the maximum",
         [](TOnBallot& e, TLeader& l) {
             // Level 3 against a command strength of 3.0 is the boundary: the increase needs the
             // level to be strictly below, as the next row shows with 3.5.
             e.strength = 3;
             l.command_strength = 3.0;
         },
         10, {}, startOrgStrength, 0,
         "Already at max. Organizational Strength! Increase campaign's Command Strength to allow for increase in local "
         "Organizational Strength beyond current level.",
         nullptr},
        {"strength below the command strength starts, a step ahead when targeted",
         [](TOnBallot& e, TLeader& l) {
             e.strength = 3;
             // Being targeted gives a head start of one step, hence progress 1 right after the
             // order.
             e.targeted = true;
             l.command_strength = 3.5;
         },
         10, {}, startOrgStrength, 2, nullptr,
         [](const TOnBallot& e) { return e.strengthUpgrade && e.strengthUpgradeProgress == 1; }},
        {"strength short of CPs names the turns",
         [](TOnBallot& e, TLeader& l) {
             e.strength = 1;
             l.command_strength = 4;
         },
         1, {}, startOrgStrength, 0, "Not enough CPs! Increasing Organizational Strength requires 2 per turn for 6 turns.",
         nullptr},
        {"cancelling an increase gives its CPs back", [](TOnBallot& e, TLeader&) { e.strengthUpgrade = true; }, 10, {true},
         cancelOrgStrength, -2, "Are you sure you want to cancel increasing Organizational Strength?",
         [](const TOnBallot& e) { return !e.strengthUpgrade && e.strengthUpgradeProgress == 0; }},
        {"removing a level gives nothing back", [](TOnBallot& e, TLeader&) { e.strength = 2; }, 10, {true},
         cancelOrgStrength, 0, "Are you sure you want to remove a level of Organizational Strength?",
         [](const TOnBallot& e) { return e.strength == 1; }},
        {"footsoldiers add the ground strength to a targeted start",
         [](TOnBallot& e, TLeader& l) {
             // The ground strength of 2.7 counts as 2 and the targeting adds 1, so the work starts
             // at progress 3.
             e.targeted = true;
             l.ground_strength = 2.7;
         },
         10, {}, startGround, 3, nullptr, [](const TOnBallot& e) { return e.groundOperation && e.groundProgress == 3; }},
        {"footsoldiers at level 5 are at the maximum", [](TOnBallot& e, TLeader&) { e.groundLevel = 5; }, 10, {},
         startGround, 0, "Footsoldiers level is already at maximum!", nullptr},
        {"a second press while building does nothing", [](TOnBallot& e, TLeader&) { e.groundOperation = true; }, 10, {},
         startGround, 0, nullptr, [](const TOnBallot& e) { return e.groundOperation; }},
        {"cancelling footsoldiers gives the CPs back", [](TOnBallot& e, TLeader&) { e.groundOperation = true; }, 10,
         {true}, cancelGround, -3, "Are you sure you want to cancel building Grounds Ops?",
         [](const TOnBallot& e) { return !e.groundOperation; }},
        {"removing a level of footsoldiers gives nothing back", [](TOnBallot& e, TLeader&) { e.groundLevel = 2; }, 10,
         {true}, cancelGround, 0, "Are you sure you want to remove a level of Grounds Ops?",
         [](const TOnBallot& e) { return e.groundLevel == 1; }},
        {"polling starts for one CP on today's date", none, 10, {}, startPolling, 1, nullptr,
         [](const TOnBallot& e) { return e.pollingSetUp && DayNumber(e.pollingDate) == DayNumber(EncodeDate(2030, 3, 7)); }},
        {"a set-up begun today gives its CP back",
         [](TOnBallot& e, TLeader&) {
             // A refund needs both the set-up still running and its date to be today; the two rows
             // that follow each break one of these conditions.
             e.pollingSetUp = true;
             e.pollingDate = EncodeDate(2030, 3, 7);
         },
         10, {true}, cancelPolling, -1, "This will turn polling off for this riding. Are you sure?",
         [](const TOnBallot& e) { return !e.pollingSetUp && e.pollingDate == 0; }},
        {"a set-up begun earlier gives nothing back",
         [](TOnBallot& e, TLeader&) {
             e.pollingSetUp = true;
             e.pollingDate = EncodeDate(2030, 3, 6);
         },
         10, {true}, cancelPolling, 0, nullptr, [](const TOnBallot& e) { return !e.pollingSetUp; }},
        {"finished polling turned off gives nothing back",
         [](TOnBallot& e, TLeader&) {
             // The date is today, yet nothing comes back, because the polling is already active
             // and no longer being set up.
             e.pollingActive = true;
             e.pollingDate = EncodeDate(2030, 3, 7);
         },
         10, {true}, cancelPolling, 0, nullptr, [](const TOnBallot& e) { return !e.pollingActive; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry = TOnBallot{};
        // The leader is shared by all rows, so the strengths are zeroed before the row's own
        // preparation; otherwise the 2.9 of one row would carry over into the next.
        world.ann->strategic_strength = world.ann->ground_strength = 0;
        world.ann->command_strength = 0;
        c.before(entry, *world.ann);
        Cps(c.cpsLeft);
        const TWorkOutcome told = c.action(game(), player(), entry, c.answers);
        // With 10 CPs left the count starts at 0, so a refund of 2 is expected to leave it at -2.
        // Rows with a negative spent rely on the refund not being cut off at zero.
        EXPECT_EQ(hq().cpsUsed, 10 - c.cpsLeft + c.spent);
        if (c.message) {
            EXPECT_EQ(told.notices, std::vector<std::string>{c.message});
        }
        if (c.after) {
            EXPECT_TRUE(c.after(entry));
        }
    }
}

TEST_F(RegionalWork, PollingMessageNamesCostsAndErrors)
{
    // This strength appears in the message as the 2.5% chance of an Insight. The other figures
    // come from SetUp: 1500 is printed as "1,500", and the margin of 6 is quoted as it stands for
    // no polling and as 3 with it.
    world.ann->polling_strength = 2.5;
    EXPECT_EQ(StartPolling(game(), player(), entry).notices,
              std::vector<std::string>{
                  "Tracking polling turned on for this riding. Polls are issued daily (without, is weekly). Takes 5 turns "
              "with initial 1 CP to set up. Costs $ 1,500 per turn once set up. Polls become ± 3%. (Without polling, "
              "polls are ± 6%.) Also gives a 2.5% chance per turn of an Insight."});
    // The first call left the set-up running on the same entry, so the second is refused, and the
    // CP count stays at 1.
    EXPECT_EQ(StartPolling(game(), player(), entry).notices, std::vector<std::string>{"Already Polling!"});
    EXPECT_EQ(hq().cpsUsed, 1);
}

TEST_F(RegionalWork, BallotWorkAndScandalSpinAreTogglesOfOneCp)
{
    // Two leaders in the party: nobody works on its ballot yet.
    EXPECT_EQ(StartBallotWork(player(), entry, false).notices,
              std::vector<std::string>{"Can't work on party ballot until are the only nominee for party!"});
    EXPECT_FALSE(entry.ballotDrive);
    Cps(0);
    EXPECT_TRUE(StartBallotWork(player(), entry, true).notices.empty()) << "a shortage is silent";
    EXPECT_FALSE(entry.ballotDrive);
    Cps(5);
    // From 5 used, the start takes the count to 6 and the first cancel brings it back to 5. The
    // second cancel finds no drive and must not refund again.
    StartBallotWork(player(), entry, true);
    EXPECT_TRUE(entry.ballotDrive);
    CancelBallotWork(player(), entry);
    CancelBallotWork(player(), entry);
    EXPECT_FALSE(entry.ballotDrive);
    EXPECT_EQ(hq().cpsUsed, 5) << "only the work under way is given back";
    EXPECT_EQ(CancelQuestion(game(), entry, TRegionalWork::BallotWork), "") << "taken back without asking";

    // The same call turns the spin on for one CP and off again with the CP returned, so the count
    // ends where it began, at 5.
    ToggleScandalSpin(player(), entry);
    EXPECT_TRUE(entry.spinScandal);
    ToggleScandalSpin(player(), entry);
    EXPECT_FALSE(entry.spinScandal);
    EXPECT_EQ(hq().cpsUsed, 5);
    Cps(0);
    // A shortage is reported here, whereas ballot work keeps silent about it.
    EXPECT_EQ(ToggleScandalSpin(player(), entry).notices,
              std::vector<std::string>{"Not enough CPs! Spinning local scandal requires 1 CP."});
    EXPECT_FALSE(entry.spinScandal);
}

TEST_F(RegionalWork, PrivatePollsAreBoughtOnMondaysAndTheFirstDay)
{
    struct Day {
        const char* name;
        TDateTime date;
        bool primaries;
        int cpsLeft;
        // Whether an order is already waiting before the call; ordered below is the same flag
        // after it. The Tuesday row has one waiting and still expects NotThisDay, so the check of
        // the day comes before the check for an earlier order.
        bool pending;
        TPrivatePollOrder result;
        int spent;
        bool ordered;
        // Only the beginning of the last notice, so the rest of its text may vary.
        const char* says;
    };
    // 2030-03-07 is a Thursday, 2030-03-11 a Monday, 2030-03-12 a Tuesday.
    const Day days[] = {
        {"the first day pays at once", EncodeDate(2030, 3, 7), false, 10, false, TPrivatePollOrder::Ordered, 1, true,
         "Once the private poll is completed"},
        {"a Monday with primaries costs 3", EncodeDate(2030, 3, 11), true, 3, false, TPrivatePollOrder::Ordered, 3,
         true, "Once the private poll is completed"},
        {"a Monday short of CPs", EncodeDate(2030, 3, 11), true, 2, false, TPrivatePollOrder::NotEnoughCPs, 0, false,
         "Not enough CPs!"},
        {"a Tuesday buys nothing and keeps an order", EncodeDate(2030, 3, 12), false, 10, true,
         TPrivatePollOrder::NotThisDay, 0, true, "Private polling can only be ordered on a Monday"},
        {"a second order before the poll buys nothing", EncodeDate(2030, 3, 11), false, 10, true,
         TPrivatePollOrder::AlreadyOrdered, 0, true, "Private polling has already been ordered"},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.name);
        // Overrides the start date from SetUp, which makes Thursday the 7th the first day and lets
        // it pass although it is no Monday.
        game().settings.startDate = EncodeDate(2030, 3, 7);
        game().currentDate = d.date;
        // Primaries raise the price from 1 CP to 3, so a Monday with 3 left succeeds and one with
        // 2 left is refused without spending.
        game().primariesOn = d.primaries;
        player().privateNationalPollOrdered = d.pending;
        Cps(d.cpsLeft);
        const TWorkResult<TPrivatePollOrder> order = OrderPrivatePolling(game(), player());
        EXPECT_EQ(order.result, d.result);
        EXPECT_EQ(hq().cpsUsed, 10 - d.cpsLeft + d.spent);
        // A placed order returns two notices and a refusal one. The assertion also guards back()
        // below, which must not be called on an empty list.
        ASSERT_EQ(order.notices.size(), d.result == TPrivatePollOrder::Ordered ? 2u : 1u);
        EXPECT_EQ(order.notices.back().rfind(d.says, 0), 0u) << order.notices.back();
        EXPECT_EQ(player().privateNationalPollOrdered, d.ordered);
    }
}

TEST(UnitsToPick, UnitsWhoseRaceSitsThisElectionOutAreNotOffered)
{
    struct Case {
        const char* what;
        TUnitChoice choice;
        std::vector<std::string> offYear;
        // The names are compared in order: each unit comes before those beneath it, so North
        // precedes N1 and N2. An off-year region drops out alone and its seats stay, and in the
        // nation-and-seats choice the nation is offered even when its own race is off.
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"every level", TUnitChoice::EveryLevel, {}, {"Nation", "North", "N1", "N2", "South"}},
        {"every level, an off-year seat", TUnitChoice::EveryLevel, {"N2"}, {"Nation", "North", "N1", "South"}},
        {"every level, an off-year region", TUnitChoice::EveryLevel, {"North"}, {"Nation", "N1", "N2", "South"}},
        {"nation and seats", TUnitChoice::NationAndSeats, {}, {"Nation", "N1", "N2", "South"}},
        {"nation and seats, an off-year seat", TUnitChoice::NationAndSeats, {"N1"}, {"Nation", "N2", "South"}},
        {"nation and seats, an off-year nation", TUnitChoice::NationAndSeats, {"Nation"},
         {"Nation", "N1", "N2", "South"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, as the off-year marks set below would otherwise stay on for
        // the following cases.
        TTestWorld w;
        for (TPoliticalUnit* unit : {w.root, w.north, w.n1, w.n2, w.south})
            for (const std::string& name : c.offYear)
                if (unit->name == name) TTestWorld::General(unit)->offYear = true;
        std::vector<std::string> names;
        for (const TPoliticalUnit* unit : UnitsToPick(*w.root, c.choice)) names.push_back(unit->name);
        EXPECT_EQ(names, c.offered);
    }
}

TEST_F(RegionalWork, ThereIsSomethingToCancelOfWorkUnderWayOrALevelReached)
{
    using W = TRegionalWork;
    const struct {
        const char* name;
        std::function<void(TOnBallot&)> set;
        // The orders for which MayCancel must say yes; for the others in the loop below it must
        // say no. Being on the ballot already leaves nothing to cancel, unlike a drive still under
        // way.
        std::vector<W> cancellable;
    } cases[] = {
        {"nothing begun", [](TOnBallot&) {}, {}},
        {"targeting", [](TOnBallot& e) { e.targeting = true; }, {W::Targeting}},
        {"targeted", [](TOnBallot& e) { e.targeted = true; }, {W::Targeting}},
        {"strength being raised", [](TOnBallot& e) { e.strengthUpgrade = true; }, {W::OrgStrength}},
        {"a level of strength", [](TOnBallot& e) { e.strength = 1; }, {W::OrgStrength}},
        {"footsoldiers being built", [](TOnBallot& e) { e.groundOperation = true; }, {W::Ground}},
        {"a level of footsoldiers", [](TOnBallot& e) { e.groundLevel = 2; }, {W::Ground}},
        {"polling set up", [](TOnBallot& e) { e.pollingSetUp = true; }, {W::Polling}},
        {"polling on", [](TOnBallot& e) { e.pollingActive = true; }, {W::Polling}},
        {"a ballot drive", [](TOnBallot& e) { e.ballotDrive = true; }, {W::BallotWork}},
        {"on the ballot already", [](TOnBallot& e) { e.onBallot = true; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOnBallot work;
        c.set(work);
        for (W w : {W::Targeting, W::OrgStrength, W::Ground, W::Polling, W::BallotWork}) {
            const bool expected = std::find(c.cancellable.begin(), c.cancellable.end(), w) != c.cancellable.end();
            // The cast lets a failing check print which order it was about, as a number in the
            // enum's order.
            EXPECT_EQ(MayCancel(work, w), expected) << static_cast<int>(w);
        }
        // A cancel with nothing to cancel asks nothing and changes nothing.
        for (W w : {W::Targeting, W::OrgStrength, W::Ground, W::Polling}) {
            // Ballot work is left out of this loop because its question is empty even while a
            // drive is running, so an empty text would prove nothing about it.
            if (!MayCancel(work, w)) {
                EXPECT_EQ(CancelQuestion(game(), work, w), "") << static_cast<int>(w);
            }
        }
        // SetUp left the count at 0 used, so a refund given by mistake would show as a negative
        // number.
        if (c.cancellable.empty()) {
            CancelTargeting(game(), player(), work);
            CancelOrgStrength(game(), player(), work);
            CancelGround(game(), player(), work);
            CancelPolling(game(), player(), work);
            CancelBallotWork(player(), work);
            EXPECT_EQ(hq().cpsUsed, 0);
        }
    }
}

TEST_F(RegionalWork, APartysMomentumAndFootsoldiersInARegion)
{
    // The three values go to Ann, Cy and Bob in turn. Blue's momentum is the sum over its two
    // candidates, 1.25 - 3.5 = -2.25, and red's is Bob's 2.0 alone.
    world.SetMomentum(world.n1, 1.25, -3.5, 2.0);
    EXPECT_DOUBLE_EQ(PartyRegionalMomentum(*world.n1, *world.blue), 1.25 - 3.5) << "both of blue's candidates";
    EXPECT_DOUBLE_EQ(PartyRegionalMomentum(*world.n1, *world.red), 2.0);

    // Power is the count times the strength, with one added to the strength when the region is
    // targeted: 2 x (3 + 1) = 8. The governor adds to the count instead, giving 3 x 3 = 9.
    const struct {
        const char* name;
        int level, strength;
        bool targeted, governor, partyNamed;
        int count, power;
    } cases[] = {
        {"none", 0, 3, false, false, true, 0, 0},
        {"levels times strength", 2, 3, false, false, true, 2, 6},
        {"targeting adds to the strength", 2, 3, true, false, true, 2, 8},
        {"the governor's party has one more", 2, 3, false, true, true, 3, 9},
        {"a leader's row counts the entry alone", 2, 3, false, true, false, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOnBallot work;
        work.groundLevel = c.level;
        work.strength = c.strength;
        work.targeted = c.targeted;
        // The other branch names red, so a row without the bonus has a governor of the rival
        // party, not an unset one.
        world.n1->description->governorParty = c.governor ? world.blue->id : world.red->id;
        // With a null party there is nothing to match against the governor, so the last row stays
        // at 2 and 6 although blue governs N1.
        const TFootsoldiers ground = RegionFootsoldiers(work, *world.n1, c.partyNamed ? world.blue : nullptr);
        EXPECT_EQ(ground.count, c.count);
        EXPECT_EQ(ground.power, c.power);
    }
}
