// The 16 x 16 images of the commands on the drawing tool bars and palettes,
// painted in code and registered with the command images while the library
// loads. Each family of commands has its own figure and colour; commands of
// one family differ by a small detail.

#include "platform/CommandImages.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kInk(20, 20, 20);
const QColor kDraw(0, 70, 170);      // drawing commands
const QColor kEdit(170, 60, 0);      // editing commands
const QColor kView(0, 120, 60);      // view and zoom
const QColor kSnap(130, 0, 140);     // snap modes
const QColor kMark(200, 0, 0);       // picked points and accents

// Sets the whole drawing state a figure starts from: antialiasing on, a solid round-ended pen and
// no fill. Figures that want dashes or a fill call this first and then replace just the pen or the
// brush; a brush set before the call would be lost.
void Pen(QPainter& painter, const QColor& color, qreal width = 1.2)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

void Dot(QPainter& painter, QPointF at, const QColor& color = kMark, qreal radius = 1.5)
{
    // Saving and restoring keeps the caller's pen and brush, so a figure can go on drawing lines
    // after a dot without calling Pen again.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(at, radius, radius);
    painter.restore();
}

// A small number of dots in the lower right corner tells apart the
// commands of one family.
void Variant(QPainter& painter, int variant)
{
    for (int i = 0; i < variant; ++i) {
        // Dots run leftwards in steps of 3: variant 2 puts them at x = 14.5 and 11.5, and variant
        // 0 draws none. Five fit; a sixth would be centred at x = -0.5, outside the image.
        Dot(painter, QPointF(14.5 - 3.0 * i, 14.5), kInk, 1.0);
    }
}

void Magnifier(QPainter& painter, int sign)
{
    Pen(painter, kView, 1.6);
    painter.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    // A negative sign gives the bar of a minus, a positive one adds the upright of a plus, and 0
    // leaves the lens empty.
    if (sign != 0) {
        painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
        if (sign > 0) {
            painter.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
        }
    }
}

// Calls Pen itself, so the painter comes back with this colour, the default width of 1.2 and no
// fill. A figure that needs another pen afterwards has to set it again.
void Arrow(QPainter& painter, QPointF from, QPointF to, const QColor& color)
{
    Pen(painter, color);
    painter.drawLine(from, to);
    // The two barbs are 4 long and lean 0.5 radians to either side of the shaft. From (8, 8) to
    // (13.5, 8) the angle is 0 and the barbs end near (10, 6.1) and (10, 9.9). Using atan2 also
    // covers vertical arrows, where a slope would divide by zero.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double side : {0.5, -0.5}) {
        painter.drawLine(to, to - QPointF(4 * std::cos(angle + side), 4 * std::sin(angle + side)));
    }
}

// ---- Families ----------------------------------------------------------

void ZoomAll(QPainter& p)
{
    Pen(p, kView);
    // Coordinates ending in .5 are pixel centres at this size, so a thin straight stroke falls
    // mostly on one row or column instead of blurring over two.
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    Arrow(p, QPointF(6, 6), QPointF(1.5, 1.5), kView);
    Arrow(p, QPointF(10, 10), QPointF(14.5, 14.5), kView);
}

void ZoomWindow(QPainter& p)
{
    Pen(p, kView);
    // Replaces only the pen; the antialiasing and the empty brush set by Pen stay in force.
    p.setPen(QPen(kView, 1, Qt::DashLine));
    p.drawRect(QRectF(1.5, 1.5, 10, 8));
    Magnifier(p, 0);
}

void Grid(QPainter& p)
{
    // Both loops take 2, 6, 10 and 14, which gives sixteen evenly spaced dots.
    for (int y = 2; y < 16; y += 4) {
        for (int x = 2; x < 16; x += 4) {
            Dot(p, QPointF(x, y), kView, 1.0);
        }
    }
}

void LineEnds(QPainter& p)
{
    Pen(p, kInk);
    p.drawLine(QPointF(3, 13), QPointF(13, 3));
    p.setPen(QPen(kMark, 1));
    // Each box is 4 wide and centred on an end of the line: this one on (3, 13), the next on (13,
    // 3).
    p.drawRect(QRectF(1, 11, 4, 4));
    p.drawRect(QRectF(11, 1, 4, 4));
}

