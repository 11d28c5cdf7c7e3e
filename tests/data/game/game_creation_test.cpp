/** @file A new game from the minimal scenario: what each reader makes of it. */
#include <filesystem>

#include <gtest/gtest.h>

#include "data/activities/ad_types.h"
#include "data/activities/convention.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/scenario_events.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "platform/date_time.h"
#include "support/scenario_folder.h"

namespace {

// Each test gets a freshly written scenario folder and a game built from it, so a test may delete
// a file or alter an issue without affecting the next one. The sink gathers reported messages,
// which lets the tests check for errors as well as for results.
class GameCreation : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use game without a
    // null check of their own. Any reported message also counts as a failure, even when a game was
    // made.
    void SetUp() override
    {
        game = scenario.Create();
        // The text after << is evaluated only on failure. Since a null game could come without a
        // message, the empty check must stand before front().
        ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);
        EXPECT_TRUE(sink->messages.empty()) << sink->messages.front().text;
    }

    // The three finders return plain pointers into the game, valid only as long as it lives. Many
    // checks dereference the result at once, so a misspelt name crashes the test rather than
    // failing it neatly.
    TPoliticalUnit* Unit(const std::string& name) const { return game->root->FindUnit(name); }
    TPlayer* Player(const std::string& name) const { return game->FindPlayerByLeaderName(name); }
    TParty* Party(const std::string& id) const { return game->parties->FindByName(id); }

    // Members are built in this order and destroyed in reverse. The sink is therefore in place
    // before anything can report to it, and the game goes before the folder and the sink do.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::unique_ptr<TGameXml> game;
};

