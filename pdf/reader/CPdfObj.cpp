/*
 * Gives the object family its shared defaults, which work on the type code alone, and creates the
 * object of the right class for a given code.
 */
#include "pdf/reader/CPdfObj.h"

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfBoolean.h"
#include "pdf/reader/CPdfDictionary.h"
#include "pdf/reader/CPdfIndirRef.h"
#include "pdf/reader/CPdfInteger.h"
#include "pdf/reader/CPdfName.h"
#include "pdf/reader/CPdfNull.h"
#include "pdf/reader/CPdfReal.h"
#include "pdf/reader/CPdfString.h"

VRD_IMPLEMENT_DYNCREATE(CPdfObj, CObject)

CPdfObj& CPdfObj::operator=(const CPdfObj& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfObj::CreateClone() const
{
    return new CPdfObj(*this);
}

BOOL CPdfObj::SetValue(const char* bytes, UINT length)
{
    return FALSE;
}

void CPdfObj::SetEmpty()
{
    m_type = -1;
}

void CPdfObj::Copy(const CPdfObj& other)
{
    if (&other == this) {
        return;
    }
    // SetEmpty is virtual: called on a CPdfReal, this also resets its number to 0.0. It must run
    // before the assignment below, because it overwrites m_type itself.
    SetEmpty();
    m_type = other.m_type;
}

BOOL CPdfObj::IsEmpty() const
{
    return m_type == -1;
}

BOOL CPdfObj::Equals(const CPdfObj& other) const
{
    return &other == this || other.m_type == m_type;
}

CPdfObj* CPdfObj::CreatePdfObj(LONG type)
{
    switch (type) {
    case CPdfParse::kNull: return new CPdfNull;
    case CPdfParse::kBoolean: return new CPdfBoolean;
    case CPdfParse::kInteger: return new CPdfInteger;
    case CPdfParse::kReal: return new CPdfReal;
    case CPdfParse::kString: return new CPdfString;
    case CPdfParse::kName: return new CPdfName;
    case CPdfParse::kArray: return new CPdfArray;
    case CPdfParse::kDictionary: return new CPdfDictionary;
    case CPdfParse::kReference: return new CPdfIndirRef;
    // kStream and kNotRecognised have no class here, so a caller must test for null before using
    // the result.
    default: return nullptr;
    }
}
