#pragma once
// An ATTRIB entity (attribute value of an INSERT): only the common part is
// kept; its texts and points are read and dropped, as the import has no use
// for attributes.

#include "dxf/CDxfEntities.h"

class CDxfAttrib : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfAttrib)
public:
    CDxfAttrib() : CDxfEntities("ATTRIB", "AcDbText") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // The common part only.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfAttrib& source);
    virtual BOOL Equals(const CDxfAttrib& other) const;

    void SetDxfAttrib(const QString& handle, const QString& layerName);
};
