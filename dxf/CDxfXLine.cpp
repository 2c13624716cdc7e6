/*
 * Keeps an endless line as a point and a direction, reads and writes both as groups, and can turn
 * it into an ordinary line entity. ChangeLineSegment cuts the line in the XY plane at far fixed
 * coordinates; the Z values take no part.
 */
#include "dxf/CDxfXLine.h"

#include "dxf/CDxfFile.h"
#include "dxf/CDxfLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDxfXLine, CDxfEntities)

namespace {
// The far ends of the segment, as for rays.
constexpr double kFarPositive = 3276700.0;
// The negative end lies 100 units further out than the positive one, so the segment is not
// symmetric about the origin.
constexpr double kFarNegative = -3276800.0;
}  // namespace

BOOL CDxfXLine::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfXLine::IsDataEmpty() const
{
    // With a zero direction there is no line to draw, so the record counts as empty.
    return CDxfEntities::IsDataEmpty() || m_direction == CTriDPoint(0.0, 0.0, 0.0);
}

BOOL CDxfXLine::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfXLine::Copy(const CDxfXLine& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfXLine::Equals(const CDxfXLine& other) const
{
    return m_point == other.m_point && m_direction == other.m_direction && CDxfEntities::Equals(other);
}

BOOL CDxfXLine::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfXLine::ReadOwnGroup(CDxfFile& file)
{
    // The direction is tried only if the group is no part of the point.
    ReadPointGroup(file, 10, m_point) || ReadPointGroup(file, 11, m_direction);
}

BOOL CDxfXLine::WriteDxfData(CDxfFile* file)
{
    return CDxfEntities::WriteDxfData(file) && WritePoint(file, 10, m_point) && WritePoint(file, 11, m_direction);
}

void CDxfXLine::SetDxfXLine(const QString& handle, const QString& layerName, const CTriDPoint& point,
                   const CTriDPoint& direction)
{
    SetDxfEntities(handle, layerName);
    m_point = point;
    m_direction = direction;
}

void CDxfXLine::ChangeLineSegment(CDxfLine& line) const
{
    const double sx = m_point.X();
    const double sy = m_point.Y();
    const double dx = m_direction.X();
    const double dy = m_direction.Y();
    CTriDPoint start;
    CTriDPoint end;
    // An upright line is handled first because the slope below divides by dx. A zero direction
    // also ends up here and gives an upright segment.
    if (dx == 0.0) {
        start.SetDPoint(sx, kFarNegative);
        end.SetDPoint(sx, kFarPositive);
    } else if (dy == 0.0) {
        start.SetDPoint(kFarNegative, sy);
        end.SetDPoint(kFarPositive, sy);
    } else {
        const double slope = dy / dx;
        // The axis along which the line runs faster gets the fixed ends, so the other coordinate
        // changes no more than that one. From (0, 0) with direction (2, 1) the slope is 0.5 and
        // the ends are (-3276800, -1638400) and (3276700, 1638350).
        if (std::fabs(slope) <= 1.0) {
            start.SetDPoint(kFarNegative, sy + (kFarNegative - sx) * slope);
            end.SetDPoint(kFarPositive, sy + (kFarPositive - sx) * slope);
        } else {
            start.SetDPoint(sx + (kFarNegative - sy) / slope, kFarNegative);
            end.SetDPoint(sx + (kFarPositive - sy) / slope, kFarPositive);
        }
    }
    line.SetDxfLine(m_handle.Text(), m_layerName.Text(), start, end, 0.0);
}
