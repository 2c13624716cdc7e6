#pragma once
// Base of the hatch elements: it names one closed outline, the frame, and
// any number of islands by the data IDs of compound curves the document
// keeps; it never holds or changes them. Before drawing, the caller hands
// the document's outline map to CreateHatchingFrame, which builds the clip
// region in device units: the frame's area with every island combined by
// exclusive-or. The region is the only drawing state: it is never archived,
// copied or compared, and the concrete kinds consume it when they draw.
// Record: the base record, frame ID, island number, counted island IDs.

#include "figures/elements/CCompoundCurve.h"

#include <functional>
#include <memory>

class CRgn;

class CHatching : public CFigureData {
    VRD_DECLARE_SERIAL(CHatching)
public:
    CHatching();
    // The region is not copied.
    CHatching(const CHatching& other);
    CHatching& operator=(const CHatching& other);
    ~CHatching() override;

    // --- Frame and islands ---
    // Layer and select state as given; colour, pen type, pen width and font 1.
    void SetHatchingFrame(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer, int select);
    // Codes 1, no frame, no islands; the region is kept.
    void SetHatchingFrameEmpty();
    BOOL IsHatchingFrameEmpty() const { return m_frameId == 0 ? TRUE : FALSE; }
    UINT GetFrameShapeID() const { return m_frameId; }
    UINT GetHollowOutShapeNumber() const { return m_islandNumber; }
    // Empties out; FALSE when there are no islands.
    BOOL GetHollowOutShapeID(CUIntArray& out) const;
    // FALSE without a frame or for ID 0.
    BOOL ChangeFrameShapeID(UINT id);
    // Stores the number and the whole list; FALSE without a frame, for
    // number 0 or an empty list (so the list cannot be cleared here).
    BOOL ChangeHollowOutShape(UINT number, const CUIntArray& ids);

    // --- Clip region ---
    // Builds (or unites into) the region from the frame and islands found in
    // curves, each scaled by ratio about the origin; wndScale 0 counts as
    // 100. FALSE without a frame, when the frame is not in the map or its
    // area cannot be built. A frame that yields no area gives TRUE and
    // leaves the region without a handle, which the drawing refuses.
    BOOL CreateHatchingFrame(CDC* pDC, UINT wndScale, double ratio, const CCompoundCurveMap& curves);
    // The outline stored under a data ID, or null.
    using CurveLookup = std::function<const CCompoundCurve*(UINT id)>;
    // The same from any keeper of outlines, which is asked for the frame and
    // each island: the document hands its own store without copying it.
    BOOL CreateHatchingFrame(CDC* pDC, UINT wndScale, double ratio, const CurveLookup& findCurve);
    // The region built so far (null when none), for callers that inspect it.
    const CRgn* HatchingRegion() const { return m_region.get(); }

    // --- Typed copy and comparison (the region plays no part) ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CHatching& other);
    BOOL Equals(const CHatching& other) const;
    bool operator==(const CHatching& other) const { return Equals(other) != 0; }
    bool operator!=(const CHatching& other) const { return !Equals(other); }

    void Serialize(CArchive& ar) override;

    // --- Conversions between drawing units and logical units (w 0 is 100) ---
    static LONG RealSizeToScaleSize(UINT wndScale, double value);
    static CPoint RealSizeToScaleSize(UINT wndScale, const CDPoint& point);
    // Edge by edge, not reordered.
    static CRect RealSizeToScaleSize(UINT wndScale, const CDRect& rect);
    static double ScaleSizeToRealSize(UINT wndScale, LONG value);
    // Edges put in order (left <= right, top <= bottom).
    static CDRect ScaleSizeToRealSize(UINT wndScale, const CRect& rect);
    // Shifts the line by distance to the left of its direction; FALSE for a
    // line whose ends coincide.
    static BOOL OffsetLine(double distance, CDSline& line);

protected:
    // FALSE without a frame; else makes sure a region object exists.
    BOOL StartDrawHatching();
    // Deletes the region and its handle.
    void EndDrawHatching();
    CRgn* Region() { return m_region.get(); }

    // --- Region builders: each attaches a new region to out (FALSE, nothing
    // created, when out already has one) ---
    BOOL CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDCline& polyline, CRgn& out) const;
    BOOL CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDCircle& circle, CRgn& out) const;
    // The segment between the arc and its chord.
    BOOL CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDArc& arc, CRgn& out) const;
    BOOL CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDSpline& spline, CRgn& out) const;
    // Circles of the counter-clockwise arcs minus those of the clockwise ones.
    BOOL CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDArcArray& arcs, CRgn& out) const;
    // Cuts one island out of the region by exclusive-or; FALSE when the
    // region has no handle or the island cannot be built.
    BOOL CreateHollowOutArea(CDC* pDC, UINT wndScale, const CCompoundCurve& island);

private:
    enum class OutlineRole { frame, island };
    enum class OutlineArea { built, none, failed };
    // Builds the area of one outline by its kind of composition.
    OutlineArea BuildOutline(CDC* pDC, UINT wndScale, const CCompoundCurve& curve, OutlineRole role,
                             CRgn& out) const;
    BOOL CreateCircleRgn(CDC* pDC, UINT wndScale, const CDCircle& circle, int enlarge, CRgn& out) const;
    static CPoint DevicePoint(CDC* pDC, UINT wndScale, const CDPoint& point);

    UINT m_frameId = 0;
    UINT m_islandNumber = 0;
    CUIntArray m_islandIds;
    std::unique_ptr<CRgn> m_region;
};
