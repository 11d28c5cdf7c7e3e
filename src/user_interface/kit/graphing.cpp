/** @file The line-graph drawer. */
#include "user_interface/kit/graphing.h"

#include <algorithm>
#include <utility>

#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/ui/canvas.h"

namespace {

/** A range of data units; a range of none counts as one, so a flat graph still draws. */
int Range(int minimum, int maximum)
{
    return maximum - minimum < 1 ? 1 : maximum - minimum;
}

}  // namespace

double TGraphing::XScale() const
{
    return static_cast<double>(width - leftMargin - rightMargin) / Range(xMinimum, xMaximum);
}

double TGraphing::YScale() const
{
    return static_cast<double>(height - topMargin - bottomMargin) / Range(yMinimum, yMaximum);
}

void TGraphing::Draw(TBitmap* bitmap, const std::string& fontName)
{
    if (!bitmap) return;
    bitmap->Transparent = true;
    bitmap->SetTransparentColor(0xFF00FF);
    bitmap->SetSize(width, height);
    canvas_ = &bitmap->Canvas();
    canvas_->Font.Name = fontName;
    const TColor pen = canvas_->Pen.Color;
    // The labels are placed first, so the grid can leave room for them.
    PlaceAllLabels();
    DrawBackground();
    DrawLines();
    DrawAllLabels();
    canvas_->Pen.Color = pen;
}

void TGraphing::DrawBackground()
{
    TCanvas& c = *canvas_;
    const TBrush brush = c.Brush;
    const TPen pen = c.Pen;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = backgroundColour;
    c.FillRect(Bounds(0, 0, width, height));
    DrawAxes();
    c.Brush.Style = TBrushStyle::Clear;
    const int titleWidth = c.TextWidth(title);
    c.TextOut(width / 2 - titleWidth / 2, c.TextHeight(title) / 2 + 1, title);
    c.Brush = brush;
    c.Pen = pen;
}

void TGraphing::DrawAxes()
{
    TCanvas& c = *canvas_;
    c.Pen.Color = gridColour;
    c.Pen.Width = 1;
    c.Font.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    const std::string face = c.Font.Name;
    c.Font.Name = "MS Sans Serif";
    c.Font.Orientation = 0;
    // Each grid line sits at its label's value: both step by the integer part of max / ticks.
    const int yStep = yMaximum / YTicks();
    for (int i = 0; i < YTicks(); ++i) {
        const std::string label = IntToStr(yMaximum - yStep * i);
        const int y = static_cast<int>(topMargin + i * yStep * YScale());
        const int startX = yLabels ? leftMargin - 4 : leftMargin;
        if (yLabels) c.TextOut(startX - c.TextWidth(label), y - c.TextHeight(label) / 2, label);
        DrawGridRow(startX, width - rightMargin, y);
    }
    if (xLabels) {
        const int xStep = xMaximum / XTicks();
        const int axisY = height - bottomMargin;
        for (int i = 0; i < XTicks(); ++i) {
            const std::string label = IntToStr(xMaximum - xStep * i);
            const int x = static_cast<int>((width - rightMargin) - i * xStep * XScale());
            c.TextOut(x, axisY + c.TextHeight(label) / 2 - 3, label);
            c.MoveTo(x, axisY);
            c.LineTo(x, axisY + 4);
        }
    }
    c.Pen.Color = axisColour;
    c.MoveTo(leftMargin, topMargin);
    c.LineTo(leftMargin, height - bottomMargin);
    c.LineTo(width - rightMargin, height - bottomMargin);
    c.TextOut(width / 2 - c.TextWidth(xAxisTitle) / 2, height - bottomMargin / 2 - c.TextHeight(xAxisTitle) / 2,
              xAxisTitle);
    const int titleWidth = c.TextWidth(yAxisTitle);
    const int titleHeight = c.TextHeight(yAxisTitle);
    c.Font.Orientation = 900;
    c.TextOut(leftMargin / 2 - titleHeight, height / 2 + titleWidth / 2, yAxisTitle);
    c.Font.Orientation = 0;
    c.Font.Name = face;
}

void TGraphing::DrawLines()
{
    for (const auto& line : lines_) {
        DrawLineShadow(*line);
        DrawLine(*line);
    }
}

