#pragma once
// Hash map with the iteration order the drawing files depend on.
//
// Keys fall into buckets (17 unless InitHashTable says otherwise). For an
// integer key, h = 16807 * (key mod 127773) - 2836 * (key div 127773) computed
// on the key as a signed 32-bit value, plus 2147483647 when negative; the
// bucket is h mod the bucket count. Iteration visits buckets in ascending
// order and, within a bucket, the most recently inserted key first. The
// order decides the order of archived entries, the first match of a lookup
// by name, and ties between equally good candidates, so it is exact.
//
// New entries are default-constructed and then assigned, never copy
// constructed (several element classes repair values when copy constructed).
//
// Beside the buckets, which only decide the order, an index by key finds an
// entry in constant time: with 17 buckets a drawing of 100,000 lines has
// chains of about 6,000 entries, and loading it by walking them made
// loading quadratic (0.7 s for the map alone). The index is one open table
// of entry pointers (linear probing, at most three quarters full), and the
// entries live in blocks the map owns, so an entry costs no allocation of
// its own; an entry keeps its address until it is removed. A slot holds
// its entry's address in its low 48 bits and 16 bits of the key's hash
// above them, so a search passes over the slots of other keys without
// reading their entries, which lie anywhere in the blocks: loading a
// million elements spent about an eighth of its time on those reads.

#include "platform/BlockMemory.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/WinTypes.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

template <class KEY>
inline UINT HashKey(KEY key)
{
    static_assert(std::is_integral_v<KEY> || std::is_enum_v<KEY>, "HashKey needs an integer key");
    const std::int64_t k = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    std::int64_t h = 16807 * (k % 127773) - 2836 * (k / 127773);
    if (h < 0) {
        h += 2147483647;
    }
    return static_cast<UINT>(h);
}

// String keys: the classic shift-and-add hash over the UTF-16 code units.
inline UINT HashKey(const QString& key)
{
    UINT h = 0;
    for (QChar c : key) {
        h = (h << 5) + h + c.unicode();
    }
    return h;
}

