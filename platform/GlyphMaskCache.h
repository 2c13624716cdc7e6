#pragma once
// Coverage masks of single glyphs as Qt's raster engine renders them, kept
// across paints and shared by every thread that paints. A mask is keyed by
// the font, the glyph, the glyph's transform without its translation (angle,
// quarter turn, scales) and the sub-pixel class of its position. The masks'
// bytes plus a fixed allowance per mask for the bookkeeping stay within a
// capacity: past it, the least recently used masks go until a quarter is
// free, but never one used since the last NextUse(), so that a caller may
// hold the masks of one text while it makes the next; and never one used
// since a hold began that is not yet released, so that a caller may keep
// the masks of many texts to blend later without the lock.
// Every call but Shared() needs the lock held (Lock()).

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class GlyphMaskCache {
public:
    struct Key {
        int font = 0;              // FontId
        quint32 glyph = 0;
        double angle = 0;          // degrees, of the run
        bool turned = false;       // a further quarter turn left
        double scaleX = 1;
        double scaleY = 1;
        int subPixel = 0;          // 0 to 4: quarters of a pixel of the position's fraction
    };
    // A glyph's coverage in device pixels (0 none, 255 full), placed from
    // the pixel the glyph's position rounds to.
    struct Mask {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uchar> coverage;   // width x height, row by row
    };
    // A kept mask: its bytes stay where they are until the mask is dropped.
    struct MaskView {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        const uchar* coverage = nullptr;
    };
    // Whether masks of a font blend to the pixels Qt would draw.
    enum class FontCheck { unknown, passed, failed };

    // Largest offset and size of a mask, in pixels.
    static constexpr int kMaxExtent = 32767;
    // What bookkeeping costs per mask besides its coverage bytes (table
    // slots at up to half load, allocation headers), counted against the
    // capacity.
    static constexpr std::size_t kBytesPerMask = 112;
    // 24 characters at every angle and sub-pixel class, at a whole-sheet
    // zoom, take about 2 MB.
    static constexpr std::size_t kDefaultCapacity = 32u << 20;

    static GlyphMaskCache& Shared();
    std::mutex& Lock() { return m_mutex; }

    // --- Fonts: a number for each font description, kept for the process ---
    int FontId(const QString& description);
    FontCheck CheckOf(int font) const;
    void SetCheck(int font, FontCheck check);

    // --- Masks ---
    // Starts a new use: masks found or kept from now on stay until the next.
    void NextUse() { ++m_use; }
    // Keeps every mask found or kept from now on until Release(hold), even
    // past the capacity (see OverCapacity); Release makes room again.
    quint64 Hold();
    // A hold that keeps the masks used since an earlier one began, `use`
    // being what that one's Hold returned; released as any other.
    quint64 HoldSince(quint64 use);
    void Release(quint64 hold);
    // True when held masks keep the bytes above the capacity.
    bool OverCapacity() const { return m_bytes > m_capacity; }
    // The mask of the key, marked used; false when not kept.
    bool Find(const Key& key, MaskView* view);
    // Asks the memory for the slots where Find looks for the key at any
    // sub-pixel class, so that a lookup that follows a little later finds
    // them at hand. The table is mostly not in the processor's caches when
    // texts are painted: its first slot was a fifth of a text's painting.
    void Prefetch(const Key& key);
    // Keeps the mask, marked used, first dropping the least recently used
    // ones when it would exceed the capacity. False (nothing kept) when the
    // mask's offsets or size pass kMaxExtent. A mask kept under the same
    // key is replaced, held or not: insert only what Find did not find.
    bool Insert(const Key& key, const Mask& mask, MaskView* view);
    std::size_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_count; }
    std::size_t Capacity() const { return m_capacity; }
    void SetCapacity(std::size_t bytes);
    // Drops every mask: only while no hold is kept.
    void Clear();

private:
    // Font and scales: few, shared by many masks, so that a slot holds a
    // number for them.
    struct Strike {
        int font = 0;
        quint64 scaleX = 0;
        quint64 scaleY = 0;
        bool operator==(const Strike& other) const
        {
            return font == other.font && scaleX == other.scaleX && scaleY == other.scaleY;
        }
    };
    struct StrikeHash {
        std::size_t operator()(const Strike& strike) const;
    };
    struct Slot {
        quint64 glyph = 0;         // strike, quarter turn, sub-pixel class and glyph; 0 for an empty slot
        quint64 angle = 0;         // bits of the angle
        quint64 lastUse = 0;
        qint16 left = 0;
        qint16 top = 0;
        quint16 width = 0;
        quint16 height = 0;
        std::unique_ptr<uchar[]> coverage;
    };
    quint64 GlyphWord(const Key& key);
    std::size_t IndexOf(quint64 glyph, quint64 angle) const;
    // The slot of the key, or the empty slot where it would go.
    Slot& SlotOf(quint64 glyph, quint64 angle);
    static std::size_t CostOf(const Slot& slot);
    // Puts the kept slots into a table of `size` slots (a power of two).
    void Rehash(std::size_t size);
    // Drops the least recently used masks not used in the current use
    // nor held until `needed` more bytes fit within three quarters of the capacity.
    void MakeRoom(std::size_t needed);

    std::mutex m_mutex;
    std::size_t m_capacity = kDefaultCapacity;
    std::size_t m_bytes = 0;
    std::size_t m_count = 0;
    quint64 m_use = 1;
    std::vector<quint64> m_holds;  // the use at which each hold began
    std::vector<Slot> m_slots;     // open addressing, linear probing
    std::unordered_map<Strike, quint64, StrikeHash> m_strikes;
    Strike m_lastStrike;
    quint64 m_lastStrikeNumber = 0;
    QHash<QString, int> m_fontIds;
    std::vector<FontCheck> m_fontChecks;   // by FontId - 1
};
