/** @file The turn flow: program start, the end of a turn with one and two humans, timed turns, primaries results. */
#include <cstdlib>

#include <map>
#include <stdexcept>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "data/activities/hq.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "main_window_fixture.h"
#include "platform/date_time.h"
#include "platform/ui/form.h"
#include "user_interface/main_window/main_input.h"
#include "user_interface/kit/message_form.h"

// Drives the main window through whole turns and checks what the player would see and what the
// game state becomes. The tests start a game through the fixture, call the window's handlers
// directly (done button, timer tick, options, end of turn), then read the session, the window and
// the fixture's recorders for screens, messages, sounds and rounds. Several tests swap in their
// own round driver or screen factory, which the window then owns. Start screen counts include the
// one that opened the game, so 2 means the game ended and the player was sent back.
TEST_F(MainWindowTest, NewGameBeginsTheFirstHumansTurnWithoutARound)
{
    StartGame(2);
    TGameXml& game = *main->session.game;
    EXPECT_EQ(game.currentPlayer, Player(0));
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(main->state.displayedPlayer, Player(0));
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(game.settings.startDate));
    EXPECT_EQ(main->state.selectedRegion, game.root.get());
    EXPECT_EQ(screens->turnSummaries, 1);
    // The first day's turn summary starts with the welcome text, goal included.
    const TStringList& summary = Player(0)->turnSummary;
    // An ASSERT rather than an EXPECT, because the lines below index into the list and must not
    // run on a shorter one.
    ASSERT_GE(summary.Count(), 19);
    EXPECT_EQ(summary[0].find(", leader of the ") != std::string::npos, true) << summary[0];
    EXPECT_EQ(summary[2], "Your party goal is: Win a Majority Government.");
    EXPECT_TRUE(main->statusBox == nullptr);
}

TEST_F(MainWindowTest, TheFirstTurnSummaryOpensOverTheDrawnMainScreen)
{
    QImage beneath;
    // Only the first opening is kept: once the copy is taken the image is no longer null, so a
    // later summary cannot replace it. The hook must be set before StartGame, which opens that
    // summary.
    screens->onTurnSummary = [&beneath](TMainFormTestAccess& window) {
        if (beneath.isNull()) beneath = window.BackBuffer().Image().copy();
    };
    StartGame(1);
    ASSERT_FALSE(beneath.isNull());
    // The map is that of the turn already when the summary opens, not the empty window.
    const QRect map = MainMapRect.ToQRect();
    // Only the map's rectangle is compared, so differences elsewhere in the window do not matter
    // here.
    EXPECT_EQ(beneath.copy(map), main->BackBuffer().Image().copy(map));
}

TEST_F(MainWindowTest, ALaterTurnsSummaryOpensOverThatDaysScreen)
{
    StartGame(1);
    const std::string firstDay = main->dateLabel.Caption();
    std::string beneath;
    // Set after StartGame, so that the first day's summary is not recorded and the caption can
    // only come from a summary opened by the done button.
    screens->onTurnSummary = [&beneath](TMainFormTestAccess& window) { beneath = window.dateLabel.Caption(); };
    main->doneButtonClick();
    EXPECT_NE(main->dateLabel.Caption(), firstDay);
    EXPECT_EQ(beneath, main->dateLabel.Caption()) << "the summary came over the day before";
}

TEST_F(MainWindowTest, HotSeatHandOverShowsTheMarkerAndAnnouncesTheFirstHumanAfterTheRound)
{
    StartGame(2);
    TGameXml& game = *main->session.game;
    const TDateTime firstDay = game.currentDate;
    const std::string firstLastName = Player(0)->candidate->lastname;

    main->doneButtonClick();
    EXPECT_EQ(game.currentPlayer, Player(1));
    // The date stands still while the second human has yet to move; it goes up by one only after
    // both have, as checked below.
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(firstDay));
    ASSERT_EQ(rounds->markerShown.size(), 2u);  // the new game's rotation, then A's end of turn
    EXPECT_TRUE(rounds->markerShown[1]);
    EXPECT_TRUE(main->nextPlayerShape.ShowHint);  // inactive again once B's turn begins
    // The hand-over message names the first human, so it must not come while the turn merely
    // passes from A to B.
    EXPECT_FALSE(Shown("Click 'OK' for " + firstLastName + "'s turn"));

    main->doneButtonClick();
    EXPECT_EQ(game.currentPlayer, Player(0));
    EXPECT_EQ(DayNumber(game.currentDate), DayNumber(firstDay) + 1);
    EXPECT_TRUE(Shown("Click 'OK' for " + firstLastName + "'s turn"));
    EXPECT_EQ(main->state.displayedPlayer, Player(0));
}

