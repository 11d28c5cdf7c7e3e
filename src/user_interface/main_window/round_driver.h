/**
 * @file The turn rotation the main window drives: the hand-over to the next human player and,
 * after the last one, the round. One seam, so tests can script the rotation.
 */
#pragma once

class TGameXml;
class TPoliticalUnit;

/**
 * The rotation: takes over the players marked for it, moves to the next local human player
 * and, after the last of the round, runs the round and starts the next one with the first
 * human player. The host's processing-turn notice comes before each step. A round that fails
 * raises its error after the host has reported it.
 */
class TRoundDriver {
public:
    virtual ~TRoundDriver() = default;
    virtual void NextPlayer(TGameXml& game, TPoliticalUnit* selectedRegion);
    /** No local human player comes after the current one in the player order. */
    virtual bool IsLastHumanOfRound(const TGameXml& game) const;
    virtual int CountHumanPlayers(const TGameXml& game) const;
    /** The current player is the first local human player of the player order. */
    virtual bool IsFirstHumanPlayer(const TGameXml& game) const;
};
