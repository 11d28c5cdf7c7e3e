/** @file TRelations: one candidate's relations, coalitions, pacts, PIPs and offers toward every player. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "helpers/number_list.h"

class TStringList;
class TLeader;
class TOffer;
class TParties;
class TPlayer;

/** A non-aggression pact with another candidate. */
struct TPact {
    TLeader* other = nullptr;
    int turnsLeft = 0;
};

class TRelations {
public:
    static constexpr int PactTurns = 20;
    static constexpr int MinRelation = 1;
    static constexpr int MaxRelation = 100;

    /** One entry per player: no coalition, no offer or response, relation 50, workable minority. */
    TRelations(TLeader* owner, const std::vector<TPlayer*>& players);
    /** Empty lists, for Load. */
    explicit TRelations(TLeader* owner);
    ~TRelations();
    TRelations(const TRelations&) = delete;
    TRelations& operator=(const TRelations&) = delete;

    static std::string RelationText(int value);
    /** A value drawn evenly from the band of a relations-file word; 50 for a word that is no band. */
    static int RandomRelationFromText(const std::string& word);
    /** Relations stay within 1..100. */
    void SetRelation(const TPlayer* player, int value);
    void AddRelation(const TPlayer* player, int delta);
    /** 1..100; 1 for a player not listed. */
    int GetRelation(const TPlayer* player) const;

    void SetInCoalition(const TPlayer* player, bool flag);
    bool IsInCoalition(const TPlayer* player) const;
    std::string GetCoalitionText(const TPlayer* player) const;
    bool HasCoalition() const;
    void ListCoalitionPartners(std::vector<TPlayer*>& list) const;
    void SetCoalitionOffer(const TPlayer* player, int status);
    int GetCoalitionOffer(const TPlayer* player) const;
    bool HasPendingCoalitionOffer() const;
    std::string getChangeInCoalition_AS(const TPlayer* player) const;
    void SetCoalitionResponse(const TPlayer* player, int state);
    int GetCoalitionResponse(const TPlayer* player) const;
    void SetWorkableMinority(const TPlayer* player, bool flag);
    bool IsWorkableMinority(const TPlayer* player) const;

    int AddPact(TLeader* other);
    int IndexOfPact(const TLeader* other) const;
    bool HasPactWith(const TLeader* other) const { return IndexOfPact(other) > -1; }
    TPact* GetPact(const TLeader* other);
    void RemovePact(const TLeader* other);
    void DeletePactAt(int index);
    std::string GetPactText(const TLeader* other) const;
    void TickPacts();

    int AddPIPs(TLeader* leader, int amount);
    /** A leader's PIPs (-1 without an entry); the sum with none; 0 before any PIPs were given. */
    int GetPIPs(const TLeader* leader) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TLeader* owner);

    TLeader* owner = nullptr;
    TNumberList<int> coalition;
    TNumberList<int> coalitionOffer;
    TNumberList<int> coalitionResponse;
    std::vector<TPact> pacts;
    std::unique_ptr<TNumberList<int>> pips;
    TNumberList<int> relation;
    TNumberList<int> workableMinority;
    std::vector<std::unique_ptr<TOffer>> offers;
};
