#pragma once
// The figure of one arrow code: a polyline, a circle or the two arcs of the
// integral mark, in paper millimetres, with the datum point that lands on a
// line's end and a paint code (0 outline, 1 filled white, 2 filled in the
// drawing colour). It draws itself at a point, angle and magnification. The
// three drawing codes (colour, pen type, pen width) belong to the element
// that carries the arrow: they are set just before drawing, start at 1 in a
// copy, survive assignment and take no part in comparison.

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "platform/CMap.h"

#include <QString>

class CDC;
class CDrawLayer;

class CArrowShape : public CObject {
    VRD_DECLARE_DYNCREATE(CArrowShape)
public:
    // --- Construction ---
    CArrowShape() = default;
    // Copies the shape; the drawing codes start at 1.
    CArrowShape(const CArrowShape& other);
    // Copies the shape; the drawing codes stay as they were.
    CArrowShape& operator=(const CArrowShape& other);

    // --- Setting: each figure form empties the other parts ---
    void SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                       const CDCline& polyline, UINT paintCode);
    void SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                       const CDCircle& circle, UINT paintCode);
    // The integral mark; paint code 0.
    void SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                       const CDArc& firstArc, const CDArc& secondArc);
    // Names, datum, parts and paint code emptied; drawing codes unchanged.
    void SetArrowShapeEmpty();
    // Empty when either name is empty.
    BOOL IsArrowShapeEmpty() const;

    // --- Parts: TRUE and a copy when the part is present ---
    // A polyline is present when not empty, a circle when its radius is not
    // zero, the integral when both arcs have a radius and a sweep.
    BOOL ArrowShape(CDCline& polyline) const;
    BOOL ArrowShape(CDCircle& circle) const;
    BOOL ArrowShape(CDArc& firstArc, CDArc& secondArc) const;
    CDPoint DatumPoint() const { return m_datum; }
    UINT PaintCode() const { return m_paintCode; }
    const QString& ShapeName() const { return m_name; }
    const QString& ShapeShowName() const { return m_showName; }

    // --- Drawing ---
    void SetDrawArrowAttribute(UINT colorCode, UINT penTypeCode, UINT penWidthCode);
    UINT ArrowColorCode() const { return m_colorCode; }
    UINT ArrowPenTypeCode() const { return m_penTypeCode; }
    UINT ArrowPenWidthCode() const { return m_penWidthCode; }
    // Builds the draw elements of every present part in place.
    void InitializeArrowElements(UINT zoom, UINT scale, const CDrawLayer& layer, const CDRectArray* rects = nullptr);
    // Each places its part with the datum on the point (rotated by the angle
    // in degrees, then scaled by the magnification, both about the datum),
    // selects a solid pen of the arrow's pen width in the colour and draws.
    // 0 for an absent part, a pen-width code missing from the tables, a
    // paint code other than 0 to 2, or when the drawing fails. The circle is
    // not rotated; the integral is drawn as outlines.
    BOOL DrawArrowPolyline(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                           const double& magnification, const double& angle, COLORREF color,
                           const CDrawLayer& layer) const;
    BOOL DrawArrowCircle(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                         const double& magnification, COLORREF color, const CDrawLayer& layer) const;
    BOOL DrawArrowIntegral(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                           const double& magnification, const double& angle, COLORREF color,
                           const CDrawLayer& layer) const;

    // --- Comparison (both names, case-sensitive) ---
    bool operator==(const CArrowShape& other) const;
    bool operator!=(const CArrowShape& other) const { return !(*this == other); }

private:
    void SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                       const CDCline& polyline, const CDCircle& circle, const CDArc& firstArc,
                       const CDArc& secondArc, UINT paintCode);
    bool HasPolyline() const;
    bool HasCircle() const;
    bool HasIntegral() const;
    // Solid pen of the arrow's pen width selected around `draw`; 0 when the
    // pen width is not in the tables.
    template <class Draw>
    BOOL WithArrowPen(CDC* pDC, UINT zoom, UINT scale, COLORREF color, Draw draw) const;

    QString m_name;
    QString m_showName;
    CDPoint m_datum;
    CDCline m_polyline;
    CDCircle m_circle;
    CDArc m_firstArc;
    CDArc m_secondArc;
    UINT m_paintCode = 0;
    UINT m_colorCode = 1;
    UINT m_penTypeCode = 1;
    UINT m_penWidthCode = 1;
};

// The table of arrow shapes keyed by arrow code.
using CArrowShapeMap = CMap<UINT, UINT, CArrowShape, const CArrowShape&>;