TEST_F(MainWindowTest, OneHumanGetsNoMarkerAndNoHandOverMessage)
{
    StartGame(1);
    main->doneButtonClick();
    ASSERT_EQ(rounds->markerShown.size(), 2u);
    EXPECT_FALSE(rounds->markerShown[1]);
    EXPECT_EQ(main->session.game->currentPlayer, Player(0));
    // rfind with position 0 can match only at the very start of the text, so npos means that the
    // message does not begin with these words.
    for (const auto& m : messages->messages) EXPECT_EQ(m.text.rfind("Click 'OK' for ", 0), std::string::npos);
}

TEST_F(MainWindowTest, TheDayAfterElectionDayRunsElectionNightAndTheStartScreenReturns)
{
    StartGame(1);
    // Moving the date saves playing the whole campaign: one more end of turn carries the game past
    // election day.
    main->session.game->currentDate = main->session.game->settings.electionDay;
    const int turnsBefore = screens->turnSummaries;
    main->doneButtonClick();
    EXPECT_EQ(screens->electionNights, 1);
    EXPECT_EQ(screens->startScreens, 2);
    EXPECT_FALSE(main->session.game);
    EXPECT_EQ(screens->turnSummaries, turnsBefore);  // no turn began
}

TEST_F(MainWindowTest, NoPlayerLeftToMoveEndsTheGameWithoutAMessage)
{
    StartGame(1);
    // Computer players are taken out too, so the rotation finds nobody at all to move, not just no
    // human.
    for (const auto& player : main->session.game->players) player->outOfRace = true;
    main->doneButtonClick();
    EXPECT_FALSE(main->session.game);
    EXPECT_EQ(screens->startScreens, 2);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(MainWindowTest, KeysEndTheTurnAndAskBeforeQuitting)
{
    StartGame(2);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // sendEvent delivers the key before it returns, so the change of player can be checked at once
    // without running an event loop.
    QApplication::sendEvent(main.get(), &space);
    EXPECT_EQ(main->session.game->currentPlayer, Player(1));

    // The scripted answer to the coming question; false stands for No. The same key is sent again
    // below with Yes, to show that the answer alone decides.
    messages->answers = {false};
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(main.get(), &q);
    ASSERT_TRUE(main->session.game);  // No keeps the game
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
    // Minutes are not carried over into hours: 3725 seconds are 62 * 60 + 5, which gives "62:05".
    // The 0 and 75 cases check that both parts are padded to two digits.
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {75, "01:15"}, {90, "01:30"}, {600, "10:00"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatMinutesSeconds(seconds), text) << seconds;
}

TEST_F(MainWindowTest, ATimedTurnCountsDownAndEndsWhenNoOwnedWindowIsOpen)
{
    StartGame(2);
    main->session.SetUpTimedGame(30);
    main->startTurnTimer();
    EXPECT_EQ(main->TimeRemainingLabel.Caption(), "Time remaining : 00:30");
    EXPECT_TRUE(main->TurnTimer.Enabled());
    // The ticks are called by hand, so the test need not wait for real seconds. Thirty of them
    // bring the count from 30 to 0, but reaching zero does not yet end the turn; that takes one
    // more tick.
    for (int tick = 0; tick < 30; ++tick) main->TurnTimerTimer();
    EXPECT_EQ(main->TimeRemainingLabel.Caption(), "Time remaining : 00:00");
    EXPECT_EQ(main->session.game->currentPlayer, Player(0));

    // A window of the main window's own holds the end of the turn until it closes.
    TForm owned(main.get(), 100, 100);
    owned.show();
    main->TurnTimerTimer();
    EXPECT_EQ(main->session.game->currentPlayer, Player(0));
    // Hiding the window is enough to release the turn, though the object lives on until the end of
    // the test.
    owned.hide();

    // Cleared so that the first entry afterwards is the sound made by the tick that ends the turn.
    sounds->played.clear();
    main->TurnTimerTimer();
    EXPECT_EQ(main->session.game->currentPlayer, Player(1));
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played[0].fileName, "sounds/mouse_click.wav");
    EXPECT_TRUE(sounds->played[0].wait);
    EXPECT_EQ(main->session.secondsLeft, 30);  // the next player's turn starts with the full time
}

