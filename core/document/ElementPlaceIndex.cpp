#include "core/document/ElementPlaceIndex.h"

#include "platform/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>

namespace {

// Cells of the finest level an element at most: the offsets cost 8 bytes
// an element at most.
constexpr double kCellsPerElement = 2.0;
// Cells of the finest level at most (16 MB of offsets).
constexpr double kMaxCells = 4.0 * 1024 * 1024;
// The window is widened on its low sides by a level's side and this part
// more, so that rounding in the rectangles' arithmetic loses no element.
constexpr double kSideSlack = 1.0 / 16;
// Elements changed since the build, beyond which it is built again at the
// next use: each one is tried by every query.
constexpr std::size_t kMinOverlay = 4096;
// A kind with fewer elements is walked by the building thread itself.
constexpr qsizetype kElementsPerWalkJob = 20000;

}  // namespace

bool ElementPlaceIndex::IsCurrent(const StoreStamp& stamp, const LayerFactors& factors) const
{
    return m_built && m_stamp == stamp && m_factors == factors;
}

void ElementPlaceIndex::Clear()
{
    *this = ElementPlaceIndex();
}

ElementPlaceIndex::Place ElementPlaceIndex::PlaceOf(const CFigureData& element) const
{
    // The same arithmetic as the painting's test of the rectangle.
    Place place;
    const CDRect& circum = element.GetCircumRect();
    const auto layer = std::lower_bound(m_factors.begin(), m_factors.end(), element.LayerCode(),
                                        [](const std::pair<UINT, double>& entry, UINT code) { return entry.first < code; });
    if (circum.IsDRectNull() || layer == m_factors.end() || layer->first != element.LayerCode()) {
        place.always = true;
        return place;
    }
    const double factor = layer->second;
    place.left = std::min(circum.Left(), circum.Right()) * factor;
    place.right = std::max(circum.Left(), circum.Right()) * factor;
    place.top = std::min(circum.Top(), circum.Bottom()) * factor;
    place.bottom = std::max(circum.Top(), circum.Bottom()) * factor;
    place.always = !(std::isfinite(place.left) && std::isfinite(place.right) && std::isfinite(place.top)
                     && std::isfinite(place.bottom));
    return place;
}

bool ElementPlaceIndex::Meets(const Place& place, const CDRect& window)
{
    return place.always || !(place.right < window.Left() || place.left > window.Right() || place.bottom < window.Top()
                             || place.top > window.Bottom());
}

namespace {

// Steps of a cell's side in which the cell boxes are kept: an element
// reaches at most a side and a sixteenth beyond its cell's low corner,
// so its high side stays below 136 steps.
constexpr double kBoxSteps = 64.0;
// Kept for a low side: no bound; for a high side: no bound.
constexpr std::uint8_t kBoxOpenLow = 0;
constexpr std::uint8_t kBoxOpenHigh = 255;

// The whole steps at or below the offset (at most 254), read back a step
// lower; kBoxOpenLow for an offset below one step, rounding included.
std::uint8_t LowStep(double offset, double step)
{
    const double steps = offset / step;
    if (!(steps >= 1.0)) {
        return kBoxOpenLow;
    }
    return static_cast<std::uint8_t>(std::min(std::floor(steps), 254.0));
}

// One more than the whole steps at or above the offset; kBoxOpenHigh
// beyond 250 steps.
std::uint8_t HighStep(double offset, double step)
{
    const double steps = offset / step;
    if (!(steps <= 250.0)) {
        return kBoxOpenHigh;
    }
    return static_cast<std::uint8_t>(std::max(std::ceil(steps) + 1.0, 0.0));
}

}  // namespace

std::array<std::uint8_t, 4> ElementPlaceIndex::BoxOf(const Place& place, double x, double y, double side)
{
    const double step = side / kBoxSteps;
    return {LowStep(place.left - x, step), LowStep(place.top - y, step), HighStep(place.right - x, step),
            HighStep(place.bottom - y, step)};
}