// Whether loading an archive may load a new entry's value where it is
// stored instead of into a temporary that is then assigned: numbers, and
// classes whose assignment copies every field unchanged, which say so with
// `using ArchiveLoadsInPlace = TheClass;` (a derived class inherits the
// base's name, so it must say so itself).
template <class VALUE>
constexpr bool MapLoadsValueInPlace()
{
    if constexpr (std::is_arithmetic_v<VALUE> || std::is_enum_v<VALUE>) {
        return true;
    } else if constexpr (requires { typename VALUE::ArchiveLoadsInPlace; }) {
        return std::is_same_v<typename VALUE::ArchiveLoadsInPlace, VALUE>;
    } else {
        return false;
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    struct CAssoc {
        CAssoc* pNext = nullptr;   // next (older) entry in the same bucket
        CAssoc* pPrev = nullptr;   // previous (newer) entry in the same bucket
        UINT nHashValue = 0;       // bucket index
        KEY key{};
        VALUE value{};
    };

    explicit CMap(qsizetype blockSize = 10) : m_blockSize(std::max<qsizetype>(blockSize, 1)) {}
    CMap(const CMap& other) : m_blockSize(other.m_blockSize) { CopyFrom(other); }
    CMap& operator=(const CMap& other)
    {
        if (this != &other) {
            RemoveAll();
            m_buckets.assign(other.m_buckets.size(), nullptr);
            CopyFrom(other);
        }
        return *this;
    }
    CMap(CMap&& other) noexcept { Swap(other); }
    CMap& operator=(CMap&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~CMap() { RemoveAll(); }

    qsizetype GetCount() const { return m_count; }
    qsizetype GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
    // Sets the bucket count; only takes effect while the map is empty.
    void InitHashTable(UINT hashSize)
    {
        if (m_count == 0 && hashSize > 0) {
            m_buckets.assign(hashSize, nullptr);
        }
    }
    // Makes room for `count` entries in all, so that adding them allocates
    // nothing more.
    void Reserve(qsizetype count)
    {
        if (count > m_count) {
            ReserveEntries(static_cast<size_t>(count - m_count));
            ReserveSlots(static_cast<size_t>(count));
        }
    }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const CAssoc* assoc = Find(key);
        if (!assoc) {
            return FALSE;
        }
        value = assoc->value;
        return TRUE;
    }
    // The stored value, or null.
    const VALUE* PLookup(ARG_KEY key) const
    {
        const CAssoc* assoc = Find(key);
        return assoc ? &assoc->value : nullptr;
    }
    VALUE* PLookup(ARG_KEY key)
    {
        CAssoc* assoc = Find(key);
        return assoc ? &assoc->value : nullptr;
    }
    bool Contains(ARG_KEY key) const { return Find(key) != nullptr; }
    // Hints for a walk that looks up many keys in an order of its own (the
    // IDs an index gives for a view), a few keys ahead of the lookups:
    // PrefetchSlot asks for the index slot where the key's search starts,
    // PrefetchEntry (later, once that slot is likely at hand) for the start
    // of the entry it points at. Neither changes anything.
    void PrefetchSlot(ARG_KEY key) const
    {
        if (!m_slots.empty()) {
            __builtin_prefetch(&m_slots[SlotOf(key)]);
        }
    }
    void PrefetchEntry(ARG_KEY key) const
    {
        if (!m_slots.empty()) {
            if (const CAssoc* assoc = EntryOf(m_slots[SlotOf(key)])) {
                __builtin_prefetch(assoc);
                __builtin_prefetch(reinterpret_cast<const char*>(assoc) + 64);
            }
        }
    }

    // Finds or inserts (default-constructed, at the front of its bucket).
    VALUE& operator[](ARG_KEY key)
    {
        if (CAssoc* assoc = Find(key)) {
            return assoc->value;
        }
        return Insert(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_count == 0) {
            return FALSE;
        }
        const size_t slot = SlotHolding(key);
        CAssoc* dead = EntryOf(m_slots[slot]);
        if (!dead) {
            return FALSE;
        }
        EraseSlot(slot);
        if (dead->pPrev) {
            dead->pPrev->pNext = dead->pNext;
        } else {
            m_buckets[dead->nHashValue] = dead->pNext;
        }
        if (dead->pNext) {
            dead->pNext->pPrev = dead->pPrev;
        }
        FreeEntry(dead);
        --m_count;
        return TRUE;
    }
    // Removes every entry and gives their storage back.
    void RemoveAll()
    {
        for (CAssoc*& head : m_buckets) {
            while (head) {
                CAssoc* next = head->pNext;
                head->~CAssoc();
                head = next;
            }
        }
        decltype(m_slots)().swap(m_slots);
        ReleaseBlocks();
        m_count = 0;
    }

    // --- Iteration in the map order ---
    POSITION GetStartPosition() const
    {
        return m_count ? reinterpret_cast<POSITION>(const_cast<CAssoc*>(FirstFrom(0))) : nullptr;
    }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        const CAssoc* assoc = reinterpret_cast<const CAssoc*>(pos);
        if (!assoc) {
            throw CInvalidArgException(QStringLiteral("map iteration past the end"));
        }
        key = assoc->key;
        value = assoc->value;
        pos = reinterpret_cast<POSITION>(const_cast<CAssoc*>(Next(assoc)));
    }
    // Entry-wise iteration without copying values.
    const CAssoc* PGetFirstAssoc() const { return m_count ? FirstFrom(0) : nullptr; }
    CAssoc* PGetFirstAssoc() { return m_count ? const_cast<CAssoc*>(FirstFrom(0)) : nullptr; }
    const CAssoc* PGetNextAssoc(const CAssoc* assoc) const { return Next(assoc); }
    CAssoc* PGetNextAssoc(const CAssoc* assoc) { return const_cast<CAssoc*>(Next(assoc)); }

    // Calls f(key, value) for every entry in the map order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const CAssoc* a = PGetFirstAssoc(); a; a = Next(a)) {
            f(a->key, a->value);
        }
    }
    template <class F>
    void ForEach(F&& f)
    {
        for (CAssoc* a = PGetFirstAssoc(); a; a = PGetNextAssoc(a)) {
            f(a->key, a->value);
        }
    }

    // The entries at places 0, step, 2 * step, ... of the map order: where
    // runs of `step` entries each begin, which cut the walk of ForEach into
    // runs one after the other (ForEachBetween).
    std::vector<const CAssoc*> RunStarts(size_t step) const
    {
        std::vector<const CAssoc*> starts;
        step = std::max<size_t>(step, 1);
        size_t place = 0;
        for (const CAssoc* a = PGetFirstAssoc(); a; a = Next(a), ++place) {
            if (place % step == 0) {
                starts.push_back(a);
            }
        }
        return starts;
    }
    // Calls f(key, value) for the entries from `first` on in the map order,
    // up to `end` (not included; null: to the last).
    template <class F>
    void ForEachBetween(const CAssoc* first, const CAssoc* end, F&& f)
    {
        for (const CAssoc* a = first; a && a != end; a = Next(a)) {
            CAssoc* entry = const_cast<CAssoc*>(a);
            f(entry->key, entry->value);
        }
    }

    // --- Archive: count, then key and value of each entry in the map order.
    // Loading constructs a default value, loads its record and assigns it
    // (or loads it in place, see MapLoadsValueInPlace). ---
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<quint64>(m_count));
            for (CAssoc* a = PGetFirstAssoc(); a; a = PGetNextAssoc(a)) {
                SerializeElements<KEY>(ar, &a->key, 1);
                SerializeElements<VALUE>(ar, &a->value, 1);
            }
        } else {
            RemoveAll();
            // The count is checked against the bytes left before anything is
            // sized from it; the advance is capped all the same.
            const quint64 count = ar.ReadCountChecked(MinArchivedSize<KEY>() + MinArchivedSize<VALUE>());
            Reserve(static_cast<qsizetype>(std::min<quint64>(count, kReserveLimit)));
            if constexpr (MapLoadsValueInPlace<VALUE>()) {
                LoadInPlace(ar, count);
                return;
            }
            for (quint64 i = 0; i < count; ++i) {
                KEY key{};
                SerializeElements<KEY>(ar, &key, 1);
                VALUE value{};
                SerializeElements<VALUE>(ar, &value, 1);
                (*this)[key] = value;
            }
        }
    }

    void Swap(CMap& other) noexcept
    {
        m_buckets.swap(other.m_buckets);
        m_slots.swap(other.m_slots);
        m_blocks.swap(other.m_blocks);
        std::swap(m_free, other.m_free);
        std::swap(m_unused, other.m_unused);
        std::swap(m_unusedEnd, other.m_unusedEnd);
        std::swap(m_blockSize, other.m_blockSize);
        std::swap(m_count, other.m_count);
    }

