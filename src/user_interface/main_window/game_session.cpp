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
#include "helpers/money.h"
#include "helpers/number_helpers.h"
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

std::string Money(const TGameXml& game, double amount)
{
    return MoneyText(game.settings.currencySymbol, amount);
}

}  // namespace

TGameSession::TGameSession(TSessionView* view) : view_(view ? *view : NullSessionView()) {}

TGameSession::~TGameSession()
{
    if (game) game->host = nullptr;
}

void TGameSession::DropGame()
{
    if (game) game->host = nullptr;
    game.reset();
    pendingCharges.clear();
    // An end of turn in progress ends with its game.
    turnSteps_.clear();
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

bool TGameSession::OfferAutosaveAfterFailedRound()
{
    FinishAutosave();
    const std::string autosaved = AutosavePath();
    return !autosaved.empty() && FileExists(autosaved) &&
           AskYesNo("The turn could not be processed and the game cannot go on. Do you want to load the game "
                    "saved at the end of this turn?") &&
           Load(autosaved);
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
            if (AskYesNo("You have lost the primaries election and will be deleted from the game. Would you like to "
                         "continue playing as " + winner->candidate->firstname + " " + winner->candidate->lastname +
                         "?"))
                TakeOverAtNextRotation(*winner);
            else
                ShowMessageForm("Thanks for playing!");
        } else {
            ShowMessageForm("You have lost the primaries election and will be deleted from the game. Thank you for "
                            "playing!");
        }
        return TPrimariesOutcome::Lost;
    }
    if (result != TPrimariesResult::Won) return TPrimariesOutcome::Running;
    TLeader& leader = *player.candidate;
    // The nominee is made ready as the computer's nominee is; only the choices are the player's.
    PrepareNominee(leader, *leader.party, AskBlockGrant(&player));
    return TPrimariesOutcome::Nominated;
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

bool TGameSession::OfferBlockGrant(TPlayer* player)
{
    if (!player || !player->candidate || !player->candidate->party) return false;
    const bool accepted = AskBlockGrant(player);
    SettleBlockGrant(*player->candidate, *player->candidate->party, accepted);
    return accepted;
}

bool TGameSession::AskBlockGrant(TPlayer* player)
{
    if (!player || !player->candidate || !player->candidate->party) return false;
    const TLeader& leader = *player->candidate;
    const TParty& party = *leader.party;
    const double grant = party.blockGrant;
    const int bonus = party.highscore_bonus_if_accept;
    const double funds = leader.funds;
    const double partyFunds = party.funds;
    if (grant == 0.0) {
        ShowMessageForm("The " + party.name + " Party has " + Money(*game, partyFunds) +
                        " to begin with. You can also fundraise an unlimited amount.");
        return false;
    }
    std::string question = leader.lastname + ", do you want to accept the federal block grant (" + Money(*game, grant) +
                           ")?" + " If you accept, you will not be able to fundraise additional amounts";
    question += funds > 0 ? " and will not be able to spend any of your remaining funds from the primaries." : ".";
    if (bonus != 0)
        question += std::string(" You also receive a highscore ") + (bonus > 0 ? "bonus" : "penalty") + " of " +
                    SignedNumberText(bonus) + ".";
    if (funds > 0 || partyFunds > 0) {
        question += " If you don't accept, you ";
        if (funds > 0) question += "can continue to use the funds you currently have (" + Money(*game, funds) + ")";
        if (partyFunds > 0) question += std::string(funds > 0 ? " and " : "") + "receive party funds (" + Money(*game, partyFunds) + ")";
        question += ". You can also fundraise an unlimited amount.";
    }
    if (AskYesNo(question, "Accept Block Grant?")) {
        ShowMessageForm("Your funds have been set to " + Money(*game, grant) + ".");
        return true;
    }
    std::string declined = "You have declined federal public funding. You can fundraise an unlimited amount in the general election";
    if (funds > 0) declined += ", and can carry over any of your remaining funds from the primaries";
    declined += ".";
    if (partyFunds > 0) declined += " You also receive party funds (" + Money(*game, partyFunds) + ").";
    ShowMessageForm(declined);
    return false;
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

void TGameSession::SaveInBackground(const std::string& fileName)
{
    if (!game) return;
    FinishAutosave();
    // The lines are made now, before the round changes the game; the disk takes them meanwhile.
    std::optional<std::vector<TFileContents>> files = MakeSavedGameFiles(*game, fileName, MakeSavedGameHeader());
    if (!files) return;
    autosaveWrite_.Start(std::move(*files), [](bool written) {
        if (!written) ShowMessageForm(SavedGameWriteFailure);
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
