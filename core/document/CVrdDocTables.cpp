/*
 * Keeps the document's own tables of groups, layers, colours, pen widths, pen types and fonts, and
 * moves entries between them and the shared code table behind CDrawCode::c_pCode. The Initialize
 * methods fill the document's maps from that shared table, the Change methods replace an entry
 * that is already stored, and the Update methods that do work copy a range of codes in one
 * direction. Codes are the map keys: groups, layers and fonts count from 1, and pen types 17 to 30
 * are the ones the document may alter. c_pCode is used without a null check, so it must be set
 * before the tables are initialized or copied.
 */
#include "core/document/CVrdDoc.h"

#include "platform/Numbers.h"

namespace {

constexpr UINT kDefaultGroupCount = 16;
constexpr UINT kLayersPerGroup = 16;
constexpr qsizetype kMaxGroups = 256;
constexpr UINT kFirstDocumentPenType = 17;
// The range 17 to 30 must match the 14 entries of kDocumentPenTypes: InitializePnTypTable numbers
// them by position and then dereferences a lookup for every code up to this one.
constexpr UINT kLastDocumentPenType = 30;

struct DocumentPenType {
    const char* name;
    const char16_t* showName;
    std::initializer_list<double> pitches;
};

// Pen types 17 to 30 of every document: the dashed patterns at a finer pitch.
const DocumentPenType kDocumentPenTypes[] = {
    {"dashed2", u"破線２", {3.0, 0.75}},
    {"dashed spaced2", u"跳び破線２", {3.0, 3.0}},
    {"long dashed dotted2", u"一点長鎖線２", {6.0, 0.75, 0.125, 0.75}},
    {"long dashed double-dotted2", u"二点長鎖線２", {6.0, 0.75, 0.125, 0.75, 0.125, 0.75}},
    {"long dashed triplicate-dotted2", u"三点長鎖線２", {6.0, 0.75, 0.125, 0.75, 0.125, 0.75, 0.125, 0.75}},
    {"dotted2", u"点線２", {0.125, 0.75}},
    {"chain2", u"一点鎖線２", {6.0, 0.75, 1.75, 0.75}},
    {"chain double dash2", u"二点鎖線２", {6.0, 0.75, 1.75, 0.75, 1.75, 0.75}},
    {"dashed dotted2", u"一点短鎖線２", {3.0, 0.75, 0.125, 0.75}},
    {"double-dashed dotted2", u"一点二短鎖線２", {3.0, 0.75, 3.0, 0.75, 0.125, 0.75}},
    {"dashed double-dotted2", u"二点短鎖線２", {3.0, 0.75, 0.125, 0.75, 0.125, 0.75}},
    {"double-dashed double-dotted2", u"二点二短鎖線２", {3.0, 0.75, 3.0, 0.75, 0.125, 0.75, 0.125, 0.75}},
    {"dashed triplicate-dotted2", u"三点短鎖線２", {3.0, 0.75, 0.125, 0.75, 0.125, 0.75, 0.125, 0.75}},
    {"double-dashed triplicate-dotted2", u"三点二短鎖線２",
     {3.0, 0.75, 3.0, 0.75, 0.125, 0.75, 0.125, 0.75, 0.125, 0.75}},
};

// The pitch count handed to the pen type is taken from the filled array, so an entry can be
// lengthened or shortened without a separate number to maintain.
CDrawPenType MakeDocumentPenType(const DocumentPenType& entry)
{
    CPitchArray pitches;
    for (double pitch : entry.pitches) {
        pitches.Add(pitch);
    }
    return CDrawPenType(QString::fromLatin1(entry.name), QString::fromUtf16(entry.showName),
                        static_cast<UINT>(pitches.GetSize()), pitches);
}

// Never adds an entry: an unknown code and an equal record both give FALSE, so TRUE means that
// stored data really changed. Callers rely on this to set the modified flag only for real changes.
template <class Map, class Record>
BOOL ReplaceWhenDifferent(Map& table, UINT code, const Record& record)
{
    Record* stored = table.PLookup(code);
    if (!stored || *stored == record) {
        return FALSE;
    }
    *stored = record;
    return TRUE;
}

// Returns 0 when no entry has the name, so 0 must not be used as a code. If several entries share
// a name, the one met first in the map's iteration order wins, which need not be the lowest code.
template <class Map, class NameOf>
UINT FirstCodeNamed(const Map& table, const QString& name, NameOf nameOf)
{
    for (const auto* entry = table.PGetFirstAssoc(); entry; entry = table.PGetNextAssoc(entry)) {
        if (nameOf(entry->value) == name) {
            return entry->key;
        }
    }
    return 0;
}

}  // namespace

