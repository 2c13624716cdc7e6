#pragma once
// An image element with the layout and operations of the embedded-object
// element CJOleData: a position rectangle in drawing millimetres (the base's
// circumscribed rectangle) and a client item pointer, which no archive
// fills. Nothing creates one but an archive that names the class, so that
// such an archive loads instead of failing.
// Record: the base element record alone (selected flag written as 0).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CVrdCntrItem;

class CVrdImage : public CFigureData {
    VRD_DECLARE_SERIAL(CVrdImage)
public:
    CVrdImage() = default;
    // Layer as given, the other codes 1, not selected, no item.
    CVrdImage(const CDRect& position, UINT layer);
    CVrdImage(const CVrdImage& other);
    CVrdImage& operator=(const CVrdImage& other);
    ~CVrdImage() override = default;

    // --- Item and position ---
    void SetCntrItem(CVrdCntrItem* item) { m_item = item; }
    CVrdCntrItem* GetCntrItem() const { return m_item; }
    void SetOlePosition(const CDRect& position) { SetCircumRectValue(position); }
    const CDRect& GetOlePosition() const { return GetCircumRect(); }
    // Empty when the rectangle is empty or there is no item.
    BOOL IsImageEmpty() const;

    // --- Copy and comparison ---
    // Codes but the font, the selected flag and the rectangle; the item stays.
    void SetImage(const CVrdImage& other);
    using CFigureData::Equals;
    // The same element or the same item, else the base comparison.
    BOOL Equals(const CVrdImage& other) const;
    bool operator==(const CVrdImage& other) const { return Equals(other) != 0; }
    bool operator!=(const CVrdImage& other) const { return !Equals(other); }

    // --- Moving ---
    CVrdImage& operator+=(const CDSize& d);
    CVrdImage& operator-=(const CDSize& d);

    // --- Overrides: fixed shape, never picked ---
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Nothing is drawn: there is no item whose object could be shown.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    // The rectangle is the position and is never recomputed.
    void SetCircumRect() override {}

private:
    CVrdCntrItem* m_item = nullptr;
};
