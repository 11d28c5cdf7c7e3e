/** @file The small pictures: check boxes, strength marks, icon strips, ballot marks, the padlock, map flags, issue and letter badges. */
#include "badges.h"

#include "icons.h"
#include "image_io.h"
#include "skin.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <cmath>

namespace assetgen {

using palette::PartyTints;

// Draws small raster pictures with QPainter and returns each by value; the functions share no
// state, so they can be called in any order. Most paint on a Canvas inside an inner block, which
// destroys the painter before FlattenOnKey or FinishIcon takes the image over. The ballot check,
// the icon strip and the map flag start from a filled RGB32 image instead and return it just as
// painted. The icon strip gets its pictures from MakeIcon, while the others do their own drawing.
QImage Checkbox(int w, int h, bool checked)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::Gold, 1));
        p.setBrush(palette::Night);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2, 2);
        // The tick is placed by fractions of the size, so it follows the box: at 20 x 20 it runs
        // (4.4, 10.4), (8.4, 14.8), (16, 5.2). The pen widths stay fixed.
        if (checked) {
            p.setPen(QPen(palette::GoldLight, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(w * 0.22, h * 0.52), QPointF(w * 0.42, h * 0.74));
            p.drawLine(QPointF(w * 0.42, h * 0.74), QPointF(w * 0.8, h * 0.26));
        }
    }
    return FlattenOnKey(img, palette::Night);
}

QImage StrengthIcons(int w, int h)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 6; ++i) {
            // Cells are a fixed 14 pixels apart and do not scale with w and h, so the six marks
            // need a picture 84 wide.
            const double x = i * 14;
            if (i < 3) {
                for (int b = 0; b <= i; ++b)
                    GlossyFill(p, [&] {
                        QPainterPath path;
                        // Each bar is 3 taller than the one before and starts 3 higher, so they
                        // share the bottom edge y = 13: tops at 10, 7 and 4.
                        path.addRect(QRectF(x + 2 + b * 4, 10 - b * 3, 3, 3 + b * 3));
                        return path;
                    }(), palette::Green, 0.6);
            } else if (i == 3) {
                QPainterPath lock;
                lock.addRoundedRect(QRectF(x + 3, 6, 8, 7), 1, 1);
                GlossyFill(p, lock, palette::Gold, 0.6);
                p.setPen(QPen(palette::Gold, 1.5));
                p.setBrush(Qt::NoBrush);
                // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
                // ellipse. Its ends lie at y = 6, exactly on the top edge of the lock's body.
                p.drawArc(QRectF(x + 4.5, 2, 5, 8), 0, 180 * 16);
            } else {
                QPolygonF star;
                for (int k = 0; k < 10; ++k) {
                    // The first point is straight up because y grows downwards; the ten points are
                    // 36 degrees apart and alternate between the outer and the inner radius.
                    const double a = -M_PI / 2 + k * M_PI / 5;
                    const double r = k % 2 == 0 ? 6.5 : 2.7;
                    star << QPointF(x + 7 + r * std::cos(a), 7.5 + r * std::sin(a));
                }
                QPainterPath path;
                path.addPolygon(star);
                path.closeSubpath();
                if (i == 4) {
                    GlossyFill(p, path, palette::Gold, 0.7);
                } else {
                    p.setPen(QPen(palette::Gold, 1.0));
                    p.setBrush(palette::Night);
                    p.drawPath(path);
                }
            }
        }
    }
    return FlattenOnKey(img, palette::Night);
}

QImage IconStrip(const QStringList& names, int cell, int h)
{
    QImage strip(cell * int(names.size()), h, QImage::Format_RGB32);
    strip.fill(KeyColour);
    QPainter p(&strip);
    for (int i = 0; i < names.size(); ++i) {
        QString error;
        // A name MakeIcon does not know gives a null image, which paints nothing: that cell stays
        // in the key colour and the later icons keep their places.
        const QImage icon = MakeIcon(names[i], cell, h, false, error);
        p.drawImage(i * cell, 0, icon);
    }
    return strip;
}


