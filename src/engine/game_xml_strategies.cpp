/** @file The players' electoral strategies on the first day, until the turn engine's projections take over. */
#include "data/game/game_xml.h"

void TGameXml::UpdateElectoralStrategies()
{
    // The turn engine sets the weights and targets from the seat projections; until it does,
    // every region keeps the weight 0 and no target flag that each new strategy starts with.
}
