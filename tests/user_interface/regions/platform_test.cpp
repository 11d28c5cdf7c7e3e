/**
 * @file The platform and momentum screen on the small hand-built world: its header and row texts, the
 * plank arrows, paging, the candidate arrows, the unit choice and the spectrum window it opens.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../main_window/main_window_fixture.h"
#include "data/entities/theme.h"
#include "data/game/game_creation.h"
#include "platform/files.h"
#include "platform/ui/screen.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/shapes_scenario.h"
#include "support/test_world.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/regions/platform_momentum_form.h"

namespace {

using F = TPlatformMomentumForm;

/** Notes the spectrum windows asked for instead of showing them. */
class TRecordingOpener : public TNullScreenOpener {
public:
    // Requests are appended in the order of the clicks, each as the issue and the unit it was
    // asked for; the pointers are not owned.
    void OpenSpectrum(QWidget*, TMainScreenState&, TScreenOpener&, TIssue* issue, TPoliticalUnit* unit) override
    {
        opened.emplace_back(issue, unit);
    }
    std::vector<std::pair<TIssue*, TPoliticalUnit*>> opened;
};

// Arranges the world, the scripted list dialogs and the recorded messages for the screen. The
// world is shared by all forms opened within one test, so changes from one case are still there in
// the next.
class Platform : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        state.selectedRegion = world.root;
        auto recorder = std::make_unique<TRecordingListDialogs>();
        // The port takes ownership on the next line, so the bare pointer is kept first. It must
        // not be used once TearDown has restored the earlier port.
        lists = recorder.get();
        previousLists = SetListDialogPort(std::move(recorder));
    }
    void TearDown() override
    {
        SetListDialogPort(std::move(previousLists));
        SetProgramFolder("");
    }
    /** The screen shown on a unit, in the platform view unless asked otherwise. */
    std::unique_ptr<F> Open(TPoliticalUnit* unit, bool momentum = false)
    {
        auto form = std::make_unique<F>(nullptr, state, opener);
        // The unit and the view are plain fields and are set between construction and Show, so
        // that the first display already uses them.
        form->unit = unit;
        form->momentumMode = momentum;
        form->Show();
        return form;
    }
    /** Gives a unit as many more policy issues as asked (each in the game and every platform too). */
    void AddIssues(TPoliticalUnit* unit, int count)
    {
        for (int k = 0; k < count; ++k) {
            // The counter belongs to the fixture and is not reset between calls, so a second call
            // in the same test goes on with new ids instead of repeating "extra0".
            const std::string id = "extra" + std::to_string(added++);
            TIssue* issue = world.AddGameIssue(id, TIssueType::Policy);
            TIssue* entry = TTestWorld::AddRegionalIssue(unit, id, TIssueType::Policy, 1, 4, {});
            // The unit's entry is a separate object from the game's issue and must carry the same
            // index to stand for it.
            entry->index = issue->index;
            for (const auto& player : world.game.players) {
                auto plank = std::make_unique<TIssue>();
                // Each candidate owns a separate copy. The position is set after Assign, which
                // would otherwise overwrite it; 4 is the centre.
                plank->Assign(*issue);
                plank->position = 4;
                player->candidate->AddPlatformIssue(std::move(plank));
            }
        }
    }
    // Gives the row on the page now showing, not the place in the whole listing, and -1 when the
    // issue is on another page. Used as an offset, -1 would point at the control before the
    // column's first, so a test should be sure the issue is in view.
    int RowOf(const F& form, const std::string& id) const
    {
        for (int r = 0; r < F::Rows; ++r)
            if (form.FirstRow() + r < static_cast<int>(form.Listing().size()) &&
                form.Listing()[static_cast<std::size_t>(form.FirstRow() + r)]->id == id)
                return r;
        return -1;
    }

    // Declared before the state, and so destroyed after it, because the state holds bare pointers
    // to the game and the root unit.
    TTestWorld world;
    TMainScreenState state;
    TRecordingOpener opener;
    TRecordingListDialogs* lists = nullptr;
    std::unique_ptr<TListDialogPort> previousLists;
    TScopedRecordingSink sink;
    int added = 0;
};

}  // namespace

