/*
 * Turns each button into a tool looked up by its number, or into the decision that the area is
 * complete, and answers IDOK. Deciding clears the tool; choosing a tool leaves the decided flag as
 * it was.
 */
#include "core/dialogs/CHatchAreaDlg.h"

#include "core/draw_tools/CAreaDraw.h"

namespace {

// The area-drawing tools by DRAWTYPE.
constexpr int kRectangleArea = 47;
constexpr int kPolygonArea = 48;
constexpr int kCircleArea = 49;
constexpr int kArcArea = 50;

}  // namespace

int CHatchAreaDlg::ChooseAreaTool(int drawType)
{
    CDataDraw* prototype = CDataDraw::SelectDrawType(drawType);
    // The runtime class is checked before the static cast. A missing or different prototype leaves
    // null, and the dialog still closes with OK.
    m_areaTool = prototype != nullptr && prototype->IsKindOf(RUNTIME_CLASS(CAreaDraw))
                     ? static_cast<CAreaDraw*>(prototype)
                     : nullptr;
    return IDOK;
}

int CHatchAreaDlg::OnBnClickedBtnHatchPoly()
{
    return ChooseAreaTool(kPolygonArea);
}

int CHatchAreaDlg::OnBnClickedBtnHatchRect()
{
    return ChooseAreaTool(kRectangleArea);
}

int CHatchAreaDlg::OnBnClickedBtnHatchCirc()
{
    return ChooseAreaTool(kCircleArea);
}

int CHatchAreaDlg::OnBnClickedBtnHatchArc()
{
    return ChooseAreaTool(kArcArea);
}

int CHatchAreaDlg::OnBnClickedBtnHatchDecd()
{
    m_areaTool = nullptr;
    m_areaDecided = 1;
    return IDOK;
}
