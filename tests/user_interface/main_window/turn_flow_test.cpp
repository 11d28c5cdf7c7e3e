/** @file The turn flow: program start, the end of a turn with one and two humans, timed turns, primaries results. */
#include <cstdlib>

#include <stdexcept>

#include <QApplication>
#include <QKeyEvent>

#include "data/activities/hq.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "main_window_fixture.h"
#include "platform/date_time.h"
#include "platform/ui/form.h"

TEST_F(MainWindowTest, NewGameBeginsTheFirstHumansTurnWithoutARound)
{
    StartGame(2);
    TGameXml& game = *main->game;
    EXPECT_EQ(game.currentPlayer, Player(0));
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(main->displayedPlayer, Player(0));
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(game.startDate));
    EXPECT_EQ(main->selectedRegion, game.root.get());
    EXPECT_EQ(screens->turnSummaries, 1);
    // The first day's turn summary starts with the welcome text, goal included.
    const TStringList& summary = Player(0)->turnSummary;
    ASSERT_GE(summary.Count(), 19);
    EXPECT_EQ(summary[0].find(", leader of the ") != std::string::npos, true) << summary[0];
    EXPECT_EQ(summary[2], "Your party goal is: Win a Majority Government.");
    EXPECT_TRUE(main->statusBox == nullptr);
}

TEST_F(MainWindowTest, HotSeatHandOverShowsTheMarkerAndAnnouncesTheFirstHumanAfterTheRound)
{
    StartGame(2);
    TGameXml& game = *main->game;
    const TDateTime firstDay = game.currentDate;
    const std::string firstLastName = Player(0)->candidate->lastname;

    main->doneButtonClick();
    EXPECT_EQ(game.currentPlayer, Player(1));
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(firstDay));
    ASSERT_EQ(rounds->markerShown.size(), 2u);  // the new game's rotation, then A's end of turn
    EXPECT_TRUE(rounds->markerShown[1]);
    EXPECT_TRUE(main->nextPlayerShape.ShowHint);  // inactive again once B's turn begins
    EXPECT_FALSE(Shown("Click 'OK' for " + firstLastName + "'s turn"));

    main->doneButtonClick();
    EXPECT_EQ(game.currentPlayer, Player(0));
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(firstDay) + 1);
    EXPECT_TRUE(Shown("Click 'OK' for " + firstLastName + "'s turn"));
    EXPECT_EQ(main->displayedPlayer, Player(0));
}

TEST_F(MainWindowTest, OneHumanGetsNoMarkerAndNoHandOverMessage)
{
    StartGame(1);
    main->doneButtonClick();
    ASSERT_EQ(rounds->markerShown.size(), 2u);
    EXPECT_FALSE(rounds->markerShown[1]);
    EXPECT_EQ(main->game->currentPlayer, Player(0));
    for (const auto& m : messages->messages) EXPECT_EQ(m.text.rfind("Click 'OK' for ", 0), std::string::npos);
}

TEST_F(MainWindowTest, TheDayAfterElectionDayRunsElectionNightAndTheStartScreenReturns)
{
    StartGame(1);
    main->game->currentDate = main->game->electionDay;
    const int turnsBefore = screens->turnSummaries;
    main->doneButtonClick();
    EXPECT_EQ(screens->electionNights, 1);
    EXPECT_EQ(screens->startScreens, 2);
    EXPECT_FALSE(main->game);
    EXPECT_EQ(screens->turnSummaries, turnsBefore);  // no turn began
}

TEST_F(MainWindowTest, WhoCanStillMove)
{
    StartGame(2);
    struct Case {
        const char* what;
        TController controller;
        bool remote, outOfRace, takeOver, fastForward;
        bool expected;
    };
    const Case cases[] = {
        {"a local human", TController::Human, false, false, false, false, true},
        {"a remote human who is not the current player", TController::Human, true, false, false, false, false},
        {"a computer waiting to be taken over", TController::Computer, false, false, true, false, true},
        {"a computer fast-forwarding", TController::Computer, false, false, false, true, true},
        {"a plain computer", TController::Computer, false, false, false, false, false},
        {"a human out of the race", TController::Human, false, true, false, false, false},
    };
    TGameXml& game = *main->game;
    for (const Case& c : cases) {
        for (const auto& player : game.players) {
            player->controller = TController::Computer;
            player->outOfRace = false;
            player->takeOver = player->fastForward = player->remote = false;
        }
        TPlayer* p = Player(1);
        p->controller = c.controller;
        p->remote = c.remote;
        p->outOfRace = c.outOfRace;
        p->takeOver = c.takeOver;
        p->fastForward = c.fastForward;
        game.currentPlayer = Player(0);
        EXPECT_EQ(main->anyPlayerCanMove(), c.expected) << c.what;
    }
}

