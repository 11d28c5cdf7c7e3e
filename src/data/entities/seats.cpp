/** @file A race's seats: the seat methods, ranks and ties, adding and copying results, the allocations and saved lines. */
#include "data/entities/seats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "data/activities/convention.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/political_unit.h"
#include "data/entities/saved_keys.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

// Overwrites the candidate's entry if there is one and adds an entry otherwise, so a list filled
// through here alone holds a candidate once. AddSeatsOf and the setters rely on that.
void SetOrAdd(TNumberList<int>& list, void* candidate, int value)
{
    const int k = list.IndexOfObject(candidate);
    if (k >= 0) list.SetNumber(k, value);
    else list.Add(value, candidate);
}

// A candidate without an entry counts as 0, so the result does not tell a missing candidate from
// one entered with no seats.
int Get(const TNumberList<int>& list, const void* candidate)
{
    const int k = list.IndexOfObject(candidate);
    return k < 0 ? 0 : list.GetNumber(k);
}

}  // namespace

// The figures get a pointer back to this object as their owner. That is one reason copying is
// deleted: Assign and CopyWhole copy into figures that already belong to their own seats.
TSeats::TSeats(TElectionEvent* race_) : figures(std::make_unique<TPercentages>(this)), race(race_) {}
// Defined here because the header only declares TPercentages, and destroying the unique_ptr needs
// the complete type.
TSeats::~TSeats() = default;

// Null when the seats have no race or the race has no unit; AllocatePreferential takes that as a
// sign to give no seats.
TGameXml* TSeats::Game() const { return race && race->unit ? race->unit->game : nullptr; }

std::optional<TSeatMethod> TSeats::ParseMethod(const std::string& text)
{
    // Trimmed and upper-cased first, so " fpp " reads as FPP. The preferential method has no word
    // here.
    const std::string word = UpperCase(Trim(text));
    if (word == "FPP") return TSeatMethod::FirstPastThePost;
    if (word == "PR") return TSeatMethod::Proportional;
    return std::nullopt;
}

int TSeats::GetSeats(const TLeader* candidate) const { return Get(seats, candidate); }
void TSeats::SetSeats(int seatCount, TLeader* candidate) { SetOrAdd(seats, candidate, seatCount); }
int TSeats::GetSeatsTied(const TLeader* candidate) const { return Get(tiedSeats, candidate); }
void TSeats::SetSeatsTied(int seatCount, TLeader* candidate) { SetOrAdd(tiedSeats, candidate, seatCount); }

// An index outside the list gives 0 instead of reaching into the list.
int TSeats::GetSeatsAt(int index) const { return index < 0 || index >= seats.Count ? 0 : seats.GetNumber(index); }
TLeader* TSeats::GetCandidateAt(int index) const { return static_cast<TLeader*>(seats.GetObject(index)); }

// Ranks count from 1, and a rank outside 1 to the number of entries gives null. With seats 3, 7
// and 5, rank 1 is the candidate with 7 and rank 3 the one with 3.
TLeader* TSeats::GetCandidateAtRank(int rank) const
{
    if (rank < 1 || rank > seats.Count) return nullptr;
    TNumberList<int> sorted;
    // A copy is sorted because the order of the seats list itself matters: AddSeatsOf and
    // SumsAtPlaces look for candidates at fixed places in it.
    sorted.Assign(seats);
    sorted.Sort(TSortDirection::Descending);
    return static_cast<TLeader*>(sorted.GetObject(rank - 1));
}

// Returns 0 both for an empty list and for a candidate without an entry. Candidates level on seats
// still get different ranks, since the rank is just the place in the sorted copy.
int TSeats::GetRankOfCandidate(const TLeader* candidate) const
{
    if (seats.Count == 0) return 0;
    TNumberList<int> sorted;
    sorted.Assign(seats);
    sorted.Sort(TSortDirection::Descending);
    const int k = sorted.IndexOfObject(candidate);
    return k < 0 ? 0 : k + 1;
}

