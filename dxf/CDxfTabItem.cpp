/*
 * Handles the groups common to the table records and runs the loop that record classes use to read
 * themselves. ReadRecord offers groups to ReadDxfTableItem until one is refused; from then on the
 * groups go to the virtual ReadOwnGroup. Writing works through the file object's current group:
 * WriteDxfTableItem fills it and WriteGroup sends it, so the two calls belong together.
 */
#include "dxf/CDxfTabItem.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfTabItem, CObject)

CDxfTabItem::CDxfTabItem(const char* keyword, const char* marker2)
    : m_keyword(QString::fromLatin1(keyword)), m_marker2(QString::fromLatin1(marker2))
{
}

BOOL CDxfTabItem::Copy(const CDxfTabItem& source)
{
    m_keyword = source.m_keyword;
    m_handle = source.m_handle;
    m_owner = source.m_owner;
    m_marker1 = source.m_marker1;
    m_marker2 = source.m_marker2;
    m_name = source.m_name;
    m_flags = source.m_flags;
    return 1;
}

BOOL CDxfTabItem::IsDataEmpty() const
{
    return m_keyword.isEmpty() || m_name.isEmpty();
}

BOOL CDxfTabItem::Equals(const CDxfTabItem& other) const
{
    return m_keyword == other.m_keyword && m_handle == other.m_handle && m_owner == other.m_owner &&
           m_marker1 == other.m_marker1 && m_marker2 == other.m_marker2 && m_name == other.m_name &&
           m_flags == other.m_flags;
}

BOOL CDxfTabItem::ReadDxfData(CDxfFile* file)
{
    return 1;
}

// Keyword, owner and second marker are left alone. The first marker is set again because an
// earlier read or copy may have changed it.
void CDxfTabItem::SetDxfTableItem(const QString& handle, const QString& name, LONG flags)
{
    m_handle = handle;
    m_name = name;
    m_marker1 = QStringLiteral("AcDbSymbolTableRecord");
    m_flags = flags;
}

// Returns 1 when the code belongs to the common part, even if nothing is stored, and 0 to tell
// ReadRecord that the record's own part begins. groupState must live across the calls for one
// record.
BOOL CDxfTabItem::ReadDxfTableItem(CDxfFile* file, int code, int& groupState)
{
    switch (code) {
    case 0:
        m_keyword = file->GetStringValue();
        return 1;
    case 2:
        m_name = file->GetStringValue();
        return 1;
    case 5:
    case 105:
        m_handle = file->GetStringValue();
        return 1;
    case 70:
        file->GetIntValue(m_flags);
        return 1;
    case 100: {
        // Markers are told apart by text, not by order: anything other than AcDbSymbolTableRecord
        // lands in m_marker2, the last one winning.
        const QString marker = file->GetStringValue();
        (marker == QLatin1String("AcDbSymbolTableRecord") ? m_marker1 : m_marker2) = marker;
        return 1;
    }
    // Group 102 opens or closes an application group. With {ACAD_REACTORS, 330/1F, }, 330/2 the
    // first 330 is skipped and the owner becomes 2.
    case 102: {
        const QString text = file->GetStringValue();
        if (text == QLatin1String("{ACAD_REACTORS")) {
            groupState = kReactors;
        } else if (text == QLatin1String("{ACAD_XDICTIONARY")) {
            groupState = kXDictionary;
        } else if (text.startsWith(QLatin1Char('{'))) {
            groupState = kOtherAppGroup;
        } else if (text == QLatin1String("}")) {
            groupState = kNoAppGroup;
        }
        return 1;
    }
    case 330:
        // Handles inside a reactor or dictionary group name other objects.
        if (groupState == kNoAppGroup) {
            m_owner = file->GetStringValue();
        }
        return 1;
    // Taken without being stored, so that neither code ends the common part early.
    case 360:
    case 999:
        return 1;
    default:
        return 0;
    }
}

BOOL CDxfTabItem::WriteDxfTableItem(CDxfFile* file, int code)
{
    switch (code) {
    case 0:
        file->SetStringValue(0, m_keyword);
        return 1;
    case 2:
        file->SetStringValue(2, m_name);
        return 1;
    case 5:
    case 105:
        file->SetStringValue(code, m_handle);
        return 1;
    case 70:
        file->SetIntValue(70, m_flags);
        return 1;
    case 100:
        return 1;
    default:
        return 0;
    }
}

BOOL CDxfTabItem::ReadRecord(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    int groupState = kNoAppGroup;
    bool ownPart = false;
    // The group already current is handled before the loop. It normally holds code 0 with the
    // keyword, and the loop would take a code 0 for the end of the record.
    if (!ReadDxfTableItem(file, file->GetGroupCode(), groupState)) {
        ownPart = true;
        BeginOwnGroups();
        ReadOwnGroup(*file);
    }
    while (file->ReadGroup()) {
        const int code = file->GetGroupCode();
        // The next record's code-0 group stays current, so the caller can go on from it without
        // reading again.
        if (code == 0) {
            return 1;
        }
        // Once the own part has begun, common codes are no longer tested: a 70 after a style's 40
        // goes to ReadOwnGroup and not into m_flags.
        if (!ownPart && ReadDxfTableItem(file, code, groupState)) {
            continue;
        }
        if (!ownPart) {
            ownPart = true;
            BeginOwnGroups();
        }
        ReadOwnGroup(*file);
    }
    // Reached when no further group can be read before a code 0, so the record counts as cut
    // short.
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfTabItem::WriteDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    if (!m_keyword.isEmpty()) {
        // DXF gives the handle of a DIMSTYLE record under 105 instead of the usual 5.
        const int handleCode = m_keyword == QLatin1String("DIMSTYLE") ? 105 : 5;
        if (!(WriteDxfTableItem(file, 0) && file->WriteGroup() && WriteDxfTableItem(file, handleCode) &&
              file->WriteGroup() && file->WriteString(100, m_marker1) && file->WriteString(100, m_marker2) &&
              WriteDxfTableItem(file, 2) && file->WriteGroup())) {
            return 0;
        }
    }
    if (m_flags >= 0) {
        return WriteDxfTableItem(file, 70) && file->WriteGroup();
    }
    return 1;
}
