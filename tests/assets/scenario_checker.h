/** @file A structural check of a scenario folder: every file, element, keyword and key the readers need. */
#pragma once

#include <string>
#include <vector>

namespace assets_test {

/**
 * Checks the scenario folder as the game's readers will take it: all eleven files well formed,
 * every required element and attribute present, known keywords only, keys that resolve across
 * files, at least three issues, attribute issues with the four attribute ids, every party with
 * leaders and vice-leaders, and every picture the files name present with its size. Returns one
 * line per problem (file, entry, field); empty when the scenario is sound.
 */
std::vector<std::string> CheckScenario(const std::string& folder);

/** Facts the tests want beyond soundness. */
struct TScenarioFacts {
    int parties = 0;
    int policyIssues = 0;
    int attributeIssues = 0;
    int firstLevelUnits = 0;
    int fundamentalUnits = 0;
    int campaignDays = 0;
    bool preferences = false;
    int preferenceFlows = 0;  ///< (from, to) pairs of distinct parties with a flow
    std::vector<int> leadersPerParty;
};
TScenarioFacts ReadScenarioFacts(const std::string& folder);

}  // namespace assets_test
