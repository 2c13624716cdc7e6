#pragma once
// The common part of an OBJECTS-section record: object type, handle, the
// owner written inside a reactor group, and the subclass marker. The section
// is only written; reading is a stub. Owned by the converter's object list.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDxfFile;

class CDxfObjects : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfObjects)
public:
    CDxfObjects() = default;
    CDxfObjects(const CDxfObjects&) = default;
    CDxfObjects& operator=(const CDxfObjects&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfObjects& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfObjects& other) const;
    // The section is passed over on import: reads nothing, returns TRUE.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // 0 type, 5 handle, the reactor group when there is an owner, 330 owner
    // ("0" when none), 100 marker.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Values ---
    const QString& GetObjectType() const { return m_objectType; }
    const QString& GetHandleNumber() const { return m_handle; }
    const QString& GetOwnerHandle() const { return m_owner; }
    const QString& GetSubClassMarker() const { return m_marker; }

protected:
    CDxfObjects(const char* objectType, const char* marker);
    void SetDxfObjects(const QString& handle, const QString& owner);

    QString m_objectType;
    QString m_handle;
    QString m_owner;   // empty: no reactor group
    QString m_marker;
};
