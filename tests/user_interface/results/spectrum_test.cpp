/**
 * @file The political-spectrum charts drawn on pictures, and the spectrum window's pages, buttons and
 * centre, on the small hand-built world.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/issue.h"
#include "platform/files.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/colour_contrast.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/spectrum_chart.h"
#include "user_interface/results/pol_spectrum_form.h"

namespace {

// TColor keeps blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF is
// red. The literals further down read the same way: 0x00C0C0 is yellow.
constexpr TColor Blue = 0xFF0000;
constexpr TColor Red = 0x0000FF;

/** A band of the given size and steps, blue to red, white text, no words and no party bar. */
TSpectrumStyle Style(int width, int height, int steps, int arrowSize, double centre)
{
    // Fields not named here keep the defaults of TSpectrumStyle. Designated initialisers must
    // follow the order in which the struct declares its fields.
    return {.width = width,
            .height = height,
            .steps = steps,
            .textColour = clWhite,
            .arrowSize = arrowSize,
            .leftColour = Blue,
            .rightColour = Red,
            .centre = centre};
}

// Draws charts into bitmaps and reads single pixels back. GoogleTest builds a new fixture for each
// test, so planks, weights and colours changed in one test do not reach the next.
class Spectrum : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Green and yellow occur neither in the blue-white-red band nor in its black frame, so a
        // pixel of exactly this value can be taken for an arrowhead's fill.
        world.blue->mediumColour = 0x00C000;
        world.red->mediumColour = 0x00C0C0;
    }
    /** The first black pixel of a column inside the band, where an arrowhead's tip lies; -1 for none. */
    static int TipRow(const TBitmap& picture, int x, int top, int bottom)
    {
        // Scans downwards and leaves out bottom itself. For the small chart the callers pass 16
        // and 44, which skips the black frame rows 15 and 44; starting at 15 would report the
        // frame as a tip.
        for (int y = top; y < bottom; ++y)
            if (picture.Pixel(x, y) == clBlack) return y;
        return -1;
    }
    /** A 200 x 60 picture with a 120 x 30 band (x0 40, y0 15) of seven steps, the centre bar far right. */
    TBitmap IssueChart(const std::vector<const TLeader*>& candidates, const TIssue* issue, int arrowSize)
    {
        // A new white picture on each call, so arrowheads of an earlier drawing cannot be found
        // again. The band is centred in it: (200 - 120) / 2 = 40 and (60 - 30) / 2 = 15.
        TBitmap picture(200, 60, clWhite);
        DrawSpectrumGraph(world.game, picture, Style(120, 30, 7, arrowSize, 6.0), candidates, issue, false);
        return picture;
    }

    // Declared in the base fixture, so it is built before the members of a derived fixture and
    // destroyed after them; pointers those members hold into the world stay valid.
    TTestWorld world;
};

}  // namespace

TEST_F(Spectrum, TheBandRunsFromEachEndsColourToWhiteInTheMiddle)
{
    // Ten pixels wider than the band, which puts x0 at (480 - 470) / 2 = 5. Without candidates or
    // an issue no arrowhead can cover the columns that are read.
    TBitmap picture(480, 40, clWhite);
    DrawSpectrumGraph(world.game, picture, Style(470, 20, 7, 5, 3.0), {}, nullptr, false);
    const int x0 = 5;
    const int y = 20;
    EXPECT_EQ(picture.Pixel(x0, y), clBlack) << "the frame's left column";
    EXPECT_EQ(picture.Pixel(x0 + 470 - 1, y), clBlack) << "the frame's right column";
    EXPECT_EQ(picture.Pixel(x0 + 1, y), Blue);
    EXPECT_EQ(picture.Pixel(x0 + 236, y), clWhite) << "h = 235, the column after it is white";
    // Both values of the right run fit 255 - 255 k / 235, cut to a whole number, with k counted
    // from column 235: k = 2 gives 252 and k = 233 gives 2. The last column inside the frame is
    // therefore not quite pure red.
    EXPECT_EQ(picture.Pixel(x0 + 237, y), RGBColour(255, 252, 252)) << "the right run starts off nearly white";
    EXPECT_EQ(picture.Pixel(x0 + 468, y), RGBColour(255, 2, 2));
}

