#pragma once
// The PDF boolean: 1 for true, 0 for false, -1 while no value is set.

#include "pdf/reader/CPdfObj.h"

class CPdfBoolean : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfBoolean)
public:
    CPdfBoolean() { m_type = CPdfParse::kBoolean; }
    CPdfBoolean(const CPdfBoolean& other) : CPdfObj(other), m_value(other.m_value) {}
    CPdfBoolean& operator=(const CPdfBoolean& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfBoolean& other);
    virtual BOOL Equals(const CPdfBoolean& other) const;

    bool operator==(const CPdfBoolean& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfBoolean& other) const { return Equals(other) == FALSE; }

    // Sets the value and the class's type code.
    void SetElement(int value);
    int GetElement() const { return m_value; }

private:
    int m_value = -1;
};