// Keeps the method, threshold, seat total and figures, and drops only the result. Afterwards
// allocated is 0 and remaining is the full total, the state the allocation methods count from.
void TSeats::Reset()
{
    seats.Clear();
    tiedSeats.Clear();
    remaining = seatTotal;
    allocated = 0;
}

void TSeats::AddSeatsOf(const TSeats& other, TLeader* candidate, int place)
{
    // Every region adds up every seat's lists every day: they are read in their storage.
    auto held = [&](const TNumberList<int>& list) {
        // A list without objects cannot name the candidate, so it adds nothing.
        if (!list.HasObjects()) return 0;
        // Stops at the first entry of the candidate, the same one that a look-up with
        // IndexOfObject gives.
        for (const auto& entry : list.Entries())
            if (entry.object == candidate) return entry.number;
        return 0;
    };
    auto add = [&](TNumberList<int>& sum, int more) {
        // The place is only a hint: it is used when the entry there really is the candidate's, and
        // otherwise the look-up below decides.
        if (place >= 0 && place < sum.Count && sum.HasObjects() &&
            sum.Entries()[static_cast<std::size_t>(place)].object == candidate) {
            auto& entry = sum.EntriesForWriting()[static_cast<std::size_t>(place)];
            entry.number = entry.number + more;
        } else {
            // This also runs when there is nothing to add, which enters the candidate with 0. That
            // is how the first unit's adds give even a seatless candidate a place in the sums.
            SetOrAdd(sum, candidate, Get(sum, candidate) + more);
        }
    };
    add(seats, held(other.seats));
    add(tiedSeats, held(other.tiedSeats));
}

namespace {

/** Whether each sum holds the candidates at their places (AddSeatsOfEach's adds in place). */
bool SumsAtPlaces(const TNumberList<int>& seats, const TNumberList<int>& tiedSeats,
                  const std::vector<TLeader*>& candidates)
{
    const std::size_t n = candidates.size();
    // Both lists must be at least as long as the candidates before the loop reads entry k of each;
    // entries beyond that number do not matter.
    bool atPlaces = seats.HasObjects() && tiedSeats.HasObjects() && seats.Entries().size() >= n &&
                    tiedSeats.Entries().size() >= n;
    for (std::size_t k = 0; k < n && atPlaces; ++k)
        atPlaces = seats.Entries()[k].object == candidates[k] && tiedSeats.Entries()[k].object == candidates[k];
    return atPlaces;
}

/**
 * A seat's lists hold a candidate or two: each of their entries is added at the places of its
 * candidate, as a look-up of the candidate (which finds its first entry) would add it. Whole
 * numbers, so the order of the adds does not show. With candidates each named once, the first
 * place is the only one.
 */
void AddEachAtPlaces(const TNumberList<int>& from, std::span<TNumberList<int>::TEntry> to,
                     const std::vector<TLeader*>& candidates, bool distinct)
{
    // Without objects there is no candidate to match, so the sums stay as they are.
    if (!from.HasObjects()) return;
    const std::size_t n = candidates.size();
    const auto entries = from.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const void* candidate = entries[i].object;
        bool first = true;
        // Looks back for an earlier entry of the same candidate. A later duplicate is skipped,
        // because a look-up would never reach it: entries A 2, A 3 add 2 for A, not 5.
        for (std::size_t j = 0; j < i && first; ++j) first = entries[j].object != candidate;
        if (!first) continue;
        // A candidate not among the candidates matches no place, and its seats are left out of the
        // sums.
        for (std::size_t k = 0; k < n; ++k)
            if (candidates[k] == candidate) {
                to[k].number = to[k].number + entries[i].number;
                // Stopping early is right only when no candidate is named twice; otherwise the
                // further places of the same candidate must get the number too.
                if (distinct) break;
            }
    }
}

}  // namespace

