/** @file A saved-game file as a whole: header, game lines, side files, and the safe order of loading. */
#include "data/game/saved_game_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/entities/field_ranges.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "data/game/party_goals.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "helpers/messages.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/text.h"
#include "platform/write_leftovers.h"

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

/** Why a save under a name no folder holds is not written. */
constexpr const char* NameTooLong = "The name is too long for a file: a shorter one saves.";

/** Why a game whose files would pass the load's limit is not saved. */
std::string TooLargeToRead(std::uintmax_t sizeLimit)
{
    constexpr std::uintmax_t megabyte = std::uintmax_t{1} << 20;
    const std::string limit = sizeLimit % megabyte == 0 ? std::to_string(sizeLimit / megabyte) + " MB"
                                                        : std::to_string(sizeLimit) + " bytes";
    return "This game is too large to be saved: its saved game would be larger than " + limit +
           ", more than a saved game can be read back from.";
}

/**
 * The last line of each poll-history file of a save: the save it belongs to, as a digest of the
 * main file's bytes and one of every poll-history file's own lines, and the player's position.
 * Made of the files' contents, a save of the same game writes the same bytes again; readers that
 * know no such line never reach it.
 */
constexpr std::string_view SetMarkKeyword = "SAVED_GAME_SET";

/** Eight bytes as one number, the first lowest, whatever the machine's byte order. */
std::uint64_t WordAt(const char* bytes, std::size_t count)
{
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < count; ++k) word |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
    return word;
}

/** A 64-bit digest of bytes, eight at a time; the same bytes always give the same digest. */
std::uint64_t Digest(std::string_view bytes, std::uint64_t seed = 0)
{
    constexpr std::uint64_t p1 = 0x9E3779B185EBCA87ull;
    constexpr std::uint64_t p2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(bytes.size()) * p1);
    const auto mix = [&](std::uint64_t word) {
        h ^= word * p2;
        h = ((h << 31) | (h >> 33)) * p1;
    };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) mix(WordAt(bytes.data() + at, 8));
    mix(WordAt(bytes.data() + at, bytes.size() - at));
    h ^= h >> 33;
    h *= p2;
    h ^= h >> 29;
    h *= p1;
    return h ^ (h >> 32);
}

/** How many line ends a text holds, eight bytes at a time: a main file's text is millions of lines. */
std::size_t CountLineEnds(std::string_view text)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t x = word ^ (ones * '\n');
        // The high bit of each byte that is zero, exactly: no carry crosses a byte; then their sum.
        const std::uint64_t zeros = ~(((x & low7) + low7) | x | low7);
        count += static_cast<std::size_t>(((zeros >> 7) * ones) >> 56);
    }
    for (; at < text.size(); ++at) count += text[at] == '\n';
    return count;
}

/** Which save a poll-history file belongs to, and whose it is. */
struct TSetMark {
    std::uint64_t game = 0;
    std::uint64_t histories = 0;
    int index = 0;
};

std::string Hex(std::uint64_t value)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int k = 15; k >= 0; --k, value >>= 4) text[static_cast<std::size_t>(k)] = digits[value & 15];
    return text;
}

std::string MarkLine(const TSetMark& mark)
{
    return std::string(SetMarkKeyword) + " " + Hex(mark.game) + " " + Hex(mark.histories) + " " +
           std::to_string(mark.index) + "\n";
}

