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
// Both derived forms can be built on demand: kinds whose line elements follow
// from the record alone mark them changed and build them when first read,
// and the document marks draw elements for rebuilding, which its painting
// then builds (EnsureDrawElements). A loaded drawing thus holds no derived
// form until it is painted: a circle's line elements are 91 points.
// A solid-pen kind that can write its line elements from the record alone
// (WriteLineElements) keeps no device points either: it holds only the
// scales, shared by every element painted at them, and its painting makes
// the points afresh into a reused buffer. Any other reader of the draw
// elements gets them stored at first read, the same points either way.
// A dashed pen whose cut would give more pieces than kKeptDashBoundaries
// keeps no device points either: its own form holds the line elements and
// the scales, and its painting cuts the dashes afresh. A small file of long
// dashed lines would otherwise hold many megabytes of dashes per element.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/CObject.h"
#include "platform/Numbers.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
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
    // The base record every element's archived form begins with: five codes,
    // the select state and the rectangle. A count of elements is checked
    // against it before anything is sized from the count.
    static constexpr quint64 kMinArchivedBytes = 6 * 4 + 4 * 8;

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
    // The most pattern boundaries of a dashed pen kept as device points:
    // about 128 dashes, some 2.5 KB. A longer cut is made when painted.
    static constexpr double kKeptDashBoundaries = 256.0;
    // Rebuilds the device polylines from the line elements: scaled by the
    // drawing scale over the layer's scale, cut into the pen type's dashes
    // and rounded to logical units. The rectangle list is passed on by
    // composite elements and otherwise ignored.
    virtual void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                        const CDRectArray* rects = nullptr);
    // Marks the draw elements for rebuilding; they stay as they are until
    // EnsureDrawElements builds them.
    void MarkDrawElementsStale() { m_derivedFlags |= kDrawStale; }
    bool DrawElementsStale() const { return (m_derivedFlags & kDrawStale) != 0; }
    // Builds the draw elements when they are marked for rebuilding. Line
    // elements built on demand for them are dropped again afterwards: they
    // are only read again when the element changes or is scaled anew.
    void EnsureDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer);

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
    // Built here when the record changed since they were last built.
    const CDPointArray& LineElements() const;
    const std::vector<CPoint>& DevicePoints() const { return Shapes().devicePoints; }
    // The point count of each device polyline.
    std::vector<DWORD> PointCounts() const;
    int PolylineCount() const { return Shapes().polylineCount; }

    void Serialize(CArchive& ar) override;

    // --- Conversions to logical units (floor(value + 0.5), saturated) ---
    // Drawing millimetres times the window scale.
    // Inline: painting converts every device point through these.
    static LONG RealSizeToWndSize(UINT wndScale, double length)
    {
        return Numbers::RoundHalfUp(static_cast<double>(wndScale) * length);
    }
    static CPoint RealSizeToWndSize(UINT wndScale, const CDPoint& point)
    {
        return CPoint(RealSizeToWndSize(wndScale, point.X()), RealSizeToWndSize(wndScale, point.Y()));
    }
    // Drawing millimetres times the layer factor, then the window scale:
    // the rounding every solid-pen device point takes.
    static LONG ScaledToWnd(UINT wndScale, double factor, double value)
    {
        return RealSizeToWndSize(wndScale, value * factor);
    }
    static CPoint ScaledToWnd(UINT wndScale, double factor, const CDPoint& p)
    {
        return CPoint(ScaledToWnd(wndScale, factor, p.X()), ScaledToWnd(wndScale, factor, p.Y()));
    }
    // Paper millimetres times the window and drawing scales.
    static LONG RealSizeToPaperSize(UINT wndScale, UINT drwScale, double length);
    static CPoint RealSizeToPaperSize(UINT wndScale, UINT drwScale, const CDPoint& point);

