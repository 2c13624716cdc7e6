#include "jww/CWallinert.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/InstalledFaces.h"
#include "figures/elements/CFigureData.h"

#include <cmath>
#include <iterator>

// The mappings every record and element passes through. Reading takes the
// scale of the record's layer group, writing the scale of the lowest layer
// of the element's group; both measure from the centre of the file's sheet,
// the smallest JWW sheet that holds the document's paper, so that a point
// comes back where it was on every paper.

namespace {

struct HalfSheet {
    double x;
    double y;
};

// Half the landscape sheet of a JWW sheet size code (A0 to A4).
HalfSheet HalfOfSheet(std::int32_t code)
{
    switch (code) {
    case 0: return {594.5, 420.5};
    case 1: return {420.5, 297.0};
    case 2: return {297.0, 210.0};
    case 3: return {210.0, 148.5};
    case 4: return {148.5, 105.0};
    default: return {0.0, 0.0};
    }
}

// Native colour codes of the JWW pens 1 to 10.
constexpr UINT kPenColors[] = {7, 1, 3, 5, 6, 4, 13, 2, 15, 14};
// Native pen types of the JWW line types 0 to 9 (0: not imported).
constexpr UINT kLineTypes[] = {1, 1, 7, 3, 2, 10, 8, 12, 9, 0};
// The SXF colours 1 to 16 are pens 101 to 116; user-defined ones follow up to 356.
constexpr UINT kFirstSxfPen = 101;
constexpr UINT kLastPredefinedSxfPen = 116;
constexpr UINT kLastPen = 356;
// JWW line types from 31 on are the SXF line types 1 onward.
constexpr UINT kSxfLineTypeOffset = 30;
// Pen widths from the pen table that stand as width codes.
constexpr std::int32_t kFirstScreenWidth = 2;
constexpr std::int32_t kLastScreenWidth = 8;
// Layer scale taken for a layer the writing converter's table lacks.
constexpr double kMissingLayerScale = 100.0;

enum SxfColor : UINT {
    black = 1, red, green, blue, yellow, magenta, cyan, white, deeppink, brown, orange, lightgreen, lightblue,
    lavender, lightgray, darkgray
};

}  // namespace

// --- Reading ---

