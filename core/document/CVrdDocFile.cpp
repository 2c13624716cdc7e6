#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocArchive.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CArchive.h"

#include <unordered_set>

const QString CVrdDoc::kNativeFileMarker = QStringLiteral("CREATED BY TAVREL_CAD");

namespace {

// The version every write produces: major 2, minor 0.
constexpr UINT kWrittenVersion = 2;
// Scale index of 1/100, taken when a file names no scale the lists know
// (0 to 13 the fixed list, 14 and 15 the free forms of the scale dialog).
constexpr UINT kDefaultScaleIndex = 8;
constexpr UINT kLastScaleIndex = 15;
// The smallest record of one OLE item in the trailing list (a 16-bit tag).
constexpr quint64 kMinItemBytes = 2;

struct VersionWord {
    UINT major = 0;
    UINT minor = 0;
    explicit VersionWord(UINT word) : major(word & 0xFFFFu), minor(word >> 16) {}
    bool HasScaleDenominator() const { return major == 1 && minor <= 36; }
    bool HasGroupsAndLayers() const { return major >= 2 || minor >= 3; }
    bool HasColorsAndPens() const { return major >= 2 || minor >= 31; }
    bool HasFonts() const { return major >= 2 || minor >= 36; }
    bool HasPictures() const { return major >= 2; }
    bool HasArrowCodes() const { return major >= 2 || minor >= 36; }
    bool HasRectangleMap() const { return major == 1 && minor <= 1; }
};

}  // namespace

// Everything a native file holds, read apart from the document so that a
// file that fails half way leaves the document as it was.
struct CVrdDoc::NativeContent {
    UINT fileVersion = 0;
    bool oldLayout = false;
    CDrawingPaper paper;
    UINT scaleIndex = kDefaultScaleIndex;
    bool hasScaleDenominator = false;
    int scaleDenominator = 100;
    UINT nextId = 1;
    CDrawGroupMap groups;
    CDrawLayerMap layers;
    CDrawColorMap colors;
    CDrawPenTypeMap penTypes;
    CDrawPenWidthMap penWidths;
    CDrawFontMap fonts;
    ElementStores stores;
    CUIntArray oleIds;
    DocArchive::OleObjects ole;
    PictureStore pictures;
    ArrowCodeMap::FileMap arrows;
};

void CVrdDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreNativeFile(ar);
    } else {
        LoadNativeFile(ar);
    }
}

void CVrdDoc::StoreNativeFile(CArchive& ar)
{
    ReleaseSelection();
    m_fileVersion = kWrittenVersion;
    ar << kNativeFileMarker << static_cast<quint32>(m_fileVersion);
    m_paper.Serialize(ar);
    ar << static_cast<quint32>(m_scaleIndex) << static_cast<quint32>(m_nextDataId);
    m_groups.Serialize(ar);
    m_layers.Serialize(ar);
    m_colors.Serialize(ar);
    m_penTypes.Serialize(ar);
    m_penWidths.Serialize(ar);
    m_fonts.Serialize(ar);
    DocArchive::SerializeElementMaps(ar, m_stores);
    m_oleIds.Serialize(ar);
    DocArchive::WriteOleElements(ar, OleElementList());
    m_pictures.Serialize(ar);
    ArrowCodesForFile().Serialize(ar);

    std::vector<const CDocItem*> items;
    for (const CDocItem* item : Items()) {
        if (!item->IsBlank()) {
            items.push_back(item);
        }
    }
    ar << static_cast<quint32>(items.size());
    for (const CDocItem* item : items) {
        ar.WriteObject(item);
    }
    CloseNativeFileAccess();
}

