// The rules the tool dialogs apply at OK, apart from their windows: base
// positions of the size rectangle, the fixed/mouse flags, the interval
// method, the measurement kind and the choices of the hatching area dialog.

#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/CSizeRectDL.h"
#include "core/draw_tools/CAreaDraw.h"

#include <gtest/gtest.h>

namespace {

// Puts a tool of its own first among the prototypes of a type, in place of
// the registry's stand-in, for the lifetime of the object.
class PrototypeInPlace {
public:
    explicit PrototypeInPlace(DRAWTYPE type) : m_standIn(CDataDraw::SelectDrawType(type))
    {
        if (m_standIn != nullptr) {
            CDataDraw::c_drawList.Remove(m_standIn);
        }
    }
    ~PrototypeInPlace()
    {
        if (m_standIn != nullptr) {
            CDataDraw::c_drawList.AddTail(m_standIn);
        }
    }
    PrototypeInPlace(const PrototypeInPlace&) = delete;
    PrototypeInPlace& operator=(const PrototypeInPlace&) = delete;

private:
    CDataDraw* m_standIn;
};

}  // namespace

TEST(ToolDialogRulesTest, BasePositionsOutsideOneToNineBecomeOne)
{
    struct Case {
        unsigned set;
        unsigned stored;
        int radio;
    };
    const Case cases[] = {{0, 1, 5142}, {10, 1, 5142}, {1, 1, 5142}, {5, 5, 5140}, {9, 9, 5138}, {7, 7, 5136}};
    for (const Case& c : cases) {
        CSizeRectDL dialog;
        dialog.SetBasePosition(c.set);
        EXPECT_EQ(dialog.BasePosition(), c.stored) << c.set;
        EXPECT_EQ(CSizeRectDL::BasePositionRadio(dialog.BasePosition()), c.radio) << c.set;
    }
    CSizeRectDL dialog;
    dialog.SetBasePosition(3);
    dialog.OnBnClickedOk(0);
    EXPECT_EQ(dialog.BasePosition(), 3u);
    dialog.OnBnClickedOk(5137);
    EXPECT_EQ(dialog.BasePosition(), 8u);
}

TEST(ToolDialogRulesTest, TheCheckedRadioOfAPairGivesTheFixedFlag)
{
    CFixArcDL arc;
    arc.OnBnClickedOk(FALSE, TRUE);
    EXPECT_EQ(arc.IsSpecifiedFixRad(), 1);
    arc.OnBnClickedOk(TRUE, FALSE);
    EXPECT_EQ(arc.IsSpecifiedFixRad(), 0);
    CProArcDL bulge;
    bulge.OnBnClickedOk(FALSE, TRUE);
    EXPECT_EQ(bulge.IsSpecifiedFixPro(), 1);
    CFixEllipseDL ellipse;
    ellipse.SpecifyFixedRotAng(1);
    ellipse.OnBnClickedOk(TRUE, FALSE);
    EXPECT_EQ(ellipse.IsSpecifiedFixRot(), 0);
    CIntervalDlg interval;
    interval.OnBnClickedOk(TRUE, FALSE);
    EXPECT_EQ(interval.IsSpecifyElement(), 0);
    interval.OnBnClickedOk(FALSE, TRUE);
    EXPECT_EQ(interval.IsSpecifyElement(), 1);
}

TEST(ToolDialogRulesTest, MeasurementKindIsAreaOnlyWithAreaAloneChecked)
{
    CMeasurementDlg dialog;
    dialog.OnBnClickedOk(FALSE, TRUE);
    EXPECT_EQ(dialog.GetMeasurementType(), 2u);
    dialog.OnBnClickedOk(TRUE, FALSE);
    EXPECT_EQ(dialog.GetMeasurementType(), 1u);
    dialog.OnBnClickedOk(TRUE, TRUE);
    EXPECT_EQ(dialog.GetMeasurementType(), 1u);
}

TEST(ToolDialogRulesTest, AreaButtonsKeepOnlyAreaDrawingPrototypes)
{
    // The registry's own area tool is kept; a prototype of another kind
    // placed in front of it is not.
    CHatchAreaDlg dialog;
    EXPECT_EQ(dialog.OnBnClickedBtnHatchArc(), IDOK);
    EXPECT_NE(dialog.GetAreaMethod(), nullptr);
    EXPECT_EQ(dialog.GetAreaMethod(), CDataDraw::SelectDrawType(50));

    PrototypeInPlace arcPlace(50);
    PrototypeInPlace rectanglePlace(47);
    EXPECT_EQ(dialog.OnBnClickedBtnHatchArc(), IDOK);
    EXPECT_EQ(dialog.GetAreaMethod(), nullptr);
    CAreaDraw arcArea(50);
    CAreaDraw rectangleArea(47);
    EXPECT_EQ(dialog.OnBnClickedBtnHatchArc(), IDOK);
    EXPECT_EQ(dialog.GetAreaMethod(), &arcArea);
    EXPECT_EQ(dialog.OnBnClickedBtnHatchRect(), IDOK);
    EXPECT_EQ(dialog.GetAreaMethod(), &rectangleArea);
    EXPECT_EQ(dialog.IsAreaDecide(), 0);

    EXPECT_EQ(dialog.OnBnClickedBtnHatchDecd(), IDOK);
    EXPECT_EQ(dialog.GetAreaMethod(), nullptr);
    EXPECT_EQ(dialog.IsAreaDecide(), 1);
    EXPECT_EQ(dialog.OnBnClickedBtnHatchStup(), 0);
    EXPECT_EQ(dialog.OnBnClickedOk(), 0);
}
