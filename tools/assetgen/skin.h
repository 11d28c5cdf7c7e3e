/** @file The look shared by every picture: palette, fonts, tiles, button faces and icon finishing. */
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace assetgen {

/** The skin's colours: deep navy panels, steel-blue frames, a gold trim and warm highlights. */
namespace palette {
inline const QColor Night(8, 14, 36);
inline const QColor Navy(14, 26, 62);
inline const QColor Panel(22, 40, 88);
inline const QColor Steel(46, 70, 124);
inline const QColor SteelLight(92, 126, 190);
inline const QColor Gold(232, 186, 72);
inline const QColor GoldLight(255, 226, 130);
inline const QColor Outline(6, 10, 26);
inline const QColor Cream(246, 238, 214);
inline const QColor Red(200, 44, 52);
inline const QColor Green(52, 168, 82);
inline const QColor Sky(96, 196, 255);
/** The four party colours of crowds, bunting, the winner's ladder and letter badges. */
inline const QColor PartyTints[] = {{196, 36, 48}, {38, 82, 192}, {40, 150, 62}, {226, 160, 22}};
}  // namespace palette

/** Liberation Sans (DejaVu Sans as fallback) at a pixel size. */
QFont SkinFont(int pixelSize, bool bold = true, bool serif = false);

/** A transparent ARGB canvas. */
QImage Canvas(int w, int h);

/** Fills a path with a top-lit gradient of `base` and strokes it with a darker edge. */
void GlossyFill(QPainter& p, const QPainterPath& path, const QColor& base, qreal edge = 1.0);

/** A captioned button face (rounded, gold-trimmed navy; the hover face glows), on the key colour. */
QImage CaptionButton(int w, int h, const QString& caption, bool on);

/** Outlines an antialiased icon (dark edge, or a gold glow when `on`) and flattens it onto the key. */
QImage FinishIcon(const QImage& argb, bool on);

/** A seamless tile of the window frame (brushed steel blue) and of the window body (navy weave). */
QImage FrameTile(int w, int h);
QImage BackgroundTile(int w, int h);

/** Text with a one-pixel dark outline. */
void OutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QColor& fill,
                  const QColor& outline);

/** A deterministic pseudo-random value in [0, 1) for integer coordinates. */
double Hash01(int x, int y, uint32_t seed);
/** Smooth value noise in [-1, 1], optionally periodic (period in cells, 0 = none). */
double ValueNoise(double x, double y, double scale, uint32_t seed, int period = 0);

/** Draws a bevelled panel (used by the large screen pictures). */
void BevelPanel(QPainter& p, const QRect& r, const QColor& fill, bool sunken);

}  // namespace assetgen
