/** @file The line-graph drawer: grid rows at their labels, point places, labels and the background. */
#include <gtest/gtest.h>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "qt_environment.h"
#include "user_interface/kit/graphing.h"

namespace {

// Builds a line in one expression and hands its ownership to the caller, which passes it on to
// AddLine. The line's own shadow is switched off so that it cannot disturb the tests that look at
// single pixels. An empty point list gives a line without points.
std::unique_ptr<TGraphLine> Line(TColor colour, std::vector<TGraphPoint> points)
{
    auto line = std::make_unique<TGraphLine>();
    line->colour = colour;
    line->shadow = false;
    for (const TGraphPoint& p : points) line->AddPoint(p);
    return line;
}

}  // namespace

// The margins are not set here, so the expected places rest on the defaults: 40 at the top and
// left, 20 at the bottom and 10 at the right.
TEST(Graphing, GridRowsSitAtTheirLabelsAndTheBackgroundStaysSeeThrough)
{
    TGraphing graph;
    graph.width = 250;
    graph.height = 211;
    graph.yMaximum = 100;
    graph.yTicks = 10;
    graph.xMaximum = 10;
    graph.xTicks = 4;
    graph.gridColour = clGray;
    graph.axisColour = clWhite;
    // Each point holds its x, a whole number that sets its height and the exact value that its
    // label prints. The second point is therefore drawn at 52 but labelled 52.3.
    graph.AddLine(Line(clRed, {{0, 50, 50}, {1, 52, 52.3}}));
    TBitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    SaveReviewPicture(bitmap.Image(), "line_graph");

    ASSERT_EQ(bitmap.Width(), 250);
    ASSERT_EQ(bitmap.Height(), 211);
    EXPECT_TRUE(bitmap.Transparent);
    EXPECT_EQ(bitmap.TransparentColor(), TColor(0xFF00FF));
    // The plot is 211 - 40 - 20 = 151 pixels high for 100 units, so one unit takes 1.51 pixels.
    const double yScale = (211.0 - 40 - 20) / 100;
    // Rows are counted from the top: row 3 lies at 40 + 45.3, cut to 85. The loop stops before the
    // bottom edge at 191. Column 200 is well to the right of both points, which sit at x 42 and
    // 62, so the curve cannot cover the grid there.
    for (int i = 0; i < 10; ++i) {
        const int y = static_cast<int>(40 + i * 10 * yScale);
        EXPECT_EQ(bitmap.Pixel(200, y), clGray) << "grid row " << i;
    }
    EXPECT_EQ(bitmap.Pixel(40, 100), clWhite);  // the vertical axis
    EXPECT_EQ(bitmap.Pixel(240, 5), TColor(0xFF00FF));

    const TGraphPoint second{1, 52, 52.3};
    // 191 - 78.52 = 112.48, cut to 112. Both sides are cut to whole pixels, so tiny rounding
    // differences in the floating-point sums rarely matter.
    EXPECT_EQ(static_cast<int>(graph.PointY(second)), static_cast<int>(211 - 20 - 52 * yScale));
    // The plot is 200 pixels wide for ten steps and starts two pixels right of the axis: 42 + 20 =
    // 62.
    EXPECT_EQ(static_cast<int>(graph.PointX(second)), static_cast<int>(40 + 2 + (250.0 - 40 - 10) / 10));
}

TEST(Graphing, PointLabelsCarryTheChangeFromThePointBefore)
{
    auto line = Line(clRed, {{0, 50, 50}, {1, 52, 52.3}, {2, 52, 52.3}});
    // The first point has nothing before it, so it shows no change, and a whole value is printed
    // without decimals.
    EXPECT_EQ(TGraphing::LabelText(*line, 0), "50");
    EXPECT_EQ(TGraphing::LabelText(*line, 1), "52.3 (+2.3)");
    // The value equals the one before it, so the change is left out rather than printed as zero.
    EXPECT_EQ(TGraphing::LabelText(*line, 2), "52.3");
}

TEST(Graphing, AnotherBackgroundIsOpaqueAndAnEmptyRangeStillDraws)
{
    // Both maxima and the tick count are zero, and each would be a divisor in a plain scale
    // calculation. The line has no points either, so drawing must also cope without a last point
    // to label.
    TGraphing graph;
    graph.backgroundColour = clNavy;
    graph.xMaximum = 0;  // a campaign whose first day is election day
    graph.yMaximum = 0;
    graph.yTicks = 0;
    graph.AddLine(Line(clRed, {}));
    TBitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    EXPECT_EQ(bitmap.Pixel(99, 1), clNavy);
    // There is nothing to compare here: the check is that drawing without a bitmap returns
    // normally.
    graph.Draw(nullptr, "Arial");
}

