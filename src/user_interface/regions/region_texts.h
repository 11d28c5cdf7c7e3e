/**
 * @file The region screen's texts: the table rows and the lines around them, and the hover
 * texts that carry costs. All of them are read from the model; none changes it.
 */
#pragma once

#include <string>

#include "user_interface/regions/constituency_form.h"

class TGameXml;
class TLeader;
class TOnBallot;
class TParty;
class TPlayer;
class TPoliticalUnit;

/** A unit's name as the screens show it. */
std::string RegionName(const TPoliticalUnit& unit);
std::string RegionAbbreviation(const TPoliticalUnit& unit);

struct TRegionTexts {
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    TPoliticalUnit* region = nullptr;
    bool primaries = false;
    bool preferences = false;

    /** A party's row in the general view; an empty row for none. */
    TRegionRow PartyRow(TParty* party, const TOnBallot* entry) const;
    /** A leader's row in the primaries view; an empty row for none. */
    TRegionRow LeaderRow(TLeader* leader, const TOnBallot* entry) const;
    TRegionRow UndecidedRow() const;

    /** The name, the parent's abbreviation, and in the primaries view the race's kind and rules. */
    std::string NameLine(const TParty* shownParty) const;
    /** "+3%", "-2%", "0%", then ", Preferences" in the preferences view. */
    std::string LeadText() const;
    std::string InfoLine() const;
    /** "Gain: ABC" when the leading party is not the race's incumbent; empty in the primaries view. */
    std::string GainText() const;
    std::string LocalScandals(bool spinning) const;
    std::string HighscoreBonuses() const;
    std::string HighscorePenalties() const;
    /** The positions of the players from the first row on (four of them). */
    std::string Positions(int firstRow) const;
    std::string InsightLine() const;
    std::string ScandalLine() const;
};

std::string TargetingHint(const TGameXml& game);
std::string PollingHint(const TGameXml& game, double pollingStrength);
std::string StrengthTitleHint(const TGameXml& game, int level);
std::string OrgStrengthHint(const TGameXml& game, int level);
std::string GroundHint(const TGameXml& game, int footsoldierLevel);
