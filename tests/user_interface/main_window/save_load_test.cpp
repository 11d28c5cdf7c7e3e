/** @file Saving and loading from the main window: the header round trip, the dialogs, failures that keep the game. */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/game/saved_game_file.h"
#include "event_waits.h"
#include "helpers/user_folders.h"
#include "main_window_fixture.h"
#include "platform/date_time.h"
#include "platform/string_list.h"
#include "platform/ui/file_dialogs.h"
#include "support/held_writes.h"

namespace {

/** Answers every file dialog with one scripted path (or a cancel) and notes what it was asked. */
class TScriptedDialogs : public TFileDialogPort {
public:
    // An empty value stands for a cancelled dialog, and it is also the starting state. The answer
    // is not used up, so one path serves a save dialog and the load dialog after it.
    std::optional<std::string> answer;
    std::vector<TFileDialogRequest> requests;
    std::optional<std::string> Execute(const TFileDialogRequest& request, QWidget*) override
    {
        // Each request is kept as a copy in the order asked, so a test can check titles and
        // extensions after the dialog has returned.
        requests.push_back(request);
        return answer;
    }
};

// Puts the scripted dialogs in place for as long as the object lives. SetFileDialogPort hands back
// the port it replaces, and the destructor uses the same call to restore it.
class ScopedDialogs {
public:
    ScopedDialogs()
    {
        auto port = std::make_unique<TScriptedDialogs>();
        // The pointer is taken before the move, because ownership then passes to the installed
        // port slot. It is good until the destructor swaps the port out.
        dialogs = port.get();
        previous_ = SetFileDialogPort(std::move(port));
    }
    ~ScopedDialogs() { SetFileDialogPort(std::move(previous_)); }
    TScriptedDialogs* dialogs;

private:
    std::unique_ptr<TFileDialogPort> previous_;
};

// Reads in binary mode so that line ends come back exactly as written. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Adds the scripted dialogs to the main window fixture. As a member of the derived class, the port
// is put back before the base fixture is destroyed.
class MainWindowSaveTest : public MainWindowTest {
protected:
    std::string SavePath() const { return GetSaveGamesFolder() + "/test.sav"; }
    ScopedDialogs scoped;
};

// Saves a game with changed view choices, sets the window to other values, loads the file and
// compares the two headers as text. What comes back must therefore have come from the file.
TEST_F(MainWindowSaveTest, SaveThenLoadGivesBackTheHeaderAndTheWindowsChoices)
{
    StartGame(2);
    main->doneButtonClick();  // B's turn
    TGameXml& game = *main->session.game;
    TPoliticalUnit* region = game.root->GetSubUnit(1);
    // Copied as text because the load replaces the whole game, after which the region pointer
    // belongs to the old one.
    const std::string regionName = region->name;
    main->state.selectedRegion = region;
    main->state.displayedParty = game.parties->GetParty(2);
    main->state.viewingMode = TViewingMode::Targeted;
    main->state.graphMode = TGraphMode::Seats;
    main->state.firstPartyRow = 2;
    main->session.hoverHelpOption = 0;
    main->state.activityOwner = TCampaignerKind::ViceLeader;
    main->session.pendingCharges[game.currentPlayer] = {5, 50};
    main->hareNiemeyerButtonClick();
    main->twoPartyPreferenceButtonClick();
    // Taken before the dialog opens; this is the expected state for every later comparison.
    const TSavedGameHeader saved = main->MakeSavedGameHeader();
    EXPECT_EQ(saved.hareNiemeyerFlag, 1);
    EXPECT_EQ(saved.twoPartyFlag, 1);

    scoped.dialogs->answer = SavePath();
    main->saveGameAs();
    ASSERT_EQ(scoped.dialogs->requests.size(), 1u);
    EXPECT_EQ(scoped.dialogs->requests[0].title, "Save Game As");
    EXPECT_EQ(scoped.dialogs->requests[0].defaultExt, "sav");
    EXPECT_TRUE(Shown("Game saved."));

    // Each choice is moved away from its saved value, for example the first party row from 2 to 0.
    // Without this a load that restored nothing would still pass.
    main->state.viewingMode = TViewingMode::Normal;
    main->state.graphMode = TGraphMode::Percentages;
    main->state.firstPartyRow = 0;
    main->session.hoverHelpOption = 1;
    main->state.activityOwner = TCampaignerKind::Leader;
    main->session.pendingCharges.clear();
    main->hareNiemeyerButtonClick();
    main->twoPartyPreferenceButtonClick();
    EXPECT_EQ(main->MakeSavedGameHeader().hareNiemeyerFlag, 0) << "the second press turns it off";
    main->session.secondsLeft = 7;
    // Kept for its address alone. Once the load has replaced the game, this pointer may be
    // compared but must not be followed.
    TGameXml* before = main->session.game.get();
    ASSERT_TRUE(main->loadGame());
    EXPECT_EQ(scoped.dialogs->requests.back().title, "Load Game");
    EXPECT_NE(main->session.game.get(), before);

    // Both headers are written out as lines and compared whole, so each line that Save writes is
    // covered without listing fields here.
    TStringList first, second;
    saved.Save(first);
    TSavedGameHeader reloaded = main->MakeSavedGameHeader();
    // The time left is evened out, which keeps the clock from deciding the comparison.
    reloaded.secondsLeft = saved.secondsLeft;
    // Setting up the player's screen ends with a click on the map's empty corner, which selects
    // the whole nation whatever region the file named.
    EXPECT_EQ(main->state.selectedRegion, main->session.game->root.get());
    EXPECT_EQ(reloaded.selectedRegionName, main->session.game->root->name);
    // The saved region name is put back after the check above, since the selection is known to end
    // on the nation. The remaining lines must match by themselves.
    reloaded.selectedRegionName = regionName;
    reloaded.Save(second);
    EXPECT_EQ(first.Lines(), second.Lines());
    EXPECT_EQ(main->state.displayedParty->id, saved.displayedPartyId);
    EXPECT_EQ(main->state.selectedCrusader, nullptr);
    // The save was made after one press of the done button, so the turn belongs to index 1 and not
    // to the first player.
    EXPECT_EQ(main->session.game->currentPlayer, main->session.game->getPlayer(1));
    EXPECT_EQ(main->state.displayedPlayer, main->session.game->currentPlayer);
    EXPECT_FALSE(main->state.preferentialView);
}

// The counterpart of the round trip above for index 0: both the index and the pointer to the
// current player must be set up again by the load.
TEST_F(MainWindowSaveTest, ASaveOfTheFirstTurnReloadsWithItsCurrentPlayer)
{
    StartGame(2);
    ASSERT_TRUE(main->saveGame(SavePath(), true));
    ASSERT_TRUE(main->loadGameFile(SavePath()));
    EXPECT_EQ(main->session.game->currentPlayerIndex, 0);
    EXPECT_EQ(main->session.game->currentPlayer, main->session.game->getPlayer(0));
}

// Each bad file must give false, leave the very same game object in place and leave no status box
// behind. The cases start from a good save, so that one thing at a time is wrong.
TEST_F(MainWindowSaveTest, FailedLoadsLeaveTheGameInPlay)
{
    StartGame(1);
    ASSERT_TRUE(main->saveGame(SavePath(), true));
    const std::string good = ReadAll(SavePath());
    TGameXml* inPlay = main->session.game.get();

    struct Case {
        const char* what;
        std::string contents;
        // Replies for the question boxes. The version case alone supplies one, a refusal.
        std::deque<bool> answers;
    };
    std::string otherVersion = good;
    // The version is the first line, so the position of the first line end is also its length. The
    // line end itself stays.
    otherVersion.replace(0, otherVersion.find('\n'), "1.0.0");
    std::string badHeader = good;
    {
        // Line 8 (seconds per turn) is no number.
        size_t at = 0;
        // Each step moves to just past the next line end. After seven steps from position 0 the
        // position is the start of the eighth line.
        for (int line = 0; line < 7; ++line) at = badHeader.find('\n', at) + 1;
        // The length runs up to the line end but not over it, so the number of header lines is
        // unchanged and the damage stays within one value.
        badHeader.replace(at, badHeader.find('\n', at) - at, "abc");
    }
    const Case cases[] = {
        {"a truncated file", good.substr(0, good.size() / 3), {}},
        {"a damaged header line", badHeader, {}},
        {"another version, declined", otherVersion, {false}},
    };
    // Written empty first to obtain the path; each case then overwrites the same file.
    const std::string path = documents.Write("broken.sav", "");
    for (const Case& c : cases) {
        documents.Write("broken.sav", c.contents);
        messages->answers = c.answers;
        messages->messages.clear();
        EXPECT_FALSE(main->loadGameFile(path)) << c.what;
        EXPECT_EQ(main->session.game.get(), inPlay) << c.what;
        EXPECT_EQ(main->statusBox, nullptr) << c.what;
    }
    // The messages are cleared at the start of each case, so this looks at the last one, where the
    // version question was asked and declined.
    EXPECT_TRUE(Shown(SavedGameVersionQuestion));

    // A file that cannot be read at all is told in the system's box.
    messages->messages.clear();
    EXPECT_FALSE(main->loadGameFile(documents / "no-such.sav"));
    EXPECT_EQ(main->session.game.get(), inPlay);
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].caption, "File Error");
    EXPECT_EQ(messages->messages[0].text, "Unable to read from specified save game file.");

    // With no answer the dialog counts as cancelled, which must end the load without touching the
    // game.
    scoped.dialogs->answer.reset();
    EXPECT_FALSE(main->loadGame());
    EXPECT_EQ(main->session.game.get(), inPlay);
}