TEST_F(MainWindowTest, NoDayEndsUnderAMessageWhoeverOwnsIt)
{
    StartGame(2);
    // With one second on the clock a single tick uses up the time, and the next tick would end the
    // turn if no message were open.
    main->session.SetUpTimedGame(1);
    main->startTurnTimer();
    main->TurnTimerTimer();
    ASSERT_EQ(main->session.secondsLeft, 0);

    // A box shown while none of the program's windows was active has no owner; the ticks under it
    // end nothing, and the first tick after it closes ends the turn.
    TMessageForm box(nullptr);
    box.SetMessage("Unable to read from specified save game file.", true);
    std::vector<TPlayer*> during;
    // ShowModal does not return until the box closes, so the ticks are queued first and run inside
    // its event loop. The last call in the lambda closes the box; without it the test would hang.
    QTimer::singleShot(0, &box, [&] {
        for (int tick = 0; tick < 3; ++tick) {
            main->TurnTimerTimer();
            // A game that ended under the box is noted as null, so the comparison below fails
            // instead of the lambda crashing.
            during.push_back(main->session.game ? main->session.game->currentPlayer : nullptr);
        }
        box.OkButtonClick();
    });
    box.ShowModal();
    EXPECT_EQ(during, std::vector<TPlayer*>(3, Player(0)));
    main->TurnTimerTimer();
    EXPECT_EQ(main->session.game->currentPlayer, Player(1));
}

namespace {

/** The text each paint of a status notice showed, in order. */
class TNoticePaints : public QObject {
public:
    std::vector<std::string> texts;
    // Installed on the application object, the filter sees events for all widgets, before they are
    // delivered. The cast keeps only paints of the notice window itself, as its label's own paints
    // arrive with the label as the watched object. Returning false lets each event go on to its
    // receiver, so watching changes nothing on the screen.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* box = dynamic_cast<TMessageForm*>(watched)) texts.push_back(box->MessageLabel().text().toStdString());
        return false;
    }
};

/** The round as the engine runs it: notices while it works, and no return to the event loop. */
class TNoticeCheckingRounds : public TRoundDriver {
public:
    // Both pointers are borrowed and must stay valid for as long as rounds are run through this
    // driver.
    TNoticeCheckingRounds(TMainFormTestAccess* main, TNoticePaints* paints) : main_(main), paints_(paints) {}
    void NextPlayer(TGameXml& game, TPoliticalUnit* region) override
    {
        // The list of texts only grows, so this copy is the beginning of the one taken after the
        // round. A longer second list therefore proves that something was painted while the round
        // ran.
        paintedBefore = paints_->texts;
        TRoundDriver::NextPlayer(game, region);
        // What the player saw while the round ran.
        paintedDuring = paints_->texts;
        // Looked at before returning to the caller, because the notice is taken away once the next
        // turn begins.
        shownDuring = main_->statusBox && main_->statusBox->isVisible();
    }
    // Overwritten by each call of NextPlayer, so they describe the latest pass of the rotation.
    std::vector<std::string> paintedBefore, paintedDuring;
    bool shownDuring = false;

private:
    TMainFormTestAccess* main_;
    TNoticePaints* paints_;
};

}  // namespace

