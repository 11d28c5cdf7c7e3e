/** @file The results windows: the banner, the winner's ladder, election night's timers, close and hand-over. */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/election_night.h"
#include "engine/score_rating.h"
#include "helpers/user_folders.h"
#include "kit_fixture.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "user_interface/kit/colour_contrast.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/results/banner.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/highscores_form.h"
#include "user_interface/results/winner_form.h"

namespace {

TEST(BannerTest, TextsEnterOneAfterAnotherAndMoveAPixelAStep)
{
    // A strip 200 pixels wide and 25 high; the first colour is the background, as the pixel check
    // at the end shows.
    TBanner banner(200, 25, 0x800000, 0x00FFFF);
    banner.AddText("WELCOME");
    banner.AddText("SECOND");
    // Three one-space texts stand before the two added here, so WELCOME is text 3 and SECOND is
    // text 4.
    ASSERT_EQ(banner.Texts().size(), 5u);
    // AddText puts " ... " behind each text, which keeps neighbours apart on the strip.
    EXPECT_EQ(banner.Texts()[3], "WELCOME ... ");
    int steps = 0;
    // Each leading one-space text has to come fully into the strip before the next one starts.
    while (banner.LastActive() < 3 && steps < 1000) {
        banner.Step();
        ++steps;
    }
    // A text needs about as many steps as it is wide, since it moves one pixel a step. The bounds
    // allow up to two extra steps for each of the three leading texts.
    EXPECT_GT(steps, 3 * banner.TextWidth(0));
    EXPECT_LE(steps, 3 * (banner.TextWidth(0) + 2));
    // A right end of at most 200 means that the text lies wholly inside the strip.
    for (int k = 0; k < 3; ++k) EXPECT_LE(banner.Position(k) + banner.TextWidth(k), 200);
    const int entering = banner.Position(3);
    // A text starts with its left edge on the last pixel column, 200 - 1 = 199, and is at 198 one
    // step later.
    EXPECT_EQ(entering, 199);
    banner.Step();
    EXPECT_EQ(banner.Position(3), entering - 1);
    // The second text waits until the welcome has come fully in, so they never overlap.
    while (banner.LastActive() < 4 && steps < 5000) {
        banner.Step();
        ++steps;
    }
    // At the moment SECOND starts, its left edge must not lie before the right end of WELCOME.
    EXPECT_GE(banner.Position(4), banner.Position(3) + banner.TextWidth(3));
    // With nothing more queued, the last text leaves and the strip shows only the background.
    for (int k = 0; k < 2000; ++k) banner.Step();
    const TBitmap& strip = banner.Strip();
    // Row 12 is the middle of the 25 rows, and every seventh column is a close enough sample to
    // meet any text still standing there.
    for (int x = 0; x < strip.Width(); x += 7) EXPECT_EQ(strip.Pixel(x, 12), TColor(0x800000)) << x;
}

class ResultsWindowsTest : public KitTest {
protected:
    // The base fixture goes first and is torn down last. The world is set up so that Ann beats Bob
    // by 500 votes to 300 in all three seats; the texts, the seat count and the governing result
    // in the tests below rest on that.
    void SetUp() override
    {
        KitTest::SetUp();
        SetProgramFolder(HUSTINGS_PROGRAM_DIR);
        // Points the documents folder at a temporary one, so the tests do not work in the real
        // user's files.
        SetDocumentsFolder(documents.Path());
        // The first name is the title of the head of government, which returns in "the next
        // Premier of Nation" and in the election call.
        world.game.settings.politicalNames = {"Premier", "the Assembly", "Council", ""};
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            unit->description->pollCloseTime = 1900;
        // N2 closes later than the other units, so the night does not begin with all seats
        // counting at once.
        world.n2->description->pollCloseTime = 2000;
        state.game = &world.game;
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
            TPercentages& figures = *TTestWorld::General(leaf)->seats->figures;
            figures.AddVotes(500, world.ann, vcCommitted, true, 0, false);
            figures.AddVotes(300, world.bob, vcCommitted, true, 0, false);
            // The votes are added as raw figures first; the derived numbers are brought up to date
            // once both candidates are in.
            figures.Recompute(TFiguresMode::Plain);
        }
    }
    void TearDown() override
    {
        // Both overrides are lifted before the base fixture ends, while the temporary folder still
        // exists.
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
        KitTest::TearDown();
    }

