/** @file The region tree's units: descriptions, sub-units and leaves, races with their daily figures and seats, saved lines. */
#include "data/entities/political_unit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <iterator>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/look_ahead.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/race_walks.h"
#include "data/entities/seats.h"
#include "data/entities/unit_name_index.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

// ---- Description --------------------------------------------------------------------------------

TMapPoint TPoliticalUnitDescription::GetMapPoint(int index) const
{
    if (index < 0 || index >= GetPointCount()) return {};
    return outline[static_cast<std::size_t>(index)];
}

namespace {

using TDescriptionField = TSavedField<TPoliticalUnitDescription>;

constexpr TDescriptionField DescriptionFields[] = {
    TDescriptionField::TextList<&TPoliticalUnitDescription::lines>("lines"),
    TDescriptionField::Part(
        "outline",
        [](const TPoliticalUnitDescription& d, TStringList& out) {
            TLineWriter w(out);
            w.Int(d.GetPointCount());
            for (const auto& point : d.outline) {
                w.Int(point.x);
                w.Int(point.y);
            }
        },
        [](TPoliticalUnitDescription& d, TLineCursor& in) {
            const int count = in.Count(2);
            for (int k = 0; k < count; ++k) {
                TMapPoint point;
                point.x = in.Int();
                point.y = in.Int();
                d.outline.push_back(point);
            }
        }),
    TDescriptionField::Text("displayName", &TPoliticalUnitDescription::displayName),
    TDescriptionField::Text("layer", &TPoliticalUnitDescription::layer),
    TDescriptionField::Text("name", &TPoliticalUnitDescription::name),
    TDescriptionField::Text("abbreviation", &TPoliticalUnitDescription::abbreviation),
    TDescriptionField::Float("population", &TPoliticalUnitDescription::population),
    TDescriptionField::Float("eligibleVoters", &TPoliticalUnitDescription::eligibleVoters),
    TDescriptionField::Text("capital", &TPoliticalUnitDescription::capital),
    TDescriptionField::Text("motto", &TPoliticalUnitDescription::motto),
    TDescriptionField::PictureName("logo", &TPoliticalUnitDescription::logo),
    TDescriptionField::Text("delegationMajorityParty", &TPoliticalUnitDescription::delegationMajorityParty),
    TDescriptionField::Text("nickname", &TPoliticalUnitDescription::nickname),
    TDescriptionField::Text("blurb", &TPoliticalUnitDescription::blurb),
    TDescriptionField::Int("yearOfEntry", &TPoliticalUnitDescription::yearOfEntry),
    TDescriptionField::Text("governorParty", &TPoliticalUnitDescription::governorParty),
    TDescriptionField::Text("governorId", &TPoliticalUnitDescription::governorId),
    TDescriptionField::Text("governorName", &TPoliticalUnitDescription::governorName),
    TDescriptionField::Text("governorTitle", &TPoliticalUnitDescription::governorTitle),
    TDescriptionField::Int("pollCloseTime", &TPoliticalUnitDescription::pollCloseTime),
    TDescriptionField::Part(
        "abbreviationPosition",
        [](const TPoliticalUnitDescription& d, TStringList& out) {
            TLineWriter w(out);
            w.Int(d.abbreviationPosition.x);
            w.Int(d.abbreviationPosition.y);
        },
        [](TPoliticalUnitDescription& d, TLineCursor& in) {
            d.abbreviationPosition.x = in.Int();
            d.abbreviationPosition.y = in.Int();
        }),
};

}  // namespace

void TPoliticalUnitDescription::Save(TStringList& out) const { SaveFields(out, *this, DescriptionFields); }

int TPoliticalUnitDescription::Load(const TStringList& src, int i)
{
    TLineCursor in(src, i);
    LoadFields(in, *this, DescriptionFields);
    return in.Index();
}

// ---- Unit ---------------------------------------------------------------------------------------

TPoliticalUnit::TPoliticalUnit(TGameXml* game_, const std::string& name_, TPoliticalUnit* parent_)
    : people(std::make_unique<TPeople>(this)),
      name(name_),
      description(std::make_unique<TPoliticalUnitDescription>()),
      game(game_),
      parent(parent_),
      issues(std::make_unique<TPoliticalUnitIssues>(this))
{
}

TPoliticalUnit::TPoliticalUnit(TGameXml* game_, TPoliticalUnit* parent_) : TPoliticalUnit(game_, "", parent_) {}

