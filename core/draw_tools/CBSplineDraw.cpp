/*
 * Draws a smooth curve through or near clicked points by turning them into cubic Bezier segments.
 * Two parallel states grow together: m_ctrlPoints keeps the raw clicks and m_drawSpline the
 * segments already fixed, which lag behind because a segment depends on the point after it. The
 * conversion yields the next two segments; a click keeps the first, finishing keeps the second,
 * and the preview shows both. Any step that adds or takes back a click has to keep the two lists
 * matched, and a shown picture has to be drawn again before the points it was built from change.
 */
#include "core/draw_tools/CBSplineDraw.h"

#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "platform/CDC.h"

VRD_IMPLEMENT_DYNCREATE(CBSplineDraw, CSplineDraw)

namespace {

constexpr DRAWTYPE kCatmullRomType = 26;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kOneSixth = 0.16666666666666666;
constexpr double kHalf = 0.5;
// Two cubic segments of three points each: two handles and an end point. The start point is left
// out because the spline already ends there.
constexpr qsizetype kBezierPoints = 6;

}  // namespace

BOOL CBSplineDraw::IsEmptyDrawData() const
{
    // Data counts as present only with at least four clicked points and a spline that is not
    // empty.
    return m_ctrlPoints.GetSize() > 3 && !m_drawSpline.IsSplineEmpty() ? FALSE : TRUE;
}

const QString& CBSplineDraw::ToolName() const
{
    static const QString bSpline = QStringLiteral("B-スプライン");
    static const QString cSpline = QStringLiteral("C-スプライン");
    return ClassType() == kCatmullRomType ? cSpline : bSpline;
}

void CBSplineDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    ShowPrompt(view, step == Step::idle ? CoreStrings::kPromptStartPoint : CoreStrings::kPromptMiddlePointOrFinish,
               ToolName());
}

void CBSplineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// ----- Conversions --------------------------------------------------------

CDPoint CBSplineDraw::CalcProportionPoint(const CDPoint& a, const CDPoint& b, double t)
{
    return CDPoint((b.X() - a.X()) * t + a.X(), (b.Y() - a.Y()) * t + a.Y());
}

void CBSplineDraw::CalcBezierPointsFromBSpline(const CDPoint& next, CDPointArray& out) const
{
    const qsizetype count = m_ctrlPoints.GetSize();
    if (count < 2) {
        return;
    }
    // The last two clicked points and next form two legs of the control polygon, each cut into
    // thirds. The curve joins halfway between the cuts on either side of the corner, which keeps
    // its direction continuous there. For (0, 0), (6, 0) and next (6, 6), the cuts around the
    // corner are (4, 0) and (6, 2), so the joint is (5, 1); the second segment then ends on next
    // itself.
    const CDPoint& last = m_ctrlPoints[count - 1];
    const CDPoint& before = m_ctrlPoints[count - 2];
    const CDPoint b1 = CalcProportionPoint(before, last, kOneThird);
    const CDPoint b2 = CalcProportionPoint(before, last, kTwoThirds);
    const CDPoint c1 = CalcProportionPoint(last, next, kOneThird);
    const CDPoint joint = CalcProportionPoint(b2, c1, kHalf);
    const CDPoint c2 = CalcProportionPoint(last, next, kTwoThirds);
    out.Add(b1);
    out.Add(b2);
    out.Add(joint);
    out.Add(c1);
    out.Add(c2);
    out.Add(next);
}

