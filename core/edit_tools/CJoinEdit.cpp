/*
 * Joins two picked elements at their corner by rounding it, cutting it with given lengths or a
 * drawn segment, or making the ends meet. OnLButtonDown dispatches on the current step: first
 * element, second element, the side if it is needed, and for the segment chamfer its start and end
 * points. ReadPicks copies the selection into members, WorkingCorner brings lines and polylines
 * into the first element's layer, and FinishCorner measures, asks for values and runs the
 * calculation. The right button goes back through the same steps, which is why the first click's
 * point is kept in m_workingPoints[2].
 */
#include "core/edit_tools/CJoinEdit.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/JoinCornerPairs.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoLine.h"
#include "platform/CDC.h"
#include "platform/Messages.h"

#include <cmath>
#include <utility>

VRD_IMPLEMENT_DYNCREATE(CJoinEdit, CGeomEdit)

namespace {

// The prompt texts of the steps.
const QString kFirstOne = QStringLiteral("１つ目");
const QString kSecondOne = QStringLiteral("２つ目");
const QString kChamferSegment = QStringLiteral("面取り線分");
// The borrowed line tool, and the type no tool has (borrowing it returns none).
constexpr DRAWTYPE kSingleLineType = 4;
constexpr DRAWTYPE kNoDrawType = 0;

void ShowFailure(const QString& text)
{
    Messages::ShowMessage(text, Messages::Icon::None, Messages::Buttons::Ok);
}

const QString kRoundFailed = QStringLiteral("丸め処理を行うことが出来ません");
const QString kChamferFailed = QStringLiteral("面取り処理を行うことが出来ません");
const QString kJoinFailed = QStringLiteral("端点合わせ処理を行うことが出来ません");

}  // namespace

CJoinEdit::CJoinEdit() = default;

CJoinEdit::CJoinEdit(EDITTYPE type) : CGeomEdit(type) {}

CJoinEdit::~CJoinEdit() = default;

QString CJoinEdit::ToolName() const
{
    switch (ClassType()) {
    case kCornerRound: return QStringLiteral("角丸め");
    case kChamferLine: return QStringLiteral("面取り：線分");
    case kChamferValue: return QStringLiteral("面取り：数値");
    default: return QStringLiteral("線合わせ");
    }
}

// Arcs are offered only when joining ends, so the arc branches in TakeSide serve that type alone;
// rounding and both chamfers take lines and polylines.
DWORD CJoinEdit::PickKinds() const
{
    return ClassType() == kJoinPoint ? kPickSline | kPickCline | kPickArc : kPickSline | kPickCline;
}

void CJoinEdit::AskForFirstElement(ToolView* view) const
{
    const UINT prompt = ClassType() == kJoinPoint ? CoreStrings::kPromptSelectLineOrArcOf
                                                  : CoreStrings::kPromptSelectLineOf;
    ShowPrompt(view, prompt, ToolName(), kFirstOne);
}

void CJoinEdit::AskForSecondElement(ToolView* view) const
{
    const UINT prompt = ClassType() == kJoinPoint ? CoreStrings::kPromptSelectLineOrArcOf
                                                  : CoreStrings::kPromptSelectLineOf;
    ShowPrompt(view, prompt, ToolName(), kSecondOne);
}

void CJoinEdit::Repaint(ToolView* view)
{
    view->Invalidate();
}

// Refreshes the member copies from the selection and returns the code of what is picked. If
// element 12 was picked first and then 7, but the set lists 7 before 12, the second ID equals
// m_firstPickId and the two sides are exchanged. A single pick has a second ID of 0 and is left as
// it is.
int CJoinEdit::ReadPicks(ToolView* view)
{
    const int code = GetPickedElements(view);
    if (m_nDataID2 == 0 || m_nDataID1 == m_firstPickId || m_nDataID2 != m_firstPickId) {
        return code;
    }
    // The selection set keeps no order; the element picked first is the
    // first one (its length is the first length, its layer the one the
    // corner is computed in).
    std::swap(m_nDataID1, m_nDataID2);
    // Every copy and every flag has to change sides along with the IDs; a pair left out would
    // describe the wrong element. The returned code needs no change, as the mixed codes do not say
    // which element comes first.
    std::swap(m_Sline1, m_Sline2);
    std::swap(m_Cline1, m_Cline2);
    std::swap(m_Circle1, m_Circle2);
    std::swap(m_Arc1, m_Arc2);
    std::swap(m_bSline1, m_bSline2);
    std::swap(m_bCline1, m_bCline2);
    std::swap(m_bCircle1, m_bCircle2);
    std::swap(m_bArc1, m_bArc2);
    return code;
}

