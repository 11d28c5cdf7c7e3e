/** @file Image lists. */
#include "platform/ui/image_list.h"

#include <algorithm>

#include <QPainter>

// Keeps pictures of one fixed cell size and paints them onto a canvas by index. Both add methods
// pass the picture through Fit, so what is stored matches width_ by height_; AddMasked also
// records one see-through flag per pixel, row by row. Draw and GetBitmap read those stored cells
// and let Masked decide at call time whether the flags count. Sizes are raised to at least 1, and
// SetSize empties the list because the stored cells and flags fit only the old size.
TImageList::TImageList(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

void TImageList::SetSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    entries_.clear();
}

QImage TImageList::Fit(const QImage& source, QRgb pad) const
{
    // Draw reads the rows as QRgb values, so the cell must have a 32-bit format.
    QImage cell(width_, height_, QImage::Format_RGB32);
    cell.fill(pad);
    if (!source.isNull()) {
        QPainter painter(&cell);
        painter.drawImage(0, 0, source, 0, 0, std::min(width_, source.width()), std::min(height_, source.height()));
    }
    return cell;
}

int TImageList::Add(const TBitmap& picture)
{
    entries_.push_back(Entry{Fit(picture.Image(), 0xFF000000u), {}});
    return Count() - 1;
}

int TImageList::AddMasked(const TBitmap& picture, TColor maskColour)
{
    // The corner is read from the source picture, since after Fit the cell's bottom-left pixel may
    // be padding.
    const TColor key = maskColour == clDefault ? picture.Pixel(0, picture.Height() - 1) : maskColour;
    // Padding with the key colour makes the area around a small picture see-through too.
    Entry entry{Fit(picture.Image(), ToQRgb(key == clNone ? clBlack : key)), {}, key};
    entry.seeThrough.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // The top byte is dropped on both sides, so only red, green and blue are compared.
    const QRgb keyRgb = ToQRgb(key) & 0xFFFFFF;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            entry.seeThrough[static_cast<std::size_t>(y * width_ + x)] = (entry.pixels.pixel(x, y) & 0xFFFFFF) == keyRgb;
        }
    }
    entries_.push_back(std::move(entry));
    return Count() - 1;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool /*enabled*/) const
{
    if (index < 0 || index >= Count()) return;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    const bool useMask = Masked && !entry.seeThrough.empty();
    // Only the part inside the canvas, a line at a time: the main screen draws some sixty
    // pictures so every time it is composed.
    const int left = std::max(0, -x);
    // With 16-pixel cells, x = -4 and a canvas 100 wide, left is 4 and right is min(16, 104) = 16:
    // cell columns 4 to 15 land on canvas columns 0 to 11.
    const int right = std::min(width_, canvas.Width() - x);
    const int top = std::max(0, -y);
    const int bottom = std::min(height_, canvas.Height() - y);
    if (left >= right || top >= bottom) return;
    QImage& target = canvas.Image();
    for (int sy = top; sy < bottom; ++sy) {
        const QRgb* from = reinterpret_cast<const QRgb*>(entry.pixels.constScanLine(sy));
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y + sy));
        if (!useMask) {
            std::copy(from + left, from + right, to + x + left);
            continue;
        }
        auto seeThrough = entry.seeThrough.begin() + static_cast<std::ptrdiff_t>(sy * width_ + left);
        for (int sx = left; sx < right; ++sx, ++seeThrough)
            if (!*seeThrough) to[x + sx] = from[sx];
    }
}

bool TImageList::GetBitmap(int index, TBitmap& picture) const
{
    if (index < 0 || index >= Count()) return false;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    picture = TBitmap(entry.pixels);
    picture.Transparent = Masked && !entry.seeThrough.empty();
    if (picture.Transparent) picture.SetTransparentColor(entry.maskColour);
    return true;
}
