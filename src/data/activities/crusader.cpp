/** @file Crusaders: activity texts, per-unit counts and bonuses, creation and saved lines. */
#include "data/activities/crusader.h"

#include "data/activities/activity_links.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace links = activity_links;

namespace {

/** The index of the line whose name part equals the name exactly; -1 when none. */
int IndexOfExactName(const TStringList& list, std::string_view name)
{
    // The first match wins, so when two lines name the same unit, look-ups through here only see
    // the earlier one.
    for (int k = 0; k < list.Count(); ++k)
        if (list.Names(k) == name) return k;
    return -1;
}

// A -1 from IndexOfExactName reads as 0, and so does a value that is not a number, so callers can
// pass the index on unchecked.
int ValueAt(const TStringList& list, int index)
{
    return index < 0 ? 0 : StrToIntDef(list.ValueFromIndex(index), 0);
}

std::string NameValue(std::string_view name, int value)
{
    return std::string(name) + "=" + IntToStr(value);
}

}  // namespace

TCrusader::TCrusader(const TStringList& unitNames)
{
    // Only the counts get lines here. unitBonuses stays empty, so GetUnitBonus gives 0 for each
    // unit until bonus lines are added.
    for (const auto& unitName : unitNames.Lines()) timesBarnstormed.Add(NameValue(unitName, 0));
}

std::string TCrusader::GetActivityText() const
{
    // The default also covers a number outside the four values, which an int-based enum can hold.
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
    // With a line "Ohio=2", adding 3 rewrites it in place as "Ohio=5"; with no line for Ohio,
    // "Ohio=3" is appended at the end.
    if (index < 0) timesBarnstormed.Add(NameValue(unitName, amount));
    else timesBarnstormed.SetString(index, NameValue(unitName, ValueAt(timesBarnstormed, index) + amount));
}

void TCrusader::ResetTimesBarnstormed(int value)
{
    // Lines are rewritten in place, so units and their order stay as they are, and a unit without
    // a line does not gain one.
    for (int k = 0; k < timesBarnstormed.Count(); ++k)
        timesBarnstormed.SetString(k, NameValue(timesBarnstormed.Names(k), value));
}

int TCrusader::GetUnitBonus(const TPoliticalUnit* unit) const
{
    // Tested before the unit's name is asked for; no unit counts as no bonus.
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
    // Lines are not merged: two lines for one unit give two entries here, while GetUnitBonus reads
    // just the first.
    for (int k = 0; k < unitBonuses.Count(); ++k) bonuses.push_back({unitBonuses.Names(k), ValueAt(unitBonuses, k)});
    return bonuses;
}

bool TCrusader::AdvanceCreation()
{
    if (inCreation) ++creationTurns;
    // The test is strictly greater, so creation takes one call more than turnsToMake: with
    // turnsToMake 2 the counter goes 1, 2, 3 and the third call activates the crusader. With 0 the
    // first call does.
    if (creationTurns > turnsToMake) {
        // Back to 0, or the test above would hold again on the next call and report the same
        // activation twice.
        creationTurns = 0;
        active = true;
        inCreation = false;
        automatic = false;
        return true;
    }
    return false;
}

namespace {

using TCrusaderCursor = TContextCursor<TPoliticalUnit*>;
using TCrusaderField = TSavedField<TCrusader, TCrusaderCursor>;

// Save and Load both walk this table, so a field added, removed or moved here changes both
// together, and lines saved under the former layout no longer match. homeUnit is the one field
// resolved through links::TUnitByName, which is why the cursor carries a unit as its context.
constexpr TCrusaderField CrusaderFields[] = {
    TCrusaderField::Text("id", &TCrusader::id),
    TCrusaderField::Ref<&TCrusader::homeUnit, links::TUnitByName>("homeUnit"),
    TCrusaderField::Text("workUnit", &TCrusader::workUnit),
    TCrusaderField::Text("homeUnitId", &TCrusader::homeUnitId),
    TCrusaderField::Text("title", &TCrusader::title),
    TCrusaderField::Text("name", &TCrusader::name),
    TCrusaderField::Int("turnsToMake", &TCrusader::turnsToMake),
    TCrusaderField::Int("lastsForDays", &TCrusader::lastsForDays),
    TCrusaderField::Int("daysLeft", &TCrusader::daysLeft),
    TCrusaderField::Int("barnstormingPower", &TCrusader::barnstormingPower),
    TCrusaderField::Int("fundraisingPower", &TCrusader::fundraisingPower),
    TCrusaderField::Int("spinPower", &TCrusader::spinPower),
    TCrusaderField::Int("politicalPointsCost", &TCrusader::politicalPointsCost),
    TCrusaderField::Code<&TCrusader::activity>("activity"),
    TCrusaderField::Text("spunStory", &TCrusader::spunStory),
    TCrusaderField::TextList<&TCrusader::timesBarnstormed>("timesBarnstormed"),
    TCrusaderField::Text("owner", &TCrusader::owner),
    TCrusaderField::Flag("active", &TCrusader::active),
    TCrusaderField::Flag("inCreation", &TCrusader::inCreation),
    TCrusaderField::Int("creationTurns", &TCrusader::creationTurns),
    TCrusaderField::TextList<&TCrusader::unitBonuses>("unitBonuses"),
    TCrusaderField::Flag("automatic", &TCrusader::automatic),
};

}  // namespace

void TCrusader::Save(TStringList& lines) const { SaveFields(lines, *this, CrusaderFields); }

int TCrusader::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    // The root travels with the cursor so that the homeUnit field can be turned back into a
    // pointer.
    TCrusaderCursor in(lines, i, root);
    LoadFields(in, *this, CrusaderFields);
    // The position after the last field read, from which the caller can go on with whatever was
    // saved next.
    return in.Index();
}
