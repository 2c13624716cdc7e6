#pragma once
// The header of one TABLE of the TABLES section: its name, handle and
// maximum number of entries. The converter owns it; the records that follow
// it in the file are separate CDxfTabItem objects.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDxfFile;

class CDxfTables : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfTables)
public:
    CDxfTables() = default;
    CDxfTables(const CDxfTables&) = default;
    CDxfTables& operator=(const CDxfTables&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfTables& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfTables& other) const;
    // Starts on 0/"TABLE", ends with the next code-0 group current.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // Writes 2, 5, 100 and 70; the caller writes 0/"TABLE" before.
    virtual BOOL WriteDxfData(CDxfFile* file);
    bool operator==(const CDxfTables& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfTables& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfTables(const QString& name, const QString& handle, LONG maxItems);
    BOOL IsDxfTablesEnd(const CDxfFile* file) const;
    const QString& GetTablesType() const { return m_name; }
    const QString& GetHandleNumber() const { return m_handle; }
    const QString& GetOwnerHandleNumber() const { return m_owner; }
    const QString& GetSubClassMarker() const { return m_marker; }
    LONG GetItemMaxNumber() const { return m_maxItems; }

private:
    BOOL CheckTablesType() const;

    QString m_name;
    QString m_handle;
    QString m_owner = QStringLiteral("0");
    QString m_marker = QStringLiteral("AcDbSymbolTable");
    LONG m_maxItems = 0;
};
