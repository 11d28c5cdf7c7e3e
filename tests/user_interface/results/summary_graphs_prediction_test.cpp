/**
 * @file The turn summary's wrapping and keys, the graphs screen's list and lines, and the prediction
 * tool's entries, key filter and commit, on the small hand-built world.
 */
#include <memory>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <gtest/gtest.h>

#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "engine/prediction.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/results/graphs_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/turn_summary_form.h"

namespace {

// Shared ground for the summary, graphs and prediction tests. The forms are locals of the tests,
// so they are gone before the world, record and opener they were given.
class ResultsOnTheWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is set outside the fixture's own members, so TearDown has to put it
        // back for whatever test runs next.
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        world.GiveCampaign();
        // Only a pointer is stored; the game belongs to the world, which is declared before the
        // record and therefore outlives it.
        record.game = &world.game;
    }
    void TearDown() override { SetProgramFolder(""); }
    TPlayer& ann() { return *world.ann->player; }

    TTestWorld world;
    TMainScreenState record;
    TNullScreenOpener opener;
    TScopedRecordingSink sink;
};

// ---- Turn summary --------------------------------------------------------------------------------

TEST_F(ResultsOnTheWorld, TheSummaryWrapsLongLinesAndIndentsTheirContinuations)
{
    // Forty numbered words, then a last one without a space after it. The numbers make each word
    // different, so a lost, repeated or swapped word shows up in the final comparison.
    std::string longLine;
    for (int k = 0; k < 40; ++k) longLine += "campaign" + std::to_string(k) + " ";
    longLine += "end";
    ann().AddSummaryLine("Welcome to the election.");
    ann().AddSummaryLine("");
    ann().AddSummaryLine(longLine);
    // Goes straight into the daily summary, past AddSummaryLine, and must come out as the last
    // shown line.
    ann().dailySummary.Add("Summary for : Mon September 01, 2031");
    TturnSummaryForm summary(nullptr, record, opener);
    summary.Show();
    const std::vector<std::string> lines = summary.ShownLines();
    // The smallest layout that can pass: the welcome, an empty line, two pieces of the long text,
    // an empty line and the closing line make six. It also makes the fixed indexes below valid.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Welcome to the election.");
    EXPECT_EQ(lines[1], "");
    // Measures with the list box's own font, since another font would give other widths.
    const QFontMetrics metrics(summary.TurnSummaryListBox->font());
    // The usable width in pixels, 676; a continuation's indent counts towards it.
    const int limit = 708 - 32;
    std::string joined;
    std::size_t k = 2;
    for (; k < lines.size() && lines[k] != ""; ++k) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(lines[k])), limit) << lines[k];
        if (k > 2) {
            EXPECT_EQ(lines[k].substr(0, 4), "    ") << lines[k];
        }
        // Undoes the wrapping: the four spaces of indent are cut off and one space is put back for
        // the break. A break inside a word would leave an extra space and fail the comparison.
        joined += (k > 2 ? " " + lines[k].substr(4) : lines[k]);
    }
    EXPECT_GT(k, 3u);  // the long line took more than one
    // Broken at spaces only: the words come back in order.
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    EXPECT_EQ(joined, longLine);
    EXPECT_EQ(lines.back(), "Summary for : Mon September 01, 2031");
    summary.Hide();
}

TEST_F(ResultsOnTheWorld, OnlyTheSpaceBarClosesTheSummary)
{
    TturnSummaryForm summary(nullptr, record, opener);
    summary.Show();
    // Return is among the refused keys, although it often closes a dialog.
    for (char key : {'x', '\r', 'q'}) {
        char pressed = key;
        summary.SpaceKeyPress(pressed);
        // A modal result of 0 means that nothing has closed the form yet.
        EXPECT_EQ(summary.ModalResult(), 0);
    }
    char space = ' ';
    summary.SpaceKeyPress(space);
    // The key is passed by reference, and the handler sets it to 0 once it has used it.
    EXPECT_EQ(space, 0);
    EXPECT_EQ(summary.ModalResult(), 1);
    summary.Hide();
}

