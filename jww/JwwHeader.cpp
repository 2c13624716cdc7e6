#include "jww/JwwHeader.h"

#include "platform/CArchive.h"

#include <cmath>
#include <cstdint>

// Layout of rows 3 to 42 (all little-endian; "word" 32 bits, "decimal" a
// double, strings in the archive's string form):
//   memo, sheet size, current group, 16 x group (state, current layer,
//   scale, protect, 16 x (layer state, layer protect)), 14 reserved words,
//   words 1-5, a reserved word, word 6, decimals 1-3, words 7-8, decimals
//   4-8, 256 layer names, 16 group names, decimals 9-10, word 9, decimal 11,
//   [V >= 300: decimal 12, decimal 13 x 2], word 10, decimals 14-19,
//   setting entries (V >= 300: 8 x (A, B, C, D); else 4 x (A, B, C)),
//   [V >= 300: 44 reserved bytes, decimal 20, word 11], decimals 21-31,
//   pens 0-9 (screen colour, width), pens 0-9 (printer colour, width, point
//   radius), line types 2-9 (mask, words 1-3), random lines 11-15 (mask,
//   words 4, 2, 5, 3), double-length types 16-19 (mask, words 1-3), option
//   words 1-11, [V >= 223: words 12-13, 3 hundredths words, decimals 32-36],
//   [V >= 225: decimals 37-40], [V >= 230: words 14-15], [V >= 420: SXF
//   colours (screen colour, width), SXF colours (name, printer colour,
//   width, point radius), SXF line types (mask, words 1-3), SXF line types
//   (name, segment count, segments 1-10)], 10 text kinds (width, height,
//   spacing, pen colour), text settings T1-T3, T4-T5, T6-T7, T8, T9-T14.

namespace {

constexpr std::int32_t kDoubledVersion = 300;
constexpr std::int32_t kSettingsVersion = 223;
constexpr std::int32_t kMoreDecimalsVersion = 225;
constexpr std::int32_t kBackgroundVersion = 230;
constexpr std::int32_t kSxfVersion = 420;
constexpr std::int32_t kOptionShiftVersion = 600;
constexpr int kReservedWords = 14;
constexpr int kReservedBytes = 44;
constexpr int kJwwPens = 10;

// Moves values between the archive and the header in one direction, so
// that loading and storing walk one layout.
class HeaderIo {
public:
    explicit HeaderIo(CArchive& ar) : m_ar(ar), m_storing(ar.IsStoring()) {}
    bool Storing() const { return m_storing; }
    void Word(std::int32_t& v)
    {
        if (m_storing) {
            m_ar << v;
        } else {
            m_ar >> v;
        }
    }
    void Decimal(double& v)
    {
        if (m_storing) {
            m_ar << v;
        } else {
            m_ar >> v;
        }
    }
    void Text(QString& v)
    {
        if (m_storing) {
            m_ar << v;
        } else {
            m_ar >> v;
        }
    }
    template <size_t N>
    void Words(std::array<std::int32_t, N>& a, int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            Word(a[static_cast<size_t>(i)]);
        }
    }
    template <size_t N>
    void Decimals(std::array<double, N>& a, int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            Decimal(a[static_cast<size_t>(i)]);
        }
    }
    // Zeros when storing; read and dropped when loading.
    void Reserved(int bytes)
    {
        if (m_storing) {
            for (int i = 0; i < bytes; ++i) {
                m_ar << std::uint8_t{0};
            }
        } else {
            char skipped[kReservedBytes + 4 * kReservedWords];
            m_ar.Read(skipped, bytes);
        }
    }
    CArchive& Archive() { return m_ar; }

private:
    CArchive& m_ar;
    bool m_storing;
};

