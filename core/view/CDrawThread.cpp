/*
 * Runs a drawing job on a worker thread and gives that job a routine for drawing one element.
 * SetDrawOption comes first, then ThreadRun, whose thread enters ThreadProc and from there the
 * virtual MainThreadProcess; a subclass's override calls DrawFigureData for its elements. The exit
 * code comes back through an atomic, while the drawing values are plain members and have to be
 * settled before the start. WaitForWorker joins the thread before the object goes.
 */
#include "core/view/CDrawThread.h"

#include "core/view/CCadFunc.h"
#include "figures/codes/CDrawCode.h"
#include "figures/elements/CFigureData.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <QThread>

#include <cmath>

namespace {

// The colour code black paper shows differently on screen, and what it shows instead.
constexpr UINT kBlackColorCode = 1;
constexpr UINT kBlackPaperColorCode = 8;

// A layer scale as the elements' drawing takes it: truncated, within UINT.
UINT TruncatedScale(double scale)
{
    // Converting a double outside UINT's range is undefined, so NaN, infinities and negatives
    // become 0 here and large values are capped below. 2.9 gives 2, and 0.5 gives 0.
    if (!std::isfinite(scale) || scale <= 0.0) {
        return 0;
    }
    return scale >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<UINT>(scale);
}

}  // namespace

VRD_IMPLEMENT_DYNCREATE(CDrawThread, CObject)

CDrawThread::CDrawThread() = default;

CDrawThread::CDrawThread(QMutex* lock, CDC* target, COLORREF paperColor)
    : m_colorPaper(paperColor), m_pTargetDC(target), m_pSection(lock)
{
}

CDrawThread::~CDrawThread()
{
    // Qt does not allow a running QThread to be destroyed, so the wait comes before m_pThread is
    // released. After a subclass has already waited, this returns at once.
    WaitForWorker();
}

void CDrawThread::WaitForWorker()
{
    if (m_pThread) {
        m_pThread->wait();
    }
}

void CDrawThread::SetDrawOption(const CDrawLayerMap& layers, const ArrowCodeMap& arrows, int drawScale,
                                int drawMode, double arrowSize, COLORREF selectColor)
{
    m_nDrawScale = drawScale;
    m_nDrawMode = drawMode;
    m_dArrowSize = arrowSize;
    m_colorSelect = selectColor;
    m_mapLayer = layers;
    m_mapArrow = arrows;
}

BOOL CDrawThread::ThreadRun()
{
    if (m_pThread) {
        if (!m_pThread->isFinished()) {
            return FALSE;
        }
        // isFinished can turn true slightly before the system thread has ended; the wait closes
        // that gap before reset destroys the old QThread.
        m_pThread->wait();
    }
    // Set before the new thread exists, so that ExitCode cannot report the previous run's result
    // during this one.
    m_exitCode.store(kStillActive);
    m_pThread.reset(QThread::create([this] { m_exitCode.store(ThreadProc(this)); }));
    if (!m_pThread) {
        return FALSE;
    }
    m_pThread->start(QThread::NormalPriority);
    return TRUE;
}

BOOL CDrawThread::IsThreadEnd() const
{
    return m_pThread && m_pThread->isFinished() ? TRUE : FALSE;
}

UINT CDrawThread::ThreadProc(CObject* parameter)
{
    if (parameter == nullptr || !parameter->IsKindOf(RUNTIME_CLASS(CDrawThread))) {
        return 1;
    }
    return static_cast<CDrawThread*>(parameter)->MainThreadProcess();
}

bool CDrawThread::BlackPaperOnScreen() const
{
    // Asks the target rather than the context being drawn on, which may be an off-screen buffer.
    return m_colorPaper == 0 && m_pTargetDC != nullptr && !m_pTargetDC->IsPrinting();
}

void CDrawThread::DrawFigureData(CDC* dc, CFigureData* element, BOOL plain)
{
    if (dc == nullptr || element == nullptr) {
        return;
    }
    const CDrawLayer* layer = m_mapLayer.PLookup(element->LayerCode());
    if (layer == nullptr || !layer->IsLayerShow()) {
        return;
    }
    // A negative scale would wrap to a huge UINT (-1 to 4294967295), so it becomes 0.
    const UINT drawScale = m_nDrawScale > 0 ? static_cast<UINT>(m_nDrawScale) : 0;
    const UINT windowScale = static_cast<UINT>(CCadFunc::c_nWndScale);
    const UINT layerScale = TruncatedScale(layer->LayerScale());
    const bool selected = element->IsDataSelect() != 0;
    const UINT ownColor = element->ColorCode();
    const bool recoloured = !selected && BlackPaperOnScreen() && ownColor == kBlackColorCode;
    // The element itself is changed for the duration of the drawing, so no other thread may use it
    // meanwhile. The early returns lie above, so the own code is put back on every path.
    if (recoloured) {
        element->ChangeColorCode(kBlackPaperColorCode);
    }
    // The pen the document would select, made here: the worker never uses
    // the document's pen cache, which the user-interface thread changes.
    COLORREF penColor = m_colorSelect;
    if (!selected) {
        CDrawColor color;
        penColor = CDrawCode::c_pCode->SearchColorData(element->ColorCode(), color) ? color.GetColor() : 0;
    }
    CDrawPenWidth width;
    const double widthMm = CDrawCode::c_pCode->SearchPnWdtData(element->WidthCode(), width) ? width.PenWidth() : 0.0;
    CPen pen(PS_SOLID, static_cast<int>(CFigureData::RealSizeToPaperSize(windowScale, drawScale, widthMm)), penColor);
    CPen* previous = dc->SelectObject(&pen);
    // The device points are built at the drawing scale over the layer's,
    // which is the scaling of the element about the origin.
    element->InitializeDrawElements(windowScale, drawScale, *layer, nullptr);
    const int mode = plain ? 0 : m_nDrawMode;
    element->DrawShape(dc, windowScale, drawScale, layerScale, mode, selected ? m_colorSelect : 0, plain, 0);
    // The pen is a local object and has to leave the context before it is destroyed at the end of
    // this method.
    if (previous != nullptr) {
        dc->SelectObject(previous);
    }
    if (recoloured) {
        element->ChangeColorCode(ownColor);
    }
}
