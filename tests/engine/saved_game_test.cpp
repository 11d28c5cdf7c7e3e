/** @file A whole game written to a saved-game file and read back into a new game, and damaged files refused. */
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/economy.h"
#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/endorsers.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/activities/research.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/people.h"
#include "data/entities/relations.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "data/game/scenario_data.h"
#include "engine/regional_work.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "platform/write_leftovers.h"
#include "support/child_process.h"
#include "support/scenario_folder.h"

namespace {

namespace fs = std::filesystem;

// A refusal may go on after this text with a blank line and a reason. Refused therefore matches
// only the start of the message, while Shown needs the whole message to equal it and so also
// proves that no reason was added.
constexpr const char* ReadFailure = "Unable to read from specified save game file.";
constexpr const char* WriteFailure = "Unable to write to specified save game file.";

// Index k of the list is line k + 1 of the file, which matters when a message from the loader,
// which counts from one, is compared with these lines.
TStringList ReadLines(const std::string& path)
{
    TStringList lines;
    lines.LoadFromFile(path);
    return lines;
}

/** Every file below a folder, as paths relative to it. */
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    // Only regular files are listed. A folder left empty does not show up, so tests that care
    // about a stray folder ask for it by path.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    // The iterator promises no order, so the names are sorted. Two folders with the same files
    // then give equal lists, and an index into one list can be used again for the bytes read from
    // the same folder later.
    std::sort(files.begin(), files.end());
    return files;
}

// The comparison is exact. A refusal with a reason behind it does not count as ReadFailure here;
// Refused is the one to use for that.
bool Shown(const TRecordingSink& sink, const std::string& text)
{
    for (const auto& message : sink.messages)
        if (message.text == text) return true;
    return false;
}

/** What the sink was shown, as " | game message: <text>" or " | box: <text>" each. */
std::string MessagesShown(const TRecordingSink& sink)
{
    // Messages are joined in the order they came. Every kind other than Game, a question as well
    // as a plain system box, is labelled as a box, and an empty sink gives an empty string that
    // can be appended to any report.
    std::string shown;
    for (const auto& message : sink.messages)
        shown += (message.kind == TRecordedMessage::Kind::Game ? " | game message: " : " | box: ") + message.text;
    return shown;
}

/** The refusal in the game's own window, with the reason after it when there is one. */
bool Refused(const TRecordingSink& sink, const std::string& reason = "")
{
    // With no reason given, any refusal in the game's window passes, whatever follows the first
    // sentence. With a reason, the text must begin with the sentence, an empty line and that
    // reason, and may still go on after it.
    const std::string told = reason.empty() ? std::string(ReadFailure) : std::string(ReadFailure) + "\n\n" + reason;
    for (const auto& message : sink.messages)
        if (message.kind == TRecordedMessage::Kind::Game && message.text.starts_with(told)) return true;
    return false;
}

/**
 * Saves the game into one folder, reads it into a new game, saves that into a second folder under
 * the same file name: the saved game and every side file must be the same, line for line.
 */
std::unique_ptr<TGameXml> ExpectSavedRoundTrip(const TGameXml& game, const TTempFolder& temp)
{
    // The side files take their names from the saved game's own name, so both saves must be called
    // game.sav. Under two names the lists of files would differ even if their contents were the
    // same.
    const std::string first = temp.MakeDir("first");
    const std::string second = temp.MakeDir("second");
    EXPECT_TRUE(WriteSavedGameFile(game, first + "/game.sav"));
    auto loaded = ReadSavedGameFile(first + "/game.sav");
    EXPECT_NE(loaded, nullptr);
    // The fatal ASSERT macros can only be used in functions returning void, so this helper records
    // the failure with EXPECT and returns null. Callers assert on the result before they look into
    // the loaded game.
    if (!loaded) return nullptr;
    EXPECT_TRUE(WriteSavedGameFile(*loaded, second + "/game.sav"));

    const auto files = FilesBelow(first);
    EXPECT_EQ(files, FilesBelow(second));
    // One side file per player, beside the saved game.
    EXPECT_EQ(static_cast<int>(files.size()), 1 + game.GetPlayerCount());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadLines(first + "/" + file).Lines(), ReadLines(second + "/" + file).Lines());
    }
    return loaded;
}

/** The player's entry on a leaf's general ballot. */
TOnBallot* GeneralEntry(const TGameXml& game, int leaf, const TPlayer& player)
{
    // The race is looked up with a null party to get the general election. Entries on its ballot
    // are keyed by party id, so a missing race, ballot, candidate or party gives null, and callers
    // must check before they use the entry.
    TElectionEvent* race = game.root->GetLeafUnit(leaf)->FindRace(nullptr);
    const TParty* party = player.candidate ? player.candidate->party : nullptr;
    return race && race->ballot && party ? race->ballot->FindEntry(party->id) : nullptr;
}

/**
 * The minimal scenario placed among the program's shipped scenarios, made into a game on its
 * first day and given what a day of play leaves behind: a debate focus, a vice-leader's
 * schedule, a story with spin points, a scandal and a current player.
 */
class SavedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDocumentsFolder(scenario.temp / "documents");
        scenario.temp.MakeDir("documents");
        // A save names its scenario by folder, and loading accepts it only from the allowed
        // scenario folders. The game is therefore made from a copy below program/scenarios and not
        // from scenario.folder itself, which lies outside them.
        scenarioCopy = scenario.temp.CopyTree(scenario.folder, "program/scenarios/minimal");
        game = CreateGameFromFolder(scenarioCopy);
        ASSERT_NE(game, nullptr);
        game->SetupFirstDay();
        // SetUp and most tests reach for players 0 and 1 without asking again, so a scenario with
        // fewer must stop the test here.
        ASSERT_GE(game->GetPlayerCount(), 2);
        TPlayer* first = game->getPlayer(0);
        TPlayer* second = game->getPlayer(1);
        // This is a reference from one player's candidate to another player. The file can hold
        // only text, so a load has to turn it back into a pointer to the new game's own player; a
        // null focus would leave that path untried.
        first->candidate->debateFocus = second;
        for (const auto& player : game->players) {
            if (!player->runningMate) continue;
            player->runningMate->schedule = std::make_unique<TActivities>(player.get());
            player->runningMate->debateFocus = first;
        }
        // The story is given spin points for the second player only. After a load the two players
        // must read 2 and 0, which shows that the points went back to the right player and not
        // merely to the right story.
        ASSERT_NE(game->currentNewsBox, nullptr);
        TNewsStory* story = game->currentNewsBox->AddStory(first, game->GetIssue(0), 3, 1, "Vale opens campaign", TStoryKind::General);
        second->AddStorySpinPoints(story, 2);
        game->scandals.push_back(
            std::make_unique<TScandal>(game->GetIssue(0), second, game->root->GetLeafUnit(0), 6));
        // Only the index is set here, not the pointer that goes with it. The second player is
        // chosen so that a test can later set 0 and be sure that the next save's main file differs
        // from the one on disk.
        game->currentPlayerIndex = 1;
    }
    // The documents folder is a setting shared by the whole process. Left in place it would point
    // the next test at a temporary folder of this one.
    void TearDown() override { SetDocumentsFolder(std::nullopt); }

    // Members are built in this order and destroyed in reverse, so the game goes first, while the
    // temporary folder and the recording sink still exist.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    // The folder the game was made from, kept so that a test can damage a scenario file there or
    // start another game from the same place.
    std::string scenarioCopy;
    std::unique_ptr<TGameXml> game;
};

TEST_F(SavedGame, RoundTripGivesTheSameLinesAndSideFiles)
{
    auto loaded = ExpectSavedRoundTrip(*game, scenario.temp);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->complete);
    ASSERT_NE(loaded->scenarioData, nullptr);
    EXPECT_EQ(loaded->scenarioFolder, game->scenarioFolder);

    // The references are rebuilt, not just the lines.
    ASSERT_EQ(loaded->GetPlayerCount(), game->GetPlayerCount());
    // Everything below is compared with objects of the loaded game. Equal lines alone could not
    // show whether a pointer was restored, since saving and loading text says nothing about which
    // object a reference now leads to.
    TPlayer* first = loaded->getPlayer(0);
    TPlayer* second = loaded->getPlayer(1);
    EXPECT_EQ(loaded->currentPlayer, second);
    EXPECT_EQ(first->candidate->debateFocus, second);
    EXPECT_EQ(first->candidate->player, first);
    ASSERT_NE(loaded->currentNewsBox, nullptr);
    // The current box is a plain pointer into the history that owns the boxes. It has to be the
    // very object in the list, not a second box with equal contents.
    EXPECT_EQ(loaded->currentNewsBox, loaded->newsHistory.back().get());
    ASSERT_GT(loaded->currentNewsBox->Count(), 0);
    // SetUp added its story last, so it sits at the end of the box, behind any stories the first
    // day produced by itself.
    TNewsStory* story = loaded->currentNewsBox->GetStory(loaded->currentNewsBox->Count() - 1);
    EXPECT_EQ(second->GetStorySpinPoints(story), 2);
    EXPECT_EQ(first->GetStorySpinPoints(story), 0);
    ASSERT_EQ(loaded->scandals.size(), 1u);
    EXPECT_EQ(loaded->scandals[0]->target, second);
    EXPECT_EQ(first->generalPollHistory.size(), game->getPlayer(0)->generalPollHistory.size());
    for (const auto& player : loaded->players) {
        if (!player->runningMate) continue;
        EXPECT_NE(player->runningMate->schedule, nullptr);
        EXPECT_EQ(player->runningMate->debateFocus, first);
    }
}

TEST_F(SavedGame, HeaderLinesComeBackAndTheGameStartsAtLine36)
{
    // The values are picked to differ from what a fresh header would probably hold, and the same
    // header is read into a second object, so a field that is skipped on either side shows up.
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;
    header.displayedPartyId = game->parties->GetParty(1)->id;
    header.selectedCrusaderName = "NULL";
    header.secondsLeft = 17;
    header.viceLeaderCharge.pips = 3;
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path, header));
    const TStringList lines = ReadLines(path);
    EXPECT_EQ(lines[0], "1.4.7");
    EXPECT_EQ(lines[3], game->scenarioFolder);

    TSavedGameHeader read;
    auto loaded = ReadSavedGameFile(path, &read);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(read.displayedPartyId, header.displayedPartyId);
    EXPECT_EQ(read.secondsLeft, 17);
    EXPECT_EQ(read.viceLeaderCharge.pips, 3);
    EXPECT_EQ(read.selectedCrusaderName, "NULL");

    // The game's own lines begin right after the header.
    TStringList gameLines;
    const std::string other = scenario.temp.MakeDir("other") + "/game.sav";
    // The loaded game is written again without a header. The file must be exactly the header's
    // fixed number of lines followed by these, which fixes the place where LoadGame has to start
    // reading.
    loaded->SaveGame(gameLines);
    ASSERT_EQ(lines.Count(), TSavedGameHeader::LineCount + gameLines.Count());
    // ASSERT stops at the first difference. One line too many or too few shifts all that follow,
    // and reporting each of them would bury the one that matters.
    for (int k = 0; k < gameLines.Count(); ++k) ASSERT_EQ(lines[TSavedGameHeader::LineCount + k], gameLines[k]) << k;
}

