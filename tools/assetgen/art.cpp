/** @file The large pictures: start and splash art, screen backgrounds, logos, the winner's pictures; every picture by its id. */
#include "art.h"

#include "badges.h"
#include "icons.h"
#include "image_io.h"
#include "portraits.h"
#include "skin.h"

#include "helpers/edition.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

using palette::PartyTints;

// Paints in layers: gradient, glow, grid, stars. It does not save the painter, so pen and render
// hints are the caller's concern afterwards: the pen is left as the last star's, and callers set
// their own before drawing on.
void Backdrop(QPainter& p, const QRect& r, uint32_t seed)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(20, 34, 78));
    g.setColorAt(0.6, palette::Navy);
    g.setColorAt(1, palette::Night);
    p.fillRect(r, g);
    // Both stops have the same colour and differ only in alpha, so the glow thins out to nothing
    // at its rim, 0.6 of the width from its centre, without a visible ring.
    QRadialGradient glow(QPointF(r.center().x(), r.top() + r.height() * 0.35), r.width() * 0.6);
    glow.setColorAt(0, QColor(80, 120, 200, 70));
    glow.setColorAt(1, QColor(80, 120, 200, 0));
    p.fillRect(r, glow);
    // A faint ballot-paper grid.
    p.setPen(QColor(255, 255, 255, 10));
    for (int x = r.left(); x < r.right(); x += 24)
        p.drawLine(x, r.top(), x, r.bottom());
    for (int y = r.top(); y < r.bottom(); y += 24)
        p.drawLine(r.left(), y, r.right(), y);
    // Scattered stars, like a night sky over the capital.
    for (int i = 0; i < r.width() * r.height() / 2500; ++i) {
        // The second argument keeps the draws for x, y and brightness apart; with one shared value
        // the stars would line up on a diagonal. The factor 0.6 keeps them in the upper part of
        // the sky.
        const int x = r.left() + int(Hash01(i, 1, seed) * r.width());
        const int y = r.top() + int(Hash01(i, 2, seed) * r.height() * 0.6);
        p.setPen(QColor(255, 255, 255, 30 + int(Hash01(i, 3, seed) * 70)));
        p.drawPoint(x, y);
    }
}

