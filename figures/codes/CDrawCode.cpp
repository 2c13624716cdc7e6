/*
 * Keeps eight tables from code to drawing record, fills them with defaults, edits them and answers
 * lookups by code or by name. The public methods mostly just choose a table, a limit or last fixed
 * code and a comparison, and leave the work to the shared templates at the top. Addition and
 * removal depend on each other: a new code is the count plus one, which is free only because
 * removal closes the gap it makes. The tables start empty, so the Initialize methods must run
 * before a lookup can find a default entry.
 */
#include "figures/codes/CDrawCode.h"

#include "platform/Messages.h"

namespace {

// Shown in the warning box when a change to a fixed colour, pen type or pen width is refused.
const char16_t kFixedColorText[] = u"既定義色は変更出来ません。";
const char16_t kFixedPenTypeText[] = u"既定義線種は変更出来ません。";
const char16_t kFixedPenWidthText[] = u"既定義線幅は変更出来ません。";

// Scale denominator of the layers of a new table.
constexpr double kInitialLayerScale = 100.0;

void WarnFixedCode(const char16_t* text)
{
    Messages::ShowMessage(QString::fromUtf16(text), Messages::Icon::Warning, Messages::Buttons::Ok);
}

// Stores the record under count + 1 unless the table is full or already holds
// a record equal to it (each record's == is the table's duplicate test).
template <class Map, class Record>
UINT AddRecord(Map& table, const Record& record, qsizetype limit)
{
    // Checked before the search, so a full table answers 0 without comparing any records.
    if (table.GetCount() >= limit) {
        return 0;
    }
    for (auto* entry = table.PGetFirstAssoc(); entry; entry = table.PGetNextAssoc(entry)) {
        if (entry->value == record) {
            return 0;
        }
    }
    // Free only while the codes have no gaps. With codes 1, 2 and 4 the count would be 3, and the
    // new record would overwrite code 4.
    const UINT code = static_cast<UINT>(table.GetCount()) + 1;
    table[code] = record;
    return code;
}

// Removes the code and moves every later code down by one. The entries are
// gathered in map order into a temporary map and put back in its map order.
template <class Map>
BOOL RemoveRecord(Map& table, UINT code, UINT lastFixedCode)
{
    // The fixed range is tested first, so a fixed code never reaches RemoveKey, which would
    // already have taken it out. RemoveKey's own result then covers absent codes.
    if (code <= lastFixedCode || !table.RemoveKey(code)) {
        return FALSE;
    }
    // A second map is used because rekeying the table during its own walk would disturb the walk.
    // Removing 17 from codes 1 to 19 turns 18 into 17 and 19 into 18, and the next addition gets
    // 19 again. Only this table is renumbered: a code above 17 that a caller still holds now means
    // another record or none.
    Map renumbered;
    table.ForEach([&renumbered, code](UINT key, const auto& record) {
        renumbered[key > code ? key - 1 : key] = record;
    });
    table.RemoveAll();
    renumbered.ForEach([&table](UINT key, const auto& record) { table[key] = record; });
    return TRUE;
}

// Replaces a stored record. `keep` tells when the new record counts as no
// change and is not stored.
template <class Map, class Record, class Same>
BOOL ReplaceRecord(Map& table, UINT code, const Record& record, Same keep)
{
    Record* stored = table.PLookup(code);
    // FALSE covers both an absent code and a record that `keep` counts as unchanged; the caller
    // cannot tell them apart from the result.
    if (!stored || keep(*stored, record)) {
        return FALSE;
    }
    *stored = record;
    return TRUE;
}

template <class Map>
BOOL CopyTable(const Map& table, Map& out)
{
    if (table.IsEmpty()) {
        return FALSE;
    }
    out = table;
    return TRUE;
}

template <class Map, class NameOf>
UINT FindByName(const Map& table, const QString& name, NameOf nameOf)
{
    // A linear search with an exact, case-sensitive comparison. Where several records share a
    // name, the one met first wins, which need not be the lowest code.
    for (const auto* entry = table.PGetFirstAssoc(); entry; entry = table.PGetNextAssoc(entry)) {
        if (nameOf(entry->value) == name) {
            return entry->key;
        }
    }
    return 0;
}

}  // namespace

VRD_IMPLEMENT_DYNAMIC(CDrawCode, CObject)

CDrawCode* CDrawCode::c_pCode = nullptr;

// The process-wide tables exist, empty, as soon as the library is loaded.
static CDrawCode s_processWideCode(1);

CDrawCode::CDrawCode(UINT processWide)
{
    // The pointer's null initialiser is a constant and takes effect before any constructor runs,
    // so it cannot overwrite the address that the static instance stores here. Private instances
    // leave the pointer alone.
    if (processWide == 1) {
        c_pCode = this;
    }
}

CDrawCode::~CDrawCode() = default;

