/** @file The program's screens as the main window opens them. */
#include "user_interface/main_window/screen_factory.h"

#include <utility>

#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "user_interface/kit/about_form.h"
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
#include "user_interface/regions/platform_momentum_form.h"
#include "user_interface/regions/theme_form.h"
#include "user_interface/regions/poll_form.h"
#include "user_interface/regions/research_form.h"
#include "user_interface/regions/spin_meisters_form.h"
#include "user_interface/regions/strategic_form.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/graphs_form.h"
#include "user_interface/results/highscores_form.h"
#include "user_interface/results/pol_spectrum_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/turn_summary_form.h"
#include "user_interface/results/winner_form.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/setup_flow.h"
#include "user_interface/setup/start_form.h"

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "user_interface/kit/load_form.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"

// Opens the program's windows for the main window and turns what they return into results for the
// caller. The usual path is to check that the state has the game the screen needs, build the form
// on the stack, set its input fields, run it with ShowModal and read its output before it is
// destroyed. Start-up takes another path, where RunStartScreen yields either a scenario loaded
// straight from its folder or the outcome of the set-up flow. The pick dialogs, loading and help
// are passed on to window_.
void TScreenFactory::RunIntro()
{
    TintroForm intro(&window_);
    intro.ShowModal();
}

namespace {

/** True until the program's first start screen is shown. */
bool firstStartScreen = true;

}  // namespace

// The exchange reads the count and sets it to 0 in one step, so a second call falls through to the
// set-up screens even if the quick game's scenario failed to load.
TStartScreenResult TScreenFactory::RunStartScreen()
{
    // "--humans N" on the command line skips the set-up screens once: a quick game of the shipped
    // scenario. Whatever ends that game brings the start screen, as after any other game.
    if (const int humans = std::exchange(DefaultHumanPlayers(), 0); humans > 0)
        return StartShippedScenario(DefaultScenarioName, humans);
    return RunSetUpScreens();
}

TStartScreenResult TScreenFactory::RunSetUpScreens()
{
    // The flag is cleared on the first pass through here. A quick game does not come this way, so
    // the warning is still due when the set-up screens first appear after it.
    if (std::exchange(firstStartScreen, false)) WarnOfLargeSystemFonts();
    return RunSetupFlow(window_.state, *this, &window_);
}

TOptionsResult TScreenFactory::OpenOptions(QWidget*, TMainScreenState&, TScreenOpener&)
{
    // The main window is both the parent and the holder of the switches. The code set by a menu
    // button comes back as ShowModal's value.
    ToptionsForm options(&window_, &window_);
    return static_cast<TOptionsResult>(options.ShowModal());
}

void TScreenFactory::OpenAbout(QWidget* owner, TMainScreenState&, TScreenOpener&)
{
    TaboutForm about(owner);
    about.ShowModal();
}

TSelectionResult TScreenFactory::OpenScenarioSelection(TselectScenarioForm& selection)
{
    return static_cast<TSelectionResult>(selection.ShowModal());
}

TSelectionResult TScreenFactory::OpenLeaderSelection(TselectPlayerForm& leaders)
{
    return static_cast<TSelectionResult>(leaders.ShowModal());
}

bool TScreenFactory::LoadSavedGame(QWidget*) { return window_.loadGame(); }

void TScreenFactory::OpenHelp(const std::string& topic) { window_.OpenHelp(topic); }

void TScreenFactory::PreferentialViewChanged(QWidget*, TMainScreenState& state, TScreenOpener&)
{
    // The recount has to precede ShowChanges, or the map would be drawn with figures from the
    // previous view. Without a game the redraw still happens.
    if (state.game) state.game->RecountPollsInView(state.game->currentPlayer, state.preferentialView);
    // The map behind the screen takes the new figures too, not only when the screen closes.
    window_.ShowChanges();
}

void TScreenFactory::OpenElectionNight(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    // The night shows each qualifying player's winner's message and high-score entry itself.
    if (!state.game) return;
    TelectionForm night(owner, state, opener, window_.BaseMap());
    night.ShowModal();
}

void TScreenFactory::OpenWinner(QWidget* owner, TMainScreenState& state, TScreenOpener&, const TNightResult& result)
{
    if (!state.game) return;
    TwinnerForm winner(owner, *state.game, state.graphicsFolder);
    winner.setResult(result.score, result.female, result.name, result.seats, result.votePercent, result.governs);
    winner.ShowModal();
}

void TScreenFactory::OpenHighScores(QWidget* owner, TMainScreenState&, TScreenOpener&, const TNightResult* entry)
{
    // A null entry shows the table as it stands; otherwise the new score is handed over first, so
    // that it can appear in the table shown.
    ThighscoresForm table(owner);
    if (entry)
        table.AddHighScore(entry->score, entry->name, entry->totalSeats, entry->votePercent, entry->seats,
                           entry->portraitPath);
    table.ShowModal();
}