    TTempFolder documents;
    TTestWorld world;
    /** The night's record and an opener that shows no player's result. */
    TMainScreenState state;
    TNullScreenOpener opener;
};

TEST_F(ResultsWindowsTest, TheWinnerSaysWhatTheResultMeans)
{
    struct Case {
        bool governs, female;
        const char *title, *line1, *line2;
    };
    // The three cases share one score of 112 and expect the top rating each time, so the rating
    // follows the score and not the office won. Without a place in government the title and the
    // second line are empty.
    const Case cases[] = {
        {true, true, "Victory!", "Ann Able, you are the next Premier of Nation.", "Rule well, Ms. Premier."},
        {true, false, "Victory!", "Ann Able, you are the next Premier of Nation.", "Rule well, Mr. Premier."},
        {false, true, "", "Ann Able, your party will not be a part of the next government.", ""},
    };
    for (const Case& c : cases) {
        TwinnerForm winner(nullptr, world.game, "");
        winner.setResult(112, c.female, "Ann Able", 3, 60, c.governs);
        winner.Show();
        EXPECT_EQ(winner.Title, c.title);
        EXPECT_EQ(winner.Line1(), c.line1);
        EXPECT_EQ(winner.Line2(), c.line2);
        EXPECT_EQ(winner.RatingIndex(), 0);
        EXPECT_TRUE(winner.RatingShown(0));
    }
    TwinnerForm poor(nullptr, world.game, "");
    poor.setResult(3, false, "Bob Baker", 0, 10, false);
    // Ratings run from 0, the best, downwards, and the ladder shows the earned word and those
    // below it. A score of 3 earns rating 11, so word 10 just above it stays hidden.
    EXPECT_TRUE(poor.RatingShown(11));
    EXPECT_FALSE(poor.RatingShown(10));
    poor.Image2Click();  // the close picture ends the window as the done picture does
    EXPECT_EQ(poor.ModalResult(), 1);
}

TEST_F(ResultsWindowsTest, EveryRatingWordOnTheLadderReadsOnItsRow)
{
    TwinnerForm winner(nullptr, world.game, "");
    winner.setResult(62, false, "Ann Able", 3, 60, true);  // "the Great": seven words shown
    winner.Show();
    // The same picture that the window draws, loaded again without words. Comparing the two pixel
    // by pixel finds the words.
    const TBitmap ladder = LoadPictureOrBlank(ProgramFilePath("graphics/general/english/winner/ladder.bmp"),
                                              TwinnerForm::LadderWidth, TwinnerForm::LadderHeight);
    const TBitmap& back = winner.BackBuffer();
    // Starts one below the earned rating; the earned word's own row is not measured here.
    for (int k = winner.RatingIndex() + 1; k < TwinnerForm::RatingCount; ++k) {
        // The word is what the window drew over the plain ladder, in one colour, on that row.
        const int top = 2 + k * TwinnerForm::LadderRowHeight;
        long red = 0, green = 0, blue = 0, count = 0;
        TColor word = clNone;
        int wordPixels = 0;
        for (int y = top; y < top + TwinnerForm::LadderRowHeight - 4; ++y)
            for (int x = 0; x < TwinnerForm::LadderWidth; ++x) {
                const TColor plain = ladder.Pixel(x, y);
                const TColor drawn = back.Pixel(TwinnerForm::LadderLeft + x, TwinnerForm::LadderTop + y);
                // The average is taken from the plain ladder over the whole row, including the
                // pixels that the word covers, so the word's own colour does not affect it.
                red += RedOf(plain), green += GreenOf(plain), blue += BlueOf(plain), ++count;
                if (drawn == plain) continue;
                // The first differing pixel sets the word's colour and all later ones must equal
                // it. A smoothed edge, with its mixed colours, would fail here.
                EXPECT_TRUE(word == clNone || word == drawn) << k;
                word = drawn;
                ++wordPixels;
            }
        // Guards the contrast check: if nothing was drawn, `word` would still be clNone and the
        // ratio would say nothing.
        ASSERT_GT(wordPixels, 20) << k;
        const TColor row = RGBColour(int(red / count), int(green / count), int(blue / count));
        EXPECT_GE(ContrastRatio(word, row), ReadableContrast) << GetScoreRatingTitle(k, true);
    }
}