void CDrawCode::InitializeGroupTable()
{
    m_groups.RemoveAll();
    CUIntArray layers;
    layers.Add(1);
    m_groups[1] = CDrawGroup(QStringLiteral("グループ1"), CUIntArray(), layers, TRUE, FALSE);
}

void CDrawCode::InitializeLayerTable()
{
    m_layers.RemoveAll();
    // The bound is inclusive because codes start at 1. The code also goes into the name, so layer
    // 12 becomes "レイヤ12".
    for (UINT code = 1; code <= static_cast<UINT>(kMaxLayers); ++code) {
        m_layers[code] = CDrawLayer(QStringLiteral("レイヤ%1").arg(code), TRUE, FALSE, kInitialLayerScale);
    }
}

void CDrawCode::InitializeColorTable()
{
    EstablishedColorCode();
}

void CDrawCode::InitializePnTypTable()
{
    EstablishedPnTypCode();
}

void CDrawCode::InitializePnWdtTable()
{
    EstablishedPnWdtCode();
}

void CDrawCode::InitializeFontsTable()
{
    m_fonts.RemoveAll();
}

void CDrawCode::InitializeDotSpTable()
{
    EstablishedDotMkCode();
}

void CDrawCode::InitializeArrowTable()
{
    EstablishedArrowCode();
}

BOOL CDrawCode::ChangeLayerData(UINT code, const CDrawLayer& layer)
{
    // Layers have no fixed range, so each stored layer can be changed, the default ones included.
    return ReplaceRecord(m_layers, code, layer,
                         [](const CDrawLayer& stored, const CDrawLayer& next) { return stored == next; });
}

BOOL CDrawCode::ChangeColorData(UINT code, const CDrawColor& color)
{
    // Code 16 brings up the box and 17 can be replaced. Code 0 passes this test without a box and
    // is then refused as absent, as long as no record is stored under it.
    if (code >= 1 && code <= kLastFixedColor) {
        WarnFixedCode(kFixedColorText);
        return FALSE;
    }
    return ReplaceRecord(m_colors, code, color,
                         [](const CDrawColor& stored, const CDrawColor& next) { return stored == next; });
}

BOOL CDrawCode::ChangePnTypData(UINT code, const CDrawPenType& penType)
{
    if (code >= 1 && code <= kLastFixedPenType) {
        WarnFixedCode(kFixedPenTypeText);
        return FALSE;
    }
    // The comparison is switched off here: a pen type equal to the stored one is written again and
    // gives TRUE, unlike in the other Change methods.
    return ReplaceRecord(m_penTypes, code, penType, [](const CDrawPenType&, const CDrawPenType&) { return false; });
}

BOOL CDrawCode::ChangePnWdtData(UINT code, const CDrawPenWidth& penWidth)
{
    if (code >= 1 && code <= kLastFixedPenWidth) {
        WarnFixedCode(kFixedPenWidthText);
        return FALSE;
    }
    return ReplaceRecord(m_penWidths, code, penWidth,
                         [](const CDrawPenWidth& stored, const CDrawPenWidth& next) { return stored == next; });
}

BOOL CDrawCode::ChangeFontsData(UINT code, const CDrawFont& font)
{
    return ReplaceRecord(m_fonts, code, font,
                         [](const CDrawFont& stored, const CDrawFont& next) { return stored == next; });
}

UINT CDrawCode::AddColorData(const CDrawColor& color)
{
    return AddRecord(m_colors, color, kMaxColors);
}

UINT CDrawCode::AddPnTypData(const CDrawPenType& penType)
{
    return AddRecord(m_penTypes, penType, kMaxPenTypes);
}

UINT CDrawCode::AddPnWdtData(const CDrawPenWidth& penWidth)
{
    // With the ten fixed widths loaded, the first addition gets code 11 and six fit before the
    // limit of 16.
    return AddRecord(m_penWidths, penWidth, kMaxPenWidths);
}

UINT CDrawCode::AddFontsData(const CDrawFont& font)
{
    return AddRecord(m_fonts, font, kMaxFonts);
}

BOOL CDrawCode::RemoveColorData(UINT code)
{
    return RemoveRecord(m_colors, code, kLastFixedColor);
}

BOOL CDrawCode::RemovePnTypData(UINT code)
{
    return RemoveRecord(m_penTypes, code, kLastFixedPenType);
}

BOOL CDrawCode::RemovePnWdtData(UINT code)
{
    return RemoveRecord(m_penWidths, code, kLastFixedPenWidth);
}

BOOL CDrawCode::RemoveFontsData(UINT code)
{
    // A last fixed code of 0 leaves all fonts removable, the first included, while code 0 itself
    // is still refused.
    return RemoveRecord(m_fonts, code, 0);
}

BOOL CDrawCode::GroupTable(CDrawGroupMap& table) const
{
    return CopyTable(m_groups, table);
}

