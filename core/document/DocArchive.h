#pragma once
// The parts the native file and the clipboard content share: the 19 element
// maps in their fixed order and the object array of embedded objects. A kind
// whose element class this build lacks is written as an empty map and read
// only when the file holds none of it.

#include "core/document/ArrowCodeMap.h"
#include "core/document/ElementStores.h"
#include "platform/WinTypes.h"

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

// The number of entries per kind, in kind order; 0 for kinds this build lacks.
std::vector<qsizetype> CountsByKind(const ElementStores& stores);

}  // namespace DocArchive
