// The previews of the corner tools: the side mark and the extension lines
// and arcs, on copies of the picks in the view's coordinates.
#include "core/edit_tools/CJoinEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/JoinCornerPairs.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoArc.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// Device pixels between the corner and its side mark.
constexpr int kSideMarkPixels = 15;
// The distance along an arc's circle at which its kept direction is read.
constexpr double kArcDirectionReach = 100.0;

// The segment of a polyline that carries the corner point; when none does,
// its first segment when the crossing side (of the group from
// `groupStart`) puts the corner at the polyline's end, its last one when
// at its start. `second`: the polyline is the side's second figure.
bool CornerSegmentOf(const CDCline& cline, const CDPoint& corner, int side, CROSSSIDE groupStart, bool second,
                     CDSline& segment)
{
    CDSlineArray segments;
    if (!cline.ElementSlines(segments) || segments.IsEmpty()) {
        return false;
    }
    // The first hit wins, so a corner on a vertex shared by two segments takes the earlier one.
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        if (segments[i].PtOnLine(corner)) {
            segment = segments[i];
            return true;
        }
    }
    // A side code outside the group gives no ends; `segment` then stays unset and the callers draw
    // nothing.
    joincorner::Ends atEnd{};
    if (!joincorner::EndsOf(side, groupStart, atEnd)) {
        return false;
    }
    // Follows the rule of the joins, where a set flag moves the start point: the first segment is
    // the one that holds the start.
    segment = (second ? atEnd.second : atEnd.first) ? segments[0] : segments[segments.GetSize() - 1];
    return true;
}

// The segments of two polylines that carry their corner nearest the mouse.
bool CornerSegmentsOf(const CDCline& cline1, const CDCline& cline2, const CDPoint& mouse, CDSline& segment1,
                      CDSline& segment2)
{
    const CGeoLine geo{};
    CDPoint corner;
    if (!geo.PtIntersection(cline1, cline2, mouse, corner)) {
        return false;
    }
    // The corner and the side are both found with the same mouse point, so that they describe the
    // same crossing when the polylines meet more than once.
    const int side = geo.IsSideIntersect(cline1, cline2, mouse);
    // The first segment may already be filled in when the second search fails, so both are valid
    // only if the result is true.
    return CornerSegmentOf(cline1, corner, side, CC_START_START, false, segment1)
           && CornerSegmentOf(cline2, corner, side, CC_START_START, true, segment2);
}

// The segment of a polyline that carries its corner with a line nearest the mouse.
bool CornerSegmentsOf(const CDCline& cline, const CDSline& line, const CDPoint& mouse, CDSline& segment)
{
    const CGeoLine geo{};
    CDPoint corner;
    if (!geo.PtIntersection(cline, line, mouse, corner)) {
        return false;
    }
    // The polyline is the first figure of the crossing side here, hence `false` for `second`.
    return CornerSegmentOf(cline, corner, geo.IsSideIntersect(cline, line, mouse), CS_START_START, false, segment);
}

// A segment taken out of a polyline, on the layer given and unselected.
void PutOnLayer(CDSline& segment, UINT layer)
{
    segment.SetLineAttribute(layer, segment.ColorCode(), segment.TypeCode(), segment.WidthCode(), 0);
}

// Direction of a line from its end towards its start, or the other way.
double LineDirection(const CDSline& line, bool towardsStart)
{
    const CGeometry geo{};
    // Only the line's own ends are used, so the direction holds even if the corner lies off the
    // segment. For (0,0)-(10,0) it is 180 degrees towards the start and 0 the other way.
    return towardsStart ? geo.GetLineAngle(line.EndPt(), line.StartPt()) : geo.GetLineAngle(line.StartPt(), line.EndPt());
}

// Direction from the corner along an arc's circle towards the mouse side.
bool ArcDirection(const CDArc& arc, const CDPoint& corner, const CDPoint& mouse, double& angle)
{
    CDCircle circle;
    arc.CopyArcToCircle(circle);
    const CGeoCircle geo{};
    CDPoint reached;
    // A circle of the reach's radius about the corner cuts the arc's circle on both sides, and the
    // mouse chooses one. The angle found is that of a chord, not of the tangent: on a radius of
    // 100 the chord spans 60 degrees, so it lies 30 degrees off the tangent. Without a crossing
    // the callers draw no mark.
    if (!geo.PtIntersection(circle, CDCircle(corner, kArcDirectionReach), mouse, reached)) {
        return false;
    }
    angle = geo.GetLineAngle(corner, reached);
    return true;
}

