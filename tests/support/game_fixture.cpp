/*
 * Builds a small election in memory and gives tests short ways to add voters and tune it. The
 * constructor works in dependency order: issues first, then the units that copy them, parties,
 * candidates with their players, and last the races, which need both units and parties. The game
 * owns what is built, and the fixture's plain pointers reach into it, so they last no longer than
 * the game does. Voter blocks come later through AddBlock, and UpdateTotals has to follow before a
 * leaf's total reflects them.
 */
#include "support/game_fixture.h"

#include "data/entities/relations.h"

TGameFixture::TGameFixture()
{
    game.tieMargin = 2;
    game.edgeMargin = 5;
    game.intraPartyCoefficient = 1.0;
    game.interPartyCoefficient = 1.0;
    game.momentumDecayChancePerDay = 100;
    game.currencySymbol = "$";

    // The order here fixes the indexes: taxes 0, health 1, leadership 2. The count is read before
    // the issue is appended, so it equals the issue's place in the vector.
    for (auto [id, type] : {std::pair{"taxes", 1}, std::pair{"health", 1}, std::pair{"leadership", 0}}) {
        auto issue = std::make_unique<TIssue>();
        issue->id = id;
        issue->name = std::string(id) + " name";
        issue->type = type;
        issue->index = game.GetIssueCount();
        game.issues.push_back(std::move(issue));
    }
    // These pointers stay valid if the vector grows later, because growth moves the owning
    // pointers and not the issues themselves.
    taxes = game.issues[0].get();
    health = game.issues[1].get();
    leadership = game.issues[2].get();

    game.root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    root = game.root.get();
    root->SetKind(TUnitKind::Aggregate);
    root->description->name = "Nation";
    auto region = std::make_unique<TPoliticalUnit>(&game, "R1", root);
    region->SetKind(TUnitKind::Aggregate);
    region->description->name = "Region One";
    r1 = root->AddSubUnit(std::move(region));
    l1 = AddLeaf(r1, "L1", 1000);
    l2 = AddLeaf(r1, "L2", 1000);
    l3 = AddLeaf(root, "L3", 2000);
    // The aggregates' populations are written by hand and must match the leaves: 1000 + 1000 for
    // R1, and 2000 more from L3 for the root. A changed leaf needs both figures changed.
    r1->description->population = 2000;
    root->description->population = 4000;
    // Just the two aggregates are filled here, as AddLeaf has already given the leaves their
    // tables. Including a leaf would list its issues twice.
    for (TPoliticalUnit* unit : {root, r1}) {
        for (const auto& issue : game.issues) {
            auto entry = std::make_unique<TIssue>();
            entry->Assign(*issue);
            entry->index = unit->issues->GetIssueCount();
            entry->weight = 1.0;
            entry->positionValue = 4.0;
            unit->issues->AddIssue(std::move(entry));
        }
    }

    game.parties = std::make_unique<TParties>(&game, 101, 101);
    for (const char* id : {"A", "B"}) {
        auto party = std::make_unique<TParty>(&game);
        party->id = id;
        party->name = std::string("Party ") + id;
        party->nameNoun = std::string(id) + "-ist";
        party->abbreviation = id;
        // The plain pointer is taken before the move, which leaves the local owner empty.
        TParty* added = party.get();
        added->index = game.parties->AddParty(std::move(party));
    }
    a = game.parties->GetParty(0);
    b = game.parties->GetParty(1);
    a1 = AddCandidate(a, "A1");
    a2 = AddCandidate(a, "A2");
    b1 = AddCandidate(b, "B1");
    // The relations are built from the list of players, so they wait until the three candidates
    // have theirs.
    std::vector<TPlayer*> players;
    for (const auto& player : game.players) players.push_back(player.get());
    for (TLeader* leader : {a1, a2, b1}) leader->relations = std::make_unique<TRelations>(leader, players);
    game.currentPlayer = game.getPlayer(0);

    for (TPoliticalUnit* leaf : {l1, l2, l3}) {
        auto general = std::make_unique<TElectionEvent>(leaf, TRaceType::General);
        general->seats->seatTotal = 1;
        general->seats->method = TSeatMethod::FirstPastThePost;
        general->date = 100;
        for (TParty* party : {a, b}) general->ballot->AddEntry(party, "", true, party->id, "1", "", "", "", "", "");
        leaf->AddRace(std::move(general));
        for (const auto& player : game.players) leaf->issues->SetLocalMomentum(player->candidate.get(), 0.0);
    }
    for (TPoliticalUnit* leaf : {l1, l2}) {
        auto primary = std::make_unique<TElectionEvent>(leaf, TRaceType::Primary);
        // The party marks the race as A's primary. The general race is left without one, and
        // General looks it up with a null party.
        primary->party = a;
        primary->closed = 1;
        primary->seats->seatTotal = 1;
        // L1 votes at 10 and L2 at 20, so the primaries are staggered and both precede the general
        // race at 100.
        primary->date = leaf == l1 ? 10 : 20;
        for (TLeader* leader : {a1, a2})
            primary->ballot->AddEntry(a, leader->name, true, leader->name, "1", "", "", "", "", "");
        leaf->AddRace(std::move(primary));
    }
    // As the race reader does: aggregates shape their races from their sub-units, bottom up.
    r1->BuildAggregateRaces();
    root->BuildAggregateRaces();
    for (TPoliticalUnit* unit : {root, r1, l1, l2, l3})
        for (const auto& player : game.players) unit->issues->SetLocalMomentum(player->candidate.get(), 0.0);
    // Only B has a flow: 60 percent towards A. Nothing is given for A's own voters.
    game.ReadVoterFlows(R"(<preference_voting><parties>
        <party id="B"><voter_flow><party id="A" percentage="60"/></voter_flow></party>
    </parties></preference_voting>)");
}

