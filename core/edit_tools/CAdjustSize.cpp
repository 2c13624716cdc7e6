/*
 * Scales or moves one picture from points clicked in the view. The clicks drive m_nStep: a resize
 * goes through three points and then the size dialog, a move goes from its first point straight to
 * the last. The picture is remembered by ID from the first click and looked up again when the
 * change is made. Mouse moves keep the previous and current cursor points in m_workingPoints, from
 * which the reference lines are erased and drawn. The last click writes a changed copy through the
 * document and then resets the tool, in that order, because the reset clears the ID and the
 * factors.
 */
#include "core/edit_tools/CAdjustSize.h"

#include "core/dialogs/CAdjustSizeDlg.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <cmath>
#include <memory>

VRD_IMPLEMENT_DYNCREATE(CAdjustSize, CDataInsert)

namespace {

// Point slots: the first, second and last picked points.
constexpr int kFirst = 0;
constexpr int kSecond = 1;
constexpr int kLast = 2;

// The factor that turns a reference length into a real one; 1 when either
// is 0 within the tolerance.
double AdjustFactor(double real, double reference)
{
    // A zero on either side means no scaling of that axis, which also keeps the division away from
    // 0. A reference of 200 and a real length of 100 give 0.5; a real length of 0 gives 1.
    const CGeometry geometry;
    if (geometry.DiscrimSub(reference, 0.0) == 0.0 || geometry.DiscrimSub(real, 0.0) == 0.0) {
        return 1.0;
    }
    return real / reference;
}

}  // namespace

CAdjustSize::CAdjustSize() = default;

CAdjustSize::CAdjustSize(INSTTYPE type) : CDataInsert(type) {}

CAdjustSize::~CAdjustSize() = default;

void CAdjustSize::InitializeFunc(ToolView* view)
{
    CDataInsert::InitializeFunc(view);
    m_dRatioX = 1.0;
    m_dRatioY = 1.0;
    m_pictureId = 0;
}

// ID 0 stands for no picture picked yet. The map holds pointers, so PLookup gives the address of a
// stored pointer, which is followed only when the entry exists.
CVrdPicture* CAdjustSize::Picture(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc == nullptr || m_pictureId == 0) {
        return nullptr;
    }
    CVrdPicture* const* stored = doc->Pictures().Raw().PLookup(m_pictureId);
    return stored ? *stored : nullptr;
}

// ----- Clicks ---------------------------------------------------------------

void CAdjustSize::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc == nullptr) {
        return;
    }
    switch (m_nStep) {
    case kFirstPointStep: {
        // Without one selected picture the click is dropped and the tool stays at the first step.
        UINT id = 0;
        if (doc->SelectOnePicture(id) == nullptr) {
            return;
        }
        m_pictureId = id;
        m_workingPoints[kFirst] = point;
        c_bDatumOn = TRUE;
        if (ClassType() == kResize) {
            c_bRectangular = TRUE;
            // Both cursor slots start at the first point, so the first redraw finds a line of no
            // length to erase and skips it.
            m_workingPoints[kPreviousPoint] = point;
            m_workingPoints[kCurrentPoint] = point;
            m_bTracking = TRUE;
            m_nStep = kSecondPointStep;
        } else {
            // A move needs no second point, so the step jumps from 0 to 5.
            c_bOnGrid = TRUE;
            m_nStep = kLastPointStep;
        }
        return;
    }
    case kSecondPointStep:
        // A second point on the first would give a reference length of 0, so the click is ignored
        // and the step stays.
        if (point == m_workingPoints[kFirst]) {
            return;
        }
        c_ptDatum = m_workingPoints[kFirst];
        m_workingPoints[kSecond] = point;
        m_workingPoints[kCurrentPoint] = point;
        m_nStep = kLastPointStep;
        return;
    case kLastPointStep:
        if (point == m_workingPoints[kFirst] || point == m_workingPoints[kSecond]) {
            return;
        }
        m_workingPoints[kLast] = point;
        if (ClassType() == kResize) {
            // Cancelling the dialog skips only the resize; the tool is still reset below and the
            // picture stays as it was.
            if (SetAdjustRatio()) {
                ResizePicture(view);
            }
            c_bDatumOn = FALSE;
            c_bRectangular = FALSE;
        } else {
            CrossCursorOff();
            c_bDatumOn = FALSE;
            c_bOnGrid = FALSE;
            MovePicture(view, m_workingPoints[kFirst], m_workingPoints[kLast]);
        }
        // Must follow the change: ResizePicture and MovePicture find the picture through
        // m_pictureId, which this sets to 0.
        InitializeFunc(view);
        view->Invalidate();
        return;
    default: return;
    }
}