// Goes back to a single pick by repeating the first click at its stored point, so
// m_workingPoints[2] must not be reused for anything else while an element is picked.
void CJoinEdit::ReselectFirstElement(ToolView* view)
{
    ClearPicks(view);
    SelectFirstElement(view, 0, m_workingPoints[2], kPickSline | kPickCline | kPickArc);
    // The copies follow the selection again, so that the right button
    // knows whether a polyline is picked.
    ReadPicks(view);
}

// ----- Layer coordinates ----------------------------------------------------

UINT CJoinEdit::FirstLayer() const
{
    // The flags are tested in turn and the arc is the fallback, so this is meaningful only once a
    // first element has been picked.
    if (m_bSline1) {
        return m_Sline1.LayerCode();
    }
    if (m_bCline1) {
        return m_Cline1.LayerCode();
    }
    return m_Arc1.LayerCode();
}

// Gives the factor that takes coordinates of one layer into another. With layer scales of 50 for
// the source and 100 for the target the ratio is 2, so a coordinate of 10 becomes 20. Equal
// layers, or no document, give exactly 1.
double CJoinEdit::LayerRatio(ToolView* view, UINT from, UINT to)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || from == to) {
        return 1.0;
    }
    return ToolScales::LayerScale(*doc, to) / ToolScales::LayerScale(*doc, from);
}

void CJoinEdit::ToLayer(ToolView* view, CFigureData& figure, UINT from, UINT to)
{
    const double ratio = LayerRatio(view, from, to);
    if (ratio != 1.0) {
        // Scaling about the origin converts positions as well as sizes; any other centre would
        // shift the figure within the target layer.
        figure.ModifySize(CDPoint(0.0, 0.0), ratio);
    }
}

// Returns copies in which only the second element is converted, since the first already lies in
// the layer used for the calculation. The members keep their own layer coordinates.
CJoinEdit::Corner CJoinEdit::WorkingCorner(ToolView* view) const
{
    Corner corner{m_Sline1, m_Sline2, m_Cline1, m_Cline2};
    const UINT first = FirstLayer();
    if (m_bSline2) {
        ToLayer(view, corner.line2, m_Sline2.LayerCode(), first);
    }
    if (m_bCline2) {
        ToLayer(view, corner.cline2, m_Cline2.LayerCode(), first);
    }
    return corner;
}

// ----- Start and dialogs ------------------------------------------------------

void CJoinEdit::InitializeFunc(ToolView* view)
{
    // The limits belong to one corner and are cleared with it. The radius and the chamfer lengths
    // are not reset here, so the dialogs can offer the last accepted values for the next corner.
    CGeomEdit::InitializeFunc(view);
    m_dMaxRadius = 0.0;
    m_dLength1 = 0.0;
    m_dLength2 = 0.0;
}

// Repeats the dialog until a value is accepted or the user cancels. Zero and the maximum itself
// are accepted: with a maximum of 8, entering 8 passes, while 10 brings the warning and the dialog
// again with the last accepted radius. MeasureCorner must have set m_dMaxRadius before.
BOOL CJoinEdit::RunRadiusDialog()
{
    const QString field = QStringLiteral("半径");
    COneElement dialog;
    dialog.SetOneElTitle(QStringLiteral("角丸めの半径"));
    dialog.SetOneElDataTitle(field);
    dialog.SetOneElDataUnit(QStringLiteral("mm"));
    dialog.SetOneElData(m_dRadius);
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // NaN passes both comparisons; it must not become a radius.
        if (!std::isfinite(value) || value < 0.0 || value > m_dMaxRadius) {
            RangeWarning::Show(field, RangeWarning::UpTo(m_dMaxRadius));
            dialog.SetOneElData(m_dRadius);
            continue;
        }
        m_dRadius = value;
        return TRUE;
    }
    return FALSE;
}

