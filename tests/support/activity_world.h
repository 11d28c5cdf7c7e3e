/** @file A small game built in code for the activity tests. */
#pragma once

#include <memory>
#include <string>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

/**
 * Root "Nation" (1,000,000) with region "North" (leaves "N1" 20,000 and "N2" 30,000) and leaf
 * "South"; issues "taxes" (policy) and "honesty" (attribute), each also in the root's table;
 * parties "blue" (candidates Ann Able and Cy Cole) and "red" (Bob Baker), one player each.
 */
class TActivityWorld {
public:
    /* Builds the whole game in dependency order: units first, then issues, parties and finally
       players, who need their party to exist. Everything hangs off the game member, which owns it,
       while the named pointers are shortcuts into that tree for the tests. AddUnit and AddPlayer
       hand ownership over and return the plain pointer, and tests can call AddPlayer for further
       candidates. */
    TActivityWorld();

    TGameXml game;
    /* These pointers own nothing and are valid only as long as game keeps the objects. */
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* n1 = nullptr;
    TPoliticalUnit* n2 = nullptr;
    TPoliticalUnit* south = nullptr;
    TIssue* taxes = nullptr;
    TIssue* honesty = nullptr;
    TParty* blue = nullptr;
    TParty* red = nullptr;
    TPlayer* ann = nullptr;
    TPlayer* bob = nullptr;
    TPlayer* cy = nullptr;

    /* The player owns the leader; the result is null for a player without a candidate. */
    static TLeader* Leader(TPlayer* player) { return player->candidate.get(); }
    /** A human player whose candidate "first last" runs for the party. */
    TPlayer* AddPlayer(TParty* party, const std::string& first, const std::string& last);

private:
    TPoliticalUnit* AddUnit(TPoliticalUnit* parent, const std::string& name, double population);
};

inline TActivityWorld::TActivityWorld()
{
    game.root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    root = game.root.get();
    root->description->name = "Nation";
    root->description->displayName = "The Nation";
    root->description->population = 1000000;
    /* Populations add up at each level: 20,000 + 30,000 = 50,000 for North, and with South's
       950,000 the root's 1,000,000. Nothing here computes the sums, so a changed leaf means
       changing its parents too. */
    north = AddUnit(root, "North", 50000);
    n1 = AddUnit(north, "N1", 20000);
    n2 = AddUnit(north, "N2", 30000);
    south = AddUnit(root, "South", 950000);

    /* Each id gets two separate TIssue objects, one in the game's list and one in the root's
       table. Changing one leaves the other as it was. */
    for (auto [id, type] : {std::pair{"taxes", 1}, std::pair{"honesty", 0}}) {
        auto issue = std::make_unique<TIssue>();
        issue->id = id;
        issue->name = id;
        issue->type = type;
        game.issues.push_back(std::move(issue));
        auto entry = std::make_unique<TIssue>();
        entry->id = id;
        entry->name = id;
        entry->type = type;
        root->issues->AddIssue(std::move(entry));
    }
    /* These point at the game's own issues, not at the root's entries; the indexes follow the
       order of the loop above. */
    taxes = game.issues[0].get();
    honesty = game.issues[1].get();

    game.parties = std::make_unique<TParties>(&game);
    for (const char* id : {"blue", "red"}) {
        auto party = std::make_unique<TParty>(&game);
        party->id = id;
        party->name = id;
        party->nameNoun = id[0] == 'b' ? "Blue" : "Red";
        game.parties->AddParty(std::move(party));
    }
    /* Blue was added first, so it is party 0 and red is party 1. */
    blue = game.parties->GetParty(0);
    red = game.parties->GetParty(1);
    /* The order of these calls sets the player indexes: Ann 0, Bob 1, Cy 2. */
    ann = AddPlayer(blue, "Ann", "Able");
    bob = AddPlayer(red, "Bob", "Baker");
    cy = AddPlayer(blue, "Cy", "Cole");
}

inline TPoliticalUnit* TActivityWorld::AddUnit(TPoliticalUnit* parent, const std::string& name, double population)
{
    auto unit = std::make_unique<TPoliticalUnit>(&game, name, parent);
    unit->description->name = name;
    unit->description->population = population;
    /* The parent takes the unit over, and the pointer it returns is what the caller keeps. */
    return parent->AddSubUnit(std::move(unit));
}

inline TPlayer* TActivityWorld::AddPlayer(TParty* party, const std::string& first, const std::string& last)
{
    auto player = std::make_unique<TPlayer>(&game);
    player->candidate = std::make_unique<TLeader>();
    /* Taken before the player moves into the list; moving the unique_ptr does not move the player
       or its leader, so the links set below stay good. */
    TLeader* leader = player->candidate.get();
    leader->firstname = first;
    leader->lastname = last;
    leader->name = first + " " + last;
    leader->player = player.get();
    leader->party = party;
    /* The link runs both ways: the leader names its party, and the party lists the leader without
       owning it. */
    party->candidates.push_back(leader);
    /* Read before the push, so the index equals the player's position in game.players. */
    player->index = static_cast<int>(game.players.size());
    game.players.push_back(std::move(player));
    return game.players.back().get();
}