// Copies the game's issues in their order, so an entry's index in the leaf matches the one in the
// game. The issues must therefore exist before the first leaf is added.
TPoliticalUnit* TGameFixture::AddLeaf(TPoliticalUnit* parent, const std::string& name, double population)
{
    auto leaf = std::make_unique<TPoliticalUnit>(&game, name, parent);
    leaf->description->name = name;
    leaf->description->population = population;
    for (const auto& issue : game.issues) {
        auto entry = std::make_unique<TIssue>();
        entry->Assign(*issue);
        entry->index = leaf->issues->GetIssueCount();
        entry->weight = 1.0;
        entry->positionValue = 4.0;
        leaf->issues->AddIssue(std::move(entry));
    }
    return parent->AddSubUnit(std::move(leaf));
}

// The player owns the leader, while the leader and the party hold plain pointers back. The root
// and the issues must exist already. Relations are left unset for the caller.
TLeader* TGameFixture::AddCandidate(TParty* party, const std::string& name)
{
    auto player = std::make_unique<TPlayer>(&game, 0, 0, 5, 1, 1, game.issues);
    player->index = game.GetPlayerCount();
    auto leader = std::make_unique<TLeader>(root, game.issues, 0);
    leader->name = name;
    leader->firstname = "First" + name;
    leader->lastname = "Last" + name;
    leader->party = party;
    leader->player = player.get();
    for (const auto& issue : game.issues) {
        auto plank = std::make_unique<TIssue>();
        plank->Assign(*issue);
        plank->position = 4;
        leader->AddPlatformIssue(std::move(plank));
    }
    // This has to precede the move on the next line, after which the local pointer is null and the
    // party would list nothing.
    party->candidates.push_back(leader.get());
    player->candidate = std::move(leader);
    game.players.push_back(std::move(player));
    return game.players.back()->candidate.get();
}

// The candidate may be null only when a party is given, since the default is read from the
// candidate. The leaf's total is left as it was.
TPerson* TGameFixture::AddBlock(TPoliticalUnit* leaf, TLeader* candidate, int kind, double size, TParty* party)
{
    auto block = std::make_unique<TPerson>();
    block->candidate = candidate;
    block->party = party ? party : candidate->party;
    block->kind = kind;
    block->size = size;
    TPerson* added = block.get();
    leaf->people->AddPerson(std::move(block));
    return added;
}

// Makes 500 voters per candidate, so 1500 in a leaf: 1000 in A's electorate and 500 in B's. These
// sizes are independent of the leaf populations.
void TGameFixture::AddStandardVoters()
{
    for (TPoliticalUnit* leaf : {l1, l2, l3}) {
        for (TLeader* leader : {a1, a2, b1}) {
            AddBlock(leaf, leader, 0, 300);
            AddBlock(leaf, leader, 1, 100);
            AddBlock(leaf, leader, 2, 100);
        }
    }
    UpdateTotals();
}

void TGameFixture::UpdateTotals()
{
    for (TPoliticalUnit* leaf : {l1, l2, l3}) leaf->people->UpdateTotal();
}

// Stores the distance of a pair on both leaders, so that a lookup from either side gives the same
// figure.
void TGameFixture::SetDistances(double a1a2, double a1b1, double a2b1)
{
    a1->SetPlatformDistance(a2, a1a2);
    a1->SetPlatformDistance(b1, a1b1);
    a2->SetPlatformDistance(a1, a1a2);
    a2->SetPlatformDistance(b1, a2b1);
    b1->SetPlatformDistance(a1, a1b1);
    b1->SetPlatformDistance(a2, a2b1);
}

void TGameFixture::SetMomentum(TPoliticalUnit* leaf, double ma1, double ma2, double mb1)
{
    leaf->issues->SetLocalMomentum(a1, ma1);
    leaf->issues->SetLocalMomentum(a2, ma2);
    leaf->issues->SetLocalMomentum(b1, mb1);
}
