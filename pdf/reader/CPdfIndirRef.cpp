/*
 * Stores the two numbers of an indirect reference and reads them from text such as "12 0 R".
 * SetValue first checks the closing "R" from the end of the text, then reads the numbers from its
 * start. Both scans split on white space and delimiters alike through IsSeparator. The object is
 * only named by its number here; nothing looks it up.
 */
#include "pdf/reader/CPdfIndirRef.h"

#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfIndirRef, CPdfObj)

namespace {

bool IsSeparator(char c)
{
    return CPdfParse::IsWhiteSpace(c) || CPdfParse::IsDelimiter(c);
}

}  // namespace

CPdfIndirRef& CPdfIndirRef::operator=(const CPdfIndirRef& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfIndirRef::CreateClone() const
{
    return new CPdfIndirRef(*this);
}

BOOL CPdfIndirRef::SetValue(const char* bytes, UINT length)
{
    if (bytes == nullptr || length == 0) {
        return FALSE;
    }
    UINT last = length;
    // Trailing separators are dropped first, so "12 0 R" followed by blanks still ends in "R".
    while (last > 0 && IsSeparator(bytes[last - 1])) {
        --last;
    }
    if (last == 0 || bytes[last - 1] != 'R') {
        return FALSE;
    }
    // The old numbers are cleared only after the "R" was found; text without it leaves them as
    // they were.
    SetEmpty();
    UINT pos = 0;
    // Each pass skips separators, then takes the bytes up to the next one. "12 0 R" gives "12" for
    // the object number and "0" for the generation.
    for (int token = 0; token < 2; ++token) {
        while (pos < length && IsSeparator(bytes[pos])) {
            ++pos;
        }
        const UINT start = pos;
        while (pos < length && !IsSeparator(bytes[pos])) {
            ++pos;
        }
        // The copy gives the token the terminating zero that c_str() needs, as the source bytes
        // run on.
        const std::string text(bytes + start, pos - start);
        int value = 0;
        if (!CPdfParse::TextToInteger(text.c_str(), 10, value)) {
            return FALSE;
        }
        (token == 0 ? m_objectNumber : m_generationNumber) = static_cast<UINT>(value);
    }
    return TRUE;
}

void CPdfIndirRef::SetEmpty()
{
    m_type = CPdfParse::kReference;
    m_objectNumber = 0;
    m_generationNumber = 0;
}

BOOL CPdfIndirRef::IsEmpty() const
{
    return m_objectNumber == 0 || m_type == -1;
}

void CPdfIndirRef::Copy(const CPdfIndirRef& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_objectNumber = other.m_objectNumber;
    m_generationNumber = other.m_generationNumber;
}

BOOL CPdfIndirRef::Equals(const CPdfIndirRef& other) const
{
    return &other == this || (m_objectNumber == other.m_objectNumber &&
                              m_generationNumber == other.m_generationNumber && m_type == other.m_type);
}

void CPdfIndirRef::SetElement(UINT objectNumber, UINT generationNumber)
{
    m_objectNumber = objectNumber;
    m_generationNumber = generationNumber;
    m_type = CPdfParse::kReference;
}

void CPdfIndirRef::SetElement(const CPdfInteger& objectNumber, const CPdfInteger& generationNumber)
{
    SetElement(static_cast<UINT>(objectNumber.GetElement()), static_cast<UINT>(generationNumber.GetElement()));
}