/** The National Assembly: a domed hall with columns, steps and flags. */
void Assembly(QPainter& p, const QRectF& r, const QColor& stone, const QColor& shade)
{
    // The building is laid out in fractions of r and painted from back to front, but it does not
    // stay inside r: the mast rises 0.14 of the height above it, and the lowest step sticks out by
    // 0.01 of the width on both sides. With a top of 200 and a height of 220 the mast ends at
    // about 169, so callers must leave room above.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width();
    const double h = r.height();
    const double x0 = r.left();
    const double y0 = r.top();
    auto X = [&](double f) { return x0 + f * w; };
    auto Y = [&](double f) { return y0 + f * h; };
    QLinearGradient g(0, Y(0), 0, Y(1));
    g.setColorAt(0, stone.lighter(115));
    g.setColorAt(1, shade);
    p.setPen(QPen(shade.darker(160), 1));
    p.setBrush(g);
    // Dome with lantern and flag.
    QPainterPath dome;
    dome.moveTo(X(0.34), Y(0.38));
    dome.cubicTo(X(0.36), Y(0.08), X(0.64), Y(0.08), X(0.66), Y(0.38));
    dome.closeSubpath();
    p.drawPath(dome);
    p.drawRect(QRectF(X(0.32), Y(0.36), w * 0.36, h * 0.05));
    p.drawRect(QRectF(X(0.485), Y(0.04), w * 0.03, h * 0.08));
    // The mast scales with the building, 2.16 pixels at a width of 360, but never gets thinner
    // than 1.5, which takes over below a width of 250.
    p.setPen(QPen(stone.lighter(110), std::max(1.5, w * 0.006)));
    p.drawLine(QPointF(X(0.5), Y(0.05)), QPointF(X(0.5), Y(-0.14)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 150));
    p.drawRect(QRectF(X(0.5), Y(-0.14), w * 0.09, h * 0.025));
    p.setBrush(QColor(245, 245, 240));
    p.drawRect(QRectF(X(0.5), Y(-0.115), w * 0.09, h * 0.025));
    p.setBrush(QColor(220, 170, 40));
    p.drawRect(QRectF(X(0.5), Y(-0.09), w * 0.09, h * 0.025));
    // Ribs on the dome.
    p.setPen(QPen(shade, 1));
    // i = 0 and i = 6 would fall on the dome's own edges at 0.34 and 0.66, so only the five
    // between are drawn. Upper ends lie at 0.4 of the foot's distance from the middle: for i = 1
    // the foot is at 0.393 and the top at 0.457, which makes the ribs lean inwards.
    for (int i = 1; i < 6; ++i) {
        const double f = 0.34 + i * 0.32 / 6;
        p.drawLine(QPointF(X(f), Y(0.37)), QPointF(X(0.5 + (f - 0.5) * 0.4), Y(0.14)));
    }
    // Main hall, pediment and columns.
    p.setPen(QPen(shade.darker(160), 1));
    // The flag's stripes replaced the brush, so the stone gradient has to be set again. The hall,
    // pediment and ledge then cover the lower edges of what was painted before them.
    p.setBrush(g);
    p.drawRect(QRectF(X(0.06), Y(0.5), w * 0.88, h * 0.38));
    QPainterPath ped;
    ped.moveTo(X(0.26), Y(0.52));
    ped.lineTo(X(0.5), Y(0.4));
    ped.lineTo(X(0.74), Y(0.52));
    ped.closeSubpath();
    p.drawPath(ped);
    p.drawRect(QRectF(X(0.04), Y(0.48), w * 0.92, h * 0.04));
    for (int i = 0; i < 12; ++i) {
        // Twelve columns fill the hall, which runs from 0.06 to 0.94: the last starts at 0.09 + 11
        // * 0.0745 = 0.9095 and ends at 0.9395. A change to the count, pitch or width must keep
        // that end below 0.94.
        const double cx = 0.09 + i * 0.0745;
        p.setBrush(stone.lighter(108));
        p.drawRect(QRectF(X(cx), Y(0.53), w * 0.03, h * 0.32));
    }
    // Lit windows between the columns.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 11; ++i) {
        // The windows share the columns' pitch of 0.0745. The first starts at 0.125, just right of
        // the first column's end at 0.12, and ends at 0.157, before the second column at 0.1645.
        // Change both pitches together.
        const double cx = 0.125 + i * 0.0745;
        p.setBrush(QColor(255, 214, 120, 200));
        p.drawRect(QRectF(X(cx), Y(0.6), w * 0.032, h * 0.12));
    }
    // Steps.
    p.setPen(QPen(shade.darker(160), 1));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(stone.darker(105 + i * 8));
        // Each step down starts 0.015 further left and is 0.03 wider, so it grows evenly on both
        // sides. The third one ends exactly at the bottom of r, 0.88 + 0.08 + 0.04 = 1.
        p.drawRect(QRectF(X(0.02 - i * 0.015), Y(0.88 + i * 0.04), w * (0.96 + i * 0.03), h * 0.04));
    }
    p.restore();
}

// The rope hangs from (x0, y) to (x1, y), and sag is its depth in the middle. The flags are placed
// by a formula of their own, which has to describe the same curve as the rope.
void Bunting(QPainter& p, double x0, double x1, double y, double sag)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 210), 1));
    QPainterPath rope;
    rope.moveTo(x0, y);
    // A quadratic curve reaches only half way to its control point, so the point lies at twice the
    // sag to make the rope hang by sag.
    rope.quadTo((x0 + x1) / 2, y + sag * 2, x1, y);
    p.drawPath(rope);
    int k = 0;
    // Flags are 12 pixels wide and 18 apart; starting 8 pixels in keeps the first one off the
    // rope's end. A rope of 16 pixels or less gets no flags, so the division below never meets x1
    // equal to x0.
    for (double x = x0 + 8; x < x1 - 8; x += 18, ++k) {
        const double t = (x - x0) / (x1 - x0);
        // This is the height of the rope's curve at t, which runs evenly with x because the
        // control point is half way along. At t = 0.5 it gives 4 * sag * 0.25 = sag, and at the
        // ends 0.
        const double yy = y + 4 * sag * t * (1 - t);
        QPainterPath flag;
        flag.moveTo(x - 6, yy);
        flag.lineTo(x + 6, yy);
        flag.lineTo(x, yy + 13);
        flag.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 80), 0.8));
        p.setBrush(PartyTints[k % 4]);
        p.drawPath(flag);
    }
    p.restore();
}

