/** @file Poll snapshots: copies shared and owned, roll-ups of units, the questions the screens ask of a poll, and saved lines. */
#include "data/entities/poll_data.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/saved_lines.h"
#include "platform/errors.h"
#include "platform/string_list.h"

namespace {

const TPoliticalUnit* UnitOf(const TSeats& seats) { return seats.race ? seats.race->unit : nullptr; }
bool IsCounted(const TSeats& seats) { return seats.race && seats.race->counted; }

/**
 * The counts under which places are found, drawn for all polls from one sequence: a poll that
 * takes over another's places takes its count too, which no other poll has ever held.
 */
std::uint64_t NextPlacesCount()
{
    static std::atomic<std::uint64_t> counts{0};
    return ++counts;
}

}  // namespace

TPollData::TPollData(TGameXml* game_, TPlayer* owner_)
    : game(game_), owner(owner_), placesForgotten_(NextPlacesCount())
{
}
TPollData::~TPollData() = default;

void TPollData::TakeSnapshot(const std::vector<TSeats*>& results)
{
    copies_.clear();
    ForgetPlaces();
    hasCopies = true;
    for (const TSeats* result : results) {
        auto copy = std::make_shared<TSeats>(result->race);
        copy->Assign(*result);
        copies_.push_back(std::move(copy));
    }
}

void TPollData::AdoptSnapshot(std::vector<std::shared_ptr<TSeats>> results)
{
    copies_ = std::move(results);
    hasCopies = true;
    // New copies may sit where old ones were, or repeat a unit's name elsewhere: look afresh.
    ForgetPlaces();
}

std::vector<std::shared_ptr<TSeats>> TPollData::ReleaseCopies()
{
    std::vector<std::shared_ptr<TSeats>> own;
    own.reserve(copies_.size() + spares_.size());
    for (auto& copy : copies_)
        if (copy.use_count() == 1) own.push_back(std::move(copy));
    for (auto& copy : spares_) own.push_back(std::move(copy));
    copies_.clear();
    spares_.clear();
    ForgetPlaces();
    return own;
}

void TPollData::Assign(const TPollData& other)
{
    if (&other == this) return;
    if (other.hasCopies) {
        // Match the other's copies one for one (a longer or shorter list would misalign them).
        while (copies_.size() > other.copies_.size()) copies_.pop_back();
        for (std::size_t k = 0; k < other.copies_.size(); ++k) {
            if (k >= copies_.size()) copies_.push_back(std::make_shared<TSeats>(other.copies_[k]->race));
            TSeats& copy = *Own(k, false);
            copy.race = other.copies_[k]->race;
            copy.unitName = other.copies_[k]->unitName;
            copy.partyName = other.copies_[k]->partyName;
            copy.Assign(*other.copies_[k]);
        }
        hasCopies = true;
    }
    daysSincePoll = other.daysSincePoll;
    game = other.game;
}

void TPollData::ShareFrom(TPollData& poll)
{
    if (&poll == this) return;
    // The copies let go of, in the order of their places; they go to the poll's spares once all
    // are in, so none is taken back while the copies are made.
    std::vector<std::shared_ptr<TSeats>> old;
    if (poll.hasCopies) {
        const std::size_t count = poll.copies_.size();
        const std::size_t kept = std::min(count, copies_.size());
        const auto shareOrCopy = [&](const std::shared_ptr<TSeats>& seats) -> std::shared_ptr<TSeats> {
            if (seats->figures->mode == TFiguresMode::Plain) return seats;
            // A new copy's figures are in the plain view, so a copy in another view is not shared.
            std::shared_ptr<TSeats> copy = poll.TakeSpare();
            copy->race = seats->race;
            copy->unitName = seats->unitName;
            copy->partyName = seats->partyName;
            copy->Assign(*seats);
            copy->figures->mode = TFiguresMode::Plain;
            return copy;
        };
        for (std::size_t k = 0; k < kept; ++k) {
            const std::shared_ptr<TSeats>& seats = poll.copies_[k];
            // A copy this still shares with the poll stays (a history entry let go of and taken
            // again holds most of them): it is in the plain view, as every shared copy is.
            if (copies_[k] == seats) continue;
            if (old.empty()) old.reserve(copies_.size());
            old.push_back(std::exchange(copies_[k], shareOrCopy(seats)));
        }
        for (std::size_t k = kept; k < copies_.size(); ++k) old.push_back(std::move(copies_[k]));
        copies_.resize(kept);
        copies_.reserve(count);
        for (std::size_t k = kept; k < count; ++k) copies_.push_back(shareOrCopy(poll.copies_[k]));
    } else {
        old = std::move(copies_);
        copies_.clear();
    }
    hasCopies = poll.hasCopies;
    daysSincePoll = poll.daysSincePoll;
    game = poll.game;
    LetGo(old, poll);
    ForgetPlaces();
}

namespace {

/** Whether an Assign from the list gives every field of it: an empty one must be as Clear leaves it. */
template <typename T>
bool AssignGivesAll(const TNumberList<T>& list)
{
    return list.Count > 0 || (list.Capacity == 0 && !list.Sorted && !list.HasObjects());
}

/** Whether TSeats::Assign from the other would make the copy the other's equal in every field. */
bool AssignGivesSame(const TSeats& copy, const TSeats& other)
{
    const TPercentages& a = *copy.figures;
    const TPercentages& b = *other.figures;
    if (copy.race != other.race || a.mode != b.mode || copy.unitName != other.unitName ||
        copy.partyName != other.partyName)
        return false;
    // Written out: a week's public poll asks this of every seat for every player.
    return AssignGivesAll(b.computedTotal) && AssignGivesAll(b.computedUndecided) &&
           AssignGivesAll(b.computedLeaning) && AssignGivesAll(b.computedCommitted) && AssignGivesAll(b.rawTotal) &&
           AssignGivesAll(b.rawUndecided) && AssignGivesAll(b.rawLeaning) && AssignGivesAll(b.rawCommitted) &&
           AssignGivesAll(other.seats) && AssignGivesAll(other.tiedSeats);
}

}  // namespace