TEST_F(Platform, TheNationShowsItsCentreAndNoPositionBonuses)
{
    TTestWorld::SetRegionalIssue(world.root, "taxes", 1, 4.3, {});
    TTestWorld::SetRegionalIssue(world.root, "health", 1, 4.3, {});
    auto form = Open(world.root);
    // Both issues stand at 4.3 and the centre is 4, which gives +0.3. Ann's planks stand on 4, so
    // her distance is 0.3 as well.
    EXPECT_EQ(form->Text(F::PUInfoLabel1), "Nation: Centre, +0.3");
    EXPECT_EQ(form->Text(F::PUInfoLabel2), "Distance: 0.3");
    EXPECT_EQ(form->Text(F::PartyInfoLabel1), world.blue->nameNoun + ": Centrist, 0.0");
    // The row is looked up by id, so the test does not depend on how the listing is ordered.
    const int taxes = RowOf(*form, "taxes");
    ASSERT_GE(taxes, 0);
    // In the nation the name stands bare; a region would add its bonus here, such as "+-" or "+1".
    EXPECT_EQ(form->Text(F::issueName0 + taxes), "Taxation");
    EXPECT_EQ(form->Text(F::position0 + taxes), "Center");
    // The position word is centred between the arrow columns.
    const TControl& word = form->ControlAt(F::position0 + taxes);
    // Worked in whole pixels: half of the 59 between the columns is 29, so the middle lies at 362
    // and the word starts half its width to the left of it.
    EXPECT_EQ(word.Left, 391 - (391 - 332) / 2 - word.Width / 2);
    // Kept for looking at by eye; no expectation rests on the picture.
    SaveReviewPicture(form->BackBuffer().Image(), "platform_small_world");
}

TEST_F(Platform, ARegionsRowNamesCarryTheBonusTheThemeAndTheLock)
{
    TTestWorld::SetRegionalIssue(world.south, "taxes", 1, 5.0, {});   // one step away: no bonus
    TTestWorld::SetRegionalIssue(world.south, "health", 1, 4.0, {});  // on the centre: +1
    world.ann->player->themes = std::make_unique<Theme>(world.game.issues);
    world.ann->player->themes->SetTheme(world.taxes, 0);
    // The lock sits on ann's own plank, while the bonus comes from comparing that plank with the
    // region's centre.
    world.ann->FindPlatformIssue("taxes")->locked = true;
    auto form = Open(world.south);
    // The order of the additions is fixed: the bonus first, then the theme, then the lock.
    EXPECT_EQ(form->Text(F::issueName0 + RowOf(*form, "taxes")), "Taxation, +- (In Theme) (locked)");
    EXPECT_EQ(form->Text(F::issueName0 + RowOf(*form, "health")), "Health care, +1");
    // The momentum view names the issues alone.
    form->MomentumButtonClick();
    EXPECT_EQ(form->Text(F::issueName0 + RowOf(*form, "health")), "Health care");
}

