#pragma once
// A user coordinate system record; only the common part is kept.
// Everything after the common groups is passed over on reading.

#include "dxf/CDxfTabItem.h"

class CDxfUcs : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfUcs)
public:
    CDxfUcs() : CDxfTabItem("UCS", "AcDbUCSTableRecord") {}

    BOOL ReadDxfData(CDxfFile* file) override;
    // Flags -1; a null handle also empties the keyword and marker, so the
    // record writes nothing.
    void SetDxfUcs(const QString& handle, const QString& name);
};
