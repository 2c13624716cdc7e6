/*
 * Declares a small value type that links points and rectangles: subtracting two points yields it,
 * and adding it to either one moves that one. Unlike the plain point, it derives from the
 * archive's object base, so it can be stored as an object of its own.
 */
#pragma once
// An extent or displacement in drawing millimetres (or any unit), compared
// within the library tolerance. Record: cx, cy as doubles, loaded as stored.

#include "platform/CObject.h"

class CArchive;
class CDPoint;
class CDRect;

class CDSize : public CObject {
    VRD_DECLARE_SERIAL(CDSize)
public:
    CDSize() = default;
    CDSize(double cx, double cy) : m_cx(cx), m_cy(cy) {}
    // Starts a new base object and copies only the two extents.
    CDSize(const CDSize& other) : CObject(), m_cx(other.m_cx), m_cy(other.m_cy) {}
    CDSize& operator=(const CDSize& other);

    // --- Access ---
    void SetDSize(double cx, double cy) { m_cx = cx; m_cy = cy; }
    void SetCX(double cx) { m_cx = cx; }
    void SetCY(double cy) { m_cy = cy; }
    double CX() const { return m_cx; }
    double CY() const { return m_cy; }

    // --- Arithmetic ---
    CDSize& operator+=(const CDSize& s);
    CDSize& operator-=(const CDSize& s);
    CDSize operator+(const CDSize& s) const { return CDSize(m_cx + s.m_cx, m_cy + s.m_cy); }
    CDSize operator-(const CDSize& s) const { return CDSize(m_cx - s.m_cx, m_cy - s.m_cy); }
    CDSize operator-() const { return CDSize(-m_cx, -m_cy); }
    CDPoint operator+(const CDPoint& p) const;
    // Gives this size minus the point, coordinate by coordinate, whereas the rectangle form below
    // moves the rectangle back.
    CDPoint operator-(const CDPoint& p) const;
    CDRect operator+(const CDRect& r) const;
    CDRect operator-(const CDRect& r) const;

    // --- Comparison within the tolerance ---
    virtual BOOL Equals(const CDSize& other) const;
    // Goes through the virtual Equals, so an override also changes both operators.
    bool operator==(const CDSize& other) const { return Equals(other) != 0; }
    bool operator!=(const CDSize& other) const { return !Equals(other); }

    void Serialize(CArchive& ar) override;

protected:
    double m_cx = 0.0;
    double m_cy = 0.0;
};