void CVrdDoc::SetLayerCode(UINT code)
{
    m_layerCode = code;
    // A code missing from the layer table still becomes current; its scale is then that of a
    // default CDrawLayer.
    const int drawScale = Numbers::RoundHalfUp(LayerOrDefault(code).LayerScale());
    if (drawScale != m_drawScale) {
        // Pen widths on the device follow the scale.
        InitializeDrawPen();
    }
    m_drawScale = drawScale;
    InitDrawDataElements();
}

CDrawLayer CVrdDoc::LayerOrDefault(UINT code) const
{
    const CDrawLayer* layer = FindLayer(code);
    return layer ? *layer : CDrawLayer();
}

// Groups 1 to 16 replace whatever the shared table supplied under those codes. Each takes 16
// consecutive layers: group 2 gets 16 * 1 + 1 = 17 up to 16 * 2 = 32, and group 16 ends at layer
// 256, so no layer falls into two of them.
void CVrdDoc::InitializeGroupTable()
{
    CDrawCode::c_pCode->GroupTable(m_groups);
    for (UINT group = 1; group <= kDefaultGroupCount; ++group) {
        CUIntArray layers;
        for (UINT layer = kLayersPerGroup * (group - 1) + 1; layer <= kLayersPerGroup * group; ++layer) {
            layers.Add(layer);
        }
        m_groups[group] = CDrawGroup(QStringLiteral("グループ%1").arg(group), CUIntArray(), layers, TRUE, FALSE);
    }
}

void CVrdDoc::InitializeLayerTable() { CDrawCode::c_pCode->LayerTable(m_layers); }
void CVrdDoc::InitializeColorTable() { CDrawCode::c_pCode->ColorTable(m_colors); }
void CVrdDoc::InitializePnWdtTable() { CDrawCode::c_pCode->PnWdtTable(m_penWidths); }
void CVrdDoc::InitializeFontsTable() { CDrawCode::c_pCode->FontsTable(m_fonts); }

void CVrdDoc::InitializePnTypTable()
{
    CDrawCode::c_pCode->PnTypTable(m_penTypes);
    // Codes follow the order of the array: the first entry becomes 17, the sixth, "dotted2",
    // becomes 22, and the last becomes 30. Reordering the array would therefore change the line
    // pattern a stored code refers to.
    UINT code = kFirstDocumentPenType;
    for (const DocumentPenType& entry : kDocumentPenTypes) {
        m_penTypes[code++] = MakeDocumentPenType(entry);
    }
    // The same pen types are also added to the shared table, in ascending code order. The lookup
    // cannot be null here because the loop above has just stored every code in the range.
    for (code = kFirstDocumentPenType; code <= kLastDocumentPenType; ++code) {
        CDrawCode::c_pCode->AddPnTypData(*m_penTypes.PLookup(code));
    }
}

void CVrdDoc::SetGroupTable(const CDrawGroupMap& table)
{
    // The old entries go before the copy starts, so the argument must not be m_groups itself. The
    // layer table is replaced in the same way.
    m_groups.RemoveAll();
    table.ForEach([this](UINT code, const CDrawGroup& group) { m_groups[code] = group; });
}

