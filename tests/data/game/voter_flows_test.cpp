/** @file The preference flows: the table by party place reads what the map holds, whatever was done to it. */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game/voter_flows.h"

namespace {

/** Every pair of these ids (one named by no flow, one empty) read through the table as the map has it. */
void ExpectTableMatchesMap(const TVoterFlows& flows)
{
    // The empty id gets a flow in one of the steps below, while "nobody" never does. Five ids make
    // 25 pairs, each party paired with itself included.
    const std::vector<std::string> ids = {"red", "blue", "green", "", "nobody"};
    for (const std::string& giving : ids) {
        for (const std::string& receiving : ids) {
            SCOPED_TRACE(giving + " -> " + receiving);
            const auto found = flows.find({giving, receiving});
            // A pair the map lacks counts as zero, so the table must also answer 0 for an id that
            // has no flow at all.
            const double expected = found == flows.end() ? 0.0 : found->second;
            EXPECT_EQ(expected, flows.At(flows.PlaceOf(giving), flows.PlaceOf(receiving)));
        }
    }
}

}  // namespace

// One object goes through all the steps and the table is read after each, so a table worked out in
// an earlier step must not outlive the next change.
TEST(VoterFlows, TheTableReadsWhatTheMapHoldsAfterEveryKindOfChange)
{
    struct Step {
        const char* what;
        void (*apply)(TVoterFlows&);
    };
    const Step steps[] = {
        {"first flows", [](TVoterFlows& f) { f.emplace({"red", "blue"}, 60); f.emplace({"red", "green"}, 40); }},
        {"a second flow for a pair is not kept", [](TVoterFlows& f) { f.emplace({"red", "blue"}, 99); }},
        {"a value written in place", [](TVoterFlows& f) { f[{"red", "blue"}] = 55.5; }},
        {"a new pair written in place", [](TVoterFlows& f) { f[{"green", "red"}] = 25; }},
        {"a party without an id", [](TVoterFlows& f) { f.emplace({"", "red"}, 10); }},
        {"cleared", [](TVoterFlows& f) { f.clear(); }},
        {"flows read again after the clear", [](TVoterFlows& f) { f.emplace({"blue", "red"}, 70); }},
    };
    TVoterFlows flows;
    ExpectTableMatchesMap(flows);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(flows);
        ExpectTableMatchesMap(flows);
    }
    EXPECT_EQ(70.0, flows.At(flows.PlaceOf("blue"), flows.PlaceOf("red")));
    // Direction counts: only blue to red was added after the clear, and the 55.5 held earlier for
    // red to blue must be gone.
    EXPECT_EQ(0.0, flows.At(flows.PlaceOf("red"), flows.PlaceOf("blue")));
}

TEST(VoterFlows, ACopyReadsItsOwnFlows)
{
    TVoterFlows flows;
    flows.emplace({"red", "blue"}, 60);
    TVoterFlows copy(flows);
    TVoterFlows assigned;
    assigned = flows;
    // The source is changed and then emptied only after both copies exist. A copy still tied to it
    // would read 5 or 0 instead of 60.
    flows[{"red", "blue"}] = 5;
    flows.clear();
    for (const TVoterFlows* other : {&copy, &assigned}) {
        EXPECT_EQ(60.0, other->At(other->PlaceOf("red"), other->PlaceOf("blue")));
        ExpectTableMatchesMap(*other);
    }
}
