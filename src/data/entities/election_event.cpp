/** @file Races, their ballots and the entries on them: finding and keeping entries, election types and saved lines. */
#include "data/entities/election_event.h"

#include <atomic>
#include <cstring>

#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/seats.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"
#include "platform/text.h"

// ---- TOnBallot ----------------------------------------------------------------------------------

namespace {

using TEntryField = TSavedField<TOnBallot>;

// One table drives both SaveFields and LoadFields, so the order of its rows is the order of the
// saved lines. Moving, adding or dropping a row changes how existing saves are read. The party is
// not here, because Save and Load handle its id themselves ahead of these rows.
constexpr TEntryField BallotEntryFields[] = {
    TEntryField::Text("candidateName", &TOnBallot::candidateName),
    TEntryField::Flag("onBallot", &TOnBallot::onBallot),
    TEntryField::Flag("ballotDrive", &TOnBallot::ballotDrive),
    TEntryField::Int("ballotProgress", &TOnBallot::ballotProgress),
    TEntryField::Int("pointsRequired", &TOnBallot::pointsRequired),
    TEntryField::Text("candidateLabel", &TOnBallot::candidateLabel),
    TEntryField::Flag("strengthUpgrade", &TOnBallot::strengthUpgrade),
    TEntryField::Int("strengthUpgradeProgress", &TOnBallot::strengthUpgradeProgress),
    TEntryField::Int("strength", &TOnBallot::strength),
    TEntryField::Int("fundraising", &TOnBallot::fundraising),
    TEntryField::Int("fundraisingPotential", &TOnBallot::fundraisingPotential),
    TEntryField::Float("candidateFunds", &TOnBallot::candidateFunds, FigureRange),
    TEntryField::Float("transferredFunds", &TOnBallot::transferredFunds, FigureRange),
    TEntryField::Flag("targeting", &TOnBallot::targeting),
    TEntryField::Flag("targeted", &TOnBallot::targeted),
    TEntryField::Int("targetingProgress", &TOnBallot::targetingProgress),
    TEntryField::Flag("groundOperation", &TOnBallot::groundOperation),
    TEntryField::Int("groundProgress", &TOnBallot::groundProgress),
    TEntryField::Int("groundLevel", &TOnBallot::groundLevel),
    TEntryField::Flag("pollingActive", &TOnBallot::pollingActive),
    TEntryField::Flag("pollingSetUp", &TOnBallot::pollingSetUp),
    TEntryField::Int("pollingProgress", &TOnBallot::pollingProgress),
    TEntryField::Flag("watchlist", &TOnBallot::watchlist),
    TEntryField::Flag("watchlistAdded", &TOnBallot::watchlistAdded),
    TEntryField::Flag("spinScandal", &TOnBallot::spinScandal),
    TEntryField::Text("position", &TOnBallot::position),
    TEntryField::Float("highScoreBonus", &TOnBallot::highScoreBonus, FigureRange),
};

}  // namespace

void TOnBallot::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    // An entry without a party still writes a text here, so the fields after it keep their places.
    out.Text(party ? party->id : std::string());
    SaveFields(lines, *this, BallotEntryFields);
}

int TOnBallot::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    const std::string partyId = in.Text();
    // The id is looked up only when there are parties to search; without them the entry is left
    // with no party, though its line has been read.
    party = parties ? parties->FindByName(partyId) : nullptr;
    LoadFields(in, *this, BallotEntryFields);
    // The polling date has no row in the table, so it is reset here rather than left over from an
    // entry loaded into twice.
    pollingDate = 0;
    return in.Index();
}

// ---- TBallot ------------------------------------------------------------------------------------

