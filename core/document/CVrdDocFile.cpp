/*
 * Writes the drawing to its native archive and reads it back. Storing sends the marker, the
 * version and each table straight from the members in a fixed order. Loading takes two stages: the
 * archive is read into a separate DrawingContent, and only then does that content replace the
 * document's members, so an exception thrown while reading leaves the open drawing as it was. Both
 * directions end in the same closing step, which brings code tables, OLE items and draw elements
 * into line with the document.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocArchive.h"
#include "core/document/NativeContentReader.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CArchive.h"

const QString CVrdDoc::kNativeFileMarker = QStringLiteral("CREATED BY TAVREL_CAD");

namespace {

// The version every write produces: major 2, minor 0.
constexpr UINT kWrittenVersion = 2;

}  // namespace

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
    // The casts fix each number at 32 bits in the file, whatever the width of the member. The
    // order of the writes from here on is the file layout, so moving one changes the format.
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

    // The count precedes the objects in the file, so blank items are filtered out first: three
    // items with one blank write 2, then two objects.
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
    DrawingContent content;
    ReadNativeFileContent(ar, content);
    CommitDrawingContent(content);
}

void CVrdDoc::ReadNativeFileContent(CArchive& ar, DrawingContent& content) const
{
    // Tables the file lacks keep what this document holds.
    content.groups = m_groups;
    content.layers = m_layers;
    content.colors = m_colors;
    content.penTypes = m_penTypes;
    content.penWidths = m_penWidths;
    content.fonts = m_fonts;
    ReadNativeContent(ar, content);
}

// Empties `content` by moving from it, so the caller cannot use it as a drawing afterwards.
void CVrdDoc::CommitDrawingContent(DrawingContent& content)
{
    ReleaseSelection();
    m_fileVersion = content.fileVersion;
    if (content.oldLayout) {
        m_paper.SetOldVersion(content.paper.DrawingName(), 1);
    }
    m_paper = content.paper;
    m_scaleIndex = content.scaleIndex;
    // Without a denominator in the content, m_drawScale keeps its present value.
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
    // The replaced drawing's elements, now in the content.
    content.stores.ReleaseAll();

    // Looping over a copy lets RetireItem change the item list without invalidating the iteration.
    for (CDocItem* item : std::vector<CDocItem*>(Items())) {
        if (item->IsKindOf(RUNTIME_CLASS(CVrdCntrItem))) {
            RetireItem(item);
        }
    }
    m_oleIds = content.oleIds;
    m_oleElements.RemoveAll();
    for (std::unique_ptr<CVrdCntrItem>& item : content.ole.items) {
        // release() leaves the unique_ptr null, so both uses of the item must come before AddItem
        // takes the pointer.
        item->SetDocument(this);
        m_oleElements.Add(item->GetOleData());
        AddItem(item.release());
    }
    content.ole.elements.clear();
    m_pictures = std::move(content.pictures);
    m_arrows = std::move(content.arrows);
    RaiseDrawDataIDPastUsedIDs();
    // The one place an open or import writes the process-wide code tables.
    CloseNativeFileAccess();
    RenameCompoundData();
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
        // Stops at the first element that points back to the item; null entries count as no match.
        for (qsizetype i = 0; i < m_oleElements.GetSize() && !referred; ++i) {
            referred = m_oleElements.GetAt(i) && m_oleElements.GetAt(i)->GetCntrItem() == item;
        }
        if (!referred) {
            // Retired rather than deleted: an undo step may still name its element.
            RetireItem(item);
        }
    }
}
