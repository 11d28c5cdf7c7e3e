/** @file A race's figures: votes added and summed, the preference count, shares, ranks, leads, margins, ties and saved lines. */
#include "data/entities/percentages.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/saved_keys.h"
#include "data/entities/seats.h"
#include "data/game/game_settings.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace {

int AddTo(TNumberList<double>& list, void* candidate, double amount)
{
    const int k = list.IndexOfObject(candidate);
    if (k >= 0) {
        list.SetNumber(k, list.GetNumber(k) + amount);
        return k;
    }
    return list.Add(amount, candidate);
}

/**
 * AddTo for a list that AddTo alone has built, so that it holds each candidate once at most: a
 * candidate found at the hinted place is then the one a search from the start would find. Lists
 * added to each other mostly hold the same candidates in the same order, so the hint is their place.
 */
int AddToDistinct(TNumberList<double>& list, int hint, void* candidate, double amount)
{
    if (hint < list.Count && list.HasObjects() && list.GetObject(hint) == candidate) {
        list.SetNumber(hint, list.GetNumber(hint) + amount);
        return hint;
    }
    return AddTo(list, candidate, amount);
}

double ValueOf(const TNumberList<double>& list, const void* candidate)
{
    // A share is read thousands of times a day: the first entry of the candidate, from the storage.
    if (!list.HasObjects()) return 0.0;
    for (const auto& entry : list.Entries())
        if (entry.object == candidate) return entry.number;
    return 0.0;
}

/** The lists copied here are always two different ones: an empty one clears the other. */
inline void CopyList(TNumberList<double>& to, const TNumberList<double>& from) { to.Assign(from); }

bool OutOfRace(const TLeader* leader) { return leader && leader->player && leader->player->outOfRace; }

}  // namespace

TPercentages::TPercentages(const TPercentages& other) : mode(other.mode), owner(other.owner) { Assign(other); }

TGameXml* TPercentages::Game() const
{
    if (!owner || !owner->race || !owner->race->unit) return nullptr;
    return owner->race->unit->game;
}

inline const TNumberList<double>* TPercentages::Computed(int column) const
{
    switch (column) {
    case vcCommitted: return &computedCommitted;
    case vcLeaning: return &computedLeaning;
    case vcUndecided: return &computedUndecided;
    case vcTotal: return &computedTotal;
    default: return nullptr;
    }
}

TNumberList<double>* TPercentages::Computed(int column)
{
    return const_cast<TNumberList<double>*>(std::as_const(*this).Computed(column));
}

void TPercentages::ClearCaches() const
{
    rankCache_.Clear();
    rankCacheBuilt_ = false;
    partyCache_.Clear();
    partyCacheBuilt_ = false;
}

void TPercentages::UpdateColumnSum()
{
    // The voters in the lists, added in extended precision and rounded once: added in doubles,
    // the order they come in shows in the last digit, and whole numbers of voters that the count
    // moves about in fractions come out a fraction off (8100.000000000001).
    long double sum = 0.0L;
    for (const auto& entry : rawCommitted.Entries()) sum += entry.number;
    for (const auto& entry : rawUndecided.Entries()) sum += entry.number;
    for (const auto& entry : rawLeaning.Entries()) sum += entry.number;
    columnSum = static_cast<double>(sum);
}

int TPercentages::AddVotes(double amount, TLeader* candidate, int column, bool raw, int /*decimals*/, bool recompute)
{
    TNumberList<double>& committed = raw ? rawCommitted : computedCommitted;
    TNumberList<double>& leaning = raw ? rawLeaning : computedLeaning;
    TNumberList<double>& undecided = raw ? rawUndecided : computedUndecided;
    TNumberList<double>& total = raw ? rawTotal : computedTotal;
    int result = -1;
    if (column == vcCommitted || column == vcLeaning) {
        result = AddTo(column == vcCommitted ? committed : leaning, candidate, amount);
        AddTo(total, candidate, amount);
    } else if (column == vcUndecided) {
        result = AddTo(undecided, candidate, amount);
    } else {
        return -1;
    }
    if (raw) UpdateColumnSum();
    ClearCaches();
    if (recompute) Recompute(mode);
    return result;
}

void TPercentages::AddRawColumns(TLeader* candidate, const double (&amounts)[3])
{
    AddTo(rawCommitted, candidate, amounts[vcCommitted]);
    AddTo(rawTotal, candidate, amounts[vcCommitted]);
    AddTo(rawLeaning, candidate, amounts[vcLeaning]);
    AddTo(rawTotal, candidate, amounts[vcLeaning]);
    AddTo(rawUndecided, candidate, amounts[vcUndecided]);
    // The column sum is worked out afresh from the lists, so once after the three is the same.
    UpdateColumnSum();
    ClearCaches();
}