TEST_F(GameCreation, CountsAfterConstruction)
{
    // ASSERT rather than EXPECT, because the next lines dereference parties 0 and 1 and must not
    // run with fewer.
    ASSERT_EQ(game->parties->GetCount(), 2);  // XX has no leaders selected
    EXPECT_EQ(game->parties->GetParty(0)->id, "UP");
    EXPECT_EQ(game->parties->GetParty(1)->id, "RA");
    EXPECT_EQ(game->parties->GetParty(1)->index, 1);
    EXPECT_EQ(game->parties->pictures.size(), 2u);

    ASSERT_EQ(game->GetPlayerCount(), 2);
    EXPECT_EQ(game->getPlayer(0)->candidate->name, "Anna Vale");
    EXPECT_EQ(game->getPlayer(0)->controller, TController::Human);
    EXPECT_EQ(game->getPlayer(1)->candidate->name, "Tomas Reed");
    EXPECT_EQ(game->getPlayer(1)->controller, TController::Computer);
    EXPECT_EQ(game->getPlayer(1)->index, 1);
    // An index on either side of the valid range 0 to 1 gives null instead of an error.
    EXPECT_EQ(game->getPlayer(-1), nullptr);
    EXPECT_EQ(game->getPlayer(2), nullptr);
    // The lookup minds upper and lower case: "Anna Vale" is found elsewhere in these tests, "anna
    // vale" is not.
    EXPECT_EQ(game->FindPlayerByLeaderName("anna vale"), nullptr);
    EXPECT_EQ(game->currentPlayer, game->getPlayer(0));

    EXPECT_EQ(game->root->kind, TUnitKind::Aggregate);
    EXPECT_EQ(Unit("Westmark")->kind, TUnitKind::Aggregate);
    EXPECT_EQ(Unit("Westmark")->GetSubUnitCount(), 2);
    EXPECT_EQ(Unit("Eastmark")->kind, TUnitKind::Fundamental);
    // The leaves are Westmark North, Westmark South and Eastmark. Westmark itself is an aggregate
    // and is not counted.
    EXPECT_EQ(game->root->GetLeafUnitCount(), 3);
    EXPECT_DOUBLE_EQ(Unit("Westmark")->description->population, 420000);
    EXPECT_DOUBLE_EQ(Unit("Westmark")->description->eligibleVoters, 310000);
    // The nation's totals exceed Westmark's by Eastmark's share: 435000 - 420000 leaves 15000
    // people, and 320000 - 310000 leaves the 10000 eligible voters that the voter block test
    // relies on.
    EXPECT_DOUBLE_EQ(game->root->description->population, 435000);
    EXPECT_DOUBLE_EQ(game->root->description->eligibleVoters, 320000);
    EXPECT_EQ(Unit("Westmark")->description->capital, "Kell");
    EXPECT_EQ(Unit("Westmark North")->description->capital, "Kell");
    EXPECT_EQ(Unit("Eastmark")->description->capital, "Port Ansel");
    EXPECT_EQ(Unit("Westmark South")->description->GetPointCount(), 1);

    // Without primaries only the general race of Westmark North is made, dated election day.
    ASSERT_EQ(Unit("Westmark North")->GetRaceCount(), 1);
    EXPECT_EQ(Unit("Westmark North")->GetRace(0)->date, game->settings.electionDay);
    EXPECT_EQ(Unit("Westmark North")->GetRace(0)->incumbentParty, "UP");
    EXPECT_EQ(game->root->GetRaceCount(), 2);  // an FPP and a PR general race built from below

    EXPECT_EQ(game->GetIssueCount(), 3);
    EXPECT_EQ(game->crusaders.size(), 3u);
    EXPECT_EQ(game->endorsers->GetCount(), 2);
    EXPECT_EQ(game->adTypes->Count(), 2);
    EXPECT_EQ(game->leaderDebates.size(), 1u);
    EXPECT_EQ(game->viceLeaderDebates.size(), 1u);
    EXPECT_NE(game->GetViceLeaderDebate(0), nullptr);
    // One leader debate exists, at index 0, so index 1 is just past the end and gives null.
    EXPECT_EQ(game->GetLeaderDebate(1), nullptr);
    EXPECT_TRUE(game->settings.frenchDebate);
    ASSERT_EQ(game->interviewers.size(), 1u);
    EXPECT_EQ(game->interviewers[0]->visibility, 1);
    EXPECT_EQ(game->interviewers[0]->contentiousness, 2);
    EXPECT_EQ(game->settings.debateEnergyPoints, 2);

    ASSERT_EQ(game->GetNewsBoxCount(), 1);
    // The current box is the one already in the list, while the pending box is a separate object.
    // Code that fills one must not expect the other to change.
    EXPECT_EQ(game->GetNewsBox(0), game->currentNewsBox);
    EXPECT_NE(game->pendingNewsBox.get(), game->currentNewsBox);
    EXPECT_TRUE(game->complete);
    // The index is still -1 although currentPlayer already points at player 0, so in a new game
    // neither can be worked out from the other.
    EXPECT_EQ(game->currentPlayerIndex, -1);
    EXPECT_NE(game->scenarioData, nullptr);
    EXPECT_EQ(game->integerArray->getSize(), 64);
}

