/*
 * Lets the user set up a text, place it with one click and turn it with a second, and draws texts
 * for other tools through the same working text. StartDialog fills m_drawChar and enters the
 * placing step; the first left click fixes the pivot, and the second rebuilds, measures and stores
 * the text and goes back to placing. Mouse moves end in RubberBand, which inverts outlines on the
 * screen, so an outline has to be drawn a second time to vanish. DrawChar overwrites m_drawChar,
 * so calling it changes the text that would be placed next.
 */
#include "core/draw_tools/CJCharDraw.h"

#include "core/dialogs/CJCharDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawObj.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CJCharDraw, CDataDraw)

namespace {

const QString& TextToolName()
{
    static const QString name = QStringLiteral("文字入力");
    return name;
}

// Character set of the texts the raw values make.
constexpr UINT kTextCharset = 128;

}  // namespace

// ----- Working text -------------------------------------------------------

void CJCharDraw::SetDrawCharData(const CJChar& text)
{
    m_drawChar.SetChar(text);
}

// The copy comes first because it brings the position, angle and layer of the source, which the
// three calls after it replace. Callers in this class that turn the working text pass a temporary
// copy of it, so source and target are never the same object.
void CJCharDraw::SetDrawCharData(const CJChar& text, const CDPoint& place, const CDPoint& direction)
{
    m_drawChar.SetChar(text);
    m_drawChar.ChangeTextPoint(place);
    m_drawChar.ChangeRotAngle(CGeometry().GetLineAngle(place, direction));
    m_drawChar.ChangeLayerCode(LayerCode());
}

void CJCharDraw::SetDrawCharData(const QString& text, const CPoint& point, LONG height, LONG width, LONG space,
                                 LONG angle, LONG slant, UINT basePt, UINT direct, BOOL weight, BOOL italic,
                                 BOOL underline, UINT layerScale)
{
    // Logical sizes shrink by layer scale times window scale: with a product of 1000, a height of
    // 2500 becomes 2.5. A product of 0 gives sizes of 0 instead of a division by zero. The
    // position does not use this divisor but goes through ScaleSizeToRealSize.
    const double divisor = static_cast<double>(layerScale) * c_nWndScale;
    const auto size = [divisor](LONG value) { return divisor != 0.0 ? value / divisor : 0.0; };
    // Angle and slant arrive in tenths, so 450 is stored as 45.0 degrees.
    m_drawChar.SetChar(text, ScaleSizeToRealSize(point), size(height), size(width), size(space), 0.0,
                       angle / 10.0, slant / 10.0, basePt, direct, weight, italic, underline, LayerCode(),
                       ColorCode(), FontCode(), FALSE, kTextCharset, FALSE);
}

BOOL CJCharDraw::IsEmptyDrawData() const
{
    return m_drawChar.IsCharEmpty();
}

// On FALSE the scale is left as the caller set it. A null view counts as a missing document.
BOOL CJCharDraw::TextLayerScale(ToolView* view, UINT layerCode, UINT& scale) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!doc || !doc->SearchLayerData(layerCode, layer)) {
        return FALSE;
    }
    scale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    return TRUE;
}

void CJCharDraw::SetDrawCharRect(ToolView* view, CDC* pDC)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The scale comes from the layer the text itself carries, so that code must be set before
    // measuring. On this early return and the next one the text keeps the outline it had.
    if (!pDC || !doc || !doc->SearchLayerData(m_drawChar.LayerCode(), layer)) {
        return;
    }
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    CDrawObj fonts(static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0), layerScale);
    if (!fonts.CreateDrawFont(pDC, m_drawChar, FALSE, 0)) {
        return;
    }
    // Font and letter spacing both change the extent of the characters, so they have to be on the
    // context before CharRectPoints measures.
    pDC->SetTextCharacterExtra(RealSizeToPaperSize(layerScale, m_drawChar.Space()));
    const CPoint origin = RealSizeToScaleSize(m_drawChar.PtText());
    // Rounds to the nearest tenth of a degree with floor, which also works below zero: 12.36 gives
    // 124, and -0.06 gives -1, where a plain cast would give 0.
    const LONG tenths = static_cast<LONG>(std::floor(m_drawChar.RotAngle() * 10.0 + 0.5));
    CPointArray corners;
    m_drawChar.CharRectPoints(pDC, origin, tenths, corners);
    CDPointArray outline;
    // The corners are measured in logical units, while the element keeps its outline in drawing
    // units, so each one is converted back.
    for (qsizetype i = 0; i < corners.GetSize(); ++i) {
        outline.Add(ScaleSizeToRealSize(corners[i]));
    }
    m_drawChar.SetCircumRectPoints(outline);
}

