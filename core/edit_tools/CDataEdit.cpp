/*
 * Gives the edit tools their common ground: finding a tool by its type, picking elements with a
 * click, telling what is selected, and converting sizes and points to an element's layer. A pick
 * sends one click through a temporary selector for each requested kind and leaves the result in
 * the document's selection. IsSelectedData then reads that selection and sorts it into a code the
 * tool can switch on, and CancelSelectedData drops it.
 */
#include "core/edit_tools/CDataEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "platform/StringTable.h"

VRD_IMPLEMENT_DYNCREATE(CDataEdit, CCadFunc)

constinit ToolPrototypeList<CDataEdit> CDataEdit::c_editList;
EDITTYPE CDataEdit::c_edType = 0;

namespace {

// The highest bit of a kind mask; the selection mode of bit n is 6 + n.
constexpr int kHighestKindBit = 14;

// A selector like the tools' own: unregistered, mode 0, filters from the profile.
std::unique_ptr<CSelectData> MakeSelecter()
{
    auto selecter = std::make_unique<CSelectData>();
    selecter->SetSelectDataType(SELECT_NONE);
    selecter->InitSelectElementType();
    return selecter;
}

double ElementLayerRatio(ToolView* view, const CFigureData* element)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || !element) {
        // A ratio of 1 lets sizes and points pass unchanged when there is nothing to convert by.
        return 1.0;
    }
    return ToolScales::DocumentToLayerRatio(*doc, element->LayerCode());
}

}  // namespace

CDataEdit* CDataEdit::SelectEditType(EDITTYPE type)
{
    return c_editList.Find(type);
}

CDataEdit::CDataEdit() = default;

CDataEdit::CDataEdit(EDITTYPE type) : m_classType(type)
{
    // Only tools built with a type enter the list here; the default constructor leaves them out.
    c_editList.AddTail(this);
}

CDataEdit::~CDataEdit()
{
    // The list refers to the tool by its address, so the entry must go before the object does.
    // This also runs for tools that the default constructor left out.
    c_editList.Remove(this);
}

CSelectData* CDataEdit::GetSelecter() const
{
    // Made at first use and kept for later calls. The tool keeps ownership, so callers must not
    // delete the returned pointer.
    if (!m_pSelecter) {
        m_pSelecter = MakeSelecter();
    }
    return m_pSelecter.get();
}

void CDataEdit::InitializeFunc(ToolView* view)
{
    CCadFunc::InitializeFunc(view);
    m_pDrawFunc = nullptr;
    m_bSelecting = FALSE;
    m_edStep = 0;
    m_bTmpDraw = FALSE;
}

void CDataEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (m_pDrawFunc) {
        m_pDrawFunc->RedrawTmpData(view, pDC);
    }
}

BOOL CDataEdit::IsDataSelecting(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || doc->SelectDataNumber() == 0) {
        // The answer sticks: once the selection was found empty, later calls return TRUE even
        // after elements are picked, until InitializeFunc clears the flag. If elements were
        // already selected at the first call, the answer is FALSE.
        m_bSelecting = TRUE;
        return TRUE;
    }
    return m_bSelecting;
}

void CDataEdit::SelectDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds)
{
    const std::unique_ptr<CSelectData> selecter = MakeSelecter();
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    // The loop does not stop at a hit, so with several kinds in the mask one click is tried for
    // each of them, from the lowest bit up. Bits above 14 are ignored.
    for (int bit = 0; bit <= kHighestKindBit; ++bit) {
        if ((kinds & (DWORD(1) << bit)) == 0) {
            continue;
        }
        selecter->InitializeFunc(view);
        // Bit 0 gives SELECT_SLINE itself, and a mask of 8, which is bit 3, gives SELECT_SLINE +
        // 3.
        selecter->SetSelectDataType(static_cast<SELECTDATA>(SELECT_SLINE + bit));
        selecter->OnLButtonDown(view, flags, point);
    }
}

BOOL CDataEdit::SelectOneDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || doc->SelectDataNumber() != 0) {
        return FALSE;
    }
    SelectDatumData(view, flags, point, kinds);
    // TRUE says that the click was tried, not that it hit an element.
    return TRUE;
}

BOOL CDataEdit::SelectSndDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds)
{
    const CVrdDoc* doc = view->GetDocument();
    // The second pick needs exactly one element selected already; with none or several the click
    // is not tried.
    if (!doc || doc->SelectDataNumber() != 1) {
        return FALSE;
    }
    SelectDatumData(view, flags, point, kinds);
    return TRUE;
}

UINT CDataEdit::IsSelectedData(ToolView* view) const
{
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
        // The element passed in chooses the type to ask for, and whatever is written to it is
        // dropped. The checks below run in order and the first type that matches decides.
        const auto is = [&]<class T>(T element) { return doc->SelectOneData(id, element) != FALSE; };
        if (is(CDSline())) {
            return kPickedLine;
        }
        if (is(CDArc())) {
            return kPickedArc;
        }
        if (is(CDCircle())) {
            return kPickedCircle;
        }
        if (is(CDSpline())) {
            return kPickedSpline;
        }
        if (is(CJChar())) {
            return kPickedText;
        }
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
        return kPickedOther;
    }
    UINT first = 0;
    UINT second = 0;
    if (!doc->SelectTwoData(first, second)) {
        return kPickedNone;
    }
    // Only pairs of one kind have their own code here. Both ids must be in the same map, so a line
    // with a circle falls through to kPickedOther.
    const auto& lines = doc->DrawDataMap<CDSline>();
    if (lines.PLookup(first) && lines.PLookup(second)) {
        return kPickedTwoLines;
    }
    const auto& circles = doc->DrawDataMap<CDCircle>();
    if (circles.PLookup(first) && circles.PLookup(second)) {
        return kPickedTwoCircles;
    }
    return kPickedOther;
}

BOOL CDataEdit::CancelSelectedData(ToolView* view) const
{
    if (!view->GetDocument()) {
        return FALSE;
    }
    // A temporary selector does the work, so the one kept by GetSelecter is not involved.
    const std::unique_ptr<CSelectData> selecter = MakeSelecter();
    return selecter->CancelAllData(view);
}

CDSize CDataEdit::CalcMoveSize(ToolView* view, const CFigureData* element, const CDSize& size) const
{
    // With a ratio of 0.5, a size of (10, 4) becomes (5, 2) in the element's layer.
    const double ratio = ElementLayerRatio(view, element);
    return CDSize(size.CX() * ratio, size.CY() * ratio);
}

CDPoint CDataEdit::CalcDatumPoint(ToolView* view, const CFigureData* element, const CDPoint& point) const
{
    const double ratio = ElementLayerRatio(view, element);
    return CDPoint(point.X() * ratio, point.Y() * ratio);
}

void CDataEdit::ShowPrompt(ToolView* view, UINT id, const QString& name, const QString& second)
{
    view->SetTxtStatusBar(StringTable::Format(id, name, second));
}
