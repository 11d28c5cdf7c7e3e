/** @file What the day's stories do to how well the candidates are known, and the players' issue values worked out again. */
#include <vector>

#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

void TGameXml::ApplyNewsToHowWellKnown()
{
    if (!currentNewsBox) return;
    for (int k = 0; k < currentNewsBox->Count(); ++k) {
        const TNewsStory* story = currentNewsBox->GetStory(k);
        if (!story || !story->player || !story->player->candidate) continue;
        const int weight = story->turnsLeft * story->spin;
        if (weight >= 1) story->player->candidate->AddHowWellKnownProgress(weight);
    }
}

void TGameXml::RecalcPlayerIssueValues()
{
    if (!root) return;
    std::vector<const TLeader*> leaders;
    leaders.reserve(players.size());
    for (const auto& player : players) leaders.push_back(player->candidate.get());
    // The values depend on the units' issues (every change to them moves the change count, and
    // each issue and table keeps the count of its own last change) and on whose entries are read;
    // populations and the unit tree change only with a new game or a load. What was not written
    // since the last time keeps its values, unless the tree or the leaders are others.
    TIssueValuesSource& source = issueValuesSource;
    const std::uint64_t now = TIssue::ChangeCount();
    const bool same = source.known && source.root == root.get() && source.leaders == leaders;
    if (same && source.issueChanges == now) return;
    root->issues->RecalcPlayerIssueValues(GetPlayerCount(), same ? source.issueChanges : 0);
    source.known = true;
    source.issueChanges = now;
    source.root = root.get();
    source.leaders = std::move(leaders);
}
