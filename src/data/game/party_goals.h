/**
 * @file A party's goals: the one reader of a scenario's `goals` element, and the goals in one
 * sentence, as the game states them and as the candidate selection states them before a game exists.
 */
#pragma once

#include <string>
#include <vector>

#include "data/entities/player.h"

class TGameXml;
class TXmlNode;

/** The goal records of a `goals` element, in file order; an element that names no goal kind is left out. */
std::vector<PlayerGoal> ReadGoals(const TXmlNode* goals);
/**
 * A saved game keeps each goal's kind and value; what a seats goal is out of is the scenario's,
 * so a loaded game takes it again from its candidate's element in the scenario read with it.
 */
void RestoreGoalScales(TGameXml& game);

/**
 * The goals during the game, in record order, e.g. "Win at least 35% Nationally and 60 out of 150
 * Seats"; `seatWord` is the game's word for a seat.
 */
std::string PlayerGoalSentence(const std::vector<PlayerGoal>& goals, const std::string& seatWord);

/**
 * The goals as the candidate selection states them: the kinds in a fixed order, the first record
 * of each, the government kinds in their short form ("Win a Majority").
 */
std::string ScenarioGoalSentence(const std::vector<PlayerGoal>& goals, const std::string& seatWord);
