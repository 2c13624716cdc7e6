/*
 * Holds an ordered list of heap objects, filled from PDF text or through the setters. SetValue
 * looks for the outer brackets, empties the array and hands the inside to PdfContentParser with
 * this array as the target. The destructor and SetEmpty both delete through EmptyValues, and
 * copying clones the elements, so the two arrays share no objects. A type of -1 makes the array
 * count as empty even while it has elements.
 */
#include "pdf/reader/CPdfArray.h"

#include "pdf/reader/PdfContentParser.h"

VRD_IMPLEMENT_DYNCREATE(CPdfArray, CPdfObj)

namespace {

// An index past every array a PDF holds; SetElement refuses larger ones so
// that a wrong index cannot claim gigabytes of empty slots.
constexpr qsizetype kMaxIndex = 1 << 24;

}  // namespace

CPdfArray::CPdfArray(const CPdfArray& other) : CPdfObj(other)
{
    m_elements.reserve(other.m_elements.size());
    for (const CPdfObj* element : other.m_elements) {
        if (element != nullptr) {
            m_elements.push_back(element->CreateClone());
        }
    }
}

CPdfArray& CPdfArray::operator=(const CPdfArray& other)
{
    Copy(other);
    return *this;
}

CPdfArray::~CPdfArray()
{
    EmptyValues();
}

void CPdfArray::EmptyValues()
{
    for (CPdfObj* element : m_elements) {
        delete element;
    }
    m_elements.clear();
}

CPdfObj* CPdfArray::CreateClone() const
{
    return new CPdfArray(*this);
}

BOOL CPdfArray::SetValue(const char* bytes, UINT length)
{
    if (bytes == nullptr || length < 2) {
        return FALSE;
    }
    const UINT terminator = length - 1;
    UINT open = 0;
    while (open + 1 < terminator && bytes[open] != '[') {
        ++open;
    }
    if (open + 1 >= terminator || bytes[open] != '[') {
        return FALSE;
    }
    UINT close = terminator;
    while (close > open + 1 && bytes[close - 1] != ']') {
        --close;
    }
    if (close <= open + 1) {
        return FALSE;
    }
    --close;   // the position of the last "]"
    // Reached only once both brackets are found, so text without them leaves the old elements in
    // place.
    SetEmpty();
    // For "[1 2]" with length 6, open is 0 and close ends at 4, so the parser gets 4 bytes: "1 2"
    // and the "]", which stands in for the terminator that the length counts.
    ParseArrayElement(bytes + open + 1, close - open);
    return TRUE;
}

void CPdfArray::ParseArrayElement(const char* bytes, UINT length)
{
    PdfContentParser::Parse(bytes, length, this);
}

void CPdfArray::SetEmpty()
{
    EmptyValues();
    m_type = CPdfParse::kArray;
}

BOOL CPdfArray::IsEmpty() const
{
    return m_elements.empty() || m_type == -1;
}

void CPdfArray::Copy(const CPdfArray& other)
{
    // Without this test SetEmpty would delete the very elements about to be cloned.
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    for (const CPdfObj* element : other.m_elements) {
        if (element != nullptr) {
            m_elements.push_back(element->CreateClone());
        }
    }
}

BOOL CPdfArray::Equals(const CPdfArray& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // This compares pointers, so a clone that has elements differs from its source.
    return m_elements == other.m_elements && m_type == other.m_type;
}

CPdfObj* CPdfArray::GetElement(qsizetype index) const
{
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return m_elements[static_cast<size_t>(index)];
}

qsizetype CPdfArray::AddElement(CPdfObj* object)
{
    if (object == nullptr) {
        return -1;
    }
    m_elements.push_back(object);
    m_type = CPdfParse::kArray;
    return GetSize() - 1;
}

void CPdfArray::SetElement(qsizetype index, CPdfObj* object)
{
    if (object == nullptr) {
        return;
    }
    if (index < 0 || index > kMaxIndex) {
        delete object;
        return;
    }
    // Index 5 on an array of size 2 makes the size 6 and leaves slots 2 to 4 null.
    if (index >= GetSize()) {
        m_elements.resize(static_cast<size_t>(index) + 1, nullptr);
    }
    CPdfObj*& slot = m_elements[static_cast<size_t>(index)];
    // Storing the object the slot already holds must not delete it.
    if (slot != object) {
        delete slot;
        slot = object;
    }
    m_type = CPdfParse::kArray;
}