TEST_F(GameCreation, SettingsAsTheFileWritesThem)
{
    EXPECT_EQ(game->settings.scenarioName, "Norland 2031");
    // The game keeps the folder with a slash at the end, so file names can be appended to it
    // directly.
    EXPECT_EQ(game->scenarioFolder, scenario.folder + "/");
    EXPECT_EQ(game->settings.seatWordAbbreviation, "S");
    EXPECT_DOUBLE_EQ(game->settings.moneyCoefficient, 0.0);  // "1.5" is no whole number
    EXPECT_DOUBLE_EQ(game->settings.fundraisingCoefficient, 2.0);
    // Unlike the money coefficient above, this one keeps its fraction.
    EXPECT_DOUBLE_EQ(game->interPartyCoefficient, 0.8);
    EXPECT_DOUBLE_EQ(game->intraPartyCoefficient, 1.0);
    EXPECT_EQ(game->settings.pollWeekday, 5);
    EXPECT_FALSE(game->settings.preferences);
    EXPECT_TRUE(game->settings.showSeatSwing);
    EXPECT_EQ(game->settings.pacStatus, TPacStatus::On);
    EXPECT_DOUBLE_EQ(game->settings.spyCaughtChancePerDay, 2.5);
    EXPECT_EQ(game->settings.politicalNames.appointedBy, "Speaker");
    EXPECT_EQ(game->economy->GetTargetCount(), 2);
    EXPECT_EQ(game->economy->GetTarget(1)->speed, 2);  // an unknown speed reads as normal
    EXPECT_EQ(game->economy->value, 3);
    // Dates are compared as encoded day values. The campaign runs from 1 September to 13 October,
    // which is 42 days, or 42 rounds at one day per round.
    EXPECT_EQ(game->settings.startDate, EncodeDate(2031, 9, 1));
    EXPECT_EQ(game->settings.generalElectionStart, game->settings.startDate);
    EXPECT_EQ(game->settings.electionDay, EncodeDate(2031, 10, 13));
    // The clock starts on the first campaign day, which here is also the first day of the general
    // election campaign.
    EXPECT_EQ(game->currentDate, game->settings.startDate);
    EXPECT_EQ(game->daysPerRound, 1);
    EXPECT_DOUBLE_EQ(game->settings.targetingCostPerTurn, 1000.0);
    EXPECT_EQ(game->settings.momentumForMediumMo, 5);
    EXPECT_TRUE(game->settings.coalitionOffersOn);
    EXPECT_TRUE(game->settings.endorsementOffersOn);
    EXPECT_FALSE(game->settings.nonAggressionOffersOn);
    // Voter flow depends on direction: RA to UP is 25.5, while UP to RA is 30.0, as the next test
    // checks.
    EXPECT_DOUBLE_EQ(game->GetVoterFlow("RA", "UP"), 25.5);
}

TEST_F(GameCreation, PreferenceVotingThatCannotBeReadIsReportedAndTheGameGoesOn)
{
    // The file was already read once in SetUp. Removing it now makes only the second, direct read
    // fail, after the game has good values to lose.
    std::filesystem::remove(scenario.folder + "/preference_voting.xml");
    game->ReadPreferenceVoting();
    // Exactly one message is expected, which works because SetUp has checked that the sink was
    // empty beforehand.
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].text, "Error reading preference_voting.xml");
    EXPECT_EQ(sink->messages[0].caption, "Error");
    // A failed read must leave the earlier flows alone. Clearing them before the file is known to
    // be readable would break this.
    EXPECT_DOUBLE_EQ(game->GetVoterFlow("UP", "RA"), 30.0);  // read when the game was made
}

TEST_F(GameCreation, IssueCentresWithShiftAndInherit)
{
    // Westmark's shift takes one step off the nation's centre: Taxes goes from 4 to 3 and Health
    // from 3 to 2. Westmark North then inherits the shifted 3 for Taxes, not the nation's 4. The
    // weights given for Norland and Westmark are not compared.
    struct Case { const char* unit; const char* issue; double centre; double weight; } cases[] = {
        {"Norland", "Taxes", 4, 3},       {"Norland", "Health", 3, 3},
        {"Westmark", "Taxes", 3, 3},      {"Westmark", "Health", 2, 3},  // shifted left from the nation
        {"Westmark North", "Taxes", 3, 1},  // Inherit: the parent's centre, its own weight word
        {"Westmark North", "Health", 6, 3},
        {"Westmark South", "Taxes", 3, 3}, {"Eastmark", "Health", 3, 3},
        {"Eastmark", "leadership", 5, 2},
    };
    for (const auto& c : cases) {
        // Puts the unit and issue into any failure message, since the cases all share the same
        // check lines.
        SCOPED_TRACE(std::string(c.unit) + " " + c.issue);
        const TIssue* issue = Unit(c.unit)->issues->FindIssue(c.issue);
        ASSERT_NE(issue, nullptr);
        EXPECT_DOUBLE_EQ(issue->positionValue, c.centre);
        // The regions' weights are the leaves' population-weighted means.
        if (std::string(c.unit) != "Norland" && std::string(c.unit) != "Westmark") {
            EXPECT_DOUBLE_EQ(issue->weight, c.weight);
        }
    }
    // A unit's issue and the game's own issue of the same name are separate objects: leadership
    // has 4 positions in Eastmark but 7 in the game's list.
    EXPECT_EQ(Unit("Eastmark")->issues->FindIssue("leadership")->GetPositionCount(), 4);
    EXPECT_EQ(game->FindIssue("leadership")->GetPositionCount(), 7);
    EXPECT_TRUE(game->FindIssue("leadership")->locked);
    EXPECT_EQ(game->FindIssue("Taxes")->GetPositionCount(), 2);
    // A position record carries its own number, which differs from its index: the record at index
    // 0 is number 6.
    EXPECT_EQ(game->FindIssue("Taxes")->GetPositionRecord(0)->number, 6);
    EXPECT_FALSE(game->FindIssue("Taxes")->scandalsApply);
    EXPECT_TRUE(game->FindIssue("Health")->scandalsApply);
    // The game's list also has its own weight, 2 for Health, where Westmark North weighs the same
    // issue at 3.
    EXPECT_DOUBLE_EQ(game->FindIssue("Health")->weight, 2.0);
}

