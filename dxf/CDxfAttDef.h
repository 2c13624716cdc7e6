#pragma once
// An ATTDEF entity (attribute definition of a block): only the common part is
// kept; its texts and points are read and dropped, as the import has no use
// for attributes.

#include "dxf/CDxfEntities.h"

class CDxfAttDef : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfAttDef)
public:
    CDxfAttDef() : CDxfEntities("ATTDEF", "AcDbText") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // The common part only.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfAttDef& source);
    virtual BOOL Equals(const CDxfAttDef& other) const;

    void SetDxfAttDef(const QString& handle, const QString& layerName);
};
