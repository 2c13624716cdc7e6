/*
 * Stores arrow codes under 32-bit file keys while telling apart elements whose IDs share their low
 * 16 bits. m_codes and m_owners hold the same keys, one with the code and one with the full ID;
 * m_shared holds entries whose key a different live element occupied. Lookups by ID try the owned
 * key first, then m_shared.
 */
#include "core/document/ArrowCodeMap.h"

namespace {

UINT EndOf(DWORD key) { return key >> 16; }
UINT LowBitsOf(DWORD key) { return key & 0xFFFFu; }

}  // namespace

DWORD ArrowCodeMap::FileKey(UINT id, int end)
{
    // Example: ID 65541 (0x10005) with end 1 gives 0x00010005, the same key as ID 5.
    return ((static_cast<DWORD>(end) & 0xFFFFu) << 16) | (id & 0xFFFFu);
}

DWORD ArrowCodeMap::Set(UINT id, UINT code, int end, const LiveRule& isLive)
{
    const DWORD key = FileKey(id, end);
    const UINT* owner = m_owners.PLookup(key);
    // The key is free, already this element's, or held by an element that is gone: take it over.
    if (!owner || *owner == id || !isLive(*owner)) {
        m_codes[key] = code;
        m_owners[key] = id;
        // Drops an older side entry, so the element never has two codes for one end.
        m_shared.erase({id, EndOf(key)});
    } else {
        m_shared[{id, EndOf(key)}] = code;
    }
    return key;
}

UINT ArrowCodeMap::Get(UINT id, int end) const
{
    UINT code = 0;
    return Find(id, end, code) ? code : 0;
}

BOOL ArrowCodeMap::Find(UINT id, int end, UINT& code) const
{
    const DWORD key = FileKey(id, end);
    const UINT* owner = m_owners.PLookup(key);
    if (owner && *owner == id) {
        // The lookup cannot fail, since each owned key also has a code.
        code = *m_codes.PLookup(key);
        return TRUE;
    }
    const auto shared = m_shared.find({id, EndOf(key)});
    if (shared == m_shared.end()) {
        return FALSE;
    }
    code = shared->second;
    return TRUE;
}

BOOL ArrowCodeMap::Change(UINT id, UINT code, int end)
{
    const DWORD key = FileKey(id, end);
    const UINT* owner = m_owners.PLookup(key);
    if (owner && *owner == id) {
        m_codes[key] = code;
        return TRUE;
    }
    const auto shared = m_shared.find({id, EndOf(key)});
    if (shared == m_shared.end()) {
        return FALSE;
    }
    shared->second = code;
    return TRUE;
}

BOOL ArrowCodeMap::Change(DWORD key, UINT code)
{
    UINT* stored = m_codes.PLookup(key);
    if (!stored) {
        return FALSE;
    }
    // A side entry under the same key makes the key ambiguous, so nothing is changed.
    for (const auto& entry : m_shared) {
        if (FileKey(entry.first.first, static_cast<int>(entry.first.second)) == key) {
            return FALSE;
        }
    }
    *stored = code;
    return TRUE;
}

void ArrowCodeMap::RemoveAll()
{
    m_codes.RemoveAll();
    m_owners.RemoveAll();
    m_shared.clear();
}

UINT ArrowCodeMap::HighestOwner() const
{
    UINT highest = 0;
    m_owners.ForEach([&highest](DWORD, UINT id) { highest = id > highest ? id : highest; });
    for (const auto& entry : m_shared) {
        highest = entry.first.first > highest ? entry.first.first : highest;
    }
    return highest;
}

ArrowCodeMap::FileMap ArrowCodeMap::ToFileMap(const OwnerRule& ownerOf) const
{
    // A copy keeps the order of the keys; entries are then corrected in place.
    FileMap file = m_codes;
    // Walks the member map while editing the copy, so removals do not disturb the iteration.
    m_codes.ForEach([&](DWORD key, UINT) {
        const UINT expected = ownerOf(LowBitsOf(key));
        if (*m_owners.PLookup(key) == expected) {
            return;
        }
        const auto shared = m_shared.find({expected, EndOf(key)});
        if (shared != m_shared.end()) {
            file[key] = shared->second;
        } else {
            file.RemoveKey(key);
        }
    });
    return file;
}

void ArrowCodeMap::FromFileMap(const FileMap& file, const OwnerRule& ownerOf)
{
    RemoveAll();
    m_codes = file;
    // A file has one entry per key, so m_shared stays empty after loading.
    m_codes.ForEach([&](DWORD key, UINT) { m_owners[key] = ownerOf(LowBitsOf(key)); });
}
