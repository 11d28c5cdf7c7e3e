/** @file The game session: the game in play, its turn, its clock, saving and loading. */
#include "user_interface/main_window/game_session.h"

#include <exception>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "data/game/scenario_data.h"
#include "engine/nominee_setup.h"
#include "engine/turn_answers.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "user_interface/main_window/options_file.h"

namespace {

TSessionView& NullSessionView()
{
    static TSessionView view;
    return view;
}

}  // namespace

TGameSession::TGameSession(TSessionView* view) : view_(view ? *view : NullSessionView()) {}

TGameSession::~TGameSession()
{
    if (game) game->host = nullptr;
}

void TGameSession::DropGame()
{
    // The autosave on its way reads the game's polls as they were: it ends first.
    FinishAutosave();
    if (game) game->host = nullptr;
    game.reset();
    pendingCharges.clear();
    // An end of turn in progress ends with its game.
    turnSteps_.clear();
    questionAnswered_ = nullptr;
    incomingOffers_.clear();
    primariesParties.clear();
    turnPhase_ = TTurnPhase::Over;
    view_.GameChanged();
}

void TGameSession::TakeGame(std::unique_ptr<TGameXml> newGame)
{
    DropGame();
    game = std::move(newGame);
    if (game) game->host = this;
    view_.GameChanged();
}

bool TGameSession::NewGame()
{
    TakeGame(CreateGameFromScenario(std::move(scenarioData)));
    if (!game) return false;
    game->SetupFirstDay();
    gameStarted = true;
    mapClickMode = TMapClickMode::Select;
    try {
        rounds->NextPlayer(*game, game->root.get());
    } catch (const std::exception&) {
        // Reported by the engine; a game that cannot hand out its first turn is not played.
        DropGame();
        return false;
    }
    // The first turn's player is the one a save of that turn names.
    if (game->currentPlayer) game->currentPlayerIndex = game->currentPlayer->index;
    return true;
}

bool TGameSession::Rotate(TPoliticalUnit* selectedRegion)
{
    try {
        rounds->NextPlayer(*game, selectedRegion);
        return true;
    } catch (const std::exception&) {
        // The round has reported its failure; a game whose round broke off cannot go on.
        view_.HideStatus();
        return false;
    }
}

void TGameSession::OfferAutosaveAfterFailedRound()
{
    FinishAutosave();
    const std::string autosaved = AutosavePath();
    if (autosaved.empty() || !FileExists(autosaved)) {
        QueueStep(TTurnStepKind::EndGame);
        return;
    }
    QueueQuestion("The turn could not be processed and the game cannot go on. Do you want to load the game "
                  "saved at the end of this turn?",
                  "Message", [this, autosaved](bool yes) {
                      if (!yes || !Load(autosaved)) QueueStep(TTurnStepKind::EndGame);
                  });
}

bool TGameSession::ElectionDayPassed() const
{
    return game && game->currentDate >= IncDay(game->settings.electionDay, 1);
}

TPrimariesOutcome TGameSession::SettlePrimaries(TPlayer& player)
{
    const TPrimariesResult result = ReadPrimariesResult(*game, player);
    if (result == TPrimariesResult::Lost) {
        TPlayer* winner = RetireFromPrimaries(*game, player);
        if (winner && winner->candidate) {
            // Answered before the end of turn starts again, so the rotation hands the winner over.
            QueueQuestion("You have lost the primaries election and will be deleted from the game. Would you like to "
                          "continue playing as " + winner->candidate->firstname + " " + winner->candidate->lastname + "?",
                          "Message", [this, winner](bool yes) {
                              if (yes)
                                  TakeOverAtNextRotation(*winner);
                              else
                                  QueueStep(TTurnStepKind::Notice, "Thanks for playing!");
                          });
        } else {
            QueueStep(TTurnStepKind::Notice, "You have lost the primaries election and will be deleted from the game. "
                                             "Thank you for playing!");
        }
        return TPrimariesOutcome::Lost;
    }
    return result == TPrimariesResult::Won ? TPrimariesOutcome::Nominated : TPrimariesOutcome::Running;
}

void TGameSession::CompleteNomination(TPlayer& player)
{
    // The vice-leader's charges belong to the player who chose; they are applied once.
    TPendingCharge charge;
    if (auto chosen = pendingCharges.find(&player); chosen != pendingCharges.end()) {
        charge = chosen->second;
        pendingCharges.erase(chosen);
    }
    ::CompleteNomination(*game, player, charge.pips, charge.energy);
}

void TGameSession::TakeOptions(const TOptions& options)
{
    soundOption = options.sound;
    hoverHelpOption = options.hoverHelp;
    autosaveOption = options.autosave;
    onlineHelpOption = options.onlineHelp;
}

