#pragma once
// Where the elements of the culled kinds (curves and texts) lie, so that a
// paint of a small part of a large drawing looks at the elements that may
// reach it instead of testing every one. The document owns it beside its
// stores; it is built from them (Rebuild), told of each element added,
// changed or removed, and compared with the stores' stamp and the layer
// scales before use. A query gives, per kind, the IDs whose rectangle may
// meet the area, in the order the store walks them, so painting them draws
// the same pixels as walking the whole store. It may give more (the paint
// tests each exactly), never fewer.

#include "core/document/DocumentPainting.h"
#include "core/document/ElementStores.h"
#include "figures/geometry/CDRect.h"

#include <array>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class ElementPlaceIndex {
public:
    // The kinds indexed, in store order; the painting culls exactly these.
    static constexpr int kKinds = 8;
    template <class T>
    static constexpr int KindSlot()
    {
        if constexpr (DocumentPainting::PassOf<T>() != DocumentPainting::PaintPass::curve) {
            return -1;
        } else {
            return static_cast<int>(ElementKindTraits<T>::kind) - static_cast<int>(ElementKind::sline);
        }
    }

    // The factor an element's rectangle is scaled by for a layer code: the
    // drawing scale over the layer's scale. Sorted by layer code; a layer
    // missing from the table leaves its elements to every paint.
    using LayerFactors = std::vector<std::pair<UINT, double>>;

    // --- State ---
    // True when built for exactly these stores (stamp) and layer factors.
    bool IsCurrent(const StoreStamp& stamp, const LayerFactors& factors) const;
    // True when built for this stamp: an add, change or delete may then
    // keep it current (Note... then Restamp).
    bool IsCurrentFor(const StoreStamp& stamp) const { return m_built && m_stamp == stamp; }
    void Restamp(const StoreStamp& stamp) { m_stamp = stamp; }
    // Builds it anew from the stores.
    void Rebuild(const ElementStores& stores, LayerFactors factors, const StoreStamp& stamp);
    // Frees it; the next use rebuilds it.
    void Clear();

    // --- Changes of one element (only while current) ---
    template <class T>
    void NoteAdded(UINT id, const T& element, const ElementMap<T>& map)
    {
        if constexpr (KindSlot<T>() >= 0) {
            NoteAddedSlot(KindSlot<T>(), id, element, map.GetHashTableSize());
        }
    }
    template <class T>
    void NoteChanged(UINT id, const T& element, const ElementMap<T>& map)
    {
        if constexpr (KindSlot<T>() >= 0) {
            NoteChangedSlot(KindSlot<T>(), id, element, map.GetHashTableSize());
        }
    }
    void NoteRemoved(UINT id);

    // --- Query ---
    // The IDs of each indexed kind whose rectangle may meet `window` (at the
    // drawing scale, as the painting scales rectangles), in walk order;
    // false when the window takes in every element anyway, or the cells it
    // reaches hold more than half of them, and the stores are better
    // walked whole.
    using Candidates = std::array<std::vector<UINT>, kKinds>;
    bool Query(const CDRect& window, Candidates& out) const;

    // Elements held (for tests and the benchmarks' figures).
    std::size_t Size() const { return m_ids.size(); }

private:
    // A rectangle at the drawing scale; `always` when any paint must try
    // the element (no rectangle laid out, no layer, not finite).
    struct Place {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        bool always = false;
    };
    // An element added or changed since the build: its own place and its
    // place in the walk.
    struct Recent {
        UINT id = 0;
        int slot = 0;
        // Walk order within its kind: bucket, then tier (0 for elements
        // added since the build, newest first; 1 for built ones by entry).
        UINT bucket = 0;
        int tier = 0;
        std::int64_t order = 0;
        Place place;
    };
    // The cells of one level: an element sits in the cell of its low
    // corner, on the level whose cell side is at least its extent.
    struct Level {
        double side = 0.0;
        int columns = 1;
        int rows = 1;
        // Entries of cell c are m_cellEntries[offsets[c] .. offsets[c + 1]).
        std::vector<std::uint32_t> offsets;
    };

    Place PlaceOf(const CFigureData& element) const;
    void NoteAddedSlot(int slot, UINT id, const CFigureData& element, UINT buckets);
    void NoteChangedSlot(int slot, UINT id, const CFigureData& element, UINT buckets);
    // The built entry of the ID, or -1.
    std::int64_t EntryOf(UINT id) const;
    int SlotOfEntry(std::uint32_t entry) const;
    int LevelFor(double extent) const;
    int Column(const Level& level, double x) const;
    int Row(const Level& level, double y) const;
    static bool Meets(const Place& place, const CDRect& window);
    // The rectangle of a place in its cell (low corner x, y at side) as
    // m_cellBoxes keeps it, and whether one so kept may meet the window.
    static std::array<std::uint8_t, 4> BoxOf(const Place& place, double x, double y, double side);
    static bool BoxMeets(const std::array<std::uint8_t, 4>& box, double x, double y, double side,
                         const CDRect& window);
    // Drops the built entries and marks it to be rebuilt when too much has
    // changed since the build.
    void CheckOverlay();

    bool m_built = false;
    StoreStamp m_stamp;
    LayerFactors m_factors;
    // Built entries in walk order, kind by kind: entry e is m_ids[e].
    std::vector<UINT> m_ids;
    std::array<std::uint32_t, kKinds + 1> m_kindStart{};
    std::array<UINT, kKinds> m_buckets{};
    // Entries of elements every paint tries.
    std::vector<std::uint32_t> m_always;
    // Entries by cell, level by level.
    std::vector<std::uint32_t> m_cellEntries;
    // Beside each of m_cellEntries, its rectangle in steps of a 64th of
    // the cell's side from the cell's low corner, rounded outwards (see
    // BoxOf): a query passes over most of the elements of the cells it
    // looks at that miss the window, which would otherwise each cost the
    // painting a lookup in its store.
    std::vector<std::array<std::uint8_t, 4>> m_cellBoxes;
    std::vector<Level> m_levels;
    std::vector<std::uint32_t> m_levelStart;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    // Built entries whose element changed or went since the build.
    std::unordered_set<UINT> m_hidden;
    std::vector<Recent> m_recent;
    // Elements added since the build, for the newest-first order.
    std::int64_t m_added = 0;
    // Built entries by ID, made when a change first needs one.
    mutable std::vector<std::pair<UINT, std::uint32_t>> m_byId;
};
