/** @file A small election built in code: two parties, three candidates, three leaves, with races and voters. */
#pragma once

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
#include "data/game/game_xml.h"
#include "support/saved_lines_check.h"

/**
 * Parties "A" (candidates A1, A2) and "B" (B1), one player each, all human. Issues "taxes" and
 * "health" (policy) and "leadership" (attribute), also in every unit's table with weight 1.
 * Root "Nation" -> "R1" (leaves "L1", "L2") and leaf "L3". Every leaf has a general first-past-
 * the-post race of one seat with both parties on the ballot; L1 and L2 also hold a closed
 * primary of A with A1 and A2. Tie margin 2, edge margin 5, both coefficients 1.0, momentum
 * decay chance 100. No voter blocks until a test adds them.
 */
class TGameFixture {
public:
    TGameFixture();

    TGameXml game;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* r1 = nullptr;
    TPoliticalUnit* l1 = nullptr;
    TPoliticalUnit* l2 = nullptr;
    TPoliticalUnit* l3 = nullptr;
    TParty* a = nullptr;
    TParty* b = nullptr;
    TLeader* a1 = nullptr;
    TLeader* a2 = nullptr;
    TLeader* b1 = nullptr;
    TIssue* taxes = nullptr;
    TIssue* health = nullptr;
    TIssue* leadership = nullptr;

    /** Appends a voter block (the candidate's party's electorate unless one is given). */
    TPerson* AddBlock(TPoliticalUnit* leaf, TLeader* candidate, int kind, double size, TParty* party = nullptr);
    /** Gives every candidate of every leaf committed 300, leaning 100 and undecided 100 of its own party. */
    void AddStandardVoters();
    /** Sets each leaf's people total from its blocks. */
    void UpdateTotals();
    /** The general race of a leaf. */
    static TElectionEvent* General(TPoliticalUnit* unit) { return unit->FindRace(nullptr); }
    /** Sets the platform distances between the three candidates (nearest first). */
    void SetDistances(double a1a2, double a1b1, double a2b1);
    /** Sets every candidate's local momentum in a leaf. */
    void SetMomentum(TPoliticalUnit* leaf, double ma1, double ma2, double mb1);

    static TPlayer* PlayerOf(TLeader* leader) { return leader->player; }

private:
    TPoliticalUnit* AddLeaf(TPoliticalUnit* parent, const std::string& name, double population);
    TLeader* AddCandidate(TParty* party, const std::string& name);
};