// Draws three rows from back to front, each lower and a little lighter, so that nearer people
// cover those behind. Bodies are as tall as the whole of r and reach below it; a caller that wants
// a clean lower edge must set a clip.
void Crowd(QPainter& p, const QRectF& r, uint32_t seed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int rows = 3;
    for (int row = 0; row < rows; ++row) {
        const double y = r.top() + row * r.height() / rows;
        const QColor c = QColor(14 + row * 6, 20 + row * 8, 40 + row * 12);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (double x = r.left() - 10; x < r.right() + 10; x += 14) {
            // Moves each figure by up to 4 pixels either way so the row does not look ruled.
            // Bodies are 20 wide at a pitch of 14, so they still overlap into one mass. The
            // offsets 7 and 11 on the row below give height and placard values of their own.
            const double jitter = (Hash01(int(x), row, seed) - 0.5) * 8;
            const double hx = x + jitter;
            const double hy = y + (Hash01(int(x), row + 7, seed) - 0.5) * 6;
            p.drawEllipse(QPointF(hx, hy), 6, 7);
            p.drawRoundedRect(QRectF(hx - 10, hy + 6, 20, r.height()), 8, 8);
            if (Hash01(int(x), row + 11, seed) < 0.12) {  // a raised placard
                // The draw uses 5 instead of the row, so placards at the same x have the same tint
                // in each row. The % 4 keeps the index inside the four tints should the product
                // reach 4.
                p.setBrush(PartyTints[int(Hash01(int(x), 5, seed) * 4) % 4]);
                p.drawRect(QRectF(hx - 9, hy - 30, 18, 13));
                p.setBrush(QColor(120, 90, 60));
                p.drawRect(QRectF(hx - 1, hy - 17, 2, 14));
                // Back to the row's colour, or the next figures in this row would come out in the
                // placard pole's brown.
                p.setBrush(c);
            }
        }
    }
    p.restore();
}

// Draws the text as an outline path, so that it can take a gradient and a border. px is the
// largest size wanted, not a promise: long text is set smaller.
void Title(QPainter& p, const QRectF& r, const QString& text, int px)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = SkinFont(px, true, true);
    // The wider spacing is set before measuring, so the fit below counts it.
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    // The remaining 8 percent leaves room for the border and the shadow. Shrinking stops at 8
    // pixels, so very long text in a narrow picture can still run over.
    while (px > 8 && QFontMetricsF(f).horizontalAdvance(text) > r.width() * 0.92) {
        f.setPixelSize(--px);  // shrink to fit the picture
    }
    QPainterPath path;
    const QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(text);
    // addText places the baseline, not the middle. With an ascent of 48 and a descent of 12 the
    // baseline goes 18 below the centre, and the text then spans 30 above to 30 below it.
    path.addText(QPointF(r.center().x() - tw / 2, r.center().y() + fm.ascent() / 2 - fm.descent() / 2), f, text);
    p.setPen(QPen(QColor(0, 0, 0, 120), 6));
    p.drawPath(path.translated(3, 3));
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, palette::GoldLight);
    g.setColorAt(0.5, palette::Gold);
    g.setColorAt(1, QColor(160, 110, 30));
    p.setPen(QPen(QColor(60, 36, 6), 2));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// Unlike Title, this keeps the size it is given and does not shrink to fit, so px and r have to be
// chosen for the text.
void Caption(QPainter& p, const QRectF& r, const QString& text, int px, const QColor& c, int flags = Qt::AlignCenter,
             bool bold = true, bool serif = false)
{
    p.save();
    p.setFont(SkinFont(px, bold, serif));
    OutlinedText(p, r, flags, text, c, palette::Outline);
    p.restore();
}

void Framed(QPainter& p, const QRect& r, bool sunken = true)
{
    // The bevel comes first and the gradient stays one pixel inside it, so the edge remains
    // visible. A raised panel gets the stronger top colour, alpha 150 against 90, and so looks
    // lighter.
    BevelPanel(p, r, QColor(10, 18, 44), sunken);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(26, 40, 84, sunken ? 90 : 150));
    g.setColorAt(1, QColor(4, 8, 22, 120));
    p.fillRect(r.adjusted(1, 1, -1, -1), g);
}