private:
    // A run of entry storage; entries are constructed in it one by one.
    struct Block {
        CAssoc* entries = nullptr;
        size_t capacity = 0;
    };

    UINT BucketOf(ARG_KEY key) const { return HashKey(key) % static_cast<UINT>(m_buckets.size()); }

    // --- Index ---
    static size_t Mix(size_t h)
    {
        // Spreads consecutive IDs over the table (the golden-ratio multiplier).
        const std::uint64_t mixed = static_cast<std::uint64_t>(h) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed ^ (mixed >> 32));
    }
    static size_t IndexHash(const KEY& key)
    {
        if constexpr (std::is_same_v<KEY, QString>) {
            return Mix(qHash(key));
        } else {
            return Mix(static_cast<size_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(key))));
        }
    }
    size_t SlotMask() const { return m_slots.size() - 1; }
    size_t SlotOf(const KEY& key) const { return IndexHash(key) & SlotMask(); }

    // An index slot: 0 when empty, else an entry's address and its key's
    // tag (the top 16 bits of the key's hash, which the slot's place does
    // not use while the table has fewer than 2^48 slots).
    using Slot = std::uintptr_t;
    static_assert(sizeof(Slot) == 8, "a slot keeps a 48-bit address and a 16-bit tag");
    static constexpr int kTagShift = 48;
    static constexpr Slot kAddressMask = (Slot{1} << kTagShift) - 1;
    static Slot TagOf(size_t hash) { return static_cast<Slot>(hash) & ~kAddressMask; }
    static CAssoc* EntryOf(Slot slot) { return reinterpret_cast<CAssoc*>(slot & kAddressMask); }
    static Slot SlotFor(CAssoc* assoc)
    {
        const auto address = reinterpret_cast<Slot>(assoc);
        // User addresses on Linux lie below 2^47 unless a mapping asks for
        // more; storage above the 48 bits a slot names is refused as
        // storage that cannot be had.
        if ((address & ~kAddressMask) != 0) {
            throw std::bad_alloc();
        }
        return address | TagOf(IndexHash(assoc->key));
    }
    // The slot holding key's entry, or the empty slot where its search ends.
    size_t SlotHolding(ARG_KEY key) const
    {
        const size_t hash = IndexHash(key);
        const Slot tag = TagOf(hash);
        for (size_t slot = hash & SlotMask();; slot = (slot + 1) & SlotMask()) {
            const Slot held = m_slots[slot];
            if (held == 0 || ((held & ~kAddressMask) == tag && EntryOf(held)->key == key)) {
                return slot;
            }
        }
    }
    CAssoc* Find(ARG_KEY key) const
    {
        if (m_count == 0) {
            return nullptr;
        }
        return EntryOf(m_slots[SlotHolding(key)]);
    }
    // The table has a power-of-two size and stays at most three quarters full.
    void ReserveSlots(size_t entries)
    {
        size_t wanted = 16;
        while (wanted - wanted / 4 < entries) {
            wanted *= 2;
        }
        if (wanted <= m_slots.size()) {
            return;
        }
        decltype(m_slots) old(wanted, 0);
        old.swap(m_slots);
        for (const Slot held : old) {
            if (held != 0) {
                size_t slot = SlotOf(EntryOf(held)->key);
                while (m_slots[slot] != 0) {
                    slot = (slot + 1) & SlotMask();
                }
                m_slots[slot] = held;
            }
        }
    }
    // Puts a slot made by SlotFor into the index, which has room for it.
    void AddSlot(Slot held)
    {
        size_t slot = SlotOf(EntryOf(held)->key);
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & SlotMask();
        }
        m_slots[slot] = held;
    }
    // Empties a slot and moves later entries of the probe run back into the
    // gap, so that every entry stays reachable from its home slot.
    void EraseSlot(size_t gap)
    {
        m_slots[gap] = 0;
        for (size_t slot = (gap + 1) & SlotMask(); m_slots[slot] != 0; slot = (slot + 1) & SlotMask()) {
            const size_t home = SlotOf(EntryOf(m_slots[slot])->key);
            // The entry may fill the gap when its home does not lie in (gap, slot].
            const bool homeAfterGap = gap <= slot ? (home > gap && home <= slot) : (home > gap || home <= slot);
            if (!homeAfterGap) {
                m_slots[gap] = m_slots[slot];
                m_slots[slot] = 0;
                gap = slot;
            }
        }
    }

    // --- Entry storage ---
    void ReserveEntries(size_t extra)
    {
        size_t spare = static_cast<size_t>(m_unusedEnd - m_unused);
        for (CAssoc* f = m_free; f && spare < extra; f = *std::launder(reinterpret_cast<CAssoc**>(f))) {
            ++spare;
        }
        if (spare < extra) {
            AddBlock(extra - spare);
        }
    }
    void AddBlock(size_t capacity)
    {
        // What is left of the current block goes to the free list first.
        while (m_unused != m_unusedEnd) {
            ReturnStorage(m_unused++);
        }
        static_assert(alignof(CAssoc) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "entries need no more than new's alignment");
        if (capacity > static_cast<size_t>(-1) / sizeof(CAssoc)) {
            throw std::bad_alloc();
        }
        m_blocks.reserve(m_blocks.size() + 1);
        Block block{static_cast<CAssoc*>(BlockMemory::Allocate(capacity * sizeof(CAssoc))), capacity};
        m_blocks.push_back(block);
        m_unused = block.entries;
        m_unusedEnd = block.entries + capacity;
    }
    // Storage for one entry, nothing constructed in it yet.
    CAssoc* TakeStorage()
    {
        if (m_free) {
            CAssoc* place = m_free;
            m_free = *std::launder(reinterpret_cast<CAssoc**>(place));
            return place;
        }
        if (m_unused == m_unusedEnd) {
            // Blocks grow with the map (at least the block size given, at
            // most kMaxGrowth entries), so a map filled one entry at a time
            // costs few allocations and wastes little.
            const size_t grown = std::clamp<size_t>(static_cast<size_t>(m_count), 1, kMaxGrowth);
            AddBlock(std::max(static_cast<size_t>(m_blockSize), grown));
        }
        return m_unused++;
    }
    // Puts storage whose entry is destroyed (or was never built) on the free
    // list; it then holds only the link to the next free one.
    void ReturnStorage(CAssoc* place) noexcept
    {
        new (static_cast<void*>(place)) CAssoc*(m_free);
        m_free = place;
    }
    // A default-constructed entry.
    CAssoc* NewEntry()
    {
        CAssoc* place = TakeStorage();
        try {
            return new (static_cast<void*>(place)) CAssoc;
        } catch (...) {
            ReturnStorage(place);
            throw;
        }
    }
    void FreeEntry(CAssoc* assoc) noexcept
    {
        assoc->~CAssoc();
        ReturnStorage(assoc);
    }
    void ReleaseBlocks()
    {
        for (const Block& block : m_blocks) {
            BlockMemory::Release(block.entries, block.capacity * sizeof(CAssoc));
        }
        m_blocks.clear();
        m_free = nullptr;
        m_unused = m_unusedEnd = nullptr;
    }
    // A new entry for a key not in the map, at the front of its bucket.
    CAssoc* Insert(ARG_KEY key)
    {
        ReserveSlots(static_cast<size_t>(m_count) + 1);
        CAssoc* assoc = NewEntry();
        assoc->key = key;
        Link(assoc);
        return assoc;
    }
    // Loads count entries as a load of each key and value followed by
    // `(*this)[key] = value` would, the value read where it is kept: a new
    // key keeps its entry, a key seen before takes the last value read for
    // it, and an entry read in part when a read fails stays if its key is
    // new. Each value is read into a new entry at once, and the entry goes
    // into the index kLinkLag records later, its slot asked for when its
    // key was read: a drawing's keys spread over an index of megabytes, and
    // waiting for each slot in turn cost about a sixth of the load of a million
    // elements. Entries go into their buckets in the order read.
    void LoadInPlace(CArchive& ar, quint64 count)
    {
        constexpr quint64 kLinkLag = 8;
        std::array<CAssoc*, kLinkLag> pending{};
        quint64 linked = 0;
        quint64 read = 0;
        const auto settle = [this](CAssoc* fresh) {
            if (CAssoc* known = Find(fresh->key)) {
                known->value = fresh->value;
                FreeEntry(fresh);
            } else {
                Link(fresh);
            }
        };
        const auto settleUpTo = [&](quint64 end) {
            for (; linked < end; ++linked) {
                settle(pending[linked % kLinkLag]);
            }
        };
        for (; read < count; ++read) {
            KEY key{};
            CAssoc* fresh = nullptr;
            try {
                SerializeElements<KEY>(ar, &key, 1);
                ReserveSlots(static_cast<size_t>(m_count + static_cast<qsizetype>(read - linked)) + 1);
                __builtin_prefetch(&m_slots[SlotOf(key)]);
                fresh = NewEntry();
                fresh->key = key;
                SerializeElements<VALUE>(ar, &fresh->value, 1);
            } catch (...) {
                settleUpTo(read);
                if (fresh != nullptr) {
                    if (Find(key)) {
                        FreeEntry(fresh);
                    } else {
                        Link(fresh);
                    }
                }
                throw;
            }
            if (read >= kLinkLag) {
                settleUpTo(read - kLinkLag + 1);
            }
            pending[read % kLinkLag] = fresh;
        }
        settleUpTo(read);
    }
    // Puts a new entry, whose key is not in the map, at the front of its
    // bucket and into the index, which has room for it.
    void Link(CAssoc* assoc)
    {
        // First what may throw, so that a failure leaves the map as it was.
        const Slot held = SlotFor(assoc);
        const UINT bucket = BucketOf(assoc->key);
        assoc->nHashValue = bucket;
        assoc->pNext = m_buckets[bucket];
        if (assoc->pNext) {
            assoc->pNext->pPrev = assoc;
        }
        m_buckets[bucket] = assoc;
        AddSlot(held);
        ++m_count;
    }

    const CAssoc* FirstFrom(size_t bucket) const
    {
        for (size_t b = bucket; b < m_buckets.size(); ++b) {
            if (m_buckets[b]) {
                return m_buckets[b];
            }
        }
        return nullptr;
    }
    const CAssoc* Next(const CAssoc* assoc) const
    {
        return assoc->pNext ? assoc->pNext : FirstFrom(static_cast<size_t>(assoc->nHashValue) + 1);
    }
    // Copies entries so that the copy iterates in the same order: each
    // bucket's chain is rebuilt oldest first.
    void CopyFrom(const CMap& other)
    {
        if (m_buckets.size() != other.m_buckets.size()) {
            m_buckets.assign(other.m_buckets.size(), nullptr);
        }
        if (m_count == 0) {
            CopyIntoEmpty(other);
            return;
        }
        for (size_t b = 0; b < other.m_buckets.size(); ++b) {
            std::vector<const CAssoc*> chain;
            for (const CAssoc* a = other.m_buckets[b]; a; a = a->pNext) {
                chain.push_back(a);
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                (*this)[(*it)->key] = (*it)->value;
            }
        }
    }
    // Same bucket sizes, no entries yet: every chain is rebuilt in its own
    // order with copy-constructed values, in storage sized once. Undo
    // snapshots copy whole drawings this way.
    void CopyIntoEmpty(const CMap& other)
    {
        Reserve(other.m_count);
        for (size_t b = 0; b < other.m_buckets.size(); ++b) {
            CAssoc* tail = nullptr;
            for (const CAssoc* a = other.m_buckets[b]; a; a = a->pNext) {
                CAssoc* place = TakeStorage();
                CAssoc* assoc = nullptr;
                Slot held = 0;
                try {
                    assoc = new (static_cast<void*>(place)) CAssoc{nullptr, tail, a->nHashValue, a->key, a->value};
                    held = SlotFor(assoc);
                } catch (...) {
                    if (assoc) {
                        assoc->~CAssoc();
                    }
                    ReturnStorage(place);
                    throw;
                }
                if (tail) {
                    tail->pNext = assoc;
                } else {
                    m_buckets[b] = assoc;
                }
                tail = assoc;
                AddSlot(held);
                ++m_count;
            }
        }
    }

    static constexpr quint64 kReserveLimit = 1u << 20;
    static constexpr size_t kMaxGrowth = 4096;

    std::vector<CAssoc*> m_buckets = std::vector<CAssoc*>(17, nullptr);
    // Open index by key; empty until the first entry.
    std::vector<Slot, BlockMemory::Allocator<Slot>> m_slots;
    std::vector<Block> m_blocks;
    CAssoc* m_free = nullptr;       // destroyed entries, linked through their first word
    CAssoc* m_unused = nullptr;     // never-used storage of the newest block
    CAssoc* m_unusedEnd = nullptr;
    qsizetype m_blockSize = 10;
    qsizetype m_count = 0;
};