void UndoRedo(QPainter& p, bool redo)
{
    Pen(p, kEdit, 1.6);
    QPainterPath path;
    // The two branches are mirror images, with every x replaced by 16 - x: the start 4 becomes 12
    // and the arrow tip 13.5 becomes 2.5. A change to one needs the mirrored change in the other
    // to keep the pair matching.
    if (redo) {
        path.moveTo(4, 13);
        path.cubicTo(2, 5, 10, 3, 13, 7);
        p.drawPath(path);
        Arrow(p, QPointF(12, 5), QPointF(13.5, 8.5), kEdit);
    } else {
        path.moveTo(12, 13);
        path.cubicTo(14, 5, 6, 3, 3, 7);
        p.drawPath(path);
        Arrow(p, QPointF(4, 5), QPointF(2.5, 8.5), kEdit);
    }
}

void Erase(QPainter& p, bool all)
{
    // The frame comes first so that the thicker cross is painted over it.
    if (all) {
        Pen(p, kInk, 1);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
    }
    Pen(p, kMark, 2);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void Cut(QPainter& p)
{
    Pen(p, kInk);
    p.drawLine(QPointF(4, 1), QPointF(11, 11));
    p.drawLine(QPointF(12, 1), QPointF(5, 11));
    p.drawEllipse(QPointF(4, 13), 2.3, 2.3);
    p.drawEllipse(QPointF(12, 13), 2.3, 2.3);
}

void Sheets(QPainter& p, bool paste)
{
    Pen(p, kInk, 1);
    // The fill is set after Pen, which clears it. In both branches the second rectangle is filled
    // and overlaps the first, so it hides the corner beneath and looks as if it lies on top.
    if (paste) {
        p.setBrush(QColor(230, 200, 140));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 8, 9));
        p.drawRect(QRectF(6.5, 5.5, 8, 9));
    }
}

void Pointer(QPainter& p, int kind)
{
    // Kind 0 is the bare pointer, kind 1 adds a dashed frame and kind 2 also fills that frame. The
    // pointer is drawn last with a white fill, so the frame does not show through it.
    if (kind > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kView, 1, Qt::DashLine));
        p.setBrush(kind == 2 ? QColor(170, 210, 255) : QColor(Qt::transparent));
        p.drawRect(QRectF(1.5, 1.5, 12, 10));
    }
    QPainterPath arrow;
    arrow.moveTo(6, 5);
    arrow.lineTo(6, 15);
    arrow.lineTo(8.5, 12.5);
    arrow.lineTo(11, 15.5);
    arrow.lineTo(12.5, 14.5);
    arrow.lineTo(10, 11.5);
    arrow.lineTo(13, 11);
    arrow.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// Copy, move and resize: a square, its second place and the way there.
void Transform(QPainter& p, int kind, int variant)
{
    Pen(p, kInk, 1);
    p.drawRect(QRectF(1.5, 1.5, 6, 6));
    Pen(p, kEdit, 1);
    // Kind 0 draws the second square solid and kind 1 draws it dashed, both below and to the right
    // of the first. Kind 2 instead draws a larger square from the same corner (1.5, 1.5), so the
    // first one reads as its earlier size.
    if (kind == 2) {
        p.drawRect(QRectF(1.5, 1.5, 12, 12));
        Arrow(p, QPointF(6, 6), QPointF(12, 12), kEdit);
    } else {
        if (kind == 1) {
            p.setPen(QPen(kEdit, 1, Qt::DashLine));
        }
        p.drawRect(QRectF(8.5, 8.5, 6, 6));
        Arrow(p, QPointF(5, 9), QPointF(9, 13), kInk);
    }
    Variant(p, variant);
}

void PointFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1);
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    Dot(p, QPointF(8, 8), kDraw, 2.2);
    Variant(p, variant);
}

void LineFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1.4);
    switch (variant) {
    case 1:
        p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 4), QPointF(10, 11), QPointF(14, 3)}));
        break;
    case 2:
        p.drawLine(QPointF(2, 11), QPointF(11, 2));
        p.drawLine(QPointF(5, 14), QPointF(14, 5));
        break;
    case 3:
        p.drawLine(QPointF(2, 12), QPointF(14, 12));
        p.setPen(QPen(kDraw, 1.4, Qt::DashLine));
        p.drawLine(QPointF(2, 5), QPointF(14, 5));
        break;
    case 4:
        // Takes y = 3, 8 and 13, three parallel lines.
        for (int y = 3; y <= 13; y += 5) {
            p.drawLine(QPointF(2, y), QPointF(14, y));
        }
        break;
    case 5:
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        for (int x = 2; x <= 14; x += 4) {
            p.drawLine(QPointF(x, 6), QPointF(x, 10));
        }
        break;
    default:
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    }
    // Variant 0 gets its dot on the lower end of its line. The others get it at mid-height on the
    // left, where the lines of variants 4 and 5 begin.
    Dot(p, QPointF(2, variant == 0 ? 14 : 8));
}

void TangentFigure(QPainter& p, int variant)
{
    Pen(p, kInk, 1);
    // Centre (6, 9) and radius 4 make the circle span x from 2 to 10 and y from 5 to 13. The
    // upright at x = 10 and the level line at y = 5 below therefore just touch it; moving the
    // circle means moving them too.
    p.drawEllipse(QPointF(6, 9), 4, 4);
    if (variant == 1) {
        p.drawEllipse(QPointF(12.5, 9), 2.5, 2.5);
    }
    Pen(p, kDraw, 1.4);
    switch (variant) {
    case 2:
        p.drawLine(QPointF(1, 14), QPointF(15, 4));
        break;
    case 3:
        p.drawLine(QPointF(10, 1), QPointF(10, 15));
        break;
    default:
        p.drawLine(QPointF(1, 5), QPointF(15, 5));
        break;
    }
}

void PolygonFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1.3);
    // Variants 0 and 1 share the rectangle: 0 marks two opposite corners and 1 underlines the
    // lower side. They return here, so the hexagon code sees only the higher variants.
    if (variant < 2) {
        p.drawRect(QRectF(2.5, 4.5, 11, 8));
        if (variant == 1) {
            Pen(p, kMark, 1);
            p.drawLine(QPointF(2.5, 14.5), QPointF(13.5, 14.5));
        } else {
            Dot(p, QPointF(2.5, 12.5));
            Dot(p, QPointF(13.5, 4.5));
        }
        return;
    }
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        // Corners lie 6 from the centre in steps of 60 degrees. Since y grows downwards, corner 0
        // is (14, 8), corner 1 is about (11, 13.2) and corner 2 about (5, 13.2).
        const double angle = M_PI / 3 * i;
        hexagon << QPointF(8 + 6 * std::cos(angle), 8 + 6 * std::sin(angle));
    }
    p.drawPolygon(hexagon);
    if (variant == 2) {
        Pen(p, kInk, 0.8);
        // The same centre and radius as the corners, so the circle passes through all six.
        p.drawEllipse(QPointF(8, 8), 6, 6);
    } else {
        // Corners 1 and 2 are the ends of the lower side, so the dots mark one edge.
        Dot(p, hexagon[1]);
        Dot(p, hexagon[2]);
    }
}

void CircleFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1.3);
    p.drawEllipse(QPointF(8, 8), 6, 6);
    Pen(p, kMark, 1);
    // Variants 0 and 1 show a radius, 2 and 3 a diameter, and the rest three points on the rim.
    // Within the first two pairs the odd variant is told apart by the centre dot added after the
    // switch.
    switch (variant) {
    case 0:
    case 1:
        p.drawLine(QPointF(8, 8), QPointF(14, 8));
        break;
    case 2:
    case 3:
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    default:
        Dot(p, QPointF(2, 8));
        Dot(p, QPointF(8, 2));
        Dot(p, QPointF(14, 8));
        break;
    }
    if (variant == 1 || variant == 3) {
        Dot(p, QPointF(8, 8));
    }
}

void ArcFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1.3);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, so 180 *
    // 16 is the upper half. The box has its centre at (8, 10) and radius 6, which puts the arc's
    // ends exactly under the two dots.
    p.drawArc(QRectF(2, 4, 12, 12), 0, 180 * 16);
    Dot(p, QPointF(2, 10));
    Dot(p, QPointF(14, 10));
    Variant(p, variant);
}

