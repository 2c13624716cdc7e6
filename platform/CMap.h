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
// loading quadratic (0.7 s for the map alone).

#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/WinTypes.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <functional>
#include <type_traits>
#include <unordered_map>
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

    explicit CMap(qsizetype blockSize = 10) { (void)blockSize; }
    CMap(const CMap& other) { CopyFrom(other); }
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

    // Finds or inserts (default-constructed, at the front of its bucket).
    VALUE& operator[](ARG_KEY key)
    {
        if (CAssoc* assoc = Find(key)) {
            return assoc->value;
        }
        const UINT bucket = BucketOf(key);
        auto* assoc = new CAssoc;
        assoc->nHashValue = bucket;
        assoc->key = key;
        assoc->pNext = m_buckets[bucket];
        if (assoc->pNext) {
            assoc->pNext->pPrev = assoc;
        }
        m_buckets[bucket] = assoc;
        m_index.emplace(assoc->key, assoc);
        ++m_count;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            return FALSE;
        }
        CAssoc* dead = found->second;
        m_index.erase(found);
        if (dead->pPrev) {
            dead->pPrev->pNext = dead->pNext;
        } else {
            m_buckets[dead->nHashValue] = dead->pNext;
        }
        if (dead->pNext) {
            dead->pNext->pPrev = dead->pPrev;
        }
        delete dead;
        --m_count;
        return TRUE;
    }
    void RemoveAll()
    {
        for (CAssoc*& head : m_buckets) {
            while (head) {
                CAssoc* next = head->pNext;
                delete head;
                head = next;
            }
        }
        m_index.clear();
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

    // --- Archive: count, then key and value of each entry in the map order.
    // Loading constructs a default value, loads its record and assigns it. ---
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
            const quint64 count = ar.ReadCountChecked(MinArchivedSize<KEY>() + MinArchivedSize<VALUE>());
            // The key index is sized once (rehashing 100,000 keys while they
            // load cost a tenth of the load time); a count is only known to
            // fit the bytes left, so the advance is capped.
            m_index.reserve(static_cast<size_t>(std::min<quint64>(count, kIndexReserveLimit)));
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
        m_index.swap(other.m_index);
        std::swap(m_count, other.m_count);
    }

private:
    UINT BucketOf(ARG_KEY key) const { return HashKey(key) % static_cast<UINT>(m_buckets.size()); }
    CAssoc* Find(ARG_KEY key) const
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : found->second;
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
    // order with copy-constructed values, and the key index is sized once.
    // Undo snapshots copy whole drawings this way.
    void CopyIntoEmpty(const CMap& other)
    {
        m_index.reserve(static_cast<size_t>(other.m_count));
        for (size_t b = 0; b < other.m_buckets.size(); ++b) {
            CAssoc* tail = nullptr;
            for (const CAssoc* a = other.m_buckets[b]; a; a = a->pNext) {
                auto* assoc = new CAssoc{nullptr, tail, a->nHashValue, a->key, a->value};
                if (tail) {
                    tail->pNext = assoc;
                } else {
                    m_buckets[b] = assoc;
                }
                tail = assoc;
                m_index.emplace(assoc->key, assoc);
                ++m_count;
            }
        }
    }

    struct KeyHasher {
        size_t operator()(const KEY& key) const
        {
            if constexpr (std::is_same_v<KEY, QString>) {
                return qHash(key);
            } else if constexpr (std::is_enum_v<KEY>) {
                return std::hash<std::underlying_type_t<KEY>>{}(static_cast<std::underlying_type_t<KEY>>(key));
            } else {
                return std::hash<KEY>{}(key);
            }
        }
    };

    static constexpr quint64 kIndexReserveLimit = 1u << 20;

    std::vector<CAssoc*> m_buckets = std::vector<CAssoc*>(17, nullptr);
    std::unordered_map<KEY, CAssoc*, KeyHasher> m_index;
    qsizetype m_count = 0;
};
