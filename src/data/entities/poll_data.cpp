#include "data/entities/poll_data.h"

#include <string_view>
#include <unordered_map>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace {

const TPoliticalUnit* UnitOf(const TSeats& seats) { return seats.race ? seats.race->unit : nullptr; }
bool IsCounted(const TSeats& seats) { return seats.race && seats.race->counted; }

}  // namespace

TPollData::TPollData(TGameXml* game_, TPlayer* owner_) : game(game_), owner(owner_) {}
TPollData::~TPollData() = default;

void TPollData::TakeSnapshot(const std::vector<TSeats*>& results)
{
    copies.clear();
    hasCopies = true;
    for (const TSeats* result : results) {
        auto copy = std::make_unique<TSeats>(result->race);
        copy->Assign(*result);
        copies.push_back(std::move(copy));
    }
}

void TPollData::AdoptSnapshot(std::vector<std::unique_ptr<TSeats>> results)
{
    copies = std::move(results);
    hasCopies = true;
    // New copies may sit where old ones were, or repeat a unit's name elsewhere: look afresh.
    index_.clear();
    byUnit_.clear();
}

void TPollData::Assign(const TPollData& other)
{
    if (&other == this) return;
    if (other.hasCopies) {
        // Match the other's copies one for one (a longer or shorter list would misalign them).
        while (copies.size() > other.copies.size()) copies.pop_back();
        for (std::size_t k = 0; k < other.copies.size(); ++k) {
            if (k >= copies.size()) copies.push_back(std::make_unique<TSeats>(other.copies[k]->race));
            copies[k]->race = other.copies[k]->race;
            copies[k]->unitName = other.copies[k]->unitName;
            copies[k]->partyName = other.copies[k]->partyName;
            copies[k]->Assign(*other.copies[k]);
        }
        hasCopies = true;
    }
    tag = other.tag;
    game = other.game;
}

