#pragma once
// The free-curve element: a chain of cubic Bezier segments given by their
// control points P0, P1, ... (segment i uses P3i..P3i+3), drawn by the
// device's own Bezier call. It has no line elements; its draw elements are
// the control points in logical units. Complete splines have 1 + 3k points;
// fewer than 4 make it empty (a spline under construction). Record: the
// base record, open/close flag, number, the counted control points.

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CDSpline : public CFigureData {
    VRD_DECLARE_SERIAL(CDSpline)
public:
    CDSpline() = default;
    // Point counts other than 1 + 3k leave the spline empty.
    explicit CDSpline(const CDPointArray& points);
    CDSpline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    CDSpline(const CDSpline& other);
    CDSpline& operator=(const CDSpline& other);

    // --- Setting (the array forms empty the spline and its codes first) ---
    void SetDSpline(const CDPointArray& points);
    void SetDSpline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    void SetDSpline(const CDSpline& other) { Copy(other); }
    void SetDSplineEmpty();

    // --- Queries ---
    // 1 open, 0 closed (more than 3 points, the last equal to the first).
    int GetOpenClose() const { return m_openClose; }
    int GetNumber() const { return m_number; }
    BOOL LinePts(CDPointArray& points) const;
    // Without control points these raise CInvalidArgException.
    CDPoint StartPt() const { return m_points.GetAt(0); }
    CDPoint EndPt() const { return m_points.GetAt(m_points.GetSize() - 1); }
    BOOL IsSplineEmpty() const { return m_points.GetSize() < 4 ? TRUE : FALSE; }

    // --- Editing by the spline tool (TRUE when changed) ---
    BOOL ChangeLinePts(const CDPointArray& points);
    BOOL AddStartPoint(const CDPoint& point);
    // Appends whole segments (two handles and an end point each).
    BOOL AddElement(const CDPointArray& points);
    BOOL DelStartPoint();
    // Removes the last segment.
    BOOL DelElement();

    // --- Moving ---
    CDSpline& operator+=(const CDSize& d);
    CDSpline& operator-=(const CDSize& d);
    CDSpline operator+(const CDSize& d) const;
    CDSpline operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CDSpline& other);
    BOOL Equals(const CDSpline& other) const;
    bool operator==(const CDSpline& other) const { return Equals(other) != 0; }
    bool operator!=(const CDSpline& other) const { return !Equals(other); }

    // --- Overrides ---
    // The control points scaled by the drawing scale over the layer's and
    // rounded to logical units, one polyline; the pen type is not applied.
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    // Samples every 0.05 of each segment's parameter.
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    // Loading takes the number from the stored array, so a record whose two
    // counts disagree cannot send a walk past the points.
    void Serialize(CArchive& ar) override;

protected:
    // The extent of the curve sampled every 0.01 of each segment's parameter.
    void SetCircumRect() override;

private:
    static bool IsWholeSegments(qsizetype count) { return count > 0 && (count - 1) % 3 == 0; }
    // Point of segment `segment` at parameter t.
    CDPoint BezierPt(int segment, double t) const;
    // Number of segments the walks cover (3i < number - 3).
    int SegmentCount() const;
    void TakePoints(const CDPointArray& points);
    // Flag from the closing rule, when there are more than 3 points.
    void UpdateOpenClose();
    void ScaleRectCorners(const CDSize& ratios, const CDPoint& base);

    int m_openClose = 1;
    int m_number = 0;
    CDPointArray m_points;
};
