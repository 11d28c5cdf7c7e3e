/** @file A game's settings, and what the settings alone decide: a race's description by the margins. */
#include "data/game/game_settings.h"

#include "data/game/game_xml.h"

namespace {

// Turns a lead into a margin class and a sentence, testing from the widest margin down, with the
// two largest thresholds fixed here and the smaller ones taken from the settings.
constexpr double CountryLead = 20.0;
constexpr double SolidLead = 11.0;

}  // namespace

const TGameSettings* SettingsOf(const TGameXml* game) { return game ? &game->settings : nullptr; }

void DescribeRace(const TGameSettings& settings, double lead, const std::string& first, const std::string& second,
                  TMarginClass& marginClass, std::string& text, bool counted)
{
    // With a tieMargin of 2 and an edgeMargin of 5, a lead of 1 is a tie in a poll but an edge
    // once counted.
    const double tie = counted ? 0.0 : settings.tieMargin;
    const double edge = settings.edgeMargin;
    if (lead >= CountryLead) {
        marginClass = TMarginClass::Country;
        text = "This is " + first + " country.";
    } else if (lead >= SolidLead) {
        marginClass = TMarginClass::Solid;
        text = first + " solid.";
    } else if (lead > edge) {
        // A lead exactly equal to edgeMargin is not enough, unlike the two fixed thresholds above.
        marginClass = TMarginClass::Ahead;
        text = first + " ahead.";
    } else if (lead > tie) {
        marginClass = TMarginClass::Edge;
        text = first + " edge.";
    } else {
        marginClass = TMarginClass::Tie;
        text = first + " vs. " + second + " tie!";
    }
}