BOOL CJoinEdit::RunLengthsDialog()
{
    const QString field1 = QStringLiteral("要素１長さ");
    const QString field2 = QStringLiteral("要素２長さ");
    CTwoElement dialog;
    dialog.SetTwoElTitle(QStringLiteral("面取りの長さ"));
    dialog.SetTwoElDataTitle1(field1);
    dialog.SetTwoElDataTitle2(field2);
    dialog.SetTwoElDataUnit1(QStringLiteral("mm"));
    dialog.SetTwoElDataUnit2(QStringLiteral("mm"));
    dialog.SetTwoElData1(m_dChamfer1);
    dialog.SetTwoElData2(m_dChamfer2);
    while (dialog.DoModal() == IDOK) {
        // Only negative lengths are refused; a length beyond the element
        // is the calculator's to refuse.
        const double value1 = dialog.TwoElementData1();
        const double value2 = dialog.TwoElementData2();
        // The measured lengths serve only as text in the warnings. A refused value resets its own
        // field, and the members are written only after both values have passed, so cancelling
        // after a warning leaves the earlier pair intact.
        if (!std::isfinite(value1) || value1 < 0.0) {
            RangeWarning::Show(field1, RangeWarning::UpTo(m_dLength1));
            dialog.SetTwoElData1(m_dChamfer1);
            continue;
        }
        if (!std::isfinite(value2) || value2 < 0.0) {
            RangeWarning::Show(field2, RangeWarning::UpTo(m_dLength2));
            dialog.SetTwoElData2(m_dChamfer2);
            continue;
        }
        m_dChamfer1 = value1;
        m_dChamfer2 = value2;
        return TRUE;
    }
    return FALSE;
}

// Runs the dialog for the two types that ask for numbers; for the others it returns without
// touching m_bDlgCancel. FinishCorner reads that flag right after the call.
void CJoinEdit::StartDialog(ToolView* view)
{
    BOOL accepted = FALSE;
    switch (ClassType()) {
    case kCornerRound: accepted = RunRadiusDialog(); break;
    case kChamferValue: accepted = RunLengthsDialog(); break;
    default: return;
    }
    if (!accepted) {
        // On cancel the tool is already reset, its picks are cleared and the view is repainted
        // here, so callers that learn of it just leave.
        InitializeFunc(view);
        ClearPicks(view);
        Repaint(view);
        m_bDlgCancel = TRUE;
        return;
    }
    m_bDlgCancel = FALSE;
}

// ----- Left button ------------------------------------------------------------

void CJoinEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    // The later steps use the document without testing it again, so this check covers them.
    if (!view->GetDocument()) {
        return;
    }
    switch (CurrentStep()) {
    case Step::firstElement: PickFirst(view, flags, point); break;
    case Step::secondElement: PickSecond(view, flags, point); break;
    case Step::side: TakeSide(view, point); break;
    case Step::segmentStart: StartSegment(view, flags, point); break;
    case Step::segmentEnd: EndSegment(view, flags, point); break;
    }
}

void CJoinEdit::PickFirst(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectFirstElement(view, flags, point, PickKinds())) {
        // A selection left from before: this click only clears it.
        ClearPicks(view);
    }
    // Exactly one usable element moves the tool on. An empty click keeps the step and repeats the
    // prompt, and any other combination starts afresh.
    switch (ReadPicks(view)) {
    case kPickedLine:
    case kPickedPolyline:
    case kPickedArc:
        SetStep(Step::secondElement);
        m_workingPoints[2] = point;
        // From here on this ID lets ReadPicks tell the first element from the second.
        m_firstPickId = m_nDataID1;
        AskForSecondElement(view);
        break;
    case kPickedNone: AskForFirstElement(view); break;
    default:
        InitializeFunc(view);
        ClearPicks(view);
        AskForFirstElement(view);
        break;
    }
    Repaint(view);
}

