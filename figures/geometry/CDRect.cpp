/*
 * Implements the rectangle as four independent edges that no setter reorders. The emptiness,
 * containment and union methods read width and height with their sign, so callers normalize first
 * when corners may come in any order. Moving operators copy the rectangle and offset the copy,
 * while operators between two rectangles work edge by edge.
 */
#include "figures/geometry/CDRect.h"

#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

#include <algorithm>

CDRect& CDRect::operator=(const CDRect& r)
{
    if (this != &r) {
        SetDRect(r.m_left, r.m_top, r.m_right, r.m_bottom);
    }
    return *this;
}

void CDRect::SetDRect(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

BOOL CDRect::IsDRectEmpty() const
{
    // The signed extents make a reversed rectangle empty too: left 10 and right 0 give width -10.
    return (Width() < Geo::kTolerance || Height() < Geo::kTolerance) ? TRUE : FALSE;
}

BOOL CDRect::IsDRectNull() const
{
    return Geo::IsZero(m_left) && Geo::IsZero(m_top) && Geo::IsZero(m_right) && Geo::IsZero(m_bottom)
               ? TRUE
               : FALSE;
}

BOOL CDRect::PtInDRect(const CDPoint& p) const
{
    const double w = Width();
    const double h = Height();
    // The tolerance applies to the products, not to distances.
    auto snap = [](double v) { return Geo::IsZero(v) ? 0.0 : v; };
    // Each product tells on which side of one edge the point lies. For (0, 0, 10, 5) and point (4,
    // 5) they are 50, 30, 0 and 20, so the point on the border is in. If just one pair of edges is
    // reversed, points between the edges fail. As distances are multiplied by an extent, a larger
    // rectangle tolerates a smaller overshoot.
    const double c1 = snap(w * (p.Y() - m_top));
    const double c2 = snap(h * (m_right - p.X()));
    const double c3 = snap(w * (p.Y() - m_bottom));
    const double c4 = snap(h * (p.X() - m_left));
    return (c1 >= 0.0 && c2 >= 0.0 && c3 <= 0.0 && c4 >= 0.0) ? TRUE : FALSE;
}

BOOL CDRect::Equals(const CDRect& other) const
{
    if (this == &other) {
        return TRUE;
    }
    return Geo::IsEqual(m_left, other.m_left) && Geo::IsEqual(m_top, other.m_top) &&
                   Geo::IsEqual(m_right, other.m_right) && Geo::IsEqual(m_bottom, other.m_bottom)
               ? TRUE
               : FALSE;
}

void CDRect::InflateDRect(double l, double t, double r, double b)
{
    // Positive amounts move each edge outwards, and the Deflate methods pass negated ones.
    // Deflating (0, 0, 10, 10) by 6 crosses the edges to (6, 6, 4, 4), which counts as empty.
    m_left -= l;
    m_top -= t;
    m_right += r;
    m_bottom += b;
}

void CDRect::OffsetDRect(double dx, double dy)
{
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
}

CDRect& CDRect::operator+=(const CDRect& r)
{
    SetDRect(m_left + r.m_left, m_top + r.m_top, m_right + r.m_right, m_bottom + r.m_bottom);
    return *this;
}

CDRect& CDRect::operator-=(const CDRect& r)
{
    SetDRect(m_left - r.m_left, m_top - r.m_top, m_right - r.m_right, m_bottom - r.m_bottom);
    return *this;
}

CDRect CDRect::operator+(const CDPoint& p) const
{
    CDRect moved(*this);
    moved.OffsetDRect(p);
    return moved;
}

CDRect CDRect::operator+(const CDSize& s) const
{
    CDRect moved(*this);
    moved.OffsetDRect(s);
    return moved;
}

CDRect CDRect::operator-(const CDPoint& p) const
{
    CDRect moved(*this);
    moved.OffsetDRect(-p.X(), -p.Y());
    return moved;
}

CDRect CDRect::operator-(const CDSize& s) const
{
    CDRect moved(*this);
    moved.OffsetDRect(-s.CX(), -s.CY());
    return moved;
}

CDRect CDRect::operator+(const CDRect& r) const
{
    CDRect sum(*this);
    sum += r;
    return sum;
}

CDRect CDRect::operator-(const CDRect& r) const
{
    CDRect difference(*this);
    difference -= r;
    return difference;
}

void CDRect::NormalizeDRect()
{
    // Edges reversed by less than the tolerance stay as they are, so a width can remain slightly
    // negative afterwards.
    if (m_left - m_right >= Geo::kTolerance) {
        std::swap(m_left, m_right);
    }
    if (m_top - m_bottom >= Geo::kTolerance) {
        std::swap(m_top, m_bottom);
    }
}

BOOL CDRect::UnionDRect(const CDRect& a, const CDRect& b)
{
    const bool aEmpty = a.IsDRectEmpty();
    const bool bEmpty = b.IsDRectEmpty();
    if (aEmpty && bEmpty) {
        return FALSE;
    }
    if (aEmpty) {
        *this = b;
        return TRUE;
    }
    if (bEmpty) {
        *this = a;
        return TRUE;
    }
    // Built apart from this object because a or b may be this object, and its edges must stay
    // intact until all four results are known. (0, 0, 10, 10) and (20, 5, 30, 8) give (0, 0, 30,
    // 10).
    const CDRect united(std::min(a.m_left, b.m_left), std::min(a.m_top, b.m_top),
                        std::max(a.m_right, b.m_right), std::max(a.m_bottom, b.m_bottom));
    *this = united;
    return IsDRectEmpty() ? FALSE : TRUE;
}

void CDRect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_left << m_top << m_right << m_bottom;
    } else {
        // The edges must be read in the order in which they were written.
        ar >> m_left >> m_top >> m_right >> m_bottom;
    }
}
