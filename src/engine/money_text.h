/** @file Money as the daily summaries write it. */
#pragma once

#include <string>

#include "data/game/game_xml.h"
#include "helpers/money.h"

/** The game's currency symbol, a space and the amount with thousands separators and no decimals. */
inline std::string MoneyText(const TGameXml& game, double amount)
{
    return MoneyText(game.settings.currencySymbol, amount);
}
