/** @file Party goals in one sentence. */
#include <gtest/gtest.h>

#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "data/game/xml_dom.h"
#include "user_interface/kit/party_goals.h"

TEST(PartyGoals, FromTheGoalRecordsOfAPlayer)
{
    TGameXml game;
    game.settings.seatWord = "Seat";
    TPlayer player(&game);
    player.game = &game;
    struct Case {
        std::vector<PlayerGoal> goals;
        const char* text;
    };
    const Case cases[] = {
        {{{"percentage", "35", ""}, {"seats", "60", "150"}}, "Win at least 35% Nationally and 60 out of 150 Seats"},
        {{{"majority_government", "1", ""}}, "Win a Majority Government"},
        {{{"majority_government", "0", ""}, {"percentage", "-1", ""}, {"seats", "-1", "150"}}, ""},
        {{{"percentage", "0", ""}}, "Win at least 0% Nationally"},
        {{{"official_opposition", "1", ""}, {"seats", "20", "150"}}, "Become the Official Opposition, with at least 20 out of 150 Seats"},
        {{{"minority_government", "1", ""}, {"percentage", "30", ""}}, "Win a Minority Government, with at least 30% Nationally"},
    };
    for (const Case& c : cases) {
        player.goals = c.goals;
        EXPECT_EQ(GetPartyGoalText(&player), c.text);
    }
    EXPECT_EQ(GetPartyGoalText(nullptr), "");
}

TEST(PartyGoals, StraightFromTheScenario)
{
    TXmlDom scenario;
    scenario.ParseText(R"(<scenario><seat_or_equivalent what_called="Riding"/></scenario>)");
    TXmlDom goals;
    goals.ParseText("<goals><seats out_of=\"150\">60</seats><percentage>35</percentage>"
                    "<majority_government>1</majority_government></goals>");
    EXPECT_EQ(ReadPartyGoal(goals.Root(), scenario.Root()),
              "Win a Majority, with at least 35% Nationally and 60 out of 150 Ridings");
    EXPECT_EQ(ReadPartyGoal(nullptr, scenario.Root()), "");
}
