/** @file A new game from the generated country of every shape: each shape the files allow is there. */
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "support/recording_sink.h"
#include "support/shapes_scenario.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

std::vector<int> RecordNumbers(const TIssue& issue)
{
    std::vector<int> numbers;
    for (const auto& record : issue.positions) numbers.push_back(record->number);
    return numbers;
}

TEST(ShapesScenario, MakesAGameOfEveryShape)
{
    TScopedRecordingSink sink;
    const TShapesScenario shapes;
    const auto game = shapes.Create();
    ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);
    EXPECT_TRUE(sink->messages.empty()) << sink->messages.front().text;

    // Single seats beside proportional districts of 3 to 5 members, one without a cut-off.
    const TParty* coast = game->parties->FindByName("LCB");
    ASSERT_NE(coast, nullptr);
    int seats = 0;
    int single = 0;
    int coastSeats = 0;
    std::vector<std::pair<int, double>> districts;
    for (TPoliticalUnit* seat : game->root->LeafUnits()) {
        const TElectionEvent* race = seat->FindRace(nullptr);
        ASSERT_NE(race, nullptr) << seat->name;
        seats += race->seats->seatTotal;
        if (race->seats->method == TSeatMethod::Proportional) districts.emplace_back(race->seats->seatTotal, race->seats->threshold);
        else single += race->seats->seatTotal == 1 ? 1 : 100;
        if (race->ballot->IsPartyOnBallot(coast)) coastSeats += race->seats->seatTotal;
    }
    EXPECT_EQ(game->root->GetLeafUnitCount(), 28);
    EXPECT_EQ(seats, 41);
    EXPECT_EQ(single, 24);
    EXPECT_THAT(districts, UnorderedElementsAre(Pair(5, 5.0), Pair(4, 0.0), Pair(3, 10.0), Pair(5, 4.0)));

    // A province that is itself one seat, drawn as two islands.
    TPoliticalUnit* island = game->root->FindSubUnitByName("Île Sainte-Anne");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->kind, TUnitKind::Fundamental);
    EXPECT_EQ(island->GetSubUnitCount(), 0);
    EXPECT_EQ(island->description->GetPointCount(), 2);
    ASSERT_NE(game->root->FindSubUnitByName("Côte-Brûlée"), nullptr);
    EXPECT_EQ(game->root->FindSubUnitByName("Côte-Brûlée")->description->name, "Côte-Brûlée");

    // A regional party on the ballot of a third of the seats only.
    EXPECT_EQ(coast->regionalUnits.size(), 2u);
    EXPECT_EQ(coastSeats, 13);

    // A seat with no incumbent; no preference voting.
    EXPECT_EQ(game->root->FindUnit("Quell")->FindRace(nullptr)->incumbentParty, "");
    EXPECT_FALSE(game->settings.preferences);

    // Short position lists, not in the scale's order.
    ASSERT_NE(game->FindIssue("Health"), nullptr);
    EXPECT_THAT(RecordNumbers(*game->FindIssue("Health")), ElementsAre(5, 2, 1, 4));
    ASSERT_NE(game->FindIssue("Fisheries"), nullptr);
    EXPECT_THAT(RecordNumbers(*game->FindIssue("Fisheries")), ElementsAre(6, 2));
}

// A plank the leader's platform does not name starts where the issue's value stands, the centre,
// for the person and the computer alike; it has not moved since the start.
TEST(ShapesScenario, EveryPlankStartsOnItsScale)
{
    TScopedRecordingSink sink;
    const TShapesScenario shapes;
    const auto game = shapes.Create();
    ASSERT_NE(game, nullptr);
    for (const auto& player : game->players) {
        SCOPED_TRACE(player->candidate->name);
        for (const auto& plank : player->candidate->platform) {
            SCOPED_TRACE(plank->id.Text());
            EXPECT_GE(plank->position, 1);
            EXPECT_LE(plank->position, plank->type == TIssueType::Attribute ? 5 : 7);
            EXPECT_EQ(plank->startingPosition, plank->position);
        }
    }
    const TLeader* person = game->getPlayer(0)->candidate.get();
    ASSERT_EQ(game->getPlayer(0)->controller, TController::Human);
    EXPECT_EQ(person->FindPlatformIssue("Health")->position, 4);  // named CENTER
    EXPECT_EQ(person->FindPlatformIssue("Taxes")->position, 5);   // named CENTER-RIGHT
    EXPECT_EQ(person->FindPlatformIssue("Fisheries")->position, 4);
    const TPlayer* computer = game->FindPlayerByLeaderName("Ines Varga");  // her platform names nothing
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->controller, TController::Computer);
    for (const char* issue : {"Health", "Fisheries", "Transport", "Schools", "Taxes", "Forests"})
        EXPECT_EQ(computer->candidate->FindPlatformIssue(issue)->position, 4) << issue;
}

// A step of the scale finds the position listed with its number, wherever it is listed; a step
// the issue does not list has no position.
TEST(ShapesScenario, PositionsAreFoundByTheirNumber)
{
    TScopedRecordingSink sink;
    const TShapesScenario shapes;
    const auto game = shapes.Create();
    ASSERT_NE(game, nullptr);
    const TIssue* health = game->getPlayer(0)->candidate->FindPlatformIssue("Health");
    ASSERT_NE(health, nullptr);
    struct TCase {
        int number;
        const char* description;
    };
    for (const TCase& c : {TCase{1, "Every clinic in public hands"}, TCase{2, "More public hospitals"}, TCase{3, nullptr},
                           TCase{4, "Public hospitals beside private clinics"}, TCase{5, "Clinics paid through insurance"},
                           TCase{7, nullptr}, TCase{0, nullptr}, TCase{-1, nullptr}}) {
        SCOPED_TRACE(c.number);
        const TIssuePosition* record = health->FindPositionRecordByNumber(c.number);
        if (!c.description) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->description, c.description);
        EXPECT_EQ(record->number, c.number);
    }
    ASSERT_NE(game->FindIssue("Fisheries"), nullptr);
    ASSERT_NE(game->FindIssue("Fisheries")->FindPositionRecordByNumber(6), nullptr);
    EXPECT_EQ(game->FindIssue("Fisheries")->FindPositionRecordByNumber(6)->fundraising, 3);
}

}  // namespace