TEST(Graphing, LabelsStayClearOfOneAnotherAndOfTheGrid)
{
    // The tracking poll's shape: five lines whose labels crowd together on the first day (near
    // the left) and on the last (pushed in from the right edge, with their changes).
    struct Case {
        const char* what;
        int lastX;
    };
    const TColor colours[] = {clRed, clBlue, clGreen, TColor(0x0080FF), clWhite};
    const double values[] = {28.3, 27.3, 21.6, 11.9, 10.4};
    // Day 1 gives each line a single point, so its label has no change. Day 42 equals xMaximum,
    // which puts the points at the right edge of the plot, where the longer labels have only the
    // 60-pixel margin.
    for (const Case& c : {Case{"first day", 1}, Case{"last day", 42}}) {
        SCOPED_TRACE(c.what);
        TGraphing graph;
        graph.width = 248;
        graph.height = 209;
        graph.xMaximum = 42;
        graph.yMaximum = 100;
        graph.yTicks = 10;
        graph.topMargin = 30;
        graph.leftMargin = 20;
        graph.bottomMargin = 20;
        graph.rightMargin = 60;
        graph.gridColour = clGray;
        graph.axisColour = clSilver;
        for (int k = 0; k < 5; ++k) {
            std::vector<TGraphPoint> points;
            // The extra point lies 0.7 lower, so the last day's labels read like "28.3 (+0.7)" and
            // need more width.
            if (c.lastX > 1) points.push_back({c.lastX - 1, static_cast<int>(values[k]) - 1, values[k] - 0.7});
            points.push_back({c.lastX, static_cast<int>(values[k]), values[k]});
            graph.AddLine(Line(colours[k], points));
        }
        TBitmap bitmap;
        graph.Draw(&bitmap, "MS Sans Serif");
        // The boxes are those of the last Draw, so they must be read after it.
        const auto& labels = graph.PlacedLabels();
        ASSERT_EQ(labels.size(), 5u);
        auto inside = [&](int x, int y) {
            for (const auto& label : labels)
                if (label.box.contains(x, y)) return true;
            return false;
        };
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRect& box = labels[i].box;
            EXPECT_GE(box.left(), 0);
            // QRect's right edge is the last column inside the box, so the greatest allowed value
            // is the width less one. The pixel loops below use <= for the same reason.
            EXPECT_LE(box.right(), graph.width - 1);
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(box.intersects(labels[j].box)) << labels[i].text << " and " << labels[j].text;
            // A label's box must hold no grid pixel, which means the grid is interrupted behind
            // the text. It must also hold at least one pixel in its own line's colour, or an empty
            // box would pass.
            int grid = 0, text = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    grid += bitmap.Pixel(x, y) == clGray ? 1 : 0;
                    text += bitmap.Pixel(x, y) == labels[i].line->colour ? 1 : 0;
                }
            EXPECT_EQ(grid, 0) << labels[i].text;
            EXPECT_GT(text, 0) << labels[i].text;
        }
        // Only the labels' shadows are black: every one lies in its label's box.
        int strayShadow = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                strayShadow += bitmap.Pixel(x, y) == clBlack && !inside(x, y) ? 1 : 0;
        EXPECT_EQ(strayShadow, 0);
        // Away from the labels the grid rows run on.
        const int gridRow = static_cast<int>(30 + 5 * 10 * (209.0 - 30 - 20) / 100);
        // The row is 30 + 79.5, cut to 109, at the value 50. The highest line ends at 28.3, so
        // neither a curve nor its label should cover this spot near the axis.
        EXPECT_EQ(bitmap.Pixel(graph.leftMargin + 2, gridRow), clGray);
    }
}

