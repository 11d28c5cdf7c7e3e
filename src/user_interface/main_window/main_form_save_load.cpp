/** @file Saving and loading from the main window: the view's header fields, the dialogs, the messages. */
#include <filesystem>

#include "data/activities/crusader.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "data/game/scenario_data.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/ui/file_dialogs.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

namespace {

/** True when the path lies inside the folder (both made absolute, "." and ".." resolved). */
bool IsInside(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty()) return false;
    std::error_code error;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error) return false;
    const auto f = std::filesystem::weakly_canonical(std::filesystem::path(folder), error);
    if (error) return false;
    auto fi = f.begin();
    auto pi = p.begin();
    for (; fi != f.end() && !fi->empty(); ++fi, ++pi)
        if (pi == p.end() || *pi != *fi) return false;
    return true;
}

std::string FolderName(const std::string& folder)
{
    std::string trimmed = folder;
    while (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    return ExtractFileName(NormalisePath(trimmed));
}

/**
 * The folder of a saved game's scenario pictures, trusted only inside the program's scenario
 * pictures or the user's scenarios; any other text falls back to the pictures of the scenario's
 * own name.
 */
std::string CheckedGraphicsFolder(const std::string& named, const std::string& scenarioFolder)
{
    const std::string shipped = ProgramFolder() + "graphics/scenario-specific/";
    const std::string normalised = NormalisePath(named);
    if (IsInside(normalised, shipped)) return normalised;
    const std::string user = GetUserScenariosFolder();
    if (!user.empty() && IsInside(normalised, user)) return normalised;
    return ScenarioGraphicsFolder(FolderName(scenarioFolder));
}

}  // namespace

TSavedGameHeader TmainForm::MakeSavedGameHeader() const
{
    return session.MakeSavedGameHeader();
}

TViewHeader TmainForm::ViewHeader() const
{
    TViewHeader header;
    header.scenarioGraphicsFolder = state.graphicsFolder;
    header.showPercentages = state.showPercentages ? 1 : 0;
    header.viewingMode = state.viewingMode;
    header.activityPanelUsed = state.activityPanelUsed;
    header.primariesMode = state.pollMode;
    header.preferentialView = state.preferentialView;
    header.momentumColumn = state.momentumColumn;
    header.graphMode = state.graphMode;
    header.displayedPartyId = state.displayedParty ? state.displayedParty->id : std::string();
    header.firstCandidateRow = state.firstCandidateRow;
    header.firstPartyRow = state.firstPartyRow;
    header.selectedRegionName = state.selectedRegion ? state.selectedRegion->name : std::string();
    header.activityOwner = state.activityOwner;
    header.selectedCrusaderName = state.selectedCrusader ? state.selectedCrusader->name : "NULL";
    header.hareNiemeyerFlag = panels.drawer.hareNiemeyer;
    header.twoPartyFlag = panels.drawer.twoParty;
    header.thirdMapFlag = panels.drawer.thirdFlag;
    return header;
}

void TmainForm::saveGameAs()
{
    const std::string folder = GetSaveGamesFolder();
    if (folder.empty() || !session.game) return;
    TSaveDialog dialog(this);
    dialog.Title = "Save Game As";
    dialog.InitialDir = folder;
    dialog.FileName = folder + "/" + edition::DefaultSavedGame;
    dialog.DefaultExt = "sav";
    dialog.Filter = "*.sav";
    if (dialog.Execute()) saveGame(dialog.FileName, false);
    dialog.FileName.clear();
}

bool TmainForm::saveGame(const std::string& fileName, bool quiet)
{
    if (!session.game) return false;
    // The autosave on its way goes first: a save may name the same files.
    finishAutosave();
    Repaint();
    if (!quiet) showStatusMessage("Saving game ... Please wait.");
    // A failed write is told by the writer itself, also when quiet.
    const bool saved = session.Save(fileName);
    if (!quiet || statusBox) hideStatusMessage();
    if (!saved) return false;
    Repaint();
    if (!quiet) {
        ShowMessageForm("Game saved.");
        Repaint();
    }
    return true;
}

