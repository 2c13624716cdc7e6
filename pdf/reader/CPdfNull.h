#pragma once
// The PDF null object: its value is 0 once "null" was parsed or set, -1 before.

#include "pdf/reader/CPdfObj.h"

class CPdfNull : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfNull)
public:
    CPdfNull() { m_type = CPdfParse::kNull; }
    CPdfNull(const CPdfNull& other) : CPdfObj(other), m_value(other.m_value) {}
    CPdfNull& operator=(const CPdfNull& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfNull& other);
    virtual BOOL Equals(const CPdfNull& other) const;

    bool operator==(const CPdfNull& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfNull& other) const { return Equals(other) == FALSE; }

    // Sets the value and the class's type code.
    void SetElement(int value);
    int GetElement() const { return m_value; }

private:
    int m_value = -1;
};