void EllipseFigure(QPainter& p, int variant, bool arc)
{
    Pen(p, kDraw, 1.3);
    if (arc) {
        p.drawArc(QRectF(1, 4, 14, 9), 0, 200 * 16);
    } else {
        p.drawEllipse(QRectF(1, 4, 14, 9));
    }
    if (variant == 1) {
        Pen(p, kInk, 0.8);
        p.drawRect(QRectF(1, 4, 14, 9));
    }
    // Variant 1 is already marked by its frame, so only variant 2 needs a dot.
    Variant(p, variant == 2 ? 1 : 0);
}

void CurveFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1.4);
    QPainterPath path;
    path.moveTo(1, 12);
    // The control points at y = -2 and y = 18 lie outside the image but only pull the curve into
    // its S shape; the curve itself stays between its end heights of 12 and 4.
    path.cubicTo(5, -2, 9, 18, 15, 4);
    p.drawPath(path);
    Variant(p, variant);
}

void DimensionFigure(QPainter& p, int variant)
{
    Pen(p, kDraw, 1);
    switch (variant) {
    case 1:
    case 2:
        p.drawLine(QPointF(2, 14), QPointF(14, 14));
        p.drawLine(QPointF(2, 14), QPointF(12, 4));
        // The box is centred on (2, 14), where the two lines meet, with radius 8. The arc sweeps
        // from the level line up to the 45-degree one; the part of the box left of the image does
        // not matter.
        p.drawArc(QRectF(-6, 6, 16, 16), 0, 45 * 16);
        break;
    case 3:
    case 4:
        p.drawEllipse(QPointF(8, 8), 6, 6);
        // Both arrows end near the rim at (12.2, 3.8), since 4.2 in x and y is about 5.9 from the
        // centre. Variant 3 starts at the centre, a radius; variant 4 starts at the opposite rim,
        // a diameter.
        Arrow(p, variant == 3 ? QPointF(8, 8) : QPointF(3.8, 12.2), QPointF(12.2, 3.8), kDraw);
        break;
    case 5:
        p.drawLine(QPointF(1, 11), QPointF(15, 11));
        for (int x = 1; x <= 15; x += 2) {
            // x takes the odd values from 1 to 15. Those with remainder 1 by 4, namely 1, 5, 9 and
            // 13, get the long tick up to y = 7; the ones between stop at 9.
            p.drawLine(QPointF(x, 11), QPointF(x, x % 4 == 1 ? 7 : 9));
        }
        break;
    default:
        p.drawLine(QPointF(2, 3), QPointF(2, 13));
        p.drawLine(QPointF(14, 3), QPointF(14, 13));
        Arrow(p, QPointF(8, 8), QPointF(2.5, 8), kDraw);
        Arrow(p, QPointF(8, 8), QPointF(13.5, 8), kDraw);
        break;
    }
    // Variants 1 and 2 share one drawing, so the dot is what separates them.
    Variant(p, variant == 2 ? 1 : 0);
}

void LeaderFigure(QPainter& p)
{
    Pen(p, kDraw, 1.2);
    Arrow(p, QPointF(9, 6), QPointF(2, 13), kDraw);
    // Drawn with the pen that Arrow left behind, which has the same colour and width.
    p.drawLine(QPointF(9, 6), QPointF(15, 6));
}

void TextFigure(QPainter& p, int variant)
{
    // A letter drawn with lines, so that no font is needed: "A".
    Pen(p, kDraw, 1.6);
    p.drawLine(QPointF(2, 14), QPointF(6.5, 2));
    p.drawLine(QPointF(6.5, 2), QPointF(11, 14));
    p.drawLine(QPointF(4, 9.5), QPointF(9, 9.5));
    switch (variant) {
    case 1:
        Pen(p, kEdit, 1);
        p.drawLine(QPointF(12, 3), QPointF(15, 6));
        p.drawLine(QPointF(15, 6), QPointF(10, 11));
        break;
    case 2:
        Arrow(p, QPointF(10, 4), QPointF(15, 4), kEdit);
        break;
    case 3:
        Dot(p, QPointF(2, 14), kMark, 2);
        Arrow(p, QPointF(13, 14), QPointF(13, 8), kEdit);
        break;
    default:
        break;
    }
}

