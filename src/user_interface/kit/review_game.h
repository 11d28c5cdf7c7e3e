/** @file Games for the screens' review pictures: a scenario on its first day or later in a campaign. */
#pragma once

#include <memory>
#include <string>

class TGameXml;
struct TMainScreenState;

/**
 * The scenario's game on its first day, or after `rounds` rounds with every party played by the
 * computer (seeded, so the pictures are the same each time; each party's control is given back
 * after), with the first player to move. Null when the scenario cannot be read.
 */
std::unique_ptr<TGameXml> ReviewGame(const std::string& scenarioFolder, int rounds);

/** The record a screen reads, for the game's first player over the whole country. */
void FillReviewRecord(TMainScreenState& state, TGameXml& game, const std::string& scenarioFolder);
