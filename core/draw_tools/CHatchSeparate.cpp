/*
 * Turns a stored hatching into the separate straight lines it is drawn with. SeparateHatchValue
 * scales the frame and islands to display millimetres, builds a region from them and passes each
 * line family to SetInfiniteLine, which collects the crossings of every lattice line with the
 * outlines. AppendInsidePieces keeps the stretches inside the region and scales them back into the
 * inherited list. The m_curve members are scratch space shared by frame and islands, so their
 * contents must be copied before the next outline is read.
 */
#include "core/draw_tools/CHatchSeparate.h"

#include "core/document/CVrdDoc.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/HatchLattice.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"

#include <algorithm>
#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CHatchSeparate, CHatchEdit)

namespace {

const CDPoint kOrigin(0.0, 0.0);

void Append(const CDPointArray& points, CDPointArray& into)
{
    for (const CDPoint& point : points) {
        into.Add(point);
    }
}

// The infinite line of the segment comes within the radius of the centre
// (with the tolerance): a cheap test before the crossings are computed.
bool LineNearCircle(const CDSline& line, const CDPoint& centre, double radius)
{
    const double dx = line.EndPtX() - line.StartPtX();
    const double dy = line.EndPtY() - line.StartPtY();
    const double length = std::hypot(dx, dy);
    // Written as a negation so that a length that is not a number is refused as well as zero; the
    // division below relies on it.
    if (!(length > 0.0)) {
        return false;
    }
    // The cross product over the length is the distance at right angles to the line. For a line
    // from (0,0) to (10,0) and centre (5,3) it is 30 / 10 = 3, so a radius of 2 is rejected and
    // one of 3 passes.
    const double distance =
        std::fabs(dx * (centre.Y() - line.StartPtY()) - dy * (centre.X() - line.StartPtX())) / length;
    return distance <= std::fabs(radius) + Geo::kTolerance;
}

void AddPolylineCrossings(const CDCline& polyline, const CDSline& line, CDPointArray& into)
{
    CDPointArray points;
    if (CGeoLine().PtIntersectRgn(polyline, line, points)) {
        Append(points, into);
    }
}

// TRUE when the line meets the circle (an arc counts as its whole circle).
bool AddCircleCrossings(const CDCircle& circle, const CDSline& line, CDPointArray& into)
{
    if (!LineNearCircle(line, circle.CenterPt(), circle.Radius())) {
        return false;
    }
    CDPointArray points;
    if (!CGeoCircle().PtIntersection(circle, line, points)) {
        return false;
    }
    Append(points, into);
    return true;
}

// The points on the arc's whole circle and, when that is met, on the line of
// its chord: surplus points only split a line further, and the inside test
// drops the surplus pieces.
void AddArcCrossings(const CDArc& arc, const CDSline& line, CDPointArray& into)
{
    if (!AddCircleCrossings(arc, line, into)) {
        return;
    }
    const CDSline chord(arc.StartPt(), arc.EndPt());
    CDPoint crossing;
    // An arc whose ends coincide has no chord direction to intersect with, so it adds its circle
    // points alone.
    if (!HatchLineCuts::IsDegenerate(chord) && CGeoLine().PtIntersection(line, chord, crossing)) {
        into.Add(crossing);
    }
}

// Element millimetres to display millimetres: scale denominator over layer
// scale (1 when either cannot be divided by).
double DisplayRatio(const CVrdDoc& doc, const CDrawLayer& layer)
{
    const double scale = layer.LayerScale();
    if (doc.DrawScale() <= 0 || !std::isfinite(scale) || scale <= 0.0) {
        return 1.0;
    }
    // Denominator 100 and layer scale 50 give 2: an element of 10 mm is handled as 20 mm here, and
    // AppendInsidePieces divides by the same 2.
    return static_cast<double>(doc.DrawScale()) / scale;
}

}  // namespace

CHatchSeparate::CHatchSeparate() = default;

CHatchSeparate::~CHatchSeparate() = default;

// Leaves the arrays for composite outlines alone, because SetInfiniteLine still reads m_aCurveArcs
// of the frame after the islands have passed through here.
void CHatchSeparate::ClearOutlineFigures()
{
    m_curveCline.SetDClineEmpty();
    m_curveCircle.SetDCircleEmpty();
    m_curveArc.SetDArcEmpty();
    m_curveEllipse.SetDEllipseEmpty();
    m_curveSpline.SetDSplineEmpty();
}

void CHatchSeparate::InitializeFunc(ToolView* view)
{
    CHatchEdit::InitializeFunc(view);
    m_nFrameType = kNoOutline;
    ClearOutlineFigures();
    m_aCurveClines.RemoveAll();
    m_aCurveArcs.RemoveAll();
    m_aCurveEllipseArcs.RemoveAll();
    m_aCurveSplines.RemoveAll();
}