// The layout is in fixed pixels for a picture of 800 by 600: the footer starts at 548 and is 52
// high. w only stretches the full-width bands, so another size would not scale the scene.
QImage StartScreen(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), 11);
    // Spotlights sweeping up behind the Assembly.
    for (int i = 0; i < 4; ++i) {
        QPainterPath beam;
        const double bx = 430 + i * 95;
        beam.moveTo(bx, 470);
        // The feet stand 95 apart while the tops shift by a further 60 for each beam, from 140
        // left of the foot for the first to 40 right of it for the last, so the beams fan out.
        beam.lineTo(bx - 140 + i * 60, 60);
        beam.lineTo(bx - 90 + i * 60, 60);
        beam.closeSubpath();
        QLinearGradient g(0, 470, 0, 60);
        g.setColorAt(0, QColor(255, 240, 190, 60));
        g.setColorAt(1, QColor(255, 240, 190, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(beam);
    }
    // The floor of the square in front of the Assembly.
    QLinearGradient floor(0, 400, 0, 548);
    floor.setColorAt(0, QColor(40, 46, 70));
    floor.setColorAt(1, QColor(10, 12, 24));
    p.fillRect(QRect(0, 420, w, 128), floor);
    Assembly(p, QRectF(410, 200, 360, 220), QColor(214, 206, 186), QColor(120, 112, 100));
    Bunting(p, 400, 790, 178, 14);
    p.save();
    // The crowd's bodies reach down to nearly 500. The button band starting at 440 is translucent,
    // so without this clip they would show through it. The restore after the crowd lifts the clip
    // for the parts painted further down.
    p.setClipRect(QRect(0, 0, w, 440));
    Crowd(p, QRectF(380, 392, 430, 60), 5);
    p.restore();
    // Title.
    Title(p, QRectF(20, 22, 760, 70), "HUSTINGS", 64);
    Caption(p, QRectF(20, 88, 760, 24), "GENERAL  ELECTION", 18, palette::Cream);
    // The quotation strip: a dark inset panel the quotation scrolls through.
    Framed(p, QRect(24, 121, 369, 36));
    // A podium with a microphone, left, under the strip.
    p.setPen(QPen(palette::Outline, 1.5));
    QLinearGradient pod(0, 250, 0, 430);
    pod.setColorAt(0, QColor(140, 40, 50));
    pod.setColorAt(1, QColor(70, 14, 22));
    p.setBrush(pod);
    QPainterPath podium;
    podium.moveTo(120, 300);
    podium.lineTo(280, 300);
    podium.lineTo(262, 432);
    podium.lineTo(138, 432);
    podium.closeSubpath();
    p.drawPath(podium);
    p.setBrush(palette::Gold);
    p.drawEllipse(QPointF(200, 360), 26, 26);
    // A smaller disc in the podium's colour on top of the gold one leaves a ring 8 pixels wide.
    p.setBrush(QColor(140, 40, 50));
    p.drawEllipse(QPointF(200, 360), 18, 18);
    p.setPen(QPen(QColor(60, 60, 70), 3));
    p.drawLine(QPointF(200, 300), QPointF(208, 276));
    p.setBrush(QColor(50, 50, 60));
    p.drawEllipse(QPointF(209, 271), 6, 8);
    Caption(p, QRectF(60, 178, 280, 64), "Six weeks.\nOne Assembly.\nEvery vote counts.", 15, palette::GoldLight,
            Qt::AlignCenter, true, true);
    // The band behind the start buttons and the footer for the help and credit lines.
    p.fillRect(QRect(0, 440, w, 40), QColor(6, 10, 26, 200));
    p.setPen(palette::Gold);
    p.drawLine(0, 440, w, 440);
    p.drawLine(0, 479, w, 479);
    p.fillRect(QRect(0, 548, w, 52), QColor(0, 0, 0));
    p.setPen(palette::Gold);
    p.drawLine(0, 548, w, 548);
    return img;
}

// Places the scene by fractions of w and h, so it follows the picture's size. Caption sizes are
// fixed, and the title shrinks by itself.
QImage Splash(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), 12);
    Assembly(p, QRectF(w * 0.2, h * 0.36, w * 0.6, h * 0.42), QColor(214, 206, 186), QColor(120, 112, 100));
    Bunting(p, 10, w - 10, h * 0.32, 10);
    Caption(p, QRectF(0, 10, w, 24), "Larkfield presents", 14, palette::Cream, Qt::AlignCenter, false, true);
    Title(p, QRectF(0, 30, w, 70), "HUSTINGS", 54);
    Caption(p, QRectF(0, h - 40, w, 24), "GENERAL ELECTION", 16, palette::GoldLight);
    p.setPen(QPen(palette::Gold, 3));
    p.setBrush(Qt::NoBrush);
    // The 3-pixel pen is centred on the line, so an inset of 1.5 keeps the whole border inside the
    // picture.
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    return img;
}

