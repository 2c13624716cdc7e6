/*
 * Implements the size as a pair of signed numbers that also serves as a displacement. Adding it to
 * a point or rectangle gives that point or rectangle moved, and nothing here forces either extent
 * to be positive.
 */
#include "figures/geometry/CDSize.h"

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDSize, CObject, 1)

CDSize& CDSize::operator=(const CDSize& other)
{
    if (this != &other) {
        m_cx = other.m_cx;
        m_cy = other.m_cy;
    }
    return *this;
}

CDSize& CDSize::operator+=(const CDSize& s)
{
    m_cx += s.m_cx;
    m_cy += s.m_cy;
    return *this;
}

CDSize& CDSize::operator-=(const CDSize& s)
{
    m_cx -= s.m_cx;
    m_cy -= s.m_cy;
    return *this;
}

CDPoint CDSize::operator+(const CDPoint& p) const { return CDPoint(m_cx + p.X(), m_cy + p.Y()); }
CDPoint CDSize::operator-(const CDPoint& p) const { return CDPoint(m_cx - p.X(), m_cy - p.Y()); }

CDRect CDSize::operator+(const CDRect& r) const
{
    return CDRect(r.Left() + m_cx, r.Top() + m_cy, r.Right() + m_cx, r.Bottom() + m_cy);
}

// The rectangle is moved back by this size: size (1, 1) minus rectangle (5, 5, 9, 9) gives (4, 4,
// 8, 8).
CDRect CDSize::operator-(const CDRect& r) const
{
    return CDRect(r.Left() - m_cx, r.Top() - m_cy, r.Right() - m_cx, r.Bottom() - m_cy);
}

BOOL CDSize::Equals(const CDSize& other) const
{
    if (this == &other) {
        return TRUE;
    }
    // Width and height are compared separately, each within the tolerance.
    return Geo::IsEqual(m_cx, other.m_cx) && Geo::IsEqual(m_cy, other.m_cy) ? TRUE : FALSE;
}

void CDSize::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_cx << m_cy;
    } else {
        ar >> m_cx >> m_cy;
    }
}
