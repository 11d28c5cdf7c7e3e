/** @file The power activity: how ground operations, funds, ads, scandals and news push a candidate's standing. */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"

double TGameXml::DoPowerActivity(TPoliticalUnit* region, int power, TIssue* issue, TPlayer* payer, TPlayer* target,
                                 double cost, int /*unused*/)
{
    if (!issue) issue = GetIssue(random(GetIssueCount()));
    if (payer && payer->candidate) payer->candidate->ChangeFunds(-cost, "miscellaneous");
    TPlayer* subject = target ? target : payer;
    int sign = subject == payer ? 1 : -1;
    if (!payer) {
        sign = power < 1 ? -1 : 1;
        power = std::abs(power);
    }
    if (payer && payer->controller == TController::Human) {
        if (settings.computerDifficulty == TDifficulty::Hard && power != 1) --power;
        if (settings.computerDifficulty == TDifficulty::Easy) ++power;
    }
    TIssue* entry = region && issue ? region->issues->FindIssue(issue->id) : nullptr;
    PushIssueMomentum(entry, subject ? subject->candidate.get() : nullptr, power, sign);
    return 0.0;
}

namespace {

/** The rolls of one push; inline, as the day's stories make one in every seat. */
inline void Push(TGameXml& game, TIssue* entry, TLeader* leader, int power, int sign)
{
    // The first roll is made whatever the power, and with or without an entry to move.
    do {
        if (RandomChance(power * 10.0) && entry && leader) {
            entry->AddLeaderMomentum(leader, sign);
            game.AddIssueLevelProgress(entry, sign);
        }
        power -= 10;
    } while (power > 0);
}

}  // namespace

void TGameXml::PushIssueMomentum(TIssue* entry, TLeader* leader, int power, int sign)
{
    Push(*this, entry, leader, power, sign);
}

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
    // Where the nation's ids are distinct, a seat whose first entries hold the nation's first
    // issues in the nation's order holds each of those issues first at the nation's place of it
    // (no earlier entry holds its id): a seat is read by place as far as the stories need.
    const TPoliticalUnitIssues& nation = *root->issues;
    thread_local std::vector<int> keys;
    keys.clear();
    for (const auto& entry : nation.entries) keys.push_back(entry->id.Key());
    bool distinct = true;
    for (std::size_t j = 1; j < keys.size() && distinct; ++j)
        for (std::size_t i = 0; i < j && distinct; ++i) distinct = keys[i] != keys[j];
    thread_local std::vector<int> places;
    places.assign(count, -1);
    std::size_t needed = 0;  // how many of a seat's first entries the stories' places reach
    for (std::size_t k = 0; k < count && distinct; ++k) {
        for (std::size_t j = 0; j < keys.size() && places[k] < 0; ++j)
            if (keys[j] == stories[k]->issue->id.Key()) places[k] = static_cast<int>(j);
        needed = std::max(needed, static_cast<std::size_t>(places[k] + 1));
    }
    for (int u = 0; u < leaves; ++u) {
        const TPoliticalUnit* leaf = root->GetLeafUnit(u);
        if (!leaf) continue;
        const auto& own = leaf->issues->entries;
        // How many of the seat's first entries hold the nation's issues in order.
        const std::size_t reach = std::min(needed, own.size());
        std::size_t inOrder = 0;
        while (inOrder < reach && own[inOrder]->id.Key() == keys[inOrder]) ++inOrder;
        for (std::size_t k = 0; k < count; ++k)
            entries[static_cast<std::size_t>(u) * count + k] =
                places[k] >= 0 && static_cast<std::size_t>(places[k]) < inOrder
                    ? own[static_cast<std::size_t>(places[k])].get()
                    : leaf->issues->FindIssue(stories[k]->issue->id);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const TNewsStory& story = *stories[k];
        // The spin gives the sign, the days the story has left the power.
        const int power = story.turnsLeft * story.spin;
        TLeader* leader = story.player->candidate.get();
        for (int u = 0; u < leaves; ++u)
            Push(*this, entries[static_cast<std::size_t>(u) * count + k], leader, std::abs(power), power < 1 ? -1 : 1);
    }
}

