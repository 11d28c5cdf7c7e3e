/**
 * @file The button icons, drawn as small vector pictures in one glossy style.
 * Kept in one file because most of it is one table, name to drawing, where every icon is found.
 */
#include "icons.h"

#include "skin.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

using palette::Gold;

// Turns an icon name into a finished picture. MakeIcon has NormaliseIconName strip size and
// variant suffixes from the name, then either fills the picture with a stretched arrow or looks up
// a drawing function in the Drawers table. Those functions paint through Pen in a 32 x 32 unit
// space that MakeIcon has scaled and centred beforehand. Grey and gold variants are made by
// recolouring the painted pixels, after the painter has ended and before FinishIcon runs. The
// table is the one piece of lasting state: it is built on first use and is read-only afterwards.
const QColor White(244, 244, 250);
const QColor Grey(150, 156, 172);
const QColor Blue(52, 120, 220);
const QColor DarkBlue(28, 58, 140);
const QColor Orange(240, 140, 30);
const QColor Brown(150, 96, 48);
const QColor Skin(238, 196, 160);
const QColor Paper(240, 236, 220);
const QColor Purple(140, 80, 200);

/** Drawing helpers in the icon's 32 x 32 unit space. */
struct Pen {
    // Borrowed, so the painter must outlive the Pen. The methods can be const and still paint,
    // because a const Pen does not make the referenced painter const.
    QPainter& p;

