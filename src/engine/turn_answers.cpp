/** @file The answers of a human player at the start of its turn, and whether anybody can still move. */
#include "engine/turn_answers.h"

#include <algorithm>

#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"

namespace {

// The coalition offer codes a relation keeps toward another player.
constexpr int coalitionOffered = 1;
constexpr int coalitionWithdrawn = -1;
constexpr int noCoalitionOffer = 0;
// The answers a relation keeps for the sender of a coalition offer.
constexpr int answerRefused = 0;
constexpr int answerAccepted = 1;
constexpr int answerDeclined = 2;
constexpr int answerWithdrawalSeen = 3;

}  // namespace

bool AnyPlayerCanMove(const TGameXml& game)
{
    for (const auto& player : game.players) {
        if (player->outOfRace) continue;
        // A computer player counts only while takeOver or fastForward is set, so a race left to
        // plain computer players gives false.
        if (player->controller != TController::Human) {
            if (player->takeOver || player->fastForward) return true;
        } else if (player.get() == game.currentPlayer || !player->remote) {
            return true;
        }
    }
    return false;
}

TCoalitionNews CoalitionNewsFrom(const TPlayer& from, const TPlayer& me)
{
    // An offer is kept in the relations of the party that made it, looked up by the player it is
    // for. So the sender's side is read here, and a sender without a candidate or relations has no
    // news.
    if (!from.candidate || !from.candidate->relations) return TCoalitionNews::None;
    switch (from.candidate->relations->GetCoalitionOffer(&me)) {
    case coalitionOffered: return TCoalitionNews::Offered;
    case coalitionWithdrawn: return TCoalitionNews::Withdrawn;
    default: return TCoalitionNews::None;
    }
}

std::vector<TPlayer*> OpenCoalitionOffers(const TGameXml& game, const TPlayer& me, const TPlayer* except)
{
    std::vector<TPlayer*> open;
    // A null `except` leaves nobody out, because no player in the list is null.
    for (const auto& player : game.players)
        if (player.get() != &me && player.get() != except && CoalitionNewsFrom(*player, me) == TCoalitionNews::Offered)
            open.push_back(player.get());
    return open;
}

void AnswerCoalitionOffer(TPlayer& me, TPlayer& from, TCoalitionAnswer answer)
{
    if (!me.candidate || !from.candidate) return;
    TRelations& theirs = *from.candidate->relations;
    // The offer code is cleared whatever the answer, so CoalitionNewsFrom gives None afterwards
    // and OpenCoalitionOffers no longer lists this sender.
    theirs.SetCoalitionOffer(&me, noCoalitionOffer);
    switch (answer) {
    case TCoalitionAnswer::Accepted:
        // Each side keeps its own membership flag. Both are set together, or one party would count
        // itself allied while the other did not.
        theirs.SetInCoalition(&me, true);
        me.candidate->relations->SetInCoalition(&from, true);
        theirs.SetCoalitionResponse(&me, answerAccepted);
        break;
    // Declined and AlreadyInCoalition differ only in the code the sender finds, 2 against 0;
    // neither touches the membership flags.
    case TCoalitionAnswer::Declined: theirs.SetCoalitionResponse(&me, answerDeclined); break;
    case TCoalitionAnswer::AlreadyInCoalition: theirs.SetCoalitionResponse(&me, answerRefused); break;
    }
}

bool RefuseCoalitionOfferWhenAllied(TPlayer& me, TPlayer& from)
{
    // True means the offer is already answered and its code cleared, so the caller must not ask
    // the player about it. On false nothing has changed.
    if (!me.candidate || !me.candidate->relations->HasCoalition()) return false;
    AnswerCoalitionOffer(me, from, TCoalitionAnswer::AlreadyInCoalition);
    return true;
}

void AcknowledgeCoalitionWithdrawal(TPlayer& me, TPlayer& from)
{
    if (!me.candidate || !from.candidate) return;
    TRelations& theirs = *from.candidate->relations;
    // Clearing the withdrawn code (-1) keeps CoalitionNewsFrom from reporting the same withdrawal
    // again.
    theirs.SetCoalitionOffer(&me, noCoalitionOffer);
    theirs.SetInCoalition(&me, false);
    me.candidate->relations->SetInCoalition(&from, false);
    theirs.SetCoalitionResponse(&me, answerWithdrawalSeen);
}

std::vector<TOfferResult> SettleOwnOffers(TPlayer& player)
{
    // The results hold their own strings, so they stay usable after the offers are cleared at the
    // end.
    std::vector<TOfferResult> results;
    if (!player.candidate || !player.candidate->relations) return results;
    auto& offers = player.candidate->relations->offers;
    for (const auto& offer : offers) {
        TOfferResult result;
        result.from = offer->from ? offer->from->lastname : std::string();
        result.description = offer->Describe();
        result.pact = offer->givePact;
        if (offer->state == TOfferState::Accepted) {
            result.kind = TOfferResult::Accepted;
        } else if (offer->state == TOfferState::Refused) {
            result.kind = TOfferResult::Rejected;
        } else {
            // Any state other than Accepted or Refused counts as unanswered, and only these offers
            // give PIPs back here. Each entry pairs a leader with a number: entries of 3 and 2
            // make two AddPIPs calls, one per leader. Without a sender or a list of PIPs the loop
            // ends at once.
            result.kind = TOfferResult::NotConsidered;
            for (int k = 0; offer->from && offer->pipsGiven && k < offer->pipsGiven->Count; ++k)
                offer->from->relations->AddPIPs(static_cast<TLeader*>(offer->pipsGiven->GetObject(k)),
                                                offer->pipsGiven->GetNumber(k));
        }
        results.push_back(std::move(result));
    }
    offers.clear();
    return results;
}

std::vector<TOffer*> OffersTo(const TGameXml& game, const TPlayer& player)
{
    // The pointers are borrowed from the senders' lists. Use them before SettleOwnOffers or
    // DropRejectedOffers runs for a sender, since both remove offers from those lists. Offers
    // already answered are included too, as the state is not looked at.
    std::vector<TOffer*> incoming;
    if (!player.candidate) return incoming;
    for (const auto& sender : game.players) {
        if (!sender->candidate || !sender->candidate->relations) continue;
        for (const auto& offer : sender->candidate->relations->offers)
            if (offer->to == player.candidate.get()) incoming.push_back(offer.get());
    }
    return incoming;
}

void AnswerOffer(TOffer& offer, bool accept)
{
    // Only the answer is recorded. The sender learns of it when SettleOwnOffers reads the state.
    offer.state = accept ? TOfferState::Accepted : TOfferState::Refused;
}

void DropRejectedOffers(TPlayer& player)
{
    if (!player.candidate || !player.candidate->relations) return;
    auto& offers = player.candidate->relations->offers;
    // Accepted and unanswered offers stay, in their old order, for SettleOwnOffers to report. A
    // refused offer dropped here before that call is missing from its results.
    offers.erase(std::remove_if(offers.begin(), offers.end(),
                                [](const auto& offer) { return offer->state == TOfferState::Refused; }),
                 offers.end());
}

void AnswerInterview(TPlayer& player, bool accept)
{
    player.interviewAccepted = accept;
}
