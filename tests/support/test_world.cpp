/** @file The small election built in code: its nation, parties, candidates and voters, and the helpers tests add to it with. */
#include "support/test_world.h"

#include <vector>

#include "data/activities/convention.h"
#include "data/activities/news.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/relations.h"
#include "platform/date_time.h"

// The steps depend on one another: units and platforms copy the issues, candidates need the root
// and their party, and ballots need parties and candidates. A new step has to come after what it
// reads.
TTestWorld::TTestWorld()
{
    game.settings.tieMargin = 2;
    game.settings.edgeMargin = 5;
    game.intraPartyCoefficient = 1.0;
    game.interPartyCoefficient = 1.0;
    game.settings.momentumDecayChancePerDay = 100;
    game.settings.currencySymbol = "$";

    struct IssueRow {
        const char* id;
        const char* name;
        TIssueType type;
    };
    // Row order decides the indexes: taxes 0, health 1, honesty 2. The pointers below rely on it.
    for (const IssueRow& row : {IssueRow{"taxes", "Taxation", TIssueType::Policy},
                                IssueRow{"health", "Health care", TIssueType::Policy},
                                IssueRow{"honesty", "Honesty in office", TIssueType::Attribute}}) {
        auto issue = std::make_unique<TIssue>();
        issue->id = row.id;
        issue->name = row.name;
        issue->type = row.type;
        issue->index = game.GetIssueCount();
        game.issues.push_back(std::move(issue));
    }
    taxes = game.issues[0].get();
    health = game.issues[1].get();
    honesty = game.issues[2].get();

    game.root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    root = game.root.get();
    root->SetKind(TUnitKind::Aggregate);
    root->description->name = "Nation";
    root->description->displayName = "The Nation";
    // Populations are set by hand and add up: 20000 + 30000 make North's 50000, and South's 950000
    // brings the nation to 1000000. Changing a leaf means changing the units above it too.
    root->description->population = 1000000;
    north = AddUnit(root, "North", 50000);
    north->SetKind(TUnitKind::Aggregate);
    north->description->name = "Northern Region";
    n1 = AddUnit(north, "N1", 20000);
    n2 = AddUnit(north, "N2", 30000);
    south = AddUnit(root, "South", 950000);
    // AddUnit leaves the issue table empty, so leaves and aggregates are filled here together. A
    // unit that a test adds later starts without these entries.
    for (TPoliticalUnit* unit : {root, north, n1, n2, south}) {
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
    struct PartyRow {
        const char* id;
        const char* noun;
        const char* abbreviation;
    };
    for (const PartyRow& row : {PartyRow{"blue", "Blue", "BLU"}, PartyRow{"red", "Red", "RED"}}) {
        auto party = std::make_unique<TParty>(&game);
        party->id = row.id;
        party->name = std::string(row.noun) + " Party";
        party->nameNoun = row.noun;
        party->abbreviation = row.abbreviation;
        // Kept because the move empties the local owner before the index can be stored.
        TParty* added = party.get();
        added->index = game.parties->AddParty(std::move(party));
    }
    blue = game.parties->GetParty(0);
    red = game.parties->GetParty(1);
    // NewCandidate is used instead of AddCandidate, which would build Ann's relations while she is
    // the sole player.
    ann = NewCandidate(blue, "Ann", "Able");
    cy = NewCandidate(blue, "Cy", "Cole");
    bob = NewCandidate(red, "Bob", "Baker");
    // Relations list the players there are, so they come once all three play.
    for (TLeader* leader : {ann, cy, bob}) GiveRelations(leader);
    game.currentPlayer = game.getPlayer(0);

    // The second text argument is empty and the fourth is the party's id, which GeneralEntry later
    // searches by.
    for (TPoliticalUnit* leaf : {n1, n2, south}) {
        auto general = std::make_unique<TElectionEvent>(leaf, TRaceType::General);
        general->seats->seatTotal = 1;
        general->seats->method = TSeatMethod::FirstPastThePost;
        general->date = 100;
        for (TParty* party : {blue, red})
            general->ballot->AddEntry(party, "", true, party->id, "1", "", "", "", "", "");
        leaf->AddRace(std::move(general));
    }
    // South gets no primary, so PrimaryEntry has nothing to find there. N1 votes at 10 and N2 at
    // 20, both ahead of the general race at 100.
    for (TPoliticalUnit* leaf : {n1, n2}) {
        auto primary = std::make_unique<TElectionEvent>(leaf, TRaceType::Primary);
        primary->party = blue;
        primary->closed = 1;
        primary->seats->seatTotal = 1;
        primary->date = leaf == n1 ? 10 : 20;
        for (TLeader* leader : {ann, cy})
            primary->ballot->AddEntry(blue, leader->name, true, leader->name, "1", "", "", "", "", "");
        leaf->AddRace(std::move(primary));
    }
    // As the race reader does: aggregates shape their races from their sub-units, bottom up.
    north->BuildAggregateRaces();
    root->BuildAggregateRaces();
    // Gives the three candidates a momentum of zero in the aggregates as well as the leaves.
    for (TPoliticalUnit* unit : {root, north, n1, n2, south})
        for (TLeader* leader : {ann, cy, bob}) unit->issues->SetLocalMomentum(leader, 0.0);
    // Sends 60 percent of Red's flow to Blue; Blue has no flow of its own.
    game.ReadVoterFlows(R"(<preference_voting><parties>
        <party id="red"><voter_flow><party id="blue" percentage="60"/></voter_flow></party>
    </parties></preference_voting>)");
}

// Turns a leaf's general race into a proportional one, then rebuilds the races of the units above
// it, which were shaped from the old seats. The walk goes upwards, so for N1 North is rebuilt
// before the root that depends on it. The leaf must already have a general race.
void TTestWorld::MakeProportional(TPoliticalUnit* leaf, int seats, double threshold)
{
    TSeats& result = *General(leaf)->seats;
    result.method = TSeatMethod::Proportional;
    result.seatTotal = seats;
    result.threshold = threshold;
    for (TPoliticalUnit* unit = leaf->parent; unit; unit = unit->parent) unit->BuildAggregateRaces();
}

// The new unit gets no issues, races or kind; the caller sets what it needs.
TPoliticalUnit* TTestWorld::AddUnit(TPoliticalUnit* parent, const std::string& name, double population)
{
    auto unit = std::make_unique<TPoliticalUnit>(&game, name, parent);
    unit->description->name = name;
    unit->description->population = population;
    return parent->AddSubUnit(std::move(unit));
}

// The newcomer's relations cover the players present now, itself included. Relations of earlier
// candidates are not rebuilt, and existing ballots gain no entry.
TLeader* TTestWorld::AddCandidate(TParty* party, const std::string& first, const std::string& last)
{
    TLeader* added = NewCandidate(party, first, last);
    GiveRelations(added);
    return added;
}

// Ownership runs from the game to the player to the leader, with plain pointers from the leader
// and the party. Relations stay unset, which lets the constructor create several candidates before
// building them.
TLeader* TTestWorld::NewCandidate(TParty* party, const std::string& first, const std::string& last)
{
    auto player = std::make_unique<TPlayer>(&game, 0, 0, 5, TDifficulty::Medium, 1, game.issues);
    player->index = game.GetPlayerCount();
    auto leader = std::make_unique<TLeader>(root, game.issues, 0);
    leader->firstname = first;
    leader->lastname = last;
    leader->name = first + " " + last;
    leader->party = party;
    leader->player = player.get();
    for (const auto& issue : game.issues) {
        auto plank = std::make_unique<TIssue>();
        plank->Assign(*issue);
        // The plank's 4 equals the units' starting position value of 4.0, so a candidate begins
        // level with the units on each issue.
        plank->position = 4;
        leader->AddPlatformIssue(std::move(plank));
    }
    // The party's pointer is taken while the local owner still holds the leader; after the next
    // line it would be null.
    party->candidates.push_back(leader.get());
    player->candidate = std::move(leader);
    game.players.push_back(std::move(player));
    return game.players.back()->candidate.get();
}

// Replaces relations the leader already had, so entries made earlier, such as those from AddPIPs,
// are lost.
void TTestWorld::GiveRelations(TLeader* leader)
{
    std::vector<TPlayer*> players;
    for (const auto& player : game.players) players.push_back(player.get());
    leader->relations = std::make_unique<TRelations>(leader, players);
}

// A null party means the candidate's own. Giving another places the candidate's supporters in that
// party's electorate. Call UpdateTotals after the last block.
TPerson* TTestWorld::AddBlock(TPoliticalUnit* leaf, TLeader* candidate, int kind, double size, TParty* party)
{
    auto block = std::make_unique<TPerson>();
    block->candidate = candidate;
    block->party = party ? party : candidate->party;
    block->kind = static_cast<TVoteColumn>(kind);
    block->size = size;
    TPerson* added = block.get();
    leaf->people->AddPerson(std::move(block));
    return added;
}

// Adds 1500 voters to a leaf, 1000 for Blue's two candidates and 500 for Bob. A second call
// appends further blocks, doubling these numbers.
void TTestWorld::AddStandardVoters()
{
    for (TPoliticalUnit* leaf : {n1, n2, south}) {
        for (TLeader* leader : {ann, cy, bob}) {
            AddBlock(leaf, leader, 0, 300);
            AddBlock(leaf, leader, 1, 100);
            AddBlock(leaf, leader, 2, 100);
        }
    }
    UpdateTotals();
}

void TTestWorld::UpdateTotals()
{
    for (TPoliticalUnit* leaf : {n1, n2, south}) leaf->people->UpdateTotal();
}

// Both directions of a pair get the same value, so the distance does not depend on which leader is
// asked.
void TTestWorld::SetDistances(double annCy, double annBob, double cyBob)
{
    ann->SetPlatformDistance(cy, annCy);
    ann->SetPlatformDistance(bob, annBob);
    cy->SetPlatformDistance(ann, annCy);
    cy->SetPlatformDistance(bob, cyBob);
    bob->SetPlatformDistance(ann, annBob);
    bob->SetPlatformDistance(cy, cyBob);
}

void TTestWorld::SetMomentum(TPoliticalUnit* leaf, double annMomentum, double cyMomentum, double bobMomentum)
{
    leaf->issues->SetLocalMomentum(ann, annMomentum);
    leaf->issues->SetLocalMomentum(cy, cyMomentum);
    leaf->issues->SetLocalMomentum(bob, bobMomentum);
}

// The issue goes into this region's table alone, not into the game's list or the platforms, and
// its index is not set here. Leaders left out of the list get no momentum entry from this call.
TIssue* TTestWorld::AddRegionalIssue(TPoliticalUnit* region, const std::string& id, TIssueType type, double level,
                                     double centre, std::initializer_list<TLeader*> leaders)
{
    auto entry = std::make_unique<TIssue>();
    entry->id = id;
    entry->name = id;
    entry->type = type;
    entry->weight = level;
    entry->positionValue = centre;
    entry->levelProgress = 0.0;
    for (TLeader* leader : leaders) entry->SetOrAddLeaderMomentum(leader, 0.0);
    TIssue* added = entry.get();
    region->issues->AddIssue(std::move(entry));
    return added;
}

std::vector<std::string> TTestWorld::SummaryLines(const TPlayer* player)
{
    std::vector<std::string> lines;
    for (int k = 0; k < player->dailySummary.Count(); ++k) lines.push_back(player->dailySummary[k]);
    return lines;
}

void TTestWorld::GiveSchedules()
{
    // Leaders that already have a schedule keep it, so calling this again after adding a candidate
    // fills just the gap.
    for (const auto& player : game.players)
        if (!player->candidate->schedule) player->candidate->schedule = std::make_unique<TActivities>(player.get());
}

// An earlier running mate is replaced, which makes pointers to it invalid. The surname in the id
// keeps mates apart: Ann's is "Vic Vance Able".
TViceLeader* TTestWorld::AddRunningMate(TLeader* candidate)
{
    TPlayer* player = candidate->player;
    auto vice = std::make_unique<TViceLeader>();
    vice->id = "Vic Vance " + candidate->lastname;
    vice->lastname = "Vance";
    vice->player = player;
    vice->schedule = std::make_unique<TActivities>(player);
    player->runningMate = std::move(vice);
    return player->runningMate.get();
}

// Earlier boxes stay in the history, which owns them; the current box is a plain pointer to the
// newest.
TNewsBox* TTestWorld::OpenNewsBox()
{
    game.newsHistory.push_back(std::make_unique<TNewsBox>(&game));
    game.currentNewsBox = game.newsHistory.back().get();
    return game.currentNewsBox;
}

// Gives an empty list both when no box is open and when the open one has no stories.
std::vector<std::string> TTestWorld::Headlines() const
{
    std::vector<std::string> headlines;
    if (game.currentNewsBox)
        for (int k = 0; k < game.currentNewsBox->Count(); ++k)
            headlines.push_back(game.currentNewsBox->GetStory(k)->headline);
    return headlines;
}

// Sets the dates first, then adds what the constructor left out: a news box, schedules, the
// leaders' own PIPs, and conventions. Election day falls 19 days after the start. The races keep
// their constructor dates of 10, 20 and 100.
void TTestWorld::GiveCampaign()
{
    game.settings.startDate = EncodeDate(2031, 9, 1);
    game.currentDate = game.settings.startDate;
    game.settings.generalElectionStart = game.settings.startDate;
    game.settings.electionDay = EncodeDate(2031, 9, 20);
    OpenNewsBox();
    GiveSchedules();
    for (TLeader* leader : {ann, cy, bob}) {
        leader->relations->AddPIPs(leader, 0);
        // No plank has moved yet today.
        for (const auto& plank : leader->platform) plank->startingPosition = plank->position;
    }
    for (TParty* party : {blue, red}) party->SetConvention(std::make_unique<TConvention>());
    // Red has Bob as its sole candidate, while Ann and Cy still compete for Blue, so Blue is not
    // marked.
    red->nominationSettled = true;
}

TOnBallot* TTestWorld::GeneralEntry(TPoliticalUnit* leaf, TParty* party)
{
    return General(leaf)->ballot->FindEntry(party->id);
}

// Null is a normal result here: South holds no primary, and Red has none in any leaf, so Bob
// yields null everywhere. Entries are searched by full name, as the constructor entered them.
TOnBallot* TTestWorld::PrimaryEntry(TPoliticalUnit* leaf, TLeader* candidate)
{
    TElectionEvent* primary = leaf->FindRace(candidate->party);
    return primary ? primary->ballot->FindEntry(candidate->name) : nullptr;
}

// Existing units and platforms do not receive the new issue. A unit needs its own entry before
// SetRegionalIssue can be used on it.
TIssue* TTestWorld::AddGameIssue(const std::string& id, TIssueType type)
{
    auto issue = std::make_unique<TIssue>();
    issue->id = id;
    issue->name = id;
    issue->type = type;
    issue->index = game.GetIssueCount();
    game.issues.push_back(std::move(issue));
    return game.issues.back().get();
}

// Changes an entry the unit must already hold, where AddRegionalIssue appends a new one. Momentum
// is reset to zero for the listed leaders; others keep what they had.
TIssue* TTestWorld::SetRegionalIssue(TPoliticalUnit* unit, const std::string& id, double level, double centre,
                                     std::initializer_list<TLeader*> leaders)
{
    TIssue* entry = unit->issues->FindIssue(id);
    entry->weight = level;
    entry->positionValue = centre;
    entry->levelProgress = 0.0;
    for (TLeader* leader : leaders) entry->SetOrAddLeaderMomentum(leader, 0.0);
    return entry;
}
