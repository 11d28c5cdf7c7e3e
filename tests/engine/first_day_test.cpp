/** @file The first day of a new game from the minimal scenario: bonuses, the first count and polls. */
#include <gtest/gtest.h>

#include "data/activities/debate.h"
#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "platform/date_time.h"
#include "support/scenario_folder.h"

namespace {

// Checks what a new game looks like after creation and again after SetupFirstDay has run on it.
// The fixture creates the game from the unedited scenario folder, while the test with primaries
// makes its own, because its changes to scenario.xml have to be in place before Create. Some
// checks come before SetupFirstDay on purpose: they either fix the creation state or keep a value
// that the setup is expected to move.
class FirstDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = scenario.Create();
        // A fatal failure here keeps the test body from running on a null game, and the first
        // recorded message is printed as the likely reason.
        ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);
    }

    TPoliticalUnit* Unit(const std::string& name) const { return game->root->FindUnit(name); }
    TPlayer* Player(const std::string& name) const { return game->FindPlayerByLeaderName(name); }

    // Declared first, so it is constructed before the scenario and the game and destroyed after
    // them.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::unique_ptr<TGameXml> game;
};

TEST_F(FirstDay, PollsStrategiesAndCommandPoints)
{
    game->SetupFirstDay();
    // The index still stands before the first player although currentPlayer is already player 0,
    // so the two do not agree at this point.
    EXPECT_EQ(game->currentPlayerIndex, -1);
    EXPECT_EQ(game->currentPlayer, game->getPlayer(0));
    EXPECT_EQ(game->pollHistory.size(), 1u);
    EXPECT_EQ(game->GetNewsBoxCount(), 1);
    for (const auto& player : game->players) {
        EXPECT_EQ(player->generalPollHistory.size(), 1u);
        EXPECT_EQ(player->primaryPollHistory.size(), 1u);
        EXPECT_GE(player->headquarters->cpsTotal, 1);
        EXPECT_TRUE(player->runningMateChosen);
    }
    // Five seats in all (1 + 1 + 3), every one of them allocated on the root.
    int seats = 0;
    for (const auto& race : game->root->races) seats += race->seats->seatTotal;
    EXPECT_EQ(seats, 5);
    // Counts the seats held by the players' own candidates. The sum reaches 5 only if no seat is
    // left over or held by somebody else.
    int allocated = 0;
    for (const auto& race : game->root->races)
        for (const auto& player : game->players) allocated += race->seats->GetSeats(player->candidate.get());
    EXPECT_EQ(allocated, 5);
}

TEST_F(FirstDay, StartingBonusesMoveSupportToTheCandidate)
{
    TLeader* anna = Player("Anna Vale")->candidate.get();
    TLeader* tomas = Player("Tomas Reed")->candidate.get();
    // Both sums are taken before the setup, which changes the same people; the test then asks for
    // a strict rise, not for an exact size.
    const double annaEast = Unit("Eastmark")->people->SumFor(anna, vcUndecided, nullptr);
    const double tomasSouth = Unit("Westmark South")->people->SumFor(tomas, vcUndecided, nullptr);
    game->SetupFirstDay();
    // Anna's own bonus (Eastmark) and Tomas's running mate's (Westmark South).
    EXPECT_GT(Unit("Eastmark")->people->SumFor(anna, vcUndecided, nullptr), annaEast);
    EXPECT_GT(Unit("Westmark South")->people->SumFor(tomas, vcUndecided, nullptr), tomasSouth);
}

TEST(FirstDayWithPrimaries, PrimaryRacesBlocksAndTheFirstPartyPolls)
{
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    scenario.Edit("scenario.xml", "<primaries_on>0</primaries_on>", "<primaries_on>1</primaries_on>");
    // The replacement ends with the tag it replaces, so the new elements slip in before the old
    // one, whose value stays. The comma in 1,25 has to be read as a decimal separator, giving 1.25
    // below.
    scenario.Edit("scenario.xml", "<inter_party_coefficient>",
                  "<primaries><start_date>08/01/2031</start_date></primaries>"
                  "<intra_party_coefficient>1,25</intra_party_coefficient><inter_party_coefficient>");
    // The second block, with an empty d element, must not keep the game from being created.
    scenario.Edit("scenario.xml", "<energy_points>2</energy_points>",
                  "<energy_points>2</energy_points><primaries><p id=\"UP\"><d><date>08/20/2031</date>"
                  "<language>english</language><percent_to_qualify>5</percent_to_qualify></d></p>"
                  "<p id=\"ZZ\"><d/></p></primaries>");
    auto game = scenario.Create();
    ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);

    // With primaries on, the game starts on their start date, a month before the general election
    // period.
    EXPECT_EQ(game->settings.startDate, EncodeDate(2031, 8, 1));
    EXPECT_EQ(game->settings.generalElectionStart, EncodeDate(2031, 9, 1));
    EXPECT_DOUBLE_EQ(game->intraPartyCoefficient, 1.25);
    TParty* up = game->parties->FindByName("UP");
    EXPECT_FALSE(up->nominationSettled);
    EXPECT_EQ(up->GetDebateCount(), 1);
    EXPECT_TRUE(up->GetDebate(0)->primary);

    TPoliticalUnit* north = game->root->FindUnit("Westmark North");
    ASSERT_EQ(north->GetRaceCount(), 2);
    const TElectionEvent& primary = *north->FindRace(up);
    EXPECT_EQ(primary.type, TRaceType::Primary);
    EXPECT_EQ(primary.closed, 0);  // "open" in any case
    EXPECT_EQ(primary.date, EncodeDate(2031, 9, 10));
    ASSERT_EQ(primary.ballot->GetEntryCount(), 1);  // Ben Ortiz is out of play
    EXPECT_EQ(primary.ballot->GetEntry(0)->candidateName, "Anna Vale");
    EXPECT_EQ(primary.ballot->GetEntry(0)->strength, 0);
    EXPECT_EQ(primary.ballot->GetEntry(0)->pointsRequired, 5);

    TPlayer* anna = game->FindPlayerByLeaderName("Anna Vale");
    EXPECT_DOUBLE_EQ(anna->candidate->funds, 100000);
    EXPECT_DOUBLE_EQ(anna->candidate->spin_strength, 2);
    EXPECT_EQ(anna->runningMate, nullptr);
    EXPECT_EQ(up->viceLeaders.size(), 2u);
    EXPECT_TRUE(anna->adCredits.empty());

    // One leader with weights 2/1/1 takes the party's whole share, split 50/25/25.
    const TPeople& east = *game->root->FindUnit("Eastmark")->people;
    // The loop below reads blocks 0 to 3, so a shorter list has to stop the test here.
    ASSERT_GE(east.GetPersonCount(), 4);
    // The 1600 and two of the 800s make 3200, split into a half and two quarters; the remaining
    // 800 lies outside that split.
    const double expected[] = {800, 800, 1600, 800};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(east.blocks[static_cast<std::size_t>(k)]->size, expected[k], 1e-6);

    // Runs last so that the checks above see the game as Create left it.
    game->SetupFirstDay();
    EXPECT_EQ(up->GetPollHistoryCount(), 1);
    EXPECT_EQ(anna->primaryPollHistory.size(), 1u);
}

}  // namespace