void TSeats::AddSeatsOfEach(const TSeats& other, const std::vector<TLeader*>& candidates)
{
    // Once the sums hold each candidate at its place (after the first unit's adds), each add
    // finds its entry there: the sums are made in the storage, a unit at a time.
    if (!SumsAtPlaces(seats, tiedSeats, candidates)) {
        // Taken for empty sums, as after Reset: adding A, B and C in turn makes entries 0, 1 and
        // 2, and the next unit can then take the quick way below.
        for (std::size_t k = 0; k < candidates.size(); ++k) AddSeatsOf(other, candidates[k], static_cast<int>(k));
        return;
    }
    // Distinctness is not checked for a single unit, so false is passed and the whole candidate
    // list is gone through; the sums come out the same.
    AddEachAtPlaces(other.seats, seats.EntriesForWriting(), candidates, false);
    AddEachAtPlaces(other.tiedSeats, tiedSeats.EntriesForWriting(), candidates, false);
}

void TSeats::AddSeatsOfEachUnit(std::span<const TSeats* const> units, const std::vector<TLeader*>& candidates)
{
    // Adds in place change no entry's candidate, so the sums stay at their places until an add
    // that is not in place; the candidates are checked to be distinct once for all units.
    bool distinct = true;
    // Compares pairs and stops at the first repeat. Doing it once here lets AddEachAtPlaces stop
    // at the first match for the units below.
    for (std::size_t k = 0; k < candidates.size() && distinct; ++k)
        for (std::size_t j = 0; j < k && distinct; ++j) distinct = candidates[j] != candidates[k];
    bool atPlaces = false;
    for (const TSeats* other : units) {
        // Checked again for each unit until it holds, then not any more, since in-place adds
        // change numbers and never the objects.
        if (!atPlaces) atPlaces = SumsAtPlaces(seats, tiedSeats, candidates);
        if (!atPlaces) {
            // The slow way for one unit. Starting from empty sums, the first unit comes through
            // here and sets up the places.
            for (std::size_t k = 0; k < candidates.size(); ++k) AddSeatsOf(*other, candidates[k], static_cast<int>(k));
            continue;
        }
        AddEachAtPlaces(other->seats, seats.EntriesForWriting(), candidates, distinct);
        AddEachAtPlaces(other->tiedSeats, tiedSeats.EntriesForWriting(), candidates, distinct);
    }
}

void TSeats::Renew(TElectionEvent* race_)
{
    seats.Clear();
    tiedSeats.Clear();
    unitName.clear();
    partyName.clear();
    method = TSeatMethod::FirstPastThePost;
    // The figures object is reused, not made anew, so its margin, mode and owner are set one by
    // one here. A field added to this class needs its own reset in this method, or a renewed
    // object carries over the last race's value.
    figures->Clear();
    figures->marginClass = TMarginClass::Tie;
    figures->marginText.clear();
    figures->mode = TFiguresMode::Plain;
    figures->owner = this;
    race = race_;
    threshold = 0.0;
    seatTotal = 0;
    allocated = 0;
    remaining = 0;
}

void TSeats::Assign(const TSeats& other)
{
    if (&other == this) return;
    method = other.method;
    // Copied into this object's own figures, so the two results never share a TPercentages and a
    // later change to one does not show in the other.
    figures->Assign(*other.figures);
    if (other.seats.Count == 0) seats.Clear();
    else seats.Assign(other.seats);
    if (other.tiedSeats.Count == 0) tiedSeats.Clear();
    else tiedSeats.Assign(other.tiedSeats);
    seatTotal = other.seatTotal;
    allocated = other.allocated;
    remaining = other.remaining;
    threshold = other.threshold;
}

namespace {

/** An empty list's order still decides where its next entries go; Assign leaves it unsorted. */
template <typename T>
void KeepOrder(TNumberList<T>& to, const TNumberList<T>& from)
{
    to.Sorted = from.Sorted;
    to.Direction = from.Direction;
}

}  // namespace

