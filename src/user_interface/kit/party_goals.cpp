/** @file Party goals, and the main window's way to the high-score rule. */
#include "user_interface/kit/party_goals.h"

#include "data/entities/player.h"
#include "data/game/game_settings.h"
#include "data/game/party_goals.h"
#include "data/game/xml_dom.h"

// Turns a party's goals into a sentence, from a player's live records or straight from scenario
// XML, each with the scenario's own word for seats.
std::string GetPartyGoalText(const TPlayer* player)
{
    if (!player) return {};
    const TGameSettings* settings = SettingsOf(player->game);
    return PlayerGoalSentence(player->goals, settings ? settings->seatWord : std::string());
}

std::string ReadPartyGoal(const TXmlNode* goals, const TXmlNode* scenarioRoot)
{
    if (!goals) return {};
    // A missing root, element or attribute is passed on as null, not treated as an error.
    const TXmlNode* seat = scenarioRoot ? scenarioRoot->FindChild("seat_or_equivalent") : nullptr;
    return ScenarioGoalSentence(ReadGoals(goals), XmlText(seat ? seat->FindAttribute("what_called") : nullptr));
}
