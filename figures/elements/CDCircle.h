#pragma once
// The full-circle element: a centre and a radius in drawing millimetres,
// and the base of the arc. Its line elements are the circumference every
// 4 degrees (91 points, the first equal to the last), made by the one
// approximation routine circles and arcs share. A radius that counts as
// zero makes the circle empty. Record: the base record, centre, radius
// (80 bytes).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CDArc;
class CDCline;

class CDCircle : public CFigureData {
    VRD_DECLARE_SERIAL(CDCircle)
public:
    // Assignment copies every field unchanged, so a map may load an
    // archived element where it is stored.
    using ArchiveLoadsInPlace = CDCircle;

    CDCircle() = default;
    CDCircle(double x, double y, double radius);
    CDCircle(const CDPoint& centre, double radius);
    CDCircle(double x, double y, double radius, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    CDCircle(const CDPoint& centre, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
             int select);
    CDCircle(const CDCircle& other);
    CDCircle& operator=(const CDCircle& other);

    // --- Setting (the forms without codes keep them) ---
    void SetDCircle(double x, double y, double radius);
    void SetDCircle(const CDPoint& centre, double radius);
    void SetDCircle(double x, double y, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
                    int select);
    void SetDCircle(const CDPoint& centre, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
                    int select);
    void SetDCircle(const CDCircle& other) { Copy(other); }
    void SetDCircleEmpty();

    // --- Queries ---
    CDPoint CenterPt() const { return m_centre; }
    double CenterPtX() const { return m_centre.X(); }
    double CenterPtY() const { return m_centre.Y(); }
    double Radius() const { return m_radius; }
    BOOL IsCircleEmpty() const;
    // The point at an angle in degrees (not reduced into [0, 360)).
    CDPoint PtCircumference(double angle) const;
    // The points at 0, 90, 180 and 270 degrees.
    BOOL QuarterPt(CDPointArray& points) const;
    // On the circumference within the tolerance; never the centre.
    BOOL PtOnCircle(const CDPoint& q) const;
    // Inside or on the circle.
    BOOL PtInCircle(const CDPoint& q) const;
    // A full-circle arc (start 0, sweep 360) with this circle's codes.
    BOOL CopyCircleToArc(CDArc& arc) const;

    // --- Changing one value (the rectangle is kept) ---
    BOOL ChangeCenterPoint(const CDPoint& centre);
    BOOL ChangeRadius(double radius);

    // --- Moving ---
    CDCircle& operator+=(const CDSize& d);
    CDCircle& operator-=(const CDSize& d);
    CDCircle operator+(const CDSize& d) const;
    CDCircle operator-(const CDSize& d) const;

    // --- Approximation ---
    virtual BOOL GetCircumferencePoint(double step, CDPointArray* points) const;
    // The circumference as a closed polyline with this element's codes, not selected.
    virtual BOOL GetCircumferenceLine(double step, CDCline& polyline) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    virtual void Copy(const CDCircle& other);
    virtual BOOL Equals(const CDCircle& other) const;
    bool operator==(const CDCircle& other) const { return Equals(other) != 0; }
    bool operator!=(const CDCircle& other) const { return !Equals(other); }

    // --- Overrides ---
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void InitializeLineElements() override;
    bool WriteLineElements(CDPointArray& points) const override;
    qsizetype LineElementsToWrite() const override;
    void WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const override;
    void SetCircumRect() override;

    // The exact start point, the points at every multiple of the step after
    // it up to the end, and the exact end point (angles in degrees). Leaves
    // the output untouched for a null output or a sweep of exactly 0.
    void CalcCircumferencePoint(double step, double startAngle, double sweepAngle, CDPointArray* points) const;
    // The number of points CalcCircumferencePoint writes for these angles;
    // 0 where it leaves the output untouched. Throws as it does.
    static long long CircumferencePointCount(double step, double startAngle, double sweepAngle);
    // The same points scaled and rounded as a solid pen's device points
    // (ScaledToWnd), into `points` (replaced; empty where CalcCircumferencePoint
    // writes nothing), without making them in millimetres first.
    void CalcCircumferenceDevicePoints(double step, double startAngle, double sweepAngle, UINT wndScale,
                                       double factor, std::vector<CPoint>& points) const;
    // Line elements and, unless empty, the rectangle (virtual, so an arc
    // rebuilds its own).
    void Rebuild();
    // Rectangle after a move: carried along when it has a positive size,
    // recomputed otherwise.
    void MoveRect(double dx, double dy);
    void SetGeometry(const CDPoint& centre, double radius) { m_centre = centre; m_radius = radius; }
    CDPoint& CentreRef() { return m_centre; }
    void SetRadiusValue(double radius) { m_radius = radius; }

private:
    // The walk both forms share: writes each point through the sink, which
    // turns a coordinate into its stored form once and stores a pair at an
    // index below `count`.
    template <class Sink>
    void WalkCircumference(double step, double startAngle, double sweepAngle, long long count, Sink& sink) const;

    CDPoint m_centre;
    double m_radius = 0.0;
};
