/** @file Our own flood fill: which pixels a fill reaches (Qt has none). */
#pragma once

#include <vector>

#include <QImage>
#include <QRect>
#include <QRgb>

/** The pixels a fill reaches: one byte per pixel of the picture, 1 where reached. */
struct TFillArea {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> reached;
    QRect bounds;  ///< the smallest rectangle holding every reached pixel (empty when none)

    bool Contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               reached[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
    }
    bool Empty() const { return bounds.isEmpty(); }
};

/**
 * Scanline fill, 4-connected, from (x, y). With toBorder set, every connected pixel whose colour
 * is not `colour` is reached; otherwise the connected pixels of exactly `colour`. Colours compare
 * on red, green and blue only. A start outside the picture, or one that is itself not fillable,
 * reaches nothing.
 */
TFillArea FindFillArea(const QImage& image, int x, int y, QRgb colour, bool toBorder);