void TPollData::StorePlainCopy(const TPoliticalUnit* unit, const TPollData& source)
{
    StorePlainCopy(unit, source, source.PlaceOf(unit));
}

void TPollData::StorePlainCopy(const TPoliticalUnit* unit, const TPollData& source, std::size_t from)
{
    if (from >= source.copies_.size()) return;
    const std::size_t place = PlaceOf(unit);
    if (place == NoPlace) return;
    const std::shared_ptr<TSeats>& seats = source.copies_[from];
    std::shared_ptr<TSeats>& slot = copies_[place];
    if (slot == seats) return;
    // Only copies in the plain view are shared, as by ShareFrom.
    if (seats->figures->mode == TFiguresMode::Plain && AssignGivesSame(*slot, *seats)) {
        Spare(std::exchange(slot, seats));
        CopyReplaced(place);
    } else
        Own(place, false)->Assign(*seats);
}

void TPollData::StoreBlurredCopy(const TPoliticalUnit* unit, const TElectionEvent& race, int error)
{
    const std::size_t place = PlaceOf(unit);
    if (place == NoPlace) return;
    TSeats& copy = *Own(place, false);
    // A new copy of the result is of the result's race, in the plain view: so is this one while
    // it is worked out. What Assign sets from the new copy is all that the work below writes.
    TElectionEvent* const ownRace = copy.race;
    const TFiguresMode ownMode = copy.figures->mode;
    copy.race = race.seats->race;
    copy.figures->mode = TFiguresMode::Plain;
    copy.Assign(*race.seats);
    if (!race.counted && error >= 1) copy.figures->AddRandomFluctuation(error);
    copy.AllocateSeats(false, -1);
    copy.race = ownRace;
    copy.figures->mode = ownMode;
}

void TPollData::Spare(std::shared_ptr<TSeats> copy)
{
    if (copy && copy.use_count() == 1 && spares_.size() < copies_.size()) spares_.push_back(std::move(copy));
}

void TPollData::LetGo(std::vector<std::shared_ptr<TSeats>>& copies, TPollData& to)
{
    // Enough spares for a day of writes all over the country; the rest are freed.
    for (auto& copy : copies) {
        if (!copy) continue;
        // As Spare does; each is let go of in turn, so the count of the next is as it would be there.
        if (copy.use_count() == 1 && to.spares_.size() < to.copies_.size())
            to.spares_.push_back(std::move(copy));
        else
            copy.reset();
    }
    copies.clear();
}