void TScreenFactory::OpenTurnSummary(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game || !state.game->currentPlayer) return;
    TturnSummaryForm summary(owner, state, opener);
    summary.ShowModal();
    window_.Repaint();
}

void TScreenFactory::OpenSpin(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, int newsBoxIndex)
{
    if (!state.game || !state.game->currentPlayer) return;
    // From a crusader's panel the page sends that crusader to spin instead of spending CPs.
    TspinMeistersForm page(owner, state, opener);
    page.newsBoxIndex = newsBoxIndex;
    page.ShowModal();
}

void TScreenFactory::OpenResearch(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                  TPoliticalUnit* region)
{
    if (!state.game || !state.game->currentPlayer) return;
    TresearchForm research(owner, state, opener);
    // A null region falls back to the root unit, so the form gets a starting unit in either case.
    research.region = region ? region : state.game->root.get();
    research.ShowModal();
}

void TScreenFactory::OpenGraphs(QWidget* owner, TMainScreenState& state, TScreenOpener&)
{
    if (!state.game || !state.game->currentPlayer) return;
    TgraphsForm graphs(owner, state, state.graphicsFolder, MakeDaysLeftText(*state.game));
    graphs.ShowModal();
}

void TScreenFactory::OpenPrediction(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game || !state.game->currentPlayer) return;
    TPredictionForm prediction(owner, state, opener);
    prediction.mapPicture = window_.BaseMap();
    // The pictures stay the main window's: the form borrows a pointer to them, which is valid
    // because the form is gone before this method returns.
    prediction.regionPictures = &window_.RegionPictures();
    prediction.pictureIndex = window_.RegionPictureIndex();
    prediction.ShowModal();
}

void TScreenFactory::OpenSpectrum(QWidget* owner, TMainScreenState& state, TScreenOpener&, TIssue* issue,
                                  TPoliticalUnit* unit)
{
    if (!state.game) return;
    TPolSpectrumForm spectrum(owner, state);
    spectrum.currentIssue = issue;
    // No unit means no issue list. With a unit, the list remains owned by it and the form only
    // sees a raw pointer.
    spectrum.issueList = unit ? unit->issues.get() : nullptr;
    spectrum.ShowModal();
}

void TScreenFactory::OpenPolling(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    TpollForm polls(owner, state, opener);
    polls.ShowModal();
}

void TScreenFactory::OpenStrategy(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                  TPoliticalUnit* listed)
{
    TStrategicForm table(owner, state, opener);
    table.listedRegion = listed;
    table.ShowModal();
}

void TScreenFactory::OpenRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                TPoliticalUnit* parent, TPoliticalUnit* region,
                                const std::vector<TPoliticalUnit*>* walk)
{
    TConstituencyForm screen(owner, state, opener);
    screen.parentRegion = parent;
    screen.region = region;
    // The caller's list is passed by address and must live until ShowModal returns; null is handed
    // on as it is.
    screen.givenRegionList = walk;
    screen.ShowModal();
}

void TScreenFactory::OpenAdvertising(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                     TPoliticalUnit* region)
{
    if (!state.game) return;
    TadvertisingForm screen(owner, state, opener);
    screen.viewedUnit = region;
    screen.ShowModal();
}

void TScreenFactory::OpenCrusaders(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game) return;
    // The choice is read from the form after it closes but before it is destroyed. Closing without
    // one leaves the crusader selected earlier in place.
    TcrusaderForm screen(owner, state, opener);
    screen.ShowModal();
    // The hand-over: the activity panel now directs that crusader.
    if (screen.selectedCrusader) state.selectedCrusader = screen.selectedCrusader;
}

void TScreenFactory::OpenEndorsers(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                   TPoliticalUnit* region)
{
    if (!state.game) return;
    TendorsersForm screen(owner, state, opener);
    screen.viewedUnit = region ? region : state.game->root.get();
    screen.ShowModal();
}

void TScreenFactory::OpenDebatePrep(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game) return;
    TDebatePrepForm screen(owner, state, opener);
    screen.ShowModal();
}

TPoliticalUnit* TScreenFactory::PickStrategyRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                                   TPoliticalUnit* parent)
{
    if (!parent) return nullptr;
    TStrategicForm table(owner, state, opener);
    // Pick mode separates this use of the table from OpenStrategy, which leaves the flag alone.
    // The result is whatever pickedRegion holds when the window closes.
    table.pickMode = true;
    table.listedRegion = parent;
    table.ShowModal();
    return table.pickedRegion;
}

