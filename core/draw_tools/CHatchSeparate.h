#pragma once
// Breaks one line hatching into the plain lines it shows: every family's
// lattice lines across the hatch region, cut where they cross the frame and
// the islands, the pieces inside the region kept in the list inherited from
// CHatchEdit (element millimetres, the family base line's codes, not
// selected). Everything is computed in display millimetres (element
// millimetres times scale denominator / layer scale) with exact shape
// tests, so no view, zoom or scroll changes the result. The document makes
// one per hatching for the explode and for the DXF and JWW exports.

#include "core/draw_tools/CHatchEdit.h"
#include "core/draw_tools/HatchRegion.h"
#include "figures/elements/CCompoundCurve.h"

class CHatchValue;

class CHatchSeparate : public CHatchEdit {
    VRD_DECLARE_DYNCREATE(CHatchSeparate)
public:
    // Outline kind codes: the first single-part kind that fits, else composite.
    static constexpr int kNoOutline = 0;
    static constexpr int kPolylineOutline = 1;
    static constexpr int kCircleOutline = 2;
    static constexpr int kArcOutline = 4;
    static constexpr int kEllipseOutline = 8;
    static constexpr int kSplineOutline = 16;
    static constexpr int kCompositeOutline = 32;

    CHatchSeparate();
    ~CHatchSeparate() override;

    // Empties the list, the frame's kind code and the outline figures; the
    // island's kind code stays.
    void InitializeFunc(ToolView* view) override;

    // --- The explode ---
    // Appends the pieces of the hatching (the list is not emptied first).
    // Nothing for a hatching on a hidden layer, a missing frame, an empty
    // hatching or a frame that encloses no region (an ellipse, a spline, a
    // composite frame not made of arcs only); a missing island is skipped.
    void SeparateHatchValue(const CVrdDoc& doc, const CHatchValue& hatching);

    // --- The hatch region (outlines in display millimetres) ---
    // Classifies the frame and adds its region.
    void SetHatchingFrame(const CCompoundCurve& outline);
    // Classifies an island and flips the region inside it; nothing at all
    // while there is no frame region.
    void SetHollowOutArea(const CCompoundCurve& outline);
    int FrameType() const { return m_nFrameType; }
    int HollowType() const { return m_nHollowType; }

private:
    // The figures of a classified frame or island, in display millimetres.
    struct FrameFigures {
        int kind = kNoOutline;
        CDCline polyline;
        CDCircle circle;
        CDArc arc;
    };
    struct Islands {
        CDClineArray polylines;
        CArray<CDCircle, const CDCircle&> circles;
        CDArcArray arcs;
    };

    void ClearOutlineFigures();
    // Cuts one family's lattice lines (display millimetres) and keeps the
    // pieces inside the region, scaled back by 1 / ratio.
    void SetInfiniteLine(const CVrdDoc& doc, const CDSline& base, double spacing, double angle, double ratio,
                         const FrameFigures& frame, const Islands& islands);
    void AppendInsidePieces(const CDSline& line, CDPointArray& crossings, double ratio);

    int m_nFrameType = kNoOutline;
    int m_nHollowType = kNoOutline;
    HatchRegion m_hatchRgn;
    CDCline m_curveCline;
    CDCircle m_curveCircle;
    CDArc m_curveArc;
    CDEllipse m_curveEllipse;
    CDSpline m_curveSpline;
    CDClineArray m_aCurveClines;
    CDArcArray m_aCurveArcs;
    CDEllipseArcArray m_aCurveEllipseArcs;
    CDSplineArray m_aCurveSplines;
};
