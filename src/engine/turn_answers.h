/**
 * @file What a human player's answers at the start of a turn do to the game: coalition offers
 * and withdrawals, the deals other candidates offer, the fate of the player's own offers; and
 * whether anybody can still move. The main window asks the questions and shows the texts.
 */
#pragma once

#include <string>
#include <vector>

class TGameXml;
class TOffer;
class TPlayer;

/**
 * A player can still take a turn: a local human (or the current player) still in the race, or a
 * computer player in the race that passes to a human or is fast-forwarded.
 */
bool AnyPlayerCanMove(const TGameXml& game);

/** The coalition news one party has for the player at the start of its turn. */
enum class TCoalitionNews { None, Offered, Withdrawn };
TCoalitionNews CoalitionNewsFrom(const TPlayer& from, const TPlayer& me);
/** The other parties (not `me`, not `except`) whose coalition offer to `me` is still open, in player order. */
std::vector<TPlayer*> OpenCoalitionOffers(const TGameXml& game, const TPlayer& me, const TPlayer* except);

enum class TCoalitionAnswer {
    Accepted,
    Declined,
    /** Refused without asking: the player is in a coalition already. */
    AlreadyInCoalition,
};
/** The offer of `from` is answered: cleared, the answer kept for `from`, and an accepted coalition formed on both sides. */
void AnswerCoalitionOffer(TPlayer& me, TPlayer& from, TCoalitionAnswer answer);
/**
 * A party in a coalition takes no other: the offer of `from` is refused without asking
 * (AlreadyInCoalition) and true; false leaves the offer open, for the player to be asked.
 */
bool RefuseCoalitionOfferWhenAllied(TPlayer& me, TPlayer& from);
/** `from` has left its coalition with `me`: both sides are out of it and the withdrawal is acknowledged. */
void AcknowledgeCoalitionWithdrawal(TPlayer& me, TPlayer& from);

/** What became of one of the player's own offers. */
struct TOfferResult {
    enum TKind { Accepted, Rejected, NotConsidered };
    TKind kind = NotConsidered;
    /** The sender's last name and the offer's description, as the report reads them. */
    std::string from;
    std::string description;
    bool pact = false;
};
/**
 * The player's own offers with their answers, in order; the PIPs staked in an offer nobody
 * answered go back to the sender. The player's list of offers is emptied.
 */
std::vector<TOfferResult> SettleOwnOffers(TPlayer& player);
/** The offers other players' candidates made to the player's candidate, in player order. */
std::vector<TOffer*> OffersTo(const TGameXml& game, const TPlayer& player);
void AnswerOffer(TOffer& offer, bool accept);
/** Drops the player's own offers that were turned down. */
void DropRejectedOffers(TPlayer& player);

/** The energy an interview takes from the one who gives it. */
inline constexpr int InterviewEnergy = 5;
/** The player's answer to the interview it was offered, kept for the round. */
void AnswerInterview(TPlayer& player, bool accept);
