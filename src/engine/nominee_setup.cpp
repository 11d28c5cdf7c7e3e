/** @file The nominee's set-up for the general election, and the primaries' result for a human player. */
#include "engine/nominee_setup.h"

#include <algorithm>
#include <cmath>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "platform/date_time.h"

// Readies a party's nominee for the general election and handles a human player's exit from the
// primaries. ReadPrimariesResult tells where the player stands, PrepareNominee settles money, PIPs
// and speeches with the help of SettleBlockGrant, and CompleteNomination adds the leader's bonuses
// and the running mate's charge. RetireFromPrimaries hands a loser to the computer and names a
// player that TakeOverAtNextRotation can mark.
void SettleBlockGrant(TLeader& leader, const TParty& party, bool accept)
{
    if (accept) {
        // The grant replaces the leader's own money: 200 held and a grant of 1000 leave 1000.
        leader.funds = party.blockGrant;
        leader.mayFundraise = false;
        leader.blockGrantAccepted = true;
    } else {
        leader.funds += party.funds;
    }
    // A candidate who brought no money of its own starts its campaign with what the party gave
    // it: running out of that is news.
    if (leader.startingFunds <= 0.0) leader.startingFunds = leader.funds;
}

bool BlockGrantDue(const TGameXml& game)
{
    return !game.primariesOn && DayNumber(game.currentDate) == DayNumber(game.settings.startDate);
}

void PrepareNominee(TLeader& nominee, const TParty& party, bool acceptBlockGrant)
{
    // This flag moves ReadPrimariesResult from Won to Prepared; a second run would grant the PIPs
    // again.
    nominee.nominationHandled = true;
    SettleBlockGrant(nominee, party, acceptBlockGrant);
    // A command strength of 3.5 gives 17.5, cut to 17 PIPs.
    if (nominee.relations)
        nominee.relations->AddPIPs(&nominee, static_cast<int>(std::trunc(5.0 * nominee.command_strength)));
    if (nominee.player && nominee.player->policySpeeches) nominee.player->policySpeeches->ResetAll();
}

void ChargeViceLeader(TLeader& nominee, int pips, int energy)
{
    // A party never pays PIPs it does not hold.
    if (nominee.relations) {
        const int held = std::max(0, nominee.relations->GetPIPs(&nominee));
        // With 4 held and a charge of 10, 4 are taken. A negative charge passes through min
        // unchanged and so adds PIPs.
        nominee.relations->AddPIPs(&nominee, -std::min(pips, held));
    }
    nominee.AddEnergy(-energy);
}

TPrimariesResult ReadPrimariesResult(const TGameXml& game, const TPlayer& player)
{
    const TLeader* leader = player.candidate.get();
    const TParty* party = leader ? leader->party : nullptr;
    if (!party || !party->nominationSettled || !game.primariesOn) return TPrimariesResult::Open;
    if (!leader->nominee) return TPrimariesResult::Lost;
    return leader->nominationHandled ? TPrimariesResult::Prepared : TPrimariesResult::Won;
}

TPlayer* RetireFromPrimaries(TGameXml& game, TPlayer& loser)
{
    loser.outOfRace = true;
    loser.controller = TController::Computer;
    TLeader* leader = loser.candidate.get();
    if (!leader) return nullptr;
    leader->computerControlled = TController::Computer;
    TPollData* poll = leader->party ? leader->party->GetLatestPollData() : nullptr;
    TLeader* winner = poll ? poll->GetCandidateAtRankN(1, game.root.get()) : nullptr;
    TPlayer* winnerPlayer = winner ? winner->player : nullptr;
    // A winner played by another human is not offered for takeover.
    return winnerPlayer && winnerPlayer->controller != TController::Human ? winnerPlayer : nullptr;
}

void TakeOverAtNextRotation(TPlayer& player)
{
    player.takeOver = true;
}

void CompleteNomination(TGameXml& game, TPlayer& player, int vicePips, int viceEnergy)
{
    game.ApplyLeaderPercentageBonuses(&player);
    // Both zero means nothing to charge; a negative PIP amount still goes through as a refund.
    if (player.candidate && (vicePips || viceEnergy)) ChargeViceLeader(*player.candidate, vicePips, viceEnergy);
}
