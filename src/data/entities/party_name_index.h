/** @file TPartyNameIndex: the parties and their candidates by name, for the many look-ups of reading a game. */
#pragma once

#include <string>
#include <unordered_map>

class TLeader;
class TParties;
class TParty;

/**
 * While one lives, FindByName and FindLeaderByName on its parties take the party or candidate
 * from tables made once instead of comparing every party's id and every candidate's name: a
 * saved game and a scenario's figures name them for every unit. The tables hold for each name
 * what the search finds first. Parties or candidates added or read meanwhile end its answers.
 */
class TPartyNameIndex {
public:
    explicit TPartyNameIndex(const TParties* parties);
    ~TPartyNameIndex();
    TPartyNameIndex(const TPartyNameIndex&) = delete;
    TPartyNameIndex& operator=(const TPartyNameIndex&) = delete;

    /** The living index for these parties, or none. */
    static const TPartyNameIndex* For(const TParties* parties);
    /** A party or a candidate was added or read: the living indexes no longer answer. */
    static void PartiesChanged();

    TParty* FindParty(const std::string& partyId) const;
    TLeader* FindLeader(const std::string& leaderName) const;

private:
    const TParties* parties_;
    bool current_ = true;
    std::unordered_map<std::string, TParty*> partiesById_;
    std::unordered_map<std::string, TLeader*> leaders_;
    TPartyNameIndex* previous_;
};
