/** @file The line-graph drawer. */
#include "user_interface/kit/graphing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/ui/canvas.h"

namespace {

/** A range of data units; a range of none counts as one, so a flat graph still draws. */
int Range(int minimum, int maximum)
{
    // A maximum below the minimum also gives 1, so the scales never divide by zero or turn
    // negative through the range.
    return maximum - minimum < 1 ? 1 : maximum - minimum;
}

}  // namespace

std::vector<int> PlaceLabelTops(const std::vector<TLabelSpan>& wanted, int low, int high)
{
    // Top to bottom; of two that want the same top, the later label goes above.
    std::vector<std::size_t> order(wanted.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return wanted[a].top != wanted[b].top ? wanted[a].top < wanted[b].top : a > b;
    });
    // Labels that meet stack into a block, which sits where its labels want it on average (the
    // least movement in all) and inside the rows it may use; a block that then meets the one
    // above it merges with it.
    struct TBlock {
        std::size_t first = 0;  // into order
        std::size_t count = 0;
        // Subtracting the offsets makes each entry the block top that would put that member
        // exactly where it wants to be, so the mean of the entries is the best common top.
        long long wantSum = 0;  // the sum of each member's wanted top less its offset in the block
        int height = 0;
        int top = 0;
    };
    const auto settle = [&](TBlock& block) {
        const double mean = static_cast<double>(block.wantSum) / static_cast<double>(block.count);
        const int top = static_cast<int>(std::lround(mean));
        // The lower limit is applied last, so a block taller than the space starts at low and runs
        // past high.
        block.top = std::max(low, std::min(top, high - block.height));
    };
    std::vector<TBlock> blocks;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TLabelSpan& span = wanted[order[k]];
        TBlock block{k, 1, span.top, span.height, 0};
        settle(block);
        // Blocks that merely touch stay separate. A merged block may move up into the next one
        // above, hence the loop. For example, two labels of height 10 wanting tops 10 and 14 merge
        // with wantSum 10 + 14 - 10 = 14, so the block settles at 7 and the labels land at 7 and
        // 17, each moved by 3.
        while (!blocks.empty() && blocks.back().top + blocks.back().height > block.top) {
            TBlock above = blocks.back();
            blocks.pop_back();
            // The lower block's members now sit below the upper block's height.
            above.wantSum += block.wantSum - static_cast<long long>(above.height) * static_cast<long long>(block.count);
            above.count += block.count;
            above.height += block.height;
            settle(above);
            block = above;
        }
        blocks.push_back(block);
    }
    std::vector<int> tops(wanted.size(), 0);
    // Members of a block are consecutive in order, so they are stacked from its top downwards, and
    // order[k] carries each result back to the caller's index.
    for (const TBlock& block : blocks) {
        int top = block.top;
        for (std::size_t k = block.first; k < block.first + block.count; ++k) {
            tops[order[k]] = top;
            top += wanted[order[k]].height;
        }
    }
    return tops;
}

double TGraphing::XScale() const
{
    // Pixels per data unit across the plot area. With the default fields this is (100 - 40 - 10) /
    // 10 = 5.
    return static_cast<double>(width - leftMargin - rightMargin) / Range(xMinimum, xMaximum);
}

double TGraphing::YScale() const
{
    return static_cast<double>(height - topMargin - bottomMargin) / Range(yMinimum, yMaximum);
}

