#include "core/document/CVrdImage.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CVrdImage, CFigureData, 1)

CVrdImage::CVrdImage(const CDRect& position, UINT layer) : CFigureData(layer, 1, 1, 1, 1, 0)
{
    SetCircumRectValue(position);
}

CVrdImage::CVrdImage(const CVrdImage& other) : CFigureData(other.LayerCode(), 1, 1, 1, 1, 0)
{
    SetCircumRectValue(other.GetOlePosition());
}

CVrdImage& CVrdImage::operator=(const CVrdImage& other)
{
    SetImage(other);
    return *this;
}

BOOL CVrdImage::IsImageEmpty() const
{
    return (GetOlePosition().IsDRectEmpty() || m_item == nullptr) ? TRUE : FALSE;
}

void CVrdImage::SetImage(const CVrdImage& other)
{
    if (this == &other) {
        return;
    }
    SetAllAttribute(other.LayerCode(), other.ColorCode(), other.TypeCode(), other.WidthCode(), FontCode(),
                    other.IsDataSelect());
    SetCircumRectValue(other.GetOlePosition());
}

BOOL CVrdImage::Equals(const CVrdImage& other) const
{
    if (this == &other || (m_item != nullptr && m_item == other.m_item)) {
        return TRUE;
    }
    return CFigureData::Equals(other);
}

CVrdImage& CVrdImage::operator+=(const CDSize& d)
{
    CircumRect() += d;
    return *this;
}

CVrdImage& CVrdImage::operator-=(const CDSize& d)
{
    CircumRect() -= d;
    return *this;
}

void CVrdImage::RotatePoint(const CDPoint&, double) {}
void CVrdImage::ReversalPoint(const CDPoint&, const CDPoint&) {}
void CVrdImage::ModifySize(const CDPoint&, double) {}
BOOL CVrdImage::LineOnRect(const CDRect&) const { return FALSE; }
BOOL CVrdImage::LineInRect(const CDRect&) const { return FALSE; }

BOOL CVrdImage::DrawShape(CDC*, const UINT&, const UINT&, const UINT&, int, COLORREF, int, COLORREF)
{
    return 0;
}

void CVrdImage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int selected = IsDataSelect();
        ChangeSelectState(0);
        CFigureData::Serialize(ar);
        ChangeSelectState(selected);
        return;
    }
    CFigureData::Serialize(ar);
}