void CVrdDoc::SetLayerTable(const CDrawLayerMap& table)
{
    m_layers.RemoveAll();
    table.ForEach([this](UINT code, const CDrawLayer& layer) { m_layers[code] = layer; });
}

BOOL CVrdDoc::GetGroupTable(CDrawGroupMap& table) const
{
    // With an empty document table the caller's map is left as it was; otherwise its contents are
    // replaced.
    if (m_groups.IsEmpty()) {
        return FALSE;
    }
    table = m_groups;
    return TRUE;
}

BOOL CVrdDoc::GetLayerTable(CDrawLayerMap& table) const
{
    if (m_layers.IsEmpty()) {
        return FALSE;
    }
    table = m_layers;
    return TRUE;
}

// Returns the code of an equal group if there is one, so adding the same group twice yields one
// entry. A return of 0 means the table already holds 256 groups.
UINT CVrdDoc::AddGroupData(const CDrawGroup& group)
{
    if (m_groups.GetCount() >= kMaxGroups) {
        return 0;
    }
    for (const auto* entry = m_groups.PGetFirstAssoc(); entry; entry = m_groups.PGetNextAssoc(entry)) {
        if (entry->value == group) {
            return entry->key;
        }
    }
    // Count plus one is a free code only while the codes run from 1 without gaps; RemoveGroupData
    // closes the gap it makes for this reason.
    const UINT code = static_cast<UINT>(m_groups.GetCount()) + 1;
    m_groups[code] = group;
    return code;
}

BOOL CVrdDoc::RemoveGroupData(UINT code)
{
    if (!m_groups.RemoveKey(code)) {
        return FALSE;
    }
    // The contained-group lists follow: the removed code leaves them and the
    // codes above it move down with their groups.
    CDrawGroupMap renumbered;
    // With groups 1 to 5 and code 3 removed, groups 4 and 5 become 3 and 4, and a contained list
    // of 2, 3, 5 becomes 2, 4. The result is built in a separate map because changing keys in the
    // map being walked could overwrite or revisit entries.
    m_groups.ForEach([&renumbered, code](UINT key, const CDrawGroup& group) {
        CUIntArray inGroups;
        CDrawGroup moved = group;
        if (group.GroupInGroup(inGroups)) {
            CUIntArray kept;
            for (qsizetype i = 0; i < inGroups.GetSize(); ++i) {
                if (inGroups[i] != code) {
                    kept.Add(inGroups[i] > code ? inGroups[i] - 1 : inGroups[i]);
                }
            }
            CUIntArray layers;
            group.GroupElement(layers);
            moved.SetDrawGroup(group.GroupName(), kept, layers, group.IsGroupShow(), group.IsGroupLock());
        }
        renumbered[key > code ? key - 1 : key] = moved;
    });
    m_groups.RemoveAll();
    renumbered.ForEach([this](UINT key, const CDrawGroup& group) { m_groups[key] = group; });
    return TRUE;
}