QImage BallotCheck(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(KeyColour);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb inside = qRgb(236, 236, 230);
    // The box has fixed pixel coordinates 1 to 14 whatever w and h are, so the picture must be at
    // least 15 x 15. Pixels are set directly to keep the colours exact, with no blended edges.
    for (int y = 1; y <= 14; ++y)
        for (int x = 1; x <= 14; ++x)
            img.setPixel(x, y, (x == 1 || y == 1 || x == 14 || y == 14) ? black : inside);
    // The check: down from (3, 8) to (6, 11), then up to (13, 3), two pixels thick.
    auto dot = [&](int x, int y) {
        // Dots on or outside the frame are dropped, so the check cannot alter the border or the
        // key colour around it.
        if (x > 1 && y > 1 && x < 14 && y < 14)
            img.setPixel(x, y, black);
    };
    for (int i = 0; i <= 3; ++i) {
        dot(3 + i, 8 + i);
        dot(3 + i, 9 + i);
    }
    for (int x = 6; x <= 13; ++x) {
        // Multiplying before the integer division keeps the slope: x = 13 gives 11 - 56 / 7 = 3.
        // At x = 8 the stroke takes y = 9 and 10, which leaves (8, 12) in the inside colour.
        const int y = 11 - (x - 6) * 8 / 7;
        dot(x, y);
        dot(x, y + 1);
    }
    return img;
}

QImage BallotCross(int w, int h)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::Red, 3.2, Qt::SolidLine, Qt::RoundCap));
        // The round caps reach 1.6 past each end, so an inset of 3 leaves about 1.4 pixels free at
        // the edges.
        p.drawLine(QPointF(3, 3), QPointF(w - 3, h - 3));
        p.drawLine(QPointF(w - 3, 3), QPointF(3, h - 3));
    }
    return FinishIcon(img, false);
}

QImage Padlock(int w, int h)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::Gold, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2.5, 1, w - 5, 8), 0, 180 * 16);
        // The arc ends at y = 5 and the body starts at 5.5, so these short legs close the gap. The
        // body is painted afterwards and covers their lower ends.
        p.drawLine(QPointF(2.5, 5), QPointF(2.5, 6));
        p.drawLine(QPointF(w - 2.5, 5), QPointF(w - 2.5, 6));
        QPainterPath body;
        body.addRoundedRect(QRectF(1, 5.5, w - 2, h - 6.5), 1, 1);
        GlossyFill(p, body, palette::Gold, 0.6);
    }
    return FlattenOnKey(img, palette::Night);
}

QImage MapFlag(int w, int h, const QColor& colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    // White stands for transparent on the map, so a smoothed edge would leave pale, half-blended
    // pixels around the flag.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(60, 50, 40));
    p.drawLine(2, 1, 2, h - 2);
    p.drawLine(3, 1, 3, h - 2);
    QPolygon flag({QPoint(4, 2), QPoint(w - 2, 7), QPoint(4, 13)});
    p.setPen(colour.darker(180));
    p.setBrush(colour);
    p.drawPolygon(flag);
    p.setPen(QColor(250, 250, 200));
    p.drawPoint(8, 7);
    p.fillRect(QRect(0, h - 3, 7, 2), QColor(60, 50, 40));
    return img;
}

