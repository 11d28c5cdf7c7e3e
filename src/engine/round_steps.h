/** @file The round as a table: every step of the end of a round, in the order it runs. */
#pragma once

#include <functional>
#include <string>
#include <vector>

class TGameXml;

/** One step of the round. */
struct TRoundStep {
    std::string name;
    /** The step's rule; a test table may leave it empty, and the step then does nothing. */
    std::function<void(TGameXml&)> run;
    /** False for the few steps after which the round's step count stays as it was. */
    bool raisesCount = true;
};

/** Steps 1..8 run once, before the days of the round. */
constexpr int RoundSetUpStepCount = 8;
/** The next 76 run once for each day of the round. */
constexpr int RoundDayStepCount = 76;
/** The last 3 close the round. */
constexpr int RoundClosingStepCount = 3;

/** The round's 87 steps in order. */
const std::vector<TRoundStep>& RoundSteps();
