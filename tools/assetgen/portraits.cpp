/** @file Candidates' and past leaders' portraits, drawn from a name so each face stays the same. */
#include "portraits.h"

#include "skin.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

namespace {

// Draws a face whose features come from a hash of the name, so the same name, style and size give
// the same picture. MakePortrait seeds Dice with that hash and hands it to DrawFace, which paints
// from back to front on a fixed canvas while taking random numbers in a set order. The result is
// then cropped, scaled, optionally toned, framed and freed of pure white. Adding, removing or
// moving a dice roll changes every feature rolled after it, for existing names too.
uint32_t NameSeed(const QString& name)
{
    uint32_t h = 2166136261u;
    for (QChar c : name) {
        // Mixes in whole UTF-16 units, xor first and then multiply, as FNV-1a does with bytes. The
        // product wraps at 32 bits, which unsigned arithmetic defines.
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A linear congruential generator whose whole state is s. It is passed by reference while drawing,
// so each roll moves on the same sequence.
struct Dice {
    uint32_t s;
    double Next()
    {
        s = s * 1664525u + 1013904223u;
        // Drops the lowest 8 bits, which repeat quickly in a generator of this kind, and yields a
        // value from 0 up to but not including 1. Starting from s = 0, the first roll is about
        // 0.236, and Pick(7) would turn that into 1.
        return double(s >> 8) / double(1u << 24);
    }
    int Pick(int n) { return std::min(n - 1, int(Next() * n)); }
};

const QColor SkinTones[] = {{246, 214, 188}, {236, 192, 160}, {222, 170, 132}, {198, 140, 100},
                            {160, 108, 74},  {120, 80, 54},   {240, 200, 170}};
// Order matters: the last two entries are the greys. Younger faces pick among the first six only,
// and the greying step adds 6 to reach the last two.
const QColor HairColours[] = {{40, 28, 20}, {72, 46, 28}, {120, 80, 44}, {196, 160, 96},
                              {150, 60, 30}, {20, 18, 18}, {110, 104, 100}, {200, 200, 204}};

/** Draws the portrait on a 150 x 174 canvas. */
void DrawFace(QPainter& p, const TPortraitStyle& style, Dice& dice)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor backdrop = style.backdrop;
    QRadialGradient bg(QPointF(75, 60), 120);
    bg.setColorAt(0, backdrop.lighter(150));
    bg.setColorAt(1, backdrop.darker(160));
    p.fillRect(QRectF(0, 0, 150, 174), bg);

    // The counts given to Pick must follow the table sizes, 7 here and 8 or 6 for hair.
    const QColor skin = SkinTones[dice.Pick(7)];
    QColor hair = HairColours[dice.Pick(style.age >= 2 ? 8 : 6)];
    // The age test comes first, so younger faces spend no roll here. An old face ends up grey
    // about 70% of the time: 60% from this roll, plus two chances in eight of the remaining 40%.
    // The extra rolls also mean that the same name at another age gets different later features.
    if (style.age >= 2 && dice.Next() < 0.6)
        hair = HairColours[6 + dice.Pick(2)];
    // The head is 40 to 48 wide and 52 to 58 high. Hair, ears and eyes are placed from these
    // sizes, so they follow the head as it varies.
    const double faceW = 40 + dice.Next() * 8;
    const double faceH = 52 + dice.Next() * 6;
    const double cx = 75;
    const double cy = 72;

    // Shoulders and jacket.
    QPainterPath jacket;
    jacket.moveTo(8, 174);
    jacket.cubicTo(10, 128, 40, 120, 75, 118);
    jacket.cubicTo(110, 120, 140, 128, 142, 174);
    jacket.closeSubpath();
    QLinearGradient jg(0, 118, 0, 174);
    jg.setColorAt(0, style.suit.lighter(130));
    jg.setColorAt(1, style.suit.darker(170));
    p.setPen(QPen(style.suit.darker(250), 1.5));
    p.setBrush(jg);
    p.drawPath(jacket);

    // Neck and collar.
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(112));
    p.drawRect(QRectF(cx - 13, cy + 36, 26, 26));
    if (!style.female) {
        p.setBrush(QColor(244, 244, 248));
        QPainterPath shirt;
        shirt.moveTo(cx - 20, 124);
        shirt.lineTo(cx, 150);
        shirt.lineTo(cx + 20, 124);
        shirt.lineTo(cx + 12, 118);
        shirt.lineTo(cx, 128);
        shirt.lineTo(cx - 12, 118);
        shirt.closeSubpath();
        p.drawPath(shirt);
        const QColor ties[] = {{150, 30, 40}, {30, 50, 120}, {40, 110, 60}, {120, 100, 30}, {90, 40, 110}};
        // Half the ties are a light shade of the suit; only the other half spend a second roll on
        // a colour.
        p.setBrush(dice.Next() < 0.5 ? style.suit.lighter(170) : ties[dice.Pick(5)]);
        QPainterPath tie;
        tie.moveTo(cx - 4, 127);
        tie.lineTo(cx + 4, 127);
        tie.lineTo(cx + 7, 166);
        tie.lineTo(cx, 174);
        tie.lineTo(cx - 7, 166);
        tie.closeSubpath();
        p.drawPath(tie);
    } else {
        p.setBrush(skin.darker(106));
        QPainterPath neckline;
        neckline.moveTo(cx - 22, 122);
        neckline.quadTo(cx, 152, cx + 22, 122);
        neckline.closeSubpath();
        p.drawPath(neckline);
        if (dice.Next() < 0.6) {
            p.setPen(QPen(QColor(236, 220, 160), 2));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // From 200 over 140 degrees the arc passes the bottom, so the necklace hangs.
            p.drawArc(QRectF(cx - 16, 118, 32, 26), 200 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
        }
    }

    // Hair behind the head (long styles).
    const int hairStyle = style.female ? dice.Pick(4) : dice.Pick(4) + 4;
    p.setBrush(hair);
    // Drawn after the jacket and before the head, so long hair falls over the shoulders but stays
    // behind the face. Style 0 reaches y = 138, style 1 only y = 118.
    if (hairStyle == 0 || hairStyle == 1) {
        QPainterPath back;
        back.moveTo(cx - faceW * 0.62, cy - 20);
        back.cubicTo(cx - faceW * 0.9, cy + 40, cx - faceW * 0.7, cy + (hairStyle == 0 ? 64 : 44), cx - 20,
                     cy + (hairStyle == 0 ? 66 : 46));
        back.lineTo(cx + 20, cy + (hairStyle == 0 ? 66 : 46));
        back.cubicTo(cx + faceW * 0.7, cy + (hairStyle == 0 ? 64 : 44), cx + faceW * 0.9, cy + 40,
                     cx + faceW * 0.62, cy - 20);
        back.closeSubpath();
        p.drawPath(back);
    }

    // Ears and head.
    p.setBrush(skin.darker(108));
    // The ears are centred on the sides of the head, which is painted next and hides their inner
    // halves.
    p.drawEllipse(QPointF(cx - faceW * 0.5, cy + 4), 6, 9);
    p.drawEllipse(QPointF(cx + faceW * 0.5, cy + 4), 6, 9);
    // The gradient's centre is off to the upper left, so the face looks lit from that side.
    QRadialGradient face(QPointF(cx - 8, cy - 12), faceH);
    face.setColorAt(0, skin.lighter(112));
    face.setColorAt(1, skin.darker(118));
    p.setBrush(face);
    p.setPen(QPen(skin.darker(150), 1));
    p.drawEllipse(QPointF(cx, cy), faceW * 0.5, faceH * 0.5);
    p.setPen(Qt::NoPen);

    // Hair on top.
    p.setBrush(hair);
    QPainterPath top;
    // The crown of the head, between y = 43 and y = 46. The hair paths use it to sit on the skull
    // at any face height.
    const double t = cy - faceH * 0.5;
    switch (hairStyle) {
    case 0:
    case 1:
    case 2:  // fringe or side sweep
        top.moveTo(cx - faceW * 0.56, cy + 2);
        top.cubicTo(cx - faceW * 0.62, t - 12, cx + faceW * 0.62, t - 14, cx + faceW * 0.56, cy + 2);
        top.cubicTo(cx + faceW * 0.4, t + 10, cx - faceW * 0.1, t + 18, cx - faceW * 0.56, cy + 2);
        break;
    case 3:  // bun
        // Painted at once, before the path below is filled, so the hair on top overlaps the foot
        // of the bun.
        p.drawEllipse(QPointF(cx, t - 6), 13, 11);
        top.moveTo(cx - faceW * 0.54, cy - 2);
        top.cubicTo(cx - faceW * 0.6, t - 8, cx + faceW * 0.6, t - 8, cx + faceW * 0.54, cy - 2);
        top.cubicTo(cx + faceW * 0.3, t + 6, cx - faceW * 0.3, t + 6, cx - faceW * 0.54, cy - 2);
        break;
    case 4:  // short, parted
        top.moveTo(cx - faceW * 0.52, cy - 6);
        top.cubicTo(cx - faceW * 0.58, t - 10, cx + faceW * 0.58, t - 10, cx + faceW * 0.52, cy - 6);
        top.lineTo(cx + faceW * 0.44, t + 10);
        top.lineTo(cx - faceW * 0.2, t + 6);
        top.lineTo(cx - faceW * 0.44, t + 12);
        break;
    case 5:  // receding, sides only
        top.moveTo(cx - faceW * 0.53, cy + 2);
        top.lineTo(cx - faceW * 0.5, t + 12);
        top.quadTo(cx - faceW * 0.3, t + 4, cx - faceW * 0.36, t + 14);
        top.lineTo(cx - faceW * 0.46, cy + 2);
        // Ends the left patch so that the right one starts as a separate shape; the shared close
        // after the switch ends the second.
        top.closeSubpath();
        top.moveTo(cx + faceW * 0.53, cy + 2);
        top.lineTo(cx + faceW * 0.5, t + 12);
        top.quadTo(cx + faceW * 0.3, t + 4, cx + faceW * 0.36, t + 14);
        top.lineTo(cx + faceW * 0.46, cy + 2);
        break;
    case 6:  // crew cut
        top.moveTo(cx - faceW * 0.5, cy - 8);
        top.cubicTo(cx - faceW * 0.54, t - 6, cx + faceW * 0.54, t - 6, cx + faceW * 0.5, cy - 8);
        top.cubicTo(cx + faceW * 0.3, t + 6, cx - faceW * 0.3, t + 6, cx - faceW * 0.5, cy - 8);
        break;
    // Only style 7 gets here.
    default:  // swept back
        top.moveTo(cx - faceW * 0.54, cy - 2);
        top.cubicTo(cx - faceW * 0.64, t - 16, cx + faceW * 0.5, t - 18, cx + faceW * 0.56, cy - 2);
        top.cubicTo(cx + faceW * 0.3, t + 2, cx - faceW * 0.2, t + 8, cx - faceW * 0.54, cy - 2);
        break;
    }
    top.closeSubpath();
    p.drawPath(top);

    // Brows, eyes, nose, mouth.
    const double eyeY = cy - 2;
    const double eyeDx = faceW * 0.2;
    p.setPen(QPen(hair.darker(130), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Between -1.5 and 1.5, added to the outer ends of both brows so they stay mirrored. As y
    // grows downwards, a positive value lowers the outer ends.
    const double browTilt = (dice.Next() - 0.5) * 3;
    p.drawLine(QPointF(cx - eyeDx - 6, eyeY - 8 + browTilt), QPointF(cx - eyeDx + 5, eyeY - 9));
    p.drawLine(QPointF(cx + eyeDx - 5, eyeY - 9), QPointF(cx + eyeDx + 6, eyeY - 8 + browTilt));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(cx - eyeDx, eyeY), 4.6, 2.8);
    p.drawEllipse(QPointF(cx + eyeDx, eyeY), 4.6, 2.8);
    const QColor irises[] = {{70, 110, 160}, {90, 60, 40}, {60, 120, 80}, {50, 40, 30}};
    p.setBrush(irises[dice.Pick(4)]);
    p.drawEllipse(QPointF(cx - eyeDx, eyeY), 2.2, 2.2);
    p.drawEllipse(QPointF(cx + eyeDx, eyeY), 2.2, 2.2);
    p.setPen(QPen(skin.darker(150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, eyeY + 2), QPointF(cx - 3, eyeY + 12));
    p.drawLine(QPointF(cx - 3, eyeY + 12), QPointF(cx + 2, eyeY + 13));
    QPainterPath mouth;
    // This is the depth of the control point; the curve itself dips half as far, so the mouth's
    // middle hangs 1 to 3 pixels below its corners.
    const double smile = 2 + dice.Next() * 4;
    mouth.moveTo(cx - 9, eyeY + 20);
    mouth.quadTo(cx, eyeY + 20 + smile, cx + 9, eyeY + 20);
    p.setPen(QPen(style.female ? QColor(170, 60, 70) : skin.darker(170), style.female ? 2.4 : 1.8,
                  Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    if (style.age >= 2) {
        p.setPen(QPen(skin.darker(135), 1));
        p.drawLine(QPointF(cx - eyeDx - 7, eyeY + 3), QPointF(cx - eyeDx - 10, eyeY + 5));
        p.drawLine(QPointF(cx + eyeDx + 7, eyeY + 3), QPointF(cx + eyeDx + 10, eyeY + 5));
    }
    // Rolled for everyone. The narrowest face puts the eyes 8 from the centre, so the two 16-wide
    // rims just touch; on wider faces the bridge fills the gap.
    if (dice.Next() < 0.3) {  // glasses
        p.setPen(QPen(QColor(40, 40, 50), 1.6));
        p.drawRoundedRect(QRectF(cx - eyeDx - 8, eyeY - 5, 16, 10), 3, 3);
        p.drawRoundedRect(QRectF(cx + eyeDx - 8, eyeY - 5, 16, 10), 3, 3);
        p.drawLine(QPointF(cx - eyeDx + 8, eyeY - 1), QPointF(cx + eyeDx - 8, eyeY - 1));
    }
    // The last roll taken, so spending it only on some men disturbs no other feature.
    if (!style.female && style.age >= 1 && dice.Next() < 0.25) {  // moustache
        p.setPen(Qt::NoPen);
        p.setBrush(hair);
        QPainterPath m;
        m.moveTo(cx - 10, eyeY + 18);
        m.quadTo(cx, eyeY + 12, cx + 10, eyeY + 18);
        m.quadTo(cx, eyeY + 16, cx - 10, eyeY + 18);
        p.drawPath(m);
    }
    // A default QColor is invalid, so a style that sets no badge gets no rosette.
    if (style.badge.isValid()) {  // party rosette on the lapel
        p.setPen(QPen(style.badge.darker(200), 1));
        p.setBrush(style.badge);
        p.drawEllipse(QPointF(cx - 38, 146), 6, 6);
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(cx - 38, 146), 2, 2);
    }
}

QImage Sepia(const QImage& in)
{
    // The 32-bit format is what allows each row to be read as QRgb below.
    QImage out = in.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int l = qGray(line[x]);
            // Weights the grey level towards red and away from blue: 100 becomes (130, 105, 72).
            // Red can pass 255 and needs its limit, while blue stops at 183.
            line[x] = qRgb(std::min(255, l * 110 / 100 + 20), std::min(255, l * 95 / 100 + 10), l * 72 / 100);
        }
    }
    return out;
}

}  // namespace

QImage MakePortrait(const QString& key, int w, int h, const TPortraitStyle& style)
{
    Dice dice{NameSeed(key)};
    QImage big(150, 174, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the canvas is copied.
        QPainter p(&big);
        DrawFace(p, style, dice);
    }
    QImage result;
    if (h > w) {  // portrait shaped: head and shoulders, the face about a third of the width
        const int cw = 120;
        // The crop takes the shape of the target: 60 by 80 gives 160 rows, starting at y = 10.
        // Beyond the limit of 164 the picture is stretched upwards instead, as for 60 by 90, which
        // would need 180 rows.
        const int ch = std::min(164, cw * h / w);
        const QImage crop = big.copy(QRect(15, 174 - ch - 4, cw, ch));
        result = crop.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {  // square icon: the head
        // The crop is centred on x = 75, as the face is. A target wider than it is high loses rows
        // at the bottom, so the top of the head stays in view.
        const QImage crop = big.copy(QRect(30, 24, 90, 90 * h / std::max(1, w)));
        result = crop.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Toning comes before the frame, whose brown is already chosen to match.
    if (style.sepia)
        result = Sepia(result);
    // Frame line so the portrait sits crisply in its slot.
    QPainter p(&result);
    p.setPen(style.sepia ? QColor(90, 70, 40) : palette::Outline);
    // A one-pixel outline reaches one pixel past the given size, hence the - 1 to keep the right
    // and bottom lines inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    p.end();
    // Pure white is the see-through colour where portraits are copied transparently.
    result = result.convertToFormat(QImage::Format_RGB32);
    // Has to run last, since lightening, scaling or the frame could each produce white. The mask
    // leaves out the unused top byte, and 254 looks the same as white to the eye.
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = qRgb(254, 254, 254);
    }
    return result;
}

}  // namespace assetgen
