/** @file The program's screens as the main window opens them. */
#include "user_interface/main_window/screen_factory.h"

#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "user_interface/kit/intro_form.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/main_window/main_panels_texts.h"
#include "user_interface/main_window/options_form.h"
#include "user_interface/players/players_info_form.h"
#include "user_interface/players/advertising_form.h"
#include "user_interface/players/crusader_form.h"
#include "user_interface/players/debate_prep_form.h"
#include "user_interface/players/endorsers_form.h"
#include "user_interface/regions/constituency_form.h"
#include "user_interface/regions/platform_form.h"
#include "user_interface/regions/theme_form.h"
#include "user_interface/regions/poll_form.h"
#include "user_interface/regions/research_form.h"
#include "user_interface/regions/spin_form.h"
#include "user_interface/regions/strategic_form.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/graphs_form.h"
#include "user_interface/results/highscores_form.h"
#include "user_interface/results/pol_spectrum_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/turn_summary_form.h"
#include "user_interface/setup/setup_flow.h"

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "user_interface/kit/load_form.h"
#include "data/game/game_xml.h"

void TScreenFactory::RunIntro(TmainForm& main)
{
    TintroForm intro(&main);
    intro.ShowModal();
}

namespace {

/** The start screen's calls on the main window: loading, help, high scores, the options window. */
class TMainWindowSetupHost : public TSetupHost {
public:
    explicit TMainWindowSetupHost(TmainForm& main) : main_(main) {}
    bool LoadGame(QWidget*) override { return main_.loadGame(); }
    void OpenHelp(const std::string& topic) override { main_.OpenHelp(topic); }
    void ShowHighScores(QWidget*) override { main_.screens->RunHighScores(main_); }
    int ShowOptions(QWidget*) override { return main_.screens->RunOptions(main_); }
    bool FirstStart() const override { return firstStart_; }
    /** The first start screen of the program has returned. */
    static void StartScreenReturned() { firstStart_ = false; }

private:
    TmainForm& main_;
    static inline bool firstStart_ = true;
};

}  // namespace

TStartScreenResult TScreenFactory::RunStartScreen(TmainForm& main)
{
    // "--humans N" on the command line skips the set-up screens: a quick game of the shipped scenario.
    if (DefaultHumanPlayers() > 0) return StartShippedScenario(DefaultScenarioName, DefaultHumanPlayers());
    TMainWindowSetupHost host(main);
    TSetupResult setup = RunSetupFlow(host, &main);
    TMainWindowSetupHost::StartScreenReturned();
    TStartScreenResult start;
    switch (setup.choice) {
    case TSetupChoice::NewGame:
        start.result = 1;
        start.scenario = std::move(setup.scenario);
        start.scenarioFolder = setup.scenarioFolder;
        start.scenarioGraphicsFolder = ProgramFolder() + setup.graphicsFolder;
        break;
    case TSetupChoice::Loaded: start.result = 4; break;
    case TSetupChoice::Quit: start.result = 2; break;
    }
    return start;
}

int TScreenFactory::RunOptions(TmainForm& main)
{
    ToptionsForm options(&main, &main);
    return options.ShowModal();
}

void TScreenFactory::RunElectionNight(TmainForm& main)
{
    // The night shows each qualifying player's winner's message and high-score entry itself.
    if (!main.game) return;
    TelectionForm night(&main, *main.game, main.baseMap, main.state.graphicsFolder);
    night.ShowModal();
}

void TScreenFactory::RunTurnSummary(TmainForm& main)
{
    if (!main.game || !main.game->currentPlayer) return;
    TturnSummaryForm summary(&main, main.state, main);
    summary.ShowModal();
    main.Repaint();
}