TEST_F(MainWindowSaveTest, AutosaveIsQuietAndSkippedWithoutAFolder)
{
    StartGame(1);
    main->session.autosaveOption = true;
    main->autosave();
    const std::string autosave = documents.Path() + "/Hustings - General Election/savegames/autosave.sav";
    // The file reaches the disk while the window goes on.
    EXPECT_TRUE(ProcessEventsUntil([&] { return FileExists(autosave); }));
    EXPECT_FALSE(Shown("Game saved."));
    EXPECT_FALSE(Shown("Saving game ... Please wait."));

    // A documents folder that is a file: no saved-games folder, and nothing is written anywhere else.
    const std::string notAFolder = documents.Write("plain-file", "x");
    SetDocumentsFolder(notAFolder);
    // Cleared so that the check for the failure message covers this second autosave and not the
    // first.
    messages->messages.clear();
    main->autosave();
    EXPECT_FALSE(FileExists(notAFolder + "/Hustings - General Election/savegames/autosave.sav"));
    EXPECT_FALSE(Shown("Unable to write to specified save game file."));
}

// Holds back the disk writes while a turn ends, to show that the next player's screen does not
// wait for the autosave.
TEST_F(MainWindowSaveTest, TheTurnIsHandedOnWhileTheAutosaveIsOnItsWayToTheDisk)
{
    StartGame(2);
    main->session.autosaveOption = true;
    const std::string autosave = documents.Path() + "/Hustings - General Election/savegames/autosave.sav";
    TScopedHeldWrites disk;
    main->doneButtonClick();
    // The second person's screen is up while the disk still holds the autosave.
    EXPECT_EQ(main->state.displayedPlayer, Player(1));
    EXPECT_EQ(disk.TimedOut(), 0) << "the end of the turn waited for the disk";
    // The file must still be absent here. If it were present, the write had not been held and the
    // checks above would prove nothing.
    EXPECT_FALSE(FileExists(autosave));
    disk.Release();
    EXPECT_TRUE(ProcessEventsUntil([&] { return FileExists(autosave); }));
    // The autosave is brought to its end before the search for a failure message, so that a
    // failure told at that point is seen as well.
    main->finishAutosave();
    EXPECT_FALSE(Shown("Unable to write to specified save game file."));
}

