/** @file A party's goals in one sentence. */
#pragma once

#include <string>

class TPlayer;
class TXmlNode;

/** The player's goal records during the game, e.g. "Win at least 35% Nationally and 60 out of 150 seats". */
std::string GetPartyGoalText(const TPlayer* player);
/** The goals straight from a party's `goals` element of the scenario, before a game exists. */
std::string ReadPartyGoal(const TXmlNode* goals, const TXmlNode* scenarioRoot);
