/**
 * @file A human player's debate preparation for its leader or vice-leader, as the debate
 * preparation screen orders it: the upcoming debates, the preparations scheduled (1 CP each, a
 * turn's limit), the estimated scores and the opponent to focus on. The estimates are the
 * round's own debate score in its preview mode, with no draw and no side effect.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/work_outcome.h"

struct TDebate;
class TGameXml;
class TPlayer;

/** A debate still to come and the whole days until it (0 for today). */
struct TUpcomingDebate {
    int days = 0;
    TDebate* debate = nullptr;
};
/** The leader's debates and its party's, or the vice-leaders' debates, soonest first. */
std::vector<TUpcomingDebate> UpcomingDebates(const TGameXml& game, const TPlayer& player, bool vice);

/** The preparations a candidate may schedule in one turn: three a campaign day. */
int DebatePrepLimit(const TGameXml& game);
int ScheduledDebatePreps(const TPlayer& player, bool vice);
/**
 * Schedules one preparation for 1 CP (not checked: a designed penalty), with a notice of what it
 * takes; refused at the turn's limit.
 */
TWorkResult<bool> ScheduleDebatePrep(const TGameXml& game, TPlayer& player, bool vice);
/** What a cancel asks before it is made; empty when no preparation is scheduled. */
std::string CancelDebatePrepQuestion(const TPlayer& player, bool vice);
/** Removes the last scheduled preparation and gives its CP back, once the player has said Yes. */
bool CancelDebatePrep(TPlayer& player, bool vice);

/** The candidate's estimated score for the next debate, with its breakdown when asked. */
double DebateEstimate(TGameXml& game, TPlayer& player, bool vice, std::string* breakdown);

/** A candidate named for a list, and the player behind it. */
struct TDebater {
    std::string name;
    TPlayer* player = nullptr;
    double score = 0.0;
};
/** Every debater's estimate, highest first (a primaries debate: the candidates of the own party). */
std::vector<TDebater> DebateEstimates(TGameXml& game, TPlayer& player, bool vice, bool primaries);
/** Whom the candidate may focus on in the next debate. */
std::vector<TDebater> DebateFocusChoices(const TGameXml& game, TPlayer& player, bool vice, bool primaries);
TPlayer* DebateFocus(const TPlayer& player, bool vice);
void SetDebateFocus(TPlayer& player, bool vice, TPlayer* focus);
/** The candidate's display name: the leader's full name, the vice-leader's last name. */
std::string DebaterName(const TPlayer& player, bool vice);