std::shared_ptr<TSeats> TPollData::TakeSpare()
{
    if (spares_.empty()) return std::make_shared<TSeats>(nullptr);
    std::shared_ptr<TSeats> spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

TSeats* TPollData::Own(std::size_t k, bool keepContents)
{
    std::shared_ptr<TSeats>& slot = copies_[k];
    if (slot.use_count() > 1) {
        std::shared_ptr<TSeats> own = TakeSpare();
        if (keepContents) {
            own->CopyWhole(*slot);
        } else {
            // What Assign leaves as it was; the writer sets all the rest.
            own->race = slot->race;
            own->unitName = slot->unitName;
            own->partyName = slot->partyName;
            own->figures->mode = slot->figures->mode;
        }
        slot = std::move(own);
        CopyReplaced(k);
    }
    return slot.get();
}

void TPollData::ForgetPlaces() const
{
    index_.clear();
    placesForgotten_ = NextPlacesCount();
}

void TPollData::TakePlacesFrom(const TPollData& poll)
{
    if (&poll == this || copies_.size() != poll.copies_.size() || poll.byUnitMade_ != poll.placesForgotten_) return;
    for (std::size_t k = 0; k < copies_.size(); ++k)
        if (copies_[k]->race != poll.copies_[k]->race) return;
    // The name index is made again at the first miss; the places come over whole.
    index_.clear();
    byUnit_ = poll.byUnit_;
    byUnitCount_ = poll.byUnitCount_;
    byUnitMade_ = poll.byUnitMade_;
    placesForgotten_ = poll.placesForgotten_;
}

TSeats* TPollData::EditSeats(const TPoliticalUnit* unit)
{
    const std::size_t k = PlaceOf(unit);
    return k == NoPlace ? nullptr : Own(k, true);
}

TSeats* TPollData::ReplaceSeats(const TPoliticalUnit* unit)
{
    const std::size_t k = PlaceOf(unit);
    return k == NoPlace ? nullptr : Own(k, false);
}

TPercentages* TPollData::EditPercentages(const TPoliticalUnit* unit)
{
    TSeats* copy = EditSeats(unit);
    return copy ? copy->figures.get() : nullptr;
}

void TPollData::ClearUnit(const TPoliticalUnit* unit)
{
    TSeats* copy = EditSeats(unit);
    if (!copy) return;
    copy->figures->Clear();
    copy->Reset();
    copy->seatTotal = 0;
    copy->allocated = 0;
    copy->remaining = 0;
}

void TPollData::RollUpUnit(TPoliticalUnit* unit)
{
    ClearUnit(unit);
    TSeats* target = EditSeats(unit);
    if (!target || !unit) return;
    // The figures' sums are independent of the seats' and taken in the same order after them.
    std::vector<const TPercentages*> parts;
    const int leaves = unit->GetLeafUnitCount();
    parts.reserve(static_cast<std::size_t>(leaves));
    for (int k = 0; k < leaves; ++k) {
        const TSeats* leaf = FindSeats(unit->GetLeafUnit(k));
        if (!leaf) continue;
        target->seatTotal += leaf->seatTotal;
        target->allocated += leaf->allocated;
        target->remaining += leaf->remaining;
        for (int s = 0; s < leaf->seats.Count; ++s) {
            auto* leader = static_cast<TLeader*>(leaf->seats.GetObject(s));
            target->SetSeats(target->GetSeats(leader) + leaf->seats.GetNumber(s), leader);
        }
        for (int s = 0; s < leaf->tiedSeats.Count; ++s) {
            auto* leader = static_cast<TLeader*>(leaf->tiedSeats.GetObject(s));
            target->SetSeatsTied(target->GetSeatsTied(leader) + leaf->tiedSeats.GetNumber(s), leader);
        }
        parts.push_back(leaf->figures.get());
    }
    target->figures->AddRawFromEach(parts);
    // One recomputation after the sums gives what one after each of them would.
    if (!parts.empty()) target->figures->Recompute(target->figures->mode);
}

namespace {

/** What RollUpUnit leaves in a unit's copy, taken from an earlier roll-up's result. */
void CopySums(TSeats& to, const TSeats& from, bool keepMargin)
{
    const TMarginClass marginClass = to.figures->marginClass;
    std::string marginText;
    if (keepMargin) marginText = to.figures->marginText;
    // The figures' mode stays: it is the unit's own, and the same as at the roll-up.
    to.figures->Assign(*from.figures);
    if (keepMargin) {
        to.figures->marginClass = marginClass;
        to.figures->marginText = std::move(marginText);
    }
    if (from.seats.Count == 0) to.seats.Clear();
    else to.seats.Assign(from.seats);
    if (from.tiedSeats.Count == 0) to.tiedSeats.Clear();
    else to.tiedSeats.Assign(from.tiedSeats);
    to.seatTotal = from.seatTotal;
    to.allocated = from.allocated;
    to.remaining = from.remaining;
}

/** Whether CopySums from the result would leave nothing in the copy that the result does not hold. */
bool CopySumsGives(const TSeats& copy, const TSeats& result, bool keepMargin)
{
    const TPercentages& a = *copy.figures;
    const TPercentages& b = *result.figures;
    return copy.race == result.race && copy.method == result.method && copy.threshold == result.threshold &&
           copy.unitName == result.unitName && copy.partyName == result.partyName && a.mode == b.mode &&
           (!keepMargin || (a.marginClass == b.marginClass && a.marginText == b.marginText));
}

}  // namespace

/*
 * The memory holds its own reference to every copy it read and every result it gave. A copy
 * held by two is never written (a writer takes its own first), so a leaf whose copy is the one
 * read holds what it held, and a result still in its unit's place is as the roll-up left it.
 */
struct TPollData::TRollUpMemo {
    struct TUnitSums {
        const TPoliticalUnit* unit = nullptr;
        /** The unit's leaves, each with its place among the root's leaves. */
        std::vector<const TPoliticalUnit*> leaves;
        std::vector<std::size_t> places;
        /** Whether any leaf was summed: without one, the roll-up leaves the margin as it was. */
        bool summed = false;
        /** The unit's copy as the roll-up left it. */
        std::shared_ptr<TSeats> sums;
    };

    const TPoliticalUnit* root = nullptr;
    /** The root's leaves at the last call, in order, and the copy read for each (none: no copy). */
    std::vector<const TPoliticalUnit*> rootLeaves;
    std::vector<std::shared_ptr<TSeats>> leafCopies;
    std::vector<TUnitSums> units;
    /**
     * The place of each leaf's copy at the last call, and whether that copy is of the leaf's
     * own race, a leaf's. The places were found while the poll's places stood as placesFound
     * counts them: while they still do, a leaf whose place holds the copy read is found there.
     */
    std::vector<std::size_t> leafPlaces;
    std::vector<char> leafOwn;
    std::uint64_t placesFound = 0;
    /**
     * Whether every leaf had a copy, the count of copies, and the count of leaf copies replaced,
     * when the leaves were last looked over: while all three stand (and the places and the
     * root's leaves do), every leaf holds the copy read, and looking them over again is skipped.
     */
    bool allPlaced = false;
    std::size_t copyCount = 0;
    std::uint64_t replacedSeen = 0;
    /** Each of the root's leaves with its place among them, made again when they move. */
    std::unordered_map<const TPoliticalUnit*, std::size_t> leafIndex;
    // Scratch for each call, kept for its storage.
    std::vector<char> changed;
};

namespace {

/** Whether the unit's leaves now are the ones remembered, in order. */
bool SameLeaves(TPoliticalUnit& unit, const std::vector<const TPoliticalUnit*>& known)
{
    const std::vector<TPoliticalUnit*>& leaves = unit.LeafUnits();
    // Compared as bytes: a nation's leaves are many, and the lists are equal almost always.
    return leaves.size() == known.size() &&
           (leaves.empty() || std::memcmp(leaves.data(), known.data(), leaves.size() * sizeof(leaves[0])) == 0);
}

/** Whether each leaf is the root's leaf at the place given with it. */
bool StillAtPlaces(const std::vector<const TPoliticalUnit*>& leaves, const std::vector<std::size_t>& places,
                   const std::vector<TPoliticalUnit*>& rootLeaves)
{
    for (std::size_t j = 0; j < leaves.size(); ++j)
        if (places[j] >= rootLeaves.size() || rootLeaves[places[j]] != leaves[j]) return false;
    return true;
}

}  // namespace

bool TPollData::BorrowSums(const TPollData& alike, TPoliticalUnit* unit, std::size_t place,
                           const std::vector<TPoliticalUnit*>& rootLeaves)
{
    const TRollUpMemo* theirs = alike.rollUpMemo_.get();
    const TRollUpMemo& ours = *rollUpMemo_;
    if (&alike == this || !theirs || theirs->root != ours.root || theirs->rootLeaves.size() != rootLeaves.size())
        return false;
    const auto known = std::find_if(theirs->units.begin(), theirs->units.end(),
                                    [&](const TRollUpMemo::TUnitSums& sums) { return sums.unit == unit; });
    if (known == theirs->units.end() || !known->sums || !SameLeaves(*unit, known->leaves)) return false;
    // Their sums are of the copies their memory holds, which no one has written since: where
    // this poll's leaves hold those very copies, the sums are what adding them up here gives.
    for (std::size_t j = 0; j < known->leaves.size(); ++j) {
        const std::size_t k = known->places[j];
        if (k >= rootLeaves.size() || rootLeaves[k] != known->leaves[j] || theirs->rootLeaves[k] != known->leaves[j])
            return false;
        const std::size_t at = ours.leafPlaces[k];
        const TSeats* copy = at == NoPlace ? nullptr : copies_[at].get();
        if (theirs->leafCopies[k].get() != copy) return false;
    }
    TakeUnitSums(place, known->sums, known->summed);
    return true;
}

void TPollData::TakeUnitSums(std::size_t place, const std::shared_ptr<TSeats>& sums, bool summed)
{
    std::shared_ptr<TSeats>& slot = copies_[place];
    if (slot == sums) return;
    // The result itself goes back where a copy differs from it only in what the sums set.
    if (CopySumsGives(*slot, *sums, !summed)) {
        std::shared_ptr<TSeats> written = std::exchange(slot, sums);
        CopyReplaced(place);
        Spare(std::move(written));
    } else {
        CopySums(*Own(place, true), *sums, !summed);
    }
}

void TPollData::RollUpUnits(const std::vector<TPoliticalUnit*>& units, TPoliticalUnit* root, const TPollData* alike)
{
    if (!root) {
        for (TPoliticalUnit* unit : units) RollUpUnit(unit);
        return;
    }
    if (!rollUpMemo_) rollUpMemo_ = std::make_unique<TRollUpMemo>();
    TRollUpMemo& memo = *rollUpMemo_;
    const std::vector<TPoliticalUnit*>& rootLeaves = root->LeafUnits();
    const std::size_t leafCount = rootLeaves.size();
    const bool sameLeaves = memo.root == root && memo.rootLeaves.size() == leafCount;
    if (!sameLeaves) {
        memo.units.clear();
        memo.root = root;
        memo.rootLeaves.assign(leafCount, nullptr);
        memo.leafCopies.assign(leafCount, nullptr);
        memo.leafPlaces.assign(leafCount, NoPlace);
        memo.leafOwn.assign(leafCount, 0);
    }
    memo.changed.assign(leafCount, 0);
    std::size_t changedCount = 0;
    // A copy read is still in its place only as it was read (the memory shares it, so no one has
    // written it); with no place forgotten since, it is the one PlaceOf would find there.
    const bool placesStand = sameLeaves && memo.placesFound == placesForgotten_;
    // The root's leaves as they were, in order, tested at once: then each needs its copy alone tested.
    const bool leavesStand =
        placesStand && (leafCount == 0 || std::memcmp(memo.rootLeaves.data(), rootLeaves.data(),
                                                      leafCount * sizeof(rootLeaves[0])) == 0);
    const std::size_t copyCount = copies_.size();
    // No leaf's copy replaced since the leaves were looked over (a copy the memory holds is never
    // written in its place): each holds the copy read, as the look below would find.
    const bool copiesStand = leavesStand && memo.allPlaced && memo.copyCount == copyCount &&
                             memo.replacedSeen == leafCopiesReplaced_ && leafPlace_.size() == copyCount;
    for (std::size_t k = 0; k < (copiesStand ? 0 : leafCount); ++k) {
        const std::size_t known = memo.leafPlaces[k];
        const TSeats* read = memo.leafCopies[k].get();
        if (leavesStand && read && known < copyCount && copies_[known].get() == read) continue;
        TPoliticalUnit* leaf = rootLeaves[k];
        if (placesStand && read && memo.rootLeaves[k] == leaf && known < copyCount && copies_[known].get() == read)
            continue;
        const std::size_t place = PlaceOf(leaf);
        memo.leafPlaces[k] = place;
        const TSeats* copy = place == NoPlace ? nullptr : copies_[place].get();
        if (memo.rootLeaves[k] != leaf) memo.leafIndex.clear();
        if (memo.rootLeaves[k] != leaf || read != copy) {
            memo.changed[k] = 1;
            ++changedCount;
        }
        memo.leafOwn[k] = !copy || (UnitOf(*copy) == leaf && leaf->subUnits.empty());
    }
    memo.placesFound = placesForgotten_;
    if (!copiesStand) {
        leafPlace_.assign(copyCount, 0);
        memo.allPlaced = true;
        for (const std::size_t place : memo.leafPlaces) {
            if (place < copyCount) leafPlace_[place] = 1;
            else memo.allPlaced = false;
        }
        memo.copyCount = copyCount;
        memo.replacedSeen = leafCopiesReplaced_;
    }
    // Whether every leaf's copy is of its own race, a leaf's (so no unit's copy can be one of them).
    const bool ownCopies = leafCount == 0 || !std::memchr(memo.leafOwn.data(), 0, leafCount);

    // A unit's copy that is also a leaf's would change under the later sums: no memory then.
    for (TPoliticalUnit* unit : units) {
        const std::size_t place = PlaceOf(unit);
        if (place == NoPlace) continue;
        if (ownCopies && UnitOf(*copies_[place]) == unit && unit && !unit->subUnits.empty()) continue;
        if (std::find(memo.leafPlaces.begin(), memo.leafPlaces.end(), place) != memo.leafPlaces.end()) {
            rollUpMemo_.reset();
            for (TPoliticalUnit* each : units) RollUpUnit(each);
            return;
        }
    }

    std::unordered_map<const TPoliticalUnit*, std::size_t>& placeOf = memo.leafIndex;
    if (!sameLeaves) placeOf.clear();
    for (TPoliticalUnit* unit : units) {
        const std::size_t place = PlaceOf(unit);
        auto known = std::find_if(memo.units.begin(), memo.units.end(),
                                  [&](const TRollUpMemo::TUnitSums& sums) { return sums.unit == unit; });
        const TFiguresMode mode = place != NoPlace ? copies_[place]->figures->mode : TFiguresMode::Plain;
        if (place != NoPlace && unit && mode == TFiguresMode::Plain && known != memo.units.end() &&
            SameLeaves(*unit, known->leaves)) {
            bool still = true;
            if (changedCount > 0)
                for (std::size_t j = 0; still && j < known->places.size(); ++j) still = !memo.changed[known->places[j]];
            if (still) {
                TakeUnitSums(place, known->sums, known->summed);
                continue;
            }
        }
        // A poll alike (the published one a player's copies come from) may hold these very sums.
        const bool plain = place != NoPlace && unit && mode == TFiguresMode::Plain;
        if (!(plain && alike && BorrowSums(*alike, unit, place, rootLeaves))) RollUpUnit(unit);
        // The unit's leaves as remembered, each still in its place among the root's: only the
        // sums are new (the leaves' places are not looked up again).
        if (plain && known != memo.units.end() && SameLeaves(*unit, known->leaves) &&
            StillAtPlaces(known->leaves, known->places, rootLeaves)) {
            known->summed = false;
            for (const std::size_t k : known->places)
                if (memo.leafPlaces[k] != NoPlace) {
                    known->summed = true;
                    break;
                }
            known->sums = copies_[place];
            continue;
        }
        if (known != memo.units.end()) memo.units.erase(known);
        // Only plain sums are kept: a preference count also reads the game's voter flows.
        if (!plain) continue;
        if (placeOf.empty())
            for (std::size_t k = 0; k < leafCount; ++k) placeOf.emplace(rootLeaves[k], k);
        TRollUpMemo::TUnitSums sums;
        sums.unit = unit;
        bool covered = true;
        for (TPoliticalUnit* leaf : unit->LeafUnits()) {
            const auto found = placeOf.find(leaf);
            covered = found != placeOf.end();
            if (!covered) break;
            sums.leaves.push_back(leaf);
            sums.places.push_back(found->second);
            if (memo.leafPlaces[found->second] != NoPlace) sums.summed = true;
        }
        if (!covered) continue;
        sums.sums = copies_[place];
        memo.units.push_back(std::move(sums));
    }

    // The sums of a unit not rolled up now were of the leaves as they were: they go with them.
    if (changedCount == 0) return;
    std::erase_if(memo.units, [&](const TRollUpMemo::TUnitSums& sums) {
        return std::find(units.begin(), units.end(), sums.unit) == units.end();
    });
    for (std::size_t k = 0; k < leafCount; ++k) {
        if (!memo.changed[k]) continue;
        memo.rootLeaves[k] = rootLeaves[k];
        const std::size_t place = memo.leafPlaces[k];
        std::shared_ptr<TSeats> read = std::exchange(memo.leafCopies[k], place == NoPlace ? nullptr : copies_[place]);
        Spare(std::move(read));
    }
}

void TPollData::TallyInto(const TPoliticalUnit* unit, const std::vector<const TPoliticalUnit*>& parts,
                          const std::function<void(TSeats&)>& tally)
{
    const std::size_t place = PlaceOf(unit);
    if (place == NoPlace) return;
    std::vector<std::shared_ptr<TSeats>> read;
    read.reserve(parts.size());
    // A part whose copy is the unit's own would be read as it is written: no memory then.
    bool apart = true;
    for (const TPoliticalUnit* part : parts) {
        const std::size_t k = PlaceOf(part);
        if (k == place) apart = false;
        read.push_back(k == NoPlace ? nullptr : copies_[k]);
    }
    // The memory holds every copy it names, so none of them has been written since.
    if (const TTallyMemo* memo = tallyMemo_.get();
        apart && memo && memo->unit == unit && copies_[place] == memo->before && memo->parts == read) {
        Spare(std::exchange(copies_[place], memo->after));
        CopyReplaced(place);
        return;
    }
    std::shared_ptr<TSeats> before = copies_[place];
    tally(*Own(place, true));
    if (apart && copies_[place] != before)
        tallyMemo_.reset(new TTallyMemo{unit, std::move(before), std::move(read), copies_[place]});
    else
        tallyMemo_.reset();
}

namespace {

std::size_t SlotOf(const TPoliticalUnit* unit, std::size_t mask)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(unit);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

}  // namespace

std::size_t TPollData::KnownPlace(const TPoliticalUnit* unit) const
{
    if (byUnitMade_ != placesForgotten_ || byUnit_.empty()) return NoPlace;
    const std::size_t mask = byUnit_.size() - 1;
    for (std::size_t k = SlotOf(unit, mask);; k = (k + 1) & mask) {
        const TUnitPlace& entry = byUnit_[k];
        if (entry.made != placesForgotten_) return NoPlace;
        if (entry.unit == unit) return entry.place;
    }
}

void TPollData::KeepPlace(const TPoliticalUnit* unit, std::size_t place) const
{
    if (byUnitMade_ != placesForgotten_) {
        byUnitMade_ = placesForgotten_;
        byUnitCount_ = 0;
    }
    // At most half full, so every search ends at an empty entry.
    if (2 * (byUnitCount_ + 1) > byUnit_.size()) {
        std::vector<TUnitPlace> kept;
        for (const TUnitPlace& entry : byUnit_)
            if (entry.made == placesForgotten_) kept.push_back(entry);
        std::size_t size = 64;
        while (size < 4 * (byUnitCount_ + 1)) size *= 2;
        byUnit_.assign(size, TUnitPlace{});
        byUnitCount_ = 0;
        for (const TUnitPlace& entry : kept) KeepPlace(entry.unit, entry.place);
    }
    const std::size_t mask = byUnit_.size() - 1;
    for (std::size_t k = SlotOf(unit, mask);; k = (k + 1) & mask) {
        TUnitPlace& entry = byUnit_[k];
        if (entry.made != placesForgotten_) {
            entry = TUnitPlace{unit, place, placesForgotten_};
            ++byUnitCount_;
            return;
        }
        if (entry.unit == unit) {
            entry.place = place;
            return;
        }
    }
}

std::size_t TPollData::PlaceOf(const TPoliticalUnit* unit) const
{
    if (copies_.empty()) return NoPlace;
    if (!unit) return copies_.size() - 1;
    // The place kept for the unit, its copy still of the unit itself: most look-ups end here.
    if (byUnitMade_ == placesForgotten_ && !byUnit_.empty()) {
        const std::size_t mask = byUnit_.size() - 1;
        for (std::size_t k = SlotOf(unit, mask);; k = (k + 1) & mask) {
            const TUnitPlace& entry = byUnit_[k];
            if (entry.made != placesForgotten_) break;
            if (entry.unit != unit) continue;
            if (entry.place < copies_.size() && UnitOf(*copies_[entry.place]) == unit) return entry.place;
            break;
        }
    }
    // The search, out of line: the look-up above stays short.
    const auto search = [this, unit]() __attribute__((noinline)) -> std::size_t {
        const auto nameOf = [](const TSeats& copy) -> const std::string& {
            const TPoliticalUnit* of = UnitOf(copy);
            return of ? of->name : copy.unitName;
        };
        // Places change only with the copies as a whole, which forgets them. A copy written since
        // may have changed its race: it must still be of a unit of that name (its own unit is one).
        const auto holds = [&](std::size_t k) {
            if (k >= copies_.size()) return false;
            const TSeats& seats = *copies_[k];
            return UnitOf(seats) == unit || nameOf(seats) == unit->name;
        };
        if (const std::size_t known = KnownPlace(unit); known != NoPlace && holds(known)) return known;
        const auto fromIndex = [&]() -> std::size_t {
            const auto found = index_.find(unit->name);
            if (found == index_.end() || !holds(found->second)) return NoPlace;
            KeepPlace(unit, found->second);
            return found->second;
        };
        if (const std::size_t k = fromIndex(); k != NoPlace) return k;
        ForgetPlaces();
        for (std::size_t k = 0; k < copies_.size(); ++k) index_.emplace(nameOf(*copies_[k]), k);
        return fromIndex();
    };
    return search();
}

const TSeats* TPollData::FindSeats(const TPoliticalUnit* unit) const
{
    const std::size_t k = PlaceOf(unit);
    return k == NoPlace ? nullptr : copies_[k].get();
}

const TPercentages* TPollData::GetPercentages(const TPoliticalUnit* unit) const
{
    const TSeats* copy = FindSeats(unit);
    return copy ? copy->figures.get() : nullptr;
}

double TPollData::GetShare(const TLeader* candidate, const TPoliticalUnit* unit, int column, int decimals) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetShare(candidate, column, decimals) : 0.0;
}

