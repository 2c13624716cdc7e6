/*
 * Draws rectangles in two ways, from two opposite corners or from a size entered in a dialog, and
 * stores each as separate sides. The corner kind goes from the idle step to the second point and
 * back; the size kind goes from the dialog to the placement, then to the direction, and back to
 * the placement for the next copy. Nearly all the geometry passes through the one working polyline
 * m_drawCline, which every band call and every DrawRectangle overwrites. Code that stores a
 * rectangle must therefore rebuild it just before.
 */
#include "core/draw_tools/CRectanDraw.h"

#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <array>
#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CRectanDraw, CClineDraw)

namespace {

// A corner whose x or y lies this close to the first corner's gives a side
// the document refuses as empty.
constexpr double kTolerance = 0.0001;

const QString& CornerRectangleName()
{
    static const QString name = QStringLiteral("矩形：任意");
    return name;
}

const QString& SizeRectangleName()
{
    static const QString name = QStringLiteral("矩形：寸法");
    return name;
}

bool IsPositiveNumber(double value)
{
    // The finite test refuses infinity as well as NaN, since an infinite size would give corners
    // without usable coordinates.
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

const QString& CRectanDraw::ToolName() const
{
    return IsSizeType() ? SizeRectangleName() : CornerRectangleName();
}

// ----- Working polyline ---------------------------------------------------

void CRectanDraw::SetDrawRectanData(const CDPoint& a, const CDPoint& b)
{
    // Two opposite corners give a closed list of five points, the first repeated at the end. For
    // (1,2) and (5,4) it runs (1,2), (5,2), (5,4), (1,4), (1,2). The corners may come in any
    // order.
    CDPointArray points;
    points.Add(a);
    points.Add(CDPoint(b.X(), a.Y()));
    points.Add(b);
    points.Add(CDPoint(a.X(), b.Y()));
    points.Add(a);
    SetDrawRectanData(points);
}

void CRectanDraw::SetDrawRectanData(const CDPointArray& points)
{
    m_drawCline.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_drawCline.NormalizeCloseCline();
}

void CRectanDraw::SetDrawRectanData(const CDCline& polyline)
{
    m_drawCline.SetDCline(polyline);
    m_drawCline.NormalizeCloseCline();
}

void CRectanDraw::SetSpecifiedSizeRect(const CDPoint& point, double angle)
{
    const double w = m_sizeRect.CX();
    const double h = m_sizeRect.CY();
    const double x = point.X();
    const double y = point.Y();
    // Top-left, top-right, bottom-right, bottom-left of the unrotated
    // rectangle, by base position in numeric-keypad order.
    std::array<CDPoint, 4> corners;
    // The number says which spot of the rectangle lies on the point: 1 is the bottom left, 5 the
    // middle, 9 the top right. With width 4, height 2 and point (10,10), base 5 gives (8,11),
    // (12,11), (12,9), (8,9), while base 1 gives (10,12), (14,12), (14,10), (10,10).
    switch (m_nBasePosition) {
    case 1: corners = {CDPoint(x, y + h), CDPoint(x + w, y + h), CDPoint(x + w, y), CDPoint(x, y)}; break;
    case 2:
        corners = {CDPoint(x - w / 2, y + h), CDPoint(x + w / 2, y + h), CDPoint(x + w / 2, y), CDPoint(x - w / 2, y)};
        break;
    case 3: corners = {CDPoint(x - w, y + h), CDPoint(x, y + h), CDPoint(x, y), CDPoint(x - w, y)}; break;
    case 4:
        corners = {CDPoint(x, y + h / 2), CDPoint(x + w, y + h / 2), CDPoint(x + w, y - h / 2), CDPoint(x, y - h / 2)};
        break;
    case 5:
        corners = {CDPoint(x - w / 2, y + h / 2), CDPoint(x + w / 2, y + h / 2), CDPoint(x + w / 2, y - h / 2),
                   CDPoint(x - w / 2, y - h / 2)};
        break;
    case 6:
        corners = {CDPoint(x - w, y + h / 2), CDPoint(x, y + h / 2), CDPoint(x, y - h / 2), CDPoint(x - w, y - h / 2)};
        break;
    case 7: corners = {CDPoint(x, y), CDPoint(x + w, y), CDPoint(x + w, y - h), CDPoint(x, y - h)}; break;
    case 8:
        corners = {CDPoint(x - w / 2, y), CDPoint(x + w / 2, y), CDPoint(x + w / 2, y - h), CDPoint(x - w / 2, y - h)};
        break;
    case 9: corners = {CDPoint(x - w, y), CDPoint(x, y), CDPoint(x, y - h), CDPoint(x - w, y - h)}; break;
    // Any other number would leave four default points, so the base position has to stay within 1
    // to 9, as RunSizeDialog makes sure when it stores one.
    default: break;
    }
    CDPointArray points;
    for (const CDPoint& corner : corners) {
        points.Add(corner);
    }
    // The first corner is repeated to close the outline; without it the fourth side would be
    // missing.
    points.Add(corners[0]);
    m_drawCline.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    // Turning about the point itself keeps the chosen base position where the user placed it,
    // whatever the angle.
    m_drawCline.RotatePoint(point, angle);
    m_drawCline.NormalizeCloseCline();
}

// ----- Drawing for other tools --------------------------------------------

void CRectanDraw::DrawRectangle(ToolView* view, CDC* pDC, const CDCline& polyline, COLORREF color, int fill,
                                COLORREF fillColor)
{
    // This replaces the working polyline, so a rectangle being built in the same object is lost.
    // The other two overloads do the same.
    SetDrawRectanData(polyline);
    DrawWorkingPolyline(view, pDC, color, fill, fillColor);
}

void CRectanDraw::DrawRectangle(ToolView* view, CDC* pDC, const CDPointArray& points, COLORREF color, int fill,
                                COLORREF fillColor)
{
    SetDrawRectanData(points);
    DrawWorkingPolyline(view, pDC, color, fill, fillColor);
}

void CRectanDraw::DrawRectangle(ToolView* view, CDC* pDC, const CDPoint& a, const CDPoint& b, COLORREF color,
                                int fill, COLORREF fillColor)
{
    SetDrawRectanData(a, b);
    DrawWorkingPolyline(view, pDC, color, fill, fillColor);
}

void CRectanDraw::DrawWorkingPolyline(ToolView* view, CDC* pDC, COLORREF color, int fill, COLORREF fillColor)
{
    // Without a view, device context or document, or when the document lacks the polyline's layer,
    // nothing is drawn and the caller is not told.
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawCline.LayerCode(), layer)) {
        return;
    }
    // A negative scale becomes 0 before the cast, because converting it to unsigned would give a
    // huge number.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawCline.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawCline.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, fill, fillColor);
}

