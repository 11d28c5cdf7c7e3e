/** @file An engine host for tests: records what the engine would have shown. */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/engine_host.h"

/* Collects the engine's messages in lists, in the order they arrive, instead of displaying them,
   so a test can run the engine and afterwards read each text, with its title where it has one. */
class TRecordingHost : public TEngineHost {
public:
    void ShowProcessingTurn(bool show) override
    {
        /* Calls that hide the notice are not counted, so the number is how often it was put up. */
        if (show) ++processingTurnShown;
    }
    void ShowModalMessage(const std::string& text, const std::string& title) override
    {
        modalMessages.emplace_back(text, title);
    }
    void ReportInternalError(const std::string& text) override { internalErrors.push_back(text); }
    void ShowErrorBox(const std::string& text, const std::string& title) override { errorBoxes.emplace_back(text, title); }

    int processingTurnShown = 0;
    std::vector<std::pair<std::string, std::string>> modalMessages;
    std::vector<std::string> internalErrors;
    std::vector<std::pair<std::string, std::string>> errorBoxes;
};
