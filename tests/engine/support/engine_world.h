/** @file A small game built in code for the turn engine's tests. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/activities/convention.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "platform/date_time.h"

/**
 * Root "Nation" with leaves "L1" and "L2"; parties "red" (candidates Ann Able and Cy Cole) and
 * "blue" (Bob Baker), one player each, all human, in that order. Each leaf holds a general race
 * with both parties and a primary of red with its two candidates. Issues "leadership"
 * (attribute) and "taxes" (policy). The campaign runs from 09/01/2031 to 09/20/2031; the red
 * nomination is open, the blue one settled.
 */
class TEngineWorld {
public:
    /* Builds the nation in the order its parts depend on each other: the root before its leaves,
       the leaves and issues before the players, since AddPlayer uses both, and all the players
       before their relations. Moving a step earlier would hand it a null pointer or an incomplete
       list. */
    TEngineWorld()
    {
        for (auto [id, type] : {std::pair{"leadership", 0}, std::pair{"taxes", 1}}) {
            auto issue = std::make_unique<TIssue>();
            issue->id = id;
            issue->name = id;
            issue->type = type;
            game.issues.push_back(std::move(issue));
        }
        game.root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
        root = game.root.get();
        root->description->name = "Nation";
        root->description->population = 100000;
        /* The leaves' 40000 and 60000 add up to the 100000 set by hand on the root, so a change to
           one figure needs a matching change to another. */
        l1 = AddLeaf("L1", 40000);
        l2 = AddLeaf("L2", 60000);

        game.parties = std::make_unique<TParties>(&game);
        red = AddParty("red");
        blue = AddParty("blue");
        blue->nominationSettled = true;
        /* The order of these three calls fixes the player indexes: Ann 0, Bob 1, Cy 2. It also
           puts Ann ahead of Cy among red's candidates. */
        ann = AddPlayer(red, "Ann", "Able");
        bob = AddPlayer(blue, "Bob", "Baker");
        cy = AddPlayer(red, "Cy", "Cole");
        std::vector<TPlayer*> all;
        /* Each candidate's relations are built from the list of all the players, so this has to
           wait until the last one has been added. */
        for (const auto& player : game.players) all.push_back(player.get());
        for (TPlayer* player : all) {
            player->candidate->relations = std::make_unique<TRelations>(player->candidate.get(), all);
            player->candidate->relations->AddPIPs(player->candidate.get(), 0);
        }
        for (TPoliticalUnit* leaf : {l1, l2}) {
            /* Type 0 is the general race. Its party is not set here, and General finds it by
               asking for a null party and then looks up the entry by party id. */
            auto general = std::make_unique<TElectionEvent>(leaf, 0);
            for (TParty* party : {red, blue}) general->ballot->AddEntry(party, "", true, party->id, "1", "", "", "", "", "");
            leaf->AddRace(std::move(general));
            auto primary = std::make_unique<TElectionEvent>(leaf, 1);
            /* Primary finds this race through its party, then looks up the entry by the
               candidate's full name, where the general race uses the party id. */
            primary->party = red;
            for (TPlayer* player : {ann, cy})
                primary->ballot->AddEntry(red, player->candidate->name, true, "", "1", "", "", "", "", "");
            leaf->AddRace(std::move(primary));
        }
        game.startDate = EncodeDate(2031, 9, 1);
        game.currentDate = game.startDate;
        /* The general election counts as begun from the first day, although red's nomination is
           still open. */
        game.generalElectionStart = game.startDate;
        game.electionDay = EncodeDate(2031, 9, 20);
        /* The news history owns the box and the current one is a borrowed pointer to it, so
           removing that entry would leave the pointer dangling. */
        game.currentNewsBox = game.newsHistory.emplace_back(std::make_unique<TNewsBox>(&game)).get();
    }

    static TLeader* Leader(TPlayer* player) { return player->candidate.get(); }
    /* The race is dereferenced unchecked, so pass l1 or l2: the root is given no race by this
       world. */
    TOnBallot* General(TPoliticalUnit* leaf, TParty* party) const { return leaf->FindRace(nullptr)->ballot->FindEntry(party->id); }
    TOnBallot* Primary(TPoliticalUnit* leaf, TPlayer* player) const
    {
        /* Red's is the only primary built here and holds just Ann and Cy, so there is no entry for
           Bob. */
        return leaf->FindRace(red)->ballot->FindEntry(player->candidate->name);
    }
    /** Gives the player a running mate "Vic Vance" with its own schedule. */
    TViceLeader* AddRunningMate(TPlayer* player)
    {
        /* The candidate's last name keeps the ids of different players' mates apart: Ann's becomes
           "Vic Vance Able". */
        auto vice = std::make_unique<TViceLeader>();
        vice->id = "Vic Vance " + player->candidate->lastname;
        vice->lastname = "Vance";
        vice->player = player;
        vice->schedule = std::make_unique<TActivities>(player);
        /* The player takes ownership, so a second call for the same player replaces the first
           mate, and the pointer returned earlier must no longer be used. */
        player->runningMate = std::move(vice);
        return player->runningMate.get();
    }

    TGameXml game;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* l1 = nullptr;
    TPoliticalUnit* l2 = nullptr;
    TParty* red = nullptr;
    TParty* blue = nullptr;
    TPlayer* ann = nullptr;
    TPlayer* bob = nullptr;
    TPlayer* cy = nullptr;

private:
    TPoliticalUnit* AddLeaf(const std::string& name, double population)
    {
        auto unit = std::make_unique<TPoliticalUnit>(&game, name, root);
        unit->description->name = name;
        unit->description->population = population;
        return root->AddSubUnit(std::move(unit));
    }

    TParty* AddParty(const std::string& id)
    {
        auto party = std::make_unique<TParty>(&game);
        party->id = id;
        party->name = id;
        party->SetConvention(std::make_unique<TConvention>());
        game.parties->AddParty(std::move(party));
        /* The local pointer was moved away above, so the party is fetched back from the end of the
           list; this relies on new parties being appended. */
        return game.parties->GetParty(game.parties->GetCount() - 1);
    }

    TPlayer* AddPlayer(TParty* party, const std::string& first, const std::string& last)
    {
        auto player = std::make_unique<TPlayer>(&game);
        player->candidate = std::make_unique<TLeader>();
        TLeader* leader = player->candidate.get();
        leader->firstname = first;
        leader->lastname = last;
        leader->name = first + " " + last;
        leader->player = player.get();
        leader->party = party;
        leader->schedule = std::make_unique<TActivities>(player.get());
        for (TPoliticalUnit* leaf : {l1, l2}) leader->visits.Add(0, leaf);
        party->candidates.push_back(leader);
        player->headquarters = std::make_unique<HQ>(player.get());
        player->research = std::make_unique<TResearch>();
        player->themes = std::make_unique<Theme>(game.issues);
        /* Read before the push, the size equals the place the player is about to take, so index
           and position in game.players agree. */
        player->index = static_cast<int>(game.players.size());
        game.players.push_back(std::move(player));
        return game.players.back().get();
    }
};
