/** @file Money in the game's texts. */
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "helpers/number_helpers.h"

/**
 * Money as every text of the game writes it: the currency symbol, a space and the amount with
 * thousands separators and no decimals ("$ 10,000,000").
 */
inline std::string MoneyText(std::string_view currencySymbol, double amount)
{
    return std::string(currencySymbol) + " " + FormatNumber(amount, 0);
}

/** A change of money with its sign before the symbol: "+$ 250,000", "-$ 1,200"; exactly "+-" for 0. */
inline std::string SignedMoneyText(std::string_view currencySymbol, double change)
{
    if (change == 0) return "+-";
    return (change > 0 ? "+" : "-") + MoneyText(currencySymbol, std::fabs(change));
}
