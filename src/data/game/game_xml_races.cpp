/** @file Stepping through candidates, incumbent seats and seat swing. */
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"

namespace {

// Gives a leader's place in its own party's candidate list, matched by pointer, or -1 for a null
// leader, one without a party, or one its party does not list. The stepping methods below return
// null on -1.
int IndexInParty(const TLeader* leader)
{
    if (!leader || !leader->party) return -1;
    const auto& list = leader->party->candidates;
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] == leader) return static_cast<int>(k);
    return -1;
}

TLeader* FirstOf(const TParty* party) { return party && !party->candidates.empty() ? party->candidates.front() : nullptr; }
TLeader* LastOf(const TParty* party) { return party && !party->candidates.empty() ? party->candidates.back() : nullptr; }

}  // namespace

TLeader* TGameXml::GetNextLeaderInParty(TLeader* leader) const
{
    const int k = IndexInParty(leader);
    if (k < 0) return nullptr;
    const auto& list = leader->party->candidates;
    // Wraps round inside the party: with three candidates, index 2 steps to index 0, and a sole
    // candidate steps to itself.
    return k + 1 >= static_cast<int>(list.size()) ? list.front() : list[static_cast<std::size_t>(k + 1)];
}

TLeader* TGameXml::GetPreviousLeaderInParty(TLeader* leader) const
{
    const int k = IndexInParty(leader);
    if (k < 0) return nullptr;
    const auto& list = leader->party->candidates;
    return k == 0 ? list.back() : list[static_cast<std::size_t>(k - 1)];
}

TLeader* TGameXml::GetNextLeaderAcrossParties(TLeader* leader) const
{
    const int k = IndexInParty(leader);
    if (k < 0) return nullptr;
    const auto& list = leader->party->candidates;
    if (k + 1 < static_cast<int>(list.size())) return list[static_cast<std::size_t>(k + 1)];
    // Past the last candidate the step goes to the first of the next party. Only that one party is
    // tried, so a party without candidates gives null instead of being skipped.
    return FirstOf(parties ? parties->GetNextParty(leader->party) : nullptr);
}

TLeader* TGameXml::GetPreviousLeaderAcrossParties(TLeader* leader) const
{
    const int k = IndexInParty(leader);
    if (k < 0) return nullptr;
    if (k > 0) return leader->party->candidates[static_cast<std::size_t>(k - 1)];
    return LastOf(parties ? parties->GetPreviousParty(leader->party) : nullptr);
}

// Shows the player's own party through the player's candidate alone: a step arriving from outside
// lands on that candidate, and a step from inside leaves the party at once. With candidates A, B,
// C and B the player's, stepping on from the party before gives B, not A, and the next step gives
// the first of the party after.
TLeader* TGameXml::GetNextLeaderToShow(TLeader* leader) const
{
    TLeader* own = currentPlayer ? currentPlayer->candidate.get() : nullptr;
    if (!own || !leader) return GetNextLeaderAcrossParties(leader);
    if (leader->party != own->party) {
        TLeader* next = GetNextLeaderAcrossParties(leader);
        return next && next->party == own->party ? own : next;
    }
    return FirstOf(parties ? parties->GetNextParty(own->party) : nullptr);
}

TLeader* TGameXml::GetPreviousLeaderToShow(TLeader* leader) const
{
    TLeader* own = currentPlayer ? currentPlayer->candidate.get() : nullptr;
    if (!own || !leader) return GetPreviousLeaderAcrossParties(leader);
    if (leader->party != own->party) {
        TLeader* previous = GetPreviousLeaderAcrossParties(leader);
        return previous && previous->party == own->party ? own : previous;
    }
    return LastOf(parties ? parties->GetPreviousParty(own->party) : nullptr);
}

int TGameXml::CountIncumbentSeats(TPoliticalUnit* unit, const TParty* party) const
{
    if (!unit || !party) return 0;
    auto seatsOf = [&](const TPoliticalUnit* leaf) {
        const TElectionEvent* race = leaf->FindRace(nullptr);
        return race && race->incumbentParty == party->id ? race->seats->seatTotal : 0;
    };
    // An aggregate asks only its leaf units, so a race held by the aggregate itself is not added.
    if (unit->kind != TUnitKind::Aggregate) return seatsOf(unit);
    int sum = 0;
    for (int k = 0; k < unit->GetLeafUnitCount(); ++k) sum += seatsOf(unit->GetLeafUnit(k));
    return sum;
}

std::string TGameXml::GetSeatSwingText(TPoliticalUnit* unit, TPollData* poll, TParty* party) const
{
    if (!party) return "";
    // Leading in 12 seats while holding 9 gives a swing of 3. Without a poll the led count is 0,
    // so the swing is minus the seats held.
    const int now = poll ? poll->CountSeatsLed(party, unit, TMarginClass::Edge, true) : 0;
    const int held = CountIncumbentSeats(unit, party);
    return party->abbreviation + " " + SignedNumberText(now - held);
}
