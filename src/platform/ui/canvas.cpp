/** @file The canvas. */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include "platform/ui/flood_fill.h"

namespace {

// Draws on a borrowed 32-bit image, mixing Qt's painter with direct pixel writes where exact
// pixels matter. Closed figures are filled first through PaintFigure and then outlined, so the
// outline lies on top of the fill. Thin straight lines go through PlotLine, while wide lines and
// curved outlines go through StrokeFigure. Fills that are not one plain colour ask BrushPixel for
// the colour at each picture position, which keeps hatches and tiles aligned across separate
// calls. Pen, Brush and Font are read at the moment of each call, and the pen position carries
// over between MoveTo, LineTo and TextOut.
QPolygon ToPolygon(const std::vector<QPoint>& points)
{
    QPolygon polygon;
    for (const QPoint& p : points) polygon << p;
    return polygon;
}

void Normalise(int& a, int& b)
{
    if (a > b) std::swap(a, b);
}

}  // namespace

// A null or empty picture removes the pattern, and Style counts again. The brush holds its own
// QImage value, so the bitmap may change or go away afterwards.
void TBrush::SetBitmap(const TBitmap* picture)
{
    pattern = picture && !picture->Empty() ? picture->Image() : QImage();
}

TCanvas::TCanvas(QImage* target) : target_(target) {}

TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clNone;
    return FromQRgb(target_->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor colour)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    target_->setPixel(x, y, ToQRgb(colour));
}

TColor TCanvas::BrushPixel(int x, int y) const
{
    if (Brush.HasPattern()) {
        const QImage& tile = Brush.Pattern();
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: x = -3 with a tile 8 wide gives -3, then 5, which is the right
        // column.
        const int tx = ((x % tile.width()) + tile.width()) % tile.width();
        const int ty = ((y % tile.height()) + tile.height()) % tile.height();
        return FromQRgb(tile.pixel(tx, ty));
    }
    switch (Brush.Style) {
    case TBrushStyle::Solid: return Brush.Color;
    case TBrushStyle::Clear: return clNone;
    // A pixel is on a hatch line when x - y is a multiple of 8: (3, 11) gives -8 and is painted,
    // (4, 11) gives -7, which becomes 1, and is a gap.
    case TBrushStyle::FDiagonal: return (((x - y) % 8) + 8) % 8 == 0 ? Brush.Color : clNone;
    }
    return clNone;
}

// Paints the brush wherever the mask is not fully see-through. The mask's own colour does not
// matter, and origin is the picture position of its top-left pixel. The brush is asked with
// picture coordinates, not mask coordinates, which keeps the pattern aligned.
void TCanvas::FillMask(const QImage& mask, const QPoint& origin)
{
    for (int my = 0; my < mask.height(); ++my) {
        const int y = origin.y() + my;
        if (y < 0 || y >= Height()) continue;
        const QRgb* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
        for (int mx = 0; mx < mask.width(); ++mx) {
            const int x = origin.x() + mx;
            if (x < 0 || x >= Width() || qAlpha(maskLine[mx]) == 0) continue;
            const TColor colour = BrushPixel(x, y);
            if (colour != clNone) line[x] = ToQRgb(colour);
        }
    }
}

// Fills a figure in one of three ways: nothing for a hollow brush, straight through Qt for a plain
// colour, or by way of a mask for the rest. The callback should only draw the shape, since the
// painter's pen and brush are already set and differ between the ways.
void TCanvas::PaintFigure(const QRect& bounds, const std::function<void(QPainter&)>& figure)
{
    if (!Brush.HasPattern() && Brush.Style == TBrushStyle::Clear) return;
    if (!Brush.HasPattern() && Brush.Style == TBrushStyle::Solid) {
        QPainter painter(target_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(Brush.Color));
        figure(painter);
        return;
    }
    // Hatches and patterns: mark the figure's pixels, then paint each with the brush, so the
    // pattern stays aligned to the picture's origin and hatch gaps stay untouched.
    const QRect area = bounds.normalized().adjusted(-2, -2, 2, 2).intersected(target_->rect());
    // The bounds were widened by 2 pixels so that edge pixels just outside them are still caught,
    // then cut to the picture. Nothing is left when the figure lies wholly outside.
    if (area.isEmpty()) return;
    QImage mask(area.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Moves picture coordinates into the mask: with an area starting at (10, 20), the figure's
        // point (12, 25) lands on mask pixel (2, 5).
        painter.translate(-area.topLeft());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        figure(painter);
    }
    FillMask(mask, area.topLeft());
}

