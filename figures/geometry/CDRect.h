#pragma once
// An axis-parallel rectangle of doubles. The edges are not kept in order:
// after NormalizeDRect left <= right and top <= bottom hold within the
// tolerance (top is the edge with the smaller Y). Record: left, top, right,
// bottom as doubles, loaded as stored. A plain value like CDPoint: every
// element holds its circumscribed rectangle.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDSize.h"

class CDRect {
public:
    CDRect() = default;
    CDRect(double left, double top, double right, double bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}
    CDRect(const CDPoint& p, const CDSize& s)
        : m_left(p.X()), m_top(p.Y()), m_right(p.X() + s.CX()), m_bottom(p.Y() + s.CY()) {}
    CDRect(const CDPoint& p1, const CDPoint& p2)
        : m_left(p1.X()), m_top(p1.Y()), m_right(p2.X()), m_bottom(p2.Y()) {}
    CDRect(const CDRect& r) = default;
    CDRect& operator=(const CDRect& r);

    // --- Edges ---
    void SetDRect(double left, double top, double right, double bottom);
    void SetDRect(const CDPoint& p1, const CDPoint& p2) { SetDRect(p1.X(), p1.Y(), p2.X(), p2.Y()); }
    void SetLeft(double v) { m_left = v; }
    void SetTop(double v) { m_top = v; }
    void SetRight(double v) { m_right = v; }
    void SetBottom(double v) { m_bottom = v; }
    void SetTopLeft(const CDPoint& p) { m_left = p.X(); m_top = p.Y(); }
    void SetBottomRight(const CDPoint& p) { m_right = p.X(); m_bottom = p.Y(); }
    void SetDRectEmpty() { SetDRect(0.0, 0.0, 0.0, 0.0); }
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Right() const { return m_right; }
    double Bottom() const { return m_bottom; }
    double Width() const { return m_right - m_left; }
    double Height() const { return m_bottom - m_top; }
    CDSize Size() const { return CDSize(Width(), Height()); }
    CDPoint TopLeft() const { return CDPoint(m_left, m_top); }
    CDPoint BottomRight() const { return CDPoint(m_right, m_bottom); }
    CDPoint CenterPoint() const { return CDPoint((m_left + m_right) * 0.5, (m_top + m_bottom) * 0.5); }

    // --- Tests ---
    // Width or height below the tolerance (or negative).
    BOOL IsDRectEmpty() const;
    // All four edges zero within the tolerance.
    BOOL IsDRectNull() const;
    // Inside or on the border; the tolerance applies to the edge products.
    BOOL PtInDRect(const CDPoint& p) const;
    BOOL Equals(const CDRect& other) const;
    bool operator==(const CDRect& other) const { return Equals(other) != 0; }
    bool operator!=(const CDRect& other) const { return !Equals(other); }

    // --- Growing and moving ---
    void InflateDRect(double dx, double dy) { InflateDRect(dx, dy, dx, dy); }
    void InflateDRect(const CDSize& s) { InflateDRect(s.CX(), s.CY()); }
    void InflateDRect(const CDRect& r) { InflateDRect(r.m_left, r.m_top, r.m_right, r.m_bottom); }
    void InflateDRect(double l, double t, double r, double b);
    void DeflateDRect(double dx, double dy) { InflateDRect(-dx, -dy, -dx, -dy); }
    void DeflateDRect(const CDSize& s) { DeflateDRect(s.CX(), s.CY()); }
    void DeflateDRect(const CDRect& r) { InflateDRect(-r.m_left, -r.m_top, -r.m_right, -r.m_bottom); }
    void DeflateDRect(double l, double t, double r, double b) { InflateDRect(-l, -t, -r, -b); }
    void OffsetDRect(double dx, double dy);
    void OffsetDRect(const CDPoint& p) { OffsetDRect(p.X(), p.Y()); }
    void OffsetDRect(const CDSize& s) { OffsetDRect(s.CX(), s.CY()); }
    CDRect& operator+=(const CDPoint& p) { OffsetDRect(p.X(), p.Y()); return *this; }
    CDRect& operator+=(const CDSize& s) { OffsetDRect(s.CX(), s.CY()); return *this; }
    CDRect& operator-=(const CDPoint& p) { OffsetDRect(-p.X(), -p.Y()); return *this; }
    CDRect& operator-=(const CDSize& s) { OffsetDRect(-s.CX(), -s.CY()); return *this; }
    // Edge-wise sum and difference (not an inflation).
    CDRect& operator+=(const CDRect& r);
    CDRect& operator-=(const CDRect& r);
    CDRect operator+(const CDPoint& p) const;
    CDRect operator+(const CDSize& s) const;
    CDRect operator-(const CDPoint& p) const;
    CDRect operator-(const CDSize& s) const;
    CDRect operator+(const CDRect& r) const;
    CDRect operator-(const CDRect& r) const;

    // Orders the edges that differ by at least the tolerance.
    void NormalizeDRect();
    // This becomes the union of a and b (an empty operand is ignored); 0 when
    // both are empty (this unchanged) or the union is empty.
    BOOL UnionDRect(const CDRect& a, const CDRect& b);

    void Serialize(CArchive& ar);

protected:
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
};