// A kept table of names may hold this unit.
TPoliticalUnit::~TPoliticalUnit() { TUnitNameIndex::TreeChanged(); }

void TPoliticalUnit::SetKind(TUnitKind newKind)
{
    if (issues) issues->NoteTableChange();
    else TIssue::NoteChange();
    kind = newKind;
    // Every leaf keeps voter blocks (an empty set when it has none), aggregates have none.
    if (kind == TUnitKind::Fundamental && !people) people = std::make_unique<TPeople>(this);
    if (kind != TUnitKind::Fundamental) people.reset();
}

TPoliticalUnit* TPoliticalUnit::GetSubUnit(int index) const
{
    if (index < 0 || index >= GetSubUnitCount()) return nullptr;
    return subUnits[static_cast<std::size_t>(index)].get();
}

TPoliticalUnit* TPoliticalUnit::AddSubUnit(std::unique_ptr<TPoliticalUnit> unit)
{
    if (kind == TUnitKind::Fundamental) SetKind(TUnitKind::Aggregate);
    unit->parent = this;
    hasSubUnitList = true;
    subUnits.push_back(std::move(unit));
    issues->NoteTableChange();
    TUnitNameIndex::TreeChanged();
    // The new unit (and this one, if it was a leaf) changes the leaves of every unit above.
    for (TPoliticalUnit* up = this; up; up = up->parent) {
        up->leafListBuilt = false;
        up->leafList.clear();
    }
    return subUnits.back().get();
}

TPoliticalUnit* TPoliticalUnit::FindSubUnitByName(const std::string& unitName) const
{
    for (const auto& sub : subUnits)
        if (sub->name == unitName) return sub.get();
    return nullptr;
}

int TPoliticalUnit::IndexOfSubUnit(const std::string& unitName) const
{
    for (std::size_t k = 0; k < subUnits.size(); ++k)
        if (subUnits[k]->name == unitName) return static_cast<int>(k);
    return -1;
}

TPoliticalUnit* TPoliticalUnit::FindUnit(const std::string& unitName)
{
    if (const TUnitNameIndex* index = TUnitNameIndex::For(this)) return index->Find(unitName);
    if (subUnits.empty()) return name == unitName ? this : nullptr;
    TPoliticalUnit* found = nullptr;
    if (TKeptUnitNames::Find(*this, keptNames_, unitName, found)) return found;
    return WalkForUnit(unitName);
}

TPoliticalUnit* TPoliticalUnit::WalkForUnit(const std::string& unitName)
{
    if (name == unitName) return this;
    if (subUnits.empty()) return nullptr;
    if (TPoliticalUnit* direct = FindSubUnitByName(unitName)) return direct;
    for (const auto& sub : subUnits)
        if (TPoliticalUnit* found = sub->WalkForUnit(unitName)) return found;
    return nullptr;
}

void TPoliticalUnit::BuildLeafList(std::vector<TPoliticalUnit*>& list)
{
    for (const auto& sub : subUnits) {
        if (sub->kind == TUnitKind::Fundamental) list.push_back(sub.get());
        else sub->BuildLeafList(list);
    }
}

void TPoliticalUnit::RebuildLeafList()
{
    // Leaves are asked for again after the sub-units changed, by whatever way they changed.
    TUnitNameIndex::TreeChanged();
    leafList.clear();
    BuildLeafList(leafList);
    leafListBuilt = true;
}

void TPoliticalUnit::CollectUnits(std::vector<TPoliticalUnit*>& list)
{
    list.push_back(this);
    for (const auto& sub : subUnits) sub->CollectUnits(list);
}

void TPoliticalUnit::AddLeafNamesToList(TStringList& list)
{
    for (int k = 0; k < GetLeafUnitCount(); ++k) list.Add(GetLeafUnit(k)->name);
}

void TPoliticalUnit::ListSubUnits(TStringList& list) const
{
    for (const auto& sub : subUnits) list.Add(sub->description->name + ": " + sub->GetKindText());
}

void TPoliticalUnit::ListLeafUnits(TStringList& list)
{
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = GetLeafUnit(k);
        const std::string parentName = leaf->parent ? leaf->parent->description->name : std::string();
        list.Add(parentName + " | " + leaf->description->name + ": " + leaf->GetKindText());
    }
}

std::string TPoliticalUnit::GetKindText() const
{
    if (kind == TUnitKind::Fundamental) return "fundamental";
    if (kind == TUnitKind::Aggregate) return "abstract";
    return "unknown";
}