/** The mark on the last line of a file's text, and how many bytes come before it; none without one. */
std::optional<TSetMark> FindMark(std::string_view text, std::size_t& contentSize)
{
    contentSize = text.size();
    if (text.empty() || text.back() != '\n') return std::nullopt;
    const std::size_t start = text.find_last_of('\n', text.size() - 2);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view line = text.substr(from, text.size() - 1 - from);
    const std::vector<std::string> parts = SplitText(std::string(line), ' ');
    if (parts.size() != 4 || parts[0] != SetMarkKeyword || parts[1].size() != 16 || parts[2].size() != 16)
        return std::nullopt;
    TSetMark mark;
    try {
        mark.game = std::stoull(parts[1], nullptr, 16);
        mark.histories = std::stoull(parts[2], nullptr, 16);
        mark.index = std::stoi(parts[3]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    contentSize = from;
    return mark;
}

/** Puts each poll-history file's mark on its end; the main file is the set's last. */
void MarkPollHistoryFiles(std::vector<TFileContents>& files)
{
    if (files.size() < 2) return;
    TSetMark mark;
    mark.game = Digest(files.back().bytes);
    for (std::size_t k = 0; k + 1 < files.size(); ++k) mark.histories = Digest(files[k].bytes, mark.histories);
    for (std::size_t k = 0; k + 1 < files.size(); ++k) {
        mark.index = static_cast<int>(k);
        files[k].bytes += MarkLine(mark);
    }
}

/** A player's poll-history file as a load found it. */
struct TSideFile {
    std::string path;
    bool missing = false;
    std::unique_ptr<TStringList> lines;
    /** The file's text, for its mark and its digest. */
    std::string text;
    std::optional<TSetMark> mark;
    std::size_t contentSize = 0;
};

/** The poll-history files of a save seen mixed, from two saves; whether a save may be under way. */
class EMixedSavedGame : public ESavedGameError {
public:
    explicit EMixedSavedGame(bool writing) : ESavedGameError("poll histories of another save"), writing_(writing) {}
    bool Writing() const { return writing_; }

private:
    bool writing_;
};

constexpr const char* MixedSavedGame =
    "The files of this saved game are not all from one save: a save of it stopped part-way.";
constexpr const char* SavedGameBeingSaved =
    "The files of this saved game are being written by a save under way: load it again in a moment.";

/** Reads a poll-history file, raising the refusal that names it when it cannot be read. */
TSideFile ReadSideFile(const std::string& path)
{
    TSideFile file;
    file.path = path;
    file.lines = std::make_unique<TStringList>();
    try {
        file.lines->LoadTextFromFile(path, SavedGameFileSizeLimit);
    } catch (const EPlatformError& failure) {
        throw ESavedGameRefusal("poll history: " + std::string(failure.what()),
                                "The poll history file \"" + ExtractFileName(path) + "\" beside it cannot be read.");
    }
    file.text = file.lines->Text();
    file.mark = FindMark(file.text, file.contentSize);
    return file;
}

/** The file, or one that a stopped write of it left, that `fits` accepts; false when none does. */
template <class TFits>
bool FindFitting(TSideFile& file, const TFits& fits, bool keptOnly, bool& writing)
{
    if (fits(file)) return true;
    for (const std::string& leftover : FindWriteLeftovers(file.path)) {
        bool kept = false;
        IsWriteLeftoverName(ExtractFileName(leftover), &kept);
        if (!IsStaleLeftover(leftover)) writing = true;
        if (keptOnly && !kept) continue;
        TSideFile other;
        try {
            other = ReadSideFile(leftover);
        } catch (const ESavedGameError&) {
            continue;
        }
        if (!fits(other)) continue;
        other.path = file.path;
        file = std::move(other);
        return true;
    }
    return false;
}

/** Each player's poll-history file beside the save at `path`, as it is there now. */
std::vector<TSideFile> ReadSideFiles(const TGameXml& game, const std::string& path)
{
    std::vector<TSideFile> files;
    for (const auto& player : game.players) {
        const TPollHistoryFile found = player->FindPollHistoryFile(path);
        TSideFile file;
        if (found.missing) {
            file.path = found.path;
            file.missing = true;
        } else {
            file = ReadSideFile(found.path);
        }
        files.push_back(std::move(file));
    }
    return files;
}

/** The digest of the histories the files hold, without their marks; none when one is not there. */
std::optional<std::uint64_t> HistoriesDigest(const std::vector<TSideFile>& files)
{
    std::uint64_t digest = 0;
    for (const TSideFile& file : files) {
        if (file.missing) return std::nullopt;
        digest = Digest(std::string_view(file.text).substr(0, file.contentSize), digest);
    }
    return digest;
}

/**
 * Takes, for each file, it or a leftover of it marked as the file of that player in the save
 * whose main file has the digest `game`, all of one save; false when one cannot be had.
 */
bool TakeFilesOfSave(std::vector<TSideFile>& files, std::uint64_t game, bool& writing)
{
    std::optional<std::uint64_t> histories;
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (files[k].missing) continue;
        const auto fits = [&](const TSideFile& file) {
            return file.mark && file.mark->game == game && file.mark->index == static_cast<int>(k) &&
                   (!histories || file.mark->histories == *histories);
        };
        if (!FindFitting(files[k], fits, false, writing)) return false;
        histories = files[k].mark->histories;
    }
    // Every file of the set there: together they must be the histories that were saved.
    const std::optional<std::uint64_t> digest = HistoriesDigest(files);
    return !digest || !histories || *digest == *histories;
}

/**
 * Files that are all of one save (those that are there), beside a main file that is not the one
 * they were saved with: one changed by hand since. Taken only while no save is under way.
 */
bool OfOneSaveBesideAnEditedMainFile(const std::vector<TSideFile>& files)
{
    const TSetMark* first = nullptr;
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (files[k].missing) continue;
        const std::optional<TSetMark>& mark = files[k].mark;
        if (!mark || mark->index != static_cast<int>(k)) return false;
        if (!first) first = &*mark;
        if (mark->game != first->game || mark->histories != first->histories) return false;
    }
    return true;
}