// The autosave must be a picture of the game as the turn ended. The live game moves on to the next
// day before the write is let through.
TEST_F(MainWindowSaveTest, TheAutosaveOfTheLastTurnOfADayHoldsThatDayThoughTheRoundRunsMeanwhile)
{
    StartGame(2);
    main->session.autosaveOption = true;
    const std::string autosave = documents.Path() + "/Hustings - General Election/savegames/autosave.sav";
    main->doneButtonClick();
    // The first turn's autosave is finished before any write is held, so the held one is that of
    // the second player's turn.
    main->finishAutosave();
    ASSERT_EQ(main->session.game->currentPlayer, Player(1));
    // A copy of the date, taken before the round moves the game's own date on by one day.
    const TDateTime handedOver = main->session.game->currentDate;
    {
        // The round runs and the first person's next day begins while the files are still held.
        TScopedHeldWrites disk;
        main->doneButtonClick();
        ASSERT_EQ(main->session.game->currentPlayer, Player(0));
        EXPECT_EQ(DayNumber(main->session.game->currentDate), DayNumber(handedOver) + 1);
        disk.Release();
        main->finishAutosave();
    }
    TSavedGameHeader header;
    // Read back from the disk, because the window's game has already moved on and could not show
    // what was stored.
    const std::unique_ptr<TGameXml> saved = ReadSavedGameFile(autosave, &header);
    ASSERT_TRUE(saved);
    // Had the live game been written late, the file would hold the following day and player index
    // 0 instead of this day and index 1.
    EXPECT_EQ(DayNumber(saved->currentDate), DayNumber(handedOver));
    EXPECT_EQ(saved->currentPlayerIndex, 1);
    EXPECT_FALSE(Shown("Unable to write to specified save game file."));
}