double TPollData::GetPartyShare(const TParty* party, const TPoliticalUnit* unit, int column, int decimals) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetPartyShare(party, column, decimals) : 0.0;
}

double TPollData::GetUndecidedTotal(const TPoliticalUnit* unit) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->computedUndecided.Sum() : 0.0;
}

double TPollData::GetUndecidedShare(const TPoliticalUnit* unit, int decimals) const
{
    const TPercentages* figures = GetPercentages(unit);
    if (!figures || figures->columnSum == 0.0) return 0.0;
    const double share = GetUndecidedTotal(unit) / figures->columnSum * 100.0;
    return decimals >= 0 ? RoundToDecimals(share, decimals) : share;
}

TLeader* TPollData::GetCandidateAtRank(const TPoliticalUnit* unit) const { return GetCandidateAtRankN(1, unit); }

TLeader* TPollData::GetCandidateAtRankN(int rank, const TPoliticalUnit* unit) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetCandidateAtRank(rank) : nullptr;
}

TParty* TPollData::GetPartyAtRank(int rank, const TPoliticalUnit* unit) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetPartyAtRank(rank) : nullptr;
}

TLeader* TPollData::GetBestRival(const TPoliticalUnit* unit, const TLeader* candidate) const
{
    const TPercentages* figures = GetPercentages(unit);
    if (!candidate && owner) candidate = owner->candidate.get();
    if (!figures || !candidate) return nullptr;
    return figures->GetBestRival(candidate, -1);
}

