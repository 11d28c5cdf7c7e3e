/** @file The options file and the options window. */
#include "main_window_fixture.h"
#include "platform/string_list.h"
#include "user_interface/main_window/options_file.h"
#include "user_interface/main_window/options_form.h"

namespace {

// Loads the file back from disk, so an expectation covers the comment lines, the values and their
// order at once.
std::vector<std::string> Lines(const std::string& path)
{
    TStringList lines;
    lines.LoadFromFile(path);
    return lines.Lines();
}

}  // namespace

// Reading has a side effect here: a missing file is created, with each value under a comment line
// that names it.
TEST(OptionsFile, MissingFileIsWrittenWithTheDefaults)
{
    // A fresh folder holds no options.kzv, which is what sends the read down the missing-file
    // path.
    TTempFolder folder;
    const std::string path = folder / "options.kzv";
    const TOptions options = ReadOptionsFile(path);
    EXPECT_EQ(options.sound, 1);
    EXPECT_EQ(options.hoverHelp, 1);
    EXPECT_EQ(options.showPercentages, 0);
    EXPECT_TRUE(options.autosave);
    EXPECT_FALSE(options.onlineHelp);
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"// sound", "1", "// hoverhelp", "1", "// show percentages", "0",
                                                     "// autosave", "1", "// online help", "0"}));
}

TEST(OptionsFile, ReadingTable)
{
    // The expected fields stand in the order in which the values are read from the file.
    struct Case {
        const char* what;
        const char* contents;
        int sound, hoverHelp, showPercentages;
        bool autosave, onlineHelp;
    };
    // Comment lines and blank lines are passed over, so in the second case the values read are 1,
    // 0, 1, 0, 1. An existing file that lacks the last two values gives false for both, although
    // autosave defaults to true when the file itself is missing.
    const Case cases[] = {
        {"three values, no comments", "0\n0\n1\n", 0, 0, 1, false, false},
        {"comments moved about", "1\n// anything\n\n0\n1\n// autosave\n0\n1\n", 1, 0, 1, false, true},
        {"a value that is no number takes its default", "x\n1\n0\n1\n0\n", 1, 1, 0, true, false},
        {"an empty file", "", 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        const TOptions options = ReadOptionsFile(folder.Write("options.kzv", c.contents));
        EXPECT_EQ(options.sound, c.sound) << c.what;
        EXPECT_EQ(options.hoverHelp, c.hoverHelp) << c.what;
        EXPECT_EQ(options.showPercentages, c.showPercentages) << c.what;
        EXPECT_EQ(options.autosave, c.autosave) << c.what;
        EXPECT_EQ(options.onlineHelp, c.onlineHelp) << c.what;
    }
}

TEST(OptionsFile, WithoutAnOptionsFolderNothingIsWritten)
{
    // Without a folder the defaults still come back, autosave on, and a write reports failure by
    // returning false.
    EXPECT_TRUE(ReadOptionsFile("").autosave);
    EXPECT_FALSE(WriteOptionsFile("", TOptions{}));
}

TEST_F(MainWindowTest, OptionsWindowRewritesTheFileOnlyWhenABoxChanges)
{
    main->readOptionsFile();
    const std::string path = OptionsFilePath();
    // The file is put down without comment lines. The program's own writer adds them, so a rewrite
    // shows even if no value changed.
    documents.Write("Hustings - General Election/options/options.kzv", "1\n1\n0\n1\n0\n");
    ToptionsForm options(main.get(), main.get());
    options.Show();
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"1", "1", "0", "1", "0"}));  // opening writes nothing
    EXPECT_TRUE(options.AutoSaveCheckBox->Checked());
    EXPECT_TRUE(options.FastForwardButton->isHidden());
    EXPECT_TRUE(options.helpButton->isHidden());
    EXPECT_TRUE(options.onlineHelpButton->isHidden());

    // Changing the box updates the session at once and rewrites the whole file, comments included,
    // with the fourth value now 0.
    options.AutoSaveCheckBox->SetChecked(false);
    EXPECT_FALSE(main->session.autosaveOption);
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"// sound", "1", "// hoverhelp", "1", "// show percentages", "0",
                                                     "// autosave", "0", "// online help", "0"}));
    options.showPercentageChangesCheckBox->SetChecked(true);
    EXPECT_TRUE(Shown("Your change in percentage will be displayed on the regions on the main map. Note these will "
                      "only be displayed after the second poll in the game has been taken."));
    EXPECT_TRUE(main->state.showPercentages);
    options.hide();
}

TEST_F(MainWindowTest, OptionsMenuButtonsAndFastForwardFromTheStartScreen)
{
    ToptionsForm options(main.get(), main.get());  // no game: as from the start screen
    // Without a game the button only explains itself; the modal result stays 0, so the window is
    // not closed.
    options.FastForwardButtonClick();
    EXPECT_TRUE(Shown("You can Fast Forward when playing in the primaries, once you have secured your party's nomination."));
    EXPECT_EQ(options.ModalResult(), 0);
    // The first press of quit is answered no and leaves the result at 0; the second is answered
    // yes and gives 2.
    messages->answers = {false, true};
    options.quitButtonClick();
    EXPECT_EQ(options.ModalResult(), 0);
    options.quitButtonClick();
    EXPECT_EQ(options.ModalResult(), 2);
}