void TPollData::ClearUnit(const TPoliticalUnit* unit)
{
    TSeats* copy = FindSeats(unit);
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
    TSeats* target = FindSeats(unit);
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

TSeats* TPollData::FindSeats(const TPoliticalUnit* unit) const
{
    if (copies.empty()) return nullptr;
    if (!unit) return copies.back().get();
    const auto nameOf = [](const TSeats& copy) -> const std::string& {
        const TPoliticalUnit* of = UnitOf(copy);
        return of ? of->name : copy.unitName;
    };
    // The copy is still at its place and still of a unit of that name (its own unit is one).
    const auto holds = [&](std::size_t k, const TSeats* seats) {
        return k < copies.size() && copies[k].get() == seats && (UnitOf(*seats) == unit || nameOf(*seats) == unit->name);
    };
    if (const auto known = byUnit_.find(unit); known != byUnit_.end() && holds(known->second.first, known->second.second))
        return copies[known->second.first].get();
    const auto fromIndex = [&]() -> TSeats* {
        const auto found = index_.find(unit->name);
        if (found == index_.end()) return nullptr;
        const auto [k, seats] = found->second;
        if (!holds(k, seats)) return nullptr;
        byUnit_[unit] = found->second;
        return copies[k].get();
    };
    if (TSeats* copy = fromIndex()) return copy;
    index_.clear();
    byUnit_.clear();
    for (std::size_t k = 0; k < copies.size(); ++k)
        index_.emplace(nameOf(*copies[k]), std::make_pair(k, copies[k].get()));
    if (TSeats* copy = fromIndex()) return copy;
    return nullptr;
}

TPercentages* TPollData::GetPercentages(const TPoliticalUnit* unit) const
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

int TPollData::GetPollMargin(const TPoliticalUnit* unit, int view, std::string* text) const
{
    TSeats* copy = FindSeats(unit);
    if (!copy) return 0;
    TPercentages& figures = *copy->figures;
    if (view == 1) {
        const int marginClass = figures.GetMarginClass();
        if (text) *text = figures.marginText;
        return marginClass;
    }
    const TParty* first = figures.GetPartyAtRank(1);
    const TParty* second = figures.GetPartyAtRank(2);
    const double lead = (first ? figures.GetPartyShare(first, vcTotal, -1) : 0.0) -
                        (second ? figures.GetPartyShare(second, vcTotal, -1) : 0.0);
    const TGameXml* g = game ? game : figures.Game();
    int marginClass = 0;
    std::string marginText;
    if (g)
        g->GetRaceDescription(lead, first ? first->nameNoun : std::string(), second ? second->nameNoun : std::string(),
                              marginClass, marginText, IsCounted(*copy));
    if (text) *text = marginText;
    return marginClass;
}

bool TPollData::IsTossUp(const TPoliticalUnit* unit, int view, std::string* text) const
{
    return GetPollMargin(unit, view, text) == 0;
}

TColor TPollData::GetMarginColour(int marginClass, const TParty* party, const TLeader* candidate) const
{
    if (marginClass == 0) return 0xFFFFFF;
    const int light = candidate ? candidate->lightColour : party ? party->lightColour : 0;
    const int dark = candidate ? candidate->darkColour : party ? party->darkColour : 0;
    const int medium = candidate ? candidate->mediumColour : party ? party->mediumColour : 0;
    if (marginClass == 1) return static_cast<TColor>(light);
    if (marginClass == 4) return static_cast<TColor>(dark);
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

int TPollData::CountSeatsWon(const TLeader* candidate, TPoliticalUnit* unit, int marginClass, bool orBetter,
                             bool countedOnly) const
{
    if (!unit) return 0;
    int sum = 0;
    for (int k = 0; k < unit->GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = unit->GetLeafUnit(k);
        const TSeats* copy = FindSeats(leaf);
        if (!copy) continue;
        if (countedOnly && !IsCounted(*copy)) continue;
        if (copy->method == TSeatMethod::FirstPastThePost) {
            const int k2 = GetPollMargin(leaf, 1, nullptr);
            const TLeader* leader = GetCandidateAtRankN(1, leaf);
            if (marginClass != 0) {
                if (leader == candidate && (k2 == marginClass || (orBetter && k2 > marginClass))) sum += copy->seatTotal;
            } else if (k2 == 0) {
                sum += copy->seatTotal;
            }
        } else if (copy->method == TSeatMethod::Proportional) {
            if (marginClass == 1) sum += copy->GetSeats(candidate);
        }
    }
    return sum;
}

int TPollData::CountSeatsLed(const TParty* party, TPoliticalUnit* unit, int marginClass, bool orBetter) const
{
    if (!unit) return 0;
    int sum = 0;
    for (int k = 0; k < unit->GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = unit->GetLeafUnit(k);
        const TSeats* copy = FindSeats(leaf);
        if (!copy) continue;
        const int k2 = GetPollMargin(leaf, 0, nullptr);
        const TParty* leading = GetPartyAtRank(1, leaf);
        if (marginClass != 0) {
            if (leading == party && (k2 == marginClass || (orBetter && k2 > marginClass))) sum += copy->seatTotal;
        } else if (k2 == 0) {
            sum += copy->seatTotal;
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
    for (const auto& copy : copies) {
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
    for (const auto& party : parties->parties) ranking.Add(CountSeatsLed(party.get(), unit, 1, true), party.get());
    ranking.Sort(1);
    return static_cast<TParty*>(ranking.GetObject(rank - 1));
}

void TPollData::ListPartiesWithMostSeats(std::vector<TParty*>& list, TPoliticalUnit* unit) const
{
    const TParties* parties = game ? game->parties.get() : nullptr;
    if (!parties) return;
    std::vector<int> counts;
    int most = 0;
    for (const auto& party : parties->parties) {
        counts.push_back(CountSeatsLed(party.get(), unit, 1, true));
        most = std::max(most, counts.back());
    }
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] == most) list.push_back(parties->parties[k].get());
}

void TPollData::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    if (!hasCopies) {
        out.Text(NullReference);
    } else {
        out.Int(GetCopyCount());
        for (const auto& copy : copies) copy->Save(lines);
    }
    out.Int(tag);
}

int TPollData::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    copies.clear();
    hasCopies = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasCopies = true;
        for (int k = 0; k < count; ++k) {
            auto copy = std::make_unique<TSeats>(nullptr);
            in.Nested([&](const TStringList& l, int at) { return copy->Load(l, at, nullptr, parties, nullptr); });
            copies.push_back(std::move(copy));
        }
    }
    tag = in.Int();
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
    units.reserve(copies.size() * 2);
    IndexUnits(*root, units);
    for (const auto& copy : copies) {
        if (copy->race) continue;
        const auto found = units.find(copy->unitName);
        copy->RelinkTo(root, found == units.end() ? nullptr : found->second, parties);
    }
}
