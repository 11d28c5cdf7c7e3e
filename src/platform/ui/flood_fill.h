/** @file Our own flood fill: which pixels a fill reaches (Qt has none). */
#pragma once

#include <vector>

#include <QImage>
#include <QRect>
#include <QRgb>

/** The pixels a fill reaches: one byte per pixel of its bounds, row by row, 1 where reached. */
struct TFillArea {
    /** The picture's size. */
    int width = 0;
    int height = 0;
    std::vector<unsigned char> reached;
    QRect bounds;  ///< the smallest rectangle holding every reached pixel (empty when none)

    bool Contains(int x, int y) const
    {
        if (bounds.isEmpty() || !bounds.contains(x, y)) return false;
        const auto row = static_cast<std::size_t>(y - bounds.top());
        const auto column = static_cast<std::size_t>(x - bounds.left());
        return reached[row * static_cast<std::size_t>(bounds.width()) + column] != 0;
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
