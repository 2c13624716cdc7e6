/*
 * Supplies the picking and storing steps for editing tools that work on one or two elements.
 * SelectFirstElement and SelectSecondElement turn a click into a selection in the document, and
 * GetPickedElements classifies that selection and copies lines, polylines, circles and arcs into
 * members. The edit then works on copies, and the drawing changes only when an Update method
 * writes one back under its ID. BeginCommit belongs between reading the picks and writing, because
 * it clears the selection that GetPickedElements reads.
 */
#include "core/edit_tools/CGeomEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CGeomEdit, CDataEdit)

namespace {

// Kinds a first pick honours (compound figures and hatchings are not
// picked here) and the kinds a second pick honours.
constexpr DWORD kFirstPickKinds = 0x3EFF;
constexpr DWORD kSecondPickKinds = 0x20FF;
// Bit n of a mask stands for the selection type SELECT_SLINE + n. Bit 13 is the highest one set in
// either mask, so a loop up to it covers both; 0x3EFF lacks only bit 8 below that, and 0x20FF
// keeps bits 0 to 7 and 13.
constexpr int kHighestPickBit = 13;

}  // namespace

CGeomEdit::CGeomEdit()
{
    ClearCopies();
}

CGeomEdit::CGeomEdit(EDITTYPE type) : CDataEdit(type)
{
    ClearCopies();
}

CGeomEdit::~CGeomEdit() = default;

// IDs, flags and copies are reset together, so that no flag or ID of an earlier pick is left
// beside an emptied copy.
void CGeomEdit::ClearCopies()
{
    m_nDataID1 = 0;
    m_nDataID2 = 0;
    m_bSline1 = m_bSline2 = m_bCline1 = m_bCline2 = FALSE;
    m_bCircle1 = m_bCircle2 = m_bArc1 = m_bArc2 = FALSE;
    m_Sline1.SetDSlineEmpty();
    m_Sline2.SetDSlineEmpty();
    m_Cline1.SetDClineEmpty();
    m_Cline2.SetDClineEmpty();
    m_Circle1.SetDCircleEmpty();
    m_Circle2.SetDCircleEmpty();
    m_Arc1.SetDArcEmpty();
    m_Arc2.SetDArcEmpty();
}

void CGeomEdit::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    m_bDlgCancel = FALSE;
    m_bStartSide = FALSE;
    ClearCopies();
}

// Replays the click once for each requested kind, with the selection tool limited to that kind. A
// mask of 0x5 gives two clicks, for SELECT_SLINE and SELECT_SLINE + 2. The loop does not stop at a
// hit, and the tool's previous selection type is restored at the end.
void CGeomEdit::PickKinds(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds)
{
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    CSelectData* selecter = GetSelecter();
    const SELECTDATA remembered = selecter->GetSelectDataType();
    for (int bit = 0; bit <= kHighestPickBit; ++bit) {
        if ((kinds & (DWORD(1) << bit)) == 0) {
            continue;
        }
        selecter->InitializeFunc(view);
        selecter->SetSelectDataType(static_cast<SELECTDATA>(SELECT_SLINE + bit));
        selecter->OnLButtonDown(view, flags, point);
    }
    selecter->SetSelectDataType(remembered);
}

// TRUE means that the pick was carried out, not that it hit an element; GetPickedElements tells
// what was selected.
BOOL CGeomEdit::SelectFirstElement(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || doc->SelectDataNumber() != 0) {
        return FALSE;
    }
    PickKinds(view, flags, point, kinds & kFirstPickKinds);
    return TRUE;
}

// Needs exactly one selected element. The caller's key flags are ignored and Control is passed in
// their place, whatever the user holds down.
BOOL CGeomEdit::SelectSecondElement(ToolView* view, UINT, const CDPoint& point, DWORD kinds)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || doc->SelectDataNumber() != 1) {
        return FALSE;
    }
    PickKinds(view, kControlKey, point, kinds & kSecondPickKinds);
    return TRUE;
}