TEST_F(SavedGame, AnotherVersionAsksFirst)
{
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    TStringList lines = ReadLines(path);
    TStringList older;
    older.Add("1.4.6");
    // The copy starts at index 1, so only the version line is replaced and the rest of the file is
    // still a valid save. Whatever the load does differently comes from the version alone.
    for (int k = 1; k < lines.Count(); ++k) older.Add(lines[k]);
    older.SaveToFile(path);

    sink->messages.clear();
    // The answers are used up in order: the first load is told no and returns null, the second is
    // told yes and reads the very same file.
    sink->answers = {false, true};
    EXPECT_EQ(ReadSavedGameFile(path), nullptr);
    // Turning the question down is the player's choice and not a failure, so the question is the
    // one message and no refusal follows it.
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Question);
    EXPECT_EQ(sink->messages[0].text, SavedGameVersionQuestion);
    EXPECT_NE(ReadSavedGameFile(path), nullptr);
}

TEST_F(SavedGame, SideFilesStayBesideTheSaveAndNeverCollide)
{
    // Candidate names are scenario text: one that reaches out of the folder, and two that are alike.
    game->getPlayer(0)->candidate->name = "../../Out/side";
    game->getPlayer(1)->candidate->name = "../../Out/side";
    const std::string saves = scenario.temp.MakeDir("saves");
    // The listing covers the whole temporary folder and not just saves, so a side file that
    // climbed out through the "../" in a candidate's name would appear among the added files too.
    const auto before = FilesBelow(scenario.temp.Path());
    ASSERT_TRUE(WriteSavedGameFile(*game, saves + "/game.sav"));

    std::vector<std::string> added;
    for (const std::string& file : FilesBelow(scenario.temp.Path()))
        if (std::find(before.begin(), before.end(), file) == before.end()) added.push_back(file);
    // Both candidates have the same name, so side files named by the candidate alone would
    // overwrite each other. With two players that would leave two files where three are expected.
    ASSERT_EQ(static_cast<int>(added.size()), 1 + game->GetPlayerCount());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // each new file lies directly beside the save and carries its name.
    for (const std::string& file : added) EXPECT_EQ(file.rfind("saves/game.sav", 0), 0u) << file;
    EXPECT_FALSE(fs::exists(scenario.temp / "Out"));
    EXPECT_NE(ReadSavedGameFile(saves + "/game.sav"), nullptr);
}

TEST_F(SavedGame, NothingIsWrittenIntoAFolderThatIsNotThere)
{
    const auto before = FilesBelow(scenario.temp.Path());
    // The three paths fail for different reasons: the folder does not exist, no folder is given at
    // all, and a folder is given with no file name behind it.
    for (const std::string& path : {scenario.temp / "missing/game.sav", std::string("game.sav"),
                                    scenario.temp.MakeDir("saves") + "/"}) {
        SCOPED_TRACE(path);
        sink->messages.clear();
        EXPECT_FALSE(WriteSavedGameFile(*game, path));
        EXPECT_TRUE(Shown(*sink, WriteFailure));
    }
    EXPECT_EQ(FilesBelow(scenario.temp.Path()), before);
    // A relative name would land in the working directory, which the listing of the temporary
    // folder does not cover, so it is checked on its own.
    EXPECT_FALSE(fs::exists("game.sav"));
}

/** Files larger than a limit cannot be written in this scope: the write fails as on a full disk. */
class TScopedFileSizeLimit {
public:
    // The order matters. Passing the limit raises SIGXFSZ, whose default action ends the process;
    // once the signal is ignored, the write returns an error instead, and the code under test gets
    // the chance to report it.
    explicit TScopedFileSizeLimit(rlim_t bytes)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~TScopedFileSizeLimit()
    {
        // The limit goes back before the signal's handling does, so there is no moment at which a
        // large write could meet the default action.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would put the old limit back a second time, possibly in the middle of another scope's
    // work, so there can be just one owner.
    TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
    TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

// A file that is missing or cannot be read gives a fixed text instead of an empty string, so a
// comparison with saved bytes fails and the failure says why.
std::string FileBytes(const std::string& path)
{
    return ReadFileBytes(path).value_or("(unreadable)");
}

TEST_F(SavedGame, ASaveThatFailsLeavesTheOldFilesWhole)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::vector<std::string> files = FilesBelow(saves);
    ASSERT_EQ(static_cast<int>(files.size()), 1 + game->GetPlayerCount());
    std::vector<std::string> before;
    for (const std::string& file : files) before.push_back(FileBytes(saves + "/" + file));

    // The next save's side files differ; each is small enough to be written, its main file is not.
    TPlayer* first = game->getPlayer(0);
    // One more poll in the first player's history changes that side file. Without it the old and
    // new side files could be alike, and a failed save that had already replaced one would go
    // unnoticed.
    first->generalPollHistory.push_back(std::make_unique<TPollData>(game.get(), first));
    const std::string firstSideFile = first->PollHistoryFileName(path);
    // Half the main file's size stops the main file but lets the side files through. The failure
    // thus comes after some of the new set has already been written, which is the case worth
    // testing.
    const std::size_t limit = FileBytes(path).size() / 2;
    {
        TScopedFileSizeLimit noRoom(limit);
        sink->messages.clear();
        EXPECT_FALSE(WriteSavedGameFile(*game, path));
        EXPECT_TRUE(Shown(*sink, WriteFailure));
    }
    EXPECT_EQ(FilesBelow(saves), files);  // no temporary file stays behind
    // Names and bytes were collected in the same order, so index k means the same file in both
    // lists, and the whole set is compared and not just the file that failed.
    for (std::size_t k = 0; k < files.size(); ++k) EXPECT_EQ(FileBytes(saves + "/" + files[k]), before[k]) << files[k];
    EXPECT_NE(ReadSavedGameFile(path), nullptr);

    // With room, the same save goes through and does change the side file.
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::string written = FileBytes(firstSideFile);
    // This proves the premise of the first half: the changed side file did fit under the limit, so
    // the main file was what made that save fail.
    EXPECT_LT(written.size(), limit);
    // The full path is made relative to saves to match the entries from FilesBelow. If it is not
    // found, the index equals files.size(), which the next assertion catches before it is used.
    const std::size_t at = static_cast<std::size_t>(
        std::find(files.begin(), files.end(), fs::relative(firstSideFile, saves).string()) - files.begin());
    ASSERT_LT(at, files.size());
    EXPECT_NE(written, before[at]);
}

TEST_F(SavedGame, ASetThatCannotBeReplacedAtAnyOfItsFilesStaysTheOldSet)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::vector<std::string> files = FilesBelow(saves);
    ASSERT_EQ(static_cast<int>(files.size()), 1 + game->GetPlayerCount());
    // Each file of the set takes its turn at refusing to be replaced. When the last one fails,
    // those before it may already have been renamed, and the test demands that they are put back.
    for (const std::string& failing : files) {
        SCOPED_TRACE(failing);
        // An older set of the same names, so any file the save replaced would show.
        for (const std::string& file : files) scenario.temp.Write("saves/" + file, "old " + file);
        // The probe is handed the target as the writer spells it. Both sides must use the same
        // normal form, or the comparison never matches and no failure is produced.
        const std::string failingPath = NormalisePath(saves + "/" + failing);
        // The probe is asked before a step and answers whether it may go ahead. False for this one
        // file at its Replace step acts as a failed rename, and every other step and file is let
        // through.
        TFileWriteProbe previous = SetFileWriteProbe([&](TFileWriteStep step, const std::string& target) {
            return !(step == TFileWriteStep::Replace && target == failingPath);
        });
        sink->messages.clear();
        EXPECT_FALSE(WriteSavedGameFile(*game, path));
        // The former probe is put back before the checks, and also before the next round writes
        // its "old" files, so that only the save itself meets the failure.
        SetFileWriteProbe(std::move(previous));
        EXPECT_TRUE(Shown(*sink, WriteFailure));
        EXPECT_EQ(FilesBelow(saves), files);
        for (const std::string& file : files) EXPECT_EQ(FileBytes(saves + "/" + file), "old " + file) << file;
    }
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    EXPECT_NE(ReadSavedGameFile(path), nullptr);
}

TEST_F(SavedGame, AFileSizeLimitRefusesTheSaveAsAFullDiskDoesInsteadOfEndingTheProgram)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::vector<std::string> files = FilesBelow(saves);
    std::vector<std::string> before;
    for (const std::string& file : files) before.push_back(FileBytes(saves + "/" + file));
    // The refused save would hold another current player than the one on disk, so a main file that
    // was replaced in spite of the limit could not pass for the old one.
    game->currentPlayerIndex = 0;
    const rlim_t limit = FileBytes(path).size() / 2;

    // The program's own start, then a limit such as "ulimit -f" sets.
    const TChildOutcome child = RunInChild([&] {
        // The limit and the signal's handling belong to the whole process, so this runs in a child
        // that takes both with it when it ends. The signal has to be ignored before the limit is
        // set, as at the program's start.
        IgnoreFileSizeLimitSignal();
        rlimit fileSize{};
        getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = limit;
        // A child that could not set the limit reports its own word, so a failed preparation is
        // not mistaken for a refused save.
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return std::string("no limit");
        sink->messages.clear();
        const bool saved = WriteSavedGameFile(*game, path);
        return std::string(saved ? "saved" : "refused") + MessagesShown(*sink);
    });
    // A child ended by the signal does not exit by itself. This check tells that apart from a save
    // that was refused with a message.
    EXPECT_TRUE(child.exited) << child.Describe();
    EXPECT_EQ(child.report, std::string("refused | game message: ") + WriteFailure);
    EXPECT_EQ(FilesBelow(saves), files);  // no temporary file stays behind
    for (std::size_t k = 0; k < files.size(); ++k) EXPECT_EQ(FileBytes(saves + "/" + files[k]), before[k]) << files[k];
    EXPECT_NE(ReadSavedGameFile(path), nullptr);
}

/** Stops a write at one step of one file, as a killed program would, for as long as it is alive. */
class TStoppedWrite {
public:
    // A type of its own lets the test expect exactly this exception. An ordinary error thrown by
    // the writer would not pass as the planned stop.
    struct Stopped {};
    TStoppedWrite(TFileWriteStep step, std::string path)
        : previous_(SetFileWriteProbe([step, path](TFileWriteStep at, const std::string& target) {
              // Throwing, unlike returning false, gives the writer no failed step to answer:
              // control leaves it at once, and the files stay as they are at that moment. Other
              // steps and other files return true and go on.
              if (at == step && target == path) throw Stopped{};
              return true;
          }))
    {
    }
    // The probe is a setting of the whole process, so the former one has to come back even when
    // the stop has just thrown through the enclosing block.
    ~TStoppedWrite() { SetFileWriteProbe(std::move(previous_)); }

private:
    TFileWriteProbe previous_;
};

