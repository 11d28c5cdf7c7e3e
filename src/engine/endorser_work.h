/**
 * @file A human player's courting of an endorser, as the endorsers screen orders it: PIPs offered
 * (recorded on the endorser and raising the player's score at once) and taken back within the
 * same opening of the screen, and the one CP a turn booked for the round to turn into score.
 * Refusals go through the message helpers.
 */
#pragma once

#include <vector>

class TEndorser;
class TGameXml;
class TLeader;
class TPlayer;

/** The player's score for the endorser, -1 without an entry. */
int EndorserScore(const TPlayer& player, const TEndorser& endorser);
/** The PIPs the leader's offer on the endorser holds, 0 without one. */
int OfferedEndorserPips(const TLeader& leader, const TEndorser& endorser);
/** The CPs booked this turn for the endorser, 0 without any. */
int EndorserInfluenceCps(const TPlayer& player, const TEndorser& endorser);

/** One PIP to the endorser; true when it was offered. */
bool OfferEndorserPip(TPlayer& player, TEndorser& endorser);
/**
 * Takes one PIP back. Only PIPs offered since the screen opened may be: the caller counts them
 * per endorser. True when one came back.
 */
bool TakeBackEndorserPip(TPlayer& player, TEndorser& endorser, int offeredSinceOpening);

/** Books this turn's CP for the endorser (one at most); true when it was booked. */
bool BookEndorserCp(TPlayer& player, TEndorser& endorser);
/** Gives the booked CP back; true when there was one. */
bool ReturnEndorserCp(TPlayer& player, TEndorser& endorser);

/** One candidate's score for an endorser, for the screen's columns. */
struct TEndorserStanding {
    int score = -1;
    TLeader* leader = nullptr;
};
/** Every player's score for the endorser, highest first, ties as the game's list sort leaves them. */
std::vector<TEndorserStanding> EndorserStandings(const TGameXml& game, const TEndorser& endorser);
