/** @file The campaign map: land from the coastline, divided among the constituencies' fill positions. */
#include "map_maker.h"

#include "skin.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <limits>

namespace assetgen {

namespace {

// Turns coastline polygons and a list of fill positions into a labelled map, then draws it.
// ReadCoast supplies the polygons; Build marks the land, splits it into connected masses and gives
// each land pixel the index of the nearest seed on its own mass, with -1 for sea. From these
// labels it derives the border flags. Render and Thumbnail index both arrays without checking
// their size, so Build must succeed before either is called. Pixels are stored row by row, at y *
// Width + x.
constexpr double CoastWarp = 9.0;
constexpr double CoastScale = 36.0;
constexpr double CellWarp = 6.0;
constexpr double CellScale = 56.0;

double Fbm(double x, double y, uint32_t seed, double scale)
{
    // Three octaves at full, half and quarter strength; for CoastScale they are 36, 18 and 9
    // pixels wide. The weights add up to 1.75 and are not divided out, so raising a warp constant
    // moves points further than its own value suggests.
    return ValueNoise(x, y, scale, seed) + 0.5 * ValueNoise(x, y, scale / 2.0, seed + 101)
           + 0.25 * ValueNoise(x, y, scale / 4.0, seed + 202);
}

// Even-odd test: counts the edges crossed by a ray running right from the point, an odd count
// meaning inside. For the square (0,0) to (10,10) and the point (5,5), only the edge at x = 10
// lies to the right, so c flips once. The last point joins the first without being repeated, and
// an empty polygon contains nothing.
bool Inside(const std::vector<QPointF>& poly, double x, double y)
{
    bool c = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = poly[i].x();
        const double yi = poly[i].y();
        const double xj = poly[j].x();
        const double yj = poly[j].y();
        // One end counts as above only when strictly greater, so a vertex shared by two edges is
        // not counted twice. Horizontal edges fail the test too, which keeps the division below
        // from meeting yj == yi.
        if ((yi > y) != (yj > y)) {
            const double xint = xi + (y - yi) * (xj - xi) / (yj - yi);
            if (x < xint)
                c = !c;
        }
    }
    return c;
}

// Seeds and pixels must both pass through this same function, or distances between them would mean
// nothing. The two noise seeds differ so that x and y shift independently instead of along a
// diagonal.
QPointF Warp(double x, double y)
{
    return {x + CellWarp * Fbm(x, y, 11, CellScale), y + CellWarp * Fbm(x, y, 23, CellScale)};
}

}  // namespace

bool ReadCoast(const QString& file, std::vector<std::vector<QPointF>>& polygons, QString& error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot open " + file;
        return false;
    }
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("polygon")) {
            // Whatever follows the keyword is ignored; the line only opens a new list for the
            // points after it.
            polygons.emplace_back();
            continue;
        }
        const QStringList xy = line.split(' ', Qt::SkipEmptyParts);
        // A point needs exactly two fields and an open polygon to go into. Polygons read before a
        // bad line stay in the caller's vector.
        if (xy.size() != 2 || polygons.empty()) {
            error = "bad coast line: " + line;
            return false;
        }
        polygons.back().emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    return !polygons.empty();
}