// Every unit's issues hold the same position records: one list between them, until one is written.
TEST_F(GameCreation, TheUnitsShareEachIssuesPositionRecordsUntilOneIsWritten)
{
    for (const char* id : {"Taxes", "leadership"}) {
        SCOPED_TRACE(id);
        // The nation is const, so the test can only read it. The write through east is then the
        // one thing that can end the sharing.
        const TIssue* nation = game->root->issues->FindIssue(id);
        TIssue* east = Unit("Eastmark")->issues->FindIssue(id);
        ASSERT_NE(nation, nullptr);
        ASSERT_NE(east, nullptr);
        ASSERT_GT(nation->GetPositionCount(), 0);
        EXPECT_TRUE(east->positions.Shares(nation->positions));
        // This has to be a copy of the text. A reference would follow any change to the nation's
        // record and the later comparison could never fail.
        const std::string before = nation->GetPositionRecord(0)->description;
        // This write must first give Eastmark a list of its own. Without that step the new text
        // would show up in the nation and in the other units sharing the records.
        east->GetPositionRecord(0)->description = "written in one unit";
        EXPECT_FALSE(east->positions.Shares(nation->positions));
        EXPECT_EQ(nation->GetPositionRecord(0)->description, before);
        // The split copies the whole list, not just the written record, so both units still have
        // the same number of positions.
        EXPECT_EQ(east->GetPositionCount(), nation->GetPositionCount());
    }
}

TEST_F(GameCreation, VoterBlocksFromThePercentages)
{
    // 10,000 eligible voters, total 40, committed 50, leaning 30, undecided 20.
    struct Case { const char* unit; double undecided, leaning, committed, alienated; } cases[] = {
        {"Eastmark", 720, 1080, 1800, 400},        // alienated 10
        {"Westmark South", 640, 960, 1600, 800},   // alienated -1: the universal 20
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const TPeople& people = *Unit(c.unit)->people;
        // Guards the direct indexing of blocks 0 to 3 below.
        ASSERT_GE(people.GetPersonCount(), 4);
        const double expected[] = {c.undecided, c.leaning, c.committed, c.alienated};
        // The order matters: a candidate's four blocks stand next to each other in this sequence,
        // and the first candidate's blocks come first.
        const int kinds[] = {vcUndecided, vcLeaning, vcCommitted, vcAlienated};
        for (int k = 0; k < 4; ++k) {
            const TPerson& block = *people.blocks[static_cast<std::size_t>(k)];
            EXPECT_EQ(block.candidate, Player("Anna Vale")->candidate.get());
            EXPECT_EQ(block.kind, kinds[k]);
            // The sizes come from multiplied percentages, so a tiny rounding error is allowed.
            EXPECT_NEAR(block.size, expected[k], 1e-6);
        }
        EXPECT_DOUBLE_EQ(people.eligibleVoters, 10000);
    }
    // Two candidates with four blocks each make 8. A third party in the game would make it 12.
    EXPECT_EQ(Unit("Westmark South")->people->GetPersonCount(), 8);  // XX is not in the game
}

