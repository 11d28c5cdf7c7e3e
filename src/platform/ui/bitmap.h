/** @file Bitmaps: pictures with pixel access, colour-key transparency and a canvas. */
#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "platform/ui/colour.h"

class TCanvas;

/**
 * A picture held as 32-bit RGB pixels, so comparing pixels is exact. Copies are deep.
 * When Transparent is set, drawing it leaves out the pixels of its transparent colour: the
 * colour set explicitly, or else the colour of its bottom-left pixel.
 */
class TBitmap {
public:
    TBitmap();
    /** A picture of that size filled with one colour. */
    TBitmap(int width, int height, TColor fill = clWhite);
    explicit TBitmap(const QImage& image);
    ~TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }
    /** Resizes, keeping the top-left content; new pixels are white. */
    void SetSize(int width, int height);
    void SetHeight(int height) { SetSize(Width(), height); }

    /**
     * Loads a BMP (or any picture Qt reads). A name that does not exist as written is looked
     * for without regard to case within its folder. False, and the picture unchanged, on failure,
     * a file that holds fewer pixels than its header declares included.
     */
    bool LoadFromFile(const std::string& path);
    /** Writes the picture (PNG or BMP by the name's ending); false on failure. */
    bool SaveToFile(const std::string& path) const;
    void Assign(const TBitmap& other) { *this = other; }

    /** The colour of a pixel; clNone outside the picture. */
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor colour);

    bool Transparent = false;
    /** The explicit transparent colour, or the bottom-left pixel's colour when none is set. */
    TColor TransparentColor() const;
    void SetTransparentColor(TColor colour) { transparentColour_ = colour; }
    /** Back to the automatic (bottom-left) transparent colour. */
    void ClearTransparentColor() { transparentColour_ = clDefault; }

    /** The canvas that draws on this picture. */
    TCanvas& Canvas();
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    TColor transparentColour_ = clDefault;
    std::unique_ptr<TCanvas> canvas_;
};

/**
 * Loads a picture the program needs. A missing, unreadable or cut-short file is reported once
 * per file name (a plain box naming it) and gives a blank white picture of the expected size, so
 * lists of pictures keep their slots. With no expected size (0) the blank is 1 by 1.
 */
TBitmap LoadPictureOrBlank(const std::string& path, int expectedWidth = 0, int expectedHeight = 0);
/** Forgets which missing pictures were reported (for tests). */
void ResetMissingPictureReports();
