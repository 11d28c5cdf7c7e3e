/** @file Scripted random draws and summary look-ups for the engine's step tests. */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/entities/issue.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "platform/random_source.h"

/** Scripts the game's random draws for one scope (random(n) gives value mod n) and restores them after. */
class TEngineDraws {
public:
    explicit TEngineDraws(std::deque<int> values = {})
    {
        auto script = std::make_unique<TScriptedRandom>(std::move(values));
        script_ = script.get();
        previous_ = SetRandomSource(std::move(script));
    }
    ~TEngineDraws() { SetRandomSource(std::move(previous_)); }
    TEngineDraws(const TEngineDraws&) = delete;
    TEngineDraws& operator=(const TEngineDraws&) = delete;

    void Push(int value) { script_->Push(value); }
    int Remaining() const { return script_->Remaining(); }

private:
    TScriptedRandom* script_ = nullptr;
    std::unique_ptr<TRandomSource> previous_;
};

/** A draw that makes RandomChance(p) succeed exactly when p x 100 > value. */
inline int Draw(double percent) { return static_cast<int>(percent * 100.0); }

/** The lines of a player's daily summary. */
inline std::vector<std::string> SummaryLines(const TPlayer* player)
{
    std::vector<std::string> lines;
    for (int k = 0; k < player->dailySummary.Count(); ++k) lines.push_back(player->dailySummary[k]);
    return lines;
}

/** Adds a regional entry for an issue to a region, with a momentum of 0 for each candidate given. */
inline TIssue* AddRegionalIssue(TPoliticalUnit* region, const std::string& id, int type, double level, double centre,
                                std::initializer_list<TLeader*> leaders)
{
    auto entry = std::make_unique<TIssue>();
    entry->id = id;
    entry->name = id;
    entry->type = type;
    entry->weight = level;
    entry->positionValue = centre;
    entry->levelProgress = 0.0;
    for (TLeader* leader : leaders) entry->SetOrAddLeaderMomentum(leader, 0.0);
    TIssue* added = entry.get();
    region->issues->AddIssue(std::move(entry));
    return added;
}