void TSeats::CopyWhole(const TSeats& other)
{
    if (&other == this) return;
    // Must come before the KeepOrder calls: assigning a list can change its order settings, and
    // those calls need the last word.
    Assign(other);
    KeepOrder(seats, other.seats);
    KeepOrder(tiedSeats, other.tiedSeats);
    TPercentages& to = *figures;
    const TPercentages& from = *other.figures;
    // The same is done for the eight figure lists, computed and raw. One left out could place its
    // next entries differently from the other object's list once both are empty.
    KeepOrder(to.computedTotal, from.computedTotal);
    KeepOrder(to.computedUndecided, from.computedUndecided);
    KeepOrder(to.computedLeaning, from.computedLeaning);
    KeepOrder(to.computedCommitted, from.computedCommitted);
    KeepOrder(to.rawTotal, from.rawTotal);
    KeepOrder(to.rawUndecided, from.rawUndecided);
    KeepOrder(to.rawLeaning, from.rawLeaning);
    KeepOrder(to.rawCommitted, from.rawCommitted);
    to.mode = from.mode;
    race = other.race;
    unitName = other.unitName;
    partyName = other.partyName;
}

void TSeats::AllocateSeats(bool final, int decimals)
{
    // A counted race keeps its result: the return comes before Reset, so neither the seats nor the
    // totals are touched.
    if (race && race->counted) return;
    // The methods below add to allocated and take from remaining, so without this a second
    // allocation would count the seats twice.
    Reset();
    switch (method) {
    case TSeatMethod::FirstPastThePost: AllocateFirstPastThePost(final, decimals); break;
    case TSeatMethod::Proportional: AllocateProportional(decimals); break;
    case TSeatMethod::Preferential: AllocatePreferential(final, decimals); break;
    default: break;
    }
}

// Expects totals fresh from Reset. With 5 seats, allocated goes from 0 to 5 and remaining from 5
// to 0; a second call would move them to 10 and -5.
void TSeats::GiveAllSeats(TLeader* winner)
{
    SetSeats(seatTotal, winner);
    allocated += seatTotal;
    remaining -= seatTotal;
}

void TSeats::AllocateFirstPastThePost(bool final, int /*decimals*/)
{
    // Scratch that keeps its storage: nothing below allocates seats again before it is read.
    thread_local std::vector<TLeader*> tied;
    // The vector outlives the call on its thread, so the leaders of the previous race must be
    // dropped first.
    tied.clear();
    if (figures->FindTiedLeaders(tied, final, -1)) {
        if (!final) {
            // Before the final result a tie is only noted: with 3 seats and two tied leaders both
            // get 3 tied seats, while allocated stays 0 and remaining stays 3.
            for (TLeader* leader : tied) SetSeatsTied(seatTotal, leader);
            return;
        }
        // In the final result a tie is settled by drawing one of the tied leaders at random.
        TLeader* winner = tied[static_cast<std::size_t>(random(static_cast<int>(tied.size())))];
        // The draw goes into the figures as well as the seats: the winner gets 1.0 more committed
        // before taking the seats.
        figures->AddVotes(1.0, winner, vcCommitted, true, -1, true);
        GiveAllSeats(winner);
        return;
    }
    // No tie, so the candidate ranked first takes everything. Without candidates nothing is given
    // and the seats stay remaining.
    if (figures->GetCandidateCount(vcTotal) > 0) GiveAllSeats(figures->GetCandidateAtRank(1));
}

bool TSeats::AllocateDistinctFirstPastThePost()
{
    thread_local std::vector<TLeader*> tied;
    tied.clear();
    TLeader* first = nullptr;
    // Returns before Reset, so on false the old seats and totals are still there and the caller
    // can allocate in another way.
    if (!figures->FindTiedLeadersOfDistinct(tied, first)) return false;
    Reset();
    // An empty tied list means there is a single leader, handed back in first.
    if (!tied.empty()) {
        for (TLeader* leader : tied) SetSeatsTied(seatTotal, leader);
        return true;
    }
    GiveAllSeats(first);
    return true;
}