// ---- Graphs --------------------------------------------------------------------------------------

class Graphs : public ResultsOnTheWorld {
protected:
    // Builds a history of two equal polls for the graphs. The voters and totals must be in place
    // before the figures of the single seats are overwritten.
    void SetUp() override
    {
        ResultsOnTheWorld::SetUp();
        world.AddStandardVoters();
        world.UpdateTotals();
        // One poll for each day, so each line of the graph has two points.
        for (int day = 0; day < 2; ++day) {
            std::vector<TSeats*> results;
            for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
                TSeats& seats = *TTestWorld::General(leaf)->seats;
                // Emptied first, because AddVotes adds to what is there; the second day would
                // otherwise count on top of the first.
                seats.figures->Clear();
                // Ann wins N1 and N2 by 300 to 200 and loses South by 100 to 200, which gives blue
                // two seats and red one.
                seats.figures->AddVotes(leaf == world.south ? 100 : 300, world.ann, vcCommitted, true, -1, true);
                seats.figures->AddVotes(200, world.bob, vcCommitted, true, -1, true);
                // Seats are allotted from the figures, so this has to come after the votes and
                // before the snapshot.
                seats.AllocateSeats(false, -1);
                results.push_back(&seats);
            }
            results.push_back(TTestWorld::General(world.root)->seats.get());
            // The poll is filled from the seats first and rolled up to the nation second, then
            // handed over to the game's history, which owns it from there on. The results vector
            // merely borrows pointers to the world's seats.
            auto poll = std::make_unique<TPollData>(&world.game, nullptr);
            poll->TakeSnapshot(results);
            poll->RollUpUnit(world.root);
            world.game.pollHistory.push_back(std::move(poll));
        }
        state.game = &world.game;
        state.selectedRegion = world.root;
        // Blue is the own party in these tests; its line is the one that stays when no rival is
        // selected.
        state.displayedParty = world.blue;
    }
    TMainScreenState state;
};

TEST_F(Graphs, RivalsAreListedAllSelectedOnOpenAndTheOwnLineIsAlwaysDrawn)
{
    TgraphsForm graphs(nullptr, state, std::string(), "10 days left");
    graphs.Show();
    // The own party is not offered; the one rival is selected by the select-all of the opening.
    ASSERT_EQ(graphs.Entries().size(), 1u);
    EXPECT_EQ(graphs.Entries()[0].party, world.red);
    EXPECT_TRUE(graphs.PlayersListBox->Selected(0));
    ASSERT_EQ(graphs.Lines().size(), 2u);
    EXPECT_EQ(graphs.Lines()[0].party, world.blue);
    // Blue leads N1 and N2, red South, by wide margins; no seat is too close to call.
    EXPECT_EQ(graphs.LinePoints(), (std::vector<std::vector<int>>{{2, 2}, {1, 1}, {0, 0}}));
    // Clearing the selection takes away red's line but not the own one. Before it there were three
    // rows of points: blue with 2 seats, red with 1 and the white line with 0, each for two days.
    graphs.AddNoneButtonClick();
    ASSERT_EQ(graphs.Lines().size(), 1u);
    EXPECT_EQ(graphs.LinePoints().size(), 2u);  // the own line and the white one
    // The primaries have not been switched on in this world, so there is nothing to toggle to.
    EXPECT_FALSE(graphs.IsOn(TgraphsForm::TogglePrimariesImage));
    graphs.Hide();
}