TEST_F(Platform, MomentumTextsAndColours)
{
    struct Case {
        const char* what;
        // A pointer to a member, so that the table can name a unit of the world; it is resolved in
        // the loop.
        TPoliticalUnit* TTestWorld::*unit;
        double level;
        double momentum;
        double weighted;
        std::string text;
        TColor colour;
    };
    // A loss of 0.55 shows as -0.5 and not -0.6. A momentum of 2 at level 2 weighs 4 and shows
    // both factors; "max" follows in a region but not in the nation. At level 1 the factor changes
    // nothing, so no bracket is shown.
    const Case cases[] = {
        {"none", &TTestWorld::south, 2, 0.0, 0.0, "+-", 0xFFFFFF},
        {"a loss", &TTestWorld::south, 1, -0.55, -0.55, "-0.5", 0x0000FF},
        {"the most a region gives", &TTestWorld::south, 2, 2.0, 4.0, "+4  (+2 x 2) max", 0xFFFFFF},
        {"the most, in the nation", &TTestWorld::root, 2, 2.0, 4.0, "+4  (+2 x 2)", 0xFFFFFF},
        {"a low profile has no bracket", &TTestWorld::south, 1, 3.0, 3.0, "+3", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPoliticalUnit* unit = world.*c.unit;
        TIssue* entry = TTestWorld::SetRegionalIssue(unit, "taxes", c.level, 4.0, {world.ann});
        entry->SetLeaderMomentum(world.ann, c.momentum);
        // The weighted effect is stored separately from the momentum, so the table supplies it
        // too: level times momentum, for example 2 x 2 = 4.
        entry->SetOrAddLeaderMomentumEffect(world.ann, c.weighted);
        auto form = Open(unit, true);
        const int row = RowOf(*form, "taxes");
        EXPECT_EQ(form->Text(F::MomentumLabel0 + row), c.text);
        EXPECT_EQ(form->TextColour(F::MomentumLabel0 + row), c.colour);
        EXPECT_TRUE(form->IsOn(F::MomentumLabel0 + row));
        // The momentum text takes the place of the position word, so only one of the two is on in
        // a row.
        EXPECT_FALSE(form->IsOn(F::position0 + row));
        EXPECT_FALSE(form->IsOn(F::decreasePPButton0 + row)) << "no plank arrows in the momentum view";
    }
}

TEST_F(Platform, TheDescriptionShowsAtMostTwoLines)
{
    TIssue& plank = *world.ann->FindPlatformIssue("taxes");
    // Records are made for positions 1 to 7 but fetched by an index from 0: record 3 describes
    // position 4, where the plank starts, and record 4 describes position 5.
    for (int p = 1; p <= 7; ++p) plank.AddPositionRecord(std::make_unique<TIssuePosition>(p, TIssueType::Policy));
    plank.GetPositionRecord(3)->description = "Keep taxes as they are.";
    plank.GetPositionRecord(4)->description =
        "Cut the duty on fuel and the levy on small firms, raise the allowance for savers and families, and pay for "
        "it all with a tax on the largest estates and the windfall profits of the banks that the crisis made rich.";
    auto form = Open(world.root);
    const int row = RowOf(*form, "taxes");
    EXPECT_EQ(form->Text(F::positionDescription0 + row), "Keep taxes as they are.");
    EXPECT_EQ(form->Text(F::positionDescription2_0 + row), "");
    // One step to the right, from 4 to 5, brings up the long description.
    form->increasePPButton0Click(row);
    EXPECT_EQ(form->Text(F::position0 + row), "Center-Right");
    const std::string first = form->Text(F::positionDescription0 + row);
    const std::string second = form->Text(F::positionDescription2_0 + row);
    // A search from the end limited to place 0 can only match at the start, so this checks how the
    // line begins.
    EXPECT_EQ(first.rfind("Cut the duty", 0), 0u);
    EXPECT_FALSE(second.empty());
    // The 1 stands for the space lost where the line breaks. The two lines together must still be
    // shorter than the description, which shows that its end was left out.
    EXPECT_LT(first.size() + second.size() + 1, plank.GetPositionRecord(4)->description.size());
}

TEST_F(Platform, OnlyTheOwnCandidatesPlanksHaveArrows)
{
    auto form = Open(world.root);
    const int row = RowOf(*form, "taxes");
    EXPECT_TRUE(form->IsOn(F::decreasePPButton0 + row));
    form->decreasePPButton0Click(row);
    // The plank started on the centre, 4, and moved one step to the left.
    EXPECT_EQ(world.ann->FindPlatformIssue("taxes")->position, 3);

    // Stepping to the next candidate: a rival's planks cannot be moved, whatever is clicked.
    form->NextPartyOrLeaderButtonClick();
    // Stops here if the arrow did not move on, since the checks below would otherwise run on ann's
    // own planks.
    ASSERT_NE(form->ViewedCandidate(), world.ann);
    TLeader* rival = form->ViewedCandidate();
    EXPECT_FALSE(form->IsOn(F::decreasePPButton0 + row));
    EXPECT_FALSE(form->IsOn(F::increasePPButton0 + row));
    // Calls the handler although its button is off, so the handler itself has to refuse and not
    // rely on the button being hidden.
    form->increasePPButton0Click(row);
    EXPECT_EQ(rival->FindPlatformIssue("taxes")->position, 4);

    // The listing mode brings the own candidate back, on the first page.
    form->ListingModeButtonClick();
    EXPECT_EQ(form->ViewedCandidate(), world.ann);
    EXPECT_EQ(form->ListingMode(), 0);
    EXPECT_EQ(form->FirstRow(), 0);
    // Looks the row up afresh instead of reusing the earlier one, so the check holds whatever
    // order the listing now has.
    EXPECT_TRUE(form->IsOn(F::decreasePPButton0 + RowOf(*form, "taxes")));
}

TEST_F(Platform, PagesOfNineIssues)
{
    struct Case {
        int issues;
        bool next;
    };
    // The world's units hold three issues already.
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.issues);
        // Adds only what is missing, because the world carries over between the cases: 9 - 3 = 6
        // issues in the first, then 10 - 9 = 1 in the second.
        AddIssues(world.south, c.issues - world.south->issues->GetIssueCount());
        auto form = Open(world.south);
        EXPECT_FALSE(form->IsOn(F::PreviousIssuesButton));
        // Each paging arrow has an off twin, and one of the two must be showing: at the start
        // there is no earlier page.
        EXPECT_TRUE(form->IsOn(F::PreviousIssuesOffButton));
        EXPECT_EQ(form->IsOn(F::NextIssuesButton), c.next);
        EXPECT_EQ(form->IsOn(F::NextIssuesOffButton), !c.next);
        if (!c.next) continue;
        form->NextIssuesButtonClick();
        // The tenth issue is alone on the second page, in row 0; the rows under it must lose both
        // their names and their arrows.
        EXPECT_EQ(form->FirstRow(), 9);
        EXPECT_FALSE(form->Text(F::issueName0).empty());
        for (int r = 1; r < F::Rows; ++r) {
            EXPECT_EQ(form->Text(F::issueName0 + r), "") << r;
            EXPECT_FALSE(form->IsOn(F::decreasePPButton0 + r)) << r;
        }
        EXPECT_TRUE(form->IsOn(F::PreviousIssuesButton));
        EXPECT_FALSE(form->IsOn(F::NextIssuesButton));
    }
}