TElectionEvent* TPoliticalUnit::GetRace(int index) const
{
    if (index < 0 || index >= GetRaceCount()) return nullptr;
    return races[static_cast<std::size_t>(index)].get();
}

TElectionEvent* TPoliticalUnit::AddRace(std::unique_ptr<TElectionEvent> race)
{
    hasRaceList = true;
    race->unit = this;
    races.push_back(std::move(race));
    KeepRaceFinds();
    return races.back().get();
}

TElectionEvent* TPoliticalUnit::SearchRace(const TParty* party) const
{
    for (const auto& race : races)
        if (race->party == party) return race.get();
    return nullptr;
}

void TPoliticalUnit::KeepRaceFinds()
{
    generalRace_ = SearchRace(nullptr);
    generalBallot_ = generalRace_ ? generalRace_->ballot.get() : nullptr;
    partyRaces_ = {};
    partyRacesComplete_ = true;
    for (const auto& race : races) {
        if (!race->party) continue;
        TRaceFind& find = partyRaces_[static_cast<std::size_t>(race->party->index) % partyRaces_.size()];
        if (!find.party) find = TRaceFind{race->party, race.get()};
        else if (find.party != race->party) partyRacesComplete_ = false;
    }
}

TElectionEvent* TPoliticalUnit::FindPartyRace(const TParty& party) const
{
    // Party numbers are fixed once a scenario is read.
    const TRaceFind& find = partyRaces_[static_cast<std::size_t>(party.index) % partyRaces_.size()];
    if (find.party == &party) return find.race;
    return partyRacesComplete_ ? nullptr : SearchRace(&party);
}

TSeats* TPoliticalUnit::FindSeatsByMethodAndParty(TSeatMethod method, const TParty* party) const
{
    for (const auto& race : races)
        if (race->seats->method == method && race->party == party) return race->seats.get();
    return nullptr;
}

void TPoliticalUnit::BuildAggregateRaces()
{
    if (kind == TUnitKind::Fundamental) return;
    hasRaceList = true;
    for (const auto& sub : subUnits) {
        for (const auto& subRace : sub->races) {
            if (FindSeatsByMethodAndParty(subRace->seats->method, subRace->party)) continue;
            auto race = std::make_unique<TElectionEvent>(this, subRace->type);
            race->date = subRace->date;
            race->seats->method = subRace->seats->method;
            race->party = subRace->party;
            for (const auto& entry : subRace->ballot->entries)
                race->ballot->AddEntry(entry->party, "", true, "", "", "", "", "", "", "");
            AddRace(std::move(race));
        }
    }
}

int TPoliticalUnit::CountLeafRacesByOffYear(bool offYear, const TParty* party)
{
    int n = 0;
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = GetLeafUnit(k)->FindRace(party);
        if (race && race->offYear == offYear) ++n;
    }
    return n;
}

int TPoliticalUnit::GetGeneralSeatTotal() const
{
    int total = 0;
    ForEachSeat([&](const TPoliticalUnit& seat) {
        if (const TElectionEvent* race = seat.FindRace(nullptr)) total += race->seats->seatTotal;
    });
    return total;
}

int TPoliticalUnit::GetGeneralMajority() const { return TSeats::MajorityOf(GetGeneralSeatTotal()); }

int TPoliticalUnit::CountGeneralSeats(const TLeader* candidate) const
{
    int total = 0;
    ForEachSeat([&](const TPoliticalUnit& seat) {
        if (const TElectionEvent* race = seat.FindRace(nullptr)) total += race->seats->GetSeats(candidate);
    });
    return total;
}

bool TPoliticalUnit::IsGeneralOffYear() const
{
    bool offYear = true;
    ForEachSeat([&](const TPoliticalUnit& seat) {
        const TElectionEvent* race = seat.FindRace(nullptr);
        if (!race || !race->offYear) offYear = false;
    });
    return offYear;
}

bool TPoliticalUnit::IsPartyOnAnyGeneralBallot(const TParty* party) const
{
    bool onBallot = false;
    ForEachSeat([&](const TPoliticalUnit& seat) {
        const TElectionEvent* race = seat.FindRace(nullptr);
        if (race && race->ballot->IsPartyOnBallot(party)) onBallot = true;
    });
    return onBallot;
}

