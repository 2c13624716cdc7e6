/*
 * Holds a double beside the type code inherited from the base, and adds copying and comparison
 * that take the number into account.
 */
#pragma once
// A PDF real number.

#include "pdf/reader/CPdfObj.h"

class CPdfReal : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfReal)
public:
    // A new object answers GetType with kReal at once, before a value was read.
    CPdfReal() { m_type = CPdfParse::kReal; }
    CPdfReal(const CPdfReal& other) : CPdfObj(other), m_value(other.m_value) {}
    CPdfReal& operator=(const CPdfReal& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    // Overloads the base's Copy and does not override it: a call through a CPdfObj reference picks
    // the base version, which leaves the number at 0.0.
    virtual void Copy(const CPdfReal& other);
    virtual BOOL Equals(const CPdfReal& other) const;

    bool operator==(const CPdfReal& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfReal& other) const { return Equals(other) == FALSE; }

    // Sets the value and the class's type code.
    void SetElement(double value);
    double GetElement() const { return m_value; }

private:
    double m_value = 0.0;
};
