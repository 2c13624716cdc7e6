#include "core/draw_tools/CCompPlotDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CCompPlotDraw, CDataDraw)

namespace {

// The selection tool every view hands its mouse events to first.
constexpr SELTYPE kViewSelectionType = 1;

const QString& CompPlotName()
{
    static const QString name = QStringLiteral("CompPlotData");
    return name;
}

// The view hands every click to its own selection tool first while that
// tool is in a selection mode; handing the click over again would close a
// window of no size, which holds every element.
bool ViewHandsClicksTo(const CSelectData& selecter)
{
    return &selecter == CSelectData::SelectClassType(kViewSelectionType)
           && selecter.GetSelectDataType() != SELECT_NONE;
}

}  // namespace

void CCompPlotDraw::SetCompPlotData(const QString& name, const CDPoint& point)
{
    const CDPoint plotPoint(Pick1().X() - point.X(), Pick1().Y() - point.Y());
    m_compFigure.SetCompFigure(name, m_aElementID, 1, LayerCode(), FALSE, plotPoint, 0.0, 1.0, 1.0);
}

void CCompPlotDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    if (m_pShapeSelecter != nullptr) {
        return;
    }
    m_pShapeSelecter = CSelectData::SelectClassType(kViewSelectionType);
    if (m_pShapeSelecter == nullptr) {
        return;
    }
    m_pShapeSelecter->SetSelectDataType(SELECT_WINDOW);
    m_pShapeSelecter->CancelAllData(view);
    m_pShapeSelecter->InitializeFunc(view);
}

void CCompPlotDraw::CloseDialog(ToolView*)
{
    m_pShapeSelecter = nullptr;
}

void CCompPlotDraw::RedrawTmpData(ToolView*, CDC*) {}

void CCompPlotDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    CVrdDoc* doc = view->GetDocument();
    if (doc == nullptr) {
        return;
    }
    if (doc->SelectDataNumber() == 0) {
        if (m_pShapeSelecter != nullptr && !ViewHandsClicksTo(*m_pShapeSelecter)) {
            m_pShapeSelecter->OnLButtonDown(view, flags, point);
        }
        if (doc->SelectDataNumber() == 0) {
            return;
        }
    }
    doc->SelectDataIDArray(m_aElementID);
    switch (CurrentStep()) {
    case Step::idle:
        SetStep(Step::reference);
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandCurrent() = point;
        BandPrevious() = point;
        // The selection is taken: further clicks would open windows of the
        // view's selection tool that replace it.
        if (CSelectData* viewSelecter = CSelectData::SelectClassType(kViewSelectionType)) {
            viewSelecter->SetSelectDataType(SELECT_NONE);
        }
        break;
    case Step::reference: {
        BandCurrent() = point;
        InitializeDrawCode(view);
        SetCompPlotData(CompPlotName(), point);
        ElementBatch batch;
        batch.Add(m_compFigure);
        StoreElements(view, batch);
        m_pShapeSelecter = nullptr;
        break;
    }
    }
}
