/** @file Settling a result: coalition totals, the hung-parliament rule and the goals that name a government. */
#include "engine/government.h"

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"

namespace government {

namespace {

// Turns seat counts into a governing party and an opposition. Settle drives it: CollectPartySeats
// ranks one leader per party, SumCoalitionSeats adds partners' seats on a copy, and the top total
// governs if it reaches the majority; otherwise ChooseGoverningParty tries the candidates in turn.
// LargestPartyOutside then reads the party ranking, not the coalition totals. The lists carry each
// leader as an object beside its number, hence the casts. GovernmentGoalReached judges goals on
// the finished result.
std::vector<TPlayer*> CoalitionPartners(const TPlayer* player)
{
    std::vector<TPlayer*> partners;
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    if (leader && leader->relations) leader->relations->ListCoalitionPartners(partners);
    return partners;
}

}  // namespace

void CollectPartySeats(const TGameXml& game, const TSeatsOf& seatsOf, TNumberList<int>& partySeats)
{
    partySeats.Clear();
    if (!game.parties) return;
    for (int p = 0; p < game.parties->GetCount(); ++p) {
        TLeader* first = game.parties->GetParty(p)->GetFirstActiveLeader();
        // A party with no active leader gets no row, so the list can be shorter than the party
        // count.
        if (first) partySeats.Add(seatsOf(first), first);
    }
    partySeats.Sort(TSortDirection::Descending);
}

void SumCoalitionSeats(const TNumberList<int>& partySeats, const TSeatsOf& seatsOf, TNumberList<int>& totals)
{
    totals.Clear();
    for (int i = 0; i < partySeats.Count; ++i) totals.Add(partySeats.GetNumber(i), partySeats.GetObject(i));
    for (int i = 0; i < totals.Count; ++i) {
        auto* candidate = static_cast<TLeader*>(totals.GetObject(i));
        if (!candidate || !candidate->relations) continue;
        std::vector<TPlayer*> partners;
        candidate->relations->ListCoalitionPartners(partners);
        for (TPlayer* partner : partners) {
            // Searching below row i alone keeps two partners from absorbing each other. With 40,
            // 35 and 25 seats and the first and third allied, the totals become 65, 35 and 0.
            for (int j = i + 1; j < totals.Count; ++j) {
                auto* other = static_cast<TLeader*>(totals.GetObject(j));
                if (!other || other->player != partner) continue;
                totals.SetNumber(i, totals.GetNumber(i) + totals.GetNumber(j));
                // Zeroing the absorbed row stops a later leader who shares this partner from
                // counting those seats again.
                totals.SetNumber(j, 0);
            }
        }
    }
    // An absorbed partner still shows its own seats.
    for (int i = 0; i < totals.Count; ++i) {
        // In that example the third row returns to 25, so the totals may add up to more than the
        // seats held.
        const int own = seatsOf(static_cast<TLeader*>(totals.GetObject(i)));
        if (totals.GetNumber(i) < own) totals.SetNumber(i, own);
    }
    totals.Sort(TSortDirection::Descending);
}

TPlayer* ChooseGoverningParty(const std::vector<TLeader*>& candidates, const TSeatsOf& seatsOf, int majority)
{
    TNumberList<int> order;
    for (TLeader* candidate : candidates) order.Add(seatsOf(candidate), candidate);
    order.Sort(TSortDirection::Descending);
    for (int i = 0; i < order.Count; ++i) {
        auto* candidate = static_cast<TLeader*>(order.GetObject(i));
        int total = order.GetNumber(i);
        // Partners can carry a government, not make one: its leader needs seats of its own.
        if (total <= 0) continue;
        for (int j = 0; j < order.Count; ++j) {
            auto* other = static_cast<TLeader*>(order.GetObject(j));
            if (j == i || !other) continue;
            // Without relations a candidate is taken to work with everyone. At a majority of 51, a
            // leader on 45 who accepts one on 20 reaches 65 and governs; one who accepts nobody
            // stays at 45 and the next is tried.
            if (!candidate->relations || candidate->relations->IsWorkableMinority(other->player))
                total += order.GetNumber(j);
        }
        if (total >= majority) return candidate->player;
    }
    return nullptr;
}

TPlayer* LargestPartyOutside(const TNumberList<int>& partySeats, const TPlayer* governing)
{
    if (!governing) return nullptr;
    const std::vector<TPlayer*> partners = CoalitionPartners(governing);
    for (int k = 0; k < partySeats.Count; ++k) {
        const auto* candidate = static_cast<const TLeader*>(partySeats.GetObject(k));
        TPlayer* player = candidate ? candidate->player : nullptr;
        if (!player || player == governing) continue;
        bool partner = false;
        for (const TPlayer* p : partners) partner = partner || p == player;
        if (partner) continue;
        // The list must arrive sorted highest first: if this first outsider has no seats, none
        // further down has any, so the search ends here.
        return partySeats.GetNumber(k) > 0 ? player : nullptr;
    }
    return nullptr;
}

TGovernment Settle(const TGameXml& game, const std::vector<TLeader*>& candidates, const TSeatsOf& seatsOf,
                   int majority)
{
    TGovernment result;
    TNumberList<int> partySeats;
    TNumberList<int> totals;
    CollectPartySeats(game, seatsOf, partySeats);
    SumCoalitionSeats(partySeats, seatsOf, totals);
    const auto* top = totals.Count > 0 ? static_cast<const TLeader*>(totals.GetObject(0)) : nullptr;
    if (top && totals.GetNumber(0) >= majority) {
        result.governing = top->player;
        result.majority = true;
    } else {
        // The majority flag stays false here, even though the seats counted by the rule reached
        // the threshold.
        result.governing = ChooseGoverningParty(candidates, seatsOf, majority);
    }
    result.opposition = LargestPartyOutside(partySeats, result.governing);
    return result;
}

bool GovernmentGoalReached(const PlayerGoal& goal, const TPlayer* player, const TGovernment& result)
{
    const bool governs = player && result.governing == player;
    switch (goal.kind) {
    case TGoalKind::MajorityGovernment: return governs && result.majority;
    case TGoalKind::MinorityGovernment: return governs;
    case TGoalKind::OfficialOpposition: return governs || (player && result.opposition == player);
    case TGoalKind::Percentage:
    case TGoalKind::Seats: break;
    }
    return false;
}

}  // namespace government
