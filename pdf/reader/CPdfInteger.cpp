/*
 * Wraps one number with its type code and converts it from text through CPdfParse::TextToInteger.
 * SetValue, SetEmpty and SetElement set the integer type code, while Copy takes over the source's.
 */
#include "pdf/reader/CPdfInteger.h"

#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfInteger, CPdfObj)

CPdfInteger& CPdfInteger::operator=(const CPdfInteger& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfInteger::CreateClone() const
{
    return new CPdfInteger(*this);
}

void CPdfInteger::SetEmpty()
{
    m_type = CPdfParse::kInteger;
    m_value = 0;
}

BOOL CPdfInteger::IsEmpty() const
{
    // The number is not consulted, because 0 is a valid integer.
    return m_type == -1;
}

void CPdfInteger::Copy(const CPdfInteger& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_value = other.m_value;
}

BOOL CPdfInteger::Equals(const CPdfInteger& other) const
{
    return &other == this || (m_value == other.m_value && m_type == other.m_type);
}

void CPdfInteger::SetElement(LONG value)
{
    m_value = value;
    m_type = CPdfParse::kInteger;
}

// The whole value, white space trimmed, must be one number in 32 bits; the
// value holds what the conversion gave in any case.
BOOL CPdfInteger::SetValue(const char* bytes, UINT length)
{
    // The reset comes before the input check, so null or zero-length input also leaves 0 behind.
    SetEmpty();
    if (bytes == nullptr || length == 0) {
        return FALSE;
    }
    // The length counts the terminator: "42" comes with length 3 and yields two characters.
    const std::string text(bytes, length - 1);
    int value = 0;
    const BOOL converted = CPdfParse::TextToInteger(text.c_str(), 10, value);
    m_value = value;
    return converted;
}
