#include "data/entities/election_event.h"

#include "data/entities/entity_lines.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/seats.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/text.h"

// ---- TOnBallot ----------------------------------------------------------------------------------

void TOnBallot::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(party ? party->id : std::string());
    out.Text(candidateName);
    out.Flag(onBallot);
    out.Flag(ballotDrive);
    out.Int(ballotProgress);
    out.Int(pointsRequired);
    out.Text(candidateLabel);
    out.Flag(strengthUpgrade);
    out.Int(strengthUpgradeProgress);
    out.Int(strength);
    out.Int(fundraising);
    out.Int(unnamedInt);
    out.Float(initialFunds);
    out.Float(unnamedDouble);
    out.Flag(targeting);
    out.Flag(targeted);
    out.Int(targetingProgress);
    out.Flag(groundOperation);
    out.Int(groundProgress);
    out.Int(groundLevel);
    out.Flag(unnamedFlag);
    out.Flag(polling);
    out.Int(pollingProgress);
    out.Flag(unnamedFlag2);
    out.Flag(unnamedFlag3);
    out.Flag(unnamedFlag4);
    out.Text(position);
    out.Float(highScoreBonus);
}

int TOnBallot::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    const std::string partyId = in.Text();
    party = parties ? parties->FindByName(partyId) : nullptr;
    candidateName = in.Text();
    onBallot = in.Flag();
    ballotDrive = in.Flag();
    ballotProgress = in.Int();
    pointsRequired = in.Int();
    candidateLabel = in.Text();
    strengthUpgrade = in.Flag();
    strengthUpgradeProgress = in.Int();
    strength = in.Int();
    fundraising = in.Int();
    unnamedInt = in.Int();
    initialFunds = in.Float(FigureRange);
    unnamedDouble = in.Float(FigureRange);
    targeting = in.Flag();
    targeted = in.Flag();
    targetingProgress = in.Int();
    groundOperation = in.Flag();
    groundProgress = in.Int();
    groundLevel = in.Int();
    unnamedFlag = in.Flag();
    polling = in.Flag();
    pollingProgress = in.Int();
    pollingDate = 0;
    unnamedFlag2 = in.Flag();
    unnamedFlag3 = in.Flag();
    unnamedFlag4 = in.Flag();
    position = in.Text();
    highScoreBonus = in.Float(FigureRange);
    return in.Index();
}

// ---- TBallot ------------------------------------------------------------------------------------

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
    entry->initialFunds = real(initialFunds);
    entry->position = position;
    entry->highScoreBonus = real(NormaliseDecimalSeparator(highScoreBonus));
    entry->pointsRequired = whole(pointsRequired);
    entries.push_back(std::move(entry));
    return GetEntryCount() - 1;
}

TOnBallot* TBallot::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

TOnBallot* TBallot::FindEntry(const std::string& text) const
{
    for (const auto& entry : entries)
        if (entry->candidateName == text || (entry->party && entry->party->id == text)) return entry.get();
    return nullptr;
}

bool TBallot::IsCandidateOnBallot(const TLeader* candidate) const
{
    if (!candidate) return false;
    const TOnBallot* entry = FindEntry(candidate->name);
    return entry && entry->onBallot;
}

bool TBallot::IsPartyOnBallot(const TParty* party) const
{
    if (!party) return false;
    const TOnBallot* entry = FindEntry(party->id);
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
    TEntityReader in(lines, i);
    const int count = in.Count(28);
    entries.clear();
    for (int k = 0; k < count; ++k) {
        auto entry = std::make_unique<TOnBallot>();
        in.Nested([&](const TStringList& l, int at) { return entry->Load(l, at, parties); });
        entries.push_back(std::move(entry));
    }
    return in.Index();
}

// ---- TElectionEvent -----------------------------------------------------------------------------

TElectionEvent::TElectionEvent(TPoliticalUnit* unit_, TRaceType type_)
    : seats(std::make_unique<TSeats>(this)), ballot(std::make_unique<TBallot>(this)), type(type_), unit(unit_)
{
}

TElectionEvent::TElectionEvent(TPoliticalUnit* unit_) : TElectionEvent(unit_, TRaceType::General) {}

TElectionEvent::~TElectionEvent() = default;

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

void TElectionEvent::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(static_cast<int>(type));
    seats->Save(lines);
    ballot->Save(lines);
    out.Int(DayNumber(date));
    out.Text(party ? party->id : std::string("-1"));
    out.Flag(counted);
    out.Text(incumbentParty);
    out.Int(closed);
    out.Int(profileBonus);
    out.Flag(offYear);
}

int TElectionEvent::Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* unit_)
{
    unit = unit_;
    TEntityReader in(lines, i);
    type = static_cast<TRaceType>(in.Int(RaceTypeRange));
    seats = std::make_unique<TSeats>(this);
    in.Nested([&](const TStringList& l, int at) { return seats->Load(l, at, unit, parties, this); });
    ballot = std::make_unique<TBallot>(this);
    in.Nested([&](const TStringList& l, int at) { return ballot->Load(l, at, parties); });
    date = in.Int(DateRange);
    const std::string partyId = in.Text();
    party = partyId == "-1" || !parties ? nullptr : parties->FindByName(partyId);
    counted = in.Flag();
    incumbentParty = in.Text();
    closed = in.Int();
    profileBonus = in.Int();
    offYear = in.Flag();
    return in.Index();
}
