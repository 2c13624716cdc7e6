#pragma once
// Root of the PDF object model: every value read from a PDF file is one
// object of this family (null, boolean, integer, real, string, name, array,
// dictionary, indirect reference), tagged with its CPdfParse type code.
//
// SetValue parses a value from file bytes; its length counts the value's
// bytes plus one: the byte at length-1 ended the value in the enclosing text
// and is never part of it. Arrays and dictionaries own what they hold.
// The base's Copy and Equals look at the type code only; each class adds a
// typed Copy and Equals that look at its value.

#include "pdf/reader/CPdfParse.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CPdfObj : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfObj)
public:
    CPdfObj() = default;
    CPdfObj(const CPdfObj& other) : CObject(), m_type(other.m_type) {}
    CPdfObj& operator=(const CPdfObj& other);
    ~CPdfObj() override = default;

    // --- Value ---
    // A new object of the same class holding a deep copy; the caller owns it.
    virtual CPdfObj* CreateClone() const;
    // Nonzero when a value was set; the base sets none.
    virtual BOOL SetValue(const char* bytes, UINT length);
    virtual void SetEmpty();
    // The class's empty value with the other's type code.
    virtual void Copy(const CPdfObj& other);
    virtual BOOL IsEmpty() const;
    // The same object, or equal type codes (values are not compared).
    virtual BOOL Equals(const CPdfObj& other) const;
    LONG GetType() const { return m_type; }

    bool operator==(const CPdfObj& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfObj& other) const { return Equals(other) == FALSE; }

    // A new empty object of the class of a type code; null for any other code.
    static CPdfObj* CreatePdfObj(LONG type);

protected:
    LONG m_type = -1;
};
