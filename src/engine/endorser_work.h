/**
 * @file A human player's courting of an endorser, as the endorsers screen orders it: PIPs offered
 * (recorded on the endorser and raising the player's score at once) and taken back within the
 * same opening of the screen, and the one CP a turn booked for the round to turn into score; the
 * cap of the round's own growth and what an endorsement would give. Each order returns whether
 * it was made and what the player is told.
 */
#pragma once

#include <vector>

#include "engine/work_outcome.h"

class TEndorser;
class TGameXml;
class TLeader;
class TPlayer;
class TPoliticalUnit;

/**
 * The score the round's own growth of a player's standing (the endorser's lean, the appeal and the
 * momentum) stops at; offered PIPs and booked CPs raise it past.
 */
inline constexpr int EndorserStandingCap = 95;

/** The player's score for the endorser, -1 without an entry. */
int EndorserScore(const TPlayer& player, const TEndorser& endorser);
/** Whether the player's score has reached the cap, so that only PIPs and CPs raise it further. */
bool EndorserScoreAtCap(const TPlayer& player, const TEndorser& endorser);
/** The PIPs the leader's offer on the endorser holds, 0 without one. */
int OfferedEndorserPips(const TLeader& leader, const TEndorser& endorser);
/** The CPs booked this turn for the endorser, 0 without any. */
int EndorserInfluenceCps(const TPlayer& player, const TEndorser& endorser);

/** An endorser who has endorsed someone is courted no more: refused with a notice. */
TWorkResult<bool> MayCourtEndorser(const TEndorser& endorser);

/** One PIP to the endorser; true when it was offered. */
TWorkResult<bool> OfferEndorserPip(TPlayer& player, TEndorser& endorser);
/**
 * Takes one PIP back. Only PIPs offered since the screen opened may be: the caller counts them
 * per endorser. True when one came back.
 */
TWorkResult<bool> TakeBackEndorserPip(TPlayer& player, TEndorser& endorser, int offeredSinceOpening);

/** Books this turn's CP for the endorser (one at most); true when it was booked. */
TWorkResult<bool> BookEndorserCp(TPlayer& player, TEndorser& endorser);
/** Gives the booked CP back; true when there was one. */
bool ReturnEndorserCp(TPlayer& player, TEndorser& endorser);

/** One candidate's score for an endorser, for the screen's columns. */
struct TEndorserStanding {
    int score = -1;
    TLeader* leader = nullptr;
};
/** Every player's score for the endorser, highest first, ties as the game's list sort leaves them. */
std::vector<TEndorserStanding> EndorserStandings(const TGameXml& game, const TEndorser& endorser);

/** What an endorsement would give its winner, as the endorsers screen estimates it. */
struct TEndorsementEffect {
    double money = 0.0;
    /**
     * The unit the regional parts are for: the viewed unit when the endorser affects it, else the
     * first unit it affects. None (and no regional parts) without one or without its issue table.
     */
    const TPoliticalUnit* unit = nullptr;
    /** The unit's momentum weighted by the weight there (a general endorser: the average weight), rounded. */
    int momentum = 0;
    /** The footsoldiers to be expected there: their count times their chance in percent. */
    double groundOps = 0.0;
    /** The winner may take the endorser on as a crusader. */
    bool potentialSurrogate = false;
};
TEndorsementEffect EndorsementEffect(const TGameXml& game, const TEndorser& endorser, const TPoliticalUnit* viewed);
