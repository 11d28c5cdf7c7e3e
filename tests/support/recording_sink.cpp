/** @file The recording message sink of the tests. */
#include "support/recording_sink.h"

int TRecordingSink::PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons)
{
    messages.push_back({TRecordedMessage::Kind::Plain, text, caption});
    // Yes is the first button of a yes-no box; other button sets are answered with OK.
    return buttons == TMessageButtons::YesNo ? mrYes : mrOk;
}

void TRecordingSink::GameMessage(const std::string& text, const std::string& title)
{
    messages.push_back({TRecordedMessage::Kind::Game, text, title});
}

void TRecordingSink::PlacedGameMessage(const std::string& text, const std::string& title,
                                       const TMessagePlacement& at)
{
    // Adds to both lists. Since an unplaced game message adds no placement, the two lists need not
    // share indexes.
    GameMessage(text, title);
    placements.push_back(at);
}

bool TRecordingSink::GameQuestion(const std::string& text, const std::string& title)
{
    messages.push_back({TRecordedMessage::Kind::Question, text, title});
    // Answers are used up from the front: a script holding one true gives Yes to the first
    // question and No to the second.
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool TRecordingSink::Shows(const std::string& text) const
{
    for (const TRecordedMessage& message : messages)
        if (message.text == text) return true;
    return false;
}

TScopedRecordingSink::TScopedRecordingSink()
{
    auto sink = std::make_unique<TRecordingSink>();
    // Taken before ownership moves to the installed sink; it must not be used once this scope has
    // put the previous sink back.
    sink_ = sink.get();
    previous_ = SetMessageSink(std::move(sink));
}

TScopedRecordingSink::~TScopedRecordingSink()
{
    SetMessageSink(std::move(previous_));
}
