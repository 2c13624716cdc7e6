/*
 * Reads an APPID table record by handing the whole job to ReadRecord.
 */
#include "dxf/CDxfAppid.h"

VRD_IMPLEMENT_DYNCREATE(CDxfAppid, CDxfTabItem)

BOOL CDxfAppid::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}