// Fixed pixels for 800 by 600, like the start screen. The graph-paper picture is cut out of this
// one, so moving the graph panel means changing the cut in MakeArt too.
QImage MainBackground(int w, int h, bool graphPaper)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    Backdrop(p, img.rect(), 13);
    // Title band and bottom button band.
    QLinearGradient band(0, 0, 0, 34);
    band.setColorAt(0, palette::SteelLight);
    band.setColorAt(1, palette::Steel.darker(130));
    p.fillRect(QRect(0, 0, w, 34), band);
    // The gradient ends at y = 34 and holds its last colour beyond that, so the bottom band comes
    // out in the plain dark steel.
    p.fillRect(QRect(0, 542, w, h - 542), band);
    p.setPen(palette::Gold);
    p.drawLine(0, 34, w, 34);
    p.drawLine(0, 542, w, 542);
    Framed(p, QRect(21, 40, 501, 381));
    Framed(p, QRect(21, 423, 502, 114));
    Framed(p, QRect(529, 40, 250, 142), false);
    // This sunken panel lies inside the raised one before it, which runs to x 779 and y 182, so it
    // must be painted later.
    Framed(p, QRect(543, 76, 75, 87));
    Framed(p, QRect(529, 187, 250, 211));
    Framed(p, QRect(529, 404, 250, 134), false);
    if (graphPaper) {
        // Slate paper: the graph writes its title and the undecided line in white and its grid in navy.
        p.fillRect(QRect(530, 188, 248, 209), QColor(84, 98, 124));
        p.setPen(QColor(96, 110, 136));
        // Fine lines every 8 pixels first, then stronger ones every 40, which cover each fifth
        // fine line. The paper is one pixel smaller all round than its panel at 529, 187, so the
        // bevel still frames it.
        for (int x = 530; x < 778; x += 8)
            p.drawLine(x, 188, x, 396);
        for (int y = 188; y < 397; y += 8)
            p.drawLine(530, y, 777, y);
        p.setPen(QColor(116, 132, 160));
        for (int x = 530; x < 778; x += 40)
            p.drawLine(x, 188, x, 396);
        for (int y = 188; y < 397; y += 40)
            p.drawLine(530, y, 777, y);
    }
    return img;
}

