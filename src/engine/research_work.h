/**
 * @file Research as the research screen orders it: what a project costs, who and what a scandal
 * may be dug up on, starting and stopping a project, and leaking a found scandal. The round
 * advances the projects. Each order returns what the player is told.
 */
#pragma once

#include <vector>

#include "data/entities/codes.h"
#include "engine/work_outcome.h"

class TBreakthrough;
class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;

/** The CPs a project takes from the turn: the research's CPs per day for each day of the round. */
int ResearchCost(const TGameXml& game, const TPlayer& player);

/** Whether the player's headquarters can pay for a project now; with a notice when it cannot. */
TWorkResult<bool> MayStartResearch(const TGameXml& game, TPlayer& player);

/** Pays for a project and starts it; none when it cannot be paid. */
TBreakthrough* StartResearch(TGameXml& game, TPlayer& player, TIssue* issue, TPlayer* target,
                             TResearchKind kind, TPoliticalUnit* region);

/** Stops the project running in the region and gives its cost back to the turn. */
void StopResearch(TGameXml& game, TPlayer& player, TPoliticalUnit* region);

/** The players a scandal may be dug up on, in player order: still in the race and not the player. */
std::vector<TPlayer*> ScandalOpponents(const TGameXml& game, const TPlayer& player);

/** The issues a scandal may be about, in the game's order: scandals apply, and not local. */
std::vector<TIssue*> ScandalIssues(const TGameXml& game);

/**
 * Whether the opponent's party has a candidate on the ballot of the region's general race; with a
 * notice naming the party when it has not.
 */
TWorkResult<bool> HasLocalCandidate(const TPoliticalUnit& region, const TPlayer& opponent);

/** What a leak came to. */
enum class TLeakOrder { Leaking, Pact, NoScandal };

/** Leaks a found scandal as news; refused when the player has a pact with its target. */
TWorkResult<TLeakOrder> LeakScandal(TPlayer& player, TBreakthrough* scandal);
