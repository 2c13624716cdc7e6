/*
 * Fills m_header with starting values: the sheet code, layer groups, pens, line types, SXF colours
 * and line types, and text kinds. The tables in the unnamed namespace hold the numbers;
 * InitializeJwwDefault writes the single fields itself and leaves each family of tables to a
 * helper. Line patterns are kept as drawn strings and become bit masks in TranslatePenPattern.
 * Paper type and orientation have to be set beforehand, because the sheet code is derived from
 * them. Group scales and layer states are reset here as well, so a run after WriteLayerStates
 * would undo what that method wrote.
 */
#include "jww/CWallinert.h"

// Header values written into every new JWW file. The system keeps none of
// the JWW settings, so each write starts from these; the conversion then
// sets the group scales and the layer states.

namespace {

// Screen and printer values are separate because they can differ: pen 2 is black on both, but 1
// wide on screen and 2 on the printer.
struct PenDefault {
    std::int32_t screenColor;
    std::int32_t screenWidth;
    std::int32_t printerColor;
    std::int32_t printerWidth;
    double pointRadius;
};

// JWW pens 0 to 9; colours are Windows RGB values, red in the low byte.
constexpr PenDefault kJwwPens[] = {
    {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1}, {0xC0C000, 1, 0xFFFF00, 1, 0.2}, {0x000000, 1, 0x000000, 2, 0.3},
    {0x00C000, 1, 0x00FF00, 3, 0.4}, {0x00C0C0, 1, 0x00FFFF, 4, 0.5}, {0xC000C0, 1, 0xFF00FF, 5, 0.5},
    {0xFF0000, 1, 0xFF0000, 6, 0.5}, {0x808000, 1, 0x808000, 7, 0.5}, {0x8000FF, 1, 0x0000FF, 8, 0.5},
    {0xC0C0C0, 1, 0xC0C0C0, 1, 0.1},
};

// The position of a row is the colour number. Red is in the low byte here too: orange, 0x0080FF,
// is red 255, green 128, blue 0.
struct SxfColorDefault {
    const char* name;
    std::int32_t color;
};

// SXF colours 0 to 16; 17 to 32 are light grey and 33 to 256 black, unnamed.
constexpr SxfColorDefault kSxfColors[] = {
    {"", 0x000000},          {"black", 0x000000},     {"red", 0x0000FF},       {"green", 0x00FF00},
    {"blue", 0xFF0000},      {"yellow", 0x00FFFF},    {"magenta", 0xFF00FF},   {"cyan", 0xFFFF00},
    {"white", 0xFFFFFF},     {"deeppink", 0x8000C0},  {"brown", 0x4080C0},     {"orange", 0x0080FF},
    {"lightgreen", 0x80C080}, {"lightblue", 0xFF8000}, {"lavender", 0xFF4080}, {"lightgray", 0xC0C0C0},
    {"darkgray", 0x808080},
};
constexpr std::int32_t kSxfGreyColor = 0xC0C0C0;
// Inclusive bound: colour 32 is still grey, colour 33 falls through to black.
constexpr int kLastGreySxfColor = 32;
constexpr std::int32_t kSxfPenWidth = 18;
constexpr double kSxfPointRadius = 0.18;

// The position of a row plus 2 is its line type number. A pattern has to be exactly 32 characters
// long, or its mask becomes -1.
struct JwwTypeDefault {
    const char* pattern;
    std::int32_t word1;
};

// Line types 2 to 9: words 2 and 3 are 1 and 10.
constexpr JwwTypeDefault kJwwTypes[] = {
    {"-  --  --  --  --  --  --  --  -", 4},  {"--    ----    ----    ----    --", 8},
    {"---  ------  ------  ------  ---", 8},  {"-----  --  ----------  --  -----", 16},
    {"-------------  --  -------------", 32}, {"----  -  -  --------  -  -  ----", 16},
    {"------------  -  -  ------------", 32}, {"  -   -   -   -   -   -   -   - ", 4},
};

// The quote marks set bits and the commas leave them clear. All five random types share this one
// mask and differ only in their words.
constexpr char kRandomPattern[] = "'',,'',,','',,',','',,'',,',',',";

// word45 is stored twice, in words 4 and 5.
struct RandomTypeDefault {
    std::int32_t word2;
    std::int32_t word3;
    std::int32_t word45;
};

// Random lines 11 to 15.
constexpr RandomTypeDefault kRandomTypes[] = {{3, 5, 1}, {4, 10, 1}, {5, 15, 2}, {6, 20, 2}, {7, 25, 2}};

// The first two rows repeat the patterns of types 6 and 8 with words 2 and 3 doubled, 2 and 20 in
// place of 1 and 10.
struct DoubleTypeDefault {
    const char* pattern;
    std::int32_t word2;
    std::int32_t word3;
};

// Double-length line types 16 to 19: word 1 is 32.
constexpr DoubleTypeDefault kDoubleTypes[] = {
    {"-------------  --  -------------", 2, 20},
    {"------------  -  -  ------------", 2, 20},
    {"---------------  ---------------", 2, 20},
    {"---------------  ---------------", 4, 40},
};

// An initializer_list does not own its numbers; they last here because the table has static
// lifetime. A row built from a temporary list elsewhere would be left dangling.
struct SxfTypeDefault {
    const char* name;
    const char* pattern;   // null: mask 0
    std::int32_t word1;
    std::int32_t word3;
    std::initializer_list<double> segments;
};

constexpr char kSolid[] = "--------------------------------";

// SXF line types 0 to 16; 17 to 32 are unnamed with mask 0 and words 32, 1, 10.
const SxfTypeDefault kSxfTypes[] = {
    {"", nullptr, 0, 0, {}},
    {"continuous", kSolid, 32, 10, {}},
    {"dashed", "-------  --------------  -------", 16, 15, {6.0, 1.5}},
    {"dashed spaced", "----        --------        ----", 16, 24, {6.0, 6.0}},
    {"long dashed dotted", "-------------- - ---------------", 32, 15, {12.0, 1.5, 0.25, 1.5}},
    {"long dashed double-dotted", "-------------- - - -------------", 32, 17, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"long dashed triplicate-dotted", "------------ - - - -------------", 32, 19,
     {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dotted", "-      --      --      --      -", 8, 7, {0.25, 1.5}},
    {"chain", "-------------- -- --------------", 32, 19, {12.0, 1.5, 3.5, 1.5}},
    {"chain double dash", "------------- -- -- ------------", 32, 24, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {"dashed dotted", "------------   -   -------------", 32, 9, {6.0, 1.5, 0.25, 1.5}},
    {"double-dashed dotted", "------   ----------   -   ------", 32, 17, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
    {"dashed double-dotted", "----------   -   -   -----------", 32, 11, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", "----   ----------   -   -   ----", 32, 19,
     {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dashed triplicate-dotted", "--------   -   -   -   ---------", 32, 13,
     {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed triplicate-dotted", "----  ----------  -  -  -  -----", 32, 20,
     {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"undefined", kSolid, 32, 10, {}},
};

struct TextKindDefault {
    double size;
    double spacing;
    std::int32_t penColor;
};

constexpr TextKindDefault kTextKinds[] = {
    {2.0, 0.0, 1}, {2.5, 0.0, 1}, {3.0, 0.5, 2}, {4.0, 0.5, 2}, {5.0, 0.5, 3},
    {6.0, 0.5, 3}, {7.0, 1.0, 4}, {8.0, 1.0, 4}, {9.0, 1.0, 5}, {10.0, 1.0, 5},
};

constexpr int kPatternLength = 32;

}  // namespace

// Reads the pattern from left to right into bits 31 down to 0; a dash or a quote mark sets its
// bit, any other character leaves it clear. The first row of kJwwTypes starts 1001 1001 and
// repeats, which gives 0x99999999.
LONG CWallinert::TranslatePenPattern(const QString& pattern)
{
    if (pattern.size() != kPatternLength) {
        return -1;
    }
    std::uint32_t mask = 0;
    for (int i = 0; i < kPatternLength; ++i) {
        const QChar c = pattern[i];
        if (c == u'-' || c == u'\'') {
            // The shifted one is unsigned because the first character lands in bit 31, the sign
            // bit of a 32-bit int.
            mask |= 1u << (31 - i);
        }
    }
    return static_cast<LONG>(mask);
}

void CWallinert::InitializeJwwDefault()
{
    JwwHeader& h = m_header;
    h.sheetSize = SheetSizeCode(m_paperType, m_paperOrient);
    h.currentGroup = 0;
    for (size_t g = 0; g < h.groups.size(); ++g) {
        JwwLayerGroup& group = h.groups[g];
        // Group 0 and its layer 0 get state 3, the rest state 2, in line with currentGroup and
        // currentLayer being 0.
        group.state = g == 0 ? 3 : 2;
        group.currentLayer = 0;
        group.scale = 100.0;
        group.protect = 0;
        for (size_t layer = 0; layer < group.layerState.size(); ++layer) {
            group.layerState[layer] = g == 0 && layer == 0 ? 3 : 2;
            group.layerProtect[layer] = 0;
        }
        h.groupNames[g].clear();
    }
    for (QString& name : h.layerNames) {
        name.clear();
    }
    h.words[6] = 100;
    h.decimals[3] = 1.0;
    h.decimals[14] = 1.0;
    h.decimals[17] = 1.0;
    // Entry 0 is left alone; the loop covers entries 1 to 8.
    for (int i = 1; i <= 8; ++i) {
        h.entries[static_cast<size_t>(i)].a = 1.0;
        h.entries[static_cast<size_t>(i)].d = -1;
    }
    h.decimals[20] = 1.0;
    h.words[11] = 1;

    InitializeJwwColor();
    InitializeJwwType();

    h.optionWords[2] = 1;
    h.optionWords[3] = 31;
    h.optionWords[6] = h.optionWords[7] = h.optionWords[8] = 1;
    h.optionWords[11] = 0;
    h.modeWord = JwwHeader::kDefaultMode;
    h.words[14] = 10;
    h.words[15] = 0xC0C0C0;

    InitializeJwwColorEx();
    InitializeJwwTypeEx();
    InitializeJwwMojiShu();
}

void CWallinert::InitializeJwwColor()
{
    for (size_t pen = 0; pen < std::size(kJwwPens); ++pen) {
        const PenDefault& d = kJwwPens[pen];
        m_header.pens[pen] = JwwPen{d.screenColor, d.screenWidth, d.printerColor, d.printerWidth, d.pointRadius};
    }
}

// Screen and printer get the same colour and width. Colour 20 is past the table but not past 32,
// so it becomes grey without a name; colour 40 keeps the initial 0, black.
void CWallinert::InitializeJwwColorEx()
{
    for (int color = 0; color < JwwHeader::kSxfColors; ++color) {
        std::int32_t rgb = 0;
        QString name;
        if (color < static_cast<int>(std::size(kSxfColors))) {
            rgb = kSxfColors[color].color;
            name = QString::fromLatin1(kSxfColors[color].name);
        } else if (color <= kLastGreySxfColor) {
            rgb = kSxfGreyColor;
        }
        m_header.pens[static_cast<size_t>(JwwHeader::kSxfColorBase + color)] =
            JwwPen{rgb, kSxfPenWidth, rgb, kSxfPenWidth, kSxfPointRadius};
        m_header.sxfColorNames[static_cast<size_t>(color)] = name;
    }
}

// Covers line types 2 to 9, 11 to 15 and 16 to 19. Types 0, 1 and 10 are not written, nor are
// words that a group's loop does not name, such as word 1 of the random types.
void CWallinert::InitializeJwwType()
{
    for (size_t i = 0; i < std::size(kJwwTypes); ++i) {
        JwwLineType& t = m_header.lineTypes[2 + i];
        t.mask = TranslatePenPattern(QString::fromLatin1(kJwwTypes[i].pattern));
        t.words[1] = kJwwTypes[i].word1;
        t.words[2] = 1;
        t.words[3] = 10;
    }
    const LONG randomMask = TranslatePenPattern(QString::fromLatin1(kRandomPattern));
    for (size_t i = 0; i < std::size(kRandomTypes); ++i) {
        JwwLineType& t = m_header.lineTypes[11 + i];
        t.mask = randomMask;
        t.words[2] = kRandomTypes[i].word2;
        t.words[3] = kRandomTypes[i].word3;
        t.words[4] = t.words[5] = kRandomTypes[i].word45;
    }
    for (size_t i = 0; i < std::size(kDoubleTypes); ++i) {
        JwwLineType& t = m_header.lineTypes[16 + i];
        t.mask = TranslatePenPattern(QString::fromLatin1(kDoubleTypes[i].pattern));
        t.words[1] = 32;
        t.words[2] = kDoubleTypes[i].word2;
        t.words[3] = kDoubleTypes[i].word3;
    }
}

void CWallinert::InitializeJwwTypeEx()
{
    for (int type = 0; type < JwwHeader::kSxfLineTypes; ++type) {
        JwwLineType& t = m_header.lineTypes[static_cast<size_t>(JwwHeader::kSxfLineTypeBase + type)];
        JwwSxfLineType& sxf = m_header.sxfLineTypes[static_cast<size_t>(type)];
        // Cleared first, because a type with few segments, or none, writes only the front of the
        // array.
        sxf.segments.fill(0.0);
        if (type >= static_cast<int>(std::size(kSxfTypes))) {
            t.mask = 0;
            t.words[1] = 32;
            t.words[2] = 1;
            t.words[3] = 10;
            sxf.name.clear();
            sxf.segmentCount = 0;
            continue;
        }
        const SxfTypeDefault& d = kSxfTypes[type];
        t.mask = d.pattern ? TranslatePenPattern(QString::fromLatin1(d.pattern)) : 0;
        t.words[1] = d.word1;
        // Type 0 is the unnamed blank entry: its mask and words 1 to 3 are all 0.
        t.words[2] = type == 0 ? 0 : 1;
        t.words[3] = d.word3;
        sxf.name = QString::fromLatin1(d.name);
        sxf.segmentCount = static_cast<std::int32_t>(d.segments.size());
        // Lengths start at index 1 and index 0 stays 0.0. "dashed" stores 6.0 at 1 and 1.5 at 2
        // with a count of 2; the longest row has ten lengths and so reaches index 10.
        size_t segment = 1;
        for (double length : d.segments) {
            sxf.segments[segment++] = length;
        }
    }
}

void CWallinert::InitializeJwwMojiShu()
{
    // Kinds count from 1 and table rows from 0: kind 3 takes row 2, which is 3.0 by 3.0 with
    // spacing 0.5 and pen colour 2. Entry 0 is not written.
    for (size_t kind = 1; kind <= std::size(kTextKinds); ++kind) {
        const TextKindDefault& d = kTextKinds[kind - 1];
        m_header.textKinds[kind] = JwwTextKind{d.size, d.size, d.spacing, d.penColor};
    }
    JwwHeader& h = m_header;
    h.textDecimals[1] = 3.0;
    h.textDecimals[2] = 3.0;
    h.textDecimals[3] = 0.5;
    h.textWords[4] = 2;
    h.textWords[5] = 3;
    h.textDecimals[9] = -1.0;
    h.textDecimals[10] = 0.0;
    h.textDecimals[11] = 1.0;
    h.textDecimals[12] = -1.0;
    h.textDecimals[13] = 0.0;
    h.textDecimals[14] = 1.0;
}
