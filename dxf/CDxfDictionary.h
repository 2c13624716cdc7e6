#pragma once
// A DICTIONARY object: the common part plus its entries, each the handle of
// an object (key) and the entry's name (value), written as 3 name, 350 handle.

#include "dxf/CDxfObjects.h"

#include "platform/CMap.h"

using CMapStringToString = CMap<QString, const QString&, QString, const QString&>;

class CDxfDictionary : public CDxfObjects {
    VRD_DECLARE_DYNCREATE(CDxfDictionary)
public:
    CDxfDictionary() : CDxfObjects("DICTIONARY", "AcDbDictionary") {}
    CDxfDictionary(const CDxfDictionary& other);
    CDxfDictionary& operator=(const CDxfDictionary& other);

    // --- Record operations ---
    BOOL Copy(const CDxfObjects& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfObjects& other) const override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfDictionary& source);
    virtual BOOL Equals(const CDxfDictionary& other) const;
    bool operator==(const CDxfDictionary& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfDictionary& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfDictionary(const QString& handle, const QString& owner) { SetDxfObjects(handle, owner); }
    // Sets the name under the object's handle, replacing an earlier name.
    void SetAtEntry(const QString& handle, const QString& name);
    const CMapStringToString& GetEntries() const { return m_entries; }

protected:
    // Null source: removes every entry; otherwise merges the source's entries.
    void CopyEntryMap(const CMapStringToString* source);

private:
    CMapStringToString m_entries{10};
};