TEST_F(GameCreation, BallotsWithDefaults)
{
    const TElectionEvent& east = *Unit("Eastmark")->GetRace(0);
    EXPECT_FALSE(east.offYear);  // only "true" exactly
    EXPECT_EQ(east.seats->method, TSeatMethod::Proportional);
    EXPECT_EQ(east.seats->seatTotal, 3);
    EXPECT_DOUBLE_EQ(east.seats->threshold, 5.0);
    // A party that is off the ballot still has an entry, so entry 0 is UP's and entry 1 is RA's
    // even though only UP stands here.
    ASSERT_EQ(east.ballot->GetEntryCount(), 2);
    const TOnBallot& up = *east.ballot->GetEntry(0);
    EXPECT_TRUE(up.onBallot);
    // An entry on the ballot without a candidate name gets "unknown" and a strength of 1, whereas
    // the off-ballot entry below gets an empty label and 0.
    EXPECT_EQ(up.candidateLabel, "unknown");
    EXPECT_EQ(up.strength, 1);
    EXPECT_EQ(up.fundraising, 1);
    EXPECT_DOUBLE_EQ(up.candidateFunds, 0);
    EXPECT_EQ(up.position, "");
    // Eastmark falls back to 10 required points, while Westmark South, checked at the end, has 7.
    EXPECT_EQ(up.pointsRequired, 10);
    const TOnBallot& ra = *east.ballot->GetEntry(1);
    EXPECT_EQ(ra.party, Party("RA"));
    EXPECT_FALSE(ra.onBallot);
    EXPECT_EQ(ra.candidateLabel, "");
    EXPECT_EQ(ra.strength, 0);

    const TElectionEvent& north = *Unit("Westmark North")->GetRace(0);
    EXPECT_EQ(north.ballot->GetEntry(1)->strength, 2);
    EXPECT_EQ(north.ballot->GetEntry(1)->candidateLabel, "Tomas Reed");
    EXPECT_EQ(Unit("Westmark South")->GetRace(0)->ballot->GetEntry(0)->pointsRequired, 7);
}

TEST_F(GameCreation, PartiesAndPlatforms)
{
    const TParty& up = *Party("UP");
    const TParty& ra = *Party("RA");
    EXPECT_EQ(up.lightColour, 44);  // red 300 keeps its low byte
    // Red sits in the lowest byte, green in the next and blue in the third, so 90, 90, 220 must be
    // combined in this order.
    EXPECT_EQ(up.mediumColour, 90 + 90 * 256 + 220 * 65536);
    EXPECT_FALSE(up.inDebates);
    EXPECT_TRUE(ra.inDebates);
    EXPECT_TRUE(up.national);
    EXPECT_FALSE(ra.national);
    ASSERT_EQ(ra.regionalUnits.size(), 2u);
    EXPECT_EQ(ra.regionalUnits[0], Unit("Westmark"));
    EXPECT_EQ(up.highscore_bonus_if_accept, 3);
    EXPECT_DOUBLE_EQ(ra.blockGrant, 600000);
    EXPECT_TRUE(up.nominationSettled);
    // The convention object exists even with the nomination settled. A start date of 0, not a null
    // pointer, shows that none is scheduled.
    ASSERT_NE(up.convention, nullptr);
    EXPECT_EQ(up.convention->startDate, 0);
    ASSERT_EQ(up.GetIssueCount(), 3);
    EXPECT_DOUBLE_EQ(up.FindIssue("leadership")->positionValue, 5.0);
    EXPECT_EQ(up.FindIssue("leadership")->GetPositionCount(), 4);
    EXPECT_DOUBLE_EQ(up.FindIssue("Health")->positionValue, 3.0);  // nested below the platform
    // The platform issue carries the same weight as the nation's issue, so voters and party rate
    // Taxes alike.
    EXPECT_DOUBLE_EQ(up.FindIssue("Taxes")->weight, game->root->issues->FindIssue("Taxes")->weight);
    EXPECT_EQ(ra.GetIssueCount(), 1);  // an empty platform still holds the attribute issue
    EXPECT_EQ(up.picture.width(), 101);
}

