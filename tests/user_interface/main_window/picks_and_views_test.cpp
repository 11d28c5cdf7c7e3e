/** @file The pick dialogs, the views (switched, loaded, and at a new game), the queued messages and the help key. */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "helpers/edition.h"
#include "helpers/number_helpers.h"
#include "helpers/user_folders.h"
#include "main_window_fixture.h"
#include "platform/ui/form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/options_result.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/main_window/main_screen.h"

namespace {

// Starts a game for one person before each test and keeps shortcuts to the game and to the player
// whose turn it is.
class PicksAndViewsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because it prepares the main window that StartGame
        // uses; the pointers can be taken only once the game exists.
        MainWindowTest::SetUp();
        StartGame(1);
        game = main->session.game.get();
        player = game->currentPlayer;
    }
    /** The issues the pick dialog may offer, in the game's order. */
    std::vector<TIssue*> OfferableIssues() const
    {
        std::vector<TIssue*> issues;
        for (const auto& issue : game->issues)
            if (!issue->localIssue) issues.push_back(issue.get());
        return issues;
    }

    // Both pointers are borrowed from the session, so they hold only as long as the session keeps
    // this game.
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
};

}  // namespace

// Checks who is offered in each poll mode, and that the row chosen is turned back into the right
// player.
TEST_F(PicksAndViewsTest, PlayerPickOffersOwnPartyRivalsOnlyInThePrimaries)
{
    ASSERT_GE(game->GetPlayerCount(), 4);
    ASSERT_EQ(player, Player(0));
    // Player 2 runs for the current player's party; player 3 is out of the race.
    TParty* ownParty = player->candidate->party;
    // The real party is kept so that the borrowed one can be undone at the end of the test.
    TParty* theirs = Player(2)->candidate->party;
    Player(2)->candidate->party = ownParty;
    Player(3)->outOfRace = true;

    struct Case {
        TPollView primariesMode;
        std::vector<int> offered;
    };
    // Player 2 shares the current player's party and so is a rival only in the primaries. Player
    // 3, out of the race, is missing from both lists.
    const Case cases[] = {{TPollView::General, {0, 1}}, {TPollView::Primaries, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(StoredValue(c.primariesMode));
        main->state.pollMode = c.primariesMode;
        lists->shown.clear();
        // The scripted answer is the last row: row 1 of two in the general case, row 2 of three in
        // the primaries. That row must come back as the last player offered.
        lists->picks = {static_cast<int>(c.offered.size()) - 1};
        EXPECT_EQ(main->PickPlayerDialog("Who?"), Player(c.offered.back()));
        ASSERT_EQ(lists->shown.size(), 1u);
        EXPECT_EQ(lists->shown[0].title, "Pick a Player");
        EXPECT_EQ(lists->shown[0].prompt, "Who?");
        EXPECT_TRUE(lists->shown[0].showCancel);
        std::vector<std::string> expected;
        for (int k : c.offered) expected.push_back(Player(k)->candidate->lastname);
        EXPECT_EQ(lists->shown[0].items, expected);
    }
    // Cancel, and OK with nothing selected, are no choice.
    EXPECT_EQ(main->PickPlayerDialog("Who?"), nullptr);
    // A row of -1 stands for OK pressed with no line selected.
    lists->picks = {-1};
    EXPECT_EQ(main->PickPlayerDialog("Who?"), nullptr);
    Player(2)->candidate->party = theirs;
}

// Goes through the dialog's switches one at a time: plain order, order by profile, campaign
// scores, and speeches only. The names gathered in the first step are used again in the last.
TEST_F(PicksAndViewsTest, IssuePickSortsByProfileAndScoreAndSkipsWhatCannotBeOffered)
{
    TPoliticalUnit* root = game->root.get();
    const std::vector<TIssue*> offerable = OfferableIssues();
    ASSERT_GE(offerable.size(), 3u);
    ASSERT_LT(offerable.size(), game->issues.size());  // the shipped scenario has local issues

    // Neither profile nor score: every key is 0, so the game's order stays.
    main->PickIssueDialog("Which?", false, false, root, player, false);
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].title, "Pick an Issue");
    std::vector<std::string> names;
    for (const TIssue* issue : offerable) names.push_back(issue->name);
    EXPECT_EQ(lists->shown[0].items, names);

    // With the profile: heaviest first, ties in the game's order; a region without the issue's
    // entry weighs it 0 and shows no profile word.
    TIssue* unlisted = root->issues->FindIssue(offerable[0]->id);
    // The nation's own entry for the first issue is given another id, so a lookup by the game's id
    // finds nothing. The id is put back once the profile order has been checked.
    ASSERT_NE(unlisted, nullptr);
    unlisted->id = "not-listed-here";
    // Pairs each expected line with its level, in the game's order. A listed issue reads as its
    // name, a comma and the profile word; the unlisted one is the bare name at level 0.
    std::vector<std::pair<int, std::string>> keyed;
    for (const TIssue* issue : offerable) {
        const TIssue* entry = root->issues->FindIssue(issue->id);
        const int level = entry ? static_cast<int>(entry->weight) : 0;
        keyed.emplace_back(level, issue->name + (entry ? ", " + GetIssueProfileText(level) : std::string()));
    }
    lists->shown.clear();
    lists->picks = {0};
    TIssue* picked = main->PickIssueDialog("Which?", true, false, root, player, false);
    const std::vector<std::string>& lines = lists->shown.at(0).items;
    // Every line once, the levels never rising down the list; the first line is the issue picked.
    std::vector<std::string> expected;
    for (const auto& k : keyed) expected.push_back(k.second);
    // The lines are first compared without regard to order; the loop below then checks the order
    // by level alone.
    EXPECT_TRUE(std::is_permutation(lines.begin(), lines.end(), expected.begin(), expected.end()));
    // The 1000 is only a ceiling for the first line; after that, each line is held against the
    // level of the line before it.
    int previous = 1000;
    for (const std::string& line : lines) {
        const auto at = std::find(expected.begin(), expected.end(), line);
        ASSERT_NE(at, expected.end()) << line;
        // The expected lines were copied from the keyed pairs in the same order, so the position
        // in one list gives the level in the other.
        const int level = keyed[static_cast<size_t>(at - expected.begin())].first;
        EXPECT_LE(level, previous) << line;
        previous = level;
    }
    // With level 0 the unlisted issue sinks to the end of the list, although it comes first in the
    // game's order.
    EXPECT_EQ(lines.back(), offerable[0]->name);
    ASSERT_NE(picked, nullptr);
    // The profile word is cut off at the comma. A line without one would be kept whole, since the
    // search then gives npos and substr takes everything.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(", ")), picked->name);
    unlisted->id = offerable[0]->id;

    // With the score each line ends in its signed score ("+-" for 0).
    lists->shown.clear();
    // The score is asked for a player other than the current one, so the dialog has to use the
    // player it is handed.
    main->PickIssueDialog("Which?", false, true, root, Player(1), false);
    for (const std::string& line : lists->shown.at(0).items) {
        const std::string name = line.substr(0, line.find(", "));
        const TIssue* issue = nullptr;
        for (const TIssue* i : offerable)
            if (i->name == name) issue = i;
        ASSERT_NE(issue, nullptr) << line;
        EXPECT_EQ(line, name + ", " + SignedNumberText(main->GetIssueCampaignScore(issue->id, root, Player(1))));
    }

    // Speeches only: a used speech is not offered; with none left nothing is shown but the message.
    player->policySpeeches->SetAvailable(offerable[1], false);
    lists->shown.clear();
    main->PickIssueDialog("Which?", false, false, root, player, true);
    // The names are still in the game's order from the first call, so taking out the second gives
    // the list expected without that speech.
    names.erase(names.begin() + 1);
    EXPECT_EQ(lists->shown.at(0).items, names);
    for (const TIssue* issue : offerable) player->policySpeeches->SetAvailable(issue, false);
    lists->shown.clear();
    messages->messages.clear();
    // The profile is asked for as well, to show that an empty choice ends the call before a list
    // is put up, whatever the order wanted.
    EXPECT_EQ(main->PickIssueDialog("Which?", true, false, root, player, true), nullptr);
    EXPECT_TRUE(lists->shown.empty());
    EXPECT_TRUE(Shown("No issues left!"));
}

