/** @file Command points: next turn's points, the points ongoing work takes, and the CP-usage text. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

namespace {

/** The CPs a turn of the crusader being created takes: none once its creation turns are done. */
int CrusaderCreationCps(const TGameXml& game, const TCrusader& crusader)
{
    // Counts the current turn too, hence the + 1: with turnsToMake 10 and creationTurns 6, five
    // turns are left. A round of 7 days then charges 5 turns, while a round of 3 days charges only
    // 3.
    const int turns = std::min(crusader.turnsToMake - crusader.creationTurns + 1, game.daysPerRound);
    // Once creationTurns has passed turnsToMake + 1 the product is negative; the clamp keeps it
    // from lowering the other costs in the sum.
    return std::max(0, game.settings.crusaderCommandPointsPerTurnToCreate * turns);
}

/** The leader's primary entry and, for a party of one leader, its general entry in a leaf. */
struct BallotWork {
    // Null once the nomination is settled, or where the leaf has no race of the party or no entry
    // of the leader.
    TOnBallot* primary = nullptr;
    // Null unless the party has exactly one leader, whether or not its nomination is settled.
    TOnBallot* general = nullptr;
};

// Both entries can be set at once: a lone leader whose nomination is still open may have a ballot
// drive in its primary and another in the general race of the same leaf. Callers test each pointer
// on its own.
BallotWork FindBallotWork(TPlayer* player, TPoliticalUnit* leaf)
{
    BallotWork work;
    TLeader* leader = player->candidate.get();
    TParty* party = leader ? leader->party : nullptr;
    if (!party) return work;
    if (!party->nominationSettled)
        if (const TElectionEvent* race = leaf->FindRace(party)) work.primary = race->ballot->FindCandidateEntry(*leader);
    if (party->GetLeaderCount() == 1)
        if (const TElectionEvent* race = leaf->FindRace(nullptr)) work.general = race->ballot->FindPartyEntry(*party);
    return work;
}

/**
 * CountTargetingCps + CountGroundOpsCps + CountBallotAccessCps in one walk over the seats, each
 * seat's entries found once: the leader's own entry (GetOnBallot) is the primary entry while the
 * nomination is open and the party's general entry once it is settled.
 */
int CountSeatWorkCps(TGameXml& game, TPlayer* player, const std::vector<TOnBallot*>& entries)
{
    if (!game.root || !player) return 0;
    const TLeader* leader = player->candidate.get();
    const TParty* party = leader ? leader->party : nullptr;
    const bool settled = party && party->nominationSettled;
    const bool loneLeader = party && party->GetLeaderCount() == 1;
    int cps = 0;
    const std::vector<TPoliticalUnit*>& leaves = game.root->LeafUnits();
    TPoliticalUnit* const* leaf = leaves.data();
    // The row must come from SeatEntries for this same player: it has one entry per leaf in
    // LeafUnits order, so index k addresses both arrays. A row of another length would be read
    // past its end.
    TOnBallot* const* entry = entries.data();
    const std::size_t count = leaves.size();
    const auto targetingCps = game.settings.targetingCommandPointsPerTurnToCreate;
    const auto groundCps = game.settings.groundCommandPointsPerTurnToCreate;
    for (std::size_t k = 0; k < count; ++k) {
        const TOnBallot* own = entry[k];
        if (own && own->targeting) cps += targetingCps;
        if (own && own->groundOperation) cps += groundCps;
        // Ballot drives belong to a party's entries, so a leader without a party has none to
        // count.
        if (!party) continue;
        const TOnBallot* primary = settled ? nullptr : own;
        const TOnBallot* general = nullptr;
        if (loneLeader) {
            if (settled) {
                // After the settlement GetOnBallot already returned the party's general entry, so
                // no second lookup is needed.
                general = own;
            } else if (const TBallot* ballot = leaf[k]->GetGeneralBallot()) {
                general = ballot->FindPartyEntry(*party, party->index);
            }
        }
        // Each drive costs 1 CP, so a lone leader driving both ballots in one leaf adds 2.
        if (primary && primary->ballotDrive) ++cps;
        if (general && general->ballotDrive) ++cps;
    }
    return cps;
}

// Indexed by the position of the slot in strengthUpgrades, so the order must match that list and
// each slot needs a word here.
const char* const StrengthUpgradeWords[] = {"Command", "Strategic", "Ads", "Spin", "Fundraising", "Research", "Polling",
                                            "Ground"};

}  // namespace