void TScreenFactory::RunSpinScreen(TmainForm& main, int newsBoxIndex)
{
    if (!main.game || !main.game->currentPlayer) return;
    // From a crusader's panel the page sends that crusader to spin instead of spending CPs.
    TspinMeistersForm page(&main, main.state, main);
    page.newsBoxIndex = newsBoxIndex;
    page.ShowModal();
}
void TScreenFactory::RunHighScores(TmainForm& main)
{
    ThighscoresForm table(&main);
    table.ShowModal();
}
void TScreenFactory::RunResearch(TmainForm& main, TPoliticalUnit* region)
{
    if (!main.game || !main.game->currentPlayer) return;
    TresearchForm research(&main, main.state, main);
    research.region = region ? region : main.game->root.get();
    research.ShowModal();
}
void TScreenFactory::RunGraphs(TmainForm& main)
{
    if (!main.game || !main.game->currentPlayer) return;
    TgraphsForm graphs(&main, main.state, main.state.graphicsFolder, MakeDaysLeftText(*main.game));
    graphs.ShowModal();
}

void TScreenFactory::RunPrediction(TmainForm& main)
{
    if (!main.game || !main.game->currentPlayer) return;
    TPredictionForm prediction(&main, main.state, main);
    prediction.mapPicture = main.baseMap;
    prediction.regionPictures = &main.regionPictures;
    prediction.pictureIndex = main.regionPictureIndex;
    prediction.ShowModal();
}
void TScreenFactory::RunSpectrum(TmainForm& main, TIssue* issue, TPoliticalUnit* unit)
{
    if (!main.game) return;
    TPolSpectrumForm spectrum(&main, main.state);
    spectrum.currentIssue = issue;
    spectrum.issueList = unit ? unit->issues.get() : nullptr;
    spectrum.ShowModal();
}

void TScreenFactory::RunPolling(TmainForm& main)
{
    TpollForm polls(&main, main.state, main);
    polls.ShowModal();
}

void TScreenFactory::RunStrategy(TmainForm& main, TPoliticalUnit* listed)
{
    TStrategicForm table(&main, main.state, main);
    table.listedRegion = listed;
    table.ShowModal();
}

void TScreenFactory::RunRegion(TmainForm& main, TPoliticalUnit* parent, TPoliticalUnit* region,
                               const std::vector<TPoliticalUnit*>* walk)
{
    TConstituencyForm screen(&main, main.state, main);
    screen.parentRegion = parent;
    screen.region = region;
    screen.givenRegionList = walk;
    screen.ShowModal();
}

void TScreenFactory::RunAdvertising(TmainForm& main, TPoliticalUnit* region)
{
    if (!main.game) return;
    TadvertisingForm screen(&main, main.state, main);
    screen.viewedUnit = region;
    screen.ShowModal();
}

void TScreenFactory::RunCrusaders(TmainForm& main)
{
    if (!main.game) return;
    TcrusaderForm screen(&main, main.state, main);
    screen.ShowModal();
    // The hand-over: the activity panel now directs that crusader.
    if (screen.selectedCrusader) main.state.selectedCrusader = screen.selectedCrusader;
}

void TScreenFactory::RunEndorsers(TmainForm& main, TPoliticalUnit* region)
{
    if (!main.game) return;
    TendorsersForm screen(&main, main.state, main);
    screen.viewedUnit = region ? region : main.game->root.get();
    screen.ShowModal();
}

void TScreenFactory::RunDebatePrep(TmainForm& main)
{
    if (!main.game) return;
    TDebatePrepForm screen(&main, main.state, main);
    screen.ShowModal();
}

TPoliticalUnit* TScreenFactory::PickStrategyRegion(TmainForm& main, TPoliticalUnit* parent)
{
    if (!parent) return nullptr;
    TStrategicForm table(&main, main.state, main);
    table.pickMode = true;
    table.listedRegion = parent;
    table.ShowModal();
    return table.pickedRegion;
}

