/**
 * @file The themes screen: changing a slot through the two pick dialogs, its texts and progress, the
 * players' themes list, its hover help, and the main window's pick dialogs behind it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../main_window/main_window_fixture.h"
#include "data/entities/theme.h"
#include "platform/files.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/regions/theme_form.h"

namespace {

using F = TthemeForm;

/** The screen with a way to move the mouse over it. */
class TThemeProbe : public TthemeForm {
public:
    using TthemeForm::TthemeForm;
    // Calls the form's mouse handler directly with form coordinates, so no real pointer or window
    // event is needed.
    void Move(int x, int y) { FormMouseMove(0, x, y); }
};

class Themes : public ::testing::Test {
protected:
    // Gives all three players the same start: slot k holds issue k and is aimed at the player's
    // own self. That is why the first slot reads "Taxation / Ann Able" before a test changes it.
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        for (TLeader* leader : {world.ann, world.cy, world.bob}) {
            TPlayer* player = leader->player;
            player->themes = std::make_unique<Theme>(world.game.issues);
            for (int k = 0; k < Theme::SlotCount; ++k) {
                player->themes->SetTheme(world.game.issues[static_cast<std::size_t>(k)].get(), k);
                player->themes->SetSlotWho(player, k);
            }
        }
        auto recorder = std::make_unique<TRecordingListDialogs>();
        // Kept before the recorder is moved into the global port, which owns it from then on. It
        // is valid until TearDown puts the former port back.
        lists = recorder.get();
        previousLists = SetListDialogPort(std::move(recorder));
    }
    void TearDown() override
    {
        SetListDialogPort(std::move(previousLists));
        SetProgramFolder("");
    }
    /** The screen with picks that answer from the script (none: no choice) and note their prompts. */
    std::unique_ptr<TThemeProbe> Open()
    {
        TThemePicks picks;
        // Both lambdas read the fixture's fields when they are called, not when the form is built.
        // A test can therefore change `player` and `issue` between clicks on one open form.
        picks.pickPlayer = [this](const std::string& prompt) {
            prompts.push_back(prompt);
            return player;
        };
        picks.pickIssue = [this](const std::string& prompt) {
            prompts.push_back(prompt);
            return issue;
        };
        auto form = std::make_unique<TThemeProbe>(nullptr, state, picks);
        form->Show();
        return form;
    }
    Theme& AnnTheme() { return *world.ann->player->themes; }

    TTestWorld world;
    TMainScreenState state;
    // Null here and in `issue` stands for a pick that was cancelled, which is what a test gets
    // unless it sets them.
    TPlayer* player = nullptr;
    TIssue* issue = nullptr;
    std::vector<std::string> prompts;
    TRecordingListDialogs* lists = nullptr;
    std::unique_ptr<TListDialogPort> previousLists;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(Themes, ASlotChangesOnlyWhenBothPicksAreMadeAndTheIssueIsNotAnotherSlots)
{
    auto form = Open();
    EXPECT_EQ(form->Text(F::focusLabel0), "Taxation / Ann Able");
    struct Case {
        const char* what;
        TPlayer* target;
        // A pointer to a member of the world, so the table can name an issue without an object.
        // Null means that the issue pick returns nothing.
        TIssue* TTestWorld::*issue;
        int picksAsked;
        std::string focus;
        std::string message;
    };
    // The cases share one form and build on each other. The first three must leave slot 0
    // untouched, so all expect "Taxation / Ann Able"; the one that changes it comes last. Without
    // a player the issue is not asked for, hence 1 prompt instead of 2.
    const Case cases[] = {
        {"no player", nullptr, &TTestWorld::health, 1, "Taxation / Ann Able", ""},
        {"no issue", world.bob->player, nullptr, 2, "Taxation / Ann Able", ""},
        {"another slot's issue", world.bob->player, &TTestWorld::health, 2, "Taxation / Ann Able",
         "Cannot set two theme slots to same issue."},
        {"the slot's own issue, a new target", world.bob->player, &TTestWorld::taxes, 2,
         "Taxation / Attacking Bob Baker", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        sink->messages.clear();
        player = c.target;
        issue = c.issue ? world.*c.issue : nullptr;
        // The button's number starts at 1 and the label's at 0: ChangeButton1 changes the slot
        // shown in focusLabel0.
        form->ChangeButton1Click();
        EXPECT_EQ(static_cast<int>(prompts.size()), c.picksAsked);
        EXPECT_EQ(form->Text(F::focusLabel0), c.focus);
        // An empty expected text means that no message may have been recorded at all, apart from
        // one whose text is itself empty.
        EXPECT_EQ(sink->messages.empty() ? std::string() : sink->messages[0].text, c.message);
    }
    EXPECT_EQ(prompts[0], "Select a player to focus theme element on:");
    EXPECT_EQ(prompts[1], "Select an issue to focus theme element on:");
    EXPECT_EQ(AnnTheme().GetSlotWho(1), world.ann->player) << "the other slots keep their targets";
}

TEST_F(Themes, ASlotAtTheTopLevelShowsItsBonusAndAnEmptyBar)
{
    // Slot 2 gets eight points and ends at +2, the highest bonus, where the bar reads 0/3 however
    // many points went in. Slot 1 gets a single point, too few for a level, so it stays at +0 with
    // 1/3.
    for (int k = 0; k < 8; ++k) AnnTheme().AddThemePoint(2);
    AnnTheme().UpdateLevels();
    AnnTheme().AddThemePoint(1);
    AnnTheme().UpdateLevels();
    auto form = Open();
    EXPECT_EQ(form->Text(F::bonusLabel2), "+2");
    EXPECT_EQ(form->ProgressText(2), "0/3");
    EXPECT_EQ(form->Text(F::bonusLabel1), "+0");
    EXPECT_EQ(form->ProgressText(1), "1/3");
    EXPECT_EQ(form->Text(F::helpLabel),
              "Theme Bonus progress increases randomly over time. Maximum Theme Bonus is +2 for an issue.");
    SaveReviewPicture(form->BackBuffer().Image(), "themes_small_world");
}

TEST_F(Themes, ThePlayersThemesListNamesTheCurrentPlayerInCapitals)
{
    // Ann and Bob each aim one slot at the other, so the list has to show the current player as a
    // target in both rows.
    AnnTheme().SetSlotWho(world.bob->player, 1);
    world.bob->player->themes->SetSlotWho(world.ann->player, 0);
    // A player who is out of the race gets no row, which leaves two of the three.
    world.cy->player->outOfRace = true;
    auto form = Open();
    form->AllButtonClick();
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].title, "Players' Themes");
    EXPECT_EQ(lists->shown[0].prompt, "All Players' Themes");
    EXPECT_FALSE(lists->shown[0].showCancel);
    EXPECT_EQ(lists->shown[0].widerBy, 200) << "wide enough for three themes after each name";
    // Capitals mark the current player where she is the target of a theme. Her own name at the
    // start of her row keeps its normal spelling.
    EXPECT_EQ(lists->shown[0].items,
              (std::vector<std::string>{
                  "Ann Able (Taxation / ANN ABLE, Health care / Bob Baker, Honesty in office / ANN ABLE)",
                  "Bob Baker (Taxation / ANN ABLE, Health care / Bob Baker, Honesty in office / Bob Baker)"}));
}