    QPainterPath Circle(qreal cx, qreal cy, qreal r) const
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        return path;
    }
    QPainterPath Ellipse(qreal cx, qreal cy, qreal rx, qreal ry) const
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), rx, ry);
        return path;
    }
    // A radius of 0, the default, gives square corners.
    QPainterPath Rect(qreal x, qreal y, qreal w, qreal h, qreal r = 0) const
    {
        QPainterPath path;
        if (r > 0)
            path.addRoundedRect(QRectF(x, y, w, h), r, r);
        else
            path.addRect(QRectF(x, y, w, h));
        return path;
    }
    QPainterPath Poly(std::initializer_list<QPointF> pts) const
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(pts)));
        // Adding a polygon does not close it; without this the edge from the last point back to
        // the first would be missing from an outline.
        path.closeSubpath();
        return path;
    }
    void Fill(const QPainterPath& path, const QColor& c, qreal edge = 1.0) const { GlossyFill(p, path, c, edge); }
    void Flat(const QPainterPath& path, const QColor& c) const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(path);
    }
    // The round caps add half the width beyond each end, so a line of width 4 reaches 2 units
    // further than its coordinates.
    void Line(qreal x1, qreal y1, qreal x2, qreal y2, qreal w, const QColor& c) const
    {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void Stroke(const QPainterPath& path, qreal w, const QColor& c) const
    {
        // An earlier fill may have left a brush set, and drawPath would then fill even an open
        // arc.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void Glyph(const QString& text, const QRectF& r, const QColor& c, int px, bool serif = false) const
    {
        QFont f = SkinFont(px, true, serif);
        p.setFont(f);
        QPainterPath path;
        const QFontMetricsF fm(f);
        const QRectF tb = fm.tightBoundingRect(text);
        // The tight box is measured from the baseline origin, so subtracting its centre puts the
        // visible ink, not the font's line box, in the middle. If r is centred on (16, 16) and the
        // ink spans x 1 to 11 and y -16 to 0, the origin becomes (10, 24) and the ink covers x 11
        // to 21 and y 8 to 24.
        const QPointF at(r.center().x() - tb.center().x(), r.center().y() - tb.center().y());
        // As a path the text gets the same gloss as the other shapes and scales with the painter.
        path.addText(at, f, text);
        Fill(path, c, 0.8);
    }
    // Here cx is the middle, top the upper edge and s the scale: the figure is 21 s high and 16 s
    // wide. With top 3 and s 1.25 the head is centred at y = 8.625 and the body ends at 29.25.
    void Person(qreal cx, qreal top, qreal s, const QColor& body) const
    {
        Fill(Circle(cx, top + 4.5 * s, 4.2 * s), Skin);
        QPainterPath b;
        b.moveTo(cx - 8 * s, top + 21 * s);
        // The control points at 11 s do not lie on the curve; the shoulders peak at (21 + 33 + 33
        // + 21) / 8 = 13.5 s below the top.
        b.cubicTo(cx - 8 * s, top + 11 * s, cx + 8 * s, top + 11 * s, cx + 8 * s, top + 21 * s);
        b.closeSubpath();
        Fill(b, body);
    }
    void Star(qreal cx, qreal cy, qreal r, const QColor& c) const
    {
        QPolygonF poly;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            // The inner corners lie at 0.45 of the radius, so r = 14 gives 6.3. The first point,
            // at -90 degrees, is an outer one, which makes the star stand upright.
            const double rr = (i % 2 == 0) ? r : r * 0.45;
            poly << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        Fill(path, c);
    }
    void Gear(qreal cx, qreal cy, qreal r, int teeth, const QColor& c) const
    {
        QPolygonF poly;
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = i * 2 * M_PI / (teeth * 4);
            // Four points make one tooth: two on the outer radius, then two at 0.78 of it. Eight
            // teeth give 32 points, 11.25 degrees apart; at r = 13 the gaps go down to 10.14.
            const double rr = (i % 4 < 2) ? r : r * 0.78;
            poly << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        path.addEllipse(QPointF(cx, cy), r * 0.32, r * 0.32);
        // The odd-even rule turns the ellipse inside the outline into the axle hole; a winding
        // fill could paint it solid.
        path.setFillRule(Qt::OddEvenFill);
        Fill(path, c);
    }
    void Coin(qreal cx, qreal cy, qreal r) const
    {
        Fill(Circle(cx, cy, r), Gold);
        // The sign's pixel size follows the coin and is cut to a whole number: a radius of 8 gives
        // 12.
        Glyph("$", QRectF(cx - r, cy - r, 2 * r, 2 * r), QColor(150, 100, 10), int(r * 1.5));
    }
    void MiniMap(const QColor& land) const
    {
        // The sea covers x 2 to 30 and y 4 to 28, so drawers call this first and put their own
        // marks on top.
        Fill(Rect(2, 4, 28, 24, 3), QColor(60, 120, 190));
        Fill(Poly({{6, 10}, {14, 7}, {24, 9}, {27, 16}, {23, 24}, {12, 25}, {5, 19}}), land);
    }
};

using Drawer = std::function<void(const Pen&)>;

const std::map<QString, Drawer>& Drawers()
{
    // Built once, at the first call, and shared from then on. The keys are base names as
    // NormaliseIconName leaves them, without size or colour suffix. Within a drawer the order of
    // calls is the stacking order, since later shapes cover earlier ones. The empty drawers of
    // "blank" and "table" make those names valid icons with nothing on them, instead of errors.
    static const std::map<QString, Drawer> drawers = {
        {"radar_disk_active", [](const Pen& d) {
             // A broadcast mast sending out waves.
             d.Fill(d.Poly({{16, 9}, {23, 30}, {19, 30}, {16, 20}, {13, 30}, {9, 30}}), Grey);
             d.Line(12, 24, 20, 24, 1.5, Grey);
             d.Fill(d.Circle(16, 8, 3.2), palette::Red);
             // Two pairs of waves share the centre (16, 8), with radii 6 and 12. Angles run
             // anticlockwise from three o'clock, so 135 plus 90 covers the left side, and 45 minus
             // 90 the right.
             for (int i = 1; i <= 2; ++i) {
                 QPainterPath left;
                 // Moves to the arc's start first; arcTo on an empty path would otherwise draw a
                 // line from (0, 0).
                 left.arcMoveTo(QRectF(16 - 6 * i, 8 - 6 * i, 12 * i, 12 * i), 135);
                 left.arcTo(QRectF(16 - 6 * i, 8 - 6 * i, 12 * i, 12 * i), 135, 90);
                 d.Stroke(left, 2.2, palette::Sky);
                 QPainterPath right;
                 right.arcMoveTo(QRectF(16 - 6 * i, 8 - 6 * i, 12 * i, 12 * i), 45);
                 right.arcTo(QRectF(16 - 6 * i, 8 - 6 * i, 12 * i, 12 * i), 45, -90);
                 d.Stroke(right, 2.2, palette::Sky);
             }
         }},
        {"memo", [](const Pen& d) {
             d.Fill(d.Rect(6, 3, 20, 26, 2), Paper);
             for (int i = 0; i < 5; ++i)
                 d.Line(10, 9 + i * 4, 22, 9 + i * 4, 1.2, QColor(90, 110, 160));
             d.Fill(d.Rect(12, 1, 8, 4, 1), Gold);
         }},
        {"fs", [](const Pen& d) {
             QPainterPath boot = d.Poly({{8, 4}, {17, 4}, {17, 20}, {27, 23}, {27, 28}, {6, 28}, {6, 20}});
             d.Fill(boot, Brown);
             d.Line(6, 25, 27, 25, 1.2, QColor(80, 50, 20));
         }},
        {"options", [](const Pen& d) { d.Gear(16, 16, 13, 8, Grey); }},
        {"man", [](const Pen& d) { d.Person(16, 3, 1.25, Blue); }},
        {"person", [](const Pen& d) { d.Person(16, 3, 1.25, palette::Green); }},
        {"human", [](const Pen& d) { d.Person(16, 3, 1.25, Orange); }},
        {"reading", [](const Pen& d) {
             QPainterPath left = d.Poly({{2, 8}, {15, 10}, {15, 28}, {2, 26}});
             QPainterPath right = d.Poly({{17, 10}, {30, 8}, {30, 26}, {17, 28}});
             d.Fill(left, Paper);
             d.Fill(right, Paper);
             for (int i = 0; i < 3; ++i) {
                 // The lines sink by 1 towards the spine, on the right page in mirror image, to
                 // follow the slant of the pages' upper edges.
                 d.Line(5, 14 + i * 4, 12, 15 + i * 4, 1, QColor(90, 110, 160));
                 d.Line(20, 15 + i * 4, 27, 14 + i * 4, 1, QColor(90, 110, 160));
             }
             // Painted last so that it covers the inner edges of both pages, at x = 15 and 17.
             d.Fill(d.Rect(14, 4, 4, 26, 1), palette::Red);
         }},
        {"foot-soldiers-viewing-mode", [](const Pen& d) {
             d.MiniMap(QColor(120, 190, 110));
             d.Person(11, 10, 0.7, Orange);
             d.Person(20, 11, 0.7, Orange);
         }},
        {"ad-viewing-mode", [](const Pen& d) {
             d.MiniMap(QColor(120, 190, 110));
             // Height and top add up to 24 in each of the three bars, which keeps them on one
             // baseline; change both together.
             d.Fill(d.Rect(10, 12, 3, 12), Gold);
             d.Fill(d.Rect(15, 9, 3, 15), palette::Red);
             d.Fill(d.Rect(20, 14, 3, 10), White);
         }},
        {"momentum-viewing-mode", [](const Pen& d) {
             d.MiniMap(QColor(120, 190, 110));
             d.Fill(d.Poly({{10, 22}, {10, 14}, {7, 14}, {12, 8}, {17, 14}, {14, 14}, {14, 22}}), palette::Green);
             d.Fill(d.Poly({{19, 10}, {19, 17}, {16, 17}, {21, 23}, {26, 17}, {23, 17}, {23, 10}}), palette::Red);
         }},
        {"ballot-viewing-mode", [](const Pen& d) {
             d.MiniMap(QColor(120, 190, 110));
             d.Fill(d.Rect(10, 10, 12, 12, 1), White);
             d.Line(12, 16, 15, 19, 2, palette::Green);
             d.Line(15, 19, 21, 11, 2, palette::Green);
         }},
        {"default-viewing-mode", [](const Pen& d) { d.MiniMap(QColor(120, 190, 110)); }},
        {"checkmark", [](const Pen& d) {
             // The polygon is the tick's whole outline, traced once round, not a centre line, so
             // it can be filled like a solid shape.
             QPainterPath tick = d.Poly({{3, 17}, {8, 12}, {13, 18}, {25, 4}, {30, 9}, {13, 28}});
             d.Fill(tick, palette::Green);
         }},
        {"chart_arrow", [](const Pen& d) {
             d.Fill(d.Rect(4, 20, 6, 9), Blue);
             d.Fill(d.Rect(13, 14, 6, 15), Blue);
             d.Fill(d.Rect(22, 8, 6, 21), Blue);
             d.Line(4, 16, 24, 4, 2.4, palette::Red);
             // The head comes after the line, so it covers the line's round end at (24, 4).
             d.Fill(d.Poly({{20, 2}, {29, 2}, {27, 10}}), palette::Red);
         }},
        {"chart", [](const Pen& d) {
             d.Fill(d.Rect(4, 14, 6, 15), Blue);
             d.Fill(d.Rect(13, 6, 6, 23), palette::Red);
             d.Fill(d.Rect(22, 18, 6, 11), palette::Green);
         }},
        {"chart_highest_first", [](const Pen& d) {
             d.Fill(d.Rect(3, 4, 6, 25), Gold);
             d.Fill(d.Rect(11, 10, 6, 19), Gold);
             d.Fill(d.Rect(19, 16, 6, 13), Gold);
             // The bars lose 6 in height at each step and stand on y = 29. The last is only 3
             // wide, because 27 + 6 would pass the edge of the 32-unit space.
             d.Fill(d.Rect(27, 22, 3, 7), Gold);
         }},
        {"thumbs_up", [](const Pen& d) {
             QPainterPath hand;
             hand.moveTo(10, 14);
             hand.lineTo(15, 4);
             hand.quadTo(19, 3, 19, 8);
             hand.lineTo(18, 13);
             hand.lineTo(26, 13);
             hand.quadTo(29, 14, 28, 17);
             hand.lineTo(25, 27);
             hand.quadTo(24, 29, 21, 29);
             hand.lineTo(10, 29);
             hand.closeSubpath();
             d.Fill(hand, Skin);
             // The cuff ends at x = 10, exactly where the hand begins, so moving one means moving
             // the other.
             d.Fill(d.Rect(3, 13, 7, 17, 1), Blue);
         }},
        {"pointer", [](const Pen& d) {
             QPainterPath hand;
             hand.moveTo(2, 13);
             hand.lineTo(18, 13);
             hand.quadTo(21, 14, 18, 17);
             hand.lineTo(24, 17);
             hand.quadTo(30, 20, 24, 28);
             hand.lineTo(10, 28);
             hand.quadTo(6, 26, 7, 20);
             hand.lineTo(2, 17);
             hand.closeSubpath();
             d.Fill(hand, Skin);
             // Painted after the hand to hide its rounded right end.
             d.Fill(d.Rect(22, 16, 8, 14, 2), Blue);
         }},
        {"flag_crusader", [](const Pen& d) {
             d.Line(7, 3, 7, 30, 2.5, Brown);
             d.Fill(d.Poly({{8, 4}, {29, 9}, {8, 17}}), palette::Red);
             d.Star(14, 10, 3.5, Gold);
         }},
        {"flag", [](const Pen& d) {
             d.Line(6, 2, 6, 30, 2.5, Grey);
             QPainterPath f;
             f.moveTo(7, 4);
             f.cubicTo(14, 1, 20, 8, 28, 4);
             f.lineTo(28, 18);
             // The lower edge is the upper curve moved down by 14 and run backwards, so the cloth
             // keeps the same height along its wave.
             f.cubicTo(20, 22, 14, 15, 7, 18);
             f.closeSubpath();
             d.Fill(f, Blue);
             d.Fill(d.Circle(17, 11, 3), Gold);
         }},
        {"polling", [](const Pen& d) {
             d.Fill(d.Rect(5, 4, 22, 26, 2), Paper);
             d.Fill(d.Rect(11, 2, 10, 5, 1), Grey);
             QPainterPath pie;
             pie.moveTo(16, 19);
             // From the centre, arcTo first adds a straight line to the arc's start, which makes a
             // wedge. This one turns 250 degrees from the top; the red one below turns 110 the
             // other way. Both end at 340 degrees, so the two sweeps must go on adding up to 360.
             pie.arcTo(QRectF(9, 12, 14, 14), 90, 250);
             pie.closeSubpath();
             d.Fill(pie, Blue);
             QPainterPath slice;
             slice.moveTo(16, 19);
             slice.arcTo(QRectF(9, 12, 14, 14), 90, -110);
             slice.closeSubpath();
             d.Fill(slice, palette::Red);
         }},
        {"poll", [](const Pen& d) {
             d.Fill(d.Rect(3, 3, 26, 26, 3), Paper);
             d.Fill(d.Rect(7, 16, 4, 10), Blue);
             d.Fill(d.Rect(14, 9, 4, 17), palette::Red);
             d.Fill(d.Rect(21, 13, 4, 13), palette::Green);
         }},
        {"spin", [](const Pen& d) {
             QPainterPath a;
             a.arcMoveTo(QRectF(5, 5, 22, 22), 20);
             // The arcs cover 20 to 170 and 200 to 350 degrees, half a turn apart. The arrowheads
             // sit at the ends, near (5, 14) and (27, 18), and point on in the direction of
             // travel.
             a.arcTo(QRectF(5, 5, 22, 22), 20, 150);
             d.Stroke(a, 4, Orange);
             QPainterPath b;
             b.arcMoveTo(QRectF(5, 5, 22, 22), 200);
             b.arcTo(QRectF(5, 5, 22, 22), 200, 150);
             d.Stroke(b, 4, Orange);
             d.Fill(d.Poly({{1, 14}, {10, 14}, {5, 21}}), Orange);
             d.Fill(d.Poly({{31, 18}, {22, 18}, {27, 11}}), Orange);
         }},
        {"chemistry_tube", [](const Pen& d) {
             QPainterPath tube;
             tube.moveTo(11, 3);
             tube.lineTo(21, 3);
             tube.lineTo(19, 5);
             tube.lineTo(19, 26);
             tube.quadTo(16, 31, 13, 26);
             tube.lineTo(13, 5);
             tube.closeSubpath();
             d.Fill(tube, QColor(210, 230, 245));
             QPainterPath liquid;
             // From y = 16 down the liquid repeats the tube's own outline, rounded bottom
             // included, so changes to the tube's shape belong here too.
             liquid.moveTo(13, 16);
             liquid.lineTo(19, 16);
             liquid.lineTo(19, 26);
             liquid.quadTo(16, 31, 13, 26);
             liquid.closeSubpath();
             d.Fill(liquid, palette::Green);
             d.Fill(d.Circle(24, 9, 2.2), palette::Green);
             d.Fill(d.Circle(26, 15, 1.6), palette::Green);
         }},
        {"exit", [](const Pen& d) {
             d.Fill(d.Rect(5, 3, 16, 26, 1), Brown);
             d.Fill(d.Circle(17, 17, 1.5), Gold);
             // The arrow starts at x = 18, inside the door, and is painted over its right edge and
             // the knob.
             d.Fill(d.Poly({{18, 13}, {25, 13}, {25, 9}, {31, 16}, {25, 23}, {25, 19}, {18, 19}}), palette::Red);
         }},
        {"exit_round", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), palette::Red);
             // The strokes are thick lines with round caps, so the cross ends about 2 units beyond
             // the coordinates and still stays inside the disc.
             d.Line(10, 10, 22, 22, 4, White);
             d.Line(22, 10, 10, 22, 4, White);
         }},
        {"exit_orange", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), Orange);
             d.Line(10, 10, 22, 22, 4, White);
             d.Line(22, 10, 10, 22, 4, White);
         }},
        {"close-button", [](const Pen& d) {
             d.Fill(d.Rect(1, 1, 30, 30, 4), palette::Red);
             d.Line(9, 9, 23, 23, 4, White);
             d.Line(23, 9, 9, 23, 4, White);
         }},
        {"hn", [](const Pen& d) {
             d.Fill(d.Rect(1, 4, 30, 24, 4), Purple);
             d.Glyph("HN", QRectF(1, 4, 30, 24), White, 14);
         }},
        {"primaries", [](const Pen& d) {
             d.Fill(d.Rect(1, 4, 30, 24, 4), DarkBlue);
             d.Glyph("P/G", QRectF(1, 4, 30, 24), Gold, 11);
         }},
        {"target", [](const Pen& d) {
             // The rings are full discs painted from the largest to the smallest, each leaving a
             // band of the one below; another order would hide the inner ones.
             d.Fill(d.Circle(16, 16, 14), palette::Red);
             d.Fill(d.Circle(16, 16, 10), White);
             d.Fill(d.Circle(16, 16, 6), palette::Red);
             d.Fill(d.Circle(16, 16, 2.5), White);
         }},
        {"question_mark", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), Blue);
             d.Glyph("?", QRectF(2, 2, 28, 28), White, 22);
         }},
        {"info", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), Blue);
             d.Glyph("i", QRectF(2, 2, 28, 28), White, 22, true);
         }},
        {"picture_puzzle", [](const Pen& d) {
             QPainterPath piece;
             piece.moveTo(4, 8);
             piece.lineTo(12, 8);
             // The control points spread 10 units over a neck of 4, which makes the knob bulge
             // wider than its base. It peaks at y = (8 + 6 + 6 + 8) / 8 = 3.5.
             piece.cubicTo(9, 2, 19, 2, 16, 8);
             piece.lineTo(26, 8);
             piece.lineTo(26, 15);
             piece.cubicTo(32, 12, 32, 22, 26, 19);
             piece.lineTo(26, 28);
             piece.lineTo(4, 28);
             piece.closeSubpath();
             d.Fill(piece, palette::Green);
         }},
        {"crown", [](const Pen& d) {
             d.Fill(d.Poly({{3, 25}, {3, 9}, {10, 16}, {16, 5}, {22, 16}, {29, 9}, {29, 25}}), Gold);
             // The band overlaps the crown's lower edge by one unit, so no seam shows between
             // them.
             d.Fill(d.Rect(3, 24, 26, 5, 1), Gold);
             d.Fill(d.Circle(16, 19, 2.2), palette::Red);
             d.Fill(d.Circle(9, 21, 1.6), Blue);
             d.Fill(d.Circle(23, 21, 1.6), Blue);
         }},
        {"star", [](const Pen& d) { d.Star(16, 17, 14, Gold); }},
        {"money_big_dollar", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), palette::Green);
             d.Glyph("$", QRectF(2, 2, 28, 28), White, 24);
         }},
        {"money_dollar", [](const Pen& d) {
             d.Fill(d.Rect(1, 8, 30, 17, 2), QColor(120, 190, 120));
             d.Fill(d.Circle(16, 16.5, 6), QColor(190, 230, 190));
             d.Glyph("$", QRectF(10, 10, 12, 13), QColor(30, 100, 40), 12);
         }},
        {"moneybag", [](const Pen& d) {
             QPainterPath bag;
             bag.moveTo(12, 8);
             bag.lineTo(20, 8);
             bag.cubicTo(32, 16, 30, 30, 16, 30);
             bag.cubicTo(2, 30, 0, 16, 12, 8);
             bag.closeSubpath();
             d.Fill(bag, QColor(190, 150, 90));
             d.Fill(d.Poly({{11, 2}, {21, 2}, {18, 8}, {14, 8}}), QColor(190, 150, 90));
             d.Glyph("$", QRectF(8, 14, 16, 14), QColor(80, 50, 10), 13);
         }},
        {"dollar_bank", [](const Pen& d) {
             d.Fill(d.Poly({{2, 11}, {16, 2}, {30, 11}}), Paper);
             for (int i = 0; i < 4; ++i)
                 d.Fill(d.Rect(5 + i * 6.5, 12, 3, 12), Paper);
             d.Fill(d.Rect(2, 24, 28, 5, 1), Paper);
             d.Glyph("$", QRectF(11, 3, 10, 8), palette::Green, 8);
         }},
        {"energy", [](const Pen& d) {
             d.Fill(d.Poly({{19, 1}, {6, 18}, {14, 18}, {11, 31}, {26, 12}, {17, 12}}), QColor(255, 210, 40));
         }},
        {"blank", [](const Pen&) {}},
        {"table", [](const Pen&) {}},
        {"airplane", [](const Pen& d) {
             QPainterPath plane;
             // The outline is symmetric about x = 16: a point at x on the right has its partner at
             // 32 - x, for example 30 and 2. Edit both sides together.
             plane.moveTo(16, 1);
             plane.quadTo(19, 3, 18, 11);
             plane.lineTo(30, 18);
             plane.lineTo(30, 21);
             plane.lineTo(18, 17);
             plane.lineTo(18, 25);
             plane.lineTo(22, 28);
             plane.lineTo(22, 30);
             plane.lineTo(16, 28);
             plane.lineTo(10, 30);
             plane.lineTo(10, 28);
             plane.lineTo(14, 25);
             plane.lineTo(14, 17);
             plane.lineTo(2, 21);
             plane.lineTo(2, 18);
             plane.lineTo(14, 11);
             plane.quadTo(13, 3, 16, 1);
             plane.closeSubpath();
             d.Fill(plane, White);
         }},
        {"community", [](const Pen& d) {
             d.Person(8, 7, 0.75, palette::Green);
             d.Person(24, 7, 0.75, Orange);
             // Painted last so that the larger middle figure, spanning x 8 to 24, stands in front
             // of the two outer ones and covers their inner shoulders.
             d.Person(16, 4, 1.0, Blue);
         }},
        {"people_three", [](const Pen& d) {
             d.Person(8, 7, 0.75, palette::Red);
             d.Person(24, 7, 0.75, palette::Red);
             d.Person(16, 4, 1.0, palette::Red.darker(120));
         }},
        {"user_group", [](const Pen& d) {
             d.Person(9, 6, 0.85, Blue);
             d.Person(22, 6, 0.85, Purple);
         }},
        {"pencil", [](const Pen& d) {
             QPainterPath body = d.Poly({{22, 2}, {30, 10}, {11, 29}, {3, 21}});
             d.Fill(body, Gold);
             // The tip shares the edge from (3, 21) to (11, 29) with the shaft.
             d.Fill(d.Poly({{3, 21}, {11, 29}, {1, 31}}), Skin);
             d.Fill(d.Poly({{22, 2}, {30, 10}, {27, 13}, {19, 5}}), QColor(240, 130, 150));
         }},
        {"books", [](const Pen& d) {
             d.Fill(d.Rect(3, 21, 26, 7, 1), palette::Red);
             d.Fill(d.Rect(5, 14, 23, 7, 1), Blue);
             d.Fill(d.Rect(4, 7, 24, 7, 1), palette::Green);
             // Each book is 7 high, so the gold lines at 10.5, 17.5 and 24.5 run through the
             // middle of the spines.
             d.Line(7, 10.5, 25, 10.5, 1, Gold);
             d.Line(8, 17.5, 25, 17.5, 1, Gold);
             d.Line(6, 24.5, 26, 24.5, 1, Gold);
         }},
        {"book", [](const Pen& d) {
             d.Fill(d.Rect(6, 3, 20, 26, 2), DarkBlue);
             d.Fill(d.Rect(9, 6, 14, 6, 1), Gold);
             d.Glyph("A", QRectF(9, 13, 14, 13), Gold, 12, true);
         }},
        {"talk", [](const Pen& d) {
             QPainterPath a;
             a.addRoundedRect(QRectF(2, 3, 19, 14), 6, 6);
             a.addPolygon(QPolygonF({QPointF(6, 15), QPointF(5, 22), QPointF(12, 16)}));
             // The tail overlaps the bubble between y = 15 and 17; unmerged, the odd-even rule
             // would leave that overlap unpainted.
             d.Fill(a.simplified(), White);
             QPainterPath b;
             b.addRoundedRect(QRectF(12, 12, 18, 13), 6, 6);
             b.addPolygon(QPolygonF({QPointF(25, 23), QPointF(27, 30), QPointF(20, 24)}));
             d.Fill(b.simplified(), palette::Sky);
         }},
        {"quotation_two", [](const Pen& d) {
             d.Fill(d.Rect(2, 3, 28, 22, 7), Paper);
             d.Fill(d.Poly({{8, 22}, {7, 30}, {15, 23}}), Paper);
             d.Glyph("\u201C\u201D", QRectF(2, 3, 28, 22), DarkBlue, 20, true);
         }},
        {"globe", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), QColor(60, 130, 210));
             d.Fill(d.Poly({{7, 9}, {14, 6}, {17, 11}, {12, 16}, {8, 15}}), palette::Green);
             d.Fill(d.Poly({{17, 17}, {25, 14}, {27, 21}, {21, 27}, {17, 23}}), palette::Green);
             QPainterPath grid;
             grid.addEllipse(QPointF(16, 16), 6, 14);
             // Starts a second subpath, so no line joins the meridian ellipse to the equator. The
             // grid is stroked last to run over the land as well.
             grid.moveTo(2, 16);
             grid.lineTo(30, 16);
             d.Stroke(grid, 0.8, QColor(200, 230, 255));
         }},
        {"globe_arrows", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 10), QColor(60, 130, 210));
             d.Fill(d.Poly({{10, 12}, {15, 9}, {17, 13}, {13, 17}}), palette::Green);
             d.Fill(d.Poly({{17, 17}, {22, 15}, {23, 20}, {18, 23}}), palette::Green);
             QPainterPath a;
             a.arcMoveTo(QRectF(2, 2, 28, 28), 100);
             a.arcTo(QRectF(2, 2, 28, 28), 100, 140);
             d.Stroke(a, 2.5, Gold);
             d.Fill(d.Poly({{24, 29}, {16, 31}, {20, 24}}), Gold);
         }},
        {"watchlist", [](const Pen& d) {
             d.Fill(d.Rect(5, 3, 22, 27, 2), Paper);
             for (int i = 0; i < 4; ++i) {
                 // Rows are 5 units apart. The first tick runs (9, 9), (11, 11), (14, 7) and the
                 // last one's foot is at y = 26, inside the sheet that ends at 30.
                 d.Line(9, 9 + i * 5, 11, 11 + i * 5, 1.6, palette::Green);
                 d.Line(11, 11 + i * 5, 14, 7 + i * 5, 1.6, palette::Green);
                 d.Line(16, 9 + i * 5, 24, 9 + i * 5, 1.2, QColor(90, 110, 160));
             }
         }},
        {"economy", [](const Pen& d) {
             d.Coin(11, 21, 8);
             d.Coin(21, 13, 8);
         }},
        {"magnifying_glass_large", [](const Pen& d) {
             d.Line(20, 20, 29, 29, 5, Brown);
             // The handle starts at (20, 20), about 9.9 from the lens centre, so the lens of
             // radius 10 covers its end. This order has to stay.
             d.Fill(d.Circle(13, 13, 10), QColor(180, 220, 250, 230));
             d.Stroke(d.Circle(13, 13, 10), 3, Grey);
         }},
        {"eye", [](const Pen& d) {
             QPainterPath eye;
             eye.moveTo(1, 16);
             // A quadratic curve reaches only half way to its control point: the lid peaks at (16
             // + 4 + 16) / 4 = 9 and the lower lid at 23. The iris, from 10 to 22, just fits
             // between them.
             eye.quadTo(16, 2, 31, 16);
             eye.quadTo(16, 30, 1, 16);
             eye.closeSubpath();
             d.Fill(eye, White);
             d.Fill(d.Circle(16, 16, 6), QColor(60, 130, 210));
             d.Fill(d.Circle(16, 16, 2.8), palette::Outline);
         }},
        {"omniscient", [](const Pen& d) {
             d.Fill(d.Poly({{16, 2}, {31, 29}, {1, 29}}), Gold);
             QPainterPath eye;
             eye.moveTo(8, 20);
             // The lids reach y = 16 and 24. At y = 20 the triangle spans x 6 to 26, so the eye
             // from 8 to 24 stays within it.
             eye.quadTo(16, 12, 24, 20);
             eye.quadTo(16, 28, 8, 20);
             eye.closeSubpath();
             d.Fill(eye, White);
             d.Fill(d.Circle(16, 20, 3), DarkBlue);
         }},
        {"dynamism", [](const Pen& d) {
             QPainterPath s;
             s.moveTo(16, 16);
             for (int i = 0; i < 60; ++i) {
                 // Sixty short straight steps pass for a spiral. The last has an angle of 12.98
                 // radians, a little over two turns, and a radius of 14.57.
                 const double a = i * 0.22;
                 const double r = 1 + i * 0.23;
                 s.lineTo(16 + r * std::cos(a), 16 + r * std::sin(a));
             }
             d.Stroke(s, 3, Purple);
         }},
        {"computer", [](const Pen& d) {
             d.Fill(d.Rect(2, 3, 28, 19, 2), Grey);
             d.Fill(d.Rect(5, 6, 22, 13), QColor(40, 120, 200));
             d.Fill(d.Rect(12, 22, 8, 4), Grey);
             d.Fill(d.Rect(7, 26, 18, 3, 1), Grey);
         }},
        {"off", [](const Pen& d) {
             QPainterPath ring;
             ring.arcMoveTo(QRectF(4, 5, 24, 24), 120);
             // Sweeping 300 degrees from 120 ends at 60, which leaves a gap of 60 degrees at the
             // top for the bar to pass through.
             ring.arcTo(QRectF(4, 5, 24, 24), 120, 300);
             d.Stroke(ring, 4, Grey);
             d.Line(16, 3, 16, 15, 4, Grey);
         }},
        {"difficulty-easy", [](const Pen& d) {
             // The three difficulty icons use the same three bars and differ only in colour: one
             // green, two orange or three red, the rest dark. Keep the rectangles equal so that
             // the icons match side by side.
             d.Fill(d.Rect(3, 20, 7, 9, 1), palette::Green);
             d.Fill(d.Rect(12, 13, 7, 16, 1), QColor(80, 90, 110));
             d.Fill(d.Rect(21, 5, 7, 24, 1), QColor(80, 90, 110));
         }},
        {"difficulty-medium", [](const Pen& d) {
             d.Fill(d.Rect(3, 20, 7, 9, 1), Orange);
             d.Fill(d.Rect(12, 13, 7, 16, 1), Orange);
             d.Fill(d.Rect(21, 5, 7, 24, 1), QColor(80, 90, 110));
         }},
        {"difficulty-hard", [](const Pen& d) {
             d.Fill(d.Rect(3, 20, 7, 9, 1), palette::Red);
             d.Fill(d.Rect(12, 13, 7, 16, 1), palette::Red);
             d.Fill(d.Rect(21, 5, 7, 24, 1), palette::Red);
         }},
        {"timer", [](const Pen& d) {
             d.Fill(d.Rect(13, 1, 6, 4, 1), Grey);
             d.Fill(d.Circle(16, 18, 12), White);
             d.Line(16, 18, 16, 10, 2, palette::Red);
             d.Line(16, 18, 21, 21, 2, DarkBlue);
         }},
        {"lightbulb_lit", [](const Pen& d) {
             QPainterPath bulb;
             bulb.addEllipse(QPointF(16, 12), 9, 9);
             bulb.addRect(QRectF(12, 18, 8, 6));
             // Merges the glass and the neck, which overlap from y = 18 to 21, into one outline
             // without a hole.
             d.Fill(bulb.simplified(), QColor(255, 226, 80));
             d.Fill(d.Rect(12, 24, 8, 5, 1), Grey);
             d.Line(3, 4, 6, 6, 1.5, QColor(255, 226, 80));
             d.Line(29, 4, 26, 6, 1.5, QColor(255, 226, 80));
             d.Line(2, 13, 5, 13, 1.5, QColor(255, 226, 80));
             d.Line(30, 13, 27, 13, 1.5, QColor(255, 226, 80));
         }},
        {"justice_scales", [](const Pen& d) {
             d.Line(16, 3, 16, 27, 2.5, Gold);
             d.Line(5, 8, 27, 8, 2.5, Gold);
             d.Fill(d.Rect(9, 26, 14, 4, 1), Gold);
             QPainterPath l;
             l.moveTo(1, 18);
             l.quadTo(5, 24, 10, 18);
             // Closing the curve draws the pan's straight rim at y = 18, the height at which the
             // strings below end.
             l.closeSubpath();
             QPainterPath r;
             r.moveTo(22, 18);
             r.quadTo(27, 24, 31, 18);
             r.closeSubpath();
             d.Fill(l, Gold);
             d.Fill(r, Gold);
             d.Line(5, 8, 2, 18, 1, Gold);
             d.Line(5, 8, 9, 18, 1, Gold);
             d.Line(27, 8, 23, 18, 1, Gold);
             d.Line(27, 8, 30, 18, 1, Gold);
         }},
        {"trophy", [](const Pen& d) {
             QPainterPath cup;
             cup.moveTo(8, 3);
             cup.lineTo(24, 3);
             cup.cubicTo(24, 16, 20, 19, 16, 19);
             cup.cubicTo(12, 19, 8, 16, 8, 3);
             cup.closeSubpath();
             d.Fill(cup, Gold);
             d.Stroke(d.Ellipse(6, 9, 4, 5), 2, Gold);
             d.Stroke(d.Ellipse(26, 9, 4, 5), 2, Gold);
             d.Fill(d.Rect(14, 19, 4, 5), Gold);
             d.Fill(d.Rect(9, 24, 14, 5, 1), Brown);
         }},
        {"thermometer", [](const Pen& d) {
             d.Fill(d.Rect(12, 2, 8, 22, 4), White);
             d.Fill(d.Circle(16, 25, 6), palette::Red);
             // The column runs down to y = 24, well into the bulb whose top is at 19, so that the
             // two join.
             d.Fill(d.Rect(14.5, 9, 3, 15), palette::Red);
         }},
        {"change", [](const Pen& d) {
             d.Fill(d.Poly({{2, 11}, {10, 4}, {10, 8}, {24, 8}, {24, 14}, {10, 14}, {10, 18}}), palette::Green);
             // This is the green arrow turned by half a turn about (16, 16): each point (x, y)
             // becomes (32 - x, 32 - y), so (2, 11) gives (30, 21).
             d.Fill(d.Poly({{30, 21}, {22, 28}, {22, 24}, {8, 24}, {8, 18}, {22, 18}, {22, 14}}), Blue);
         }},
        {"ribbon", [](const Pen& d) {
             d.Fill(d.Poly({{10, 16}, {5, 31}, {11, 27}, {14, 31}, {16, 18}}), Blue);
             d.Fill(d.Poly({{22, 16}, {27, 31}, {21, 27}, {18, 31}, {16, 18}}), Blue);
             // The medal reaches down to y = 22 and hides the upper ends of both tails, so it has
             // to follow them.
             d.Fill(d.Circle(16, 12, 10), Gold);
             d.Star(16, 12, 6, QColor(255, 240, 170));
         }},
        {"pressing", [](const Pen& d) {
             d.Fill(d.Ellipse(16, 24, 14, 5), Grey);
             d.Fill(d.Ellipse(16, 20, 11, 5), palette::Red);
             QPainterPath finger;
             finger.addRoundedRect(QRectF(13, 1, 7, 17), 3.5, 3.5);
             d.Fill(finger, Skin);
         }},
        {"hand_stop", [](const Pen& d) {
             d.Fill(d.Poly({{10, 2}, {22, 2}, {30, 10}, {30, 22}, {22, 30}, {10, 30}, {2, 22}, {2, 10}}), palette::Red);
             d.Glyph("STOP", QRectF(2, 2, 28, 28), White, 8);
         }},
        {"create", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 14), palette::Green);
             d.Fill(d.Rect(13, 7, 6, 18, 1), White);
             d.Fill(d.Rect(7, 13, 18, 6, 1), White);
         }},
        {"cogs", [](const Pen& d) {
             d.Gear(12, 12, 10, 7, Grey);
             // The smaller gear comes second and lies over the edge of the larger one.
             d.Gear(23, 23, 7.5, 6, Gold);
         }},
        {"targeted", [](const Pen& d) {
             d.Fill(d.Circle(16, 16, 12), palette::Red);
             d.Fill(d.Circle(16, 16, 6), White);
         }},
        {"closest", [](const Pen& d) {
             d.Fill(d.Rect(3, 12, 26, 8, 2), Orange);
             d.Glyph("+-", QRectF(3, 10, 26, 12), White, 11);
         }},
        {"alphabetical", [](const Pen& d) { d.Glyph("AZ", QRectF(1, 4, 30, 24), Gold, 15); }},
        {"shield", [](const Pen& d) {
             QPainterPath s;
             s.moveTo(16, 2);
             s.lineTo(28, 6);
             s.cubicTo(28, 20, 22, 26, 16, 30);
             s.cubicTo(10, 26, 4, 20, 4, 6);
             s.closeSubpath();
             d.Fill(s, Blue);
             d.Fill(d.Poly({{16, 7}, {23, 10}, {16, 25}}), White);
         }},
        {"barnstorming", [](const Pen& d) {
             d.Fill(d.Poly({{4, 12}, {12, 12}, {26, 4}, {26, 28}, {12, 20}, {4, 20}}), palette::Red);
             d.Fill(d.Rect(7, 20, 4, 8, 1), Grey);
             d.Line(28, 10, 31, 8, 1.5, Gold);
             d.Line(28, 16, 31, 16, 1.5, Gold);
             d.Line(28, 22, 31, 24, 1.5, Gold);
         }},
        {"child-pu-listing-mode", [](const Pen& d) {
             d.Fill(d.Rect(3, 3, 10, 7, 1), Gold);
             d.Line(8, 10, 8, 25, 1.5, Grey);
             // The branches at y = 17 and 25 meet the child boxes at half their height: 14 + 3 and
             // 22 + 3.
             d.Line(8, 17, 15, 17, 1.5, Grey);
             d.Line(8, 25, 15, 25, 1.5, Grey);
             d.Fill(d.Rect(15, 14, 14, 6, 1), White);
             d.Fill(d.Rect(15, 22, 14, 6, 1), White);
         }},
        {"leak", [](const Pen& d) {
             d.Fill(d.Rect(2, 5, 20, 7, 2), Grey);
             d.Fill(d.Rect(20, 3, 6, 11, 1), Grey);
             QPainterPath drop;
             drop.moveTo(12, 13);
             drop.cubicTo(16, 20, 18, 24, 12, 30);
             drop.cubicTo(6, 24, 8, 20, 12, 13);
             d.Fill(drop, palette::Sky);
         }},
        {"fast_forward", [](const Pen& d) {
             d.Fill(d.Poly({{2, 5}, {16, 16}, {2, 27}}), palette::Green);
             // Begins one unit before the first triangle's tip at x = 16, so the two overlap
             // slightly.
             d.Fill(d.Poly({{15, 5}, {29, 16}, {15, 27}}), palette::Green);
         }},
        {"pause", [](const Pen& d) {
             d.Fill(d.Rect(7, 5, 7, 22, 1), Orange);
             d.Fill(d.Rect(18, 5, 7, 22, 1), Orange);
         }},
        {"arrow_left", [](const Pen& d) {
             // Mirror image of "arrow_right" about x = 16. These two table entries are separate
             // from "left-arrow" and "right-arrow", which DrawStretchedArrow paints.
             d.Fill(d.Poly({{2, 16}, {15, 3}, {15, 10}, {30, 10}, {30, 22}, {15, 22}, {15, 29}}), Gold);
         }},
        {"arrow_right", [](const Pen& d) {
             d.Fill(d.Poly({{30, 16}, {17, 3}, {17, 10}, {2, 10}, {2, 22}, {17, 22}, {17, 29}}), Gold);
         }},
    };
    return drawers;
}

