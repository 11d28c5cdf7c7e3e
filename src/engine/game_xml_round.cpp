/** @file The turn rotation, the round's step table and the round's own small steps. */
#include <exception>

#include "data/activities/convention.h"
#include "data/activities/debate.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/race_walks.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/engine_host.h"
#include "engine/round_steps.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/errors.h"

namespace {

// Hands the turn from one human player to the next and, when none is left in the list, plays a
// whole round before starting again from the top. A round is an ordered table of steps cut into
// three sections: set-up, a block repeated for each day, and closing. The steps pass data to each
// other through the game object, in members such as currentDate, dayWithinRound and
// currentNewsBox, so their place in the table is part of how they work.
TRoundStep Step(const char* name, void (TGameXml::*member)(), bool raisesCount = true)
{
    return TRoundStep{name, member, raisesCount};
}

// Wraps a function on the root unit as a step. Without a root the step does nothing, but it still
// raises the count.
TRoundStep OnRoot(const char* name, void (*run)(TPoliticalUnit&))
{
    // The function pointer is captured by value because the step lives on in the table after this
    // call has returned.
    return TRoundStep{name, [run](TGameXml& game) {
                          if (game.root) run(*game.root);
                      },
                      true};
}

// Sections are found by position alone: RunRoundSteps cuts the table with RoundSetUpStepCount and
// RoundDayStepCount. Adding or removing a row in the first two sections means changing the
// matching constant, or rows slip into the neighbouring section and run once instead of daily, or
// the reverse.
std::vector<TRoundStep> BuildRoundSteps()
{
    using G = TGameXml;
    // AdvanceDate stands near the end of the day's rows, so the rows before it see the day being
    // played, while those after it and the closing rows already see the next one.
    // RecalcPlayerIssueValues comes back several times, after groups of steps such as the debates,
    // the coalitions and the day's news, so moving a row across one of these calls changes which
    // values later rows read.
    return {
        // Set-up, once per round.
        Step("SetDaysPerRound", &G::SetDaysPerRound),
        Step("PruneNewsBoxes", &G::PruneNewsBoxes),
        Step("FlushPendingStories", &G::FlushPendingStories),
        Step("UpdateLeaderDistances", &G::UpdateLeaderDistances),
        Step("ClearDailySummaries", &G::ClearDailySummaries),
        Step("ClearFundsChanges", &G::ClearFundsChanges),
        Step("ResetLeaderRoundCounters", &G::ResetLeaderRoundCounters),
        Step("UpdateElectoralStrategies", &G::UpdateElectoralStrategies),
        // Each day of the round.
        Step("EndPrimariesIfDue", &G::EndPrimariesIfDue),
        Step("SetFirstDayOfRoundFlag", &G::SetFirstDayOfRoundFlag),
        Step("AddDailySummaryHeader", &G::AddDailySummaryHeader),
        Step("ProcessOffers", &G::ProcessOffers),
        Step("RunComputerPlayers", &G::RunComputerPlayers),
        // UpdatePlayerGoalStatus for every human player in the race.
        Step("UpdateHumanGoalStatus", &G::UpdateHumanGoalStatus),
        Step("DriftRegionalIssuePositions", &G::DriftRegionalIssuePositions),
        Step("DecayRegionalIssueLevels", &G::DecayRegionalIssueLevels),
        // ResetRoundFundsRaised, then AddBackgroundFundraising(true).
        Step("StartOfRoundResets", &G::StartOfRoundResets),
        Step("ProcessSpinning", &G::ProcessSpinning),
        Step("ProcessPlankChanges", &G::ProcessPlankChanges),
        Step("ProcessOutOfFunds", &G::ProcessOutOfFunds),
        Step("EmptyDayStepA", &G::EmptyDayStepA),
        Step("ChargeOrganizationUpkeep", &G::ChargeOrganizationUpkeep),
        Step("ChargeTargetingUpkeep", &G::ChargeTargetingUpkeep),
        Step("ChargeGroundOpsUpkeep", &G::ChargeGroundOpsUpkeep),
        Step("ApplyFundsEffects", &G::ApplyFundsEffects),
        Step("RecoverRegionalValues", &G::RecoverRegionalValues),
        Step("RestIdleLeaders", &G::RestIdleLeaders),
        Step("RestIdleViceLeaders", &G::RestIdleViceLeaders),
        Step("DoItineraries", &G::DoItineraries),
        Step("ApplyCpOverspendPenalty", &G::ApplyCpOverspendPenalty),
        Step("AddStaminaEnergy", &G::AddStaminaEnergy),
        Step("AddUnusedCpEnergy", &G::AddUnusedCpEnergy),
        Step("DoUnusedCpFundraising", &G::DoUnusedCpFundraising),
        // DoSurrogateActivities, then EmptySurrogateHook.
        Step("RunSurrogates", &G::RunSurrogates),
        Step("MoveAutomaticCrusaders", &G::MoveAutomaticCrusaders, false),
        Step("ReportNotOnCampaignTrail", &G::ReportNotOnCampaignTrail),
        Step("RunAds", &G::RunAds),
        Step("ProcessLocalScandals", &G::ProcessLocalScandals),
        Step("ProcessScandals", &G::ProcessScandals),
        Step("ProcessSpiesCaught", &G::ProcessSpiesCaught),
        Step("DecayRelationsRandomly", &G::DecayRelationsRandomly),
        Step("ProgressCreationTasks", &G::ProgressCreationTasks),
        // DriftIssueFamiliarity, then DriftDebatingSkill.
        Step("DriftLeaderSkills", &G::DriftLeaderSkills),
        Step("ProcessTooNegative", &G::ProcessTooNegative),
        Step("ImproveRelationsRandomly", &G::ImproveRelationsRandomly),
        Step("EmptyDayStepB", &G::EmptyDayStepB),
        Step("SaveStartOfDayValues", &G::SaveStartOfDayValues),
        Step("RecalcPlayerIssueValues", &G::RecalcPlayerIssueValues),
        Step("ProcessPopConcert", &G::ProcessPopConcert),
        Step("ProcessInterviews", &G::ProcessInterviews),
        Step("RunPacAds", &G::RunPacAds, false),
        // RunLeadersDebate, RunViceLeadersDebate, RunPrimariesDebates.
        Step("RunDebates", &G::RunDebates),
        Step("RecalcPlayerIssueValues", &G::RecalcPlayerIssueValues),
        Step("ProcessEconomyNews", &G::ProcessEconomyNews),
        Step("ProcessScenarioEvents", &G::ProcessScenarioEvents),
        Step("ProcessCoalitions", &G::ProcessCoalitions),
        Step("RecalcPlayerIssueValues", &G::RecalcPlayerIssueValues),
        Step("ReportBigMomentum", &G::ReportBigMomentum),
        Step("ReportCollapse", &G::ReportCollapse),
        Step("ReportMomentum", &G::ReportMomentum),
        Step("ReportNegativeMomentum", &G::ReportNegativeMomentum),
        Step("ApplyNewsToRegions", &G::ApplyNewsToRegions),
        Step("RecalcPlayerIssueValues", &G::RecalcPlayerIssueValues),
        OnRoot("DoMomentumEffects", [](TPoliticalUnit& root) { root.DoMomentumEffects(1.0); }),
        Step("RecalcPlayerIssueValues", &G::RecalcPlayerIssueValues),
        // Each seat's own seats are allocated in the figures' walk, while its figures are at hand;
        // the seats step sums the regions' from them.
        OnRoot("CalcRacePercentages", [](TPoliticalUnit& root) { CalcRaceFiguresAndLeafSeats(root); }),
        OnRoot("CalcRaceSeats", [](TPoliticalUnit& root) { SumRegionSeats(root); }),
        Step("RunDailyPolling", &G::RunDailyPolling),
        Step("ReportDebateCountdown", &G::ReportDebateCountdown),
        Step("SetHqSupportLevel", &G::SetHqSupportLevel),
        Step("AddCampaignStartStory", &G::AddCampaignStartStory),
        Step("AnnounceConventions", &G::AnnounceConventions),
        Step("ReportElectionCountdown", &G::ReportElectionCountdown),
        Step("OfferNewEndorsers", &G::OfferNewEndorsers),
        Step("MarkViceLeadersAsEndorsers", &G::MarkViceLeadersAsEndorsers, false),
        Step("SortTodaysNews", &G::SortTodaysNews),
        Step("ApplyNewsToHowWellKnown", &G::ApplyNewsToHowWellKnown),
        Step("RunComputerOffers", &G::RunComputerOffers),
        Step("CheckGeneralElectionStart", &G::CheckGeneralElectionStart),
        Step("ComputeCommandPoints", &G::ComputeCommandPoints),
        Step("EmptyDayStepC", &G::EmptyDayStepC),
        Step("AdvanceDate", &G::AdvanceDate),
        Step("StartNewNewsBox", &G::StartNewNewsBox),
        Step("UpdateRegionalIssueLevels", &G::UpdateRegionalIssueCentres, false),
        // Closing, once per round.
        Step("CloseNewsBoxes", &G::CloseNewsBoxes, false),
        // AnnounceConventionDays for every party while the primaries run.
        Step("ConventionsAtRoundEnd", &G::ConventionsAtRoundEnd),
        Step("EndOfRoundPlayerUpkeep", &G::EndOfRoundPlayerUpkeep),
    };
}

// Compares day numbers only, so two times within one day are equal.
bool SameDay(TDateTime a, TDateTime b) { return DayNumber(a) == DayNumber(b); }

}  // namespace