void EditFigure(QPainter& p, int kind)
{
    // kind: 0 fillet, 1-2 chamfer, 3 join, 4-5 stretch, 6-7 cut, 8-9 gap,
    // 10-12 trim, 13 envelope, 14 end point move, 15 curve edit
    Pen(p, kInk, 1);
    switch (kind) {
    case 0:
        p.drawLine(QPointF(2, 2), QPointF(2, 8));
        p.drawLine(QPointF(8, 14), QPointF(14, 14));
        Pen(p, kEdit, 1.4);
        // The quarter from 180 to 270 degrees of the circle around (8, 8) runs from (2, 8) to (8,
        // 14), exactly joining the ends of the two lines above.
        p.drawArc(QRectF(2, 2, 12, 12), 180 * 16, 90 * 16);
        break;
    case 1:
    case 2:
        p.drawLine(QPointF(2, 2), QPointF(2, 8));
        p.drawLine(QPointF(8, 14), QPointF(14, 14));
        Pen(p, kEdit, 1.4);
        p.drawLine(QPointF(2, 8), QPointF(8, 14));
        break;
    case 3:
        p.drawLine(QPointF(2, 12), QPointF(7, 12));
        p.drawLine(QPointF(12, 2), QPointF(12, 7));
        Pen(p, kEdit, 1);
        // Overrides the solid pen set just before, so the added stretches are dashed. Both meet at
        // (12, 12), where the two given lines would cross if extended.
        p.setPen(QPen(kEdit, 1, Qt::DashLine));
        p.drawLine(QPointF(7, 12), QPointF(12, 12));
        p.drawLine(QPointF(12, 7), QPointF(12, 12));
        break;
    case 4:
    case 5:
        p.drawLine(QPointF(13, 2), QPointF(13, 14));
        Arrow(p, QPointF(2, 8), QPointF(12, 8), kEdit);
        break;
    case 6:
    case 7:
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        Pen(p, kMark, 1.4);
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        break;
    case 8:
    case 9:
        p.drawLine(QPointF(1, 8), QPointF(5, 8));
        p.drawLine(QPointF(11, 8), QPointF(15, 8));
        Pen(p, kEdit, 1);
        p.drawLine(QPointF(5, 5), QPointF(5, 11));
        p.drawLine(QPointF(11, 5), QPointF(11, 11));
        break;
    case 10:
        p.setPen(QPen(kEdit, 1, Qt::DashLine));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        break;
    case 11:
        p.setPen(QPen(kEdit, 1, Qt::DashLine));
        p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(8, 2), QPointF(13, 12)}));
        break;
    case 12:
        p.setPen(QPen(kEdit, 1, Qt::DashLine));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        break;
    case 13:
        p.drawRect(QRectF(2.5, 2.5, 7, 7));
        p.drawRect(QRectF(6.5, 6.5, 7, 7));
        Pen(p, kEdit, 1.4);
        // Walks clockwise around the union of the two squares, leaving out the edges inside it.
        // The corners come from the squares' coordinates 2.5, 6.5, 9.5 and 13.5, so they have to
        // change together.
        p.drawPolygon(QPolygonF({QPointF(2.5, 2.5), QPointF(9.5, 2.5), QPointF(9.5, 6.5), QPointF(13.5, 6.5),
                                 QPointF(13.5, 13.5), QPointF(6.5, 13.5), QPointF(6.5, 9.5), QPointF(2.5, 9.5)}));
        break;
    case 14:
        p.drawLine(QPointF(2, 14), QPointF(9, 7));
        Arrow(p, QPointF(9, 7), QPointF(14, 2), kEdit);
        Dot(p, QPointF(9, 7));
        break;
    default:
        // CurveFigure sets its own pen, replacing the ink pen from the top of this method.
        CurveFigure(p, 0);
        Dot(p, QPointF(5, 5));
        Dot(p, QPointF(11, 11));
        break;
    }
    // These are the second kinds of the paired cases above, which share a drawing with the kind
    // before them. Kind 2 looks like kind 1 plus one dot.
    if (kind == 2 || kind == 5 || kind == 7 || kind == 9) {
        Variant(p, 1);
    }
}

