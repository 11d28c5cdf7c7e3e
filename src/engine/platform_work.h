/**
 * @file What the platform and themes screens may change: a step of one plank of the own
 * candidate's platform, the order in which a unit's issues are listed there, and the choice of a
 * campaign theme's issue and target. Plank steps are free; the round judges them later.
 */
#pragma once

#include <vector>

class Theme;
class TGameXml;
class TIssue;
class TLeader;
class TPlayer;
class TPoliticalUnitIssues;

/** The lowest and highest position of a plank: 1 to 7 for a policy, 1 to 5 for a personal attribute. */
int LowestPlankPosition(const TIssue& plank);
int HighestPlankPosition(const TIssue& plank);

/** What a plank step came to. */
enum class TPlankMove { Moved, NotOwnCandidate, NoPlank, Locked, OutOfRange };

/**
 * Moves the candidate's plank for a unit's issue entry one step (delta -1 or +1). Only the
 * current player's own candidate moves, never a locked plank, never past the scale's ends; the
 * previous position is left for the round to compare with.
 */
TPlankMove MovePlank(const TGameXml& game, TLeader& candidate, const TIssue& entry, int delta);

/**
 * The unit's issues as the platform screen lists them, local issues left out: in the unit's
 * order, or (byProfile) highest profile first, the level progress breaking ties in hundredths.
 */
std::vector<TIssue*> PlatformListing(const TPoliticalUnitIssues& issues, bool byProfile);

/** What a theme choice came to. */
enum class TThemeChoice { Set, SameIssueTwice, NoSuchSlot };

/**
 * Puts an issue and its target player into a theme slot. An issue another slot holds is refused
 * and nothing changes, not even the target; the issue the slot holds already may be chosen again.
 */
TThemeChoice ChooseThemeSlot(Theme& theme, int slot, TIssue* issue, TPlayer* target);
