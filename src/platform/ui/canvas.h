/** @file A canvas with the class library's geometry: right and bottom edges exclusive, LineTo without its end pixel. */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "platform/ui/bitmap.h"
#include "platform/ui/colour.h"
#include "platform/ui/fonts.h"

class QPainter;

/** A rectangle by its edges; Right and Bottom are outside it. */
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) { return TRect{left, top, left + width, top + height}; }

enum class TBrushStyle { Solid, Clear, FDiagonal };
enum class TPenStyle { Solid, Dot, Clear };
/** Flood fill to a border colour, or over the connected area of one colour. */
enum class TFillStyle { Border, Surface };

/**
 * Solid, hollow, forward-diagonal hatch (one-pixel lines running down to the right, every
 * 8 pixels, aligned to the picture's origin; the gaps are left untouched), or a picture
 * tiled from the picture's origin (when a pattern is set it wins over the style).
 */
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;

    void SetBitmap(const TBitmap* pattern);
    bool HasPattern() const { return !pattern.isNull(); }
    const QImage& Pattern() const { return pattern; }

private:
    QImage pattern;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
};

/** Draws on a picture it does not own. */
class TCanvas {
public:
    explicit TCanvas(QImage* target);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    int Width() const { return target_->width(); }
    int Height() const { return target_->height(); }
    QImage& Image() { return *target_; }
    const QImage& Image() const { return *target_; }

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor colour);

    /** The pen position that LineTo starts from. */
    QPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    /** A line from the pen position to (x, y), leaving out (x, y); the pen moves there. */
    void LineTo(int x, int y);
    /** Lines through the points, the last point drawn (a closed figure repeats the first). */
    void Polyline(const std::vector<QPoint>& points);
    /** A closed figure filled with the brush (even-odd rule) and outlined with the pen. */
    void Polygon(const std::vector<QPoint>& points);

    /** Filled with the brush and outlined with the pen; covers x1..x2-1, y1..y2-1. */
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    /** Fills with the brush, no outline (nothing with a hollow brush). */
    void FillRect(const TRect& r);
    /** A one-pixel frame in the brush colour. */
    void FrameRect(const TRect& r);

    /** Text with its cell's top-left corner at (x, y); an opaque cell background with a solid brush. */
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    QSize TextExtent(const std::string& text) const;
    /** One line centred both ways in a rectangle, tabs expanded, clipped to it. */
    void DrawTextCentred(const TRect& r, const std::string& text);

    /** Draws a picture unscaled, leaving out its transparent colour when it is transparent. */
    void Draw(int x, int y, const TBitmap& picture);
    /** Draws a picture stretched over a rectangle, honouring its transparency. */
    void StretchDraw(const TRect& r, const TBitmap& picture);
    /** Copies part of another picture, stretched when the sizes differ. */
    void CopyRect(const TRect& dest, const QImage& source, const TRect& sourceRect);
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
    {
        CopyRect(dest, source.Image(), sourceRect);
    }

    /**
     * Our own scanline fill, 4-connected, painting with the brush: with Border every pixel
     * connected to (x, y) that is not the colour is filled; with Surface the connected area of
     * exactly that colour. A start outside the picture, or on the border colour, fills nothing.
     */
    void FloodFill(int x, int y, TColor colour, TFillStyle style);

    /** The brush's colour at a pixel, or clNone where the brush paints nothing. */
    TColor BrushPixel(int x, int y) const;

private:
    void FillMask(const QImage& mask, const QPoint& origin);
    void PaintFigure(const QRect& bounds, const std::function<void(QPainter&)>& figure);
    void StrokeFigure(const std::function<void(QPainter&)>& figure);
    void PlotLine(int x0, int y0, int x1, int y1, bool includeEnd);

    QImage* target_;
    QPoint penPos_;
};