/** Arrows that fill the whole picture, whatever its proportions. */
bool DrawStretchedArrow(const QString& base, QPainter& p, int w, int h, const QColor& colour)
{
    const qreal m = 3.0;  // the left corners stay key colour, outline included
    const qreal x0 = m;
    const qreal y0 = m;
    // Width and height must both exceed 6, or the margins meet and no area is left. At 40 x 12 the
    // left arrow has its tip at (3, 6) and its base at x = 37, from y = 3 to 9.
    const qreal x1 = w - m;
    const qreal y1 = h - m;
    const qreal cx = w / 2.0;
    const qreal cy = h / 2.0;
    QPolygonF poly;
    if (base == "up-arrow")
        poly << QPointF(cx, y0) << QPointF(x1, y1) << QPointF(x0, y1);
    else if (base == "down-arrow")
        poly << QPointF(x0, y0) << QPointF(x1, y0) << QPointF(cx, y1);
    else if (base == "left-arrow")
        poly << QPointF(x0, cy) << QPointF(x1, y0) << QPointF(x1, y1);
    else if (base == "right-arrow")
        poly << QPointF(x1, cy) << QPointF(x0, y0) << QPointF(x0, y1);
    else
        return false;
    // Other names have already returned false with nothing painted, so the caller can go on to the
    // table with the same painter.
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    GlossyFill(p, path, colour, 1.0);
    return true;
}