TEST_F(Platform, ThePageIndicatorSitsInTheThirdOfTheTrackItsPageIs)
{
    // Three full pages of nine, so each page has exactly a third of the track.
    AddIssues(world.south, 27 - 3);
    auto form = Open(world.south);
    // The track runs from 149 to 460, so a third is about 103.7. On the second page the mark must
    // lie between about 252.7 and 356.3.
    const int top = 107 + 32 + 5 + 5;
    const int bottom = 475 - 5 - 10;
    const double third = (bottom - top) / 3.0;
    form->NextIssuesButtonClick();
    EXPECT_GT(form->PageMarkTop(), top + third);
    EXPECT_LT(form->PageMarkTop(), top + 2 * third);
}

TEST_F(Platform, TheUnitChoiceLeavesOutOffYearUnitsAndACancelChangesNothing)
{
    // N2 is the unit to be left out; N1, which is not marked, must stay in the list.
    TTestWorld::General(world.n2)->offYear = true;
    auto form = Open(world.root);
    form->NextIssuesButtonClick();
    form->ChangePUButtonClick();  // nothing scripted: Cancel
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].title, "List of Political Units");
    EXPECT_EQ(lists->shown[0].prompt, "Select political unit:");
    EXPECT_EQ(lists->shown[0].items, (std::vector<std::string>{"Nation", "Northern Region", "N1", "South"}));
    EXPECT_EQ(form->ShownUnit(), world.root);
    lists->picks = {-1};  // OK with nothing chosen
    form->ChangePUButtonClick();
    EXPECT_EQ(form->ShownUnit(), world.root);
    // Index 3 is the fourth entry, "South". The index counts the entries shown, so the missing N2
    // must not shift the choice.
    lists->picks = {3};
    form->ChangePUButtonClick();
    EXPECT_EQ(form->ShownUnit(), world.south);
    // A newly chosen unit starts on its first page.
    EXPECT_EQ(form->FirstRow(), 0);
}