void TPercentages::AddRawColumnsToSum(TLeader* candidate, const double (&amounts)[3])
{
    // A sum built by these adds alone holds its candidates in the same order in all four raw
    // lists, each once, so the committed list's place is the candidate's place in every list.
    const int k = rawCommitted.IndexOfObject(candidate);
    const bool parallel = k >= 0 && rawTotal.Count == rawCommitted.Count && rawLeaning.Count == rawCommitted.Count &&
                          rawUndecided.Count == rawCommitted.Count && rawTotal.GetObject(k) == candidate &&
                          rawLeaning.GetObject(k) == candidate && rawUndecided.GetObject(k) == candidate;
    if (!parallel) {
        AddTo(rawCommitted, candidate, amounts[vcCommitted]);
        AddTo(rawTotal, candidate, amounts[vcCommitted]);
        AddTo(rawLeaning, candidate, amounts[vcLeaning]);
        AddTo(rawTotal, candidate, amounts[vcLeaning]);
        AddTo(rawUndecided, candidate, amounts[vcUndecided]);
        return;
    }
    rawCommitted.SetNumber(k, rawCommitted.GetNumber(k) + amounts[vcCommitted]);
    rawTotal.SetNumber(k, rawTotal.GetNumber(k) + amounts[vcCommitted] + amounts[vcLeaning]);
    rawLeaning.SetNumber(k, rawLeaning.GetNumber(k) + amounts[vcLeaning]);
    rawUndecided.SetNumber(k, rawUndecided.GetNumber(k) + amounts[vcUndecided]);
}

void TPercentages::FinishSum()
{
    UpdateColumnSum();
    ClearCaches();
}

namespace {

/** Whether CopyList would leave these two lists differing only in their first Count entries. */
bool SameShape(const TNumberList<double>& to, const TNumberList<double>& from)
{
    return to.Count == from.Count && to.Capacity == from.Capacity && to.Sorted == from.Sorted &&
           to.Direction == from.Direction && to.HasObjects() == from.HasObjects();
}

}  // namespace

void TPercentages::WriteRawRowsInPlace(const double (*rows)[3], int n)
{
    auto* committed = rawCommitted.EntriesForWriting().data();
    auto* total = rawTotal.EntriesForWriting().data();
    auto* leaning = rawLeaning.EntriesForWriting().data();
    auto* undecided = rawUndecided.EntriesForWriting().data();
    // A seat's computed lists copy the raw ones every day: where a copy would change only the
    // entries, they are written beside the raw ones (n > 0, so a copy writes n entries).
    const bool copyHere = mode != TFiguresMode::Preferential && n > 0 && SameShape(computedCommitted, rawCommitted) &&
                          SameShape(computedTotal, rawTotal) && SameShape(computedLeaning, rawLeaning) &&
                          SameShape(computedUndecided, rawUndecided);
    // The total is the committed amount plus the leaning one, as the column adds make it.
    for (int j = 0; j < n; ++j) {
        committed[j].number = rows[j][vcCommitted];
        total[j].number = rows[j][vcCommitted] + rows[j][vcLeaning];
        leaning[j].number = rows[j][vcLeaning];
        undecided[j].number = rows[j][vcUndecided];
    }
    if (copyHere) {
        auto* committedCopy = computedCommitted.EntriesForWriting().data();
        auto* totalCopy = computedTotal.EntriesForWriting().data();
        auto* leaningCopy = computedLeaning.EntriesForWriting().data();
        auto* undecidedCopy = computedUndecided.EntriesForWriting().data();
        for (int j = 0; j < n; ++j) {
            committedCopy[j] = committed[j];
            totalCopy[j] = total[j];
            leaningCopy[j] = leaning[j];
            undecidedCopy[j] = undecided[j];
        }
    }
    // UpdateColumnSum's sum, list by list in its order, from the numbers just written.
    long double sum = 0.0L;
    for (int j = 0; j < n; ++j) sum += rows[j][vcCommitted];
    for (int j = 0; j < n; ++j) sum += rows[j][vcUndecided];
    for (int j = 0; j < n; ++j) sum += rows[j][vcLeaning];
    columnSum = static_cast<double>(sum);
    ClearCaches();
    if (!copyHere) Recompute(mode);
}