void TCanvas::StrokeFigure(const std::function<void(QPainter&)>& figure)
{
    if (Pen.Style == TPenStyle::Clear) return;
    QPainter painter(target_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(Pen.Color));
    // In Qt a width of 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Qt counts dash lengths in pen widths, so a pen 3 wide draws 3 pixels and skips 3.
    if (Pen.Style == TPenStyle::Dot) pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    figure(painter);
}

// Steps pixel by pixel with an integer error term (Bresenham), so which pixels are set does not
// depend on Qt's rasteriser. includeEnd decides whether (x1, y1) itself is drawn; with equal ends
// the line is one pixel or none.
void TCanvas::PlotLine(int x0, int y0, int x1, int y1, bool includeEnd)
{
    if (Pen.Style == TPenStyle::Clear) return;
    // Wide lines are left to Qt, and includeEnd has no effect on them.
    if (Pen.Width > 1) {
        StrokeFigure([&](QPainter& p) { p.drawLine(x0, y0, x1, y1); });
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // dy is kept negative, so error balances the two directions. From (0, 0) to (3, 1) it starts
    // at 3 - 1 = 2 and visits (0, 0), (1, 0), (2, 1) and then (3, 1), the last drawn only with
    // includeEnd.
    int error = dx + dy;
    int x = x0;
    int y = y0;
    int count = 0;
    while (true) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !includeEnd) break;
        // A dotted pen draws every second pixel by count, beginning with the first. The count
        // starts anew in each call, so each side of a figure begins with a dot.
        if (Pen.Style != TPenStyle::Dot || count % 2 == 0) SetPixel(x, y, Pen.Color);
        ++count;
        if (atEnd) break;
        // Both tests use the value taken before either step, so one pass can move in x and y
        // together, which gives the diagonal steps.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    // The end pixel is left out because the next LineTo starts on it; a chain of lines thus plots
    // each joint once.
    PlotLine(penPos_.x(), penPos_.y(), x, y, false);
    penPos_ = QPoint(x, y);
}

void TCanvas::Polyline(const std::vector<QPoint>& points)
{
    if (points.size() < 2) return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        PlotLine(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), false);
    }
}