// The corner of an arc's circle and a line nearest the mouse.
bool ArcLineCorner(const CDArc& arc, const CDSline& line, const CDPoint& mouse, CDPoint& corner)
{
    CDCircle circle;
    arc.CopyArcToCircle(circle);
    // The full circle is used, so the corner may lie off the drawn arc; DrawArcExtension relies on
    // this to show the missing part.
    return CGeoCircle().PtIntersection(circle, line, mouse, corner) != FALSE;
}

// The crossing of the two full circles nearest the mouse; it may lie off one arc or both. `corner`
// counts only when the result is true.
bool ArcArcCorner(const CDArc& arc1, const CDArc& arc2, const CDPoint& mouse, CDPoint& corner)
{
    CDCircle circle1;
    CDCircle circle2;
    arc1.CopyArcToCircle(circle1);
    arc2.CopyArcToCircle(circle2);
    return CGeoCircle().PtIntersection(circle1, circle2, mouse, corner) != FALSE;
}

// Keeps the raster operation of a context for a scope.
class RopScope {
public:
    // The context is used at once and unchecked, so callers test it for null first. Scopes can be
    // nested: DrawBandArc inside DrawAssistArc returns to the outer scope's operation, and the
    // outer one then restores the original.
    RopScope(CDC* dc, int rop) : m_dc(dc), m_previous(dc->SetROP2(rop)) {}
    ~RopScope() { m_dc->SetROP2(m_previous); }
    // A copy would set the previous operation again when it ends, possibly in the middle of the
    // other scope.
    RopScope(const RopScope&) = delete;
    RopScope& operator=(const RopScope&) = delete;

private:
    CDC* m_dc;
    int m_previous;
};

}  // namespace

template <class T>
T CJoinEdit::InView(ToolView* view, const T& element) const
{
    T copy(element);
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return copy;
    }
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, element.LayerCode());
    if (ratio != 1.0) {
        copy.ModifySize(CDPoint(0.0, 0.0), ratio);
    }
    return copy;
}

void CJoinEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    CDataEdit::RedrawTmpData(view, pDC);
    const Step step = CurrentStep();
    // In these two steps there is no complete pair yet. In the others the picture is drawn at the
    // stored direction point, not at the present mouse position, so that it matches the mark
    // already on the screen.
    if (m_bTmpDraw && step != Step::firstElement && step != Step::secondElement) {
        DrawPreview(view, pDC, m_workingPoints[3], true);
    }
}

void CJoinEdit::DrawPreview(ToolView* view, CDC* pDC, const CDPoint& point, bool withExtension)
{
    // The functions called below partly use the document without a test of their own, so this
    // check has to stay ahead of them.
    if (!pDC || !view->GetDocument()) {
        return;
    }
    const joincorner::Pairing pairing = joincorner::PairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing != joincorner::Pairing::none) {
        // References under the same member names as in Corner let WithPair serve the preview too,
        // without copying the polylines.
        struct {
            const CDSline& line1;
            const CDSline& line2;
            const CDCline& cline1;
            const CDCline& cline2;
        } picks{m_Sline1, m_Sline2, m_Cline1, m_Cline2};
        joincorner::WithPair(pairing, picks, [&](const auto& picked1, const auto& picked2, bool) {
            const auto first = InView(view, picked1);
            const auto second = InView(view, picked2);
            if (withExtension) {
                // Testing the first element is enough: the pair puts a polyline first, so a line
                // in that place means two lines. Two lines have a single crossing, and their
                // overload takes no mouse point.
                if constexpr (std::is_same_v<decltype(first), const CDSline>) {
                    DrawAssistLine(view, pDC, first, second);
                } else {
                    DrawAssistLine(view, pDC, first, second, point);
                }
            }
            DrawJoinSide(view, pDC, first, second, point);
            // WithPair expects a result from its callable; the value is not used here.
            return TRUE;
        });
    } else if ((m_bArc1 && m_bSline2) || (m_bSline1 && m_bArc2)) {
        // The arc is passed first whichever way the two were picked, as the arc and line overloads
        // expect.
        CDArc arc = InView(view, m_bArc1 ? m_Arc1 : m_Arc2);
        arc.NormalizeArc();
        const CDSline line = InView(view, m_bSline1 ? m_Sline1 : m_Sline2);
        if (withExtension) {
            DrawAssistArc(view, pDC, arc, line, point);
        }
        DrawJoinSide(view, pDC, arc, line, point);
    } else if (m_bArc1 && m_bArc2) {
        CDArc arc1 = InView(view, m_Arc1);
        CDArc arc2 = InView(view, m_Arc2);
        arc1.NormalizeArc();
        arc2.NormalizeArc();
        if (withExtension) {
            DrawAssistArc(view, pDC, arc1, arc2, point);
        }
        DrawJoinSide(view, pDC, arc1, arc2, point);
    }
}