/**
 * Reads each player's histories from its file; the names of the files that are not there come
 * back. A file that cannot be read raises the refusal that names it.
 */
std::vector<std::string> LoadPollHistories(TGameXml& game, const std::vector<TSideFile>& files)
{
    std::vector<std::string> missing;
    for (std::size_t k = 0; k < files.size(); ++k) {
        TPlayer& player = *game.players[k];
        player.primaryPollHistory.clear();
        player.generalPollHistory.clear();
        player.pollHistoryMissing = files[k].missing;
        if (files[k].missing) {
            missing.push_back(files[k].path);
            continue;
        }
        try {
            player.LoadPollHistories(*files[k].lines);
        } catch (const EPlatformError& failure) {
            throw ESavedGameRefusal("poll history: " + std::string(failure.what()),
                                    "The poll history file \"" + ExtractFileName(files[k].path) +
                                        "\" beside it cannot be read.");
        }
    }
    return missing;
}

/**
 * Reads every player's poll-history file of the save at `path`, whose main file's lines are
 * `gameLines` (read when it had `gameStamp`), all from that one save: a file that a later save's stopped renames put in place is
 * read from the old file the write kept beside it. A set that cannot be had whole raises
 * EMixedSavedGame. The names of the files that are not there come back.
 */
std::vector<std::string> ReadPollHistorySet(TGameXml& game, const std::string& path, const TStringList& gameLines,
                                            const TFileStamp& gameStamp)
{
    std::vector<TSideFile> files = ReadSideFiles(game, path);
    const bool marked = std::any_of(files.begin(), files.end(), [](const TSideFile& f) { return f.mark.has_value(); });
    // Files without marks are of a save written before marks were: read as they always were.
    if (marked) {
        const std::uint64_t gameDigest = Digest(gameLines.Text());
        bool writing = false;
        bool whole = TakeFilesOfSave(files, gameDigest, writing);
        if (!whole) {
            // An older save of this game, from before marks, whose files the stopped write kept.
            files = ReadSideFiles(game, path);
            whole = true;
            for (TSideFile& file : files)
                if (!file.missing && whole)
                    whole = FindFitting(file, [](const TSideFile& f) { return !f.mark; }, true, writing);
        }
        if (!whole) {
            files = ReadSideFiles(game, path);
            whole = !writing && OfOneSaveBesideAnEditedMainFile(files) && FileStamp(path) == gameStamp;
        }
        if (!whole) {
            // A file damaged is told as such, before the set is found mixed.
            LoadPollHistories(game, files);
            throw EMixedSavedGame(writing);
        }
    }
    return LoadPollHistories(game, files);
}

/**
 * A saved game's own file or one of its poll-history files, as a leftover's stem names it; a
 * long name cut to fit, beginning as a save's name does, is taken for one too.
 */
