#pragma once
// An embedded object placed on the drawing: the position rectangle in
// drawing millimetres (the base's circumscribed rectangle) and the client
// item that holds the object. The item owns this element; the document's
// OLE arrays and the undo snapshots only refer to it. An OLE element cannot
// be rotated, mirrored or scaled, only moved.
// Record: the base element record (selected flag written as 0), then the
// client item as an object reference.

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CVrdCntrItem;

class CJOleData : public CFigureData {
    VRD_DECLARE_SERIAL(CJOleData)
public:
    // The colour of the placeholder frame of an unselected element.
    static constexpr COLORREF kPlaceholderColor = RGB(128, 128, 128);

    CJOleData() = default;
    // Layer as given, the other codes 1, not selected, no item.
    CJOleData(const CDRect& position, UINT layer);
    // A copy without an item: the item's object cannot be cloned here.
    CJOleData(const CJOleData& other);
    CJOleData& operator=(const CJOleData& other);
    // Clears the item's pointer back to this element; the item stays.
    ~CJOleData() override;

    // --- Item and position ---
    void SetCntrItem(CVrdCntrItem* item) { m_item = item; }
    CVrdCntrItem* GetCntrItem() const { return m_item; }
    void SetOlePosition(const CDRect& position) { SetCircumRectValue(position); }
    const CDRect& GetOlePosition() const { return GetCircumRect(); }
    // Empty when the rectangle is empty or there is no item.
    BOOL IsJOleDataEmpty() const;

    // --- Copy and comparison ---
    // Codes but the font, the selected flag and the rectangle; this
    // element's item (when both have one) takes a clone of the other's object.
    void SetJOleData(const CJOleData& other);
    using CFigureData::Equals;
    // The same element or the same item, else the base comparison.
    BOOL Equals(const CJOleData& other) const;
    bool operator==(const CJOleData& other) const { return Equals(other) != 0; }
    bool operator!=(const CJOleData& other) const { return !Equals(other); }

    // --- Moving ---
    CJOleData& operator+=(const CDSize& d);
    CJOleData& operator-=(const CDSize& d);
    CJOleData operator+(const CDSize& d) const;
    CJOleData operator-(const CDSize& d) const;

    // --- Overrides: fixed shape ---
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // A placeholder frame where the object lies (the object itself cannot be
    // shown on this platform), grey, or in the pen colour when one is given
    // (the selection colour); 0 without an item.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    // The rectangle is the position and is never recomputed.
    void SetCircumRect() override {}

private:
    CVrdCntrItem* m_item = nullptr;
};
