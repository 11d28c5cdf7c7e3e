/** @file A saved-game file as a whole: header, game lines, side files, and the safe order of loading. */
#include "data/game/saved_game_file.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "data/entities/field_ranges.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "helpers/messages.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

constexpr const char* ReadFailure = "Unable to read from specified save game file.";
constexpr const char* MissingPollHistories =
    "These poll histories were not found beside the saved game, and start empty:";

using THeaderField = TSavedField<TSavedGameHeader>;

/** One of the two numbers of the vice-leader charge. */
template <int TPendingCharge::*number>
constexpr THeaderField ChargeField(const char* name)
{
    return THeaderField::Part(
        name, [](const TSavedGameHeader& h, TStringList& l) { TLineWriter(l).Int(h.viceLeaderCharge.*number); },
        [](TSavedGameHeader& h, TLineCursor& in) { h.viceLeaderCharge.*number = in.Int(); });
}

constexpr THeaderField HeaderFields[] = {
    THeaderField::Text("version", &TSavedGameHeader::version),
    ChargeField<&TPendingCharge::pips>("viceLeaderPipCharge"),
    ChargeField<&TPendingCharge::energy>("viceLeaderEnergyCharge"),
    THeaderField::Text("scenarioFolder", &TSavedGameHeader::scenarioFolder),
    THeaderField::Text("scenarioGraphicsFolder", &TSavedGameHeader::scenarioGraphicsFolder),
    THeaderField::Flag("autosave", &TSavedGameHeader::autosaveOption),
    THeaderField::Flag("timedGame", &TSavedGameHeader::timedGame),
    THeaderField::Int("secondsPerTurn", &TSavedGameHeader::secondsPerTurn),
    THeaderField::Int("secondsLeft", &TSavedGameHeader::secondsLeft),
    THeaderField::Int("sound", &TSavedGameHeader::soundOption),
    THeaderField::Int("hoverHelp", &TSavedGameHeader::hoverHelpOption),
    THeaderField::Int("showPercentages", &TSavedGameHeader::showPercentages),
    THeaderField::Flag("onlineHelp", &TSavedGameHeader::onlineHelpOption),
    THeaderField::Flag("gameStarted", &TSavedGameHeader::gameStarted),
    THeaderField::Flag("noOwnedWindowOpen", &TSavedGameHeader::noOwnedWindowOpen),
    THeaderField::Code<&TSavedGameHeader::mapClickMode>("mapClickMode"),
    THeaderField::Int("startPending", &TSavedGameHeader::startPending),
    THeaderField::Int("reservedValue", &TSavedGameHeader::reservedValue),
    THeaderField::Int("displayedPartyIndex", &TSavedGameHeader::displayedPartyIndex),
    THeaderField::Code<&TSavedGameHeader::viewingMode>("viewingMode"),
    THeaderField::Int("mapFillSetting", &TSavedGameHeader::mapFillSetting),
    THeaderField::Flag("activityPanelUsed", &TSavedGameHeader::activityPanelUsed),
    THeaderField::Code<&TSavedGameHeader::primariesMode>("primariesMode"),
    THeaderField::Flag("preferentialView", &TSavedGameHeader::preferentialView),
    THeaderField::Flag("momentumColumn", &TSavedGameHeader::momentumColumn),
    THeaderField::Code<&TSavedGameHeader::graphMode>("graphMode"),
    THeaderField::Text("displayedPartyId", &TSavedGameHeader::displayedPartyId),
    THeaderField::Int("firstCandidateRow", &TSavedGameHeader::firstCandidateRow),
    THeaderField::Int("firstPartyRow", &TSavedGameHeader::firstPartyRow),
    THeaderField::Text("selectedRegionName", &TSavedGameHeader::selectedRegionName),
    THeaderField::Code<&TSavedGameHeader::activityOwner>("activityOwner"),
    THeaderField::Text("selectedCrusaderName", &TSavedGameHeader::selectedCrusaderName),
    THeaderField::Int("hareNiemeyerFlag", &TSavedGameHeader::hareNiemeyerFlag),
    THeaderField::Int("twoPartyFlag", &TSavedGameHeader::twoPartyFlag),
    THeaderField::Int("thirdMapFlag", &TSavedGameHeader::thirdMapFlag),
};
static_assert(std::size(HeaderFields) == TSavedGameHeader::LineCount);

/** Why a game whose files would pass the load's limit is not saved. */
std::string TooLargeToRead(std::uintmax_t sizeLimit)
{
    constexpr std::uintmax_t megabyte = std::uintmax_t{1} << 20;
    const std::string limit = sizeLimit % megabyte == 0 ? std::to_string(sizeLimit / megabyte) + " MB"
                                                        : std::to_string(sizeLimit) + " bytes";
    return "This game is too large to be saved: its saved game would be larger than " + limit +
           ", more than a saved game can be read back from.";
}

/** One message naming every poll-history file that was not beside the saved game. */
void TellMissingPollHistories(const std::vector<std::string>& missing)
{
    std::string files;
    for (const std::string& file : missing) files += "\n" + ExtractFileName(file);
    if (!files.empty()) ShowMessageForm(MissingPollHistories + std::string("\n") + files);
}

}  // namespace

