/*
 * Maps names to owned heap objects and fills the map from PDF text or through SetElement. SetValue
 * finds the outer "<<" and ">>", empties the map and passes the text between them to
 * PdfContentParser, which gets this dictionary as its target. Deletion runs through EmptyValues,
 * which frees the values before it drops the entries that point to them. Copies clone each value
 * and keep a key whose value is null.
 */
#include "pdf/reader/CPdfDictionary.h"

#include "pdf/reader/PdfContentParser.h"

#include <cstring>

VRD_IMPLEMENT_DYNCREATE(CPdfDictionary, CPdfObj)

CPdfDictionary::CPdfDictionary(const CPdfDictionary& other) : CPdfObj(other)
{
    other.m_map.ForEach([this](const QString& key, CPdfObj* value) {
        m_map.SetAt(key, value != nullptr ? value->CreateClone() : nullptr);
    });
}

CPdfDictionary& CPdfDictionary::operator=(const CPdfDictionary& other)
{
    Copy(other);
    return *this;
}

CPdfDictionary::~CPdfDictionary()
{
    EmptyValues();
}

void CPdfDictionary::EmptyValues()
{
    m_map.ForEach([](const QString&, CPdfObj* value) { delete value; });
    m_map.RemoveAll();
}

CPdfObj* CPdfDictionary::CreateClone() const
{
    return new CPdfDictionary(*this);
}

BOOL CPdfDictionary::SetValue(const char* bytes, UINT length)
{
    if (bytes == nullptr || length < 3) {
        return FALSE;
    }
    const UINT terminator = length - 1;
    UINT open = 0;
    // The condition means open + 2 <= terminator, so the two bytes compared lie before the
    // terminator.
    while (open + 2 < terminator + 1 && std::memcmp(bytes + open, "<<", 2) != 0) {
        ++open;
    }
    if (open + 2 > terminator || std::memcmp(bytes + open, "<<", 2) != 0) {
        return FALSE;
    }
    // The last ">>" whose first byte lies after the opening "<<".
    UINT close = terminator;   // one past the pair's second byte
    while (close >= open + 4 && std::memcmp(bytes + close - 2, ">>", 2) != 0) {
        --close;
    }
    if (close < open + 4) {
        return FALSE;
    }
    const UINT closeAt = close - 2;
    SetEmpty();
    // For "<</A 1>>" with length 9, open is 0 and closeAt is 6, so 5 bytes are passed: "/A 1" and
    // the first ">", which takes the terminator's place.
    ParseDictionaryElement(bytes + open + 2, closeAt - open - 1);
    return TRUE;
}

void CPdfDictionary::ParseDictionaryElement(const char* bytes, UINT length)
{
    PdfContentParser::Parse(bytes, length, this);
}

void CPdfDictionary::SetEmpty()
{
    EmptyValues();
    m_type = CPdfParse::kDictionary;
}

BOOL CPdfDictionary::IsEmpty() const
{
    return m_map.IsEmpty() || m_type == -1;
}

void CPdfDictionary::Copy(const CPdfDictionary& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    // SetEmpty has just set the dictionary code, so the source's type, which may be -1, has to be
    // taken after it.
    m_type = other.m_type;
    other.m_map.ForEach([this](const QString& key, CPdfObj* value) {
        m_map.SetAt(key, value != nullptr ? value->CreateClone() : nullptr);
    });
}

BOOL CPdfDictionary::Equals(const CPdfDictionary& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // With equal counts and unique keys, finding each of our keys in the other map proves that the
    // key sets match; no second pass is needed.
    if (m_map.GetCount() != other.m_map.GetCount()) {
        return FALSE;
    }
    for (const Map::CAssoc* a = m_map.PGetFirstAssoc(); a; a = m_map.PGetNextAssoc(a)) {
        CPdfObj* const* theirs = other.m_map.PLookup(a->key);
        if (theirs == nullptr) {
            return FALSE;
        }
        if ((a->value == nullptr) != (*theirs == nullptr)) {
            return FALSE;
        }
        // The qualified name calls the base class comparison directly, without virtual dispatch.
        if (a->value != nullptr && !a->value->CPdfObj::Equals(**theirs)) {
            return FALSE;
        }
    }
    return m_type == other.m_type;
}

CPdfObj* CPdfDictionary::GetElement(const QString& key) const
{
    if (key.isEmpty()) {
        return nullptr;
    }
    CPdfObj* const* value = m_map.PLookup(key);
    // PLookup gives the address of the stored value, so a missing key and a stored null both come
    // back as null.
    return value != nullptr ? *value : nullptr;
}

void CPdfDictionary::SetElement(const QString& key, CPdfObj* object)
{
    if (object == nullptr) {
        return;
    }
    if (key.isEmpty()) {
        delete object;
        return;
    }
    // The index operator adds a null entry for a new key, and deleting null does nothing, so new
    // and replaced keys share one path.
    CPdfObj*& slot = m_map[key];
    if (slot != object) {
        delete slot;
        slot = object;
    }
    m_type = CPdfParse::kDictionary;
}

void CPdfDictionary::GetNextAssoc(POSITION& pos, QString& key, CPdfObj*& value) const
{
    if (pos == nullptr) {
        key.clear();
        value = nullptr;
        return;
    }
    m_map.GetNextAssoc(pos, key, value);
}