void TPercentages::AppendRawColumns(TLeader* candidate, const double (&amounts)[3])
{
    // What AddTo does for a candidate it does not find: each list gets one new entry, and the
    // total's is the committed amount plus the leaning one.
    rawCommitted.Add(amounts[vcCommitted], candidate);
    const int total = rawTotal.Add(amounts[vcCommitted], candidate);
    rawLeaning.Add(amounts[vcLeaning], candidate);
    rawTotal.SetNumber(total, rawTotal.GetNumber(total) + amounts[vcLeaning]);
    rawUndecided.Add(amounts[vcUndecided], candidate);
}

void TPercentages::Recompute(TFiguresMode newMode)
{
    mode = newMode;
    ClearCaches();
    if (mode != TFiguresMode::Preferential) {
        CopyList(computedTotal, rawTotal);
        CopyList(computedUndecided, rawUndecided);
        CopyList(computedLeaning, rawLeaning);
        CopyList(computedCommitted, rawCommitted);
        return;
    }
    computedTotal.Clear();
    computedUndecided.Clear();
    computedLeaning.Clear();
    computedCommitted.Clear();
    // The running totals' storage is kept from one recomputation to the next (a night recomputes
    // every reporting seat each tick); nothing below recomputes, so one list serves them all.
    thread_local TNumberList<double> running;
    running.Clear();
    double undecidedPool = 0.0;
    for (int k = 0; k < rawTotal.Count; ++k) {
        auto* candidate = static_cast<TLeader*>(rawTotal.GetObject(k));
        // Looked up by candidate: the raw lists are parallel, but a list may lack a candidate's column.
        const double t = ValueOf(rawLeaning, candidate) + ValueOf(rawCommitted, candidate);
        undecidedPool += ValueOf(rawUndecided, candidate);
        if (t > 0.0) running.Add(t, candidate);
    }
    const double s0 = running.Sum();
    // Each candidate's place in the game's flow table is taken once for the whole recount.
    const TGameSettings* settings = SettingsOf(Game());
    const TVoterFlows* flows = settings ? &settings->voterFlows : nullptr;
    thread_local std::vector<std::pair<const TLeader*, int>> places;
    places.clear();
    auto placeOf = [&](const TLeader* candidate) {
        for (const auto& [who, place] : places)
            if (who == candidate) return place;
        const int place = flows->PlaceOf(candidate && candidate->party ? std::string_view(candidate->party->id)
                                                                       : std::string_view());
        places.emplace_back(candidate, place);
        return place;
    };
    auto passOn = [&](TLeader* to, double amount, int column) {
        AddVotes(amount, to, column, false, -1, false);
        const int k = running.IndexOfObject(to);
        running.SetNumber(k, running.GetNumber(k) + amount);
    };
    while (running.Count > 2) {
        running.Sort(TSortDirection::Descending);
        const int last = running.Count - 1;
        auto* eliminated = static_cast<TLeader*>(running.GetObject(last));
        running.Delete(last);
        // What it had received goes out of its figures: those votes are counted with the finalists
        // (passed on now, or spread as exhausted at the end), and a vote is counted once.
        for (auto* list : {&computedTotal, &computedCommitted, &computedLeaning}) {
            const int k = list->IndexOfObject(eliminated);
            if (k >= 0) list->Delete(k);
        }
        const double committed = ValueOf(rawCommitted, eliminated);
        const double leaning = ValueOf(rawLeaning, eliminated);
        const int giving = flows ? placeOf(eliminated) : -1;
        for (int k = 0; k < running.Count; ++k) {
            auto* candidate = static_cast<TLeader*>(running.GetObject(k));
            const double flow = flows ? flows->At(giving, placeOf(candidate)) : 0.0;
            passOn(candidate, committed * flow * 0.01, vcCommitted);
            passOn(candidate, leaning * flow * 0.01, vcLeaning);
        }
    }
    running.Sort(TSortDirection::Descending);
    for (int k = 0; k < running.Count; ++k) {
        auto* candidate = static_cast<TLeader*>(running.GetObject(k));
        AddVotes(ValueOf(rawCommitted, candidate), candidate, vcCommitted, false, -1, false);
        AddVotes(ValueOf(rawLeaning, candidate), candidate, vcLeaning, false, -1, false);
    }
    const double t = running.Sum();
    const double exhausted = s0 - t;
    if (t > 0.0) {
        for (int k = 0; k < running.Count; ++k) {
            auto* candidate = static_cast<TLeader*>(running.GetObject(k));
            const double r = running.GetNumber(k);
            AddVotes(r / t * 100.0 * undecidedPool * 0.01, candidate, vcLeaning, false, -1, false);
            if (exhausted != 0.0) AddVotes(r / t * 100.0 * exhausted * 0.01, candidate, vcLeaning, false, -1, false);
        }
    }
    ClearCaches();
}

