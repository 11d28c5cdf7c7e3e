/** @file The game session without a window: hot-seat turns, the autosave, a save and a load. */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "data/game/scenario_data.h"
#include "engine/turn_summary.h"
#include "helpers/user_folders.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/main_window/game_session.h"
#include "user_interface/main_window/screen_factory.h"

namespace {

/** Notes the session's notices and the header it hands over on a load; writes one view field. */
class TRecordingView : public TSessionView {
public:
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    TViewHeader ViewHeader() const override
    {
        TViewHeader header;
        header.selectedRegionName = selectedRegion;
        return header;
    }
    void ShowLoadedGame(const TViewHeader& header) override { loaded = header; }

    std::vector<std::string> statuses;
    std::string selectedRegion;
    std::optional<TViewHeader> loaded;
};

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        SetDocumentsFolder(documents.Path());
    }
    void TearDown() override
    {
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
    }
    /** A new game of the shipped scenario with two human parties, its first turn handed out. */
    void StartHotSeatGame(TGameSession& session)
    {
        TStartScreenResult start = StartShippedScenario(DefaultScenarioName, 2);
        session.scenarioData = std::move(start.scenario);
        session.scenarioFolder = start.scenarioFolder;
        ASSERT_TRUE(session.NewGame());
        ASSERT_TRUE(IsLocalHumanPlayer(session.game->currentPlayer));
    }
    /** What the window's end of turn does with the session: the report closed, the autosave, the rotation. */
    static bool EndTurn(TGameSession& session)
    {
        EndTurnSummary(*session.game->currentPlayer);
        session.SaveInBackground(session.AutosavePath());
        return session.Rotate(session.game->root.get());
    }

    TTempFolder documents;
    TScopedRecordingSink messages;
};

TEST_F(GameSessionTest, TwoHotSeatTurnsASaveAndALoadNeedNoWindow)
{
    TRecordingView view;
    TGameSession session(&view);
    StartHotSeatGame(session);
    ASSERT_EQ(session.game->host, &session);
    TPlayer* first = session.game->currentPlayer;
    const int startDay = DayNumber(session.game->currentDate);

    // The first human hands over to the second within the day: no round has run.
    ASSERT_TRUE(EndTurn(session));
    TPlayer* second = session.game->currentPlayer;
    ASSERT_NE(second, first);
    EXPECT_TRUE(IsLocalHumanPlayer(second));
    EXPECT_EQ(DayNumber(session.game->currentDate), startDay);

    // After the last human of the day the round runs and the first human plays the next day.
    ASSERT_TRUE(EndTurn(session));
    EXPECT_EQ(session.game->currentPlayer, first);
    EXPECT_EQ(DayNumber(session.game->currentDate), startDay + 1);
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(),
                        "Processing turn ... " + DateToStr(session.game->currentDate)),
              view.statuses.end());

    // The window's choices and the session's own fields go into one header.
    session.pendingCharges[first] = {3, 40};
    session.secondsLeft = 7;
    view.selectedRegion = session.game->root->name;
    const std::string path = GetSaveGamesFolder() + "/session.sav";
    ASSERT_TRUE(session.Save(path));

    TRecordingView otherView;
    TGameSession other(&otherView);
    ASSERT_TRUE(other.Load(path));
    ASSERT_TRUE(other.game);
    EXPECT_EQ(other.game->host, &other);
    EXPECT_EQ(DayNumber(other.game->currentDate), startDay + 1);
    ASSERT_NE(other.game->currentPlayer, nullptr);
    EXPECT_EQ(other.game->currentPlayer->index, first->index);
    ASSERT_EQ(other.pendingCharges.count(other.game->currentPlayer), 1u);
    EXPECT_EQ(other.pendingCharges[other.game->currentPlayer].pips, 3);
    EXPECT_EQ(other.pendingCharges[other.game->currentPlayer].energy, 40);
    EXPECT_EQ(other.secondsLeft, 7);
    EXPECT_EQ(other.scenarioFolder, session.scenarioFolder);
    ASSERT_TRUE(otherView.loaded);
    EXPECT_EQ(otherView.loaded->selectedRegionName, session.game->root->name);
    EXPECT_EQ(otherView.statuses, std::vector<std::string>{"Loading game ... Please wait."});

    // The autosave holds the second human's turn as it was made, before the round changed the game.
    session.FinishAutosave();
    ASSERT_TRUE(other.Load(session.AutosavePath()));
    EXPECT_EQ(DayNumber(other.game->currentDate), startDay);
    EXPECT_EQ(other.game->currentPlayer->index, second->index);
    EXPECT_TRUE(messages->messages.empty()) << messages->messages.front().text;
}

TEST_F(GameSessionTest, AFileThatCannotBeReadKeepsTheGameInPlay)
{
    TRecordingView view;
    TGameSession session(&view);
    StartHotSeatGame(session);
    const TGameXml* inPlay = session.game.get();
    EXPECT_FALSE(session.Load(GetSaveGamesFolder() + "/missing.sav"));
    EXPECT_EQ(session.game.get(), inPlay);
    EXPECT_FALSE(view.loaded);
}

TEST_F(GameSessionTest, TheCampaignEndsOnTheDayAfterElectionDay)
{
    TGameSession session;
    EXPECT_FALSE(session.ElectionDayPassed()) << "no game";
    StartHotSeatGame(session);
    const struct {
        int daysAfterElection;
        bool passed;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        session.game->currentDate = IncDay(session.game->electionDay, c.daysAfterElection);
        EXPECT_EQ(session.ElectionDayPassed(), c.passed) << c.daysAfterElection;
    }
}

TEST_F(GameSessionTest, TheTimedTurnsClockCountsDownFromTheFullTime)
{
    TGameSession session;
    session.secondsPerTurn = 2;
    EXPECT_FALSE(session.StartTurnClock()) << "an untimed game has no clock";
    session.timedGame = true;
    ASSERT_TRUE(session.StartTurnClock());
    EXPECT_EQ(session.secondsLeft, 2);
    EXPECT_TRUE(session.TickTurnClock());
    EXPECT_TRUE(session.TickTurnClock());
    EXPECT_EQ(session.secondsLeft, 0);
    EXPECT_FALSE(session.TickTurnClock()) << "time is up";
    EXPECT_EQ(session.secondsLeft, 0);
}

TEST_F(GameSessionTest, ATimedGameSetUpGivesEveryTurnItsSeconds)
{
    TGameSession session;
    session.SetUpTimedGame(3);
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(session.StartTurnClock()) << "turn " << turn;
        EXPECT_EQ(session.secondsLeft, 3) << "turn " << turn;
        int ticks = 0;
        while (session.TickTurnClock()) ++ticks;
        EXPECT_EQ(ticks, 3) << "turn " << turn;
        EXPECT_EQ(session.secondsLeft, 0) << "turn " << turn;
    }
    // None makes the game untimed again: a turn has no clock.
    session.SetUpTimedGame(0);
    EXPECT_FALSE(session.StartTurnClock());
}

}  // namespace
