/*
 * Supplies the parts of the size class that need the full point type, the tolerance or the
 * archive. Combining a size with a point in either operator gives a point, and the archive record
 * is extended after the base part in both directions.
 */
#include "figures/geometry/CTriDSize.h"

#include "figures/geometry/CTriDPoint.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CTriDSize, CDSize, 1)

CTriDSize& CTriDSize::operator=(const CTriDSize& other)
{
    if (this != &other) {
        SetTriDSize(other.m_cx, other.m_cy, other.m_cz);
    }
    return *this;
}

CTriDPoint CTriDSize::operator+(const CTriDPoint& p) const
{
    return CTriDPoint(m_cx + p.X(), m_cy + p.Y(), m_cz + p.Z());
}

CTriDPoint CTriDSize::operator-(const CTriDPoint& p) const
{
    // The point is taken from the size, not the reverse: size (5, 5, 5) minus point (1, 2, 3) is
    // the point (4, 3, 2).
    return CTriDPoint(m_cx - p.X(), m_cy - p.Y(), m_cz - p.Z());
}

BOOL CTriDSize::Equals(const CTriDSize& other) const
{
    if (this == &other) {
        return TRUE;
    }
    return Geo::IsEqual(m_cz, other.m_cz) && Geo::IsEqual(m_cx, other.m_cx) && Geo::IsEqual(m_cy, other.m_cy)
               ? TRUE
               : FALSE;
}

void CTriDSize::Serialize(CArchive& ar)
{
    CDSize::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_cz;
    } else {
        ar >> m_cz;
    }
}
