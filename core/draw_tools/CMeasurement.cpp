/*
 * Measures a running length or an enclosed area over clicked points and gives the value as a
 * message or as a text the user places. Clicks extend the point chain, a right click takes a point
 * back, and the space key or a double click ends it. A value to be plotted then passes through two
 * more steps, one click for its position and one for its direction, before it is stored. The
 * current step decides how input, prompts and the band behave. The band is drawn in an inverting
 * mode, so handlers must take the old figure off before they change the step or the points it was
 * drawn from.
 */
#include "core/draw_tools/CMeasurement.h"

#include "core/dialogs/CMeasurementDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/Messages.h"

VRD_IMPLEMENT_DYNCREATE(CMeasurement, CMeasureDraw)

namespace {

const QString& MeasuringName()
{
    static const QString name = QStringLiteral("計測");
    return name;
}

// The key that ends the chain, and the flag of a key held down.
constexpr UINT kMeasureSpaceKey = 0x20;
constexpr UINT kMeasureRepeatFlag = 0x4000;
// The band pen: thin and solid whatever the current pen.
constexpr UINT kThinPenType = 1;
constexpr UINT kThinPenWidth = 1;
// Square millimetres in a square metre.
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;
// The placed value text: base point bottom left, horizontal writing,
// Japanese character set.
constexpr UINT kPlacedBasePoint = 1;
constexpr UINT kPlacedDirection = 1;
constexpr UINT kPlacedCharset = 128;

}  // namespace

// ----- Measuring ----------------------------------------------------------

BOOL CMeasurement::CancelLinePoints(CDPoint& last)
{
    // Drops the newest point. TRUE means that a point remains, and only then is last written;
    // FALSE covers both a chain that was already empty and one that has just become empty.
    const qsizetype count = m_aLinePoints.GetSize();
    if (count == 0) {
        return FALSE;
    }
    m_aLinePoints.SetSize(count - 1);
    if (count == 1) {
        return FALSE;
    }
    last = m_aLinePoints[count - 2];
    // With the cross cursor shown, the datum point steps back to the point that is now the end of
    // the chain.
    if (IsShowCrossCursor()) {
        SetDatumPoint(last);
    }
    return TRUE;
}

// Sums the segments between neighbouring points and skips those whose ends are equal. Points
// (0,0), (30,0), (30,40) give 30 + 40 = 70; no point or a single one gives 0.
double CMeasurement::GetAccumulatedLength() const
{
    const CGeometry geometry;
    double length = 0.0;
    for (qsizetype i = 1; i < m_aLinePoints.GetSize(); ++i) {
        if (m_aLinePoints[i] != m_aLinePoints[i - 1]) {
            length += geometry.GetLineLength(m_aLinePoints[i - 1], m_aLinePoints[i]);
        }
    }
    return length;
}

// The area comes from a temporary closed outline, so the chain itself is not changed. Fewer than
// three points, or an outline that cannot be normalised as closed, give 0.
double CMeasurement::GetRegionArea() const
{
    if (m_aLinePoints.GetSize() < 3) {
        return 0.0;
    }
    CDCline outline;
    outline.SetDCline(m_aLinePoints);
    if (!outline.NormalizeCloseCline()) {
        return 0.0;
    }
    return outline.AreaCloseCline();
}