TEST_F(GameCreation, CandidatesPlayersAndVicLeaders)
{
    const TLeader& anna = *Player("Anna Vale")->candidate;
    const TLeader& tomas = *Player("Tomas Reed")->candidate;
    EXPECT_DOUBLE_EQ(anna.funds, 500000);
    EXPECT_TRUE(anna.mayFundraise);
    EXPECT_DOUBLE_EQ(tomas.funds, 600000);  // the block grant beats the party's funds
    EXPECT_FALSE(tomas.mayFundraise);
    EXPECT_EQ(anna.sex, 1);
    EXPECT_DOUBLE_EQ(anna.spin_strength, 4);  // the general attribute
    EXPECT_DOUBLE_EQ(anna.pacAmount, 7);
    EXPECT_EQ(anna.location, "Eastmark");
    EXPECT_EQ(anna.party, Party("UP"));
    // The schedule belongs to the player, not to the leader who holds it.
    EXPECT_EQ(anna.schedule->owner, Player("Anna Vale"));

    // The game's leadership issue is locked, and a platform can lift that for one candidate.
    // Anna's is open at 5, while Tomas keeps the lock.
    EXPECT_FALSE(anna.FindPlatformIssue("leadership")->locked);  // locked="false"
    EXPECT_EQ(anna.FindPlatformIssue("leadership")->position, 5);
    EXPECT_TRUE(tomas.FindPlatformIssue("leadership")->locked);
    EXPECT_EQ(tomas.FindPlatformIssue("leadership")->position, 2);  // his leadership
    EXPECT_EQ(tomas.FindPlatformIssue("Taxes")->position, 6);
    // At the start the current and starting positions agree, so later shifts can be measured from
    // here.
    EXPECT_EQ(tomas.FindPlatformIssue("Taxes")->startingPosition, 6);

    const TPlayer& annaPlayer = *Player("Anna Vale");
    ASSERT_EQ(annaPlayer.GetGoalCount(), 3);
    EXPECT_EQ(annaPlayer.GetGoal(1).kind, TGoalKind::Seats);
    // The limit is kept as text, so a goal without one is an empty string rather than 0.
    EXPECT_EQ(annaPlayer.GetGoal(1).out_of, "3");
    EXPECT_EQ(annaPlayer.GetGoal(2).out_of, "");
    // Credits are a plain list with one entry per credit, so two for the same ad type appear as
    // the same id twice.
    EXPECT_EQ(annaPlayer.adCredits, (std::vector<std::string>{"TV", "TV"}));
    EXPECT_TRUE(Player("Tomas Reed")->adCredits.empty());

    ASSERT_NE(annaPlayer.runningMate, nullptr);
    EXPECT_EQ(annaPlayer.runningMate->id, "Mira Holt");
    // The running mate points back to the very player that holds it, so the link must be set on
    // both sides.
    EXPECT_EQ(annaPlayer.runningMate->player, &annaPlayer);
    EXPECT_EQ(Player("Tomas Reed")->runningMate->debating, 5);  // empty text: the general attribute
    // The "off" leader became the pool's vice-leader candidate.
    ASSERT_EQ(Party("UP")->viceLeaders.size(), 1u);
    EXPECT_EQ(Party("UP")->viceLeaders[0]->id, "Ben Ortiz");
    EXPECT_EQ(Party("UP")->viceLeaders[0]->debating, 5);

    EXPECT_EQ(anna.relations->GetPIPs(&anna), 5);
    const int relation = anna.relations->GetRelation(Player("Tomas Reed"));
    // Only the lower bound is fixed. The value is read once and then compared from the other side,
    // which proves that both candidates hold the same relation.
    EXPECT_GE(relation, 88);  // the leader pair's VERY GOOD overrides the parties' BAD
    EXPECT_EQ(tomas.relations->GetRelation(Player("Anna Vale")), relation);
    EXPECT_TRUE(anna.relations->IsInCoalition(Player("Tomas Reed")));
    EXPECT_TRUE(tomas.relations->IsWorkableMinority(Player("Anna Vale")));

    ASSERT_EQ(game->crusaders.size(), 3u);
    EXPECT_EQ(game->crusaders[0]->name, "Lee Park");
    EXPECT_EQ(game->crusaders[0]->owner, "Anna Vale");
    EXPECT_EQ(game->crusaders[0]->turnsToMake, 2);
    EXPECT_EQ(game->crusaders[1]->turnsToMake, 5);
    EXPECT_EQ(game->crusaders[1]->homeUnit, game->root.get());
    // An empty owner marks a surrogate who belongs to no candidate, so code looking up the owner
    // by name must allow for it.
    EXPECT_EQ(game->crusaders[2]->owner, "");  // an endorser's surrogate
}