bool TMapMaker::Build(const std::vector<std::vector<QPointF>>& coast, const std::vector<TMapSeed>& seeds,
                      QString& error)
{
    seeds_ = seeds;
    label_.assign(size_t(Width * Height), -1);
    // Land: the coastline polygons, roughened by a warp of the sample point.
    std::vector<int> comp(size_t(Width * Height), -1);
    std::vector<char> land(size_t(Width * Height), 0);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const double wx = x + CoastWarp * Fbm(x, y, 31, CoastScale);
            const double wy = y + CoastWarp * Fbm(x, y, 47, CoastScale);
            // The polygons are joined, not subtracted: one lying inside another adds no hole.
            for (const auto& poly : coast) {
                if (Inside(poly, wx, wy)) {
                    land[size_t(y * Width + x)] = 1;
                    break;
                }
            }
        }
    }
    // Land masses (4-connected), so an island is divided only among its own seeds.
    int components = 0;
    std::vector<int> stack;
    for (int i = 0; i < Width * Height; ++i) {
        if (!land[size_t(i)] || comp[size_t(i)] >= 0)
            continue;
        // Marked before it is pushed, so no pixel enters the stack twice. The explicit stack
        // replaces recursion, which could go as deep as the largest land mass has pixels.
        comp[size_t(i)] = components;
        stack.push_back(i);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            const int cx = c % Width;
            const int cy = c / Width;
            const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
            for (const auto& n : next) {
                // Must come before the index is formed: x = 501 in row 0 would give 501, which is
                // the first pixel of row 1, and would join land across the map's edges.
                if (n[0] < 0 || n[1] < 0 || n[0] >= Width || n[1] >= Height)
                    continue;
                const int k = n[1] * Width + n[0];
                if (land[size_t(k)] && comp[size_t(k)] < 0) {
                    comp[size_t(k)] = components;
                    stack.push_back(k);
                }
            }
        }
        ++components;
    }
    std::vector<QPointF> warped;
    std::vector<int> seedComp;
    for (const auto& s : seeds) {
        // The range checks come first because the land lookup is only valid for a position on the
        // map.
        if (s.x < 0 || s.y < 0 || s.x >= Width || s.y >= Height || !land[size_t(s.y * Width + s.x)]) {
            error = QString("fill position %1,%2 of %3 lies in the sea").arg(s.x).arg(s.y).arg(s.unit);
            return false;
        }
        // warped and seedComp run parallel to seeds, so an index found in them can serve directly
        // as the label.
        warped.push_back(Warp(s.x, s.y));
        seedComp.push_back(comp[size_t(s.y * Width + s.x)]);
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int c = comp[size_t(y * Width + x)];
            if (c < 0)
                continue;
            const QPointF p = Warp(x, y);
            double best = std::numeric_limits<double>::max();
            int bi = -1;
            for (size_t i = 0; i < warped.size(); ++i) {
                if (seedComp[i] != c)
                    continue;
                const double dx = p.x() - warped[i].x();
                const double dy = p.y() - warped[i].y();
                const double d = dx * dx + dy * dy;
                // Squared distances order the same way as real ones, so no root is needed. On a
                // tie the earlier seed keeps the pixel; of two seeds at the same position, the
                // later one therefore owns nothing there and fails the final check.
                if (d < best) {
                    best = d;
                    bi = int(i);
                }
            }
            label_[size_t(y * Width + x)] = bi;  // land without a seed (a stray islet) stays sea
        }
    }
    // Borders: of two neighbours with different labels, the land one turns black; between two
    // provinces both do, so provinces stand out and every area is closed for a 4-connected fill.
    border_.assign(size_t(Width * Height), 0);
    auto region = [&](int l) { return l < 0 ? -1 : seeds_[size_t(l)].region; };
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int l = label_[size_t(y * Width + x)];
            // Looking only right and down visits each neighbouring pair once. Pixels on the map's
            // edge get no border merely for being there.
            const int nb[2][2] = {{x + 1, y}, {x, y + 1}};
            for (const auto& n : nb) {
                if (n[0] >= Width || n[1] >= Height)
                    continue;
                const int m = label_[size_t(n[1] * Width + n[0])];
                if (m == l)
                    continue;
                // Within a province only the left or upper pixel turns black: labels 3, 3, 4 in a
                // row mark just the second 3, giving a line one pixel wide.
                if (l >= 0)
                    border_[size_t(y * Width + x)] = 1;
                // Covers the coast when the sea is on the left or above, and the second pixel of a
                // province border. Sea pixels are never marked.
                if (m >= 0 && (l < 0 || region(l) != region(m)))
                    border_[size_t(n[1] * Width + n[0])] = 1;
            }
        }
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        const size_t at = size_t(seeds[i].y * Width + seeds[i].x);
        // A seed can lose its pixel to a coinciding seed, or sit on a border when it is too near
        // the coast or a neighbour. Either way a fill started there would not colour its area.
        if (label_[at] != int(i) || border_[at]) {
            error = QString("fill position %1,%2 of %3 is not inside its own area")
                        .arg(seeds[i].x)
                        .arg(seeds[i].y)
                        .arg(seeds[i].unit);
            return false;
        }
    }
    return true;
}