// Follows one speech from the button to the schedule: a target is picked, then an issue, then the
// activity is booked, the issue is used up and the player is told the cost.
TEST_F(PicksAndViewsTest, APolicySpeechIsPickedThroughBothDialogs)
{
    main->LeaderActivityButtonClick();
    // The answers are used up in the order the dialogs open: row 1 for the target player, then row
    // 0 for the issue.
    lists->picks = {1, 0};
    main->PolicySpeechButtonClick();
    ASSERT_EQ(lists->shown.size(), 2u);
    EXPECT_EQ(lists->shown[0].prompt, "Select a player to focus policy speech on:");
    EXPECT_EQ(lists->shown[1].prompt, "Select an issue to focus policy speech on:");
    ASSERT_EQ(player->candidate->schedule->CountPolicySpeeches(), 1);
    const std::string chosenTarget = lists->shown[0].items[1];
    // The row may carry more than the name, so it is cut at the first comma before the issue is
    // looked up by name.
    const std::string chosenIssue = lists->shown[1].items[0].substr(0, lists->shown[1].items[0].find(", "));
    const TIssue* issue = nullptr;
    for (const auto& i : game->issues)
        if (i->name == chosenIssue) issue = i.get();
    ASSERT_NE(issue, nullptr);
    // Booking the speech uses up this issue for the player, so it can't be offered for a second
    // speech.
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable(issue->id));
    ASSERT_FALSE(messages->messages.empty());
    const std::string said = "Leader giving policy speech, takes 2 CPs, 10 EPs. Chance makes news: ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The chance that follows the prefix is left unchecked.
    EXPECT_EQ(messages->messages.back().text.rfind(said, 0), 0u);
    EXPECT_NE(chosenTarget, "");
}

