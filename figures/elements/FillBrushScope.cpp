/*
 * Swaps a brush in on construction and back on destruction, with m_previous recording whether
 * there is anything to restore.
 */
#include "figures/elements/FillBrushScope.h"

#include "figures/codes/CDrawCode.h"
#include "figures/elements/CFigureData.h"
#include "platform/CDC.h"

namespace {

COLORREF ElementColor(const CFigureData& element)
{
    CDrawColor color;
    if (CDrawCode::c_pCode != nullptr) {
        CDrawCode::c_pCode->SearchColorData(element.ColorCode(), color);
    }
    return color.GetColor();
}

}  // namespace

FillBrushScope::FillBrushScope(CDC* pDC, const CFigureData& element, COLORREF fillColor) : m_pDC(pDC)
{
    if (m_pDC == nullptr) {
        return;
    }
    // Black is 0 too, so it cannot be requested through fillColor.
    m_brush = std::make_unique<CBrush>(fillColor != 0 ? fillColor : ElementColor(element));
    m_previous = m_pDC->SelectObject(m_brush.get());
}

FillBrushScope::~FillBrushScope()
{
    // Must precede the release of m_brush, since a selected brush must not be deleted.
    if (m_previous != nullptr) {
        m_pDC->SelectObject(m_previous);
    }
}