// Tries the outline as each single figure in turn and treats it as composite only when none fits.
// Ellipses, splines and composites with anything but arcs get a type but no region, so callers
// have to test the region, not the type.
void CHatchSeparate::SetHatchingFrame(const CCompoundCurve& outline)
{
    m_nFrameType = kNoOutline;
    ClearOutlineFigures();
    if (outline.GetCompoundCurve(m_curveCline)) {
        m_nFrameType = kPolylineOutline;
        m_hatchRgn.AddFrame(m_curveCline);
    } else if (outline.GetCompoundCurve(m_curveCircle)) {
        m_nFrameType = kCircleOutline;
        m_hatchRgn.AddFrame(m_curveCircle);
    } else if (outline.GetCompoundCurve(m_curveArc)) {
        m_nFrameType = kArcOutline;
        m_hatchRgn.AddFrame(m_curveArc);
    } else if (outline.GetCompoundCurve(m_curveEllipse)) {
        m_nFrameType = kEllipseOutline;
    } else if (outline.GetCompoundCurve(m_curveSpline)) {
        m_nFrameType = kSplineOutline;
    } else {
        m_nFrameType = kCompositeOutline;
        outline.GetCompoundCurve(m_aCurveClines, m_aCurveArcs, m_aCurveEllipseArcs, m_aCurveSplines);
        if (m_aCurveClines.IsEmpty() && m_aCurveEllipseArcs.IsEmpty() && m_aCurveSplines.IsEmpty()) {
            m_hatchRgn.AddFrame(m_aCurveArcs);
        }
    }
}

// The exclusive or makes a hole of an island in the filled area, while one lying inside an earlier
// hole is filled again. A composite island leaves the type at kNoOutline and changes nothing.
void CHatchSeparate::SetHollowOutArea(const CCompoundCurve& outline)
{
    if (m_hatchRgn.IsEmpty()) {
        return;
    }
    m_nHollowType = kNoOutline;
    ClearOutlineFigures();
    if (outline.GetCompoundCurve(m_curveCline)) {
        m_nHollowType = kPolylineOutline;
        m_hatchRgn.XorIsland(m_curveCline);
    } else if (outline.GetCompoundCurve(m_curveCircle)) {
        m_nHollowType = kCircleOutline;
        m_hatchRgn.XorIsland(m_curveCircle);
    } else if (outline.GetCompoundCurve(m_curveArc)) {
        m_nHollowType = kArcOutline;
        m_hatchRgn.XorIsland(m_curveArc);
    } else if (outline.GetCompoundCurve(m_curveEllipse)) {
        m_nHollowType = kEllipseOutline;
    } else if (outline.GetCompoundCurve(m_curveSpline)) {
        m_nHollowType = kSplineOutline;
    }
}

// Appends to the line list without emptying it, so several hatchings can be gathered in one list.
// A hatching on a hidden layer, or one whose frame cannot be read or gives no region, adds
// nothing.
void CHatchSeparate::SeparateHatchValue(const CVrdDoc& doc, const CHatchValue& hatching)
{
    CDrawLayer layer;
    if (!doc.SearchLayerData(hatching.LayerCode(), layer)) {
        layer = CDrawLayer();
    }
    if (!layer.IsLayerShow() || hatching.IsHatchingValueEmpty()) {
        return;
    }
    CCompoundCurve frameOutline;
    if (!doc.GetDrawData(hatching.GetFrameShapeID(), frameOutline)) {
        return;
    }
    const double ratio = DisplayRatio(doc, layer);

    // SetHatchingFrame adds to the region, so what an earlier outline left there must go first.
    m_hatchRgn.Clear();
    frameOutline.ModifySize(kOrigin, ratio);
    SetHatchingFrame(frameOutline);
    if (m_hatchRgn.IsEmpty()) {
        return;
    }
    // The frame's figures are copied out now because SetHollowOutArea below overwrites the same
    // members.
    FrameFigures frame;
    frame.kind = m_nFrameType;
    frame.polyline = m_curveCline;
    frame.circle = m_curveCircle;
    frame.arc = m_curveArc;

    Islands islands;
    CUIntArray islandIds;
    hatching.GetHollowOutShapeID(islandIds);
    for (const UINT id : islandIds) {
        CCompoundCurve island;
        if (!doc.GetDrawData(id, island)) {
            continue;
        }
        island.ModifySize(kOrigin, ratio);
        SetHollowOutArea(island);
        if (m_nHollowType == kPolylineOutline) {
            islands.polylines.Add(m_curveCline);
        } else if (m_nHollowType == kCircleOutline) {
            islands.circles.Add(m_curveCircle);
        } else if (m_nHollowType == kArcOutline) {
            islands.arcs.Add(m_curveArc);
        }
    }

    CDSlineArray bases;
    CHatchSpaceArray spacings;
    CHatchSpaceArray angles;
    hatching.GetHatchingLines(bases);
    hatching.GetHatchingSpaces(spacings);
    hatching.GetHatchingAngles(angles);
    // The three arrays are read in step, so the shortest sets the count: three bases, three
    // spacings and two angles give two families.
    const qsizetype families = std::min({bases.GetSize(), spacings.GetSize(), angles.GetSize()});
    for (qsizetype i = 0; i < families; ++i) {
        CDSline base(bases[i]);
        base.ModifySize(kOrigin, ratio);
        // The spacing is a length and is scaled like the base line; the angle does not change
        // under an even scale.
        SetInfiniteLine(doc, base, ratio * spacings[i], angles[i], ratio, frame, islands);
    }
    m_hatchRgn.Clear();
}