// The view is a flag in the screen state, while the figures are stored in the polls. The test
// holds the two together when the view is turned on, at a new turn and when it is turned off.
TEST_F(PicksAndViewsTest, ThePreferentialViewRecountsEveryPollAndTheNextTurnKeepsIt)
{
    ASSERT_TRUE(game->settings.preferences);
    ASSERT_FALSE(main->Button(WestmereButton).control.ShowHint);  // active when the game counts preferences
    TPoliticalUnit* root = game->root.get();
    // The latest poll and the whole history are both taken, since changing the view has to recount
    // the old polls too.
    std::vector<TPollData*> polls{player->generalPoll.get()};
    for (const auto& poll : player->generalPollHistory) polls.push_back(poll.get());
    // The plain figures of every leaf, to compare once the view is back.
    std::vector<std::vector<double>> plain;
    for (TPollData* poll : polls)
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
            const TPercentages* figures = poll->GetPercentages(root->GetLeafUnit(k));
            ASSERT_NE(figures, nullptr);
            // One row is added for each poll and leaf, in loop order. The comparison at the end
            // walks the same loops and relies on that order.
            plain.emplace_back();
            for (int c = 0; c < figures->computedTotal.Count; ++c) plain.back().push_back(figures->computedTotal.GetNumber(c));
        }

    // Checks two things in each poll: that every leaf was counted in the given mode, and that the
    // nation's seats were added up again afterwards. A recount of the leaves alone could leave an
    // old total behind.
    const auto checkView = [&](TFiguresMode mode) {
        for (TPollData* poll : polls) {
            int seats = 0;
            for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
                const TSeats* leaf = poll->FindSeats(root->GetLeafUnit(k));
                EXPECT_EQ(leaf->figures->mode, mode);
                // The preference count hands the undecided voters to the finalists.
                if (mode == TFiguresMode::Preferential) {
                    EXPECT_EQ(leaf->figures->computedUndecided.Count, 0) << root->GetLeafUnit(k)->name;
                }
                for (int c = 0; c < leaf->seats.Count; ++c) seats += leaf->seats.GetNumber(c);
            }
            // The nation's seats are the leaves' seats again.
            const TSeats* nation = poll->FindSeats(root);
            int total = 0;
            for (int c = 0; c < nation->seats.Count; ++c) total += nation->seats.GetNumber(c);
            EXPECT_EQ(total, seats);
        }
    };

    main->WestmereButtonClick();
    EXPECT_TRUE(main->state.preferentialView);
    checkView(TFiguresMode::Preferential);
    // A new turn's screen recounts the polls in the view that is on.
    for (TPollData* poll : polls)
        for (int k = 0; k < root->GetLeafUnitCount(); ++k)
            poll->EditPercentages(root->GetLeafUnit(k))->Recompute(TFiguresMode::Plain);
    // The loops above put the leaves back to the plain count while the view's flag stayed on. Only
    // the recount done while setting up the screen can make the next check pass.
    main->setUpPlayerScreen();
    checkView(TFiguresMode::Preferential);

    main->WestmereButtonClick();
    EXPECT_FALSE(main->state.preferentialView);
    checkView(TFiguresMode::Plain);
    size_t row = 0;
    for (TPollData* poll : polls)
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
            const TPercentages* figures = poll->GetPercentages(root->GetLeafUnit(k));
            std::vector<double> now;
            for (int c = 0; c < figures->computedTotal.Count; ++c) now.push_back(figures->computedTotal.GetNumber(c));
            // The doubles are compared without a tolerance: going back must give the very same
            // figures, not merely close ones.
            EXPECT_EQ(now, plain[row++]);
        }
}

