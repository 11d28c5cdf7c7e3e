/** @file Endorsers: states, availability and saved lines. */
#include "data/activities/endorsers.h"

#include <algorithm>

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

namespace {

// Holds the endorsers of a scenario, tracks which player each one favours or has endorsed, and
// lists those available on a date or in a unit. The box owns its endorsers and each endorser owns
// the offers made to it, while players, issues and units are plain pointers into the game. Loading
// runs down the same chain: the box reads a count, each endorser reads its fields, and its offers
// are read in the middle of them. Each level returns the index where the next one goes on, so
// reading and writing must stay in step.
void CopyEntries(TNumberList<int>& to, const TNumberList<int>& from)
{
    for (int k = 0; k < from.Count; ++k) to.Add(from.GetNumber(k), from.GetObject(k));
}

}  // namespace

TEndorser::TEndorser(std::string endorserId, TIssue* endorserIssue, int position, int monetaryBonus,
                     std::string endorserName, bool endDateSet, TDateTime endorserEndDate, int ppEffect,
                     std::string endorserDescription, bool isNational, const TStringList& units,
                     const TNumberList<int>& momentumPerUnit, const TNumberList<int>& footsoldiersPerUnit,
                     const TNumberList<int>& chancePerUnit)
    : name(std::move(endorserName)),
      description(std::move(endorserDescription)),
      id(std::move(endorserId)),
      hasEndDate(endDateSet),
      endDate(endorserEndDate),
      issue(endorserIssue),
      favouredPosition(position),
      pp_effect(ppEffect),
      national(isNational),
      unitsAffected(units.Lines()),
      monetary_bonus(monetaryBonus)
{
    // CopyEntries appends without clearing, which works here because the three lists are still
    // empty.
    CopyEntries(momentum, momentumPerUnit);
    CopyEntries(footsoldiers, footsoldiersPerUnit);
    CopyEntries(footsoldierChance, chancePerUnit);
    // Must follow the copying above. The total is a separate saved number, so a later change to
    // footsoldiers does not update it.
    totalFootsoldiers = footsoldiers.Sum();
}

TEndorser::TEndorser() = default;

TEndorser::~TEndorser() = default;

// Leaning with player P makes P the favoured player and leaves the endorsed player null; Endorsed
// with P sets both. Any other status clears an earlier endorsement. HasEndorsed looks at the
// player and not the status, so Endorsed with a null player still counts as not endorsed.
void TEndorser::SetStatus(TEndorserStatus newStatus, TPlayer* player)
{
    status = newStatus;
    favouredPlayer = player;
    endorsedPlayer = newStatus == TEndorserStatus::Endorsed ? player : nullptr;
}

// Compares whole names, case included, so the caller must pass the name as the endorser's list
// spells it.
bool TEndorser::AffectsUnit(std::string_view unitName) const
{
    const auto& names = unitsAffected.Lines();
    return std::find(names.begin(), names.end(), unitName) != names.end();
}

// Compares pointers, not names. The index holds only until the offers change, and a null candidate
// matches the first offer that has none.
int TEndorser::IndexOfOffer(const TLeader* candidate) const
{
    for (std::size_t k = 0; k < offers.size(); ++k)
        if (offers[k]->candidate == candidate) return static_cast<int>(k);
    return -1;
}

std::string TEndorser::GetStatusText(TEndorserStatus status)
{
    switch (status) {
    case TEndorserStatus::Open: return "open";
    case TEndorserStatus::Leaning: return "leaning";
    case TEndorserStatus::Decided: return "decided";
    case TEndorserStatus::Endorsed: return "endorsed";
    }
    // Reached only by a value outside the four cases, such as a number cast to the enum. As the
    // switch has no default, compilers that check enum switches can point out a new status missing
    // above.
    return "error";
}

namespace {

/** An endorser's references are found in the game; its offers' candidates among the parties. */
class TEndorserCursor : public TContextCursor<const TGameXml*> {
public:
    // The base class carries one context, the game, which the reference fields use. The parties
    // travel beside it for the offers, whose candidates are looked up there.
    TEndorserCursor(const TStringList& lines, int index, const TGameXml* game, const TParties* parties_)
        : TContextCursor(lines, index, game), parties(parties_)
    {
    }