int TPoliticalUnit::CountLeafRacesOnBallot(const TParty* party, const TPlayer* player)
{
    if (!player || !player->candidate || !player->candidate->party) return 0;
    int n = 0;
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = GetLeafUnit(k)->FindRace(party);
        if (!race || race->offYear) continue;
        const TOnBallot* entry = race->ballot->FindPartyEntry(*player->candidate->party);
        if (entry && entry->onBallot) ++n;
    }
    return n;
}

namespace {

/** The candidates an entry stands for: its named candidate in a primary, every party leader in a general race. */
template <typename F>
void ForEachEntryCandidate(const TElectionEvent& race, const TOnBallot& entry, F&& f)
{
    if (!entry.party) return;
    if (race.type == TRaceType::General) {
        for (TLeader* leader : entry.party->candidates) f(leader);
    } else if (TLeader* leader = entry.party->FindLeaderByName(entry.candidateName)) {
        f(leader);
    }
}

}  // namespace

void TPoliticalUnit::CalcRacePercentages()
{
    if (kind == TUnitKind::Fundamental) {
        CalcLeafRacePercentages();
        return;
    }
    if (!hasRaceList) BuildAggregateRaces();
    bool anyUncounted = false;
    for (const auto& race : races) anyUncounted = anyUncounted || !race->counted;
    if (!anyUncounted) return;
    // The sub-units' figures do not depend on this unit's races, so they are recomputed once.
    for (std::size_t k = 0; k < subUnits.size(); ++k) {
        AskForUnitsAhead(subUnits, k, TUnitReads::Figures);
        subUnits[k]->CalcRacePercentages();
    }
    for (const auto& race : races)
        if (!race->counted) SumRaceFigures(*race);
}

