/**
 * @file The game session without a window: hot-seat turns, the autosave, a save and a load, the
 * steps of an end of turn.
 */
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "data/game/scenario_data.h"
#include "engine/turn_summary.h"
#include "helpers/user_folders.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/random_source.h"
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
    /** A new game of the shipped scenario with two human parties (or more), its first turn handed out. */
    void StartHotSeatGame(TGameSession& session, int humans = 2)
    {
        TStartScreenResult start = StartShippedScenario(DefaultScenarioName, humans);
        session.scenarioData = std::move(start.scenario);
        session.scenarioFolder = start.scenarioFolder;
        ASSERT_TRUE(session.NewGame());
        ASSERT_TRUE(IsLocalHuman(session.game->currentPlayer));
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
    EXPECT_TRUE(IsLocalHuman(second));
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

const char* KindName(TTurnStepKind kind)
{
    switch (kind) {
    case TTurnStepKind::EndingTurn: return "EndingTurn";
    case TTurnStepKind::ShowHandOverMarker: return "ShowHandOverMarker";
    case TTurnStepKind::HideHandOverMarker: return "HideHandOverMarker";
    case TTurnStepKind::Autosave: return "Autosave";
    case TTurnStepKind::EndGame: return "EndGame";
    case TTurnStepKind::ElectionNight: return "ElectionNight";
    case TTurnStepKind::NewPlayer: return "NewPlayer";
    case TTurnStepKind::Notice: return "Notice";
    case TTurnStepKind::LeavePrimariesView: return "LeavePrimariesView";
    case TTurnStepKind::PreparePlayerScreen: return "PreparePlayerScreen";
    case TTurnStepKind::PickRunningMate: return "PickRunningMate";
    case TTurnStepKind::GeneralPollView: return "GeneralPollView";
    case TTurnStepKind::PrimariesPartyList: return "PrimariesPartyList";
    case TTurnStepKind::NewEndorsers: return "NewEndorsers";
    case TTurnStepKind::BeginTurn: return "BeginTurn";
    case TTurnStepKind::SpinNews: return "SpinNews";
    case TTurnStepKind::TurnSummary: return "TurnSummary";
    case TTurnStepKind::Question: return "Question";
    case TTurnStepKind::TurnBegun: return "TurnBegun";
    }
    return "?";
}

/** The session's steps taken until there are none, as PlayEndOfTurn takes them. */
std::vector<std::string> PlaySteps(TGameSession& session, TRecordingSink& sink, std::deque<bool>* answers)
{
    std::vector<std::string> seen;
    size_t told = sink.messages.size();
    for (;;) {
        const std::optional<TTurnStep> step = session.NextTurnStep();
        for (; told < sink.messages.size(); ++told) seen.push_back("sink: " + sink.messages[told].text);
        if (!step) return seen;
        seen.push_back(KindName(step->kind) + (step->text.empty() ? std::string() : ": " + step->text));
        // A question is answered from the script, as the window hands back the player's answer.
        if (step->kind == TTurnStepKind::Question && answers && !answers->empty()) {
            session.AnswerTurnQuestion(answers->front());
            answers->pop_front();
        }
    }
}

/**
 * One end of turn as a window that draws nothing takes it: the steps by kind (a notice or a
 * question with its text), and between them, where they came, what the session told or asked
 * through the sinks. Questions are answered from `answers`, then left unanswered.
 */
std::vector<std::string> PlayEndOfTurn(TGameSession& session, TRecordingSink& sink, std::deque<bool> answers = {})
{
    session.EndTurn();
    return PlaySteps(session, sink, &answers);
}

TEST_F(GameSessionTest, HandOversAndALostPrimariesRaceAreStepsTheSessionHandsOut)
{
    Randomize(57);
    TRecordingView view;
    TGameSession session(&view);
    StartHotSeatGame(session, 3);
    TGameXml& game = *session.game;
    std::vector<TPlayer*> humans;
    for (const auto& player : game.players)
        if (IsLocalHuman(player.get())) humans.push_back(player.get());
    ASSERT_EQ(humans.size(), 3u);
    TPlayer* const a = humans[0];
    TPlayer* const b = humans[1];
    TPlayer* const c = humans[2];
    ASSERT_EQ(game.currentPlayer, a);
    const int startDay = DayNumber(game.currentDate);
    view.statuses.clear();

    // A hands the machine to B within the day; B's messages waited for B.
    b->QueueMessage("The papers want a word.");
    EXPECT_EQ(PlayEndOfTurn(session, *messages),
              (std::vector<std::string>{"EndingTurn", "ShowHandOverMarker", "Autosave", "NewPlayer",
                                        "HideHandOverMarker", "LeavePrimariesView", "Notice: The papers want a word.",
                                        "PreparePlayerScreen", "PrimariesPartyList", "BeginTurn",
                                        "Notice: The " + b->candidate->party->name +
                                            " Party has $ 3,500,000 to begin with. You can also fundraise an "
                                            "unlimited amount.",
                                        "TurnSummary", "TurnBegun"}));
    EXPECT_EQ(game.currentPlayer, b);
    EXPECT_EQ(b->queuedMessages->Count(), 0);
    ASSERT_FALSE(view.statuses.empty());
    EXPECT_EQ(view.statuses.front(), "Autosaving ...");

    // After the last human of the day the round runs, and A is told the machine is its own again.
    PlayEndOfTurn(session, *messages);
    ASSERT_EQ(game.currentPlayer, c);
    std::vector<std::string> seen = PlayEndOfTurn(session, *messages);
    EXPECT_EQ(game.currentPlayer, a);
    EXPECT_EQ(DayNumber(game.currentDate), startDay + 1);
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"EndingTurn", "ShowHandOverMarker", "Autosave", "NewPlayer",
                                        "Notice: Click 'OK' for " + a->candidate->lastname + "'s turn",
                                        "HideHandOverMarker"}));

    // B has lost its party's race: told so at the start of its turn, B is out, and the same end of
    // turn goes on to hand the machine to C, without a second call.
    game.primariesOn = true;
    for (const auto& player : game.players) player->candidate->party->nominationSettled = false;
    b->candidate->party->nominationSettled = true;
    b->candidate->nominee = false;
    EXPECT_EQ(
        PlayEndOfTurn(session, *messages),
        (std::vector<std::string>{
            "EndingTurn", "ShowHandOverMarker", "Autosave", "NewPlayer", "HideHandOverMarker", "PreparePlayerScreen",
            "Notice: You have lost the primaries election and will be deleted from the game. Thank you for playing!",
            "EndingTurn", "ShowHandOverMarker", "Autosave", "NewPlayer", "HideHandOverMarker", "PreparePlayerScreen",
            "PrimariesPartyList", "BeginTurn", "SpinNews", "TurnSummary", "TurnBegun"}));
    EXPECT_TRUE(b->outOfRace);
    EXPECT_EQ(b->controller, TController::Computer);
    EXPECT_EQ(game.currentPlayer, c);
    EXPECT_EQ(DayNumber(game.currentDate), startDay + 1);
    EXPECT_FALSE(session.NextTurnStep()) << "the end of turn is over";
}

