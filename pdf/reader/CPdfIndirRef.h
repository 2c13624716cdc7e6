#pragma once
// An indirect reference "N G R": the object and generation numbers of the
// object it stands for. Object number 0 means no reference.

#include "pdf/reader/CPdfObj.h"
#include "pdf/reader/CPdfInteger.h"

class CPdfIndirRef : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfIndirRef)
public:
    CPdfIndirRef() { m_type = CPdfParse::kReference; }
    CPdfIndirRef(const CPdfIndirRef& other)
        : CPdfObj(other), m_objectNumber(other.m_objectNumber), m_generationNumber(other.m_generationNumber) {}
    CPdfIndirRef& operator=(const CPdfIndirRef& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    // The last byte that is neither white space nor a delimiter must be "R";
    // the first two tokens are the numbers.
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfIndirRef& other);
    virtual BOOL Equals(const CPdfIndirRef& other) const;

    bool operator==(const CPdfIndirRef& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfIndirRef& other) const { return Equals(other) == FALSE; }

    void SetElement(UINT objectNumber, UINT generationNumber);
    void SetElement(const CPdfInteger& objectNumber, const CPdfInteger& generationNumber);
    UINT GetObjectNumber() const { return m_objectNumber; }
    UINT GetGenerationNumber() const { return m_generationNumber; }

private:
    UINT m_objectNumber = 0;
    UINT m_generationNumber = 0;
};
