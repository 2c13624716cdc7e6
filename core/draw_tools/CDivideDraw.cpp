/*
 * Takes two lines, from an earlier selection or from two clicks, asks for the number of parts,
 * then previews and stores the lines between them. StartDialog joins both ways in, and an accepted
 * count moves the tool to the result step. From there Recalculate derives the connecting and
 * dividing lines from m_line1, m_line2, the count and the pairing; repaints, the swap key and the
 * storing click each run it again, so none of them relies on an older result. InitializeFunc drops
 * the result and the pick flags but keeps the count.
 */
#include "core/draw_tools/CDivideDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/Profile.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDivideDraw, CDataDraw)

namespace {

constexpr UINT kDivideSwapKey = 0x20;
constexpr UINT kDivideRepeatFlag = 0x4000;
// The second pick adds to the first one's selection (the Ctrl flag).
constexpr UINT kDivideAddPick = 8;
constexpr UINT kDividePickedLine = 1;
constexpr UINT kDividePickedTwoLines = 2;

// Compares the end points in order and ignores the codes, so the same line with its ends exchanged
// counts as different. The caller must therefore compare before it normalises anything.
bool IsSameDivideLine(const CDSline& a, const CDSline& b)
{
    return a.StartPt() == b.StartPt() && a.EndPt() == b.EndPt();
}

const QString& DivideName()
{
    static const QString name = QStringLiteral("等分割線");
    return name;
}

const QString& DivideExFuncSection()
{
    static const QString section = QStringLiteral("ExFunc");
    return section;
}

const QString& DivideSelectAttrKey()
{
    static const QString key = QStringLiteral("SelectAttrDivide");
    return key;
}

}  // namespace

// ----- Result -------------------------------------------------------------

BOOL CDivideDraw::CalcDivideLines(const CDSline& line1, const CDSline& line2, UINT count, BOOL sameDirection)
{
    // Tested before anything is cleared, so a refused call leaves the previous result whole.
    if (line1.IsSlineEmpty() || line2.IsSlineEmpty()) {
        return FALSE;
    }
    m_aSlineReverse.clear();
    m_aDivideLines.clear();
    if (sameDirection) {
        m_linkLine1.SetDSline(line1.StartPt(), line2.StartPt());
        m_linkLine2.SetDSline(line1.EndPt(), line2.EndPt());
    } else {
        m_linkLine1.SetDSline(line1.StartPt(), line2.EndPt());
        m_linkLine2.SetDSline(line1.EndPt(), line2.StartPt());
    }
    // A count of 0 or 1 gives the connecting lines but no dividing lines. Leaving here also keeps
    // count - 1 below from wrapping round to a huge unsigned number when count is 0.
    if (count < 2) {
        return TRUE;
    }
    m_aSlineReverse.reserve(count - 1);
    m_aDivideLines.reserve(count - 1);
    for (UINT i = 1; i < count; ++i) {
        // Points at the same ratio on both connecting lines are joined. For lines (0,0)-(10,0) and
        // (0,10)-(10,10), paired start to start with count 5, the ratios 0.2, 0.4, 0.6 and 0.8
        // give level lines at y = 2, 4, 6 and 8. Both casts are needed, as an integer division
        // would give 0 each time.
        const double ratio = static_cast<double>(i) / static_cast<double>(count);
        CDSline line(m_linkLine1.PtProportSline(ratio), m_linkLine2.PtProportSline(ratio), line1.LayerCode(),
                     line1.ColorCode(), line1.TypeCode(), line1.WidthCode(), FALSE);
        // Normalising changes the line itself, so it has to come before the line is copied into
        // m_aDivideLines. The returned flag goes into the parallel vector at the same index, and
        // the storing click reads the two together.
        m_aSlineReverse.push_back(line.NormalizeSline());
        m_aDivideLines.push_back(line);
    }
    return TRUE;
}

BOOL CDivideDraw::IsEmptyDrawData() const
{
    return m_aDivideLines.empty() ? TRUE : FALSE;
}

void CDivideDraw::Recalculate()
{
    // The lines take line 1's codes; without the check box the codes read
    // at the dialog's OK. The picked line keeps its own, so that turning
    // the check box on again brings them back.
    CDSline first(m_line1);
    if (!m_bSelectAttr) {
        first.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    }
    CalcDivideLines(first, m_line2, m_nDivideNum, m_bSameDirection);
}

// ----- Showing and prompts ------------------------------------------------

void CDivideDraw::DrawWithPen(ToolView* view, CDC* pDC, CFigureData& figure, UINT penType, UINT penWidth) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    // The layer is the tool's current one, not the figure's own, so the whole preview is drawn at
    // one layer scale.
    if (!doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, penType, penWidth, FALSE, m_rubberBandColor);
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // With this raster operation a second identical drawing restores the pixels. The old mode and
    // pen are put back at the end so that later drawing in the same context is not affected.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    figure.InitializeDrawElements(windowScale, layerScale, layer);
    figure.DrawShape(pDC, windowScale, layerScale, layerScale, 0, m_rubberBandColor, 0, 0);
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

void CDivideDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() != Step::result || RubberBandMode() != kRubberBandDraw) {
        return;
    }
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!doc || !doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    // The lines are rebuilt at each repaint, before the drawing reads them. The connecting lines
    // are set again here too, so their pen codes must be read after this call.
    Recalculate();
    // Both connecting lines in the first one's pen (new lines: codes 1).
    const UINT linkType = m_linkLine1.TypeCode();
    const UINT linkWidth = m_linkLine1.WidthCode();
    DrawWithPen(view, pDC, m_linkLine1, linkType, linkWidth);
    DrawWithPen(view, pDC, m_linkLine2, linkType, linkWidth);
    for (CDSline& line : m_aDivideLines) {
        DrawWithPen(view, pDC, line, line.TypeCode(), line.WidthCode());
    }
}

void CDivideDraw::ShowStepPrompt(ToolView* view, UINT id) const
{
    ShowPrompt(view, id, DivideName());
}

void CDivideDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, CoreStrings::kPromptSelectFirstLine);
}

// ----- Dialog -------------------------------------------------------------

BOOL CDivideDraw::RunDivideDialog(ToolView* view)
{
    const QString fieldName = QStringLiteral("分割数");
    COneElement dialog;
    dialog.SetOneElTitle(DivideName());
    dialog.SetOneElDataTitle(fieldName);
    dialog.SetOneElDataUnit(QStringLiteral("分割"));
    dialog.SetOneElData(static_cast<double>(m_nDivideNum));
    dialog.SetOneElExFuncString(QStringLiteral("選択されたデータの属性で作図"));
    dialog.SetOneElExFuncState(m_bSelectAttr ? 1 : 0);
    // DoModal answers only OK or Cancel, so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // NaN passes neither comparison: it is refused with the low bound.
        if (!(value >= 2.0)) {
            RangeWarning::Show(fieldName, QStringLiteral("2 以上の"));
            // Puts the last accepted count back in the field, so that the dialog does not reopen
            // with the refused number.
            dialog.SetOneElData(static_cast<double>(m_nDivideNum));
            continue;
        }
        if (value > static_cast<double>(kMaxDivideNum)) {
            RangeWarning::Show(fieldName, QStringLiteral("2 以上 %1 以下の").arg(kMaxDivideNum));
            dialog.SetOneElData(static_cast<double>(m_nDivideNum));
            continue;
        }
        // Rounds to the nearest whole number, halves upwards: 2.4 gives 2 and 2.5 gives 3. The
        // range tests above come first, so the result lies between 2 and kMaxDivideNum and the
        // conversion to unsigned cannot overflow.
        m_nDivideNum = static_cast<UINT>(std::floor(value + 0.5));
        m_bSelectAttr = dialog.IsExFuncState() != 0 ? TRUE : FALSE;
        Profile::WriteProfileInt(DivideExFuncSection(), DivideSelectAttrKey(), m_bSelectAttr ? 1 : 0);
        // The codes must be set before returning TRUE, since StartDialog then calls Recalculate,
        // which uses them when the check box is off.
        InitializeDrawCode(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::result));
        SetRubberBandOn(TRUE);
        CrossCursorOn();
        SetAdhereGridState(view->IsViewOnGrid());
        ShowStepPrompt(view, CoreStrings::kPromptDivideMethod);
        return TRUE;
    }
    // Cancel ends the command even when the dialog was reopened from the result step. The FALSE
    // makes StartDialog skip the recalculation and the repaint.
    InitializeFunc(view);
    CancelSelectedData(view);
    view->DefaultCommand();
    return FALSE;
}

void CDivideDraw::StartPicking(ToolView* view)
{
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    ShowStepPrompt(view, CoreStrings::kPromptSelectFirstLine);
}

// ----- Events -------------------------------------------------------------

void CDivideDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    // The pairing goes back to start with start for each new use. m_line1 and m_line2 are not
    // cleared; the two pick flags tell whether they hold current lines.
    m_bSameDirection = TRUE;
    m_bFirstPicked = FALSE;
    m_bSecondPicked = FALSE;
    m_linkLine1.SetDSlineEmpty();
    m_linkLine2.SetDSlineEmpty();
    m_aSlineReverse.clear();
    m_aDivideLines.clear();
    m_bSelectAttr = Profile::GetProfileInt(DivideExFuncSection(), DivideSelectAttrKey(), 1) != 0 ? TRUE : FALSE;
}

