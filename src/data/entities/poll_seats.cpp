/** @file A poll of a party's races over the region tree, into a snapshot. */
#include "data/entities/poll_seats.h"

#include <algorithm>
#include <utility>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"

void ComputePollSeats(TPollData* snapshot, TPoliticalUnit* root, const std::vector<std::unique_ptr<TPlayer>>& players,
                      int error, TParty* party)
{
    if (!snapshot || !root) return;
    const TElectionEvent* rootRace = root->FindRace(party);
    // The copies of the snapshot's last poll are renewed and refilled, not freed and made anew:
    // a poll of the whole country then allocates next to nothing. The snapshot owns them, and
    // a renewed copy is what a new one would be.
    std::vector<std::shared_ptr<TSeats>> spare = snapshot->ReleaseCopies();
    std::size_t reused = 0;
    auto newCopy = [&](TElectionEvent* of) {
        if (reused == spare.size()) return std::make_shared<TSeats>(of);
        std::shared_ptr<TSeats> copy = std::move(spare[reused++]);
        copy->Renew(of);
        return copy;
    };
    // The national result starts from a cleared copy, so it holds the polled leaves only.
    auto national = newCopy(rootRace ? rootRace->seats->race : nullptr);
    if (rootRace) national->Assign(*rootRace->seats);
    national->figures->Clear();
    national->Reset();
    national->seatTotal = 0;
    national->allocated = 0;
    national->remaining = 0;
    bool polled = false;
    std::vector<std::shared_ptr<TSeats>> copies;
    copies.reserve(std::max(spare.size(), static_cast<std::size_t>(root->GetLeafUnitCount()) + 1));
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = root->GetLeafUnit(k)->FindRace(party);
        if (!race) continue;
        auto copy = newCopy(race->seats->race);
        copy->Assign(*race->seats);
        if (!race->counted && error >= 1) copy->figures->AddRandomFluctuation(error);
        copy->AllocateSeats(false, -1);
        national->seatTotal += copy->seatTotal;
        national->allocated += copy->allocated;
        national->remaining += copy->remaining;
        // The national sums start from the Reset above and only these additions fill them.
        int place = 0;
        for (const auto& player : players) {
            TLeader* leader = player->candidate.get();
            if (!leader) continue;
            national->AddSeatsOf(*copy, leader, place++);
        }
        national->figures->AddRawFrom(*copy->figures);
        polled = true;
        copies.push_back(std::move(copy));
    }
    // The national figures are recomputed once, after their last sum, as AddFrom would have.
    if (polled) national->figures->Recompute(national->figures->mode);
    for (const auto& sub : root->subUnits) {
        if (sub->kind != TUnitKind::Aggregate) continue;
        const TElectionEvent* race = sub->FindRace(party);
        if (!race) continue;
        auto copy = newCopy(race->seats->race);
        copy->Assign(*race->seats);
        copies.push_back(std::move(copy));
    }
    copies.push_back(std::move(national));
    // The copies are this snapshot's alone: it takes them as they are.
    snapshot->AdoptSnapshot(std::move(copies));
    // A region whose seats mix methods keeps one race per method, the first holding only its
    // method's seats: its copy is summed from its polled seats, as the daily polls sum it.
    for (const auto& sub : root->subUnits) {
        if (sub->kind != TUnitKind::Aggregate) continue;
        int races = 0;
        for (int k = 0; k < sub->GetRaceCount(); ++k) races += sub->GetRace(k)->party == party ? 1 : 0;
        if (races > 1) snapshot->RollUpUnit(sub.get());
    }
}
