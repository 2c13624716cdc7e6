#pragma once
// Base of every drawing element: five attribute codes, the select state and
// the circumscribed rectangle (the 56-byte record every element begins
// with), plus two derived forms that are never stored: the line elements
// (the polyline approximation in drawing millimetres) and the draw elements
// (device polylines in the views' logical units). The element owns both;
// the point counts of the draw elements always add up to the device points.
// Copies of an element share the derived forms until one of them changes its
// own (copy on write): undo snapshots copy whole drawings, and a shared copy
// costs only the element's record.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CArchive;
class CDC;
class CDrawLayer;

using CDPointArray = CArray<CDPoint, const CDPoint&>;
using CDRectArray = CArray<CDRect, const CDRect&>;

class CFigureData : public CObject {
    VRD_DECLARE_SERIAL(CFigureData)
public:
    CFigureData() = default;
    // Stores the six values as passed, without range checks.
    CFigureData(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font, int select);
    CFigureData(const CFigureData& other);
    CFigureData& operator=(const CFigureData& other);
    ~CFigureData() override = default;

    // --- Attribute codes (ranges checked only by the Change operations) ---
    // Each stores the new value when it differs and lies in its range, and
    // returns the old value in every case.
    virtual UINT ChangeLayerCode(UINT code);   // 1..256
    virtual UINT ChangeColorCode(UINT code);   // 1..256
    virtual UINT ChangeTypeCode(UINT code);    // 1..32
    virtual UINT ChangeWidthCode(UINT code);   // 1..16
    virtual UINT ChangeFontCode(UINT code);    // 1..1024
    virtual int ChangeSelectState(int state);  // 0 or 1

    UINT LayerCode() const { return m_layerCode; }
    UINT ColorCode() const { return m_colorCode; }
    UINT TypeCode() const { return m_typeCode; }
    UINT WidthCode() const { return m_widthCode; }
    UINT FontCode() const { return m_fontCode; }
    int IsDataSelect() const { return m_select; }
    void SetAllAttribute(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font, int select);
    void SetLineAttribute(UINT layer, UINT color, UINT penType, UINT penWidth, int select);
    void SetDotAttribute(UINT layer, UINT color, int select);
    void SetCharAttribute(UINT layer, UINT color, UINT font, int select);
    // The five codes equal; the select state is not compared.
    BOOL EqualsAttribute(const CFigureData& other) const;

    // --- Draw elements ---
    // Rebuilds the device polylines from the line elements: scaled by the
    // drawing scale over the layer's scale, cut into the pen type's dashes
    // and rounded to logical units. The rectangle list is passed on by
    // composite elements and otherwise ignored.
    virtual void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                        const CDRectArray* rects = nullptr);

    // --- Whole-element operations ---
    // Copies the base part (codes, select state, rectangle, line and draw elements).
    virtual void Copy(const CFigureData& other);
    // Empty when the circumscribed rectangle is empty.
    virtual BOOL IsDataEmpty() const;
    // Codes, select state and rectangle; derived data is not compared.
    virtual BOOL Equals(const CFigureData& other) const;

    // --- Transformations (angles in degrees, counter-clockwise) ---
    virtual void RotatePoint(const CDPoint& centre, double angle);
    // Mirrors about the line through a and b.
    virtual void ReversalPoint(const CDPoint& a, const CDPoint& b);
    virtual void ModifySize(const CDPoint& base, double ratio);
    virtual void Resize(const CDPoint& base, double ratioX, double ratioY);

    // --- Picking ---
    // Some part of the element inside or crossing the rectangle.
    virtual BOOL LineOnRect(const CDRect& rect) const;
    // The whole element inside the rectangle.
    virtual BOOL LineInRect(const CDRect& rect) const;

    virtual const CDRect& GetCircumRect() const { return m_circumRect; }

    // Draws the draw elements with the pen the caller selected; nonzero when
    // something was drawn. A colour of 0 means the element's own colour.
    virtual BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                           int tipMarkers, COLORREF penColor, int fill, COLORREF fillColor);

    // --- Derived data, read only (composite elements and tests) ---
    const CDPointArray& LineElements() const { return Shapes().lineElements; }
    const std::vector<CPoint>& DevicePoints() const { return Shapes().devicePoints; }
    // The point count of each device polyline.
    std::vector<DWORD> PointCounts() const;
    int PolylineCount() const { return Shapes().polylineCount; }

    void Serialize(CArchive& ar) override;

    // --- Conversions to logical units (floor(value + 0.5), saturated) ---
    // Drawing millimetres times the window scale.
    static LONG RealSizeToWndSize(UINT wndScale, double length);
    static CPoint RealSizeToWndSize(UINT wndScale, const CDPoint& point);
    // Paper millimetres times the window and drawing scales.
    static LONG RealSizeToPaperSize(UINT wndScale, UINT drwScale, double length);
    static CPoint RealSizeToPaperSize(UINT wndScale, UINT drwScale, const CDPoint& point);

