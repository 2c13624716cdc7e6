#pragma once
// The BLOCK record that opens a block definition: the common part plus the
// block name (the key under which the converter finds the block's
// entities), flags, base point, second name and external reference path.

#include "dxf/CDxfBlocks.h"

#include "figures/geometry/CTriDPoint.h"

class CDxfBgnBlk : public CDxfBlocks {
    VRD_DECLARE_DYNCREATE(CDxfBgnBlk)
public:
    CDxfBgnBlk() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfBlocks& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfBlocks& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfBgnBlk& source);
    virtual BOOL Equals(const CDxfBgnBlk& other) const;
    bool operator==(const CDxfBgnBlk& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfBgnBlk& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfBgnBlk(const QString& handle, const QString& layerName, const QString& blockName,
                      const CTriDPoint& basePoint, LONG flags, const QString& xrefPath);
    const QString& GetBlockName() const { return m_blockName; }
    LONG GetStandardFlag() const { return m_flags; }
    const CTriDPoint& GetPtInsertBase() const { return m_basePoint; }
    const QString& GetSecondBlockName() const { return m_secondName; }
    const QString& GetXrefPath() const { return m_xrefPath; }

private:
    QString m_blockName;    // 2
    LONG m_flags = 0;       // 70
    CTriDPoint m_basePoint; // 10, 20, 30
    QString m_secondName;   // 3
    QString m_xrefPath;     // 1
};
