#pragma once
// A SEQEND entity, closing the vertices of a POLYLINE or the attributes of
// an INSERT: only the common part. Its keyword and marker come from the
// file. Read only: writes nothing.

#include "dxf/CDxfEntities.h"

class CDxfSeqend : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfSeqend)
public:
    CDxfSeqend() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfSeqend& source);
    virtual BOOL Equals(const CDxfSeqend& other) const;
};