BOOL CAdjustSize::SetAdjustRatio()
{
    const CGeometry geometry;
    const CDPoint& first = m_workingPoints[kFirst];
    // The plain distance between the points is taken, whatever the direction of the line, so a
    // reference length is never negative.
    const double referX = first == m_workingPoints[kSecond] ? 0.0 : geometry.GetLineLength(first, m_workingPoints[kSecond]);
    const double referY = first == m_workingPoints[kLast] ? 0.0 : geometry.GetLineLength(first, m_workingPoints[kLast]);
    double realX = 0.0;
    double realY = 0.0;
    // Rejected input is kept in realX and realY, so the dialog opens again with what was typed.
    // The loop ends only with a cancel or with two valid lengths.
    for (;;) {
        CAdjustSizeDlg dialog;
        dialog.SetReferX(referX);
        dialog.SetReferY(referY);
        dialog.SetRealX(realX);
        dialog.SetRealY(realY);
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
        realX = dialog.GetRealX();
        realY = dialog.GetRealY();
        // A negative length would turn the picture over, which it cannot show.
        if (!(realX >= 0.0) || !(realY >= 0.0) || !std::isfinite(realX) || !std::isfinite(realY)) {
            // The test is written as a negated comparison so that NaN, which fails every
            // comparison, lands here as well.
            RangeWarning::Show(QStringLiteral("実寸法"), QStringLiteral("0.0 以上の"));
            continue;
        }
        break;
    }
    m_dRatioX = AdjustFactor(realX, referX);
    m_dRatioY = AdjustFactor(realY, referY);
    return TRUE;
}

BOOL CAdjustSize::ResizePicture(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    // The pointer is fetched fresh from the document and used only within this call.
    const CVrdPicture* stored = Picture(view);
    CDrawLayer layer;
    if (stored == nullptr || !doc->SearchLayerData(stored->LayerCode(), layer)) {
        return FALSE;
    }
    const UINT scale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    // The clicked point is brought to the coordinates the picture is stored in before it is set
    // against the picture's corner.
    const CDPoint base = PaperSizeToRealSize(scale, RealSizeToScaleSize(m_workingPoints[kFirst]));
    // The distance from the base to the corner is scaled along each axis. With the base at X 100,
    // the corner at 40 and a factor of 0.5, the new corner is 100 - 60 * 0.5 = 70.
    const CDPoint corner = stored->GetCircumRect().TopLeft();
    // The point under the first point stays where it is.
    const CDPoint plot(base.X() - (base.X() - corner.X()) * m_dRatioX, base.Y() - (base.Y() - corner.Y()) * m_dRatioY);
    // The change is made on a copy, and the stored picture is replaced only through
    // ChangeDrawData.
    CVrdPicture changed;
    changed.Copy(*stored);
    // The new factors multiply the magnification the picture already has, so resizes add up: 0.5
    // applied to a ratio of 2.0 gives 1.0.
    changed.SetImagePos(plot, m_dRatioX * stored->GetRatioX(), m_dRatioY * stored->GetRatioY(), 0.0);
    // The undo step is opened only once the picture and its layer are found, so a failed lookup
    // leaves no step without a change.
    doc->SetUndoList();
    return doc->ChangeDrawData(m_pictureId, changed);
}

BOOL CAdjustSize::MovePicture(ToolView* view, const CDPoint& from, const CDPoint& to)
{
    CVrdDoc* doc = view->GetDocument();
    const CVrdPicture* stored = Picture(view);
    CDrawLayer layer;
    if (stored == nullptr || !doc->SearchLayerData(stored->LayerCode(), layer)) {
        return FALSE;
    }
    const UINT scale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    // Both ends are converted in the same way and only their difference is used. From X 30 to 50,
    // a plot point at 10 goes to 30.
    const CDPoint start = PaperSizeToRealSize(scale, RealSizeToScaleSize(from));
    const CDPoint end = PaperSizeToRealSize(scale, RealSizeToScaleSize(to));
    const CDPoint plot(stored->GetPlotPoint().X() + end.X() - start.X(),
                       stored->GetPlotPoint().Y() + end.Y() - start.Y());
    CVrdPicture changed;
    changed.Copy(*stored);
    changed.SetImagePos(plot, 1.0, 1.0, 0.0);
    doc->SetUndoList();
    return doc->ChangeDrawData(m_pictureId, changed);
}

// ----- Reference lines --------------------------------------------------------

