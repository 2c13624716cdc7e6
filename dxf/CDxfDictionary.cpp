/*
 * Keeps a dictionary as a map from object handle to entry name, on top of the common object part.
 * The copy constructor, assignment and both Copy overloads reach the map through CopyEntryMap, and
 * the untyped Copy and Equals first find out whether the other object is a dictionary. Writing
 * sends the common part, then the entries in the order the map yields them.
 */
#include "dxf/CDxfDictionary.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfDictionary, CDxfObjects)

CDxfDictionary::CDxfDictionary(const CDxfDictionary& other) : CDxfObjects(other)
{
    CopyEntryMap(&other.m_entries);
}

CDxfDictionary& CDxfDictionary::operator=(const CDxfDictionary& other)
{
    Copy(other);
    return *this;
}

BOOL CDxfDictionary::Copy(const CDxfObjects& source)
{
    if (const auto* dictionary = dynamic_cast<const CDxfDictionary*>(&source)) {
        return Copy(*dictionary);
    }
    // Another kind of object has no entries to give, so the present ones stay.
    return CDxfObjects::Copy(source);
}

BOOL CDxfDictionary::IsDataEmpty() const
{
    return m_entries.IsEmpty() || CDxfObjects::IsDataEmpty();
}

BOOL CDxfDictionary::Equals(const CDxfObjects& other) const
{
    const auto* dictionary = dynamic_cast<const CDxfDictionary*>(&other);
    return dictionary != nullptr && Equals(*dictionary);
}

BOOL CDxfDictionary::Copy(const CDxfDictionary& source)
{
    if (this != &source) {
        CDxfObjects::Copy(source);
        // Merging an empty map would change nothing and leave the old entries, so an empty source
        // is passed as null, which clears them.
        CopyEntryMap(source.m_entries.IsEmpty() ? nullptr : &source.m_entries);
    }
    return 1;
}

BOOL CDxfDictionary::Equals(const CDxfDictionary& other) const
{
    if (this == &other) {
        return 1;
    }
    // Equal counts make the one-way lookup below sufficient: if both maps hold 3 unique handles
    // and all 3 are found with the same name, the other map has no room for an extra one.
    if (m_entries.GetCount() != other.m_entries.GetCount() || !CDxfObjects::Equals(other)) {
        return 0;
    }
    bool same = true;
    m_entries.ForEach([&](const QString& key, const QString& value) {
        QString otherValue;
        if (!other.m_entries.Lookup(key, otherValue) || otherValue != value) {
            same = false;
        }
    });
    return same;
}

void CDxfDictionary::SetAtEntry(const QString& handle, const QString& name)
{
    m_entries.SetAt(handle, name);
}

void CDxfDictionary::CopyEntryMap(const CMapStringToString* source)
{
    if (source == nullptr) {
        m_entries.RemoveAll();
        return;
    }
    source->ForEach([this](const QString& key, const QString& value) { m_entries.SetAt(key, value); });
}

BOOL CDxfDictionary::WriteDxfData(CDxfFile* file)
{
    if (!CDxfObjects::WriteDxfData(file)) {
        return 0;
    }
    bool written = true;
    m_entries.ForEach([&](const QString& handle, const QString& name) {
        // The walk cannot be broken off, so after a failed write the flag keeps the remaining
        // entries from being written.
        written = written && file->WriteString(3, name) && file->WriteString(350, handle);
    });
    return written ? 1 : 0;
}