const std::vector<TRoundStep>& RoundSteps()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TRoundStep> steps = BuildRoundSteps();
    return steps;
}


// ---- Rotation ------------------------------------------------------------------------------------

bool TGameXml::HasHumanPlayer() const
{
    // Only the controller counts: a human who is out of the race still makes this true.
    for (const auto& player : players)
        if (player->controller == TController::Human) return true;
    return false;
}

// On return either currentPlayer is a human whose turn it is, or it is null and the index is -1.
// With humans at places 1 and 3, calls starting from -1 give 1, then 3, then play a round and give
// 1 again.
void TGameXml::NextPlayer(TPoliticalUnit* /*region*/)
{
    const int count = GetPlayerCount();
    for (;;) {
        Host().ShowProcessingTurn(true);
        for (const auto& player : players) {
            // Requests to take over a player are honoured before the search, so a player further
            // down the list can get a turn in this same round. The candidate's own controller
            // field is set along with the player's to keep the two in step.
            if (!player->takeOver) continue;
            player->controller = TController::Human;
            if (player->candidate) player->candidate->computerControlled = TController::Human;
            player->takeOver = false;
        }
        // An index of -1 makes the search start at the first player.
        int index = currentPlayerIndex + 1;
        while (index < count && players[static_cast<std::size_t>(index)]->controller != TController::Human) ++index;
        if (index < count) {
            currentPlayerIndex = index;
            currentPlayer = players[static_cast<std::size_t>(index)].get();
            return;
        }
        // With nobody to hand the turn to, the rounds run on by themselves until the campaign is
        // over; the turn flow then goes to election night.
        if (!HasHumanPlayer() && DayNumber(currentDate) > DayNumber(settings.electionDay)) {
            currentPlayerIndex = -1;
            currentPlayer = nullptr;
            return;
        }
        // An index past the end marks that no player in the list has the turn while the round is
        // played.
        currentPlayerIndex = count;
        // Kept to tell afterwards whether the round moved the date on.
        const int dayBefore = DayNumber(currentDate);
        try {
            ProcessEndOfRoundServer();
        } catch (const EPlatformError& error) {
            // The turn is cleared before the error goes on, so whoever catches it finds no current
            // player left over from the failed round. Platform errors are also reported to the
            // host, with their text; other exceptions are only passed on.
            currentPlayerIndex = -1;
            currentPlayer = nullptr;
            Host().ReportInternalError(error.what());
            throw;
        } catch (...) {
            currentPlayerIndex = -1;
            currentPlayer = nullptr;
            throw;
        }
        // Sends the next pass of the loop back to the first player; left at the count, the search
        // would find nobody and play another round.
        currentPlayerIndex = -1;
        // A round that does not move the date on would never reach election day.
        if (!HasHumanPlayer() && DayNumber(currentDate) <= dayBefore) {
            currentPlayer = nullptr;
            return;
        }
    }
}

