/**
 * @file Every picture button of the main screen, clicked where the player clicks it: the campaign
 * screens open through the screen factory with what each is handed, the small commands show what
 * they report, and a shown button without a command at least says what it shows.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/entities/issue.h"
#include "data/entities/political_unit.h"
#include "main_window_fixture.h"

namespace {

/** Records every screen the main window asks its factory for, by name and with what it was handed. */
class TEveryScreenRecorder : public TScriptedScreens {
public:
    using TScriptedScreens::TScriptedScreens;
    // A null region becomes "none", so a test can tell a screen opened without a region from one
    // opened for a named region.
    std::string RegionName(const TPoliticalUnit* region) const
    {
        return region ? region->name : std::string("none");
    }
    void Note(const std::string& what) { opened.push_back(what); }

    TOptionsResult OpenOptions(QWidget*, TMainScreenState&, TScreenOpener&) override
    {
        Note("options");
        return orClosed;
    }
    void OpenTurnSummary(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("turn summary"); }
    void OpenSpin(QWidget*, TMainScreenState&, TScreenOpener&, int index) override
    {
        Note("spin " + std::to_string(index));
    }
    void OpenHighScores(QWidget*, TMainScreenState&, TScreenOpener&, const TNightResult*) override
    {
        Note("high scores");
    }
    TPlayersScreenResult OpenPlayersInfo(QWidget*, TMainScreenState&, TScreenOpener&) override
    {
        Note("players");
        return {};
    }
    // One opener serves two pages, and the flag picks the word recorded: for a region named X,
    // true gives "momentum X" and false gives "platform X".
    void OpenPlatform(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region, bool momentumPage) override
    {
        Note(std::string(momentumPage ? "momentum " : "platform ") + RegionName(region));
    }
    void OpenPolling(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("polling"); }
    void OpenResearch(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* root) override
    {
        Note("research " + RegionName(root));
    }
    void OpenThemes(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("themes"); }
    void OpenEndorsers(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        Note("endorsers " + RegionName(region));
    }
    void OpenCrusaders(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("crusaders"); }
    void OpenAdvertising(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        Note("advertising " + RegionName(region));
    }
    void OpenGraphs(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("graphs"); }
    void OpenPrediction(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("prediction"); }
    void OpenDebatePrep(QWidget*, TMainScreenState&, TScreenOpener&) override { Note("debate prep"); }
    // Records whether an issue was handed over, not which one; without an issue the entry is just
    // "spectrum " and the unit's name.
    void OpenSpectrum(QWidget*, TMainScreenState&, TScreenOpener&, TIssue* issue, TPoliticalUnit* unit) override
    {
        Note(std::string("spectrum ") + (issue ? "on an issue " : "") + RegionName(unit));
    }
    void OpenStrategy(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* listed) override
    {
        Note("strategy " + RegionName(listed));
    }
    void OpenRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*, TPoliticalUnit*,
                    const std::vector<TPoliticalUnit*>*) override
    {
        Note("region");
    }
    // Returns null, which stands for closing the picker without a choice.
    TPoliticalUnit* PickStrategyRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override
    {
        Note("pick a seat");
        return nullptr;
    }
    // The prompt's exact wording tells the two uses apart. Any other text is recorded as "pick a
    // player", so rewording the speech prompt makes the leaders panel test fail.
    TPlayer* PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string& prompt) override
    {
        Note(prompt == "Select a player to focus policy speech on:" ? "pick a speech target" : "pick a player");
        return nullptr;
    }
};