namespace {

// Seventeen significant digits are enough to tell any two different doubles apart, so a change too
// small for the screen still alters the text. The longest such text, with sign and exponent, is 24
// characters and fits the buffer.
std::string Exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/**
 * Every poll figure the main screen shows, the nation's and each region's in turn: the rows, the
 * undecided row and the seats, with the unrounded shares and seats of the polls behind them.
 */
std::vector<std::string> FiguresShown(TMainFormTestAccess& main)
{
    TGameXml& game = *main.session.game;
    std::vector<TPoliticalUnit*> units{game.root.get()};
    for (const auto& region : game.root->subUnits) units.push_back(region.get());
    // The loop moves the selection from unit to unit, so the caller's region is kept here and put
    // back at the end.
    TPoliticalUnit* selected = main.state.selectedRegion;
    std::vector<std::string> shown;
    for (TPoliticalUnit* unit : units) {
        main.state.selectedRegion = unit;
        // The panel texts belong to the selected region, so the map and the panels are renewed
        // before anything is read from them.
        main.RedrawMap();
        main.refreshPanels();
        const TPollRows& rows = main.panels.pollRows;
        std::string line = unit->name + ":";
        for (const TPollRow& row : rows.rows) line += " [" + row.name + " " + row.share + " " + row.change + "]";
        line += " undecided " + rows.undecidedShare + " " + rows.undecidedChange + "; " + main.panels.seatSummary;
        // The previous poll can be absent, as can a unit's seats in a poll; such a poll adds
        // nothing to the line. Otherwise each party adds its share followed by the seats of each
        // of its candidates, parted by slashes.
        for (const TPollData* poll : {GetDisplayedPoll(main.state), GetPreviousDisplayedPoll(main.state)}) {
            const TSeats* seats = poll ? poll->FindSeats(unit) : nullptr;
            if (!seats) continue;
            line += " |";
            for (const auto& party : game.parties->parties) {
                line += " " + Exact(poll->GetPartyShare(party.get(), unit, 4, -1));
                for (const TLeader* leader : party->candidates) line += "/" + std::to_string(seats->GetSeats(leader));
            }
            line += " " + Exact(poll->GetUndecidedShare(unit, -1));
        }
        shown.push_back(line);
    }
    // Putting the selection back and redrawing lets a test call this between two presses without
    // changing what it is measuring.
    main.state.selectedRegion = selected;
    main.RedrawMap();
    main.refreshPanels();
    return shown;
}

}  // namespace