void TSeats::AllocateProportional(int decimals)
{
    TNumberList<double> qualifiers;
    for (int k = 0; k < figures->GetCandidateCount(vcTotal); ++k) {
        TLeader* candidate = figures->GetCandidate(k, vcTotal);
        const double share = figures->GetShare(candidate, vcTotal, decimals);
        // A positive threshold must be passed, not just reached: with a threshold of 5, a share of
        // exactly 5 is out. A threshold of 0 lets in even a candidate without any share, and a
        // negative one lets in nobody.
        const bool qualifies = threshold > 0.0 ? share > threshold : threshold == 0.0;
        if (qualifies) qualifiers.Add(share, candidate);
    }
    // When nobody qualifies, the leading candidate is let in alone and so ends up with all the
    // seats.
    if (qualifiers.Count == 0 && figures->GetCandidateCount(vcTotal) > 0) {
        TLeader* leader = figures->GetCandidateAtRank(1);
        qualifiers.Add(figures->GetShare(leader, vcTotal, decimals), leader);
    }
    // Figures without any candidate give no qualifier and allocate nothing: the seats left over go
    // round the qualifiers, so there must be one.
    if (qualifiers.Count == 0) return;
    qualifiers.Sort(TSortDirection::Descending);
    TNumberList<int> given;
    if (seatTotal < 2) {
        // A single seat cannot be divided, so it goes to the largest share; a total of 0 is
        // entered for that candidate as 0.
        given.Add(seatTotal, qualifiers.GetObject(0));
    } else {
        const double sum = qualifiers.Sum();
        // Scales the qualifiers' shares to add up to 100, as those below the threshold have
        // dropped out: 45 and 30 become 60 and 40. A sum of 0 is left alone, which avoids dividing
        // by zero, and the seats are then handed round one by one.
        if (sum > 0.0)
            for (int k = 0; k < qualifiers.Count; ++k) qualifiers.SetNumber(k, qualifiers.GetNumber(k) * 100.0 / sum);
        TNumberList<double> remainders;
        int sumSeats = 0;
        for (int k = 0; k < qualifiers.Count; ++k) {
            const double share = qualifiers.GetNumber(k);
            // Seats are first given for the whole tens of a share, and what is over ranks the
            // candidates for the rest. With 10 seats and shares 47, 33 and 20, the tens give 4, 3
            // and 2 seats and leave 7, 3 and 0.
            const double tens = 10.0 * std::trunc(share / 10.0);
            remainders.Add(share - tens, qualifiers.GetObject(k));
            const int s = static_cast<int>(std::trunc(seatTotal * tens * 0.01));
            given.Add(s, qualifiers.GetObject(k));
            sumSeats += s;
        }
        int left = seatTotal - sumSeats;
        remainders.Sort(TSortDirection::Descending);
        // The seats left over go one at a time by largest remainder, starting again at the top
        // when there are more seats than qualifiers. In the example above one seat is left and
        // goes to the 47, for 5, 3 and 2.
        for (int k = 0; left > 0; k = (k + 1) % remainders.Count, --left) {
            // Looked up by candidate because the remainders have been sorted and no longer share
            // their places with given.
            const int at = given.IndexOfObject(remainders.GetObject(k));
            given.SetNumber(at, given.GetNumber(at) + 1);
        }
    }
    // Goes through the candidates of the figures, not just the qualifiers, so those who missed the
    // threshold get an entry of 0 as well.
    for (int k = 0; k < figures->GetCandidateCount(vcTotal); ++k) {
        TLeader* candidate = figures->GetCandidate(k, vcTotal);
        const int at = given.IndexOfObject(candidate);
        const int s = at < 0 ? 0 : given.GetNumber(at);
        SetSeats(s, candidate);
        allocated += s;
        remaining -= s;
    }
}