// Sets the limits for the dialogs, all in the first element's layer. A second line of length 10
// whose layer ratio is 2 therefore counts as 20.
void CJoinEdit::MeasureCorner(ToolView* view, const CDPoint& side)
{
    Corner corner = WorkingCorner(view);
    const CDPoint point = CalcDatumPoint(view, FirstCornerElement(), side);
    const CGeoLine geo{};
    // This zero remains if no pairing runs the lambda below, and the radius dialog then accepts
    // nothing but 0.
    m_dMaxRadius = 0.0;
    joincorner::WithPair(joincorner::PairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2), corner,
                         [&](const auto& a, const auto& b, bool) {
                             m_dMaxRadius = geo.CornerRoundMaxRadius(a, b, point);
                             return TRUE;
                         });
    // Only lines have a length here; for a polyline the value is 0.
    m_dLength1 = m_bSline1 ? corner.line1.Length() : 0.0;
    m_dLength2 = m_bSline2 ? corner.line2.Length() : 0.0;
}

// Returns FALSE only when the dialog was cancelled and the tool has thus been reset. A calculation
// that fails shows its message and still returns TRUE, so the caller ends the corner in both
// cases. The measuring has to come before the dialog, which checks against its result.
BOOL CJoinEdit::FinishCorner(ToolView* view, const CDPoint& side)
{
    switch (ClassType()) {
    case kCornerRound:
        MeasureCorner(view, side);
        ShowPrompt(view, CoreStrings::kPromptRadius, ToolName());
        StartDialog(view);
        AskForFirstElement(view);
        if (m_bDlgCancel) {
            return FALSE;
        }
        if (!CornerRound(view, m_dRadius, side)) {
            ShowFailure(kRoundFailed);
        }
        break;
    case kChamferValue:
        MeasureCorner(view, side);
        ShowPrompt(view, CoreStrings::kPromptLength, ToolName());
        StartDialog(view);
        AskForFirstElement(view);
        if (m_bDlgCancel) {
            return FALSE;
        }
        if (!ChamferValue(view, m_dChamfer1, m_dChamfer2, side)) {
            ShowFailure(kChamferFailed);
        }
        break;
    case kJoinPoint:
        if (!JoinPointLineToLine(view, side)) {
            ShowFailure(kJoinFailed);
        }
        AskForFirstElement(view);
        break;
    default: break;
    }
    return TRUE;
}

void CJoinEdit::BeginSegment(ToolView* view, const CDPoint& side)
{
    // Slot 3 now holds the chosen side until EndSegment reads it. The side preview also writes
    // this slot, but only during the side step, which ends with the next line.
    m_workingPoints[3] = side;
    SetStep(Step::segmentStart);
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
    ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kChamferSegment);
}

void CJoinEdit::PickSecond(ToolView* view, UINT flags, const CDPoint& point)
{
    SelectSecondElement(view, flags, point, PickKinds());
    switch (ReadPicks(view)) {
    case kPickedTwoLines: {
        // The step and the preview flag are set before it is known whether a side is needed. If it
        // is not, the lines below move on or reset the tool.
        SetStep(Step::side);
        m_bTmpDraw = TRUE;
        ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
        Repaint(view);
        m_workingPoints[4] = point;
        const Corner corner = WorkingCorner(view);
        // If this is false, no further click is asked for and the point of the second pick serves
        // as the side.
        const bool sideAsked = IsDrawArcShape(corner.line1, corner.line2) != FALSE;
        if (ClassType() == kCornerRound) {
            // This measures with the pick point, as the side may not be chosen yet; FinishCorner
            // measures again with the final one.
            MeasureCorner(view, point);
        }
        if (sideAsked) {
            break;
        }
        if (ClassType() == kChamferLine) {
            BeginSegment(view, point);
            break;
        }
        // After a cancel StartDialog has already reset the tool, so the reset below is skipped.
        if (!FinishCorner(view, point)) {
            break;
        }
        InitializeFunc(view);
        break;
    }
    case kPickedTwoPolylines:
    case kPickedTwoArcs:
    case kPickedLineAndPolyline:
    case kPickedLineAndArc:
        // With a polyline or an arc the side is always asked for.
        SetStep(Step::side);
        m_bTmpDraw = TRUE;
        ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
        break;
    default:
        // The second click gave no usable pair, so the first pick is restored and the tool waits
        // for another second element.
        ReselectFirstElement(view);
        AskForSecondElement(view);
        break;
    }
    Repaint(view);
}