void TSavedGameHeader::Save(TStringList& lines) const { SaveFields(lines, *this, HeaderFields); }

int TSavedGameHeader::Load(const TStringList& lines)
{
    TLineCursor in(lines, 0);
    LoadFields(in, *this, HeaderFields);
    return in.Index();
}

std::vector<TFileContents> MakePollHistoryFiles(const TGameXml& game, const std::string& path)
{
    std::vector<TFileContents> files;
    files.reserve(game.players.size());
    for (const auto& player : game.players)
        files.push_back({player->PollHistoryFileName(path), player->SavePollHistories()});
    return files;
}

std::optional<std::string> ReadPollHistoryFile(TPlayer& player, const std::string& path)
{
    const TPollHistoryFile file = player.FindPollHistoryFile(path);
    player.primaryPollHistory.clear();
    player.generalPollHistory.clear();
    player.pollHistoryMissing = file.missing;
    // A save copied without it still loads, with both histories empty; one that is there must be whole.
    if (file.missing) return file.path;
    std::string damage;
    try {
        TStringList lines;
        lines.LoadTextFromFile(file.path, SavedGameFileSizeLimit);
        player.LoadPollHistories(lines);
    } catch (const EPlatformError& failure) {
        damage = failure.what();
    }
    if (!damage.empty())
        throw ESavedGameRefusal("poll history: " + damage, "The poll history file \"" + ExtractFileName(file.path) +
                                                               "\" beside it cannot be read.");
    return std::nullopt;
}

std::vector<std::string> ReadPollHistoryFiles(TGameXml& game, const std::string& path)
{
    std::vector<std::string> missing;
    for (const auto& player : game.players)
        if (std::optional<std::string> file = ReadPollHistoryFile(*player, path)) missing.push_back(std::move(*file));
    return missing;
}

std::optional<std::vector<TFileContents>> MakeSavedGameFiles(const TGameXml& game, const std::string& path,
                                                              const TSavedGameHeader& header,
                                                              std::uintmax_t sizeLimit)
{
    // Nothing at all is written where the saved game cannot go.
    const std::string folder = ExtractFilePath(path);
    if (folder.empty() || ExtractFileName(path).empty() || !DirectoryExists(folder)) {
        ShowMessageForm(SavedGameWriteFailure);
        return std::nullopt;
    }
    std::vector<TFileContents> files;
    try {
        // Millions of lines, written once and never read back: the list keeps only their text.
        TStringList lines;
        lines.KeepOnlyText();
        header.Save(lines);
        game.SaveGame(lines);
        files = MakePollHistoryFiles(game, path);
        // The main file and its side files replace the old set together, or not at all.
        files.push_back({path, lines.TakeText()});
    } catch (const std::exception&) {
        // Lines that cannot be made fail the save as a write does: nothing is written.
        ShowMessageForm(SavedGameWriteFailure);
        return std::nullopt;
    }
    // A set the load would refuse is not written: the player learns it now, not at the load.
    for (const TFileContents& file : files) {
        if (file.bytes.size() <= sizeLimit) continue;
        ShowMessageForm(std::string(SavedGameWriteFailure) + "\n\n" + TooLargeToRead(sizeLimit));
        return std::nullopt;
    }
    return files;
}

bool WriteSavedGameFile(const TGameXml& game, const std::string& path, const TSavedGameHeader& header)
{
    const std::optional<std::vector<TFileContents>> files = MakeSavedGameFiles(game, path, header);
    if (!files) return false;
    if (WriteFilesAtomic(*files)) return true;
    ShowMessageForm(SavedGameWriteFailure);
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
        // Kept as the file's text: a file of millions of lines is refused at its first bad one
        // without a string made for each.
        lines.LoadTextFromFile(path, SavedGameFileSizeLimit);
    } catch (const std::exception&) {
        // A file that cannot be read at all is the system's matter, told in the system's box.
        MessageSink().PlainMessage(ReadFailure, "File Error", TMessageButtons::OkCancel);
        return nullptr;
    }
    if (lines.Count() > 0 && Trim(lines.Line(0)) != edition::ProgramVersion && !AskYesNo(SavedGameVersionQuestion))
        return nullptr;
    try {
        TSavedGameHeader read;
        const int first = read.Load(lines);
        // A new game is filled; the caller's game is replaced only with a complete one.
        auto fresh = std::make_unique<TGameXml>();
        fresh->LoadGame(lines, first);
        const std::vector<std::string> missing = ReadPollHistoryFiles(*fresh, path);
        fresh->scenarioData = std::make_unique<TScenarioData>(fresh->scenarioFolder);
        // The header's folder is outside input too: the window gets the one the game's check accepted.
        read.scenarioFolder = fresh->scenarioFolder;
        if (header) *header = read;
        TellMissingPollHistories(missing);
        return fresh;
    } catch (const ESavedGameRefusal& refusal) {
        ShowMessageForm(std::string(ReadFailure) + "\n\n" + refusal.Told());
        return nullptr;
    } catch (const std::exception&) {
        // Damaged lines, and a load that ran out of memory: the game made so far goes with it.
        ShowMessageForm(ReadFailure);
        return nullptr;
    }
}