// ---- The round -----------------------------------------------------------------------------------

void TGameXml::ProcessEndOfRoundServer() { RunRoundSteps(roundStepTable ? *roundStepTable : RoundSteps()); }

// Runs the set-up rows once, the day rows once per day and the remaining rows once. With
// daysPerRound at 3, the day rows see dayWithinRound as 0, 1 and 2, and the closing rows see 3.
void TGameXml::RunRoundSteps(const std::vector<TRoundStep>& steps)
{
    int count = 0;
    const auto run = [&](std::size_t from, std::size_t to) {
        // The second bound lets a table shorter than the section constants run without reading
        // past its end.
        for (std::size_t k = from; k < to && k < steps.size(); ++k) {
            const TRoundStep& step = steps[k];
            if (step.run) step.run(*this);
            // Raised only after a step returns, so the code in the error text is the number of
            // counted steps finished over all days, not a row of the table. With 2 set-up and 5
            // day rows, all counted, a failure in the second row of day two gives 2 + 5 + 1 = 8.
            if (step.raisesCount) ++count;
        }
    };
    const std::size_t setUpEnd = RoundSetUpStepCount;
    const std::size_t dayEnd = setUpEnd + RoundDayStepCount;
    try {
        run(0, setUpEnd);
        // Set after the set-up rows, which therefore still see the value the previous round ended
        // with.
        dayWithinRound = 0;
        // daysPerRound is read again on every turn of the loop. Below 1, no day is played and the
        // date stays put, a case NextPlayer checks for when no human is left.
        while (dayWithinRound < daysPerRound) {
            run(setUpEnd, dayEnd);
            ++dayWithinRound;
        }
        run(dayEnd, steps.size());
    } catch (const EPlatformError&) {
        // The context goes in front; the kind stays, so a caller can still tell the errors apart.
        RethrowWithContext<ESavedGameError, EListError, EConvertError, EFOpenError, EFCreateError, EPlatformError>(
            "TGameXml::ProcessEndOfRoundServer () Code=" + IntToStr(count) + " ");
    }
}

