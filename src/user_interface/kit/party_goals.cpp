/** @file Party goals, and the main window's way to the high-score rule. */
#include "user_interface/kit/party_goals.h"

#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "data/game/xml_dom.h"
#include "platform/conversions.h"

namespace {

/** The joint before a percentage or seats goal, by what the sentence holds so far. */
std::string Joint(const std::string& text, bool afterPercentage)
{
    if (text.empty()) return "Win at least ";
    return afterPercentage ? " and " : ", with at least ";
}

}  // namespace

std::string GetPartyGoalText(const TPlayer* player)
{
    std::string text;
    if (!player) return text;
    bool percentage = false;
    for (const PlayerGoal& goal : player->goals) {
        // The goals the sentence names are the ones the final score tests.
        if (!IsGoalSet(goal)) continue;
        if (goal.kind == "majority_government") {
            text += "Win a Majority Government";
        } else if (goal.kind == "minority_government") {
            text += "Win a Minority Government";
        } else if (goal.kind == "official_opposition") {
            text += "Become the Official Opposition";
        } else if (goal.kind == "percentage") {
            percentage = true;
            text += (text.empty() ? "Win at least " : ", with at least ") + goal.value + "% Nationally";
        } else if (goal.kind == "seats") {
            const std::string seatWord = player->game ? player->game->settings.seatWord : std::string();
            text += Joint(text, percentage) + std::to_string(StrToInt(goal.value)) + " out of " + goal.out_of + " " +
                    seatWord + "s";
        }
    }
    return text;
}

std::string ReadPartyGoal(const TXmlNode* goals, const TXmlNode* scenarioRoot)
{
    std::string text;
    if (!goals) return text;
    if (const TXmlNode* n = goals->FindChild("majority_government"); n && XmlInt(n) != 0) text += "Win a Majority";
    if (const TXmlNode* n = goals->FindChild("minority_government"); n && XmlInt(n) != 0) text += "Win a Minority";
    if (const TXmlNode* n = goals->FindChild("official_opposition"); n && XmlInt(n) != 0)
        text += "Become the Official Opposition";
    bool percentage = false;
    if (const TXmlNode* n = goals->FindChild("percentage"); n && XmlText(n) != "-1") {
        percentage = true;
        text += (text.empty() ? "Win at least " : ", with at least ") + XmlText(n) + "% Nationally";
    }
    if (const TXmlNode* n = goals->FindChild("seats"); n && XmlText(n) != "-1") {
        const TXmlAttribute* outOf = n->FindAttribute("out_of");
        const TXmlNode* seat = scenarioRoot ? scenarioRoot->FindChild("seat_or_equivalent") : nullptr;
        const TXmlAttribute* called = seat ? seat->FindAttribute("what_called") : nullptr;
        text += Joint(text, percentage) + std::to_string(XmlInt(n)) + " out of " + (outOf ? XmlText(outOf) : "") +
                " " + (called ? XmlText(called) : "") + "s";
    }
    return text;
}