// Building and title are faint watermarks behind the screen's contents. An empty title draws none.
// The opacity goes back to 1 after each, or the gold border would fade as well.
QImage ScreenBackground(int w, int h, const QString& title, uint32_t seed, bool withAssembly)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), seed);
    if (withAssembly) {
        p.setOpacity(0.18);
        Assembly(p, QRectF(w * 0.15, h * 0.3, w * 0.7, h * 0.55), QColor(200, 200, 220), QColor(80, 90, 120));
        p.setOpacity(1.0);
    }
    if (!title.isEmpty()) {
        p.setOpacity(0.10);
        Title(p, QRectF(0, h - 80, w, 70), title, 52);
        p.setOpacity(1.0);
    }
    p.setPen(QPen(QColor(palette::Gold.red(), palette::Gold.green(), palette::Gold.blue(), 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

QImage Masthead(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(250, 248, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The name's size follows the height alone, 55 at h = 100, and is not fitted to the width, so
    // the strip must be wide enough for it.
    QFont f = SkinFont(h * 55 / 100, true, true);
    p.setFont(f);
    p.setPen(QColor(20, 20, 24));
    p.drawText(QRect(0, 0, w, h - 14), Qt::AlignCenter, "The Daily Political Times");
    p.setPen(QPen(QColor(20, 20, 24), 2));
    p.drawLine(8, h - 12, w - 8, h - 12);
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.drawLine(8, h - 8, w - 8, h - 8);
    p.setFont(SkinFont(9, false, true));
    p.drawText(QRect(8, h - 8, w - 16, 8), Qt::AlignCenter, "ALL THE NEWS FROM THE CAMPAIGN TRAIL");
    return img;
}

QImage HighscoresBackground(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(20, 20, 40));
    g.setColorAt(1, QColor(4, 4, 12));
    p.fillRect(img.rect(), g);
    // A laurel of gold stars down each side and faint row bands.
    for (int row = 0; row < 10; ++row) {
        // Row bands are 36 high at a fixed pitch of 40, whatever h is; the tenth ends at 406, so a
        // lower picture cuts some off.
        p.fillRect(QRect(40, 10 + row * 40, w - 80, 36), QColor(255, 255, 255, row % 2 ? 6 : 12));
    }
    for (int i = 0; i < 12; ++i) {
        QPolygonF star;
        const QPointF c(18, 20 + i * 36);
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart, starting straight up, take turns between radius 7 and
            // 3, which makes a star of five points.
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = k % 2 == 0 ? 7 : 3;
            star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(232, 186, 72, 120));
        p.drawPolygon(star);
        // The left stars are centred 18 pixels from the edge; a shift of w - 36 puts their copies
        // 18 from the right edge.
        p.drawPolygon(star.translated(w - 36, 0));
    }
    p.setPen(QPen(palette::Gold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return img;
}

QImage AboutLogo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), 14);
    Assembly(p, QRectF(w * 0.25, h * 0.45, w * 0.5, h * 0.5), QColor(214, 206, 186), QColor(120, 112, 100));
    Title(p, QRectF(0, 4, w, h * 0.45), "HUSTINGS", int(h * 0.32));
    return img;
}

QImage Corporate(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(20, 40, 96));
    sky.setColorAt(0.7, QColor(230, 150, 80));
    sky.setColorAt(1, QColor(250, 200, 120));
    p.fillRect(img.rect(), sky);
    // A lark rising over a field at dawn: the maker's mark.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 50));
    QPainterPath field;
    field.moveTo(0, h * 0.78);
    field.quadTo(w * 0.5, h * 0.66, w, h * 0.78);
    field.lineTo(w, h);
    field.lineTo(0, h);
    field.closeSubpath();
    p.drawPath(field);
    QPainterPath lark;
    const double cx = w * 0.5;
    const double cy = h * 0.3;
    // The bird is drawn in units of a sixtieth of the shorter side, so it keeps its shape at any
    // size. With a shorter side of 120, s is 2 and the wings span 44 * 2 = 88 pixels.
    const double s = std::min(w, h) / 60.0;
    lark.moveTo(cx - 22 * s, cy);
    lark.quadTo(cx - 8 * s, cy - 18 * s, cx, cy - 2 * s);
    lark.quadTo(cx + 8 * s, cy - 18 * s, cx + 22 * s, cy);
    lark.quadTo(cx + 7 * s, cy - 7 * s, cx, cy + 5 * s);
    lark.quadTo(cx - 7 * s, cy - 7 * s, cx - 22 * s, cy);
    p.setBrush(palette::Night);
    p.drawPath(lark);
    Caption(p, QRectF(0, h * 0.45, w, h * 0.25), "LARKFIELD", int(h * 0.17), palette::Cream, Qt::AlignCenter, true, true);
    Caption(p, QRectF(0, h * 0.8, w, h * 0.18), "GAMES", int(h * 0.1), palette::GoldLight, Qt::AlignCenter, true);
    return img;
}

QImage UrlStrip(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(palette::Night);
    QPainter p(&img);
    p.setFont(SkinFont(h * 6 / 10, false));
    p.setPen(palette::Sky);
    p.drawText(img.rect(), Qt::AlignCenter, edition::WebSite);  // the about box's link
    p.drawLine(6, h - 3, w - 6, h - 3);
    return img;
}

