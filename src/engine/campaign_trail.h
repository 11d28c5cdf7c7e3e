/** @file What the campaign trail's files share: summary tags, energy costs, small look-ups. */
#pragma once

#include <string>

#include "data/activities/news.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

namespace trail {

// Energy points an activity takes when it is carried out.
constexpr int CampaignEnergy = 10;
constexpr int StudyEnergy = 5;
constexpr int TravelEnergy = 2;

/** The region a schedule or a crusader names; none for an empty name or one the map does not hold. */
inline TPoliticalUnit* NamedRegion(const TGameXml& game, const std::string& name)
{
    return name.empty() || !game.root ? nullptr : game.root->FindUnit(name);
}

/** The newest national poll, none before the first; unlike the public-poll query it reports nothing. */
inline TPollData* LatestPoll(const TGameXml& game)
{
    return game.pollHistory.empty() ? nullptr : game.pollHistory.back().get();
}

/** A general story in today's box (none before the first day). */
inline void AddStory(TGameXml& game, TPlayer* player, TIssue* issue, int turnsLeft, int spin,
                     const std::string& headline)
{
    if (game.currentNewsBox) game.currentNewsBox->AddStory(player, issue, turnsLeft, spin, headline, TStoryKind::General);
}

}  // namespace trail