/** Leftovers count as stale at once for as long as it is alive. */
class TStaleAtOnce {
public:
    // With an age of zero a file written a moment ago already counts as abandoned, so the test
    // need not wait. The setter hands back the former age, which the destructor restores.
    TStaleAtOnce() : previous_(SetLeftoverWriteAge(std::chrono::seconds(0))) {}
    ~TStaleAtOnce() { SetLeftoverWriteAge(previous_); }

private:
    std::chrono::seconds previous_;
};

/** A set of files by their names (not their folders) and bytes. */
std::map<std::string, std::string> SetBytes(const std::vector<TFileContents>& files)
{
    std::map<std::string, std::string> set;
    // Leaving the folder out of the key lets a set meant for saves be compared with one meant for
    // elsewhere, as long as the saved game has the same name in both.
    for (const TFileContents& file : files) set[ExtractFileName(file.path)] = file.bytes;
    return set;
}

/** The set without the lines that mark its poll-history files, as saves were written before marks. */
std::vector<TFileContents> WithoutMarks(std::vector<TFileContents> files)
{
    // The main file comes last in a set and is left as it is. The condition is written as k + 1 <
    // size so that an empty set does not wrap around below zero.
    for (std::size_t k = 0; k + 1 < files.size(); ++k) {
        std::string& bytes = files[k].bytes;
        // The search starts before the final line break and finds the one that ends the line
        // above. In "ab\nSAVED_GAME_SET 7\n", 20 bytes long, it starts at 18 and finds 2, so
        // cutting at 3 leaves "ab\n".
        const std::size_t last = bytes.rfind('\n', bytes.size() - 2);
        EXPECT_EQ(bytes.compare(last + 1, 15, "SAVED_GAME_SET "), 0);
        bytes.resize(last + 1);
    }
    return files;
}

TEST_F(SavedGame, ASaveStoppedAtAnyStepLoadsAsTheOldGameWholeNeverAMix)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    // MakeSavedGameFiles only returns names and bytes. This path is used to name the files of a
    // loaded game and nothing is written to it, so the set under test in saves is not disturbed.
    const std::string elsewhere = scenario.temp.MakeDir("elsewhere") + "/game.sav";
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;
    const auto marked = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(marked.has_value());
    // The next save differs in its main file and in every poll history.
    game->currentPlayerIndex = 0;
    for (const auto& player : game->players)
        player->generalPollHistory.push_back(std::make_unique<TPollData>(game.get(), player.get()));
    const auto next = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(next.has_value());
    ASSERT_EQ(next->size(), 1u + game->GetPlayerCount());
    // Every file must differ between the two saves. If one were the same in both, a mixture of old
    // and new could look like one of the whole sets.
    for (std::size_t k = 0; k < next->size(); ++k) ASSERT_NE((*next)[k].bytes, (*marked)[k].bytes) << k;

    // What a load of what is on disk gives, as the files a save of it writes.
    const auto loadedSet = [&]() -> std::optional<std::map<std::string, std::string>> {
        // The header that was read is passed on to the new set. Otherwise its lines would fall
        // back to default values, and the comparison could fail for reasons that have nothing to
        // do with the files on disk.
        TSavedGameHeader read;
        auto loaded = ReadSavedGameFile(path, &read);
        if (!loaded) return std::nullopt;
        const auto files = MakeSavedGameFiles(*loaded, elsewhere, read);
        if (!files) return std::nullopt;
        return SetBytes(*files);
    };
    // This is also the expected result for the old save without marks: what is compared is a fresh
    // set made from the loaded game, and making a set adds the marks again.
    const auto oldGame = SetBytes(*marked);
    const auto newGame = SetBytes(*next);
    // An old save written before marks loads as it always did, and so does one stopped over it.
    for (const auto& old : {*marked, WithoutMarks(*marked)}) {
        // Together with the two kinds of old save, the loops try every step at every file. A game
        // with two players has three files, so that makes 2 x 3 x 3 = 18 stopped saves.
        for (const TFileWriteStep step : {TFileWriteStep::Write, TFileWriteStep::Keep, TFileWriteStep::Replace}) {
            for (const TFileContents& stopAt : *next) {
                SCOPED_TRACE(ExtractFileName(stopAt.path) + " step " + std::to_string(static_cast<int>(step)) +
                             (old[0].bytes == (*marked)[0].bytes ? " over a marked save" : " over an unmarked save"));
                // The folder is emptied each time, since a stopped write leaves temporary and kept
                // files behind that a later load could otherwise pick up.
                fs::remove_all(saves);
                scenario.temp.MakeDir("saves");
                ASSERT_TRUE(WriteFilesAtomic(old));
                EXPECT_THROW(
                    {
                        const TStoppedWrite stop(step, stopAt.path);
                        WriteFilesAtomic(*next);
                    },
                    TStoppedWrite::Stopped);
                sink->messages.clear();
                const auto got = loadedSet();
                ASSERT_TRUE(got.has_value()) << MessagesShown(*sink);
                // The main file is renamed last: stopped before it, the save is the old one.
                EXPECT_TRUE(*got == oldGame) << (*got == newGame ? "the new game" : "a mix");
                // The old game has to come back without a word. The player lost nothing that had
                // been saved, so neither a question nor a warning is expected.
                EXPECT_TRUE(sink->messages.empty()) << MessagesShown(*sink);
            }
        }
    }
    // Not stopped, it is the new one.
    ASSERT_TRUE(WriteFilesAtomic(*next));
    // The last write went over whatever the final stopped one had left in the folder, so this also
    // shows that such leftovers do not get in the way of a complete save.
    const auto got = loadedSet();
    ASSERT_TRUE(got.has_value()) << MessagesShown(*sink);
    EXPECT_TRUE(*got == newGame);
}

TEST_F(SavedGame, ADraftGivesTheFilesOfTheGameAsItWasWhenItWasTakenThoughTheDaysGoOn)
{
    // The autosave's draft is finished on another thread while the rounds change the polls it took.
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;
    // A few rounds are played first so that the draft has polls and histories of some length to
    // hold on to, and not only those of the first day.
    for (int day = 0; day < 3; ++day) game->ProcessEndOfRoundServer();
    const auto then = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(then.has_value());
    // Written into the room of longer texts, as each autosave writes into the last one's.
    const auto stale = [](const TFileContents& file) { return std::string(2 * file.bytes.size() + 100, '#'); };
    std::optional<TSavedGameDraft> draft = DraftSavedGameFiles(*game, path, header, stale(then->back()), true);
    ASSERT_TRUE(draft.has_value());
    // A draft that still holds polls is one whose main file is not finished. If they were missing
    // here, the test would pass without trying the late part at all.
    ASSERT_NE(draft->polls, nullptr) << "the main file's polls are made later";
    for (int day = 0; day < 7; ++day) game->ProcessEndOfRoundServer();
    // A set made after seven more rounds serves as the counterpart: the finished draft must equal
    // the earlier set, and that only means something if the game has really changed in every file
    // since.
    const auto now = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(now.has_value());
    std::vector<std::string> room;
    for (const TFileContents& file : *then) room.push_back(stale(file));
    std::string failure;
    // The draft is finished after the extra rounds, so any value it still read from the live game
    // would show the later state. Each file is given its own old text to write into.
    const auto finished = FinishSavedGameFiles(*draft, failure, std::move(room));
    ASSERT_TRUE(finished.has_value()) << failure;
    ASSERT_EQ(finished->size(), then->size());
    for (std::size_t k = 0; k < then->size(); ++k) {
        SCOPED_TRACE(ExtractFileName((*then)[k].path));
        EXPECT_EQ((*finished)[k].path, (*then)[k].path);
        EXPECT_TRUE((*finished)[k].bytes == (*then)[k].bytes);
        // The days changed every file a save writes now, the poll histories too.
        EXPECT_FALSE((*now)[k].bytes == (*then)[k].bytes);
    }

    // A text with a line break in it hides where the polls go by lines: that main file is made whole.
    game->currentNewsBox->AddStory(game->getPlayer(0), game->GetIssue(0), 3, 1, "Two\nlines", TStoryKind::General);
    // The added title would take up two lines in the file, so a line number would no longer point
    // where it should. Null polls then mean that the whole main file was made with the draft.
    std::optional<TSavedGameDraft> broken = DraftSavedGameFiles(*game, path, header, {}, true);
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->polls, nullptr);
    const auto brokenFiles = FinishSavedGameFiles(*broken, failure);
    const auto brokenNow = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(brokenFiles.has_value() && brokenNow.has_value());
    // No round is played between the draft and this set, so the two must agree even though they
    // were made along different ways.
    EXPECT_TRUE(SetBytes(*brokenFiles) == SetBytes(*brokenNow));
}

TEST_F(SavedGame, APollHistoryOfAnotherSaveWithNoOldFileKeptIsRefusedAndTheCurrentGameStays)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::string firstSideFile = game->getPlayer(0)->PollHistoryFileName(path);
    // The side file's original bytes are kept so that each mixture starts from a set that belongs
    // together and differs from it in this one file.
    const std::string oldSideFile = FileBytes(firstSideFile);
    // Only the current player changes, so the polls in the side files stay the same. It is the
    // mark at the end of a side file that has to give away that it belongs to another save.
    game->currentPlayerIndex = 0;
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;
    const auto next = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(next.has_value());
    // Each entry replaces the first player's side file and nothing else. For the unmarked one, the
    // main file is passed along because WithoutMarks leaves the last file of its list untouched.
    // An ASSERT inside a lambda ends only that lambda, not the test.
    const std::vector<std::pair<const char*, std::function<void()>>> mixes{
        {"a newer one in place", [&] { ASSERT_TRUE(WriteFileAtomic(firstSideFile, (*next)[0].bytes)); }},
        {"another player's", [&] { ASSERT_TRUE(WriteFileAtomic(firstSideFile, FileBytes(game->getPlayer(1)->PollHistoryFileName(path)))); }},
        {"an unmarked one among marked ones", [&] { ASSERT_TRUE(WriteFileAtomic(firstSideFile, WithoutMarks({(*next)[0], (*next).back()})[0].bytes)); }},
    };
    for (const auto& [what, mix] : mixes) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WriteFileAtomic(firstSideFile, oldSideFile));
        mix();
        sink->messages.clear();
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(Refused(*sink, "The files of this saved game are not all from one save: a save of it stopped part-way."))
            << MessagesShown(*sink);
    }
}

