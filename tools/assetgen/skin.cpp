/** @file The look shared by every picture: palette, fonts, tiles, button faces and icon finishing. */
#include "skin.h"

#include "image_io.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace assetgen {

// The size is in pixels and not points, so captions keep their size whatever the screen's
// resolution setting. Full hinting snaps strokes to whole pixels, which matters at the small sizes
// used here.
QFont SkinFont(int pixelSize, bool bold, bool serif)
{
    QFont f(serif ? "Liberation Serif" : "Liberation Sans");
    f.setFamilies(serif ? QStringList{"Liberation Serif", "DejaVu Serif"}
                        : QStringList{"Liberation Sans", "DejaVu Sans"});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A new QImage holds undefined memory, so the fill is required. The premultiplied format suits
// QPainter; code that reads raw channels, such as FinishIcon, converts it first.
QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The gradient spans the path's bounding box, so the light always starts at the shape's own top.
// The painter is left with this brush and pen, which callers must reset before drawing anything
// else.
void GlossyFill(QPainter& p, const QPainterPath& path, const QColor& base, qreal edge)
{
    const QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(150));
    p.setBrush(g);
    // Zero needs its own branch because Qt draws a pen of width 0 as a one-pixel line, not as
    // nothing.
    if (edge > 0)
        p.setPen(QPen(base.darker(260), edge));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

QImage CaptionButton(int w, int h, const QString& caption, bool on)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel border on whole pixels, so the straight edges
        // stay sharp under antialiasing.
        const QRectF r(0.5, 0.5, w - 1.0, h - 1.0);
        QPainterPath path;
        path.addRoundedRect(r, 5, 5);
        QLinearGradient g(0, 0, 0, h);
        if (on) {
            g.setColorAt(0, QColor(96, 140, 220));
            g.setColorAt(0.5, QColor(44, 78, 160));
            g.setColorAt(1, QColor(24, 44, 104));
        } else {
            g.setColorAt(0, QColor(60, 86, 150));
            g.setColorAt(0.5, palette::Panel);
            g.setColorAt(1, palette::Night);
        }
        p.setBrush(g);
        p.setPen(QPen(on ? palette::GoldLight : palette::Gold, 1.0));
        p.drawPath(path);
        // A thin inner highlight along the top edge.
        p.setPen(QPen(QColor(255, 255, 255, on ? 90 : 50), 1.0));
        p.drawLine(QPointF(5, 2), QPointF(w - 5, 2));
        // The text follows the height within 9 to 13 pixels: a height of 20 gives 11, a height of
        // 30 stops at 13 and a height of 15 is raised to 9.
        QFont f = SkinFont(std::max(9, std::min(h - 9, 13)), true);
        p.setFont(f);
        OutlinedText(p, QRectF(0, 0, w, h), Qt::AlignCenter, caption,
                     on ? palette::GoldLight : QColor(240, 240, 250), palette::Outline);
    }
    return FlattenOnKey(img, palette::Night);
}

// Works in a fixed order: rings around the shape, brightening of the body, flattening, then the
// corners. Shape tests read the untouched source while changes go to a copy; otherwise a fresh
// ring pixel would count as solid and the outline would keep growing.
QImage FinishIcon(const QImage& argb, bool on)
{
    // Straight alpha is needed here, since premultiplied channels would already be darkened at
    // half-transparent edges.
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    QImage out = src.copy();
    const QColor ring = on ? palette::GoldLight : palette::Outline;
    const QColor halo(palette::Gold.red(), palette::Gold.green() - 40, 20);
    // Points outside the image count as empty, so the neighbour search needs no bounds checks of
    // its own. An alpha of 128 or more counts as the shape.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(src.pixel(x, y)) >= 128;
    };
    auto within = [&](int x, int y, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r + 1 && solid(x + dx, y + dy))
                    return true;
        return false;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (solid(x, y))
                continue;
            // Faint edge pixels next to the shape are replaced by the opaque ring, which gives a
            // hard edge before flattening.
            if (within(x, y, 1))
                out.setPixel(x, y, qRgba(ring.red(), ring.green(), ring.blue(), 255));
            else if (on && within(x, y, 2))  // hover: a second, darker gold ring
                out.setPixel(x, y, qRgba(halo.red(), halo.green(), halo.blue(), 255));
        }
    }
    if (on) {
        // Hover: the body brightens a little.
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                if (!solid(x, y))
                    continue;
                const QRgb c = line[x];
                // Moves a channel a quarter of the way to white plus 12, capped at 255: 0 becomes
                // 75, 100 becomes 150 and 250 becomes 255.
                auto up = [](int v) { return std::min(255, v + (255 - v) / 4 + 12); };
                line[x] = qRgba(up(qRed(c)), up(qGreen(c)), up(qBlue(c)), qAlpha(c));
            }
        }
    }
    QImage flat = FlattenOnKey(out, palette::Night);
    // Image lists pad with the top-left colour and see through the bottom-left one: keep the
    // corners on the key whatever the icon's glow reached.
    for (const QPoint c : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        flat.setPixel(c, KeyColour.rgb());
    return flat;
}

