/**
 * @file A party's nominee made ready for the general election, and what the primaries come to
 * for a human player. The computer's nominee and the human's go through the same set-up, so
 * the two cannot differ; only the choices (take the block grant, pick a running mate) are made
 * by the computer or asked of the player.
 */
#pragma once

class TGameXml;
class TLeader;
class TParty;
class TPlayer;

/**
 * The party's block grant taken: the grant becomes the leader's funds and the leader fundraises
 * no more. Declined: the party's funds are added to what the leader holds.
 */
void SettleBlockGrant(TLeader& leader, const TParty& party, bool accept);
/**
 * The block grant is offered at the start of the campaign's first day; in the primaries it waits
 * for the nomination, whose winner is asked then.
 */
bool BlockGrantDue(const TGameXml& game);

/**
 * The nominee's set-up for the general election: marked as done, the block grant settled, five
 * PIPs per point of command strength (whole PIPs), and every policy speech available again.
 */
void PrepareNominee(TLeader& nominee, const TParty& party, bool acceptBlockGrant);

/** What choosing a running mate costs the nominee: PIPs (never more than it holds) and energy. */
void ChargeViceLeader(TLeader& nominee, int pips, int energy);

/** What the primaries have come to for a player. */
enum class TPrimariesResult {
    /** The party's nominee is not known yet, or the game has no primaries. */
    Open,
    Lost,
    /** The player is the nominee and still to be made ready. */
    Won,
    /** The player is the nominee and was made ready before. */
    Prepared,
};
TPrimariesResult ReadPrimariesResult(const TGameXml& game, const TPlayer& player);

/**
 * The loser leaves the race; the computer plays it on. Gives the player of the party's leading
 * candidate when the computer plays it (the loser may take it over), else none.
 */
TPlayer* RetireFromPrimaries(TGameXml& game, TPlayer& loser);

/** The computer player passes to the human at the next rotation. */
void TakeOverAtNextRotation(TPlayer& player);

/**
 * The end of a human nominee's set-up, once its running mate is known: the leader's percentage
 * bonuses, and the charges of the vice-leader the player chose.
 */
void CompleteNomination(TGameXml& game, TPlayer& player, int vicePips, int viceEnergy);
