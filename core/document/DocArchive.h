#pragma once
// The parts the native file and the clipboard content share: the 19 element
// maps in their fixed order and the object array of embedded objects. A kind
// whose element class this build lacks is written as an empty map and read
// only when the file holds none of it.

#include "core/document/ArrowCodeMap.h"
#include "core/document/ElementStores.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CJOleData;
class CVrdCntrItem;

namespace DocArchive {

// Embedded objects read from an archive, in array order. Each item owns
// its element; they belong to the caller until handed to a document.
struct OleObjects {
    std::vector<std::unique_ptr<CVrdCntrItem>> items;
    std::vector<CJOleData*> elements;
};

// The 19 maps, dot markers first, compound outlines last.
void SerializeElementMaps(CArchive& ar, ElementStores& stores);

// Count, then each element with its class tag and its item.
void WriteOleElements(CArchive& ar, const std::vector<CJOleData*>& elements);
// Every object must be a new CJOleData with an item of its own, or a new
// picture element (CVrdImage), which is given a blank item.
OleObjects ReadOleElements(CArchive& ar);

// The element a file key of arrow codes belongs to: the lowest ID of an
// element in `stores` that carries arrows with these low 16 bits, else the
// bits themselves. Keeps a copy of what it needs, so it outlives `stores`.
ArrowCodeMap::OwnerRule ArrowOwnerRule(const ElementStores& stores);

// The same rule gathered from IDs given one by one (the IDs of elements that
// carry arrows), so that a walk over the elements made anyway can gather it:
// a walk of its own over a million elements misses the cache at each.
class ArrowOwners {
public:
    ArrowOwners();
    void Add(UINT id)
    {
        const UINT low = id & 0xFFFFu;
        const std::uint64_t bit = std::uint64_t{1} << (low % 64);
        std::uint64_t& word = m_table->present[low / 64];
        if ((word & bit) == 0 || id < m_table->lowest[low]) {
            m_table->lowest[low] = id;
        }
        word |= bit;
    }
    // The rule of the IDs added so far; adding more after changes it too.
    ArrowCodeMap::OwnerRule Rule() const;

private:
    struct Table {
        std::array<std::uint64_t, 0x10000 / 64> present{};
        std::array<UINT, 0x10000> lowest{};
    };
    std::shared_ptr<Table> m_table;
};

// The number of entries per kind, in kind order; 0 for kinds this build lacks.
std::vector<qsizetype> CountsByKind(const ElementStores& stores);

}  // namespace DocArchive