double CWallinert::GroupScale(int group) const
{
    if (group < 0 || group >= JwwHeader::kGroups) {
        return 1.0;
    }
    const double scale = m_header.groups[static_cast<size_t>(group)].scale;
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

void CWallinert::ConvertVrdCoordinate(int group, double& x, double& y) const
{
    const HalfSheet half = HalfOfSheet(m_header.sheetSize);
    const double scale = GroupScale(group);
    x = (half.x + x) * scale;
    y = (half.y + y) * scale;
}

void CWallinert::ConvertVrdLength(int group, double& length) const { length *= GroupScale(group); }

CDPoint CWallinert::GroupOrigin(int group) const
{
    double x = 0.0;
    double y = 0.0;
    ConvertVrdCoordinate(group, x, y);
    return CDPoint(x, y);
}

UINT CWallinert::ConvertVrdLayer(const CData* data)
{
    const quint64 n = quint64{data->m_layerGroup} * JwwHeader::kLayersPerGroup + data->m_layer;
    return n < quint64{JwwHeader::kGroups * JwwHeader::kLayersPerGroup} ? static_cast<UINT>(n) + 1 : 1;
}

UINT CWallinert::NearestSxfColor(std::uint32_t rgb)
{
    const int r = static_cast<int>(rgb & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>((rgb >> 16) & 0xFF);
    if (r == g && g == b) {
        if (r <= 64) {
            return black;
        }
        if (r <= 128) {
            return darkgray;
        }
        return r > 192 ? white : lightgray;
    }
    if (r == g) {
        return b < r ? yellow : blue;
    }
    if (r == b) {
        if (g < r) {
            return magenta;
        }
        return r <= 64 ? green : lightgreen;
    }
    if (g == b) {
        return r < g ? cyan : red;
    }
    if (r > g && g > b) {
        return r > 192 && b < 64 ? orange : brown;
    }
    if (r > b && b > g) {
        return deeppink;
    }
    if (b > r && r > g) {
        return lavender;
    }
    if (b > g && g > r) {
        return lightblue;
    }
    return lightgreen;
}

UINT CWallinert::ConvertVrdColor(const CData* data) const
{
    const UINT pen = data->m_penColor;
    if (pen >= 1 && pen <= std::size(kPenColors)) {
        return kPenColors[pen - 1];
    }
    if (pen >= kFirstSxfPen && pen <= kLastPredefinedSxfPen) {
        return pen - JwwHeader::kSxfColorBase;
    }
    if (pen > kLastPredefinedSxfPen && pen <= kLastPen) {
        return NearestSxfColor(static_cast<std::uint32_t>(m_header.pens[pen].screenColor));
    }
    return black;
}

UINT CWallinert::ConvertVrdType(const CData* data)
{
    const UINT style = data->m_penStyle;
    if (style > kSxfLineTypeOffset) {
        return style - kSxfLineTypeOffset;
    }
    return style < std::size(kLineTypes) ? kLineTypes[style] : 1;
}

UINT CWallinert::ConvertVrdWidth(const CData* data) const
{
    const UINT pen = data->m_penColor;
    if (pen < 1 || pen > kLastPen) {
        return 1;
    }
    const std::int32_t width = m_header.pens[pen].screenWidth;
    return width >= kFirstScreenWidth && width <= kLastScreenWidth ? static_cast<UINT>(width) : 1;
}

UINT CWallinert::ConvertVrdFont(const QString& faceName, int vertical) const
{
    const QString face = vertical ? QLatin1Char('@') + faceName : faceName;
    CDrawFontMap& table = *m_fontTarget;
    // The first match in map order, as the code tables look a name up.
    for (const auto* entry = table.PGetFirstAssoc(); entry != nullptr; entry = table.PGetNextAssoc(entry)) {
        if (entry->value.FontFaceName() == face) {
            return entry->key;
        }
    }
    CDrawFont record;
    if (table.GetCount() >= CDrawCode::kMaxFonts || !InstalledFaces::FindFace(face, record)) {
        return 0;
    }
    UINT code = static_cast<UINT>(table.GetCount()) + 1;
    while (table.PLookup(code) != nullptr) {
        ++code;
    }
    table[code] = record;
    return code;
}

// --- Writing ---

// The lowest layer code of the group decides, so that every element of a
// group is written with the scale the group carries in the header.
double CWallinert::WriteGroupScale(int group) const
{
    if (group < 0 || group >= JwwHeader::kGroups) {
        return kMissingLayerScale;
    }
    for (int i = 0; i < JwwHeader::kLayersPerGroup; ++i) {
        CDrawLayer layer;
        const UINT code = static_cast<UINT>(group * JwwHeader::kLayersPerGroup + i + 1);
        if (m_layers.Lookup(code, layer)) {
            const double scale = layer.LayerScale();
            return std::isfinite(scale) && scale > 0.0 ? scale : kMissingLayerScale;
        }
    }
    return kMissingLayerScale;
}

void CWallinert::ConvertJwwCoordinate(const CFigureData* figure, double& x, double& y) const
{
    const double scale = WriteGroupScale(ConvertJwwGLayer(figure));
    const HalfSheet half = HalfOfSheet(SheetSizeCode(m_paperType, m_paperOrient));
    x = x / scale - half.x;
    y = y / scale - half.y;
}

void CWallinert::ConvertJwwLength(const CFigureData* figure, double& length) const
{
    length /= WriteGroupScale(ConvertJwwGLayer(figure));
}

int CWallinert::ConvertJwwLayer(const CFigureData* figure)
{
    return static_cast<int>((figure->LayerCode() - 1) % JwwHeader::kLayersPerGroup);
}

int CWallinert::ConvertJwwGLayer(const CFigureData* figure)
{
    return static_cast<int>((figure->LayerCode() - 1) / JwwHeader::kLayersPerGroup);
}

int CWallinert::ConvertJwwColor(const CFigureData* figure)
{
    switch (figure->ColorCode()) {
    case black: return 2;
    case red:
    case deeppink:
    case brown: return 8;
    case green:
    case lightgreen: return 3;
    case blue: return 6;
    case yellow:
    case orange: return 4;
    case magenta: return 5;
    case lightblue: return 7;
    case lavender: return 10;
    case white:
    case lightgray:
    case darkgray: return 9;
    default: return 1;
    }
}

int CWallinert::ConvertJwwType(const CFigureData* figure)
{
    switch (figure->TypeCode()) {
    case 2: return 4;
    case 3: return 3;
    case 4:
    case 8: return 6;
    case 5:
    case 6:
    case 9: return 8;
    case 7: return 2;
    case 10:
    case 11: return 5;
    case 12:
    case 13:
    case 14:
    case 15: return 7;
    default: return 1;
    }
}

int CWallinert::ConvertJwwPenWidth(UINT) { return 1; }

BOOL CWallinert::ConvertJwwFont(const CFigureData* figure, QString& face) const
{
    face.clear();
    CDrawFont font;
    if (m_fonts.IsEmpty() || !m_fonts.Lookup(figure->FontCode(), font)) {
        return FALSE;
    }
    face = font.FontFaceName();
    const qsizetype mark = face.indexOf(QLatin1Char('@'));
    if (mark >= 0) {
        face.remove(mark, 1);
    }
    return TRUE;
}
