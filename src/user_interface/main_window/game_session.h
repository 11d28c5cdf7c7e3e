/**
 * @file TGameSession: the game in play and what goes with it but needs no window: the scenario
 * data, the pending vice-leader charges, the saved-game header's own fields, the turn as one list
 * of parts (the end of a turn, the rotation, the election-day and primaries checks, the beginning
 * of the next turn), saving, loading and the autosave, the timed turn's clock and the engine's
 * host. The window around it (TSessionView) shows its notices, takes the turn's steps (TTurnStep)
 * in order, asks the questions they name and hands the answers back, and keeps its own choices in
 * the header. A lost primaries race and a failed round are asked through the message sinks.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "data/game/saved_game_file.h"
#include "engine/engine_host.h"
#include "platform/ui/background_write.h"
#include "user_interface/main_window/round_driver.h"

class TGameXml;
class TOffer;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TScenarioData;
struct TOptions;

/** What a session asks of the window around it; a session without a window has the null view. */
class TSessionView {
public:
    virtual ~TSessionView() = default;
    /** A notice shown while the session works ("Autosaving ...", "Processing turn ..."). */
    virtual void ShowStatus(const std::string& /*text*/) {}
    virtual void HideStatus() {}
    /** The game was taken or dropped: whatever the view kept of the previous one is forgotten. */
    virtual void GameChanged() {}
    /** The window's own choices, its part of the header of a game being saved. */
    virtual TViewHeader ViewHeader() const { return {}; }
    /** A game was loaded: the view takes its own choices from its part of the header and shows the game. */
    virtual void ShowLoadedGame(const TViewHeader& /*header*/) {}
};

/** Where a player who won the primaries, or lost them, stands once the result is settled. */
enum class TPrimariesOutcome { Running, Lost, Nominated };

/** What the window shows or does at one point of the end of a turn. */
enum class TTurnStepKind {
    /** The turn's end begins (again after a lost primaries race): selection reset, screen drawn, clock stopped. */
    EndingTurn,
    /** The hand-over marker is drawn from now on. */
    ShowHandOverMarker,
    /** The hand-over marker is taken down. */
    HideHandOverMarker,
    /** This turn's autosave is written, the window painted around the start of the write. */
    Autosave,
    /** The game cannot go on: the start screen returns. */
    EndGame,
    /** The campaign is over: election night, then the start screen. */
    ElectionNight,
    /** The turn is the new player's: its party is the one shown in the primaries; a closing window ends here. */
    NewPlayer,
    /** The step's text in a message box. */
    Notice,
    /** The primaries are over: the general election's polls, the candidate rows from the top. */
    LeavePrimariesView,
    /** The new player's screen built, not yet drawn. */
    PreparePlayerScreen,
    /** The players screen, where the new nominee picks a running mate. */
    PickRunningMate,
    /** The nominee's polls in the general election's view. */
    GeneralPollView,
    /** The parties still choosing their nominee, for the primaries' arrows. */
    PrimariesPartyList,
    /** The new endorsers' notice, in its place under the panels. */
    NewEndorsers,
    /** The player's screen drawn for the new day, before its turn's beginning. */
    BeginTurn,
    /** The day's news to spin, in the step's news box. */
    SpinNews,
    /** The turn summary. */
    TurnSummary,
    /** A yes-or-no question (its text and title); the window hands the answer to AnswerTurnQuestion. */
    Question,
    /** The turn is the player's: its screen drawn, its clock started, the window in front. */
    TurnBegun,
};

/** One step of an end of turn, as the session hands it to the window. */
struct TTurnStep {
    TTurnStepKind kind = TTurnStepKind::Notice;
    /** A notice's or a question's text. */
    std::string text;
    /** A question's title. */
    std::string title = "Message";
    /** The news box to spin. */
    int newsBox = -1;
};

/** The parts of an end of turn, in order; a lost primaries race starts it again. */
enum class TTurnPhase {
    Start,
    CloseTurn,
    Autosave,
    Rotate,
    FailedRound,
    QueuedMessages,
    Primaries,
    NomineeReady,
    Nomination,
    NewTurn,
    // The beginning of the new player's turn.
    SpinNews,
    BlockGrant,
    Welcome,
    CoalitionOffers,
    OfferResults,
    IncomingOffers,
    Interview,
    AdBan,
    NominationNotice,
    Over,
};