TEST_F(MainWindowTest, TheEndOfTurnNoticesArePaintedWhileTheTurnIsProcessed)
{
    StartGame(1);
    TNoticePaints paints;
    auto checking = std::make_unique<TNoticeCheckingRounds>(main.get(), &paints);
    // Taken before the move below. The session then owns the driver, but the object stays where it
    // is, so the reference remains good until the driver is replaced.
    TNoticeCheckingRounds& round = *checking;
    main->session.rounds = std::move(checking);
    // Installed only now, so that notices painted while the game was being started are not in the
    // list.
    qApp->installEventFilter(&paints);
    main->doneButtonClick();
    qApp->removeEventFilter(&paints);

    ASSERT_FALSE(round.paintedBefore.empty());
    EXPECT_EQ(round.paintedBefore.back(), "Autosaving ...");
    EXPECT_TRUE(round.shownDuring);
    ASSERT_GT(round.paintedDuring.size(), round.paintedBefore.size());
    // Only the beginning is compared, as the text goes on after these words.
    EXPECT_EQ(round.paintedDuring.back().rfind("Processing turn ... ", 0), 0u) << round.paintedDuring.back();
    EXPECT_FALSE(main->statusBox);  // gone once the next turn begins
}

TEST_F(MainWindowTest, EachEndOfTurnNoticeIsPaintedOnce)
{
    StartGame(1);
    TNoticePaints paints;
    qApp->installEventFilter(&paints);
    main->doneButtonClick();
    qApp->removeEventFilter(&paints);
    // "Autosaving ...", then a "Processing turn ..." for each pass of the rotation.
    ASSERT_GE(paints.texts.size(), 2u);
    // Counts paints by text: a notice repainted unchanged would reach 2 and fail, while notices
    // with different texts count separately.
    std::map<std::string, int> paintsOf;
    for (const std::string& text : paints.texts) ++paintsOf[text];
    for (const auto& [text, count] : paintsOf) EXPECT_EQ(count, 1) << text;
}

TEST_F(MainWindowTest, NoTickActsAfterAConfirmedClose)
{
    StartGame(1);
    main->session.SetUpTimedGame(1);
    main->startTurnTimer();
    // Set directly, in the state that a confirmed close leaves behind, without closing the window.
    main->closing = true;
    const TDateTime day = main->session.game->currentDate;
    for (int tick = 0; tick < 3; ++tick) main->TurnTimerTimer();
    EXPECT_EQ(main->session.game->currentDate, day);
    // The ticks are ignored altogether: not even the countdown moves, so the one second is still
    // there after three of them.
    EXPECT_EQ(main->session.secondsLeft, 1);
}

TEST_F(MainWindowTest, WinningTheNominationChargesTheVicePresidentToThePlayerWhoChoseOnce)
{
    StartGame(2);
    TGameXml& game = *main->session.game;
    game.primariesOn = true;
    TPlayer* a = Player(0);
    TPlayer* b = Player(1);
    // These three settings make a fresh win: the party has settled, A is its nominee, and the win
    // has not been dealt with yet.
    a->candidate->party->nominationSettled = true;
    a->candidate->nominee = true;
    a->candidate->nominationHandled = false;
    a->candidate->command_strength = 3.7;
    a->candidate->energy = 100;
    // The first number is the charge in PIPs, the second the charge in energy. B's entry is there
    // to show that A's win leaves another player's charge alone.
    main->session.pendingCharges[a] = {4, 0};
    main->session.pendingCharges[b] = {7, 350};
    const int pipsBefore = a->candidate->relations->GetPIPs(a->candidate.get());
    const int bEnergy = b->candidate->energy;
    game.currentPlayer = a;

    main->endTurn(TTurnPhase::Primaries);
    // The win brings 18 PIPs and the pending charge takes 4, a net gain of 14. A's energy stays at
    // 100, as the energy part of the charge is 0.
    EXPECT_EQ(a->candidate->relations->GetPIPs(a->candidate.get()), pipsBefore + 18 - 4);
    EXPECT_EQ(a->candidate->energy, 100);
    // The entry is removed when it is charged, while B's must survive with its 350 unspent.
    EXPECT_EQ(main->session.pendingCharges.count(a), 0u);
    EXPECT_EQ(b->candidate->energy, bEnergy);
    ASSERT_EQ(main->session.pendingCharges.count(b), 1u);
    EXPECT_EQ(main->session.pendingCharges[b].energy, 350);
    EXPECT_EQ(main->state.pollMode, TPollView::General);

    // The congratulation and the charges come once.
    messages->messages.clear();
    main->endTurn(TTurnPhase::Primaries);
    EXPECT_TRUE(messages->messages.empty());
    // Still the same net 14 (18 - 4) after the second call: neither the gain nor the charge is
    // applied again.
    EXPECT_EQ(a->candidate->relations->GetPIPs(a->candidate.get()), pipsBefore + 14);
}

