/*
 * Reads a real number from file bytes through CPdfParse::TextToReal, and copies, compares and
 * resets it together with its type code.
 */
#include "pdf/reader/CPdfReal.h"

#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfReal, CPdfObj)

CPdfReal& CPdfReal::operator=(const CPdfReal& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfReal::CreateClone() const
{
    return new CPdfReal(*this);
}

void CPdfReal::SetEmpty()
{
    m_type = CPdfParse::kReal;
    m_value = 0.0;
}

BOOL CPdfReal::IsEmpty() const
{
    return m_type == -1;
}

void CPdfReal::Copy(const CPdfReal& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_value = other.m_value;
}

BOOL CPdfReal::Equals(const CPdfReal& other) const
{
    // The numbers are compared exactly, with no tolerance for rounding.
    return &other == this || (m_value == other.m_value && m_type == other.m_type);
}

void CPdfReal::SetElement(double value)
{
    m_value = value;
    m_type = CPdfParse::kReal;
}

BOOL CPdfReal::SetValue(const char* bytes, UINT length)
{
    SetEmpty();
    if (bytes == nullptr || length == 0) {
        return FALSE;
    }
    // The copy supplies the NUL that TextToReal needs; "2.5 " with length 4 gives the three bytes
    // "2.5".
    const std::string text(bytes, length - 1);
    double value = 0.0;
    const BOOL converted = CPdfParse::TextToReal(text.c_str(), value);
    // Stored even when the conversion fails: "1.5x" leaves 1.5 here and returns FALSE, so callers
    // must check the result.
    m_value = value;
    return converted;
}