// ----- Drawing in the band colour ---------------------------------------------

double CJoinEdit::GetRadiusSideArc(CDC* pDC, const CDPoint& point) const
{
    // A radius of 0 makes DrawBandArc draw nothing, so an unusable scale simply leaves the mark
    // out.
    if (!pDC || c_nWndScale <= 0) {
        return 0.0;
    }
    const double scale = c_nWndScale;
    // Adding 0.5 before `floor` rounds negative coordinates properly too: -2.7 becomes -3, where a
    // plain cast would give -2.
    CPoint logical(static_cast<LONG>(std::floor(point.X() * scale + 0.5)),
                   static_cast<LONG>(std::floor(point.Y() * scale + 0.5)));
    CPoint shifted = logical;
    // The offset is added in device pixels and taken back to logical units, so the mark keeps its
    // size on the screen at each zoom. If a pixel is 4 logical units wide and the window scale is
    // 100, 15 pixels give 60 / 100 = 0.6.
    pDC->LPtoDP(&shifted);
    shifted.x += kSideMarkPixels;
    pDC->DPtoLP(&shifted);
    return std::fabs(shifted.x / scale - logical.x / scale);
}

void CJoinEdit::DrawBandArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, double start,
                            double sweep)
{
    CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(doc->LayerCode(), layer)) {
        return;
    }
    // The negated comparison also turns away a NaN radius, besides 0 and negative ones.
    if (CGeometry().DiscrimSub(sweep, 0.0) == 0.0 || !(radius > 0.0)) {
        return;
    }
    // With not-XOR, drawing the same arc a second time restores the pixels, so a mark is erased by
    // drawing it again with the same values.
    const RopScope rop(pDC, R2_NOTXORPEN);
    CPen* pen = doc->SelectDrawPen(0, 1, 1, 1, FALSE, m_rubberBandColor);
    // Without a pen nothing is selected, and the null `previousPen` then keeps the restore at the
    // end from running.
    CPen* previousPen = pen ? pDC->SelectObject(pen) : nullptr;
    CDArc arc(centre, radius, 0, start, sweep, doc->LayerCode(), 1, 1, 1, 0);
    // A negative scale would turn into a huge value when cast to unsigned, so it is held at 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    // The elements are prepared before DrawShape, with the same window and drawing scales.
    arc.InitializeDrawElements(windowScale, drawScale, layer);
    arc.DrawShape(pDC, windowScale, drawScale, drawScale, 0, m_rubberBandColor, 0, 0);
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
}

void CJoinEdit::DrawBandLine(ToolView* view, CDC* pDC, const CDPoint& from, const CDPoint& to)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // Made once and then kept for later lines; the tool owns it through the unique_ptr. The raster
    // operation is not set here, so callers that want a line they can erase must set it around
    // this call.
    if (!m_lineDrawer) {
        m_lineDrawer = std::make_unique<CSlineDraw>();
    }
    m_lineDrawer->DrawSingleLine(view, pDC, CDSline(from, to, doc->LayerCode(), 1, 1, 1, 0), m_rubberBandColor);
}

void CJoinEdit::DrawSideMark(ToolView* view, CDC* pDC, const CDPoint& corner, double angle1, double angle2)
{
    // Counter-clockwise through the smaller angle between the directions.
    const double apart = std::fabs(angle1 - angle2);
    // For 350 and 10 the difference is 340, no swap is made, and 10 - 350 + 360 gives a sweep of
    // 20. The pair 10 and 350 is swapped and ends the same; 90 and 0 become 0 and 90. At exactly
    // 180 apart the order of the arguments decides which half is drawn.
    if ((apart < 180.0 && angle2 < angle1) || (apart > 180.0 && angle2 > angle1)) {
        std::swap(angle1, angle2);
    }
    double sweep = angle2 - angle1;
    if (CGeometry().DiscrimSub(sweep, 0.0) < 0.0) {
        sweep += 360.0;
    }
    DrawBandArc(view, pDC, corner, GetRadiusSideArc(pDC, corner), angle1, sweep);
}

// ----- Side marks ---------------------------------------------------------------

