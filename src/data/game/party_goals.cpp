/** @file A party's goals read from the scenario, and the sentences that state them. */
#include "data/game/party_goals.h"

#include <algorithm>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "platform/conversions.h"

namespace {

/** The joint before a percentage or seats goal, by what the sentence holds so far. */
std::string Joint(const std::string& text, bool afterPercentage)
{
    // The first goal opens the sentence. A seats goal after "Win at least 35% Nationally" gives "
    // and 60 out of ...", since the words "at least" already stand before the percentage; after a
    // government goal alone it gives ", with at least 60 out of ...".
    if (text.empty()) return "Win at least ";
    return afterPercentage ? " and " : ", with at least ";
}

/** A value read as a whole number, 0 when it is none. */
int WholeOrZero(const std::string& value)
{
    int n = 0;
    // The result of the parse decides, not n, so text that is no number gives 0. In
    // ScenarioGoalSentence a government goal with such a value then counts as not set.
    return TryStrToInt(value, n) ? n : 0;
}

// The joint is chosen from the text built so far, so the caller must pass that text before
// appending this result to it. seatWord is the singular, as the plural "s" is added here; out_of
// stays text and is printed exactly as the scenario wrote it.
std::string SeatsText(const std::string& text, bool percentage, int seats, const PlayerGoal& goal,
                      const std::string& seatWord)
{
    return Joint(text, percentage) + std::to_string(seats) + " out of " + goal.out_of + " " + seatWord + "s";
}

}  // namespace

std::vector<PlayerGoal> ReadGoals(const TXmlNode* goals)
{
    std::vector<PlayerGoal> records;
    // A candidate element without goals ends here as an empty list, so callers may pass the result
    // of a child lookup unchecked.
    if (!goals) return records;
    for (int g = 0; g < goals->GetChildCount(); ++g) {
        const TXmlNode* goal = goals->GetChild(g);
        // Nothing reads a goal of another kind.
        if (const std::optional<TGoalKind> kind = GoalKindNamed(goal->Name()))
            records.push_back({*kind, XmlText(goal), XmlText(goal->FindAttribute("out_of"))});
    }
    return records;
}

void RestoreGoalScales(TGameXml& game)
{
    // Without a scenario there is nothing to take the scales from, and the goals keep what they
    // hold.
    if (!game.scenarioData) return;
    // The index over the party elements is built once, before the loop, and serves the lookup of
    // each player's party by id.
    const TXmlNodeIndex parties(game.scenarioData->GetPartiesRoot(), "party", "id");
    for (const auto& player : game.players) {
        const TLeader* leader = player->candidate.get();
        // The chain runs party, then leaders, then the leader element whose id is the candidate's
        // name. Each step passes a null on, so a missing link anywhere ends at the one test below
        // and leaves that player's goals as they are.
        const TXmlNode* party = leader && leader->party ? parties.Find(leader->party->id) : nullptr;
        const TXmlNode* leaders = party ? party->FindChild("leaders") : nullptr;
        const TXmlNode* element = leaders ? leaders->FindChildWithAttribute("leader", "id", leader->name) : nullptr;
        if (!element) continue;
        const std::vector<PlayerGoal> scenario = ReadGoals(element->FindChild("goals"));
        for (PlayerGoal& goal : player->goals) {
            // Goals are matched by kind and not by position, so the two lists may differ in order
            // or length. The first scenario goal of a kind wins, and a kind the scenario lacks
            // leaves the saved goal alone.
            const auto at = std::find_if(scenario.begin(), scenario.end(),
                                         [&goal](const PlayerGoal& g) { return g.kind == goal.kind; });
            if (at != scenario.end()) goal.out_of = at->out_of;
        }
    }
}

// Builds the sentence in one pass, and each part picks its opening words by what earlier records
// have left in the text. With seats recorded before the percentage it reads "Win at least 60 out
// of 150 Seats, with at least 35% Nationally".
std::string PlayerGoalSentence(const std::vector<PlayerGoal>& goals, const std::string& seatWord)
{
    std::string text;
    bool percentage = false;
    for (const PlayerGoal& goal : goals) {
        // The goals the sentence names are the ones the final score tests.
        if (!IsGoalSet(goal)) continue;
        switch (goal.kind) {
        case TGoalKind::MajorityGovernment: text += "Win a Majority Government"; break;
        case TGoalKind::MinorityGovernment: text += "Win a Minority Government"; break;
        case TGoalKind::OfficialOpposition: text += "Become the Official Opposition"; break;
        case TGoalKind::Percentage:
            // Set before any later seats goal is joined, so that one continues with " and ".
            percentage = true;
            text += (text.empty() ? "Win at least " : ", with at least ") + goal.value + "% Nationally";
            break;
        case TGoalKind::Seats: text += SeatsText(text, percentage, StrToInt(goal.value), goal, seatWord); break;
        }
    }
    return text;
}

std::string ScenarioGoalSentence(const std::vector<PlayerGoal>& goals, const std::string& seatWord)
{
    // Gives a pointer into the caller's list, or null when no record has the kind. It stays valid
    // only while that list is unchanged.
    const auto first = [&goals](TGoalKind kind) -> const PlayerGoal* {
        const auto at = std::find_if(goals.begin(), goals.end(), [kind](const PlayerGoal& g) { return g.kind == kind; });
        return at == goals.end() ? nullptr : &*at;
    };
    std::string text;
    if (const PlayerGoal* g = first(TGoalKind::MajorityGovernment); g && WholeOrZero(g->value) != 0)
        text += "Win a Majority";
    if (const PlayerGoal* g = first(TGoalKind::MinorityGovernment); g && WholeOrZero(g->value) != 0)
        text += "Win a Minority";
    if (const PlayerGoal* g = first(TGoalKind::OfficialOpposition); g && WholeOrZero(g->value) != 0)
        text += "Become the Official Opposition";
    bool percentage = false;
    // Here "-1" marks a goal that is not set, where the government kinds use 0. A percentage of 0
    // is therefore still stated, as "0% Nationally".
    if (const PlayerGoal* g = first(TGoalKind::Percentage); g && g->value != "-1") {
        percentage = true;
        text += (text.empty() ? "Win at least " : ", with at least ") + g->value + "% Nationally";
    }
    if (const PlayerGoal* g = first(TGoalKind::Seats); g && g->value != "-1")
        text += SeatsText(text, percentage, WholeOrZero(g->value), *g, seatWord);
    return text;
}