// Ends the chain and turns it into a value text. A null doubleClicked means that the key ended it,
// and the text then starts at the latest band point.
void CMeasurement::FinishMeasure(ToolView* view, const CDPoint* doubleClicked)
{
    // The style is read again here, so the value is formatted with the settings in force at the
    // end of the chain and not those of its first click.
    InitializeElement();
    QString value;
    QString message;
    if (m_nMeasureKind == kKindArea) {
        const qsizetype count = m_aLinePoints.GetSize();
        // The outline is closed by repeating the first point, unless the user already ended on it.
        // Two points enclose nothing and are left as they are.
        if (count > 2 && m_aLinePoints[count - 1] != m_aLinePoints[0]) {
            m_aLinePoints.Add(m_aLinePoints[0]);
        }
        // Coordinates are millimetres, so a region of 2000 by 3000 has 6000000 square millimetres
        // and is reported as 6. The ownUnit kind keeps the style's length unit from being applied
        // on top.
        ConvertValueToString(GetRegionArea() / kSquareMillimetresPerSquareMetre, value, ValueKind::ownUnit);
        message = QStringLiteral("面積は ") + value + QStringLiteral(" ㎡です。");
    } else {
        ConvertValueToString(GetAccumulatedLength(), value, ValueKind::ownUnit);
        message = QStringLiteral("累積距離は ") + value + QStringLiteral(" mmです。");
    }
    if (m_bValuePlot) {
        const MeasureStyle& style = GetMeasureStyle();
        // A style face missing from the font table has code 0, with which
        // a text cannot be drawn: the current font then.
        const UINT font = MeasureFontCode() != 0 ? MeasureFontCode() : FontCode();
        m_valueText.SetChar(value, BandCurrent(), style.height, style.width, style.space, 0.0, 0.0, 0.0,
                            kPlacedBasePoint, kPlacedDirection, style.bold, style.italic, FALSE, LayerCode(),
                            ColorCode(), font, 0, kPlacedCharset, FALSE);
        SetStep(Step::position);
        // Both band points move to the double click, so the first move in the position step takes
        // the text off where it was last drawn.
        if (doubleClicked) {
            BandPrevious() = *doubleClicked;
            BandCurrent() = *doubleClicked;
        }
        ShowStepPrompt(view, Step::position);
    } else {
        Messages::ShowMessage(message, Messages::Icon::Information);
        // The reset empties the points but leaves the kind and the plot choice alone, so the next
        // click starts another measurement of the same sort.
        InitializeFunc(view);
        ShowFirstPrompt(view);
    }
    // The chain's band is not erased figure by figure here; the repaint of the view removes it.
    view->Invalidate();
    ChangeStateDatumPoint(FALSE);
}

void CMeasurement::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle: ShowPrompt(view, CoreStrings::kPromptStartPoint, MeasuringName()); break;
    case Step::points:
        // A length shows its running total from the second point on.
        if (m_nMeasureKind != kKindArea && m_aLinePoints.GetSize() >= 2) {
            QString value;
            ConvertValueToString(GetAccumulatedLength(), value, ValueKind::ownUnit);
            ShowPrompt(view, CoreStrings::kPromptMiddlePointDistance, MeasuringName(), value);
        } else {
            ShowPrompt(view, CoreStrings::kPromptMiddlePointOrFinish, MeasuringName());
        }
        break;
    case Step::position: ShowPrompt(view, CoreStrings::kPromptPlacePosition, MeasuringName()); break;
    case Step::direction: ShowPrompt(view, CoreStrings::kPromptDirection, MeasuringName()); break;
    }
}

void CMeasurement::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// ----- Band ---------------------------------------------------------------

CDCline CMeasurement::ChainTo(const CDPoint& point, qsizetype count) const
{
    CDPointArray points;
    // Only the first count stored points are used, which lets a caller rebuild an earlier band.
    // With A, B, C stored and a count of 2 the chain is A, B, point.
    for (qsizetype i = 0; i < count && i < m_aLinePoints.GetSize(); ++i) {
        points.Add(m_aLinePoints[i]);
    }
    points.Add(point);
    CDCline chain;
    // A single point makes no line, so the chain stays empty and DrawThinBand passes over it.
    if (points.GetSize() >= 2) {
        chain.SetDCline(points, LayerCode(), ColorCode(), kThinPenType, kThinPenWidth, FALSE);
    }
    return chain;
}

// Works on a copy: m_valueText keeps its own position while the band moves.
CJChar CMeasurement::TextAt(const CDPoint& position) const
{
    CJChar text(m_valueText);
    text.ChangeTextPoint(position);
    return text;
}

// The text stays at the first pick, which the position click has set, and turns to the direction
// from there to the point.
CJChar CMeasurement::TextTurnedTo(const CDPoint& point) const
{
    CJChar text = TextAt(Pick1());
    text.ChangeRotAngle(CGeometry().GetLineAngle(Pick1(), point));
    return text;
}

// Draws the figures in the order given, in the band colour. Without a context, a document, the
// current layer or a pen nothing is drawn.
void CMeasurement::DrawThinBand(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, kThinPenType, kThinPenWidth, FALSE, m_rubberBandColor);
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // In this mode a second drawing of the same figure restores the pixels beneath. Drawing the
    // previous figure and then the current one therefore moves the band without a repaint.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    for (CFigureData* figure : figures) {
        if (figure->IsDataEmpty()) {
            continue;
        }
        // Texts show as their outline box.
        const int fill = dynamic_cast<CJChar*>(figure) != nullptr ? 1 : 0;
        figure->InitializeDrawElements(windowScale, layerScale, layer);
        figure->DrawShape(pDC, windowScale, layerScale, layerScale, 0, m_rubberBandColor, fill, m_rubberBandColor);
    }
    // The caller's pen and raster mode go back, so later drawing in this context is not inverted.
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

