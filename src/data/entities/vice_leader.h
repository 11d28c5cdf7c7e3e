/** @file TViceLeader: a running mate, in a party's pool or at a player's side. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "helpers/number_list.h"

/* Holds a running mate's attributes together with two lists that pair a number with a unit: visits
   made and percentage bonuses. Visit entries are fixed by the constructor that takes units, while
   bonuses are appended one at a time and read back by index. The empty constructor leaves both
   lists empty, and Load then fills the plain attributes and the party and player links. */
class TStringList;
class TActivities;
class TParty;
class TPlayer;
class TPoliticalUnit;

class TViceLeader {
public:
    /** One visit entry for each leaf of the list, in list order. */
    explicit TViceLeader(const std::vector<TPoliticalUnit*>& units);
    /** An empty vice-leader for the saved-game reader. */
    TViceLeader();
    ~TViceLeader();
    TViceLeader(const TViceLeader&) = delete;
    TViceLeader& operator=(const TViceLeader&) = delete;

    /* Gives -1 for a unit that has no visit entry. */
    int GetUnitVisits(const TPoliticalUnit* unit) const;
    void SetAllUnitVisits(int n);
    void AddUnitVisits(const TPoliticalUnit* unit, int n);
    /* Returns the unit and puts its bonus in the reference; valid indexes run from 0 to
       GetPercentageBonusCount() - 1. */
    TPoliticalUnit* GetUnitPercentageBonusAt(int index, int& bonus) const;
    /* Adding the same unit again is not checked for here. */
    void AddUnitPercentageBonus(int bonus, TPoliticalUnit* unit) { percentageBonuses.Add(bonus, unit); }
    int GetPercentageBonusCount() const { return percentageBonuses.Count; }

    /** Energy never falls below 0. */
    void AddEnergy(int amount);
    std::string AddIssueFamiliarityProgress();
    std::string AddDebatingSkillProgress();

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TParty* party, TPlayer* player);

    /* The one member held by an owning pointer; the party, player and unit pointers are plain
       links that the destructor does not delete. */
    std::unique_ptr<TActivities> schedule;
    TNumberList<int> visits;
    TNumberList<int> percentageBonuses;
    std::string id;
    TParty* party = nullptr;
    TPlayer* player = nullptr;
    int howWellKnown = 0;
    int politicalPointsCost = 1;
    int spareValue1 = 0;
    int spareValue2 = 0;
    std::string title;
    std::string firstname;
    std::string lastname;
    TPoliticalUnit* homeUnit = nullptr;
    std::string image_large;
    std::string image_small;
    int spareValue3 = 0;
    std::string location;
    std::string destination;
    bool spareFlag1 = false;
    bool spareFlag2 = false;
    bool spareFlag3 = false;
    int leadership = 0;
    int integrity = 0;
    int experience = 0;
    int issue_familiarity = 0;
    int issueFamiliarityProgress = 10;
    int charisma = 0;
    int stamina = 0;
    int debating = 0;
    int debatingProgress = 10;
    TPlayer* debateFocus = nullptr;
    int spareValue4 = 0;
    int energy = 100;
    int startOfDayStamina = 0;
    int sex = 0;
};