TEST_F(SavedGame, ASaveRemovesWhatStoppedSavesLeftThereAndNothingElse)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::string side = ExtractFileName(game->getPlayer(0)->PollHistoryFileName(path));
    // Temporary files of stopped saves, and a kept old file whose saved game is gone.
    const std::vector<std::string> leftovers{"game.sav.tmp-Ab12Cd", side + ".tmp-x9Y8z7", "gone.sav.keep-Q1w2E3",
                                             "gone.sav_Ann Vale_poll_data_history.tmp-Q1w2E3"};
    // Kept old files of a set still there: a load may need them while the set is half renamed.
    const std::vector<std::string> kept{"game.sav.keep-Zz99Yy", side + ".keep-Zz99Yy"};
    // Files of other programs or of the player, with names like those.
    const std::vector<std::string> foreign{"letter.txt.tmp-Ab12Cd", "game.sav.tmp-Ab12C", "game.sav.tmp-Ab12Cd.old",
                                           "game.sav.bak", "notes.keep-Ab12Cd"};
    for (const auto* names : {&leftovers, &kept, &foreign})
        for (const std::string& name : *names) scenario.temp.Write("saves/" + name, "x");
    // Counting the files that are left allows one check for a whole group: the group's size means
    // all are still there, and zero means all are gone.
    const auto there = [&](const std::vector<std::string>& names) {
        int count = 0;
        for (const std::string& name : names) count += FileExists(saves + "/" + name) ? 1 : 0;
        return count;
    };

    // Fresh, they may be another copy's save under way.
    ASSERT_TRUE(WriteSavedGameFile(*game, saves + "/other.sav"));
    // The saves just made find these files too young to be called abandoned. Removing them by name
    // alone could take the temporary file from under a save that is still being written.
    EXPECT_EQ(there(leftovers), static_cast<int>(leftovers.size()));
    EXPECT_EQ(there(kept), static_cast<int>(kept.size()));
    {
        const TStaleAtOnce stale;
        // Another game is saved on purpose. Its save clears old temporary files of any set in the
        // folder, but must leave the kept files of game.sav, since that saved game still exists
        // and may need them.
        ASSERT_TRUE(WriteSavedGameFile(*game, saves + "/other.sav"));
        EXPECT_EQ(there(leftovers), 0);
        EXPECT_EQ(there(kept), static_cast<int>(kept.size()));
        // Written whole again, the set needs its kept old files no more.
        ASSERT_TRUE(WriteSavedGameFile(*game, path));
        // Saving game.sav itself completes that set, so its kept files have served their purpose
        // and go, which the save of other.sav was not entitled to do.
        EXPECT_EQ(there(kept), 0);
    }
    // These come close to the pattern without meeting it: a suffix of five characters and not six,
    // something after the suffix, or a name in front that is no saved game's. They must outlast
    // every save above.
    EXPECT_EQ(there(foreign), static_cast<int>(foreign.size()));
    EXPECT_NE(ReadSavedGameFile(path), nullptr);
}

TEST_F(SavedGame, AScenarioFileDamagedSinceTheSaveIsToldAsANewGameFromItTellsIt)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::optional<std::string> parties = ResolveInFolder(scenarioCopy, "parties.xml");
    ASSERT_TRUE(parties.has_value());
    const std::string bytes = FileBytes(*parties);
    // Half of the file breaks off inside the XML, so the parser has an error to report with a line
    // number.
    ASSERT_TRUE(WriteFileAtomic(*parties, bytes.substr(0, bytes.size() / 2)));

    sink->messages.clear();
    EXPECT_EQ(CreateGameFromFolder(scenarioCopy), nullptr);
    ASSERT_EQ(sink->messages.size(), 1u) << MessagesShown(*sink);
    // The text shown for a new game is kept and expected again word for word as the reason in the
    // load's refusal, so both ways into a scenario must report the damage alike.
    const std::string told = sink->messages[0].text;
    EXPECT_NE(told.find("parties.xml"), std::string::npos) << told;
    EXPECT_NE(told.find("line"), std::string::npos) << told;

    sink->messages.clear();
    EXPECT_EQ(ReadSavedGameFile(path), nullptr);
    ASSERT_EQ(sink->messages.size(), 1u) << MessagesShown(*sink);
    EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Game);
    EXPECT_EQ(sink->messages[0].text, std::string(ReadFailure) + "\n\n" + told);
}

/** Where the sections of a saved game begin, worked out from the game's own pieces. */
struct TSavedLayout {
    int players = 0;        ///< the players' count line
    int campaign = 0;       ///< the count line of the players' campaign objects
    int firstPicture = 0;   ///< the first party's picture height
    int scenarioFolder = 0; ///< the scenario folder line
    int lastReal = 0;       ///< the targeting cost per turn, the last real of the file
    int firstCandidate = 0; ///< the first player's candidate name
};

// Saves the game's pieces one at a time and counts their lines, so the positions follow the
// scenario's contents and need no fixed numbers. The results are zero-based indexes into the whole
// file, header included.
TSavedLayout LayoutOf(const TGameXml& game, const TStringList& file)
{
    TSavedLayout layout;
    TStringList parties;
    game.parties->Save(parties);
    TStringList root;
    game.root->Save(root);
    // The players' count follows the header, the parties and the units. With 10 lines of parties
    // and 20 of units it is at LineCount + 30, since the first line has index 0.
    layout.players = TSavedGameHeader::LineCount + parties.Count() + root.Count();
    TStringList players;
    for (const auto& player : game.players) player->Save(players);
    TStringList issues;
    for (const auto& issue : game.issues) issue->Save(issues);
    // From the players' count the sum steps over that line, the players, the issues' count line
    // and the issues, and so arrives at the count of the campaign objects.
    layout.campaign = layout.players + 1 + players.Count() + 1 + issues.Count();

    // The parties' lines start with the picture cell size and their count; the first party's
    // height, width and pixels are followed by its display size.
    TStringList party;
    game.parties->GetParty(0)->Save(party);
    const QImage& picture = game.parties->GetParty(0)->picture;
    for (int k = 0; k + 1 < party.Count(); ++k) {
        // The index of the line behind the pixels, one line per pixel. With the height at k = 10
        // in a picture 2 high and 3 wide, it is 10 + 2 + 6 = 18.
        const int end = k + 2 + picture.width() * picture.height();
        // Two numbers that happen to match the picture's height and width could stand elsewhere.
        // Only when the display width also follows at the right distance is the place accepted.
        if (party[k] == std::to_string(picture.height()) && party[k + 1] == std::to_string(picture.width()) &&
            end + 1 < party.Count() && party[end] == std::to_string(game.parties->GetParty(0)->displayWidth)) {
            // The found index counts from the first party's own lines. The 3 steps over what the
            // parties write before it: two lines of cell size and one for their count.
            layout.firstPicture = TSavedGameHeader::LineCount + 3 + k;
            break;
        }
    }

    // The game's own fields are found by their names in the game's table of saved fields.
    TStringList gameLines;
    TFieldLines fields;
    // Besides the lines, SaveGame records which field each line holds. Those numbers count from
    // the game's first line, so the header's length is added when they are looked up.
    game.SaveGame(gameLines, &fields);
    const auto lineOf = [&](const std::string& name) {
        for (const auto& [field, line] : fields)
            if (field == name) return TSavedGameHeader::LineCount + line;
        // A renamed field is reported here as a failure of the test's own, and the 0 returned then
        // only keeps the remaining code running.
        ADD_FAILURE() << "no saved field " << name;
        return 0;
    };
    layout.lastReal = lineOf("targetingCostPerTurn");
    layout.scenarioFolder = lineOf("scenarioFolder");
    // The search begins behind the players' count because the candidate's name could occur earlier
    // too. If it is not found, the index stays 0, which the caller rejects.
    for (int k = layout.players + 1; k < file.Count(); ++k) {
        if (file[k] == game.getPlayer(0)->candidate->name) {
            layout.firstCandidate = k;
            break;
        }
    }
    return layout;
}