void TCanvas::Polygon(const std::vector<QPoint>& points)
{
    if (points.size() < 2) return;
    const QPolygon polygon = ToPolygon(points);
    // Filled before the outline, which would otherwise be painted over along the edges.
    PaintFigure(polygon.boundingRect(), [&](QPainter& p) { p.drawPolygon(polygon, Qt::OddEvenFill); });
    if (Pen.Width > 1) {
        StrokeFigure([&](QPainter& p) { p.drawPolygon(polygon); });
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& a = points[i];
        // The remainder wraps the last point to the first: three points give the sides 0-1, 1-2
        // and 2-0, so callers need not repeat the first point.
        const QPoint& b = points[(i + 1) % points.size()];
        PlotLine(a.x(), a.y(), b.x(), b.y(), true);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Normalise(x1, x2);
    Normalise(y1, y2);
    // After the swaps only an equal pair of edges gets here, and such a box covers no pixel.
    if (x2 <= x1 || y2 <= y1) return;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    PaintFigure(box, [&](QPainter& p) { p.drawRect(box); });
    if (Pen.Style == TPenStyle::Clear) return;
    if (Pen.Width <= 1) {
        // The far edges are exclusive, so the outline runs one pixel inside them: for (0, 0, 10,
        // 5) the right side is column 9 and the bottom side row 4, the last ones the fill covers.
        PlotLine(x1, y1, x2 - 1, y1, true);
        PlotLine(x2 - 1, y1, x2 - 1, y2 - 1, true);
        PlotLine(x2 - 1, y2 - 1, x1, y2 - 1, true);
        PlotLine(x1, y2 - 1, x1, y1, true);
    } else {
        // Qt's outline of a rectangle reaches one pixel beyond its width and height, hence the
        // size less one.
        StrokeFigure([&](QPainter& p) { p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
    }
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Normalise(x1, x2);
    Normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    // The corner sizes are those of the whole corner ellipse, while Qt takes radii: a cornerWidth
    // of 10 becomes 5.
    const double rx = cornerWidth / 2.0;
    const double ry = cornerHeight / 2.0;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    PaintFigure(box, [&](QPainter& p) { p.drawRoundedRect(QRectF(box), rx, ry); });
    StrokeFigure([&](QPainter& p) { p.drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), rx, ry); });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Normalise(x1, x2);
    Normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    PaintFigure(box, [&](QPainter& p) { p.drawEllipse(QRectF(box)); });
    // The outline box is one pixel smaller each way than the filled one, so the stroke stays
    // within the exclusive right and bottom edges.
    StrokeFigure([&](QPainter& p) { p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

void TCanvas::FillRect(const TRect& r)
{
    // Cutting to the picture first is what allows the loops below to write line[x] without testing
    // each position.
    const QRect box = r.ToQRect().normalized().intersected(target_->rect());
    if (box.isEmpty()) return;
    if (!Brush.HasPattern() && Brush.Style == TBrushStyle::Clear) return;
    if (!Brush.HasPattern() && Brush.Style == TBrushStyle::Solid) {
        QPainter painter(target_);
        painter.fillRect(box, ToQColor(Brush.Color));
        return;
    }
    const QImage& tile = Brush.Pattern();
    // The quick copy reads the tile's lines as 32-bit pixels, so it needs that format. A tile in
    // another format goes to the loop at the end, where BrushPixel converts each pixel.
    if (Brush.HasPattern() && tile.format() == QImage::Format_RGB32) {
        // A picture brush paints every pixel with its tile's, aligned to the picture's origin:
        // copied along each line instead of looked up pixel by pixel (the frames of the screens
        // and dialogs are filled so, on every paint).
        const int tw = tile.width();
        const int th = tile.height();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* source = reinterpret_cast<const QRgb*>(tile.constScanLine(((y % th) + th) % th));
            QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
            // The tile column is worked out once per line and then only counted on: a box starting
            // at x = 10 with a tile 8 wide begins at column 2 and returns to 0 after column 7.
            int tx = ((box.left() % tw) + tw) % tw;
            for (int x = box.left(); x <= box.right(); ++x) {
                // The top byte is set to full, as Format_RGB32 expects of its pixels.
                line[x] = source[tx] | 0xFF000000u;
                if (++tx == tw) tx = 0;
            }
        }
        return;
    }
    // Reached by hatches and by tiles that are not Format_RGB32; the gaps of a hatch come back as
    // clNone and keep what was there.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const TColor colour = BrushPixel(x, y);
            if (colour != clNone) line[x] = ToQRgb(colour);
        }
    }
}

void TCanvas::FrameRect(const TRect& r)
{
    int x1 = r.Left, x2 = r.Right, y1 = r.Top, y2 = r.Bottom;
    Normalise(x1, x2);
    Normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    // The frame is always drawn, in the brush colour (or the pattern's pixel).
    auto plot = [&](int x, int y) {
        // The brush's style is not looked at, so a hollow or hatched brush still gives a frame in
        // its Color. BrushPixel is asked only when there is a pattern.
        const TColor colour = Brush.HasPattern() ? BrushPixel(x, y) : Brush.Color;
        SetPixel(x, y, colour);
    };
    for (int x = x1; x < x2; ++x) {
        plot(x, y1);
        plot(x, y2 - 1);
    }
    for (int y = y1; y < y2; ++y) {
        plot(x1, y);
        plot(x2 - 1, y);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (text.empty()) return;
    const QFont font = MakeQFont(Font);
    const QFontMetrics metrics(font);
    const QString line = QString::fromStdString(text);
    QPainter painter(target_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The origin moves to (x, y) before turning, so the background and the text turn together
    // about the cell's top-left corner.
    painter.translate(x, y);
    // Orientation is in tenths of a degree, counter-clockwise, while a positive angle in Qt turns
    // clockwise: 900 becomes rotate(-90).
    if (Font.Orientation != 0) painter.rotate(-Font.Orientation / 10.0);
    if (Brush.Style == TBrushStyle::Solid && !Brush.HasPattern()) {
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(line), metrics.height()), ToQColor(Brush.Color));
    }
    painter.setFont(font);
    painter.setPen(ToQColor(Font.Color));
    // drawText takes the baseline, so the ascent is added to put the cell's top at y.
    painter.drawText(0, metrics.ascent(), line);
    // The pen moves to the right of the text, so a LineTo that follows starts there.
    penPos_ = QPoint(x + metrics.horizontalAdvance(line), y);
}

int TCanvas::TextWidth(const std::string& text) const
{
    return TextExtent(text).width();
}

int TCanvas::TextHeight(const std::string& text) const
{
    return TextExtent(text).height();
}

QSize TCanvas::TextExtent(const std::string& text) const
{
    return MeasureText(Font, text);
}

// Unlike TextOut, it paints no background, ignores the font's Orientation and leaves the pen
// position alone.
void TCanvas::DrawTextCentred(const TRect& r, const std::string& text)
{
    if (text.empty() || r.Width() <= 0 || r.Height() <= 0) return;
    QPainter painter(target_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(r.ToQRect());
    painter.setFont(MakeQFont(Font));
    painter.setPen(ToQColor(Font.Color));
    painter.drawText(r.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                     QString::fromStdString(text));
}

void TCanvas::Draw(int x, int y, const TBitmap& picture)
{
    if (picture.Empty()) return;
    const QImage& source = picture.Image();
    if (!picture.Transparent) {
        QPainter painter(target_);
        painter.drawImage(x, y, source);
        return;
    }
    // Only the 24 colour bits are compared, because the top byte says nothing about the colour.
    // The key is taken once, before any pixel is drawn.
    const QRgb key = ToQRgb(picture.TransparentColor()) & 0xFFFFFF;
    for (int sy = 0; sy < source.height(); ++sy) {
        const int ty = y + sy;
        // Rows and columns outside the target are skipped one by one, so x and y may be negative
        // or the picture may hang over an edge.
        if (ty < 0 || ty >= Height()) continue;
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        QRgb* to = reinterpret_cast<QRgb*>(target_->scanLine(ty));
        for (int sx = 0; sx < source.width(); ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= Width()) continue;
            if ((from[sx] & 0xFFFFFF) != key) to[tx] = from[sx] | 0xFF000000u;
        }
    }
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& picture)
{
    if (picture.Empty() || r.Width() <= 0 || r.Height() <= 0) return;
    // The fast transformation repeats or drops whole pixels without blending. Smooth scaling would
    // mix the transparent colour into its neighbours, and those mixed pixels would no longer match
    // the key.
    TBitmap scaled(picture.Image().scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    scaled.Transparent = picture.Transparent;
    // The key is fixed from the unscaled picture, so it does not depend on which pixel ends up at
    // the bottom left after scaling.
    scaled.SetTransparentColor(picture.TransparentColor());
    Draw(r.Left, r.Top, scaled);
}

// The part is taken out as an image of its own and then fitted to dest, so it is stretched or
// shrunk when the sizes differ.
void TCanvas::CopyRect(const TRect& dest, const QImage& source, const TRect& sourceRect)
{
    if (source.isNull() || dest.Width() <= 0 || dest.Height() <= 0) return;
    const QImage copy = source.copy(sourceRect.ToQRect());  // also safe when source is this picture
    QPainter painter(target_);
    painter.drawImage(dest.ToQRect(), copy);
}

void TCanvas::FloodFill(int x, int y, TColor colour, TFillStyle style)
{
    // The whole area is found before any pixel is painted. Painting during the search could change
    // its course, as the brush may use the very colour being looked for.
    const TFillArea area = FindFillArea(*target_, x, y, ToQRgb(colour), style == TFillStyle::Border);
    if (area.Empty()) return;
    for (int py = area.bounds.top(); py <= area.bounds.bottom(); ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(py));
        for (int px = area.bounds.left(); px <= area.bounds.right(); ++px) {
            if (!area.Contains(px, py)) continue;
            const TColor paint = BrushPixel(px, py);
            // With a hatched brush the gaps inside the area keep their old pixels.
            if (paint != clNone) line[px] = ToQRgb(paint);
        }
    }
}