void TPercentages::Clear()
{
    for (auto* list : {&computedTotal, &computedUndecided, &computedLeaning, &computedCommitted, &rawTotal,
                       &rawUndecided, &rawLeaning, &rawCommitted})
        list->Clear();
    ClearCaches();
    columnSum = 0.0;
}

void TPercentages::Assign(const TPercentages& other)
{
    if (&other == this) return;
    CopyList(computedTotal, other.computedTotal);
    CopyList(computedUndecided, other.computedUndecided);
    CopyList(computedLeaning, other.computedLeaning);
    CopyList(computedCommitted, other.computedCommitted);
    CopyList(rawTotal, other.rawTotal);
    CopyList(rawUndecided, other.rawUndecided);
    CopyList(rawLeaning, other.rawLeaning);
    CopyList(rawCommitted, other.rawCommitted);
    marginClass = other.marginClass;
    marginText = other.marginText;
    columnSum = other.columnSum;
    ClearCaches();
}

void TPercentages::AddFrom(const TPercentages& other)
{
    AddRawFrom(other);
    Recompute(mode);
}

bool TPercentages::RawListsLineUp() const
{
    // The usual case of a sum over units: the raw lists hold the same candidates, each once, in
    // the same order, and nothing has sorted them. In-place adds keep all of that, so a run of
    // sums checks it once.
    const int n = rawLeaning.Count;
    if (n == 0 || !rawLeaning.HasObjects()) return false;
    for (const TNumberList<double>* list : {&rawCommitted, &rawUndecided, &rawTotal})
        if (list->Count != n || !list->HasObjects()) return false;
    for (const TNumberList<double>* list : {&rawLeaning, &rawCommitted, &rawUndecided, &rawTotal})
        if (list->Sorted) return false;
    for (int k = 0; k < n; ++k) {
        const void* candidate = rawLeaning.GetObject(k);
        if (rawCommitted.GetObject(k) != candidate || rawUndecided.GetObject(k) != candidate ||
            rawTotal.GetObject(k) != candidate)
            return false;
        for (int j = 0; j < k; ++j)
            if (rawLeaning.GetObject(j) == candidate) return false;
    }
    return true;
}

bool TPercentages::RawListsMatch(const TPercentages& other) const
{
    const int n = rawLeaning.Count;
    if (other.rawLeaning.Count != n || other.rawCommitted.Count != n || other.rawUndecided.Count != n ||
        !other.rawLeaning.HasObjects() || !other.rawCommitted.HasObjects() || !other.rawUndecided.HasObjects())
        return false;
    if (n == 0) return true;
    // Read straight from the storage: a sum over the country matches hundreds of lists a day.
    // This one's leaning list holds objects, or the lists never line up.
    if (!rawLeaning.HasObjects()) {
        for (const TNumberList<double>* list : {&other.rawLeaning, &other.rawCommitted, &other.rawUndecided})
            for (const auto& entry : list->Entries())
                if (entry.object) return false;
        return true;
    }
    const auto* here = rawLeaning.Entries().data();
    const auto* leaning = other.rawLeaning.Entries().data();
    const auto* committed = other.rawCommitted.Entries().data();
    const auto* undecided = other.rawUndecided.Entries().data();
    for (int k = 0; k < n; ++k) {
        const void* candidate = here[k].object;
        if (leaning[k].object != candidate || committed[k].object != candidate || undecided[k].object != candidate)
            return false;
    }
    return true;
}

void TPercentages::AddRawInPlace(const TPercentages& other)
{
    // With the lists lined up (RawListsLineUp, RawListsMatch) the sums come out where, and as,
    // the general merge puts them: each list keeps its order, the column adds this unit's amount
    // before the other's, and the total sums leaning, other's leaning, committed, other's
    // committed, as the merge adds them up. Lined up, every list holds n entries.
    const int n = rawLeaning.Count;
    auto* leaningTo = rawLeaning.EntriesForWriting().data();
    auto* committedTo = rawCommitted.EntriesForWriting().data();
    auto* undecidedTo = rawUndecided.EntriesForWriting().data();
    auto* totalTo = rawTotal.EntriesForWriting().data();
    const auto* leaningFrom = other.rawLeaning.Entries().data();
    const auto* committedFrom = other.rawCommitted.Entries().data();
    const auto* undecidedFrom = other.rawUndecided.Entries().data();
    for (int k = 0; k < n; ++k) {
        const double leaning = leaningTo[k].number + leaningFrom[k].number;
        const double committed = committedTo[k].number;
        const double otherCommitted = committedFrom[k].number;
        leaningTo[k].number = leaning;
        committedTo[k].number = committed + otherCommitted;
        undecidedTo[k].number = undecidedTo[k].number + undecidedFrom[k].number;
        totalTo[k].number = leaning + committed + otherCommitted;
    }
}

