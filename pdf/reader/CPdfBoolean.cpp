/*
 * Keeps a three-state boolean whose -1 stands for "no value", and reads it from the words "true"
 * and "false". SetValue resets the object before it scans, so a failed scan ends in the unset
 * state. Input that is null or too short is turned away earlier and leaves the old value.
 */
#include "pdf/reader/CPdfBoolean.h"

#include <cstring>

VRD_IMPLEMENT_DYNCREATE(CPdfBoolean, CPdfObj)

CPdfBoolean& CPdfBoolean::operator=(const CPdfBoolean& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfBoolean::CreateClone() const
{
    return new CPdfBoolean(*this);
}

void CPdfBoolean::SetEmpty()
{
    m_type = CPdfParse::kBoolean;
    m_value = -1;
}

BOOL CPdfBoolean::IsEmpty() const
{
    return m_value == -1 || m_type == -1;
}

void CPdfBoolean::Copy(const CPdfBoolean& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_value = other.m_value;
}

BOOL CPdfBoolean::Equals(const CPdfBoolean& other) const
{
    return &other == this || (m_value == other.m_value && m_type == other.m_type);
}

void CPdfBoolean::SetElement(int value)
{
    m_value = value;
    m_type = CPdfParse::kBoolean;
}

// The first "t" or "f" among the value bytes decides, whatever follows the word.
BOOL CPdfBoolean::SetValue(const char* bytes, UINT length)
{
    // Five is the four letters of "true" plus the terminator the length counts.
    if (bytes == nullptr || length < 5) {
        return FALSE;
    }
    SetEmpty();
    const UINT valueBytes = length - 1;
    for (UINT i = 0; i < valueBytes; ++i) {
        if (bytes[i] == 't') {
            // The bytes left are checked before the compare, which keeps memcmp inside the value.
            // In "int true" the "t" at index 2 decides, so the result is FALSE.
            if (valueBytes - i >= 4 && std::memcmp(bytes + i, "true", 4) == 0) {
                m_value = 1;
                return TRUE;
            }
            return FALSE;
        }
        if (bytes[i] == 'f') {
            if (valueBytes - i >= 5 && std::memcmp(bytes + i, "false", 5) == 0) {
                m_value = 0;
                return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}
