/** @file Crusaders: surrogate campaigners who barnstorm, raise funds or spin for a candidate. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helpers/saved_lines.h"
#include "platform/string_list.h"

class TPoliticalUnit;

/** What a crusader does today; the values are the ones saved. */
enum class TCrusaderActivity : int {
    Barnstorming = 0,
    Fundraising = 1,
    Spinning = 2,
    Resting = 3,
};
constexpr TStoredValues<TCrusaderActivity> StoredValues(TCrusaderActivity)
{
    return {TCrusaderActivity::Barnstorming, TCrusaderActivity::Resting};
}

/** One of a crusader's bonus lines: the unit it names and its barnstorming bonus there. */
struct TCrusaderUnitBonus {
    std::string unitName;
    int bonus = 0;
};

/** One surrogate campaigner. */
class TCrusader {
public:
    /** An empty crusader for Load. */
    TCrusader() = default;
    /** A resting, inactive crusader with a times-barnstormed line of 0 per unit name. */
    explicit TCrusader(const TStringList& unitNames);

    /** "Barnstorming", "Fundraising", "Spinning", "Resting", else "None". */
    std::string GetActivityText() const;
    /** 0 when the unit has no line. */
    int GetTimesBarnstormed(std::string_view unitName) const;
    /** Adds to the unit's count; a unit without a line gets one. */
    void AddTimesBarnstormed(std::string_view unitName, int amount);
    void ResetTimesBarnstormed(int value);
    /** 0 when the unit has no bonus line. */
    int GetUnitBonus(const TPoliticalUnit* unit) const;
    int GetUnitBonus(std::string_view unitName) const;
    /** Every bonus line in order; a line without "=" names its whole text with a bonus of 0. */
    std::vector<TCrusaderUnitBonus> GetUnitBonuses() const;
    /** One daily creation step; true when the crusader has just become active. */
    bool AdvanceCreation();

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPoliticalUnit* root);

    std::string id;
    /** Null when the scenario named no valid home unit (saved as "NULL"). */
    TPoliticalUnit* homeUnit = nullptr;
    std::string workUnit;
    std::string homeUnitId;
    std::string title;
    std::string name = "Crusader";
    int turnsToMake = 0;
    int lastsForDays = 0;
    int daysLeft = 0;
    int barnstormingPower = 0;
    int fundraisingPower = 0;
    int spinPower = 0;
    int politicalPointsCost = 0;
    TCrusaderActivity activity = TCrusaderActivity::Resting;
    std::string spunStory;
    /** "unit name=count" lines. */
    TStringList timesBarnstormed;
    std::string owner;
    bool active = false;
    bool inCreation = false;
    int creationTurns = 0;
    /** "unit name=bonus" lines. */
    TStringList unitBonuses;
    bool automatic = false;
};