// The leading :: in the call is essential: without it the name would resolve to this member, which
// would call itself without end.
void TScreenFactory::ChooseAdRegions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TAdCampaign& ad)
{
    ::ChooseAdRegions(owner, state, opener, ad);
}

void TScreenFactory::OpenPlatform(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                  TPoliticalUnit* region, bool momentumPage)
{
    if (!state.game) return;
    TPlatformMomentumForm platform(owner, state, opener);
    platform.unit = region ? region : state.game->root.get();
    platform.momentumMode = momentumPage;
    platform.ShowModal();
}

TPlayersScreenResult TScreenFactory::OpenPlayersInfo(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game) return {};
    TplayersInfoForm sheet(owner, state, opener);
    sheet.scenarioFolder = window_.session.scenarioFolder;
    sheet.ShowModal();
    // The costs are only reported; this method charges nothing, so the caller has to deduct them.
    return {sheet.pipsToCharge, sheet.energyToDeduct};
}

void TScreenFactory::OpenThemes(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    if (!state.game) return;
    TthemeForm themes(owner, state, ThemePicksOf(owner, state, opener));
    themes.ShowModal();
}

TPlayer* TScreenFactory::PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string& prompt)
{
    return window_.PickPlayerDialog(prompt);
}

TIssue* TScreenFactory::PickIssue(QWidget*, TMainScreenState&, TScreenOpener&, const std::string& prompt,
                                  TPoliticalUnit* unit, TPlayer* player, bool showScore)
{
    return window_.PickIssueDialog(prompt, true, showScore, unit, player, false);
}

TIssue* TScreenFactory::PickSpeechIssue(QWidget*, TMainScreenState& state, TScreenOpener&, TPlayer* target)
{
    // Shares the dialog with PickIssue but fixes the unit to the root and the score display to
    // false, and passes true as the last argument where PickIssue passes false.
    return window_.PickIssueDialog("Select an issue to focus policy speech on:", true, false, state.Root(), target,
                                   true);
}

int& DefaultHumanPlayers()
{
    // Returned by reference so that other code can set the count and RunStartScreen can zero it.
    static int humans = 0;
    return humans;
}

namespace {

/** The first candidate of each party who is not "off" is played by a person for the first `humans` parties. */
void SetPlayerTypes(TScenarioData& scenario, int humans)
{
    // A null root, or a party without a leaders node, ends the matching loop before its first
    // step.
    TXmlNode* root = scenario.GetPartiesRoot();
    int partyNumber = 0;
    for (int i = 0; root && i < root->GetChildCount(); ++i) {
        TXmlNode* party = root->GetChild(i);
        if (party->Name() != "party") continue;
        // Counted only after the name check, so other child nodes take no number. With humans = 1
        // the first party compares 0 < 1 and is human, the second compares 1 < 1 and is the
        // computer's.
        const bool human = partyNumber++ < humans;
        const std::string status = human ? "human" : "computer";
        if (TXmlNode* partyStatus = party->FindChild("status")) XmlSetText(partyStatus, status);
        TXmlNode* leaders = party->FindChild("leaders");
        bool taken = false;
        for (int k = 0; leaders && k < leaders->GetChildCount(); ++k) {
            TXmlNode* leaderStatus = leaders->GetChild(k)->FindChild("status");
            // Leaders that are off, or have no status, are left as they are and do not use up the
            // party's one human place.
            if (!leaderStatus || XmlText(leaderStatus) == "off") continue;
            // In a human party whose leaders read off, computer, human, the result is off, human,
            // computer: the first available one takes the party's status and the rest become
            // computer players.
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
    // From here on the path ends with a slash, which the name lookup below relies on when it drops
    // the last character.
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string scenarioName = [&] {
        const std::string trimmed = folder.substr(0, folder.size() - 1);
        // "/games/Solvenna/" is trimmed to "/games/Solvenna" and gives "Solvenna". With no slash
        // left, npos + 1 wraps to 0 and the whole text is the name.
        return trimmed.substr(trimmed.find_last_of('/') + 1);
    }();
    try {
        // Only EScenarioError is caught; any other exception goes on to the caller. After a caught
        // error the result holds no scenario and its choice is not set to NewGame, which is what
        // OpenMainWindow tests.
        start.scenario = std::make_unique<TScenarioData>(folder);
    } catch (const EScenarioError& error) {
        ShowMessageForm(std::string("Error: ") + error.what(), "Error on game creation");
        return start;
    }
    // This edits the loaded document in memory, so it has to come before a game is built from the
    // scenario.
    SetPlayerTypes(*start.scenario, humans);
    start.choice = TSetupChoice::NewGame;
    start.scenarioFolder = folder;
    start.scenarioGraphicsFolder = ScenarioGraphicsFolder(scenarioName);
    return start;
}