TEST_F(ResultsWindowsTest, PauseAndFastForwardSetTheTimers)
{
    TelectionForm night(nullptr, state, opener, TBitmap(501, 381, clWhite));
    night.InitElectionNight();
    // The button is held as a pointer to a member function, so one loop can run the whole sequence
    // on the same window. Each row lists the state expected after its click.
    struct Step {
        void (TelectionForm::*click)();
        int count, banner;
        bool counting;
    };
    // Normal counting runs at 200, fast at 15, and a pause sets both intervals to 0. The banner
    // keeps its 20 in either speed. A pause taken during fast forward resumes at 200 and not at
    // 15, so pausing also drops the fast mode; a second click on fast forward drops it as well.
    const Step steps[] = {
        {&TelectionForm::PauseImageClick, 0, 0, false},
        {&TelectionForm::PauseImageClick, 200, 20, true},
        {&TelectionForm::PauseImageClick, 0, 0, false},
        {&TelectionForm::FastForwardButtonClick, 15, 20, true},  // fast forward resumes a pause
        {&TelectionForm::PauseImageClick, 0, 0, false},
        {&TelectionForm::PauseImageClick, 200, 20, true},  // and a pause ends it
        {&TelectionForm::FastForwardButtonClick, 15, 20, true},
        {&TelectionForm::FastForwardButtonClick, 200, 20, true},
    };
    int k = 0;
    for (const Step& step : steps) {
        (night.*step.click)();
        EXPECT_EQ(night.graphicalTimer.Interval(), step.count) << "step " << k;
        EXPECT_EQ(night.BannerTimer.Interval(), step.banner) << "step " << k;
        EXPECT_EQ(night.graphicalTimer.Enabled(), step.counting) << "step " << k;
        ++k;
    }
    // After the night only the banner is left running, and Pause still stops and restarts it.
    night.RunCountToEnd();
    ASSERT_TRUE(night.BannerTimer.Enabled());
    // The values are those expected after each click: the first stops the banner, the second
    // starts it again. The count timer must stay off both times, since there is nothing left to
    // count.
    for (const bool running : {false, true}) {
        night.PauseImageClick();
        EXPECT_EQ(night.BannerTimer.Enabled(), running);
        EXPECT_EQ(night.BannerTimer.Interval(), running ? 20 : 0);
        EXPECT_FALSE(night.graphicalTimer.Enabled());
    }
}