namespace {

/** A candidate's committed, leaning and undecided voters in a unit, each column summed in block order. */
struct TCandidateColumns {
    TLeader* candidate = nullptr;
    double amounts[3] = {0.0, 0.0, 0.0};
};

/**
 * Every candidate's columns in one walk over the blocks, candidates in the order first met. A
 * candidate's column gets its blocks' sizes in block order, as a walk over that candidate's
 * blocks alone would add them.
 */
void SumColumnsByCandidate(const TPeople& people, std::vector<TCandidateColumns>& sums)
{
    sums.clear();
    TLeader* last = nullptr;
    std::size_t at = 0;
    for (const auto& block : people.blocks) {
        if (block->candidate != last || sums.empty()) {
            last = block->candidate;
            at = 0;
            while (at < sums.size() && sums[at].candidate != last) ++at;
            if (at == sums.size()) sums.push_back({last, {0.0, 0.0, 0.0}});
        }
        if (block->kind >= vcCommitted && block->kind <= vcUndecided) sums[at].amounts[block->kind] += block->size;
    }
}

/**
 * Whether the figures' raw lists hold these candidates, each once, in this order, in the state a
 * Clear and an append for each would leave them (their growth in steps of ten included): then
 * writing the values in place gives the very lists that clearing and adding again would give.
 */
bool RawListsHoldInOrder(const TPercentages& figures, const std::vector<const TLeader*>& candidates)
{
    const int n = static_cast<int>(candidates.size());
    if (n == 0) return false;
    const int capacity = (n + 9) / 10 * 10;
    for (const TNumberList<double>* list :
         {&figures.rawCommitted, &figures.rawTotal, &figures.rawLeaning, &figures.rawUndecided}) {
        if (list->Count != n || list->Capacity != capacity || list->Sorted || !list->HasObjects()) return false;
        for (int k = 0; k < n; ++k)
            if (list->GetObject(k) != candidates[static_cast<std::size_t>(k)]) return false;
    }
    return true;
}

/** A candidate's first row written over its place k, by the adds AppendRawColumns makes. */
void WriteFirstRow(TPercentages& figures, int k, const double (&a)[3])
{
    figures.rawCommitted.SetNumber(k, a[vcCommitted]);
    figures.rawTotal.SetNumber(k, a[vcCommitted]);
    figures.rawLeaning.SetNumber(k, a[vcLeaning]);
    figures.rawTotal.SetNumber(k, figures.rawTotal.GetNumber(k) + a[vcLeaning]);
    figures.rawUndecided.SetNumber(k, a[vcUndecided]);
}

/**
 * The rows written over lists that RawListsHoldInOrder found ready, each value made by the same
 * adds as AppendRawColumns (a candidate's first row) and AddRawColumnsToSum (a later one) make.
 */
void WriteRawColumnsInPlace(TPercentages& figures, const std::vector<TCandidateColumns>& rows,
                            const std::vector<const TLeader*>& distinct)
{
    int first = 0;
    for (const TCandidateColumns& row : rows) {
        const double(&a)[3] = row.amounts;
        if (first < static_cast<int>(distinct.size()) && distinct[static_cast<std::size_t>(first)] == row.candidate) {
            WriteFirstRow(figures, first++, a);
            continue;
        }
        const int k = figures.rawCommitted.IndexOfObject(row.candidate);
        figures.rawCommitted.SetNumber(k, figures.rawCommitted.GetNumber(k) + a[vcCommitted]);
        figures.rawTotal.SetNumber(k, figures.rawTotal.GetNumber(k) + a[vcCommitted] + a[vcLeaning]);
        figures.rawLeaning.SetNumber(k, figures.rawLeaning.GetNumber(k) + a[vcLeaning]);
        figures.rawUndecided.SetNumber(k, figures.rawUndecided.GetNumber(k) + a[vcUndecided]);
    }
}

/**
 * Yesterday's raw lists written over in place, when they hold the race's candidates in ballot
 * order, each once, in the state RawListsHoldInOrder asks for: each candidate's columns are
 * summed in one walk over the blocks, in block order (the sums the rows would hold), and written
 * as WriteRawColumnsInPlace writes a first row, the figures then finished as FinishSum and
 * Recompute finish them. False, with nothing written, when they do not.
 */
bool WriteOverYesterdaysLists(const TElectionEvent& race, const TPeople* people, TPercentages& figures)
{
    constexpr int MostCandidates = 16;
    const int n = figures.rawCommitted.Count;
    if (!people || n == 0 || n > MostCandidates) return false;
    const int capacity = (n + 9) / 10 * 10;
    for (const TNumberList<double>* list :
         {&figures.rawCommitted, &figures.rawTotal, &figures.rawLeaning, &figures.rawUndecided})
        if (list->Count != n || list->Capacity != capacity || list->Sorted || !list->HasObjects()) return false;
    // Every seat is counted every day: the lists are read and written in their storage, whose
    // n entries all hold objects (checked above).
    auto* committed = figures.rawCommitted.EntriesForWriting().data();
    auto* total = figures.rawTotal.EntriesForWriting().data();
    auto* leaning = figures.rawLeaning.EntriesForWriting().data();
    auto* undecided = figures.rawUndecided.EntriesForWriting().data();
    // The candidates in ballot order, each with the electorate its entry counts.
    std::array<const TLeader*, MostCandidates> who;
    std::array<const TParty*, MostCandidates> electorate;
    int k = 0;
    std::uint64_t met = 0;
    const bool closedRace = race.closed == 1;
    // Whether the next candidate stands at place k of every list, and is met there first.
    const auto takes = [&](const TLeader* leader, const TParty* party) {
        if (k >= n || committed[k].object != leader || total[k].object != leader || leaning[k].object != leader ||
            undecided[k].object != leader)
            return false;
        // Each once: a candidate standing for two entries takes the general way. A bit per
        // candidate, by its address, tells most candidates not met yet without a search.
        // Leaders lie a multiple of a large size apart: the address is mixed before a bit is taken.
        const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(leader)) *
                                    0x9E3779B97F4A7C15ULL;
        const std::uint64_t bit = std::uint64_t{1} << (mixed >> 58);
        if (met & bit) {
            for (int j = 0; j < k; ++j)
                if (who[static_cast<std::size_t>(j)] == leader) return false;
        }
        met |= bit;
        who[static_cast<std::size_t>(k)] = leader;
        // A closed race counts only its party's electorate.
        electorate[static_cast<std::size_t>(k)] = closedRace ? party : nullptr;
        ++k;
        return true;
    };
    if (race.type == TRaceType::General) {
        // ForEachEntryCandidate's walk of a general race, which every seat takes every day.
        for (const auto& entry : race.ballot->entries) {
            const TParty* party = entry->party;
            if (!party) continue;
            for (const TLeader* leader : party->candidates)
                if (!takes(leader, party)) return false;
        }
    } else {
        bool fits = true;
        for (const auto& entry : race.ballot->entries) {
            ForEachEntryCandidate(race, *entry, [&](TLeader* leader) { fits = fits && takes(leader, entry->party); });
            if (!fits) return false;
        }
    }
    if (k != n) return false;
    double sums[MostCandidates][3];
    for (int j = 0; j < n; ++j) sums[j][0] = sums[j][1] = sums[j][2] = 0.0;
    // A unit's blocks mostly come in runs of one candidate: the run's row is found once. Only a
    // closed race asks each block's party (each of its entries has one).
    const auto sumBlocks = [&](auto closed) {
        // The counted kinds are the first three: one unsigned comparison tells them.
        constexpr auto LastCounted = static_cast<unsigned>(vcUndecided);
        static_assert(vcCommitted == 0 && vcLeaning == 1 && vcUndecided == 2);
        const std::unique_ptr<TPerson>* at = people->blocks.data();
        const std::unique_ptr<TPerson>* const end = at + people->blocks.size();
        // Runs mostly follow the ballot's order: the place after the last run's is tried first.
        int next = 0;
        while (at != end) {
            const TLeader* const candidate = (*at)->candidate;
            int place = next;
            if (who[static_cast<std::size_t>(place)] != candidate) {
                place = 0;
                while (place < n && who[static_cast<std::size_t>(place)] != candidate) ++place;
            }
            next = place + 1 < n ? place + 1 : 0;
            if (place == n) {
                do ++at;
                while (at != end && (*at)->candidate == candidate);
                continue;
            }
            double* const row = sums[place];
            [[maybe_unused]] const TParty* const party = electorate[static_cast<std::size_t>(place)];
            do {
                const TPerson& block = **at;
                const auto kind = static_cast<unsigned>(block.kind);
                if constexpr (decltype(closed)::value) {
                    if (kind <= LastCounted && block.party == party) row[kind] += block.size;
                } else {
                    if (kind <= LastCounted) row[kind] += block.size;
                }
                ++at;
            } while (at != end && (*at)->candidate == candidate);
        }
    };
    if (closedRace) sumBlocks(std::true_type{});
    else sumBlocks(std::false_type{});
    figures.WriteRawRowsInPlace(sums, n);
    return true;
}