bool ElementPlaceIndex::BoxMeets(const std::array<std::uint8_t, 4>& box, double x, double y, double side,
                                 const CDRect& window)
{
    // Each bound is widened by a step more, for the rounding of the
    // arithmetic here and in BoxOf.
    const double step = side / kBoxSteps;
    if (box[0] != kBoxOpenLow && x + (box[0] - 1) * step > window.Right()) {
        return false;
    }
    if (box[1] != kBoxOpenLow && y + (box[1] - 1) * step > window.Bottom()) {
        return false;
    }
    if (box[2] != kBoxOpenHigh && x + box[2] * step < window.Left()) {
        return false;
    }
    if (box[3] != kBoxOpenHigh && y + box[3] * step < window.Top()) {
        return false;
    }
    return true;
}

int ElementPlaceIndex::LevelFor(double extent) const
{
    for (std::size_t level = 0; level + 1 < m_levels.size(); ++level) {
        if (extent <= m_levels[level].side) {
            return static_cast<int>(level);
        }
    }
    return static_cast<int>(m_levels.size()) - 1;
}

int ElementPlaceIndex::Column(const Level& level, double x) const
{
    const double cell = (x - m_originX) / level.side;
    if (!(cell > 0.0)) {
        return 0;
    }
    return cell >= level.columns - 1 ? level.columns - 1 : static_cast<int>(cell);
}

int ElementPlaceIndex::Row(const Level& level, double y) const
{
    const double cell = (y - m_originY) / level.side;
    if (!(cell > 0.0)) {
        return 0;
    }
    return cell >= level.rows - 1 ? level.rows - 1 : static_cast<int>(cell);
}

