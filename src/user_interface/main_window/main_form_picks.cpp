/** @file The pick dialogs: a player or an issue chosen from the list dialog. */
#include <map>
#include <vector>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/activity_commands.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "helpers/number_list.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/main_window/main_form.h"

TPlayer* TmainForm::PickPlayerDialog(const std::string& prompt)
{
    if (!session.game) return nullptr;
    const std::vector<TPlayer*> players = TargetablePlayers(*session.game, session.game->currentPlayer, state.pollMode);
    TStringList names;
    for (const TPlayer* player : players) names.Add(player->candidate->lastname);
    const TListChoice choice = ChooseFromList("Pick a Player", prompt, names, true, this);
    if (!choice.Chosen() || choice.index >= static_cast<int>(players.size())) return nullptr;
    return players[static_cast<size_t>(choice.index)];
}

int TmainForm::GetIssueCampaignScore(const std::string& issueId, TPoliticalUnit* region, TPlayer* target)
{
    TIssue* issue = session.game ? session.game->FindIssue(issueId) : nullptr;
    TPlayer* viewer = CurrentPlayer();
    if (!issue || !viewer) return 0;
    return IssueCampaignScore(*session.game, *viewer, region, target, *issue, state.pollMode);
}

TIssue* TmainForm::PickIssueDialog(const std::string& prompt, bool showProfile, bool showScore, TPoliticalUnit* region,
                                   TPlayer* target, bool speechesOnly)
{
    if (!session.game) return nullptr;
    const TPlayer* current = session.game->currentPlayer;
    struct TOffer {
        const TIssue* entry = nullptr;
        int score = 0;
    };
    std::map<const TIssue*, TOffer> offers;
    TNumberList<int> sorted;
    for (int i = 0; i < session.game->GetIssueCount(); ++i) {
        TIssue* issue = session.game->GetIssue(i);
        if (!issue || issue->localIssue) continue;
        if (speechesOnly && current && current->policySpeeches && !current->policySpeeches->IsIssueAvailable(issue->id))
            continue;
        TOffer offer;
        int key = 0;
        if (showProfile && region && region->issues) {
            // A region that does not list the issue weighs it 0 and shows no profile word for it.
            offer.entry = region->issues->FindIssue(issue->id);
            if (offer.entry) key += 10 * static_cast<int>(offer.entry->weight);
        }
        if (showScore) {
            offer.score = GetIssueCampaignScore(issue->id, region, target);
            key += offer.score;
        }
        offers[issue] = offer;
        sorted.Add(key, issue);
    }
    if (sorted.Count == 0) {
        ShowMessageForm("No issues left!");
        return nullptr;
    }
    sorted.Sort(TSortDirection::Descending);
    TStringList lines;
    for (int k = 0; k < sorted.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(sorted.GetObject(k));
        const TOffer& offer = offers[issue];
        std::string line = issue->name;
        if (showProfile && offer.entry) line += ", " + GetIssueProfileText(static_cast<int>(offer.entry->weight));
        if (showScore) line += ", " + SignedNumberText(offer.score);
        lines.Add(line);
    }
    const TListChoice choice = ChooseFromList("Pick an Issue", prompt, lines, true, this);
    if (!choice.Chosen() || choice.index >= sorted.Count) return nullptr;
    return static_cast<TIssue*>(sorted.GetObject(choice.index));
}