void TPercentages::AddRawMerged(const TPercentages& other)
{
    // The raw sums, added candidate by candidate in the order a vote-by-vote sum takes (leaning,
    // then committed, then undecided; this unit's figures before the other's). The scratch lists
    // keep their storage, so a recount of the whole country allocates next to nothing here.
    thread_local TNumberList<double> leaning, committed, undecided, total;
    for (auto* list : {&leaning, &committed, &undecided, &total}) list->Clear();
    auto addAll = [](TNumberList<double>& to, TNumberList<double>* alsoTotal, const TNumberList<double>& from) {
        for (int k = 0; k < from.Count; ++k) {
            void* candidate = from.GetObject(k);
            // The scratch lists are cleared above and only ever added to here.
            AddToDistinct(to, k, candidate, from.GetNumber(k));
            if (alsoTotal) AddToDistinct(*alsoTotal, k, candidate, from.GetNumber(k));
        }
    };
    addAll(leaning, &total, rawLeaning);
    addAll(leaning, &total, other.rawLeaning);
    addAll(committed, &total, rawCommitted);
    addAll(committed, &total, other.rawCommitted);
    addAll(undecided, nullptr, rawUndecided);
    addAll(undecided, nullptr, other.rawUndecided);
    // The sums become the raw lists as copies would (an empty sum is a cleared list), and the
    // scratch lists take the old storage for the next call.
    rawTotal.Swap(total);
    rawUndecided.Swap(undecided);
    rawLeaning.Swap(leaning);
    rawCommitted.Swap(committed);
}

void TPercentages::AddRawFrom(const TPercentages& other)
{
    if (RawListsLineUp() && RawListsMatch(other)) AddRawInPlace(other);
    else AddRawMerged(other);
    UpdateColumnSum();
    marginClass = TMarginClass::Tie;
    marginText.clear();
    ClearCaches();
}

void TPercentages::AddRawFromEach(const std::vector<const TPercentages*>& parts)
{
    if (parts.empty()) return;
    // Only the lists carry from one sum to the next: the column sum, margin and caches are what
    // the last AddRawFrom would leave, so they are set once at the end.
    bool linedUp = false;
    for (const TPercentages* other : parts) {
        if (!linedUp) linedUp = RawListsLineUp();
        if (linedUp && RawListsMatch(*other)) {
            AddRawInPlace(*other);
        } else {
            AddRawMerged(*other);
            linedUp = false;
        }
    }
    // The parts' own sums added up, not the sums of the lists made from them: parts that each
    // hold a whole number of voters give a whole number here too.
    long double sum = 0.0L;
    for (const TPercentages* other : parts) sum += other->columnSum;
    columnSum = static_cast<double>(sum);
    marginClass = TMarginClass::Tie;
    marginText.clear();
    ClearCaches();
}

void TPercentages::AddRandomFluctuation(int bound)
{
    if (bound <= 0 || columnSum == 0.0) return;
    for (int k = 0; k < rawTotal.Count; ++k) rawTotal.SetNumber(k, 0.0);
    double runningSum = columnSum;
    for (auto* list : {&rawCommitted, &rawLeaning, &rawUndecided}) {
        for (int k = 0; k < list->Count; ++k) {
            const int step = random(bound - 1) + bound + 1;
            const double sign = random(2) != 0 ? -1.0 : 1.0;
            const double before = list->GetNumber(k);
            // A large error could push a figure below zero; none is ever negative.
            const double after = std::max(0.0, before + 0.01 * step * before * sign);
            list->SetNumber(k, after);
            runningSum += after - before;
        }
    }
    const bool rescale = runningSum > 0.0;
    const double factor = rescale ? columnSum / runningSum : 1.0;
    for (auto* list : {&rawCommitted, &rawLeaning, &rawUndecided})
        for (int k = 0; k < list->Count; ++k) list->SetNumber(k, list->GetNumber(k) * factor);
    if (RawListsLineUp()) {
        // Each candidate once, at one place in every list: the adds below find it there.
        auto* total = rawTotal.EntriesForWriting().data();
        const auto* committed = rawCommitted.Entries().data();
        const auto* leaning = rawLeaning.Entries().data();
        for (int k = 0; k < rawTotal.Count; ++k) total[k].number = (0.0 + committed[k].number) + leaning[k].number;
    } else {
        for (auto* list : {&rawCommitted, &rawLeaning})
            for (int k = 0; k < list->Count; ++k)
                AddTo(rawTotal, static_cast<TLeader*>(list->GetObject(k)), list->GetNumber(k));
    }
    if (!rescale) UpdateColumnSum();
    Recompute(mode);
}