TEST_F(Platform, AnIssueButtonOpensTheSpectrumWindowOnItsRow)
{
    auto form = Open(world.north);
    const int row = RowOf(*form, "health");
    form->issueButton0Click(row);
    form->issueButton0Click(8);  // an empty row
    // Two clicks but one window: the unit has just three issues, so row 8 has nothing to open.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].first->id, "health");
    EXPECT_EQ(opener.opened[0].second, world.north);
}

TEST_F(Platform, WiderThanTheDisplayTheScreenKeepsItsBodyAndCloseCrossOnIt)
{
    const struct {
        QSize display;
        // The 888 pixels of the screen leave 68 on each side of a display of 1024. At 800 the left
        // edge is -44, so 44 pixels hang over on each side, and the side tabs have to be at least
        // that wide.
        int left;
    } cases[] = {{{1024, 768}, (1024 - 888) / 2}, {{800, 600}, (800 - 888) / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display.width());
        // Set before the form opens, since the position is read straight after Open.
        SetScreenSizeOverride(c.display);
        auto form = Open(world.root);
        EXPECT_EQ(form->pos().x(), c.left) << "centred on the display";
        // The body inside the side tabs, with its close cross, lies on the display.
        EXPECT_GE(form->pos().x() + form->TabInset, 0);
        EXPECT_LE(form->pos().x() + form->width() - form->TabInset, c.display.width());
        const TControl& close = form->ControlAt(F::DoneButton);
        EXPECT_GE(form->pos().x() + close.Left, 0);
        EXPECT_LE(form->pos().x() + close.Left + close.Width, c.display.width());
    }
    // The override outlives the test, so it is cleared to give later tests the real display.
    SetScreenSizeOverride(std::nullopt);
}

// The country of every shape: positions listed out of the scale's order and fewer than its steps.
// Each row describes the position its plank stands on, and none where the issue lists no such
// position; the planks the leader's platform leaves out stand at the centre.
TEST(PlatformOfEveryShape, EachRowDescribesThePositionItsPlankStandsOn)
{
    // There is no fixture here, so the program folder is set by hand and emptied again at the end.
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    TScopedRecordingSink sink;
    const auto game = CreateGameFromFolder(TShapesScenario::Folder());
    ASSERT_NE(game, nullptr);
    TMainScreenState state;
    // The state and the form hold bare pointers into the game, which is declared before them and
    // so outlives them.
    state.game = game.get();
    state.selectedRegion = game->root.get();
    TRecordingOpener opener;
    F form(nullptr, state, opener);
    form.unit = game->root.get();
    form.Show();
    // Searches the first page only, which is the one showing because the test never pages; -1
    // means the issue is not on it.
    auto row = [&form](const std::string& id) {
        for (int r = 0; r < F::Rows && r < static_cast<int>(form.Listing().size()); ++r)
            if (form.Listing()[static_cast<std::size_t>(r)]->id == id) return r;
        return -1;
    };
    // Joins the position word and its description, so a position without a description ends in a
    // bare ": ".
    auto shown = [&form](int r) {
        return form.Text(F::position0 + r) + ": " + form.Text(F::positionDescription0 + r);
    };
    const int health = row("Health");
    ASSERT_GE(health, 0);
    EXPECT_EQ(shown(health), "Center: Public hospitals beside private clinics");
    // Three steps to the left, from the centre at 4 to 1, the far left.
    for (int k = 0; k < 3; ++k) form.decreasePPButton0Click(health);
    EXPECT_EQ(shown(health), "Far-Left: Every clinic in public hands");
    form.increasePPButton0Click(health);
    EXPECT_EQ(shown(health), "Left: More public hospitals");
    form.increasePPButton0Click(health);
    // The third position is missing from the issue's list: the plank can still stand there, and
    // the description must be empty rather than a neighbour's.
    EXPECT_EQ(shown(health), "Center-Left: ");
    ASSERT_GE(row("Taxes"), 0);
    // This plank was placed by the leader's platform and not moved here, so the row shows the
    // position as loaded.
    EXPECT_EQ(shown(row("Taxes")), "Center-Right: A flat tax on income");
    ASSERT_GE(row("Fisheries"), 0);
    EXPECT_EQ(shown(row("Fisheries")), "Center: ");  // not named by the platform; no centre listed
    SetProgramFolder("");
}
