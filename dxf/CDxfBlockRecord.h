#pragma once
// A block table record; only the common part, written without group 70.
// Everything after the common groups is passed over on reading.

#include "dxf/CDxfTabItem.h"

class CDxfBlockRecord : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfBlockRecord)
public:
    CDxfBlockRecord() : CDxfTabItem("BLOCK_RECORD", "AcDbBlockTableRecord") {}

    BOOL ReadDxfData(CDxfFile* file) override;
    // Flags -1: no group 70 is written.
    void SetDxfBlockRecord(const QString& handle, const QString& name);
};