void TGameSession::SetUpTimedGame(int seconds)
{
    timedGame = seconds > 0;
    secondsPerTurn = timedGame ? seconds : 0;
}

bool TGameSession::StartTurnClock()
{
    if (!timedGame) return false;
    secondsLeft = secondsPerTurn;
    return true;
}

bool TGameSession::TickTurnClock()
{
    if (secondsLeft == 0) return false;
    --secondsLeft;
    return true;
}

TSavedGameHeader TGameSession::MakeSavedGameHeader() const
{
    TSavedGameHeader header;
    auto charge = game ? pendingCharges.find(game->currentPlayer) : pendingCharges.end();
    if (charge != pendingCharges.end()) header.viceLeaderCharge = charge->second;
    header.Session() = *this;
    header.View() = view_.ViewHeader();
    return header;
}

bool TGameSession::Save(const std::string& fileName)
{
    if (!game) return false;
    // The autosave on its way goes first: a save may name the same files.
    FinishAutosave();
    // The writer goes through a temporary file, so a failed write keeps the previous file; it
    // reports the failure itself.
    return WriteSavedGameFile(*game, fileName, MakeSavedGameHeader());
}

namespace {

/** The most bytes of spent texts kept for the next autosave: a large country's save is let go of. */
constexpr std::size_t AutosaveRoomLimit = std::size_t{128} << 20;

}  // namespace

void TGameSession::SaveInBackground(const std::string& fileName)
{
    if (!game) return;
    FinishAutosave();
    // The texts of the last set in its order, then its draft's text: each goes into its own room.
    std::vector<std::string> room = std::move(autosaveRoom_);
    autosaveRoom_.clear();
    std::string draftRoom;
    if (!room.empty()) {
        draftRoom = std::move(room.back());
        room.pop_back();
    }
    // The lines are made, or the polls they come from held, now, before the round changes the game.
    std::optional<TSavedGameDraft> draft = DraftSavedGameFiles(*game, fileName, MakeSavedGameHeader(),
                                                               std::move(draftRoom), true);
    if (!draft) return;
    autosaveFailure_.clear();
    autosaveWrite_.Start(
        [this, draft = std::move(*draft), room = std::move(room)]() mutable {
            std::optional<std::vector<TFileContents>> files =
                FinishSavedGameFiles(draft, autosaveFailure_, std::move(room));
            if (!files) return false;
            const bool written = WriteFilesAtomic(*files);
            if (!written) autosaveFailure_ = SavedGameWriteFailure;
            std::size_t kept = draft.text.capacity();
            for (TFileContents& file : *files) kept += file.bytes.capacity();
            if (kept <= AutosaveRoomLimit) {
                for (TFileContents& file : *files) autosaveRoom_.push_back(std::move(file.bytes));
                autosaveRoom_.push_back(std::move(draft.text));
            }
            return written;
        },
        [this](bool written) {
            if (!written) ShowMessageForm(autosaveFailure_.empty() ? SavedGameWriteFailure : autosaveFailure_);
        });
}

void TGameSession::FinishAutosave()
{
    autosaveWrite_.Wait();
}

std::string TGameSession::AutosavePath() const
{
    if (!autosaveOption || !game) return {};
    // Without a saved-games folder there is nowhere safe to write: the turn goes on unsaved.
    const std::string folder = GetSaveGamesFolder();
    return folder.empty() ? std::string() : folder + "/autosave.sav";
}

bool TGameSession::Load(const std::string& fileName)
{
    // The autosave, for one, is read only once it is all on the disk.
    FinishAutosave();
    TSavedGameHeader header;
    // The whole file is read into a new game first; the game in play is replaced only after that.
    std::unique_ptr<TGameXml> loaded = ReadSavedGameFile(fileName, &header);
    if (!loaded) {
        view_.HideStatus();
        return false;
    }
    view_.ShowStatus("Loading game ... Please wait.");
    TakeGame(std::move(loaded));
    if (game->currentPlayer && (header.viceLeaderCharge.pips || header.viceLeaderCharge.energy))
        pendingCharges[game->currentPlayer] = header.viceLeaderCharge;
    TSessionHeader::operator=(header.Session());
    view_.ShowLoadedGame(header.View());
    return true;
}

void TGameSession::ShowProcessingTurn(bool show)
{
    if (!show || !game) return;
    view_.ShowStatus("Processing turn ... " + DateToStr(game->currentDate));
}

void TGameSession::ShowModalMessage(const std::string& text, const std::string& title)
{
    ShowMessageForm(text, title);
}

void TGameSession::ReportInternalError(const std::string& text)
{
    ::ReportInternalError(text);
}