// Unsigned arithmetic wraps, so negative coordinates are fine too. Dividing by 2 to the power 32
// keeps the result below 1. All-zero input gives exactly 0.
double Hash01(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h) / 4294967296.0;
}

double ValueNoise(double x, double y, double scale, uint32_t seed, int period)
{
    const double fx = x / scale;
    const double fy = y / scale;
    // Floor, unlike a plain cast, rounds downwards below zero: x -1 at scale 16 falls in cell -1
    // at 0.94 of its width, so the noise runs on smoothly across the origin.
    const double flx = std::floor(fx);
    const double fly = std::floor(fy);
    int ix = int(flx);
    int iy = int(fly);
    double tx = fx - flx;
    double ty = fy - fly;
    // The smoothing curve is flat at both ends, which hides creases at the cell borders.
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    auto cell = [&](int cx, int cy) {
        if (period > 0) {
            // The remainder keeps its sign in C++, so the period is added back: with period 4,
            // cell -1 becomes 3. The same period applies to both axes.
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return Hash01(cx, cy, seed);
    };
    const double a = cell(ix, iy);
    const double b = cell(ix + 1, iy);
    const double c = cell(ix, iy + 1);
    const double d = cell(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bot = c + (d - c) * tx;
    return (top + (bot - top) * ty) * 2.0 - 1.0;
}

// To tile without seams, w should be a multiple of 32 and h a multiple of w, since the noise
// periods come from w alone. Below 32 a period drops to zero, which switches the wrapping off.
QImage FrameTile(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Horizontal brushed grain (periodic in x), a slow shimmer and fine speckle.
            const double grain = ValueNoise(x, y * 6.0, 16.0, 7, w / 16) * 0.5
                                 + ValueNoise(x, y * 6.0, 4.0, 9, w / 4) * 0.25;
            const double shimmer = ValueNoise(x, y, 32.0, 5, w / 32) * 0.5;
            const double v = grain * 10.0 + shimmer * 8.0 + (Hash01(x % w, y % h, 3) - 0.5) * 6.0;
            // v stays within about 14.5 either way, so the clamp only matters if the weights are
            // raised.
            const int r = std::clamp(int(40 + v * 0.8), 0, 255);
            const int g = std::clamp(int(62 + v), 0, 255);
            const int b = std::clamp(int(112 + v * 1.3), 0, 255);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return img;
}

// The clouds put the same demands on the size as in FrameTile, and the weave also repeats only if
// both sides are multiples of 8.
QImage BackgroundTile(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A faint diagonal weave over soft clouds, periodic on the tile.
            const double cloud = ValueNoise(x, y, 32.0, 21, w / 32) * 0.6 + ValueNoise(x, y, 16.0, 23, w / 16) * 0.3;
            const int d = (x + y) % 8;
            // Adding 8 * h keeps the sum positive for every row without changing its remainder, so
            // the falling diagonal has no break.
            const int e = (x - y + 8 * h) % 8;
            const double weave = (d == 0 ? 3.0 : 0.0) + (e == 0 ? 2.0 : 0.0);
            const double v = cloud * 7.0 + weave;
            const int r = std::clamp(int(12 + v * 0.6), 0, 255);
            const int g = std::clamp(int(22 + v * 0.8), 0, 255);
            const int b = std::clamp(int(54 + v * 1.4), 0, 255);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return img;
}

// The text is drawn eight times around its place, then once on top in the fill colour. The
// painter's current font is used, so set it first; its pen is left on the fill colour.
void OutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QColor& fill,
                  const QColor& outline)
{
    p.setPen(outline);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                p.drawText(r.translated(dx, dy), flags, text);
    p.setPen(fill);
    p.drawText(r, flags, text);
}

// The gold frame lies outside r, so the surroundings need room for it. Raised and sunken panels
// differ only in swapping the light and dark edges, and the painter's state is restored
// afterwards.
void BevelPanel(QPainter& p, const QRect& r, const QColor& fill, bool sunken)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, fill);
    const QColor light = sunken ? palette::Outline : palette::SteelLight;
    const QColor dark = sunken ? palette::SteelLight : palette::Outline;
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(palette::Gold.red(), palette::Gold.green(), palette::Gold.blue(), 110));
    p.drawRect(r.adjusted(-2, -2, 2, 2));
    p.restore();
}

}  // namespace assetgen