TEST_F(Themes, HoverHelpShowsEvenWithTheOptionOff)
{
    // The options are shared by the whole program, so the old value is kept and put back at the
    // end; otherwise later tests would run with hover help off.
    const bool before = WindowOptions().hoverHelp;
    WindowOptions().hoverHelp = false;
    auto form = Open();
    form->Move(524 + 16, 111 + 16);  // the All button's middle
    EXPECT_EQ(form->Text(F::helpLabel), "View all players' themes.");
    WindowOptions().hoverHelp = before;
}

namespace {

class ThemesOnTheMainWindow : public MainWindowTest {};

}  // namespace

TEST_F(ThemesOnTheMainWindow, NoIssueToOfferLeavesTheSlotAsItWas)
{
    StartGame(1);
    TGameXml& game = *main->session.game;
    // With every issue made local, the pick dialog has none left to offer for a theme.
    for (const auto& each : game.issues) each->localIssue = true;
    TPlayer* current = game.currentPlayer;
    TIssue* before = current->themes->GetSlotIssue(0);
    TMainScreenState state;
    state.game = &game;
    // Unlike the tests above, this one uses the main window's own pick functions, so the list
    // dialogs and the message come from the real path.
    TthemeForm form(main.get(), state, ThemePicksOf(main.get(), state, main->Screens()));
    form.Show();
    lists->picks = {0};  // the player: the current one, first in the list
    form.ChangeButton1Click();
    EXPECT_TRUE(Shown("No issues left!"));
    // The player was chosen but no issue followed, so the slot must still point at the same issue
    // object as before the click.
    EXPECT_EQ(current->themes->GetSlotIssue(0), before);
    ASSERT_EQ(lists->shown.size(), 1u) << "the issue list is never shown empty";
    EXPECT_EQ(lists->shown[0].title, "Pick a Player");
}
