#pragma once
// A PDF array. It owns its elements, keeps them in the order they were added,
// and a slot may be empty after SetElement grew the array. Nested arrays and
// dictionaries are parsed without recursion (PdfContentParser) and at most
// PdfContentParser::kMaxNesting levels deep, so deleting or cloning a parsed
// array recurses no deeper than that.

#include "pdf/reader/CPdfObj.h"

#include <vector>

class CPdfArray : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfArray)
public:
    CPdfArray() { m_type = CPdfParse::kArray; }
    CPdfArray(const CPdfArray& other);
    CPdfArray& operator=(const CPdfArray& other);
    ~CPdfArray() override;

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    // The text from the first "[" to the last "]", its content parsed into
    // this array (old elements deleted). 1 whenever both brackets were found.
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    // Clones of the other's elements (empty slots are skipped).
    virtual void Copy(const CPdfArray& other);
    // The very same element objects at every index, and the same type.
    virtual BOOL Equals(const CPdfArray& other) const;

    bool operator==(const CPdfArray& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfArray& other) const { return Equals(other) == FALSE; }

    // --- Elements (the setters take ownership; an object they refuse is deleted) ---
    qsizetype GetSize() const { return static_cast<qsizetype>(m_elements.size()); }
    // Null outside 0 to size-1 and for an empty slot.
    CPdfObj* GetElement(qsizetype index) const;
    // Appends; the new index, or -1 for a null object.
    qsizetype AddElement(CPdfObj* object);
    // Stores at a non-negative index, growing the array; a value it replaces is deleted.
    void SetElement(qsizetype index, CPdfObj* object);

protected:
    void ParseArrayElement(const char* bytes, UINT length);
    void EmptyValues();

private:
    std::vector<CPdfObj*> m_elements;
};
