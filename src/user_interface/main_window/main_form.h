/**
 * @file TmainForm: the main window. It starts the program, owns the game session, shows the
 * beginning and end of the turns, hands the machine from one human player to the next, asks
 * where to save and what to load, and opens the campaign screens. Its sources are split by topic
 * (main_form_*.cpp).
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/activity_commands.h"
#include "helpers/int_array.h"
#include "helpers/number_list.h"
#include "platform/pointer_list.h"
#include "platform/string_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/timer.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/main_window/game_session.h"
#include "user_interface/main_window/main_screen.h"
#include "user_interface/main_window/round_driver.h"
#include "user_interface/main_window/screen_factory.h"

class MainGraphics;
class TActivities;
class TCrusader;
class TGameXml;
class TIssue;
class TMessageForm;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TXmlNode;

/** One picture button of the main screen: its record, picture name and click handler. */
struct TMainButton {
    TControl control;
    std::string picture;
};

/**
 * The graphs screen and the prediction tool have no button on the main screen; their handlers
 * stand ready. Switched on, the "g" and "p" keys of the main screen open them.
 */
inline constexpr bool GraphsButtonReachable = false;
inline constexpr bool PredictionToolButtonReachable = false;
/** The leader's activity panel never switches to the vice-leader's own; the toggle stays inactive. */
inline constexpr bool ViceLeaderActivityReachable = false;

/** The main window's buttons, in the order of their picture lists. */
enum TMainButtonId : int {
    adsButton, platformButton, fsButton, optionsButton, playersButton, recapButton, fsViewingModeButton,
    adViewingModeButton, doneButton, regionalMomentumButton, endorsersButton, themeButton, crusadersButton,
    pollingButton, spinButton, researchButton, closeButton, lessTargetingPointsButton, moreTargetingPointsButton,
    hareNiemeyerButton, percentagesUpButton, percentagesDownButton, targetedViewingModeButton, helpButton,
    momentumViewingModeButton, ballotViewingModeButton, previousPartyButton, nextPartyButton, strategyButton,
    PollModeButton, LeaderActivityButton, MainViewModeButton, cpIconButton, moneyIconButton, epIconButton,
    regionFlagButton, GraphButton, SeatSwingButton, WestmereButton, PrimariesCompletedButton, MomentumButton,
    ToggleLeaderViceLeaderButton, MoveButton, BarnstormButton, PolicySpeechButton, IssueKnowledgeButton,
    DebatePrepButton, FundraiseButton, RallyButton, SpinActivityButton, BackButton, BarnstormCancelButton,
    PolicySpeechCancelButton, IssueKnowledgeCancelButton, DebatePrepCancelButton, FundraiserCancelButton,
    RallyCancelButton, MainButtonCount
};

/**
 * The main window owns the game session (`session`) and the one record of what is shown
 * (`state`); its panels and every screen it opens share that record by reference, and open
 * further screens through the window's screen factory as their TScreenOpener.
 */
class TmainForm : public TForm, public TSessionView {
public:
    explicit TmainForm(QWidget* owner = nullptr);
    ~TmainForm() override;

    /** The game in play and what goes with it but needs no window. */
    TGameSession session{this};
    /** What the window shows; the panels and every screen opened share it. */
    TMainScreenState state;

    /** Creation: folders, titles, resources, lists; false when the program's skin is missing. */
    bool FormCreate();
    /** The window has closed: the program ends. */
    std::function<void()> OnClosed;
    /** The help key: the online help when one of the program's windows is in front; always handled. */
    bool FormHelp();
    /** Always the online help; true. */
    bool OpenHelp(const std::string& topic);
    /** The load dialog, then the chosen file loaded; false when nothing was loaded. */
    bool loadGame();

    /** The screens the window opens, and the opener it hands them. */
    TScreenFactory& Screens() { return *screens; }
    /** Other screens than the program's own from now on. */
    void UseScreens(std::unique_ptr<TScreenFactory> factory) { screens = std::move(factory); }
    /**
     * A new game of the start screen's scenario shown on its first player's screen, the turn not
     * yet begun; false when the scenario was refused.
     */
    bool ShowNewGame(TStartScreenResult& start);
    /**
     * What an order or a screen changed, shown at once: the map drawn again keeping its selection
     * (routes, markers), the panels rebuilt, the screen composed and painted.
     */
    void ShowChanges();
    /**
     * A player still in the race, by its leader's last name: in the general election the current
     * player and the other parties' players, in the primaries everybody; none on Cancel.
     */
    TPlayer* PickPlayerDialog(const std::string& prompt);
    /**
     * An issue that is not local (only those with a speech left to the current player when
     * speechesOnly), the region's heaviest and the best scoring first; none on Cancel, and
     * "No issues left!" when there is nothing to offer.
     */
    TIssue* PickIssueDialog(const std::string& prompt, bool showProfile, bool showScore, TPoliticalUnit* region,
                            TPlayer* target, bool speechesOnly);

