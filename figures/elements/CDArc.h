#pragma once
// The circular-arc element: a circle with a start angle in [0, 360), a
// sweep angle in [0, 360] (degrees) and a direction flag (0 counter-
// clockwise, 1 clockwise from the start). Points, line elements, drawing and
// transforms read every arc as running counter-clockwise from the start;
// the point tests and the extent read a clockwise arc as the normalised one
// (start − sweep, counter-clockwise). Record: the circle record, the flag,
// start and sweep (100 bytes); angles outside their ranges load as 0.

#include "figures/elements/CDCircle.h"

class CDArc : public CDCircle {
    VRD_DECLARE_SERIAL(CDArc)
public:
    // Assignment copies every field unchanged, so a map may load an
    // archived element where it is stored.
    using ArchiveLoadsInPlace = CDArc;

    CDArc() = default;
    CDArc(double x, double y, double radius, int direction, double start, double sweep);
    CDArc(const CDPoint& centre, double radius, int direction, double start, double sweep);
    CDArc(double x, double y, double radius, int direction, double start, double sweep, UINT layer, UINT color,
          UINT penType, UINT penWidth, int select);
    CDArc(const CDPoint& centre, double radius, int direction, double start, double sweep, UINT layer,
          UINT color, UINT penType, UINT penWidth, int select);
    CDArc(const CDArc& other);
    CDArc& operator=(const CDArc& other);

    // --- Setting (values stored as given, not normalised) ---
    void SetDArc(double x, double y, double radius, int direction, double start, double sweep);
    void SetDArc(const CDPoint& centre, double radius, int direction, double start, double sweep);
    void SetDArc(double x, double y, double radius, int direction, double start, double sweep, UINT layer,
                 UINT color, UINT penType, UINT penWidth, int select);
    void SetDArc(const CDPoint& centre, double radius, int direction, double start, double sweep, UINT layer,
                 UINT color, UINT penType, UINT penWidth, int select);
    void SetDArc(const CDArc& other) { Copy(other); }
    void SetDArcEmpty();

    // --- Queries ---
    int GetDirection() const { return m_direction; }
    double StartAngle() const { return m_start; }
    double SweepAngle() const { return m_sweep; }
    double EndAngle() const;
    double MiddleAngle() const;
    CDPoint StartPt() const { return PtCircumference(m_start); }
    CDPoint EndPt() const { return PtCircumference(m_start + m_sweep); }
    CDPoint MiddlePt() const { return PtCircumference(m_start + m_sweep / 2.0); }
    double StartPtX() const { return StartPt().X(); }
    double StartPtY() const { return StartPt().Y(); }
    double EndPtX() const { return EndPt().X(); }
    double EndPtY() const { return EndPt().Y(); }
    double MiddlePtX() const { return MiddlePt().X(); }
    double MiddlePtY() const { return MiddlePt().Y(); }
    // Radius or sweep zero within the tolerance.
    BOOL IsArcEmpty() const;
    // On the arc; in the circular segment bounded by the arc and its chord.
    BOOL PtOnArc(const CDPoint& q) const;
    BOOL PtInArc(const CDPoint& q) const;
    BOOL CopyArcToCircle(CDCircle& circle) const;

    // --- Changing one value (line elements rebuilt, rectangle kept) ---
    BOOL ChangeStartAngle(double angle);
    BOOL ChangeSweepAngle(double angle);
    // A clockwise arc becomes the same arc described counter-clockwise;
    // derived data is not rebuilt. FALSE for a counter-clockwise arc.
    BOOL NormalizeArc();

    // --- Moving ---
    CDArc& operator+=(const CDSize& d);
    CDArc& operator-=(const CDSize& d);
    CDArc operator+(const CDSize& d) const;
    CDArc operator-(const CDSize& d) const;

    // --- Approximation ---
    BOOL GetCircumferencePoint(double step, CDPointArray* points) const override;
    // The arc closed by its chord (an arc of 2 points stays open).
    BOOL GetCircumferenceLine(double step, CDCline& polyline) const override;

    // --- Typed copy and comparison ---
    using CDCircle::Copy;
    using CDCircle::Equals;
    void Copy(const CDArc& other);
    BOOL Equals(const CDArc& other) const;
    bool operator==(const CDArc& other) const { return Equals(other) != 0; }
    bool operator!=(const CDArc& other) const { return !Equals(other); }

    // --- Overrides ---
    void InitializeLineElements() override;
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    bool WriteLineElements(CDPointArray& points) const override;
    qsizetype LineElementsToWrite() const override;
    void WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const override;
    void SetCircumRect() override;

private:
    // Line elements and, unless the arc is empty, the rectangle.
    void RebuildArc();
    // The counter-clockwise reading of this arc (itself when flag 0).
    CDArc Normalized() const;
    // Brings an angle into [0, 360) by whole turns.
    static double BringIntoTurn(double angle);

    int m_direction = 0;
    double m_start = 0.0;
    double m_sweep = 0.0;
};