QImage TMapMaker::Render() const
{
    QImage img(Width, Height, QImage::Format_RGB32);
    const QRgb landColour = qRgb(242, 234, 210);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const size_t i = size_t(y * Width + x);
            QRgb c;
            if (border_[i]) {
                c = qRgb(0, 0, 0);
            } else if (label_[i] >= 0) {
                c = landColour;
            } else {
                // Sea: deeper away from the coast, with soft swell.
                const double n = ValueNoise(x, y * 2.0, 22.0, 77) * 0.5 + ValueNoise(x, y, 9.0, 78) * 0.3;
                // n drives all three channels together, so the swell changes brightness more than
                // hue. The clamps keep each channel within a byte whatever the noise returns.
                const int b = std::clamp(int(198 + n * 14), 0, 255);
                c = qRgb(std::clamp(int(104 + n * 10), 0, 255), std::clamp(int(156 + n * 12), 0, 255), b);
            }
            img.setPixel(x, y, c);
        }
    }
    // Decorations stay in open sea: wave marks and a compass rose, in blues (never black or red).
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Checks a square of side 2r + 1, so 19 by 19 for a wave mark. Positions off the map are
    // skipped, so the edge does not count as an obstacle.
    auto seaAround = [&](int x, int y, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int xx = x + dx;
                const int yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= Width || yy >= Height)
                    continue;
                const size_t i = size_t(yy * Width + xx);
                if (label_[i] >= 0 || border_[i])
                    return false;
            }
        return true;
    };
    p.setPen(QColor(150, 196, 232));
    // These are 90 attempts, not 90 marks: a position too close to land is dropped and not
    // replaced.
    for (int k = 0; k < 90; ++k) {
        const int x = int(Hash01(k, 1, 91) * Width);
        const int y = int(Hash01(k, 2, 91) * Height);
        if (!seaAround(x, y, 9))
            continue;
        p.drawLine(x - 4, y, x - 2, y - 1);
        p.drawLine(x - 2, y - 1, x, y);
        p.drawLine(x, y, x + 2, y - 1);
        p.drawLine(x + 2, y - 1, x + 4, y);
    }
    // Compass rose in the bottom-right corner of the sea, when there is room.
    const QPoint rose(Width - 36, Height - 34);
    // The rose is centred at (465, 347), so the tested square ends at (489, 371) and lies wholly
    // on the map.
    if (seaAround(rose.x(), rose.y(), 24)) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(40, 70, 130), 1));
        p.setBrush(QColor(230, 240, 250));
        p.drawEllipse(rose, 16, 16);
        QPainterPath star;
        star.moveTo(rose.x(), rose.y() - 20);
        star.lineTo(rose.x() + 4, rose.y() - 4);
        star.lineTo(rose.x() + 20, rose.y());
        star.lineTo(rose.x() + 4, rose.y() + 4);
        star.lineTo(rose.x(), rose.y() + 20);
        star.lineTo(rose.x() - 4, rose.y() + 4);
        star.lineTo(rose.x() - 20, rose.y());
        star.lineTo(rose.x() - 4, rose.y() - 4);
        star.closeSubpath();
        p.setBrush(QColor(40, 70, 130));
        p.drawPath(star);
        QFont f = SkinFont(9, true);
        p.setFont(f);
        p.setPen(QColor(30, 50, 110));
        p.drawText(QRect(rose.x() - 8, rose.y() - 34, 16, 12), Qt::AlignCenter, "N");
    }
    // The painter has to let go of the image before its pixels are read and rewritten directly.
    p.end();
    // Whatever the antialiased decoration did, no pixel outside the borders may be black or red.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb c = img.pixel(x, y);
            const bool border = border_[size_t(y * Width + x)] != 0;
            // Compares exact colours, so only pixels that would pass for a border or for pure red
            // are replaced, by a dark blue.
            if (!border && (c == qRgb(0, 0, 0) || c == qRgb(255, 0, 0)))
                img.setPixel(x, y, qRgb(20, 30, 60));
        }
    }
    return img;
}

QImage TMapMaker::Thumbnail(int w, int h, const std::vector<QColor>& regionColours) const
{
    QImage img(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const size_t i = size_t(y * Width + x);
            const int l = label_[i];
            QColor c(0, 0, 0, 0);
            if (l < 0)
                img.setPixel(x, y, qRgb(20, 40, 90));
            else if (border_[i])
                img.setPixel(x, y, qRgb(30, 30, 40));
            else {
                const int r = seeds_[size_t(l)].region;
                // Colours repeat when there are more regions than entries: with five colours,
                // region 7 takes entry 2. An empty list gives plain land.
                c = regionColours.empty() ? QColor(230, 220, 190)
                                          : regionColours[size_t(r) % regionColours.size()];
                img.setPixel(x, y, c.rgb());
            }
        }
    }
    // Scaling comes last, so borders blend into the areas. The shape is kept, so the result may be
    // smaller than asked: a 100 by 100 request yields about 100 by 76.
    return img.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace assetgen
