/** @file Endorsers: states, availability and saved lines. */
#include "data/activities/endorsers.h"

#include <algorithm>

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

namespace {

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
    CopyEntries(momentum, momentumPerUnit);
    CopyEntries(footsoldiers, footsoldiersPerUnit);
    CopyEntries(footsoldierChance, chancePerUnit);
    totalFootsoldiers = footsoldiers.Sum();
}

TEndorser::TEndorser() = default;

TEndorser::~TEndorser() = default;

void TEndorser::SetStatus(TEndorserStatus newStatus, TPlayer* player)
{
    status = newStatus;
    favouredPlayer = player;
    endorsedPlayer = newStatus == TEndorserStatus::Endorsed ? player : nullptr;
}

bool TEndorser::AffectsUnit(std::string_view unitName) const
{
    const auto& names = unitsAffected.Lines();
    return std::find(names.begin(), names.end(), unitName) != names.end();
}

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
    return "error";
}

void TEndorser::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(name);
    out.Text(description);
    out.Text(id);
    out.Int(StoredValue(status));
    out.Ref(links::PlayerKey(endorsedPlayer));
    out.Int(static_cast<int>(offers.size()));
    for (const auto& offer : offers) offer->Save(lines);
    out.Flag(hasEndDate);
    out.Date(startDate);
    out.Date(endDate);
    out.Ref(links::PlayerKey(favouredPlayer));
    out.Ref(links::IssueKey(issue));
    out.Int(favouredPosition);
    out.Int(pp_effect);
    out.Flag(national);
    out.Int(unitsAffected.Count());
    for (const auto& unitName : unitsAffected.Lines()) out.Text(unitName);
    out.Float(monetary_bonus);
    links::WriteUnitList(out, momentum);
    links::WriteUnitList(out, footsoldiers);
    links::WriteUnitList(out, footsoldierChance);
    out.Int(totalFootsoldiers);
    out.Flag(crusader);
}

int TEndorser::Load(const TStringList& lines, int i, const TParties* parties, TGameXml* game)
{
    TPoliticalUnit* root = links::RootUnit(game);
    TLineCursor in(lines, i);
    name = in.Text();
    description = in.Text();
    id = in.Text();
    status = ReadCode<TEndorserStatus>(in);
    endorsedPlayer = links::FindPlayerByLeaderName(game, in.Ref());
    offers.clear();
    // An offer takes at least two lines.
    const int offerCount = in.Count(2);
    for (int k = 0; k < offerCount; ++k) {
        auto offer = std::make_unique<TEndorsementOffer>();
        in.Nested([&](const TStringList& all, int at) { return offer->Load(all, at, this, parties); });
        offers.push_back(std::move(offer));
    }
    hasEndDate = in.Flag();
    startDate = in.Date(DateRange);
    endDate = in.Date(DateRange);
    favouredPlayer = links::FindPlayerByLeaderName(game, in.Ref());
    issue = links::FindIssue(game, in.Ref());
    favouredPosition = in.Int();
    pp_effect = in.Int();
    national = in.Flag();
    unitsAffected.Clear();
    const int unitCount = in.Count();
    for (int k = 0; k < unitCount; ++k) unitsAffected.Add(in.Text());
    monetary_bonus = in.WholeNumber(FigureRange);
    links::ReadUnitList(in, momentum, root);
    links::ReadUnitList(in, footsoldiers, root);
    links::ReadUnitList(in, footsoldierChance, root);
    totalFootsoldiers = in.Int();
    crusader = in.Flag();
    return in.Index();
}

TEndorsersBox::TEndorsersBox(std::vector<std::unique_ptr<TEndorser>> endorsers, TGameXml* gameXml)
    : game(gameXml), endorsers_(std::move(endorsers))
{
}

TEndorsersBox::TEndorsersBox(TGameXml* gameXml) : game(gameXml) {}

TEndorsersBox::~TEndorsersBox() = default;

TEndorser* TEndorsersBox::Get(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return endorsers_[static_cast<std::size_t>(index)].get();
}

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

void TEndorsersBox::GetAvailableOn(TDateTime date, TNumberList<int>* list) const
{
    if (!list) return;
    for (int k = 0; k < GetCount(); ++k) {
        TEndorser* endorser = Get(k);
        if (endorser->startDate == 0 || date >= endorser->startDate) list->Add(k, endorser);
    }
}

void TEndorsersBox::GetAvailableInUnitOn(TDateTime date, std::string_view unitName, TNumberList<int>* list) const
{
    if (!list) return;
    for (int k = 0; k < GetCount(); ++k) {
        TEndorser* endorser = Get(k);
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

int TEndorsersBox::Load(const TStringList& lines, int i, const TParties* parties, TGameXml* gameXml)
{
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