void CJoinEdit::DrawJoinSide(ToolView* view, CDC* pDC, const CDSline& line1, const CDSline& line2,
                             const CDPoint& mouse)
{
    const CGeoLine geo{};
    CDPoint corner;
    if (!geo.PtIntersection(line1, line2, corner)) {
        return;
    }
    const int side = geo.IsSideIntersect(line1, line2, mouse);
    // The range test relies on the four codes of the line pair being consecutive; anything outside
    // means no side, and no mark is drawn.
    if (side < SS_START_START || side > SS_END_END) {
        return;
    }
    // The first part of the code belongs to `line1`, the second to `line2`: SS_START_END points
    // the mark along the first line towards its start and along the second towards its end.
    const bool firstTowardsStart = side == SS_START_START || side == SS_START_END;
    const bool secondTowardsStart = side == SS_START_START || side == SS_END_START;
    DrawSideMark(view, pDC, corner, LineDirection(line1, firstTowardsStart), LineDirection(line2, secondTowardsStart));
}

void CJoinEdit::DrawJoinSide(ToolView* view, CDC* pDC, const CDCline& cline1, const CDCline& cline2,
                             const CDPoint& mouse)
{
    CDSline segment1;
    CDSline segment2;
    if (!CornerSegmentsOf(cline1, cline2, mouse, segment1, segment2)) {
        return;
    }
    // The document is used unchecked, so callers must have made sure of it, as DrawPreview does.
    const UINT layer = view->GetDocument()->LayerCode();
    PutOnLayer(segment1, layer);
    PutOnLayer(segment2, layer);
    // From here the corner is treated as one of two lines. The side is worked out anew for the
    // segments, whose ends differ from those of the polylines.
    DrawJoinSide(view, pDC, segment1, segment2, mouse);
}

void CJoinEdit::DrawJoinSide(ToolView* view, CDC* pDC, const CDCline& cline, const CDSline& line,
                             const CDPoint& mouse)
{
    CDSline segment;
    if (!CornerSegmentsOf(cline, line, mouse, segment)) {
        return;
    }
    PutOnLayer(segment, view->GetDocument()->LayerCode());
    // The polyline's segment keeps the first place, so the side codes refer to the same elements
    // as before.
    DrawJoinSide(view, pDC, segment, line, mouse);
}

void CJoinEdit::DrawJoinSide(ToolView* view, CDC* pDC, const CDArc& arc, const CDSline& line, const CDPoint& mouse)
{
    CDPoint corner;
    double arcAngle = 0.0;
    // ArcLineCorner has to run first, since ArcDirection measures from the corner it finds.
    if (!ArcLineCorner(arc, line, mouse, corner) || !ArcDirection(arc, corner, mouse, arcAngle)) {
        return;
    }
    const int side = CGeoArc().IsSideIntersect(arc, line, mouse);
    if (side < AS_START_START || side > AS_END_END) {
        return;
    }
    // Only the line's half of the side code is needed; the arc's direction was already settled by
    // the mouse in ArcDirection.
    const bool towardsStart = side == AS_START_START || side == AS_END_START;
    DrawSideMark(view, pDC, corner, arcAngle, LineDirection(line, towardsStart));
}

void CJoinEdit::DrawJoinSide(ToolView* view, CDC* pDC, const CDArc& arc1, const CDArc& arc2, const CDPoint& mouse)
{
    CDPoint corner;
    double angle1 = 0.0;
    double angle2 = 0.0;
    if (!ArcArcCorner(arc1, arc2, mouse, corner) || !ArcDirection(arc1, corner, mouse, angle1)
        || !ArcDirection(arc2, corner, mouse, angle2)) {
        return;
    }
    // No crossing side is asked for here: the mouse alone chose the direction along each circle.
    DrawSideMark(view, pDC, corner, angle1, angle2);
}

// ----- Extension lines and arcs ---------------------------------------------------

void CJoinEdit::DrawAssistLine(ToolView* view, CDC* pDC, const CDSline& line1, const CDSline& line2)
{
    const CGeoLine geo{};
    CDPoint corner;
    // Lines that already meet need no extension, and parallel ones have no corner to extend to.
    if (!pDC || geo.IsIntersected(line1, line2) || geo.IsParallel(line1, line2)
        || !geo.PtIntersection(line1, line2, corner)) {
        return;
    }
    const auto towardsNearerEnd = [&](const CDSline& line) {
        // The gap lies between the corner and the nearer end: for (2,0)-(10,0) and a corner at
        // (0,0) the stretch to (2,0) is drawn. Equal distances take the start.
        const CDPoint end = geo.GetLineLength(corner, line.StartPt()) <= geo.GetLineLength(corner, line.EndPt())
                                ? line.StartPt()
                                : line.EndPt();
        DrawBandLine(view, pDC, corner, end);
    };
    if (line1.PtOnLine(corner)) {
        towardsNearerEnd(line2);
    } else if (line2.PtOnLine(corner)) {
        towardsNearerEnd(line1);
    } else {
        // The corner lies on neither line, so both have to grow.
        towardsNearerEnd(line2);
        towardsNearerEnd(line1);
    }
}

