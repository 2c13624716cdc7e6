/*
 * Stores a ray as start point plus direction, reads and writes both, and turns the endless ray
 * into a finite line for drawing. ChangeLineSegment works in x and y and picks the far end from
 * the direction's sign and steepness. A ray without a direction counts as empty, so test
 * IsDataEmpty before converting.
 */
#include "dxf/CDxfRay.h"

#include "dxf/CDxfFile.h"
#include "dxf/CDxfLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDxfRay, CDxfEntities)

namespace {
// The far ends of the segment; the positive side stops 100 short of the
// negative one's magnitude.
constexpr double kFarPositive = 3276700.0;
constexpr double kFarNegative = -3276800.0;
}  // namespace

BOOL CDxfRay::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfRay::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_direction == CTriDPoint(0.0, 0.0, 0.0);
}

BOOL CDxfRay::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfRay::Copy(const CDxfRay& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfRay::Equals(const CDxfRay& other) const
{
    return m_point == other.m_point && m_direction == other.m_direction && CDxfEntities::Equals(other);
}

BOOL CDxfRay::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfRay::ReadOwnGroup(CDxfFile& file)
{
    ReadPointGroup(file, 10, m_point) || ReadPointGroup(file, 11, m_direction);
}

BOOL CDxfRay::WriteDxfData(CDxfFile* file)
{
    return CDxfEntities::WriteDxfData(file) && WritePoint(file, 10, m_point) && WritePoint(file, 11, m_direction);
}

void CDxfRay::SetDxfRay(const QString& handle, const QString& layerName, const CTriDPoint& point,
                   const CTriDPoint& direction)
{
    SetDxfEntities(handle, layerName);
    m_point = point;
    m_direction = direction;
}

void CDxfRay::ChangeLineSegment(CDxfLine& line) const
{
    const double sx = m_point.X();
    const double sy = m_point.Y();
    const double dx = m_direction.X();
    const double dy = m_direction.Y();
    CTriDPoint end;
    // Vertical rays are split off first because the slope below divides by dx. A zero direction
    // also lands here and gives an upward segment.
    if (dx == 0.0) {
        end.SetDPoint(sx, dy >= 0.0 ? kFarPositive : kFarNegative);
    } else if (dy == 0.0) {
        // Horizontal rays keep the start's y exactly.
        end.SetDPoint(dx >= 0.0 ? kFarPositive : kFarNegative, sy);
    } else {
        const double slope = dy / dx;
        // The axis with the larger change is pinned to the far limit and the other is computed, so
        // the offset never exceeds the distance along the pinned axis. From (0, 0) with direction
        // (0.8, 0.6) the slope is 0.75 and the end is (3276700, 2457525).
        if (std::fabs(slope) <= 1.0) {
            const double x = dx > 0.0 ? kFarPositive : kFarNegative;
            end.SetDPoint(x, sy + (x - sx) * slope);
        } else {
            // Steep case: from (0, 0) with direction (0.6, -0.8), y becomes -3276800 and x is
            // 2457600.
            const double y = dy > 0.0 ? kFarPositive : kFarNegative;
            end.SetDPoint(sx + (y - sy) / slope, y);
        }
    }
    line.SetDxfLine(m_handle.Text(), m_layerName.Text(), m_point, end, 0.0);
}