double TPollData::GetLeadOverRival(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetHowMuchAhead(candidate, -1) : 0.0;
}

double TPollData::GetPartyLeadOverRival(const TParty* party, const TPoliticalUnit* unit) const
{
    const TPercentages* figures = GetPercentages(unit);
    return figures ? figures->GetPartyHowMuchAhead(party, -1) : 0.0;
}

int TPollData::GetSeatsInUnit(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    const TSeats* copy = FindSeats(unit);
    if (!copy) return 0;
    return candidate ? copy->GetSeats(candidate) : copy->seatTotal;
}

int TPollData::GetPartySeatsInUnit(const TParty* party, const TPoliticalUnit* unit) const
{
    if (!party) return 0;
    int sum = 0;
    for (const TLeader* leader : party->candidates) sum += GetSeatsInUnit(leader, unit);
    return sum;
}

TMarginClass TPollData::GetPollMargin(const TPoliticalUnit* unit, TPollView view, std::string* text) const
{
    const std::size_t place = PlaceOf(unit);
    if (place == NoPlace) return TMarginClass::Tie;
    const TSeats* copy = copies_[place].get();
    const TPercentages& figures = *copy->figures;
    if (view == TPollView::Primaries) {
        // The copy keeps the margin as last read, and saves it: a new one is stored, in a copy of
        // this poll's own (one shared with the history keeps the margin it had).
        TMarginClass marginClass = figures.marginClass;
        std::string marginText = figures.marginText;
        figures.DescribeMargin(marginClass, marginText);
        if (marginClass != figures.marginClass || marginText != figures.marginText) {
            TPercentages& own = *const_cast<TPollData*>(this)->Own(place, true)->figures;
            own.marginClass = marginClass;
            own.marginText = marginText;
        }
        if (text) *text = std::move(marginText);
        return marginClass;
    }
    const TParty* first = figures.GetPartyAtRank(1);
    const TParty* second = figures.GetPartyAtRank(2);
    const double lead = (first ? figures.GetPartyShare(first, vcTotal, -1) : 0.0) -
                        (second ? figures.GetPartyShare(second, vcTotal, -1) : 0.0);
    const TGameXml* g = game ? game : figures.Game();
    TMarginClass marginClass = TMarginClass::Tie;
    std::string marginText;
    if (g)
        DescribeRace(g->settings, lead, first ? first->nameNoun : std::string(),
                     second ? second->nameNoun : std::string(), marginClass, marginText, IsCounted(*copy));
    if (text) *text = marginText;
    return marginClass;
}

