/** @file Where the model's messages, questions and internal-error reports go. */
#pragma once

#include <memory>
#include <string>

/** Buttons of a plain message box. */
enum class TMessageButtons { Ok, OkCancel, YesNo };

/** Answers of a plain message box (the class library's modal results). */
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

/** Where a message window stands on the screen, and whether it stays above the program's other windows. */
struct TMessagePlacement {
    int left = 0;
    int top = 0;
    bool onTop = false;
};

/**
 * The user interface installs a sink that shows these in its windows; tests install one that
 * records the calls and gives scripted answers. Without either, messages go to standard error
 * and questions are answered with the first button.
 */
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    /** A plain system box (internal errors, "File Error" boxes); returns the button pressed. */
    virtual int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons) = 0;
    /** The program's own message window with an OK button. */
    virtual void GameMessage(const std::string& text, const std::string& title) = 0;
    /** The same window at a place of the caller's choosing; a sink without places shows it as usual. */
    virtual void PlacedGameMessage(const std::string& text, const std::string& title, const TMessagePlacement& at)
    {
        static_cast<void>(at);
        GameMessage(text, title);
    }
    /** The program's own message window with Yes and No; true for Yes. */
    virtual bool GameQuestion(const std::string& text, const std::string& title) = 0;
};

/** The current sink. */
TMessageSink& MessageSink();
/** Installs a sink (null restores the default) and returns the previous one. */
std::unique_ptr<TMessageSink> SetMessageSink(std::unique_ptr<TMessageSink> sink);

/** A plain box with an OK button whose text names the failing operation, e.g. "Error in GameXml::barnStorm()". */
void ReportInternalError(const std::string& text, const std::string& caption = "Error");