TEST_F(Spectrum, ArrowheadsAtOnePositionShareAPlaceLowerOnTheSmallChartAndStackOnTheLargeOne)
{
    // Position 2 on the small chart lies at x = 40 + 120 / 6 = 60.
    world.bob->FindPlatformIssue("taxes")->position = 2;
    // Bob alone gives the reference row. The later checks compare with it and so do not depend on
    // the absolute height of an arrowhead.
    const int single = TipRow(IssueChart({world.bob}, world.taxes, 5), 60, 16, 44);
    // Bob's plank is still at 2 from above, so now both candidates stand at the same position.
    world.ann->FindPlatformIssue("taxes")->position = 2;
    const int pair = TipRow(IssueChart({world.ann, world.bob}, world.taxes, 5), 60, 16, 44);
    // TipRow reports a missing tip as -1; stopping here keeps the row comparison from being made
    // with that value.
    ASSERT_GE(single, 0);
    EXPECT_EQ(pair, single + 2);

    // The large chart with m = 12: one 6 pixels below a single one's place, the other 5 above.
    const auto large = [&](const std::vector<const TLeader*>& candidates) {
        TBitmap picture(520, 306, clWhite);
        // The last argument picks the issue by its index, here 0 for taxes, where the small chart
        // takes a pointer to the issue. The band starts at x = (520 - 470) / 2 = 25.
        DrawSpectrumWindowGraph(world.game, picture.Canvas(), 520, 306, Style(470, 251, 7, 12, 6.0), candidates, 0);
        return picture;
    };
    // Position 2 is one of six steps from the left end: 25 + 470 / 6, about 103.
    const int x = SpectrumX(2.0, 25, 470, 7);
    const int alone = TipRow(large({world.bob}), x, 28, 278);
    const TBitmap both = large({world.ann, world.bob});
    // The scan runs from the top, so of two stacked arrowheads it finds the upper one. The lower
    // tip has to be read at a fixed distance: 5 above and 6 below the single place make 11.
    const int upper = TipRow(both, x, 28, 278);
    ASSERT_GE(alone, 0);
    EXPECT_EQ(upper, alone - 5);
    EXPECT_EQ(both.Pixel(x, upper + 11), clBlack) << "the lower arrowhead's tip, 11 pixels down";
}

TEST_F(Spectrum, APlankMovedThisTurnLeavesAGreyArrowheadWhereItWas)
{
    // A reference into Ann's platform, so the later change of startingPosition reaches the next
    // drawing without another lookup.
    TIssue& plank = *world.ann->FindPlatformIssue("taxes");
    plank.startingPosition = 3;
    plank.position = 5;
    const TBitmap picture = IssueChart({world.ann}, world.taxes, 9);
    // Tips at y = 4 + 15 + 15 - 5 = 29; the fill three rows below the tip.
    EXPECT_EQ(picture.Pixel(SpectrumX(5, 40, 120, 7), 32), 0x00C000u);
    // On this chart a step is 120 / 6 = 20 pixels wide: the present position 5 lies at x = 120 and
    // the starting position 3 at x = 80, far enough apart for two separate fills.
    EXPECT_EQ(picture.Pixel(SpectrumX(3, 40, 120, 7), 32), 0x808080u);
    // Without a move there is no grey arrowhead.
    plank.startingPosition = 5;
    // Start and present position are now both 5, so the same pixel at x = 80 must have lost its
    // grey.
    EXPECT_NE(IssueChart({world.ann}, world.taxes, 9).Pixel(SpectrumX(3, 40, 120, 7), 32), 0x808080u);
}

TEST_F(Spectrum, TheWeightedOverallPositionKeepsItsOwnPlacementAndNoWeightsGiveTheCentre)
{
    // Draws the overall chart and returns the leftmost column of Ann's fill in row 6. That column
    // lies one to the left of the tip, which is why the callers add 1. Without any fill the result
    // is -1, and the comparison with 57 fails.
    const auto tipColumn = [&](const char* what) {
        SCOPED_TRACE(what);
        // The band is as wide as the picture, so x0 is 0. The magenta ground differs from the
        // white centre bar and from the green fill, so neither check can succeed on an empty
        // picture.
        TBitmap picture(101, 15, 0xFF00FF);
        DrawSpectrumGraph(world.game, picture, Style(101, 10, 7, 5, 4.0), {world.ann}, nullptr, true);
        // The centre bar for 4.0 stands at 50; the arrowhead's fill two rows below its tip (y = 4).
        EXPECT_EQ(picture.Pixel(50, 8), clWhite);
        for (int x = 0; x < 101; ++x)
            if (picture.Pixel(x, 6) == 0x00C000u) return x;
        return -1;
    };
    // Ann's planks all at 4: the weighted position 4.0 lies at trunc(4 x 101 / 7) = 57.
    EXPECT_EQ(tipColumn("weights 1") + 1, 57);
    // With each weight at 0 a weighted mean would divide by zero. The position is then 4.0, the
    // middle of the scale from 1 to 7, and the arrowhead stays in column 57, not in column 50
    // where the centre bar for 4.0 stands.
    for (const auto& entry : world.root->issues->entries) entry->weight = 0.0;
    EXPECT_DOUBLE_EQ(world.game.GetLeaderSpectrumPosition(world.ann->player), 4.0);
    EXPECT_EQ(tipColumn("no weights") + 1, 57);
}