void TmainForm::saveGameInBackground(const std::string& fileName)
{
    // Quiet: the window shows what the end of the turn drew, and the status box is painted by
    // itself, so nothing is repainted here.
    if (session.game) session.SaveInBackground(fileName);
}

bool TmainForm::loadGame()
{
    const std::string folder = GetSaveGamesFolder();
    if (folder.empty()) {
        MessageSink().PlainMessage("Unable to get save game folder.", "File Error", TMessageButtons::OkCancel);
        return false;
    }
    TOpenDialog dialog(this);
    dialog.Title = "Load Game";
    dialog.InitialDir = folder;
    dialog.DefaultExt = "sav";
    dialog.Filter = "*.sav";
    if (!dialog.Execute()) {
        hideStatusMessage();
        return false;
    }
    const std::string fileName = dialog.FileName;
    dialog.FileName.clear();
    return loadGameFile(fileName);
}

void TmainForm::ShowLoadedGame(const TViewHeader& header)
{
    TurnTimer.SetEnabled(false);
    state.graphicsFolder = CheckedGraphicsFolder(header.scenarioGraphicsFolder, session.scenarioFolder);
    state.showPercentages = header.showPercentages != 0;
    state.viewingMode = header.viewingMode;
    state.activityPanelUsed = header.activityPanelUsed;
    state.pollMode = header.primariesMode;
    state.preferentialView = header.preferentialView;
    state.momentumColumn = header.momentumColumn;
    state.graphMode = header.graphMode;
    state.firstCandidateRow = header.firstCandidateRow;
    state.firstPartyRow = header.firstPartyRow;
    state.activityOwner = header.activityOwner;
    panels.drawer.hareNiemeyer = header.hareNiemeyerFlag;
    panels.drawer.twoParty = header.twoPartyFlag;
    panels.drawer.thirdFlag = header.thirdMapFlag;

    loadMap();
    loadIssueImages(session.game->scenarioData ? session.game->scenarioData->GetIssuesRoot() : nullptr);
    loadRegionImages();
    loadCapitolImage();
    state.displayedParty = session.game->parties ? session.game->parties->FindByName(header.displayedPartyId) : nullptr;
    state.selectedRegion = session.game->root ? session.game->root->FindUnit(header.selectedRegionName) : nullptr;
    if (!state.selectedRegion) state.selectedRegion = session.game->root.get();
    state.displayedPlayer = session.game->currentPlayer;
    state.selectedCrusader = nullptr;
    for (const auto& crusader : session.game->crusaders)
        if (crusader->name == header.selectedCrusaderName) {
            state.selectedCrusader = crusader.get();
            break;
        }
    // A loaded game opens on the plain count. A game saved under the preferences view holds the
    // people's polls counted with preferences (a hot seat may leave another person's so too), so
    // they are counted plain again: the view and the figures agree, and the button's first press
    // turns the preferences on.
    state.preferentialView = false;
    for (int k = 0; k < session.game->GetPlayerCount(); ++k)
        if (TPlayer* player = session.game->getPlayer(k); player->controller == TController::Human)
            session.game->RecountPollsInView(player, false);
    state.activityPanelShown = false;
    hideStatusMessage();
    Repaint();
    buildPrimariesPartyList();
    setUpPlayerScreen();
    // The set-up opens a turn on the leader's activities; a loaded game resumes mid-turn with the
    // owner it was saved with.
    if (const auto saved = static_cast<TCampaignerKind>(header.activityOwner); state.activityOwner != saved) {
        state.activityOwner = saved;
        UpdateActivityButtonStates();
        refreshPanels();
        renderMainScreen();
        Repaint();
    }
    startTurnTimer();
}