TEST_F(SavedGame, DamagedFilesAreRefusedAndTheCurrentGameStays)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const TStringList good = ReadLines(path);
    const TSavedLayout at = LayoutOf(*game, good);
    ASSERT_GT(at.firstPicture, 0);
    ASSERT_GT(at.firstCandidate, 0);
    ASSERT_EQ(good[at.scenarioFolder], game->scenarioFolder);
    const std::string firstSideFile = game->getPlayer(0)->PollHistoryFileName(path);
    ASSERT_TRUE(FileExists(firstSideFile));

    // This game stands for the one in play. Its lines are taken before the damaged loads and
    // compared once after all of them.
    auto current = ReadSavedGameFile(path);
    ASSERT_NE(current, nullptr);
    TStringList currentLines;
    current->SaveGame(currentLines);

    using TDamage = std::function<void(TStringList&)>;
    const auto set = [](int line, std::string text) {
        return TDamage([line, text](TStringList& lines) { lines.SetString(line, text); });
    };
    // Keeps the first lines and drops the rest, so a file can be made to end inside any section.
    // Asking for more lines than there are simply keeps them all.
    const auto cut = [](int keep) {
        return TDamage([keep](TStringList& lines) {
            TStringList kept;
            for (int k = 0; k < keep && k < lines.Count(); ++k) kept.Add(lines[k]);
            lines = std::move(kept);
        });
    };
    const int n = good.Count();
    // The header's one line that holds whose activities the main window shows.
    const int ownerLine = [] {
        // The line is found by writing two headers that differ only in the owner and taking the
        // first line that differs. If none does, the -1 stops the test at the assertion below.
        TSavedGameHeader leader;
        TSavedGameHeader crusader;
        crusader.activityOwner = TCampaignerKind::Crusader;
        TStringList a;
        TStringList b;
        leader.Save(a);
        crusader.Save(b);
        for (int k = 0; k < a.Count(); ++k)
            if (a[k] != b[k]) return k;
        return -1;
    }();
    ASSERT_GE(ownerLine, 0);
    const struct {
        const char* name;
        TDamage damage;
    } cases[] = {
        {"empty file", cut(0)},
        {"cut in the header", cut(10)},
        {"header only", cut(TSavedGameHeader::LineCount)},
        {"cut in the parties' picture", cut(at.firstPicture + 50)},
        {"cut among the players", cut(at.players + 5)},
        {"cut in the game's fields", cut(at.scenarioFolder)},
        {"last line missing", cut(n - 1)},
        {"header line not a number", set(1, "two")},
        {"activity owner past the campaigner kinds", set(ownerLine, "3")},
        {"negative activity owner", set(ownerLine, "-1")},
        {"huge player count", set(at.players, "2000000000")},
        {"negative player count", set(at.players, "-1")},
        {"player count not a number", set(at.players, "2x")},
        {"campaign count differs from the players", set(at.campaign, std::to_string(game->GetPlayerCount() + 1))},
        {"picture too large", set(at.firstPicture, "100000")},
        {"picture taller than the file", set(at.firstPicture, "4000")},
        {"bad real", set(at.lastReal, "1.5.2")},
        {"unknown candidate", set(at.firstCandidate, "Nobody Known")},
        {"scenario folder missing", set(at.scenarioFolder, game->scenarioFolder + "gone/")},
        {"scenario folder is the shipped root", set(at.scenarioFolder, scenario.programFolder + "/scenarios/")},
        {"scenario folder climbing out by its name", set(at.scenarioFolder, game->scenarioFolder + "..")},
        {"side file damaged", [&](TStringList&) { ASSERT_TRUE(WriteFileAtomic(firstSideFile, "2\nx\n")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is written anew for every case, which also puts the side files back. Otherwise
        // a side file damaged by one case would make the next one fail for the wrong reason.
        ASSERT_TRUE(WriteSavedGameFile(*game, path));
        TStringList damaged = good;
        c.damage(damaged);
        damaged.SaveToFile(path);
        sink->messages.clear();
        auto fresh = ReadSavedGameFile(path);
        EXPECT_EQ(fresh, nullptr);
        EXPECT_TRUE(Refused(*sink));
        // A load that wrongly succeeds takes the place of the game in play, as it would in the
        // program, so the final comparison notices it as well.
        if (fresh) current = std::move(fresh);
    }
    TStringList after;
    current->SaveGame(after);
    EXPECT_EQ(after.Lines(), currentLines.Lines());
}

TEST_F(SavedGame, AScenarioFolderThatMovedIsFoundByItsNameAmongTheScenarios)
{
    // A save names its scenario by the folder's whole path, as it was when the game was saved.
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    const std::string program = scenario.programFolder;
    const std::string copied = scenario.temp.CopyTree(program, "copied");
    // A program folder with its pictures and no scenarios.
    scenario.temp.CopyTree(program + "/graphics", "bare/graphics");
    const std::string bare = scenario.temp / "bare";
    const std::string user = scenario.temp / "documents/Hustings - General Election/user_scenarios/minimal";
    // The copy among the user's scenarios is made only by the cases that ask for it, since its
    // mere presence changes which folders a search by name can find.
    const auto userCopy = [&] {
        scenario.temp.CopyTree(scenario.folder, "documents/Hustings - General Election/user_scenarios/minimal");
    };
    const auto nameOutside = [&](TStringList& lines) {
        // The line is worked out from the file at hand, and only the scenario folder is changed.
        // The name at its end stays minimal, which is what the search goes by.
        const TSavedLayout at = LayoutOf(*game, lines);
        // The scenario's first copy, outside the allowed folders, under the same name.
        lines.SetString(at.scenarioFolder, scenario.folder + "/");
    };
    const struct {
        const char* name;
        std::string programFolder;
        std::function<void()> arrange;
        std::function<void(TStringList&)> damage;
        /** The folder the game is read with; empty when the load is refused. */
        std::string expected;
    } cases[] = {
        {"as saved", program, [] {}, nullptr, program + "/scenarios/minimal/"},
        {"the program copied elsewhere", copied, [] {}, nullptr, copied + "/scenarios/minimal/"},
        {"the program moved, its old folder gone", copied,
         [&] { fs::rename(program, scenario.temp / "gone"); }, nullptr, copied + "/scenarios/minimal/"},
        {"only among the user's scenarios", bare, userCopy, nullptr, user + "/"},
        {"the shipped one before the user's", copied, userCopy, nullptr, copied + "/scenarios/minimal/"},
        {"named outside the allowed folders", program, [] {}, nameOutside, program + "/scenarios/minimal/"},
        {"in neither", bare, [] {}, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgramFolder(program + "/");
        // The save has to be made while the program folder is still the original one, so that the
        // file holds the old path. Only then does arrange move things and the program folder
        // change.
        ASSERT_TRUE(WriteSavedGameFile(*game, path));
        if (c.damage) {
            TStringList lines = ReadLines(path);
            c.damage(lines);
            lines.SaveToFile(path);
        }
        c.arrange();
        SetProgramFolder(c.programFolder + "/");
        sink->messages.clear();
        TSavedGameHeader header;
        auto loaded = ReadSavedGameFile(path, &header);
        if (c.expected.empty()) {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_TRUE(Refused(*sink, "The scenario \"minimal\" is in neither the scenarios folder nor the "
                                       "user_scenarios folder."))
                << MessagesShown(*sink);
        } else {
            ASSERT_NE(loaded, nullptr);
            EXPECT_TRUE(sink->messages.empty());
            EXPECT_EQ(loaded->scenarioFolder, c.expected);
            // The header carries the folder as well. It must name the one that was found and not
            // the one in the file, or the next save would write the old path again.
            EXPECT_EQ(header.scenarioFolder, c.expected);
            ASSERT_NE(loaded->scenarioData, nullptr);
            EXPECT_EQ(fs::path(loaded->scenarioData->Folder()), fs::path(c.expected));
        }
        // Back as before the next case.
        if (fs::exists(scenario.temp / "gone")) fs::rename(scenario.temp / "gone", program);
        // Removing a folder that does not exist is no error, so this can run after every case,
        // whether or not it made the user's copy.
        fs::remove_all(user);
    }
}

TEST_F(SavedGame, ASideFileThatIsNotThereLoadsAsAnEmptyHistoryAndIsToldOnce)
{
    // Every history must hold something at the start. An empty one would look the same whether its
    // file was read or missing.
    for (const auto& player : game->players) ASSERT_FALSE(player->generalPollHistory.empty());
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    TPlayer* first = game->getPlayer(0);
    TPlayer* second = game->getPlayer(1);
    const std::string firstFile = ExtractFileName(first->PollHistoryFileName(path));
    const std::string secondFile = ExtractFileName(second->PollHistoryFileName(path));
    const std::string told = "These poll histories were not found beside the saved game, and start empty:\n";
    const struct {
        const char* name;
        std::vector<std::string> missing;
        std::string told;
    } cases[] = {
        {"one missing", {firstFile}, told + "\n" + firstFile},
        {"two missing", {firstFile, secondFile}, told + "\n" + firstFile + "\n" + secondFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteSavedGameFile(*game, path));
        for (const std::string& file : c.missing) ASSERT_TRUE(DeleteFile(ExtractFilePath(path) + file));
        sink->messages.clear();
        auto loaded = ReadSavedGameFile(path);
        ASSERT_NE(loaded, nullptr);
        // Two missing files still give one message that lists both, in the order of the players,
        // and not a box for each.
        ASSERT_EQ(sink->messages.size(), 1u);
        EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Game);
        EXPECT_EQ(sink->messages[0].text, c.told);
        for (int k = 0; k < loaded->GetPlayerCount(); ++k) {
            const TPlayer& player = *loaded->getPlayer(k);
            // The loaded player builds the same file name from the same path, so the name tells
            // whether this player's file was among those deleted.
            const bool missing = std::find(c.missing.begin(), c.missing.end(),
                                           ExtractFileName(player.PollHistoryFileName(path))) != c.missing.end();
            EXPECT_EQ(player.pollHistoryMissing, missing) << k;
            const TPlayer& saved = *game->getPlayer(k);
            EXPECT_EQ(player.generalPollHistory.size(), missing ? 0u : saved.generalPollHistory.size()) << k;
            EXPECT_EQ(player.primaryPollHistory.size(), missing ? 0u : saved.primaryPollHistory.size()) << k;
        }
        // Saved again, the game has every side file.
        ASSERT_TRUE(WriteSavedGameFile(*loaded, path));
        // The load above started without some histories, but the save made from it writes a file
        // for every player, even an empty one, so nothing is reported missing now.
        sink->messages.clear();
        EXPECT_NE(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(sink->messages.empty());
    }

    // One that is there but cannot be read is refused by its name.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "damaged");
        ASSERT_TRUE(WriteSavedGameFile(*game, path));
        const std::string side = first->PollHistoryFileName(path);
        // A folder of that name is there but cannot be read as a file. It must not be treated like
        // a missing file, because then a history would be given up without an error.
        if (folder) {
            ASSERT_TRUE(DeleteFile(side));
            ASSERT_TRUE(CreateDir(side));
        } else {
            ASSERT_TRUE(WriteFileAtomic(side, "1\n"));
        }
        sink->messages.clear();
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(Refused(*sink, "The poll history file \"" + firstFile + "\" beside it cannot be read."))
            << MessagesShown(*sink);
        // Whatever stands in the side file's place is cleared away, a folder included, so that the
        // next round's save can write there.
        fs::remove_all(side);
    }
}

TEST_F(SavedGame, AFileOfMillionsOfEmptyLinesIsRefusedAtItsFirstBadLine)
{
    // 64 MB of empty lines after the version: as strings, one per line, over 2 GB.
    const std::string path = scenario.temp.MakeDir("saves") + "/empty.sav";
    {
        // Binary mode writes each line break as the single byte it is, so the file's size is the
        // number of bytes put in.
        std::ofstream out(path, std::ios::binary);
        out << edition::ProgramVersion << "\n";
        const std::string block(1 << 20, '\n');
        for (int k = 0; k < 64; ++k) out << block;
    }
    // 256 MiB is 268,435,456 bytes, or 4 for each of the 67,108,864 lines. That holds the text
    // itself with room to spare but not a string object per line, so the load must stop before it
    // splits the whole file.
    const TChildOutcome outcome = RunInChildWithMemoryLimit(std::size_t{256} << 20, [&] {
        const bool loaded = ReadSavedGameFile(path) != nullptr;
        return (loaded ? "loaded" : "refused") + MessagesShown(*sink);
    });
    // Taken away at once and before the checks, so a failed expectation does not leave 64 MB lying
    // about for longer than needed.
    DeleteFile(path);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.report, std::string("refused | game message: ") + ReadFailure) << outcome.Describe();
}


TEST_F(SavedGame, AValueOutsideItsFieldsRangeIsRefusedNamingTheField)
{
    // Objects for the cases below, beside those the game already holds.
    TPlayer* first = game->getPlayer(0);
    TPlayer* second = game->getPlayer(1);
    // The fresh game may have no crusader, offer or research project. One of each is added because
    // the cases below reach for the last element of those lists, which must not be empty.
    game->crusaders.push_back(std::make_unique<TCrusader>());
    first->candidate->relations->offers.push_back(std::make_unique<TOffer>(
        first->candidate.get(), second->candidate.get(), nullptr, 1, true, false, false, false, false, false, false,
        false));
    first->research->StartProject(game->GetIssue(0), nullptr, TResearchKind::Insight, nullptr);
    ASSERT_GT(game->endorsers->GetCount(), 0);
    ASSERT_GT(game->economy->GetTargetCount(), 0);
    ASSERT_GT(game->root->GetLeafUnit(0)->people->GetPersonCount(), 0);
    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string goodPath = saves + "/good.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, goodPath));

    // Each case gives one field of a game read from that file a value outside the field's range,
    // and the line the field is written as.
    using TDamage = std::function<void(TGameXml&)>;
    // The text is what the bad value looks like in the file. It is compared with the line the
    // error points to, so a field name that occurs in several types, such as kind, is still pinned
    // to the right object.
    const struct {
        const char* field;
        const char* line;
        TDamage damage;
    } cases[] = {
        {"activity", "4", [](TGameXml& g) { g.crusaders.back()->activity = static_cast<TCrusaderActivity>(4); }},
        {"kind", "7", [](TGameXml& g) { g.currentNewsBox->GetStory(0)->kind = static_cast<TStoryKind>(7); }},
        {"state", "0",
         [](TGameXml& g) { g.getPlayer(0)->candidate->relations->offers.back()->state = static_cast<TOfferState>(0); }},
        {"computerControlled", "2",
         [](TGameXml& g) { g.getPlayer(1)->candidate->computerControlled = static_cast<TController>(2); }},
        {"controller", "-1", [](TGameXml& g) { g.getPlayer(1)->controller = static_cast<TController>(-1); }},
        {"status", "4", [](TGameXml& g) { g.endorsers->Get(0)->status = static_cast<TEndorserStatus>(4); }},
        {"useState", "3", [](TGameXml& g) { g.getPlayer(0)->research->projects.back()->useState = static_cast<TResearchUse>(3); }},
        {"type", "2", [](TGameXml& g) { g.GetIssue(0)->type = static_cast<TIssueType>(2); }},
        {"kind", "4", [](TGameXml& g) { g.root->GetLeafUnit(0)->people->GetPerson(0)->kind = vcTotal; }},
        {"startingPosition", "8", [](TGameXml& g) { g.GetIssue(0)->startingPosition = 8; }},
        {"weight", "-1", [](TGameXml& g) { g.economy->GetTarget(0)->weight = -1; }},
        {"funds", "2E15", [](TGameXml& g) { g.parties->GetParty(0)->funds = 2e15; }},
        {"daysSincePoll", "-1", [](TGameXml& g) { g.pollHistory.back()->daysSincePoll = -1; }},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.field);
        // Every case gets a new game read from the undamaged file, so the damage of one case
        // cannot add to that of the next.
        auto damaged = ReadSavedGameFile(goodPath);
        ASSERT_NE(damaged, nullptr);
        c.damage(*damaged);
        const std::string path = saves + "/damaged" + std::to_string(k) + ".sav";
        ASSERT_TRUE(WriteSavedGameFile(*damaged, path));
        const TStringList lines = ReadLines(path);
        try {
            TSavedGameHeader header;
            // The header reports the index at which the game's lines begin. Loading in two steps
            // here lets the exception reach the test, while ReadSavedGameFile turns it into a
            // message without the field.
            const int gameLines = header.Load(lines);
            TGameXml().LoadGame(lines, gameLines);
            ADD_FAILURE() << "the damaged file was read";
        } catch (const ESavedGameError& error) {
            // "saved game line N (field): ...", N being the damaged line.
            const std::string what = error.what();
            EXPECT_NE(what.find(std::string(" (") + c.field + "): "), std::string::npos) << what;
            int line = 0;
            ASSERT_EQ(std::sscanf(what.c_str(), "saved game line %d", &line), 1) << what;
            ASSERT_GE(line, 1);
            ASSERT_LE(line, lines.Count());
            EXPECT_EQ(lines[line - 1], c.line) << what;
        }
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(Shown(*sink, ReadFailure));
        sink->messages.clear();
    }
}

