// The picture size and position tool: the resize about the first point by
// the real lengths typed for two reference lengths, the move by two points,
// each one undo step through the document, at the scale denominator
// whatever the picture layer's scale.

#include "core/dialogs/CAdjustSizeDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CAdjustSize.h"
#include "core/edit_tools/PictureImage.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {
namespace {

constexpr UINT kAdjustSizeCommand = 42162;
constexpr UINT kMovePictureCommand = 42165;

class AdjustSizeTest : public EditToolTest {
protected:
    // A 40 x 20 picture (11 x 5 paper millimetres) at the plot point, selected.
    UINT AddPicture(const CDPoint& plot, double ratio, UINT layer = 1)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        CVrdPicture picture;
        EXPECT_TRUE(PictureImage::ToPicture(image, picture));
        picture.SetImagePos(plot, ratio, ratio, 0.0);
        picture.ChangeLayerCode(layer);
        const UINT id = m_doc.AddDrawData(picture);
        m_doc.SetSelectDataID(id);
        m_doc.SetModifiedFlag(FALSE);
        return id;
    }
    CVrdPicture Stored(UINT id) const
    {
        CVrdPicture picture;
        EXPECT_TRUE(m_doc.GetDrawData(id, picture));
        return picture;
    }
    // Picks P1, P2 = P1 + (referX, 0) and P3 = P1 + (0, 30).
    void PickResize(const CDPoint& first, double referX)
    {
        Run(kAdjustSizeCommand);
        Script({{Act::click, first},
                {Act::click, CDPoint(first.X() + referX, first.Y())},
                {Act::click, CDPoint(first.X(), first.Y() + 30)}});
    }
};

}  // namespace

// At 1/100 the first point (1500, 1200) is the paper point (15, 12); the
// X factor real / reference scales about it and the point stays.
TEST_F(AdjustSizeTest, ResizeScalesAboutTheFirstPointAsOneUndoStep)
{
    struct Case {
        const char* name;
        double startRatio;
        double referX;
        double realX;
        double ratioX;
        double plotX;
    };
    const Case cases[] = {
        {"double the width", 1.0, 50.0, 100.0, 2.0, 15.0 - 5.0 * 2.0},
        {"2.0 by 1.5", 2.0, 50.0, 75.0, 3.0, 15.0 - 5.0 * 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UINT id = AddPicture(CDPoint(10, 10), c.startRatio);
        const qsizetype undoSteps = m_doc.UndoCount();
        ScriptedDialogAnswerer answers;
        answers.Answer<CAdjustSizeDlg>(IDOK, [&](CAdjustSizeDlg& dialog) {
            EXPECT_NEAR(dialog.ReferX(), c.referX, 1e-9);
            EXPECT_NEAR(dialog.ReferY(), 30.0, 1e-9);
            dialog.SetRealX(c.realX);
            dialog.SetRealY(0.0);
        });
        PickResize(CDPoint(1500, 1200), c.referX);
        EXPECT_TRUE(answers.Failures().isEmpty());
        const CVrdPicture picture = Stored(id);
        EXPECT_NEAR(picture.GetRatioX(), c.ratioX, 1e-9);
        EXPECT_NEAR(picture.GetRatioY(), c.startRatio, 1e-9);
        EXPECT_NEAR(picture.GetPlotPoint().X(), c.plotX, 1e-9);
        EXPECT_NEAR(picture.GetPlotPoint().Y(), 10.0, 1e-9);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        m_view->InitializeMenuType();
        m_doc.DataUndo();
        EXPECT_NEAR(Stored(id).GetRatioX(), c.startRatio, 1e-9);
        m_doc.EmptyPictureMap();
    }
}

// A negative real length is refused and the dialog shows again with what
// was typed; Cancel then changes nothing and takes no step.
TEST_F(AdjustSizeTest, NegativeRealSizeIsRefusedAndCancelChangesNothing)
{
    const UINT id = AddPicture(CDPoint(10, 10), 1.0);
    const qsizetype undoSteps = m_doc.UndoCount();
    ScriptedDialogAnswerer answers;
    answers.Answer<CAdjustSizeDlg>(IDOK, [](CAdjustSizeDlg& dialog) {
        dialog.SetRealX(-5.0);
        dialog.SetRealY(20.0);
    });
    answers.Answer<CAdjustSizeDlg>(IDCANCEL, [](CAdjustSizeDlg& dialog) {
        EXPECT_EQ(dialog.GetRealX(), -5.0);
        EXPECT_EQ(dialog.GetRealY(), 20.0);
    });
    PickResize(CDPoint(1500, 1200), 50.0);
    EXPECT_TRUE(answers.Failures().isEmpty());
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("実寸法 は 0.0 以上の 数値を入力してください。")});
    EXPECT_EQ(Stored(id).GetRatioX(), 1.0);
    EXPECT_EQ(Stored(id).GetPlotPoint(), CDPoint(10, 10));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    // The tool waits for a new first point.
    ASSERT_NE(dynamic_cast<CAdjustSize*>(m_view->CurrentTool()), nullptr);
    EXPECT_EQ(static_cast<CAdjustSize*>(m_view->CurrentTool())->Step(), CAdjustSize::kFirstPointStep);
}

