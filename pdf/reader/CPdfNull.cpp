/*
 * Finds the keyword null among a value's bytes and keeps the result as a number beside the type
 * code; emptiness, copying and equality all work from that pair.
 */
#include "pdf/reader/CPdfNull.h"

#include <cstring>

VRD_IMPLEMENT_DYNCREATE(CPdfNull, CPdfObj)

CPdfNull& CPdfNull::operator=(const CPdfNull& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfNull::CreateClone() const
{
    return new CPdfNull(*this);
}

void CPdfNull::SetEmpty()
{
    m_type = CPdfParse::kNull;
    m_value = -1;
}

BOOL CPdfNull::IsEmpty() const
{
    return m_value != 0 || m_type == -1;
}

void CPdfNull::Copy(const CPdfNull& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_value = other.m_value;
}

BOOL CPdfNull::Equals(const CPdfNull& other) const
{
    return &other == this || (m_value == other.m_value && m_type == other.m_type);
}

void CPdfNull::SetElement(int value)
{
    m_value = value;
    m_type = CPdfParse::kNull;
}

// The first "n" among the value bytes decides.
BOOL CPdfNull::SetValue(const char* bytes, UINT length)
{
    // Four letters and the ending byte need a length of 5. A shorter text returns before SetEmpty,
    // so the object keeps its old value.
    if (bytes == nullptr || length < 5) {
        return FALSE;
    }
    SetEmpty();
    const UINT valueBytes = length - 1;
    for (UINT i = 0; i < valueBytes; ++i) {
        if (bytes[i] == 'n') {
            // For "null " valueBytes is 4 and i is 0, so memcmp reads exactly the four value
            // bytes.
            if (valueBytes - i >= 4 && std::memcmp(bytes + i, "null", 4) == 0) {
                m_value = 0;
                return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}