QImage IssueSymbol(const QString& name, int w, int h)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Width and height scale separately from the 32 x 32 drawing space, so a picture that is
        // not square stretches the symbol.
        p.scale(w / 32.0, h / 32.0);
        auto path = [](std::initializer_list<QPointF> pts) {
            QPainterPath pp;
            pp.addPolygon(QPolygonF(QList<QPointF>(pts)));
            pp.closeSubpath();
            return pp;
        };
        if (name == "health") {
            QPainterPath disc;
            disc.addEllipse(QPointF(16, 16), 14, 14);
            GlossyFill(p, disc, QColor(245, 245, 250));
            QPainterPath cross;
            cross.addRect(QRectF(12, 6, 8, 20));
            cross.addRect(QRectF(6, 12, 20, 8));
            // The two bars overlap in the square from 12 to 20, which the path's default odd-even
            // rule would leave as a hole. Simplifying merges them into one outline.
            GlossyFill(p, cross.simplified(), palette::Red);
        } else if (name == "jobs") {
            QPainterPath hat;
            hat.moveTo(4, 22);
            hat.cubicTo(4, 6, 28, 6, 28, 22);
            hat.closeSubpath();
            GlossyFill(p, hat, QColor(250, 200, 40));
            QPainterPath brim;
            brim.addRoundedRect(QRectF(1, 21, 30, 5), 2, 2);
            // The brim starts at y = 21 and the hat ends at 22, so painting it second hides the
            // hat's lower edge.
            GlossyFill(p, brim, QColor(250, 200, 40));
            GlossyFill(p, path({{14, 6}, {18, 6}, {18, 21}, {14, 21}}), QColor(230, 170, 20));
        } else if (name == "education") {
            GlossyFill(p, path({{16, 5}, {31, 12}, {16, 19}, {1, 12}}), QColor(40, 50, 80));
            GlossyFill(p, path({{8, 15}, {24, 15}, {24, 24}, {8, 24}}), QColor(40, 50, 80));
            p.setPen(QPen(palette::Gold, 1.5));
            p.drawLine(QPointF(27, 13), QPointF(27, 24));
            p.setBrush(palette::Gold);
            p.drawEllipse(QPointF(27, 25), 2, 2);
        } else if (name == "environment") {
            QPainterPath leaf;
            leaf.moveTo(5, 28);
            leaf.cubicTo(2, 12, 14, 3, 29, 3);
            leaf.cubicTo(30, 18, 20, 29, 5, 28);
            leaf.closeSubpath();
            GlossyFill(p, leaf, palette::Green);
            p.setPen(QPen(palette::Green.darker(180), 1.2));
            p.drawLine(QPointF(6, 27), QPointF(24, 9));
        } else if (name == "housing") {
            GlossyFill(p, path({{16, 3}, {31, 15}, {1, 15}}), palette::Red);
            GlossyFill(p, path({{5, 15}, {27, 15}, {27, 29}, {5, 29}}), QColor(236, 224, 196));
            GlossyFill(p, path({{13, 19}, {19, 19}, {19, 29}, {13, 29}}), QColor(140, 90, 50));
        } else if (name == "crime") {
            QPainterPath badge;
            badge.moveTo(16, 2);
            badge.lineTo(28, 7);
            badge.cubicTo(28, 20, 22, 26, 16, 30);
            badge.cubicTo(10, 26, 4, 20, 4, 7);
            badge.closeSubpath();
            GlossyFill(p, badge, QColor(40, 70, 150));
            QPolygonF star;
            for (int k = 0; k < 10; ++k) {
                const double a = -M_PI / 2 + k * M_PI / 5;
                const double r = k % 2 == 0 ? 7 : 3;
                star << QPointF(16 + r * std::cos(a), 15 + r * std::sin(a));
            }
            QPainterPath sp;
            sp.addPolygon(star);
            sp.closeSubpath();
            GlossyFill(p, sp, palette::Gold);
        } else if (name == "pensions") {
            GlossyFill(p, path({{7, 3}, {25, 3}, {25, 6}, {18, 16}, {25, 26}, {25, 29}, {7, 29}, {7, 26}, {14, 16}, {7, 6}}),
                       QColor(190, 160, 110));
            GlossyFill(p, path({{10, 26}, {22, 26}, {16, 20}}), palette::Gold);
            GlossyFill(p, path({{11, 7}, {21, 7}, {16, 12}}), palette::Gold);
        } else {
            // Names match exactly, including case; any other gives a null image, which the caller
            // can test with isNull().
            return {};
        }
    }
    return FinishIcon(img, false);
}

QImage LetterBadge(const QString& letter, int w, int h, int index)
{
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QRectF(1, 1, w - 2, h - 2));
        // Tints repeat after four badges, so index 5 gets tint 1. The index must not be negative,
        // because the remainder would be negative too.
        GlossyFill(p, disc, PartyTints[index % 4].lighter(110));
        p.setFont(SkinFont(h * 6 / 10, true));
        OutlinedText(p, QRectF(0, 0, w, h), Qt::AlignCenter, letter, palette::Cream, palette::Outline);
    }
    return FinishIcon(img, false);
}

}  // namespace assetgen
