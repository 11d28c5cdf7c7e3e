/** @file Flood fill. */
#include "platform/ui/flood_fill.h"

#include <algorithm>
#include <utility>

TFillArea FindFillArea(const QImage& image, int x, int y, QRgb colour, bool toBorder)
{
    TFillArea area;
    area.width = image.width();
    area.height = image.height();
    area.reached.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height), 0);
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
    auto index = [&](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(px);
    };
    if (!fillable(x, y)) return area;

    int minX = x, maxX = x, minY = y, maxY = y;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (area.reached[index(sx, sy)] || !fillable(sx, sy)) continue;
        int left = sx;
        while (left > 0 && !area.reached[index(left - 1, sy)] && fillable(left - 1, sy)) --left;
        int right = sx;
        while (right + 1 < area.width && !area.reached[index(right + 1, sy)] && fillable(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) area.reached[index(px, sy)] = 1;
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        // One seed per run of fillable pixels in the rows above and below.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= area.height) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = !area.reached[index(px, ny)] && fillable(px, ny);
                if (open && !inRun) seeds.emplace_back(px, ny);
                inRun = open;
            }
        }
    }
    area.bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    return area;
}
