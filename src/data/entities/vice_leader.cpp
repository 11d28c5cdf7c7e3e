/** @file Running mates: unit visits and bonuses, energy, skill progress and saved lines. */
#include "data/entities/vice_leader.h"

#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/political_unit.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

// Keeps a running mate's visit counts, energy, skill progress and saved lines. The constructor
// makes a visit entry at 0 for each Fundamental unit, and the visit methods find entries by the
// unit's pointer, never adding one themselves. Save and Load share one field table of plain
// values; visits, percentage bonuses, the schedule and the home unit are outside it, so Load
// leaves them as they were.
TViceLeader::TViceLeader(const std::vector<TPoliticalUnit*>& units)
{
    int seats = 0;
    // The test counts as 1 or 0, so a list of one region, two Fundamental units and a null
    // reserves 2 entries.
    for (const TPoliticalUnit* unit : units) seats += unit && unit->kind == TUnitKind::Fundamental;
    visits.ReserveStorage(seats);
    for (TPoliticalUnit* unit : units)
        if (unit && unit->kind == TUnitKind::Fundamental) visits.Add(0, unit);
}

TViceLeader::TViceLeader() = default;
// Defined here because deleting the schedule needs the complete TActivities, which the header only
// declares.
TViceLeader::~TViceLeader() = default;

int TViceLeader::GetUnitVisits(const TPoliticalUnit* unit) const
{
    const int k = visits.IndexOfObject(unit);
    // -1 tells a unit without an entry apart from one with no visits yet, which gives 0.
    return k < 0 ? -1 : visits.GetNumber(k);
}

void TViceLeader::SetAllUnitVisits(int n)
{
    for (int k = 0; k < visits.Count; ++k) visits.SetNumber(k, n);
}

void TViceLeader::AddUnitVisits(const TPoliticalUnit* unit, int n)
{
    const int k = visits.IndexOfObject(unit);
    // A unit without an entry is ignored.
    if (k >= 0) visits.SetNumber(k, visits.GetNumber(k) + n);
}

TPoliticalUnit* TViceLeader::GetUnitPercentageBonusAt(int index, int& bonus) const
{
    bonus = index < 0 || index >= percentageBonuses.Count ? 0 : percentageBonuses.GetNumber(index);
    // The cast relies on entries being stored as TPoliticalUnit pointers, as
    // AddUnitPercentageBonus does.
    return static_cast<TPoliticalUnit*>(percentageBonuses.GetObject(index));
}

void TViceLeader::AddEnergy(int amount)
{
    energy += amount;
    // Energy 5 with an amount of -8 ends at 0, and the missing 3 is not carried over. No upper
    // limit applies here: 100 plus 20 gives 120.
    if (energy < 0) energy = 0;
}

std::string TViceLeader::AddIssueFamiliarityProgress()
{
    return lastname + " " + AddSkillProgress(issue_familiarity, issueFamiliarityProgress, "Issue Familiarity");
}

std::string TViceLeader::AddDebatingSkillProgress()
{
    return lastname + " " + AddSkillProgress(debating, debatingProgress, "Debating Skill");
}

namespace {

using TViceLeaderField = TSavedField<TViceLeader>;

// Both directions use these rows, so a field added here is written and read alike, while one left
// out is lost on saving.
constexpr TViceLeaderField ViceLeaderFields[] = {
    TViceLeaderField::Text("id", &TViceLeader::id),
    TViceLeaderField::Int("howWellKnown", &TViceLeader::howWellKnown),
    TViceLeaderField::Int("politicalPointsCost", &TViceLeader::politicalPointsCost),
    TViceLeaderField::Int("spareValue1", &TViceLeader::spareValue1),
    TViceLeaderField::Int("spareValue2", &TViceLeader::spareValue2),
    TViceLeaderField::Text("title", &TViceLeader::title),
    TViceLeaderField::Text("firstname", &TViceLeader::firstname),
    TViceLeaderField::Text("lastname", &TViceLeader::lastname),
    TViceLeaderField::PictureName("image_large", &TViceLeader::image_large),
    TViceLeaderField::PictureName("image_small", &TViceLeader::image_small),
    TViceLeaderField::Int("spareValue3", &TViceLeader::spareValue3),
    TViceLeaderField::Text("location", &TViceLeader::location),
    TViceLeaderField::Text("destination", &TViceLeader::destination),
    TViceLeaderField::Flag("spareFlag1", &TViceLeader::spareFlag1),
    TViceLeaderField::Flag("spareFlag2", &TViceLeader::spareFlag2),
    TViceLeaderField::Flag("spareFlag3", &TViceLeader::spareFlag3),
    TViceLeaderField::Int("leadership", &TViceLeader::leadership),
    TViceLeaderField::Int("integrity", &TViceLeader::integrity),
    TViceLeaderField::Int("experience", &TViceLeader::experience),
    TViceLeaderField::Int("issue_familiarity", &TViceLeader::issue_familiarity),
    TViceLeaderField::Int("issueFamiliarityProgress", &TViceLeader::issueFamiliarityProgress),
    TViceLeaderField::Int("charisma", &TViceLeader::charisma),
    TViceLeaderField::Int("stamina", &TViceLeader::stamina),
    TViceLeaderField::Int("debating", &TViceLeader::debating),
    TViceLeaderField::Int("debatingProgress", &TViceLeader::debatingProgress),
    TViceLeaderField::Int("spareValue4", &TViceLeader::spareValue4),
    TViceLeaderField::Int("energy", &TViceLeader::energy),
    TViceLeaderField::Int("startOfDayStamina", &TViceLeader::startOfDayStamina),
    TViceLeaderField::Int("sex", &TViceLeader::sex),
};

}  // namespace

void TViceLeader::Save(TStringList& lines) const
{
    SaveFields(lines, *this, ViceLeaderFields);
}

int TViceLeader::Load(const TStringList& lines, int i, TParty* party_, TPlayer* player_)
{
    // The two owners come from the caller because the field table holds no pointers.
    party = party_;
    player = player_;
    TLineCursor in(lines, i);
    LoadFields(in, *this, ViceLeaderFields);
    // The cursor's position after the last field lets the caller go on reading from there.
    return in.Index();
}