bool TPollData::IsTossUp(const TPoliticalUnit* unit, TPollView view, std::string* text) const
{
    return GetPollMargin(unit, view, text) == TMarginClass::Tie;
}

TColor TPollData::GetMarginColour(TMarginClass marginClass, const TParty* party, const TLeader* candidate) const
{
    if (marginClass == TMarginClass::Tie) return 0xFFFFFF;
    const int light = candidate ? candidate->lightColour : party ? party->lightColour : 0;
    const int dark = candidate ? candidate->darkColour : party ? party->darkColour : 0;
    const int medium = candidate ? candidate->mediumColour : party ? party->mediumColour : 0;
    if (marginClass == TMarginClass::Edge) return static_cast<TColor>(light);
    if (marginClass == TMarginClass::Country) return static_cast<TColor>(dark);
    return static_cast<TColor>(medium);
}

void TPollData::ListLeadersBySeats(std::vector<TLeader*>& list, const TPoliticalUnit* unit) const
{
    const TSeats* copy = FindSeats(unit);
    if (!copy) return;
    int most = 0;
    for (int k = 0; k < copy->seats.Count; ++k) most = std::max(most, copy->seats.GetNumber(k));
    for (int k = 0; k < copy->seats.Count; ++k)
        if (copy->seats.GetNumber(k) == most) list.push_back(copy->GetCandidateAt(k));
}

