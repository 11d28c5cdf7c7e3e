/** @file The line-graph drawer: grid rows at their labels, point places, labels and the background. */
#include <gtest/gtest.h>

#include "platform/ui/bitmap.h"
#include "qt_environment.h"
#include "user_interface/kit/graphing.h"

namespace {

std::unique_ptr<TGraphLine> Line(TColor colour, std::vector<TGraphPoint> points)
{
    auto line = std::make_unique<TGraphLine>();
    line->colour = colour;
    line->shadow = false;
    for (const TGraphPoint& p : points) line->AddPoint(p);
    return line;
}

}  // namespace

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
    graph.AddLine(Line(clRed, {{0, 50, 50}, {1, 52, 52.3}}));
    TBitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    SaveReviewPicture(bitmap.Image(), "line_graph");

    ASSERT_EQ(bitmap.Width(), 250);
    ASSERT_EQ(bitmap.Height(), 211);
    EXPECT_TRUE(bitmap.Transparent);
    EXPECT_EQ(bitmap.TransparentColor(), TColor(0xFF00FF));
    const double yScale = (211.0 - 40 - 20) / 100;
    for (int i = 0; i < 10; ++i) {
        const int y = static_cast<int>(40 + i * 10 * yScale);
        EXPECT_EQ(bitmap.Pixel(200, y), clGray) << "grid row " << i;
    }
    EXPECT_EQ(bitmap.Pixel(40, 100), clWhite);  // the vertical axis
    EXPECT_EQ(bitmap.Pixel(240, 5), TColor(0xFF00FF));

    const TGraphPoint second{1, 52, 52.3};
    EXPECT_EQ(static_cast<int>(graph.PointY(second)), static_cast<int>(211 - 20 - 52 * yScale));
    EXPECT_EQ(static_cast<int>(graph.PointX(second)), static_cast<int>(40 + 2 + (250.0 - 40 - 10) / 10));
}

TEST(Graphing, PointLabelsCarryTheChangeFromThePointBefore)
{
    auto line = Line(clRed, {{0, 50, 50}, {1, 52, 52.3}, {2, 52, 52.3}});
    EXPECT_EQ(TGraphing::LabelText(*line, 0), "50");
    EXPECT_EQ(TGraphing::LabelText(*line, 1), "52.3 (+2.3)");
    EXPECT_EQ(TGraphing::LabelText(*line, 2), "52.3");
}

TEST(Graphing, AnotherBackgroundIsOpaqueAndAnEmptyRangeStillDraws)
{
    TGraphing graph;
    graph.backgroundColour = clNavy;
    graph.xMaximum = 0;  // a campaign whose first day is election day
    graph.yMaximum = 0;
    graph.yTicks = 0;
    graph.AddLine(Line(clRed, {}));
    TBitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    EXPECT_EQ(bitmap.Pixel(99, 1), clNavy);
    graph.Draw(nullptr, "Arial");
}