TEST_F(MainWindowTest, LosingThePrimariesTakesThePlayerOutAndHandsTheTurnOn)
{
    StartGame(1);
    TGameXml& game = *main->session.game;
    game.primariesOn = true;
    TPlayer* a = Player(0);
    a->candidate->party->nominationSettled = true;
    a->candidate->nominee = false;
    game.currentPlayer = a;
    main->endTurn(TTurnPhase::Primaries);
    EXPECT_TRUE(a->outOfRace);
    EXPECT_EQ(a->controller, TController::Computer);
    // The only human is gone: the end of turn starts again, finds no one to move and the start screen returns.
    EXPECT_FALSE(main->session.game);
    EXPECT_EQ(screens->startScreens, 2);
}

TEST_F(MainWindowTest, OptionsResultsOfTheMainWindow)
{
    StartGame(2);
    screens->optionsResults = {orFastForward};
    // Autosave being on is what makes the window refuse to fast forward, so the turn must stay
    // with the first player.
    main->session.autosaveOption = true;
    main->optionsButtonClick();
    EXPECT_TRUE(Shown("Deselect Autosave before selecting to Fast Forward."));
    EXPECT_EQ(main->session.game->currentPlayer, Player(0));

    screens->optionsResults = {orNewGame};
    main->optionsButtonClick();
    EXPECT_FALSE(main->session.game);
    EXPECT_EQ(screens->startScreens, 2);
}

TEST_F(MainWindowTest, PlayersScreenKeepsTheChargeOfThePlayerWhoChoseAndDropsRefusedOffers)
{
    StartGame(2);
    TPlayer* a = Player(0);
    screens->playersResult = {6, 0};
    main->playersButtonClick();
    ASSERT_EQ(main->session.pendingCharges.count(a), 1u);
    EXPECT_EQ(main->session.pendingCharges[a].pips, 6);
    // Visiting again without choosing leaves the charge alone.
    screens->playersResult = {};
    main->playersButtonClick();
    EXPECT_EQ(main->session.pendingCharges[a].pips, 6);
    EXPECT_TRUE(main->WasButtonVisited(playersButton));
}

TEST_F(MainWindowTest, TargetingArrowsRefuseWhatCannotBeDone)
{
    StartGame(1);
    main->lessTargetingPointsButtonClick();
    EXPECT_TRUE(Shown("Already using 0 CPs for targeting!"));
    HQ& hq = *main->session.game->currentPlayer->headquarters;
    // Remembered so that the check after the loop proves at least one click really raised the
    // targeting.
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
    // The gaps to the left and right of the label may differ by one pixel, because an odd
    // remainder cannot be halved: 25 spare pixels split into 12 and 13.
    EXPECT_LE(std::abs((label.Left - (less.Left + less.Width)) - (more.Left - (label.Left + label.Width))), 1);
}

namespace {

/** A rotation whose round breaks off, as a failing step of the engine makes it. */
class TFailingRounds : public TRoundDriver {
public:
    // Throws on every call, so a game must already have been started when this driver is put in.
    void NextPlayer(TGameXml&, TPoliticalUnit*) override { throw std::runtime_error("a step failed"); }
};

}  // namespace