// ----- Drawing for other tools --------------------------------------------

void CJCharDraw::DrawChar(ToolView* view, CDC* pDC, const CJChar& text, COLORREF textColor, BOOL characters,
                          COLORREF frameColor)
{
    SetDrawCharData(text);
    DrawWorkingText(view, pDC, textColor, characters, frameColor);
}

void CJCharDraw::DrawChar(ToolView* view, CDC* pDC, const QString& text, const CPoint& point, LONG height,
                          LONG width, LONG space, LONG angle, LONG slant, UINT basePt, UINT direct, BOOL weight,
                          BOOL italic, BOOL underline, COLORREF textColor, BOOL characters, COLORREF frameColor)
{
    UINT layerScale = 0;
    // Without the layer the call ends here, before the working text is replaced.
    if (!TextLayerScale(view, m_drawChar.LayerCode(), layerScale)) {
        return;
    }
    SetDrawCharData(text, point, height, width, space, angle, slant, basePt, direct, weight, italic, underline,
                    layerScale);
    DrawWorkingText(view, pDC, textColor, characters, frameColor);
}

void CJCharDraw::DrawWorkingText(ToolView* view, CDC* pDC, COLORREF textColor, BOOL characters,
                                 COLORREF frameColor)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(m_drawChar.LayerCode(), layer)) {
        return;
    }
    // A negative window scale would turn into a huge number in the unsigned type, so it is passed
    // on as 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawChar.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawChar.DrawShape(pDC, windowScale, layerScale, layerScale, 0, textColor, characters ? 0 : 1, frameColor);
}

// ----- Band and prompts ---------------------------------------------------

void CJCharDraw::RubberBand(ToolView* view, CDC* pDC)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (m_drawChar.IsCharEmpty() || !doc || !doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    const bool turning = CurrentStep() == Step::direction;
    // Both copies are taken before any turning or moving, so the old and the new outline can be
    // drawn in one pass.
    CJChar previous(m_drawChar);
    CJChar current(m_drawChar);
    CDSline previousLine;
    CDSline currentLine;
    if (turning) {
        // Each copy turned towards its point; the working text ends turned
        // towards the latest one.
        SetDrawCharData(CJChar(m_drawChar), Pick1(), BandPrevious());
        previous.SetChar(m_drawChar);
        SetDrawCharData(CJChar(m_drawChar), Pick1(), BandCurrent());
        current.SetChar(m_drawChar);
        previousLine.SetDSline(Pick1(), BandPrevious(), 1, 1, 1, 1, FALSE);
        previousLine.NormalizeSline();
        currentLine.SetDSline(Pick1(), BandCurrent(), 1, 1, 1, 1, FALSE);
        currentLine.NormalizeSline();
    } else {
        // While placing, only the copies move; the working text keeps its own position until a
        // click.
        previous.ChangeTextPoint(BandPrevious());
        current.ChangeTextPoint(BandCurrent());
    }
    const int mode = RubberBandMode();
    // Mode 6 ends here with the working text already turned, which the final click relies on. A
    // redraw without a context still advances the previous point, so the next redraw starts from
    // the latest position.
    if (!pDC || mode == kRubberBandMode6) {
        if (mode == kRubberBandRedraw) {
            BandPrevious() = BandCurrent();
        }
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, 1, 1, FALSE, m_rubberBandColor);
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // With this raster operation, drawing the same shape twice restores the pixels. Showing and
    // erasing are therefore the same drawing, and it must repeat the same point, angle and scale
    // exactly.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    const auto drawText = [&](CJChar& text) {
        text.InitializeDrawElements(windowScale, layerScale, layer);
        text.DrawShape(pDC, windowScale, layerScale, layerScale, 0, 0, 1, m_rubberBandColor);
    };
    const auto drawLine = [&](CDSline& line) {
        // The guide line from the pivot to the pointer exists only in the direction step; while
        // placing, both lines are still empty.
        if (turning) {
            line.InitializeDrawElements(windowScale, layerScale, layer);
            line.DrawShape(pDC, windowScale, layerScale, layerScale, 0, m_rubberBandColor, 0, 0);
        }
    };
    switch (mode) {
    case kRubberBandRedraw:
        // The previous outline is on the screen already, so this second drawing removes it before
        // the current one appears.
        drawText(previous);
        drawText(current);
        drawLine(previousLine);
        drawLine(currentLine);
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        drawText(previous);
        drawLine(previousLine);
        break;
    case kRubberBandDraw:
        drawText(current);
        drawLine(currentLine);
        break;
    default:
        break;
    }
    // The pen and raster operation of the caller go back in, so later drawing on this context is
    // not inverted.
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

void CJCharDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, CoreStrings::kPromptPlacePosition, TextToolName());
}

// ----- Events -------------------------------------------------------------

void CJCharDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    CancelSelectedData(view);
}

void CJCharDraw::StartDialog(ToolView* view)
{
    CJCharDlg dialog;
    // The dialog opens with the tool's current layer, not the one left from the last text.
    m_drawChar.ChangeLayerCode(LayerCode());
    dialog.SetCharDlg(m_drawChar);
    if (dialog.DoModal() != IDOK) {
        // Cancel resets the tool and hands over to the view's default command; the string and
        // style of the working text stay as they were.
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    m_drawChar.SetChar(dialog.GetCharDlg());
    // The dialog may have added a font to the global table.
    if (CVrdDoc* doc = view->GetDocument()) {
        doc->UpdateFontsTableGlobalToDoc();
    }
    SetDrawStep(static_cast<DRAWSTEP>(Step::placing));
    // No outline is on the screen yet; the flag tells OnMouseMove to show one before it starts
    // moving it.
    SetFirstBand(TRUE);
    SetRubberBandOn(TRUE);
    ShowFirstPrompt(view);
}

void CJCharDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // While the first band is pending nothing has been drawn. Drawing here would upset the pairing
    // of draws, and the first move would leave an outline behind.
    if (CurrentStep() == Step::idle || RubberBandMode() == kRubberBandMode6 || IsFirstBand()) {
        return;
    }
    RedrawBand(view, pDC);
}

void CJCharDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        break;
    case Step::placing:
        ChangeStateDatumPoint(TRUE);
        // The pivot and both band points coincide, so the turning step begins with angle 0 and a
        // guide line of no length.
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        SetDrawStep(static_cast<DRAWSTEP>(Step::direction));
        ShowPrompt(view, CoreStrings::kPromptDirection, TextToolName());
        break;
    case Step::direction: {
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandMode6);
        // Runs before the text is rebuilt, because SetDrawCharData takes the layer from
        // LayerCode().
        InitializeDrawCode(view);
        SetDrawCharData(CJChar(m_drawChar), Pick1(), BandCurrent());
        // The view prepares the context first, so that measuring uses its mapping. If there is no
        // context, the text is stored with the outline it already had.
        if (const std::unique_ptr<CDC> dc = view->GetClientDC()) {
            view->OnPrepareDC(dc.get());
            SetDrawCharRect(view, dc.get());
        }
        ElementBatch batch;
        batch.Add(m_drawChar);
        StoreElements(view, batch);
        // Takes back the turn only after storing, so the next copy is placed unturned.
        m_drawChar.ChangeRotAngle(0.0);
        SetDrawStep(static_cast<DRAWSTEP>(Step::placing));
        SetFirstBand(TRUE);
        break;
    }
    }
}

void CJCharDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    if (IsFirstBand()) {
        SetFirstBand(FALSE);
        SetRubberBandOn(TRUE);
        // Nothing is on the screen yet, so the erase mode, which inverts the outline at the
        // previous point, makes it appear. The redraw below then removes it and shows the one at
        // the new point; without this pass it would leave the old one behind.
        DrawBandOnClient(view, kRubberBandErase);
    }
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CJCharDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // A wheel turn counts as a move to the given point; the delta is not used.
    OnMouseMove(view, flags, point);
}

void CJCharDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        break;
    case Step::placing:
        BandCurrent() = point;
        BandPrevious() = point;
        DrawBandOnClient(view, kRubberBandErase);
        // Has to come before StartDialog, which does not return until the modal dialog is closed.
        ShowPrompt(view, CoreStrings::kPromptText, TextToolName());
        StartDialog(view);
        break;
    case Step::direction:
        BandCurrent() = point;
        // Must happen before the step changes: RubberBand reads the step to decide whether the
        // outline is turned and has a guide line, and would otherwise invert a different shape
        // from the one shown.
        DrawBandOnClient(view, kRubberBandErase);
        m_drawChar.ChangeTextPoint(point);
        m_drawChar.ChangeRotAngle(0.0);
        SetDrawStep(static_cast<DRAWSTEP>(Step::placing));
        // Now in the placing step, so this shows the unturned outline at the pointer without a
        // guide line.
        DrawBandOnClient(view, kRubberBandDraw);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
        break;
    }
}