/**
 * One race's figures in a leaf, as CalcLeafRacePercentages makes them; `summed` says whether
 * the unit's columns by candidate are summed already. True when yesterday's lists were written
 * over: they then hold the race's candidates once each.
 */
bool CalcLeafRaceFigures(TElectionEvent& race, const TPeople* people, bool& summed)
{
    // Storage kept from one unit to the next: the count only reads the blocks.
    thread_local std::vector<TCandidateColumns> sums;
    thread_local std::vector<TCandidateColumns> rows;
    thread_local std::vector<const TLeader*> distinct;
    TPercentages& figures = *race.seats->figures;
    if (race.counted) {
        for (const auto& entry : race.ballot->entries)
            ForEachEntryCandidate(race, *entry, [&](TLeader* leader) {
                for (int column = vcCommitted; column <= vcUndecided; ++column)
                    figures.AddVotes(0.0, leader, column, true, -1, false);
            });
        figures.Recompute(figures.mode);
        return false;
    }
    if (WriteOverYesterdaysLists(race, people, figures)) return true;
    // Each candidate's columns, in ballot order (a candidate may stand for two entries).
    rows.clear();
    distinct.clear();
    for (const auto& entry : race.ballot->entries) {
        const TParty* electorate = race.closed == 1 ? entry->party : nullptr;
        ForEachEntryCandidate(race, *entry, [&](TLeader* leader) {
            TCandidateColumns& row = rows.emplace_back();
            row.candidate = leader;
            if (people && electorate) {
                // A closed race counts only its party's electorate.
                for (const auto& block : people->blocks)
                    if (block->candidate == leader && block->kind >= vcCommitted && block->kind <= vcUndecided &&
                        block->party == electorate)
                        row.amounts[block->kind] += block->size;
            } else if (people) {
                if (!summed) SumColumnsByCandidate(*people, sums);
                summed = true;
                for (const TCandidateColumns& columns : sums)
                    if (columns.candidate == leader) {
                        std::copy(std::begin(columns.amounts), std::end(columns.amounts), row.amounts);
                        break;
                    }
            }
            if (std::find(distinct.begin(), distinct.end(), leader) == distinct.end()) distinct.push_back(leader);
        });
    }
    if (RawListsHoldInOrder(figures, distinct)) {
        WriteRawColumnsInPlace(figures, rows, distinct);
    } else {
        // The figures are filled by these additions alone, so a candidate not added yet is in
        // none of their lists and goes at the end of each without a search.
        figures.Clear();
        for (std::size_t k = 0, first = 0; k < rows.size(); ++k) {
            TLeader* leader = rows[k].candidate;
            if (first < distinct.size() && distinct[first] == leader) {
                ++first;
                figures.AppendRawColumns(leader, rows[k].amounts);
            } else {
                figures.AddRawColumnsToSum(leader, rows[k].amounts);
            }
        }
    }
    // The column sum once, from the finished lists, and one recomputation at the end: what
    // working both out after every addition leaves.
    figures.FinishSum();
    figures.Recompute(figures.mode);
    return false;
}