// The move goes by the two points in paper millimetres at the denominator,
// also for a picture on a layer of another scale, which is hit where it is
// drawn; the picture comes back to magnification 1 without rotation.
TEST_F(AdjustSizeTest, MoveGoesByTheTwoPointsAtTheDenominator)
{
    ASSERT_EQ(m_doc.DrawScale(), 100);
    SetLayerScale(2, 50.0);
    for (const UINT layer : {1u, 2u}) {
        SCOPED_TRACE(layer);
        const UINT id = AddPicture(CDPoint(10, 10), 2.0, layer);
        const qsizetype undoSteps = m_doc.UndoCount();
        ViewInputDriver driver(*m_view);
        EXPECT_EQ(m_doc.HitTestPicture(PreparedRecorder().get(), driver.DevicePoint(CDPoint(1500, 1200))),
                  *m_doc.PictureMap().PLookup(id));
        Run(kMovePictureCommand);
        Script({{Act::click, CDPoint(1000, 1000)}});
        // The move switches grid adherence on; off, the target is taken as given.
        EXPECT_TRUE(CCadFunc::IsStateAdhereGrid());
        CCadFunc::c_bOnGrid = FALSE;
        Script({{Act::click, CDPoint(1500, 1200)}});
        const CVrdPicture picture = Stored(id);
        EXPECT_NEAR(picture.GetPlotPoint().X(), 15.0, 1e-9);
        EXPECT_NEAR(picture.GetPlotPoint().Y(), 12.0, 1e-9);
        EXPECT_EQ(picture.GetRatioX(), 1.0);
        EXPECT_EQ(picture.GetRatioY(), 1.0);
        EXPECT_EQ(picture.GetRotateAngle(), 0.0);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        m_view->InitializeMenuType();
        DeselectAll();
        m_doc.EmptyPictureMap();
    }
}

// Right clicks step back: from the last point to the second with the first
// kept, then to the start, then the tool ends.
TEST_F(AdjustSizeTest, RightClicksStepBackThenEndTheTool)
{
    AddPicture(CDPoint(10, 10), 1.0);
    Run(kAdjustSizeCommand);
    Script({{Act::click, CDPoint(1500, 1200)}, {Act::move, CDPoint(1700, 1200)}, {Act::click, CDPoint(1700, 1200)}});
    auto* tool = dynamic_cast<CAdjustSize*>(m_view->CurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Step(), CAdjustSize::kLastPointStep);
    Script({{Act::rightClick, CDPoint(1700, 1500)}});
    EXPECT_EQ(tool->Step(), CAdjustSize::kSecondPointStep);
    Script({{Act::rightClick, CDPoint(1700, 1500)}});
    EXPECT_EQ(tool->Step(), CAdjustSize::kFirstPointStep);
    EXPECT_EQ(m_view->CurrentTool(), tool);
    Script({{Act::rightClick, CDPoint(1700, 1500)}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

}  // namespace edittest
