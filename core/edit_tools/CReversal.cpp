/*
 * Mirrors the selected figures across a line given by two clicks, then moves the originals or adds
 * mirrored copies, depending on the type. The first click takes working copies and lends the view
 * to a line tool held in m_pDrawFunc, which receives the mouse moves and shows the rubber line.
 * The second click releases that tool, mirrors the copies and writes them to the document; a right
 * click releases it and writes nothing. The borrowed tool supplies only the picture, as the mirror
 * line itself comes from m_workingPoints.
 */
#include "core/edit_tools/CReversal.h"

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"

#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CReversal, CBasicEdit)

namespace {

constexpr DRAWTYPE kMirrorBandType = 4;

template <class T>
constexpr bool kMirrored = !std::is_same_v<T, CHatchPaint> && !std::is_same_v<T, CCompFigure>;

// The line tool drops the document's selection whenever it is reset; the
// mirror lends it the view but keeps its own selection.
template <class Action>
void KeepingMirrorSelection(ToolView* view, Action&& action)
{
    CVrdDoc* doc = view->GetDocument();
    CUIntArray selected;
    if (doc) {
        doc->SelectDataIDArray(selected);
    }
    action();
    // Sets again only the IDs that the action dropped; those still selected are skipped. Without a
    // document the action still runs, with nothing to restore.
    for (qsizetype i = 0; doc && i < selected.GetSize(); ++i) {
        if (!doc->IsDataSelected(selected[i])) {
            doc->SetSelectDataID(selected[i]);
        }
    }
}

}  // namespace

CReversal::CReversal() = default;

CReversal::CReversal(EDITTYPE type) : CBasicEdit(type) {}

CReversal::~CReversal() = default;

QString CReversal::ToolName() const
{
    return ClassType() == kMirrorMove ? QStringLiteral("反転移動") : QStringLiteral("反転複写");
}

// Each copy gets both points through its own CalcDatumPoint call. The copies change in place, so
// this must run once per SaveSelectedData; a second pass would mirror what is already mirrored.
void CReversal::DataShiftReversal(ToolView* view, const CDPoint& first, const CDPoint& second)
{
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (kMirrored<T>) {
            map.ForEach([&](UINT, T& copy) {
                copy.ReversalPoint(CalcDatumPoint(view, &copy, first), CalcDatumPoint(view, &copy, second));
            });
        }
    });
}

void CReversal::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // Names CDataEdit directly, so any redrawing that CBasicEdit might add is bypassed.
    CDataEdit::RedrawTmpData(view, pDC);
}

void CReversal::BorrowLineTool(ToolView* view, UINT flags, const CDPoint& point)
{
    // If no tool is found, the mirror goes on without a rubber line: the mouse handlers and
    // ReleaseLineTool all check for null.
    m_pDrawFunc = CDataDraw::SelectDrawType(kMirrorBandType);
    if (!m_pDrawFunc) {
        return;
    }
    // The prototype keeps its step between uses: at its second step the
    // click would store a line of its own and its release end this tool.
    KeepingMirrorSelection(view, [&] {
        m_pDrawFunc->InitializeFunc(view);
        m_pDrawFunc->OnLButtonDown(view, flags, point);
    });
}

void CReversal::ReleaseLineTool(ToolView* view, UINT flags, const CDPoint& point)
{
    CCadFunc* lineTool = m_pDrawFunc;
    // Cleared before the tool is called, so the pointer is already null while the tool handles the
    // click, and a second release does nothing.
    m_pDrawFunc = nullptr;
    if (!lineTool) {
        return;
    }
    KeepingMirrorSelection(view, [&] {
        lineTool->OnRButtonDown(view, flags, point);
        lineTool->OnRButtonUp(view, flags, point);
    });
}

void CReversal::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        CBasicEdit::OnLButtonDown(view, flags, point);
        return;
    }
    switch (MirrorStep()) {
    case Step::firstPoint:
        ChangeStateDatumPoint(TRUE);
        m_edStep = static_cast<EDITSTEP>(Step::secondPoint);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        SaveSelectedData(view);
        BorrowLineTool(view, flags, point);
        // Shown after the line tool has taken the click, so that this prompt is the one left
        // standing.
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), QStringLiteral("基準線"));
        break;
    case Step::secondPoint: {
        // The line tool must let go before the document is changed, while its selection can still
        // be restored for the write below.
        ReleaseLineTool(view, flags, point);
        m_workingPoints[4] = point;
        CVrdDoc* doc = view->GetDocument();
        if (!doc) {
            return;
        }
        DataShiftReversal(view, m_workingPoints[0], m_workingPoints[4]);
        doc->SetUndoList();
        if (ClassType() == kMirrorMove) {
            MoveSelectedData(view);
        } else {
            // Emptied first so that no entries from an earlier copy are left when CopySelectedData
            // runs.
            m_mapNewID.RemoveAll();
            CopySelectedData(view);
        }
        ShowSelectPrompt(view);
        InitializeFunc(view);
        view->Invalidate();
        break;
    }
    }
}

void CReversal::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    // Outside the selection phase the release is dropped on purpose: the borrowed line tool must
    // not see it, or it would end this tool.
    if (IsDataSelecting(view)) {
        GetSelecter()->OnLButtonUp(view, flags, point);
    }
}

void CReversal::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseMove(view, flags, point);
        return;
    }
    if (m_bTmpDraw && MirrorStep() == Step::secondPoint && m_pDrawFunc) {
        m_pDrawFunc->OnMouseMove(view, flags, point);
    }
}

void CReversal::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseWheel(view, flags, delta, point);
        return;
    }
    if (m_bTmpDraw && MirrorStep() == Step::secondPoint && m_pDrawFunc) {
        m_pDrawFunc->OnMouseWheel(view, flags, delta, point);
    }
}

void CReversal::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        const CVrdDoc* doc = view->GetDocument();
        // A right click closes the selection phase. With at least one figure selected the tool
        // goes on to the first point of the mirror line; with none it gives way to the default
        // command.
        if (doc && doc->SelectDataNumber() > 0) {
            m_bSelecting = FALSE;
            CrossCursorOn();
            SetAdhereGridState(view->IsViewOnGrid());
            ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), QStringLiteral("基準線"));
            view->Invalidate();
        } else {
            view->DefaultCommand();
        }
        return;
    }
    switch (MirrorStep()) {
    case Step::firstPoint:
        GetSelecter()->OnRButtonDown(view, flags, point);
        break;
    case Step::secondPoint:
        // The status bar keeps the prompt the line tool's release showed.
        ReleaseLineTool(view, flags, point);
        // The copies taken at the first click were never written, so starting over leaves the
        // document's figures as they were.
        InitializeFunc(view);
        view->Invalidate();
        break;
    }
}
