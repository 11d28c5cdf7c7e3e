/** @file Crusaders: activity texts, per-unit counts and bonuses, creation and saved lines. */
#include "data/activities/crusader.h"

#include "data/activities/activity_links.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace links = activity_links;

namespace {

/** The index of the line whose name part equals the name exactly; -1 when none. */
int IndexOfExactName(const TStringList& list, std::string_view name)
{
    for (int k = 0; k < list.Count(); ++k)
        if (list.Names(k) == name) return k;
    return -1;
}

int ValueAt(const TStringList& list, int index)
{
    return index < 0 ? 0 : StrToIntDef(list.ValueFromIndex(index), 0);
}

std::string NameValue(std::string_view name, int value)
{
    return std::string(name) + "=" + IntToStr(value);
}

void WriteLines(TLineWriter& out, const TStringList& list)
{
    out.Int(list.Count());
    for (const auto& line : list.Lines()) out.Text(line);
}

void ReadLines(TLineCursor& in, TStringList& list)
{
    list.Clear();
    const int count = in.Count();
    for (int k = 0; k < count; ++k) list.Add(in.Text());
}

}  // namespace

TCrusader::TCrusader(const TStringList& unitNames)
{
    for (const auto& unitName : unitNames.Lines()) timesBarnstormed.Add(NameValue(unitName, 0));
}

std::string TCrusader::GetActivityText() const
{
    switch (activity) {
    case TCrusaderActivity::Barnstorming: return "Barnstorming";
    case TCrusaderActivity::Fundraising: return "Fundraising";
    case TCrusaderActivity::Spinning: return "Spinning";
    case TCrusaderActivity::Resting: return "Resting";
    default: return "None";
    }
}

int TCrusader::GetTimesBarnstormed(std::string_view unitName) const
{
    return ValueAt(timesBarnstormed, IndexOfExactName(timesBarnstormed, unitName));
}

void TCrusader::AddTimesBarnstormed(std::string_view unitName, int amount)
{
    const int index = IndexOfExactName(timesBarnstormed, unitName);
    if (index < 0) timesBarnstormed.Add(NameValue(unitName, amount));
    else timesBarnstormed.SetString(index, NameValue(unitName, ValueAt(timesBarnstormed, index) + amount));
}

void TCrusader::ResetTimesBarnstormed(int value)
{
    for (int k = 0; k < timesBarnstormed.Count(); ++k)
        timesBarnstormed.SetString(k, NameValue(timesBarnstormed.Names(k), value));
}

int TCrusader::GetUnitBonus(const TPoliticalUnit* unit) const
{
    if (!unit) return 0;
    return GetUnitBonus(links::UnitName(unit));
}

int TCrusader::GetUnitBonus(std::string_view unitName) const
{
    return ValueAt(unitBonuses, IndexOfExactName(unitBonuses, unitName));
}

std::vector<TCrusaderUnitBonus> TCrusader::GetUnitBonuses() const
{
    std::vector<TCrusaderUnitBonus> bonuses;
    for (int k = 0; k < unitBonuses.Count(); ++k) bonuses.push_back({unitBonuses.Names(k), ValueAt(unitBonuses, k)});
    return bonuses;
}

bool TCrusader::AdvanceCreation()
{
    if (inCreation) ++creationTurns;
    if (creationTurns > turnsToMake) {
        creationTurns = 0;
        active = true;
        inCreation = false;
        automatic = false;
        return true;
    }
    return false;
}

void TCrusader::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(id);
    out.Ref(links::UnitKey(homeUnit));
    out.Text(workUnit);
    out.Text(homeUnitId);
    out.Text(title);
    out.Text(name);
    out.Int(turnsToMake);
    out.Int(lastsForDays);
    out.Int(daysLeft);
    out.Int(barnstormingPower);
    out.Int(fundraisingPower);
    out.Int(spinPower);
    out.Int(politicalPointsCost);
    out.Int(static_cast<int>(activity));
    out.Text(spunStory);
    WriteLines(out, timesBarnstormed);
    out.Text(owner);
    out.Flag(active);
    out.Flag(inCreation);
    out.Int(creationTurns);
    WriteLines(out, unitBonuses);
    out.Flag(automatic);
}

int TCrusader::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    TLineCursor in(lines, i);
    id = in.Text();
    homeUnit = links::FindUnit(root, in.Ref());
    workUnit = in.Text();
    homeUnitId = in.Text();
    title = in.Text();
    name = in.Text();
    turnsToMake = in.Int();
    lastsForDays = in.Int();
    daysLeft = in.Int();
    barnstormingPower = in.Int();
    fundraisingPower = in.Int();
    spinPower = in.Int();
    politicalPointsCost = in.Int();
    activity = static_cast<TCrusaderActivity>(in.Int());
    spunStory = in.Text();
    ReadLines(in, timesBarnstormed);
    owner = in.Text();
    active = in.Flag();
    inCreation = in.Flag();
    creationTurns = in.Int();
    ReadLines(in, unitBonuses);
    automatic = in.Flag();
    return in.Index();
}