// Takes the figures before, during and after each view, twice over, so that a view which drifts a
// little with each switch is caught as well as one that fails to go back.
TEST_F(MainWindowTest, SwitchingAViewOnAndOffLeavesEveryFigureAsItWas)
{
    StartGame(1);
    ASSERT_TRUE(main->session.game->settings.preferences);
    // Takes the route of a screen other than the main one: the flag is set first, then the screen
    // factory is told, and the main window's button is not pressed.
    const auto preferencesFromAScreen = [&](bool on) {
        main->state.preferentialView = on;
        main->Screens().PreferentialViewChanged(main.get(), main->state, main->Screens());
    };
    const auto mapView = [&](TViewingMode mode) {
        main->state.viewingMode = mode;
        main->RedrawMap();
    };
    // On and off are separate steps because some views are set to a given value, while for the
    // buttons both steps are the same click.
    struct View {
        const char* name;
        std::function<void()> on, off;
    };
    const View views[] = {
        {"2PP", [&] { main->WestmereButtonClick(); }, [&] { main->WestmereButtonClick(); }},
        {"preferences from a region's screen", [&] { preferencesFromAScreen(true); },
         [&] { preferencesFromAScreen(false); }},
        {"primaries", [&] { main->PollModeButtonClick(); }, [&] { main->PollModeButtonClick(); }},
        {"momentum column", [&] { main->MomentumButtonClick(); }, [&] { main->MomentumButtonClick(); }},
        {"the other graph", [&] { main->GraphButtonClick(); }, [&] { main->GraphButtonClick(); }},
        {"Hare-Niemeyer", [&] { main->hareNiemeyerButtonClick(); }, [&] { main->hareNiemeyerButtonClick(); }},
        {"two-party flag", [&] { main->twoPartyPreferenceButtonClick(); },
         [&] { main->twoPartyPreferenceButtonClick(); }},
        {"ads on the map", [&] { mapView(TViewingMode::Ads); }, [&] { mapView(TViewingMode::Normal); }},
    };
    // The first turn shows the opening poll; days later the polls are the daily count's.
    for (const int days : {0, 9}) {
        // The days add up within one game: the first round plays none, the second plays nine more
        // turns before the views are tried again.
        for (int day = 0; day < days; ++day) main->doneButtonClick();
        for (const View& view : views) {
            SCOPED_TRACE(testing::Message() << view.name << " after " << days << " days");
            const std::vector<std::string> before = FiguresShown(*main);
            view.on();
            // These figures are not compared with the ones before, since a view need not change
            // them. They are kept to be matched when the view is turned on again.
            const std::vector<std::string> on = FiguresShown(*main);
            view.off();
            EXPECT_EQ(FiguresShown(*main), before) << "turned off";
            view.on();
            EXPECT_EQ(FiguresShown(*main), on) << "turned on again";
            view.off();
            EXPECT_EQ(FiguresShown(*main), before) << "turned off again";
        }
    }
}

namespace {

/** The main screen's region line (which names the view), then every figure it shows. */
std::vector<std::string> ScreenShown(TMainFormTestAccess& main)
{
    std::vector<std::string> shown = FiguresShown(main);
    // The region line is read after the figures, when the caller's selection has been restored;
    // before that it could name another region.
    shown.insert(shown.begin(), main.panels.Label(mlRegion).Caption());
    return shown;
}

/** How many seats of a player's latest general poll are counted with preferences. */
int SeatsCountedWithPreferences(const TGameXml& game, const TPlayer& player)
{
    // A player without a general poll, and a leaf without seats or figures, count as nothing, so a
    // result of 0 alone does not prove that a poll was taken.
    int counted = 0;
    for (int k = 0; k < game.root->GetLeafUnitCount(); ++k) {
        const TSeats* seats = player.generalPoll ? player.generalPoll->FindSeats(game.root->GetLeafUnit(k)) : nullptr;
        if (seats && seats->figures && seats->figures->mode != TFiguresMode::Plain) ++counted;
    }
    return counted;
}

}  // namespace