void CAdjustSize::DrawReferenceLine(ToolView* view, CDC* pDC, const CDPoint& to) const
{
    const CVrdDoc* doc = view->GetDocument();
    // A line of no length is never drawn, so its erasing never leaves a dot.
    if (doc == nullptr || to == m_workingPoints[kFirst]) {
        return;
    }
    CSlineDraw drawer;
    drawer.DrawSingleLine(view, pDC, CDSline(m_workingPoints[kFirst], to, doc->LayerCode(), 0, 1, 1, 0),
                          m_rubberBandColor);
}

// Relies on a line drawn a second time taking itself off the screen: erasing and drawing make the
// same call, and only the choice of end point differs.
void CAdjustSize::RubberBand(ToolView* view, CDC* pDC)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The move shows no lines.
    const bool shown = ClassType() == kResize && doc != nullptr && pDC != nullptr
                       && doc->SearchLayerData(doc->LayerCode(), layer)
                       && (m_nStep == kSecondPointStep || m_nStep == kLastPointStep);
    if (!shown) {
        // The cursor is followed even while nothing is drawn, so that a later redraw does not
        // start from an outdated point.
        if (m_rubberBandMode == kRubberBandRedraw) {
            m_workingPoints[kPreviousPoint] = m_workingPoints[kCurrentPoint];
        }
        return;
    }
    // Only the last step has a fixed line to the second point besides the one that follows the
    // cursor.
    const bool withSecond = m_nStep == kLastPointStep;
    switch (m_rubberBandMode) {
    case kRubberBandRedraw:
        // The old line goes first, from the point it was drawn to; only then may the previous
        // point be overwritten.
        DrawReferenceLine(view, pDC, m_workingPoints[kPreviousPoint]);
        DrawReferenceLine(view, pDC, m_workingPoints[kCurrentPoint]);
        m_workingPoints[kPreviousPoint] = m_workingPoints[kCurrentPoint];
        break;
    case kRubberBandErase:
        if (withSecond) {
            DrawReferenceLine(view, pDC, m_workingPoints[kSecond]);
        }
        DrawReferenceLine(view, pDC, m_workingPoints[kPreviousPoint]);
        break;
    case kRubberBandDraw:
        if (withSecond) {
            DrawReferenceLine(view, pDC, m_workingPoints[kSecond]);
        }
        DrawReferenceLine(view, pDC, m_workingPoints[kCurrentPoint]);
        break;
    default: break;
    }
}

void CAdjustSize::TrackTo(ToolView* view, const CDPoint& point)
{
    // In this class tracking is switched on by the first click of a resize, so a move passes
    // through here without drawing.
    if (!m_bTracking || view == nullptr) {
        return;
    }
    // Set before RubberBand, which draws to this point and then copies it to the previous one.
    m_workingPoints[kCurrentPoint] = point;
    std::unique_ptr<CDC> dc = view->GetClientDC();
    view->OnPrepareDC(dc.get());
    m_rubberBandMode = kRubberBandRedraw;
    RubberBand(view, dc.get());
}

void CAdjustSize::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    TrackTo(view, point);
}

void CAdjustSize::OnMouseWheel(ToolView* view, UINT, short, const CDPoint& point)
{
    TrackTo(view, point);
}

void CAdjustSize::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (m_nStep == kFirstPointStep) {
        return;
    }
    // A repaint needs the lines drawn once with nothing erased. The mode is borrowed for that and
    // given back, as it is shared with the mouse handlers.
    const int mode = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = mode;
}

// ----- Right button ------------------------------------------------------------

void CAdjustSize::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (view == nullptr) {
        return;
    }
    if (m_nStep == kFirstPointStep) {
        CrossCursorOff();
        c_bOnGrid = FALSE;
        return;
    }
    std::unique_ptr<CDC> dc = view->GetClientDC();
    view->OnPrepareDC(dc.get());
    // The lines come off while m_nStep still tells which ones are shown; the step itself changes
    // only when the button is released.
    m_rubberBandMode = kRubberBandErase;
    RubberBand(view, dc.get());
    if (m_nStep == kSecondPointStep) {
        m_bTracking = FALSE;
        c_bDatumOn = FALSE;
        c_bRectangular = FALSE;
    }
}

void CAdjustSize::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    if (view == nullptr) {
        return;
    }
    switch (m_nStep) {
    case kLastPointStep:
        // Back to the second point with the first kept; the repaint shows
        // the line to the cursor the erase took away.
        m_nStep = kSecondPointStep;
        view->Invalidate();
        return;
    case kSecondPointStep:
        // Gives up the first point too, and with it the picked picture.
        InitializeFunc(view);
        view->Invalidate();
        return;
    default: view->DefaultCommand(); return;
    }
}
