/*
 * Adds the text style groups to the table record handling of CDxfTabItem. Reading runs in the
 * inherited ReadRecord loop, which calls ReadOwnGroup back once the common part of the record is
 * over. Writing sends the common groups first and the style's groups after them. Copy and Equals
 * each come in two forms: the one taking the base type finds the real type of its argument and
 * passes a style on to the other.
 */
#include "dxf/CDxfStyle.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfStyle, CDxfTabItem)

BOOL CDxfStyle::Copy(const CDxfTabItem& source)
{
    // The base overload is the one reached through a CDxfTabItem reference, so the cast decides
    // whether style fields can be taken over. For another record type only the common part is
    // copied, keyword included, and the style fields stay as they are.
    if (const auto* style = dynamic_cast<const CDxfStyle*>(&source)) {
        return Copy(*style);
    }
    return CDxfTabItem::Copy(source);
}

BOOL CDxfStyle::Equals(const CDxfTabItem& other) const
{
    const auto* style = dynamic_cast<const CDxfStyle*>(&other);
    return style != nullptr && Equals(*style);
}

BOOL CDxfStyle::Copy(const CDxfStyle& source)
{
    *this = source;
    return 1;
}

BOOL CDxfStyle::Equals(const CDxfStyle& other) const
{
    // The doubles are compared exactly, and the base compares handles too, so two styles that look
    // alike under different handles are unequal.
    return CDxfTabItem::Equals(other) && m_fixedHeight == other.m_fixedHeight &&
           m_widthFactor == other.m_widthFactor && m_obliqueAngle == other.m_obliqueAngle &&
           m_generationFlags == other.m_generationFlags && m_lastHeight == other.m_lastHeight &&
           m_firstFont == other.m_firstFont && m_secondFont == other.m_secondFont;
}

BOOL CDxfStyle::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfStyle::ReadOwnGroup(CDxfFile& file)
{
    // A group missing from the record leaves its field unchanged; a new object read without group
    // 41 keeps the width factor 1.0.
    switch (file.GetGroupCode()) {
    case 3:
        m_firstFont = file.GetStringValue();
        break;
    case 4:
        m_secondFont = file.GetStringValue();
        break;
    case 40:
        file.GetRealValue(m_fixedHeight);
        break;
    case 41:
        file.GetRealValue(m_widthFactor);
        break;
    case 42:
        file.GetRealValue(m_lastHeight);
        break;
    case 50:
        file.GetRealValue(m_obliqueAngle);
        break;
    case 71:
        file.GetIntValue(m_generationFlags);
        break;
    default:
        break;
    }
}

BOOL CDxfStyle::WriteDxfData(CDxfFile* file)
{
    // The base call comes first and returns 0 for a null file, so the later calls never use a null
    // pointer. The chain stops at the first write that fails.
    return CDxfTabItem::WriteDxfData(file) && file->WriteReal(40, m_fixedHeight) &&
           file->WriteReal(41, m_widthFactor) && file->WriteReal(50, m_obliqueAngle) &&
           file->WriteInt(71, m_generationFlags) && file->WriteReal(42, m_lastHeight) &&
           file->WriteString(3, m_firstFont) && file->WriteString(4, m_secondFont);
}

void CDxfStyle::SetDxfStyle(const QString& handle, const QString& name, LONG flags, double fixedHeight,
                            double widthFactor, double obliqueAngle, LONG generationFlags, double lastHeight,
                            const QString& firstFont, const QString& secondFont)
{
    SetDxfTableItem(handle, name, flags);
    m_fixedHeight = fixedHeight;
    m_widthFactor = widthFactor;
    m_obliqueAngle = obliqueAngle;
    m_generationFlags = generationFlags;
    m_lastHeight = lastHeight;
    m_firstFont = firstFont;
    m_secondFont = secondFont;
}
