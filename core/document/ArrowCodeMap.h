#pragma once
// The arrow shapes at the ends of a drawing's elements. The file layout keys
// an entry by the end selector in bits 31..16 and only the low 16 bits of
// the data ID in bits 15..0, so elements whose IDs agree in their low 16
// bits (IDs of 65536 and above) would share entries. This map keeps the file
// layout and records the full data ID that owns each entry; an entry of a
// second element on an occupied key is kept beside it. Reads and changes by
// ID only ever see the element's own entries.
// Invariant: every key of the file-layout map has exactly one owner.

#include "platform/CMap.h"
#include "platform/WinTypes.h"

#include <functional>
#include <map>
#include <utility>

class ArrowCodeMap {
public:
    // The file layout: key -> arrow shape code.
    using FileMap = CMap<DWORD, DWORD, UINT, UINT>;
    // The data ID a file key belongs to, given the key's low 16 bits; the
    // writer and the reader must use the same rule.
    using OwnerRule = std::function<UINT(UINT lowBits)>;
    // Whether an element with the ID still exists.
    using LiveRule = std::function<bool(UINT id)>;

    static DWORD FileKey(UINT id, int end);

    // --- By data ID ---
    // Sets the element's entry and returns the file key. An entry under the
    // same key that belongs to an element that no longer exists is replaced.
    DWORD Set(UINT id, UINT code, int end, const LiveRule& isLive);
    // 0 when the element has no entry for that end.
    UINT Get(UINT id, int end) const;
    // FALSE when the element has no entry for that end; a stored code of 0
    // (possible in a file) is an entry.
    BOOL Find(UINT id, int end, UINT& code) const;
    // FALSE and nothing added when the element has no entry for that end.
    BOOL Change(UINT id, UINT code, int end);

    // --- By file key ---
    // Changes the entry under the key; FALSE when there is none, or when two
    // elements share the key and the key cannot say which one is meant.
    BOOL Change(DWORD key, UINT code);

    // --- Whole map ---
    bool IsEmpty() const { return m_codes.IsEmpty(); }
    void RemoveAll();
    // The highest data ID that owns an entry, 0 when none.
    UINT HighestOwner() const;
    // f(id, end, code) for every entry, those beside an occupied key included.
    template <class F>
    void ForEach(F&& f) const
    {
        m_codes.ForEach([&](DWORD key, UINT code) { f(*m_owners.PLookup(key), static_cast<int>(key >> 16), code); });
        for (const auto& [owner, code] : m_shared) {
            f(owner.first, static_cast<int>(owner.second), code);
        }
    }

    // --- File layout ---
    // The entries a file can carry: under each key the entry of the element
    // that `ownerOf` names for it; keys whose owner has no entry are left out.
    FileMap ToFileMap(const OwnerRule& ownerOf) const;
    // Takes the entries of a file; `ownerOf` names the owner of each key.
    void FromFileMap(const FileMap& file, const OwnerRule& ownerOf);

private:
    FileMap m_codes;
    CMap<DWORD, DWORD, UINT, UINT> m_owners;
    // Entries of elements whose key another element holds: (ID, end) -> code.
    std::map<std::pair<UINT, UINT>, UINT> m_shared;
};