void CBSplineDraw::CalcBezierPointsFromCatmullRom(const CDPoint& next, CDPointArray& out) const
{
    const qsizetype count = m_ctrlPoints.GetSize();
    if (count < 2) {
        return;
    }
    const CDPoint& r = m_ctrlPoints[count - 1];
    const CDPoint& p = m_ctrlPoints[count - 2];
    const CDPoint& q = next;
    // Each coordinate in the order written, every partial result a double.
    CDPoint a;
    // With two clicks there is no point before p to give a direction at the start, so the first
    // handle is worked out from p, r and q alone. The weights 2/3, 1/2 and -1/6 add up to 1, so
    // moving all points moves the handle equally.
    if (count == 2) {
        double x = r.X() * kTwoThirds;
        x = x + p.X() * kHalf;
        x = x - q.X() * kOneSixth;
        double y = r.Y() * kTwoThirds;
        y = y + p.Y() * kHalf;
        y = y - q.Y() * kOneSixth;
        a.SetDPoint(x, y);
    } else {
        // The handle leaves p along the line from its neighbour o to its neighbour r, at a sixth
        // of that distance.
        const CDPoint& o = m_ctrlPoints[count - 3];
        double x = p.X() - o.X() * kOneSixth;
        x = x + r.X() * kOneSixth;
        double y = p.Y() - o.Y() * kOneSixth;
        y = y + r.Y() * kOneSixth;
        a.SetDPoint(x, y);
    }
    // Handles b and c lie on opposite sides of r, each a sixth of the distance from p to q away,
    // so the two segments meet at r without a kink. For p = (0, 0), r = (6, 0) and q = (12, 0)
    // they are (4, 0) and (8, 0).
    double x = p.X() * kOneSixth;
    x = x + r.X();
    x = x - q.X() * kOneSixth;
    double y = p.Y() * kOneSixth;
    y = y + r.Y();
    y = y - q.Y() * kOneSixth;
    const CDPoint b(x, y);
    x = r.X() - p.X() * kOneSixth;
    x = x + q.X() * kOneSixth;
    y = r.Y() - p.Y() * kOneSixth;
    y = y + q.Y() * kOneSixth;
    const CDPoint c(x, y);
    // The end at q has no following point yet, so this handle mirrors the weights used for the
    // start of the curve. In the same example it is (10, 0): 4 from r plus 6 from q.
    x = r.X() * kTwoThirds;
    x = x - p.X() * kOneSixth;
    x = x + q.X() * kHalf;
    y = r.Y() * kTwoThirds;
    y = y - p.Y() * kOneSixth;
    y = y + q.Y() * kHalf;
    const CDPoint e(x, y);
    out.Add(a);
    out.Add(b);
    out.Add(r);
    out.Add(c);
    out.Add(e);
    out.Add(q);
}

void CBSplineDraw::CalcBezierPoints(const CDPoint& next, CDPointArray& out) const
{
    // Type 26 takes the Catmull-Rom way; every other type is treated as a B-spline.
    if (c_drType == kCatmullRomType) {
        CalcBezierPointsFromCatmullRom(next, out);
    } else {
        CalcBezierPointsFromBSpline(next, out);
    }
}

void CBSplineDraw::ExtractBezierPointsFromBSpline(CDPointArray& points)
{
    if (points.GetSize() == kBezierPoints) {
        // The first segment is final once its following point is clicked. The second one still
        // depends on the click to come, so it is dropped here and worked out again by the next
        // conversion.
        points.RemoveAt(3, 3);
    }
}

void CBSplineDraw::FinallyBezierPointsFromBSpline(CDPointArray& points)
{
    if (points.GetSize() == kBezierPoints) {
        // The clicks have already fixed the first segment, so adding it again would repeat a piece
        // of the curve; only the piece running to the last point is wanted.
        points.RemoveAt(0, 3);
    }
}

BOOL CBSplineDraw::CancelCtrlPoints(CDPoint& last)
{
    if (m_ctrlPoints.IsEmpty()) {
        return FALSE;
    }
    m_ctrlPoints.RemoveAt(m_ctrlPoints.GetSize() - 1);
    // Removing the only point also answers FALSE, and last is then left unset.
    if (m_ctrlPoints.IsEmpty()) {
        return FALSE;
    }
    last = m_ctrlPoints[m_ctrlPoints.GetSize() - 1];
    if (IsShowCrossCursor()) {
        SetDatumPoint(last);
    }
    return TRUE;
}

// ----- Picture ------------------------------------------------------------

void CBSplineDraw::DrawPicture(ToolView* view, CDC* pDC, const CDPoint& point, BOOL withNext)
{
    CDPointArray corners(m_ctrlPoints);
    corners.Add(point);
    CDCline polygon;
    polygon.SetDCline(corners);
    DrawToolFigures(view, pDC, 1, 1, FALSE, {&polygon});
    // The two preview segments go into a copy, so following the pointer never adds anything to the
    // working spline.
    CDSpline curve(m_drawSpline);
    if (withNext) {
        CDPointArray next;
        CalcBezierPoints(point, next);
        curve.AddElement(next);
    }
    DrawToolFigures(view, pDC, PenTypeCode(), PenWidthCode(), FALSE, {&curve});
}

void CBSplineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        // Drawing the picture at its old position again takes it off the screen, so BandPrevious
        // must always hold the position last drawn.
        DrawPicture(view, pDC, BandPrevious(), TRUE);
        DrawPicture(view, pDC, BandCurrent(), TRUE);
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandDraw:
        DrawPicture(view, pDC, BandCurrent(), TRUE);
        break;
    case kRubberBandErase: {
        // The picture is built from the clicked points, so it has to be drawn before the last one
        // is dropped; afterwards it would no longer match what is on the screen.
        DrawPicture(view, pDC, BandPrevious(), TRUE);
        CDPoint last;
        CancelCtrlPoints(last);
        break;
    }
    case kRubberBandShortened:
        DrawPicture(view, pDC, BandCurrent(), FALSE);
        break;
    default:
        break;
    }
}