void CHatchSeparate::SetInfiniteLine(const CVrdDoc& doc, const CDSline& base, double spacing, double angle,
                                     double ratio, const FrameFigures& frame, const Islands& islands)
{
    CDrawLayer baseLayer;
    if (!doc.SearchLayerData(base.LayerCode(), baseLayer)) {
        return;
    }
    HatchLattice lattice;
    // The lattice is laid over the bounding box of the region, so the number of lines depends on
    // the hatched area and not on the length of the base line.
    if (!ComputeHatchLattice(base.StartPt(), spacing, angle, m_hatchRgn.BoundingBox(), lattice)) {
        return;
    }
    // A copy of the base line, so that the pieces cut from it carry its codes; only the end points
    // change from one member to the next.
    CDSline line(base);
    CDPointArray crossings;
    for (qint64 position = 0; position < lattice.Count(); ++position) {
        const qint64 index = lattice.IndexInOrder(position);
        line.SetDSline(lattice.MemberStart(index), lattice.MemberEnd(index));
        crossings.RemoveAll();
        if (frame.kind == kPolylineOutline) {
            AddPolylineCrossings(frame.polyline, line, crossings);
        } else if (frame.kind == kCircleOutline) {
            AddCircleCrossings(frame.circle, line, crossings);
        } else if (frame.kind == kArcOutline) {
            AddArcCrossings(frame.arc, line, crossings);
        } else if (frame.kind == kCompositeOutline) {
            // A frame of arcs only: its crossings come from each arc as
            // from a one-arc frame, so it is cut without islands too.
            for (const CDArc& arc : m_aCurveArcs) {
                AddArcCrossings(arc, line, crossings);
            }
        }
        // Island crossings join those of the frame in one unsorted list; which stretch is hatched
        // is decided later by the region alone.
        for (const CDCline& polyline : islands.polylines) {
            AddPolylineCrossings(polyline, line, crossings);
        }
        for (const CDCircle& circle : islands.circles) {
            AddCircleCrossings(circle, line, crossings);
        }
        for (const CDArc& arc : islands.arcs) {
            AddArcCrossings(arc, line, crossings);
        }
        AppendInsidePieces(line, crossings, ratio);
    }
}

void CHatchSeparate::AppendInsidePieces(const CDSline& line, CDPointArray& crossings, double ratio)
{
    // A stretch needs a crossing at either end, so a line with fewer than two adds nothing.
    if (crossings.GetSize() < 2) {
        return;
    }
    HatchLineCuts::SortAlong(line.StartPt(), line.EndPt(), crossings);
    CDSline piece(line);
    piece.ChangeSelectState(0);
    for (qsizetype k = 0; k + 1 < crossings.GetSize(); ++k) {
        const CDPoint& from = crossings[k];
        const CDPoint& to = crossings[k + 1];
        // For a frame from 0 to 10 with a hole from 4 to 6, the sorted crossings 0, 4, 6, 10 have
        // the middles 2, 5 and 8. The one at 5 is in the hole, so 0 to 4 and 6 to 10 remain; at
        // ratio 2 they are stored as 0 to 2 and 3 to 5.
        const CDPoint middle((from.X() + to.X()) * 0.5, (from.Y() + to.Y()) * 0.5);
        if (!m_hatchRgn.PtInRegion(middle)) {
            continue;
        }
        piece.SetDSline(CDPoint(from.X() / ratio, from.Y() / ratio), CDPoint(to.X() / ratio, to.Y() / ratio));
        // Crossings found twice, as at a shared corner, give a piece without length, which
        // AddHatchLine refuses.
        AddHatchLine(piece);
    }
}
