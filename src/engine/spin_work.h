/**
 * @file Spinning the stories of the latest news box from the spin screen: one command point per
 * click on a story, taken back one at a time, or a crusader set to spin it instead. The round
 * settles the spinning. Each order returns what the player is told.
 */
#pragma once

#include "engine/work_outcome.h"

class TCrusader;
class TGameXml;
class TNewsBox;
class TNewsStory;
class TPlayer;

/** What a click on a story's spin button came to. */
enum class TSpinOrder { Spun, CrusaderSpins, CapReached, NotEnoughCPs, NoPlayer, Pact, FullPower };

/**
 * Puts one of the player's CPs on a story of the box, or, with a crusader, sends the crusader
 * to spin it at no cost. In the primaries no more CPs go on the box's stories than the player
 * gets in a turn.
 */
TWorkResult<TSpinOrder> SpinStory(TGameXml& game, TPlayer& player, const TNewsBox& box, TNewsStory& story,
                                  TCrusader* crusader);

/**
 * Takes back one CP the player put on the story (refunded), or calls the crusader off the story
 * it spins. Nothing when there is nothing to take back.
 */
void TakeBackSpin(TPlayer& player, TNewsStory& story, TCrusader* crusader);

/**
 * Writes the player's spin cells for the first stories of the box (at most rows of them), as the
 * spin screen shows them: a story the player has put no CP on gets 0 when it is the player's own
 * story with negative spin, else 1; a story with the player's CPs on it keeps its cell.
 */
void MarkSpinCells(TPlayer& player, const TNewsBox& box, int rows);

/** The CPs the player has put on all stories of a box. */
int SpinPointsOnBox(const TPlayer& player, const TNewsBox& box);