void CJoinEdit::DrawAssistLine(ToolView* view, CDC* pDC, const CDCline& cline1, const CDCline& cline2,
                               const CDPoint& mouse)
{
    CDSline segment1;
    CDSline segment2;
    if (!pDC || !CornerSegmentsOf(cline1, cline2, mouse, segment1, segment2)) {
        return;
    }
    // The overload for two lines leaves the raster operation to its caller, so it is set here. The
    // segments need no change of layer, because DrawBandLine builds its lines on the current one.
    const RopScope rop(pDC, R2_NOTXORPEN);
    DrawAssistLine(view, pDC, segment1, segment2);
}

void CJoinEdit::DrawAssistLine(ToolView* view, CDC* pDC, const CDCline& cline, const CDSline& line,
                               const CDPoint& mouse)
{
    CDSline segment;
    if (!pDC || !CornerSegmentsOf(cline, line, mouse, segment)) {
        return;
    }
    const RopScope rop(pDC, R2_NOTXORPEN);
    DrawAssistLine(view, pDC, segment, line);
}

void CJoinEdit::DrawArcExtension(ToolView* view, CDC* pDC, const CDArc& arc, const CDPoint& corner,
                                 const CDPoint& mouse)
{
    const bool atStart = arc.StartPt() == corner;
    const bool atEnd = arc.EndPt() == corner;
    // Nothing is missing when the corner is inside the arc (both flags false) or where a full turn
    // begins and ends (both true). At exactly one end the code goes on, as the mouse may ask for
    // the way round the other side.
    if (arc.PtOnArc(corner) && atStart == atEnd) {
        return;
    }
    const CGeoLine geo{};
    const double at = geo.GetLineAngle(arc.CenterPt(), corner);
    // By default the extension runs counter-clockwise from the arc's end to the corner; on the
    // other side of the centre line it runs from the corner to the arc's start. For an arc from 30
    // to 120 and a corner at 150 that is 30 degrees from 120, or 30 - 150 + 360 = 240 degrees from
    // 150.
    double start = arc.EndAngle();
    double sweep = at - arc.EndAngle();
    if (geo.IsSideOfLine(CDSline(arc.CenterPt(), corner), mouse)) {
        start = at;
        sweep = arc.StartAngle() - at;
    }
    if (sweep < 0.0) {
        sweep += 360.0;
    }
    DrawBandArc(view, pDC, arc.CenterPt(), arc.Radius(), start, sweep);
}

void CJoinEdit::DrawAssistArc(ToolView* view, CDC* pDC, const CDArc& arc, const CDSline& line, const CDPoint& mouse)
{
    CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    CDPoint corner;
    // DrawBandArc cannot draw without the current layer, so the line's extension is left out as
    // well and no half picture appears.
    if (!pDC || !doc || !doc->SearchLayerData(doc->LayerCode(), layer) || !ArcLineCorner(arc, line, mouse, corner)) {
        return;
    }
    // Needed for DrawBandLine, which takes the operation as it finds it; DrawBandArc sets its own.
    const RopScope rop(pDC, R2_NOTXORPEN);
    // The line is extended only if the corner is off it, whereas DrawArcExtension makes the same
    // decision for the arc itself.
    if (!line.PtOnLine(corner)) {
        const CGeometry geo{};
        const CDPoint end = geo.GetLineLength(corner, line.StartPt()) <= geo.GetLineLength(corner, line.EndPt())
                                ? line.StartPt()
                                : line.EndPt();
        DrawBandLine(view, pDC, corner, end);
    }
    DrawArcExtension(view, pDC, arc, corner, mouse);
}

void CJoinEdit::DrawAssistArc(ToolView* view, CDC* pDC, const CDArc& arc1, const CDArc& arc2, const CDPoint& mouse)
{
    CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    CDPoint corner;
    if (!pDC || !doc || !doc->SearchLayerData(doc->LayerCode(), layer) || !ArcArcCorner(arc1, arc2, mouse, corner)) {
        return;
    }
    const RopScope rop(pDC, R2_NOTXORPEN);
    // Each arc is judged against its own centre, so the same mouse point may extend one from its
    // end and the other from its start.
    DrawArcExtension(view, pDC, arc1, corner, mouse);
    DrawArcExtension(view, pDC, arc2, corner, mouse);
}