TEST_F(SavedGame, AFileThatCannotBeReadIsToldInTheSystemBox)
{
    const std::string saves = scenario.temp.MakeDir("saves");
    // One path leads to nothing and the other to a folder that is named like a saved game. Neither
    // can be opened as a file, so the contents are never judged.
    for (const std::string& path : {saves + "/missing.sav", scenario.temp.MakeDir("saves/folder.sav")}) {
        SCOPED_TRACE(path);
        sink->messages.clear();
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        ASSERT_EQ(sink->messages.size(), 1u);
        // A file that cannot be opened is told in a plain box with a caption. The game's own
        // window is for files that were read and found wrong.
        EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Plain);
        EXPECT_EQ(sink->messages[0].text, ReadFailure);
        EXPECT_EQ(sink->messages[0].caption, "File Error");
    }
}

TEST_F(SavedGame, ATrackingPollSetUpTodayStillGivesItsPointBackAfterALoad)
{
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    TPlayer* player = game->getPlayer(0);
    const int leaf = game->root->GetLeafUnitCount() - 1;
    TOnBallot* entry = GeneralEntry(*game, leaf, *player);
    ASSERT_NE(entry, nullptr);
    // Setting up a poll costs a point at headquarters, so the player must have one left or
    // StartPolling would have nothing to spend.
    ASSERT_GT(player->headquarters->GetRemainingCPs(), 0);
    StartPolling(*game, *player, *entry);
    ASSERT_EQ(DayNumber(entry->pollingDate), DayNumber(game->currentDate));
    ASSERT_TRUE(WriteSavedGameFile(*game, path));

    auto loaded = ReadSavedGameFile(path);
    ASSERT_NE(loaded, nullptr);
    TPlayer* again = loaded->getPlayer(0);
    TOnBallot* reread = GeneralEntry(*loaded, leaf, *again);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(DayNumber(reread->pollingDate), DayNumber(game->currentDate));
    const int before = again->headquarters->GetRemainingCPs();
    CancelPolling(*loaded, *again, *reread);
    // The point comes back because the poll was set up on the current day. That can only be known
    // after a load if the date was saved with the ballot entry.
    EXPECT_EQ(again->headquarters->GetRemainingCPs(), before + 1);

    // A file that ends at the spin points, without the dates, reads with the dates left empty.
    TStringList lines = ReadLines(path);
    const int keyword = lines.IndexOf("TRACKING_POLL_SETUP_DATES");
    ASSERT_EQ(keyword, lines.Count() - 4);
    TStringList older;
    for (int k = 0; k < keyword; ++k) older.Add(lines[k]);
    older.SaveToFile(path);
    auto old = ReadSavedGameFile(path);
    ASSERT_NE(old, nullptr);
    // Without the section the entry still exists and only its date is empty, which counts as day
    // 0.
    EXPECT_EQ(DayNumber(GeneralEntry(*old, leaf, *old->getPlayer(0))->pollingDate), 0);
}

/**
 * The line a change to the game or to the header moves: the game is saved before and after the
 * change, which must touch exactly one line of the file.
 */
int LineMovedBy(TGameXml& game, TSavedGameHeader& header, const std::function<void(TSavedGameHeader&)>& change,
                const std::string& folder)
{
    // Both saves go to the same path, so nothing but the change can make their lines differ. The
    // change is not undone: the game keeps it when the function returns.
    const std::string path = folder + "/where.sav";
    EXPECT_TRUE(WriteSavedGameFile(game, path, header));
    const TStringList before = ReadLines(path);
    change(header);
    EXPECT_TRUE(WriteSavedGameFile(game, path, header));
    const TStringList after = ReadLines(path);
    EXPECT_EQ(before.Count(), after.Count());
    int moved = -1;
    for (int k = 0; k < before.Count() && k < after.Count(); ++k) {
        if (before[k] == after[k]) continue;
        // A change that touches two lines would make the position ambiguous, so it is reported
        // even though the later line is then returned.
        EXPECT_EQ(moved, -1) << "a second line moved: " << k;
        moved = k;
    }
    EXPECT_GE(moved, 0) << "no line moved";
    return moved;
}

/** The same for a change to the game alone, saved with the header that names its scenario. */
int LineMovedBy(TGameXml& game, const std::function<void(TGameXml&)>& change, const std::string& folder)
{
    TSavedGameHeader header;
    header.scenarioFolder = game.scenarioFolder;
    // The change is wrapped to take a header and ignore it, so both forms share one comparison.
    return LineMovedBy(game, header, [&](TSavedGameHeader&) { change(game); }, folder);
}

