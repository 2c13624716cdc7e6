/*
 * Reads, writes and compares the header that precedes the records of one symbol table. ReadDxfData
 * collects the header groups and stops on the code-0 group after them, which is either the first
 * record or the end of the table. IsDxfTablesEnd lets the caller tell these two apart.
 */
#include "dxf/CDxfTables.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfTables, CObject)

BOOL CDxfTables::Copy(const CDxfTables& source)
{
    *this = source;
    return 1;
}

BOOL CDxfTables::IsDataEmpty() const
{
    // Only the count decides: a table named LAYER with a count of 0 is empty.
    return m_maxItems == 0;
}

BOOL CDxfTables::Equals(const CDxfTables& other) const
{
    return m_name == other.m_name && m_handle == other.m_handle && m_owner == other.m_owner &&
           m_marker == other.m_marker && m_maxItems == other.m_maxItems;
}

BOOL CDxfTables::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    // Reads on before looking at a code, so the 0/TABLE group current on entry is passed over and
    // does not end the loop.
    while (file->ReadGroup()) {
        switch (file->GetGroupCode()) {
        case 0:
            return 1;
        case 2:
            m_name = file->GetStringValue();
            break;
        case 5:
            m_handle = file->GetStringValue();
            break;
        case 70:
            file->GetIntValue(m_maxItems);
            break;
        case 100:
            m_marker = file->GetStringValue();   // a second marker replaces the first
            break;
        case 330:
            m_owner = file->GetStringValue();
            break;
        default:
            break;
        }
    }
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfTables::WriteDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    // Writing stops at the first failure, and groups already sent are not taken back.
    return file->WriteString(2, m_name) && file->WriteString(5, m_handle) &&
           file->WriteString(100, m_marker) && file->WriteInt(70, m_maxItems);
}

void CDxfTables::SetDxfTables(const QString& name, const QString& handle, LONG maxItems)
{
    m_name = name;
    m_handle = handle;
    // Owner 0 marks a table that belongs to no other object; it replaces any owner read earlier.
    m_owner = QStringLiteral("0");
    m_marker = QStringLiteral("AcDbSymbolTable");
    m_maxItems = maxItems;
}

BOOL CDxfTables::IsDxfTablesEnd(const CDxfFile* file) const
{
    // Looks at the value alone, so call it while a code-0 group is current.
    return file != nullptr && file->IsStringValue("ENDTAB");
}

BOOL CDxfTables::CheckTablesType() const
{
    static const char* const kKinds[] = {"APPID", "BLOCK_RECORD", "DIMSTYLE", "LTYPE", "LAYER",
                                         "STYLE", "UCS", "VIEW", "VPORT"};
    for (const char* kind : kKinds) {
        if (m_name == QLatin1String(kind)) {
            return 1;
        }
    }
    return 0;
}
