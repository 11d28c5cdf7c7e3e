/** @file What the day's stories do to the regions and to how well the candidates are known. */
#include <cstdlib>
#include <vector>

#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

void TGameXml::ApplyNewsToRegions()
{
    if (!currentNewsBox || !root) return;
    // Every story of the day pushes its player's momentum on its issue in every seat, story after
    // story. Nothing a push writes changes which entry of a seat holds an issue, so the seats'
    // tables are searched first, seat by seat for all the stories, each table read once while it
    // is at hand; the rolls are then made story by story, seat by seat, as a push makes them.
    std::vector<const TNewsStory*> stories;
    for (int k = 0; k < currentNewsBox->Count(); ++k) {
        const TNewsStory* story = currentNewsBox->GetStory(k);
        if (story && story->player && story->issue) stories.push_back(story);
    }
    if (stories.empty()) return;
    const int leaves = root->GetLeafUnitCount();
    const std::size_t count = stories.size();
    thread_local std::vector<TIssue*> entries;
    entries.assign(count * static_cast<std::size_t>(leaves), nullptr);
    // Where the nation's ids are distinct, a seat holding the nation's issues in the nation's
    // order holds each story's issue first at the nation's place of it.
    const TPoliticalUnitIssues& nation = *root->issues;
    bool distinct = true;
    for (std::size_t j = 1; j < nation.entries.size() && distinct; ++j)
        for (std::size_t i = 0; i < j && distinct; ++i) distinct = nation.entries[i]->id.Key() != nation.entries[j]->id.Key();
    thread_local std::vector<int> places;
    places.assign(count, -1);
    for (std::size_t k = 0; k < count && distinct; ++k)
        for (std::size_t j = 0; j < nation.entries.size() && places[k] < 0; ++j)
            if (nation.entries[j]->id.Key() == stories[k]->issue->id.Key()) places[k] = static_cast<int>(j);
    for (int u = 0; u < leaves; ++u) {
        const TPoliticalUnit* leaf = root->GetLeafUnit(u);
        if (!leaf) continue;
        const auto& own = leaf->issues->entries;
        bool byPlace = distinct && own.size() == nation.entries.size();
        for (std::size_t j = 0; j < own.size() && byPlace; ++j) byPlace = own[j]->id.Key() == nation.entries[j]->id.Key();
        for (std::size_t k = 0; k < count; ++k)
            entries[static_cast<std::size_t>(u) * count + k] =
                byPlace && places[k] >= 0 ? own[static_cast<std::size_t>(places[k])].get()
                                          : leaf->issues->FindIssue(stories[k]->issue->id);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const TNewsStory& story = *stories[k];
        // The spin gives the sign, the days the story has left the power.
        const int power = story.turnsLeft * story.spin;
        TLeader* leader = story.player->candidate.get();
        for (int u = 0; u < leaves; ++u)
            PushIssueMomentum(entries[static_cast<std::size_t>(u) * count + k], leader, std::abs(power),
                              power < 1 ? -1 : 1);
    }
}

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
