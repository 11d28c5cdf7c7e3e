/** @file The generated 6-party games the engine's benchmarks run on: 650 constituencies, and 2,000. */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/random_source.h"
#include "platform/sinks.h"

/** The generated folder has no map flags; their reports would only slow the runs down. */
class TQuietSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string&, const std::string&) override {}
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
};

/** A new game of a generated scenario on its first day, with messages silenced and the draws seeded. */
inline std::unique_ptr<TGameXml> GeneratedGameOnFirstDay(const std::string& folder = HUSTINGS_GENERATED_SCENARIO)
{
    SetMessageSink(std::make_unique<TQuietSink>());
    Randomize(650);
    auto made = CreateGameFromFolder(folder);
    if (!made) throw std::runtime_error("the generated scenario is missing; build the benchmarks target");
    made->SetupFirstDay();
    return made;
}
