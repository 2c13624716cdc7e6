#pragma once
// The elliptic arc element: the part of its ellipse between a start and an
// end parametric angle (degrees, 0 to 360; the end may be the smaller, the
// arc then passes through 0). Direction 0 runs counter-clockwise from start
// to end, any other value the other way; the line elements and the drawing
// always run counter-clockwise from start to end. Empty when a radius or
// the angle span counts as zero. Record: the ellipse record, direction,
// start, end (116 bytes); angles that load as not finite become 0 and
// others outside 0..360 are taken modulo 360, so a damaged record cannot
// make the approximation loops run without end.

#include "figures/elements/CDEllipse.h"

class CDArc;

class CDEllipseArc : public CDEllipse {
    VRD_DECLARE_SERIAL(CDEllipseArc)
public:
    CDEllipseArc() = default;
    CDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction, double start,
                 double end);
    CDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                 double start, double end);
    CDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction, double start,
                 double end, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    CDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                 double start, double end, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    CDEllipseArc(const CDEllipseArc& other);
    CDEllipseArc& operator=(const CDEllipseArc& other);

    // --- Setting (values stored as given; the forms without codes keep them) ---
    void SetDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction,
                        double start, double end);
    void SetDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                        double start, double end);
    void SetDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction,
                        double start, double end, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    void SetDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                        double start, double end, UINT layer, UINT color, UINT penType, UINT penWidth,
                        int select);
    void SetDEllipseArc(const CDEllipseArc& other) { Copy(other); }
    void SetDEllipseArcEmpty();

    // --- Queries ---
    int GetDirection() const { return m_direction; }
    double StartAngle() const { return m_start; }
    double EndAngle() const { return m_end; }
    CDPoint StartPt() const { return PtEllipse(m_start); }
    CDPoint EndPt() const { return PtEllipse(m_end); }
    double StartPtX() const { return StartPt().X(); }
    double StartPtY() const { return StartPt().Y(); }
    double EndPtX() const { return EndPt().X(); }
    double EndPtY() const { return EndPt().Y(); }
    BOOL IsEllipseArcEmpty() const;

    // --- Changing one angle (line elements rebuilt, rectangle kept; FALSE when empty) ---
    BOOL ChangeStartAngle(double angle);
    BOOL ChangeEndAngle(double angle);

    // --- Tests and constructions (FALSE, output untouched, when empty) ---
    // On the ellipse (in it) and on the arc's side of the chord.
    BOOL PtOnEllipseArc(const CDPoint& point) const;
    BOOL PtInEllipseArc(const CDPoint& point) const;
    // The whole ellipse of the arc.
    BOOL CopyEllipseArcToEllipse(CDEllipse& ellipse) const;
    // The circular arc about the centre with the smaller (larger) radius.
    BOOL InscribedArc(CDArc& arc) const;
    BOOL CircumscribedArc(CDArc& arc) const;
    // This arc with rotation 0 (no empty test).
    void HorizontalEllipseArc(CDEllipseArc& out) const;
    // Radius X made the larger, then direction 0 (start and end exchanged
    // for a clockwise arc); derived data is not rebuilt.
    void NormalizeEllipseArc();

    // --- Moving ---
    CDEllipseArc& operator+=(const CDSize& d);
    CDEllipseArc& operator-=(const CDSize& d);
    CDEllipseArc operator+(const CDSize& d) const;
    CDEllipseArc operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CDEllipse::Copy;
    using CDEllipse::Equals;
    void Copy(const CDEllipseArc& other);
    BOOL Equals(const CDEllipseArc& other) const;
    bool operator==(const CDEllipseArc& other) const { return Equals(other) != 0; }
    bool operator!=(const CDEllipseArc& other) const { return !Equals(other); }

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

private:
    // The points of the line elements in order, each handed to add() as a
    // function that makes it (so that counting makes none); nothing when
    // the start and end angles are the same.
    template <class Add>
    void WalkArcPoints(Add& add) const;
    // The arc's line elements and, unless it is empty, its rectangle.
    void RebuildArc();
    // The angular range the extent and the picking walk (radians, the upper
    // limit raised by a turn when needed); FALSE when the angles give no range.
    bool SampleRange(double& fromRad, double& limitRad) const;
    BOOL CircularArc(double radius, CDArc& arc) const;
    // An angle as the approximation reads it: not finite becomes 0, outside
    // 0..360 taken modulo 360.
    static double AngleInTurn(double angle);

    int m_direction = 0;
    double m_start = 0.0;
    double m_end = 0.0;
};
