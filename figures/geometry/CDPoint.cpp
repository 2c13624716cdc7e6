/*
 * Implements the point operations that need the full size, rectangle or archive types, which the
 * header only declares. In-place changes go through Offset, the other operators build new values,
 * and a point minus a point gives a size. Equality works within the tolerance, so it is not
 * transitive and does not suit hashing or strict ordering.
 */
#include "figures/geometry/CDPoint.h"

#include "figures/geometry/CDRect.h"
#include "figures/geometry/CDSize.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

#include <cmath>

void CDPoint::Offset(const CDPoint& p) { Offset(p.m_x, p.m_y); }
void CDPoint::Offset(const CDSize& s) { Offset(s.CX(), s.CY()); }

CDPoint& CDPoint::operator+=(const CDPoint& p)
{
    Offset(p.m_x, p.m_y);
    return *this;
}

CDPoint& CDPoint::operator+=(const CDSize& s)
{
    Offset(s.CX(), s.CY());
    return *this;
}

CDPoint& CDPoint::operator-=(const CDPoint& p)
{
    Offset(-p.m_x, -p.m_y);
    return *this;
}

CDPoint& CDPoint::operator-=(const CDSize& s)
{
    Offset(-s.CX(), -s.CY());
    return *this;
}

CDPoint CDPoint::operator+(const CDSize& s) const { return CDPoint(m_x + s.CX(), m_y + s.CY()); }
CDPoint CDPoint::operator-(const CDSize& s) const { return CDPoint(m_x - s.CX(), m_y - s.CY()); }
CDSize CDPoint::operator-(const CDPoint& p) const { return CDSize(m_x - p.m_x, m_y - p.m_y); }

CDRect CDPoint::operator+(const CDRect& r) const
{
    return CDRect(r.Left() + m_x, r.Top() + m_y, r.Right() + m_x, r.Bottom() + m_y);
}

// The rectangle is moved back by this point; it is not subtracted from the point. Point (1, 1)
// minus rectangle (5, 5, 9, 9) gives (4, 4, 8, 8).
CDRect CDPoint::operator-(const CDRect& r) const
{
    return CDRect(r.Left() - m_x, r.Top() - m_y, r.Right() - m_x, r.Bottom() - m_y);
}

BOOL CDPoint::Equals(const CDPoint& other) const
{
    if (this == &other) {
        return TRUE;
    }
    return Geo::IsEqual(m_x, other.m_x) && Geo::IsEqual(m_y, other.m_y) ? TRUE : FALSE;
}

void CDPoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_x << m_y;
        return;
    }
    ar >> m_x >> m_y;
    // A damaged record must not carry NaN or infinity into the geometry.
    if (!std::isfinite(m_x)) {
        m_x = 0.0;
    }
    // Each coordinate is checked on its own, so a good y survives a bad x.
    if (!std::isfinite(m_y)) {
        m_y = 0.0;
    }
}