TEST(Graphing, LabelsKeepTheirOwnRowsUnlessTheyMeetAndThenMoveApartAsLittleAsTheyMust)
{
    // Each wanted span is a top and a height, and low and high bound the whole stack. The placed
    // tops are in the order of the input, not from top to bottom.
    struct Case {
        const char* what;
        std::vector<TLabelSpan> wanted;
        int low, high;
        std::vector<int> placed;
    };
    // In the expected tops a crowd is packed edge to edge and shifted as a block to the average of
    // what its labels want. For 60, 80, 82 and 84, less 0, 14, 28 and 42 for their places in the
    // stack, that average is 55.5, and the block starts at 56. The limits come after this: tops
    // 172 and 186 with height 14 end exactly at 200.
    const Case cases[] = {
        {"apart: each where it wants", {{40, 14}, {10, 14}, {70, 14}}, 0, 200, {40, 10, 70}},
        {"touching is not meeting", {{10, 14}, {24, 14}}, 0, 200, {10, 24}},
        {"two meeting by four: two rows each", {{100, 14}, {110, 14}}, 0, 200, {98, 112}},
        {"the same row: the later one above", {{100, 14}, {100, 14}}, 0, 200, {107, 93}},
        {"three crowding one row spread round it", {{100, 14}, {101, 14}, {99, 14}}, 0, 200, {100, 114, 86}},
        {"a crowd spreads without reaching a label clear of it", {{50, 14}, {100, 14}, {102, 14}}, 0, 200,
         {50, 94, 108}},
        {"held below the title", {{5, 14}, {8, 14}}, 20, 200, {20, 34}},
        {"held above the bottom", {{190, 14}, {195, 14}}, 0, 200, {172, 186}},
        {"a crowd pushed into a neighbour takes it along", {{60, 14}, {80, 14}, {82, 14}, {84, 14}}, 0, 200,
         {56, 70, 84, 98}},
        {"no labels", {}, 0, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceLabelTops(c.wanted, c.low, c.high), c.placed);
    }
}

TEST(Graphing, TheUndecidedLabelStaysByItsLineAmongPartiesCloseToIt)
{
    // The seat screen's graph: a leader far ahead, three parties and the undecided crowding one band.
    struct Ending {
        TColor colour;
        double value;
    };
    // The undecided come last in the list but third in the crowded band, between 21.7 and 19.9, so
    // their label's place must follow the value and not the order of adding.
    const Ending endings[] = {{clRed, 39.1}, {TColor(0xFF9050), 22.4}, {clGreen, 21.7}, {TColor(0x0080FF), 19.9},
                              {clWhite, 20.8}};
    TGraphing graph;
    graph.width = 248;
    graph.height = 209;
    graph.xMaximum = 42;
    graph.xTicks = 12;
    graph.yMaximum = 100;
    graph.yTicks = 10;
    graph.topMargin = 30;
    graph.leftMargin = 20;
    graph.bottomMargin = 20;
    graph.rightMargin = 60;
    graph.gridColour = graph.axisColour = TColor(0x800000);
    graph.xLabels = graph.yLabels = false;
    graph.title = "Tracking Poll (%s), 12/33 turns left";
    graph.xAxisTitle.clear();
    graph.yAxisTitle.clear();
    for (const Ending& e : endings) {
        std::vector<TGraphPoint> points;
        for (int day = 1; day <= 11; ++day) {
            // Every line falls by 0.4 a day to its ending value, so each last label also carries a
            // change and is as wide as in play.
            const double value = e.value + (11 - day) * 0.4;
            points.push_back({day, static_cast<int>(value), day == 11 ? e.value : value});
        }
        graph.AddLine(Line(e.colour, points));
    }
    TBitmap bitmap;
    graph.Draw(&bitmap, "MS Sans Serif");
    // The graph's own background is see-through, so it is drawn over navy to make the saved
    // picture readable.
    TBitmap shown(graph.width, graph.height, clNavy);
    shown.Canvas().Draw(0, 0, bitmap);
    SaveReviewPicture(shown.Image(), "seat_graph_crowded_labels");

    const auto& labels = graph.PlacedLabels();
    ASSERT_EQ(labels.size(), 5u);
    // Labels are taken to stand in the order in which the lines were added: the leader is 0 and
    // the undecided 4.
    const QRect& leader = labels[0].box;
    const QRect& undecided = labels[4].box;
    // Points count from 0, so point 10 is day 11. With 1.59 pixels to the unit the undecided's row
    // is 157, and the four crowded lines end between rows 154 and 158, much closer together than
    // their labels are high.
    const int ownRow = static_cast<int>(graph.PointY(labels[4].line->GetPoint(10)));
    EXPECT_GT(undecided.top(), leader.bottom()) << "below the leader's label";
    EXPECT_GT(undecided.top(), static_cast<int>(graph.PointY(labels[0].line->GetPoint(10))))
        << "clear of the leader's line";
    // In a packed stack of four, the outer labels' centres lie one and a half heights from the
    // middle and the inner ones half a height. One height of slack therefore holds the undecided
    // label to an inner place.
    EXPECT_LE(std::abs(undecided.center().y() - ownRow), undecided.height()) << "no more than a row from its line";
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << labels[i].text << " and " << labels[j].text;
}
