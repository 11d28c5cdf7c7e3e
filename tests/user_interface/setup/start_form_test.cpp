/** @file The start screen: the counter it leaves, its buttons and keys, the options' results. */
#include "helpers/edition.h"
#include "setup_fixture.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/setup/evolute_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/start_form.h"

namespace {

// Counts the calls and returns preset results at once, so a test can see which screen the start
// form asked for without operating a nested modal window.
class TScriptedOpener : public TNullScreenOpener {
public:
    // Counts the attempt whatever the result, so loads alone does not tell whether a game was
    // loaded.
    bool LoadSavedGame(QWidget*) override
    {
        ++loads;
        return loadResult;
    }
    void OpenHighScores(QWidget*, TMainScreenState&, TScreenOpener&, const TNightResult*) override { ++highScores; }
    TOptionsResult OpenOptions(QWidget*, TMainScreenState&, TScreenOpener&) override { return optionsResult; }
    void OpenHelp(const std::string&) override { ++helps; }
    // Leaves the passed form unshown; selectionChosen decides whether the start screen sees a
    // finished or an abandoned selection.
    TSelectionResult OpenScenarioSelection(TselectScenarioForm&) override
    {
        ++selections;
        return selectionChosen ? TSelectionResult::Chosen : TSelectionResult::WentBack;
    }
    // With these defaults a load fails, the options close without a choice and a selection goes
    // back, so a test has to ask for any other outcome.
    bool loadResult = false;
    TOptionsResult optionsResult = orClosed;
    bool selectionChosen = false;
    int loads = 0, highScores = 0, helps = 0, selections = 0;
};

class StartScreenTest : public SetupTest {
protected:
    // Lies inside the fixture's temporary documents folder, so the first form a test shows finds
    // no counter there.
    std::string CounterFile() const
    {
        return documents / (std::string(edition::TitleDashed) + "/quotation_number.kzv");
    }
    TMainScreenState state;
    TScriptedOpener opener;
};

}  // namespace

// The second form reads the number the first one left, so the order of the two Show calls matters:
// 0 is shown and 1 stored, then 1 is shown. This needs at least two quotations in the program's
// own text.
TEST_F(StartScreenTest, ShowingChoosesAQuotationAndLeavesTheNextNumber)
{
    TstartForm form(nullptr, state, opener);
    form.Show();
    EXPECT_FALSE(form.Quotation().lines.empty());
    EXPECT_EQ(form.Quotation().number, 0);
    EXPECT_EQ(ReadFileBytes(CounterFile()).value_or(""), "1\n");
    EXPECT_TRUE(form.Scrolling());
    EXPECT_EQ(form.LabelAt(TstartForm::versionLabel).Caption(),
              std::string(edition::TitleDashed) + " - Version " + edition::ProgramVersion);
    // The label's right edge sits 40 pixels inside a width of 800, however long the version text
    // is: a label 200 wide would have Left at 560.
    EXPECT_EQ(form.LabelAt(TstartForm::versionLabel).Left, 800 - form.LabelAt(TstartForm::versionLabel).Width - 40);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.back().fileName, "sounds/drum_roll_heavy.wav");
    EXPECT_TRUE(sounds->played.back().looping);  // until the next sound replaces it
    TstartForm next(nullptr, state, opener);
    next.Show();
    EXPECT_EQ(next.Quotation().number, 1);
}

TEST_F(StartScreenTest, TheQuotationRisesIntoTheStripInWhite)
{
    TstartForm form(nullptr, state, opener);
    form.Show();
    // Copied after Show and before the first tick, as the reference for the strip without text.
    const TBitmap before = form.Strip();
    // Calling the timer's handler directly advances the text tick by tick without waiting for real
    // time.
    for (int tick = 0; tick < 36; ++tick) form.scrollingTextTimerTimer();
    int white = 0;
    for (int y = 0; y < form.Strip().Height(); ++y) {
        for (int x = 0; x < form.Strip().Width(); ++x) white += form.Strip().Pixel(x, y) == clWhite ? 1 : 0;
    }
    // A low bound, so the check does not depend on the exact glyphs of a font.
    EXPECT_GT(white, 20);
    // Once the quotation has left at the top the timer stops and the strip is the picture again.
    for (int tick = 0; tick < 1000 && form.Scrolling(); ++tick) form.scrollingTextTimerTimer();
    // If the scroll did not end, the cap of 1000 ticks would leave the loop and this line would
    // fail, instead of the test hanging.
    EXPECT_FALSE(form.Scrolling());
    EXPECT_EQ(form.Strip().Image(), before.Image());
}

