#pragma once
// A registered application name (APPID table record); only the common part.
// Everything after the common groups is passed over on reading.

#include "dxf/CDxfTabItem.h"

class CDxfAppid : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfAppid)
public:
    CDxfAppid() : CDxfTabItem("APPID", "AcDbRegAppTableRecord") {}

    BOOL ReadDxfData(CDxfFile* file) override;
    void SetDxfAppid(const QString& handle, const QString& name, LONG flags) { SetDxfTableItem(handle, name, flags); }
};