namespace {

// Games may be built beside the one in play (a saved game read back, say).
std::atomic<std::uint64_t> ballotChanges{0};

// One counter serves every ballot. Relaxed order is enough, since only the number itself matters
// and no other data is published through it.
void CountBallotChange() { ballotChanges.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

TBallot::TBallot(TElectionEvent* owner_) : owner(owner_) { CountBallotChange(); }

// The end of a ballot counts as a change too, so a result remembered under an older count is not
// taken as current once its ballot is gone.
TBallot::~TBallot() { CountBallotChange(); }

// A different count says that some ballot changed, not which one. Writing straight to an entry's
// fields, such as onBallot, does not raise it.
std::uint64_t TBallot::ChangeCount() { return ballotChanges.load(std::memory_order_relaxed); }

// Appends an entry and returns its index. The numbers arrive as text, and a blank one counts as
// zero. Duplicates are not refused: finds go to the first match, so a later entry with the same
// name is reached by index.
int TBallot::AddEntry(TParty* party, const std::string& candidateName, bool onBallot,
                      const std::string& candidateLabel, const std::string& strength, const std::string& fundraising,
                      const std::string& initialFunds, const std::string& position,
                      const std::string& highScoreBonus, const std::string& pointsRequired)
{
    auto whole = [](const std::string& text) { return Trim(text).empty() ? 0 : StrToInt(text); };
    auto real = [](const std::string& text) { return Trim(text).empty() ? 0.0 : StrToFloatAnySeparator(text); };
    auto entry = std::make_unique<TOnBallot>();
    entry->party = party;
    entry->candidateName = candidateName;
    entry->onBallot = onBallot;
    entry->candidateLabel = candidateLabel;
    entry->strength = whole(strength);
    entry->fundraising = whole(fundraising);
    entry->candidateFunds = real(initialFunds);
    entry->position = position;
    entry->highScoreBonus = real(NormaliseDecimalSeparator(highScoreBonus));
    entry->pointsRequired = whole(pointsRequired);
    // An entry added last changes no find kept before it (each found an entry before it): only
    // its own are added, as KeepFinds would add them.
    TOnBallot& added = *entry;
    // The entry must be in the list before its finds are kept, because KeepFindsOf searches the
    // list. Only the pointer moves, so `added` stays valid while `entry` is left empty.
    entries.push_back(std::move(entry));
    KeepFindsOf(added);
    // KeepFindsOf does not raise the count by itself, unlike KeepFinds.
    CountBallotChange();
    return GetEntryCount() - 1;
}

// Order matters to finds, which return the first match: swapping two entries that match the same
// text changes which one is found. If either index is out of range nothing moves.
void TBallot::SwapEntries(int a, int b)
{
    if (!GetEntry(a) || !GetEntry(b)) return;
    entries.swap_items(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    KeepFinds();
}

void TBallot::RemoveEntry(int index)
{
    if (!GetEntry(index)) return;
    entries.erase_at(static_cast<std::size_t>(index));
    // The kept finds hold plain pointers to entries, so they are rebuilt at once to drop those to
    // the removed one.
    KeepFinds();
}

// Names of entries are to be changed through here: the kept finds store a key made from the old
// name, and a new name may also match a text that used to lead to another entry.
void TBallot::SetCandidateName(TOnBallot& entry, const std::string& name)
{
    entry.candidateName = name;
    KeepFinds();
}

// Null for an index below zero or past the end; the methods that take an index use this as their
// range check.
TOnBallot* TBallot::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

namespace {

/**
 * Equal texts. Names and ids on one ballot mostly differ in their length or their last letter
 * ("P1", "P2"), so those are looked at before the rest.
 */
inline bool SameText(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    // Leaving early for empty texts also keeps the a[n - 1] below within bounds.
    if (n == 0 || &a == &b) return true;
    return a[n - 1] == b[n - 1] && std::memcmp(a.data(), b.data(), n) == 0;
}

// A text matches by candidate name or by party id, so one search serves both, and an entry may be
// found by the name of one thing while sought as the other.
inline bool Matches(const TOnBallot& entry, const std::string& text)
{
    return SameText(entry.candidateName, text) || (entry.party && SameText(entry.party->id, text));
}

/** A name's key for the kept finds: equal names have equal keys (FNV-1a over the bytes and the length). */
inline std::uint64_t NameKey(const std::string& name)
{
    std::uint64_t key = 14695981039346656037ull ^ name.size();
    // The cast makes the key the same whether char is signed or not, and the unsigned product
    // simply wraps. Different names can still share a key, so finds compare the texts as well.
    for (const char c : name) key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return key;
}

// The remainder keeps the slot within the table for any index. Parties can share a slot: with 8
// slots, indexes 3 and 11 would both give 3.
inline std::size_t PartySlot(const TParty& party, std::size_t slotCount)
{
    return static_cast<std::size_t>(party.index) % slotCount;
}

}  // namespace

TOnBallot* TBallot::FindEntry(const std::string& text) const
{
    for (const auto& entry : entries)
        if (Matches(*entry, text)) return entry.get();
    return nullptr;
}

// Rebuilds both tables from nothing. It must run after the list has taken its new shape, since
// each kept result comes from a search of that list.
void TBallot::KeepFinds()
{
    CountBallotChange();
    partyFinds_ = {};
    nameFinds_ = {};
    nameFindCount_ = 0;
    for (const auto& entry : entries) KeepFindsOf(*entry);
}

void TBallot::KeepFindsOf(TOnBallot& entry)
{
    if (entry.party) {
        TPartyFind& find = partyFinds_[PartySlot(*entry.party, partyFinds_.size())];
        // The first party to reach a slot holds it; another one falling there is not kept and is
        // searched for each time. The result kept is FindEntry's, which may be an earlier entry
        // whose candidate name equals this party's id.
        if (!find.party) find = TPartyFind{entry.party, FindEntry(entry.party->id)};
    }
    // Once the table is full, further names are left out and FindCandidateEntry walks the list for
    // them.
    if (nameFindCount_ == nameFinds_.size()) return;
    const std::uint64_t key = NameKey(entry.candidateName);
    bool kept = false;
    for (std::size_t k = 0; k < nameFindCount_ && !kept; ++k)
        kept = nameFinds_[k].key == key && SameText(nameFinds_[k].named->candidateName, entry.candidateName);
    // `named` is the entry that carries the name, while the result may be an earlier one matching
    // it by party id, so both are stored.
    if (!kept) nameFinds_[nameFindCount_++] = TNameFind{key, &entry, FindEntry(entry.candidateName)};
}

TOnBallot* TBallot::FindPartyEntry(const TParty& party) const
{
    // Party ids and numbers are fixed once a scenario is read.
    const TPartyFind& find = partyFinds_[PartySlot(party, partyFinds_.size())];
    // Comparing the party itself tells a kept find from an empty slot or one held by another
    // party; those go on to the full search.
    if (find.party == &party) return find.entry;
    return FindEntry(party.id);
}

TOnBallot* TBallot::FindCandidateEntry(const TLeader& leader) const
{
    // The leader's name is read as it is now: the entry found is the one kept for that name.
    const std::uint64_t key = NameKey(leader.name);
    for (std::size_t k = 0; k < nameFindCount_; ++k) {
        const TNameFind& find = nameFinds_[k];
        if (find.key == key && SameText(find.named->candidateName, leader.name)) return find.entry;
    }
    // Reached by names no entry carries and by names that did not fit the table, so a miss above
    // does not mean there is no entry.
    return FindEntry(leader.name);
}

// Being found is not enough: the entry's onBallot flag must be set too. A null candidate is never
// on the ballot.
bool TBallot::IsCandidateOnBallot(const TLeader* candidate) const
{
    if (!candidate) return false;
    const TOnBallot* entry = FindCandidateEntry(*candidate);
    return entry && entry->onBallot;
}

bool TBallot::IsPartyOnBallot(const TParty* party) const
{
    if (!party) return false;
    const TOnBallot* entry = FindPartyEntry(*party, party->index);
    return entry && entry->onBallot;
}

void TBallot::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(GetEntryCount());
    for (const auto& entry : entries) entry->Save(lines);
}

int TBallot::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    // The 28 matches the party id plus the 27 rows of BallotEntryFields, so a row added there
    // calls for a new number here.
    const int count = in.Count(28);
    entries.clear();
    // Clears the finds along with the entries, so none points at a destroyed entry while the new
    // ones are read.
    KeepFinds();
    for (int k = 0; k < count; ++k) {
        auto entry = std::make_unique<TOnBallot>();
        in.Nested([&](const TStringList& l, int at) { return entry->Load(l, at, parties); });
        entries.push_back(std::move(entry));
    }
    // The finds are built once, after the last entry is in, instead of after each.
    KeepFinds();
    return in.Index();
}

// ---- TElectionEvent -----------------------------------------------------------------------------

TElectionEvent::TElectionEvent(TPoliticalUnit* unit_, TRaceType type_)
    : seats(std::make_unique<TSeats>(this)), ballot(std::make_unique<TBallot>(this)), type(type_), unit(unit_)
{
}

TElectionEvent::TElectionEvent(TPoliticalUnit* unit_) : TElectionEvent(unit_, TRaceType::General) {}

// Defined here, where seats.h is included, because destroying the owned seats needs their complete
// type.
TElectionEvent::~TElectionEvent() = default;

// Case and surrounding blanks are ignored, so " primary " gives Primary. An unknown word gives no
// value, leaving the choice of a default to the caller.
std::optional<TRaceType> TElectionEvent::ParseElectionType(const std::string& text)
{
    const std::string word = UpperCase(Trim(text));
    if (word == "GENERAL") return TRaceType::General;
    if (word == "PRIMARY") return TRaceType::Primary;
    if (word == "CAUCUS") return TRaceType::Caucus;
    return std::nullopt;
}

std::string TElectionEvent::GetElectionTypeText(TRaceType type_)
{
    switch (type_) {
    case TRaceType::General: return "General";
    case TRaceType::Primary: return "Primary";
    case TRaceType::Caucus: return "Caucus";
    }
    return "";
}

namespace {

using TRaceCursor = TContextCursor<const TParties*>;
using TRaceField = TSavedField<TElectionEvent, TRaceCursor>;

/** A race's lines: its type, seats and ballot, then its day, its party and how it stands. */
constexpr TRaceField RaceFields[] = {
    TRaceField::Code<&TElectionEvent::type>("type"),
    TRaceField::Part(
        "seats", [](const TElectionEvent& r, TStringList& l) { r.seats->Save(l); },
        [](TElectionEvent& r, TRaceCursor& in) {
            // The seats are replaced by new ones owned by this race, whereas the ballot below is
            // kept and empties itself on loading.
            r.seats = std::make_unique<TSeats>(&r);
            in.Nested([&](const TStringList& l, int at) { return r.seats->Load(l, at, r.unit, in.context, &r); });
        }),
    TRaceField::Part(
        "ballot", [](const TElectionEvent& r, TStringList& l) { r.ballot->Save(l); },
        [](TElectionEvent& r, TRaceCursor& in) {
            in.Nested([&](const TStringList& l, int at) { return r.ballot->Load(l, at, in.context); });
        }),
    TRaceField::Date("date", &TElectionEvent::date, DateRange),
    // A general race has no party: "-1".
    TRaceField::Part(
        "party", [](const TElectionEvent& r, TStringList& l) { TLineWriter(l).Text(r.party ? r.party->id : "-1"); },
        [](TElectionEvent& r, TRaceCursor& in) {
            // The text is read before anything is decided, so the cursor moves on to the next
            // field even when no party results.
            const std::string partyId = in.Text();
            r.party = partyId == "-1" || !in.context ? nullptr : in.context->FindByName(partyId);
        }),
    TRaceField::Flag("counted", &TElectionEvent::counted),
    TRaceField::Text("incumbentParty", &TElectionEvent::incumbentParty),
    TRaceField::Int("closed", &TElectionEvent::closed),
    TRaceField::Int("profileBonus", &TElectionEvent::profileBonus),
    TRaceField::Flag("offYear", &TElectionEvent::offYear),
};

}  // namespace

void TElectionEvent::Save(TStringList& lines) const { SaveFields(lines, *this, RaceFields); }

int TElectionEvent::Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* unit_)
{
    // Set before the fields are read, because the seats are loaded with the race's unit. The unit
    // is not saved with the race; the caller supplies it.
    unit = unit_;
    // The parties travel with the cursor as its context, which is how the ballot and party rows of
    // RaceFields reach them.
    TRaceCursor in(lines, i, parties);
    LoadFields(in, *this, RaceFields);
    return in.Index();
}
