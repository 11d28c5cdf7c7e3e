/** @file The line-graph drawer. */
#include "user_interface/kit/graphing.h"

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
        c.MoveTo(startX, y);
        c.LineTo(width - rightMargin, y);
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

void TGraphing::DrawAllLabels()
{
    QRegion taken;
    for (const auto& line : lines_) DrawLineLabels(taken, *line);
}

void TGraphing::DrawLineLabels(QRegion& taken, const TGraphLine& line)
{
    if (line.GetPointCount() == 0) return;
    TCanvas& c = *canvas_;
    const TColor fontColour = c.Font.Color;
    const TBrush brush = c.Brush;
    c.Font.Color = line.colour;
    c.Brush.Color = backgroundColour;
    for (int i = lastPointOnly ? line.GetPointCount() - 1 : 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        const std::string text = LabelText(line, i);
        const int textWidth = c.TextWidth(text);
        const int textHeight = c.TextHeight(text);
        QRect r(static_cast<int>(PointX(p)), static_cast<int>(PointY(p) + textHeight * 0.5 - 1.0), textWidth, textHeight);
        r.translate(4, -textHeight);
        while (taken.intersects(r)) r.translate(0, -1);
        taken += r;
        c.Brush.Style = TBrushStyle::Clear;
        while (r.left() + textWidth >= width - 1) r.translate(-1, 0);
        c.Font.Color = clBlack;
        c.TextOut(r.left() + 1, r.top() + 1, text);
        c.Font.Color = line.colour;
        c.TextOut(r.left(), r.top(), text);
    }
    c.Font.Color = fontColour;
    c.Brush = brush;
}
