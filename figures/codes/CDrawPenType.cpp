/*
 * Keeps a line type's two names together with its dash pattern. Setting, assigning, changing the
 * pattern and loading go through StorePattern, which holds the segment count within the stored
 * pitches; the copy constructor copies a source that already obeys this. IsDrawPenTypeEmpty gates
 * the later changes, so an incomplete record has to be filled by SetDrawPenType, assignment or
 * loading first.
 */
#include "figures/codes/CDrawPenType.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDrawPenType, CObject, 1)

CDrawPenType::CDrawPenType() = default;

CDrawPenType::CDrawPenType(const QString& name, const QString& showName, UINT segments,
                           const CPitchArray& pitches)
{
    SetDrawPenType(name, showName, segments, pitches);
}

CDrawPenType::CDrawPenType(const CDrawPenType& other)
    : CObject(),
      m_name(other.m_name),
      m_showName(other.m_showName),
      m_segments(other.m_segments),
      m_pitches(other.m_pitches)
{
}

CDrawPenType& CDrawPenType::operator=(const CDrawPenType& other)
{
    if (this != &other) {
        SetDrawPenType(other.m_name, other.m_showName, other.m_segments, other.m_pitches);
    }
    return *this;
}

BOOL CDrawPenType::SetDrawPenType(const QString& name, const QString& showName, UINT segments,
                                  const CPitchArray& pitches)
{
    m_name = name;
    m_showName = showName;
    StorePattern(segments, pitches);
    return IsDrawPenTypeEmpty() ? FALSE : TRUE;
}

void CDrawPenType::SetDrawPenTypeEmpty()
{
    m_name.clear();
    m_showName.clear();
    m_segments = 0;
    m_pitches.RemoveAll();
}

BOOL CDrawPenType::IsDrawPenTypeEmpty() const
{
    const bool complete =
        !m_name.isEmpty() && !m_showName.isEmpty() && m_segments != 0 && !m_pitches.IsEmpty();
    return complete ? FALSE : TRUE;
}

BOOL CDrawPenType::PenPitch(CPitchArray& pitches) const
{
    // On success the caller's array receives the whole stored pattern, which can hold more entries
    // than PenSegment() reports.
    if (m_pitches.IsEmpty()) {
        return FALSE;
    }
    pitches.Copy(m_pitches);
    return TRUE;
}

BOOL CDrawPenType::RenamePenType(const QString& name)
{
    if (IsDrawPenTypeEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

BOOL CDrawPenType::RenamePenTypeShow(const QString& showName)
{
    if (IsDrawPenTypeEmpty() || showName.isEmpty()) {
        return FALSE;
    }
    m_showName = showName;
    return TRUE;
}

BOOL CDrawPenType::ChangePenPitch(UINT segments, const CPitchArray& pitches)
{
    if (IsDrawPenTypeEmpty() || pitches.IsEmpty()) {
        return FALSE;
    }
    // A segment count of 0 is accepted here, but the record is then incomplete and the next change
    // is refused.
    StorePattern(segments, pitches);
    return TRUE;
}

bool CDrawPenType::operator==(const CDrawPenType& other) const
{
    return m_name == other.m_name && m_showName == other.m_showName;
}

// A segment count above the number of pitches is clamped: the pen factory
// reads that many pitches, and a larger count would read past the pattern.
void CDrawPenType::StorePattern(UINT segments, const CPitchArray& pitches)
{
    if (&pitches != &m_pitches) {
        m_pitches.Copy(pitches);
    }
    const auto available = static_cast<quint64>(m_pitches.GetSize());
    // With 4 pitches, 6 segments become 4, while 2 stay 2 and the last two pitches remain stored
    // but uncounted. An empty pattern gives 0 segments, which makes the record incomplete.
    m_segments = segments > available ? static_cast<UINT>(available) : segments;
}

void CDrawPenType::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_showName;
        ar << static_cast<std::uint32_t>(m_segments);
        m_pitches.Serialize(ar);
        return;
    }
    ar >> m_name >> m_showName;
    UINT segments = 0;
    ar >> segments;
    // Read into a local array so that StorePattern can clamp the stored count against the pitches
    // that really arrived.
    CPitchArray pitches;
    pitches.Serialize(ar);
    StorePattern(segments, pitches);
}
