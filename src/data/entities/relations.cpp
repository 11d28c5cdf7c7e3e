/** @file One candidate's relations: their words, coalitions and offers, pacts and their countdown, PIPs and saved lines. */
#include "data/entities/relations.h"

#include <algorithm>

#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/saved_keys.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

// Both ends of a band are inclusive and the bands meet without gaps from 0 to 100, so a new band
// must keep that. The word has to stay in capitals, because RandomRelationFromText raises its
// input to upper case before comparing.
struct TBand {
    int low;
    int high;
    const char* shown;
    const char* word;
};

const TBand Bands[] = {{0, 12, "Very Bad", "VERY BAD"},
                       {13, 37, "Bad", "BAD"},
                       {38, 62, "Normal", "NORMAL"},
                       {63, 87, "Good", "GOOD"},
                       {88, 100, "Very Good", "VERY GOOD"}};

constexpr int NeutralRelation = 50;

// Searches a list directly, without remembered places. It serves the PIPs, which are keyed by
// leader and are not among the five lists PlaceOf knows.
int Get(const TNumberList<int>& list, const void* player, int missing)
{
    const int k = list.IndexOfObject(player);
    return k < 0 ? missing : list.GetNumber(k);
}

}  // namespace

// Fills the five lists in the same player order, one entry each. The setters change existing
// entries only, so a player left out here is not added by them later.
TRelations::TRelations(TLeader* owner_, const std::vector<TPlayer*>& players) : owner(owner_)
{
    // Every candidate holds these five for every player: no room beyond them.
    for (TNumberList<int>* list : {&coalition, &coalitionOffer, &coalitionResponse, &relation, &workableMinority})
        list->ReserveStorage(static_cast<int>(players.size()));
    for (TPlayer* player : players) {
        coalition.Add(0, player);
        coalitionOffer.Add(0, player);
        coalitionResponse.Add(0, player);
        relation.Add(NeutralRelation, player);
        workableMinority.Add(1, player);
    }
}

TRelations::TRelations(TLeader* owner_) : owner(owner_) {}
TRelations::~TRelations() = default;