// Whether a loaded game opens with its view on or off is left open. What is required is that the
// flag, the region line and the figures agree, and that the first press of the button already
// changes them.
TEST_F(MainWindowTest, ALoadedGameShowsTheFiguresOfTheViewItOpensOnAndItsButtonTogglesThem)
{
    StartGame(1);
    for (int day = 0; day < 3; ++day) main->doneButtonClick();
    const auto preferencesFromAScreen = [&] {
        main->state.preferentialView = !main->state.preferentialView;
        main->Screens().PreferentialViewChanged(main.get(), main->state, main->Screens());
    };
    // The state is read through a function, not remembered, because a load may change it behind
    // the test's back.
    struct View {
        const char* name;
        std::function<void()> toggle;
        std::function<bool()> on;
    };
    const View views[] = {
        {"2PP", [&] { main->WestmereButtonClick(); }, [&] { return main->state.preferentialView; }},
        {"preferences from a region's screen", preferencesFromAScreen, [&] { return main->state.preferentialView; }},
        {"primaries", [&] { main->PollModeButtonClick(); }, [&] { return main->state.InPrimaries(); }},
    };
    const std::string viewOff = GetSaveGamesFolder() + "/view-off.sav";
    const std::string viewOn = GetSaveGamesFolder() + "/view-on.sav";
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        // The same moment saved with the view off and with it on; what the first shows, off and
        // on, is what the second must show as the view it opens on says.
        ASSERT_FALSE(view.on());
        ASSERT_TRUE(main->saveGame(viewOff, true));
        view.toggle();
        ASSERT_TRUE(view.on());
        ASSERT_TRUE(main->saveGame(viewOn, true));
        // Loading the first save returns to the same moment with the view off, so both reference
        // pictures come from the same game as the second save.
        ASSERT_TRUE(main->loadGameFile(viewOff));
        ASSERT_FALSE(view.on());
        const std::vector<std::string> off = ScreenShown(*main);
        view.toggle();
        const std::vector<std::string> on = ScreenShown(*main);
        // If the two pictures were alike, the comparisons below would pass whichever one was on
        // the screen.
        ASSERT_NE(on, off);
        view.toggle();
        if (view.on()) {
            ADD_FAILURE() << "the button does not turn the view off";
            // The remaining checks need a button that works both ways, so they are skipped for
            // this view.
            continue;
        }

        ASSERT_TRUE(main->loadGameFile(viewOn));
        // The state found after the load decides which picture is expected: the matching one now,
        // the other after one press, and the first again after two.
        const bool loadedOn = view.on();
        EXPECT_EQ(ScreenShown(*main), loadedOn ? on : off) << "as loaded, the view " << (loadedOn ? "on" : "off");
        view.toggle();
        EXPECT_NE(view.on(), loadedOn) << "the first press";
        EXPECT_EQ(ScreenShown(*main), loadedOn ? off : on) << "the first press";
        view.toggle();
        EXPECT_EQ(ScreenShown(*main), loadedOn ? on : off) << "the second press";
        // The next view begins by asserting that it is off, and the two preference entries share
        // one flag, so nothing may be left on.
        if (view.on()) view.toggle();
    }
}

