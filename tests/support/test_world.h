/** @file The small election built in code that the model's tests play in. */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"

/**
 * The tree: root "Nation" ("The Nation", 1,000,000) -> region "North" (described as "Northern
 * Region", 50,000; leaves "N1" 20,000 and "N2" 30,000) and leaf "South" (950,000).
 *
 * Issues "taxes" and "health" (policies) and "honesty" (an attribute), named "Taxation", "Health
 * care" and "Honesty in office"; every unit's table holds all three with weight 1 and centre 4.
 *
 * Parties "blue" (candidates Ann Able and Cy Cole) and "red" (Bob Baker), one human player each,
 * in that order (Ann 0, Cy 1, Bob 2); every plank at position 4, every candidate with neutral
 * relations to every player; Ann's player is the current one.
 *
 * Races: every leaf holds a general first-past-the-post race of one seat with both parties on the
 * ballot; N1 and N2 also hold a closed primary of blue between Ann and Cy (days 10 and 20). The
 * aggregates shape their races from the leaves. Red's voters flow 60 % to blue.
 *
 * Tie margin 2, edge margin 5, both coefficients 1.0, momentum decay chance 100. No voter blocks
 * until a test adds them.
 */
class TTestWorld {
public:
    TTestWorld();

    TGameXml game;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* n1 = nullptr;
    TPoliticalUnit* n2 = nullptr;
    TPoliticalUnit* south = nullptr;
    TIssue* taxes = nullptr;
    TIssue* health = nullptr;
    TIssue* honesty = nullptr;
    TParty* blue = nullptr;
    TParty* red = nullptr;
    TLeader* ann = nullptr;
    TLeader* cy = nullptr;
    TLeader* bob = nullptr;

    /**
     * A human player whose candidate "first last" runs for the party, built like the world's own
     * (neutral relations to the players so far; the others' relations do not list the newcomer).
     */
    TLeader* AddCandidate(TParty* party, const std::string& first, const std::string& last);
    /** Appends a voter block (the candidate's party's electorate unless one is given). */
    TPerson* AddBlock(TPoliticalUnit* leaf, TLeader* candidate, int kind, double size, TParty* party = nullptr);
    /** Gives every candidate in every leaf committed 300, leaning 100 and undecided 100 of its own party. */
    void AddStandardVoters();
    /** Sets each leaf's people total from its blocks. */
    void UpdateTotals();
    /** The general race of a unit. */
    static TElectionEvent* General(TPoliticalUnit* unit) { return unit->FindRace(nullptr); }
    /** Sets the platform distances between the three candidates, both ways. */
    void SetDistances(double annCy, double annBob, double cyBob);
    /** Sets the three candidates' local momentum in a leaf. */
    void SetMomentum(TPoliticalUnit* leaf, double annMomentum, double cyMomentum, double bobMomentum);
    /** Gives every candidate without one an empty schedule, as the turn's steps expect. */
    void GiveSchedules();
    /** Gives the candidate's player a running mate "Vic Vance" with its own empty schedule. */
    static TViceLeader* AddRunningMate(TLeader* candidate);
    /**
     * Adds a regional entry for an issue to a region, with a momentum of 0 for each candidate given.
     * Every unit holds the world's three issues already, and look-ups find the first entry: use
     * SetRegionalIssue for those.
     */
    static TIssue* AddRegionalIssue(TPoliticalUnit* region, const std::string& id, TIssueType type, double level,
                                    double centre, std::initializer_list<TLeader*> leaders);
    /** Files an empty news box in the history and makes it today's, for steps that add stories. */
    TNewsBox* OpenNewsBox();
    /** The headlines of today's box, in order. */
    std::vector<std::string> Headlines() const;
    /** The lines of a player's daily summary. */
    static std::vector<std::string> SummaryLines(const TPlayer* player);

    /**
     * Readies the world for the turn's days: the campaign runs from Mon 09/01/2031 (today, and the
     * general election's first day) to election day 09/20/2031; today's news box is open; every
     * candidate has an empty schedule, a PIP count of 0 and every plank where it started the day;
     * each party has a convention (no dates set); red's nomination (Bob alone) is settled, blue's
     * is open.
     */
    void GiveCampaign();
    /**
     * Makes the leaf's general race proportional, of that many seats and that cut-off, as a
     * scenario mixing methods has it: each aggregate above it gains a proportional general race
     * of its own beside its first-past-the-post one (which stays its first).
     */
    static void MakeProportional(TPoliticalUnit* leaf, int seats, double threshold);
    /** A party's entry on a leaf's general ballot. */
    static TOnBallot* GeneralEntry(TPoliticalUnit* leaf, TParty* party);
    /** A candidate's entry on a leaf's primary of the candidate's party (nullptr where there is none). */
    static TOnBallot* PrimaryEntry(TPoliticalUnit* leaf, TLeader* candidate);
    /** Adds an issue to the game's list alone: no unit's table and no platform holds it. */
    TIssue* AddGameIssue(const std::string& id, TIssueType type);
    /**
     * Sets a unit's own entry for an issue to the level and centre given, without level progress,
     * with a momentum of 0 for each candidate given.
     */
    static TIssue* SetRegionalIssue(TPoliticalUnit* unit, const std::string& id, double level, double centre,
                                    std::initializer_list<TLeader*> leaders);

private:
    TPoliticalUnit* AddUnit(TPoliticalUnit* parent, const std::string& name, double population);
    TLeader* NewCandidate(TParty* party, const std::string& first, const std::string& last);
    /** Neutral relations to every player there is now. */
    void GiveRelations(TLeader* leader);
};