// Replaces each visible pixel's colour by a shade of its own brightness, keeping the alpha so that
// smoothed edges survive. It expects 32-bit premultiplied pixels. Grey wins when both flags are
// set; with neither the colours stay.
void Recolour(QImage& img, bool grey, bool gold)
{
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Brightness has to be read from the plain colour: in premultiplied form a
            // half-transparent pixel would look darker than it is.
            const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
            // A fully transparent pixel has no colour to recover.
            if (c.alpha() == 0)
                continue;
            const int l = qGray(c.rgb());
            QColor n;
            if (grey)
                n = QColor(l * 3 / 5 + 40, l * 3 / 5 + 40, l * 3 / 5 + 46, c.alpha());
            else if (gold)
                n = QColor(std::min(255, 90 + l * 2 / 3), std::min(255, 60 + l * 3 / 5), 20 + l / 6, c.alpha());
            else
                n = c;
            line[x] = qPremultiply(n.rgba());
        }
    }
}

}  // namespace

// Uses the same name rules as MakeIcon, so a name accepted here is one MakeIcon can draw. The
// parsed parts are thrown away.
bool IsKnownIcon(const QString& name)
{
    QString base;
    bool grey = false;
    bool gold = false;
    return NormaliseIconName(name, base, grey, gold);
}

