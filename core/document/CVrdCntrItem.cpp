/*
 * Holds the archived bytes of an embedded object and, when known, its size, and fits the owning
 * element's rectangle to that size. Reading and writing pass the bytes through uninterpreted. The
 * extent is not part of the record, so an item made by reading has none until SetExtent or
 * CreateCloneFrom supplies it, and UpdateExtent does nothing before then. Deleting the item
 * deletes its element.
 */
#include "core/document/CVrdCntrItem.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdDoc.h"
#include "platform/CArchive.h"
#include "platform/Messages.h"

VRD_IMPLEMENT_SERIAL(CVrdCntrItem, CDocItem, 0)

const QString CVrdCntrItem::kCreateFailedText =
    QStringLiteral("オブジェクトの作成に失敗しました。システム レジストリにオブジェクトが登録されているか確認してください。");

namespace {

// The views hint that an embedded item changed.
constexpr INT_PTR kItemHint = 1;
// Screen pixels per inch used to turn a logical size into HIMETRIC.
constexpr long long kScreenDpi = 96;

LONG PixelsToHimetric(LONG pixels)
{
    // An inch is 2540 HIMETRIC units, so 96 pixels give 2540 and 100 give 2645, the fraction
    // dropped. The product is formed in 64 bits because above about 845,000 pixels it would
    // overflow 32.
    return static_cast<LONG>(static_cast<long long>(pixels) * 2540 / kScreenDpi);
}

}  // namespace

// Links this side only; the element learns of its item through SetCntrItem.
CVrdCntrItem::CVrdCntrItem(CVrdDoc* document, CJOleData* element) : m_document(document), m_element(element) {}

CVrdCntrItem::~CVrdCntrItem()
{
    CJOleData* element = m_element;
    m_element = nullptr;
    if (element) {
        // Without this the element's destructor would call back into an item that is half
        // destroyed.
        element->SetCntrItem(nullptr);
        delete element;
    }
}

CVrdCntrItem* CVrdCntrItem::InsertNewObject(CVrdDoc& document)
{
    (void)document;
    Messages::ShowMessage(kCreateFailedText, Messages::Icon::Warning);
    return nullptr;
}

BOOL CVrdCntrItem::GetExtent(CSize& extent) const
{
    if (!m_extentKnown) {
        return FALSE;
    }
    extent = m_extent;
    return TRUE;
}

void CVrdCntrItem::SetExtent(const CSize& extent)
{
    m_extent = extent;
    m_extentKnown = true;
}

BOOL CVrdCntrItem::CreateCloneFrom(const CVrdCntrItem& source)
{
    if (&source == this) {
        return FALSE;
    }
    // Document and element links stay, so the clone keeps its own place in the drawing.
    m_content = source.m_content;
    m_extent = source.m_extent;
    m_extentKnown = source.m_extentKnown;
    return TRUE;
}

void CVrdCntrItem::InvalidateItem()
{
    if (m_document) {
        m_document->UpdateAllViews(nullptr, kItemHint, this);
    }
}

BOOL CVrdCntrItem::UpdateExtent()
{
    if (!m_document || !m_element) {
        return FALSE;
    }
    const CDrawLayer* layer = m_document->LayerTable().PLookup(m_element->LayerCode());
    if (!layer) {
        return FALSE;
    }
    // The layer's scale truncated to an unsigned integer; a scale outside
    // that range cannot come from a valid layer and counts as 1.
    const double layerScale = layer->LayerScale();
    // The range test comes before the cast, since casting a double that does not fit is undefined.
    // A scale of 50.7 becomes 50; 0.5 and NaN become 1.
    const UINT scale = (layerScale >= 1.0 && layerScale < 4294967296.0) ? static_cast<UINT>(layerScale) : 1u;
    const CDRect& position = m_element->GetOlePosition();
    CRect logical(CFigureData::RealSizeToPaperSize(CVrdDoc::kWindowScale, scale, position.Left()),
                  CFigureData::RealSizeToPaperSize(CVrdDoc::kWindowScale, scale, position.Top()),
                  CFigureData::RealSizeToPaperSize(CVrdDoc::kWindowScale, scale, position.Right()),
                  CFigureData::RealSizeToPaperSize(CVrdDoc::kWindowScale, scale, position.Bottom()));
    logical.NormalizeRect();
    const CSize shown(PixelsToHimetric(logical.Width()), PixelsToHimetric(logical.Height()));
    CSize extent;
    if (!GetExtent(extent) || (extent.cx == shown.cx && extent.cy == shown.cy)) {
        return FALSE;
    }
    // Announced before and after the change, so that views repaint both the old place and the new
    // one.
    InvalidateItem();
    CDRect updated = position;
    // Both sides must be zero to count as new. An extent of 5000 x 3000 then gives (100, 100) to
    // (150, 130), as 100 HIMETRIC make a millimetre.
    if (logical.Width() == 0 && logical.Height() == 0) {
        updated.SetDRect(100.0, 100.0, 100.0 + extent.cx / 100.0, 100.0 + extent.cy / 100.0);
    } else {
        updated.SetRight(updated.Left() + extent.cx / 100.0);
        updated.SetBottom(updated.Top() + extent.cy / 100.0);
    }
    m_element->SetOlePosition(updated);
    InvalidateItem();
    m_document->SetModifiedFlag(TRUE);
    return TRUE;
}

void CVrdCntrItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint32>(m_content.size());
        ar.Write(m_content.constData(), m_content.size());
        return;
    }
    quint32 length = 0;
    ar >> length;
    if (length > kMaxContentBytes) {
        ar.ThrowArchive(CArchiveException::endOfFile, QStringLiteral("embedded object of %1 bytes").arg(length));
    }
    // Checked before the buffer is allocated, so that a damaged count does not reserve up to a
    // gigabyte for bytes that are not there.
    ar.EnsureAvailable(length);
    QByteArray content(static_cast<qsizetype>(length), Qt::Uninitialized);
    // Read into a local buffer, so a read that throws leaves the old content in place.
    ar.Read(content.data(), length);
    m_content = std::move(content);
}
