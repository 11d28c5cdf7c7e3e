/** @file Party goals in one sentence. */
#include <gtest/gtest.h>

#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "data/game/xml_dom.h"
#include "user_interface/kit/party_goals.h"

TEST(PartyGoals, APlayersGoalsInTheGamesSeatWord)
{
    TGameXml game;
    game.settings.seatWord = "Seat";
    TPlayer player(&game);
    player.game = &game;
    // The opposition goal opens the sentence and the seats goal follows as "at least 20 out of
    // 150", with an s added to the game's seat word.
    player.goals = {{TGoalKind::OfficialOpposition, "1", ""}, {TGoalKind::Seats, "20", "150"}};
    EXPECT_EQ(GetPartyGoalText(&player), "Become the Official Opposition, with at least 20 out of 150 Seats");
    EXPECT_EQ(GetPartyGoalText(nullptr), "");
}

TEST(PartyGoals, StraightFromTheScenario)
{
    TXmlDom scenario;
    scenario.ParseText(R"(<scenario><seat_or_equivalent what_called="Riding"/></scenario>)");
    TXmlDom goals;
    // The XML lists seats, percentage and majority, yet the sentence runs majority, percentage,
    // seats, so its order does not follow the document.
    goals.ParseText("<goals><seats out_of=\"150\">60</seats><percentage>35</percentage>"
                    "<majority_government>1</majority_government></goals>");
    EXPECT_EQ(ReadPartyGoal(goals.Root(), scenario.Root()),
              "Win a Majority, with at least 35% Nationally and 60 out of 150 Ridings");
    // Without a goals element the result is an empty string, as it is for a null player.
    EXPECT_EQ(ReadPartyGoal(nullptr, scenario.Root()), "");
}