// Splits a name into its base and colour variant and tells whether a drawing exists. The outputs
// are overwritten even when the result is false, so the caller's earlier values do not matter.
bool NormaliseIconName(const QString& name, QString& base, bool& grey, bool& gold)
{
    base = name;
    grey = false;
    gold = false;
    // The size must be the last part of the name, since it is removed first. "memo_bw_24x24"
    // becomes "memo" with grey set, but "memo_24x24_bw" ends as "memo_24x24", which is not in the
    // table.
    for (const char* size : {"_24x24", "_22x22", "_20x20", "-32x32"})
        if (base.endsWith(size))
            base.chop(int(qstrlen(size)));
    if (base.endsWith("-off")) {
        base.chop(4);
        grey = true;
    }
    if (base.endsWith("_bw")) {
        base.chop(3);
        grey = true;
    }
    if (base.endsWith("_zee")) {
        base.chop(4);
        gold = true;
    }
    // The plain 24 x 24 exit icon uses the round drawing, while "exit", "exit_20x20" and
    // "exit_bw_24x24" keep the door. This looks at the full name because the size is already gone
    // from the base.
    if (base == "exit" && name.startsWith("exit_24x24"))
        base = "exit_round";
    if (base == "options" || base == "question_mark" || base == "exit_orange" || base == "info")
        return true;
    // These four have no table entry under their own names; MakeIcon paints them itself, so they
    // must be accepted before the lookup.
    if (base == "up-arrow" || base == "down-arrow" || base == "left-arrow" || base == "right-arrow")
        return true;
    if (base == "shield")
        return true;
    return Drawers().count(base) > 0;
}

