/** @file The round's step table, its failure report and the turn rotation between players. */
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/convention.h"
#include "data/activities/news.h"
#include "data/entities/player.h"
#include "engine/round_steps.h"
#include "helpers/saved_lines.h"
#include "platform/errors.h"
#include "support/recording_host.h"
#include "support/test_world.h"

namespace {

// Checks how TGameXml processes a round and passes the turn between players. The order and failure
// tests wrap the standard step table with SpyTable, point roundStepTable at the copy and run the
// round, so the log shows how far it got. The rotation tests call NextPlayer, which runs a round
// before it selects a player again from the start. This list is compared position by position, and
// RecalcPlayerIssueValues belongs in it five times. Tests also pick steps by index, so spy[11] is
// ProcessOffers and spy[81] is AdvanceDate; a step added earlier in the table shifts both.
const std::vector<std::string> StepOrder = {
    "SetDaysPerRound", "PruneNewsBoxes", "FlushPendingStories", "UpdateLeaderDistances", "ClearDailySummaries",
    "ClearFundsChanges", "ResetLeaderRoundCounters", "UpdateElectoralStrategies",
    // The day.
    "EndPrimariesIfDue", "SetFirstDayOfRoundFlag", "AddDailySummaryHeader", "ProcessOffers", "RunComputerPlayers",
    "UpdateHumanGoalStatus", "DriftRegionalIssuePositions", "DecayRegionalIssueLevels", "StartOfRoundResets",
    "ProcessSpinning", "ProcessPlankChanges", "ProcessOutOfFunds", "EmptyDayStepA", "ChargeOrganizationUpkeep",
    "ChargeTargetingUpkeep", "ChargeGroundOpsUpkeep", "ApplyFundsEffects", "RecoverRegionalValues", "RestIdleLeaders",
    "RestIdleViceLeaders", "DoItineraries", "ApplyCpOverspendPenalty", "AddStaminaEnergy", "AddUnusedCpEnergy",
    "DoUnusedCpFundraising", "RunSurrogates", "MoveAutomaticCrusaders", "ReportNotOnCampaignTrail", "RunAds",
    "ProcessLocalScandals", "ProcessScandals", "ProcessSpiesCaught", "DecayRelationsRandomly", "ProgressCreationTasks",
    "DriftLeaderSkills", "ProcessTooNegative", "ImproveRelationsRandomly", "EmptyDayStepB", "SaveStartOfDayValues",
    "RecalcPlayerIssueValues", "ProcessPopConcert", "ProcessInterviews", "RunPacAds", "RunDebates",
    "RecalcPlayerIssueValues", "ProcessEconomyNews", "ProcessScenarioEvents", "ProcessCoalitions",
    "RecalcPlayerIssueValues", "ReportBigMomentum", "ReportCollapse", "ReportMomentum", "ReportNegativeMomentum",
    "ApplyNewsToRegions", "RecalcPlayerIssueValues", "DoMomentumEffects", "RecalcPlayerIssueValues",
    "CalcRacePercentages", "CalcRaceSeats", "RunDailyPolling", "ReportDebateCountdown", "SetHqSupportLevel",
    "AddCampaignStartStory", "AnnounceConventions", "ReportElectionCountdown", "OfferNewEndorsers",
    "MarkViceLeadersAsEndorsers", "SortTodaysNews", "ApplyNewsToHowWellKnown", "RunComputerOffers",
    "CheckGeneralElectionStart", "ComputeCommandPoints", "EmptyDayStepC", "AdvanceDate", "StartNewNewsBox",
    "UpdateRegionalIssueLevels",
    // Closing.
    "CloseNewsBoxes", "ConventionsAtRoundEnd", "EndOfRoundPlayerUpkeep"};

/** The standard table with every step recording its name before it runs. */
std::vector<TRoundStep> SpyTable(std::vector<std::string>& log)
{
    // A copy is wrapped, so the table that RoundSteps() hands out stays as it is for the other
    // tests.
    std::vector<TRoundStep> steps = RoundSteps();
    for (TRoundStep& step : steps) {
        // The captures copy the name and the old rule before the assignment replaces step.run, so
        // the wrapper calls the original and not itself. The log is held by reference and has to
        // outlive the table.
        step.run = [&log, name = step.name, run = step.run](TGameXml& game) {
            log.push_back(name);
            // Calling an empty std::function would throw std::bad_function_call, so a step without
            // a rule is only logged.
            if (run) run(game);
        };
    }
    return steps;
}

// Each test gets its own campaign world, with a recording host attached to the game. Players stay
// human unless a test calls SetComputer.
class Round : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        world.game.host = &host;
    }
    TGameXml& game() { return world.game; }
    // Days since the campaign's start: 0 before the first round, and one more for each round that
    // advances the date.
    int Day() const { return DaysBetween(world.game.settings.startDate, world.game.currentDate); }
    void SetComputer(std::initializer_list<TLeader*> computers)
    {
        // Only the player's controller is set here; the leader's own computerControlled is left
        // alone.
        for (TLeader* leader : computers) leader->player->controller = TController::Computer;
    }

    TTestWorld world;
    TRecordingHost host;
};

