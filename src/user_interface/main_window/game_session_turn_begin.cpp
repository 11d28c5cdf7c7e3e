/**
 * @file The beginning of a player's turn as the session runs it: news to spin, the block grant,
 * the first day's welcome, the turn summary, coalition and other offers, the interview, the ad
 * ban's note. Each question is the last step of its part, so what follows is worked out after
 * the answer.
 */
#include <algorithm>
#include <cctype>

#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "data/game/party_goals.h"
#include "engine/nominee_setup.h"
#include "engine/turn_answers.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"
#include "user_interface/main_window/game_session.h"

namespace {

std::string Money(const TGameXml& game, double amount)
{
    return MoneyText(game.settings.currencySymbol, amount);
}

// Picks one of exactly three words, `first` being the value that stands for `words[0]`. With
// `first` 1, a value of 2 gives k = 1 and so the middle word. A value outside the three gives an
// empty string, which QueueInterview relies on when there is no interviewer.
std::string LevelWord(int value, int first, const char* const* words)
{
    const int k = value - first;
    return k >= 0 && k < 3 ? words[k] : "";
}

// Empty when the player has no candidate or the candidate no party, so callers can put it straight
// into a sentence.
std::string PartyName(const TPlayer& player)
{
    return player.candidate && player.candidate->party ? player.candidate->party->name : std::string();
}

}  // namespace

// Lists the parties whose nomination is still open, in the order of the game's own party list;
// outside the primaries the list stays empty. Places are positions in this list, so they can shift
// when it is made again: of A, B and C, once B is settled, C moves from place 2 to place 1. A
// place kept from before must be looked up anew.
void TGameSession::BuildPrimariesPartyList()
{
    primariesParties.clear();
    if (!game || !game->primariesOn) return;
    for (int i = 0; i < game->parties->GetCount(); ++i) {
        TParty* party = game->parties->GetParty(i);
        if (!party->nominationSettled) primariesParties.push_back(party);
    }
}

// Gives -1 for a party that is not listed, and for a null party too, since the list holds no null
// entries. HandTurnOn depends on that when the new player has no leader.
int TGameSession::PrimariesPlaceOf(const TParty* party) const
{
    const auto at = std::find(primariesParties.begin(), primariesParties.end(), party);
    return at == primariesParties.end() ? -1 : static_cast<int>(at - primariesParties.begin());
}

// The place is stored even when it is outside the list, so that -1 can stand for no party shown;
// only the returned pointer is checked against the range.
TParty* TGameSession::ShowPrimariesParty(int place)
{
    displayedPartyIndex = place;
    return place >= 0 && place < static_cast<int>(primariesParties.size()) ? primariesParties[static_cast<size_t>(place)]
                                                                           : nullptr;
}

TTurnPhase TGameSession::QueueSpinNews()
{
    if (!game->currentPlayer) return TTurnPhase::Over;
    // The cursor and the offers belong to one player's turn but live in the session, because the
    // later parts run several times. Left over from the turn before, the cursor would already
    // stand at the end of the players and the new player's coalition news would be passed over.
    coalitionCursor_ = 0;
    incomingOffers_.clear();
    // Only the first box that holds any news is queued, so a turn's beginning has at most one of
    // these steps.
    for (int i = 0; i < game->GetNewsBoxCount(); ++i)
        if (game->GetNewsBox(i)->Count() > 0) {
            TTurnStep step;
            step.kind = TTurnStepKind::SpinNews;
            step.newsBox = i;
            turnSteps_.push_back(std::move(step));
            break;
        }
    return TTurnPhase::BlockGrant;
}

// Shared by the general election's grant and the nominee's preparation, which differ only in
// `settle`. That callback runs at once when there is no grant, or later with the player's answer;
// without a candidate or party it does not run and nothing is queued.
void TGameSession::QueueBlockGrant(TPlayer& player, std::function<void(bool)> settle)
{
    if (!player.candidate || !player.candidate->party) return;
    const TLeader& leader = *player.candidate;
    const TParty& party = *leader.party;
    // The figures are copied because the closing notice is put together after `settle` has run and
    // must quote the amounts the question named.
    const double grant = party.blockGrant;
    const int bonus = party.highscore_bonus_if_accept;
    const double funds = leader.funds;
    const double partyFunds = party.funds;
    // Without a grant there is nothing to choose: the player only gets a notice, and the matter is
    // settled as declined right here rather than through a question.
    if (grant == 0.0) {
        QueueStep(TTurnStepKind::Notice, "The " + party.name + " Party has " + Money(*game, partyFunds) +
                                             " to begin with. You can also fundraise an unlimited amount.");
        settle(false);
        return;
    }
    std::string question = leader.lastname + ", do you want to accept the federal block grant (" + Money(*game, grant) +
                           ")?" + " If you accept, you will not be able to fundraise additional amounts";
    question += funds > 0 ? " and will not be able to spend any of your remaining funds from the primaries." : ".";
    if (bonus != 0)
        question += std::string(" You also receive a highscore ") + (bonus > 0 ? "bonus" : "penalty") + " of " +
                    SignedNumberText(bonus) + ".";
    // The sentence is built from whichever funds exist. With both, it reads "you can continue to
    // use the funds you currently have (...) and receive party funds (...)"; with party funds
    // alone, "you receive party funds (...)". With neither it is left out altogether.
    if (funds > 0 || partyFunds > 0) {
        question += " If you don't accept, you ";
        if (funds > 0) question += "can continue to use the funds you currently have (" + Money(*game, funds) + ")";
        if (partyFunds > 0)
            question += std::string(funds > 0 ? " and " : "") + "receive party funds (" + Money(*game, partyFunds) + ")";
        question += ". You can also fundraise an unlimited amount.";
    }
    // Runs from AnswerTurnQuestion, long after this method has returned, so everything but the
    // session is captured by value. The notice it queues is shown before the next part starts,
    // because NextTurnStep empties the queue before running another part.
    QueueQuestion(question, "Accept Block Grant?", [this, grant, funds, partyFunds, settle](bool accepted) {
        settle(accepted);
        if (accepted) {
            QueueStep(TTurnStepKind::Notice, "Your funds have been set to " + Money(*game, grant) + ".");
            return;
        }
        std::string declined =
            "You have declined federal public funding. You can fundraise an unlimited amount in the general election";
        if (funds > 0) declined += ", and can carry over any of your remaining funds from the primaries";
        declined += ".";
        if (partyFunds > 0) declined += " You also receive party funds (" + Money(*game, partyFunds) + ").";
        QueueStep(TTurnStepKind::Notice, declined);
    });
}