// Moves the views away from their opening values, starts another game through the options window
// and expects the opening values again.
TEST_F(MainWindowTest, ANewGameOpensWithNoViewOfTheLastGameLeftOn)
{
    StartGame(1);
    main->WestmereButtonClick();
    main->PollModeButtonClick();
    main->state.completedPrimariesView = true;
    main->MomentumButtonClick();
    main->GraphButtonClick();
    main->twoPartyPreferenceButtonClick();
    main->state.viewingMode = TViewingMode::Ads;
    main->state.firstPartyRow = 4;
    // Confirms that the presses above really moved the views; otherwise the checks after the new
    // game would prove nothing.
    ASSERT_TRUE(main->state.preferentialView);
    ASSERT_EQ(main->state.graphMode, TGraphMode::Seats);
    ASSERT_FALSE(main->state.momentumColumn);

    // The counter is cleared so that the 1 expected below counts only the start screen brought up
    // by the new game choice.
    screens->startScreens = 0;
    screens->optionsResults = {orNewGame};
    main->optionsButtonClick();
    ASSERT_EQ(screens->startScreens, 1) << "the start screen came back";
    ASSERT_TRUE(main->session.game);
    const TMainScreenState& state = main->state;
    EXPECT_FALSE(state.preferentialView);
    EXPECT_EQ(state.graphMode, TGraphMode::Percentages) << "the percentages graph";
    // The opening poll view is not fixed: it follows from whether the new game has its primaries
    // on.
    EXPECT_EQ(state.pollMode, main->session.game->primariesOn ? TPollView::Primaries : TPollView::General);
    EXPECT_FALSE(state.completedPrimariesView);
    EXPECT_TRUE(state.momentumColumn);
    EXPECT_EQ(state.viewingMode, TViewingMode::Normal);
    EXPECT_EQ(state.firstPartyRow, 0);
    // The two-party flag is read from the header a save would get, so the test also covers what
    // would be written to a file.
    EXPECT_EQ(main->MakeSavedGameHeader().twoPartyFlag, 0);
    const std::string regionLine = main->panels.Label(mlRegion).Caption();
    EXPECT_EQ(regionLine.find(", Preferences"), std::string::npos) << regionLine;
    // The figures are the plain count's, as the line says.
    ASSERT_EQ(GetDisplayedPoll(state), main->session.game->currentPlayer->generalPoll.get());
    // The flag being off is not enough: the leaves of the poll on display must themselves have
    // been counted without preferences.
    EXPECT_EQ(SeatsCountedWithPreferences(*main->session.game, *main->session.game->currentPlayer), 0);
}

// Two people share the screen, so a load that put only the current player's polls back to plain
// would leave the other's at odds with the view.
TEST_F(MainWindowTest, ALoadCountsEveryPersonsPollsPlainInAHotSeat)
{
    StartGame(2);
    main->WestmereButtonClick();
    main->doneButtonClick();  // the second person's turn, under the same view
    ASSERT_TRUE(main->state.preferentialView);
    // Both people's polls must hold preference counts before the save, or the zeros after the load
    // would show nothing.
    for (int k = 0; k < 2; ++k) ASSERT_GT(SeatsCountedWithPreferences(*main->session.game, *Player(k)), 0) << k;
    const std::string path = GetSaveGamesFolder() + "/hot-seat.sav";
    ASSERT_TRUE(main->saveGame(path, true));
    ASSERT_TRUE(main->loadGameFile(path));
    EXPECT_FALSE(main->state.preferentialView);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(SeatsCountedWithPreferences(*main->session.game, *Player(k)), 0) << k;
}

