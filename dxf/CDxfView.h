#pragma once
// A named view record; only the common part is kept.
// Everything after the common groups is passed over on reading.

#include "dxf/CDxfTabItem.h"

class CDxfView : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfView)
public:
    CDxfView() : CDxfTabItem("VIEW", "AcDbViewTableRecord") {}

    BOOL ReadDxfData(CDxfFile* file) override;
    // Flags -1; a null handle also empties the keyword and marker, so the
    // record writes nothing.
    void SetDxfView(const QString& handle, const QString& name);
};
