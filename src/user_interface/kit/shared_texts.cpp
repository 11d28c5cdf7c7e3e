/** @file The texts the main screen and the campaign screens share. */
#include "user_interface/kit/shared_texts.h"

#include "data/activities/hq.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "platform/conversions.h"

namespace {

// Turns game state into short texts for display. Each function works only from its arguments and
// keeps nothing between calls.
constexpr TColor LightBlue = 0xFF962D;
// The colour bytes run blue, green, red, so the lowest byte is the red one.
constexpr TColor Red = 0x0000FF;

}  // namespace

std::string MakeDaysLeftText(const TGameXml& game)
{
    // With 40 days to go at the start and 38 now, the turn is 40 - 38 + 1 = 3 and the text "3/38
    // turns left".
    const int daysLeft = game.GetDaysUntilElection(game.currentDate);
    // The days gone since the start, the first day being turn 1.
    const int turn = game.GetDaysUntilElection(game.settings.startDate) - daysLeft + 1;
    return std::to_string(turn) + "/" + std::to_string(daysLeft) + " " + (daysLeft == 1 ? "turn" : "turns") + " left";
}

TColouredText MakeHqMoraleText(const TPlayer* player)
{
    // A missing player or headquarters counts as a bonus of 0, which gives the empty text.
    const int bonus = player && player->headquarters ? player->headquarters->GetMoraleBonus() : 0;
    if (bonus == 0) return {};
    return {"HQ Morale: " + SignedNumberText(bonus) + " to CP", bonus > 0 ? LightBlue : Red};
}

std::string GetIdeologyName(int position)
{
    static const char* const names[] = {"Far-Left", "Left", "Center-Left", "Centrist", "Center-Right", "Right",
                                        "Far-Right"};
    return position >= 1 && position <= 7 ? names[position - 1] : "";
}
