/*
 * Resets, copies, compares and serialises the attributes shared by the JWW records. The derived
 * records call these methods from their own, so the base fields come first in the archive. Loading
 * asks JwwReadScope for the file version to learn the layout, while storing uses one layout that
 * includes the pen width.
 */
#include "jww/records/CData.h"

#include "jww/records/JwwReadScope.h"
#include "platform/CArchive.h"

#include <cmath>

VRD_IMPLEMENT_SERIAL(CData, CObject, VERSIONABLE_SCHEMA | 700)

CData::CData() = default;
CData::CData(const CData& other) = default;
CData& CData::operator=(const CData& other) = default;
CData::~CData() = default;

void CData::SetDataEmpty()
{
    m_curveAttr = 0;
    m_penStyle = 0;
    m_penColor = 0;
    m_penWidth = 0;
    m_layer = 0;
    m_layerGroup = 0;
    m_flags = 0;
}

void CData::Copy(const CData& src)
{
    if (&src != this) {
        CData::operator=(src);
    }
}

BOOL CData::IsDataEmpty() const
{
    return FALSE;
}

BOOL CData::Equals(const CData& other) const
{
    return m_curveAttr == other.m_curveAttr && m_penStyle == other.m_penStyle && m_penColor == other.m_penColor
                   && m_penWidth == other.m_penWidth && m_layer == other.m_layer
                   && m_layerGroup == other.m_layerGroup && m_flags == other.m_flags
               ? TRUE
               : FALSE;
}

bool CData::Near(double a, double b)
{
    // A difference of exactly kTolerance still counts as equal; a NaN on either side never does.
    return std::fabs(a - b) <= kTolerance;
}

// The narrow file fields take the low bits of the held values.
void CData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_curveAttr << static_cast<std::uint8_t>(m_penStyle) << static_cast<std::uint16_t>(m_penColor)
           << static_cast<std::uint16_t>(m_penWidth) << static_cast<std::uint16_t>(m_layer)
           << static_cast<std::uint16_t>(m_layerGroup) << m_flags;
        return;
    }
    std::uint8_t style = 0;
    std::uint16_t color = 0;
    ar >> m_curveAttr >> style >> color;
    m_penStyle = style;
    m_penColor = color;
    // Older records have no width word, and reading one would take the layer's bytes and shift
    // what follows. m_penWidth then keeps its earlier value, 0 in a new record.
    if (JwwReadScope::Version() >= kPenWidthVersion) {
        std::uint16_t width = 0;
        ar >> width;
        m_penWidth = width;
    }
    std::uint16_t layer = 0;
    std::uint16_t group = 0;
    ar >> layer >> group >> m_flags;
    m_layer = layer;
    m_layerGroup = group;
}
