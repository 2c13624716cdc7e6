#pragma once
// The common part of every table record (keyword, handle, owner, subclass
// markers, record name, flags) and the read loop the nine record classes
// share: common groups first, then the record's own groups up to the next
// code-0 group. Owned by the converter's list of table records.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDxfFile;

class CDxfTabItem : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfTabItem)
public:
    CDxfTabItem() = default;
    CDxfTabItem(const CDxfTabItem&) = default;
    CDxfTabItem& operator=(const CDxfTabItem&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfTabItem& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfTabItem& other) const;
    // The base reads nothing; each record class reads itself.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // The common groups; record classes append their own.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Values ---
    void SetDxfTableItem(const QString& handle, const QString& name, LONG flags);
    const QString& GetTableItemName() const { return m_keyword; }
    const QString& GetHandleNumber() const { return m_handle; }
    const QString& GetOwnerHandleNumber() const { return m_owner; }
    const QString& GetSubClassMarker1() const { return m_marker1; }
    const QString& GetSubClassMarker2() const { return m_marker2; }
    const QString& GetParticularName() const { return m_name; }
    // Negative: no group 70 is written.
    LONG GetStandardFlag() const { return m_flags; }

protected:
    // Application-group state while reading the common part.
    enum AppGroup { kNoAppGroup = 0, kOtherAppGroup = 1, kReactors = 2, kXDictionary = 3 };
    CDxfTabItem(const char* keyword, const char* marker2);

    BOOL ReadDxfTableItem(CDxfFile* file, int code, int& groupState);
    BOOL WriteDxfTableItem(CDxfFile* file, int code);
    // The shared read loop of the record classes.
    BOOL ReadRecord(CDxfFile* file);
    // Called once when the first group outside the common part arrives.
    virtual void BeginOwnGroups() {}
    // One group of the record's own part; unknown codes are passed over.
    virtual void ReadOwnGroup(CDxfFile& file) {}

    QString m_keyword;
    QString m_handle;
    QString m_owner;
    QString m_marker1 = QStringLiteral("AcDbSymbolTableRecord");
    QString m_marker2;
    QString m_name;
    LONG m_flags = 0;
};