QImage LowerLeft(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, palette::SteelLight);
    g.setColorAt(1, palette::Steel.darker(130));
    p.fillRect(img.rect(), g);
    // The building takes 1.5 times the height and the text starts at 1.6 times, so w must be well
    // above that. The 10 pixels on top hold the mast: at h = 60 it rises 0.14 * 48 = 6.7 above the
    // rectangle.
    Assembly(p, QRectF(4, 10, h * 1.5, h - 12), QColor(220, 214, 196), QColor(110, 104, 92));
    Caption(p, QRectF(h * 1.6, 4, w - h * 1.6 - 4, h / 2), "SOLVENNA", 14, palette::GoldLight, Qt::AlignLeft | Qt::AlignVCenter);
    Caption(p, QRectF(h * 1.6, h / 2, w - h * 1.6 - 4, h / 2 - 4), "National Assembly", 10, palette::Cream,
            Qt::AlignLeft | Qt::AlignVCenter, false);
    return img;
}

QImage WinnerPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), 15);
    // Confetti and a trophy.
    for (int i = 0; i < 120; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(PartyTints[i % 4].lighter(130));
        p.drawRect(QRectF(Hash01(i, 1, 4) * w, Hash01(i, 2, 4) * h, 3, 5));
    }
    QString error;
    const QImage cup = MakeIcon("trophy", w * 3 / 4, w * 3 / 4, false, error);
    // The icon's background is the key colour. An alpha channel is needed before those pixels can
    // be made transparent, so that the backdrop and confetti show around the cup; only exact
    // matches are cleared.
    QImage masked = cup.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y)
        for (int x = 0; x < masked.width(); ++x)
            if (masked.pixel(x, y) == KeyColour.rgb())
                masked.setPixel(x, y, qRgba(0, 0, 0, 0));
    p.drawImage(QPointF((w - masked.width()) / 2.0, h * 0.12), masked);
    Caption(p, QRectF(0, h * 0.78, w, h * 0.2), "VICTORY", 24, palette::GoldLight, Qt::AlignCenter, true, true);
    return img;
}

QImage WinnerLadder(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(60, 40, 10));
    g.setColorAt(0.3, palette::Navy);
    g.setColorAt(1, QColor(40, 8, 12));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 12; ++i) {
        // Multiplying before dividing spreads the rounding over the rows. With h = 210 the last
        // row is offset by 11 * 202 / 12 = 185; twelve steps of a rounded 16 would give 176 and
        // leave a gap at the bottom.
        p.fillRect(QRect(6, 4 + i * (h - 8) / 12, w - 12, (h - 8) / 12 - 2), QColor(255, 255, 255, i % 2 ? 8 : 16));
    }
    p.setPen(QPen(palette::Gold, 2));
    p.drawRect(1, 1, w - 2, h - 2);
    return img;
}

QImage ConstituencyGraph(int w, int h)
{
    QImage img = ScreenBackground(w, h, QString(), 106, false);
    QPainter p(&img);
    // The same slate paper as the main screen's graph, which writes its title in white.
    const QRect g(72, 282, 248, 209);
    p.fillRect(g, QColor(84, 98, 124));
    p.setPen(QColor(96, 110, 136));
    // right() and bottom() of a QRect are the last pixels inside it, 319 for a left of 72 and a
    // width of 248, hence <= here.
    for (int x = g.left(); x <= g.right(); x += 8)
        p.drawLine(x, g.top(), x, g.bottom());
    for (int y = g.top(); y <= g.bottom(); y += 8)
        p.drawLine(g.left(), y, g.right(), y);
    p.setPen(QColor(116, 132, 160));
    for (int x = g.left(); x <= g.right(); x += 40)
        p.drawLine(x, g.top(), x, g.bottom());
    for (int y = g.top(); y <= g.bottom(); y += 40)
        p.drawLine(g.left(), y, g.right(), y);
    return img;
}

}  // namespace

