/*
 * Extends the planar point with z and keeps x and y in the base, so code that takes a CDPoint
 * still works on it. The in-place operators reduce to one TriOffset on three doubles, and the
 * binary ones return new points. The difference of two points is a CTriDSize, which can be added
 * back to reach the first point.
 */
#pragma once
// A three-dimensional point, used only by the DXF exchange. The inherited
// two-dimensional operations ignore z; the typed Equals and operator==
// compare z too. Record: the CDPoint record, then z (loaded as stored).

#include "figures/geometry/CDPoint.h"

class CTriDSize;

class CTriDPoint : public CDPoint {
public:
    CTriDPoint() = default;
    CTriDPoint(double x, double y, double z) : CDPoint(x, y), m_z(z) {}
    CTriDPoint(const CTriDPoint& other) : CDPoint(other), m_z(other.m_z) {}
    CTriDPoint& operator=(const CTriDPoint& other);

    void SetTriDPoint(double x, double y, double z) { SetDPoint(x, y); m_z = z; }
    void SetZ(double z) { m_z = z; }
    double Z() const { return m_z; }

    void TriOffset(double dx, double dy, double dz) { m_x += dx; m_y += dy; m_z += dz; }
    // The coordinates are passed on by value, so adding a point to itself works: (1, 2, 3) becomes
    // (2, 4, 6).
    void TriOffset(const CTriDPoint& p) { TriOffset(p.m_x, p.m_y, p.m_z); }
    void TriOffset(const CTriDSize& s);
    CTriDPoint& operator+=(const CTriDPoint& p) { TriOffset(p); return *this; }
    CTriDPoint& operator+=(const CTriDSize& s);
    CTriDPoint& operator-=(const CTriDPoint& p) { TriOffset(-p.m_x, -p.m_y, -p.m_z); return *this; }
    CTriDPoint& operator-=(const CTriDSize& s);

    CTriDPoint operator+(const CTriDPoint& p) const { return CTriDPoint(m_x + p.m_x, m_y + p.m_y, m_z + p.m_z); }
    CTriDPoint operator+(const CTriDSize& s) const;
    CTriDPoint operator-(const CTriDSize& s) const;
    CTriDSize operator-(const CTriDPoint& p) const;
    CTriDPoint operator-() const { return CTriDPoint(-m_x, -m_y, -m_z); }

    using CDPoint::Equals;
    // Without the using declaration above, this overload would hide the Equals inherited from
    // CDPoint.
    BOOL Equals(const CTriDPoint& other) const;
    bool operator==(const CTriDPoint& other) const { return Equals(other) != 0; }
    bool operator!=(const CTriDPoint& other) const { return !Equals(other); }

    void Serialize(CArchive& ar);

protected:
    double m_z = 0.0;
};