// Runs the whole drawing in a fixed order: size the bitmap, set the font, place the labels, then
// paint background, lines and labels. The private helpers work through canvas_, which is set here,
// so they depend on being called from Draw.
void TGraphing::Draw(TBitmap* bitmap, const std::string& fontName)
{
    if (!bitmap) return;
    bitmap->Transparent = true;
    // The same value as the default backgroundColour; a graph given another background is filled
    // visibly.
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
    // The title is drawn after DrawAxes because it relies on the white font colour and the
    // restored typeface that DrawAxes leaves behind.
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
        // With labels on, the row starts 4 pixels left of the axis and so doubles as a tick mark;
        // the label text ends where it begins.
        const int startX = yLabels ? leftMargin - 4 : leftMargin;
        if (yLabels) c.TextOut(startX - c.TextWidth(label), y - c.TextHeight(label) / 2, label);
        DrawGridRow(startX, width - rightMargin, y);
    }
    if (xLabels) {
        const int xStep = xMaximum / XTicks();
        const int axisY = height - bottomMargin;
        for (int i = 0; i < XTicks(); ++i) {
            const std::string label = IntToStr(xMaximum - xStep * i);
            // Works leftwards from the right margin, mirroring the rows. Each label's text begins
            // at its tick and is not centred on it.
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
    // Measured while the text is still horizontal, since width and height swap roles once it is
    // turned.
    const int titleWidth = c.TextWidth(yAxisTitle);
    const int titleHeight = c.TextHeight(yAxisTitle);
    // Orientation is in tenths of a degree, so the text runs upwards. Its start is therefore half
    // its width below the middle: a 40-pixel title on a height of 100 starts at 70 and ends at 30.
    c.Font.Orientation = 900;
    c.TextOut(leftMargin / 2 - titleHeight, height / 2 + titleWidth / 2, yAxisTitle);
    c.Font.Orientation = 0;
    c.Font.Name = face;
}

void TGraphing::DrawLines()
{
    for (const auto& line : lines_) {
        // Shadow and line are painted in pairs, so the shadow of a later line can cross an earlier
        // line.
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
    // Starts near the origin of the axes, as DrawLine does, so the first segment leads from there
    // to the first point. The points are shifted one pixel right and down from those of the line.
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
    // The path begins at the corner of the axes and not at the first point, so a line with a
    // single point still shows a segment.
    c.MoveTo(leftMargin + 2, height - bottomMargin - 2);
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        const int x = static_cast<int>(PointX(p));
        const int y = static_cast<int>(PointY(p));
        c.LineTo(x, y);
        if (markers) {
            // The marker gets a black rim and is filled by the brush in the line's colour.
            // Afterwards the pen colour and position are put back, so the next segment continues
            // from this point.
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
    // The first point has no predecessor and so no change. Rounding comes before the test against
    // zero, so a difference such as 0.04 adds no brackets.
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
    // QRect's right edge is inclusive, so one is added to get the first free column. A box 20 wide
    // at 50 gives the gap 50 to 70, and a row from 36 to 90 is drawn as 36 to 50 and 70 to 90.
    for (const TPlacedLabel& label : labels_)
        if (label.box.top() <= y && y <= label.box.bottom()) gaps.emplace_back(label.box.left(), label.box.right() + 1);
    std::sort(gaps.begin(), gaps.end());
    for (const auto& [left, right] : gaps) {
        if (left > from) {
            c.MoveTo(from, y);
            c.LineTo(std::min(left, x1), y);
        }
        // Gaps may overlap or lie inside one another; taking the larger value stops a short gap
        // from moving the start back into a longer one.
        from = std::max(from, right);
    }
    if (from < x1) {
        c.MoveTo(from, y);
        c.LineTo(x1, y);
    }
}

void TGraphing::PlaceAllLabels()
{
    // Each entry points to a line owned by lines_, and the boxes stay readable through
    // PlacedLabels until the next Draw rebuilds them.
    labels_.clear();
    for (const auto& line : lines_) PlaceLineLabels(*line);
    SpreadLabelColumns();
}

void TGraphing::PlaceLineLabels(const TGraphLine& line)
{
    if (line.GetPointCount() == 0) return;
    TCanvas& c = *canvas_;
    // With lastPointOnly the loop runs once, for the final point; the count was checked above, so
    // the start index is not negative.
    for (int i = lastPointOnly ? line.GetPointCount() - 1 : 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint p = line.GetPoint(i);
        const std::string text = LabelText(line, i);
        const int textWidth = c.TextWidth(text);
        const int textHeight = c.TextHeight(text);
        // Right of the point and level with it; the box also holds the shadow, a pixel right and
        // down. It is kept inside the bitmap before the column is spread, so a label moved in
        // from the right edge cannot come to lie over another.
        QRect box(static_cast<int>(PointX(p)), static_cast<int>(PointY(p) + textHeight * 0.5 - 1.0), textWidth + 1,
                  textHeight + 1);
        // Together with the half height added above, this centres the text on the point: for a
        // height of 14 and a point at row 60, the top is 60 + 7 - 1 - 14 = 52. The loop that
        // follows moves the box left until it fits, so a text wider than the bitmap gets a
        // negative left edge.
        box.translate(4, -textHeight);
        while (box.left() + textWidth >= width - 1) box.translate(-1, 0);
        labels_.push_back({&line, i, text, box});
    }
}

void TGraphing::SpreadLabelColumns()
{
    // A column is every label that shares some of its width with another of the column.
    const std::size_t count = labels_.size();
    std::vector<int> column(count, -1);
    int columns = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (column[i] >= 0) continue;
        column[i] = columns;
        // Spreads from one label to those it overlaps, and on from them. Boxes covering 10 to 40,
        // 35 to 70 and 60 to 90 form one column, although the first and third do not meet.
        for (std::vector<std::size_t> open{i}; !open.empty();) {
            const std::size_t k = open.back();
            open.pop_back();
            for (std::size_t j = 0; j < count; ++j) {
                const QRect& a = labels_[k].box;
                const QRect& b = labels_[j].box;
                if (column[j] >= 0 || a.right() < b.left() || b.right() < a.left()) continue;
                column[j] = columns;
                open.push_back(j);
            }
        }
        ++columns;
    }
    TCanvas& c = *canvas_;
    // The first row under the title, using the same offset as DrawBackground: a title 14 high is
    // drawn at 8, so labels may start at 22.
    const int low = title.empty() ? 0 : c.TextHeight(title) / 2 + 1 + c.TextHeight(title);
    for (int col = 0; col < columns; ++col) {
        std::vector<std::size_t> members;
        std::vector<TLabelSpan> spans;
        // Members are gathered in ascending index, which keeps PlaceLabelTops' rule for equal tops
        // tied to the order in which the labels were added.
        for (std::size_t i = 0; i < count; ++i) {
            if (column[i] != col) continue;
            members.push_back(i);
            spans.push_back({labels_[i].box.top(), labels_[i].box.height()});
        }
        // The limit is the full bitmap height, so labels may move down into the bottom margin.
        const std::vector<int> tops = PlaceLabelTops(spans, low, height);
        for (std::size_t m = 0; m < members.size(); ++m) labels_[members[m]].box.moveTop(tops[m]);
    }
}

void TGraphing::DrawAllLabels()
{
    TCanvas& c = *canvas_;
    const TColor fontColour = c.Font.Color;
    const TBrush brush = c.Brush;
    // DrawLine leaves a solid brush in the line's colour, which would fill the background of each
    // label's text.
    c.Brush.Style = TBrushStyle::Clear;
    for (const TPlacedLabel& label : labels_) {
        c.Font.Color = clBlack;
        // The shadow fills the extra pixel of width and height that PlaceLineLabels added to the
        // box.
        c.TextOut(label.box.left() + 1, label.box.top() + 1, label.text);
        c.Font.Color = label.line->colour;
        c.TextOut(label.box.left(), label.box.top(), label.text);
    }
    c.Font.Color = fontColour;
    c.Brush = brush;
}
