/**
 * @file A human player's crusaders, as the crusaders screen orders them: the list to create one
 * from, starting a creation (its PIPs, then the turn's CPs, undone when the CPs run short),
 * stopping it, and the automatic switch. Refusals go through the message helpers; the round
 * counts the creation turns and commits the CPs of the later turns.
 */
#pragma once

#include <string>
#include <vector>

class TCrusader;
class TGameXml;
class TPlayer;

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
TCrusaderCreation StartCreatingCrusader(TGameXml& game, TPlayer& player, TCrusader& crusader);

/** Stops the creation in progress: its PIPs and this turn's CPs come back. Nothing without one. */
void StopCreatingCrusader(TGameXml& game, TPlayer& player);

/** The crusader's last name, as messages name it. */
std::string CrusaderLastName(const TCrusader& crusader);