// Draws the band for the current step and mode. BandPrevious() has to name the place last drawn,
// because the previous figure is rebuilt from it to be erased.
void CMeasurement::RubberBand(ToolView* view, CDC* pDC)
{
    const int mode = RubberBandMode();
    switch (CurrentStep()) {
    case Step::points: {
        const qsizetype count = m_aLinePoints.GetSize();
        switch (mode) {
        case kRubberBandRedraw: {
            CDCline previous = ChainTo(BandPrevious(), count);
            CDCline current = ChainTo(BandCurrent(), count);
            DrawThinBand(view, pDC, {&previous, &current});
            BandPrevious() = BandCurrent();
            break;
        }
        case kRubberBandCommit: {
            // The band as it was before the point just added.
            CDCline previous = ChainTo(BandPrevious(), count - 1);
            CDCline current = ChainTo(BandCurrent(), count);
            DrawThinBand(view, pDC, {&previous, &current});
            BandPrevious() = BandCurrent();
            break;
        }
        case kRubberBandErase: {
            // The old band must be built before the point is removed. From A, B, C it is A, B, C,
            // previous position, and the new one is A, B, current position. This mode changes the
            // chain, so it must run once for a point taken back.
            CDCline previous = ChainTo(BandPrevious(), count);
            CDPoint last;
            CancelLinePoints(last);
            CDCline current = ChainTo(BandCurrent(), m_aLinePoints.GetSize());
            if (m_aLinePoints.GetSize() == 0) {
                current.SetDClineEmpty();
            }
            DrawThinBand(view, pDC, {&previous, &current});
            BandPrevious() = BandCurrent();
            break;
        }
        case kRubberBandDraw: {
            CDCline current = ChainTo(BandCurrent(), count);
            DrawThinBand(view, pDC, {&current});
            break;
        }
        default: break;
        }
        break;
    }
    case Step::position: {
        CJChar previous = TextAt(BandPrevious());
        CJChar current = TextAt(BandCurrent());
        switch (mode) {
        case kRubberBandRedraw:
            DrawThinBand(view, pDC, {&previous, &current});
            BandPrevious() = BandCurrent();
            break;
        case kRubberBandErase: DrawThinBand(view, pDC, {&previous}); break;
        case kRubberBandDraw: DrawThinBand(view, pDC, {&current}); break;
        default: break;
        }
        break;
    }
    case Step::direction: {
        CJChar previous = TextTurnedTo(BandPrevious());
        CJChar current = TextTurnedTo(BandCurrent());
        // The guide line shows the direction from the text's base point to the cursor; it is drawn
        // and erased together with the text.
        CDSline previousGuide(Pick1(), BandPrevious(), LayerCode(), ColorCode(), kThinPenType, kThinPenWidth, FALSE);
        CDSline currentGuide(Pick1(), BandCurrent(), LayerCode(), ColorCode(), kThinPenType, kThinPenWidth, FALSE);
        previousGuide.NormalizeSline();
        currentGuide.NormalizeSline();
        switch (mode) {
        case kRubberBandRedraw:
            DrawThinBand(view, pDC, {&previous, &previousGuide, &current, &currentGuide});
            BandPrevious() = BandCurrent();
            break;
        case kRubberBandErase: DrawThinBand(view, pDC, {&previous, &previousGuide}); break;
        case kRubberBandDraw: DrawThinBand(view, pDC, {&current, &currentGuide}); break;
        default: break;
        }
        break;
    }
    case Step::idle: break;
    }
}

// ----- Events -------------------------------------------------------------

void CMeasurement::InitializeFunc(ToolView* view)
{
    // The kind and the plot choice are not reset here, which lets the dialog open again with the
    // last answers.
    CMeasureDraw::InitializeFunc(view);
    // The points and their memory.
    CDPointArray().Swap(m_aLinePoints);
    m_valueText.SetCharEmpty();
}

// Asks for the kind and the plot choice, with distance preset at first use. OK leaves the tool
// waiting for a first point, Cancel hands over to the default command. OK does not clear the
// chain, so a caller in mid-measurement resets first.
void CMeasurement::StartDialog(ToolView* view)
{
    if (m_nMeasureKind == 0) {
        m_nMeasureKind = kKindDistance;
    }
    CMeasurementDlg dialog;
    dialog.SetMeasurementType(m_nMeasureKind);
    dialog.SetValuePlotState(m_bValuePlot);
    const int answer = dialog.DoModal();
    if (answer == IDOK) {
        // Any answer other than area counts as distance, so the kind holds one of these two values
        // afterwards.
        m_nMeasureKind = dialog.GetMeasurementType() == kKindArea ? kKindArea : kKindDistance;
        m_bValuePlot = dialog.IsValuePlotState() ? TRUE : FALSE;
        CrossCursorOn();
        SetAdhereGridState(view->IsViewOnGrid());
        ChangeStateDatumPoint(TRUE);
        ShowFirstPrompt(view);
    } else if (answer == IDCANCEL) {
        InitializeFunc(view);
        view->DefaultCommand();
    }
}

