#pragma once
// Selects a plain solid pen for one element's drawing and selects the
// previous pen back when it ends. The width is the element's pen-width code
// in paper millimetres times the window scale and a second scale factor,
// rounded half up; the colour is the given one, or the element's colour code
// when that is 0 (black when the code tables do not hold the code). No pen
// is made when the width code is missing from the tables.

#include "platform/WinTypes.h"

#include <memory>

class CDC;
class CFigureData;
class CPen;

class SolidPenScope {
public:
    SolidPenScope(CDC* pDC, const CFigureData& element, UINT wndScale, double secondScale, COLORREF penColor);
    ~SolidPenScope();
    SolidPenScope(const SolidPenScope&) = delete;
    SolidPenScope& operator=(const SolidPenScope&) = delete;

    // The pen is selected.
    bool IsSelected() const { return m_previous != nullptr; }

private:
    CDC* m_pDC;
    std::unique_ptr<CPen> m_pen;
    CPen* m_previous = nullptr;
};