void TScreenFactory::RunPlatformMomentum(TmainForm& main, TPoliticalUnit* region, bool momentumPage)
{
    if (!main.game) return;
    TPlatformMomentumForm platform(&main, main.state, main);
    platform.unit = region ? region : main.game->root.get();
    platform.momentumMode = momentumPage;
    platform.ShowModal();
}

TPlayersScreenResult TScreenFactory::RunPlayersInfo(TmainForm& main)
{
    if (!main.game) return {};
    TplayersInfoForm sheet(&main, main.state, main);
    sheet.scenarioFolder = main.scenarioFolder;
    sheet.ShowModal();
    return {sheet.pipsToCharge, sheet.energyToDeduct};
}

TThemePicks ThemePicksOf(TmainForm& main)
{
    TThemePicks picks;
    picks.pickPlayer = [&main](const std::string& prompt) { return main.PickPlayerDialog(prompt); };
    // Each issue with its weight in the nation; no score, no target, every issue that is not local.
    picks.pickIssue = [&main](const std::string& prompt) {
        TPoliticalUnit* root = main.game ? main.game->root.get() : nullptr;
        return main.PickIssueDialog(prompt, true, false, root, nullptr, false);
    };
    return picks;
}

void TScreenFactory::RunTheme(TmainForm& main)
{
    if (!main.game) return;
    TthemeForm themes(&main, main.state, ThemePicksOf(main));
    themes.ShowModal();
}

TPlayer* TScreenFactory::PickSpeechTarget(TmainForm& main)
{
    return main.PickPlayerDialog("Select a player to focus policy speech on:");
}

TIssue* TScreenFactory::PickSpeechIssue(TmainForm& main, TPlayer* target)
{
    TPoliticalUnit* root = main.game ? main.game->root.get() : nullptr;
    return main.PickIssueDialog("Select an issue to focus policy speech on:", true, false, root, target, true);
}

int& DefaultHumanPlayers()
{
    static int humans = 0;
    return humans;
}

namespace {

/** The first candidate of each party who is not "off" is played by a person for the first `humans` parties. */
void SetPlayerTypes(TScenarioData& scenario, int humans)
{
    TXmlNode* root = scenario.GetPartiesRoot();
    int partyNumber = 0;
    for (int i = 0; root && i < root->GetChildCount(); ++i) {
        TXmlNode* party = root->GetChild(i);
        if (party->Name() != "party") continue;
        const bool human = partyNumber++ < humans;
        const std::string status = human ? "human" : "computer";
        if (TXmlNode* partyStatus = party->FindChild("status")) XmlSetText(partyStatus, status);
        TXmlNode* leaders = party->FindChild("leaders");
        bool taken = false;
        for (int k = 0; leaders && k < leaders->GetChildCount(); ++k) {
            TXmlNode* leaderStatus = leaders->GetChild(k)->FindChild("status");
            if (!leaderStatus || XmlText(leaderStatus) == "off") continue;
            XmlSetText(leaderStatus, taken ? "computer" : status);
            taken = true;
        }
    }
}

}  // namespace

TStartScreenResult StartShippedScenario(const std::string& scenarioName, int humans)
{
    return StartScenarioFolder(GetScenariosFolder() + "/" + scenarioName + "/", humans);
}

TStartScreenResult StartScenarioFolder(const std::string& scenarioFolder, int humans)
{
    TStartScreenResult start;
    std::string folder = scenarioFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string scenarioName = [&] {
        const std::string trimmed = folder.substr(0, folder.size() - 1);
        return trimmed.substr(trimmed.find_last_of('/') + 1);
    }();
    try {
        start.scenario = std::make_unique<TScenarioData>(folder);
    } catch (const EScenarioError& error) {
        ShowMessageForm(std::string("Error: ") + error.what(), "Error on game creation");
        start.result = 2;
        return start;
    }
    SetPlayerTypes(*start.scenario, humans);
    start.result = 1;
    start.scenarioFolder = folder;
    start.scenarioGraphicsFolder = ScenarioGraphicsFolder(scenarioName);
    return start;
}
