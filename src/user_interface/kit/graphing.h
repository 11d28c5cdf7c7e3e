/** @file The line-graph drawer: grid, axes, titles and labelled lines in a bitmap. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QRect>

#include "platform/ui/bitmap.h"
#include "platform/ui/colour.h"

class TCanvas;

/** One point: its place in data units and the value its label shows. */
struct TGraphPoint {
    int x = 0;
    int y = 0;
    double value = 0.0;
};

/** A label's place in one column of labels: the top it wants (level with its point) and its height. */
struct TLabelSpan {
    int top = 0;
    int height = 0;
};

/**
 * Places a column of labels clear of one another between the rows low and high (exclusive):
 * each keeps the top it wants unless it meets another, and labels that meet are moved apart as
 * little as they must, in the order of their wanted tops (of two that want the same top, the
 * later one goes above). Returns the placed tops, in the order of the spans.
 */
std::vector<int> PlaceLabelTops(const std::vector<TLabelSpan>& wanted, int low, int high);

/** One line of a graph. */
class TGraphLine {
public:
    void AddPoint(const TGraphPoint& point) { points_.push_back(point); }
    TGraphPoint GetPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
    int GetPointCount() const { return static_cast<int>(points_.size()); }

    TColor colour = 0;
    TColor shadowColour = 0;
    bool shadow = true;
    int width = 1;

private:
    std::vector<TGraphPoint> points_;
};

/**
 * Set the fields, add lines, Draw into a bitmap; the bitmap is transparent in 0xFF00FF, so the
 * default background leaves it see-through. A range or a tick count below 1 counts as 1.
 */
class TGraphing {
public:
    TGraphing() = default;
    virtual ~TGraphing() = default;

    /** The graph takes the line over. */
    void AddLine(std::unique_ptr<TGraphLine> line) { lines_.push_back(std::move(line)); }
    /** Draws the whole graph into the bitmap (nothing for none). */
    void Draw(TBitmap* bitmap, const std::string& fontName);

    int xMinimum = 0;
    int xMaximum = 10;
    int yMinimum = 0;
    int yMaximum = 10;
    int width = 100;
    int height = 100;
    int xTicks = 1;
    int yTicks = 1;
    TColor backgroundColour = 0xFF00FF;
    std::string title = "Graph Title";
    std::string xAxisTitle = "X Axis";
    std::string yAxisTitle = "Y Axis";
    int topMargin = 40;
    int leftMargin = 40;
    int bottomMargin = 20;
    int rightMargin = 10;
    TColor gridColour = 0;
    TColor axisColour = 0;
    bool xLabels = true;
    bool yLabels = true;
    bool lastPointOnly = true;
    bool markers = false;

    /** Where a point is drawn, in pixels. */
    double PointX(const TGraphPoint& point) const { return leftMargin + 2 + point.x * XScale(); }
    double PointY(const TGraphPoint& point) const { return height - bottomMargin - point.y * YScale(); }
    /** The text of a point's label. */
    static std::string LabelText(const TGraphLine& line, int index);

    /** A point's label as the last Draw placed it: the box its text and shadow fill. */
    struct TPlacedLabel {
        const TGraphLine* line = nullptr;
        int index = 0;
        std::string text;
        QRect box;
    };
    const std::vector<TPlacedLabel>& PlacedLabels() const { return labels_; }

private:
    double XScale() const;
    double YScale() const;
    int XTicks() const { return xTicks < 1 ? 1 : xTicks; }
    int YTicks() const { return yTicks < 1 ? 1 : yTicks; }
    void DrawBackground();
    void DrawAxes();
    void DrawLines();
    void DrawLineShadow(const TGraphLine& line);
    void DrawLine(const TGraphLine& line);
    void PlaceAllLabels();
    void PlaceLineLabels(const TGraphLine& line);
    /** Moves the labels that share a column apart, within the graph below its title. */
    void SpreadLabelColumns();
    /** A grid row from x0 up to x1, broken where a label stands. */
    void DrawGridRow(int x0, int x1, int y);
    void DrawAllLabels();

    std::vector<std::unique_ptr<TGraphLine>> lines_;
    std::vector<TPlacedLabel> labels_;
    TCanvas* canvas_ = nullptr;
};