// The rows of text sit at fixed heights down to 109, so h must be at least that. The map starts at
// 8 and the name at 60; a thumbnail higher than 52 runs under the text.
QImage ScenarioPoster(const QString& name, const QImage& mapThumb, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, img.rect(), 16);
    p.drawImage(QPointF((w - mapThumb.width()) / 2.0, 8), mapThumb);
    QStringList words = name.split(' ', Qt::SkipEmptyParts);
    // The last word is taken as the year, whatever it is: "Spring Vote 1990" gives "SPRING VOTE"
    // over "1990". A name of one word stays whole and its year line is empty.
    const QString year = words.size() > 1 ? words.takeLast() : QString();
    Caption(p, QRectF(0, 60, w, 18), words.join(' ').toUpper(), 10, palette::GoldLight);
    Caption(p, QRectF(0, 78, w, 16), year, 12, palette::Cream);
    p.setPen(QPen(palette::Gold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawLine(8, 97, w - 8, 97);
    Caption(p, QRectF(0, 98, w, 11), "ELECTION", 8, palette::Cream, Qt::AlignCenter, false);
    return img;
}

// Whole ids are compared first, then the two prefixes that carry parameters. An id that matches
// nothing sets error and returns a null image.
QImage MakeArt(const QString& id, int w, int h, QString& error)
{
    if (id == "start-screen")
        return StartScreen(w, h);
    if (id == "splash")
        return Splash(w, h);
    if (id == "main-background")
        return MainBackground(w, h, false);
    if (id == "graph-background")
        return MainBackground(w, h, true);
    if (id == "about-logo")
        return AboutLogo(w, h);
    if (id == "about-corporate")
        return Corporate(w, h);
    if (id == "about-url")
        return UrlStrip(w, h);
    if (id == "highscores-background")
        return HighscoresBackground(w, h);
    if (id == "masthead")
        return Masthead(w, h);
    if (id == "main-lower-left")
        return LowerLeft(w, h);
    if (id == "winner")
        return WinnerPicture(w, h);
    if (id == "winner-ladder")
        return WinnerLadder(w, h);
    if (id == "ballot-check")
        return BallotCheck(w, h);
    if (id == "ballot-x")
        return BallotCross(w, h);
    if (id == "lock")
        return Padlock(w, h);
    if (id == "flag-blue")
        return MapFlag(w, h, QColor(40, 90, 210));
    if (id == "flag-red")
        return MapFlag(w, h, QColor(210, 40, 50));
    if (id == "constituency-graph")
        return ConstituencyGraph(w, h);
    if (id == "checkbox-on" || id == "checkbox-off")
        return Checkbox(w, h, id == "checkbox-on");
    if (id == "strength-icons")
        return StrengthIcons(w, h);
    // Nine left arrows, then nine right ones, in square cells of side h. Neither strip here uses
    // w, so the width asked for has no effect on them.
    if (id == "plank-arrows") {
        QStringList names;
        for (int i = 0; i < 9; ++i)
            names << "left-arrow";
        for (int i = 0; i < 9; ++i)
            names << "right-arrow";
        return IconStrip(names, h, h);
    }
    if (id == "spin-buttons") {
        return IconStrip({"down-arrow-32x32", "down-arrow-32x32", "down-arrow-32x32", "up-arrow-32x32", "up-arrow-32x32",
                          "up-arrow-32x32", "arrow_right", "arrow_left"},
                         h, h);
    }
    if (id == "graph-paper") {
        // Cuts the paper from a full-size main background, starting at its inner corner, so the
        // grid matches the main screen's. The paper is 248 by 209; a larger w or h would take in
        // the frame and what lies beyond.
        QImage img = MainBackground(800, 600, true).copy(530, 188, w, h);
        return img;
    }
    if (id.startsWith("screen:")) {
        // screen:<title>:<seed>[:assembly]
        const QStringList parts = id.split(':');
        // value() gives an empty string for a part that is absent, so a missing seed becomes 0 and
        // a missing last part means no building. A title cannot contain a colon, as that would
        // shift the parts after it.
        return ScreenBackground(w, h, parts.value(1), parts.value(2).toUInt(), parts.value(3) == "assembly");
    }
    if (id.startsWith("historical:")) {
        // historical:<name>:<female>:<sepia>
        const QStringList parts = id.split(':');
        TPortraitStyle style;
        // Only the exact words "f" and "old" switch these on; any other or absent part leaves them
        // off. Age, suit and backdrop are the same for all portraits of this kind.
        style.female = parts.value(2) == "f";
        style.sepia = parts.value(3) == "old";
        style.age = 2;
        style.suit = QColor(40, 40, 50);
        style.backdrop = QColor(110, 100, 90);
        return MakePortrait(parts.value(1), w, h, style);
    }
    error = "no picture called " + id;
    return {};
}

}  // namespace assetgen