bool IsSavedGameFileName(const std::string& stem)
{
    const std::string lower = LowerCase(stem);
    return lower.ends_with(".sav") || lower.ends_with("_poll_data_history") || IsCutWriteLeftoverStem(stem);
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

void RemoveSavedGameLeftovers(const std::string& folder)
{
    const std::vector<std::string> names = FindFiles(folder);
    for (const std::string& name : names) {
        bool kept = false;
        if (!IsWriteLeftoverName(name, &kept)) continue;
        const std::string stem = WriteLeftoverStem(name);
        if (!IsSavedGameFileName(stem)) continue;
        const std::string path = PathJoin(folder, name);
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) || !IsStaleLeftover(path))
            continue;
        // A kept old file is what a load reads a half-renamed set from: it stays while its file does.
        const auto keptFor = [&](const std::string& other) {
            return !IsWriteLeftoverName(other) && WriteLeftoverStemOf(other, true) == stem;
        };
        if (kept && std::any_of(names.begin(), names.end(), keptFor)) continue;
        DeleteFile(path);
    }
}

std::optional<TSavedGameDraft> DraftSavedGameFiles(const TGameXml& game, const std::string& path,
                                                   const TSavedGameHeader& header, std::string&& room,
                                                   bool pollsLater)
{
    // Nothing at all is written where the saved game cannot go.
    const std::string folder = ExtractFilePath(path);
    if (folder.empty() || ExtractFileName(path).empty() || !DirectoryExists(folder)) {
        ShowMessageForm(SavedGameWriteFailure);
        return std::nullopt;
    }
    if (ExtractFileName(path).size() > LongestFileName) {
        ShowMessageForm(std::string(SavedGameWriteFailure) + "\n\n" + NameTooLong);
        return std::nullopt;
    }
    TSavedGameDraft draft;
    draft.path = path;
    try {
        // Millions of lines, written once and never read back: the list keeps only their text.
        TStringList lines;
        lines.KeepOnlyText(std::move(room));
        header.Save(lines);
        auto polls = std::make_shared<TTakenPolls>();
        if (pollsLater) {
            const TPollsTakenFrom taking(lines, *polls);
            game.SaveGame(lines);
        } else {
            game.SaveGame(lines);
        }
        const int count = lines.Count();
        draft.text = lines.TakeText();
        // A line break within a line would put the polls in the wrong places: such a text is made whole.
        if (!polls->polls.empty() && CountLineEnds(draft.text) != static_cast<std::size_t>(count)) {
            polls->polls.clear();
            TStringList whole;
            whole.KeepOnlyText(std::move(draft.text));
            header.Save(whole);
            game.SaveGame(whole);
            draft.text = whole.TakeText();
        }
        if (!polls->polls.empty()) draft.polls = std::move(polls);
        draft.histories.reserve(game.players.size());
        for (const auto& player : game.players)
            draft.histories.emplace_back(player->PollHistoryFileName(path),
                                         std::make_shared<const TPollHistoriesSave>(player->TakePollHistories()));
    } catch (const std::exception&) {
        // Lines that cannot be made fail the save as a write does: nothing is written.
        ShowMessageForm(SavedGameWriteFailure);
        return std::nullopt;
    }
    return draft;
}

std::optional<std::vector<TFileContents>> FinishSavedGameFiles(TSavedGameDraft& draft, std::string& failure,
                                                                std::vector<std::string> room,
                                                                std::uintmax_t sizeLimit)
{
    RemoveSavedGameLeftovers(ExtractFilePath(draft.path));
    std::vector<TFileContents> files;
    try {
        files.reserve(draft.histories.size() + 1);
        for (std::size_t k = 0; k < draft.histories.size(); ++k) {
            std::string into = k < room.size() ? std::move(room[k]) : std::string();
            files.push_back({draft.histories[k].first, draft.histories[k].second->Text(std::move(into))});
        }
        // The main file and its side files replace the old set together, or not at all.
        if (draft.polls) {
            std::string into = draft.histories.size() < room.size() ? std::move(room[draft.histories.size()])
                                                                    : std::string();
            files.push_back({draft.path, draft.polls->Splice(draft.text, std::move(into))});
        } else {
            files.push_back({draft.path, std::move(draft.text)});
        }
        MarkPollHistoryFiles(files);
    } catch (const std::exception&) {
        failure = SavedGameWriteFailure;
        return std::nullopt;
    }
    // A set the load would refuse is not written: the player learns it now, not at the load.
    for (const TFileContents& file : files) {
        if (file.bytes.size() <= sizeLimit) continue;
        failure = std::string(SavedGameWriteFailure) + "\n\n" + TooLargeToRead(sizeLimit);
        return std::nullopt;
    }
    return files;
}