TEST_F(Graphs, ThePrimariesViewOfAnotherPartyHasNoOwnLine)
{
    // The game's switch, the poll view and the party are set before the form is built, so that it
    // opens in red's primaries.
    world.game.primariesOn = true;
    state.pollMode = TPollView::Primaries;
    state.displayedParty = world.red;
    TgraphsForm graphs(nullptr, state, std::string(), "10 days left");
    graphs.Show();
    EXPECT_TRUE(graphs.IsOn(TgraphsForm::TogglePrimariesImage));
    EXPECT_TRUE(graphs.IsOn(TgraphsForm::previousPartyImage));
    // Red is the last party in the order, so the form can only step back.
    EXPECT_FALSE(graphs.IsOn(TgraphsForm::nextPartyImage));
    graphs.AddNoneButtonClick();
    // Ann does not stand in red's primaries, so no own line remains once the rivals are
    // deselected.
    EXPECT_TRUE(graphs.Lines().empty());
    graphs.previousPartyImageMouseUp();
    EXPECT_EQ(graphs.ShownParty(), world.blue);
    // Blue's own candidate is drawn; Cy is offered, but not preselected without a poll of blue.
    ASSERT_EQ(graphs.Entries().size(), 1u);
    EXPECT_EQ(graphs.Entries()[0].candidate, world.cy);
    // The own candidate's line comes first and is there without being selected in the list.
    EXPECT_EQ(graphs.Lines().front().candidate, world.ann);
    graphs.Hide();
}

// ---- Prediction ----------------------------------------------------------------------------------

class Predicting : public ResultsOnTheWorld {
protected:
    // Gives Ann's private poll known figures: in each seat 300 + 200 + 100 = 600 voters, so the
    // shares are 300 / 600 = 50, 200 / 600 = 33.3 and 100 / 600 = 16.7 per cent.
    void SetUp() override
    {
        ResultsOnTheWorld::SetUp();
        // Every seat: Ann 300 and Bob 200 decided, 50 undecided each; the nation reads 50, 33.3 and 16.7 %.
        std::vector<TSeats*> results;
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south}) {
            TSeats& seats = *TTestWorld::General(unit)->seats;
            // Votes are written to the lowest units alone; North and the nation get their totals
            // when the poll is rolled up.
            if (unit->GetSubUnitCount() == 0) {
                seats.figures->Clear();
                seats.figures->AddVotes(300, world.ann, vcCommitted, true, -1, true);
                seats.figures->AddVotes(200, world.bob, vcCommitted, true, -1, true);
                seats.figures->AddVotes(50, world.ann, vcUndecided, true, -1, true);
                seats.figures->AddVotes(50, world.bob, vcUndecided, true, -1, true);
                seats.AllocateSeats(false, -1);
            }
            results.push_back(&seats);
        }
        ann().generalPoll->TakeSnapshot(results);
        // Follows the snapshot, since the totals are made within the poll, and goes from the inner
        // unit outwards to the nation.
        for (TPoliticalUnit* unit : {world.north, world.root}) ann().generalPoll->RollUpUnit(unit);
    }
    std::unique_ptr<TPredictionForm> Open()
    {
        auto form = std::make_unique<TPredictionForm>(nullptr, record, opener);
        form->Show();
        return form;
    }
    // Fills the first boxes in order and leaves further ones as they were. The key handler is then
    // called by hand, once, after the last text, so that it sees the complete set of entries.
    static void Type(TPredictionForm& form, const std::vector<std::string>& boxes, const std::string& undecided)
    {
        for (std::size_t k = 0; k < boxes.size(); ++k) form.PercentEditBox[k]->SetText(boxes[k]);
        form.PercentEditBoxUndecided->SetText(undecided);
        form.PercentEditBox0KeyUp();
    }
};

