/*
 * Extends the planar size with a third component and mirrors the arithmetic of CTriDPoint, for
 * which it serves as the displacement. Results among sizes stay sizes, while the two operators
 * that take a point return a point. Components are signed, since negation and subtraction apply no
 * lower limit.
 */
#pragma once
// A three-dimensional extent, used only by the DXF exchange. Record: the
// CDSize record, then cz.

#include "figures/geometry/CDSize.h"

class CTriDPoint;

class CTriDSize : public CDSize {
    // Pairs with VRD_IMPLEMENT_SERIAL in the source file, which names the same class and its base
    // CDSize; change them together.
    VRD_DECLARE_SERIAL(CTriDSize)
public:
    CTriDSize() = default;
    CTriDSize(double cx, double cy, double cz) : CDSize(cx, cy), m_cz(cz) {}
    CTriDSize(const CTriDSize& other) : CDSize(other), m_cz(other.m_cz) {}
    CTriDSize& operator=(const CTriDSize& other);

    void SetTriDSize(double cx, double cy, double cz) { SetDSize(cx, cy); m_cz = cz; }
    void SetCZ(double cz) { m_cz = cz; }
    double CZ() const { return m_cz; }

    void TriOffset(double dx, double dy, double dz) { m_cx += dx; m_cy += dy; m_cz += dz; }
    CTriDSize& operator+=(const CTriDSize& s) { TriOffset(s.m_cx, s.m_cy, s.m_cz); return *this; }
    CTriDSize& operator-=(const CTriDSize& s) { TriOffset(-s.m_cx, -s.m_cy, -s.m_cz); return *this; }
    CTriDSize operator+(const CTriDSize& s) const { return CTriDSize(m_cx + s.m_cx, m_cy + s.m_cy, m_cz + s.m_cz); }
    CTriDSize operator-(const CTriDSize& s) const { return CTriDSize(m_cx - s.m_cx, m_cy - s.m_cy, m_cz - s.m_cz); }
    CTriDSize operator-() const { return CTriDSize(-m_cx, -m_cy, -m_cz); }
    CTriDPoint operator+(const CTriDPoint& p) const;
    CTriDPoint operator-(const CTriDPoint& p) const;

    using CDSize::Equals;
    virtual BOOL Equals(const CTriDSize& other) const;
    bool operator==(const CTriDSize& other) const { return Equals(other) != 0; }
    bool operator!=(const CTriDSize& other) const { return !Equals(other); }

    // As an override, this also runs for a call through a CDSize reference, so cz is not lost from
    // the record.
    void Serialize(CArchive& ar) override;

protected:
    double m_cz = 0.0;
};
