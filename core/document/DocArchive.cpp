#include "core/document/DocArchive.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "platform/CArchive.h"

#include <memory>

namespace DocArchive {

namespace {

// The smallest record of one map entry: the 32-bit key and one byte.
constexpr quint64 kMinEntryBytes = 5;
// The smallest object in an array: a 16-bit tag and one byte.
constexpr quint64 kMinObjectBytes = 3;

}  // namespace

void SerializeElementMaps(CArchive& ar, ElementStores& stores)
{
    for (int kind = 0; kind < kElementKindCount; ++kind) {
        const bool known = stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            if (static_cast<int>(ElementKindTraits<T>::kind) != kind) {
                return false;
            }
            map.Serialize(ar);
            return true;
        });
        if (known) {
            continue;
        }
        if (ar.IsStoring()) {
            ar.WriteCount(0);
        } else if (ar.ReadCountChecked(kMinEntryBytes) != 0) {
            ar.ThrowArchive(CArchiveException::badClass,
                            QStringLiteral("elements of kind %1 cannot be read by this build").arg(kind + 1));
        }
    }
}

void WriteOleElements(CArchive& ar, const std::vector<CJOleData*>& elements)
{
    ar.WriteCount(elements.size());
    for (const CJOleData* element : elements) {
        ar.WriteObject(element);
    }
}

OleObjects ReadOleElements(CArchive& ar)
{
    OleObjects objects;
    const quint64 count = ar.ReadCountChecked(kMinObjectBytes);
    for (quint64 i = 0; i < count; ++i) {
        const quint32 before = ar.RunningIndex();
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CJOleData));
        // A null or an element already read would be stored twice (and
        // freed twice); CJOleData::Serialize has made sure of its item.
        if (object == nullptr || ar.RunningIndex() == before) {
            ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("embedded object %1 repeated or null").arg(i));
        }
        auto* element = static_cast<CJOleData*>(object);
        // A picture element (CVrdImage) has no item in its record: it gets a
        // blank one, which owns it like any item and is never written.
        if (element->GetCntrItem() == nullptr) {
            element->SetCntrItem(new CVrdCntrItem(nullptr, element));
        }
        objects.items.emplace_back(element->GetCntrItem());
        objects.elements.push_back(element);
    }
    return objects;
}

ArrowCodeMap::OwnerRule ArrowOwnerRule(const ElementStores& stores)
{
    ArrowOwners owners;
    stores.ForEachMap([&owners]<class T>(const ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::carriesArrows) {
            map.ForEach([&owners](UINT id, const T&) { owners.Add(id); });
        }
    });
    return owners.Rule();
}

ArrowOwners::ArrowOwners() : m_table(std::make_shared<Table>()) {}

ArrowCodeMap::OwnerRule ArrowOwners::Rule() const
{
    return [table = m_table](UINT lowBits) {
        const UINT low = lowBits & 0xFFFFu;
        if (low != lowBits || (table->present[low / 64] & (std::uint64_t{1} << (low % 64))) == 0) {
            return lowBits;
        }
        return table->lowest[low];
    };
}

std::vector<qsizetype> CountsByKind(const ElementStores& stores)
{
    std::vector<qsizetype> counts(kElementKindCount, 0);
    stores.ForEachMap([&counts]<class T>(const ElementMap<T>& map) {
        counts[static_cast<size_t>(ElementKindTraits<T>::kind)] = map.GetCount();
    });
    return counts;
}

}  // namespace DocArchive
