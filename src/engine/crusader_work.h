/**
 * @file A human player's crusaders, as the crusaders screen orders them: the list to create one
 * from, starting a creation (its PIPs, then the turn's CPs, undone when the CPs run short),
 * stopping it, and the automatic switch; where a crusader works and what its spinning adds.
 * Each order returns what the player is told; the round counts the creation turns and commits
 * the CPs of the later turns.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/work_outcome.h"

class TCrusader;
class TGameXml;
class TPlayer;
class TPoliticalUnit;

/** One line of the creation list and the crusader it stands for (a bonus line stands for the one above it). */
struct TCrusaderLine {
    std::string text;
    TCrusader* crusader = nullptr;
};
/** The crusaders the player may create, each with its region bonuses below it. */
std::vector<TCrusaderLine> CrusaderCreationLines(const TGameXml& game, TPlayer& player);

/** What starting a creation came to. */
enum class TCrusaderCreation { Started, TooFewPips, NotEnoughCps };
/** Takes the crusader's PIPs and starts its creation, then this turn's CPs; without them it is undone. */
TWorkResult<TCrusaderCreation> StartCreatingCrusader(TGameXml& game, TPlayer& player, TCrusader& crusader);

/** Stops the creation in progress: its PIPs and this turn's CPs come back. Nothing without one. */
void StopCreatingCrusader(TGameXml& game, TPlayer& player);

/** The crusader's last name, as messages name it. */
std::string CrusaderLastName(const TCrusader& crusader);

/** Switches the crusader between automatic orders (the round picks its region) and the player's. */
void ToggleCrusaderAutomatic(TCrusader& crusader);

/**
 * The region the crusader works in: its home while it has not been sent anywhere, else the region
 * it was sent to; none when the map holds no region of that name (it then does no work).
 */
TPoliticalUnit* CrusaderWorkRegion(const TGameXml& game, const TCrusader& crusader);

/**
 * The region the crusaders screen names for the crusader: the one it works in, or its home when
 * its location names no region of the map (a resting crusader is at home).
 */
TPoliticalUnit* CrusaderShownRegion(const TGameXml& game, const TCrusader& crusader);

/** The spin power, in points of a story's spin chance, a crusader adds while it spins the story. */
int CrusaderSpinBonus(const TCrusader& crusader);
