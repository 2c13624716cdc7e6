#pragma once
// Device geometry of the device context's drawing calls: normalised device
// rectangles, elliptic and angle arcs, regions from paths, text placement on
// the baseline, and the fitting of a source rectangle to its target for
// bitmap transfers. Pure functions: no state, no device.

#include "platform/WinTypes.h"

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <vector>

class DcGeometry {
public:
    // Rectangle between two corners, ordered, right and bottom exclusive.
    static QRect NormalRect(long long x1, long long y1, long long x2, long long y2);

    // Arc of the ellipse inscribed in box, from the ray through start to the
    // ray through end, counter-clockwise as seen on the device (y down). The
    // same start and end ray give the whole ellipse.
    static QPainterPath ArcPath(const QRectF& box, QPointF start, QPointF end);
    // Logical points of an angle arc: (x + r cos a, y - r sin a) for a from
    // start over sweep degrees, the first point being the arc's start.
    static std::vector<QPointF> AngleArcPoints(double x, double y, double radius, double start, double sweep);

    // Pixels of a path under a fill rule.
    static QRegion RegionFromPath(const QPainterPath& path, Qt::FillRule rule);

    // Angle of the text baseline on the device, degrees counter-clockwise,
    // for an escapement in tenths of a degree. The escapement turns from the
    // logical x axis toward the negative logical y axis; under a mapping whose
    // y axis points up this is clockwise on the device, as the drawing code
    // that passes negated escapements expects. Glyphs stay upright.
    static double BaselineAngle(double scaleX, double scaleY, long escapement);
    // Offset of the text's start (x) and baseline (y) from the reference
    // point, along and across the baseline, for the TA_ alignment flags.
    static QPointF AlignOffset(unsigned align, double width, double ascent, double descent);
    // How far TA_UPDATECP moves the current position along the baseline.
    static double CurrentPositionAdvance(unsigned align, double width);

    // A bitmap transfer fitted to its source image.
    struct Transfer {
        QRectF target;             // device pixels, normalised
        QRect source;              // pixels of the image, normalised, inside it
        bool mirrorX = false;
        bool mirrorY = false;
    };
    // Fits source (which may have negative sizes) onto the device corners
    // corner1 (its first corner) and corner2, cutting away the parts outside
    // bounds and the matching parts of the target. False when nothing is left.
    static bool FitTransfer(QPointF corner1, QPointF corner2, QRect source, const QRect& bounds, Transfer* out);
};