/** The session keeps its part of the saved-game header as its own fields. */
class TGameSession : public TEngineHost, public TSessionHeader {
public:
    explicit TGameSession(TSessionView* view = nullptr);
    ~TGameSession() override;
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    // ---- The game ------------------------------------------------------------------------------
    /**
     * Drops the game in play: the engine no longer reaches the session and no vice-leader charge
     * is left waiting.
     */
    void DropGame();
    /** The game in play from now on (none when the game could not be built). */
    void TakeGame(std::unique_ptr<TGameXml> newGame);
    /**
     * A new game from the scenario data, its first day set up and its first turn handed out;
     * false (and no game) when the scenario was refused or the first turn could not be handed out.
     */
    bool NewGame();

    // ---- The turn ------------------------------------------------------------------------------
    /** The rotation to the next player; false, with the notice taken down, when the round failed. */
    bool Rotate(TPoliticalUnit* selectedRegion);
    /**
     * After a failed round: this turn's autosave, when there is one, is offered in a question
     * step; a game not loaded from it ends with the end-game step.
     */
    void OfferAutosaveAfterFailedRound();
    /** The day after election day has come: the campaign is over. */
    bool ElectionDayPassed() const;
    /**
     * The player's primaries race settled: a lost race takes the player out, told in a notice
     * step or offering a winner to play on as in a question step. A won one is made ready by the end of the turn, after the block grant's
     * question, and completed with CompleteNomination once the running mate has been asked for.
     */
    TPrimariesOutcome SettlePrimaries(TPlayer& player);
    /** The nomination completed, charging the player's own pending vice-leader charge once. */
    void CompleteNomination(TPlayer& player);
    /** The current player's queued messages, in order; its list is emptied. */
    std::vector<std::string> TakeQueuedMessages();

    // ---- The end of a turn (game_session_turn.cpp) ---------------------------------------------
    /**
     * The turn in play ends (or, for a part of it, goes on from that part): the end-of-turn report
     * closed, the hand-over, the autosave, the rotation, election day, the new player's messages,
     * its primaries settled, and its turn begun. The session asks the player's questions through
     * the message sinks; what the window must show or do comes from NextTurnStep, in order.
     */
    void EndTurn(TTurnPhase from = TTurnPhase::Start);
    /**
     * The next thing the window shows or does, once it has done the one before; none once the
     * next turn has begun, the game has ended or was dropped.
     */
    std::optional<TTurnStep> NextTurnStep();
    /**
     * The beginning of the current player's turn alone, as a new game's first turn has it: news to
     * spin, the block grant, the welcome, the summary, offers, the interview, the ad ban's note.
     * Its steps come from NextTurnStep.
     */
    void BeginTurn();
    /** The answer to the question step just shown; a question the window leaves unanswered is a no. */
    void AnswerTurnQuestion(bool yes);
    /** The parties still choosing their nominee in the primaries, in the parties' order. */
    void BuildPrimariesPartyList();
    /** A party's place among the parties still choosing their nominee, -1 when it is not one of them. */
    int PrimariesPlaceOf(const TParty* party) const;
    /**
     * Points the primaries' arrows at a place in that list and returns the party there, none
     * outside it (the arrows are inactive at the ends).
     */
    TParty* ShowPrimariesParty(int place);
    /** The sentences the first day's turn summary opens with, for the player's candidate. */
    std::vector<std::string> WelcomeText(const TPlayer& player) const;

    // ---- The options ---------------------------------------------------------------------------
    /** The options file's switches the session keeps and saves: sound, hover help, autosave, online help. */
    void TakeOptions(const TOptions& options);

    // ---- The timed turn's clock ----------------------------------------------------------------
    /**
     * A timed game from now on: each turn has this many seconds, counted down from its start; an
     * untimed one for none.
     */
    void SetUpTimedGame(int seconds);
    /** A timed game's turn starts with its full time; false for an untimed game. */
    bool StartTurnClock();
    /** One second off the turn's time; false when none was left. */
    bool TickTurnClock();