void TGameXml::ComputeCommandPoints()
{
    SetCommandPoints();
    ComputeCommittedCommandPoints();
}

// Adds up crusader creation, research, seat work and strength upgrades for each player with a
// headquarters. The sum replaces cpsUsed instead of adding to it, so a repeated call with
// unchanged data gives the same figure.
void TGameXml::ComputeCommittedCommandPoints()
{
    // One refresh serves the whole loop; row p belongs to players[p].
    const std::vector<std::vector<TOnBallot*>>& seatEntries = SeatEntries();
    for (std::size_t p = 0; p < players.size(); ++p) {
        TPlayer* player = players[p].get();
        HQ* hq = player->headquarters.get();
        if (!hq) continue;
        int used = 0;
        if (const TCrusader* crusader = GetCrusaderInCreation(player)) used += CrusaderCreationCps(*this, *crusader);
        // Research is priced per day and charged for the whole round: 2 CPs a day over 7 days
        // makes 14 for each project under way.
        if (player->research)
            for (int k = 0; k < player->research->GetProjectCount(); ++k)
                if (player->research->IsBeingResearched(k)) used += player->research->cpsPerDay * daysPerRound;
        used += CountSeatWorkCps(*this, player, seatEntries[p]);
        if (player->candidate)
            for (const TStrengthUpgrade& slot : player->candidate->strengthUpgrades)
                if (slot.inProgress) used += slot.pointsPerDay * settings.upgradeCommandPointsPerTime;
        hq->cpsUsed = used;
    }
}

// Looks up the player's own entry leaf by leaf, so which ballot counts depends on the nomination,
// as GetOnBallot decides. Four leaves with targeting at 2 CPs each give 8.
int TGameXml::CountTargetingCps(TPlayer* player)
{
    int cps = 0;
    if (!root || !player) return 0;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TOnBallot* entry = GetOnBallot(player, root->GetLeafUnit(k));
        if (entry && entry->targeting) cps += settings.targetingCommandPointsPerTurnToCreate;
    }
    return cps;
}

int TGameXml::CountGroundOpsCps(TPlayer* player)
{
    int cps = 0;
    if (!root || !player) return 0;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TOnBallot* entry = GetOnBallot(player, root->GetLeafUnit(k));
        if (entry && entry->groundOperation) cps += settings.groundCommandPointsPerTurnToCreate;
    }
    return cps;
}

// A leaf can count twice, once for the primary drive and once for the party's general one.
int TGameXml::CountBallotAccessCps(TPlayer* player)
{
    int cps = 0;
    if (!root || !player) return 0;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const BallotWork work = FindBallotWork(player, root->GetLeafUnit(k));
        if (work.primary && work.primary->ballotDrive) ++cps;
        if (work.general && work.general->ballotDrive) ++cps;
    }
    return cps;
}