BOOL CDrawCode::LayerTable(CDrawLayerMap& table) const
{
    return CopyTable(m_layers, table);
}

BOOL CDrawCode::ColorTable(CDrawColorMap& table) const
{
    return CopyTable(m_colors, table);
}

BOOL CDrawCode::PnTypTable(CDrawPenTypeMap& table) const
{
    return CopyTable(m_penTypes, table);
}

BOOL CDrawCode::PnWdtTable(CDrawPenWidthMap& table) const
{
    return CopyTable(m_penWidths, table);
}

BOOL CDrawCode::FontsTable(CDrawFontMap& table) const
{
    return CopyTable(m_fonts, table);
}

BOOL CDrawCode::DotSpTable(CDotShapeMap& table) const
{
    return CopyTable(m_dotShapes, table);
}

BOOL CDrawCode::ArrowTable(CArrowShapeMap& table) const
{
    return CopyTable(m_arrows, table);
}

BOOL CDrawCode::SearchLayerData(UINT code, CDrawLayer& layer) const
{
    return m_layers.Lookup(code, layer);
}

BOOL CDrawCode::SearchColorData(UINT code, CDrawColor& color) const
{
    return m_colors.Lookup(code, color);
}

BOOL CDrawCode::SearchPnTypData(UINT code, CDrawPenType& penType) const
{
    return m_penTypes.Lookup(code, penType);
}

BOOL CDrawCode::SearchPnWdtData(UINT code, CDrawPenWidth& penWidth) const
{
    return m_penWidths.Lookup(code, penWidth);
}

BOOL CDrawCode::SearchFontsData(UINT code, CDrawFont& font) const
{
    return m_fonts.Lookup(code, font);
}

BOOL CDrawCode::SearchDotSpData(UINT code, CDotShape& shape) const
{
    return m_dotShapes.Lookup(code, shape);
}

BOOL CDrawCode::SearchArrowData(UINT code, CArrowShape& arrow) const
{
    const CArrowShape* stored = m_arrows.PLookup(code);
    if (stored == nullptr) {
        return FALSE;
    }
    // This assignment keeps the caller's colour, pen type and pen width codes, so they may be set
    // before or after the lookup.
    arrow = *stored;
    return TRUE;
}

UINT CDrawCode::SearchLayerCode(const QString& name) const
{
    // The explicit reference return type matters: without it the lambda would copy the name of
    // each layer it visits.
    return FindByName(m_layers, name, [](const CDrawLayer& layer) -> const QString& { return layer.LayerName(); });
}

UINT CDrawCode::SearchColorCode(const QString& showName) const
{
    return FindByName(m_colors, showName,
                      [](const CDrawColor& color) -> const QString& { return color.ColorShowName(); });
}

UINT CDrawCode::SearchPnTypCode(const QString& showName) const
{
    return FindByName(m_penTypes, showName,
                      [](const CDrawPenType& penType) -> const QString& { return penType.PenTypeShowName(); });
}

UINT CDrawCode::SearchPnWdtCode(const QString& name) const
{
    return FindByName(m_penWidths, name,
                      [](const CDrawPenWidth& penWidth) -> const QString& { return penWidth.PenWidthName(); });
}

UINT CDrawCode::SearchFontsCode(const QString& faceName) const
{
    return FindByName(m_fonts, faceName, [](const CDrawFont& font) -> const QString& { return font.FontFaceName(); });
}

UINT CDrawCode::SearchDotMkCode(const QString& showName) const
{
    return FindByName(m_dotShapes, showName,
                      [](const CDotShape& shape) -> const QString& { return shape.ShapeShowName(); });
}

UINT CDrawCode::SearchArrowCode(const QString& showName) const
{
    return FindByName(m_arrows, showName,
                      [](const CArrowShape& arrow) -> const QString& { return arrow.ShapeShowName(); });
}

// Replaces all eight tables, entries and codes alike, and leaves c_pCode alone. A new table has to
// be added here and in EmptyTables, or it would keep its old contents.
void CDrawCode::CopyTablesFrom(const CDrawCode& other)
{
    m_groups = other.m_groups;
    m_layers = other.m_layers;
    m_colors = other.m_colors;
    m_penTypes = other.m_penTypes;
    m_penWidths = other.m_penWidths;
    m_fonts = other.m_fonts;
    m_dotShapes = other.m_dotShapes;
    m_arrows = other.m_arrows;
}

// Leaves no defaults behind, not even the fixed codes, so lookups fail until the tables are
// initialised or copied in again.
void CDrawCode::EmptyTables()
{
    m_groups.RemoveAll();
    m_layers.RemoveAll();
    m_colors.RemoveAll();
    m_penTypes.RemoveAll();
    m_penWidths.RemoveAll();
    m_fonts.RemoveAll();
    m_dotShapes.RemoveAll();
    m_arrows.RemoveAll();
}
