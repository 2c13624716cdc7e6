/*
 * Adds colour and line type to the common table record for copying, comparing, reading and
 * writing. The versions taking CDxfTabItem find out at run time whether they were given a layer
 * and then pass on to the typed ones.
 */
#include "dxf/CDxfLayer.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfLayer, CDxfTabItem)

BOOL CDxfLayer::Copy(const CDxfTabItem& source)
{
    if (const auto* layer = dynamic_cast<const CDxfLayer*>(&source)) {
        return Copy(*layer);
    }
    // For another kind of record the common part alone is taken over; colour and line type stay as
    // they were.
    return CDxfTabItem::Copy(source);
}

BOOL CDxfLayer::Equals(const CDxfTabItem& other) const
{
    const auto* layer = dynamic_cast<const CDxfLayer*>(&other);
    // A record that is not a layer compares unequal, even when its common part matches.
    return layer != nullptr && Equals(*layer);
}

BOOL CDxfLayer::Copy(const CDxfLayer& source)
{
    *this = source;
    return 1;
}

BOOL CDxfLayer::Equals(const CDxfLayer& other) const
{
    return CDxfTabItem::Equals(other) && m_colorNumber == other.m_colorNumber && m_lineType == other.m_lineType;
}

BOOL CDxfLayer::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfLayer::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 6:
        m_lineType = file.GetStringValue();
        break;
    case 62:
        // The sign is kept as read, since it carries the on/off state.
        file.GetIntValue(m_colorNumber);
        break;
    default:
        break;
    }
}

BOOL CDxfLayer::WriteDxfData(CDxfFile* file)
{
    return CDxfTabItem::WriteDxfData(file) && file->WriteInt(62, m_colorNumber) && file->WriteString(6, m_lineType);
}

void CDxfLayer::SetDxfLayer(const QString& handle, const QString& name, LONG flags, LONG colorNumber,
                            const QString& lineType)
{
    SetDxfTableItem(handle, name, flags);
    m_colorNumber = colorNumber;
    m_lineType = lineType;
}