double TPercentages::GetRawShare(const TLeader* candidate, int column) const
{
    const TNumberList<double>* list = Computed(column);
    return list ? ValueOf(*list, candidate) : 0.0;
}

double TPercentages::GetShare(const TLeader* candidate, int column, int decimals) const
{
    if (columnSum == 0.0) return 0.0;
    const TNumberList<double>* list = Computed(column);
    const double share = (list ? ValueOf(*list, candidate) : 0.0) / columnSum * 100.0;
    return decimals >= 0 && share > 0.0 ? RoundToDecimals(share, decimals) : share;
}

double TPercentages::SumPartyCandidates(const TParty* party, int column) const
{
    if (!party) return 0.0;
    double sum = 0.0;
    for (const TLeader* leader : party->candidates) sum += GetRawShare(leader, column);
    return sum;
}

double TPercentages::GetPartyShare(const TParty* party, int column, int decimals) const
{
    if (columnSum == 0.0) return 0.0;
    const double share = SumPartyCandidates(party, column) / columnSum * 100.0;
    return decimals >= 0 && share > 0.0 ? RoundToDecimals(share, decimals) : share;
}

int TPercentages::GetCandidateCount(int column) const
{
    const TNumberList<double>* list = Computed(column);
    return list ? list->Count : 0;
}

TLeader* TPercentages::GetCandidate(int index, int column) const
{
    const TNumberList<double>* list = Computed(column);
    return list ? static_cast<TLeader*>(list->GetObject(index)) : nullptr;
}

double TPercentages::GetValueAt(int index, int column) const
{
    const TNumberList<double>* list = Computed(column);
    return list && index >= 0 && index < list->Count ? list->GetNumber(index) : 0.0;
}

void TPercentages::BuildRankCache() const
{
    if (rankCacheBuilt_) return;
    rankCacheBuilt_ = true;
    // Every seat's ranks are wanted every day. Distinct figures have one descending order, which
    // any sort finds: an insertion sort, made while the list is copied, finds it in far fewer
    // steps than the list's own sort. Figures that are equal (or not numbers) are put in the
    // order the list's own sort gives them.
    CopyList(rankCache_, computedTotal);
    auto entries = rankCache_.EntriesForWriting();
    const auto from = computedTotal.Entries();
    bool distinct = true;
    for (std::size_t k = 1; k < from.size() && distinct; ++k) {
        const auto moving = from[k];
        std::size_t j = k;
        for (; j > 0 && entries[j - 1].number < moving.number; --j) entries[j] = entries[j - 1];
        entries[j] = moving;
        // Whatever it passed is smaller, so the one it stops at decides: equal, or not a number.
        distinct = j == 0 || entries[j - 1].number > moving.number;
    }
    if (distinct) {
        rankCache_.Sorted = true;
        rankCache_.Direction = TSortDirection::Descending;
        return;
    }
    CopyList(rankCache_, computedTotal);
    rankCache_.Sort(TSortDirection::Descending);
}

void TPercentages::BuildPartyCache() const
{
    if (partyCacheBuilt_) return;
    partyCache_.Clear();
    for (int k = 0; k < computedTotal.Count; ++k) {
        const auto* leader = static_cast<const TLeader*>(computedTotal.GetObject(k));
        if (!leader || !leader->party) continue;
        AddTo(partyCache_, leader->party, computedTotal.GetNumber(k));
    }
    partyCache_.Sort(TSortDirection::Descending);
    partyCacheBuilt_ = true;
}

TLeader* TPercentages::GetCandidateAtRank(int rank, int /*decimals*/) const
{
    BuildRankCache();
    return static_cast<TLeader*>(rankCache_.GetObject(rank - 1));
}

int TPercentages::GetRankedCount() const
{
    BuildRankCache();
    return rankCache_.Count;
}

TParty* TPercentages::GetPartyAtRank(int rank) const
{
    BuildPartyCache();
    return static_cast<TParty*>(partyCache_.GetObject(rank - 1));
}

double TPercentages::GetLeadOverNext(int rank, int decimals) const
{
    if (rank < 1 || rank > GetCandidateCount(vcTotal)) return 0.0;
    const TLeader* here = GetCandidateAtRank(rank);
    const TLeader* next = GetCandidateAtRank(rank + 1);
    return GetShare(here, vcTotal, decimals) - (next ? GetShare(next, vcTotal, decimals) : 0.0);
}

