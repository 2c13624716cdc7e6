#pragma once
// The polyline element: points in drawing order, drawn as the chain of
// segments between them. A polyline of at least 4 points whose last point
// equals its first is closed and serves as the system's polygon. The point
// count always equals the size of the point array (a record in which they
// disagree is repaired on load), and the line elements are a copy of the
// points. Record: the base record, the point count, the array count and
// one 16-byte point record per point.

#include "figures/elements/CDSline.h"

using CDSlineArray = CArray<CDSline, const CDSline&>;

class CDCline : public CFigureData {
    VRD_DECLARE_SERIAL(CDCline)
public:
    // Assignment copies every field unchanged, so a map may load an
    // archived element where it is stored.
    using ArchiveLoadsInPlace = CDCline;

    CDCline() = default;
    // Takes the points with consecutive duplicates dropped (each compared
    // with its predecessor in the array).
    explicit CDCline(const CDPointArray& points);
    CDCline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    CDCline(const CDCline& other);
    CDCline& operator=(const CDCline& other);

    // --- Setting (the array forms empty the polyline and its codes first) ---
    void SetDCline(const CDPointArray& points);
    void SetDCline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    void SetDCline(const CDCline& other) { Copy(other); }
    void SetDClineEmpty();

    // --- Queries ---
    int GetNumber() const { return m_number; }
    CDPoint StartPt() const;
    CDPoint EndPt() const;
    BOOL LinePts(CDPointArray& out) const;
    const CDPointArray& Points() const { return m_points; }
    BOOL IsClineEmpty() const;
    // 1 open, 0 closed.
    int OpenClose() const;
    double TotalLength() const;
    double AreaCloseCline() const;
    BOOL CenterPt(CDPoint& centre) const;
    // One line per segment, degenerate ones included, with this polyline's codes.
    BOOL ElementSlines(CDSlineArray& lines) const;
    // The polyline crosses or touches itself (first and last segment never compared).
    BOOL IsClineCross() const;
    // The segment nearest to q: its index and the segment as a line.
    BOOL PtNearLine(const CDPoint& q, int& index, CDSline& line) const;
    BOOL PtOnCline(const CDPoint& q) const;
    // Inside or on a closed polyline that does not cross itself.
    BOOL PtInCloseCline(const CDPoint& q) const;

    // --- Editing ---
    // Points replaced as given (duplicates kept); the rectangle stays.
    BOOL ChangeLinePts(const CDPointArray& points);
    // Appends q unless it equals the last point; the index of the last point.
    int AddPoint(const CDPoint& q);
    void DelEndPoint();
    // Joins a line or polyline at a shared end point (the start preferred).
    BOOL AddSline(const CDSline& line);
    BOOL AddCline(const CDCline& other);
    // Chains a list of connected lines onto the polyline.
    BOOL ChangeSlines(const CDSlineArray& lines);
    BOOL OpenClineToClose();
    // Orients a closed, not self-crossing polyline counter-clockwise.
    BOOL NormalizeCloseCline();

    // --- Moving ---
    CDCline& operator+=(const CDSize& d);
    CDCline& operator-=(const CDSize& d);
    CDCline operator+(const CDSize& d) const;
    CDCline operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CDCline& other);
    BOOL Equals(const CDCline& other) const;
    bool operator==(const CDCline& other) const { return Equals(other) != 0; }
    bool operator!=(const CDCline& other) const { return !Equals(other); }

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
    void TakePoints(const CDPointArray& points);
    // Point count follows the array, line elements rebuilt, rectangle
    // recomputed unless the polyline is empty.
    void PointsChanged();
    void MovePoints(double dx, double dy);
    void ScaleRect(const CDPoint& base, double ratioX, double ratioY);

    int m_number = 0;
    CDPointArray m_points;
};