TEST_F(Round, RunsTheTableInOrderOnceADay)
{
    std::vector<std::string> log;
    const std::vector<TRoundStep> spy = SpyTable(log);
    // The game keeps a pointer to the table, so the table must stay alive until the round has
    // returned.
    game().roundStepTable = &spy;
    game().ProcessEndOfRoundServer();
    EXPECT_EQ(log, StepOrder);
    EXPECT_EQ(Day(), 1);
    // The three section counts have to add up to the table's size, here 8 + 76 + 3 = 87. A step
    // added without raising its section's count fails here.
    EXPECT_EQ(static_cast<int>(RoundSteps().size()), RoundSetUpStepCount + RoundDayStepCount + RoundClosingStepCount);
}

TEST_F(Round, EveryStepOfTheStandardTableHasItsRule)
{
    // This reads RoundSteps() directly, because a SpyTable wrapper is never empty and would hide a
    // step without a rule.
    for (const TRoundStep& step : RoundSteps()) EXPECT_TRUE(step.run) << step.name;
}

TEST_F(Round, AFailureNamesTheStepCountAndStopsTheRound)
{
    // Steps 35, 51, 75, 84 and 85 leave the count as it was.
    const struct {
        // The step counts from 1, while the code is the number of counted steps finished before
        // the failure. Step 52 has 51 steps before it, of which 35 and 51 do not count, giving 49.
        // Step 87 has 86 before it, less all five uncounted ones, giving 81.
        int step;
        int code;
    } cases[] = {{1, 0}, {12, 11}, {35, 34}, {36, 34}, {52, 49}, {86, 80}, {87, 81}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A failed round leaves its world half processed, so each case starts from a new one.
        TTestWorld fresh;
        fresh.GiveCampaign();
        std::vector<std::string> log;
        std::vector<TRoundStep> spy = SpyTable(log);
        // The replacement discards the logging wrapper too, so the failing step adds no name to
        // the log.
        spy[static_cast<std::size_t>(c.step - 1)].run = [](TGameXml&) {
            throw EListError("List index out of bounds (7)");
        };
        fresh.game.roundStepTable = &spy;
        try {
            fresh.game.ProcessEndOfRoundServer();
            // Reached only if the round swallowed the error; without it such a case could pass
            // unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const EPlatformError& error) {
            EXPECT_EQ(std::string(error.what()), "TGameXml::ProcessEndOfRoundServer () Code=" + std::to_string(c.code) +
                                                     " List index out of bounds (7)");
        }
        // Exactly the steps before the failing one have run, and none after it.
        EXPECT_EQ(static_cast<int>(log.size()), c.step - 1);
    }
}

// Adding the context must not flatten the error into its base class, since callers can catch by
// kind.
TEST_F(Round, AFailureKeepsItsKindBehindTheRoundsContext)
{
    const struct {
        const char* name;
        std::function<void()> raise;
        const std::type_info& kind;
    } cases[] = {
        {"list", [] { throw EListError("bad index"); }, typeid(EListError)},
        {"conversion", [] { throw EConvertError("bad number"); }, typeid(EConvertError)},
        {"saved line", [] { throw ESavedGameError("bad line"); }, typeid(ESavedGameError)},
        {"file", [] { throw EFOpenError("no file"); }, typeid(EFOpenError)},
        {"plain", [] { throw EPlatformError("bad offer"); }, typeid(EPlatformError)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        std::vector<TRoundStep> spy = SpyTable(log);
        // Eleven steps finish before ProcessOffers, hence Code=11 below. The same game serves all
        // five cases: the failure comes long before AdvanceDate, so the date never moves.
        spy[11].run = [&](TGameXml&) { c.raise(); };
        game().roundStepTable = &spy;
        try {
            game().ProcessEndOfRoundServer();
            ADD_FAILURE() << "no failure";
        } catch (const EPlatformError& error) {
            // Through a reference to a polymorphic class, typeid gives the type actually thrown,
            // so an error rethrown as a plain EPlatformError fails the first four cases.
            EXPECT_EQ(typeid(error), c.kind);
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            EXPECT_EQ(std::string(error.what()).rfind("TGameXml::ProcessEndOfRoundServer () Code=11 ", 0), 0u);
        }
    }
}

TEST_F(Round, OtherErrorsPassThroughUnchanged)
{
    std::vector<std::string> log;
    std::vector<TRoundStep> spy = SpyTable(log);
    // A std::logic_error is not a platform error, so the round must add neither its name nor a
    // code to the text.
    spy[20].run = [](TGameXml&) { throw std::logic_error("not ours"); };
    game().roundStepTable = &spy;
    try {
        game().ProcessEndOfRoundServer();
        // As an EPlatformError the exception would have been given the round's context; this
        // handler comes first to report that case by name.
        ADD_FAILURE() << "no failure";
    } catch (const EPlatformError&) {
        ADD_FAILURE() << "rewritten";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "not ours");
    }
}

