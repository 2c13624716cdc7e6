#pragma once
// The common part of the BLOCK and ENDBLK records of the BLOCKS section:
// keyword, handle, owner, layer and two subclass markers. The entities of a
// block are not part of these records. Owned by the converter's block list.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDxfFile;

class CDxfBlocks : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfBlocks)
public:
    CDxfBlocks() = default;
    CDxfBlocks(const CDxfBlocks&) = default;
    CDxfBlocks& operator=(const CDxfBlocks&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfBlocks& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfBlocks& other) const;
    // Reads the common groups after the keyword group; stops at the first
    // group outside them, which stays current.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // 0 keyword, 5, 100, 8, 100.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Values ---
    void SetDxfBlocks(const QString& handle, const QString& layerName);
    const QString& GetBlockType() const { return m_keyword; }
    const QString& GetHandleNumber() const { return m_handle; }
    const QString& GetOwnerHandle() const { return m_owner; }
    const QString& GetSubClassMarker1() const { return m_marker1; }
    const QString& GetLayerName() const { return m_layerName; }
    const QString& GetSubClassMarker2() const { return m_marker2; }

protected:
    QString m_keyword;
    QString m_handle;
    QString m_owner;
    QString m_marker1 = QStringLiteral("AcDbEntity");
    QString m_layerName;
    QString m_marker2;
};