TEST_F(SavedGame, EachNumberIsReadWithinTheRangeTheGameCanHold)
{
    TPlayer* first = game->getPlayer(0);
    TIssue* plank = nullptr;
    // Positions on attributes are passed over. The loop does not stop at the first match, so the
    // last suitable issue is the one used.
    for (const auto& entry : first->candidate->platform)
        if (entry->type != TIssueType::Attribute) plank = entry.get();
    ASSERT_NE(plank, nullptr);
    TPoliticalUnit* leaf = game->root->GetLeafUnit(0);
    ASSERT_FALSE(leaf->races.empty());
    ASSERT_GT(leaf->people->GetPersonCount(), 0);
    const TSeats& leafSeats = *leaf->races[0]->seats;
    // The polls add the party's races of every method: those of another method count too.
    long long otherSeats = 0;
    bool otherMethod = false;
    for (int k = 1; k < game->root->GetLeafUnitCount(); ++k) {
        for (const auto& race : game->root->GetLeafUnit(k)->races) {
            if (race->party != leaf->races[0]->party) continue;
            otherSeats += race->seats->seatTotal;
            otherMethod = otherMethod || race->seats->method != leafSeats.method;
        }
    }
    // If every race used the same method, the cases at the limit could not show that races of
    // another method are counted in the total.
    ASSERT_TRUE(otherMethod);
    ASSERT_GT(game->endorsers->GetCount(), 0);
    TOnBallot* entry = GeneralEntry(*game, 0, *first);
    ASSERT_NE(entry, nullptr);

    // Each field is found by the one line a change to it moves.
    using TChange = std::function<void(TGameXml&)>;
    const std::string scratch = scenario.temp.MakeDir("where");
    // Each change is small enough to leave the value within its range, since the file is later
    // loaded with all of them in it.
    const struct {
        const char* field;
        TChange change;
    } fields[] = {
        {"plank position", [&](TGameXml&) { plank->position = plank->position == 2 ? 3 : 2; }},
        {"national issue weight", [](TGameXml& g) { g.issues[0]->weight += 0.5; }},
        {"seat total", [&](TGameXml&) { leaf->races[0]->seats->seatTotal += 1; }},
        {"picture cell height", [&](TGameXml&) { first->candidatePictureHeight += 1; }},
        {"picture cell width", [&](TGameXml&) { first->partyPictureWidth += 1; }},
        {"party funds", [](TGameXml& g) { g.parties->GetParty(0)->funds += 1; }},
        {"high-score bonus", [](TGameXml& g) { g.parties->GetParty(0)->highscore_bonus_if_accept += 1; }},
        {"endorser's bonus", [](TGameXml& g) { g.endorsers->Get(0)->monetary_bonus += 1; }},
        {"voter figure", [&](TGameXml&) { leaf->people->GetPerson(0)->size += 1; }},
        {"date", [](TGameXml& g) { g.settings.electionDay += 1; }},
        {"leader's funds", [&](TGameXml&) { first->candidate->funds += 1; }},
        {"ballot entry's funds", [&](TGameXml&) { entry->candidateFunds += 1; }},
    };
    std::map<std::string, int> lineOf;
    // The changes pile up from one field to the next, but each one alters a line and adds none, so
    // the positions found earlier remain right.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        lineOf[f.field] = LineMovedBy(*game, f.change, scratch);
    }

    const std::string saves = scenario.temp.MakeDir("saves");
    const std::string path = saves + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const TStringList good = ReadLines(path);
    auto current = ReadSavedGameFile(path);
    ASSERT_NE(current, nullptr);
    TStringList currentLines;
    current->SaveGame(currentLines);

    // The highest total the first unit may have. If MaxSeats were 1000 and the other units held
    // 400, then 600 would be read and 601 refused.
    const std::string mostSeats = std::to_string(MaxSeats - otherSeats);
    // The cases sit on the last accepted value and just beyond it where the range has an edge. A
    // plank position, for instance, is read from 0 to 7, and -1 and 8 are refused.
    const struct {
        const char* field;
        std::string text;
        bool accepted;
    } cases[] = {
        {"plank position", "0", true},
        {"plank position", "7", true},
        {"plank position", "-1", false},
        {"plank position", "8", false},
        {"plank position", "-2147483648", false},
        {"plank position", "2147483647", false},
        {"national issue weight", "0", true},
        {"national issue weight", "4", true},
        {"national issue weight", "-0.5", false},
        {"national issue weight", "4.5", false},
        {"national issue weight", "1E10", false},
        {"seat total", "0", true},
        {"seat total", mostSeats, true},
        {"seat total", "-1", false},
        {"seat total", std::to_string(MaxSeats - otherSeats + 1), false},
        {"seat total", "2147483647", false},
        {"picture cell height", "0", true},
        {"picture cell height", std::to_string(MaxPictureSide), true},
        {"picture cell height", "-1", false},
        {"picture cell height", std::to_string(MaxPictureSide + 1), false},
        {"picture cell height", "1000000", false},
        {"picture cell width", std::to_string(MaxPictureSide), true},
        {"picture cell width", "2147483647", false},
        {"party funds", "-1E15", true},
        {"party funds", "1E15", true},
        {"party funds", "-1.1E15", false},
        {"party funds", "1.1E15", false},
        {"high-score bonus", "-2147483648", true},
        {"high-score bonus", "2147483647", true},
        {"high-score bonus", "2147483648", false},
        {"high-score bonus", "1E10", false},
        {"endorser's bonus", "1E15", true},
        {"endorser's bonus", "-1E15", true},
        {"endorser's bonus", "1E19", false},
        {"voter figure", "1E15", true},
        {"voter figure", "-1E15", true},
        {"voter figure", "1.1E15", false},
        {"voter figure", "1.8E307", false},
        {"voter figure", "INF", false},
        {"voter figure", "NAN", false},
        {"date", "2958465", true},
        {"date", "-693593", true},
        {"date", "2958466", false},
        {"date", "-2147483648", false},
        {"leader's funds", "1E15", true},
        {"leader's funds", "1.1E15", false},
        {"ballot entry's funds", "-1E15", true},
        {"ballot entry's funds", "-1.1E15", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        TStringList damaged = good;
        damaged.SetString(lineOf.at(c.field), c.text);
        damaged.SaveToFile(path);
        sink->messages.clear();
        auto fresh = ReadSavedGameFile(path);
        if (!c.accepted) {
            EXPECT_EQ(fresh, nullptr);
            EXPECT_TRUE(Shown(*sink, ReadFailure));
            if (fresh) current = std::move(fresh);
            continue;
        }
        ASSERT_NE(fresh, nullptr);
        // What a game read back saves, it reads back and saves again line for line.
        const std::string again = scenario.temp.MakeDir("again") + "/game.sav";
        ASSERT_TRUE(WriteSavedGameFile(*fresh, again));
        auto back = ReadSavedGameFile(again);
        ASSERT_NE(back, nullptr);
        TStringList once;
        TStringList twice;
        // An accepted value must also survive being written. The game read from the damaged file
        // and the one read from its own save have to give the same lines, or precision was lost on
        // the way.
        fresh->SaveGame(once);
        back->SaveGame(twice);
        EXPECT_EQ(once.Lines(), twice.Lines());
    }
    TStringList after;
    current->SaveGame(after);
    EXPECT_EQ(after.Lines(), currentLines.Lines());
}

/** What reading the lines as a saved game raises; empty when they read. */
std::string LoadError(const TStringList& lines)
{
    // This goes round ReadSavedGameFile, which would show a message and return null, so the exact
    // wording of the error can be compared.
    try {
        TSavedGameHeader header;
        const int first = header.Load(lines);
        TGameXml fresh;
        fresh.LoadGame(lines, first);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST_F(SavedGame, EachCodeIsReadAsOneOfItsValues)
{
    TPlayer* first = game->getPlayer(0);
    // A found scandal is used because its kind, status and use state can each be changed to
    // another value, giving a line that moves for all three research codes.
    TBreakthrough* scandal = first->research->AddFoundBreakthrough(game->GetIssue(0), game->getPlayer(1),
                                                                   TResearchKind::Scandal, game->root.get());
    ASSERT_GT(game->endorsers->GetCount(), 0);
    TEndorser* endorser = game->endorsers->Get(0);
    ASSERT_GT(game->adTypes->Count(), 0);
    std::vector<TPoliticalUnit*> units;
    game->root->CollectUnits(units);
    TAdCampaign* ad = first->adCampaigns->AddAd(first, game->adTypes->Get(0), 0, units, game->root.get(), false);
    ad->issue = game->GetIssue(0);
    TIssue* issue = game->issues.back().get();
    // The change below sets the type to Attribute. The last issue must be something else
    // beforehand, or no line would move.
    ASSERT_EQ(issue->type, TIssueType::Policy);
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;

    // Each code is found by the one line that a change to another of its values moves.
    const struct {
        const char* name;
        /** The saved field that holds the code. */
        const char* field;
        /** The code's first and last stored values. */
        int firstValue;
        int lastValue;
        // Most changes go to the objects of the game and ignore the header they are given. Map
        // viewing mode and poll view belong to the header, which is why every change is handed
        // one.
        std::function<void(TSavedGameHeader&)> change;
    } codes[] = {
        {"research project's kind", "kind", 0, 1, [&](auto&) { scandal->kind = TResearchKind::Insight; }},
        {"research project's status", "status", 0, 2, [&](auto&) { scandal->status = TResearchStatus::Stopped; }},
        {"research project's use state", "useState", 0, 2,
         [&](auto&) { scandal->useState = TResearchUse::Used; }},
        {"endorser's status", "status", 0, 3, [&](auto&) { endorser->status = TEndorserStatus::Leaning; }},
        {"ad campaign's outcome", "state", 0, 2, [&](auto&) { ad->state = TAdOutcome::Backfired; }},
        {"issue's type", "type", 0, 1, [&](auto&) { issue->type = TIssueType::Attribute; }},
        {"computer difficulty", "computerDifficulty", 0, 2,
         [&](auto&) { game->settings.computerDifficulty = TDifficulty::Hard; }},
        {"map viewing mode", "viewingMode", 0, 5, [](TSavedGameHeader& h) { h.viewingMode = TViewingMode::Ballot; }},
        {"poll view", "primariesMode", 0, 1, [](TSavedGameHeader& h) { h.primariesMode = TPollView::Primaries; }},
    };
    const std::string scratch = scenario.temp.MakeDir("where");
    std::map<std::string, int> lineOf;
    for (const auto& c : codes) {
        SCOPED_TRACE(c.name);
        lineOf[c.name] = LineMovedBy(*game, header, c.change, scratch);
    }

    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path, header));
    const TStringList good = ReadLines(path);
    for (const auto& c : codes) {
        // Both ends of the range and the values next to them are tried. A code from 0 to 2 is
        // tested with 0, 2, -1 and 3, of which the first two must load.
        for (const int value : {c.firstValue, c.lastValue, c.firstValue - 1, c.lastValue + 1}) {
            const std::string text = std::to_string(value);
            SCOPED_TRACE(std::string(c.name) + " " + text);
            const bool accepted = value >= c.firstValue && value <= c.lastValue;
            const int line = lineOf.at(c.name);
            TStringList damaged = good;
            damaged.SetString(line, text);
            damaged.SaveToFile(path);
            sink->messages.clear();
            EXPECT_EQ(ReadSavedGameFile(path) != nullptr, accepted);
            EXPECT_EQ(Shown(*sink, ReadFailure), !accepted);
            // A value that is none of the code's is refused on its line and field, naming its values.
            const std::string refusal = "saved game line " + std::to_string(line + 1) + " (" + c.field + "): '" +
                                        text + "' is outside " + std::to_string(c.firstValue) + " to " +
                                        std::to_string(c.lastValue);
            EXPECT_EQ(LoadError(damaged), accepted ? "" : refusal);
        }
    }
}

TEST_F(SavedGame, RealsAreReadWithEitherSeparator)
{
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    // The value has a fraction that binary numbers hold exactly, so it is written with two
    // decimals and nothing is lost by rounding.
    game->settings.targetingCostPerTurn = 1250.75;
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    TStringList lines = ReadLines(path);
    const TSavedLayout at = LayoutOf(*game, lines);
    ASSERT_EQ(lines[at.lastReal], "1250.75");
    // Saves are written with a point. The comma is put in by hand, as a file written under other
    // regional settings might have it, and must give the same number.
    lines.SetString(at.lastReal, "1250,75");
    lines.SaveToFile(path);
    auto loaded = ReadSavedGameFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->settings.targetingCostPerTurn, 1250.75);
}

TEST_F(SavedGame, OutOfRangePositionsFallBack)
{
    // A current player past the last one is none; a news position of -1 is the latest box.
    game->currentPlayerIndex = game->GetPlayerCount();
    // A second box is added behind the one from the first day, so "the latest" and "the first" are
    // different objects and the test can tell them apart.
    game->newsHistory.push_back(std::make_unique<TNewsBox>(game.get()));
    game->currentNewsBox = nullptr;
    const std::string path = scenario.temp.MakeDir("saves") + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    auto loaded = ReadSavedGameFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->currentPlayerIndex, -1);
    EXPECT_EQ(loaded->currentPlayer, nullptr);
    EXPECT_EQ(loaded->currentNewsBox, loaded->newsHistory.back().get());
}

/** The source tree as the program folder (its shipped scenarios) and a documents folder of the test's own. */
struct TShippedFolders {
    explicit TShippedFolders(const TTempFolder& temp)
    {
        // The test's own documents folder keeps the user's real scenarios out of the search, so
        // the result does not depend on the machine it runs on.
        SetDocumentsFolder(temp.MakeDir("documents"));
        SetProgramFolder(std::string(HUSTINGS_SOURCE_DIR) + "/");
    }
    ~TShippedFolders()
    {
        // Both folders are settings of the whole process and are put back for the tests that
        // follow, also when an assertion ends the test early.
        SetProgramFolder("");
        SetDocumentsFolder(std::nullopt);
    }
};

