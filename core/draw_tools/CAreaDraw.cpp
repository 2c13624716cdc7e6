/*
 * Keeps the preview band and stores the finished outline for the area tools derived from it. A
 * derived tool supplies the figures for a cursor position, and this class draws them, remembers
 * them and draws them again to remove them. Once the tool has filled the working outline,
 * StoreArea adds it to the document and sets what the driver reads.
 */
#include "core/draw_tools/CAreaDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"
#include "platform/CDC.h"

VRD_IMPLEMENT_DYNCREATE(CAreaDraw, CDataDraw)

void CAreaDraw::UndoStep::TakeOnce(CVrdDoc& doc)
{
    if (taken) {
        return;
    }
    doc.SetUndoList();
    taken = TRUE;
}

CAreaDraw::CAreaDraw() = default;

CAreaDraw::CAreaDraw(DRAWTYPE type) : CDataDraw(type) {}

CAreaDraw::~CAreaDraw() = default;

BOOL CAreaDraw::IsEmptyDrawData() const
{
    return m_areaCurve.IsCompoundCurveEmpty();
}

void CAreaDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bAreaFixed = FALSE;
    m_nAreaShapeID = 0;
    m_areaCurve.SetCompoundCurveEmpty();
    // Only forgets the figures, so a caller that has not erased them must repaint the view.
    m_shownBand.clear();
}

void CAreaDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (GetDrawStep() == kStepIdle) {
        return;
    }
    // The repaint has wiped the band. Drawing it once puts the screen back in step with
    // m_shownBand, so the next erase works.
    DrawFigures(view, pDC, m_shownBand);
}

CAreaDraw::BandFigures CAreaDraw::BandFiguresAt(const CDPoint&)
{
    return {};
}

void CAreaDraw::DrawFigures(ToolView* view, CDC* pDC, const BandFigures& figures) const
{
    for (const auto& figure : figures) {
        DrawBandFigures(view, pDC, {figure.get()});
    }
}

void CAreaDraw::ShowBandAt(ToolView* view, const CDPoint& point)
{
    BandFigures figures = BandFiguresAt(point);
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    DrawFigures(view, dc.get(), m_shownBand);
    DrawFigures(view, dc.get(), figures);
    // Done last, since the old figures are needed for the erasing draw above.
    m_shownBand = std::move(figures);
}

void CAreaDraw::EraseBand(ToolView* view)
{
    if (m_shownBand.empty()) {
        return;
    }
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    DrawFigures(view, dc.get(), m_shownBand);
    m_shownBand.clear();
}

void CAreaDraw::StartFigure(ToolView* view, const CDPoint& point, DRAWSTEP nextStep)
{
    InitializeDrawCode(view);
    m_shownBand.clear();
    SetRubberBandOn(TRUE);
    Pick1() = point;
    BandPrevious() = point;
    BandCurrent() = point;
    SetDrawStep(nextStep);
}

void CAreaDraw::StoreArea(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    // A refused outline takes no undo snapshot and leaves IsAreaFixed unchanged.
    if (!doc || !doc->IsStorableDrawData(m_areaCurve)) {
        return;
    }
    if (m_undoStep) {
        // Must precede AddDrawData, so that the snapshot holds the document without the outline.
        m_undoStep->TakeOnce(*doc);
    }
    m_nAreaShapeID = doc->AddDrawData(m_areaCurve);
    m_bAreaFixed = TRUE;
    view->Invalidate();
}