void CVrdDoc::LoadNativeFile(CArchive& ar)
{
    ReleaseSelection();
    NativeContent content;
    // Tables the file lacks keep what this document holds.
    content.groups = m_groups;
    content.layers = m_layers;
    content.colors = m_colors;
    content.penTypes = m_penTypes;
    content.penWidths = m_penWidths;
    content.fonts = m_fonts;

    const QString first = ar.ReadString();
    if (first == kNativeFileMarker) {
        quint32 version = 0;
        ar >> version;
        content.fileVersion = version;
    } else {
        content.paper.SetOldVersion(first, 1);
        content.oldLayout = true;
    }
    const VersionWord version(content.fileVersion);
    content.paper.Serialize(ar);
    quint32 scaleIndex = 0;
    ar >> scaleIndex;
    content.scaleIndex = scaleIndex <= kLastScaleIndex ? scaleIndex : kDefaultScaleIndex;
    if (version.HasScaleDenominator()) {
        qint32 denominator = 0;
        ar >> denominator;
        // A denominator below 1 cannot be divided by; such a file gets the
        // scale a broken layer gets.
        content.scaleDenominator =
            denominator >= 1 ? denominator : static_cast<int>(CDrawLayer::kRepairedLayerScale);
        content.hasScaleDenominator = true;
    }
    quint32 nextId = 0;
    ar >> nextId;
    content.nextId = nextId;

    if (version.HasGroupsAndLayers()) {
        CDrawGroupMap groups;
        groups.Serialize(ar);
        groups.ForEach([&](UINT code, const CDrawGroup& group) { content.groups[code] = group; });
        CDrawLayerMap layers;
        layers.Serialize(ar);
        layers.ForEach([&](UINT code, const CDrawLayer& layer) { content.layers[code] = layer; });
    }
    if (content.hasScaleDenominator) {
        content.layers.ForEach(
            [&](UINT, CDrawLayer& layer) { layer.ChangeLayerScale(static_cast<double>(content.scaleDenominator)); });
    }
    if (version.HasColorsAndPens()) {
        CDrawColorMap colors;
        colors.Serialize(ar);
        colors.ForEach([&](UINT code, const CDrawColor& color) { content.colors[code] = color; });
        CDrawPenTypeMap penTypes;
        penTypes.Serialize(ar);
        penTypes.ForEach([&](UINT code, const CDrawPenType& penType) { content.penTypes[code] = penType; });
        CDrawPenWidthMap penWidths;
        penWidths.Serialize(ar);
        penWidths.ForEach([&](UINT code, const CDrawPenWidth& width) { content.penWidths[code] = width; });
    }
    if (version.HasFonts()) {
        CDrawFontMap fonts;
        fonts.Serialize(ar);
        fonts.ForEach([&](UINT code, const CDrawFont& font) { content.fonts[code] = font; });
    }

    DocArchive::SerializeElementMaps(ar, content.stores);
    content.oleIds.Serialize(ar);
    content.ole = DocArchive::ReadOleElements(ar);
    if (static_cast<size_t>(content.oleIds.GetSize()) != content.ole.elements.size()) {
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("embedded object IDs and objects differ in number"));
    }
    if (version.HasPictures()) {
        content.pictures.Serialize(ar);
    }
    if (version.HasArrowCodes()) {
        content.arrows.Serialize(ar);
    }
    if (version.HasRectangleMap()) {
        CMap<UINT, UINT, CDRect, const CDRect&> rectangles;
        rectangles.Serialize(ar);
    }

    quint32 itemCount = 0;
    ar >> itemCount;
    ar.EnsureAvailable(static_cast<quint64>(itemCount) * kMinItemBytes);
    for (quint32 i = 0; i < itemCount; ++i) {
        const quint32 before = ar.RunningIndex();
        CObject* item = ar.ReadObject(RUNTIME_CLASS(CVrdCntrItem));
        // An item that no element names would be dropped by the clean-up
        // after reading anyway.
        if (item && ar.RunningIndex() != before) {
            delete item;
        }
    }

    // A data ID may live in one place only: two elements under one ID would
    // be changed and deleted together.
    std::unordered_set<UINT> ids;
    bool repeated = false;
    content.stores.ForEachMap([&](const auto& map) {
        map.ForEach([&](UINT id, const auto&) { repeated = !ids.insert(id).second || repeated; });
    });
    for (qsizetype i = 0; i < content.oleIds.GetSize(); ++i) {
        repeated = !ids.insert(content.oleIds[i]).second || repeated;
    }
    content.pictures.ForEach([&](UINT id, const auto&) { repeated = !ids.insert(id).second || repeated; });
    if (repeated) {
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("a data ID names two elements"));
    }

    // A record may carry any selected flag; nothing read is selected, as
    // the selection set is empty.
    content.stores.ForEachMap(
        [](auto& map) { map.ForEach([](UINT, auto& element) { element.ChangeSelectState(0); }); });
    content.pictures.Raw().ForEach([](UINT, CVrdPicture* picture) { picture->ChangeSelectState(0); });
    for (CJOleData* element : content.ole.elements) {
        element->ChangeSelectState(0);
    }

    CommitNativeContent(content);
    CloseNativeFileAccess();
    RenameCompoundData();
}

void CVrdDoc::CommitNativeContent(NativeContent& content)
{
    m_fileVersion = content.fileVersion;
    if (content.oldLayout) {
        m_paper.SetOldVersion(content.paper.DrawingName(), 1);
    }
    m_paper = content.paper;
    m_scaleIndex = content.scaleIndex;
    if (content.hasScaleDenominator) {
        m_drawScale = content.scaleDenominator;
    }
    m_nextDataId = content.nextId;
    m_groups = std::move(content.groups);
    m_layers = std::move(content.layers);
    m_colors = std::move(content.colors);
    m_penTypes = std::move(content.penTypes);
    m_penWidths = std::move(content.penWidths);
    m_fonts = std::move(content.fonts);
    m_stores = std::move(content.stores);

    for (CDocItem* item : std::vector<CDocItem*>(Items())) {
        if (item->IsKindOf(RUNTIME_CLASS(CVrdCntrItem))) {
            RetireItem(item);
        }
    }
    m_oleIds = content.oleIds;
    m_oleElements.RemoveAll();
    for (std::unique_ptr<CVrdCntrItem>& item : content.ole.items) {
        item->SetDocument(this);
        m_oleElements.Add(item->GetOleData());
        AddItem(item.release());
    }
    m_pictures = std::move(content.pictures);
    m_arrows.RemoveAll();
    SetArrowCodesFromFile(content.arrows);
    RaiseDrawDataIDPastUsedIDs();
}

void CVrdDoc::CloseNativeFileAccess()
{
    UpdatePnTypData();
    UpdateLayerData();
    UpdateFontsTableDocToGlobal();
    CheckOleDocItem();
    InitDrawDataElements();
}

void CVrdDoc::CheckOleDocItem()
{
    for (CDocItem* item : std::vector<CDocItem*>(Items())) {
        if (!item->IsKindOf(RUNTIME_CLASS(CVrdCntrItem))) {
            continue;
        }
        bool referred = false;
        for (qsizetype i = 0; i < m_oleElements.GetSize() && !referred; ++i) {
            referred = m_oleElements.GetAt(i) && m_oleElements.GetAt(i)->GetCntrItem() == item;
        }
        if (!referred) {
            // Retired rather than deleted: an undo step may still name its element.
            RetireItem(item);
        }
    }
}