// Finds a player's place through a sorted index kept per list, and falls back to a plain search
// whenever the index can't answer. It is const, so the index lives in mutable storage and even a
// read may rebuild it.
int TRelations::PlaceOf(const TNumberList<int>& list, const void* player) const
{
    // A list is recognised by its address, and its position here picks its slot in places_. The
    // two must keep the same length.
    const TNumberList<int>* const lists[] = {&coalition, &coalitionOffer, &coalitionResponse, &relation,
                                             &workableMinority};
    std::size_t which = 0;
    while (which < places_.size() && lists[which] != &list) ++which;
    // A list that is none of the five, or that has fewer than 16 entries, is searched directly and
    // builds no index.
    if (which == places_.size() || list.Count < 16) return list.IndexOfObject(player);
    TPlaces& places = places_[which];
    const auto entries = list.Entries();
    // A changed address or length shows that the list was refilled or grew. A player replaced in
    // place changes neither, which is why the found place is checked again below.
    if (places.entries != entries.data() || places.count != list.Count) {
        places.entries = entries.data();
        places.count = list.Count;
        places.firstPlaces.clear();
        places.firstPlaces.reserve(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k)
            places.firstPlaces.emplace_back(list.GetObject(static_cast<int>(k)), static_cast<int>(k));
        // Sorted by address, then place: the first of equal addresses is the first place.
        std::sort(places.firstPlaces.begin(), places.firstPlaces.end());
        // unique keeps the first of each run, so a player standing at places 3 and 7 is left with
        // 3 only.
        places.firstPlaces.erase(std::unique(places.firstPlaces.begin(), places.firstPlaces.end(),
                                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                                 places.firstPlaces.end());
    }
    // The place -1 sorts before every real place, so the search lands on the player's own pair if
    // there is one.
    const auto found = std::lower_bound(places.firstPlaces.begin(), places.firstPlaces.end(),
                                        std::pair<const void*, int>{player, -1});
    if (found != places.firstPlaces.end() && found->first == player && list.GetObject(found->second) == player)
        return found->second;
    return list.IndexOfObject(player);
}

// The caller chooses what an unlisted player reads as: -1 for offers and responses, 1 for
// coalition and workable minority.
int TRelations::GetFrom(const TNumberList<int>& list, const void* player, int missing) const
{
    const int k = PlaceOf(list, player);
    return k < 0 ? missing : list.GetNumber(k);
}

// A player who isn't listed is ignored: no entry is added and nothing is reported.
void TRelations::SetIn(TNumberList<int>& list, const void* player, int value)
{
    const int k = PlaceOf(list, player);
    if (k >= 0) list.SetNumber(k, value);
}

// A fresh TPlaces has a count of -1, which no list length equals, so the next indexed lookup
// rebuilds its slot.
void TRelations::ForgetPlaces()
{
    for (TPlaces& places : places_) places = TPlaces{};
}

// The limits repeat those of Bands and must change with them: 12 is "Very Bad", 13 and 37 are
// "Bad", 38 is "Normal". Values outside 0 to 100 fall into the outermost words.
std::string TRelations::RelationText(int value)
{
    if (value < 13) return "Very Bad";
    if (value <= 37) return "Bad";
    if (value <= 62) return "Normal";
    if (value <= 87) return "Good";
    return "Very Good";
}

int TRelations::RandomRelationFromText(const std::string& word)
{
    const std::string upper = UpperCase(Trim(word));
    // For "bad" the draw is random(25) + 13, which gives 13 to 37. The lowest band can give 0,
    // which SetRelation would raise to 1.
    for (const auto& band : Bands)
        if (upper == band.word) return random(band.high - band.low + 1) + band.low;
    return NeutralRelation;
}

void TRelations::SetRelation(const TPlayer* player, int value)
{
    SetIn(relation, player, ClampInt(MinRelation, MaxRelation, value));
}

// The sum is clamped, not the change: 95 plus 10 is stored as 100, and a later change of -10 then
// gives 90.
void TRelations::AddRelation(const TPlayer* player, int delta)
{
    const int k = PlaceOf(relation, player);
    if (k >= 0) relation.SetNumber(k, ClampInt(MinRelation, MaxRelation, relation.GetNumber(k) + delta));
}

// Clamps on reading as well, since the list is public and may hold a number that didn't pass
// through SetRelation or AddRelation.
int TRelations::GetRelation(const TPlayer* player) const
{
    const int k = PlaceOf(relation, player);
    return k < 0 ? 1 : ClampInt(MinRelation, MaxRelation, relation.GetNumber(k));
}

void TRelations::SetInCoalition(const TPlayer* player, bool flag) { SetIn(coalition, player, flag ? 1 : 0); }
// An unlisted player reads as being in the coalition, while HasCoalition and ListCoalitionPartners
// go by listed entries alone.
bool TRelations::IsInCoalition(const TPlayer* player) const { return GetFrom(coalition, player, 1) != 0; }

std::string TRelations::GetCoalitionText(const TPlayer* player) const
{
    return IsInCoalition(player) ? "Coalition" : "";
}

bool TRelations::HasCoalition() const
{
    for (int k = 0; k < coalition.Count; ++k)
        if (coalition.GetNumber(k) != 0) return true;
    return false;
}

// Appends to the caller's list without clearing it. An entry that stands under no player after a
// load is appended as null if its number is set.
void TRelations::ListCoalitionPartners(std::vector<TPlayer*>& list) const
{
    for (int k = 0; k < coalition.Count; ++k)
        if (coalition.GetNumber(k) != 0) list.push_back(static_cast<TPlayer*>(coalition.GetObject(k)));
}

void TRelations::SetCoalitionOffer(const TPlayer* player, int status) { SetIn(coalitionOffer, player, status); }
int TRelations::GetCoalitionOffer(const TPlayer* player) const { return GetFrom(coalitionOffer, player, -1); }
// Only status 1, an offer being made, counts as pending; a withdrawal (-1) does not.
bool TRelations::HasPendingCoalitionOffer() const { return coalitionOffer.IndexOfNumber(1) >= 0; }

// An unlisted player gives "Withdrawing ...", because GetCoalitionOffer returns -1 both for that
// status and for a missing entry. A status other than -1, 0 or 1 shows a message and gives an
// empty text.
std::string TRelations::getChangeInCoalition_AS(const TPlayer* player) const
{
    switch (GetCoalitionOffer(player)) {
    case -1: return "Withdrawing ...";
    case 0: return "";
    case 1: return "Offering ...";
    default:
        MessageSink().PlainMessage("No such status", "error in Player::getChangeInCoalition_AS ()",
                                   TMessageButtons::Ok);
        return "";
    }
}

void TRelations::SetCoalitionResponse(const TPlayer* player, int state) { SetIn(coalitionResponse, player, state); }
int TRelations::GetCoalitionResponse(const TPlayer* player) const { return GetFrom(coalitionResponse, player, -1); }
void TRelations::SetWorkableMinority(const TPlayer* player, bool flag) { SetIn(workableMinority, player, flag ? 1 : 0); }
bool TRelations::IsWorkableMinority(const TPlayer* player) const { return GetFrom(workableMinority, player, 1) != 0; }

// Keeps at most one pact per leader: a second call sets the running pact back to the full 20 turns
// instead of adding another. Returns the pact's index either way.
int TRelations::AddPact(TLeader* other)
{
    const int k = IndexOfPact(other);
    if (k >= 0) {
        pacts[static_cast<std::size_t>(k)].turnsLeft = PactTurns;
        return k;
    }
    pacts.push_back({other, PactTurns});
    return static_cast<int>(pacts.size()) - 1;
}

int TRelations::IndexOfPact(const TLeader* other) const
{
    for (std::size_t k = 0; k < pacts.size(); ++k)
        if (pacts[k].other == other) return static_cast<int>(k);
    return -1;
}

// The pointer leads into the pacts vector, so it must not be kept across AddPact, RemovePact,
// DeletePactAt, TickPacts or Load.
TPact* TRelations::GetPact(const TLeader* other)
{
    const int k = IndexOfPact(other);
    return k < 0 ? nullptr : &pacts[static_cast<std::size_t>(k)];
}

// Without such a pact the index is -1, which DeletePactAt ignores.
void TRelations::RemovePact(const TLeader* other) { DeletePactAt(IndexOfPact(other)); }

void TRelations::DeletePactAt(int index)
{
    if (index >= 0 && index < static_cast<int>(pacts.size())) pacts.erase(pacts.begin() + index);
}

std::string TRelations::GetPactText(const TLeader* other) const
{
    const int k = IndexOfPact(other);
    if (k < 0) return "";
    return "NA (" + IntToStr(pacts[static_cast<std::size_t>(k)].turnsLeft) + " Turns)";
}

// Takes one turn off each pact and drops those that reach 0. A new pact of 20 survives 19 calls
// and expires on the 20th.
void TRelations::TickPacts()
{
    std::vector<TPact> kept;
    // Each pact is a copy, so the lowered count takes effect only when the kept ones replace the
    // list after the loop.
    for (TPact pact : pacts) {
        --pact.turnsLeft;
        if (pact.turnsLeft > 0) {
            kept.push_back(pact);
            continue;
        }
        // An owner without a player still loses the pact, just without a summary line.
        if (owner && owner->player)
            owner->player->AddSummaryLine("Non-Aggression Pact with " + (pact.other ? pact.other->lastname : "") +
                                          " has expired.");
    }
    pacts = std::move(kept);
}

// The list is made on the first grant. Later amounts add to the leader's entry, so 30 and then -10
// leave 20, and an entry that falls to 0 stays listed.
int TRelations::AddPIPs(TLeader* leader, int amount)
{
    if (!pips) pips = std::make_unique<TNumberList<int>>();
    const int k = pips->IndexOfObject(leader);
    if (k >= 0) {
        pips->SetNumber(k, pips->GetNumber(k) + amount);
        return k;
    }
    return pips->Add(amount, leader);
}

int TRelations::GetPIPs(const TLeader* leader) const
{
    // This test comes first, so before any grant even an unknown leader gives 0 rather than -1.
    if (!pips) return 0;
    if (!leader) return pips->Sum();
    return Get(*pips, leader, -1);
}

namespace {

using TRelationsCursor = TContextCursor<const TParties*>;
using TRelationsField = TSavedField<TRelations, TRelationsCursor>;
using saved_keys::TCandidateName;
using saved_keys::TPlayerCandidateName;

/**
 * The lists per player keep the number of a player whose candidate's name no player bears any
 * more under no player; the PIPs per candidate are "NULL" before any were given.
 */
constexpr TRelationsField RelationsFields[] = {
    TRelationsField::KeyedList<&TRelations::coalition, TPlayerCandidateName>("coalition"),
    TRelationsField::KeyedList<&TRelations::coalitionOffer, TPlayerCandidateName>("coalitionOffer"),
    TRelationsField::KeyedList<&TRelations::coalitionResponse, TPlayerCandidateName>("coalitionResponse"),
    TRelationsField::Part(
        "pacts",
        [](const TRelations& r, TStringList& l) {
            TLineWriter out(l);
            out.Int(static_cast<int>(r.pacts.size()));
            for (const auto& pact : r.pacts) {
                // The leader is written by name, as a pointer means nothing in a saved game. Name,
                // then turns, is the order the reader takes them in.
                out.Ref(TCandidateName::Key(pact.other));
                out.Int(pact.turnsLeft);
            }
        },
        [](TRelations& r, TRelationsCursor& in) {
            r.pacts.clear();
            const int pactCount = in.Count(2);
            for (int k = 0; k < pactCount; ++k) {
                TPact pact;
                // With no parties or no key the leader is null, yet the pact is kept and goes on
                // counting down; TickPacts allows for a null leader.
                pact.other = TCandidateName::Find(in.context, in.Ref());
                pact.turnsLeft = in.Int();
                r.pacts.push_back(pact);
            }
        }),
    TRelationsField::KeyedList<&TRelations::pips, TCandidateName>("pips"),
    TRelationsField::KeyedList<&TRelations::relation, TPlayerCandidateName>("relation"),
    TRelationsField::KeyedList<&TRelations::workableMinority, TPlayerCandidateName>("workableMinority"),
    TRelationsField::Part(
        "offers",
        [](const TRelations& r, TStringList& l) {
            TLineWriter(l).Int(static_cast<int>(r.offers.size()));
            for (const auto& offer : r.offers) offer->Save(l);
        },
        [](TRelations& r, TRelationsCursor& in) {
            r.offers.clear();
            const int offerCount = in.Count();
            for (int k = 0; k < offerCount; ++k) {
                auto offer = std::make_unique<TOffer>();
                // Each offer reads its own lines from the cursor's place, so TOffer's Load must
                // take exactly what its Save wrote, or what follows is read from the wrong line.
                in.Nested([&](const TStringList& l, int at) { return offer->Load(l, at, in.context); });
                r.offers.push_back(std::move(offer));
            }
        }),
};

}  // namespace

// Save and Load walk the same table, so the order of its entries is the order of the saved lines;
// moving one changes the format.
void TRelations::Save(TStringList& lines) const { SaveFields(lines, *this, RelationsFields); }

// Reads from line i and returns the cursor's index afterwards, so the caller can read on from
// there. The parties are the context in which saved names are turned back into leaders and
// players.
int TRelations::Load(const TStringList& lines, int i, const TParties* parties, TLeader* owner_)
{
    owner = owner_;
    // The lists are refilled in their own storage: the places found before say nothing of them.
    ForgetPlaces();
    TRelationsCursor in(lines, i, parties);
    LoadFields(in, *this, RelationsFields);
    return in.Index();
}
