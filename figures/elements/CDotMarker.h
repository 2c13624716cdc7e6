#pragma once
// The point element: a plot point drawn as a marker from the dot-shape table
// (codes 1 to 7; 0 or above 7 is no marker), turned by a rotation angle and
// enlarged by a scale. Shapes are paper millimetres, so a marker keeps its
// printed size at every drawing scale. It has no line or draw elements and
// draws itself from its shape at each paint. Its rectangle reaches 100 mm
// from the plot point each way whatever the shape. Record: the base record,
// plot point, marker code, rotation angle, scale (92 bytes).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CDotMarker : public CFigureData {
    VRD_DECLARE_SERIAL(CDotMarker)
public:
    static constexpr UINT kLastMarkerCode = 7;

    // --- Construction (pen type, pen width and font codes always 1) ---
    CDotMarker() = default;
    CDotMarker(double x, double y, UINT code, double angle, double scale);
    CDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale);
    CDotMarker(double x, double y, UINT code, double angle, double scale, UINT layer, UINT color, int select);
    CDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale, UINT layer, UINT color, int select);
    CDotMarker(const CDotMarker& other);
    CDotMarker& operator=(const CDotMarker& other);

    // --- Setting (the forms without codes keep them) ---
    void SetDotMarker(double x, double y, UINT code, double angle, double scale);
    void SetDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale);
    void SetDotMarker(double x, double y, UINT code, double angle, double scale, UINT layer, UINT color,
                      int select);
    void SetDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale, UINT layer, UINT color,
                      int select);
    void SetDotMarker(const CDotMarker& other) { Copy(other); }
    void SetDotMarkerEmpty();

    // --- Fields ---
    CDPoint PlotPt() const { return m_plotPt; }
    UINT MarkerCode() const { return m_code; }
    double RotAngle() const { return m_angle; }
    double Scale() const { return m_scale; }
    BOOL IsDotMarkerEmpty() const;

    // --- Changing one field: each returns the old value ---
    // Recomputes the rectangle for a marker code.
    CDPoint ChangePlotPt(const CDPoint& point);
    // 1..7; the rectangle is left as it was.
    UINT ChangeMarkerCode(UINT code);
    double ChangeRotAngle(double angle);   // [0, 360)
    double ChangeScale(double scale);      // (0, 1e15)

    // --- Moving ---
    CDotMarker& operator+=(const CDSize& d);
    CDotMarker& operator-=(const CDSize& d);
    CDotMarker operator+(const CDSize& d) const;
    CDotMarker operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    virtual void Copy(const CDotMarker& other);
    virtual BOOL Equals(const CDotMarker& other) const;
    bool operator==(const CDotMarker& other) const { return Equals(other) != 0; }
    bool operator!=(const CDotMarker& other) const { return !Equals(other); }

    // --- Overrides ---
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    // Only the position scales; the marker's own scale stays.
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    // The plot point inside the rectangle.
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Draws the code's shape from the dot-shape table at the plot point with
    // a plain pen of the pen colour, and a brush of the fill colour when
    // filling or for the dot (a colour of 0 is the marker's own). Segment
    // shapes follow the rotation; circle and dot only scale their radius.
    // The layer scale and the tip-marker switch are not used.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void SetCircumRect() override;

private:
    bool HasMarkerCode() const { return m_code >= 1 && m_code <= kLastMarkerCode; }
    void SetFields(const CDPoint& plotPt, UINT code, double angle, double scale);
    // The rectangle around the plot point, for a marker code only.
    void PlotPtChanged();

    CDPoint m_plotPt;
    UINT m_code = 0;
    double m_angle = 0.0;
    double m_scale = 1.0;
};