// The player must have a candidate; a missing party only leaves its name blank. Each entry becomes
// one line of the turn summary, the empty ones serving as spacing.
std::vector<std::string> TGameSession::WelcomeText(const TPlayer& player) const
{
    const TLeader& leader = *player.candidate;
    const bool primaries = game->primariesOn;
    const std::string partyName = leader.party ? leader.party->name : std::string();
    std::string crusaderLower = game->settings.crusaderName;
    // tolower is defined only for unsigned char values and EOF, so a plain char that may be
    // negative is converted first.
    for (char& c : crusaderLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {
        leader.title + " " + leader.firstname + " " + leader.lastname +
            (primaries ? ", candidate for the " : ", leader of the ") + partyName + " Party" +
            (primaries ? " nomination" : "") + ", welcome to the election.",
        "",
        "Your party goal is: " + PlayerGoalSentence(player.goals, game->settings.seatWord) + ".",
        "",
        "This screen is where you will receive daily updates on what is happening in the campaign.",
        "",
        "For help at any time, press the F1 key or click the ? button on the top-left of the main screen.",
        "",
        "Take it to 'em, " + game->settings.politicalNames.position + "-To-Be!",
        "",
        "Possible actions for the first turn:",
        "",
        "1. Strategy: Target several states. Once Targeted, you have an advantage in other activities in that state.",
        "2. Leader Activities: Set several activities in states you might want to Target.",
        "3. Platform: Decide on several issues to focus on, based on their profiles and your platform advantage.",
        "4. Then go to Theme: set your theme issues.",
        "5. Ads: Start creating an ad.",
        "6. " + game->settings.crusaderName + ": Start building a " + crusaderLower + ".",
        "7. Research: Start researching a scandal on your main opponent!",
    };
}

TTurnPhase TGameSession::QueueWelcome()
{
    TPlayer& player = *game->currentPlayer;
    // The welcome goes into the player's summary before the summary step is queued, so it is there
    // when the window opens it. On later days the summary is shown without it.
    if (DayNumber(game->currentDate) == DayNumber(game->settings.startDate))
        for (const std::string& line : WelcomeText(player)) player.AddSummaryLine(line);
    QueueStep(TTurnStepKind::TurnSummary);
    return TTurnPhase::CoalitionOffers;
}

// Runs once for each question: it reads on from the cursor, stops at the first offer to be
// answered and names itself as the next part. With offers from players 1 and 3, the first run asks
// about 1, the second about 3, and the third reaches the end and moves on to the offer results.
TTurnPhase TGameSession::QueueCoalitionOffer()
{
    TPlayer* me = game->currentPlayer;
    if (!me->candidate) return TTurnPhase::OfferResults;
    while (coalitionCursor_ < static_cast<int>(game->players.size())) {
        // The cursor moves on before any check, so neither a skipped player nor one just asked
        // about is read again in the next run.
        TPlayer* other = game->players[static_cast<size_t>(coalitionCursor_++)].get();
        if (other == me || !other->candidate) continue;
        const std::string name = PartyName(*other);
        const TCoalitionNews news = CoalitionNewsFrom(*other, *me);
        // A withdrawal needs no answer, so the loop carries on; several such notices can be queued
        // ahead of one question.
        if (news == TCoalitionNews::Withdrawn) {
            QueueStep(TTurnStepKind::Notice, "The " + name + " party has withdrawn from our formal coalition!");
            AcknowledgeCoalitionWithdrawal(*me, *other);
            continue;
        }
        if (news != TCoalitionNews::Offered) continue;
        // Checked afresh for each offer, after the earlier answers are in, so accepting one party
        // can turn a later party's offer into a refusal notice.
        if (RefuseCoalitionOfferWhenAllied(*me, *other)) {
            QueueStep(TTurnStepKind::Notice, "We must refuse the " + name +
                                                 " party coalition offer because we are already in a coalition with "
                                                 "another party.");
            continue;
        }
        std::vector<std::string> others;
        for (TPlayer* p : OpenCoalitionOffers(*game, *me, other)) others.push_back(PartyName(*p));
        std::string question =
            "The " + name + " party has offered to enter into a formal coalition with us. Should we accept?";
        if (!others.empty()) {
            question += others.size() == 1 ? " (Note another party is also making a coalition offer to us this turn: "
                                           : " (Note other parties are also making coalition offers to us this turn: ";
            for (size_t k = 0; k < others.size(); ++k) question += (k ? ", " : "") + others[k];
            question += ")";
        }
        QueueQuestion(question, "Message", [me, other](bool accepted) {
            AnswerCoalitionOffer(*me, *other, accepted ? TCoalitionAnswer::Accepted : TCoalitionAnswer::Declined);
        });
        // The next party's news is read once this answer is in.
        return TTurnPhase::CoalitionOffers;
    }
    return TTurnPhase::OfferResults;
}

// The player's own offers are settled and reported first; only then are the offers made to the
// player collected for the next part.
TTurnPhase TGameSession::QueueOfferResults()
{
    TPlayer& player = *game->currentPlayer;
    if (!player.candidate) return TTurnPhase::Interview;
    for (const TOfferResult& result : SettleOwnOffers(player)) {
        std::string text = result.from + "'s " + result.description;
        switch (result.kind) {
        case TOfferResult::Accepted:
            text += " has been accepted.";
            if (result.pact) text += " This will last for " + std::to_string(TRelations::PactTurns) + " turns.";
            break;
        case TOfferResult::Rejected: text += " has been rejected."; break;
        case TOfferResult::NotConsidered: text += " was not considered."; break;
        }
        QueueStep(TTurnStepKind::Notice, text);
    }
    const std::vector<TOffer*> offers = OffersTo(*game, player);
    // Holds plain pointers to offers the session does not own, in a queue that QueueIncomingOffer
    // takes from one at a time.
    incomingOffers_.assign(offers.begin(), offers.end());
    return TTurnPhase::IncomingOffers;
}

// The offer leaves the queue before its question is put, so returning to the same part always
// makes progress. Two offers mean two questions, and the third run finds the queue empty and goes
// on to the interview.
TTurnPhase TGameSession::QueueIncomingOffer()
{
    if (incomingOffers_.empty()) return TTurnPhase::Interview;
    TOffer* offer = incomingOffers_.front();
    incomingOffers_.pop_front();
    std::string question = (offer->from ? offer->from->lastname : std::string()) + " has offered: " + offer->Describe();
    if (offer->givePact) question += " for " + std::to_string(TRelations::PactTurns) + " turns. ";
    question += " Do you wish to Accept?";
    QueueQuestion(question, "Message", [offer](bool accepted) { AnswerOffer(*offer, accepted); });
    return TTurnPhase::IncomingOffers;
}

TTurnPhase TGameSession::QueueInterview()
{
    TPlayer& player = *game->currentPlayer;
    if (!player.interviewPending) return TTurnPhase::AdBan;
    static const char* const criticality[] = {"Easy", "Medium", "Hard"};
    static const char* const profile[] = {"Low", "Medium", "High"};
    const TInterviewer* interviewer = player.interviewer;
    std::string subject = "You have";
    // The running mate is named only when the interview is meant for one and the player has one;
    // otherwise the sentence addresses the player.
    if (player.interviewViceLeader && player.runningMate) subject = player.runningMate->lastname + " has";
    const std::string question =
        subject + " been offered an interview with " + (interviewer ? interviewer->name : std::string()) + "." +
        " Criticality: " + LevelWord(interviewer ? interviewer->contentiousness : 0, 1, criticality) + "." +
        " Profile: " + LevelWord(interviewer ? interviewer->visibility : -1, 0, profile) + "." +
        " Chance of Success: " + std::to_string(player.interviewScore) + "." + " Takes " +
        std::to_string(InterviewEnergy) + " EPs." + " Accept?";
    TPlayer* asked = &player;
    QueueQuestion(question, "Message", [asked](bool accepted) { AnswerInterview(*asked, accepted); });
    return TTurnPhase::AdBan;
}

TTurnPhase TGameSession::QueueAdBanNote()
{
    // An `adBanDays` of -2 selects the wording for a ban covering the whole campaign; other values
    // announce one that starts now.
    if (game->IsScheduledDay())
        QueueStep(TTurnStepKind::Notice,
                  game->settings.adBanDays == -2
                      ? "Note: government regulations forbid ads from being run in the campaign."
                      : "Note: government regulations forbid ads from being run from this point on in the campaign. "
                        "Any ads sets to run will be turned off.");
    // A beginning started by BeginTurn stops here, without the nomination notice or the TurnBegun
    // step; one reached through EndTurn goes on to both.
    return beginningOnly_ ? TTurnPhase::Over : TTurnPhase::NominationNotice;
}