int CGeomEdit::GetPickedElements(ToolView* view)
{
    ClearCopies();
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return kPickedNone;
    }
    const int count = doc->SelectDataNumber();
    if (count == 0) {
        return kPickedNone;
    }
    if (count > 2) {
        return kPickedMany;
    }
    if (count == 1) {
        UINT id = 0;
        if (doc->SelectOneData(id, m_Sline1)) {
            m_nDataID1 = id;
            m_bSline1 = TRUE;
            return kPickedLine;
        }
        if (doc->SelectOneData(id, m_Cline1)) {
            m_nDataID1 = id;
            m_bCline1 = TRUE;
            return kPickedPolyline;
        }
        if (doc->SelectOneData(id, m_Circle1)) {
            m_nDataID1 = id;
            m_bCircle1 = TRUE;
            return kPickedCircle;
        }
        if (doc->SelectOneData(id, m_Arc1)) {
            m_nDataID1 = id;
            m_bArc1 = TRUE;
            return kPickedArc;
        }
        // Measures and drawer lines have no member copy: a temporary serves only to test the kind,
        // and the ID alone is kept.
        const auto is = [&]<class T>(T element) {
            if (!doc->SelectOneData(id, element)) {
                return false;
            }
            m_nDataID1 = id;
            return true;
        };
        if (is(CLineMeasure())) {
            return kPickedLineMeasure;
        }
        if (is(CAngleMeasure())) {
            return kPickedAngleMeasure;
        }
        if (is(CRadiusMeasure())) {
            return kPickedRadiusMeasure;
        }
        if (is(CDiametMeasure())) {
            return kPickedDiametMeasure;
        }
        if (is(CDrawerLine())) {
            return kPickedDrawerLine;
        }
        m_nDataID1 = id;
        return kPickedOther;
    }
    if (!doc->SelectTwoData(m_nDataID1, m_nDataID2)) {
        return kPickedNone;
    }
    const UINT first = m_nDataID1;
    const UINT second = m_nDataID2;
    // The pairings in the order they are tried; flags only for a full pair.
    if (doc->GetDrawData(first, m_Sline1) && doc->GetDrawData(second, m_Sline2)) {
        m_bSline1 = m_bSline2 = TRUE;
        return kPickedTwoLines;
    }
    if (doc->GetDrawData(first, m_Cline1) && doc->GetDrawData(second, m_Cline2)) {
        m_bCline1 = m_bCline2 = TRUE;
        return kPickedTwoPolylines;
    }
    // Either element may come first, so mixed pairs are tried both ways and return the same code;
    // the flags tell which side holds which, such as m_bCline1 with m_bSline2 for a polyline
    // followed by a line.
    if (doc->GetDrawData(first, m_Sline1) && doc->GetDrawData(second, m_Cline2)) {
        m_bSline1 = m_bCline2 = TRUE;
        return kPickedLineAndPolyline;
    }
    if (doc->GetDrawData(first, m_Cline1) && doc->GetDrawData(second, m_Sline2)) {
        m_bCline1 = m_bSline2 = TRUE;
        return kPickedLineAndPolyline;
    }
    if (doc->GetDrawData(first, m_Sline1) && doc->GetDrawData(second, m_Arc2)) {
        m_bSline1 = m_bArc2 = TRUE;
        return kPickedLineAndArc;
    }
    if (doc->GetDrawData(first, m_Arc1) && doc->GetDrawData(second, m_Sline2)) {
        m_bArc1 = m_bSline2 = TRUE;
        return kPickedLineAndArc;
    }
    if (doc->GetDrawData(first, m_Arc1) && doc->GetDrawData(second, m_Arc2)) {
        m_bArc1 = m_bArc2 = TRUE;
        return kPickedTwoArcs;
    }
    // Both IDs are set here but no flag is. A copy may still be filled by a half-matched pair, as
    // m_Sline1 is for a line and a circle, so the copies count only under their flags.
    return kPickedOther;
}

namespace {

template <class T>
void WriteBack(ToolView* view, UINT id, T& element, bool empty)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    if (empty) {
        doc->DelDrawData(id);
        return;
    }
    // The copy was taken while the element was selected, so its select state is cleared or it
    // would be stored as selected.
    if (element.IsDataSelect()) {
        element.ChangeSelectState(0);
    }
    doc->ChangeDrawData(id, element);
}

}  // namespace

// The line is taken by value, so clearing its select state does not touch the caller's copy. An
// edit that leaves it empty deletes the element from the drawing.
void CGeomEdit::UpdateSlineData(ToolView* view, UINT id, CDSline line)
{
    WriteBack(view, id, line, line.IsSlineEmpty() != FALSE);
}

void CGeomEdit::UpdateClineData(ToolView* view, UINT id, CDCline polyline)
{
    WriteBack(view, id, polyline, polyline.IsClineEmpty() != FALSE);
}

void CGeomEdit::UpdateArcData(ToolView* view, UINT id, CDArc arc)
{
    WriteBack(view, id, arc, arc.IsArcEmpty() != FALSE);
}

void CGeomEdit::ClearPicks(ToolView* view)
{
    CSelectData* selecter = GetSelecter();
    const SELECTDATA remembered = selecter->GetSelectDataType();
    selecter->InitializeFunc(view);
    // All kinds are enabled so that the cancel is not limited to the kind picked last.
    selecter->SetSelectDataType(SELECT_ALL);
    if (view->GetDocument()) {
        selecter->CancelAllData(view);
    }
    selecter->SetSelectDataType(remembered);
}

// Deselects first, so that the undo step starts from a drawing without picks; the Update calls
// that follow then fall into that step.
void CGeomEdit::BeginCommit(ToolView* view)
{
    ClearPicks(view);
    if (CVrdDoc* doc = view->GetDocument()) {
        doc->SetUndoList();
    }
}

CDPoint CGeomEdit::ElementPoint(ToolView* view, const CFigureData& element, const CDPoint& point) const
{
    return CalcDatumPoint(view, &element, point);
}