protected:
    // Builds the line elements from the record (through LineElementsRef).
    virtual void InitializeLineElements() {}
    // For kinds whose line elements follow from the record alone: writes
    // into `points` (empty on entry) what InitializeLineElements would build
    // into empty line elements, and gives true. Kinds that cannot give false,
    // and their draw elements are always stored.
    virtual bool WriteLineElements(CDPointArray& points) const;
    // How many points WriteLineElements writes, found without writing them;
    // -1 for kinds that cannot write their line elements.
    virtual qsizetype LineElementsToWrite() const { return -1; }
    // The device points of a solid pen at these scales, into `points`
    // (replaced): each point p that WriteLineElements writes becomes
    // ScaledToWnd(wndScale, factor, p). Kinds that paint often write them
    // straight from the record, without the line elements in between.
    virtual void WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const;
    // The record changed: the line elements are rebuilt when next read. For
    // kinds whose line elements depend on the record alone.
    void LineElementsChanged() { m_derivedFlags |= kLinesStale | kLinesOnDemand; }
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
    // Cuts a polyline in drawing millimetres into the dashes of this
    // element's pen type at the drawing scale, each point rounded to logical
    // units at the window scale as it is made: polylines of outCounts[i]
    // points each (replaced). 1 when something was produced (a solid pen
    // gives the polyline itself); nothing for fewer than two points or a pen
    // type the tables lack.
    BOOL CalcLinePointPenType(UINT wndScale, UINT drwScale, const CDPointArray& points,
                              std::vector<CPoint>& outPoints, std::vector<DWORD>& outCounts) const;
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
    // All device points as one filled polygon under the null pen; nothing
    // for fewer than two.
    void FillDevicePointsWithoutPen(CDC* pDC) const;
    int TotalDevicePoints() const { return static_cast<int>(Shapes().devicePoints.size()); }

    // Both corners of the circumscribed rectangle inside `rect`: the
    // whole-element test of every kind whose rectangle encloses its shape.
    BOOL CircumRectInRect(const CDRect& rect) const;
    void SetCircumRectValue(const CDRect& rect) { m_circumRect = rect; }
    CDRect& CircumRect() { return m_circumRect; }
    // Unshares the derived forms first, so other copies keep theirs. For the
    // element's own builder: the line elements as they are, not rebuilt.
    CDPointArray& LineElementsRef() { return OwnShapes().lineElements; }