namespace {

/** The seats a unit's seats are counted over: its leaves, or the unit itself when it has none. */
const std::vector<TPoliticalUnit*>& SeatsOf(TPoliticalUnit* unit, std::vector<TPoliticalUnit*>& alone)
{
    if (!unit->subUnits.empty()) return unit->LeafUnits();
    alone.assign(1, unit);
    return alone;
}

}  // namespace

int TPollData::CountSeatsWon(const TLeader* candidate, TPoliticalUnit* unit, TMarginClass marginClass, bool orBetter,
                             bool countedOnly) const
{
    if (!unit) return 0;
    int sum = 0;
    std::vector<TPoliticalUnit*> alone;
    for (const TPoliticalUnit* leaf : SeatsOf(unit, alone)) {
        const TSeats* copy = FindSeats(leaf);
        if (!copy) continue;
        if (countedOnly && !IsCounted(*copy)) continue;
        if (copy->method == TSeatMethod::FirstPastThePost) {
            // The candidates' margin, which the primaries view reads.
            const TMarginClass k2 = GetPollMargin(leaf, TPollView::Primaries, nullptr);
            const TLeader* leader = GetCandidateAtRankN(1, leaf);
            if (marginClass != TMarginClass::Tie) {
                if (leader == candidate && (k2 == marginClass || (orBetter && k2 > marginClass))) sum += copy->seatTotal;
            } else if (k2 == TMarginClass::Tie) {
                sum += copy->seatTotal;
            }
        } else if (copy->method == TSeatMethod::Proportional) {
            if (marginClass == TMarginClass::Edge) sum += copy->GetSeats(candidate);
        }
    }
    return sum;
}

int TPollData::CountSeatsLed(const TParty* party, TPoliticalUnit* unit, TMarginClass marginClass, bool orBetter) const
{
    return TSeatTally(this, unit).CountLed(party, marginClass, orBetter);
}

TSeatTally::TSeatTally(const TPollData* poll, TPoliticalUnit* region)
{
    if (!poll || !region) return;
    std::vector<TPoliticalUnit*> alone;
    const std::vector<TPoliticalUnit*>& seats = SeatsOf(region, alone);
    leaves_.reserve(seats.size());
    for (const TPoliticalUnit* leaf : seats) {
        const TSeats* copy = poll->FindSeats(leaf);
        if (!copy) continue;
        TLeaf entry{poll->GetPartyAtRank(1, leaf), poll->GetPollMargin(leaf, TPollView::General, nullptr),
                    copy->seatTotal};
        if (copy->method == TSeatMethod::Proportional) {
            // The seat's own allocation at these figures: each party holds its candidates' seats.
            entry.proportional = true;
            entry.first = shares_.size();
            for (int s = 0; s < copy->seats.Count; ++s) {
                const auto* leader = static_cast<const TLeader*>(copy->seats.GetObject(s));
                const TParty* party = leader ? leader->party : nullptr;
                const int held = copy->seats.GetNumber(s);
                if (!party || held == 0) continue;
                auto at = std::find_if(shares_.begin() + static_cast<std::ptrdiff_t>(entry.first), shares_.end(),
                                       [&](const auto& share) { return share.first == party; });
                if (at == shares_.end()) shares_.emplace_back(party, held);
                else at->second += held;
            }
            entry.last = shares_.size();
        }
        leaves_.push_back(entry);
    }
}

int TSeatTally::CountLed(const TParty* party, TMarginClass marginClass, bool orBetter) const
{
    int sum = 0;
    for (const TLeaf& leaf : leaves_) {
        if (leaf.proportional) {
            // Shared seats are never tied; they count as the narrowest lead, as a candidate's do.
            if (marginClass != TMarginClass::Edge) continue;
            for (std::size_t k = leaf.first; k < leaf.last; ++k)
                if (shares_[k].first == party) sum += shares_[k].second;
        } else if (marginClass == TMarginClass::Tie) {
            if (leaf.marginClass == TMarginClass::Tie) sum += leaf.seats;
        } else if (leaf.leader == party &&
                   (leaf.marginClass == marginClass || (orBetter && leaf.marginClass > marginClass))) {
            sum += leaf.seats;
        }
    }
    return sum;
}