/** A leaf's figures, then each race's seats, race by race: a race's seats read its figures alone. */
void CalcLeafFiguresAndSeats(TPoliticalUnit& leaf)
{
    bool summed = false;
    for (const auto& race : leaf.races) {
        const bool writtenOver = CalcLeafRaceFigures(*race, leaf.people.get(), summed);
        TSeats& seats = *race->seats;
        // Written over in plain figures, the computed total holds each candidate once.
        if (writtenOver && seats.method == TSeatMethod::FirstPastThePost &&
            seats.figures->mode != TFiguresMode::Preferential && seats.AllocateDistinctFirstPastThePost())
            continue;
        seats.AllocateSeats(false, -1);
    }
}

}  // namespace

void TPoliticalUnit::CalcLeafRacePercentages()
{
    bool summed = false;
    for (const auto& race : races) CalcLeafRaceFigures(*race, people.get(), summed);
}

void TPoliticalUnit::SumRaceFigures(TElectionEvent& race)
{
    TSeats& seats = *race.seats;
    seats.seatTotal = 0;
    seats.Reset();
    seats.figures->Clear();
    std::vector<const TPercentages*> parts;
    parts.reserve(subUnits.size());
    for (const auto& sub : subUnits) {
        const TSeats* subSeats = sub->FindSeatsByMethodAndParty(seats.method, race.party);
        if (!subSeats) continue;
        seats.seatTotal += subSeats->seatTotal;
        parts.push_back(subSeats->figures.get());
    }
    seats.figures->AddRawFromEach(parts);
    // One recomputation after the sums, as AddFrom would have made after the last of them.
    if (!parts.empty()) seats.figures->Recompute(seats.figures->mode);
}

void TPoliticalUnit::CalcRaceSeats()
{
    if (kind == TUnitKind::Fundamental) {
        for (const auto& race : races) race->seats->AllocateSeats(false, -1);
        return;
    }
    for (std::size_t k = 0; k < subUnits.size(); ++k) {
        AskForUnitsAhead(subUnits, k, TUnitReads::Seats);
        subUnits[k]->CalcRaceSeats();
    }
    for (const auto& race : races) SumRaceSeats(*race);
}

namespace {

void AllocateLeafSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) {
        for (const auto& race : unit.races) race->seats->AllocateSeats(false, -1);
        return;
    }
    for (std::size_t k = 0; k < unit.subUnits.size(); ++k) {
        AskForUnitsAhead(unit.subUnits, k, TUnitReads::Seats);
        AllocateLeafSeats(*unit.subUnits[k]);
    }
}

}  // namespace

void CalcRaceFiguresAndLeafSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) {
        CalcLeafFiguresAndSeats(unit);
        return;
    }
    // CalcRacePercentages' walk, step for step.
    if (!unit.hasRaceList) unit.BuildAggregateRaces();
    bool anyUncounted = false;
    for (const auto& race : unit.races) anyUncounted = anyUncounted || !race->counted;
    for (std::size_t k = 0; k < unit.subUnits.size(); ++k) {
        AskForUnitsAhead(unit.subUnits, k, anyUncounted ? TUnitReads::Figures : TUnitReads::Seats);
        // Below a region whose races are all counted the figures stay as they are; the seats are
        // allocated all the same, as CalcRaceSeats walks every unit.
        if (anyUncounted) CalcRaceFiguresAndLeafSeats(*unit.subUnits[k]);
        else AllocateLeafSeats(*unit.subUnits[k]);
    }
    if (!anyUncounted) return;
    for (const auto& race : unit.races)
        if (!race->counted) unit.SumRaceFigures(*race);
}

void SumRegionSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) return;
    for (const auto& sub : unit.subUnits)
        if (sub->kind != TUnitKind::Fundamental) SumRegionSeats(*sub);
    for (const auto& race : unit.races) unit.SumRaceSeats(*race);
}

