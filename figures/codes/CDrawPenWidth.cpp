/*
 * Pairs a width name with a value in millimetres. A record is filled by SetDrawPenWidth,
 * assignment or loading; the two later changes work only on one that is already complete. Loading
 * stores both values as read, so a loaded record can be empty.
 */
#include "figures/codes/CDrawPenWidth.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDrawPenWidth, CObject, 1)

CDrawPenWidth::CDrawPenWidth() = default;

CDrawPenWidth::CDrawPenWidth(const QString& name, double width) : m_name(name), m_width(width) {}

CDrawPenWidth::CDrawPenWidth(const CDrawPenWidth& other)
    : CObject(), m_name(other.m_name), m_width(other.m_width)
{
}

CDrawPenWidth& CDrawPenWidth::operator=(const CDrawPenWidth& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_width = other.m_width;
    }
    return *this;
}

BOOL CDrawPenWidth::SetDrawPenWidth(const QString& name, double width)
{
    m_name = name;
    m_width = width;
    return IsDrawPenWidthEmpty() ? FALSE : TRUE;
}

void CDrawPenWidth::SetDrawPenWidthEmpty()
{
    m_name.clear();
    m_width = 0.0;
}

BOOL CDrawPenWidth::IsDrawPenWidthEmpty() const
{
    return m_name.isEmpty() || m_width <= 0.0 ? TRUE : FALSE;
}

BOOL CDrawPenWidth::RenamePenWidth(const QString& name)
{
    if (IsDrawPenWidthEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

BOOL CDrawPenWidth::ChangePenWidth(double width)
{
    if (IsDrawPenWidthEmpty()) {
        return FALSE;
    }
    // The new width is not checked: 0 is stored and returns TRUE, after which the record counts as
    // empty and both changes refuse it.
    m_width = width;
    return TRUE;
}

void CDrawPenWidth::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_width;
    } else {
        ar >> m_name >> m_width;
    }
}