TLeader* TSeats::GetPreferenceWinner(bool /*final*/, int decimals) const
{
    TNumberList<double> shares;
    for (int k = 0; k < figures->GetCandidateCount(vcTotal); ++k) {
        TLeader* candidate = figures->GetCandidate(k, vcTotal);
        shares.Add(figures->GetShare(candidate, vcTotal, decimals), candidate);
    }
    shares.Sort(TSortDirection::Descending);
    // Shares of 40, 35, 15 and 10 become 50, 35 and 15, then 65 and 35. With two candidates or
    // fewer nothing is moved.
    while (shares.Count > 2) {
        shares.SetNumber(0, shares.GetNumber(0) + shares.GetNumber(shares.Count - 1));
        shares.Delete(shares.Count - 1);
    }
    return static_cast<TLeader*>(shares.GetObject(0));
}

void TSeats::AllocatePreferential(bool final, int decimals)
{
    // Seats that belong to no game (a bare copy) are given by no preference count.
    TLeader* winner = Game() ? GetPreferenceWinner(final, decimals) : nullptr;
    // Without a winner the seats stay as Reset left them, all remaining.
    if (winner) GiveAllSeats(winner);
}

TLeader* TSeats::RunConventionBallots(bool& firstBallot, const TPoliticalUnit* country,
                                      const std::function<void(const std::string& line)>& report)
{
    // The leading :: is needed: the plain name would find this member instead of the free
    // function.
    return ::RunConventionBallots(*this, firstBallot, country, report);
}

namespace {

/** What a race's seats are read against: the unit and the parties, and the race when it is known. */
struct TSeatsContext {
    TPoliticalUnit* unit;
    const TParties* parties;
    TElectionEvent* race;
};
using TSeatsCursor = TContextCursor<TSeatsContext>;
using TSeatsField = TSavedField<TSeats, TSeatsCursor>;

/** The seats' candidates, found among the parties. */
struct TSeatsCandidate : saved_keys::TCandidateName {
    // Hides the base's Find so that the saved-list code can pass the whole context, of which only
    // the parties are used. Key is taken from the base unchanged.
    static TLeader* Find(const TSeatsContext& c, const saved_keys::TKey& name)
    {
        return TCandidateName::Find(c.parties, name);
    }
};

/** The seats' lines: whose race they are, the method and figures, the seat lists and the totals. */
constexpr TSeatsField SeatsFields[] = {
    TSeatsField::Part(
        "unitName",
        [](const TSeats& s, TStringList& l) {
            // The race's unit is the source while there is a race; the stored name serves a copy
            // that has none, so saving it again keeps the name.
            const TPoliticalUnit* unit = s.race ? s.race->unit : nullptr;
            TLineWriter(l).Text(unit ? unit->name : s.unitName);
        },
        [](TSeats& s, TSeatsCursor& in) { in.Text(s.unitName); }),
    // The race is found by the unit and the party once both names are read.
    TSeatsField::Part(
        "partyName",
        [](const TSeats& s, TStringList& l) {
            TLineWriter out(l);
            // A race without a party and a copy without a party name both write the NULL text, so
            // the line is never left empty for them.
            if (s.race) out.Text(s.race->party ? s.race->party->id : std::string(NullReference));
            else out.Text(s.partyName.empty() ? std::string(NullReference) : s.partyName);
        },
        [](TSeats& s, TSeatsCursor& in) {
            in.Text(s.partyName);
            const TSeatsContext& c = in.context;
            // A race given by the caller wins over the look-up. With neither a race nor a unit it
            // stays null, and Relink can attach it later from the two names.
            s.race = c.race;
            if (!s.race && c.unit) s.race = c.unit->FindRace(c.parties ? c.parties->FindByName(s.partyName) : nullptr);
        }),
    TSeatsField::Code<&TSeats::method>("method"),
    TSeatsField::Part(
        "figures", [](const TSeats& s, TStringList& l) { s.figures->Save(l); },
        [](TSeats& s, TSeatsCursor& in) {
            // Loading starts from new figures owned by these seats, so nothing of the earlier ones
            // is mixed in.
            s.figures = std::make_unique<TPercentages>(&s);
            in.Nested([&](const TStringList& l, int at) { return s.figures->Load(l, at, in.context.parties); });
        }),
    TSeatsField::KeyedList<&TSeats::seats, TSeatsCandidate>("seats", SeatRange),
    TSeatsField::KeyedList<&TSeats::tiedSeats, TSeatsCandidate>("tiedSeats", SeatRange),
    TSeatsField::Int("seatTotal", &TSeats::seatTotal, SeatRange),
    TSeatsField::Int("allocated", &TSeats::allocated, SeatRange),
    TSeatsField::Int("remaining", &TSeats::remaining, SeatRange),
    TSeatsField::Float("threshold", &TSeats::threshold, FigureRange),
};

}  // namespace

