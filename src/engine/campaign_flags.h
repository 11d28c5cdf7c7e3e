/** @file The engine's names for the player and ballot-entry fields that the saved lines keep under plain names. */
#pragma once

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"

// A player's control flags. The player passes to the human at the next rotation:
inline bool& TakeOverFlag(TPlayer& player) { return player.flag5; }
// The computer plays the player until its party's convention begins:
inline bool& FastForwardFlag(TPlayer& player) { return player.computerUntilConvention; }
// Set when the fast-forwarded player was handed back:
inline bool& FastForwardEndedFlag(TPlayer& player) { return player.takenOver; }
inline bool TakeOverFlag(const TPlayer& player) { return player.flag5; }
inline bool FastForwardFlag(const TPlayer& player) { return player.computerUntilConvention; }
inline bool FastForwardEndedFlag(const TPlayer& player) { return player.takenOver; }

// A ballot entry's regional campaign work.
inline bool& PollingActiveFlag(TOnBallot& entry) { return entry.unnamedFlag; }
inline bool& PollingSetUpFlag(TOnBallot& entry) { return entry.polling; }
inline bool& WatchlistFlag(TOnBallot& entry) { return entry.unnamedFlag2; }
inline bool& WatchlistAddedFlag(TOnBallot& entry) { return entry.unnamedFlag3; }
inline bool& SpinScandalFlag(TOnBallot& entry) { return entry.unnamedFlag4; }

// A player's media interview: offered and waiting, who is interviewed (set: the vice-leader),
// and whether the human player said yes.
inline bool& InterviewPendingFlag(TPlayer& player) { return player.interviewFlag1; }
inline bool& InterviewViceLeaderFlag(TPlayer& player) { return player.interviewFlag2; }
inline bool& InterviewAcceptedFlag(TPlayer& player) { return player.interviewFlag3; }
// The interview's chance of going well, as offered:
inline int& InterviewScore(TPlayer& player) { return player.interviewNumber; }

// A party's convention has been opened with its story:
inline bool& ConventionOpenedFlag(TParty& party) { return party.spareFlag; }
// A candidate who has locked up the nomination, and whose human player is still to be told:
inline bool& NominationNoticeFlag(TLeader& leader) { return leader.lockedByHuman; }
// A nominee made ready for the general election (block grant, PIPs, running mate):
inline bool& NominationHandledFlag(TLeader& leader) { return leader.generalSetupDone; }
