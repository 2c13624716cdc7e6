/*
 * Holds one colour as two names and three components, and guards its changes by a single test: a
 * colour with either name missing counts as empty. Assignment and clearing go through
 * SetDrawColor, and the single-component changes through ChangeColorValue, so the rules sit in one
 * place. Loading from an archive fills the fields directly, without that test.
 */
#include "figures/codes/CDrawColor.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDrawColor, CObject, 1)

CDrawColor::CDrawColor() = default;

CDrawColor::CDrawColor(const QString& name, const QString& showName, UINT red, UINT green, UINT blue)
    : m_name(name), m_showName(showName), m_red(red), m_green(green), m_blue(blue)
{
}

CDrawColor::CDrawColor(const CDrawColor& other)
    : CObject(),
      m_name(other.m_name),
      m_showName(other.m_showName),
      m_red(other.m_red),
      m_green(other.m_green),
      m_blue(other.m_blue)
{
}

CDrawColor& CDrawColor::operator=(const CDrawColor& other)
{
    if (this != &other) {
        SetDrawColor(other.m_name, other.m_showName, other.m_red, other.m_green, other.m_blue);
    }
    return *this;
}

// The values are stored even when the result is FALSE, so a refused name still replaces the old
// one.
BOOL CDrawColor::SetDrawColor(const QString& name, const QString& showName, UINT red, UINT green,
                              UINT blue)
{
    m_name = name;
    m_showName = showName;
    m_red = red;
    m_green = green;
    m_blue = blue;
    return IsDrawColorEmpty() ? FALSE : TRUE;
}

void CDrawColor::SetDrawColorEmpty()
{
    SetDrawColor(QString(), QString(), 0, 0, 0);
}

// The components play no part: black with both names set is not empty.
BOOL CDrawColor::IsDrawColorEmpty() const
{
    return m_name.isEmpty() || m_showName.isEmpty() ? TRUE : FALSE;
}

COLORREF CDrawColor::GetColor() const
{
    // The mask wraps larger values instead of capping them: 256 gives 0 and 300 gives 44.
    return RGB(static_cast<int>(m_red & 0xFFu), static_cast<int>(m_green & 0xFFu),
               static_cast<int>(m_blue & 0xFFu));
}

BOOL CDrawColor::RenameColor(const QString& name)
{
    // Refusing an empty new name keeps a usable colour from turning into an empty one.
    if (IsDrawColorEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

BOOL CDrawColor::RenameColorShow(const QString& showName)
{
    if (IsDrawColorEmpty() || showName.isEmpty()) {
        return FALSE;
    }
    m_showName = showName;
    return TRUE;
}

BOOL CDrawColor::ChangeColorValue(UINT red, UINT green, UINT blue)
{
    if (IsDrawColorEmpty()) {
        return FALSE;
    }
    m_red = red;
    m_green = green;
    m_blue = blue;
    return TRUE;
}

// Passes the other two components back unchanged and takes over the refusal on an empty colour.
BOOL CDrawColor::ChangeColorRed(UINT red)
{
    return ChangeColorValue(red, m_green, m_blue);
}

BOOL CDrawColor::ChangeColorGreen(UINT green)
{
    return ChangeColorValue(m_red, green, m_blue);
}

BOOL CDrawColor::ChangeColorBlue(UINT blue)
{
    return ChangeColorValue(m_red, m_green, blue);
}

bool CDrawColor::operator==(const CDrawColor& other) const
{
    return m_name == other.m_name && m_showName == other.m_showName;
}

void CDrawColor::Serialize(CArchive& ar)
{
    // Both branches must keep the same order, names first and then red, green and blue, as nothing
    // in the data marks the fields.
    if (ar.IsStoring()) {
        ar << m_name << m_showName;
        ar << static_cast<std::uint32_t>(m_red) << static_cast<std::uint32_t>(m_green)
           << static_cast<std::uint32_t>(m_blue);
    } else {
        ar >> m_name >> m_showName;
        ar >> m_red >> m_green >> m_blue;
    }
}