void CBSplineDraw::DrawOnClient(ToolView* view, int mode)
{
    DrawBandOnClient(view, mode);
}

void CBSplineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

// ----- Events -------------------------------------------------------------

void CBSplineDraw::InitializeFunc(ToolView* view)
{
    CSplineDraw::InitializeFunc(view);
    m_ctrlPoints.RemoveAll();
    m_bPressAdded = FALSE;
}

void CBSplineDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Cleared before the early return below. When the first press of a double click falls on the
    // last point and is ignored, the double click then finds nothing to take back.
    m_bPressAdded = FALSE;
    // A click on the last clicked point would make a segment that the
    // spline refuses while the point joined the list: ignored.
    if (!m_ctrlPoints.IsEmpty() && point == m_ctrlPoints[m_ctrlPoints.GetSize() - 1]) {
        return;
    }
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        m_drawSpline.SetDSplineEmpty();
        m_drawSpline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::second));
        SetRubberBandOn(TRUE);
        BandPrevious() = point;
        BandCurrent() = point;
        m_drawSpline.AddStartPoint(point);
        m_ctrlPoints.RemoveAll();
        m_ctrlPoints.Add(point);
        ShowStepPrompt(view, Step::second);
        break;
    case Step::second:
    case Step::points: {
        // The picture shown goes, the curve grows, and the picture of the
        // new state is drawn for the clicked point.
        const std::unique_ptr<CDC> dc = view->GetClientDC();
        if (dc) {
            view->OnPrepareDC(dc.get());
        }
        DrawPicture(view, dc.get(), BandPrevious(), TRUE);
        // The second click only sets the first leg; a segment can be fixed from the third click
        // on, when a following point is known.
        if (CurrentStep() == Step::points) {
            CDPointArray bezier;
            CalcBezierPoints(point, bezier);
            ExtractBezierPointsFromBSpline(bezier);
            m_drawSpline.AddElement(bezier);
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::points));
        // Added after the conversion, which takes the new point as next and expects the list to
        // end at the point before it.
        m_ctrlPoints.Add(point);
        m_bPressAdded = TRUE;
        BandPrevious() = point;
        BandCurrent() = point;
        DrawPicture(view, dc.get(), point, TRUE);
        break;
    }
    }
}

void CBSplineDraw::OnLButtonUp(ToolView*, UINT, const CDPoint&) {}

void CBSplineDraw::FinishCurve(ToolView* view)
{
    // The last click becomes the end point, so it is taken off the list and passed as next. The
    // list must not be empty on entry; both callers check this.
    const CDPoint last = m_ctrlPoints[m_ctrlPoints.GetSize() - 1];
    m_ctrlPoints.RemoveAt(m_ctrlPoints.GetSize() - 1);
    CDPointArray bezier;
    CalcBezierPoints(last, bezier);
    FinallyBezierPointsFromBSpline(bezier);
    m_drawSpline.AddElement(bezier);
    // Nothing stored (a curve without a segment) takes no undo step.
    StoreSpline(view);
}

void CBSplineDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // The repeat flag keeps a held Space key from finishing more than once.
    if (key != kKeySpace || (flags & kKeyRepeatFlag) != 0) {
        return;
    }
    if (m_drawSpline.IsSplineEmpty() || CurrentStep() != Step::points || m_ctrlPoints.IsEmpty()) {
        return;
    }
    FinishCurve(view);
}

void CBSplineDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    if (m_drawSpline.IsSplineEmpty() || CurrentStep() != Step::points) {
        return;
    }
    // The first click of the double click added a point and a segment;
    // the curve ends at the point clicked before it.
    if (m_bPressAdded) {
        m_drawSpline.DelElement();
        CDPoint last;
        CancelCtrlPoints(last);
    }
    if (m_ctrlPoints.IsEmpty()) {
        return;
    }
    FinishCurve(view);
}

void CBSplineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawOnClient(view, kRubberBandRedraw);
}

void CBSplineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CBSplineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() != Step::points) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        return;
    }
    DrawOnClient(view, kRubberBandErase);
    if (m_drawSpline.GetNumber() == 1) {
        m_drawSpline.DelStartPoint();
    } else if (m_drawSpline.GetNumber() >= 4) {
        // The spline holds one start point plus three points per segment, so four or more means at
        // least one segment. Removing one matches the click dropped by the erase above: three
        // clicks give 1 + 3 = 4 points, and taking back the third leaves 1.
        m_drawSpline.DelElement();
    }
    BandCurrent() = point;
    // The repaint below draws the picture of the new state for the point.
    BandPrevious() = point;
    DrawOnClient(view, kRubberBandShortened);
    view->Invalidate();
    if (m_drawSpline.GetNumber() > 0) {
        ShowStepPrompt(view, Step::second);
    } else {
        SetRubberBandOn(FALSE);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
    }
}