void CJoinEdit::TakeSide(ToolView* view, const CDPoint& point)
{
    m_workingPoints[4] = point;
    // Pairs of lines and polylines go through the corner calculation; the branches below handle
    // pairs with an arc.
    if ((m_bSline1 && m_bSline2) || m_bCline1 || m_bCline2) {
        if (ClassType() == kChamferLine) {
            BeginSegment(view, point);
            Repaint(view);
            return;
        }
        if (!FinishCorner(view, point)) {
            return;
        }
    } else if (m_bSline1 && m_bArc2) {
        JoinPointArcToLine(view, m_Arc2, m_Sline1, point);
        AskForFirstElement(view);
    } else if (m_bArc1 && m_bSline2) {
        JoinPointArcToLine(view, m_Arc1, m_Sline2, point);
        AskForFirstElement(view);
    } else if (m_bArc1 && m_bArc2) {
        JoinPointArcToArc(view, m_Arc1, m_Arc2, point);
        AskForFirstElement(view);
    } else {
        AskForFirstElement(view);
    }
    InitializeFunc(view);
    Repaint(view);
}

void CJoinEdit::StartSegment(ToolView* view, UINT flags, const CDPoint& point)
{
    ChangeStateDatumPoint(TRUE);
    m_workingPoints[0] = point;
    SetStep(Step::segmentEnd);
    // The line tool is borrowed to show the segment being drawn. If none is returned, the step
    // still goes on without a band, since every later use tests m_pDrawFunc.
    CDataDraw* lineTool = CDataDraw::SelectDrawType(kSingleLineType);
    m_pDrawFunc = lineTool;
    if (lineTool) {
        if (lineTool->GetDrawStep() != CDataDraw::kStepIdle) {
            // The line tool was left in the middle of a line: it would
            // store that line instead of starting its band here. Its start
            // deselects everything; the picks stay selected.
            CVrdDoc* doc = view->GetDocument();
            // The IDs must be read before the line tool's start empties the selection; the loop
            // then selects them again.
            CUIntArray picked;
            doc->SelectDataIDArray(picked);
            lineTool->InitializeFunc(view);
            for (qsizetype i = 0; i < picked.GetSize(); ++i) {
                doc->SetSelectDataID(picked[i]);
            }
        }
        // Passing the click on gives the line tool the same start point as the one stored in slot
        // 0.
        lineTool->OnLButtonDown(view, flags, point);
    }
    ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), kChamferSegment);
}

void CJoinEdit::EndSegment(ToolView* view, UINT flags, const CDPoint& point)
{
    const CDSline segment(m_workingPoints[0], point);
    // The segment is built from view points, and slot 3 supplies the side chosen earlier.
    if (!ChamferLine(view, segment, m_workingPoints[3])) {
        // Nothing chamfered: the band runs on for another end point.
        return;
    }
    // The line tool is shut down only after the chamfer has succeeded, because its start clears
    // the selection. Taking the type that returns no tool then empties m_pDrawFunc, so later mouse
    // moves are not passed on.
    if (m_pDrawFunc) {
        m_pDrawFunc->OnRButtonDown(view, flags, point);
        m_pDrawFunc->OnRButtonUp(view, flags, point);
        m_pDrawFunc->InitializeFunc(view);
        m_pDrawFunc = CDataDraw::SelectDrawType(kNoDrawType);
    }
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    InitializeFunc(view);
    ShowPrompt(view, CoreStrings::kPromptSelectLineOf, ToolName(), kFirstOne);
    Repaint(view);
    ChangeStateDatumPoint(FALSE);
}