TEST_F(GameCreation, EndorsersAndStances)
{
    const TEndorser& guild = *game->endorsers->FindById("Farmers Guild");
    // Only Westmark is listed as affected, yet momentum is tracked for the units below it too,
    // which is why the two counts are 1 and 3.
    EXPECT_EQ(guild.unitsAffected.Count(), 1);
    EXPECT_EQ(guild.momentum.Count, 3);  // Westmark and its two leaves
    EXPECT_FALSE(guild.national);
    EXPECT_EQ(guild.totalFootsoldiers, 9);
    // The pointer leads to the nation's issue under root, not to the issue of that name in the
    // game's own list.
    EXPECT_EQ(guild.issue, game->root->issues->FindIssue("Taxes"));
    EXPECT_EQ(game->endorsers->FindById("Harbour Union"), nullptr);  // ended before the campaign
    const TEndorser& nurses = *game->endorsers->FindById("Nurses");
    EXPECT_TRUE(nurses.national);
    EXPECT_TRUE(nurses.crusader);
    EXPECT_TRUE(nurses.hasEndDate);

    // Progress is kept per player for each endorser, so the same guild stands at 25 for Tomas and
    // at 0 for Anna.
    EXPECT_EQ(Player("Tomas Reed")->endorserOffers->GetProgress(&guild), 25);
    EXPECT_EQ(Player("Anna Vale")->endorserOffers->GetProgress(&guild), 0);  // ZERO overrides DECIDED
    // Each player starts with the first three issues in list order as themes, aimed at the
    // player's own candidacy. This needs at least three issues in the game.
    for (const auto& player : game->players)
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(player->themes->GetSlotIssue(slot), game->GetIssue(slot));
            EXPECT_EQ(player->themes->GetSlotWho(slot), player.get());
        }
}

TEST_F(GameCreation, EventsAndAds)
{
    EXPECT_TRUE(game->settings.randomEventsOn);
    EXPECT_EQ(game->events->SimpleEventCount(), 1);  // Taxes has no headlines
    ASSERT_EQ(game->events->ScriptedEventCount(), 2);
    const TScenarioEvent& strike = *game->events->GetScriptedEvent(0);
    ASSERT_EQ(strike.ConditionCount(), 2);
    EXPECT_EQ(strike.GetCondition(0)->type, 2);
    EXPECT_EQ(strike.GetCondition(1)->text, "Anna Vale");
    EXPECT_EQ(strike.totalChance, 100);
    ASSERT_EQ(strike.GetOutcome(0)->EffectCount(), 2);  // the empty effect is left out
    EXPECT_EQ(strike.GetOutcome(0)->GetEffect(0)->target, TEffectTarget::Party);
    EXPECT_EQ(strike.GetOutcome(0)->GetEffect(0)->amount, -2);
    EXPECT_EQ(strike.GetOutcome(0)->GetEffect(1)->kind, TEffectKind::Financial);
    // An event without outcomes is still kept in the list, unlike an empty effect, so code that
    // picks an outcome must cope with a count of 0.
    EXPECT_EQ(game->events->GetScriptedEvent(1)->OutcomeCount(), 0);

    const TAdType& tv = *game->adTypes->FindById("TV");
    EXPECT_TRUE(tv.universal_distribution);
    EXPECT_EQ(tv.GetQuality(0)->budget, 1500);
    EXPECT_DOUBLE_EQ(tv.GetCostInUnit(Unit("Eastmark")), 1234.5);
    EXPECT_FALSE(game->adTypes->FindById("Leaflets")->universal_distribution);
}

