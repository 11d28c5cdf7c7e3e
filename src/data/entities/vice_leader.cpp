#include "data/entities/vice_leader.h"

#include "data/entities/activities_schedule.h"
#include "data/entities/entity_lines.h"
#include "data/entities/leader.h"
#include "data/entities/political_unit.h"

TViceLeader::TViceLeader(const std::vector<TPoliticalUnit*>& units)
{
    for (TPoliticalUnit* unit : units)
        if (unit && unit->kind == TUnitKind::Fundamental) visits.Add(0, unit);
}

TViceLeader::TViceLeader() = default;
TViceLeader::~TViceLeader() = default;

int TViceLeader::GetUnitVisits(const TPoliticalUnit* unit) const
{
    const int k = visits.IndexOfObject(unit);
    return k < 0 ? -1 : visits.GetNumber(k);
}

void TViceLeader::SetAllUnitVisits(int n)
{
    for (int k = 0; k < visits.Count; ++k) visits.SetNumber(k, n);
}

void TViceLeader::AddUnitVisits(const TPoliticalUnit* unit, int n)
{
    const int k = visits.IndexOfObject(unit);
    if (k >= 0) visits.SetNumber(k, visits.GetNumber(k) + n);
}

TPoliticalUnit* TViceLeader::GetUnitPercentageBonusAt(int index, int& bonus) const
{
    bonus = index < 0 || index >= percentageBonuses.Count ? 0 : percentageBonuses.GetNumber(index);
    return static_cast<TPoliticalUnit*>(percentageBonuses.GetObject(index));
}

void TViceLeader::AddEnergy(int amount)
{
    energy += amount;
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

void TViceLeader::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(id);
    out.Int(howWellKnown);
    out.Int(politicalPointsCost);
    out.Int(spareValue1);
    out.Int(spareValue2);
    out.Text(title);
    out.Text(firstname);
    out.Text(lastname);
    out.Text(image_large);
    out.Text(image_small);
    out.Int(spareValue3);
    out.Text(location);
    out.Text(destination);
    out.Flag(spareFlag1);
    out.Flag(spareFlag2);
    out.Flag(spareFlag3);
    for (int v : {leadership, integrity, experience, issue_familiarity, issueFamiliarityProgress, charisma, stamina,
                  debating, debatingProgress})
        out.Int(v);
    out.Int(spareValue4);
    out.Int(energy);
    out.Int(startOfDayStamina);
    out.Int(sex);
}

int TViceLeader::Load(const TStringList& lines, int i, TParty* party_, TPlayer* player_)
{
    party = party_;
    player = player_;
    TEntityReader in(lines, i);
    id = in.Text();
    howWellKnown = in.Int();
    politicalPointsCost = in.Int();
    spareValue1 = in.Int();
    spareValue2 = in.Int();
    title = in.Text();
    firstname = in.Text();
    lastname = in.Text();
    image_large = in.Text();
    image_small = in.Text();
    spareValue3 = in.Int();
    location = in.Text();
    destination = in.Text();
    spareFlag1 = in.Flag();
    spareFlag2 = in.Flag();
    spareFlag3 = in.Flag();
    for (int* v : {&leadership, &integrity, &experience, &issue_familiarity, &issueFamiliarityProgress, &charisma,
                   &stamina, &debating, &debatingProgress})
        *v = in.Int();
    spareValue4 = in.Int();
    energy = in.Int();
    startOfDayStamina = in.Int();
    sex = in.Int();
    return in.Index();
}
