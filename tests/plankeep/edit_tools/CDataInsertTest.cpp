// The insert-tool base: the preview protocol of the placing tools as the
// view drives it (first move, moves, repaints, the two-stage right button)
// and the form of an outside call's failure.

#include "core/edit_tools/CDataInsert.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cerrno>
#include <cstring>

namespace edittest {
namespace {

// An insert type no command uses.
constexpr INSTTYPE kProbeInsertType = 9;

// A placing tool whose preview is a record of the points it was drawn at.
class PlacingProbe : public CDataInsert {
public:
    PlacingProbe() : CDataInsert(kProbeInsertType) {}

    void Load() { BeginPlacing(); }
    std::vector<CDPoint> TakeDrawn() { return std::exchange(m_drawn, {}); }

    void RedrawTmpData(ToolView* view, CDC* pDC) override { PreviewRedraw(view, pDC); }
    void OnMouseMove(ToolView* view, UINT, const CDPoint& point) override { PreviewMove(view, point); }
    void OnMouseWheel(ToolView* view, UINT, short, const CDPoint& point) override { PreviewMove(view, point); }
    void OnRButtonDown(ToolView* view, UINT, const CDPoint& point) override { PreviewRightDown(view, point); }
    void OnRButtonUp(ToolView* view, UINT, const CDPoint&) override { PreviewRightUp(view); }

protected:
    void DrawPreviewAt(ToolView*, CDC*, const CDPoint& origin) override { m_drawn.push_back(origin); }

private:
    std::vector<CDPoint> m_drawn;
};

class InsertBaseTest : public EditToolTest {
protected:
    // As a command starts a tool: the view's own selection stops first.
    InsertBaseTest()
    {
        m_view->InitializeMenuType();
        m_view->StartInsertCommand(kProbeInsertType);
    }
    ~InsertBaseTest() override { m_view->InitializeMenuType(); }

    PlacingProbe m_probe;
};

}  // namespace

TEST_F(InsertBaseTest, SelectInsertTypeFindsOnlyRegisteredTypes)
{
    EXPECT_EQ(CDataInsert::SelectInsertType(kProbeInsertType), &m_probe);
    EXPECT_EQ(CDataInsert::SelectInsertType(7), nullptr);
    EXPECT_EQ(CDataInsert::c_inType, kProbeInsertType);
}

TEST_F(InsertBaseTest, PreviewFollowsTheCursorAndEachDrawingIsErasedByTheNext)
{
    const CDPoint origin;
    const CDPoint a(1000, 2000);
    const CDPoint b(3000, 1500);
    ViewInputDriver driver(*m_view);
    // Nothing loaded: moves and repaints draw nothing.
    driver.Move(a);
    m_view->Invalidate();
    EXPECT_TRUE(m_probe.TakeDrawn().empty());

    m_probe.Load();
    EXPECT_EQ(m_probe.Step(), CDataInsert::kPlacingStep);
    // A repaint before the first move draws nothing either.
    m_view->Invalidate();
    EXPECT_TRUE(m_probe.TakeDrawn().empty());
    // The first move draws at the reset point twice (cancelling out) and at the cursor.
    driver.Move(a);
    EXPECT_EQ(m_probe.TakeDrawn(), (std::vector<CDPoint>{origin, origin, a}));
    driver.Move(b);
    EXPECT_EQ(m_probe.TakeDrawn(), (std::vector<CDPoint>{a, b}));
    // After a repaint the preview is drawn once at the cursor.
    m_view->Invalidate();
    EXPECT_EQ(m_probe.TakeDrawn(), (std::vector<CDPoint>{b}));
    driver.Move(a);
    EXPECT_EQ(m_probe.TakeDrawn(), (std::vector<CDPoint>{b, a}));
}

TEST_F(InsertBaseTest, FirstRightClickDropsTheContentAndTheSecondEndsTheTool)
{
    ViewInputDriver driver(*m_view);
    m_probe.Load();
    driver.Move(CDPoint(1000, 1000));
    m_probe.TakeDrawn();

    driver.RightDown(CDPoint(2000, 2000));
    // Erased where it was drawn; moves no longer track.
    EXPECT_EQ(m_probe.TakeDrawn(), (std::vector<CDPoint>{CDPoint(1000, 1000)}));
    EXPECT_FALSE(m_probe.IsTracking());
    driver.RightUp(CDPoint(2000, 2000));
    EXPECT_EQ(m_probe.Step(), 0);
    EXPECT_EQ(m_view->CurrentTool(), &m_probe);
    EXPECT_EQ(CDataInsert::c_inType, kProbeInsertType);
    driver.Move(CDPoint(3000, 3000));
    EXPECT_TRUE(m_probe.TakeDrawn().empty());

    CCadFunc::c_bOnGrid = TRUE;
    driver.RightDown(CDPoint(3000, 3000));
    EXPECT_FALSE(CCadFunc::IsShowCrossCursor());
    EXPECT_FALSE(CCadFunc::IsStateAdhereGrid());
    driver.RightUp(CDPoint(3000, 3000));
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(CDataInsert::c_inType, 0);
}

TEST(InsertBaseErrorTest, OutsideFailureShowsTheReasonCaptionedErrorWithTheInformationIcon)
{
    MessageRecorder messages;
    CDataInsert::FormatErrorMessage(ENOENT);
    CDataInsert::FormatErrorMessage(QStringLiteral("プロセスを開始できません"));
    ASSERT_EQ(messages.Requests().size(), 2);
    EXPECT_EQ(messages.Requests()[0].text, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(messages.Requests()[1].text, QStringLiteral("プロセスを開始できません"));
    for (const Messages::Request& request : messages.Requests()) {
        EXPECT_EQ(request.caption, QStringLiteral("Error"));
        EXPECT_EQ(request.icon, Messages::Icon::Information);
        EXPECT_EQ(request.buttons, Messages::Buttons::Ok);
    }
}

}  // namespace edittest