TEST_F(GameSessionTest, ADaysBeginningForTwoPeopleNeedsNoWindow)
{
    TGameSession session;
    StartHotSeatGame(session);
    TGameXml& game = *session.game;
    TPlayer* const a = game.currentPlayer;
    TPlayer* b = nullptr;
    for (const auto& player : game.players)
        if (player.get() != a && IsLocalHuman(player.get())) b = player.get();
    ASSERT_NE(b, nullptr);
    TLeader& annLeader = *a->candidate;
    TLeader& bobLeader = *b->candidate;
    for (TLeader* leader : {&annLeader, &bobLeader}) {
        leader->party->blockGrant = 2000000;
        leader->party->funds = 0;
        leader->party->highscore_bonus_if_accept = 0;
        leader->funds = 0;
    }
    for (int i = 0; i < game.GetNewsBoxCount(); ++i) game.GetNewsBox(i)->Clear();
    // B offers A a coalition and a pact for the turn A begins.
    b->candidate->relations->SetCoalitionOffer(a, 1);
    bobLeader.relations->offers.push_back(std::make_unique<TOffer>(&bobLeader, &annLeader,
                                                                   std::make_unique<TNumberList<int>>(), 0, true,
                                                                   false, false, false, false, false, false, false));
    const std::string grantQuestion = ", do you want to accept the federal block grant ($ 2,000,000)? If you accept, you "
                                      "will not be able to fundraise additional amounts.";
    const std::string pact = bobLeader.lastname + " has offered: " + bobLeader.relations->offers[0]->Describe() +
                             " for " + std::to_string(TRelations::PactTurns) + " turns.  Do you wish to Accept?";
    const std::string pactAccepted = bobLeader.lastname + "'s " + bobLeader.relations->offers[0]->Describe() +
                                     " has been accepted. This will last for " +
                                     std::to_string(TRelations::PactTurns) + " turns.";
    const auto goalLines = [](const TPlayer& player) {
        int n = 0;
        for (const std::string& line : player.turnSummary.Lines()) n += line.rfind("Your party goal is: ", 0) == 0 ? 1 : 0;
        return n;
    };

    // A's first turn: the grant taken, the coalition and the pact accepted, the welcome in its summary.
    std::deque<bool> answers = {true, true, true};
    session.BeginTurn();
    EXPECT_EQ(PlaySteps(session, *messages, &answers),
              (std::vector<std::string>{
                  "Question: " + annLeader.lastname + grantQuestion, "Notice: Your funds have been set to $ 2,000,000.",
                  "TurnSummary",
                  "Question: The " + bobLeader.party->name +
                      " party has offered to enter into a formal coalition with us. Should we accept?",
                  "Question: " + pact}));
    EXPECT_TRUE(annLeader.blockGrantAccepted);
    EXPECT_DOUBLE_EQ(annLeader.funds, 2000000);
    EXPECT_TRUE(annLeader.relations->IsInCoalition(b));
    EXPECT_EQ(bobLeader.relations->offers[0]->state, TOfferState::Accepted);
    EXPECT_EQ(goalLines(*a), 1);
    EXPECT_TRUE(messages->messages.empty()) << "the session asked nothing itself";

    // The machine goes to B, who has new endorsers; B turns the grant down and is welcomed too.
    game.newEndorsers = true;
    const std::vector<std::string> seen = PlayEndOfTurn(session, *messages, {false});
    EXPECT_EQ(game.currentPlayer, b);
    const auto at = std::find(seen.begin(), seen.end(), "NewEndorsers");
    ASSERT_NE(at, seen.end());
    EXPECT_EQ(std::vector<std::string>(at, seen.end()),
              (std::vector<std::string>{
                  "NewEndorsers", "BeginTurn", "Question: " + bobLeader.lastname + grantQuestion,
                  "Notice: You have declined federal public funding. You can fundraise an unlimited amount in the "
                  "general election.",
                  "TurnSummary", "Notice: " + pactAccepted, "TurnBegun"}));
    EXPECT_FALSE(bobLeader.blockGrantAccepted);
    EXPECT_TRUE(bobLeader.mayFundraise);
    EXPECT_EQ(goalLines(*b), 1);
    EXPECT_FALSE(game.newEndorsers);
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
        session.game->currentDate = IncDay(session.game->settings.electionDay, c.daysAfterElection);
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