QImage MakeIcon(const QString& name, int w, int h, bool on, QString& error)
{
    QString base;
    bool grey = false;
    bool gold = false;
    // The gate for the rest of the method: past it the name is known to have a drawing. On failure
    // error is filled and the image is null; on success error is left untouched.
    if (!NormaliseIconName(name, base, grey, gold)) {
        error = "no drawing for icon " + name;
        return {};
    }
    QImage img = Canvas(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // With a hyphen after the name, as in "up-arrow-32x32", the arrow gets a shaft and keeps
        // its proportions. "up-arrow" and "up-arrow_24x24" are stretched triangles. Left and right
        // arrows are not tested here, since they have no shafted form to fall back on.
        const bool wide = name.startsWith("up-arrow-") || name.startsWith("down-arrow-");
        // The call paints as well as tests, so wide has to be checked first or a triangle would
        // appear beneath the shafted arrow.
        if (!wide && DrawStretchedArrow(base, p, w, h, palette::Gold)) {
            // drawn
        } else {
            const QString drawName = (base == "up-arrow" || base == "down-arrow")
                                         ? QString(base == "up-arrow" ? "arrow_up" : "arrow_down")
                                         : base;
            // The shorter side sets the scale and 0.92 leaves a margin. At 64 x 32 the scale is
            // 0.92, the drawing is 29.44 wide and high, and the offsets are 17.28 and 1.28.
            const qreal s = std::min(w, h) / 32.0 * 0.92;
            // Moving comes before scaling so that the offset counts in picture pixels, not in
            // drawing units.
            p.translate((w - 32 * s) / 2.0, (h - 32 * s) / 2.0);
            p.scale(s, s);
            if (drawName == "arrow_up" || drawName == "arrow_down") {
                Pen d{p};
                if (drawName == "arrow_up")
                    d.Fill(d.Poly({{16, 2}, {29, 15}, {22, 15}, {22, 30}, {10, 30}, {10, 15}, {3, 15}}), palette::Gold);
                else
                    d.Fill(d.Poly({{16, 30}, {29, 17}, {22, 17}, {22, 2}, {10, 2}, {10, 17}, {3, 17}}), palette::Gold);
            } else {
                // at() throws for a missing key. That cannot happen for names that passed
                // NormaliseIconName, as long as each name it accepts is in the table or handled
                // above.
                Drawers().at(drawName)(Pen{p});
            }
        }
    }
    // Works on the raw pixels, so it waits until the block above has destroyed the painter. It
    // also comes before FinishIcon, whose result is therefore not recoloured.
    if (grey || gold)
        Recolour(img, grey, gold);
    // A grey variant is finished as not on even when the caller asks for on; a gold one follows
    // the flag.
    return FinishIcon(img, on && !grey);
}

}  // namespace assetgen
