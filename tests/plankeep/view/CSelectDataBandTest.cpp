// The rubber band of drags and the two-click rectangle of the selection tool.
#include "tests/plankeep/view/SelectToolTestSupport.h"

#include "platform/CDC.h"
#include "platform/StringTable.h"

#include <QDir>

namespace {

const QString kStartPrompt = QStringLiteral("[矩形選択] 起点を指示してください。");
const QString kEndPrompt = QStringLiteral("[矩形選択] 終点を指示してください。");

// Where the test keeps images to look at: $VRD_TEST_PNG_DIR when set.
void KeepImage(const QImage& image, const char* name)
{
    const QString dir = qEnvironmentVariable("VRD_TEST_PNG_DIR");
    if (!dir.isEmpty()) {
        image.save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
}

}  // namespace

TEST_F(SelectToolTest, CorePromptsAreRegisteredWhenTheLibraryLoads)
{
    EXPECT_EQ(StringTable::Text(2126), QStringLiteral("[%1] 要素を選択してください。"));
    EXPECT_EQ(StringTable::Format(2100, QStringLiteral("矩形選択")), kStartPrompt);
    EXPECT_EQ(StringTable::Format(2102, QStringLiteral("矩形選択")), kEndPrompt);
}

// Invariant: the band is drawn not-XOR, so once it is erased the screen
// image equals the image before the press.
TEST_F(SelectToolTest, DragBandFollowsTheMouseAndLeavesNoTrace)
{
    AddLine(1000, 1000, 2000, 1000);
    // Something on the screen under the band.
    for (int x = 100; x < 400; ++x) {
        m_view.Screen().setPixel(x, 500, qRgb(30, 140, 60));
    }
    const QImage before = m_view.Screen().copy();

    m_tool.OnLButtonDown(&m_view, 0, CDPoint(500, 3000));
    EXPECT_EQ(m_view.Screen(), before);
    m_tool.OnMouseMove(&m_view, 0, CDPoint(4000, 9000));
    m_tool.OnMouseWheel(&m_view, 0, 120, CDPoint(6000, 12000));
    const QImage during = m_view.Screen().copy();
    KeepImage(during, "select-drag-band.png");
    EXPECT_NE(during, before);
    // One rectangle, the last one: 5500 x 9000 mm is 208 x 340 pixels,
    // whose outline the band changes (the earlier rectangle is erased).
    int changed = 0;
    for (int y = 0; y < during.height(); ++y) {
        for (int x = 0; x < during.width(); ++x) {
            changed += during.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_NEAR(changed, 2 * (208 + 340), 12);

    m_tool.OnLButtonUp(&m_view, 0, CDPoint(6000, 12000));
    EXPECT_EQ(m_view.Screen(), before);
    EXPECT_GE(m_view.Repaints(), 1);
}

// Mode 4: two clicks span a window; the prompts tell the steps; a right
// click in between abandons the rectangle and keeps the mode.
TEST_F(SelectToolTest, TwoClickRectangleSelectsWhatLiesInside)
{
    const UINT inside = AddLine(1000, 1000, 2000, 1000);
    const UINT crossing = AddLine(2500, 1500, 9000, 1500);
    StartMode(SELECT_WINDOW);
    const QImage before = m_view.Screen().copy();

    m_tool.OnLButtonDown(&m_view, 0, CDPoint(500, 3000));
    m_tool.OnLButtonUp(&m_view, 0, CDPoint(500, 3000));
    EXPECT_EQ(m_view.Prompt(), kEndPrompt);
    EXPECT_EQ(m_tool.RectangleStep(), 2);
    m_tool.OnMouseMove(&m_view, 0, CDPoint(6000, 500));
    KeepImage(m_view.Screen(), "select-window-band.png");
    EXPECT_GT(m_view.ChangedPixels(), 0);

    // After a repaint only the open rectangle comes back.
    m_view.ClearScreen();
    auto dc = m_view.GetClientDC();
    m_view.OnPrepareDC(dc.get());
    m_tool.RedrawTmpData(&m_view, dc.get());
    dc.reset();
    EXPECT_GT(m_view.ChangedPixels(), 0);

    m_tool.OnRButtonDown(&m_view, 0, CDPoint(6000, 500));
    EXPECT_EQ(m_view.Screen(), before);
    EXPECT_EQ(m_tool.GetSelectDataType(), SELECT_WINDOW);
    EXPECT_EQ(m_tool.RectangleStep(), 0);
    EXPECT_EQ(m_view.Prompt(), kStartPrompt);
    EXPECT_EQ(m_view.DefaultCommands(), 0);
    EXPECT_EQ(Doc().SelectDataNumber(), 0);

    m_view.Screen() = before;
    m_tool.OnLButtonDown(&m_view, 0, CDPoint(500, 3000));
    m_tool.OnMouseMove(&m_view, 0, CDPoint(6000, 500));
    m_tool.OnLButtonDown(&m_view, 0, CDPoint(6000, 500));
    EXPECT_TRUE(Selected(inside));
    EXPECT_FALSE(Selected(crossing));
    EXPECT_EQ(m_view.Prompt(), kStartPrompt);
    EXPECT_EQ(m_tool.GetSelectDataType(), SELECT_WINDOW);
    EXPECT_EQ(m_view.Screen(), before);

    m_tool.OnRButtonDown(&m_view, 0, CDPoint(6000, 500));
    EXPECT_EQ(m_view.DefaultCommands(), 1);
}

// Fault: a window of no size holds every point, so two clicks on one spot
// after the rectangle-select command selected every element. A window that
// fits in the pick square (about 4 pixels, 105 mm here) selects as a click.
TEST_F(SelectToolTest, RectangleSmallerThanThePickSquareSelectsAsAClick)
{
    const UINT near = AddLine(1000, 1000, 2000, 1000);
    const UINT far = AddLine(9000, 9000, 12000, 9000);
    struct Case {
        const char* name;
        CDPoint first;
        CDPoint second;
        bool nearSelected;
    };
    const Case cases[] = {
        {"one empty spot", CDPoint(5000, 5000), CDPoint(5000, 5000), false},
        {"empty, a pixel apart", CDPoint(5000, 5000), CDPoint(5030, 4970), false},
        {"on a line, a pixel apart", CDPoint(1500, 1000), CDPoint(1520, 1030), true},
    };
    for (const Case& c : cases) {
        m_tool.CancelAllData(&m_view);
        StartMode(SELECT_WINDOW);
        Click(c.first);
        Click(c.second);
        EXPECT_EQ(Selected(near), c.nearSelected) << c.name;
        EXPECT_FALSE(Selected(far)) << c.name;
        EXPECT_EQ(m_tool.GetSelectDataType(), SELECT_WINDOW) << c.name;
        EXPECT_EQ(m_tool.RectangleStep(), 0) << c.name;
    }
    // A window just wider than the square is a window again.
    m_tool.CancelAllData(&m_view);
    StartMode(SELECT_WINDOW);
    Click(CDPoint(500, 500));
    Click(CDPoint(2500, 1500));
    EXPECT_TRUE(Selected(near));
    EXPECT_FALSE(Selected(far));
}

TEST_F(SelectToolTest, SelectAllModeIgnoresTheMouse)
{
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    StartMode(SELECT_ALL);
    Click(CDPoint(3000, 1000));
    m_tool.OnMouseMove(&m_view, 0, CDPoint(9000, 9000));
    EXPECT_FALSE(Selected(line));
    EXPECT_EQ(m_view.ChangedPixels(), 0);
    EXPECT_TRUE(m_tool.SelectAllData(&m_view, 0, CDRect(0, 0, 26000, 18000)));
    EXPECT_TRUE(Selected(line));
}

// The pick square is 2 pixels each way on the screen, whatever the zoom.
TEST_F(SelectToolTest, PickSquareSpansFourPixels)
{
    m_tool.SetPointHitArea(&m_view, CDPoint(10000, 5000));
    CDRect area;
    ASSERT_TRUE(m_tool.GetRectSelectArea(area));
    const double pixelMm = 25.4 * TestToolView::kDrawScale / TestToolView::kPixelsPerInch;
    EXPECT_NEAR(area.Width(), 4 * pixelMm, 0.02);
    EXPECT_NEAR(area.Height(), 4 * pixelMm, 0.02);
    EXPECT_NEAR((area.Left() + area.Right()) / 2, 10000, pixelMm);
    EXPECT_NEAR((area.Top() + area.Bottom()) / 2, 5000, pixelMm);
}
