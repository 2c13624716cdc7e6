#pragma once
// The ENDBLK record that closes a block definition: only the common part.

#include "dxf/CDxfBlocks.h"

class CDxfEndBlk : public CDxfBlocks {
    VRD_DECLARE_DYNCREATE(CDxfEndBlk)
public:
    CDxfEndBlk() = default;

    // Reads the common part, then passes everything over up to the next code-0 group.
    BOOL ReadDxfData(CDxfFile* file) override;
    void SetDxfEndBlk(const QString& handle, const QString& layerName);
};