TEST_F(Spectrum, PositionsOffTheScaleAreDrawnAtItsEndAndAMeanOverNothingIsNotDrawn)
{
    // An attribute plank of 7 on a five-step chart stands at its right end.
    world.ann->FindPlatformIssue("honesty")->position = 7;
    TBitmap picture(200, 60, clWhite);
    // With five steps the end of the scale is 40 + 4 x 30 = 160. The plank's 7 is drawn there as
    // if it were 5; unlimited, it would lie at x = 220, outside the picture.
    DrawSpectrumGraph(world.game, picture, Style(120, 30, 5, 9, 1.0), {world.ann}, world.honesty, false);
    EXPECT_EQ(picture.Pixel(SpectrumX(5, 40, 120, 5), 32), 0x00C000u);
    // A candidate without policy planks has no overall mean on the large chart.
    world.bob->mediumColour = 0x00C0C0;
    // Tells whether Bob's yellow appears in row 150 anywhere between the band's ends.
    const auto bobDrawn = [&] {
        TBitmap large(520, 306, clWhite);
        // Index -1 stands for the overall view, where the position is the mean of the candidate's
        // policy planks.
        DrawSpectrumWindowGraph(world.game, large.Canvas(), 520, 306, Style(470, 251, 7, 12, 1.0), {world.bob}, -1);
        for (int x = 25; x < 495; ++x)
            if (large.Pixel(x, 150) == 0x00C0C0u) return true;
        return false;
    };
    // Checked first with the planks as they are, so that the later false comes from the changed
    // types and not from looking in the wrong row.
    EXPECT_TRUE(bobDrawn());
    // Attribute planks do not enter the overall mean, so retyping them leaves nothing to average.
    for (const auto& plank : world.bob->platform) plank->type = TIssueType::Attribute;
    EXPECT_FALSE(bobDrawn());
}

namespace {

// Adds what the window needs to the chart fixture: a program folder, and a screen state that
// points at the world's game and region.
class SpectrumWindow : public Spectrum {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it has to be called by hand; without it the
        // party colours would not be set.
        Spectrum::SetUp();
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        state.selectedRegion = world.root;
    }
    void TearDown() override { SetProgramFolder(""); }
    void AddPlayers(int count)
    {
        for (int k = 0; k < count; ++k) world.AddCandidate(world.red, "Extra", "Number" + std::to_string(added++));
    }
    // Runs on across calls, so names stay distinct: 13 players are Number0 to Number12, and the
    // next one added is Number13.
    int added = 0;

    TMainScreenState state;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(SpectrumWindow, SixteenPlayersFitOnePageAndASeventeenthHasAPageOfItsOwn)
{
    // With Ann, Bob and Cy these make 16, exactly one full page.
    AddPlayers(13);
    TPolSpectrumForm form(nullptr, state);
    // The list and the current issue are filled in before Show in each of these tests.
    form.issueList = world.north->issues.get();
    form.currentIssue = world.north->issues->GetIssue(0);
    form.Show();
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::PreviousPlayersButton));
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::NextPlayersButton));
    EXPECT_EQ(form.Candidates().size(), 16u);

    AddPlayers(1);
    // A second window is opened after the player is added, so it starts on the first page with 17
    // players to divide.
    TPolSpectrumForm more(nullptr, state);
    more.issueList = world.north->issues.get();
    more.currentIssue = world.north->issues->GetIssue(0);
    more.Show();
    ASSERT_TRUE(more.IsOn(TPolSpectrumForm::NextPlayersButton));
    more.NextPlayersButtonClick();
    EXPECT_EQ(more.Candidates().size(), 1u);
    // Slots count from 0 on the shown page, so slot 0 is the seventeenth player. A slot past the
    // page's end gives an empty name.
    EXPECT_EQ(more.NameText(0), "Number13");
    EXPECT_EQ(more.NameText(1), "");
    EXPECT_TRUE(more.IsOn(TPolSpectrumForm::PreviousPlayersButton));
    EXPECT_FALSE(more.IsOn(TPolSpectrumForm::NextPlayersButton));
    SaveReviewPicture(more.BackBuffer().Image(), "spectrum_window_second_page");
}

