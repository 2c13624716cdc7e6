/*
 * Declares the integer object, which pairs a number with the type code inherited from CPdfObj.
 * Code that holds a CPdfObj pointer can compare that code with kInteger before it casts and calls
 * GetElement.
 */
#pragma once
// A PDF integer (32 bits).

#include "pdf/reader/CPdfObj.h"

class CPdfInteger : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfInteger)
public:
    CPdfInteger() { m_type = CPdfParse::kInteger; }
    CPdfInteger(const CPdfInteger& other) : CPdfObj(other), m_value(other.m_value) {}
    CPdfInteger& operator=(const CPdfInteger& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfInteger& other);
    virtual BOOL Equals(const CPdfInteger& other) const;

    bool operator==(const CPdfInteger& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfInteger& other) const { return Equals(other) == FALSE; }

    // Sets the value and the class's type code.
    void SetElement(LONG value);
    LONG GetElement() const { return m_value; }

private:
    // Zero is the default and also a real value, so it cannot serve as a sign of "not set".
    LONG m_value = 0;
};