// A group or layer shown, hidden, locked or renamed is saved with the
// drawing: a change marks it modified, so closing asks to save it.
BOOL CVrdDoc::ChangeGroupData(UINT code, const CDrawGroup& group)
{
    if (!ReplaceWhenDifferent(m_groups, code, group)) {
        return FALSE;
    }
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::ChangeLayerData(UINT code, const CDrawLayer& layer)
{
    if (!ReplaceWhenDifferent(m_layers, code, layer)) {
        return FALSE;
    }
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::ChangePnTypData(UINT code, const CDrawPenType& penType)
{
    // Only the document's own range may be changed; pen types below 17 are refused even though the
    // table holds them. An accepted change goes to both the document and the shared table, which
    // keeps the two in step.
    if (code < kFirstDocumentPenType || code > kLastDocumentPenType || m_penTypes.IsEmpty()) {
        return FALSE;
    }
    CDrawPenType* stored = m_penTypes.PLookup(code);
    if (!stored || *stored == penType) {
        return FALSE;
    }
    *stored = penType;
    CDrawCode::c_pCode->ChangePnTypData(code, penType);
    return TRUE;
}

BOOL CVrdDoc::SearchGroupData(UINT code, CDrawGroup& group) const { return m_groups.Lookup(code, group); }
BOOL CVrdDoc::SearchLayerData(UINT code, CDrawLayer& layer) const { return m_layers.Lookup(code, layer); }

UINT CVrdDoc::SearchGroupCode(const QString& name) const
{
    return FirstCodeNamed(m_groups, name, [](const CDrawGroup& group) { return group.GroupName(); });
}

UINT CVrdDoc::SearchLayerCode(const QString& name) const
{
    return FirstCodeNamed(m_layers, name, [](const CDrawLayer& layer) { return layer.LayerName(); });
}

BOOL CVrdDoc::AddLayerData(const CDrawLayer&) { return TRUE; }
BOOL CVrdDoc::RemoveLayerData(UINT) { return TRUE; }
BOOL CVrdDoc::ChangeColorData(UINT, const CDrawColor&) { return FALSE; }
BOOL CVrdDoc::ChangePnWdtData(UINT, const CDrawPenWidth&) { return FALSE; }
BOOL CVrdDoc::UpdateColorData() { return FALSE; }
BOOL CVrdDoc::UpdatePnWdtData() { return FALSE; }

BOOL CVrdDoc::UpdateLayerData()
{
    if (m_layers.IsEmpty()) {
        return FALSE;
    }
    const UINT count = static_cast<UINT>(m_layers.GetCount());
    for (UINT code = 1; code <= count; ++code) {
        // A gap in the codes sends a default layer to the shared table rather than skipping that
        // code.
        CDrawCode::c_pCode->ChangeLayerData(code, LayerOrDefault(code));
    }
    return TRUE;
}

// Copies from the document to the shared table; UpdatePnTypData2 goes the opposite way. Codes the
// document lacks are overwritten with a default pen type.
BOOL CVrdDoc::UpdatePnTypData()
{
    if (m_penTypes.IsEmpty()) {
        return FALSE;
    }
    for (UINT code = kFirstDocumentPenType; code <= kLastDocumentPenType; ++code) {
        const CDrawPenType* stored = m_penTypes.PLookup(code);
        CDrawCode::c_pCode->ChangePnTypData(code, stored ? *stored : CDrawPenType());
    }
    return TRUE;
}

BOOL CVrdDoc::UpdateFontsTableDocToGlobal()
{
    if (m_fonts.IsEmpty()) {
        return FALSE;
    }
    const UINT count = static_cast<UINT>(m_fonts.GetCount());
    for (UINT code = 1; code <= count; ++code) {
        const CDrawFont* font = m_fonts.PLookup(code);
        // A font the shared table cannot change under this code is added instead. The add passes
        // no code, so the document's code is not handed over with it.
        if (font && !CDrawCode::c_pCode->ChangeFontsData(code, *font)) {
            CDrawCode::c_pCode->AddFontsData(*font);
        }
    }
    return TRUE;
}

BOOL CVrdDoc::UpdatePnTypData2()
{
    if (m_penTypes.IsEmpty()) {
        return FALSE;
    }
    for (UINT code = kFirstDocumentPenType; code <= kLastDocumentPenType; ++code) {
        // A fresh pen type for each code keeps one search's result from carrying over into the
        // next entry.
        CDrawPenType penType;
        CDrawCode::c_pCode->SearchPnTypData(code, penType);
        m_penTypes[code] = penType;
    }
    return TRUE;
}

BOOL CVrdDoc::UpdateFontsTableGlobalToDoc()
{
    if (m_fonts.IsEmpty()) {
        return FALSE;
    }
    CDrawFont font;
    // Stops at the first code the shared table does not know. Document fonts with higher codes
    // stay as they are.
    for (UINT code = 1; CDrawCode::c_pCode->SearchFontsData(code, font); ++code) {
        m_fonts[code] = font;
    }
    return TRUE;
}