void SnapFigure(QPainter& p, int kind)
{
    // kind: 0 point, 1 end point, 2 middle, 3 centre, 4 quadrant,
    // 5 intersection, 6 tangent, 7 on line, 8 perpendicular foot
    Pen(p, kInk, 1);
    switch (kind) {
    case 0:
        break;
    case 1:
    case 2:
    case 7:
        p.drawLine(QPointF(2, 13), QPointF(14, 3));
        break;
    case 3:
    case 4:
    case 6:
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        break;
    case 5:
        p.drawLine(QPointF(2, 2), QPointF(14, 14));
        p.drawLine(QPointF(14, 2), QPointF(2, 14));
        break;
    default:
        p.drawLine(QPointF(2, 13), QPointF(14, 13));
        p.drawLine(QPointF(8, 13), QPointF(8, 3));
        // A small square in the corner at (8, 13) shows that the upright meets the base at a right
        // angle.
        p.drawRect(QRectF(8, 10, 3, 3));
        break;
    }
    // Indexed by kind, so the order has to follow the list above and kind has to stay within 0 to
    // 8. The marks sit on the figures: kind 2 at (8, 8) is the middle of the line from (2, 13) to
    // (14, 3), and kind 7 at (5, 10.5) is a quarter of the way along it.
    const QPointF marks[] = {QPointF(8, 8),   QPointF(14, 3), QPointF(8, 8), QPointF(8, 8), QPointF(8, 2.5),
                             QPointF(8, 8),   QPointF(8, 2.5), QPointF(5, 10.5), QPointF(8, 13)};
    p.setPen(QPen(kSnap, 1.2));
    p.setBrush(Qt::NoBrush);
    // Shifting by half the size centres the 5 x 5 box on the mark.
    p.drawRect(QRectF(marks[kind] - QPointF(2.5, 2.5), QSizeF(5, 5)));
}

using Painter = CommandImages::Painter;
using Entry = CommandImages::Entry;

