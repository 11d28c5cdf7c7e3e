/** @file The game's codes; those that scenarios and saved games store as integers carry their stored values. */
#pragma once

#include "helpers/saved_lines.h"

/** A fundamental unit holds voters and races of its own; an aggregate sums its sub-units. */
enum class TUnitKind : int {
    Fundamental = 0,
    Aggregate = 1,
};
constexpr TStoredValues<TUnitKind> StoredValues(TUnitKind)
{
    return {TUnitKind::Fundamental, TUnitKind::Aggregate};
}

/** Who plays a player (and its leader): the person at this machine, or the computer. */
enum class TController : int {
    Human = 0,
    Computer = 1,
};
constexpr TStoredValues<TController> StoredValues(TController)
{
    return {TController::Human, TController::Computer};
}

/** How a race's seats go to its candidates. */
enum class TSeatMethod : int {
    FirstPastThePost = 0,
    Proportional = 1,
    Preferential = 2,
};
constexpr TStoredValues<TSeatMethod> StoredValues(TSeatMethod)
{
    return {TSeatMethod::FirstPastThePost, TSeatMethod::Preferential};
}

/** How a race's figures are counted: the votes as cast, or after preferences flow. */
enum class TFiguresMode : int {
    Plain = 0,
    Preferential = 1,
};
constexpr TStoredValues<TFiguresMode> StoredValues(TFiguresMode)
{
    return {TFiguresMode::Plain, TFiguresMode::Preferential};
}

/** A unit's general election, or one party's primary or caucus there. */
enum class TRaceType : int {
    General = 0,
    Primary = 1,
    Caucus = 2,
};
constexpr TStoredValues<TRaceType> StoredValues(TRaceType)
{
    return {TRaceType::General, TRaceType::Caucus};
}

/** What the tracking graph counts: the parties' percentages or their seats. */
enum class TGraphMode : int {
    Percentages = 0,
    Seats = 1,
};
constexpr TStoredValues<TGraphMode> StoredValues(TGraphMode)
{
    return {TGraphMode::Percentages, TGraphMode::Seats};
}

/** What a click on the map does; the game has only the plain selection of a region. */
enum class TMapClickMode : int {
    Select = 0,
};
constexpr TStoredValues<TMapClickMode> StoredValues(TMapClickMode)
{
    return {TMapClickMode::Select, TMapClickMode::Select};
}

/** Whether the political action committees run ads for the parties ("on" in the scenario). */
enum class TPacStatus : int {
    Off = 0,
    On = 1,
};
constexpr TStoredValues<TPacStatus> StoredValues(TPacStatus)
{
    return {TPacStatus::Off, TPacStatus::On};
}

/**
 * Where a player stands in its party's primaries: out of them (the general election's poll and
 * strategy are the ones in use), or contesting them with more delegates than the majority, or
 * with no more.
 */
enum class TPrimariesState : int {
    General = 0,
    AboveMajority = 1,
    Contesting = 2,
};
constexpr TStoredValues<TPrimariesState> StoredValues(TPrimariesState)
{
    return {TPrimariesState::General, TPrimariesState::Contesting};
}

/**
 * What a player's goal asks of its campaign: nothing more (the party took the block grant, or it
 * holds a majority in the general poll), more seats, or the primaries first.
 */
enum class TGoalStatus : int {
    Settled = 0,
    SeatsShort = 1,
    Primaries = 3,
};
constexpr TStoredValues<TGoalStatus> StoredValues(TGoalStatus)
{
    return {TGoalStatus::Settled, TGoalStatus::Primaries};
}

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
/** Only a voter block stores a column, as its kind: the total is never one. */
constexpr TStoredValues<TVoteColumn> StoredValues(TVoteColumn)
{
    return {vcCommitted, vcAlienated};
}

/**
 * How clearly a race's leader leads, from a tie (a toss-up) to the leader's own country. The
 * classes are ordered: a count of seats "or better" takes every class from one upwards.
 */
enum class TMarginClass : int {
    Tie = 0,
    Edge = 1,
    Ahead = 2,
    Solid = 3,
    Country = 4,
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
constexpr TStoredValues<TCampaignerKind> StoredValues(TCampaignerKind)
{
    return {TCampaignerKind::Leader, TCampaignerKind::Crusader};
}

/** What a research project looks for: an insight into an issue, or a scandal about a rival. */
enum class TResearchKind : int {
    Insight = 0,
    Scandal = 1,
};
constexpr TStoredValues<TResearchKind> StoredValues(TResearchKind)
{
    return {TResearchKind::Insight, TResearchKind::Scandal};
}

/** Where a research project stands; only a found project is a breakthrough. */
enum class TResearchStatus : int {
    BeingResearched = 0,
    Stopped = 1,
    Found = 2,
};
constexpr TStoredValues<TResearchStatus> StoredValues(TResearchStatus)
{
    return {TResearchStatus::BeingResearched, TResearchStatus::Found};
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
    return {TResearchUse::Used, TResearchUse::Available};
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
    return {TEndorserStatus::Open, TEndorserStatus::Endorsed};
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
    return {TAdOutcome::Backfired, TAdOutcome::HighlySuccessful};
}

/** A personal attribute of the candidates (its scale is strength words), or an issue of policy (position words). */
enum class TIssueType : int {
    Attribute = 0,
    Policy = 1,
};
constexpr TStoredValues<TIssueType> StoredValues(TIssueType)
{
    return {TIssueType::Attribute, TIssueType::Policy};
}

/** How hard the computer players are to beat. */
enum class TDifficulty : int {
    Easy = 0,
    Medium = 1,
    Hard = 2,
};
constexpr TStoredValues<TDifficulty> StoredValues(TDifficulty)
{
    return {TDifficulty::Easy, TDifficulty::Hard};
}

/** Which race the polls are read for: the general election (by party) or a party's primaries (by candidate). */
enum class TPollView : int {
    General = 0,
    Primaries = 1,
};
constexpr TStoredValues<TPollView> StoredValues(TPollView)
{
    return {TPollView::General, TPollView::Primaries};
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
    return {TViewingMode::Normal, TViewingMode::Ballot};
}

/** The pictures the game keeps of each player, in the order of their bands in the pictures' strip. */
enum class TPlayerGraphic : int {
    LeaderFlag = 0,
    LargePortrait = 1,
    SmallPortrait = 2,
    PartyPicture = 3,
    ViceLeaderFlag = 4,
};
