/** @file Ballot entries of a player, the crusaders a player's leader owns, and relations between players. */
#include <cstring>

#include "data/activities/crusader.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/string_list.h"

namespace {

// Used for the falling and the rising drift alike, so a single draw is equally likely either way.
constexpr double RelationDriftChance = 33;

// Ownership is a match of names, not of pointers: the crusader's owner text must equal the
// candidate's name. An empty owner belongs to nobody, even if a candidate's name is empty too.
bool OwnedBy(const TCrusader& crusader, const TPlayer* player)
{
    return player && player->candidate && !crusader.owner.empty() && crusader.owner == player->candidate->name;
}

}  // namespace

TOnBallot* TGameXml::GetOnBallot(TPlayer* player, TPoliticalUnit* region) const
{
    if (!player || !region || !player->candidate) return nullptr;
    const TLeader* leader = player->candidate.get();
    const TParty* party = leader->party;
    if (!party) return nullptr;
    // The nomination decides which ballot holds the player's work: the party's entry in the
    // general ballot afterwards, the leader's entry in the party's own race before. Null means no
    // such ballot or entry, and callers must test for it.
    if (party->nominationSettled) {
        const TBallot* ballot = region->GetGeneralBallot();
        return ballot ? ballot->FindPartyEntry(*party, party->index) : nullptr;
    }
    const TElectionEvent* race = region->FindRace(party);
    return race ? race->ballot->FindCandidateEntry(*leader) : nullptr;
}

// Caches GetOnBallot for each player and leaf. A change of ballots or leaves discards all rows; a
// change in one player's leader, party, settlement or name rebuilds that row alone. The result
// refers to a member that the next call may rewrite, so don't keep entry pointers across ballot
// changes.
const std::vector<std::vector<TOnBallot*>>& TGameXml::SeatEntries() const
{
    // Gives the reference below something to bind to when there is no root.
    static const std::vector<TPoliticalUnit*> noLeaves;
    const std::vector<TPoliticalUnit*>& leaves = root ? root->LeafUnits() : noLeaves;
    TSeatEntriesSource& source = seatEntriesSource;
    // Rows stay valid only while this count stands still, so code that adds or removes ballot
    // entries must move it, or stale pointers would be returned.
    const std::uint64_t changes = TBallot::ChangeCount();
    // The seats compared as a block of pointers: the test runs once a sweep over every seat.
    const bool sameBallots = source.ballotChanges == changes && source.leaves.size() == leaves.size() &&
                             (leaves.empty() || std::memcmp(leaves.data(), source.leaves.data(),
                                                            leaves.size() * sizeof(leaves[0])) == 0);
    if (!sameBallots) {
        source.ballotChanges = changes;
        source.leaves.assign(leaves.begin(), leaves.end());
        // The resize below then creates blank rows, whose null player matches no real one, so each
        // row is refilled.
        source.rows.clear();
    }
    source.rows.resize(players.size());
    seatEntries.resize(players.size());
    for (std::size_t k = 0; k < players.size(); ++k) {
        TPlayer* player = players[k].get();
        const TLeader* leader = player->candidate.get();
        const TParty* party = leader ? leader->party : nullptr;
        const bool settled = party && party->nominationSettled;
        TSeatEntriesSource::TRowSource& row = source.rows[k];
        std::vector<TOnBallot*>& entries = seatEntries[k];
        // The name is compared as well because the same leader object can be renamed without any
        // pointer changing.
        if (row.player == player && row.leader == leader && row.party == party && row.settled == settled &&
            entries.size() == leaves.size() && (!leader || row.name == leader->name))
            continue;
        row = {player, leader, party, settled, leader ? leader->name : std::string()};
        entries.resize(leaves.size());
        // Null is stored for leaves without an entry, which keeps the row aligned with the leaves.
        for (std::size_t n = 0; n < leaves.size(); ++n) entries[n] = GetOnBallot(player, leaves[n]);
    }
    return seatEntries;
}

TCrusader* TGameXml::FindCrusader(const std::string& id) const
{
    for (const auto& crusader : crusaders)
        if (crusader->id == id) return crusader.get();
    return nullptr;
}

// Offers only crusaders that could be started now: owned, not active, not in creation, and not
// sharing the id of the player's running mate. The list receives raw pointers; the crusaders stay
// owned by the game.
void TGameXml::ListPlayerCrusaders(TPlayer* player, TStringList& list) const
{
    const std::string viceId = player && player->runningMate ? player->runningMate->id : std::string();
    for (const auto& crusader : crusaders) {
        if (!OwnedBy(*crusader, player) || crusader->active || crusader->inCreation) continue;
        if (!viceId.empty() && crusader->id == viceId) continue;
        list.AddObject(crusader->name, crusader.get());
    }
}

