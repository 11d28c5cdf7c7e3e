/**
 * @file What the main window shows: the game, the displayed player, the selected region and the
 * view settings the buttons change. The main window owns the one record; its panels, map drawer
 * and map input and every screen it opens read and write it by reference, so there is no copy to
 * keep in step, and each can be drawn and driven without the window.
 */
#pragma once

#include <string>

#include "data/entities/codes.h"

class TCrusader;
class TGameXml;
class TLeader;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;


struct TMainScreenState {
    /** The game in play (owned by the main window); none before the first game and after one ends. */
    TGameXml* game = nullptr;
    /** The scenario's own screen pictures, ending with "/" (see ScenarioGraphicsFolder). */
    std::string graphicsFolder;
    /** The player whose screen is shown (the game's current player except during a hand-over). */
    TPlayer* displayedPlayer = nullptr;
    /** The region the panels describe: the root for the whole nation. */
    TPoliticalUnit* selectedRegion = nullptr;

    TViewingMode viewingMode = TViewingMode::Normal;
    TPollView pollMode = TPollView::General;
    /** The party whose primaries are shown. */
    TParty* displayedParty = nullptr;
    int firstPartyRow = 0;
    int firstCandidateRow = 0;
    bool momentumColumn = false;
    TGraphMode graphMode = TGraphMode::Percentages;
    bool completedPrimariesView = false;
    bool preferentialView = false;

    bool activityPanelShown = false;
    /** Whose activities the bottom panel shows. */
    TCampaignerKind activityOwner = TCampaignerKind::Leader;
    /** The crusader the activity panel directs (not owned); none when no crusader is picked. */
    TCrusader* selectedCrusader = nullptr;
    /** Set once a campaigner's activity panel has been opened; the map then draws the routes. */
    bool activityPanelUsed = true;
    /** The "Show +- On Map" option. */
    bool showPercentages = false;

    /** The hover text of the control under the mouse (empty with hover help off). */
    std::string helpText;
    /** The hover texts of the five view buttons, which the map compares with helpText. */
    std::string fsButtonHint;
    std::string adButtonHint;
    std::string targetedButtonHint;
    std::string momentumButtonHint;
    std::string ballotButtonHint;

    /** Set when the selected region or the displayed party changed; the cached panels are then rebuilt. */
    bool regionChanged = true;
    bool partyChanged = true;

    bool InPrimaries() const { return pollMode == TPollView::Primaries; }
    /** The player whose turn it is; none between games. */
    TPlayer* CurrentPlayer() const;
    TPoliticalUnit* Root() const;
    /** The selected region, or the root when none is selected. */
    TPoliticalUnit* Region() const;
    /** The displayed player's candidate; none without a player. */
    TLeader* Candidate() const;
};

/**
 * The snapshot every panel and the map read: the current player's general poll in the general
 * election; in the primaries its primary poll for its own party, else the displayed party's
 * latest poll.
 */
/**
 * The folder of a scenario's own screen pictures under the program's folder, ending with "/",
 * or the edition's default when the scenario has none.
 */
std::string ScenarioGraphicsFolder(const std::string& scenarioName);

TPollData* GetDisplayedPoll(const TMainScreenState& state);
/** The snapshot before it, chosen the same way (the only one when the history holds one). */
TPollData* GetPreviousDisplayedPoll(const TMainScreenState& state);
