/** @file The main window's life: creation, first showing, the start screen, a new game, closing. */
#include <algorithm>

#include <QMessageBox>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"
#include "user_interface/main_window/main_form.h"

void SeedRandom()
{
    RandomizeWithTimeOfDay();
}

TmainForm::TmainForm(QWidget* owner) : TForm(owner, 800, 600)
{
    buttons.resize(MainButtonCount);
    TurnTimer.SetInterval(1000);
    TurnTimer.OnTimer = [this] { TurnTimerTimer(); };
    nextPlayerShape.Name = "nextPlayerShape";
    nextPlayerShape.SetBounds(782, -70, 800, 577);
    nextPlayerShape.Brush.Color = clNavy;
    nextPlayerShape.Pen.Color = clBlue;
    nextPlayerShape.ShowHint = true;
    setFocusPolicy(Qt::StrongFocus);
    state.momentumColumn = true;
    // A message shown while none of the program's windows is active stays in front of this one.
    SetMessageOwnerFallback(this);
    // The panels lay the window's picture buttons under their labels and captions.
    panels.drawButtons = [this](TBitmap& target) {
        if (buttonStates) drawButtons(target);
    };
}

TmainForm::~TmainForm()
{
    TurnTimer.SetEnabled(false);
    if (graphics && &KitGraphics() == graphics.get()) SetKitGraphics(nullptr);
    hideStatusMessage();
}

bool TmainForm::FormCreate()
{
    programFolder = ProgramFolder();
    setTitles();
    // Without the program's skin there is nothing to show: the program ends quietly.
    if (!FileExists(ProgramFilePath("graphics/general/background.bmp"))) return false;
    state.viewingMode = TViewingMode::Normal;
    state.showPercentages = false;
    session.startPending = 1;
    session.reservedValue = 1;
    state.regionChanged = true;
    state.partyChanged = true;
    loadCursors();
    backBuffer = TBitmap(ClientWidth(), ClientHeight(), 0x400000);
    buildImageButtons();
    buildShapeList();
    buildLabelList();
    fitWindowToScreen();
    Button(closeButton).control.Left = ClientWidth() - 20 - Button(closeButton).control.Width;
    createGraphics();
    session.DropGame();
    closing = false;
    session.SetUpTimedGame(0);
    session.secondsLeft = 0;
    session.gameStarted = false;
    fullWidth = Width();
    state.graphMode = TGraphMode::Percentages;
    BuildVisitedButtonList();
    return true;
}

void TmainForm::FormShow()
{
    if (!checkScreenSize()) {
        Close();
        return;
    }
    session.mapClickMode = TMapClickMode::Select;
    SeedRandom();
    readOptionsFile();
    showIntro();
    runStartScreen();
    if (session.game) CentreFormOnScreen(*this);
    renderMainScreen();
}

bool TmainForm::FormCloseQuery()
{
    if (!session.game || !session.gameStarted) return true;
    if (!AskYesNo("Are you sure you want to exit?")) return false;
    closing = true;
    return true;
}

void TmainForm::resetForStartScreen()
{
    state.firstPartyRow = 0;
    state.firstCandidateRow = 0;
    closing = false;
    session.SetUpTimedGame(0);
    TimeRemainingLabel.SetCaption("");
    state.momentumColumn = true;
    // The main window stays out of sight while the set-up screens are shown.
    hide();
}

void TmainForm::runStartScreen()
{
    resetForStartScreen();
    TStartScreenResult start = screens->RunStartScreen();
    session.startPending = 0;
    switch (start.choice) {
    case TSetupChoice::NewGame: startNewGameFromScenario(start); break;
    case TSetupChoice::Quit: exitFromStartScreen(); break;
    case TSetupChoice::Loaded: resumeFromStartScreen(); break;
    }
}

void TmainForm::startNewGameFromScenario(TStartScreenResult& start)
{
    const TXmlNode* scenarioRoot = start.scenario ? start.scenario->GetScenarioRoot() : nullptr;
    const int timed = scenarioRoot ? XmlInt(scenarioRoot->FindChild("timed_game")) : 0;
    if (timed > 0) {
        session.SetUpTimedGame(timed);
        showTimeRemaining(timed);
    }
    // The first messages of the game (the party's funds, the welcome in the turn summary) come
    // over the main screen, not over an empty window: it is drawn before them (and painted by
    // their own event loop; no events are handled here while the turn is half begun).
    if (!ShowNewGame(start)) {
        // A scenario the readers refused: the message is shown; there is no game to go on with.
        if (screens->HasStartScreen())
            runStartScreen();
        else
            exitFromStartScreen();
        return;
    }
    beginPlayerTurn();
    showPlayerScreen();
    startTurnTimer();
}

bool TmainForm::ShowNewGame(TStartScreenResult& start)
{
    session.scenarioData = std::move(start.scenario);
    session.scenarioFolder = start.scenarioFolder;
    state.graphicsFolder = start.scenarioGraphicsFolder;
    if (!createNewGame()) return false;
    show();
    loadCapitolImage();
    buildPrimariesPartyList();
    // The arrows start from the first person's own party, at its place among the parties choosing.
    session.ShowPrimariesParty(std::max(0, session.PrimariesPlaceOf(state.displayedParty)));
    state.selectedRegion = session.game->root.get();
    preparePlayerScreen();
    showPlayerScreen();
    return true;
}

bool TmainForm::createNewGame()
{
    state.viewingMode = TViewingMode::Normal;
    showStatusMessage("Creating game ... Please wait.");
    session.DropGame();
    if (!session.NewGame()) {
        hideStatusMessage();
        return false;
    }
    state.pollMode = session.game->primariesOn ? TPollView::Primaries : TPollView::General;
    state.completedPrimariesView = false;
    // The views the last game left on are not this game's: it opens on the plain count and the
    // percentages graph, as the window first did.
    state.preferentialView = false;
    state.graphMode = TGraphMode::Percentages;
    loadIssueImages(session.game->scenarioData ? session.game->scenarioData->GetIssuesRoot() : nullptr);
    loadRegionImages();
    loadMap();
    resetMapFlags();
    state.displayedPlayer = session.game->currentPlayer;
    state.displayedParty = state.displayedPlayer && state.displayedPlayer->candidate ? state.displayedPlayer->candidate->party : nullptr;
    hideStatusMessage();
    return true;
}

void TmainForm::resumeFromStartScreen()
{
    show();
    loadCapitolImage();
    buildPrimariesPartyList();
    setUpPlayerScreen();
}

void TmainForm::exitFromStartScreen()
{
    session.DropGame();
    Close();
}

void TmainForm::endGameAndRestart()
{
    TurnTimer.SetEnabled(false);
    session.DropGame();
    runStartScreen();
}

TPlayer* TmainForm::CurrentPlayer() const
{
    return session.game ? session.game->currentPlayer : nullptr;
}

void TmainForm::GameChanged()
{
    state.game = session.game.get();
    state.displayedPlayer = nullptr;
    state.displayedParty = nullptr;
    state.selectedRegion = nullptr;
    state.selectedCrusader = nullptr;
}

void TmainForm::FormClose()
{
    TurnTimer.SetEnabled(false);
    hideStatusMessage();
    // The program ends with the last autosave on the disk, or with the player told it is not.
    finishAutosave();
    if (OnClosed) OnClosed();
}