// Starts a one-player game argument of 1 with the recorder installed as the window's screen
// factory, so clicks on the real main window end as text entries in the recorder instead of
// screens.
class MainButtons : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the recorder is built on the main window it
        // provides.
        MainWindowTest::SetUp();
        auto recorder = std::make_unique<TEveryScreenRecorder>(*main);
        // The plain pointers are taken before ownership passes to the window. Both point at the
        // same recorder: this one gives the tests its own type, the other keeps the base fixture's
        // pointer on the factory in use.
        recorded = recorder.get();
        screens = recorder.get();
        main->UseScreens(std::move(recorder));
        // The recorder must already be in place here, since starting the game opens the turn
        // summary through the factory.
        StartGame(1);
        recorded->opened.clear();  // the first turn's summary
    }

    /** A left click in the middle of the button, as the mouse delivers it. */
    void Click(TMainButtonId id)
    {
        // The control supplies just the position; the events go to the main window, whose own hit
        // test must find the button. A button at Left 10 with Width 25 is clicked at x = 22.
        const TControl& button = main->Button(id).control;
        const QPointF at(button.Left + button.Width / 2, button.Top + button.Height / 2);
        // A click needs both halves in this order, and the held buttons are those left after each
        // event: left for the press, none for the release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, main->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(main.get(), &event);
        }
    }
    std::string Root() const { return main->session.game->root->name; }

    TEveryScreenRecorder* recorded = nullptr;
};

}  // namespace