    const TParties* parties;
};

using TEndorserField = TSavedField<TEndorser, TEndorserCursor>;

// Save and Load share this table, so a new field is entered once for both. Players and units are
// stored by name and the issue by id, so the game must already hold them when an endorser is
// loaded. If fields are added or removed, the minimum line count in TEndorsersBox::Load has to be
// checked too.
constexpr TEndorserField EndorserFields[] = {
    TEndorserField::Text("name", &TEndorser::name),
    TEndorserField::Text("description", &TEndorser::description),
    TEndorserField::Text("id", &TEndorser::id),
    TEndorserField::Code<&TEndorser::status>("status"),
    TEndorserField::Ref<&TEndorser::endorsedPlayer, links::TPlayerByName>("endorsedPlayer"),
    TEndorserField::Part(
        "offers",
        [](const TEndorser& e, TStringList& l) {
            // The count goes first because the loader needs it to know where the offers end and
            // the next field begins.
            TLineWriter(l).Int(static_cast<int>(e.offers.size()));
            for (const auto& offer : e.offers) offer->Save(l);
        },
        [](TEndorser& e, TEndorserCursor& in) {
            // Loading into an endorser that already has offers replaces them instead of adding to
            // them.
            e.offers.clear();
            // An offer takes at least two lines.
            const int offerCount = in.Count(2);
            for (int k = 0; k < offerCount; ++k) {
                auto offer = std::make_unique<TEndorsementOffer>();
                // The offer reads from the current line and returns the index after its own lines,
                // where this cursor goes on. It gets the endorser as owner because its saved lines
                // do not name one.
                in.Nested([&](const TStringList& all, int at) { return offer->Load(all, at, &e, in.parties); });
                e.offers.push_back(std::move(offer));
            }
        }),
    TEndorserField::Flag("hasEndDate", &TEndorser::hasEndDate),
    TEndorserField::Date("startDate", &TEndorser::startDate, DateRange),
    TEndorserField::Date("endDate", &TEndorser::endDate, DateRange),
    TEndorserField::Ref<&TEndorser::favouredPlayer, links::TPlayerByName>("favouredPlayer"),
    TEndorserField::Ref<&TEndorser::issue, links::TIssueById>("issue"),
    TEndorserField::Int("favouredPosition", &TEndorser::favouredPosition),
    TEndorserField::Int("pp_effect", &TEndorser::pp_effect),
    TEndorserField::Flag("national", &TEndorser::national),
    TEndorserField::TextList<&TEndorser::unitsAffected>("unitsAffected"),
    TEndorserField::Whole("monetary_bonus", &TEndorser::monetary_bonus, FigureRange),
    // Numbers per unit, the units found in the game's tree.
    TEndorserField::KeyedList<&TEndorser::momentum, links::TUnitByName>("momentum", AnyInt),
    TEndorserField::KeyedList<&TEndorser::footsoldiers, links::TUnitByName>("footsoldiers", AnyInt),
    TEndorserField::KeyedList<&TEndorser::footsoldierChance, links::TUnitByName>("footsoldierChance", AnyInt),
    TEndorserField::Int("totalFootsoldiers", &TEndorser::totalFootsoldiers),
    TEndorserField::Flag("crusader", &TEndorser::crusader),
};

}  // namespace

void TEndorser::Save(TStringList& lines) const { SaveFields(lines, *this, EndorserFields); }

int TEndorser::Load(const TStringList& lines, int i, const TParties* parties, TGameXml* game)
{
    TEndorserCursor in(lines, i, game, parties);
    LoadFields(in, *this, EndorserFields);
    return in.Index();
}

TEndorsersBox::TEndorsersBox(std::vector<std::unique_ptr<TEndorser>> endorsers, TGameXml* gameXml)
    : game(gameXml), endorsers_(std::move(endorsers))
{
}

TEndorsersBox::TEndorsersBox(TGameXml* gameXml) : game(gameXml) {}

TEndorsersBox::~TEndorsersBox() = default;

// An index outside the box gives null. The box keeps ownership of the endorser it returns.
TEndorser* TEndorsersBox::Get(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return endorsers_[static_cast<std::size_t>(index)].get();
}

// Matches the id exactly; if two endorsers share an id, the first one is returned.
TEndorser* TEndorsersBox::FindById(std::string_view id) const
{
    for (const auto& endorser : endorsers_)
        if (endorser->id == id) return endorser.get();
    return nullptr;
}

void TEndorsersBox::GetAvailable(TNumberList<int>* list) const
{
    GetAvailableOn(links::CurrentDate(game), list);
}

void TEndorsersBox::GetAvailableInUnit(std::string_view unitName, TNumberList<int>* list) const
{
    GetAvailableInUnitOn(links::CurrentDate(game), unitName, list);
}

// Start date 0 means available from the beginning; otherwise the start date itself counts, so with
// start 100 the date 99 fails and 100 passes. The list is added to, not cleared, and a null list
// is ignored.
void TEndorsersBox::GetAvailableOn(TDateTime date, TNumberList<int>* list) const
{
    if (!list) return;
    for (int k = 0; k < GetCount(); ++k) {
        TEndorser* endorser = Get(k);
        // The number stored is the index in the box, so Get turns it back into the endorser.
        if (endorser->startDate == 0 || date >= endorser->startDate) list->Add(k, endorser);
    }
}

void TEndorsersBox::GetAvailableInUnitOn(TDateTime date, std::string_view unitName, TNumberList<int>* list) const
{
    if (!list) return;
    for (int k = 0; k < GetCount(); ++k) {
        TEndorser* endorser = Get(k);
        // A national endorser is left out even when its own list names the unit.
        if ((endorser->startDate == 0 || date >= endorser->startDate) && !endorser->national &&
            endorser->AffectsUnit(unitName))
            list->Add(k, endorser);
    }
}

void TEndorsersBox::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(GetCount());
    for (const auto& endorser : endorsers_) endorser->Save(lines);
}

// Destroys the endorsers held so far, so pointers to them kept elsewhere, such as the keys in an
// EndorserOfferBox, are no longer valid. Load the box first and what refers to it afterwards.
int TEndorsersBox::Load(const TStringList& lines, int i, const TParties* parties, TGameXml* gameXml)
{
    // Set before the loop, which passes this member on to each endorser for its lookups.
    game = gameXml;
    endorsers_.clear();
    TLineCursor in(lines, i);
    // An endorser takes at least twenty-one lines.
    const int count = in.Count(21);
    for (int k = 0; k < count; ++k) {
        auto endorser = std::make_unique<TEndorser>();
        in.Nested([&](const TStringList& all, int at) { return endorser->Load(all, at, parties, game); });
        endorsers_.push_back(std::move(endorser));
    }
    return in.Index();
}