void ElementPlaceIndex::Rebuild(const ElementStores& stores, LayerFactors factors, const StoreStamp& stamp)
{
    Clear();
    m_factors = std::move(factors);
    m_stamp = stamp;

    // Entries in walk order, with their places for the grid: the kinds are
    // walked at once on the pool's workers (only reading the elements).
    struct KindPart {
        std::vector<UINT> ids;
        std::vector<Place> places;
    };
    std::array<KindPart, kKinds> parts;
    std::vector<WorkerPool::JobHandle> walks;
    stores.ForEachMap([&]<class T>(const ElementMap<T>& map) {
        constexpr int slot = KindSlot<T>();
        if constexpr (slot >= 0) {
            m_buckets[slot] = map.GetHashTableSize();
            KindPart& part = parts[slot];
            auto walk = [this, &map, &part] {
                part.ids.reserve(static_cast<std::size_t>(map.GetCount()));
                part.places.reserve(static_cast<std::size_t>(map.GetCount()));
                map.ForEach([&](UINT id, const T& element) {
                    part.ids.push_back(id);
                    part.places.push_back(PlaceOf(element));
                });
            };
            if (map.GetCount() >= kElementsPerWalkJob) {
                walks.push_back(WorkerPool::Shared().Submit(walk));
            } else {
                walk();
            }
        }
    });
    for (const WorkerPool::JobHandle& walk : walks) {
        walk->Join();
    }
    std::size_t total = 0;
    for (const KindPart& part : parts) {
        total += part.ids.size();
    }
    if (total >= std::numeric_limits<std::uint32_t>::max()) {
        Clear();
        return;
    }
    m_ids.reserve(total);
    std::vector<Place> places;
    places.reserve(total);
    for (std::size_t slot = 0; slot < parts.size(); ++slot) {
        m_kindStart[slot] = static_cast<std::uint32_t>(m_ids.size());
        m_ids.insert(m_ids.end(), parts[slot].ids.begin(), parts[slot].ids.end());
        places.insert(places.end(), parts[slot].places.begin(), parts[slot].places.end());
        parts[slot] = KindPart();
    }
    m_kindStart[kKinds] = static_cast<std::uint32_t>(m_ids.size());

    // The extent of every placed element gives the grid's origin and size.
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = -left;
    double bottom = -left;
    std::size_t placed = 0;
    for (const Place& place : places) {
        if (!place.always) {
            left = std::min(left, place.left);
            top = std::min(top, place.top);
            right = std::max(right, place.right);
            bottom = std::max(bottom, place.bottom);
            ++placed;
        }
    }
    if (placed == 0) {
        left = top = right = bottom = 0.0;
    }
    m_originX = left;
    m_originY = top;
    m_right = right;
    m_bottom = bottom;
    const double width = std::max(right - left, 1e-9);
    const double height = std::max(bottom - top, 1e-9);
    // The finest side: the median extent of the elements, so that a cell
    // holds a few of them wherever they crowd, but no more cells than
    // kCellsPerElement an element.
    std::vector<double> extents;
    extents.reserve(placed);
    for (const Place& place : places) {
        if (!place.always) {
            extents.push_back(std::max(place.right - place.left, place.bottom - place.top));
        }
    }
    double medianExtent = 0.0;
    if (!extents.empty()) {
        const auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        medianExtent = *middle;
    }
    std::vector<double>().swap(extents);
    const double cells = std::clamp(static_cast<double>(placed) * kCellsPerElement, 1.0, kMaxCells);
    double side = std::max(std::sqrt(width * height / cells), medianExtent);
    side = std::max({side, width / kMaxCells, height / kMaxCells});
    // Levels double their side until one cell takes in everything.
    for (;;) {
        Level level;
        level.side = side;
        level.columns = static_cast<int>(std::min(std::ceil(width / side), kMaxCells)) + 1;
        level.rows = static_cast<int>(std::min(std::ceil(height / side), kMaxCells)) + 1;
        m_levels.push_back(level);
        if (level.columns <= 2 && level.rows <= 2) {
            // The last level holds whatever is larger still.
            m_levels.back().side = std::numeric_limits<double>::infinity();
            m_levels.back().columns = 1;
            m_levels.back().rows = 1;
            break;
        }
        side *= 2.0;
    }

    // Counted, then placed: entry e in cell c of level l.
    m_levelStart.assign(m_levels.size() + 1, 0);
    for (std::size_t l = 0; l < m_levels.size(); ++l) {
        m_levelStart[l + 1] = m_levelStart[l] + static_cast<std::uint32_t>(m_levels[l].columns * m_levels[l].rows);
    }
    std::vector<std::uint32_t> cellOf(places.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint32_t> counts(m_levelStart.back() + 1, 0);
    for (std::size_t e = 0; e < places.size(); ++e) {
        const Place& place = places[e];
        if (place.always) {
            m_always.push_back(static_cast<std::uint32_t>(e));
            continue;
        }
        const int level = LevelFor(std::max(place.right - place.left, place.bottom - place.top));
        const Level& cells = m_levels[static_cast<std::size_t>(level)];
        const std::uint32_t cell = m_levelStart[static_cast<std::size_t>(level)]
                                   + static_cast<std::uint32_t>(Row(cells, place.top) * cells.columns
                                                                + Column(cells, place.left));
        cellOf[e] = cell;
        ++counts[cell + 1];
    }
    for (std::size_t c = 1; c < counts.size(); ++c) {
        counts[c] += counts[c - 1];
    }
    m_cellEntries.resize(counts.back());
    m_cellBoxes.resize(counts.back());
    std::vector<std::uint32_t> next(counts.begin(), counts.end() - 1);
    for (std::size_t e = 0; e < cellOf.size(); ++e) {
        const std::uint32_t cell = cellOf[e];
        if (cell == std::numeric_limits<std::uint32_t>::max()) {
            continue;
        }
        const std::uint32_t at = next[cell]++;
        m_cellEntries[at] = static_cast<std::uint32_t>(e);
        const std::size_t l =
            static_cast<std::size_t>(std::upper_bound(m_levelStart.begin(), m_levelStart.end(), cell) - m_levelStart.begin()) - 1;
        const Level& level = m_levels[l];
        if (std::isfinite(level.side)) {
            const std::uint32_t index = cell - m_levelStart[l];
            const auto columns = static_cast<std::uint32_t>(level.columns);
            const double x = m_originX + static_cast<int>(index % columns) * level.side;
            const double y = m_originY + static_cast<int>(index / columns) * level.side;
            m_cellBoxes[at] = BoxOf(places[e], x, y, level.side);
        } else {
            m_cellBoxes[at] = {kBoxOpenLow, kBoxOpenLow, kBoxOpenHigh, kBoxOpenHigh};
        }
    }
    for (std::size_t l = 0; l < m_levels.size(); ++l) {
        Level& level = m_levels[l];
        level.offsets.assign(counts.begin() + m_levelStart[l], counts.begin() + m_levelStart[l + 1] + 1);
    }
    m_built = true;
}

std::int64_t ElementPlaceIndex::EntryOf(UINT id) const
{
    if (m_byId.empty() && !m_ids.empty()) {
        m_byId.reserve(m_ids.size());
        for (std::size_t e = 0; e < m_ids.size(); ++e) {
            m_byId.emplace_back(m_ids[e], static_cast<std::uint32_t>(e));
        }
        std::sort(m_byId.begin(), m_byId.end());
    }
    const auto found = std::lower_bound(m_byId.begin(), m_byId.end(), std::make_pair(id, std::uint32_t{0}));
    return found != m_byId.end() && found->first == id ? static_cast<std::int64_t>(found->second) : -1;
}

int ElementPlaceIndex::SlotOfEntry(std::uint32_t entry) const
{
    const auto upper = std::upper_bound(m_kindStart.begin(), m_kindStart.end(), entry);
    return static_cast<int>(upper - m_kindStart.begin()) - 1;
}

void ElementPlaceIndex::NoteAddedSlot(int slot, UINT id, const CFigureData& element, UINT buckets)
{
    if (!m_built || buckets == 0 || buckets != m_buckets[static_cast<std::size_t>(slot)]) {
        m_built = false;
        return;
    }
    // A new key goes to the front of its bucket: before every element of
    // the bucket that was there, the newest first.
    Recent recent;
    recent.id = id;
    recent.slot = slot;
    recent.bucket = HashKey(id) % buckets;
    recent.tier = 0;
    recent.order = -(++m_added);
    recent.place = PlaceOf(element);
    m_recent.push_back(recent);
    CheckOverlay();
}

void ElementPlaceIndex::NoteChangedSlot(int slot, UINT id, const CFigureData& element, UINT buckets)
{
    if (!m_built) {
        return;
    }
    // A changed element keeps its place in the walk.
    for (Recent& recent : m_recent) {
        if (recent.id == id) {
            recent.place = PlaceOf(element);
            return;
        }
    }
    const std::int64_t entry = EntryOf(id);
    if (entry < 0 || m_hidden.count(id) != 0 || SlotOfEntry(static_cast<std::uint32_t>(entry)) != slot
        || buckets != m_buckets[static_cast<std::size_t>(slot)]) {
        m_built = false;
        return;
    }
    m_hidden.insert(id);
    Recent recent;
    recent.id = id;
    recent.slot = slot;
    recent.bucket = HashKey(id) % buckets;
    recent.tier = 1;
    recent.order = entry;
    recent.place = PlaceOf(element);
    m_recent.push_back(recent);
    CheckOverlay();
}

void ElementPlaceIndex::NoteRemoved(UINT id)
{
    if (!m_built) {
        return;
    }
    const auto recent = std::find_if(m_recent.begin(), m_recent.end(), [id](const Recent& r) { return r.id == id; });
    if (recent != m_recent.end()) {
        m_recent.erase(recent);
    }
    if (EntryOf(id) >= 0) {
        m_hidden.insert(id);
    }
    CheckOverlay();
}

void ElementPlaceIndex::CheckOverlay()
{
    if (m_recent.size() + m_hidden.size() > std::max(kMinOverlay, m_ids.size() / 8)) {
        m_built = false;
    }
}

bool ElementPlaceIndex::Query(const CDRect& rawWindow, Candidates& out) const
{
    for (std::vector<UINT>& ids : out) {
        ids.clear();
    }
    if (!m_built) {
        return false;
    }
    CDRect window = rawWindow;
    window.NormalizeDRect();
    if (!(std::isfinite(window.Left()) && std::isfinite(window.Right()) && std::isfinite(window.Top())
          && std::isfinite(window.Bottom()))) {
        return false;
    }
    if (window.Left() <= m_originX && window.Top() <= m_originY && window.Right() >= m_right
        && window.Bottom() >= m_bottom) {
        return false;
    }

    // The cells the window reaches on each level: an element sits in the
    // cell of its low corner and reaches at most a side beyond it.
    struct Span {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
    };
    std::vector<Span> spans(m_levels.size());
    std::size_t reached = m_always.size() + m_recent.size();
    for (std::size_t l = 0; l < m_levels.size(); ++l) {
        const Level& level = m_levels[l];
        const double reach = std::isfinite(level.side) ? level.side * (1.0 + kSideSlack) : 0.0;
        Span& span = spans[l];
        span.firstColumn = std::isfinite(level.side) ? Column(level, window.Left() - reach) : 0;
        span.lastColumn = Column(level, window.Right());
        span.firstRow = std::isfinite(level.side) ? Row(level, window.Top() - reach) : 0;
        span.lastRow = Row(level, window.Bottom());
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(level.columns);
            reached += level.offsets[base + static_cast<std::size_t>(span.lastColumn) + 1]
                       - level.offsets[base + static_cast<std::size_t>(span.firstColumn)];
        }
    }
    // Most of the drawing (a view of about the whole sheet): one walk of
    // the stores in their order costs less than looking up and sorting
    // most of their IDs.
    if (reached > m_ids.size() / 2) {
        return false;
    }

    // Walk order within a kind: bucket, tier, order.
    using Key = std::tuple<UINT, int, std::int64_t, UINT>;
    std::array<std::vector<Key>, kKinds> keys;
    auto addEntry = [&](std::uint32_t entry) {
        const UINT id = m_ids[entry];
        if (!m_hidden.empty() && m_hidden.count(id) != 0) {
            return;
        }
        const int slot = SlotOfEntry(entry);
        const UINT buckets = m_buckets[static_cast<std::size_t>(slot)];
        keys[static_cast<std::size_t>(slot)].emplace_back(HashKey(id) % buckets, 1, entry, id);
    };
    for (std::uint32_t entry : m_always) {
        addEntry(entry);
    }
    for (std::size_t l = 0; l < m_levels.size(); ++l) {
        const Level& level = m_levels[l];
        const Span& span = spans[l];
        const bool boxed = std::isfinite(level.side);
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(level.columns);
            const double y = m_originY + row * level.side;
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                const std::size_t cell = base + static_cast<std::size_t>(column);
                const double x = m_originX + column * level.side;
                for (std::uint32_t i = level.offsets[cell]; i < level.offsets[cell + 1]; ++i) {
                    if (!boxed || BoxMeets(m_cellBoxes[i], x, y, level.side, window)) {
                        addEntry(m_cellEntries[i]);
                    }
                }
            }
        }
    }
    for (const Recent& recent : m_recent) {
        if (Meets(recent.place, window)) {
            keys[static_cast<std::size_t>(recent.slot)].emplace_back(recent.bucket, recent.tier, recent.order,
                                                                     recent.id);
        }
    }
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        std::sort(keys[slot].begin(), keys[slot].end());
        out[slot].reserve(keys[slot].size());
        for (const Key& key : keys[slot]) {
            out[slot].push_back(std::get<3>(key));
        }
    }
    return true;
}
