/** @file The message sink the model reports through. */
#include "platform/sinks.h"

#include <iostream>

namespace {

/** Without a user interface: messages go to standard error, questions get the first button. */
class TConsoleSink : public TMessageSink {
public:
    // Also answers OkCancel with mrOk, since OK comes first there too; only YesNo gives mrYes.
    int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons) override
    {
        std::cerr << caption << ": " << text << '\n';
        return buttons == TMessageButtons::YesNo ? mrYes : mrOk;
    }
    void GameMessage(const std::string& text, const std::string& title) override
    {
        std::cerr << title << ": " << text << '\n';
    }
    bool GameQuestion(const std::string& text, const std::string& title) override
    {
        std::cerr << title << ": " << text << " (Yes)\n";
        return true;
    }
};

// The static sits inside the function, so it is built at the first call and even another file's
// static initialiser can use it. Null means that no sink is installed.
std::unique_ptr<TMessageSink>& Installed()
{
    static std::unique_ptr<TMessageSink> installed;
    return installed;
}

}  // namespace

TMessageSink& MessageSink()
{
    static TConsoleSink console;
    return Installed() ? *Installed() : console;
}

std::unique_ptr<TMessageSink> SetMessageSink(std::unique_ptr<TMessageSink> sink)
{
    // The old sink is moved out before the slot is overwritten, since the assignment would
    // otherwise destroy it. The result is null when the default was in use.
    std::unique_ptr<TMessageSink> previous = std::move(Installed());
    Installed() = std::move(sink);
    return previous;
}

void ReportInternalError(const std::string& text, const std::string& caption)
{
    MessageSink().PlainMessage(text, caption, TMessageButtons::Ok);
}
