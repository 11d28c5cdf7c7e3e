/** @file The pick dialogs: a player or an issue chosen from the list dialog. */
#include <vector>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/activity_commands.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/main_window/main_form.h"

// Offers the players that can be targeted under the current poll mode and returns the chosen one,
// or nullptr when there is no game or no choice was made.
TPlayer* TmainForm::PickPlayerDialog(const std::string& prompt)
{
    if (!session.game) return nullptr;
    const std::vector<TPlayer*> players = TargetablePlayers(*session.game, session.game->currentPlayer, state.pollMode);
    TStringList names;
    // Names are added in the order of players, so a list index is also an index into players. Each
    // player offered must have a candidate.
    for (const TPlayer* player : players) names.Add(player->candidate->lastname);
    const TListChoice choice = ChooseFromList("Pick a Player", prompt, names, true, this);
    if (!choice.Chosen() || choice.index >= static_cast<int>(players.size())) return nullptr;
    return players[static_cast<size_t>(choice.index)];
}

// Returns 0 for an unknown issue, a missing game or no current player, so a caller cannot tell
// these from a true score of 0.
int TmainForm::GetIssueCampaignScore(const std::string& issueId, TPoliticalUnit* region, TPlayer* target)
{
    TIssue* issue = session.game ? session.game->FindIssue(issueId) : nullptr;
    TPlayer* viewer = CurrentPlayer();
    if (!issue || !viewer) return 0;
    return IssueCampaignScore(*session.game, *viewer, region, target, *issue, state.pollMode);
}

// The two show flags do double duty: they go into the request for offers and decide which parts
// each line displays.
TIssue* TmainForm::PickIssueDialog(const std::string& prompt, bool showProfile, bool showScore, TPoliticalUnit* region,
                                   TPlayer* target, bool speechesOnly)
{
    if (!session.game) return nullptr;
    TIssueOfferRequest request;
    request.byProfile = showProfile;
    request.byScore = showScore;
    request.region = region;
    request.target = target;
    request.speechesOnly = speechesOnly;
    request.view = state.pollMode;
    const std::vector<TIssueOffer> offers = IssueOffers(*session.game, request);
    // The result is nullptr here as on a cancelled dialog, but the player has already been told
    // why.
    if (offers.empty()) {
        ShowMessageForm("No issues left!");
        return nullptr;
    }
    TStringList lines;
    for (const TIssueOffer& offer : offers) {
        std::string line = offer.issue->name;
        // With both flags set a line reads name, profile, score. An offer without a regional entry
        // skips the profile even when it was asked for.
        if (showProfile && offer.regional) line += ", " + GetIssueProfileText(static_cast<int>(offer.regional->weight));
        if (showScore) line += ", " + SignedNumberText(offer.score);
        lines.Add(line);
    }
    const TListChoice choice = ChooseFromList("Pick an Issue", prompt, lines, true, this);
    if (!choice.Chosen() || choice.index >= static_cast<int>(offers.size())) return nullptr;
    // Lines and offers were built in step, so the chosen line's index finds its issue.
    return offers[static_cast<size_t>(choice.index)].issue;
}
