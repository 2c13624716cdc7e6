#pragma once
// A point in drawing millimetres (Y up), compared within the library
// tolerance. Record: x, y as doubles; a coordinate that loads as not finite
// becomes 0, so a damaged file cannot carry NaN into the geometry.
// A plain value of two doubles, no object of the archive's class registry:
// every element holds points, and a table pointer in each cost a drawing of
// a million elements about 20 MiB.

#include "platform/WinTypes.h"

class CArchive;
class CDSize;
class CDRect;

class CDPoint {
public:
    CDPoint() = default;
    CDPoint(double x, double y) : m_x(x), m_y(y) {}
    CDPoint(const CDPoint& other) = default;
    // Inline: curves and polylines copy every point of theirs at each paint.
    CDPoint& operator=(const CDPoint& other)
    {
        m_x = other.m_x;
        m_y = other.m_y;
        return *this;
    }

    // --- Access ---
    void SetDPoint(double x, double y) { m_x = x; m_y = y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    double X() const { return m_x; }
    double Y() const { return m_y; }

    // --- Moving in place ---
    void Offset(double dx, double dy) { m_x += dx; m_y += dy; }
    void Offset(const CDPoint& p);
    void Offset(const CDSize& s);
    CDPoint& operator+=(const CDPoint& p);
    CDPoint& operator+=(const CDSize& s);
    CDPoint& operator-=(const CDPoint& p);
    CDPoint& operator-=(const CDSize& s);

    // --- New values ---
    CDPoint operator+(const CDPoint& p) const { return CDPoint(m_x + p.m_x, m_y + p.m_y); }
    CDPoint operator+(const CDSize& s) const;
    CDPoint operator-(const CDSize& s) const;
    CDSize operator-(const CDPoint& p) const;
    CDPoint operator-() const { return CDPoint(-m_x, -m_y); }
    CDRect operator+(const CDRect& r) const;
    CDRect operator-(const CDRect& r) const;

    // --- Comparison within the tolerance ---
    BOOL Equals(const CDPoint& other) const;
    bool operator==(const CDPoint& other) const { return Equals(other) != 0; }
    bool operator!=(const CDPoint& other) const { return !Equals(other); }

    void Serialize(CArchive& ar);

protected:
    double m_x = 0.0;
    double m_y = 0.0;
};
