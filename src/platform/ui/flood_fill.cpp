/** @file Flood fill. */
#include "platform/ui/flood_fill.h"

#include <algorithm>
#include <utility>

TFillArea FindFillArea(const QImage& image, int x, int y, QRgb colour, bool toBorder)
{
    TFillArea area;
    area.width = image.width();
    area.height = image.height();
    if (x < 0 || y < 0 || x >= area.width || y >= area.height) return area;

    // Read 32-bit rows directly; other formats are read through a converted copy.
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const QRgb key = colour & 0xFFFFFF;
    auto fillable = [&](int px, int py) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(py));
        const bool same = (line[px] & 0xFFFFFF) == key;
        return toBorder ? !same : same;
    };
    if (!fillable(x, y)) return area;

    // A map is filled region by region, each a small part of the picture: the marks of the whole
    // picture are kept from fill to fill (all clear between fills), and each fill clears its own.
    thread_local std::vector<unsigned char> marks;
    const std::size_t size = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    if (marks.size() < size) marks.assign(size, 0);
    auto index = [&](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(px);
    };
    struct TRun {
        int y, left, right;
    };
    std::vector<TRun> runs;

    int minX = x, maxX = x, minY = y, maxY = y;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (marks[index(sx, sy)] || !fillable(sx, sy)) continue;
        int left = sx;
        while (left > 0 && !marks[index(left - 1, sy)] && fillable(left - 1, sy)) --left;
        int right = sx;
        while (right + 1 < area.width && !marks[index(right + 1, sy)] && fillable(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) marks[index(px, sy)] = 1;
        runs.push_back({sy, left, right});
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        // One seed per run of fillable pixels in the rows above and below.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= area.height) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = !marks[index(px, ny)] && fillable(px, ny);
                if (open && !inRun) seeds.emplace_back(px, ny);
                inRun = open;
            }
        }
    }
    area.bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    const int boundsWidth = area.bounds.width();
    area.reached.assign(static_cast<std::size_t>(boundsWidth) * static_cast<std::size_t>(area.bounds.height()), 0);
    for (const TRun& run : runs) {
        const std::size_t row = static_cast<std::size_t>(run.y - minY) * static_cast<std::size_t>(boundsWidth);
        for (int px = run.left; px <= run.right; ++px) {
            area.reached[row + static_cast<std::size_t>(px - minX)] = 1;
            marks[index(px, run.y)] = 0;
        }
    }
    return area;
}
