#include "platform/GlyphMaskCache.h"

#include <algorithm>
#include <cstring>

namespace {

quint64 BitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

quint64 Mix(quint64 value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ull;
    value ^= value >> 33;
    return value;
}

constexpr std::size_t kFirstTableSize = 1024;

}  // namespace

std::size_t GlyphMaskCache::StrikeHash::operator()(const Strike& strike) const
{
    return static_cast<std::size_t>(Mix(static_cast<quint64>(strike.font) ^ Mix(strike.scaleX ^ Mix(strike.scaleY))));
}

GlyphMaskCache& GlyphMaskCache::Shared()
{
    // Holds plain bytes only, so it may outlive the application object.
    static GlyphMaskCache cache;
    return cache;
}

int GlyphMaskCache::FontId(const QString& description)
{
    const auto known = m_fontIds.constFind(description);
    if (known != m_fontIds.constEnd()) {
        return known.value();
    }
    m_fontChecks.push_back(FontCheck::unknown);
    const int id = static_cast<int>(m_fontChecks.size());
    m_fontIds.insert(description, id);
    return id;
}

GlyphMaskCache::FontCheck GlyphMaskCache::CheckOf(int font) const
{
    if (font < 1 || font > static_cast<int>(m_fontChecks.size())) {
        return FontCheck::failed;
    }
    return m_fontChecks[static_cast<std::size_t>(font - 1)];
}

void GlyphMaskCache::SetCheck(int font, FontCheck check)
{
    if (font >= 1 && font <= static_cast<int>(m_fontChecks.size())) {
        m_fontChecks[static_cast<std::size_t>(font - 1)] = check;
    }
}

quint64 GlyphMaskCache::GlyphWord(const Key& key)
{
    // Bits compared, not values: two transforms give the same mask only
    // when Qt is handed the very same numbers.
    const Strike strike{key.font, BitsOf(key.scaleX), BitsOf(key.scaleY)};
    if (m_lastStrikeNumber == 0 || !(strike == m_lastStrike)) {
        const auto known = m_strikes.find(strike);
        m_lastStrikeNumber = known != m_strikes.end() ? known->second
                                                      : m_strikes.emplace(strike, m_strikes.size() + 1).first->second;
        m_lastStrike = strike;
    }
    return m_lastStrikeNumber << 36 | (key.turned ? 1ull : 0ull) << 35 | static_cast<quint64>(key.subPixel & 7) << 32
         | key.glyph;
}

std::size_t GlyphMaskCache::IndexOf(quint64 glyph, quint64 angle) const
{
    // The sub-pixel classes of a glyph share their first slot, so that
    // Prefetch can ask for them before the class is known.
    constexpr quint64 kSubPixelBits = 7ull << 32;
    return static_cast<std::size_t>(Mix((glyph & ~kSubPixelBits) ^ Mix(angle))) & (m_slots.size() - 1);
}

void GlyphMaskCache::Prefetch(const Key& key)
{
    if (m_slots.empty()) {
        return;
    }
    const std::size_t index = IndexOf(GlyphWord(key), BitsOf(key.angle));
    // The classes and the slots between them reach a few cache lines on.
    const char* first = reinterpret_cast<const char*>(m_slots.data() + index);
    const std::size_t bytesLeft = (m_slots.size() - index) * sizeof(Slot);
    for (std::size_t offset = 0; offset < bytesLeft && offset < 4 * 64; offset += 64) {
        __builtin_prefetch(first + offset);
    }
}

GlyphMaskCache::Slot& GlyphMaskCache::SlotOf(quint64 glyph, quint64 angle)
{
    // At most half the slots are taken, so an empty one always ends the probe.
    std::size_t index = IndexOf(glyph, angle);
    while (m_slots[index].glyph != 0 && (m_slots[index].glyph != glyph || m_slots[index].angle != angle)) {
        index = (index + 1) & (m_slots.size() - 1);
    }
    return m_slots[index];
}

std::size_t GlyphMaskCache::CostOf(const Slot& slot)
{
    return static_cast<std::size_t>(slot.width) * slot.height + kBytesPerMask;
}

bool GlyphMaskCache::Find(const Key& key, MaskView* view)
{
    if (m_count == 0) {
        return false;
    }
    Slot& slot = SlotOf(GlyphWord(key), BitsOf(key.angle));
    if (slot.glyph == 0) {
        return false;
    }
    slot.lastUse = m_use;
    *view = MaskView{slot.left, slot.top, slot.width, slot.height, slot.coverage.get()};
    return true;
}

