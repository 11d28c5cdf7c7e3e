/** @file A saved-game file as a whole: header, game lines, side files, and the safe order of loading. */
#include "data/game/saved_game_file.h"

#include <exception>
#include <vector>

#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "helpers/messages.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

constexpr const char* WriteFailure = "Unable to write to specified save game file.";
constexpr const char* ReadFailure = "Unable to read from specified save game file.";

}  // namespace

void TSavedGameHeader::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(version);
    out.Int(viceLeaderPipCharge);
    out.Int(viceLeaderEnergyCharge);
    out.Text(scenarioFolder);
    out.Text(scenarioGraphicsFolder);
    out.Flag(autosave);
    out.Flag(timedGame);
    out.Int(secondsPerTurn);
    out.Int(secondsLeft);
    out.Int(sound);
    out.Int(hoverHelp);
    out.Int(showPercentages);
    out.Flag(onlineHelp);
    out.Flag(gameStarted);
    out.Flag(noOwnedWindowOpen);
    out.Int(mapClickMode);
    out.Int(startPending);
    out.Int(reservedValue);
    out.Int(displayedPartyIndex);
    out.Int(viewingMode);
    out.Int(mapFillSetting);
    out.Flag(activityPanelUsed);
    out.Int(primariesMode);
    out.Flag(preferentialView);
    out.Flag(momentumColumn);
    out.Int(graphMode);
    out.Text(displayedPartyId);
    out.Int(firstCandidateRow);
    out.Int(firstPartyRow);
    out.Text(selectedRegionName);
    out.Int(activityOwner);
    out.Text(selectedCrusaderName);
    out.Int(hareNiemeyerFlag);
    out.Int(twoPartyFlag);
    out.Int(thirdMapFlag);
}

int TSavedGameHeader::Load(const TStringList& lines)
{
    TLineCursor in(lines, 0);
    version = in.Text();
    viceLeaderPipCharge = in.Int();
    viceLeaderEnergyCharge = in.Int();
    scenarioFolder = in.Text();
    scenarioGraphicsFolder = in.Text();
    autosave = in.Flag();
    timedGame = in.Flag();
    secondsPerTurn = in.Int();
    secondsLeft = in.Int();
    sound = in.Int();
    hoverHelp = in.Int();
    showPercentages = in.Int();
    onlineHelp = in.Flag();
    gameStarted = in.Flag();
    noOwnedWindowOpen = in.Flag();
    mapClickMode = in.Int();
    startPending = in.Int();
    reservedValue = in.Int();
    displayedPartyIndex = in.Int();
    viewingMode = in.Int();
    mapFillSetting = in.Int();
    activityPanelUsed = in.Flag();
    primariesMode = in.Int();
    preferentialView = in.Flag();
    momentumColumn = in.Flag();
    graphMode = in.Int();
    displayedPartyId = in.Text();
    firstCandidateRow = in.Int();
    firstPartyRow = in.Int();
    selectedRegionName = in.Text();
    activityOwner = in.Int();
    selectedCrusaderName = in.Text();
    hareNiemeyerFlag = in.Int();
    twoPartyFlag = in.Int();
    thirdMapFlag = in.Int();
    return in.Index();
}

bool WriteSavedGameFile(const TGameXml& game, const std::string& path, const TSavedGameHeader& header)
{
    // Nothing at all is written where the saved game cannot go.
    const std::string folder = ExtractFilePath(path);
    if (folder.empty() || ExtractFileName(path).empty() || !DirectoryExists(folder)) {
        ShowMessageForm(WriteFailure);
        return false;
    }
    try {
        TStringList lines;
        header.Save(lines);
        std::vector<TFileContents> files;
        game.SaveGame(lines, path, &files);
        // The main file and its side files replace the old set together, or not at all.
        files.push_back({path, lines.Text()});
        if (WriteFilesAtomic(files)) return true;
    } catch (const std::exception&) {
        // Lines that cannot be made fail the save as a write does: nothing is written.
    }
    ShowMessageForm(WriteFailure);
    return false;
}

bool WriteSavedGameFile(const TGameXml& game, const std::string& path)
{
    TSavedGameHeader header;
    header.scenarioFolder = game.scenarioFolder;
    return WriteSavedGameFile(game, path, header);
}

std::unique_ptr<TGameXml> ReadSavedGameFile(const std::string& path, TSavedGameHeader* header)
{
    TStringList lines;
    try {
        lines.LoadFromFile(path);
    } catch (const std::exception&) {
        // A file that cannot be read at all is the system's matter, told in the system's box.
        MessageSink().PlainMessage(ReadFailure, "File Error", TMessageButtons::OkCancel);
        return nullptr;
    }
    if (lines.Count() > 0 && Trim(lines[0]) != edition::ProgramVersion && !AskYesNo(SavedGameVersionQuestion))
        return nullptr;
    try {
        TSavedGameHeader read;
        const int first = read.Load(lines);
        // A new game is filled; the caller's game is replaced only with a complete one.
        auto fresh = std::make_unique<TGameXml>();
        fresh->LoadGame(lines, first, path);
        fresh->scenarioData = std::make_unique<TScenarioData>(fresh->scenarioFolder);
        // The header's folder is outside input too: the window gets the one the game's check accepted.
        read.scenarioFolder = fresh->scenarioFolder;
        if (header) *header = read;
        return fresh;
    } catch (const std::exception&) {
        ShowMessageForm(ReadFailure);
        return nullptr;
    }
}