// ----- Band and prompts ---------------------------------------------------

void CRectanDraw::BandFigures(const CDPoint& bandPoint, CDCline& rectangle, CDSline& direction)
{
    // The figure depends on the current step as well as on the point. A handler must therefore
    // erase the band before it changes the step, or the erasure would build a different figure
    // from the one on the screen.
    if (!IsSizeType()) {
        SetDrawRectanData(Pick1(), bandPoint);
    } else if (CurrentStep() == Step::secondPoint) {
        const CGeometry geometry;
        SetSpecifiedSizeRect(Pick1(), geometry.GetLineAngle(Pick1(), bandPoint));
        // The direction line is set only while the size kind is being turned; in the other cases
        // the caller's line stays as it was and is not drawn.
        direction.SetDSline(Pick1(), bandPoint);
    } else {
        SetSpecifiedSizeRect(bandPoint, 0.0);
    }
    // The result is copied out because the next call builds its own rectangle in m_drawCline.
    rectangle = m_drawCline;
}

void CRectanDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // While the first band flag is set nothing of the band is on the screen, so there is nothing
    // to erase or repeat.
    if (IsFirstBand() || CurrentStep() == Step::idle) {
        return;
    }
    // Both figures are built at every call, so that each erasure draws
    // exactly what the drawing before it showed.
    CDCline previous;
    CDSline previousDirection;
    BandFigures(BandPrevious(), previous, previousDirection);
    CDCline current;
    CDSline currentDirection;
    BandFigures(BandCurrent(), current, currentDirection);
    const bool withDirection = IsSizeType() && CurrentStep() == Step::secondPoint;
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        if (withDirection) {
            DrawShownBandFigures(view, pDC, {&previousDirection, &currentDirection, &previous, &current});
        } else {
            DrawShownBandFigures(view, pDC, {&previous, &current});
        }
        // The rectangle just drawn is the one the next redraw or erase has to remove.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        if (withDirection) {
            // Erasing goes by the previous point, not the current one: a click that OnLButtonDown
            // ignores still moves BandCurrent without redrawing the band.
            DrawShownBandFigures(view, pDC, {&previousDirection, &previous});
        } else {
            DrawShownBandFigures(view, pDC, {&previous});
        }
        break;
    case kRubberBandDraw:
        if (withDirection) {
            DrawShownBandFigures(view, pDC, {&currentDirection, &current});
        } else {
            DrawShownBandFigures(view, pDC, {&current});
        }
        break;
    default:
        break;
    }
}

void CRectanDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, IsSizeType() ? CoreStrings::kPromptLength : CoreStrings::kPromptStartPoint, ToolName());
}

// ----- Storing ------------------------------------------------------------

void CRectanDraw::StoreRectangle(ToolView* view)
{
    // Stores whatever m_drawCline holds and leaves the step and the band alone, since the two
    // kinds go on differently afterwards. Without a document the sides are dropped.
    CDSlineArray sides;
    m_drawCline.ElementSlines(sides);
    ElementBatch batch;
    for (qsizetype i = 0; i < sides.GetSize(); ++i) {
        batch.Add(sides[i], ElementBatch::Arrows::Fixed(kNoArrowCode));
    }
    if (CVrdDoc* doc = view->GetDocument()) {
        batch.StoreInto(*doc);
    }
}

// ----- Size dialog --------------------------------------------------------

BOOL CRectanDraw::RunSizeDialog()
{
    CSizeRectDL dialog;
    dialog.SetRectDlgTitle(SizeRectangleName());
    dialog.SetRectSizeX(m_sizeRect.CX());
    dialog.SetRectSizeY(m_sizeRect.CY());
    dialog.SetBasePosition(m_nBasePosition);
    // DoModal answers only OK or Cancel (Cancel when nobody presents the
    // dialog), so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double width = dialog.RectSizeX();
        const double height = dialog.RectSizeY();
        // NaN passes a plain "<= 0" test; it must not become a size.
        if (!IsPositiveNumber(width) || !IsPositiveNumber(height)) {
            RangeWarning::Show(QStringLiteral("サイズ"), QStringLiteral("0.0 より大きな"));
            // The fields go back to the last accepted size, and the members stay unchanged until
            // both values are valid.
            dialog.SetRectSizeX(m_sizeRect.CX());
            dialog.SetRectSizeY(m_sizeRect.CY());
            continue;
        }
        m_sizeRect.SetDSize(width, height);
        const unsigned base = dialog.BasePosition();
        // A base position outside 1 to 9 falls back to 1, the bottom left corner, so
        // SetSpecifiedSizeRect finds a case for it.
        m_nBasePosition = base >= 1 && base <= 9 ? base : 1;
        return TRUE;
    }
    return FALSE;
}

void CRectanDraw::ReadyToPlace(ToolView* view)
{
    InitializeDrawCode(view);
    m_drawCline.SetDClineEmpty();
    m_drawCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    SetDrawStep(static_cast<DRAWSTEP>(Step::placement));
    SetRubberBandOn(TRUE);
    // No pointer position is known yet, so the band waits for the first mouse move, which draws it
    // without erasing anything.
    SetFirstBand(TRUE);
    ShowPrompt(view, CoreStrings::kPromptPlacePosition, ToolName());
}

// ----- Events -------------------------------------------------------------

void CRectanDraw::StartDialog(ToolView* view)
{
    // The corner kind has no dialog; it stays in the idle step and waits for its first click.
    if (!IsSizeType()) {
        return;
    }
    if (RunSizeDialog()) {
        ReadyToPlace(view);
        return;
    }
    // Cancel ends the tool: its state is reset first, then the view goes back to its default
    // command.
    InitializeFunc(view);
    view->DefaultCommand();
}

void CRectanDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CRectanDraw::OnKeyDown(ToolView*, UINT, UINT, UINT) {}

void CRectanDraw::OnLButtonDblClk(ToolView*, UINT, const CDPoint&) {}

void CRectanDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The size kind leaves the idle step only through the dialog, so a click here has no size
        // to place.
        if (IsSizeType()) {
            return;
        }
        InitializeDrawCode(view);
        m_drawCline.SetDClineEmpty();
        m_drawCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        SetRubberBandOn(TRUE);
        SetFirstBand(FALSE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        break;
    case Step::placement:
        // The unrotated band gives way to the turning one, drawn from the
        // placement point.
        if (!IsFirstBand()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        Pick1() = point;
        BandCurrent() = point;
        BandPrevious() = point;
        // Cleared before the draw below, because RubberBand returns at once while the flag is set.
        SetFirstBand(FALSE);
        DrawBandOnClient(view, kRubberBandDraw);
        ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
        break;
    case Step::secondPoint:
        BandCurrent() = point;
        if (!IsSizeType()) {
            // A corner on (or within the tolerance of) the vertical or
            // horizontal through the first gives empty sides.
            if (std::fabs(point.X() - Pick1().X()) < kTolerance || std::fabs(point.Y() - Pick1().Y()) < kTolerance) {
                return;
            }
            // Built again from the click, because the last band call left m_drawCline at an
            // earlier pointer position.
            SetDrawRectanData(Pick1(), point);
            StoreRectangle(view);
            InitializeFunc(view);
            ShowFirstPrompt(view);
            view->Invalidate();
            return;
        }
        // The second point only gives a direction, and a point on the first gives none, so the
        // click is ignored.
        if (point == Pick1()) {
            return;
        }
        SetSpecifiedSizeRect(Pick1(), CGeometry().GetLineAngle(Pick1(), point));
        StoreRectangle(view);
        m_drawCline.SetDClineEmpty();
        m_drawCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        // The size and base position are kept, so the same rectangle can be placed again without
        // the dialog.
        SetDrawStep(static_cast<DRAWSTEP>(Step::placement));
        // The repaint clears the old band, so the next mouse move has to draw a fresh one instead
        // of erasing something no longer there.
        SetFirstBand(TRUE);
        ShowPrompt(view, CoreStrings::kPromptPlacePosition, ToolName());
        view->Invalidate();
        ChangeStateDatumPoint(FALSE);
        break;
    }
}

void CRectanDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    // The band is also off between the press and the release of a right click in the corner kind;
    // a move in that time must not draw the erased rectangle again.
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    if (IsFirstBand()) {
        // Nothing of the band is on the screen yet: draw it here first.
        SetFirstBand(FALSE);
        DrawBandOnClient(view, kRubberBandDraw);
        BandPrevious() = point;
        return;
    }
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CRectanDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // Turning the wheel counts as a mouse move, so the band is brought to the pointer position
    // that comes with it.
    OnMouseMove(view, flags, point);
}

void CRectanDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::placement:
        if (!IsFirstBand()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // With the flag set RubberBand draws nothing, so no band can reappear while the dialog is
        // open.
        SetFirstBand(TRUE);
        ShowPrompt(view, CoreStrings::kPromptLength, ToolName());
        // OK starts the placement again with the new size, and Cancel ends the tool.
        StartDialog(view);
        break;
    case Step::secondPoint:
        if (!IsSizeType()) {
            // A band already erased by an earlier press is not drawn back.
            if (IsRubberBandOn()) {
                DrawBandOnClient(view, kRubberBandErase);
            }
            // The step stays at the second point until the button is released. OnRButtonUp relies
            // on that to abandon the rectangle instead of ending the tool.
            SetRubberBandOn(FALSE);
            ShowFirstPrompt(view);
            return;
        }
        // Erased while the step is still the second point, so that the turned rectangle and its
        // direction line are both removed.
        DrawBandOnClient(view, kRubberBandErase);
        SetDrawStep(static_cast<DRAWSTEP>(Step::placement));
        // Both band points move to the pointer before the draw, so the unrotated rectangle appears
        // there and the next move erases it at the same place.
        BandCurrent() = point;
        BandPrevious() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        ShowPrompt(view, CoreStrings::kPromptPlacePosition, ToolName());
        ChangeStateDatumPoint(FALSE);
        break;
    }
}

void CRectanDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    // The size kind has done its work on the press. After a cancelled dialog the release must not
    // go on to end the command a second time.
    if (IsSizeType()) {
        return;
    }
    switch (CurrentStep()) {
    case Step::secondPoint:
        // The first right click of the corner kind gives up the started rectangle, and one in the
        // idle step ends the tool.
        InitializeFunc(view);
        view->Invalidate();
        break;
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::placement:
        break;
    }
}
