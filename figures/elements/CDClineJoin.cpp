// Joining of lines and polylines onto a polyline at a shared end point.

#include "figures/elements/CDCline.h"

// Joins lines and polylines to a polyline at a shared end point, keeping that point only once in
// m_points. AddSline extends the polyline by one line, AddCline merges another polyline,
// ChangeSlines lays down its first line and passes the others through AddSline, and
// OpenClineToClose repeats the first point at the end. Both joining methods try the start before
// the end, and PointsChanged follows a successful edit.
BOOL CDCline::AddSline(const CDSline& line)
{
    const CDPoint a = line.StartPt();
    const CDPoint b = line.EndPt();
    if (IsClineEmpty() || a == b) {
        return FALSE;
    }
    const CDPoint s = StartPt();
    const CDPoint e = EndPt();
    if (s == a) {
        m_points.InsertAt(0, b);
    } else if (s == b) {
        m_points.InsertAt(0, a);
    } else if (e == a) {
        m_points.Add(b);
    } else if (e == b) {
        m_points.Add(a);
    } else {
        return FALSE;
    }
    PointsChanged();
    return TRUE;
}

BOOL CDCline::AddCline(const CDCline& other)
{
    if (IsClineEmpty() || other.IsClineEmpty()) {
        return FALSE;
    }
    const CDPointArray& q = other.m_points;
    const qsizetype m = q.GetSize();
    const CDPoint s = StartPt();
    const CDPoint e = EndPt();
    const CDPoint s2 = q[0];
    const CDPoint e2 = q[m - 1];
    // The result is gathered in a separate array because q may be this polyline's own m_points,
    // which must stay whole while it is read.
    CDPointArray joined;
    if (s == s2) {
        // Two starts meet, so this polyline is turned round: A B C with A D E gives C B A D E, the
        // second loop skipping the shared A.
        for (qsizetype i = m_points.GetUpperBound(); i >= 0; --i) {
            joined.Add(m_points[i]);
        }
        for (qsizetype i = 1; i < m; ++i) {
            joined.Add(q[i]);
        }
    } else if (s == e2) {
        joined = q;
        for (qsizetype i = 1; i < m_points.GetSize(); ++i) {
            joined.Add(m_points[i]);
        }
    } else if (e == s2) {
        joined = m_points;
        for (qsizetype i = 1; i < m; ++i) {
            joined.Add(q[i]);
        }
    } else if (e == e2) {
        joined = m_points;
        for (qsizetype i = m - 2; i >= 0; --i) {
            joined.Add(q[i]);
        }
    } else {
        return FALSE;
    }
    m_points = joined;
    PointsChanged();
    return TRUE;
}

BOOL CDCline::ChangeSlines(const CDSlineArray& lines)
{
    if (lines.IsEmpty() || lines[0].IsSlineEmpty()) {
        return FALSE;
    }
    const CDPoint p = lines[0].StartPt();
    const CDPoint r = lines[0].EndPt();
    if (lines.GetSize() == 1) {
        m_points.Add(p);
        m_points.Add(r);
    } else {
        const CDSline& next = lines[1];
        if (next.IsSlineEmpty()) {
            return FALSE;
        }
        // The end that touches the next line is stored last, so that line can follow it:
        // (10,0)-(0,0) before (10,0)-(10,5) is stored as (0,0), (10,0).
        if (r == next.StartPt() || r == next.EndPt()) {
            m_points.Add(p);
            m_points.Add(r);
        } else if (p == next.StartPt() || p == next.EndPt()) {
            m_points.Add(r);
            m_points.Add(p);
        } else {
            return FALSE;
        }
    }
    m_number = static_cast<int>(m_points.GetSize());
    for (qsizetype i = 1; i < lines.GetSize(); ++i) {
        if (!AddSline(lines[i])) {
            return FALSE;
        }
    }
    PointsChanged();
    return TRUE;
}

BOOL CDCline::OpenClineToClose()
{
    if (m_number < 3 || OpenClose() == 0) {
        return FALSE;
    }
    m_points.Add(m_points[0]);
    PointsChanged();
    return TRUE;
}