TEST_F(ResultsWindowsTest, TheCallMessagesNoticeStandsUnderTheMapAboveTheNight)
{
    TelectionForm night(nullptr, state, opener, TBitmap(501, 381, clWhite));
    // The window is moved away from the corner so that the expected places below prove that its
    // own position is added in.
    night.move(100, 50);
    night.InitElectionNight();
    EXPECT_TRUE(night.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The button is a switch: the first click turns the messages on and the second turns them off,
    // each with its own notice.
    night.DisplayCallMessagesButtonClick();
    night.DisplayCallMessagesButtonClick();
    ASSERT_EQ(messages->messages.size(), 2u);
    EXPECT_EQ(messages->messages[0].text, "Messages will now be displayed when a region is called.");
    EXPECT_EQ(messages->messages[1].text, "Messages will no longer be displayed when a region is called.");
    // 8 pixels below the map (bottom 421); centred between the second party panel (right 353) and
    // 20 pixels inside the right edge (780), for a message window 346 wide.
    ASSERT_EQ(messages->placements.size(), 2u);
    for (const TMessagePlacement& at : messages->placements) {
        // The middle between 353 and 780 is 1133 / 2 = 566, and half of the message's 346 is 173,
        // so the left edge lies at 100 + 566 - 173 = 493. The top is 50 + 421 + 8 = 479.
        EXPECT_EQ(at.left, 100 + 566 - 173);
        EXPECT_EQ(at.top, 50 + 429);
        // The night itself stays on top of other windows, so a notice without the same flag could
        // vanish behind it.
        EXPECT_TRUE(at.onTop);
    }
    // Showing the notices must not leave the count stopped; it runs on at its normal speed.
    EXPECT_EQ(night.graphicalTimer.Interval(), 200);
    EXPECT_TRUE(night.graphicalTimer.Enabled());
}

TEST_F(ResultsWindowsTest, ClosingDuringTheCountAsksAndNoGoesOnAsBefore)
{
    TelectionForm night(nullptr, state, opener, TBitmap(501, 381, clWhite));
    night.InitElectionNight();
    // Fast forward makes the check after No sharper: the interval must return to 15, the speed in
    // use, and not merely to the default of 200.
    night.FastForwardButtonClick();
    messages->answers = {false};
    night.continueImageClick();
    ASSERT_FALSE(messages->messages.empty());
    EXPECT_EQ(messages->messages.back().text,
              "Are you sure that you wish to exit election night before finishing (results will be discarded)?");
    EXPECT_EQ(night.graphicalTimer.Interval(), 15);
    EXPECT_TRUE(night.graphicalTimer.Enabled());
    // Zero means that the window has not been ended; it becomes 1 after the Yes below.
    EXPECT_EQ(night.ModalResult(), 0);
    messages->answers = {true};
    std::vector<TNightResult> handed;
    // Set before the second click so that a result handed over by mistake would be caught. Leaving
    // early discards the night, so the list has to stay empty.
    night.FinishElectionNight = [&](const TNightResult& result) { handed.push_back(result); };
    night.continueImageClick();
    EXPECT_EQ(night.ModalResult(), 1);
    EXPECT_TRUE(handed.empty());
}

TEST_F(ResultsWindowsTest, TheNightCallsSettlesAndHandsOverTheGoverningHuman)
{
    // The scoring functions are shared by the whole program. They are replaced by fixed answers,
    // so the score is 48 whatever the world holds, and are put back before the first ASSERT below,
    // which would leave the test early.
    TNightScoring saved = NightScoring();
    NightScoring().goalReached = [](TGameXml&, TPlayer&, const TGovernment&) { return false; };
    NightScoring().score = [](TGameXml&, TPlayer&, const TGovernment&) { return 48.0; };
    TelectionForm night(nullptr, state, opener, TBitmap(501, 381, clWhite));
    // The whole list of texts is compared later, so what was recorded before the night starts has
    // to go.
    messages->messages.clear();
    night.InitElectionNight();
    night.RunCountToEnd();
    EXPECT_FALSE(night.graphicalTimer.Enabled());
    std::vector<std::string> texts;
    for (const TRecordedMessage& message : messages->messages) texts.push_back(message.text);
    const std::vector<std::string> expected{"We are going to call the election ...", "ABLE IS THE NEXT PREMIER OF NATION!",
                                            "Election night is now over. Click the close button to quit."};
    // Compares the order too: the notice, the call of the election, then the end of the night.
    EXPECT_EQ(texts, expected);
    EXPECT_NE(night.Banner().Texts().back().find("ABLE IS THE NEXT PREMIER"), std::string::npos);
    std::vector<TNightResult> handed;
    // Takes the place of opening the result windows, so the test receives the finished result
    // directly.
    night.FinishElectionNight = [&](const TNightResult& result) { handed.push_back(result); };
    night.continueImageClick();
    NightScoring() = saved;
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].name, "Ann Able");
    // Ann leads in all of N1, N2 and South, which makes three seats.
    EXPECT_EQ(handed[0].seats, 3);
    EXPECT_EQ(handed[0].score, 48);
    EXPECT_TRUE(handed[0].governs);
    EXPECT_EQ(night.ModalResult(), 1);
}

