/** @file A saved-game file as a whole: the main window's header lines, then the game's lines. */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/edition.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"

class TGameXml;
class TPlayer;
struct TPollHistoriesSave;
struct TTakenPolls;
class TStringList;

/** A vice-leader charge waiting for its player's nomination. */
struct TPendingCharge {
    int pips = 0;
    int energy = 0;
};

/** The game session's part of a saved game's header: its options and where its turn stands. */
struct TSessionHeader {
    std::string scenarioFolder;
    bool autosaveOption = true;
    bool timedGame = false;
    int secondsPerTurn = 0;
    int secondsLeft = 0;
    int soundOption = 1;
    int hoverHelpOption = 1;
    bool onlineHelpOption = false;
    bool gameStarted = false;
    bool noOwnedWindowOpen = true;
    TMapClickMode mapClickMode = TMapClickMode::Select;
    int startPending = 1;
    int reservedValue = 1;
    int displayedPartyIndex = 0;
    int mapFillSetting = 1;
};

/** The main window's part of a saved game's header: what it shows. */
struct TViewHeader {
    std::string scenarioGraphicsFolder;
    int showPercentages = 0;
    TViewingMode viewingMode = TViewingMode::Normal;
    bool activityPanelUsed = false;
    TPollView primariesMode = TPollView::General;
    bool preferentialView = false;
    bool momentumColumn = false;
    TGraphMode graphMode = TGraphMode::Percentages;
    /** The displayed party's id. */
    std::string displayedPartyId;
    int firstCandidateRow = 0;
    int firstPartyRow = 0;
    std::string selectedRegionName;
    /** Whose activities the activity panel shows. */
    TCampaignerKind activityOwner = TCampaignerKind::Leader;
    /** "NULL" when no crusader is selected. */
    std::string selectedCrusaderName = "NULL";
    int hareNiemeyerFlag = 0;
    int twoPartyFlag = 0;
    int thirdMapFlag = 0;
};

/**
 * The head of a saved game, one line each: the version, the current player's vice-leader charge,
 * then the session's and the window's parts, whose lines interleave. Each part is assigned whole
 * by the side that keeps it.
 */
struct TSavedGameHeader : TSessionHeader, TViewHeader {
    static constexpr int LineCount = 35;

    /** A header no session wrote is of a game already started, with nothing pending. */
    TSavedGameHeader()
    {
        gameStarted = true;
        startPending = 0;
        mapFillSetting = 0;
    }

    TSessionHeader& Session() { return *this; }
    const TSessionHeader& Session() const { return *this; }
    TViewHeader& View() { return *this; }
    const TViewHeader& View() const { return *this; }

    std::string version = edition::ProgramVersion;
    /** The current player's charge still to pay. */
    TPendingCharge viceLeaderCharge;

    void Save(TStringList& lines) const;
    /** Reads the header from the first line; returns the index of the game's first line. */
    int Load(const TStringList& lines);
};

/** Asked when a saved game was written by another version of the program. */
inline constexpr const char* SavedGameVersionQuestion =
    "Saved game version is not same as current game version. If you load saved game, you may experience "
    "instability playing the loaded game. Do you wish to continue?";

/** Shown when a saved game, or any file of its set, could not be written. */
inline constexpr const char* SavedGameWriteFailure = "Unable to write to specified save game file.";

/**
 * Each player's poll-history side file of a saved game at `path`: "<path>_<candidate
 * name>_poll_data_history" (TPlayer::PollHistoryFileName), with its text. The players' order.
 */
std::vector<TFileContents> MakePollHistoryFiles(const TGameXml& game, const std::string& path);

/**
 * Reads the player's poll-history side file beside the saved game at `path` into its histories.
 * One that is not there gives the player empty histories and pollHistoryMissing, and its name
 * comes back; one that is there but cannot be read raises ESavedGameRefusal, naming it.
 */
std::optional<std::string> ReadPollHistoryFile(TPlayer& player, const std::string& path);

/** The same for every player of a game; the names of the files that were not there. */
std::vector<std::string> ReadPollHistoryFiles(TGameXml& game, const std::string& path);

/**
 * The files of a saved game, nothing written yet: the players' poll-history files, then the main
 * file with the header and the game's lines. Each poll-history file ends with a line that marks
 * the save it belongs to (a digest of the main file and of the histories, and the player's
 * position), so a load never takes the files of two saves for one. What stopped saves left in the
 * folder goes first (RemoveSavedGameLeftovers). None, with SavedGameWriteFailure shown, when the
 * folder does not exist or the lines cannot be made, or, with the reason after it, when the name
 * is longer than a file's can be (LongestFileName) or a file would be larger than the load reads
 * (sizeLimit).
 */