double TPercentages::GetPartyLeadOverNext(int rank, int decimals) const
{
    BuildPartyCache();
    if (rank < 1 || rank > partyCache_.Count) return 0.0;
    const TParty* here = GetPartyAtRank(rank);
    const TParty* next = GetPartyAtRank(rank + 1);
    return GetPartyShare(here, vcTotal, decimals) - (next ? GetPartyShare(next, vcTotal, decimals) : 0.0);
}

double TPercentages::GetHowMuchAhead(const TLeader* candidate, int decimals) const
{
    const TLeader* leader = GetCandidateAtRank(1);
    if (!leader) return 0.0;
    if (leader == candidate) return GetLeadOverNext(1, decimals);
    return GetShare(candidate, vcTotal, decimals) - GetShare(leader, vcTotal, decimals);
}

double TPercentages::GetPartyHowMuchAhead(const TParty* party, int decimals) const
{
    const TParty* first = GetPartyAtRank(1);
    if (!first) return 0.0;
    if (first == party) return std::trunc(GetPartyLeadOverNext(1, decimals));
    return std::trunc(GetPartyShare(party, vcTotal, decimals) - GetPartyShare(first, vcTotal, decimals));
}

TLeader* TPercentages::GetBestRival(const TLeader* candidate, int /*decimals*/) const
{
    const int start = GetCandidateAtRank(1) == candidate ? 2 : 1;
    for (int rank = start; rank <= GetRankedCount(); ++rank) {
        TLeader* rival = GetCandidateAtRank(rank);
        // The candidate is never its own rival (with the leader out, the walk would reach it).
        if (!rival || rival == candidate || OutOfRace(rival)) continue;
        return rival;
    }
    return nullptr;
}

void TPercentages::UpdateMargin() { DescribeMargin(marginClass, marginText); }

void TPercentages::DescribeMargin(TMarginClass& marginClassOut, std::string& marginTextOut) const
{
    const TLeader* first = GetCandidateAtRank(1);
    const TGameSettings* settings = SettingsOf(Game());
    if (!first || !settings) return;
    const TLeader* second = GetCandidateAtRank(2);
    const bool counted = owner && owner->race && owner->race->counted;
    DescribeRace(*settings, GetLeadOverNext(1, -1), first->lastname, second ? second->lastname : std::string(),
                 marginClassOut, marginTextOut, counted);
}

TMarginClass TPercentages::GetMarginClass()
{
    UpdateMargin();
    return marginClass;
}

std::string TPercentages::GetMarginText()
{
    UpdateMargin();
    return marginText;
}

namespace {

/**
 * The tie scan over a ranking: the candidates after the first whose share is within the margin
 * of the first's (equal to it, for the final count), the first put before them when there are
 * any. The scan ends at the first candidate in the race beyond the margin.
 */
template <typename ShareOf>
bool TiedAmong(std::span<const TNumberList<double>::TEntry> ranked, bool named, ShareOf shareOf, double margin,
               bool final, std::vector<TLeader*>& list)
{
    auto atRank = [&](int rank) { return named ? static_cast<TLeader*>(ranked[static_cast<std::size_t>(rank - 1)].object) : nullptr; };
    const int count = static_cast<int>(ranked.size());
    TLeader* leader = count > 0 ? atRank(1) : nullptr;
    if (!leader) return !list.empty();
    const double s1 = shareOf(0, leader);
    // The tied candidates go straight into the list; the leader goes before them when there are any.
    const std::size_t before = list.size();
    double lastDifference = 0.0;
    for (int rank = 2; rank <= count && lastDifference <= margin; ++rank) {
        TLeader* candidate = atRank(rank);
        if (!candidate || OutOfRace(candidate)) continue;
        const double difference = s1 - shareOf(rank - 1, candidate);
        lastDifference = difference;
        if (final ? difference == 0.0 : difference <= margin) list.push_back(candidate);
    }
    if (list.size() > before) list.insert(list.begin() + static_cast<std::ptrdiff_t>(before), leader);
    return !list.empty();
}

double TieMarginOf(const TGameSettings* settings) { return settings ? settings->tieMargin : 0; }

}  // namespace

bool TPercentages::FindTiedLeaders(std::vector<TLeader*>& list, bool final, int decimals) const
{
    // The ranks read straight from the rank list: every seat asks every day.
    BuildRankCache();
    if (rankCache_.Count == 0 || !rankCache_.HasObjects() || !rankCache_.GetObject(0)) return !list.empty();
    return TiedAmong(
        rankCache_.Entries(), true,
        [&](int, const TLeader* candidate) { return GetShare(candidate, vcTotal, decimals); },
        TieMarginOf(SettingsOf(Game())), final, list);
}

