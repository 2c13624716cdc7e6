#include "core/document/DocArchive.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "platform/CArchive.h"

#include "platform/ParallelRuns.h"

#include <QBuffer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>

namespace DocArchive {

namespace {

// The smallest record of one map entry: the 32-bit key and one byte.
constexpr quint64 kMinEntryBytes = 5;
// The smallest object in an array: a 16-bit tag and one byte.
constexpr quint64 kMinObjectBytes = 3;

// Records read and built at a time; fewer records in all are read the
// plain way.
constexpr quint64 kRunRecords = 65536;
constexpr quint64 kThreadedMinimum = 8192;

std::atomic<int> g_loadThreads{0};

// Kinds whose record (after the key) has the same size whatever it holds:
// plain numbers, no counts, texts or objects, and no check that can fail.
template <class T>
constexpr bool HasFixedRecord()
{
    return std::is_same_v<T, CDotMarker> || std::is_same_v<T, CDSline> || std::is_same_v<T, CDCircle> ||
           std::is_same_v<T, CDArc>;
}

// Bytes of one entry (key and record) of such a kind, as written.
template <class T>
qint64 FixedEntryBytes()
{
    static const qint64 bytes = [] {
        QByteArray written;
        QBuffer device(&written);
        device.open(QIODevice::WriteOnly);
        CArchive ar(&device, CArchive::store);
        UINT key = 0;
        T value;
        SerializeElements<UINT>(ar, &key, 1);
        SerializeElements<T>(ar, &value, 1);
        ar.Close();
        return static_cast<qint64>(written.size());
    }();
    return bytes;
}

// Builds `count` entries from `bytes` (`entryBytes` each) into `places`,
// marking in `built` each place that holds an entry.
template <class T>
void BuildEntries(typename ElementMap<T>::CAssoc* places, const char* bytes, size_t count, qint64 entryBytes,
                  char* built)
{
    QByteArray raw = QByteArray::fromRawData(bytes, static_cast<qsizetype>(count * static_cast<size_t>(entryBytes)));
    QBuffer device(&raw);
    device.open(QIODevice::ReadOnly);
    CArchive ar(&device, CArchive::load);
    for (size_t i = 0; i < count; ++i) {
        auto* entry = new (static_cast<void*>(places + i)) typename ElementMap<T>::CAssoc;
        built[i] = 1;
        SerializeElements<UINT>(ar, &entry->key, 1);
        SerializeElements<T>(ar, &entry->value, 1);
    }
}

// Loads a map of a kind with fixed records, as its Serialize would.
template <class T>
void LoadFixedRecords(CArchive& ar, ElementMap<T>& map)
{
    map.RemoveAll();
    const quint64 count = ElementMap<T>::ReadEntryCount(ar);
    const int threads = g_loadThreads.load(std::memory_order_relaxed);
    const int used = threads > 0 ? threads : ParallelRuns::DefaultThreads();
    const qint64 entryBytes = FixedEntryBytes<T>();
    const qint64 left = ar.BytesLeft();
    // Only a file that holds every record is read in runs: a short one is
    // read the plain way, which fails at the record it always failed at.
    const bool worthThreads = used > 1 && (threads > 0 || count >= kThreadedMinimum);
    const bool allThere = left >= 0 && static_cast<quint64>(left) / static_cast<quint64>(entryBytes) >= count;
    const bool inRuns = worthThreads && allThere && count <= ElementMap<T>::kReserveLimit;
    if (!inRuns) {
        map.LoadEntries(ar, count);
        return;
    }
    map.Reserve(static_cast<qsizetype>(count));
    std::vector<char> bytes;
    std::vector<char> built;
    for (quint64 done = 0; done < count;) {
        const size_t run = static_cast<size_t>(std::min(kRunRecords, count - done));
        bytes.resize(run * static_cast<size_t>(entryBytes));
        ar.Read(bytes.data(), static_cast<qint64>(bytes.size()));
        auto* places = map.TakeStorageRun(run);
        built.assign(run, 0);
        try {
            ParallelRuns::Split(
                run,
                [&](size_t, size_t begin, size_t end) {
                    BuildEntries<T>(places + begin, bytes.data() + begin * static_cast<size_t>(entryBytes), end - begin,
                                    entryBytes, built.data() + begin);
                },
                1, used);
        } catch (...) {
            for (size_t i = 0; i < run; ++i) {
                if (built[i]) {
                    places[i].~CAssoc();
                }
                map.ReturnUnbuilt(places + i);
            }
            throw;
        }
        for (size_t i = 0; i < run; ++i) {
            map.AddLoaded(places + i);
        }
        done += run;
    }
}

}  // namespace

void SetLoadThreads(int threads) { g_loadThreads.store(std::max(threads, 0), std::memory_order_relaxed); }

void SerializeElementMaps(CArchive& ar, ElementStores& stores)
{
    for (int kind = 0; kind < kElementKindCount; ++kind) {
        const bool known = stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            if (static_cast<int>(ElementKindTraits<T>::kind) != kind) {
                return false;
            }
            if constexpr (HasFixedRecord<T>()) {
                if (ar.IsLoading()) {
                    LoadFixedRecords(ar, map);
                    return true;
                }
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
    auto lowest = std::make_shared<std::unordered_map<UINT, UINT>>();
    stores.ForEachMap([&lowest]<class T>(const ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::carriesArrows) {
            map.ForEach([&lowest](UINT id, const T&) {
                auto [entry, added] = lowest->try_emplace(id & 0xFFFFu, id);
                if (!added && id < entry->second) {
                    entry->second = id;
                }
            });
        }
    });
    return [lowest](UINT lowBits) {
        const auto found = lowest->find(lowBits);
        return found == lowest->end() ? lowBits : found->second;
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
