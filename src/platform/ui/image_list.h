/** @file Image lists: pictures of one fixed size, each drawn with or without a colour mask. */
#pragma once

#include <vector>

#include <QImage>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

/**
 * Every entry has the list's size: a smaller picture is padded (with its mask colour when
 * masked, else black) and a larger one cropped to its top-left part, so one add is always one
 * entry and indexes stay aligned.
 */
class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /** Changes the entry size; the list is emptied. */
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }
    /** Whether masks are used when drawing (the class library's Masked). */
    bool Masked = true;

    /** Adds a picture without a mask; returns its index. */
    int Add(const TBitmap& picture);
    /**
     * Adds a picture whose pixels of the mask colour are see-through; clDefault takes the
     * colour of the picture's bottom-left pixel.
     */
    int AddMasked(const TBitmap& picture, TColor maskColour = clDefault);
    /** Draws entry `index` at (x, y), leaving out its masked pixels; a bad index draws nothing. */
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
    /**
     * Copies entry `index` into a bitmap of the list's size; false for a bad index. A masked
     * entry gives a transparent bitmap keyed on its mask colour, so it draws as Draw does.
     */
    bool GetBitmap(int index, TBitmap& picture) const;

private:
    struct Entry {
        QImage pixels;               // RGB32, the list's size
        std::vector<bool> seeThrough;  // empty when the entry has no mask
        TColor maskColour = clNone;
    };
    QImage Fit(const QImage& source, QRgb pad) const;

    int width_;
    int height_;
    std::vector<Entry> entries_;
};
