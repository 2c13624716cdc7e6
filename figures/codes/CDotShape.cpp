/*
 * Keeps the names and the figure of a dot marker and hands out copies of them; it does no drawing
 * itself. Both public figure setters, the emptying and the assignment go through the four-argument
 * SetDotShape, so setting one figure clears the other. A caller learns which figure is present
 * from the results of the two DotShape readers.
 */
#include "figures/codes/CDotShape.h"

VRD_IMPLEMENT_DYNCREATE(CDotShape, CObject)

CDotShape::CDotShape(const CDotShape& other)
    : CObject(), m_name(other.m_name), m_showName(other.m_showName), m_segments(other.m_segments),
      m_circle(other.m_circle)
{
}

CDotShape& CDotShape::operator=(const CDotShape& other)
{
    if (this != &other) {
        SetDotShape(other.m_name, other.m_showName, other.m_segments, other.m_circle);
    }
    return *this;
}

void CDotShape::SetDotShape(const QString& name, const QString& showName, const CDotSlineArray& segments)
{
    // The default circle makes DotShape(CDCircle&) return FALSE from now on, even if this object
    // held a circle before.
    SetDotShape(name, showName, segments, CDCircle());
}

void CDotShape::SetDotShape(const QString& name, const QString& showName, const CDCircle& circle)
{
    SetDotShape(name, showName, CDotSlineArray(), circle);
}

void CDotShape::SetDotShape(const QString& name, const QString& showName, const CDotSlineArray& segments,
                            const CDCircle& circle)
{
    m_name = name;
    m_showName = showName;
    m_segments = segments;
    m_circle = circle;
}

void CDotShape::SetDotShapeEmpty()
{
    SetDotShape(QString(), QString(), CDotSlineArray(), CDCircle());
}

BOOL CDotShape::IsDotShapeEmpty() const
{
    // Names without a figure still make a non-empty shape.
    return m_name.isEmpty() || m_showName.isEmpty() ? TRUE : FALSE;
}

BOOL CDotShape::DotShape(CDotSlineArray& segments) const
{
    if (m_segments.IsEmpty()) {
        return FALSE;
    }
    segments = m_segments;
    return TRUE;
}

BOOL CDotShape::DotShape(CDCircle& circle) const
{
    if (m_circle.IsCircleEmpty()) {
        return FALSE;
    }
    circle = m_circle;
    return TRUE;
}

bool CDotShape::operator==(const CDotShape& other) const
{
    return m_name == other.m_name && m_showName == other.m_showName;
}