TEST_F(ResultsWindowsTest, EachResultOpensTheWinnerThenTheHighScoresThroughTheOpenerOverTheNight)
{
    // Notes what would have been opened and over which window. Unlike the test above, this one
    // leaves FinishElectionNight alone, so the result takes the night's own route through the
    // opener.
    struct TResultsOpener : TNullScreenOpener {
        std::vector<std::string> opened;
        std::vector<QWidget*> owners;
        void OpenWinner(QWidget* owner, TMainScreenState&, TScreenOpener&, const TNightResult& result) override
        {
            opened.push_back("winner " + result.name + " " + std::to_string(result.score));
            owners.push_back(owner);
        }
        void OpenHighScores(QWidget* owner, TMainScreenState&, TScreenOpener&, const TNightResult* entry) override
        {
            // A null entry means that the table is opened just to be looked at, with no new score
            // to mark.
            opened.push_back("high scores " + (entry ? entry->name : std::string("without an entry")));
            owners.push_back(owner);
        }
    } results;
    TNightScoring saved = NightScoring();
    NightScoring().goalReached = [](TGameXml&, TPlayer&, const TGovernment&) { return false; };
    NightScoring().score = [](TGameXml&, TPlayer&, const TGovernment&) { return 48.0; };
    TelectionForm night(nullptr, state, results, TBitmap(501, 381, clWhite));
    night.InitElectionNight();
    night.RunCountToEnd();
    night.continueImageClick();
    NightScoring() = saved;
    // The order matters: the winner's window comes first, and the same result then goes to the
    // high scores.
    EXPECT_EQ(results.opened, (std::vector<std::string>{"winner Ann Able 48", "high scores Ann Able"}));
    // Both windows get the night as their owner, so it is still there beneath them when they open.
    EXPECT_EQ(results.owners, (std::vector<QWidget*>{&night, &night}));
    EXPECT_EQ(night.ModalResult(), 1);
}

TEST_F(ResultsWindowsTest, MapClicksSelectARegionItsFirstSeatOrTheNation)
{
    // Two bordered halves: North on the left, South on the right.
    TBitmap map(501, 381, clWhite);
    // A black line down column 250 splits the white map in two. North's outline point at x = 100
    // lies on its left and South's at x = 400 on its right, which ties each half to its region.
    for (int y = 0; y < 381; ++y) map.SetPixel(250, y, clBlack);
    world.north->description->outline = {{100, 100}, {-1, -1}};
    world.south->description->outline = {{400, 100}};
    TelectionForm night(nullptr, state, opener, map);
    night.InitElectionNight();
    struct Click {
        int x, y;
        TPoliticalUnit* selected;
    };
    // The clicks run in this order on one window, as the result depends on the selection before.
    // The first in the left half selects North, and the second, with North already selected, goes
    // to its first seat, N1. Column 250 is the border and selects the nation, after which a click
    // on the left gives North again.
    const Click clicks[] = {
        {50, 50, world.north}, {60, 300, world.n1}, {450, 20, world.south}, {250, 40, world.root}, {10, 10, world.north},
    };
    for (const Click& click : clicks) {
        night.MapImageMouseUp(click.x, click.y);
        EXPECT_EQ(night.SelectedUnit(), click.selected) << click.x << "," << click.y;
    }
    night.MapImageMouseUp(10, 10);
    ASSERT_EQ(night.SelectedUnit(), world.n1);
    // The buttons walk round the seats of the same region. North has two, so Next goes from N1 to
    // N2 and back to N1, and Previous then wraps to N2.
    night.NextCandidateTableButtonClick();
    EXPECT_EQ(night.SelectedUnit(), world.n2);
    night.NextCandidateTableButtonClick();
    EXPECT_EQ(night.SelectedUnit(), world.n1);
    night.PreviousCandidateTableButtonClick();
    EXPECT_EQ(night.SelectedUnit(), world.n2);
}