// Save and Load go through the same table, so its order is the order of the lines; moving or
// adding a row changes what older saves are read as.
void TSeats::Save(TStringList& lines) const { SaveFields(lines, *this, SeatsFields); }

int TSeats::Load(const TStringList& lines, int i, TPoliticalUnit* unit, const TParties* parties,
                 TElectionEvent* race_)
{
    // The unit, parties and race go into the cursor's context, where the rows that need them pick
    // them up.
    TSeatsCursor in(lines, i, TSeatsContext{unit, parties, race_});
    LoadFields(in, *this, SeatsFields);
    return in.Index();
}

void TSeats::Relink(TPoliticalUnit* root, const TParties* parties)
{
    // Seats that already have a race are left alone, so calling this again does no harm.
    if (race || !root) return;
    RelinkTo(root, root->FindUnit(unitName), parties);
}

void TSeats::RelinkTo(TPoliticalUnit* root, TPoliticalUnit* unit, const TParties* parties)
{
    if (race || !root) return;
    // A unit that was not found falls back to the root, so the race is then looked for there.
    if (!unit) unit = root;
    race = unit->FindRace(parties ? parties->FindByName(partyName) : nullptr);
}

const TElectionEvent* FindRaceWhereSeatSumsPass(TPoliticalUnit& root)
{
    // Per party (none for the general races), every method together: the polls add a party's
    // races of every method into one national result.
    struct TSum {
        const TParty* party;
        // Held in 64 bits so that adding int seat counts does not overflow before the sum is
        // compared with MaxSeats.
        std::int64_t total = 0, allocated = 0, remaining = 0, held = 0, tied = 0;
    };
    std::vector<TSum> sums;
    const auto add = [](const TNumberList<int>& list) {
        std::int64_t sum = 0;
        for (int k = 0; k < list.Count; ++k) sum += list.GetNumber(k);
        return sum;
    };
    for (int u = 0; u < root.GetLeafUnitCount(); ++u) {
        for (const auto& race : root.GetLeafUnit(u)->races) {
            const TSeats& seats = *race->seats;
            // Parties are told apart by pointer, so the races without a party, all null, share one
            // sum.
            auto sum = std::find_if(sums.begin(), sums.end(), [&](const TSum& s) { return s.party == race->party; });
            if (sum == sums.end()) sum = sums.insert(sums.end(), TSum{race->party});
            sum->total += seats.seatTotal;
            sum->allocated += seats.allocated;
            sum->remaining += seats.remaining;
            sum->held += add(seats.seats);
            sum->tied += add(seats.tiedSeats);
            // Checked after each race, so the race returned is the one whose seats took a sum past
            // the limit; reaching MaxSeats exactly is still allowed.
            for (const std::int64_t value : {sum->total, sum->allocated, sum->remaining, sum->held, sum->tied})
                if (value > MaxSeats) return race.get();
        }
    }
    return nullptr;
}
