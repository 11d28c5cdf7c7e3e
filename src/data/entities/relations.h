/** @file TRelations: one candidate's relations, coalitions, pacts, PIPs and offers toward every player. */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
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

private:
    /**
     * Where each player first stands in one of the five player lists, sorted by the player's
     * address: a large country's starting relations are set pair by pair, and a search of the
     * list for each pair would cost the square of the players. Worked out again when the list's
     * storage or length changed since (and after a load, which refills the lists); a place is used
     * only while it still holds the player, and a player not found is searched for as before.
     */
    struct TPlaces {
        const void* entries = nullptr;
        int count = -1;
        std::vector<std::pair<const void*, int>> firstPlaces;
    };
    /** list.IndexOfObject(player), for the five player lists. */
    int PlaceOf(const TNumberList<int>& list, const void* player) const;
    int GetFrom(const TNumberList<int>& list, const void* player, int missing) const;
    void SetIn(TNumberList<int>& list, const void* player, int value);
    void ForgetPlaces();
    mutable std::array<TPlaces, 5> places_;
};
