/** @file The beginning of a player's turn: news to spin, the first day's texts, offers, interviews, the block grant. */
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/nominee_setup.h"
#include "engine/turn_answers.h"
#include "helpers/messages.h"
#include "platform/date_time.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/kit/party_goals.h"

namespace {

std::string LevelWord(int value, int first, const char* const* words)
{
    const int k = value - first;
    return k >= 0 && k < 3 ? words[k] : "";
}

}  // namespace

void TmainForm::beginPlayerTurn()
{
    if (!CurrentPlayer()) return;
    TPlayer* player = session.game->currentPlayer;
    for (int i = 0; i < session.game->GetNewsBoxCount(); ++i)
        if (session.game->GetNewsBox(i)->Count() > 0) {
            screens->OpenSpin(this, state, *screens, i);
            break;
        }
    if (BlockGrantDue(*session.game)) offerBlockGrant(player);
    if (DayNumber(session.game->currentDate) == DayNumber(session.game->settings.startDate))
        for (const std::string& line : WelcomeText(player)) player->AddSummaryLine(line);
    screens->OpenTurnSummary(this, state, *screens);
    handleCoalitionOffers(session.game->currentPlayerIndex);
    reportOfferResults(player);
    askIncomingOffers(player);
    if (player->interviewPending) {
        static const char* const criticality[] = {"Easy", "Medium", "Hard"};
        static const char* const profile[] = {"Low", "Medium", "High"};
        const TInterviewer* interviewer = player->interviewer;
        std::string subject = "You have";
        if (player->interviewViceLeader && player->runningMate) subject = player->runningMate->lastname + " has";
        const std::string question =
            subject + " been offered an interview with " + (interviewer ? interviewer->name : std::string()) + "." +
            " Criticality: " + LevelWord(interviewer ? interviewer->contentiousness : 0, 1, criticality) + "." +
            " Profile: " + LevelWord(interviewer ? interviewer->visibility : -1, 0, profile) + "." +
            " Chance of Success: " + std::to_string(player->interviewScore) + "." + " Takes 5 EPs." + " Accept?";
        AnswerInterview(*player, AskYesNo(question));
    }
    if (session.game->IsScheduledDay())
        ShowMessageForm(session.game->settings.adBanDays == -2
                            ? "Note: government regulations forbid ads from being run in the campaign."
                            : "Note: government regulations forbid ads from being run from this point on in the "
                              "campaign. Any ads sets to run will be turned off.");
}

std::vector<std::string> TmainForm::WelcomeText(TPlayer* player) const
{
    const TLeader& leader = *player->candidate;
    const bool primaries = session.game->primariesOn;
    const std::string partyName = leader.party ? leader.party->name : std::string();
    std::string crusaderLower = session.game->settings.crusaderName;
    for (char& c : crusaderLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {
        leader.title + " " + leader.firstname + " " + leader.lastname +
            (primaries ? ", candidate for the " : ", leader of the ") + partyName + " Party" +
            (primaries ? " nomination" : "") + ", welcome to the election.",
        "",
        "Your party goal is: " + GetPartyGoalText(player) + ".",
        "",
        "This screen is where you will receive daily updates on what is happening in the campaign.",
        "",
        "For help at any time, press the F1 key or click the ? button on the top-left of the main screen.",
        "",
        "Take it to 'em, " + session.game->settings.politicalNames.position + "-To-Be!",
        "",
        "Possible actions for the first turn:",
        "",
        "1. Strategy: Target several states. Once Targeted, you have an advantage in other activities in that state.",
        "2. Leader Activities: Set several activities in states you might want to Target.",
        "3. Platform: Decide on several issues to focus on, based on their profiles and your platform advantage.",
        "4. Then go to Theme: set your theme issues.",
        "5. Ads: Start creating an ad.",
        "6. " + session.game->settings.crusaderName + ": Start building a " + crusaderLower + ".",
        "7. Research: Start researching a scandal on your main opponent!",
    };
}

void TmainForm::handleCoalitionOffers(int playerIndex)
{
    TPlayer* me = session.game->getPlayer(playerIndex);
    if (!me || !me->candidate) return;
    for (const auto& other : session.game->players) {
        TPlayer* o = other.get();
        if (o == me || !o->candidate) continue;
        const std::string name = o->candidate->party ? o->candidate->party->name : std::string();
        const TCoalitionNews news = CoalitionNewsFrom(*o, *me);
        if (news == TCoalitionNews::Offered) {
            if (RefuseCoalitionOfferWhenAllied(*me, *o)) {
                ShowMessageForm("We must refuse the " + name +
                                " party coalition offer because we are already in a coalition with another party.");
                continue;
            }
            std::vector<std::string> others;
            for (TPlayer* p : OpenCoalitionOffers(*session.game, *me, o))
                others.push_back(p->candidate && p->candidate->party ? p->candidate->party->name : std::string());
            std::string question = "The " + name + " party has offered to enter into a formal coalition with us. Should we accept?";
            if (!others.empty()) {
                question += others.size() == 1
                                ? " (Note another party is also making a coalition offer to us this turn: "
                                : " (Note other parties are also making coalition offers to us this turn: ";
                for (size_t k = 0; k < others.size(); ++k) question += (k ? ", " : "") + others[k];
                question += ")";
            }
            AnswerCoalitionOffer(*me, *o, AskYesNo(question) ? TCoalitionAnswer::Accepted : TCoalitionAnswer::Declined);
        } else if (news == TCoalitionNews::Withdrawn) {
            ShowMessageForm("The " + name + " party has withdrawn from our formal coalition!");
            AcknowledgeCoalitionWithdrawal(*me, *o);
        }
    }
}

void TmainForm::reportOfferResults(TPlayer* player)
{
    if (!player || !player->candidate) return;
    for (const TOfferResult& result : SettleOwnOffers(*player)) {
        std::string text = result.from + "'s " + result.description;
        switch (result.kind) {
        case TOfferResult::Accepted:
            text += " has been accepted.";
            if (result.pact) text += " This will last for 20 turns.";
            break;
        case TOfferResult::Rejected: text += " has been rejected."; break;
        case TOfferResult::NotConsidered: text += " was not considered."; break;
        }
        ShowMessageForm(text);
    }
}

void TmainForm::askIncomingOffers(TPlayer* player)
{
    if (!player || !player->candidate) return;
    for (TOffer* offer : OffersTo(*session.game, *player)) {
        std::string question = (offer->from ? offer->from->lastname : std::string()) + " has offered: " + offer->Describe();
        if (offer->givePact) question += " for 20 turns. ";
        question += " Do you wish to Accept?";
        AnswerOffer(*offer, AskYesNo(question));
    }
}

void TmainForm::announceNewEndorsers()
{
    TMessageForm message(this);
    message.SetMessage("New endorsers available. See Turn Summary for details.", true);
    message.SetTop(Top() + 40 + 381 + (Height() - ClientHeight()) + 8);
    message.ShowModal();
}