// Messages wait in their owner's queue until that player's turn begins, and reading them empties
// the queue.
TEST_F(MainWindowTest, QueuedMessagesAreTheNewPlayersAndAreShownOnce)
{
    StartGame(2);
    // This one is queued during its owner's own turn, so it has to stay put when the turn passes
    // to the second player.
    Player(0)->QueueMessage("For the first player");
    Player(1)->QueueMessage("First line");
    Player(1)->QueueMessage("Second line");
    main->doneButtonClick();
    ASSERT_EQ(main->session.game->currentPlayer, Player(1));
    std::vector<std::string> shown;
    // The end of a turn can bring other messages, so only the three queued here are picked out, in
    // the order they were shown.
    for (const auto& m : messages->messages)
        if (m.text == "First line" || m.text == "Second line" || m.text == "For the first player") {
            shown.push_back(m.text);
            EXPECT_EQ(m.caption, "Message");
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(Player(1)->queuedMessages->Count(), 0);
    EXPECT_EQ(Player(0)->queuedMessages->Count(), 1);

    // A player with nothing queued, and one that never had a list, see nothing.
    messages->messages.clear();
    Player(0)->queuedMessages.reset();
    // The second player is still the current one here, with a list that exists but is already
    // empty.
    EXPECT_TRUE(main->session.TakeQueuedMessages().empty());
    // The first player's list was removed above, so this call meets a null list and must return
    // nothing.
    main->session.game->currentPlayer = Player(0);
    EXPECT_TRUE(main->session.TakeQueuedMessages().empty());
    EXPECT_TRUE(messages->messages.empty());
}

// The key counts as handled in both cases; what differs is whether the message is shown and the
// page opened.
TEST_F(MainWindowTest, TheHelpKeyOpensTheOnlineHelpOnlyOverTheProgramsWindows)
{
    struct Case {
        const char* name;
        bool programWindow;
    };
    for (const Case c : {Case{"program window", true}, Case{"foreign window", false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> front;
        // A TForm stands for one of the program's own windows, a bare QWidget for a window that is
        // not.
        if (c.programWindow) front = std::make_unique<TForm>(nullptr, 200, 100);
        else front = std::make_unique<QWidget>();
        front->show();
        QApplication::setActiveWindow(front.get());
        messages->messages.clear();
        web->opened.clear();
        EXPECT_TRUE(main->FormHelp());
        if (c.programWindow) {
            EXPECT_EQ(web->opened, (std::vector<std::string>{ProgramPageAddress(edition::HelpPage)}));
            EXPECT_TRUE(Shown("You will now go to the latest online help through your default web-browser."));
        } else {
            EXPECT_TRUE(web->opened.empty());
            EXPECT_TRUE(messages->messages.empty());
        }
        // The active window is cleared before the widget is destroyed, so the next case does not
        // start from this one's.
        QApplication::setActiveWindow(nullptr);
        front->hide();
    }
    // The help button and any topic lead to the same page.
    web->opened.clear();
    main->helpButtonClick();
    // The topic name has no effect on the page opened: the list below holds the same address
    // twice.
    EXPECT_TRUE(main->OpenHelp("anything.hlp"));
    const std::string help = ProgramPageAddress(edition::HelpPage);
    EXPECT_EQ(web->opened, (std::vector<std::string>{help, help}));
}

// Paging runs over the session's list of parties still choosing, not over all the game's parties.
TEST_F(MainWindowTest, ThePrimariesArrowsPageThroughThePartiesStillChoosingFromThePartyShown)
{
    StartGame(1);
    TGameXml& game = *main->session.game;
    game.primariesOn = true;
    // Every party is set back to choosing, so the list doesn't depend on how the scenario begins.
    for (int i = 0; i < game.parties->GetCount(); ++i) game.parties->GetParty(i)->nominationSettled = false;
    TParty* own = Player(0)->candidate->party;
    // The player's own party has its nominee: the primaries open on the first party still choosing.
    own->nominationSettled = true;
    // The list has to be built again after the flags are changed by hand. The player's own party
    // drops out of it, which gives it the place -1.
    main->buildPrimariesPartyList();
    const std::vector<TParty*> choosing = main->session.primariesParties;
    ASSERT_GE(choosing.size(), 2u);
    ASSERT_EQ(main->session.PrimariesPlaceOf(own), -1);
    main->PollModeButtonClick();
    ASSERT_TRUE(main->state.InPrimaries());
    EXPECT_EQ(main->state.displayedParty, choosing[0]);
    main->nextPartyButtonClick();
    EXPECT_EQ(main->state.displayedParty, choosing[1]);
    EXPECT_EQ(main->MakeSavedGameHeader().displayedPartyIndex, 1) << "the place the save keeps";
    // From place 1 the first press goes back to place 0 and the second steps off the front of the
    // list, leaving no party displayed.
    main->previousPartyButtonClick();
    main->previousPartyButtonClick();
    EXPECT_EQ(main->state.displayedParty, nullptr) << "before the first, no party";
}
