/*
 * Stores a viewport's values in four arrays, by kind, and turns each group code into a slot of one
 * of them. ReadOwnGroup fills the arrays from the file's current group, the setters and getters
 * reach them by the same codes, and WriteDxfData writes them back after the common part. The code
 * ranges in these methods have to stay in step, or a value read would not be written.
 */
#include "dxf/CDxfVport.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfVport, CDxfTabItem)

int CDxfVport::RealSlot(int code)
{
    if (code >= 40 && code <= 44) {
        return code - 40;
    }
    // Codes 50 and 51 follow the five slots of 40 to 44, so 51 gives 51 - 50 + 5 = 6, the last
    // slot of m_reals.
    if (code == 50 || code == 51) {
        return code - 50 + 5;
    }
    return -1;
}

BOOL CDxfVport::Copy(const CDxfTabItem& source)
{
    if (const auto* vport = dynamic_cast<const CDxfVport*>(&source)) {
        return Copy(*vport);
    }
    // A source of another record type has just the common part to give, so the points, reals and
    // modes here stay as they were.
    return CDxfTabItem::Copy(source);
}

BOOL CDxfVport::Equals(const CDxfTabItem& other) const
{
    const auto* vport = dynamic_cast<const CDxfVport*>(&other);
    // A record of another type is unequal, even when the common parts agree.
    return vport != nullptr && Equals(*vport);
}

BOOL CDxfVport::Copy(const CDxfVport& source)
{
    *this = source;
    return 1;
}

BOOL CDxfVport::Equals(const CDxfVport& other) const
{
    // The reals have to match exactly, with no tolerance, while the points below follow their own
    // comparison.
    if (!CDxfTabItem::Equals(other) || m_reals != other.m_reals || m_ints != other.m_ints) {
        return 0;
    }
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i] != other.m_points[i]) {
            return 0;
        }
    }
    return m_triPoints[0] == other.m_triPoints[0] && m_triPoints[1] == other.m_triPoints[1];
}

BOOL CDxfVport::SetVportPoint(int code, const CDPoint& point)
{
    if (code < 10 || code > 15) {
        return 0;
    }
    m_points[static_cast<size_t>(code - 10)] = point;
    return 1;
}

BOOL CDxfVport::SetVportTriPoint(int code, const CTriDPoint& point)
{
    if (code != 16 && code != 17) {
        return 0;
    }
    m_triPoints[static_cast<size_t>(code - 16)] = point;
    return 1;
}

BOOL CDxfVport::SetVportReal(int code, double value)
{
    const int slot = RealSlot(code);
    if (slot < 0) {
        return 0;
    }
    m_reals[static_cast<size_t>(slot)] = value;
    return 1;
}

BOOL CDxfVport::SetVportInt(int code, LONG value)
{
    if (code < 71 || code > 78) {
        return 0;
    }
    m_ints[static_cast<size_t>(code - 71)] = value;
    return 1;
}

CDPoint CDxfVport::GetVportPoint(int code) const
{
    // Another code gives a default point, so the caller can't tell a wrong code from a stored
    // value equal to it.
    return code >= 10 && code <= 15 ? m_points[static_cast<size_t>(code - 10)] : CDPoint();
}

CTriDPoint CDxfVport::GetVportTriPoint(int code) const
{
    return code == 16 || code == 17 ? m_triPoints[static_cast<size_t>(code - 16)] : CTriDPoint();
}

double CDxfVport::GetVportReal(int code) const
{
    const int slot = RealSlot(code);
    return slot < 0 ? 0.0 : m_reals[static_cast<size_t>(slot)];
}

LONG CDxfVport::GetVportInt(int code) const
{
    return code >= 71 && code <= 78 ? m_ints[static_cast<size_t>(code - 71)] : 0;
}

BOOL CDxfVport::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfVport::ReadOwnGroup(CDxfFile& file)
{
    const int code = file.GetGroupCode();
    double value = 0.0;
    // The value is tested together with the code: when it can't be read, no later branch matches
    // these codes and the coordinate keeps its value.
    if (code >= 10 && code <= 17 && file.GetRealValue(value)) {
        if (code <= 15) {
            m_points[static_cast<size_t>(code - 10)].SetX(value);
        } else {
            m_triPoints[static_cast<size_t>(code - 16)].SetX(value);
        }
    } else if (code >= 20 && code <= 27 && file.GetRealValue(value)) {
        // Y codes are the X codes plus 10: 23 sets the Y of slot 3, which GetVportPoint(13)
        // returns, and 27 sets that of m_triPoints[1].
        if (code <= 25) {
            m_points[static_cast<size_t>(code - 20)].SetY(value);
        } else {
            m_triPoints[static_cast<size_t>(code - 26)].SetY(value);
        }
    } else if ((code == 36 || code == 37) && file.GetRealValue(value)) {
        // Only the two 3D points have a Z, at their X code plus 20: 36 belongs to 16 and 37 to 17.
        m_triPoints[static_cast<size_t>(code - 36)].SetZ(value);
    } else if (const int slot = RealSlot(code); slot >= 0) {
        file.GetRealValue(m_reals[static_cast<size_t>(slot)]);
    } else if (code >= 71 && code <= 78) {
        file.GetIntValue(m_ints[static_cast<size_t>(code - 71)]);
    }
}

BOOL CDxfVport::WriteDxfData(CDxfFile* file)
{
    // The common part goes first. A failed write ends the record at once, and what was written
    // before it stays in the file.
    if (!CDxfTabItem::WriteDxfData(file)) {
        return 0;
    }
    for (int i = 0; i < 6; ++i) {
        const CDPoint& point = m_points[static_cast<size_t>(i)];
        // Each point is written whole before the next one: 10, 20, then 11, 21, up to 15, 25.
        if (!(file->WriteReal(10 + i, point.X()) && file->WriteReal(20 + i, point.Y()))) {
            return 0;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const CTriDPoint& point = m_triPoints[static_cast<size_t>(i)];
        if (!(file->WriteReal(16 + i, point.X()) && file->WriteReal(26 + i, point.Y()) &&
              file->WriteReal(36 + i, point.Z()))) {
            return 0;
        }
    }
    // These must be codes RealSlot knows, since GetVportReal gives 0.0 for another code and that
    // would be written as a value.
    static constexpr int kRealCodes[] = {40, 41, 42, 43, 44, 50, 51};
    for (int code : kRealCodes) {
        if (!file->WriteReal(code, GetVportReal(code))) {
            return 0;
        }
    }
    for (int code = 71; code <= 78; ++code) {
        if (!file->WriteInt(code, GetVportInt(code))) {
            return 0;
        }
    }
    return 1;
}