std::optional<std::vector<TFileContents>> MakeSavedGameFiles(const TGameXml& game, const std::string& path,
                                                              const TSavedGameHeader& header,
                                                              std::uintmax_t sizeLimit)
{
    std::optional<TSavedGameDraft> draft = DraftSavedGameFiles(game, path, header);
    if (!draft) return std::nullopt;
    std::string failure;
    std::optional<std::vector<TFileContents>> files = FinishSavedGameFiles(*draft, failure, {}, sizeLimit);
    if (!files) ShowMessageForm(failure);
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
    // A save of the same game by another copy of the program, caught in its renames, is read again
    // once it has had the moment it needs.
    constexpr int attempts = 6;
    constexpr auto pause = std::chrono::milliseconds(100);
    bool asked = false;
    for (int attempt = 1;; ++attempt) {
        TStringList lines;
        const TFileStamp stamp = FileStamp(path);
        try {
            // Kept as the file's text: a file of millions of lines is refused at its first bad one
            // without a string made for each.
            lines.LoadTextFromFile(path, SavedGameFileSizeLimit);
        } catch (const std::exception&) {
            // A file that cannot be read at all is the system's matter, told in the system's box.
            MessageSink().PlainMessage(ReadFailure, "File Error", TMessageButtons::OkCancel);
            return nullptr;
        }
        if (!asked && lines.Count() > 0 && Trim(lines.Line(0)) != edition::ProgramVersion &&
            !AskYesNo(SavedGameVersionQuestion))
            return nullptr;
        asked = true;
        try {
            TSavedGameHeader read;
            const int first = read.Load(lines);
            // A new game is filled; the caller's game is replaced only with a complete one.
            auto fresh = std::make_unique<TGameXml>();
            fresh->LoadGame(lines, first);
            const std::vector<std::string> missing = ReadPollHistorySet(*fresh, path, lines, stamp);
            // What a loaded game reads of its scenario again: the candidates' goals and the issues' pictures.
            fresh->scenarioData = std::make_unique<TScenarioData>(
                fresh->scenarioFolder, std::initializer_list{TScenarioData::Parties, TScenarioData::Issues});
            RestoreGoalScales(*fresh);
            // The header's folder is outside input too: the window gets the one the game's check accepted.
            read.scenarioFolder = fresh->scenarioFolder;
            if (header) *header = read;
            TellMissingPollHistories(missing);
            return fresh;
        } catch (const EMixedSavedGame& mixed) {
            // A main file replaced since it was read, or leftovers still fresh: a save is under way.
            const bool underWay = mixed.Writing() || FileStamp(path) != stamp;
            if (underWay && attempt < attempts) {
                std::this_thread::sleep_for(pause);
                continue;
            }
            ShowMessageForm(std::string(ReadFailure) + "\n\n" + (underWay ? SavedGameBeingSaved : MixedSavedGame));
            return nullptr;
        } catch (const ESavedGameRefusal& refusal) {
            ShowMessageForm(std::string(ReadFailure) + "\n\n" + refusal.Told());
            return nullptr;
        } catch (const EScenarioError& error) {
            // The scenario's own fault, told as a new game from its folder tells it.
            ShowMessageForm(std::string(ReadFailure) + "\n\nError: " + error.what());
            return nullptr;
        } catch (const std::exception&) {
            // Damaged lines, and a load that ran out of memory: the game made so far goes with it.
            ShowMessageForm(ReadFailure);
            return nullptr;
        }
    }
}