bool TGameXml::StartCrusaderCreation(TPlayer* player, const std::string& id)
{
    TCrusader* crusader = FindCrusader(id);
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!crusader || !leader || !leader->relations) return false;
    // Spending down to exactly zero is allowed: 3 held covers a cost of 3, but not 4. The checks
    // come before any change, so a false result leaves everything as it was.
    if (leader->relations->GetPIPs(leader) - crusader->politicalPointsCost < 0) return false;
    crusader->inCreation = true;
    // Counting starts at 1, which is why CrusaderCreationCps adds 1 when it works out the turns
    // left.
    crusader->creationTurns = 1;
    leader->relations->AddPIPs(leader, -crusader->politicalPointsCost);
    return true;
}

void TGameXml::StopCrusader(TPlayer* player, const std::string& id)
{
    TCrusader* crusader = FindCrusader(id);
    if (!crusader) return;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    // The full cost comes back only if creation is still running; an active crusader is stopped
    // without a refund. This must precede the clearing of inCreation below.
    if (crusader->inCreation && leader && leader->relations)
        leader->relations->AddPIPs(leader, crusader->politicalPointsCost);
    crusader->active = false;
    crusader->inCreation = false;
    // Restores the full duration for a later start.
    crusader->daysLeft = crusader->lastsForDays;
}

TCrusader* TGameXml::GetCrusaderInCreation(TPlayer* player) const
{
    for (const auto& crusader : crusaders)
        if (OwnedBy(*crusader, player) && crusader->inCreation) return crusader.get();
    return nullptr;
}

// The index counts only the player's active crusaders: n++ is reached only after the other tests
// pass. Index 1 gives the second match, and an index beyond the last gives null.
TCrusader* TGameXml::GetPlayerCrusader(TPlayer* player, int index) const
{
    int n = 0;
    for (const auto& crusader : crusaders)
        if (OwnedBy(*crusader, player) && crusader->active && n++ == index) return crusader.get();
    return nullptr;
}

int TGameXml::GetPlayerCrusaderCount(TPlayer* player) const
{
    int n = 0;
    for (const auto& crusader : crusaders)
        if (OwnedBy(*crusader, player) && crusader->active) ++n;
    return n;
}

// Idle means not active, so one still in creation is included here, although ListPlayerCrusaders
// leaves it out. GetIdleCrusaderCount uses the same test and gives the valid range of index.
TCrusader* TGameXml::GetIdleCrusader(TPlayer* player, int index) const
{
    int n = 0;
    for (const auto& crusader : crusaders)
        if (OwnedBy(*crusader, player) && !crusader->active && n++ == index) return crusader.get();
    return nullptr;
}

int TGameXml::GetIdleCrusaderCount(TPlayer* player) const
{
    int n = 0;
    for (const auto& crusader : crusaders)
        if (OwnedBy(*crusader, player) && !crusader->active) ++n;
    return n;
}

// Applies the same amount in both directions. A side without relations is skipped while the other
// is still changed.
void TGameXml::ChangeRelations(int amount, TPlayer* a, TPlayer* b)
{
    if (!a || !b) return;
    if (a->candidate && a->candidate->relations) a->candidate->relations->AddRelation(b, amount);
    if (b->candidate && b->candidate->relations) b->candidate->relations->AddRelation(a, amount);
}

void TGameXml::DecayRelationsRandomly()
{
    for (const auto& player : players) {
        if (player->outOfRace || !player->themes) continue;
        for (int slot = 0; slot < Theme::SlotCount; ++slot) {
            TPlayer* other = player->themes->GetSlotWho(slot);
            // Only a slot with an issue aimed at another player strains relations. Two slots aimed
            // at the same rival give two separate draws.
            if (!player->themes->HasSlotIssue(slot) || !other || other == player.get()) continue;
            if (RandomChance(RelationDriftChance)) ChangeRelations(-1, player.get(), other);
        }
    }
}

void TGameXml::ImproveRelationsRandomly()
{
    for (std::size_t i = 0; i < players.size(); ++i)
        for (std::size_t j = i + 1; j < players.size(); ++j)
            if (!players[j]->outOfRace && RandomChance(RelationDriftChance))
                ChangeRelations(1, players[i].get(), players[j].get());
}
