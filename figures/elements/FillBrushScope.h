#pragma once
// Selects a solid fill brush into a device context for the length of one
// element's drawing and selects the previous brush back when it ends. The
// colour is the fill colour, or the element's colour code when that is 0
// (black when the code tables do not hold the code).

#include "platform/WinTypes.h"

#include <memory>

class CBrush;
class CDC;
class CFigureData;

class FillBrushScope {
public:
    FillBrushScope(CDC* pDC, const CFigureData& element, COLORREF fillColor);
    ~FillBrushScope();
    FillBrushScope(const FillBrushScope&) = delete;
    FillBrushScope& operator=(const FillBrushScope&) = delete;

    // The brush is selected.
    bool IsSelected() const { return m_previous != nullptr; }

private:
    CDC* m_pDC;
    std::unique_ptr<CBrush> m_brush;
    CBrush* m_previous = nullptr;
};