// ----- Mouse and right button ---------------------------------------------------

void CJoinEdit::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::segmentEnd:
        // The band belongs to the line tool, so the move is simply handed over to it.
        if (m_bTmpDraw && m_pDrawFunc) {
            m_pDrawFunc->OnMouseMove(view, flags, point);
        }
        break;
    case Step::side: {
        if (!m_bTmpDraw) {
            break;
        }
        m_workingPoints[4] = point;
        const std::unique_ptr<CDC> dc = view->GetClientDC();
        if (!dc) {
            break;
        }
        view->OnPrepareDC(dc.get());
        const bool twoLines = m_bSline1 && m_bSline2;
        // The extension lines of two lines do not follow the mouse: they
        // are drawn once, in the context's own raster operation.
        if (twoLines) {
            // Slot 3 is the point of the previous move and is handled before the new point.
            DrawPreview(view, dc.get(), m_workingPoints[3], true);
            DrawPreview(view, dc.get(), point, false);
        } else {
            DrawPreview(view, dc.get(), m_workingPoints[3], true);
            DrawPreview(view, dc.get(), point, true);
        }
        // Keeping the point just drawn lets the next move begin from it; without this the old
        // preview would be looked for in the wrong place.
        m_workingPoints[3] = point;
        break;
    }
    default: break;
    }
}

void CJoinEdit::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    // The wheel matters only while the borrowed tool shows its band; in the other steps it does
    // nothing here.
    if (CurrentStep() == Step::segmentEnd && m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->OnMouseWheel(view, flags, delta, point);
    }
}

void CJoinEdit::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    const CVrdDoc* doc = view->GetDocument();
    // With nothing selected there is no step to go back to, so the command ends. Otherwise each
    // press undoes one step.
    if (!doc || doc->SelectDataNumber() == 0) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    switch (CurrentStep()) {
    case Step::firstElement: break;
    case Step::secondElement:
        if (m_bCline1) {
            // A chamfer segment across the corners of the one polyline.
            SetStep(Step::segmentStart);
            m_bTmpDraw = TRUE;
            CrossCursorOn();
            SetAdhereGridState(view->IsViewOnGrid());
            ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kChamferSegment);
        } else {
            InitializeFunc(view);
            ClearPicks(view);
            AskForFirstElement(view);
        }
        Repaint(view);
        break;
    case Step::side:
        SetStep(Step::secondElement);
        ReselectFirstElement(view);
        AskForSecondElement(view);
        Repaint(view);
        break;
    case Step::segmentStart: {
        // Takes back what was switched on for the start point, before deciding which step to
        // return to.
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        bool sideAsked = false;
        // Whether a side was asked for is not stored, so it is worked out again from the two
        // lines. Pairs with a polyline go straight back to choosing the second element.
        if (m_bSline1 && m_bSline2) {
            const Corner corner = WorkingCorner(view);
            sideAsked = IsDrawArcShape(corner.line1, corner.line2) != FALSE;
        }
        if (sideAsked) {
            SetStep(Step::side);
            ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
            Repaint(view);
        } else {
            SetStep(Step::secondElement);
            ReselectFirstElement(view);
            ShowPrompt(view, CoreStrings::kPromptSelectLineOf, ToolName(), kSecondOne);
            Repaint(view);
        }
        // StartSegment turns this on, and going back from the end point leaves it on, so it is
        // switched off when the segment is given up.
        ChangeStateDatumPoint(FALSE);
        break;
    }
    case Step::segmentEnd:
        SetStep(Step::segmentStart);
        // The press and release go to the line tool as a pair to end its band. The pointer stays
        // set, and StartSegment fetches the tool again at the next start point.
        if (m_pDrawFunc) {
            m_pDrawFunc->OnRButtonDown(view, flags, point);
            m_pDrawFunc->OnRButtonUp(view, flags, point);
        }
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kChamferSegment);
        break;
    }
}