private:
    // The derived forms. A single polyline (the usual case) keeps no count
    // list: its count is the number of device points. A form counts the
    // elements holding it itself (ShapesRef): a count beside the pointer, as
    // std::shared_ptr keeps it, made every element 8 bytes larger and every
    // form 16.
    struct DerivedShapes {
        DerivedShapes() = default;
        // A copy is a form of its own, held by no element yet.
        DerivedShapes(const DerivedShapes& other)
            : lineElements(other.lineElements), devicePoints(other.devicePoints), pointCounts(other.pointCounts),
              polylineCount(other.polylineCount) {}
        DerivedShapes& operator=(const DerivedShapes&) = delete;

        CDPointArray lineElements;
        std::vector<CPoint> devicePoints;
        std::vector<DWORD> pointCounts;   // empty unless polylineCount > 1
        int polylineCount = 0;
        // The elements holding the form, or kKeptForever.
        mutable std::atomic<std::int32_t> holders{0};
    };
    // A form made once and kept to the end of the program: held uncounted.
    static constexpr std::int32_t kKeptForever = -1;
    // A form holding only scales tells itself apart by this polyline count,
    // so the last holder deletes it as what it is (the forms have no virtual
    // destructor: a pointer in every form of every text would cost 8 bytes).
    static constexpr int kScalesForm = -1;
    // The draw elements made when painted, from the scales they are made at:
    // - a solid pen (kDeviceOnDemand): no lines or points; immutable, kept
    //   forever and shared by all elements painted at the same scales;
    // - a dashed pen cut into too many pieces (kDashesOnDemand): the
    //   element's own form, counted, its line elements kept as usual.
    struct DeviceScales : DerivedShapes {
        DeviceScales() { polylineCount = kScalesForm; }
        double factor = 1.0;
        UINT wndScale = 0;
        UINT drwScale = 0;   // the dashes' scale; unused for a solid pen
    };
    // An element's hold on a derived form (or on none). The last holder of
    // a counted form deletes it; copies on several threads are safe.
    class ShapesRef {
    public:
        ShapesRef() = default;
        // Holds a new form (no holders yet) or a form kept forever.
        explicit ShapesRef(DerivedShapes* shapes) noexcept : m_shapes(shapes) { Hold(m_shapes); }
        ShapesRef(const ShapesRef& other) noexcept : m_shapes(other.m_shapes) { Hold(m_shapes); }
        ShapesRef& operator=(const ShapesRef& other) noexcept
        {
            if (m_shapes != other.m_shapes) {
                Hold(other.m_shapes);
                Drop(m_shapes);
                m_shapes = other.m_shapes;
            }
            return *this;
        }
        ~ShapesRef() { Drop(m_shapes); }

        void reset() noexcept
        {
            Drop(m_shapes);
            m_shapes = nullptr;
        }
        DerivedShapes* get() const { return m_shapes; }
        DerivedShapes* operator->() const { return m_shapes; }
        DerivedShapes& operator*() const { return *m_shapes; }
        explicit operator bool() const { return m_shapes != nullptr; }
        // Another element holds the same counted form.
        bool Shared() const { return m_shapes->holders.load(std::memory_order_acquire) > 1; }

    private:
        static void Hold(DerivedShapes* shapes) noexcept
        {
            if (shapes && shapes->holders.load(std::memory_order_relaxed) != kKeptForever) {
                shapes->holders.fetch_add(1, std::memory_order_relaxed);
            }
        }
        static void Drop(DerivedShapes* shapes) noexcept
        {
            if (shapes && shapes->holders.load(std::memory_order_relaxed) != kKeptForever
                && shapes->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                if (shapes->polylineCount == kScalesForm) {
                    delete static_cast<DeviceScales*>(shapes);
                } else {
                    delete shapes;
                }
            }
        }

        DerivedShapes* m_shapes = nullptr;
    };

    void CopyBase(const CFigureData& other);
    const DerivedShapes& Shapes() const;
    DerivedShapes& OwnShapes();
    // Replaces the draw elements; counts must add up to the points.
    void StoreDrawElements(std::vector<CPoint> points, const DWORD* counts, size_t polylines);
    // Takes the on-demand form for a solid pen when the kind can write its
    // line elements and none are stored; false leaves everything as it was.
    bool TakeDeviceOnDemand(UINT wndScale, double factor);
    // The device points of the on-demand form from the current record, into
    // `points` (replaced).
    void MakeDevicePoints(std::vector<CPoint>& points) const;
    // Replaces the on-demand form (solid or dashed) with stored device points.
    void StoreDeviceOnDemand();
    // Takes the dashed on-demand form for these scales when the kind can
    // build its line elements again, keeping those it holds; false when the
    // dashes are stored instead.
    bool TakeDashesOnDemand(UINT wndScale, UINT drwScale, double factor, const CDPointArray& lines);
    // The line elements times the factor, the form the dashes are cut from.
    static void ScaleLines(const CDPointArray& lines, double factor, CDPointArray& scaled);
    // The dashes of the dashed on-demand form from the current record.
    void MakeDashPoints(std::vector<CPoint>& points, std::vector<DWORD>& counts) const;
    // The drawing of device polylines as the pen type takes them: one
    // poly-polyline for a dashed pen, DrawSolidPolyline for a solid one.
    BOOL DrawPolylines(CDC* pDC, SolidCall solidCall, int fill, const CPoint* points, int total,
                       const DWORD* counts, int polylines) const;
    // The one DeviceScales of these scales that elements share; null when
    // the program keeps too many scales already.
    static DeviceScales* SharedDeviceScales(UINT wndScale, double factor);
    // The solid-pen drawing of one polyline of `total` points.
    static BOOL DrawSolidPolyline(CDC* pDC, SolidCall solidCall, int fill, const CPoint* points, int total,
                                  int polylines);

    UINT m_layerCode = 1;
    UINT m_colorCode = 1;
    UINT m_typeCode = 1;
    UINT m_widthCode = 1;
    UINT m_fontCode = 1;
    // 0 or 1; with the flags it takes the place of one 32-bit field, so the
    // base record stays at 80 bytes.
    std::int16_t m_select = 0;
    enum : std::uint16_t {
        kLinesStale = 1,      // line elements to be rebuilt before they are read
        kLinesOnDemand = 2,   // line elements follow from the record alone
        kDrawStale = 4,       // draw elements to be rebuilt before painting
        kDeviceOnDemand = 8,  // m_shapes is a shared DeviceScales: points made when painted
        kDashesOnDemand = 16, // m_shapes is the element's DeviceScales: dashes cut when painted
    };
    std::uint16_t m_derivedFlags = 0;
    CDRect m_circumRect;
    // Null while every derived form is empty.
    ShapesRef m_shapes;
};