// Writes the heading, then one line for each cost found. It works from the live state of the
// player and does not read cpsUsed, so it also lists spin, ads, polling and scheduled activities
// that ComputeCommittedCommandPoints does not sum.
void TGameXml::GetCpUsageSummary(TPlayer* player, TStringList& list)
{
    list.Add("CP usage:");
    list.Add("");
    if (!player) {
        list.Add("None so far this turn.");
        return;
    }
    int total = 0;
    // Costs go through here so that total follows the list; total is used only to decide on the
    // closing line.
    const auto line = [&](const std::string& text, int cps) {
        list.Add(text + IntToStr(cps));
        total += cps;
    };
    // Zero without a root, which keeps the seat loops below from touching it.
    const int leaves = root ? root->GetLeafUnitCount() : 0;
    const auto regionName = [](TPoliticalUnit* unit) {
        return unit && unit->description ? unit->description->name : std::string();
    };

    // The seats are walked once per kind of work, so the list is grouped by kind and not by
    // region. Polling is listed only on the day it is set up, at 1 CP.
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        TOnBallot* entry = GetOnBallot(player, leaf);
        if (entry && entry->pollingSetUp && DayNumber(entry->pollingDate) == DayNumber(currentDate))
            line("Starting Polling (" + regionName(leaf) + "): ", 1);
    }
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TOnBallot* entry = GetOnBallot(player, leaf);
        if (entry && entry->targeting)
            line("Creating Targeting (" + regionName(leaf) + "): ", settings.targetingCommandPointsPerTurnToCreate);
    }
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TOnBallot* entry = GetOnBallot(player, leaf);
        if (entry && entry->groundOperation)
            line("Creating Ground Ops (" + regionName(leaf) + "): ", settings.groundCommandPointsPerTurnToCreate);
    }
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const BallotWork work = FindBallotWork(player, leaf);
        if (work.primary && work.primary->ballotDrive) line("Upgrading ballot (" + regionName(leaf) + "): ", 1);
        if (work.general && work.general->ballotDrive) line("Upgrading party ballot (" + regionName(leaf) + "): ", 1);
    }
    if (player->GetTotalSpinPoints() > 0) line("Spinning: ", player->GetTotalSpinPoints());
    if (player->research) {
        for (int k = 0; k < player->research->GetProjectCount(); ++k) {
            if (!player->research->IsBeingResearched(k)) continue;
            const TBreakthrough* project = player->research->GetProject(k);
            const std::string kind = project->IsScandal() ? "Scandal (" : "Insight (";
            line("Researching " + kind + regionName(project->unit) + "): ", player->research->cpsPerDay * daysPerRound);
        }
    }
    if (player->adCampaigns) {
        for (int k = 0; k < player->adCampaigns->Count(); ++k) {
            const TAdCampaign* ad = player->adCampaigns->GetAd(k);
            if (ad && ad->productionCountdown > 0) line("Creating Ad (" + regionName(ad->focusUnit) + "): ", 1);
        }
    }
    // With turnsToMake 3 and creationTurns 4 the difference is 0: creation is over and no line is
    // written.
    if (const TCrusader* crusader = GetCrusaderInCreation(player))
        if (crusader->turnsToMake - crusader->creationTurns + 1 != 0 &&
            settings.crusaderCommandPointsPerTurnToCreate > 0)
            line("Creating Crusader: ", settings.crusaderCommandPointsPerTurnToCreate);
    if (player->endorserOffers) {
        const int influence = player->endorserOffers->influenceCPs.Sum();
        if (influence > 0) line("Influencing Endorsers: ", influence);
    }
    // Shared by the leader and the running mate; the prefix tells their lines apart. A missing
    // schedule adds nothing.
    const auto activities = [&](const TActivities* schedule, const std::string& prefix) {
        if (!schedule) return;
        // Counts and words run in parallel, so a new activity needs an entry in both and a higher
        // loop limit. Policy speeches and rallies cost 2 CPs each: three rallies show as 6.
        const int counts[] = {schedule->CountBarnstorms(),     schedule->CountPolicySpeeches() * 2,
                              schedule->CountIssueKnowledge(), schedule->CountDebatePrep(),
                              schedule->CountFundraisers(),    schedule->CountRallies() * 2};
        static const char* const words[] = {"Barnstorming: ", "Policy Speech: ", "Working on Issue Knowledge: ",
                                            "Debate Prep.: ", "Fundraiser: ",   "Rally: "};
        for (int k = 0; k < 6; ++k)
            if (counts[k] > 0) line(prefix + words[k], counts[k]);
    };
    if (player->candidate) activities(player->candidate->schedule.get(), "");
    if (player->runningMate) activities(player->runningMate->schedule.get(), "VP ");
    if (player->candidate) {
        for (std::size_t k = 0; k < player->candidate->strengthUpgrades.size(); ++k) {
            const TStrengthUpgrade& slot = player->candidate->strengthUpgrades[k];
            if (slot.pointsPerDay > 0)
                line(std::string(StrengthUpgradeWords[k]) + " Strength Upgrading: ",
                     slot.pointsPerDay * settings.upgradeCommandPointsPerTime);
        }
    }
    // Gives the same sentence as for a missing player when no line carried a cost.
    if (total == 0) list.Add("None so far this turn.");
}

// The bonus is half the national support, cut toward zero: support of 45 gives 22. Players out of
// the race keep the value they had.
void TGameXml::SetHqSupportLevel()
{
    for (const auto& player : players) {
        if (player->outOfRace || !player->headquarters) continue;
        player->headquarters->moraleBonus = static_cast<int>(std::trunc(0.5 * GetNationalSupport(player.get())));
    }
}
