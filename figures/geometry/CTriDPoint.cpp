/*
 * Completes the arithmetic between points and sizes, which the header can only declare because
 * CTriDSize is incomplete there. The in-place operators funnel into the three-double TriOffset,
 * while the others build a new value and leave both operands alone. Subtracting a size gives a
 * point; subtracting a point gives a size.
 */
#include "figures/geometry/CTriDPoint.h"

#include "figures/geometry/CTriDSize.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

CTriDPoint& CTriDPoint::operator=(const CTriDPoint& other)
{
    if (this != &other) {
        SetTriDPoint(other.m_x, other.m_y, other.m_z);
    }
    return *this;
}

void CTriDPoint::TriOffset(const CTriDSize& s) { TriOffset(s.CX(), s.CY(), s.CZ()); }

CTriDPoint& CTriDPoint::operator+=(const CTriDSize& s)
{
    TriOffset(s);
    return *this;
}

CTriDPoint& CTriDPoint::operator-=(const CTriDSize& s)
{
    TriOffset(-s.CX(), -s.CY(), -s.CZ());
    return *this;
}

CTriDPoint CTriDPoint::operator+(const CTriDSize& s) const
{
    return CTriDPoint(m_x + s.CX(), m_y + s.CY(), m_z + s.CZ());
}

CTriDPoint CTriDPoint::operator-(const CTriDSize& s) const
{
    return CTriDPoint(m_x - s.CX(), m_y - s.CY(), m_z - s.CZ());
}

CTriDSize CTriDPoint::operator-(const CTriDPoint& p) const
{
    return CTriDSize(m_x - p.m_x, m_y - p.m_y, m_z - p.m_z);
}

BOOL CTriDPoint::Equals(const CTriDPoint& other) const
{
    if (this == &other) {
        return TRUE;
    }
    // The test is per axis, so equality does not carry over: z values 0, 0.00006 and 0.00012 are
    // equal neighbour to neighbour, yet the outer two differ.
    return Geo::IsEqual(m_z, other.m_z) && Geo::IsEqual(m_x, other.m_x) && Geo::IsEqual(m_y, other.m_y)
               ? TRUE
               : FALSE;
}

void CTriDPoint::Serialize(CArchive& ar)
{
    CDPoint::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_z;
    } else {
        ar >> m_z;
    }
}