// A held value of hundredths back to the file's unsigned word, truncated;
// values outside the word's range are clamped rather than left undefined.
std::uint32_t HundredthsWord(double value)
{
    const double scaled = value * 100.0;
    if (!(scaled > 0.0)) {
        return 0;
    }
    if (scaled >= 4294967295.0) {
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(scaled);
}

// Option word 11 is stored shifted by 10 in files written in the default
// mode and by 20 otherwise; the sums wrap as the 32-bit word does.
std::int32_t OptionShift(std::int32_t mode)
{
    return mode == JwwHeader::kDefaultMode ? 10 : 20;
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void Transfer(HeaderIo& io, JwwHeader& h, std::int32_t version)
{
    io.Text(h.memo);
    io.Word(h.sheetSize);
    io.Word(h.currentGroup);
    for (JwwLayerGroup& group : h.groups) {
        io.Word(group.state);
        io.Word(group.currentLayer);
        io.Decimal(group.scale);
        io.Word(group.protect);
        for (int layer = 0; layer < JwwHeader::kLayersPerGroup; ++layer) {
            io.Word(group.layerState[static_cast<size_t>(layer)]);
            io.Word(group.layerProtect[static_cast<size_t>(layer)]);
        }
    }
    io.Reserved(4 * kReservedWords);
    io.Words(h.words, 1, 5);
    io.Reserved(4);
    io.Words(h.words, 6, 6);
    io.Decimals(h.decimals, 1, 3);
    io.Words(h.words, 7, 8);
    io.Decimals(h.decimals, 4, 8);
    for (QString& name : h.layerNames) {
        io.Text(name);
    }
    for (QString& name : h.groupNames) {
        io.Text(name);
    }
    io.Decimals(h.decimals, 9, 10);
    io.Words(h.words, 9, 9);
    io.Decimals(h.decimals, 11, 11);
    if (version >= kDoubledVersion) {
        io.Decimals(h.decimals, 12, 12);
        double doubled = h.decimals[13] * 2.0;
        io.Decimal(doubled);
        h.decimals[13] = doubled / 2.0;
    }
    io.Words(h.words, 10, 10);
    io.Decimals(h.decimals, 14, 19);
    const int entryCount = version >= kDoubledVersion ? 8 : 4;
    for (int i = 1; i <= entryCount; ++i) {
        JwwSettingEntry& entry = h.entries[static_cast<size_t>(i)];
        io.Decimal(entry.a);
        io.Decimal(entry.b);
        io.Decimal(entry.c);
        if (version >= kDoubledVersion) {
            io.Word(entry.d);
        }
    }
    if (version >= kDoubledVersion) {
        io.Reserved(kReservedBytes);
        io.Decimals(h.decimals, 20, 20);
        io.Words(h.words, 11, 11);
    }
    io.Decimals(h.decimals, 21, 31);
    for (int pen = 0; pen < kJwwPens; ++pen) {
        io.Word(h.pens[static_cast<size_t>(pen)].screenColor);
        io.Word(h.pens[static_cast<size_t>(pen)].screenWidth);
    }
    for (int pen = 0; pen < kJwwPens; ++pen) {
        io.Word(h.pens[static_cast<size_t>(pen)].printerColor);
        io.Word(h.pens[static_cast<size_t>(pen)].printerWidth);
        io.Decimal(h.pens[static_cast<size_t>(pen)].printerPointRadius);
    }
    for (int type = 2; type <= 9; ++type) {
        JwwLineType& t = h.lineTypes[static_cast<size_t>(type)];
        io.Word(t.mask);
        io.Words(t.words, 1, 3);
    }
    for (int type = 11; type <= 15; ++type) {
        JwwLineType& t = h.lineTypes[static_cast<size_t>(type)];
        io.Word(t.mask);
        io.Word(t.words[4]);
        io.Word(t.words[2]);
        io.Word(t.words[5]);
        io.Word(t.words[3]);
    }
    for (int type = 16; type <= 19; ++type) {
        JwwLineType& t = h.lineTypes[static_cast<size_t>(type)];
        io.Word(t.mask);
        io.Words(t.words, 1, 3);
    }
    io.Words(h.optionWords, 1, 10);
    if (io.Storing()) {
        std::int32_t stored = WrappingAdd(h.optionWords[11], OptionShift(h.modeWord));
        io.Word(stored);
    } else {
        std::int32_t stored = 0;
        io.Word(stored);
        h.optionWords[11] =
            version >= kOptionShiftVersion ? WrappingAdd(stored, -OptionShift(h.modeWord)) : stored;
    }
    if (version >= kSettingsVersion) {
        io.Words(h.words, 12, 13);
        for (double& value : h.hundredths) {
            std::int32_t word = static_cast<std::int32_t>(HundredthsWord(value));
            io.Word(word);
            value = static_cast<double>(static_cast<std::uint32_t>(word)) / 100.0;
        }
        io.Decimals(h.decimals, 32, 36);
    }
    if (version >= kMoreDecimalsVersion) {
        io.Decimals(h.decimals, 37, 40);
    }
    if (version >= kBackgroundVersion) {
        io.Words(h.words, 14, 15);
    }
    if (version >= kSxfVersion) {
        for (int color = 0; color < JwwHeader::kSxfColors; ++color) {
            JwwPen& pen = h.pens[static_cast<size_t>(JwwHeader::kSxfColorBase + color)];
            io.Word(pen.screenColor);
            io.Word(pen.screenWidth);
        }
        for (int color = 0; color < JwwHeader::kSxfColors; ++color) {
            JwwPen& pen = h.pens[static_cast<size_t>(JwwHeader::kSxfColorBase + color)];
            io.Text(h.sxfColorNames[static_cast<size_t>(color)]);
            io.Word(pen.printerColor);
            io.Word(pen.printerWidth);
            io.Decimal(pen.printerPointRadius);
        }
        for (int type = 0; type < JwwHeader::kSxfLineTypes; ++type) {
            JwwLineType& t = h.lineTypes[static_cast<size_t>(JwwHeader::kSxfLineTypeBase + type)];
            io.Word(t.mask);
            io.Words(t.words, 1, 3);
        }
        for (int type = 0; type < JwwHeader::kSxfLineTypes; ++type) {
            JwwSxfLineType& t = h.sxfLineTypes[static_cast<size_t>(type)];
            io.Text(t.name);
            io.Word(t.segmentCount);
            io.Decimals(t.segments, 1, 10);
        }
    }
    for (int kind = 1; kind <= JwwHeader::kTextKinds; ++kind) {
        JwwTextKind& k = h.textKinds[static_cast<size_t>(kind)];
        io.Decimal(k.width);
        io.Decimal(k.height);
        io.Decimal(k.spacing);
        io.Word(k.penColor);
    }
    io.Decimals(h.textDecimals, 1, 3);
    io.Words(h.textWords, 4, 5);
    io.Decimals(h.textDecimals, 6, 7);
    io.Words(h.textWords, 8, 8);
    io.Decimals(h.textDecimals, 9, 14);
}

}  // namespace

void JwwHeader::Load(CArchive& ar, std::int32_t version)
{
    HeaderIo io(ar);
    Transfer(io, *this, version);
}

// Transfer writes through the same references it reads into; storing
// leaves every value as it was, but for the held hundredths, which it
// rounds to what the file can carry.
void JwwHeader::Store(CArchive& ar) const
{
    JwwHeader copy = *this;
    HeaderIo io(ar);
    Transfer(io, copy, kWrittenVersion);
}
