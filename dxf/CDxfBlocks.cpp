/*
 * Reads, writes, copies and compares the fixed head of a block record. ReadDxfData expects the
 * keyword group to be consumed already and fills the members until a group outside the head turns
 * up, from which the caller goes on. WriteDxfData puts the members out in a fixed order, leaving
 * out the owner. SetDxfBlocks does not touch the keyword, so a default-built record filled by it
 * alone still counts as empty.
 */
#include "dxf/CDxfBlocks.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfBlocks, CObject)

BOOL CDxfBlocks::Copy(const CDxfBlocks& source)
{
    m_keyword = source.m_keyword;
    m_handle = source.m_handle;
    m_owner = source.m_owner;
    m_marker1 = source.m_marker1;
    m_layerName = source.m_layerName;
    m_marker2 = source.m_marker2;
    return 1;
}

BOOL CDxfBlocks::IsDataEmpty() const
{
    return m_keyword.isEmpty() || m_layerName.isEmpty();
}

BOOL CDxfBlocks::Equals(const CDxfBlocks& other) const
{
    return m_keyword == other.m_keyword && m_handle == other.m_handle && m_owner == other.m_owner &&
           m_marker1 == other.m_marker1 && m_layerName == other.m_layerName && m_marker2 == other.m_marker2;
}

BOOL CDxfBlocks::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    bool inAppGroup = false;
    while (file->ReadGroup()) {
        switch (file->GetGroupCode()) {
        case 5:
            m_handle = file->GetStringValue();
            break;
        case 8:
            m_layerName = file->GetStringValue();
            break;
        case 330:
            m_owner = file->GetStringValue();
            break;
        // A marker other than AcDbEntity lands in m_marker2, where a later one replaces it.
        case 100: {
            const QString marker = file->GetStringValue();
            (marker == QLatin1String("AcDbEntity") ? m_marker1 : m_marker2) = marker;
            break;
        }
        case 102: {
            const QString text = file->GetStringValue();
            if (text.startsWith(QLatin1Char('{'))) {
                inAppGroup = true;
            } else if (text == QLatin1String("}")) {
                inAppGroup = false;
            }
            break;
        }
        case 999:
            break;
        default:
            // Inside a braced 102 group an unknown code such as 360 is skipped instead of ending
            // the head. Code 0 ends it even with the brace still open, because it starts the next
            // record.
            if (!inAppGroup || file->GetGroupCode() == 0) {
                return 1;
            }
            break;
        }
    }
    // Running out of groups before one that ends the head counts as a failure.
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfBlocks::WriteDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    return file->WriteString(0, m_keyword) && file->WriteString(5, m_handle) && file->WriteString(100, m_marker1) &&
           file->WriteString(8, m_layerName) && file->WriteString(100, m_marker2);
}

void CDxfBlocks::SetDxfBlocks(const QString& handle, const QString& layerName)
{
    m_handle = handle;
    m_layerName = layerName;
}
