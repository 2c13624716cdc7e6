/*
 * Keeps an embedded object's element and its client item linked to each other, and draws a
 * placeholder where the object lies. The item owns the element, so the pointer from here back to
 * the item must be cleared or matched whenever either side goes away. Position lives in the base's
 * rectangle alone: moving shifts it, drawing scales it to logical units, and rotating, mirroring
 * and resizing leave it as it is. Reading an archive sets up both directions of the link, and only
 * for an item that has no element yet.
 */
#include "core/document/CJOleData.h"

#include "core/document/CVrdCntrItem.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

VRD_IMPLEMENT_SERIAL(CJOleData, CFigureData, 1)

namespace {

LONG ToLogical(double millimetres, UINT zoom, UINT scale)
{
    return CFigureData::RealSizeToPaperSize(zoom, scale, millimetres);
}

}  // namespace

CJOleData::CJOleData(const CDRect& position, UINT layer) : CFigureData(layer, 1, 1, 1, 1, 0)
{
    SetCircumRectValue(position);
}

// Takes only the layer and the rectangle. With a null item the copy's destructor has nothing to
// unlink, so a temporary copy cannot disturb the source's item.
CJOleData::CJOleData(const CJOleData& other) : CFigureData(other.LayerCode(), 1, 1, 1, 1, 0)
{
    SetCircumRectValue(other.GetOlePosition());
}

CJOleData& CJOleData::operator=(const CJOleData& other)
{
    SetJOleData(other);
    return *this;
}

CJOleData::~CJOleData()
{
    // The item may have been pointed at another element since, and that link must survive. When
    // the item itself is being destroyed it has already nulled m_item, so this is skipped.
    if (m_item && m_item->GetOleData() == this) {
        m_item->SetOleData(nullptr);
    }
}

BOOL CJOleData::IsJOleDataEmpty() const
{
    return (GetOlePosition().IsDRectEmpty() || m_item == nullptr) ? TRUE : FALSE;
}

void CJOleData::SetJOleData(const CJOleData& other)
{
    if (this == &other) {
        return;
    }
    // The font code stays: an OLE element shows no text of its own.
    SetAllAttribute(other.LayerCode(), other.ColorCode(), other.TypeCode(), other.WidthCode(), FontCode(),
                    other.IsDataSelect());
    SetCircumRectValue(other.GetOlePosition());
    // The item pointer itself is not taken over, because an item owns one element; only the
    // content behind it is copied.
    if (m_item && other.m_item) {
        m_item->CreateCloneFrom(*other.m_item);
    }
}

BOOL CJOleData::Equals(const CJOleData& other) const
{
    // Two elements without items do not count as sharing one; they fall through to the base
    // comparison.
    if (this == &other || (m_item != nullptr && m_item == other.m_item)) {
        return TRUE;
    }
    return CFigureData::Equals(other);
}

CJOleData& CJOleData::operator+=(const CDSize& d)
{
    CircumRect() += d;
    return *this;
}

CJOleData& CJOleData::operator-=(const CDSize& d)
{
    CircumRect() -= d;
    return *this;
}

CJOleData CJOleData::operator+(const CDSize& d) const
{
    // The copy has no item, so the moved result counts as empty under IsJOleDataEmpty.
    CJOleData moved(*this);
    moved += d;
    return moved;
}

CJOleData CJOleData::operator-(const CDSize& d) const
{
    CJOleData moved(*this);
    moved -= d;
    return moved;
}

void CJOleData::RotatePoint(const CDPoint&, double) {}
void CJOleData::ReversalPoint(const CDPoint&, const CDPoint&) {}
void CJOleData::ModifySize(const CDPoint&, double) {}
BOOL CJOleData::LineOnRect(const CDRect&) const { return FALSE; }
BOOL CJOleData::LineInRect(const CDRect&) const { return FALSE; }

BOOL CJOleData::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT&, int,
                          COLORREF penColor, int, COLORREF)
{
    if (m_item == nullptr || pDC == nullptr) {
        return 0;
    }
    const CDRect& position = GetOlePosition();
    CRect frame(ToLogical(position.Left(), wndScale, drwScale), ToLogical(position.Top(), wndScale, drwScale),
                ToLogical(position.Right(), wndScale, drwScale), ToLogical(position.Bottom(), wndScale, drwScale));
    // Puts left before right and top before bottom, whichever corners the stored rectangle was
    // given by.
    frame.NormalizeRect();
    // The object cannot be run here: a grey frame with its diagonals marks
    // where it lies, on screen and on paper alike; a selected element's
    // frame takes the colour it is drawn in.
    CPen pen(PS_SOLID, 0, penColor != 0 ? penColor : kPlaceholderColor);
    CPen* previous = pDC->SelectObject(&pen);
    pDC->MoveTo(frame.left, frame.top);
    pDC->LineTo(frame.right, frame.top);
    pDC->LineTo(frame.right, frame.bottom);
    pDC->LineTo(frame.left, frame.bottom);
    pDC->LineTo(frame.left, frame.top);
    // The outline ended at the top-left corner, so the first diagonal goes on from there; the
    // second needs its own MoveTo.
    pDC->LineTo(frame.right, frame.bottom);
    pDC->MoveTo(frame.right, frame.top);
    pDC->LineTo(frame.left, frame.bottom);
    // The local pen must be out of the context before it is destroyed at the end of the function.
    pDC->SelectObject(previous);
    return 1;
}

void CJOleData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int selected = IsDataSelect();
        // The base record includes the select flag. It is cleared for the write and put back, so
        // that an element read later does not claim to be selected while the selection set lacks
        // its ID.
        ChangeSelectState(0);
        CFigureData::Serialize(ar);
        ChangeSelectState(selected);
        ar.WriteObject(m_item);
        return;
    }
    CFigureData::Serialize(ar);
    // An index that has not moved after the read is taken to mean that the item came from an
    // earlier record.
    const quint32 before = ar.RunningIndex();
    auto* item = ar.ReadObjectOf<CVrdCntrItem>();
    if (item == nullptr) {
        ar.ThrowArchive(CArchiveException::badClass, QStringLiteral("embedded object without its item"));
    }
    // An item already read belongs to another element: two elements owned
    // by one item would be freed twice.
    if (ar.RunningIndex() == before || item->GetOleData() != nullptr) {
        ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("embedded object item shared"));
    }
    m_item = item;
    item->SetOleData(this);
}