TEST_F(MainWindowSaveTest, AFailedAutosaveIsToldOnceAndTheTurnGoesOn)
{
    StartGame(2);
    main->session.autosaveOption = true;
    // A folder where the autosave should go: the write cannot replace it.
    documents.MakeDir("Hustings - General Election/savegames/autosave.sav");
    main->doneButtonClick();
    EXPECT_EQ(main->state.displayedPlayer, Player(1));
    const std::string failure = "Unable to write to specified save game file.";
    EXPECT_TRUE(ProcessEventsUntil([&] { return Shown(failure); }));
    // Finishing the autosave and running the waiting events gives a second report the chance to
    // appear before the count is taken.
    main->finishAutosave();
    ProcessPendingEvents();
    int told = 0;
    for (const auto& m : messages->messages) told += m.text == failure;
    EXPECT_EQ(told, 1);
}

TEST_F(MainWindowSaveTest, AFailedWriteSaysSoEvenWhenQuietAndNeverClaimsSuccess)
{
    StartGame(1);
    // A folder where the file should go: the write cannot replace it.
    const std::string inTheWay = documents.MakeDir("Hustings - General Election/savegames/taken.sav");
    // Quiet holds back the success message but not the failure, so both settings must give the
    // same result here.
    for (const bool quiet : {false, true}) {
        messages->messages.clear();
        EXPECT_FALSE(main->saveGame(inTheWay, quiet));
        EXPECT_TRUE(Shown("Unable to write to specified save game file.")) << quiet;
        EXPECT_FALSE(Shown("Game saved.")) << quiet;
        EXPECT_EQ(main->statusBox, nullptr);
        // The folder in the way must survive; the save may not clear it to make room.
        EXPECT_TRUE(DirectoryExists(inTheWay));
    }
}

TEST_F(MainWindowSaveTest, AGraphicsFolderOutsideTheProgramsPicturesIsNotTrusted)
{
    StartGame(1);
    main->state.graphicsFolder = "/etc/";
    ASSERT_TRUE(main->saveGame(SavePath(), true));
    ASSERT_TRUE(main->loadGameFile(SavePath()));
    // The folder named in the file is not taken over. The load falls back to the pictures of the
    // game's own scenario.
    EXPECT_EQ(main->state.graphicsFolder,
              std::string(HUSTINGS_PROGRAM_DIR) + "/graphics/scenario-specific/" + DefaultScenarioName + "/");
}

TEST_F(MainWindowSaveTest, ASaveLoadsAfterTheProgramFolderIsCopiedElsewhere)
{
    // A save names its scenario and pictures by their whole paths under the program as it was.
    StartGame(2);
    // Ends the first player's turn, so that the loaded game has to come back at index 1.
    main->doneButtonClick();
    const std::string saved = main->session.game->scenarioFolder;
    scoped.dialogs->answer = SavePath();
    main->saveGameAs();
    ASSERT_TRUE(FileExists(SavePath()));

    // The program's folder, copied beside the documents (the program itself is not needed).
    TTempFolder elsewhere;
    for (const auto& entry : std::filesystem::directory_iterator(HUSTINGS_PROGRAM_DIR))
        if (entry.is_directory())
            std::filesystem::copy(entry.path(), elsewhere / entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
    SetProgramFolder(elsewhere.Path() + "/");
    // Drops what the save reported, so that the check for an empty list speaks of the load alone.
    messages->messages.clear();
    TGameXml* before = main->session.game.get();
    ASSERT_TRUE(main->loadGame());

    EXPECT_NE(main->session.game.get(), before);
    // The streamed part is evaluated only when the check fails, and then the list has a first
    // message to show.
    EXPECT_TRUE(messages->messages.empty()) << messages->messages.front().text;
    const std::string moved = elsewhere.Path() + "/scenarios/" + DefaultScenarioName + "/";
    // Makes sure the two folders differ; otherwise the next checks would pass with the saved path
    // left unchanged.
    EXPECT_NE(saved, moved);
    EXPECT_EQ(main->session.game->scenarioFolder, moved);
    EXPECT_EQ(main->session.scenarioFolder, moved);
    EXPECT_EQ(main->state.graphicsFolder,
              elsewhere.Path() + "/graphics/scenario-specific/" + DefaultScenarioName + "/");
    // The player sees the loaded game: the second party's turn, its screen drawn.
    EXPECT_EQ(main->session.game->currentPlayer, main->session.game->getPlayer(1));
    EXPECT_EQ(main->state.displayedPlayer, main->session.game->currentPlayer);
    EXPECT_EQ(main->statusBox, nullptr);
    EXPECT_TRUE(ScreenIsCurrent(*main));
    // The program folder is a setting outside the window, so it is put back for the tests that run
    // after this one.
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
}