TEST_F(MainWindowTest, NoPlayerLeftToMoveEndsTheGameWithoutAMessage)
{
    StartGame(1);
    for (const auto& player : main->game->players) player->outOfRace = true;
    main->doneButtonClick();
    EXPECT_FALSE(main->game);
    EXPECT_EQ(screens->startScreens, 2);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(MainWindowTest, KeysEndTheTurnAndAskBeforeQuitting)
{
    StartGame(2);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(main.get(), &space);
    EXPECT_EQ(main->game->currentPlayer, Player(1));

    messages->answers = {false};
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(main.get(), &q);
    ASSERT_TRUE(main->game);  // No keeps the game
    EXPECT_TRUE(Shown("Are you sure you want to exit?"));

    bool closed = false;
    main->OnClosed = [&closed] { closed = true; };
    messages->answers = {true};
    QApplication::sendEvent(main.get(), &q);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(main->closing);
}

TEST(TimedTurns, MinutesAndSeconds)
{
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {75, "01:15"}, {90, "01:30"}, {600, "10:00"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatMinutesSeconds(seconds), text) << seconds;
}

TEST_F(MainWindowTest, ATimedTurnCountsDownAndEndsWhenNoOwnedWindowIsOpen)
{
    StartGame(2);
    main->setUpTimedGame(30);
    EXPECT_EQ(main->TimeRemainingLabel.Caption(), "Time remaining : 00:30");
    main->startTurnTimer();
    EXPECT_TRUE(main->TurnTimer.Enabled());
    for (int tick = 0; tick < 30; ++tick) main->TurnTimerTimer();
    EXPECT_EQ(main->TimeRemainingLabel.Caption(), "Time remaining : 00:00");
    EXPECT_EQ(main->game->currentPlayer, Player(0));

    // A window of the main window's own holds the end of the turn until it closes.
    TForm owned(main.get(), 100, 100);
    owned.show();
    main->TurnTimerTimer();
    EXPECT_EQ(main->game->currentPlayer, Player(0));
    owned.hide();

    sounds->played.clear();
    main->TurnTimerTimer();
    EXPECT_EQ(main->game->currentPlayer, Player(1));
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played[0].fileName, "sounds/mouse_click.wav");
    EXPECT_TRUE(sounds->played[0].wait);
    EXPECT_EQ(main->secondsLeft, 30);  // the next player's turn starts with the full time
}

TEST_F(MainWindowTest, NoTickActsAfterAConfirmedClose)
{
    StartGame(1);
    main->setUpTimedGame(1);
    main->startTurnTimer();
    main->closing = true;
    const TDateTime day = main->game->currentDate;
    for (int tick = 0; tick < 3; ++tick) main->TurnTimerTimer();
    EXPECT_EQ(main->game->currentDate, day);
    EXPECT_EQ(main->secondsLeft, 1);
}

TEST_F(MainWindowTest, WinningTheNominationChargesTheVicePresidentToThePlayerWhoChoseOnce)
{
    StartGame(2);
    TGameXml& game = *main->game;
    game.primariesOn = true;
    TPlayer* a = Player(0);
    TPlayer* b = Player(1);
    a->candidate->party->nominationSettled = true;
    a->candidate->nominee = true;
    a->candidate->nominationHandled = false;
    a->candidate->command_strength = 3.7;
    a->candidate->energy = 100;
    main->pendingCharges[a] = {4, 0};
    main->pendingCharges[b] = {7, 350};
    const int pipsBefore = a->candidate->relations->GetPIPs(a->candidate.get());
    const int bEnergy = b->candidate->energy;
    game.currentPlayer = a;

    EXPECT_TRUE(main->checkPrimariesResult());
    EXPECT_EQ(a->candidate->relations->GetPIPs(a->candidate.get()), pipsBefore + 18 - 4);
    EXPECT_EQ(a->candidate->energy, 100);
    EXPECT_EQ(main->pendingCharges.count(a), 0u);
    EXPECT_EQ(b->candidate->energy, bEnergy);
    ASSERT_EQ(main->pendingCharges.count(b), 1u);
    EXPECT_EQ(main->pendingCharges[b].energy, 350);
    EXPECT_EQ(main->primariesMode, 0);

    // The congratulation and the charges come once.
    messages->messages.clear();
    EXPECT_TRUE(main->checkPrimariesResult());
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_EQ(a->candidate->relations->GetPIPs(a->candidate.get()), pipsBefore + 14);
}