// Uses no fixture, because SetUp insists on a game that builds without messages and this scenario
// must fail.
TEST(GameObject, ConstructorRaisesWhatTheFactoryReports)
{
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    // The edit has to come before the documents are loaded from the folder, or they would still
    // contain the currency symbol.
    scenario.Edit("scenario.xml", "<currency_symbol>$</currency_symbol>", "");
    // Loading happens outside EXPECT_THROW, so the test passes only if the game's constructor
    // raises the error. The documents are moved into it and cannot be used afterwards.
    auto documents = std::make_unique<TScenarioData>(scenario.folder);
    EXPECT_THROW(TGameXml(std::move(documents), false), EScenarioError);
    // Without documents the factory answers with null and lets no exception out, unlike the
    // constructor above.
    EXPECT_EQ(CreateGameFromScenario(nullptr), nullptr);
}

}  // namespace

namespace {

// An endorser who shares an id with someone on a candidate's side counts as having endorsed that
// candidate from the start. For a surrogate or running mate the endorsement goes to the candidate
// they serve, so Lee Park leads to Anna Vale.
TEST(GameCreationLinks, EndorsersWhoAreCandidatesSurrogatesOrRunningMates)
{
    struct Case { const char* id; const char* endorsed; } cases[] = {
        {"Tomas Reed", "Tomas Reed"},  // a candidate
        {"Lee Park", "Anna Vale"},     // a candidate's surrogate
        {"Jon Kell", "Tomas Reed"},    // a running mate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        // Renames the guild in the file, so the same endorser entry takes each role in turn. A
        // fresh folder for each case lets the original tag be found again.
        scenario.Edit("endorsers.xml", "<endorser id=\"Farmers Guild\">", std::string("<endorser id=\"") + c.id + "\">");
        auto game = scenario.Create();
        ASSERT_NE(game, nullptr);
        const TEndorser* endorser = game->endorsers->FindById(c.id);
        ASSERT_NE(endorser, nullptr);
        EXPECT_EQ(endorser->status, TEndorserStatus::Endorsed);
        EXPECT_EQ(endorser->endorsedPlayer, game->FindPlayerByLeaderName(c.endorsed));
    }
}

}  // namespace

namespace {

// The grant replaces the party's 500000 only if it is strictly larger, and the two are never added
// together. Taking it also costs the candidate the right to raise funds, so a tie must go to the
// party's money.
TEST(GameCreationFunds, AComputerCandidateTakesTheBlockGrantOnlyWhenItIsWorthMore)
{
    struct Case { const char* grant; double funds; bool mayFundraise; } cases[] = {
        {"500000", 500000, true},   // equal: the party's funds
        {"600000", 600000, false},  // more: the grant, and no fundraising
        {"0", 500000, true},        // none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grant);
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        // The search text includes the attribute to pin down the right amount. The replacement
        // writes that attribute back and changes only the number.
        scenario.Edit("parties.xml", "highscore_bonus_if_accept=\"3\">600000<",
                      std::string("highscore_bonus_if_accept=\"3\">") + c.grant + "<");
        auto game = scenario.Create();
        ASSERT_NE(game, nullptr);
        const TLeader& tomas = *game->FindPlayerByLeaderName("Tomas Reed")->candidate;
        EXPECT_DOUBLE_EQ(tomas.funds, c.funds);
        // The starting funds must follow the same choice as the current funds, or the candidate
        // would begin with a gain or loss that never took place.
        EXPECT_DOUBLE_EQ(tomas.startingFunds, c.funds);
        EXPECT_EQ(tomas.mayFundraise, c.mayFundraise);
    }
}

}  // namespace