    /** One picture button of the main screen, by its TMainButtonId. */
    TMainButton& Button(int id) { return buttons[static_cast<size_t>(id)]; }
    const TBitmap& BackBuffer() const { return backBuffer; }
    /** The scenario's map as loaded, before any region is coloured on it. */
    const TBitmap& BaseMap() const { return baseMap; }
    /** Each region's picture and the nation's; RegionPictureIndex tells which is whose. */
    const TImageList& RegionPictures() const { return regionPictures; }
    const std::map<const TPoliticalUnit*, int>& RegionPictureIndex() const { return regionPictureIndex; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void FormActivate() override;
    void FormKeyPress(char& key) override;
    void FormPaint(TCanvas& canvas) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    /** Where the panels, the map and the graph are drawn onto the back buffer. */
    virtual void paintPanels(TBitmap& backBuffer);

private:
    /** The window's tests reach its handlers and parts through this class of their own. */
    friend class TMainFormTestAccess;

    // ---- Life cycle (main_form_life_cycle.cpp) -------------------------------------------------
    void runStartScreen();
    void resetForStartScreen();
    void startNewGameFromScenario(TStartScreenResult& start);
    /** Builds a new game from the scenario data member; false when the scenario was refused. */
    bool createNewGame();
    void resumeFromStartScreen();
    void exitFromStartScreen();
    /** Ends the game in play and brings the start screen back. */
    void endGameAndRestart();

    // ---- Resources (main_form_resources.cpp) ---------------------------------------------------
    void loadCursors();
    void buildImageButtons();
    void buildShapeList();
    void buildLabelList();
    void fitWindowToScreen();
    void createGraphics();
    void setTitles();
    /** The title strip: the application title, " - " and the scenario's name, cut to its room. */
    void updateTitleLabel();
    bool checkScreenSize();
    void showIntro();
    void loadIssueImages(TXmlNode* issuesRoot);
    void loadRegionImages();
    void loadMap();
    void resetMapFlags();
    /** The session's list of the parties still choosing their nominee made again, and the view kept to it. */
    void buildPrimariesPartyList();
    /** The primaries' view of a party no longer choosing gives way to the general election's. */
    void keepViewToPrimariesParties();
    /** The scenario's own pictures: the lower-left picture of the main screen. */
    void loadCapitolImage();

    // ---- Turn flow (main_form_turn_flow.cpp) ---------------------------------------------------
    void doneButtonClick();
    /** The session's end of the turn (or of a part of it on) walked: each step it hands out shown in turn. */
    void endTurn(TTurnPhase from);
    void showTurnStep(const TTurnStep& step);
    /** The party of the player whose turn it is now shown in the primaries; a closing window ends the game. */
    void showNewPlayer();
    /** The current player of the game in play; none without a game. */
    TPlayer* CurrentPlayer() const;
    void showStatusMessage(const std::string& text);
    void hideStatusMessage();
    /** This turn's autosave, when the session has somewhere to write it. */
    void autosave();

    /** The session's processing-turn notice, as the engine asks for it. */
    void ShowProcessingTurn(bool show) { session.ShowProcessingTurn(show); }


    // ---- Beginning of a turn (main_form_turn_begin.cpp) ----------------------------------------
    /** The session's beginning of the current player's turn walked, as a new game's first turn has it. */
    void beginPlayerTurn();
    /** The new endorsers' notice, placed under the panels. */
    void announceNewEndorsers();

    // ---- Timed turns (main_form_timer.cpp) -----------------------------------------------------
    void startTurnTimer();
    void TurnTimerTimer();

    // ---- Saving and loading (main_form_save_load.cpp) ------------------------------------------
    void saveGameAs();
    /** False when the file could not be written. */
    bool saveGame(const std::string& fileName, bool quiet);
    /** Waits for the autosave still being written (and tells its failure). */
    void finishAutosave() { session.FinishAutosave(); }
    /** Loads a chosen file; the game in play stays when anything fails. */
    bool loadGameFile(const std::string& fileName) { return session.Load(fileName); }
    TSavedGameHeader MakeSavedGameHeader() const;

    // ---- Screens and commands (main_form_screens.cpp) ------------------------------------------
    void optionsButtonClick();
    void playersButtonClick();
    void recapButtonClick();
    void adsButtonClick();
    void crusadersButtonClick();
    void fsButtonClick();
    void regionalMomentumButtonClick();
    void pollingButtonClick();
    void spinButtonClick();
    void researchButtonClick();
    void themeButtonClick();
    void platformButtonClick();
    void endorsersButtonClick();
    void graphsButtonClick();
    void PredictionToolButtonClick();
    void helpButtonClick();
    void closeButtonClick();
    /** The notice, then the help page in the browser. */
    void OpenOnlineHelp();
    /** The program's help file, handed to the help as its topic (the program has none). */
    std::string helpFile;
    void BuildVisitedButtonList();
    void MarkButtonVisited(int buttonId);
    bool WasButtonVisited(int buttonId) const;
    void ClearVisitedButtons();
    /** The current player's polls recounted in the view the "2PP" button chose. */
    void ApplyPreferenceMode();
    void WestmereButtonClick();
    void MomentumButtonClick();
    void PollModeButtonClick();
    void PrimariesCompletedButtonClick();
    void GraphButtonClick();
    void nextPartyButtonClick();
    void previousPartyButtonClick();
    void ShowPrimariesParty(int index);
    void cpIconButtonClick();
    void strategyButtonClick();
    void moreTargetingPointsButtonClick();
    void lessTargetingPointsButtonClick();
    std::string TargetingPointsText() const;
    /** The targeting label's text, centred between the two targeting arrows. */
    void UpdateTargetingPointsLabel();

    // ---- Activity commands (main_form_commands.cpp) --------------------------------------------
    void UpdateActivityButtonStates();
    void LeaderActivityButtonClick();
    void BackButtonClick();
    void ToggleLeaderViceLeaderButtonClick();
    void MoveButtonClick();
    void BarnstormButtonClick();
    void RallyButtonClick();
    void FundraiseButtonClick();
    void PolicySpeechButtonClick();
    void IssueKnowledgeButtonClick();
    void DebatePrepButtonClick();
    void SpinActivityButtonClick();
    void BarnstormCancelButtonClick();
    void RallyCancelButtonClick();
    void FundraiserCancelButtonClick();
    void PolicySpeechCancelButtonClick();
    void IssueKnowledgeCancelButtonClick();
    void DebatePrepCancelButtonClick();
    void moneyIconButtonClick();
    /** The seat-swing report's lines for the selected region (main_form_reports.cpp). */
    TStringList SeatSwingReport();
    void SeatSwingButtonClick();
    /** The day schedule of the panel's campaigner (none for a crusader). */
    TActivities* ActivitySchedule() const;
    std::string ActivityLocation() const;
    std::string RegionDisplayName(const std::string& regionName) const;
    /** Where the directed crusader campaigns: where it was sent, else its home region. */
    std::string CrusaderRegionName() const;
    /**
     * What campaigning on the player's three themes is worth in the region: each theme's power and
     * factors as the round works them out, the themes separated by ", ". The powers of the themes
     * the round campaigns on are added into `power` when it is given.
     */
    std::string ThemePowerText(TCampaignerKind kind, TPoliticalUnit* region, TCrusader* crusader, bool rally,
                               int* power = nullptr);
    /** The round's own reckoning of what a fundraiser there raises (the vice-leader's when `vice` is set). */
    double FundraisingEstimate(TPoliticalUnit* region, bool vice, TCrusader* crusader);
    /**
     * The electoral-strategy table in pick mode over the parent's seats; the picked region's name,
     * empty when the table was closed without a pick or the pick is not a place on the map.
     */
    std::string PickMoveTarget(TPoliticalUnit* parent);

    // ---- Pick dialogs (main_form_picks.cpp) -----------------------------------------------------
    /** Theme bonus, appeal (platform score in the primaries) and the target's strength on the issue. */
    int GetIssueCampaignScore(const std::string& issueId, TPoliticalUnit* region, TPlayer* target);

    // ---- Options (options_file.cpp) --------------------------------------------------------------
    void readOptionsFile();

    // ---- Drawing and input (main_form_paint.cpp) -----------------------------------------------
    void refreshPanels();
    /** The map drawer's Hare-Niemeyer and two-party flags, each toggled; the screen redrawn. */
    void hareNiemeyerButtonClick();
    void twoPartyPreferenceButtonClick();
    void renderMainScreen();
    /** The game's current player's screen: built, then drawn. */
    void setUpPlayerScreen();
    /** The current player's screen built (view state, panels, map) without drawing it. */
    void preparePlayerScreen();
    /** The panels refreshed, composed and painted. */
    void showPlayerScreen();

    // ---- The main screen's panels, map and map input (main_form_panels.cpp) --------------------
    /** Hands the window's pictures and buttons to the panels once a game's resources are loaded. */
    void setUpMainScreenPanels();
    /** The panels' texts, rows, seat bar and graph from the game; the buttons' states and hints. */
    void refreshMainScreenPanels();
    void drawMainScreenPanels(TBitmap& target);
    /** A release on the map: selection, redraw, and the screen a second click asks for. */
    void mainMapMouseUp(int x, int y);
    /** Draws the map again keeping the selection. */
    void RedrawMap();
    void RedrawMapAndScreen();

    // ---- Members -------------------------------------------------------------------------------
    /** The main screen's panels, drawn from `state`. */
    TMainScreen panels{state};
    std::string programFolder;
    std::unique_ptr<TMessageForm> statusBox;
    bool closing = false;
    int fullWidth = 800;
    /** Step buttons with their visited flags. */
    std::vector<std::pair<int, bool>> visitedButtons;

    /** The hand-over marker along the right edge; drawn while it is not inactive. */
    TShape nextPlayerShape;
    TLabel TimeRemainingLabel;
    TLabel applicationTitleLabel;
    TLabel dateLabel;
    TLabel playerNameLabel;
    TLabel helpLabel;
    TList<TLabel> labels;
    TTimer TurnTimer;

    std::vector<TMainButton> buttons;
    TImageList onPictures;
    TImageList offPictures;
    std::unique_ptr<HOBBintArray> buttonStates;
    TImageList issuePictures;
    TImageList regionPictures;
    /** Each region's picture in regionPictures; the nation's comes last. */
    std::map<const TPoliticalUnit*, int> regionPictureIndex;
    TBitmap backgroundPicture;
    TBitmap capitolPicture;
    TBitmap mapPicture;
    TBitmap baseMap;
    TBitmap backBuffer;
    std::unique_ptr<MainGraphics> graphics;

    /** The screens the window opens, and the opener it hands them; the program's own unless others were set. */
    std::unique_ptr<TScreenFactory> screens = std::make_unique<TScreenFactory>(*this);

    // ---- What the session asks of the window -------------------------------------------------
    void ShowStatus(const std::string& text) override { showStatusMessage(text); }
    void HideStatus() override { hideStatusMessage(); }
    void GameChanged() override;
    TViewHeader ViewHeader() const override;
    void ShowLoadedGame(const TViewHeader& header) override;

    // ---- Steps of the end of a turn (main_form_turn_flow.cpp) --------------------------------
    /** The session's autosave, the window painted around the start of its write. */
    void saveGameInBackground(const std::string& fileName);
    /** "Time remaining : mm:ss" in the title strip, right-aligned by the close button. */
    void showTimeRemaining(int seconds);
    void mayAutoEndTurn();

    void wireButtonHandlers();
    /** False, with the refusal, when the campaigner already has the round's number of this activity. */
    bool ActivityAllowed(const TActivities& schedule, TActivityKind kind, const std::string& refusal);
    /** Takes back the panel campaigner's last activity of the kind once the player confirms. */
    void CancelActivity(TActivityKind kind, const std::string& question);
    void drawButtons(TBitmap& target) const;
    void wirePanelHandlers();
    bool panelHandlersWired_ = false;
    TList<TControl> buttonControls_;
};

/** Seeds the program's random source with the time of day in seconds. */
void SeedRandom();
/** "mm:ss"; minutes are not split into hours (3725 gives "62:05"). */
std::string formatMinutesSeconds(int seconds);
