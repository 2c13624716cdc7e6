/*
 * Reads a table record through the base class's ReadRecord and fills one in from a handle and
 * name.
 */
#include "dxf/CDxfUcs.h"

VRD_IMPLEMENT_DYNCREATE(CDxfUcs, CDxfTabItem)

BOOL CDxfUcs::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfUcs::SetDxfUcs(const QString& handle, const QString& name)
{
    SetDxfTableItem(handle, name, -1);
    if (handle.isNull()) {
        m_keyword.clear();
        m_marker2.clear();
    }
}