void TPoliticalUnit::SumRaceSeats(TElectionEvent& race)
{
    TSeats& seats = *race.seats;
    seats.Reset();
    seats.seatTotal = 0;
    seats.allocated = 0;
    seats.remaining = 0;
    // Storage kept from one race to the next: every region's races are summed every day.
    thread_local std::vector<TLeader*> leaders;
    leaders.clear();
    for (const auto& entry : race.ballot->entries) {
        if (!entry->party) continue;
        for (TLeader* leader : entry->party->candidates)
            if (std::find(leaders.begin(), leaders.end(), leader) == leaders.end()) leaders.push_back(leader);
    }
    thread_local std::vector<const TSeats*> parts;
    parts.clear();
    for (const auto& sub : subUnits) {
        const TSeats* subSeats = sub->FindSeatsByMethodAndParty(seats.method, race.party);
        if (!subSeats) continue;
        seats.seatTotal += subSeats->seatTotal;
        seats.allocated += subSeats->allocated;
        seats.remaining += subSeats->remaining;
        parts.push_back(subSeats);
    }
    // The sums start from the Reset above and only these additions fill them.
    seats.AddSeatsOfEachUnit(parts, leaders);
}

namespace {

using TUnitField = TSavedField<TPoliticalUnit>;

/** The unit's own fields before its sub-units; its reserved number closes its lines. */
constexpr TUnitField UnitFields[] = {
    TUnitField::Text("name", &TPoliticalUnit::name),
    TUnitField::Code<&TPoliticalUnit::kind>("kind"),
};

}  // namespace

void TPoliticalUnit::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    SaveFields(lines, *this, UnitFields);
    if (!hasSubUnitList) {
        out.Text(NullReference);
    } else {
        out.Int(GetSubUnitCount());
        for (const auto& sub : subUnits) sub->Save(lines);
    }
    if (!hasRaceList) {
        out.Text(NullReference);
    } else {
        out.Int(GetRaceCount());
        for (const auto& race : races) race->Save(lines);
    }
    // A leaf always writes its voter blocks (even none), so "0" only ever means an aggregate's none.
    if (kind == TUnitKind::Fundamental && people) people->Save(lines);
    else if (kind == TUnitKind::Fundamental) TPeople(nullptr).Save(lines);
    else out.Text("0");
    description->Save(lines);
    issues->Save(lines);
    out.Int(reserved);
}

int TPoliticalUnit::Load(const TStringList& lines, int i, TPoliticalUnit* parent_, TGameXml* game_,
                         const TParties* parties)
{
    TIssue::NoteChange();
    TUnitNameIndex::TreeChanged();
    parent = parent_;
    game = game_;
    leafListBuilt = false;
    leafList.clear();
    TLineCursor in(lines, i);
    LoadFields(in, *this, UnitFields);
    subUnits.clear();
    hasSubUnitList = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasSubUnitList = true;
        for (int k = 0; k < count; ++k) {
            auto sub = std::make_unique<TPoliticalUnit>(game, this);
            TPoliticalUnit* added = sub.get();
            subUnits.push_back(std::move(sub));
            in.Nested([&](const TStringList& l, int at) { return added->Load(l, at, this, game, parties); });
        }
    }
    races.clear();
    KeepRaceFinds();
    hasRaceList = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasRaceList = true;
        for (int k = 0; k < count; ++k) {
            auto race = std::make_unique<TElectionEvent>(this);
            in.Nested([&](const TStringList& l, int at) { return race->Load(l, at, parties, this); });
            races.push_back(std::move(race));
            KeepRaceFinds();
        }
    }
    people.reset();
    if (kind == TUnitKind::Fundamental) {
        people = std::make_unique<TPeople>(this);
        in.Nested([&](const TStringList& l, int at) { return people->Load(l, at, parties, this); });
    } else if (TLineCursor(lines, in.Index()).Text() == "0") {
        in.Text();
    } else {
        people = std::make_unique<TPeople>(this);
        in.Nested([&](const TStringList& l, int at) { return people->Load(l, at, parties, this); });
    }
    description = std::make_unique<TPoliticalUnitDescription>();
    in.Nested([&](const TStringList& l, int at) { return description->Load(l, at); });
    issues = std::make_unique<TPoliticalUnitIssues>(this);
    in.Nested([&](const TStringList& l, int at) { return issues->Load(l, at, parties); });
    reserved = in.Int();
    return in.Index();
}

std::string UnitDisplayName(const TPoliticalUnit& unit)
{
    return unit.description ? unit.description->GetDisplayName() : unit.name;
}