int TPollData::GetDeclaredSeats(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    if (unit) {
        const TSeats* copy = FindSeats(unit);
        if (!copy || !IsCounted(*copy)) return 0;
        return candidate ? copy->GetSeats(candidate) : copy->seatTotal;
    }
    int sum = 0;
    for (const auto& copy : copies_) {
        const TPoliticalUnit* of = UnitOf(*copy);
        if (!IsCounted(*copy) || !of || of->kind == TUnitKind::Aggregate) continue;
        sum += candidate ? copy->GetSeats(candidate) : copy->seatTotal;
    }
    return sum;
}

TParty* TPollData::GetPartyAtSeatRank(int rank, TPoliticalUnit* unit) const
{
    const TParties* parties = game ? game->parties.get() : nullptr;
    if (!parties) return nullptr;
    TNumberList<int> ranking;
    for (const auto& party : parties->parties)
        ranking.Add(CountSeatsLed(party.get(), unit, TMarginClass::Edge, true), party.get());
    ranking.Sort(TSortDirection::Descending);
    return static_cast<TParty*>(ranking.GetObject(rank - 1));
}

void TPollData::ListPartiesWithMostSeats(std::vector<TParty*>& list, TPoliticalUnit* unit) const
{
    const TParties* parties = game ? game->parties.get() : nullptr;
    if (!parties) return;
    std::vector<int> counts;
    int most = 0;
    for (const auto& party : parties->parties) {
        counts.push_back(CountSeatsLed(party.get(), unit, TMarginClass::Edge, true));
        most = std::max(most, counts.back());
    }
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] == most) list.push_back(parties->parties[k].get());
}

namespace {

/** A day count: from none to as many days as the calendar holds. */
constexpr TRange DayCountRange{0, DateRange.high - DateRange.low};

template <typename Copies>
void SavePoll(TStringList& lines, bool hasCopies, const Copies& copies, int daysSincePoll)
{
    TLineWriter out(lines);
    if (!hasCopies) {
        out.Text(NullReference);
    } else {
        out.Int(static_cast<std::int64_t>(copies.size()));
        for (const auto& copy : copies) copy->Save(lines);
    }
    out.Int(daysSincePoll);
}

/** The list whose polls are taken on this thread, and where to. */
thread_local const TStringList* takenFrom = nullptr;
thread_local TTakenPolls* takenInto = nullptr;

}  // namespace

TPollsTakenFrom::TPollsTakenFrom(const TStringList& lines, TTakenPolls& into)
    : before_(takenFrom), beforeInto_(takenInto)
{
    takenFrom = &lines;
    takenInto = &into;
}

TPollsTakenFrom::~TPollsTakenFrom()
{
    takenFrom = before_;
    takenInto = beforeInto_;
}

std::string TTakenPolls::Splice(std::string_view text, std::string&& room) const
{
    TStringList out;
    out.KeepOnlyText(std::move(room));
    // The text between two polls goes in as one piece: Append ends it with the "\n" it had.
    const auto piece = [&](std::size_t from, std::size_t to) {
        if (to > from) out.Append(text.substr(from, to - from - 1));
    };
    std::size_t at = 0;
    int line = 0;
    for (const auto& [place, poll] : polls) {
        std::size_t to = at;
        for (; line < place; ++line) {
            to = text.find('\n', to);
            if (to == std::string_view::npos) throw EListError("a taken poll's line is past the text");
            ++to;
        }
        piece(at, to);
        at = to;
        poll.Save(out);
    }
    piece(at, text.size());
    return out.TakeText();
}

void TPollData::Save(TStringList& lines) const
{
    if (takenFrom == &lines && takenInto) {
        takenInto->polls.emplace_back(lines.Count(), TakeSave());
        return;
    }
    SavePoll(lines, hasCopies, copies_, daysSincePoll);
}

TPollSave TPollData::TakeSave() const
{
    TPollSave save;
    save.hasCopies = hasCopies;
    save.daysSincePoll = daysSincePoll;
    // Only what Save writes is held: without copies it writes none of them.
    if (hasCopies) save.copies.assign(copies_.begin(), copies_.end());
    return save;
}

void TPollSave::Save(TStringList& lines) const { SavePoll(lines, hasCopies, copies, daysSincePoll); }

int TPollData::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    copies_.clear();
    ForgetPlaces();
    hasCopies = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasCopies = true;
        for (int k = 0; k < count; ++k) {
            auto copy = std::make_shared<TSeats>(nullptr);
            in.Nested([&](const TStringList& l, int at) { return copy->Load(l, at, nullptr, parties, nullptr); });
            copies_.push_back(std::move(copy));
        }
    }
    in.SetField("daysSincePoll");
    daysSincePoll = in.Int(DayCountRange);
    in.SetField(nullptr);
    return in.Index();
}

namespace {

/**
 * Every unit under its name, the first in the order TPoliticalUnit::FindUnit searches (a unit,
 * its direct sub-units, then each sub-unit's own search), so a look-up gives what FindUnit gives.
 */
void IndexUnits(TPoliticalUnit& unit, std::unordered_map<std::string_view, TPoliticalUnit*>& index)
{
    index.emplace(unit.name, &unit);
    for (const auto& sub : unit.subUnits) index.emplace(sub->name, sub.get());
    for (const auto& sub : unit.subUnits) IndexUnits(*sub, index);
}

}  // namespace

void TPollData::Relink(TPoliticalUnit* root, const TParties* parties)
{
    if (!root) return;
    // One index for all the copies: a search of the whole tree per copy is quadratic in units.
    std::unordered_map<std::string_view, TPoliticalUnit*> units;
    units.reserve(copies_.size() * 2);
    IndexUnits(*root, units);
    for (std::size_t k = 0; k < copies_.size(); ++k) {
        if (copies_[k]->race) continue;
        const auto found = units.find(copies_[k]->unitName);
        Own(k, true)->RelinkTo(root, found == units.end() ? nullptr : found->second, parties);
    }
    ForgetPlaces();
}