TEST(SavedShippedScenario, EachRoundTripsOnItsFirstDay)
{
    TScopedRecordingSink sink;
    TTempFolder temp;
    const TShippedFolders folders(temp);
    // Counting the folders keeps the test from passing without having tried anything, as it would
    // if the scenarios folder were empty.
    int scenarios = 0;
    for (const auto& entry : fs::directory_iterator(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios")) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().string());
        ++scenarios;
        auto game = CreateGameFromFolder(entry.path().string());
        ASSERT_NE(game, nullptr);
        game->SetupFirstDay();
        // Each scenario gets a folder of its own. The round trip counts all files below it, and
        // those of an earlier scenario would be counted too.
        TTempFolder saves;
        auto loaded = ExpectSavedRoundTrip(*game, saves);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetPlayerCount(), game->GetPlayerCount());
        EXPECT_EQ(loaded->pollHistory.size(), game->pollHistory.size());
    }
    EXPECT_GT(scenarios, 0);
}

/**
 * Everything but room for the saved file taken first: the load runs out of memory while it makes
 * the game, gives up with its message, and the game in play goes on.
 */
TEST(SavedShippedScenario, ALoadThatRunsOutOfMemoryIsRefusedAndTheGameInPlayStays)
{
    TScopedRecordingSink sink;
    TTempFolder temp;
    const TShippedFolders folders(temp);
    auto inPlay = CreateGameFromFolder(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios/Solvenna");
    ASSERT_NE(inPlay, nullptr);
    inPlay->SetupFirstDay();
    const std::string path = temp.MakeDir("saves") + "/game.sav";
    ASSERT_TRUE(WriteSavedGameFile(*inPlay, path));
    // The bytes of this first save serve twice: their size decides how much memory is given back,
    // and their contents show afterwards whether the game in play has changed.
    const std::string saved = *ReadFileBytes(path);
    sink->messages.clear();

    const TChildOutcome outcome = RunInChildWithMemoryLimit(0, [&] {
        // Blocks of every size until none is left, then room for the file and a little more.
        std::vector<std::unique_ptr<char[]>> ballast;
        std::vector<std::size_t> sizes;
        // The room for 65,536 pointers is taken while there is still memory. The inner loop stops
        // at that capacity, so adding a block never has to enlarge the vector when nothing is
        // left.
        ballast.reserve(1 << 16);
        // The sizes go down by a factor of four, from 1 MiB to 16 bytes. Large blocks use up most
        // of the memory quickly and the small ones then fill the gaps between them.
        for (std::size_t size = std::size_t{1} << 20; size >= 16; size /= 4) {
            try {
                while (ballast.size() < ballast.capacity()) {
                    ballast.emplace_back(new char[size]);
                    sizes.push_back(size);
                }
            } catch (const std::bad_alloc&) {
            }
        }
        std::size_t freed = 0;
        // Blocks are given back from the front, where the largest are, until twice the file's size
        // is free. For a file of 300,000 bytes a single block of 1 MiB is enough.
        for (std::size_t k = 0; k < ballast.size() && freed < 2 * saved.size(); ++k) {
            ballast[k].reset();
            freed += sizes[k];
        }
        const bool loaded = ReadSavedGameFile(path) != nullptr;
        // The ballast and the limit go before the report is put together and the game is saved
        // again, since both need memory themselves.
        ballast.clear();
        LiftMemoryLimit();
        const std::string report = (loaded ? "loaded" : "refused") + MessagesShown(*sink);
        // The game in play is whole: saved again, it gives the same file.
        const std::string again = temp / "saves/again.sav";
        // The second save must be written before it is read, which the order of && ensures. A save
        // that fails counts as a changed game.
        const bool same = WriteSavedGameFile(*inPlay, again) && ReadFileBytes(again) == saved;
        return report + (same ? " | the game in play saves as before" : " | the game in play changed");
    });
    EXPECT_TRUE(outcome.exited) << outcome.Describe();
    EXPECT_EQ(outcome.report,
              std::string("refused | game message: ") + ReadFailure + " | the game in play saves as before");
}

}  // namespace

namespace {

/** Every poll a player keeps: today's and its history. */
std::vector<const TPollData*> PlayersPolls(const TGameXml& game)
{
    std::vector<const TPollData*> polls;
    for (const auto& player : game.players) {
        // A player may have no poll for today, and then only the history is taken. The primary
        // polls are left out, so the checks built on this list concern the general election.
        if (player->generalPoll) polls.push_back(player->generalPoll.get());
        for (const auto& poll : player->generalPollHistory) polls.push_back(poll.get());
    }
    return polls;
}

/** No unit of any player's poll leads a negative count, and the nation's seats stay within its total. */
void ExpectPossibleCounts(TGameXml& game)
{
    std::vector<TPoliticalUnit*> units;
    game.root->CollectUnits(units);
    for (const TPollData* poll : PlayersPolls(game))
        for (TPoliticalUnit* unit : units) {
            const TSeats* seats = poll->FindSeats(unit);
            // A poll need not have seats for every unit, and those without are passed over.
            if (!seats) continue;
            for (int k = 0; k < seats->seats.Count; ++k)
                EXPECT_GE(seats->seats.GetNumber(k), 0) << unit->name;
            for (int k = 0; k < seats->tiedSeats.Count; ++k)
                EXPECT_GE(seats->tiedSeats.GetNumber(k), 0) << unit->name << " (tied)";
            EXPECT_GE(seats->allocated, 0) << unit->name;
            EXPECT_GE(seats->remaining, 0) << unit->name;
            // The sum over all candidates is checked only for the whole country, at the root of
            // the units. The other units are held to the rule that no count is below zero.
            if (unit != game.root.get()) continue;
            int won = 0;
            for (int k = 0; k < seats->seats.Count; ++k) won += seats->seats.GetNumber(k);
            EXPECT_EQ(seats->seatTotal, game.root->GetGeneralSeatTotal());
            // Seats still tied or unallocated are not in the sum, so it may stay below the total
            // but must not exceed it.
            EXPECT_LE(won, seats->seatTotal);
        }
}

/** Every figure of every player's poll, unit by unit: each candidate's seats, tied seats and share. */
std::vector<std::string> Figures(TGameXml& game)
{
    std::vector<TPoliticalUnit*> units;
    game.root->CollectUnits(units);
    std::vector<std::string> figures;
    for (const TPollData* poll : PlayersPolls(game))
        for (TPoliticalUnit* unit : units) {
            const TSeats* seats = poll->FindSeats(unit);
            if (!seats) continue;
            // Each line starts with the unit's total, allocated and remaining seats, followed by
            // seats, tied seats and share for each player. The unit's name comes first so that a
            // difference can be placed at once.
            std::string line = unit->name + ": " + std::to_string(seats->seatTotal) + " " +
                               std::to_string(seats->allocated) + " " + std::to_string(seats->remaining);
            for (const auto& player : game.players) {
                const TLeader* candidate = player->candidate.get();
                line += " " + std::to_string(seats->GetSeats(candidate)) + "/" + std::to_string(seats->GetSeatsTied(candidate)) +
                        "/" + std::to_string(poll->GetShare(candidate, unit, vcTotal, -1));
            }
            // Polls, units and players are walked in the same order each time, so two lists taken
            // from one game can be compared entry by entry.
            figures.push_back(line);
        }
    return figures;
}

void SetView(TGameXml& game, bool preferential)
{
    for (const auto& player : game.players) game.RecountPollsInView(player.get(), preferential);
}

/**
 * The scenario's game from the seed, on its first day and after three more days of polls: the
 * preferences view makes no count impossible, a game saved with it on loads, and turned off every
 * figure is what it was.
 */
void ExpectTheViewRoundTrips(const std::string& folder, std::uint32_t seed)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The seed is set before the game is made, so everything drawn at random while it is created
    // and played repeats, and a failure can be reproduced from the seed in the trace.
    Randomize(seed);
    auto game = CreateGameFromFolder(folder);
    ASSERT_NE(game, nullptr);
    game->SetupFirstDay();
    for (int day = 0; day <= 3; ++day) {
        // The body runs for days 0 and 3 only. At 3 the three days are played in one go below, so
        // days 1 and 2 have nothing to do here.
        if (day == 1 || day == 2) continue;
        SCOPED_TRACE("day " + std::to_string(day));
        if (day == 3)
            for (int k = 0; k < 3; ++k) {
                // The date moves on before the polling, so each of the three polls belongs to a
                // day of its own.
                game->currentDate = game->currentDate + 1;
                game->RunDailyPolling();
            }
        TTempFolder temp;
        // The figures are taken before the view is switched on, as the measure for what must come
        // back when it is switched off.
        const auto plain = Figures(*game);
        SetView(*game, true);
        ExpectPossibleCounts(*game);
        const std::string viewed = temp.MakeDir("viewed") + "/game.sav";
        EXPECT_TRUE(WriteSavedGameFile(*game, viewed));
        EXPECT_NE(ReadSavedGameFile(viewed), nullptr) << "a game saved in the view loads";
        SetView(*game, true);  // a screen drawn again in the view counts nothing twice
        SetView(*game, false);
        const auto again = Figures(*game);
        ASSERT_EQ(again.size(), plain.size());
        // The sizes are asserted equal first because this form of mismatch walks the second list
        // as far as the first one reaches. It finds the first differing line, which is then
        // printed with its counterpart.
        const auto differs = std::mismatch(again.begin(), again.end(), plain.begin());
        EXPECT_TRUE(differs.first == again.end())
            << *differs.first << " for " << *differs.second;
    }
}

}  // namespace

TEST(SavedShippedScenario, ThePreferencesViewKeepsEveryCountPossibleAndGivesItBackTurnedOff)
{
    TScopedRecordingSink sink;
    TTempFolder temp;
    const TShippedFolders folders(temp);
    // Twenty seeds give twenty different courses of the polls, since a count that goes wrong may
    // need a certain spread of votes to appear.
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        ExpectTheViewRoundTrips(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios/Solvenna", seed);
}

#ifdef HUSTINGS_SHAPES_SCENARIO
// Built only when the build names a folder for this scenario, because the path comes from a macro
// and not from the shipped scenarios.
TEST(SavedShippedScenario, ThePreferencesViewKeepsTheCountryOfEveryShapesCountsPossible)
{
    TScopedRecordingSink sink;
    TTempFolder temp;
    // A saved game names its scenario by its folder among the program's scenarios.
    const std::string program = temp.MakeDir("program");
    // The recursive copy creates the folder shapes but not the folders above it, so scenarios has
    // to exist beforehand.
    fs::create_directories(program + "/scenarios");
    fs::copy(HUSTINGS_SHAPES_SCENARIO, program + "/scenarios/shapes", fs::copy_options::recursive);
    SetDocumentsFolder(temp.MakeDir("documents"));
    SetProgramFolder(program + "/");
    // A fatal assertion in the helper ends only the helper, so the remaining seeds still run and
    // the two folders below are put back.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) ExpectTheViewRoundTrips(program + "/scenarios/shapes", seed);
    SetProgramFolder("");
    SetDocumentsFolder(std::nullopt);
}
#endif