    // ---- Saving and loading --------------------------------------------------------------------
    /** The session's own header fields and the view's. */
    TSavedGameHeader MakeSavedGameHeader() const;
    /** False when the file could not be written (the writer has said so). */
    bool Save(const std::string& fileName);
    /**
     * The autosave's quiet save: the main file's lines are made at once and the poll histories
     * taken as they stand; their lines are made and the files written on a thread of their own
     * while the turn goes on. A failed save is told once it has ended.
     */
    void SaveInBackground(const std::string& fileName);
    /** Waits for the autosave still being written (and tells its failure). */
    void FinishAutosave();
    /** Where this turn's autosave goes; empty when there is no game, no autosave or no folder. */
    std::string AutosavePath() const;
    /** Loads a file and hands the header to the view; the game in play stays when anything fails. */
    bool Load(const std::string& fileName);

    // ---- The engine's host ---------------------------------------------------------------------
    void ShowProcessingTurn(bool show) override;
    void ShowModalMessage(const std::string& text, const std::string& title) override;
    void ReportInternalError(const std::string& text) override;

    // ---- Members -------------------------------------------------------------------------------
    std::unique_ptr<TGameXml> game;
    /** The scenario a new game is built from; handed over to the game. */
    std::unique_ptr<TScenarioData> scenarioData;
    /** The pending vice-leader charges, one per player that chose a vice-leader. */
    std::map<const TPlayer*, TPendingCharge> pendingCharges;
    /** The rotation; the program's own unless a test set another. */
    std::unique_ptr<TRoundDriver> rounds = std::make_unique<TRoundDriver>();
    /** The parties still choosing their nominee, for the primaries' arrows; `displayedPartyIndex` counts in it. */
    std::vector<TParty*> primariesParties;

private:
    /** Does one part of the end of a turn: its own work, its steps queued; gives the part that follows. */
    TTurnPhase RunTurnPhase(TTurnPhase phase);
    TTurnPhase CloseTurnReport();
    TTurnPhase HandTurnOn();
    TTurnPhase SettleTurnPrimaries();
    TTurnPhase QueueNewTurn();
    void QueueStep(TTurnStepKind kind, std::string text = {});
    /** A question as the last step of its part; `answered` takes the answer before the next part runs. */
    void QueueQuestion(std::string text, std::string title, std::function<void(bool)> answered);

    // The beginning of a turn (game_session_turn_begin.cpp).
    TTurnPhase QueueSpinNews();
    /** The block grant's question, or its notice when there is none; `settle` takes the answer. */
    void QueueBlockGrant(TPlayer& player, std::function<void(bool)> settle);
    TTurnPhase QueueWelcome();
    TTurnPhase QueueCoalitionOffer();
    TTurnPhase QueueOfferResults();
    TTurnPhase QueueIncomingOffer();
    TTurnPhase QueueInterview();
    TTurnPhase QueueAdBanNote();

    /** The turn's steps not yet taken by the window, and the part that runs once they are. */
    std::deque<TTurnStep> turnSteps_;
    TTurnPhase turnPhase_ = TTurnPhase::Over;
    /** What the answer to the question shown last does; none once it was answered. */
    std::function<void(bool)> questionAnswered_;
    /** The turn's beginning alone (a new game's first turn): it ends after the ad ban's note. */
    bool beginningOnly_ = false;
    /** The next player whose coalition news the beginning of a turn looks at. */
    int coalitionCursor_ = 0;
    /** The offers to the player still to be asked about, in order. */
    std::deque<TOffer*> incomingOffers_;

    TSessionView& view_;
    /**
     * The texts of the last autosave once written, whose storage the next one writes into; and
     * what a failed one tells. The writing thread has them while it runs, this thread after.
     */
    std::vector<std::string> autosaveRoom_;
    std::string autosaveFailure_;
    /** Where the autosave's result is told: on this thread, once its event loop runs or on a wait. */
    QObject writeContext_;
    /** The autosave on its way to the disk; it goes first when the session goes. */
    TBackgroundWrite autosaveWrite_{&writeContext_};
};