void CDivideDraw::StartDialog(ToolView* view)
{
    // After the second pick, or a right click at the result step, both flags are already set. The
    // block is then skipped, so the stored lines and the chosen pairing survive and only the count
    // is asked for again.
    if (!m_bFirstPicked && !m_bSecondPicked) {
        const UINT picked = IsSelectedData(view);
        // An earlier selection is used only when it is exactly two lines. Anything else is dropped
        // and the user picks from the start.
        if (picked != kDividePickedTwoLines) {
            if (picked != 0) {
                CancelSelectedData(view);
            }
            StartPicking(view);
            return;
        }
        // Lines selected before the command keep their own directions.
        m_bFirstPicked = TRUE;
        m_bSecondPicked = TRUE;
        m_line1 = DatumSline1();
        m_line2 = DatumSline2();
        ShowStepPrompt(view, CoreStrings::kPromptDivisions);
    }
    if (RunDivideDialog(view)) {
        Recalculate();
        view->Invalidate();
    }
}

void CDivideDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CDivideDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // The repeat flag is tested so that holding the key down swaps the pairing once instead of
    // flickering between the two.
    if (CurrentStep() != Step::result || key != kDivideSwapKey || (flags & kDivideRepeatFlag) != 0) {
        return;
    }
    m_bSameDirection = m_bSameDirection ? FALSE : TRUE;
    Recalculate();
    ShowStepPrompt(view, CoreStrings::kPromptDivideMethod);
    view->Invalidate();
}

void CDivideDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        if (!SelectOneDatumData(view, flags, point)) {
            CancelSelectedData(view);
        }
        const UINT picked = IsSelectedData(view);
        if (picked == 0) {
            ShowFirstPrompt(view);
        } else if (picked == kDividePickedLine) {
            SetDrawStep(static_cast<DRAWSTEP>(Step::secondLine));
            BandPrevious() = point;
            m_bFirstPicked = TRUE;
            m_line1 = DatumSline1();
            ShowStepPrompt(view, CoreStrings::kPromptSelectSecondLine);
        } else {
            InitializeFunc(view);
            CancelSelectedData(view);
            ShowFirstPrompt(view);
            view->Invalidate();
        }
        break;
    }
    case Step::secondLine:
        SelectSndDatumData(view, kDivideAddPick, point);
        if (IsSelectedData(view) == kDividePickedTwoLines) {
            m_bSecondPicked = TRUE;
            // The selection set keeps no order of picking: line 1 is the
            // line picked first, whichever the set names first.
            const bool firstNamedFirst = IsSameDivideLine(DatumSline1(), m_line1) || !IsSameDivideLine(DatumSline2(), m_line1);
            m_line1 = firstNamedFirst ? DatumSline1() : DatumSline2();
            m_line2 = firstNamedFirst ? DatumSline2() : DatumSline1();
            m_line1.NormalizeSline();
            m_line2.NormalizeSline();
            // After normalising, the ends are paired by slope: both rising or both not rising
            // joins start with start, otherwise crosswise. Lines (0,0)-(10,5) and (0,20)-(10,15)
            // differ, so (0,0) is joined with (10,15). A level line counts as not rising. This is
            // only the first proposal, as the swap key can change it.
            const bool firstRises = m_line1.EndPtY() > m_line1.StartPtY();
            const bool secondRises = m_line2.EndPtY() > m_line2.StartPtY();
            m_bSameDirection = firstRises == secondRises ? TRUE : FALSE;
            ShowStepPrompt(view, CoreStrings::kPromptDivisions);
            StartDialog(view);
            return;
        }
        CancelSelectedData(view);
        SelectOneDatumData(view, 0, BandPrevious());
        ShowStepPrompt(view, CoreStrings::kPromptSelectSecondLine);
        view->Invalidate();
        break;
    case Step::result: {
        // Brings the lines up to date with the pairing and codes in force at the click, instead of
        // trusting that a repaint has already done so.
        Recalculate();
        // All dividing lines go into one batch, which makes them a single undo step.
        ElementBatch batch;
        for (size_t i = 0; i < m_aDivideLines.size(); ++i) {
            batch.Add(m_aDivideLines[i], ElementBatch::Arrows::Current(m_aSlineReverse[i] ? TRUE : FALSE));
        }
        if (CVrdDoc* doc = view->GetDocument()) {
            batch.StoreInto(*doc);
        }
        // Comes after the batch is stored, because the reset empties both result vectors.
        InitializeFunc(view);
        CancelSelectedData(view);
        ShowFirstPrompt(view);
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        ChangeStateDatumPoint(FALSE);
        view->Invalidate();
        break;
    }
    }
}

void CDivideDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    // Only the selection and the prompt change here; the step is left for the button release to
    // reset. If it were already idle by then, the release of this same click would end the
    // command.
    case Step::secondLine:
        CancelSelectedData(view);
        ShowFirstPrompt(view);
        break;
    case Step::result:
        StartDialog(view);
        break;
    }
}

void CDivideDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::secondLine:
        // Completes the step back begun when the button went down: the first pick is forgotten,
        // but the tool stays active.
        InitializeFunc(view);
        view->Invalidate();
        break;
    case Step::result:
        break;
    }
}