void TGraphing::DrawLineShadow(const TGraphLine& line)
{
    if (!line.shadow) return;
    TCanvas& c = *canvas_;
    c.Pen.Color = line.shadowColour;
    c.Pen.Width = 1;
    c.MoveTo(leftMargin + 3, height - bottomMargin - 2);
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        c.LineTo(static_cast<int>(PointX(p) + 1), static_cast<int>(PointY(p) + 1));
    }
}

void TGraphing::DrawLine(const TGraphLine& line)
{
    TCanvas& c = *canvas_;
    c.Pen.Color = line.colour;
    c.Pen.Width = line.width;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = line.colour;
    c.MoveTo(leftMargin + 2, height - bottomMargin - 2);
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        const int x = static_cast<int>(PointX(p));
        const int y = static_cast<int>(PointY(p));
        c.LineTo(x, y);
        if (markers) {
            c.Pen.Color = clBlack;
            c.Ellipse(static_cast<int>(PointX(p) - 3), static_cast<int>(PointY(p) - 3), static_cast<int>(PointX(p) + 3),
                      static_cast<int>(PointY(p) + 3));
            c.Pen.Color = line.colour;
            c.MoveTo(x, y);
        }
    }
}

std::string TGraphing::LabelText(const TGraphLine& line, int index)
{
    const double value = line.GetPoint(index).value;
    const double change = index > 0 ? RoundToDecimals(value - line.GetPoint(index - 1).value, 1) : 0.0;
    std::string text = FloatToStr(value);
    if (change != 0.0) text += " (" + SignedNumberText(change) + ")";
    return text;
}

void TGraphing::DrawGridRow(int x0, int x1, int y)
{
    TCanvas& c = *canvas_;
    int from = x0;
    std::vector<std::pair<int, int>> gaps;
    for (const TPlacedLabel& label : labels_)
        if (label.box.top() <= y && y <= label.box.bottom()) gaps.emplace_back(label.box.left(), label.box.right() + 1);
    std::sort(gaps.begin(), gaps.end());
    for (const auto& [left, right] : gaps) {
        if (left > from) {
            c.MoveTo(from, y);
            c.LineTo(std::min(left, x1), y);
        }
        from = std::max(from, right);
    }
    if (from < x1) {
        c.MoveTo(from, y);
        c.LineTo(x1, y);
    }
}

void TGraphing::PlaceAllLabels()
{
    labels_.clear();
    QRegion taken;
    for (const auto& line : lines_) PlaceLineLabels(taken, *line);
}

void TGraphing::PlaceLineLabels(QRegion& taken, const TGraphLine& line)
{
    if (line.GetPointCount() == 0) return;
    TCanvas& c = *canvas_;
    for (int i = lastPointOnly ? line.GetPointCount() - 1 : 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        const std::string text = LabelText(line, i);
        const int textWidth = c.TextWidth(text);
        const int textHeight = c.TextHeight(text);
        // Right of the point and level with it; the box also holds the shadow, a pixel right and
        // down. It is kept inside the bitmap before it claims its room, so a label moved in from
        // the right edge cannot come to lie over one placed earlier.
        QRect box(static_cast<int>(PointX(p)), static_cast<int>(PointY(p) + textHeight * 0.5 - 1.0), textWidth + 1,
                  textHeight + 1);
        box.translate(4, -textHeight);
        while (box.left() + textWidth >= width - 1) box.translate(-1, 0);
        while (taken.intersects(box)) box.translate(0, -1);
        taken += box;
        labels_.push_back({&line, i, text, box});
    }
}

void TGraphing::DrawAllLabels()
{
    TCanvas& c = *canvas_;
    const TColor fontColour = c.Font.Color;
    const TBrush brush = c.Brush;
    c.Brush.Style = TBrushStyle::Clear;
    for (const TPlacedLabel& label : labels_) {
        c.Font.Color = clBlack;
        c.TextOut(label.box.left() + 1, label.box.top() + 1, label.text);
        c.Font.Color = label.line->colour;
        c.TextOut(label.box.left(), label.box.top(), label.text);
    }
    c.Font.Color = fontColour;
    c.Brush = brush;
}
