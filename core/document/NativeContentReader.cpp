#include "core/document/NativeContentReader.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The last scale index the lists know (0 to 13 the fixed list, 14 and 15
// the free forms of the scale dialog); a file naming another gets 1/100.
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

// Entries of a table read from the file replace those of the same code;
// codes the file does not name keep their entry.
template <class Map>
void ReadTableOver(CArchive& ar, Map& table)
{
    Map read;
    read.Serialize(ar);
    read.ForEach([&table](UINT code, const auto& entry) { table[code] = entry; });
}

// IDs below this are checked in a bit set (8 MB at most); a drawing of
// larger IDs is sorted. Sorting a million IDs took a sixth of the load.
constexpr UINT kBitSetIds = 1u << 26;
// The bit set also needs IDs dense enough: at most this many of its bits
// per ID, so that a few elements of high IDs are not checked in megabytes.
constexpr size_t kBitSetBitsPerId = 4096;

// Whether an ID occurs twice in ids (which may be reordered).
bool HasRepeatedId(std::vector<UINT>& ids)
{
    if (ids.empty()) {
        return false;
    }
    const UINT highest = *std::max_element(ids.begin(), ids.end());
    if (highest >= kBitSetIds || highest / kBitSetBitsPerId >= ids.size()) {
        std::sort(ids.begin(), ids.end());
        return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
    }
    std::vector<std::uint64_t> seen(highest / 64 + 1, 0);
    for (const UINT id : ids) {
        const std::uint64_t bit = std::uint64_t{1} << (id % 64);
        std::uint64_t& word = seen[id / 64];
        if ((word & bit) != 0) {
            return true;
        }
        word |= bit;
    }
    return false;
}

}  // namespace

void ReadNativeContent(CArchive& ar, DrawingContent& content)
{
    const QString first = ar.ReadString();
    content.fileVersion = 0;
    if (first == CVrdDoc::kNativeFileMarker) {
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
    content.scaleIndex = scaleIndex <= kLastScaleIndex ? scaleIndex : DrawingContent::kDefaultScaleIndex;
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
        ReadTableOver(ar, content.groups);
        ReadTableOver(ar, content.layers);
    }
    if (content.hasScaleDenominator) {
        content.layers.ForEach(
            [&](UINT, CDrawLayer& layer) { layer.ChangeLayerScale(static_cast<double>(content.scaleDenominator)); });
    }
    if (version.HasColorsAndPens()) {
        ReadTableOver(ar, content.colors);
        ReadTableOver(ar, content.penTypes);
        ReadTableOver(ar, content.penWidths);
    }
    if (version.HasFonts()) {
        ReadTableOver(ar, content.fonts);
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
    ArrowCodeMap::FileMap arrows;
    if (version.HasArrowCodes()) {
        arrows.Serialize(ar);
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
    // be changed and deleted together. A record may carry any selected flag;
    // nothing read is selected, as the selection set is empty. The owners of
    // arrow codes are the elements that carry arrows. All three in one walk
    // over the elements: at a million elements each walk is a pass of cache
    // misses (the owners' own walk was a twentieth of a load).
    std::vector<UINT> ids;
    qsizetype total = content.oleIds.GetSize() + content.pictures.Raw().GetCount();
    content.stores.ForEachMap([&total](const auto& map) { total += map.GetCount(); });
    ids.reserve(static_cast<size_t>(total));
    DocArchive::ArrowOwners arrowOwners;
    content.stores.ForEachMap([&ids, &arrowOwners]<class T>(ElementMap<T>& map) {
        map.ForEach([&ids, &arrowOwners](UINT id, T& element) {
            ids.push_back(id);
            element.ChangeSelectState(0);
            if constexpr (ElementKindTraits<T>::carriesArrows) {
                arrowOwners.Add(id);
            }
        });
    });
    for (qsizetype i = 0; i < content.oleIds.GetSize(); ++i) {
        ids.push_back(content.oleIds[i]);
    }
    content.pictures.ForEach([&ids](UINT id, const auto&) { ids.push_back(id); });
    if (HasRepeatedId(ids)) {
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("a data ID names two elements"));
    }
    content.pictures.Raw().ForEach([](UINT, CVrdPicture* picture) { picture->ChangeSelectState(0); });
    for (CJOleData* element : content.ole.elements) {
        element->ChangeSelectState(0);
    }
    content.arrows.FromFileMap(arrows, arrowOwners.Rule());
}

void ReadNativeContent(QIODevice& device, DrawingContent& content, const QString& fileName)
{
    CArchive ar(&device, CArchive::load);
    if (!fileName.isEmpty()) {
        ar.SetFileName(fileName);
    }
    ReadNativeContent(ar, content);
    ar.Close();
}