TEST_F(Round, AFailedRoundLeavesNoCurrentPlayerAndReportsToTheHost)
{
    std::vector<std::string> log;
    std::vector<TRoundStep> spy = SpyTable(log);
    spy[11].run = [](TGameXml&) { throw EPlatformError("bad offer"); };
    game().roundStepTable = &spy;
    SetComputer({world.bob, world.cy});
    // Player 0 counts as having just had its turn. The other two are computers, so NextPlayer has
    // to run a round before it finds a human again, and that round fails.
    game().currentPlayerIndex = 0;
    // The failure goes both ways: it is thrown on to the caller, and the host receives the same
    // text with its context.
    EXPECT_THROW(game().NextPlayer(), EPlatformError);
    // The index and the pointer are cleared together, so neither still names the player whose turn
    // came before the failed round.
    EXPECT_EQ(game().currentPlayerIndex, -1);
    EXPECT_EQ(game().currentPlayer, nullptr);
    EXPECT_EQ(host.internalErrors, std::vector<std::string>{"TGameXml::ProcessEndOfRoundServer () Code=11 bad offer"});
}

TEST_F(Round, HumansTakeTurnsAndTheRoundFollowsTheLast)
{
    std::vector<int> selected;
    // All three players are human. Calls 0 to 2 select players 0, 1 and 2 on day 0; call 3 passes
    // the last one, runs the round and selects player 0 on day 1.
    for (int call = 0; call < 4; ++call) {
        game().NextPlayer();
        selected.push_back(game().currentPlayerIndex);
        EXPECT_EQ(game().currentPlayer, game().getPlayer(game().currentPlayerIndex));
        EXPECT_EQ(Day(), call < 3 ? 0 : 1);
    }
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(Round, OneHumanAmongComputersGetsEveryTurnAfterARound)
{
    // The human sits between two computers, so each later turn passes computers on both sides of
    // the round.
    SetComputer({world.ann, world.cy});
    game().NextPlayer();  // the first day: no round yet
    EXPECT_EQ(game().currentPlayer, world.bob->player);
    EXPECT_EQ(Day(), 0);
    for (int call = 1; call <= 2; ++call) {
        // Reset before each call, so the 2 expected below belongs to one call and is not a running
        // total.
        host.processingTurnShown = 0;
        game().NextPlayer();
        EXPECT_EQ(game().currentPlayer, world.bob->player);
        EXPECT_EQ(Day(), call);
        EXPECT_EQ(host.processingTurnShown, 2);
    }
}

TEST_F(Round, ATakenOverPlayerIsSelectedInTheSameCall)
{
    SetComputer({world.bob, world.cy});
    game().NextPlayer();
    EXPECT_EQ(game().currentPlayer, world.ann->player);
    // The request is only a flag until the rotation reaches this player, which then becomes human
    // and is selected instead of being passed over.
    world.bob->player->takeOver = true;
    game().NextPlayer();
    EXPECT_EQ(game().currentPlayer, world.bob->player);
    EXPECT_EQ(world.bob->player->controller, TController::Human);
    // The controller is held by both the player and its leader, and a takeover has to change the
    // two together.
    EXPECT_EQ(world.bob->computerControlled, TController::Human);
    EXPECT_FALSE(world.bob->player->takeOver);
    // The takeover happens within the current pass, so no round is needed to reach the new human.
    EXPECT_EQ(Day(), 0);
}

TEST_F(Round, WithoutHumansTheRoundsRunToElectionDayAndStop)
{
    SetComputer({world.ann, world.bob, world.cy});
    game().NextPlayer();
    EXPECT_EQ(game().currentPlayer, nullptr);
    EXPECT_EQ(game().currentPlayerIndex, -1);
    // With nobody to stop for, one call runs round after round. Election day itself is still
    // processed, and advancing the date after it leaves the game one day later.
    EXPECT_EQ(DayNumber(game().currentDate), DayNumber(game().settings.electionDay) + 1);
    // A further call processes nothing more.
    game().NextPlayer();
    EXPECT_EQ(DayNumber(game().currentDate), DayNumber(game().settings.electionDay) + 1);
    EXPECT_TRUE(host.internalErrors.empty());
}

TEST_F(Round, WithoutHumansARoundThatKeepsTheDateEndsTheRotation)
{
    std::vector<std::string> log;
    std::vector<TRoundStep> spy = SpyTable(log);
    // Set after wrapping, so this step is neither run nor logged. The date can then never reach
    // election day, and NextPlayer has to notice this and return instead of looping forever.
    spy[81].run = nullptr;  // no AdvanceDate
    game().roundStepTable = &spy;
    SetComputer({world.ann, world.bob, world.cy});
    game().NextPlayer();
    EXPECT_EQ(game().currentPlayer, nullptr);
    EXPECT_EQ(game().currentPlayerIndex, -1);
    EXPECT_EQ(Day(), 0);
}

TEST_F(Round, AFastForwardedPlayerIsHandedBackWhenItsConventionBegins)
{
    SetComputer({world.ann, world.bob, world.cy});
    world.ann->player->fastForward = true;
    // The start date lies three rounds ahead, so the single call below must run three rounds and
    // then stop. Without the hand-back there would be no human, and the rounds would go on to
    // election day.
    world.blue->convention->startDate = IncDay(game().settings.startDate, 3);
    game().NextPlayer();
    EXPECT_EQ(game().currentPlayer, world.ann->player);
    EXPECT_EQ(Day(), 3);
    EXPECT_EQ(world.ann->player->controller, TController::Human);
    EXPECT_FALSE(world.ann->player->fastForward);
    // The request flag is cleared and a separate flag records that fast-forwarding has ended.
    EXPECT_TRUE(world.ann->player->fastForwardEnded);
}

TEST_F(Round, ThePrimariesEndTheDayAfterTheGeneralElectionBegins)
{
    const std::string entered = "We have now entered the General Election.";
    const auto summaryHas = [&](const std::string& line) {
        // A missing line gives an index of -1. The summary is looked up at each call, so the
        // lambda sees its state after the latest round.
        const TStringList& summary = world.bob->player->dailySummary;
        return summary.IndexOf(line) >= 0;
    };
    game().primariesOn = true;
    // Starting on day 2 spreads the change over three rounds: day 0 does nothing, day 1 announces
    // it, and day 2 ends the primaries.
    game().settings.generalElectionStart = IncDay(game().settings.startDate, 2);
    // Both coefficients start away from 1.0 and the leader has visits, so the resets checked below
    // are visible.
    game().intraPartyCoefficient = 0.5;
    game().interPartyCoefficient = 0.8;
    world.ann->AddUnitVisits(world.n1, 2);

    game().ProcessEndOfRoundServer();  // the day before the day before: nothing yet
    EXPECT_FALSE(summaryHas(entered));
    EXPECT_DOUBLE_EQ(game().intraPartyCoefficient, 0.5);

    game().ProcessEndOfRoundServer();  // the day before the general election starts
    EXPECT_TRUE(summaryHas(entered));
    // The announcement and the end of the primaries are a day apart: the flag stays set for the
    // rest of this round.
    EXPECT_TRUE(game().primariesOn);
    EXPECT_DOUBLE_EQ(game().intraPartyCoefficient, 1.0);
    EXPECT_DOUBLE_EQ(game().interPartyCoefficient, 1.0);
    EXPECT_EQ(world.ann->GetUnitVisits(world.n1), 0);
    EXPECT_EQ(world.ann->player->turnSummary.Count(), 2);
    bool headline = false;
    // The story may stand anywhere in the box, so the whole box is searched; an empty box leaves
    // the result false.
    for (int k = 0; k < game().currentNewsBox->Count(); ++k)
        headline = headline || game().currentNewsBox->GetStory(k)->headline == "General Election Begins!";
    EXPECT_TRUE(headline);

    game().ProcessEndOfRoundServer();  // the general election's first day
    EXPECT_FALSE(game().primariesOn);
    // Daily summaries last for one round, so yesterday's announcement is gone.
    EXPECT_FALSE(summaryHas(entered));
}

TEST_F(Round, WithoutPrimariesTheGeneralElectionNeverStarts)
{
    // The test never sets primariesOn. Three rounds cover the day before this date, the date
    // itself and the day after, so an announcement on any of them would show.
    game().settings.generalElectionStart = IncDay(game().settings.startDate, 1);
    game().intraPartyCoefficient = 0.5;
    for (int day = 0; day < 3; ++day) {
        game().ProcessEndOfRoundServer();
        EXPECT_EQ(world.bob->player->dailySummary.IndexOf("We have now entered the General Election."), -1);
    }
    // The coefficient keeps its odd value, which shows that the reset to 1.0 belongs to leaving
    // the primaries and not to the date alone.
    EXPECT_DOUBLE_EQ(game().intraPartyCoefficient, 0.5);
    EXPECT_EQ(world.ann->player->turnSummary.Count(), 0);
}

}  // namespace
