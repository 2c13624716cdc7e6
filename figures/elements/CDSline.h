#pragma once
// The straight line segment element: a start and an end point in drawing
// millimetres. Its line elements are exactly [start, end]; a line whose
// ends are equal within the tolerance is empty and keeps its previous
// circumscribed rectangle. Record: the base record, then start and end
// (88 bytes).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

#include <array>

class CDCline;

class CDSline : public CFigureData {
    VRD_DECLARE_SERIAL(CDSline)
public:
    // Assignment copies every field unchanged, so a map may load an
    // archived element where it is stored.
    using ArchiveLoadsInPlace = CDSline;

    CDSline() = default;
    CDSline(double startX, double startY, double endX, double endY);
    CDSline(const CDPoint& start, const CDPoint& end);
    CDSline(double startX, double startY, double endX, double endY, UINT layer, UINT color, UINT penType,
            UINT penWidth, int select);
    CDSline(const CDPoint& start, const CDPoint& end, UINT layer, UINT color, UINT penType, UINT penWidth,
            int select);
    CDSline(const CDSline& other);
    CDSline& operator=(const CDSline& other);

    // --- Setting ---
    void SetDSline(double startX, double startY, double endX, double endY);
    void SetDSline(const CDPoint& start, const CDPoint& end);
    void SetDSline(double startX, double startY, double endX, double endY, UINT layer, UINT color, UINT penType,
                   UINT penWidth, int select);
    void SetDSline(const CDPoint& start, const CDPoint& end, UINT layer, UINT color, UINT penType, UINT penWidth,
                   int select);
    void SetDSline(const CDSline& other) { Copy(other); }
    // Both points (0, 0), codes 1, not selected, no derived data, rectangle 0.
    void SetDSlineEmpty();

    // --- Queries ---
    CDPoint StartPt() const { return m_start; }
    CDPoint EndPt() const { return m_end; }
    double StartPtX() const { return m_start.X(); }
    double StartPtY() const { return m_start.Y(); }
    double EndPtX() const { return m_end.X(); }
    double EndPtY() const { return m_end.Y(); }
    CDPoint MiddlePt() const { return PtProportSline(0.5); }
    double MiddlePtX() const { return MiddlePt().X(); }
    double MiddlePtY() const { return MiddlePt().Y(); }
    double Length() const;
    BOOL IsSlineEmpty() const { return m_start == m_end ? TRUE : FALSE; }
    CDPoint PtProportSline(double ratio) const;
    BOOL PtOnLine(const CDPoint& point) const;

    // --- Editing ---
    // Replaces the start (end) unless the point equals one of the ends;
    // returns the old start (end).
    CDPoint MoveStartPt(const CDPoint& point);
    CDPoint MoveEndPt(const CDPoint& point);
    // Puts the end with the smaller x (then smaller y) first; TRUE when it
    // swapped. Derived data and rectangle are left as they are.
    BOOL NormalizeSline();

    // --- Moving ---
    CDSline& operator+=(const CDSize& d);
    CDSline& operator-=(const CDSize& d);
    CDSline operator+(const CDSize& d) const;
    CDSline operator-(const CDSize& d) const;

    // --- Conversion into a polyline ---
    // [start, end], or no points for an empty line.
    CDCline ConvertCline() const;
    // The two lines joined at a shared end into three points; no points
    // when they share none.
    CDCline ConvertCline(const CDSline& other) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CDSline& other);
    // Starts equal and ends equal (not crosswise), base parts equal.
    BOOL Equals(const CDSline& other) const;
    bool operator==(const CDSline& other) const { return Equals(other) != 0; }
    bool operator!=(const CDSline& other) const { return !Equals(other); }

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
    // Line elements and, unless the ends are equal, the rectangle.
    void Rebuild();

    CDPoint m_start;
    CDPoint m_end;
};

// The four sides of a rectangle as lines in normal order (top, right,
// bottom, left), for the rectangle-crossing tests of the curve elements.
std::array<CDSline, 4> RectangleSides(const CDRect& rect);
