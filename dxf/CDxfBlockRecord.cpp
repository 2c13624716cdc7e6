/*
 * Passes block table records to the shared table-record reader, and to its setter without flags.
 */
#include "dxf/CDxfBlockRecord.h"

VRD_IMPLEMENT_DYNCREATE(CDxfBlockRecord, CDxfTabItem)

BOOL CDxfBlockRecord::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfBlockRecord::SetDxfBlockRecord(const QString& handle, const QString& name)
{
    SetDxfTableItem(handle, name, -1);
}