bool GlyphMaskCache::Insert(const Key& key, const Mask& mask, MaskView* view)
{
    const auto fits = [](int value) { return value >= -kMaxExtent && value <= kMaxExtent; };
    if (!fits(mask.left) || !fits(mask.top) || mask.width < 0 || mask.height < 0 || mask.width > kMaxExtent
        || mask.height > kMaxExtent
        || mask.coverage.size() != static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height)) {
        return false;
    }
    const std::size_t cost = mask.coverage.size() + kBytesPerMask;
    if (m_bytes + cost > m_capacity) {
        MakeRoom(cost);
    }
    if (m_slots.empty() || (m_count + 1) * 2 > m_slots.size()) {
        Rehash(std::max(kFirstTableSize, m_slots.size() * 2));
    }
    const quint64 glyph = GlyphWord(key);
    const quint64 angle = BitsOf(key.angle);
    Slot& slot = SlotOf(glyph, angle);
    if (slot.glyph != 0) {
        m_bytes -= CostOf(slot);
        --m_count;
    }
    slot.glyph = glyph;
    slot.angle = angle;
    slot.lastUse = m_use;
    slot.left = static_cast<qint16>(mask.left);
    slot.top = static_cast<qint16>(mask.top);
    slot.width = static_cast<quint16>(mask.width);
    slot.height = static_cast<quint16>(mask.height);
    slot.coverage = std::make_unique<uchar[]>(mask.coverage.size());
    std::copy(mask.coverage.begin(), mask.coverage.end(), slot.coverage.get());
    m_bytes += cost;
    ++m_count;
    *view = MaskView{slot.left, slot.top, slot.width, slot.height, slot.coverage.get()};
    return true;
}

quint64 GlyphMaskCache::Hold()
{
    m_holds.push_back(m_use);
    return m_use;
}

quint64 GlyphMaskCache::HoldSince(quint64 use)
{
    m_holds.push_back(use);
    return use;
}

void GlyphMaskCache::Release(quint64 hold)
{
    const auto found = std::find(m_holds.begin(), m_holds.end(), hold);
    if (found != m_holds.end()) {
        m_holds.erase(found);
    }
    // What the hold kept past the capacity may go now, before another
    // glyph sees the cache full.
    if (m_bytes > m_capacity) {
        MakeRoom(0);
    }
}

void GlyphMaskCache::SetCapacity(std::size_t bytes)
{
    m_capacity = bytes;
    if (m_bytes > m_capacity) {
        MakeRoom(0);
    }
}

void GlyphMaskCache::Clear()
{
    m_slots.clear();
    m_bytes = 0;
    m_count = 0;
}

void GlyphMaskCache::Rehash(std::size_t size)
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots = std::vector<Slot>(size);
    for (Slot& slot : old) {
        if (slot.glyph != 0) {
            SlotOf(slot.glyph, slot.angle) = std::move(slot);
        }
    }
}

void GlyphMaskCache::MakeRoom(std::size_t needed)
{
    // Dropping a quarter at a time keeps the cost of a drop, a pass over
    // all masks, small beside the masks made in between.
    const std::size_t goal = m_capacity / 4 * 3;
    // Masks used at or after `kept` stay.
    quint64 kept = m_use;
    for (const quint64 hold : m_holds) {
        kept = std::min(kept, hold);
    }
    std::vector<std::pair<quint64, std::size_t>> uses;   // last use, cost
    uses.reserve(m_count);
    for (const Slot& slot : m_slots) {
        if (slot.glyph != 0 && slot.lastUse < kept) {
            uses.emplace_back(slot.lastUse, CostOf(slot));
        }
    }
    std::sort(uses.begin(), uses.end());
    // Masks last used before `cut` go.
    std::size_t freed = 0;
    quint64 cut = 0;
    for (std::size_t i = 0; i < uses.size() && m_bytes - freed + needed > goal; ++i) {
        cut = uses[i].first + 1;
        freed += uses[i].second;
    }
    if (cut == 0) {
        return;
    }
    for (Slot& slot : m_slots) {
        if (slot.glyph != 0 && slot.lastUse < cut) {
            m_bytes -= CostOf(slot);
            --m_count;
            slot = Slot();
        }
    }
    // Emptied slots would break the probes that ran over them.
    Rehash(m_slots.size());
}