TEST_F(Predicting, CommitIsOfferedOnlyWhenThePercentagesMakeAHundred)
{
    auto form = Open();
    EXPECT_EQ(form->SelectedRegion(), world.root);
    // Entries holds the two parties' shares, rounded to one decimal; the undecided are kept apart.
    // 50 + 33.3 + 16.7 makes 100.
    EXPECT_EQ(form->Entries(), (std::vector<double>{50, 33.3}));
    EXPECT_DOUBLE_EQ(form->UndecidedPercentage(), 16.7);
    Type(*form, {"45.5", "44.5"}, "10");
    EXPECT_TRUE(form->IsOn(TPredictionForm::butCommitButton));
    EXPECT_EQ(form->Text(TPredictionForm::lblSumOfPercentages), "100%");
    // 45.5 + 44.5 + 9.9 = 99.9: a tenth short is enough to withdraw the button.
    Type(*form, {"45.5", "44.5"}, "9.9");
    EXPECT_FALSE(form->IsOn(TPredictionForm::butCommitButton));
    Type(*form, {"", "90"}, "10");  // an empty box counts as 0
    EXPECT_TRUE(form->IsOn(TPredictionForm::butCommitButton));
    // The form opens on the nation and in the general election, and none of these three ways to
    // move on is offered there.
    EXPECT_FALSE(form->IsOn(TPredictionForm::DownButton));
    EXPECT_FALSE(form->IsOn(TPredictionForm::PreviousButton));
    EXPECT_FALSE(form->IsOn(TPredictionForm::TogglePrimariesButton));
    // Only the first two boxes have a party; the others are hidden.
    EXPECT_TRUE(form->PercentEditBox[1]->isVisibleTo(form.get()));
    // isVisibleTo asks whether the box would show along with the form, so the answer does not
    // depend on the form's own visibility.
    EXPECT_FALSE(form->PercentEditBox[2]->isVisibleTo(form.get()));
}

TEST_F(Predicting, TheKeyFilterTakesDigitsOnePointAndTheEditingKeys)
{
    // The filter is a static method that works on whatever box it is given, so no prediction form
    // is needed.
    TEdit box(nullptr);
    struct Case {
        const char* text;
        char key;
        bool taken;
    };
    // A point is taken while the text has none: "4" accepts it, "4.5" does not. Comma, letter and
    // minus are refused, while backspace, delete (127) and tab pass whatever the text is.
    const Case cases[] = {{"4", '5', true},  {"4", '.', true},  {"4.5", '.', false}, {"4", ',', false},
                          {"4", 'a', false}, {"4", '-', false}, {"4.5", '\b', true}, {"4.5", 127, true},
                          {"", '\t', true}};
    for (const Case& c : cases) {
        box.SetText(c.text);
        char key = c.key;
        TPredictionForm::PercentEditBox0KeyPress(box, key);
        // A refused key comes back as 0. It is printed as a number because some of the keys have
        // no visible character.
        EXPECT_EQ(key != 0, c.taken) << c.text << " + " << static_cast<int>(c.key);
    }
}

TEST_F(Predicting, ACommitChangesTheCopyAndAResetOrAMapMissThrowsItAway)
{
    auto form = Open();
    // The tool's own writing of an entry reads back as the same number.
    const std::vector<double> before = form->Entries();
    // Nothing was typed, so this only makes the form read back its own text; a format that lost
    // digits would change the entries here.
    form->PercentEditBox0KeyUp();
    EXPECT_EQ(form->Entries(), before);
    Type(*form, {"10", "80"}, "10");
    form->butCommitButtonClick();
    // Refers to the tool's working copy. It is used up to the reset only; the last check fetches
    // the poll anew.
    const TPollData& copy = form->Prediction().Poll();
    EXPECT_NEAR(copy.GetPartyShare(world.red, world.root, vcTotal, -1), 80.0, 0.01);
    // Bob's 80 per cent wins each of the three seats: N1, N2 and South.
    EXPECT_EQ(copy.FindSeats(world.root)->GetSeats(world.bob), 3);
    // The game's poll is not touched.
    EXPECT_EQ(ann().generalPoll->FindSeats(world.root)->GetSeats(world.bob),
              TTestWorld::General(world.root)->seats->GetSeats(world.bob));
    form->MapClick(5, 5);  // no map: nothing is hit, the nation is selected
    EXPECT_EQ(form->SelectedRegion(), world.root);
    form->ResetButtonClick();
    // In the restored figures Ann leads Bob by 300 to 200 in each seat, so Bob can no longer hold
    // all three.
    EXPECT_NE(form->Prediction().Poll().FindSeats(world.root)->GetSeats(world.bob), 3);
}

}  // namespace