TEST_F(MainWindowTest, AFailedRoundEndsTheGameSafelyAndOffersTheAutosave)
{
    for (const bool loadAutosave : {false, true}) {
        // Set back for each pass, so the counts below mean the same for both answers: 1 when only
        // the opening start screen ran, 2 when it came back.
        screens->startScreens = 0;
        StartGame(1);
        main->session.autosaveOption = true;
        // Put in after StartGame, since starting a game runs the rotation too and would fail with
        // this driver.
        main->session.rounds = std::make_unique<TFailingRounds>();
        messages->answers = {loadAutosave};
        main->doneButtonClick();
        EXPECT_TRUE(Shown("The turn could not be processed and the game cannot go on. Do you want to load the game "
                          "saved at the end of this turn?"));
        EXPECT_EQ(main->statusBox, nullptr);
        // With Yes a game is in progress again and no further start screen is shown; with No the
        // game is gone and the player is back at the start screen.
        if (loadAutosave) {
            ASSERT_TRUE(main->session.game);
            EXPECT_EQ(main->session.game->currentPlayer, main->session.game->getPlayer(0));
            EXPECT_EQ(screens->startScreens, 1);
        } else {
            EXPECT_FALSE(main->session.game);
            EXPECT_EQ(screens->startScreens, 2);
        }
        // The next pass starts a new game and needs a rotation that works. The fixture's plain
        // pointer has to be aimed at the new driver as well, because the one it pointed to no
        // longer exists.
        main->session.rounds = std::make_unique<TRecordingRounds>(main.get());
        rounds = static_cast<TRecordingRounds*>(main->session.rounds.get());
    }
}

namespace {

/** The program's own start screen, with the set-up screens noted instead of shown. */
class TQuickStartScreens : public TScriptedScreens {
public:
    using TScriptedScreens::TScriptedScreens;
    int setUpScreens = 0;
    // Names the base factory outright, which skips the scripted answer of the class in between and
    // runs the real start screen code.
    TStartScreenResult RunStartScreen() override { return TScreenFactory::RunStartScreen(); }
    TStartScreenResult RunSetUpScreens() override
    {
        ++setUpScreens;
        // An empty result starts no game, so the session stays without one after the set-up
        // screens are reached.
        return {};
    }
};

}  // namespace

TEST_F(MainWindowTest, TheCommandLinesQuickGameStandsInForTheFirstStartScreenOnly)
{
    auto owned = std::make_unique<TQuickStartScreens>(*main);
    TQuickStartScreens& quick = *owned;
    main->UseScreens(std::move(owned));
    main->readOptionsFile();
    // The number of default humans outlives this test. A failed ASSERT leaves the function early,
    // and the destructor still puts the number back to 0 for the tests that follow.
    struct TReset {
        ~TReset() { DefaultHumanPlayers() = 0; }
    } reset;

    // Election night ends the quick game, as it does after "discard results".
    DefaultHumanPlayers() = 1;
    main->runStartScreen();
    ASSERT_TRUE(main->session.game);
    // Zero here shows that the quick game replaced the set-up screens; the next start screen,
    // after election night, must reach them.
    EXPECT_EQ(quick.setUpScreens, 0);
    EXPECT_EQ(main->session.game->getPlayer(0)->controller, TController::Human);
    EXPECT_EQ(main->session.game->getPlayer(1)->controller, TController::Computer);
    main->session.game->currentDate = main->session.game->settings.electionDay;
    main->doneButtonClick();
    EXPECT_EQ(quick.electionNights, 1);
    EXPECT_EQ(quick.setUpScreens, 1);
    EXPECT_FALSE(main->session.game);

    // So does a new game asked for from the options.
    DefaultHumanPlayers() = 1;
    // The number is set to 1 again just before this, because the first start screen has used it
    // up. The count of set-up screens goes from 1 to 2 only when the options end this second game.
    main->runStartScreen();
    ASSERT_TRUE(main->session.game);
    quick.optionsResults = {orNewGame};
    main->optionsButtonClick();
    EXPECT_EQ(quick.setUpScreens, 2);
    EXPECT_FALSE(main->session.game);
}
