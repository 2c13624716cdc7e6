/*
 * Selects a solid pen made from an element's width and colour codes for the lifetime of the
 * object, then puts the previous pen back.
 */
#include "figures/elements/SolidPenScope.h"

#include "figures/codes/CDrawCode.h"
#include "figures/elements/CFigureData.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

SolidPenScope::SolidPenScope(CDC* pDC, const CFigureData& element, UINT wndScale, double secondScale,
                             COLORREF penColor)
    : m_pDC(pDC)
{
    const CDrawCode* codes = CDrawCode::c_pCode;
    if (m_pDC == nullptr || codes == nullptr) {
        return;
    }
    CDrawPenWidth width;
    if (!codes->SearchPnWdtData(element.WidthCode(), width)) {
        return;
    }
    COLORREF color = penColor;
    // Zero means no pen colour was given, so the element's colour code decides.
    if (color == 0) {
        CDrawColor record;
        codes->SearchColorData(element.ColorCode(), record);
        color = record.GetColor();
    }
    // A second scale of 0 counts as 1. Width 0.5 at window scale 10 and second scale 3 gives 15.
    const double factor = secondScale == 0.0 ? 1.0 : secondScale;
    const LONG logicalWidth = Numbers::RoundHalfUp(width.PenWidth() * static_cast<double>(wndScale) * factor);
    m_pen = std::make_unique<CPen>();
    if (!m_pen->CreatePen(PS_SOLID, static_cast<int>(logicalWidth < 0 ? 0 : logicalWidth), color)) {
        m_pen.reset();
        return;
    }
    m_previous = m_pDC->SelectObject(m_pen.get());
}

SolidPenScope::~SolidPenScope()
{
    // Deselecting comes first, because m_pen is destroyed only after this body.
    if (m_previous != nullptr) {
        m_pDC->SelectObject(m_previous);
    }
}
