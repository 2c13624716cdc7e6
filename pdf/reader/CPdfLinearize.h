#pragma once
// The linearization dictionary of a PDF file's first object: read once from
// the object's content, kept while it holds /Linearized. Owns its dictionary.

#include "pdf/reader/CPdfDictionary.h"
#include "platform/CObject.h"

class QIODevice;

class CPdfLinearize : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfLinearize)
public:
    CPdfLinearize() = default;
    CPdfLinearize(const CPdfLinearize& other) : CObject(), m_dictionary(other.m_dictionary) {}
    CPdfLinearize& operator=(const CPdfLinearize& other);
    ~CPdfLinearize() override = default;

    // --- Value ---
    virtual void SetEmpty() { m_dictionary.SetEmpty(); }
    virtual void Copy(const CPdfLinearize& other);
    virtual int IsEmpty() const { return m_dictionary.IsEmpty() ? 1 : 0; }
    virtual int Equals(const CPdfLinearize& other) const;
    bool operator==(const CPdfLinearize& other) const { return Equals(other) != 0; }
    bool operator!=(const CPdfLinearize& other) const { return Equals(other) == 0; }

    // --- Reading ---
    // Reads the object's dictionary from the device's position (the content
    // after "N G obj"); 1 when it holds /Linearized. The text ends at
    // "endobj", also when it stands on the line of the dictionary.
    virtual int Read(QIODevice* file);
    // Writes nothing: 1 for a device, 0 for none.
    virtual int Write(QIODevice* file) const { return file != nullptr ? 1 : 0; }

    // --- Values (0 when missing or not a direct integer) ---
    double GetLinearizeFormatVersion() const;
    long GetFileLength() const;
    long GetPrimaryHintStreamOffset() const { return GetPrimaryHintStream(0); }
    long GetPrimaryHintStreamLength() const { return GetPrimaryHintStream(1); }
    long GetObjectNumberFirstPage() const;
    long GetOffsetFirstPageEnd() const;
    long GetPagesNumber() const;
    long GetOffsetFirstEntry() const;

protected:
    int IsLinearizeDictionary() const;
    long GetPrimaryHintStream(int index) const;

private:
    long IntegerValue(const char* key) const;

    CPdfDictionary m_dictionary;
};
