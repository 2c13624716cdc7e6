#include "core/view/CDrawThreadSline.h"

#include "core/view/CCadFunc.h"
#include "figures/codes/CArrowShape.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/COffScrBuf.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <QMutex>

#include <algorithm>
#include <iterator>

namespace {

// Arrow codes drawn as a circle at the tip, the integral mark, and the
// "no arrow" code; every other code is drawn as the polyline head.
constexpr UINT kCircleArrow[] = {3, 4, 7};
constexpr UINT kIntegralArrow = 8;
constexpr UINT kNoArrow = 14;
constexpr UINT kBlackColorCode = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Holds the caller's mutex while it exists; no mutex, no lock.
class SectionLock {
public:
    explicit SectionLock(QMutex* mutex) : m_mutex(mutex)
    {
        if (m_mutex) {
            m_mutex->lock();
        }
    }
    ~SectionLock()
    {
        if (m_mutex) {
            m_mutex->unlock();
        }
    }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

private:
    QMutex* m_mutex;
};

}  // namespace

VRD_IMPLEMENT_DYNCREATE(CDrawThreadSline, CDrawThread)

CDrawThreadSline::CDrawThreadSline(QMutex* lock, CDC* target, const LineMap& lines, COLORREF paperColor)
    : CDrawThread(lock, target, paperColor), m_mapSline(lines)
{
}

CDrawThreadSline::~CDrawThreadSline()
{
    WaitForWorker();
}

UINT CDrawThreadSline::MainThreadProcess()
{
    if (m_pTargetDC == nullptr) {
        return 0;
    }
    COffScrBuf buffer;
    bool buffered = false;
    CRect area;
    {
        // The target's clip box, mapping and facts are read under the
        // mutex too: the user-interface thread may be drawing on it.
        SectionLock lock(m_pSection);
        CRect clip;
        const int kind = m_pTargetDC->GetClipBox(&clip);
        if (kind == ERROR || kind == NULLREGION) {
            return 0;
        }
        area = clip;
        m_pTargetDC->LPtoDP(&clip);
        clip.NormalizeRect();
        if (clip.IsRectEmpty()) {
            return 0;
        }
        buffered = buffer.SetOffScreenBuffer(m_pTargetDC, clip) != FALSE;
    }
    CDC* dc = buffered ? buffer.GetMemoryDC() : m_pTargetDC;
    if (buffered) {
        // A new buffer is black; the copy would black out the area on
        // white paper. It starts as the paper: white on a printer.
        const bool printing = m_pTargetDC->IsPrinting() != FALSE;
        dc->FillSolidRect(&area, printing ? RGB(255, 255, 255) : m_colorPaper);
    }
    {
        // Without a buffer the lines go straight onto the target, under the mutex.
        SectionLock lock(buffered ? nullptr : m_pSection);
        m_mapSline.ForEach([&](UINT id, CDSline& line) {
            if (!line.IsDataSelect()) {
                DrawFigureData(dc, &line, FALSE);
                DrawArrowData(dc, id);
            }
        });
    }
    if (buffered) {
        SectionLock lock(m_pSection);
        buffer.ForwardToDC(m_pTargetDC);
    }
    buffer.DetachBuffer();
    return 0;
}

void CDrawThreadSline::DrawArrowData(CDC* dc, UINT id)
{
    const CDSline* line = m_mapSline.PLookup(id);
    if (dc == nullptr || line == nullptr) {
        return;
    }
    CGeometry geometry;
    const UINT windowScale = static_cast<UINT>(CCadFunc::c_nWndScale);
    const UINT drawScale = m_nDrawScale > 0 ? static_cast<UINT>(m_nDrawScale) : 0;
    for (int end = 0; end <= 1; ++end) {
        // Codes are found by the full data ID, never by its low 16 bits.
        UINT code = kNoArrow;
        if (!m_mapArrow.Find(id, end, code) || code == kNoArrow) {
            continue;
        }
        const CDrawLayer* layer = m_mapLayer.PLookup(line->LayerCode());
        if (layer == nullptr || !layer->IsLayerShow()) {
            return;
        }
        const CDPoint tip = end == 0 ? line->StartPt() : line->EndPt();
        const CDPoint toward = end == 0 ? line->EndPt() : line->StartPt();
        COLORREF color = 0;
        if (line->IsDataSelect()) {
            color = m_colorSelect;
        } else if (BlackPaperOnScreen() && line->ColorCode() == kBlackColorCode) {
            color = kWhite;
        } else {
            CDrawColor tableColor;
            if (CDrawCode::c_pCode->SearchColorData(line->ColorCode(), tableColor)) {
                color = tableColor.GetColor();
            }
        }
        // A code without a shape (0 among them) ends the line's heads, as
        // the document's drawing does.
        CArrowShape arrow;
        if (!CDrawCode::c_pCode->SearchArrowData(code, arrow)) {
            return;
        }
        arrow.SetDrawArrowAttribute(line->ColorCode(), line->TypeCode(), line->WidthCode());
        const double angle = geometry.GetLineAngle(tip, toward);
        if (std::find(std::begin(kCircleArrow), std::end(kCircleArrow), code) != std::end(kCircleArrow)) {
            arrow.DrawArrowCircle(dc, windowScale, drawScale, tip, m_dArrowSize, color, *layer);
        } else if (code == kIntegralArrow) {
            arrow.DrawArrowIntegral(dc, windowScale, drawScale, tip, m_dArrowSize, angle, color, *layer);
        } else {
            arrow.DrawArrowPolyline(dc, windowScale, drawScale, tip, m_dArrowSize, angle + 180.0, color, *layer);
        }
    }
}