// Pairs command ids with painters; nothing is drawn here. Values from the loops are captured by
// copy, because the painters outlive the loop variables.
std::vector<Entry> Entries()
{
    std::vector<Entry> entries;
    const auto add = [&entries](UINT id, Painter painter) { entries.emplace_back(id, std::move(painter)); };
    // View and edit bars.
    add(42025, ZoomAll);
    add(42026, ZoomWindow);
    add(42027, [](QPainter& p) { Magnifier(p, 1); });
    add(42028, [](QPainter& p) { Magnifier(p, -1); });
    add(42104, Grid);
    add(42111, LineEnds);
    add(42029, [](QPainter& p) { UndoRedo(p, false); });
    add(42030, [](QPainter& p) { UndoRedo(p, true); });
    add(42101, [](QPainter& p) { Erase(p, false); });
    add(42102, [](QPainter& p) { Erase(p, true); });
    add(57635, Cut);
    add(57634, [](QPainter& p) { Sheets(p, false); });
    add(57637, [](QPainter& p) { Sheets(p, true); });
    add(42031, [](QPainter& p) { Pointer(p, 0); });
    add(42032, [](QPainter& p) { Pointer(p, 1); });
    add(57642, [](QPainter& p) { Pointer(p, 2); });
    // Copy, move and resize palettes and their placeholders.
    for (UINT id = 42033; id <= 42040; ++id) {
        // Splits the run of ids into 42033-42035 for kind 0, 42036-42038 for kind 1 and
        // 42039-42040 for kind 2, then counts variants from the start of each group. Id 42037
        // gives kind 1 and variant 1, a dashed square with one dot.
        const int kind = id <= 42035 ? 0 : (id <= 42038 ? 1 : 2);
        const int variant = static_cast<int>(id - (kind == 0 ? 42033 : (kind == 1 ? 42036 : 42039)));
        add(id, [kind, variant](QPainter& p) { Transform(p, kind, variant); });
    }
    add(42129, [](QPainter& p) { Transform(p, 0, 0); });
    add(42130, [](QPainter& p) { Transform(p, 1, 0); });
    add(42131, [](QPainter& p) { Transform(p, 2, 0); });
    // Drawing palettes.
    for (UINT id = 42041; id <= 42043; ++id) {
        add(id, [v = static_cast<int>(id - 42041)](QPainter& p) { PointFigure(p, v); });
    }
    add(42044, [](QPainter& p) { LineFigure(p, 0); });
    add(42045, [](QPainter& p) { LineFigure(p, 1); });
    add(42066, [](QPainter& p) { LineFigure(p, 2); });
    add(42065, [](QPainter& p) { LineFigure(p, 3); });
    add(42105, [](QPainter& p) { LineFigure(p, 4); });
    add(42106, [](QPainter& p) { LineFigure(p, 5); });
    // The offset from the first id is the variant, here 0 to 3. This pattern needs the ids of a
    // family to be consecutive and in the order of the figure's cases.
    for (UINT id = 42107; id <= 42110; ++id) {
        add(id, [v = static_cast<int>(id - 42107)](QPainter& p) { TangentFigure(p, v); });
    }
    for (UINT id = 42046; id <= 42049; ++id) {
        add(id, [v = static_cast<int>(id - 42046)](QPainter& p) { PolygonFigure(p, v); });
    }
    for (UINT id = 42050; id <= 42054; ++id) {
        add(id, [v = static_cast<int>(id - 42050)](QPainter& p) { CircleFigure(p, v); });
    }
    for (UINT id = 42055; id <= 42059; ++id) {
        add(id, [v = static_cast<int>(id - 42055)](QPainter& p) { ArcFigure(p, v); });
    }
    for (UINT id = 42060; id <= 42062; ++id) {
        add(id, [v = static_cast<int>(id - 42060)](QPainter& p) { EllipseFigure(p, v, false); });
    }
    add(42063, [](QPainter& p) { EllipseFigure(p, 0, true); });
    add(42064, [](QPainter& p) { CurveFigure(p, 0); });
    add(42218, [](QPainter& p) { CurveFigure(p, 1); });
    add(42219, [](QPainter& p) { CurveFigure(p, 2); });
    // Covers variants 0 to 4; variant 5 has an id outside the run and is added separately below.
    for (UINT id = 42068; id <= 42072; ++id) {
        add(id, [v = static_cast<int>(id - 42068)](QPainter& p) { DimensionFigure(p, v); });
    }
    add(42192, [](QPainter& p) { DimensionFigure(p, 5); });
    add(42073, LeaderFigure);
    // The drawing bar's placeholders show their palette's default image.
    add(42115, [](QPainter& p) { PointFigure(p, 0); });
    add(42116, [](QPainter& p) { LineFigure(p, 0); });
    add(42117, [](QPainter& p) { TangentFigure(p, 0); });
    add(42118, [](QPainter& p) { PolygonFigure(p, 0); });
    // Variant 1, unlike the plain variant 0 used for most neighbours, so this image matches that
    // of 42051.
    add(42119, [](QPainter& p) { CircleFigure(p, 1); });
    add(42120, [](QPainter& p) { ArcFigure(p, 0); });
    add(42121, [](QPainter& p) { EllipseFigure(p, 0, false); });
    add(42122, [](QPainter& p) { EllipseFigure(p, 0, true); });
    add(42123, [](QPainter& p) { CurveFigure(p, 0); });
    add(42124, [](QPainter& p) { DimensionFigure(p, 0); });
    add(42126, LeaderFigure);
    // Texts.
    add(42067, [](QPainter& p) { TextFigure(p, 0); });
    add(42128, [](QPainter& p) { TextFigure(p, 1); });
    add(42180, [](QPainter& p) { TextFigure(p, 2); });
    add(42181, [](QPainter& p) { TextFigure(p, 3); });
    // Data editing.
    for (UINT id = 42085; id <= 42098; ++id) {
        add(id, [k = static_cast<int>(id - 42085)](QPainter& p) { EditFigure(p, k); });
    }
    add(42197, [](QPainter& p) { EditFigure(p, 14); });
    add(42195, [](QPainter& p) { EditFigure(p, 15); });
    // Snap modes.
    for (UINT id = 42220; id <= 42228; ++id) {
        add(id, [k = static_cast<int>(id - 42220)](QPainter& p) { SnapFigure(p, k); });
    }
    return entries;
}

// Its construction during static initialisation does the registering, so the object is needed
// although nothing refers to it. It stands after the colours because objects in one source file
// are initialised in the order they are defined.
const CommandImages::Registration commandImages(Entries());

}  // namespace
