/*
 * Registers insert tools by type, moves a preview figure with the cursor and reports failures of
 * outside calls in a message box. A placing tool calls BeginPlacing once its content is ready;
 * PreviewMove, PreviewRedraw and PreviewRightDown then set the rubber-band mode and let RubberBand
 * draw through the tool's DrawPreviewAt. Because drawing toggles pixels, the previous-point slot
 * has to name the place where the figure stands on screen.
 */
#include "core/edit_tools/CDataInsert.h"

#include "core/view/ToolView.h"
#include "platform/CDC.h"
#include "platform/Messages.h"

#include <cstring>
#include <memory>

VRD_IMPLEMENT_DYNCREATE(CDataInsert, CCadFunc)

constinit ToolPrototypeList<CDataInsert> CDataInsert::c_instList;
INSTTYPE CDataInsert::c_inType = 0;

CDataInsert* CDataInsert::SelectInsertType(INSTTYPE type)
{
    return c_instList.Find(type);
}

CDataInsert::CDataInsert() = default;

CDataInsert::CDataInsert(INSTTYPE type) : m_classType(type)
{
    c_instList.AddTail(this);
}

// Runs for unregistered tools as well, so Remove must accept a tool that never joined the list.
CDataInsert::~CDataInsert()
{
    c_instList.Remove(this);
}

void CDataInsert::InitializeFunc(ToolView* view)
{
    CCadFunc::InitializeFunc(view);
    m_nStep = 0;
    m_bFirstMove = FALSE;
    m_bTracking = FALSE;
}

// ----- Preview protocol ------------------------------------------------------

void CDataInsert::RubberBand(ToolView* view, CDC* pDC)
{
    // While the first move is pending no figure is on screen, and an erasing call would draw one
    // instead.
    if (m_bFirstMove || pDC == nullptr) {
        return;
    }
    switch (m_rubberBandMode) {
    case kRubberBandRedraw:
        DrawPreviewAt(view, pDC, m_workingPoints[kPreviousPoint]);
        DrawPreviewAt(view, pDC, m_workingPoints[kCurrentPoint]);
        m_workingPoints[kPreviousPoint] = m_workingPoints[kCurrentPoint];
        break;
    case kRubberBandErase: DrawPreviewAt(view, pDC, m_workingPoints[kPreviousPoint]); break;
    case kRubberBandDraw: DrawPreviewAt(view, pDC, m_workingPoints[kCurrentPoint]); break;
    default: break;
    }
}

// Empty by default, so a tool without a preview figure need not override it.
void CDataInsert::DrawPreviewAt(ToolView*, CDC*, const CDPoint&) {}

void CDataInsert::BeginPlacing()
{
    m_nStep = kPlacingStep;
    m_bTracking = TRUE;
    m_bFirstMove = TRUE;
}

void CDataInsert::PreviewMove(ToolView* view, const CDPoint& point)
{
    if (!m_bTracking || view == nullptr) {
        return;
    }
    std::unique_ptr<CDC> dc = view->GetClientDC();
    view->OnPrepareDC(dc.get());
    if (m_bFirstMove) {
        // The previous point still holds its reset value: this drawing and
        // the erasing half of the redraw below cancel out.
        m_bFirstMove = FALSE;
        m_rubberBandMode = kRubberBandErase;
        RubberBand(view, dc.get());
    }
    m_workingPoints[kCurrentPoint] = point;
    m_rubberBandMode = kRubberBandRedraw;
    RubberBand(view, dc.get());
}

void CDataInsert::PreviewRedraw(ToolView* view, CDC* pDC)
{
    if (m_nStep == 0) {
        return;
    }
    const int mode = m_rubberBandMode;
    // The repaint has wiped the figure, so it is drawn once. In redraw mode both slots, equal
    // after a move, would be drawn and cancel out.
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = mode;
}

void CDataInsert::PreviewRightDown(ToolView* view, const CDPoint& point)
{
    if (m_nStep != kPlacingStep) {
        CrossCursorOff();
        c_bOnGrid = FALSE;
        return;
    }
    m_workingPoints[kCurrentPoint] = point;
    if (view != nullptr) {
        std::unique_ptr<CDC> dc = view->GetClientDC();
        view->OnPrepareDC(dc.get());
        m_rubberBandMode = kRubberBandErase;
        RubberBand(view, dc.get());
    }
    // The step stays at kPlacingStep, since PreviewRightUp reads it to tell dropping the content
    // from ending the tool.
    m_bTracking = FALSE;
}

void CDataInsert::PreviewRightUp(ToolView* view)
{
    if (view == nullptr) {
        return;
    }
    if (m_nStep == kPlacingStep) {
        InitializeFunc(view);
        view->Invalidate();
    } else {
        view->DefaultCommand();
    }
}

// ----- Failures of outside calls ------------------------------------------

void CDataInsert::FormatErrorMessage(int errorNumber)
{
    char buffer[256] = {};
    // The GNU form returns the text, which need not be in the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    FormatErrorMessage(QString::fromLocal8Bit(text));
}

void CDataInsert::FormatErrorMessage(const QString& reason)
{
    Messages::Request request;
    request.text = reason;
    request.caption = QStringLiteral("Error");
    request.icon = Messages::Icon::Information;
    request.buttons = Messages::Buttons::Ok;
    Messages::ShowMessage(request);
}