TEST_F(StartScreenTest, NewGameAndItsKeysEndTheScreenOnlyWhenTheSelectionDid)
{
    TstartForm form(nullptr, state, opener);
    form.Show();
    // selectionChosen is still false, so the space opens a selection that goes back: it is
    // counted, but the modal result stays 0 and the text keeps scrolling.
    form.KeyPress(' ');
    EXPECT_EQ(opener.selections, 1);
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_TRUE(form.Scrolling());
    form.KeyPress('E');
    form.KeyPress('x');
    // Still 1, so neither E nor x opens a selection.
    EXPECT_EQ(opener.selections, 1);
    opener.selectionChosen = true;
    form.newGameButtonClick();
    EXPECT_EQ(form.ModalResult(), 1);
}

TEST_F(StartScreenTest, OptionsResultsActAsTheirButtons)
{
    // loads is the scripted answer of LoadSavedGame; the numbers after it are what the form and
    // the opener must show afterwards.
    struct Case {
        TOptionsResult options;
        bool loads;
        int result, selections, highScores, helps;
    };
    // orNewGame ends with 0 despite one selection, because the scripted selection goes back by
    // default. orLoadGame ends the screen with 4 only if the load succeeds. orClosed and
    // orFastForward set loads to true, so a load started by mistake could not pass as a failed
    // one.
    const Case cases[] = {
        {orClosed, true, 0, 0, 0, 0},       {orQuit, false, 2, 0, 0, 0},      {orNewGame, false, 0, 1, 0, 0},
        {orLoadGame, true, 4, 0, 0, 0},     {orLoadGame, false, 0, 0, 0, 0},  {orHelp, false, 0, 0, 0, 1},
        {orHighScores, false, 0, 0, 1, 0},  {orFastForward, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // A new opener for each row keeps the counts from adding up across rows.
        TScriptedOpener scripted;
        scripted.optionsResult = c.options;
        scripted.loadResult = c.loads;
        TstartForm form(nullptr, state, scripted);
        form.optionsButtonClick();
        EXPECT_EQ(form.ModalResult(), c.result);
        EXPECT_EQ(scripted.selections, c.selections);
        EXPECT_EQ(scripted.highScores, c.highScores);
        EXPECT_EQ(scripted.helps, c.helps);
    }
}

TEST_F(StartScreenTest, UpdatesAndContactAskFirstAndOpenTheirPages)
{
    TstartForm form(nullptr, state, opener);
    // The first click on the update button is refused and opens no page; the second is accepted.
    messages->answers = {false, true};
    form.UpdateButtonClick();
    EXPECT_TRUE(web->opened.empty());
    form.UpdateButtonClick();
    form.ContactImageClick();
    EXPECT_EQ(web->opened, (std::vector<std::string>{ProgramPageAddress(edition::UpdatesPage), ProgramPageAddress(edition::ContactPage)}));
    ASSERT_GE(messages->messages.size(), 4U);
    // rfind with start 0 can match only at the beginning, so this checks a prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(messages->messages[0].text.rfind("You will now go to the Larkfield updates page", 0), 0U);
    EXPECT_EQ(messages->messages[2].text,
              std::string("Make sure to close ") + edition::TitleDashed + " before installing a new version.");
}

// Rounds run while a counter from 0 is below the typed count, so 2.5 gives three: 110, 121, 133.1.
// Counts of 0 and -3 give none and leave 100, and a population that is not a number leaves the
// result blank.
TEST(Evolute, CompoundsOncePerIterationBelowTheCount)
{
    struct Case {
        const char *population, *rate, *iterations, *shown;
    };
    const Case cases[] = {
        {"100", "10", "2", "Final population: 121"},   {"100", "-100", "1", "Final population: 0"},
        {"100", "10", "0", "Final population: 100"},   {"100", "10", "2.5", "Final population: 133.1"},
        {"100", "10", "-3", "Final population: 100"},  {"abc", "10", "2", "Final population:"},
    };
    for (const Case& c : cases) {
        TEvoluteForm form(nullptr);
        form.StartingPopulationMaskEdit->SetText(c.population);
        form.PercChangePerIterationMaskEdit->SetText(c.rate);
        form.IterationsMaskEdit->SetText(c.iterations);
        form.EvolveButtonClick();
        EXPECT_EQ(form.FinalPopulationText(), c.shown) << c.population << " " << c.rate << " " << c.iterations;
    }
}