void CMeasurement::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CMeasurement::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // The key ends a chain of any length, while a double click needs three stored points.
    if (CurrentStep() != Step::points || key != kMeasureSpaceKey || (flags & kMeasureRepeatFlag) != 0) {
        return;
    }
    FinishMeasure(view, nullptr);
}

void CMeasurement::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        InitializeElement();
        ChangeStateDatumPoint(TRUE);
        SetStep(Step::points);
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        m_aLinePoints.Add(point);
        ShowStepPrompt(view, Step::points);
        break;
    case Step::points:
        BandCurrent() = point;
        // A click on the last point adds nothing, so the chain gains no segment of zero length.
        if (m_aLinePoints.GetSize() > 0 && point == m_aLinePoints[m_aLinePoints.GetSize() - 1]) {
            return;
        }
        if (IsShowCrossCursor()) {
            SetDatumPoint(point);
        }
        // The point is stored before the band is drawn, as the commit mode counts on it.
        m_aLinePoints.Add(point);
        DrawBandOnClient(view, kRubberBandCommit);
        if (m_nMeasureKind != kKindArea) {
            ShowStepPrompt(view, Step::points);
        }
        break;
    case Step::position:
        // The text leaves the cursor and waits for its direction there.
        DrawBandOnClient(view, kRubberBandErase);
        ChangeStateDatumPoint(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        SetStep(Step::direction);
        DrawBandOnClient(view, kRubberBandDraw);
        ShowStepPrompt(view, Step::direction);
        break;
    case Step::direction: {
        BandCurrent() = point;
        InitializeDrawCode(view);
        CJChar placed = TextTurnedTo(point);
        // The layer code is taken after InitializeDrawCode, not from the time the text was built.
        // Colour and font stay those given when the chain ended.
        placed.ChangeLayerCode(LayerCode());
        ElementBatch batch;
        batch.Add(placed);
        StoreElements(view, batch);
        break;
    }
    }
}

void CMeasurement::OnLButtonDblClk(ToolView* view, UINT, const CDPoint& point)
{
    // The press that opened the double click added the point; it is no
    // point of the chain.
    if (CurrentStep() != Step::points || m_aLinePoints.GetSize() < 3) {
        return;
    }
    CDPoint last;
    CancelLinePoints(last);
    if (m_nMeasureKind != kKindArea) {
        ShowStepPrompt(view, Step::points);
    }
    FinishMeasure(view, &point);
}

void CMeasurement::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CMeasurement::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CMeasurement::ReopenKindDialog(ToolView* view)
{
    // The tool goes back to its start before the dialog opens, since StartDialog clears nothing
    // when it is accepted.
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    InitializeFunc(view);
    ShowPrompt(view, CoreStrings::kPromptMeasureKind, MeasuringName());
    view->Invalidate();
    StartDialog(view);
}

void CMeasurement::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: ReopenKindDialog(view); break;
    case Step::points:
        BandCurrent() = point;
        // The erase mode itself removes the last point, so the count can be tested only
        // afterwards.
        DrawBandOnClient(view, kRubberBandErase);
        if (m_aLinePoints.GetSize() == 0) {
            SetRubberBandOn(FALSE);
            ShowFirstPrompt(view);
            ChangeStateDatumPoint(FALSE);
            ReopenKindDialog(view);
        }
        break;
    case Step::position:
        // The text is erased at its old place before the band points are overwritten.
        DrawBandOnClient(view, kRubberBandErase);
        BandPrevious() = point;
        BandCurrent() = point;
        ReopenKindDialog(view);
        break;
    case Step::direction:
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandErase);
        m_valueText.ChangeTextPoint(point);
        m_valueText.ChangeRotAngle(0.0);
        // The step changes between erasing and drawing: the first takes off the turned text with
        // its guide, the second shows the level text at the cursor.
        SetStep(Step::position);
        BandPrevious() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        ShowStepPrompt(view, Step::position);
        ChangeStateDatumPoint(FALSE);
        break;
    }
}

void CMeasurement::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() == Step::points && m_aLinePoints.GetSize() == 0) {
        InitializeFunc(view);
        view->Invalidate();
    }
}