// ---- Round arithmetic ----------------------------------------------------------------------------

bool TGameXml::IsFirstDayOfRound() const
{
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    // With the start on day 100 and seven-day rounds, day 107 is a first day, as 7 % 7 is 0.
    return DaysBetween(settings.startDate, currentDate) % perRound == 0;
}

bool TGameXml::IsLastDayOfRound() const
{
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    // Today is the last day when tomorrow opens a round: in the same example day 113 qualifies,
    // because day 114 is 14 days in.
    return DaysBetween(settings.startDate, IncDay(currentDate, 1)) % perRound == 0;
}

// Goes by the loop's day counter, not by the date as IsFirstDayOfRound does.
void TGameXml::SetFirstDayOfRoundFlag() { firstDayOfRound = dayWithinRound == 0; }

void TGameXml::AdvanceDate() { currentDate = IncDay(currentDate, 1); }

void TGameXml::EndPrimariesIfDue()
{
    // An exact match is enough because AdvanceDate moves one day at a time and this check is made
    // on every day played.
    if (primariesOn && SameDay(currentDate, settings.generalElectionStart)) primariesOn = false;
}

void TGameXml::ResetRoundFundsRaised()
{
    // Later days of the round must keep what has been raised so far, so only the first day clears
    // it.
    if (dayWithinRound != 0) return;
    for (const auto& player : players)
        if (!player->outOfRace) player->fundsRaisedThisRound = 0.0;
}

// Does nothing, yet its row takes up a place in the day section and adds to the error code's
// count.
void TGameXml::EmptyDayStepA() {}

void TGameXml::EmptySurrogateHook() {}

// ---- Closing steps -------------------------------------------------------------------------------

void TGameXml::CloseNewsBoxes()
{
    // Only the day's copy is destroyed; a box the history owns stays with it.
    if (roundNewsBox && currentNewsBox == roundNewsBox.get()) roundNewsBox.reset();
    // Must follow the reset, which may have destroyed the box this pointed to. With no history it
    // becomes null, which ApplyNewsToRegions checks for.
    currentNewsBox = newsHistory.empty() ? nullptr : newsHistory.back().get();
}

void TGameXml::EndOfRoundPlayerUpkeep()
{
    for (const auto& player : players) {
        if (player->outOfRace) continue;
        TLeader* leader = player->candidate.get();
        // This is a closing step, so pacts tick once per round however many days it has, and they
        // do so before the alerts are built.
        if (leader && leader->relations) leader->relations->TickPacts();
        BuildAlertsList(player.get());
        const TConvention* convention = leader && leader->party ? leader->party->convention.get() : nullptr;
        // The date has already moved on, so the convention is compared with the day on which the
        // next round opens. Handing control back here is early enough for NextPlayer to find the
        // player in its next search.
        if (player->fastForward && convention && SameDay(currentDate, convention->startDate)) {
            player->controller = TController::Human;
            player->fastForward = false;
            player->fastForwardEnded = true;
        }
    }
}
