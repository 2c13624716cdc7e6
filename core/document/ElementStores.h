#pragma once
// The element stores of one drawing: one map from data ID to element per
// kind, held by value, in the fixed kind order. The document, its undo
// snapshots and the file reader share this layout. Walks visit the stores in
// kind order, so the first store that holds an ID wins, as every lookup by
// ID in the document demands.
// Invariant (kept by the document): a data ID lives in at most one store.
// Every access that may change a store, and every copy, gives the set a new
// stamp, so that what was worked out from the stores (the document's index
// of places) knows when it is out of date.

#include "core/document/ElementKindTraits.h"
#include "platform/ParallelRuns.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

// Tells states of one set of stores apart: equal stamps mean that no access
// that could change the stores came between. A stamp is an epoch, new for
// each set and each copy (so that a set put back from a snapshot never
// repeats a stamp it had), and a count of changing accesses within it.
class StoreStamp {
public:
    StoreStamp() : m_epoch(NextEpoch()) {}
    bool operator==(const StoreStamp&) const = default;
    // Taken by each access that may change the stores.
    void Advance()
    {
        if (++m_count == 0) {
            m_epoch = NextEpoch();
        }
    }

private:
    static std::uint64_t NextEpoch()
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t m_epoch;
    std::uint64_t m_count = 0;
};

// Whether a walk includes the rounded polylines, which only files, the
// clipboard and snapshots reach.
enum class ArcLineStore { skip, include };

template <class... Kinds>
class ElementStoreSet {
public:
    ElementStoreSet() = default;
    ElementStoreSet(const ElementStoreSet& other) : m_maps(other.m_maps) {}
    ElementStoreSet& operator=(const ElementStoreSet& other)
    {
        m_maps = other.m_maps;
        m_stamp = StoreStamp();
        return *this;
    }
    ElementStoreSet(ElementStoreSet&& other) noexcept : m_maps(std::move(other.m_maps)) { other.m_stamp = StoreStamp(); }
    ElementStoreSet& operator=(ElementStoreSet&& other) noexcept
    {
        m_maps = std::move(other.m_maps);
        m_stamp = StoreStamp();
        other.m_stamp = StoreStamp();
        return *this;
    }

    // --- Stamp ---
    StoreStamp Stamp() const { return m_stamp; }
    // For a caller that went through the changing accesses but changed no
    // element's presence, kind or rectangle (painting builds derived forms
    // and changes a colour for a moment; selecting sets flags): the stamp
    // it read before is put back.
    void KeepStamp(const StoreStamp& before) { m_stamp = before; }

    // --- One store ---
    template <class T>
    ElementMap<T>& Map()
    {
        m_stamp.Advance();
        return std::get<ElementMap<T>>(m_maps);
    }
    template <class T>
    const ElementMap<T>& Map() const { return std::get<ElementMap<T>>(m_maps); }

    // --- Walks in kind order ---
    // f(map) for every store; f is a template lambda taking ElementMap<T>&.
    template <class F>
    void ForEachMap(F&& f)
    {
        m_stamp.Advance();
        std::apply([&f](auto&... maps) { (f(maps), ...); }, m_maps);
    }
    template <class F>
    void ForEachMap(F&& f) const { std::apply([&f](const auto&... maps) { (f(maps), ...); }, m_maps); }
    // Stops at the first store for which f returns true; true when one did.
    template <class F>
    bool AnyMap(F&& f)
    {
        m_stamp.Advance();
        return std::apply([&f](auto&... maps) { return (f(maps) || ...); }, m_maps);
    }
    template <class F>
    bool AnyMap(F&& f) const
    {
        return std::apply([&f](const auto&... maps) { return (f(maps) || ...); }, m_maps);
    }

    // --- Lookups across kinds ---
    // The stored element with the ID in the first store that holds it, or null.
    CFigureData* FindFigure(UINT id, ArcLineStore arcLines = ArcLineStore::skip)
    {
        m_stamp.Advance();
        return const_cast<CFigureData*>(std::as_const(*this).FindFigure(id, arcLines));
    }
    const CFigureData* FindFigure(UINT id, ArcLineStore arcLines = ArcLineStore::skip) const
    {
        const CFigureData* found = nullptr;
        AnyMap([&]<class T>(const ElementMap<T>& map) {
            if (!ElementKindTraits<T>::storeOperations && arcLines == ArcLineStore::skip) {
                return false;
            }
            found = map.PLookup(id);
            return found != nullptr;
        });
        return found;
    }
    bool Contains(UINT id) const { return FindFigure(id, ArcLineStore::include) != nullptr; }
    // The highest data ID held by any store, 0 when all are empty.
    UINT HighestId() const
    {
        UINT highest = 0;
        ForEachMap([&highest](const auto& map) {
            map.ForEach([&highest](UINT id, const auto&) { highest = id > highest ? id : highest; });
        });
        return highest;
    }

    // --- Whole set ---
    bool IsEmpty() const
    {
        return !AnyMap([](const auto& map) { return !map.IsEmpty(); });
    }
    void RemoveAll()
    {
        ForEachMap([](auto& map) { map.RemoveAll(); });
    }
    // RemoveAll with each store emptied on a thread of its own: closing a
    // drawing of a million elements releases its kinds side by side.
    void ReleaseAll()
    {
        std::vector<std::function<void()>> releases;
        ForEachMap([&releases](auto& map) {
            if (!map.IsEmpty()) {
                releases.emplace_back([&map] { map.RemoveAll(); });
            }
        });
        ParallelRuns::Split(
            releases.size(),
            [&releases](size_t, size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i) {
                    releases[i]();
                }
            },
            2, static_cast<int>(releases.size()));
    }

private:
    std::tuple<ElementMap<Kinds>...> m_maps;
    StoreStamp m_stamp;

    static constexpr bool InKindOrder()
    {
        const int kinds[] = {static_cast<int>(ElementKindTraits<Kinds>::kind)...};
        for (size_t i = 1; i < sizeof...(Kinds); ++i) {
            if (kinds[i - 1] >= kinds[i]) {
                return false;
            }
        }
        return true;
    }
    static_assert(InKindOrder(), "the element stores must be listed in kind order");
};

// The stores of a drawing, in kind order.
using ElementStores =
    ElementStoreSet<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CJChar,
                    CCompFigure, CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CArcLine,
                    CHatchPaint, CHatchValue, CCompoundCurve>;