bool TPercentages::FindTiedLeadersOfDistinct(std::vector<TLeader*>& list, TLeader*& first) const
{
    // BuildRankCache's insertion sort, into a ranking of its own: seats' figures are ranked once
    // a day and nobody reads the kept ranks after.
    constexpr int MostRanked = 16;
    const auto from = computedTotal.Entries();
    const int n = static_cast<int>(from.size());
    if (n == 0 || n > MostRanked || !computedTotal.HasObjects()) return false;
    std::array<TNumberList<double>::TEntry, MostRanked> entries;
    entries[0] = from[0];
    for (int k = 1; k < n; ++k) {
        const auto moving = from[static_cast<std::size_t>(k)];
        int j = k;
        for (; j > 0 && entries[static_cast<std::size_t>(j - 1)].number < moving.number; --j)
            entries[static_cast<std::size_t>(j)] = entries[static_cast<std::size_t>(j - 1)];
        entries[static_cast<std::size_t>(j)] = moving;
        if (j > 0 && !(entries[static_cast<std::size_t>(j - 1)].number > moving.number)) return false;
    }
    first = static_cast<TLeader*>(entries[0].object);
    if (!first) return false;
    // Each candidate once: its share is its own entry's, as GetShare's look-up would find it.
    const auto shareOf = [&](int place, const TLeader*) {
        return columnSum == 0.0 ? 0.0 : entries[static_cast<std::size_t>(place)].number / columnSum * 100.0;
    };
    TiedAmong({entries.data(), static_cast<std::size_t>(n)}, true, shareOf, TieMarginOf(SettingsOf(Game())), false,
              list);
    return true;
}

double TPercentages::ReadVoterFlow(const std::string& givingParty, const std::string& receivingParty) const
{
    const TGameSettings* settings = SettingsOf(Game());
    return settings ? settings->voterFlows.Flow(givingParty, receivingParty) : 0.0;
}

namespace {

/** What a race's figures are read against: the parties, and the candidates found so far. */
struct TFiguresContext {
    const TParties* parties;
    std::vector<std::pair<std::string, TLeader*>>* found;
};
using TFiguresCursor = TContextCursor<TFiguresContext>;
using TFiguresField = TSavedField<TPercentages, TFiguresCursor>;

/** A candidate by name: the eight lists name the same few, so each name is looked up among the parties once. */
struct TFiguresCandidate : saved_keys::TCandidateName {
    static TLeader* Find(const TFiguresContext& c, const saved_keys::TKey& name)
    {
        if (!c.parties || !name) return nullptr;
        for (const auto& [known, leader] : *c.found)
            if (known == *name) return leader;
        TLeader* leader = c.parties->FindLeaderByName(*name);
        c.found->emplace_back(*name, leader);
        return leader;
    }
};

/** A figure rounded to a tenth as its magnitude, so a figure read back saves as the same text below zero too. */
struct TTenths {
    static void Write(TLineWriter& out, double value)
    {
        out.Float(value < 0.0 ? -RoundToDecimals(-value, 1) : RoundToDecimals(value, 1));
    }
};

template <TNumberList<double> TPercentages::*list>
constexpr TFiguresField FiguresList(const char* name)
{
    return TFiguresField::KeyedList<list, TFiguresCandidate, TTenths>(name, FigureSumRange);
}

constexpr TFiguresField FiguresFields[] = {
    FiguresList<&TPercentages::computedTotal>("computedTotal"),
    FiguresList<&TPercentages::computedUndecided>("computedUndecided"),
    FiguresList<&TPercentages::computedLeaning>("computedLeaning"),
    FiguresList<&TPercentages::computedCommitted>("computedCommitted"),
    FiguresList<&TPercentages::rawTotal>("rawTotal"),
    FiguresList<&TPercentages::rawUndecided>("rawUndecided"),
    FiguresList<&TPercentages::rawLeaning>("rawLeaning"),
    FiguresList<&TPercentages::rawCommitted>("rawCommitted"),
    TFiguresField::Float("columnSum", &TPercentages::columnSum, FigureSumRange),
    TFiguresField::Code<&TPercentages::mode>("mode"),
};

}  // namespace

void TPercentages::Save(TStringList& lines) const { SaveFields(lines, *this, FiguresFields); }

int TPercentages::Load(const TStringList& lines, int i, const TParties* parties)
{
    thread_local std::vector<std::pair<std::string, TLeader*>> found;
    found.clear();
    TFiguresCursor in(lines, i, TFiguresContext{parties, &found});
    LoadFields(in, *this, FiguresFields);
    ClearCaches();
    return in.Index();
}