TEST_F(ResultsWindowsTest, TheHighScoreWindowShowsTheTenBestAndClears)
{
    ThighscoresForm table(nullptr, documents / "scores.xml", ProgramFilePath("no-such-table.xml"));
    table.LoadHighScores();
    // Eleven scores in mixed order for ten places: the rows must come out sorted with 100 first,
    // and the 5 drops out, leaving 10 as the last.
    for (int score : {30, 90, 10, 70, 50, 20, 80, 40, 60, 100, 5}) table.AddHighScore(score, "P", 75, 50, 40, "");
    table.FillTable();
    ASSERT_EQ(table.Rows().size(), 10u);
    EXPECT_EQ(table.Rows().front().score, 100);
    EXPECT_EQ(table.Rows().back().score, 10);
    // Clearing asks first, and this answers Yes.
    messages->answers = {true};
    table.ClearButtonClick();
    EXPECT_TRUE(table.Rows().empty());
}

TEST_F(ResultsWindowsTest, TheHighScoreWindowShowsTheWholeEntriesOfADamagedFileAndTheNewScore)
{
    const std::string path = documents / "scores.xml";
    {
        // The block ends the table's life before its file is read and cut below.
        THighScoreTable table(path, "");
        table.LoadHistoricalHighScores(false);
        for (int score : {90, 70, 50}) table.AddHighScore(score, "P" + std::to_string(score), 75, 50, 40, "");
    }
    // Cut short inside the third entry, as a full disk might leave it.
    const std::string whole = ReadFileBytes(path).value_or("");
    // Cuts the text right before the third name, so the entries for 90 and 70 stay whole and the
    // one for 50 is lost.
    const std::string damaged = whole.substr(0, whole.find("P50"));
    ASSERT_TRUE(WriteFileAtomic(path, damaged));
    // Election night adds the score, then the window shows the table.
    ThighscoresForm table(nullptr, path, ProgramFilePath("no-such-table.xml"));
    messages->messages.clear();
    // The score is added before the table is loaded for display, so adding must itself cope with
    // the damaged file and keep its whole entries.
    table.AddHighScore(60, "New", 75, 50, 40, "");
    table.LoadHighScores();
    table.FillTable();
    std::vector<std::string> shown;
    for (const THighScoreEntry& row : table.Rows()) shown.push_back(row.name);
    // The new 60 takes its place behind 70, and P50 is gone with the cut part.
    EXPECT_EQ(shown, (std::vector<std::string>{"P90", "P70", "New"}));
    ASSERT_EQ(messages->messages.size(), 2u) << "told once, not on every look";
    // The second message names the copy that was set aside, so the player can find it.
    EXPECT_NE(messages->messages[1].text.find(documents / "scores-damaged-1.xml"), std::string::npos);
    // The copy must hold the damaged bytes unchanged, as the table's own file has since moved on.
    EXPECT_EQ(ReadFileBytes(documents / "scores-damaged-1.xml").value_or(""), damaged);
}