protected:
    virtual void InitializeLineElements() {}
    virtual void SetCircumRect() {}

    // Removes the line elements and the draw elements.
    void SetDrawElementsEmpty();
    // For elements that lay out their own draw elements: replaces them with
    // polylines of points already in logical units, counts[i] points in the
    // i-th; the line elements stay. Counts that do not add up to the points
    // leave no draw elements and give FALSE.
    BOOL SetDrawElements(const std::vector<CPoint>& points, const std::vector<DWORD>& counts);
    // What the draw elements multiply drawing millimetres by before the
    // window scale: the drawing scale over the layer's scale, or 1 for a
    // layer scale that is not positive.
    static double LayerFactor(UINT drwScale, const CDrawLayer& layer);
    // Cuts a polyline into the dashes of this element's pen type; 1 when
    // something was produced (a solid pen gives the polyline itself).
    BOOL CalcLinePointPenType(UINT wndScale, UINT drwScale, const CDPointArray& points,
                              CDPointArray& outPoints, CUIntArray& outCounts) const;
    // p moved by distance across the direction angle, to its left.
    static void OffsetDevPoint(double angle, const CPoint& p, LONG distance, CPoint& out);
    // Red square at the start point, green at the end point, 3 pixels each side.
    static void DrawTipPoint(CDC* pDC, const CPoint& point, int isStart);
    // The drawing calls the line-type elements share: a move and a line
    // through the one polyline (or a filled polygon) for a solid pen, one
    // poly-polyline call for a dashed pen. FALSE when the draw elements do
    // not have the form the pen needs or the call fails.
    enum class SolidCall { lineTo, polylineTo };
    BOOL DrawDevicePolylines(CDC* pDC, SolidCall solidCall, int fill) const;
    // Start marker at the first device point, end marker at the last.
    void DrawTipMarkers(CDC* pDC) const;
    // All device points as one filled polygon under the null pen.
    void FillDevicePointsWithoutPen(CDC* pDC) const;
    int TotalDevicePoints() const { return static_cast<int>(Shapes().devicePoints.size()); }

    // Both corners of the circumscribed rectangle inside `rect`: the
    // whole-element test of every kind whose rectangle encloses its shape.
    BOOL CircumRectInRect(const CDRect& rect) const;
    void SetCircumRectValue(const CDRect& rect) { m_circumRect = rect; }
    CDRect& CircumRect() { return m_circumRect; }
    // Unshares the derived forms first, so other copies keep theirs.
    CDPointArray& LineElementsRef() { return OwnShapes().lineElements; }

private:
    // The derived forms. A single polyline (the usual case) keeps no count
    // list: its count is the number of device points.
    struct DerivedShapes {
        CDPointArray lineElements;
        std::vector<CPoint> devicePoints;
        std::vector<DWORD> pointCounts;   // empty unless polylineCount > 1
        int polylineCount = 0;
    };

    void CopyBase(const CFigureData& other);
    const DerivedShapes& Shapes() const;
    DerivedShapes& OwnShapes();
    // Replaces the draw elements; counts must add up to the points.
    void StoreDrawElements(std::vector<CPoint> points, const DWORD* counts, size_t polylines);

    UINT m_layerCode = 1;
    UINT m_colorCode = 1;
    UINT m_typeCode = 1;
    UINT m_widthCode = 1;
    UINT m_fontCode = 1;
    int m_select = 0;
    CDRect m_circumRect;
    // Null while every derived form is empty.
    std::shared_ptr<DerivedShapes> m_shapes;
};
