/** @file A message sink for tests: records every message and gives scripted answers. */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sinks.h"

/** One message that reached the sink. */
struct TRecordedMessage {
    enum class Kind { Plain, Game, Question } kind;
    std::string text;
    std::string caption;  ///< caption of a plain box, title of the game's window
};

/** Records messages; answers questions from a script (No when it runs out) and plain boxes with the first button. */
class TRecordingSink : public TMessageSink {
public:
    int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons) override;
    void GameMessage(const std::string& text, const std::string& title) override;
    bool GameQuestion(const std::string& text, const std::string& title) override;
    /** Recorded as a game message; its place goes to placements. */
    void PlacedGameMessage(const std::string& text, const std::string& title, const TMessagePlacement& at) override;

    /** True when a message of exactly that text was shown. */
    bool Shows(const std::string& text) const;

    std::vector<TRecordedMessage> messages;
    std::vector<TMessagePlacement> placements;
    std::deque<bool> answers;
};

/**
 * Installs a recording sink for one scope and restores the previous sink afterwards.
 * Use `sink->messages` to look at what was shown.
 */
class TScopedRecordingSink {
public:
    TScopedRecordingSink();
    ~TScopedRecordingSink();
    TScopedRecordingSink(const TScopedRecordingSink&) = delete;
    TScopedRecordingSink& operator=(const TScopedRecordingSink&) = delete;

    TRecordingSink* operator->() const { return sink_; }
    TRecordingSink& operator*() const { return *sink_; }

private:
    TRecordingSink* sink_;
    std::unique_ptr<TMessageSink> previous_;
};