TEST_F(ResultsWindowsTest, AHighScorePortraitIsReadOnlyInsideThePictureFolders)
{
    ThighscoresForm table(nullptr, documents / "scores.xml", ProgramFilePath("no-such-table.xml"));
    // The program folder has a picture beside it, where a name that climbs out would reach.
    TTempFolder root;
    const std::string program = root.MakeDir("program");
    // The folder exists so that "a/../../x.bmp" really leads to the picture beside the program
    // folder.
    root.MakeDir("program/a");
    root.MakeDir("program/graphics/portraits");
    const std::string userScenarios = GetUserScenariosFolder();
    ASSERT_FALSE(userScenarios.empty());
    const std::string userPortrait = userScenarios + "/Mine/party_images/candidates/u.bmp";
    TTempFolder elsewhere;
    // Every file here exists, is red and has the size of a portrait, including the two outside the
    // picture folders. A blank for those therefore means that the path was refused and not that
    // the file was missing.
    for (const std::string& file : {program + "/plain.bmp", program + "/graphics/portraits/p.bmp", root / "x.bmp",
                                    elsewhere / "x.bmp", userPortrait}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(TBitmap(ThighscoresForm::PortraitWidth, ThighscoresForm::PortraitHeight, clRed).SaveToFile(file));
    }
    SetProgramFolder(program);
    // The outcome is read from one pixel: red for the portrait, white for a refused path, and the
    // plain background for a picture that is missing inside an allowed folder.
    enum class TShown { Portrait, Blank, Nothing };
    struct Case {
        const char* name;
        std::string portrait;
        TShown shown;
    };
    const Case cases[] = {
        {"a plain name", "plain.bmp", TShown::Portrait},
        {"a name in a sub-folder", "graphics/portraits/p.bmp", TShown::Portrait},
        {"another case, with the other separator", "Graphics\\PORTRAITS\\p.bmp", TShown::Portrait},
        {"a whole path into the program folder", program + "/graphics/portraits/p.bmp", TShown::Portrait},
        {"a whole path into the user's scenarios", userPortrait, TShown::Portrait},
        {"a missing picture inside", "graphics/portraits/none.bmp", TShown::Nothing},
        {"a whole path elsewhere", elsewhere / "x.bmp", TShown::Blank},
        {"climbing out", "../x.bmp", TShown::Blank},
        {"climbing out through a sub-folder", "a/../../x.bmp", TShown::Blank},
        {"a whole path into the program folder that climbs out", program + "/a/../../x.bmp", TShown::Blank},
    };
    // Adds one entry with the given portrait, redraws the window and returns the pixel in the
    // middle of the first row's portrait.
    auto middle = [&](const std::string& portrait) {
        table.Table().LoadHistoricalHighScores(false);
        table.Table().AddHighScore(50, "P", 75, 50, 40, portrait);
        table.FillTable();
        table.DrawBackBuffer();
        return table.BackBuffer().Pixel(ThighscoresForm::PortraitLeft + ThighscoresForm::PortraitWidth / 2,
                                        ThighscoresForm::FirstRowTop + ThighscoresForm::PortraitHeight / 2);
    };
    // An entry without a portrait gives the background colour for comparison. It must differ from
    // red and white, or the three outcomes could not be told apart.
    const TColor none = middle("");
    ASSERT_NE(none, clRed);
    ASSERT_NE(none, clWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TColor expected = c.shown == TShown::Portrait ? clRed : c.shown == TShown::Blank ? clWhite : none;
        EXPECT_EQ(middle(c.portrait), expected) << c.portrait;
    }
}

TEST_F(ResultsWindowsTest, TheHighScoreButtonsLeaveEveryRowClear)
{
    ThighscoresForm table(nullptr, documents / "scores.xml", ProgramFilePath("no-such-table.xml"));
    // One rectangle round all the rows, as wide as the window, from the top of the first row down
    // through RowsShown rows of RowSpacing pixels.
    const TRect rows{0, ThighscoresForm::FirstRowTop, table.ClientWidth(),
                     ThighscoresForm::FirstRowTop + THighScoreTable::RowsShown * ThighscoresForm::RowSpacing};
    // Counted so that the test cannot pass by finding no button, as it would if one of the two
    // names changed.
    int buttons = 0;
    for (const TControl* control : table.AllControls()) {
        if (control->Name != "ClearButton" && control->Name != "HistoricalButton") continue;
        ++buttons;
        const TRect place = control->BoundsRect();
        // As the rows fill the whole width, a button is clear of them only if it lies wholly above
        // or wholly below.
        EXPECT_TRUE(place.Bottom <= rows.Top || place.Top >= rows.Bottom) << control->Name << " covers a row";
        EXPECT_TRUE(place.Left >= 0 && place.Right <= table.ClientWidth() && place.Top >= 0 &&
                    place.Bottom <= table.ClientHeight())
            << control->Name;
        // The buttons' pictures leave their key colour out, as every screen's buttons do.
        table.DrawBackBuffer();
        int keyed = 0;
        // Each pixel still in the key colour adds 1, so a single one that was drawn instead of
        // left out fails the check.
        for (int y = place.Top; y < place.Bottom; ++y)
            for (int x = place.Left; x < place.Right; ++x) keyed += table.BackBuffer().Pixel(x, y) == clFuchsia;
        EXPECT_EQ(keyed, 0) << control->Name;
    }
    EXPECT_EQ(buttons, 2);
}

}  // namespace
