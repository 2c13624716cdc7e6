#pragma once
// A PDF dictionary: values owned under name keys kept with their "/"
// ("/Type"). Lookups are exact; a key occurs once and storing under it again
// deletes the value it held. Iteration follows the map's own bucket order.

#include "pdf/reader/CPdfObj.h"
#include "platform/CMap.h"

#include <QString>

class CPdfDictionary : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfDictionary)
public:
    using Map = CMap<QString, const QString&, CPdfObj*, CPdfObj*>;

    CPdfDictionary() { m_type = CPdfParse::kDictionary; }
    CPdfDictionary(const CPdfDictionary& other);
    CPdfDictionary& operator=(const CPdfDictionary& other);
    ~CPdfDictionary() override;

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    // The text from the first "<<" to the last ">>", its content parsed into
    // this dictionary (old entries deleted). 1 whenever both were found.
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfDictionary& other);
    // The same keys, values of equal type codes, and the same type.
    virtual BOOL Equals(const CPdfDictionary& other) const;

    bool operator==(const CPdfDictionary& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfDictionary& other) const { return Equals(other) == FALSE; }

    // --- Entries ---
    qsizetype GetCount() const { return m_map.GetCount(); }
    // Null for a missing or empty key.
    CPdfObj* GetElement(const QString& key) const;
    // Takes ownership; an object it refuses (empty key) is deleted.
    void SetElement(const QString& key, CPdfObj* object);
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    // The entry at pos and the position after it; an empty key and a null
    // value once the iteration is over.
    void GetNextAssoc(POSITION& pos, QString& key, CPdfObj*& value) const;

protected:
    void ParseDictionaryElement(const char* bytes, UINT length);
    void EmptyValues();

private:
    Map m_map;
};
