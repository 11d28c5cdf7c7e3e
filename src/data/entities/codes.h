/** @file The codes that scenarios and saved games store as integers; the values are the stored ones. */
#pragma once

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