std::optional<std::vector<TFileContents>> MakeSavedGameFiles(const TGameXml& game, const std::string& path,
                                                              const TSavedGameHeader& header,
                                                              std::uintmax_t sizeLimit = SavedGameFileSizeLimit);

/**
 * MakeSavedGameFiles in two halves, for a save made while the game goes on: the draft is made on
 * the game's thread, with the main file's text and the poll histories only taken as they stand
 * (their polls' copies held, which no one writes while they are held); the rest, on any thread.
 * The draft is let go of on the game's thread. None from the draft, told as MakeSavedGameFiles
 * tells it, when the folder or the name will not do or the lines cannot be made; `room` is a
 * string let go of whose storage the main file's text is written into.
 */
struct TSavedGameDraft {
    std::string path;
    /** The main file's text; without the polls' lines when they were taken (`polls`). */
    std::string text;
    std::shared_ptr<const TTakenPolls> polls;
    std::vector<std::pair<std::string, std::shared_ptr<const TPollHistoriesSave>>> histories;
};
/** With `pollsLater`, the main file's polls are only taken too, their lines made in the second half. */
std::optional<TSavedGameDraft> DraftSavedGameFiles(const TGameXml& game, const std::string& path,
                                                   const TSavedGameHeader& header, std::string&& room = {},
                                                   bool pollsLater = false);
/**
 * The files of a draft, as MakeSavedGameFiles gives them, with the leftovers removed first; the
 * draft's text moves into them when it holds every line. The side files' texts are written into
 * the room of `room`'s first strings, the main file's into the next. Tells nothing: none, with
 * the text to tell in `failure`, when they cannot be had.
 */
std::optional<std::vector<TFileContents>> FinishSavedGameFiles(TSavedGameDraft& draft, std::string& failure,
                                                                std::vector<std::string> room = {},
                                                                std::uintmax_t sizeLimit = SavedGameFileSizeLimit);

/**
 * Removes, from a folder of saved games, what stopped saves left there (FindWriteLeftovers'
 * pattern, of a saved game's or a poll-history file's name) once it has stood for
 * LeftoverWriteAge, so no running save can still be using it: every temporary file, and each kept
 * old file whose own file is gone (while that is there, a load may need it to read a half-renamed
 * set; the next whole save of the set removes it). Other files stay, whatever their names.
 */
void RemoveSavedGameLeftovers(const std::string& folder);

/**
 * Writes the header and the game's lines, and the players' poll-history files beside them, each
 * through a temporary file; the renames over the old files follow only when every file was
 * written, so a failed save leaves the old set whole (WriteFilesAtomic). A folder that does not
 * exist gets nothing, and so does a game whose files the load would refuse as too large. On any
 * failure SavedGameWriteFailure is shown and the result is false.
 */
bool WriteSavedGameFile(const TGameXml& game, const std::string& path, const TSavedGameHeader& header);
/** The same with a header that names the game's scenario folder and keeps the other defaults. */
bool WriteSavedGameFile(const TGameXml& game, const std::string& path);

/**
 * Reads a whole saved game into a new game, with the scenario documents of the folder it names
 * (or, when that folder is not one of the program's or the user's scenarios, of the folder of the
 * same name among the program's scenarios, then the user's). A file of another version asks
 * SavedGameVersionQuestion first (No gives null, with no further message). Any failure, running
 * out of memory too, shows "Unable to read from specified save game file." and gives null, so the
 * caller's current game is never touched: in the system box titled "File Error" when the file
 * cannot be read at all, in the game's own message window when its lines are damaged, followed
 * there by the reason when the player can do something about it (a scenario that neither folder
 * holds, a poll-history file that is there but cannot be read, a scenario file that is damaged:
 * "Error: " and the error that a new game from that folder shows). A poll-history file that is not
 * there gives that player empty histories, and one message names every such file. Poll-history
 * files marked as another save's (a save that stopped between its renames, or one under way in
 * another copy of the program) are read from the old files the write kept beside them; a set that
 * cannot be had whole is read again a few times while a save of it may be under way, then refused,
 * saying so. Files all of one save beside a main file changed by hand since are read. The header
 * read goes to `header` when given, its scenario folder replaced by the one the game is read with.
 */
std::unique_ptr<TGameXml> ReadSavedGameFile(const std::string& path, TSavedGameHeader* header = nullptr);
