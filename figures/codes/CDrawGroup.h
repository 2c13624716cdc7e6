#pragma once
// The record of one group code: its name, the groups nested in it, the layers
// that belong to it and its shown and locked flags. A value held by the code
// tables; the version is the record's own state (the layout it was read in),
// so copies and assignments leave it alone and comparisons ignore it.

#include "platform/CArray.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

class CDrawGroup : public CObject {
    VRD_DECLARE_SERIAL(CDrawGroup)
public:
    // --- Construction ---
    CDrawGroup();
    CDrawGroup(const QString& name, const CUIntArray& inGroups, const CUIntArray& layers, BOOL show,
               BOOL lock);
    CDrawGroup(const CDrawGroup& other);
    CDrawGroup& operator=(const CDrawGroup& other);

    // --- Whole record ---
    // Stores every value; TRUE when the name and the layer list are not empty.
    BOOL SetDrawGroup(const QString& name, const CUIntArray& inGroups, const CUIntArray& layers,
                      BOOL show, BOOL lock);
    void SetDrawGroupEmpty();
    BOOL IsDrawGroupEmpty() const;

    // --- Fields ---
    const QString& GroupName() const { return m_name; }
    BOOL GroupInGroup(CUIntArray& inGroups) const;
    BOOL GroupElement(CUIntArray& layers) const;
    BOOL IsGroupShow() const { return m_show; }
    BOOL IsGroupLock() const { return m_lock; }
    BOOL IsContainGroup() const { return m_inGroups.IsEmpty() ? FALSE : TRUE; }
    // Layout version as last read: 0 for the old layout without member groups.
    LONG Version() const { return m_version; }

    // --- Changes ---
    BOOL RenameGroup(const QString& name);
    qsizetype AddInGroupCode(UINT groupCode);
    BOOL RemoveInGroupCode(UINT groupCode);
    qsizetype AddGroupLayer(UINT layerCode);
    BOOL RemoveGroupLayer(UINT layerCode);
    void ChangeShowState(BOOL show) { m_show = show; }
    void ChangeLockState(BOOL lock) { m_lock = lock; }

    // --- Comparison (name, flags and both lists in order) ---
    bool operator==(const CDrawGroup& other) const;
    bool operator!=(const CDrawGroup& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

private:
    LONG m_version = 1;
    QString m_name;
    CUIntArray m_inGroups;
    CUIntArray m_layers;
    BOOL m_show = TRUE;
    BOOL m_lock = FALSE;
};

// The table of groups keyed by group code.
using CDrawGroupMap = CMap<UINT, UINT, CDrawGroup, const CDrawGroup&>;