TEST_F(MainButtons, EachStepButtonOpensItsScreenWithWhatItIsHanded)
{
    // The selected region is handed to the platform, momentum and endorsers screens; the research
    // screen always gets the nation; the ads screen gets the only seat of a one-seat region.
    TPoliticalUnit* region = main->session.game->root->GetSubUnit(0);
    // Stops the test here, because the lines below read the region's name and its seats.
    ASSERT_NE(region, nullptr);
    main->state.selectedRegion = region;
    const std::string selected = region->name;
    // A region with one seat is replaced by that seat, so the expected name is the seat's; with
    // several seats it stays the region's own name.
    const std::string ads = region->GetSubUnitCount() == 1 ? region->GetSubUnit(0)->name : selected;

    struct Case {
        TMainButtonId button;
        std::string opens;
    };
    // "strategy none" expects a null region even though one is selected, and "spin 0" expects
    // index 0.
    const Case cases[] = {
        {strategyButton, "strategy none"},        {adsButton, "advertising " + ads},
        {crusadersButton, "crusaders"},           {researchButton, "research " + Root()},
        {endorsersButton, "endorsers " + selected}, {spinButton, "spin 0"},
        {playersButton, "players"},               {themeButton, "themes"},
        {regionalMomentumButton, "momentum " + selected}, {platformButton, "platform " + selected},
        {recapButton, "turn summary"},            {pollingButton, "polling"},
        {optionsButton, "options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(main->Button(c.button).control.Name);
        recorded->opened.clear();
        // Selected afresh for each case, so that a selection changed by an earlier click cannot
        // alter what the next screen is handed.
        main->state.selectedRegion = region;
        Click(c.button);
        // Guards the front() below, which is undefined on an empty list. A failure here ends the
        // whole test, so later cases do not run.
        ASSERT_FALSE(recorded->opened.empty()) << "the click opened nothing";
        // Compares the first entry alone; a screen that opens another after it still passes.
        EXPECT_EQ(recorded->opened.front(), c.opens);
    }
}

TEST_F(MainButtons, TheLeadersPanelOpensItsScreensAndPicks)
{
    Click(LeaderActivityButton);
    ASSERT_TRUE(main->state.activityPanelShown);
    struct Case {
        TMainButtonId button;
        const char* opens;
    };
    const Case cases[] = {
        {DebatePrepButton, "debate prep"},
        {PolicySpeechButton, "pick a speech target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(main->Button(c.button).control.Name);
        // The panel is already up on the first pass, so the test relies on a further click leaving
        // the panel's buttons within reach.
        Click(LeaderActivityButton);
        // Cleared after the panel click, so that the entry read below comes from the button under
        // test.
        recorded->opened.clear();
        Click(c.button);
        ASSERT_FALSE(recorded->opened.empty()) << "the click opened nothing";
        EXPECT_EQ(recorded->opened.front(), c.opens);
    }
}

TEST_F(MainButtons, TheIconsAndHelpReportWhatTheySay)
{
    Click(cpIconButton);
    Click(moneyIconButton);
    Click(SeatSwingButton);
    // One list is expected per click, in click order; the size is asserted because the lines below
    // index into it.
    ASSERT_EQ(lists->shown.size(), 3u);
    EXPECT_EQ(lists->shown[0].title, "CP usage");
    EXPECT_EQ(lists->shown[1].title, "New campaign expenses:");
    // rfind with start 0 matches at the beginning or not at all, so this is a prefix check: the
    // title may go on after the colon. The first word comes from the game's settings.
    EXPECT_EQ(lists->shown[2].title.rfind(main->session.game->settings.seatWord + " Swing Info: ", 0), 0u)
        << lists->shown[2].title;
    Click(helpButton);
    EXPECT_EQ(web->opened.size(), 1u);
    // The message after << is evaluated just when the check fails, and then the list is not empty,
    // so front() is valid there.
    EXPECT_TRUE(recorded->opened.empty()) << recorded->opened.front();
}

TEST_F(MainButtons, EveryShownButtonHasACommandOrAHoverText)
{
    // The closed panel has to come first, as the click opens it and nothing in the loop closes it
    // again. The second pass covers the buttons as they stand with the panel open.
    for (const bool panelShown : {false, true}) {
        if (panelShown) Click(LeaderActivityButton);
        for (int id = 0; id < MainButtonCount; ++id) {
            const TControl& button = main->Button(id).control;
            if (button.ShowHint) continue;  // switched off: neither drawn nor hit
            SCOPED_TRACE(button.Name);
            // A button without a command carries a hover text only (the energy icon, the region flag).
            EXPECT_TRUE(button.OnClick || !button.Hint.empty()) << "a click that does nothing and says nothing";
        }
    }
}

TEST_F(MainButtons, TheGraphsAndPredictionToolWaitBehindTheirSwitches)
{
    // Neither has a button; with their switches off the keys open nothing, and the handlers that
    // stand ready open the real screens.
    for (const char key : {'g', 'p'}) {
        // Qt's letter keys are consecutive, so 'g' - 'a' = 6 turns Key_A into Key_G, and 'p' gives
        // 15 and Key_P. The event's text carries the lower-case letter as well.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key - 'a'), Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(main.get(), &press);
    }
    // The expectation follows the two switches: with both off nothing may have opened, and with
    // either on something must have.
    EXPECT_EQ(recorded->opened.empty(), !GraphsButtonReachable && !PredictionToolButtonReachable);
    // Drops whatever the keys opened, so the exact list below holds the two direct handler calls
    // alone, in the order they were made.
    recorded->opened.clear();
    main->graphsButtonClick();
    main->PredictionToolButtonClick();
    EXPECT_EQ(recorded->opened, (std::vector<std::string>{"graphs", "prediction"}));
}

TEST_F(MainButtons, WhatAScreenAsksOfTheWindowReachesTheFactory)
{
    // The screens open one another through the opener the window hands them: its factory.
    TScreenOpener& opener = main->Screens();
    TMainScreenState& state = main->state;
    TPoliticalUnit* root = main->session.game->root.get();
    struct Case {
        std::function<void()> ask;
        std::string opens;
    };
    // The calls capture the locals above by reference, which is sound because they run inside this
    // test. The platform pair differs in the page flag alone, and index 2 shows that the spin
    // index is passed through, not fixed at 0.
    const Case cases[] = {
        {[&] { opener.OpenPlatform(main.get(), state, opener, root, false); }, "platform " + Root()},
        {[&] { opener.OpenPlatform(main.get(), state, opener, root, true); }, "momentum " + Root()},
        {[&] { opener.OpenSpectrum(main.get(), state, opener, main->session.game->GetIssue(0), root); },
         "spectrum on an issue " + Root()},
        {[&] { opener.OpenPlayersInfo(main.get(), state, opener); }, "players"},
        {[&] { opener.OpenTurnSummary(main.get(), state, opener); }, "turn summary"},
        {[&] { opener.OpenSpin(main.get(), state, opener, 2); }, "spin 2"},
        {[&] { opener.OpenResearch(main.get(), state, opener, root); }, "research " + Root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        recorded->opened.clear();
        c.ask();
        // Compares the whole list, so a request that opened a second screen would fail; the click
        // test above looks at the first entry alone.
        EXPECT_EQ(recorded->opened, std::vector<std::string>{c.opens});
    }
}
