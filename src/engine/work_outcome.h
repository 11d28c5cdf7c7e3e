/**
 * @file What a player's order on a screen came to, as the player is told it: the notices in the
 * order they are shown, each in a message box with an OK button. An order that waits on the
 * player's Yes comes in two calls: a question first (empty when there is nothing to ask), then
 * the order itself, made only once the player has said Yes.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

/** The notices an order leaves for the player, first shown first. */
struct TWorkOutcome {
    std::vector<std::string> notices;

    TWorkOutcome& Notice(std::string text)
    {
        notices.push_back(std::move(text));
        return *this;
    }
};

/** An outcome of the one notice. */
inline TWorkOutcome Told(std::string text)
{
    TWorkOutcome outcome;
    outcome.Notice(std::move(text));
    return outcome;
}

/** An order's result, for the window to act on, with the notices it leaves. */
template <class Result>
struct TWorkResult : TWorkOutcome {
    Result result{};

    TWorkResult() = default;
    explicit TWorkResult(Result r) : result(r) {}
    TWorkResult(Result r, std::string notice) : result(r) { Notice(std::move(notice)); }
};
