/**
 * @file The screens the main window opens, behind one interface: the program's factory shows
 * the real windows, a test replaces any of them with a scripted result.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/setup_choice.h"

class TAdCampaign;
class TIssue;
class TmainForm;
class TPlayer;
class TPoliticalUnit;
class TScenarioData;

/**
 * The program's screens: the main window's own (the splash, the start and set-up screens, the
 * options) and, as the screens' opener, every campaign screen shown over its owner with the
 * record and the opener it is handed. The factory belongs to one main window, whose pictures,
 * pick dialogs and main screen the screens it shows use.
 */
class TScreenFactory : public TScreenOpener {
public:
    explicit TScreenFactory(TmainForm& window) : window_(window) {}

    /** True when a refused scenario can go back to a start screen (else it ends the program). */
    virtual bool HasStartScreen() const { return true; }
    /** The splash screen, modal. */
    virtual void RunIntro();
    /**
     * The start screen with its scenario and player selections. The quick game the command line
     * asks for stands in for the program's first start screen only: a game that ends, or a new
     * game asked for from the options, comes back to the set-up screens.
     */
    virtual TStartScreenResult RunStartScreen();
    /** The set-up screens themselves, modal; the program's first warns of large system fonts before. */
    virtual TStartScreenResult RunSetUpScreens();

    /** The current player's polls recounted in the record's view; the main screen drawn again at once. */
    void PreferentialViewChanged(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenPlatform(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPoliticalUnit* region,
                      bool momentumPage) override;
    void OpenAdvertising(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                         TPoliticalUnit* region) override;
    void OpenEndorsers(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPoliticalUnit* region) override;
    void OpenResearch(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPoliticalUnit* region) override;
    void OpenRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPoliticalUnit* parent,
                    TPoliticalUnit* region, const std::vector<TPoliticalUnit*>* walk) override;
    void OpenStrategy(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPoliticalUnit* listed) override;
    TPoliticalUnit* PickStrategyRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                       TPoliticalUnit* parent) override;
    void ChooseAdRegions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TAdCampaign& ad) override;
    void OpenPolling(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenThemes(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenCrusaders(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenDebatePrep(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    TPlayersScreenResult OpenPlayersInfo(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenSpin(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, int newsBoxIndex) override;
    void OpenGraphs(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenPrediction(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenSpectrum(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TIssue* issue,
                      TPoliticalUnit* unit) override;
    void OpenTurnSummary(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenElectionNight(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenWinner(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                    const TNightResult& result) override;
    void OpenHighScores(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                        const TNightResult* entry) override;
    TPlayer* PickPlayer(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                        const std::string& prompt) override;
    TIssue* PickIssue(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, const std::string& prompt,
                      TPoliticalUnit* unit, TPlayer* player, bool showScore) override;
    TIssue* PickSpeechIssue(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TPlayer* target) override;
    /** The options window over the main window, whoever asks for it. */
    TOptionsResult OpenOptions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    void OpenAbout(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override;
    TSelectionResult OpenScenarioSelection(TselectScenarioForm& selection) override;
    TSelectionResult OpenLeaderSelection(TselectPlayerForm& leaders) override;
    /** The main window's load operation. */
    bool LoadSavedGame(QWidget* owner) override;
    void OpenHelp(const std::string& topic) override;

protected:
    /** The main window the factory belongs to. */
    TmainForm& Window() const { return window_; }

private:
    TmainForm& window_;
};

/**
 * The quick start that skips the set-up screens ("--humans N"): a new game of the shipped
 * scenario, with the first `humans` parties played by people and the rest by the computer.
 */
TStartScreenResult StartShippedScenario(const std::string& scenarioName, int humans);
/** The same start path for the scenario in a folder (ending with "/" or not). */
TStartScreenResult StartScenarioFolder(const std::string& scenarioFolder, int humans);


/** How many people play the quick game the command line asks for; 0 (none asked) shows the set-up screens. */
int& DefaultHumanPlayers();
/** The shipped scenario the default start screen opens. */
inline constexpr const char* DefaultScenarioName = "Solvenna";
