/** @file The game's codes; those that scenarios and saved games store as integers carry their stored values. */
#pragma once

#include <optional>
#include <string>

#include "helpers/saved_lines.h"

/**
 * The values a code stores, from its first to its last (every value between is one of the code's),
 * and what the code is called when a file holds a value that is none of them. Each stored code
 * below gives its own through an overload of StoredValues.
 */
template <typename Code>
struct TStoredValues {
    Code first;
    Code last;
    const char* name;
};

/** The number a code is stored as. */
template <typename Code>
constexpr int StoredValue(Code code)
{
    return static_cast<int>(code);
}

/** The code a stored number stands for; none when the number is none of the code's values. */
template <typename Code>
constexpr std::optional<Code> StoredCode(int value)
{
    constexpr TStoredValues<Code> values = StoredValues(Code{});
    if (value < StoredValue(values.first) || value > StoredValue(values.last)) return std::nullopt;
    return static_cast<Code>(value);
}

/** The stored numbers of a code, for the readers that check a number against a range. */
template <typename Code>
constexpr TRange StoredRange()
{
    constexpr TStoredValues<Code> values = StoredValues(Code{});
    return {static_cast<double>(StoredValue(values.first)), static_cast<double>(StoredValue(values.last))};
}

/** Reads a code from its saved line; a number that is none of its values makes the file damaged. */
template <typename Code>
Code ReadCode(TLineCursor& in)
{
    const int line = in.Index();
    const int value = in.Int();
    if (const std::optional<Code> code = StoredCode<Code>(value)) return *code;
    in.Seek(line);
    in.Fail("'" + std::to_string(value) + "' is not a " + StoredValues(Code{}).name);
}

/** A fundamental unit holds voters and races of its own; an aggregate sums its sub-units. */
enum class TUnitKind : int {
    Fundamental = 0,
    Aggregate = 1,
};

/** Who plays a player (and its leader): the person at this machine, or the computer. */
enum class TController : int {
    Human = 0,
    Computer = 1,
};

/** How a race's seats go to its candidates. */
enum class TSeatMethod : int {
    FirstPastThePost = 0,
    Proportional = 1,
    Preferential = 2,
};

/** A unit's general election, or one party's primary or caucus there. */
enum class TRaceType : int {
    General = 0,
    Primary = 1,
    Caucus = 2,
};

/**
 * The columns of a race's figures and the kinds of voter blocks. They index lists and are passed
 * as plain numbers, so they convert to int.
 */
enum TVoteColumn : int {
    vcCommitted = 0,
    vcLeaning = 1,
    vcUndecided = 2,
    /** Voter blocks only: the figures have no alienated column. */
    vcAlienated = 3,
    /** Figures only: committed plus leaning. */
    vcTotal = 4,
};

/**
 * Who campaigns: the leader, the vice-leader or one of the player's crusaders. The campaign
 * trail's operations take it, and the main window's activity panel (saved with the game) shows
 * one of them.
 */
enum class TCampaignerKind : int {
    Leader = 0,
    ViceLeader = 1,
    Crusader = 2,
};

/** What a research project looks for: an insight into an issue, or a scandal about a rival. */
enum class TResearchKind : int {
    Insight = 0,
    Scandal = 1,
};
constexpr TStoredValues<TResearchKind> StoredValues(TResearchKind)
{
    return {TResearchKind::Insight, TResearchKind::Scandal, "research project's kind"};
}

/** Where a research project stands; only a found project is a breakthrough. */
enum class TResearchStatus : int {
    BeingResearched = 0,
    Stopped = 1,
    Found = 2,
};
constexpr TStoredValues<TResearchStatus> StoredValues(TResearchStatus)
{
    return {TResearchStatus::BeingResearched, TResearchStatus::Found, "research project's status"};
}

/**
 * Whether a project's breakthrough has been spent. Every project starts available; an insight is
 * used while an ad draws on it (and available again when the ad lets it go), a scandal once it
 * is released, when it leaks as news. The research screen also names a scandal used by an ad,
 * a state the game never gives a project.
 */
enum class TResearchUse : int {
    Used = 0,
    UsedByAd = 1,
    Available = 2,
};
constexpr TStoredValues<TResearchUse> StoredValues(TResearchUse)
{
    return {TResearchUse::Used, TResearchUse::Available, "research project's use state"};
}

/** How far an endorser has come towards the player it favours. */
enum class TEndorserStatus : int {
    Open = 0,
    Leaning = 1,
    Decided = 2,
    Endorsed = 3,
};
constexpr TStoredValues<TEndorserStatus> StoredValues(TEndorserStatus)
{
    return {TEndorserStatus::Open, TEndorserStatus::Endorsed, "endorser's status"};
}

/**
 * What an ad campaign's production came to. An ad is successful until its production ends (it may
 * end highly successful); an attack ad that backfires has no effect.
 */
enum class TAdOutcome : int {
    Backfired = 0,
    Successful = 1,
    HighlySuccessful = 2,
};
constexpr TStoredValues<TAdOutcome> StoredValues(TAdOutcome)
{
    return {TAdOutcome::Backfired, TAdOutcome::HighlySuccessful, "ad campaign's outcome"};
}

/** A personal attribute of the candidates (its scale is strength words), or an issue of policy (position words). */
enum class TIssueType : int {
    Attribute = 0,
    Policy = 1,
};
constexpr TStoredValues<TIssueType> StoredValues(TIssueType)
{
    return {TIssueType::Attribute, TIssueType::Policy, "issue's type"};
}

/** How hard the computer players are to beat. */
enum class TDifficulty : int {
    Easy = 0,
    Medium = 1,
    Hard = 2,
};
constexpr TStoredValues<TDifficulty> StoredValues(TDifficulty)
{
    return {TDifficulty::Easy, TDifficulty::Hard, "computer difficulty"};
}

/** Which race the polls are read for: the general election (by party) or a party's primaries (by candidate). */
enum class TPollView : int {
    General = 0,
    Primaries = 1,
};
constexpr TStoredValues<TPollView> StoredValues(TPollView)
{
    return {TPollView::General, TPollView::Primaries, "poll view"};
}

/** What the campaign map shows besides who leads where. */
enum class TViewingMode : int {
    Normal = 0,
    FootSoldiers = 1,
    Ads = 2,
    Targeted = 3,
    Momentum = 4,
    Ballot = 5,
};
constexpr TStoredValues<TViewingMode> StoredValues(TViewingMode)
{
    return {TViewingMode::Normal, TViewingMode::Ballot, "map viewing mode"};
}

/** The pictures the game keeps of each player, in the order of their bands in the pictures' strip. */
enum class TPlayerGraphic : int {
    LeaderFlag = 0,
    LargePortrait = 1,
    SmallPortrait = 2,
    PartyPicture = 3,
    ViceLeaderFlag = 4,
};