TEST_F(MainWindowTest, LosingThePrimariesTakesThePlayerOutAndHandsTheTurnOn)
{
    StartGame(1);
    TGameXml& game = *main->game;
    game.primariesOn = true;
    TPlayer* a = Player(0);
    a->candidate->party->nominationSettled = true;
    a->candidate->nominee = false;
    game.currentPlayer = a;
    EXPECT_FALSE(main->checkPrimariesResult());
    EXPECT_TRUE(a->outOfRace);
    EXPECT_EQ(a->controller, TController::Computer);
    // The only human is gone: the inner end of turn finds no one to move and the start screen returns.
    EXPECT_FALSE(main->game);
    EXPECT_EQ(screens->startScreens, 2);
}

TEST_F(MainWindowTest, OptionsResultsOfTheMainWindow)
{
    StartGame(2);
    screens->optionsResults = {orFastForward};
    main->autosaveOption = true;
    main->optionsButtonClick();
    EXPECT_TRUE(Shown("Deselect Autosave before selecting to Fast Forward."));
    EXPECT_EQ(main->game->currentPlayer, Player(0));

    screens->optionsResults = {orNewGame};
    main->optionsButtonClick();
    EXPECT_FALSE(main->game);
    EXPECT_EQ(screens->startScreens, 2);
}

TEST_F(MainWindowTest, PlayersScreenKeepsTheChargeOfThePlayerWhoChoseAndDropsRefusedOffers)
{
    StartGame(2);
    TPlayer* a = Player(0);
    screens->playersResult = {6, 0};
    main->playersButtonClick();
    ASSERT_EQ(main->pendingCharges.count(a), 1u);
    EXPECT_EQ(main->pendingCharges[a].pips, 6);
    // Visiting again without choosing leaves the charge alone.
    screens->playersResult = {};
    main->playersButtonClick();
    EXPECT_EQ(main->pendingCharges[a].pips, 6);
    EXPECT_TRUE(main->WasButtonVisited(playersButton));
}

TEST_F(MainWindowTest, TargetingArrowsRefuseWhatCannotBeDone)
{
    StartGame(1);
    main->lessTargetingPointsButtonClick();
    EXPECT_TRUE(Shown("Already using 0 CPs for targeting!"));
    HQ& hq = *main->game->currentPlayer->headquarters;
    const int targeting = hq.GetTargetingCPs();
    while (hq.GetAffordableCPs(1, false) == 1) main->moreTargetingPointsButtonClick();
    EXPECT_GT(hq.GetTargetingCPs(), targeting);
    messages->messages.clear();
    main->moreTargetingPointsButtonClick();
    EXPECT_TRUE(Shown("No more CPs available!"));
    EXPECT_EQ(main->TargetingPointsText().rfind("Targeting Points: 0/", 0), 0u);
    // The panel shows the same text, centred between the arrows and clear of them.
    const TLabel& label = main->panels.Label(mlTargetingPoints);
    EXPECT_EQ(label.Caption(), main->TargetingPointsText());
    const TControl& less = main->Button(lessTargetingPointsButton).control;
    const TControl& more = main->Button(moreTargetingPointsButton).control;
    EXPECT_GE(label.Left, less.Left + less.Width);
    EXPECT_LE(label.Left + label.Width, more.Left);
    EXPECT_LE(std::abs((label.Left - (less.Left + less.Width)) - (more.Left - (label.Left + label.Width))), 1);
}

namespace {

/** A rotation whose round breaks off, as a failing step of the engine makes it. */
class TFailingRounds : public TRoundDriver {
public:
    void NextPlayer(TGameXml&, TPoliticalUnit*) override { throw std::runtime_error("a step failed"); }
};

}  // namespace

TEST_F(MainWindowTest, AFailedRoundEndsTheGameSafelyAndOffersTheAutosave)
{
    for (const bool loadAutosave : {false, true}) {
        screens->startScreens = 0;
        StartGame(1);
        main->autosaveOption = true;
        main->rounds = std::make_unique<TFailingRounds>();
        messages->answers = {loadAutosave};
        main->doneButtonClick();
        EXPECT_TRUE(Shown("The turn could not be processed and the game cannot go on. Do you want to load the game "
                          "saved at the end of this turn?"));
        EXPECT_EQ(main->statusBox, nullptr);
        if (loadAutosave) {
            ASSERT_TRUE(main->game);
            EXPECT_EQ(main->game->currentPlayer, main->game->getPlayer(0));
            EXPECT_EQ(screens->startScreens, 1);
        } else {
            EXPECT_FALSE(main->game);
            EXPECT_EQ(screens->startScreens, 2);
        }
        main->rounds = std::make_unique<TRecordingRounds>(main.get());
        rounds = static_cast<TRecordingRounds*>(main->rounds.get());
    }
}