TEST_F(SpectrumWindow, IssueButtonsStopAtTheListsEndsAndTheOverallViewUsesTheLeftRightScale)
{
    TPolSpectrumForm form(nullptr, state);
    form.issueList = world.north->issues.get();
    form.currentIssue = world.north->issues->FindIssue("taxes");
    form.Show();
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::PreviousIssueButton));
    EXPECT_TRUE(form.IsOn(TPolSpectrumForm::NextIssueButton));
    // Two steps lead from taxes, the first issue, to honesty, the last; there the next button
    // disappears and the scale changes from seven steps to five.
    form.NextIssueButtonClick();
    form.NextIssueButtonClick();
    ASSERT_EQ(form.currentIssue->id, "honesty");
    EXPECT_TRUE(form.IsOn(TPolSpectrumForm::PreviousIssueButton));
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::NextIssueButton));
    EXPECT_EQ(form.Steps(), 5);
    EXPECT_EQ(form.ScaleWords().back(), "Very Strong");

    form.OverallPlankPositionsButtonClick();
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::PreviousIssueButton));
    EXPECT_FALSE(form.IsOn(TPolSpectrumForm::NextIssueButton));
    EXPECT_EQ(form.Steps(), 7);
    EXPECT_EQ(form.ScaleWords().front(), "Far-Left");
    EXPECT_EQ(form.ScaleWords().back(), "Far-Right");
    // The same button switches the overall view on and off, and the issue chosen before must
    // survive the round trip.
    form.OverallPlankPositionsButtonClick();
    EXPECT_EQ(form.currentIssue->id, "honesty") << "leaving the overall view returns to the issue";
}

TEST_F(SpectrumWindow, TheWhiteBarIsTheSelectedRegionsCentreWhateverUnitTheIssuesCameFrom)
{
    TTestWorld::SetRegionalIssue(world.south, "taxes", 1, 2.0, {});
    TTestWorld::SetRegionalIssue(world.south, "health", 1, 5.0, {});
    // North supplies the window's issue list below, so a centre of 6.0 would show that the bar was
    // taken from the list and not from the selected region, South.
    TTestWorld::SetRegionalIssue(world.north, "taxes", 1, 6.0, {});
    state.selectedRegion = world.south;
    TPolSpectrumForm form(nullptr, state);
    form.issueList = world.north->issues.get();
    form.currentIssue = world.north->issues->FindIssue("taxes");
    form.Show();
    EXPECT_DOUBLE_EQ(form.Centre(), 2.0);
    form.OverallPlankPositionsButtonClick();
    // (2.0 + 5.0) / 2 = 3.5.
    EXPECT_DOUBLE_EQ(form.Centre(), 3.5) << "the plain mean of the region's policy centres";
}

TEST_F(SpectrumWindow, ADarkCandidatesNameIsWrittenInItsLightFormAndEveryNameReads)
{
    // A navy and a maroon candidate beside a bright one; their light forms are pale.
    world.ann->mediumColour = RGBColour(226, 160, 22);
    world.ann->lightColour = RGBColour(250, 232, 172);
    world.cy->mediumColour = RGBColour(120, 10, 20);
    world.cy->lightColour = RGBColour(250, 196, 196);
    world.bob->mediumColour = RGBColour(38, 82, 192);
    world.bob->lightColour = RGBColour(192, 208, 250);
    TPolSpectrumForm form(nullptr, state);
    form.issueList = world.north->issues.get();
    form.currentIssue = world.north->issues->GetIssue(0);
    form.Show();
    const TBitmap& back = form.BackBuffer();
    // What the names stand on: the name table's frame above its first row.
    long red = 0, green = 0, blue = 0, count = 0;
    // Averages 16 rows of 96 pixels just above the first name row, which starts at 374, so no
    // lettering enters the ground colour.
    for (int y = 354; y < 370; ++y)
        for (int x = 84; x < 180; ++x, ++count) {
            const TColor pixel = back.Pixel(x, y);
            red += RedOf(pixel), green += GreenOf(pixel), blue += BlueOf(pixel);
        }
    const TColor ground = RGBColour(int(red / count), int(green / count), int(blue / count));
    int checked = 0;
    // Slots fill a column of four before the next one starts: slot 0 is at (84, 374), slot 2 at
    // (84, 406) and slot 4 at (196, 374).
    for (int slot = 0; slot < static_cast<int>(form.Candidates().size()); ++slot) {
        const std::string name = form.NameText(slot);
        const TColor colour = form.NameColour(slot);
        EXPECT_GE(ContrastRatio(colour, ground), ReadableContrast) << name;
        // The name is drawn in that colour in its place (column slot / 4, row slot mod 4).
        const int left = std::array{84, 196, 300, 404}[slot / 4], top = 374 + 16 * (slot % 4);
        // Counts exact matches only. Blended pixels at the edges of letters do not count, so the
        // bound is a low one.
        int pixels = 0;
        for (int y = top; y < top + 16; ++y)
            for (int x = left; x < left + 100; ++x) pixels += back.Pixel(x, y) == colour ? 1 : 0;
        EXPECT_GT(pixels, 10) << name;
        ++checked;
    }
    // Guards against an empty candidate list, with which the loop would check nothing and still
    // pass.
    EXPECT_EQ(checked, 3);
    EXPECT_EQ(form.NameColour(0), RGBColour(226, 160, 22)) << "a bright colour is kept";
}
