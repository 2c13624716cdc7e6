/*
 * Checks the tool bars that CTbarVrd builds in a main window: ids, titles, order, drop-down
 * palettes, tear-off bars and images. The fixture creates the bars, docks them, and routes
 * commands from the CommandLayer to a DrawingCommands target that logs what ran. The bars get
 * their palettes through a reset, either ResetAllToolbars for the whole set or ToolbarReset for
 * one resource id, so tests that use a palette reset first. Check marks follow the last command
 * run, but only after an idle pass.
 */
#include "core/frame/CTbarVrd.h"

#include "core/frame/CSbarVrd.h"
#include "core/frame/CVrdMenuButton.h"
#include "platform/CommandImages.h"
#include "platform/CommandLayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {

// Runs every drawing command and checks the one that ran last.
class DrawingCommands : public CommandTarget {
public:
    DrawingCommands()
    {
        // The second handler answers the update request: an id is checked only while it is the
        // last one in `ran`, so running another command moves the check mark. With nothing run
        // yet, none is checked.
        MapCommandRange(
            40000, 59999, [this](UINT id) { ran.push_back(id); },
            [this](UINT id, CCmdUI& cmdUI) { cmdUI.SetCheck(!ran.empty() && ran.back() == id ? 1 : 0); });
    }
    std::vector<UINT> ran;
};

// Lists the ids by position; a separator shows up as 0.
std::vector<UINT> ItemIds(const CVrdToolBar& bar)
{
    std::vector<UINT> ids;
    for (int index = 0; index < bar.GetCount(); ++index) {
        ids.push_back(bar.GetItemID(index));
    }
    return ids;
}

// Lists the positions that hold a palette button. GetMenuButton gives null for plain buttons and
// separators, so these drop out.
std::vector<int> PalettePositions(const CVrdToolBar& bar)
{
    std::vector<int> positions;
    for (int index = 0; index < bar.GetCount(); ++index) {
        if (bar.GetMenuButton(index) != nullptr) {
            positions.push_back(index);
        }
    }
    return positions;
}

bool SameImage(const QIcon& icon, UINT command)
{
    // The icon is brought to a fixed size and pixel format before the comparison, because QImage
    // equality also depends on size and format. The null check keeps two empty images from passing
    // as equal.
    const QImage shown = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !shown.isNull() && shown == CommandImages::Image(command);
}

class ToolBarTest : public ::testing::Test {
protected:
    ToolBarTest()
    {
        m_layer.SetRouteSource([this] {
            CommandRoute route;
            // The commands sit in the view slot of the route, so a button reaches them as it would
            // reach a drawing view.
            route.view = &m_commands;
            return route;
        });
        EXPECT_EQ(m_bars.CreateToolbarVrd(&m_window), 0);
        m_bars.InitDockingVrd(&m_window);
    }

    CVrdToolBar& Bar(UINT resourceId)
    {
        CVrdToolBar* bar = m_bars.FindToolBar(resourceId);
        EXPECT_NE(bar, nullptr);
        return *bar;
    }

    DrawingCommands m_commands;
    CommandLayer m_layer;
    QMainWindow m_window;
    CTbarVrd m_bars{&m_layer};
};

struct BarCase {
    UINT resourceId;
    UINT windowId;
    const char16_t* title;
};

}  // namespace

TEST_F(ToolBarTest, SixBarsWithTheirWindowIdsAndTitlesInOrder)
{
    const BarCase bars[] = {{2068, 42127, u"表示_標準"}, {2031, 42023, u"編集_標準"}, {2017, 42011, u"CAD標準"},
                            {2033, 42100, u"データ編集"}, {2083, 42183, u"編集_文字"},
                            {2097, 42128, u"設定_スナップモード"}};
    const std::vector<CVrdToolBar*> made = m_bars.ToolBars();
    ASSERT_EQ(made.size(), 6u);
    for (size_t index = 0; index < made.size(); ++index) {
        EXPECT_EQ(made[index]->ResourceId(), bars[index].resourceId);
        EXPECT_EQ(made[index]->WindowId(), bars[index].windowId);
        EXPECT_EQ(made[index]->windowTitle(), QString::fromUtf16(bars[index].title));
        EXPECT_EQ(m_window.toolBarArea(made[index]), Qt::TopToolBarArea);
    }
    // The ids include 42128, which is also the window id of bar 2097.
    EXPECT_EQ(ItemIds(Bar(2083)), (std::vector<UINT>{42128, 42180, 42181}));
    EXPECT_EQ(Bar(2097).GetCount(), 9);
}

TEST_F(ToolBarTest, ResetAllPutsThePalettesOnTheDrawingAndEditBars)
{
    m_bars.ResetAllToolbars();
    CVrdToolBar& draw = Bar(2017);
    // The gaps at 3, 7, 11 and 14 are separators. Position 15 is missing as well, because 42067
    // stays a plain button there and gets no palette.
    EXPECT_EQ(PalettePositions(draw), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13}));
    EXPECT_EQ(draw.GetItemID(15), 42067u);
    CVrdMenuButton* circle = draw.GetMenuButton(5);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->CommandId(), 42051u);
    EXPECT_EQ(circle->Title(), QStringLiteral("円"));
    EXPECT_EQ(circle->TearOffId(), 42114u);
    // The button's default, 42051, is the second entry of its palette, not the first, and the icon
    // must be that of the default.
    EXPECT_EQ(circle->Items(), (std::vector<UINT>{42050, 42051, 42052, 42053, 42054}));
    EXPECT_TRUE(SameImage(circle->icon(), 42051));
    EXPECT_EQ(draw.GetMenuButton(12)->Items(),
              (std::vector<UINT>{42068, 42069, 42070, 42071, 42072, 0, 42192}));

    CVrdToolBar& edit = Bar(2031);
    EXPECT_EQ(PalettePositions(edit), (std::vector<int>{14, 15, 16}));
    // The three palettes sit side by side from position 14, so index 1 is position 15 with default
    // 42036 and tear-off id 42133.
    const UINT defaults[] = {42033, 42036, 42039};
    const UINT tearOffs[] = {42132, 42133, 42134};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(edit.GetMenuButton(14 + index)->CommandId(), defaults[index]);
        EXPECT_EQ(edit.GetMenuButton(14 + index)->TearOffId(), tearOffs[index]);
    }
    // A second reset leaves the same layout.
    m_bars.ResetAllToolbars();
    EXPECT_EQ(PalettePositions(Bar(2017)).size(), 11u);
}

TEST_F(ToolBarTest, ResetByPositionSkipsSeparatorsAndKeepsTheTextButton)
{
    // Resets one bar by its resource id, without ResetAllToolbars before it. The layout must come
    // out the same as there, with the palettes placed around the separators rather than over them.
    EXPECT_EQ(m_bars.ToolbarReset(2017), 0);
    CVrdToolBar& draw = Bar(2017);
    EXPECT_EQ(PalettePositions(draw), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13}));
    for (int separator : {3, 7, 11, 14}) {
        EXPECT_EQ(draw.GetItemID(separator), 0u) << separator;
    }
    EXPECT_EQ(draw.GetItemID(15), 42067u);
    EXPECT_EQ(draw.GetMenuButton(5)->CommandId(), 42051u);
    EXPECT_EQ(m_bars.ToolbarReset(2031), 0);
    EXPECT_EQ(PalettePositions(Bar(2031)), (std::vector<int>{14, 15, 16}));
}

TEST_F(ToolBarTest, BarsWithoutPalettesKeepTheirButtons)
{
    for (UINT resourceId : {2033u, 2068u, 2083u, 2097u}) {
        SCOPED_TRACE(resourceId);
        // The ids are taken before the reset, so that both the reset and the return to the
        // original state are held against the bar as it was created.
        const std::vector<UINT> before = ItemIds(Bar(resourceId));
        EXPECT_EQ(m_bars.ToolbarReset(resourceId), 0);
        EXPECT_TRUE(Bar(resourceId).RestoreOriginalState());
        EXPECT_EQ(ItemIds(Bar(resourceId)), before);
        EXPECT_TRUE(PalettePositions(Bar(resourceId)).empty());
    }
    // No bars were created on this object; a reset for a known resource id still reports 0.
    CTbarVrd empty(&m_layer);
    EXPECT_EQ(empty.ToolbarReset(2017), 0);
}

TEST_F(ToolBarTest, PaletteRunsItsDefaultAndItsEntriesAndFollowsTheCheckMarks)
{
    m_bars.ResetAllToolbars();
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    CVrdMenuButton* circle = Bar(2017).GetMenuButton(5);
    ASSERT_NE(circle, nullptr);
    // The click lands 4 pixels from the left edge, on the part that runs the default command, away
    // from the right side of the button.
    QTest::mouseClick(circle, Qt::LeftButton, {}, QPoint(4, circle->height() / 2));
    ASSERT_FALSE(m_commands.ran.empty());
    EXPECT_EQ(m_commands.ran.back(), 42051u);
    // Running a command only adds to `ran`. The idle pass asks the handlers for their state again
    // and carries the check mark to the action and the palette button.
    m_layer.RunIdlePass();
    EXPECT_TRUE(m_layer.Action(42051)->isChecked());
    EXPECT_TRUE(circle->isChecked());

    // The palette is opened before the click so that its row is on screen and the entry's widget
    // can take the mouse event.
    circle->Palette()->popup(circle->mapToGlobal(QPoint(0, circle->height())));
    QWidget* threePoint = circle->PaletteRow()->widgetForAction(m_layer.Action(42054));
    ASSERT_NE(threePoint, nullptr);
    QTest::mouseClick(threePoint, Qt::LeftButton);
    EXPECT_EQ(m_commands.ran.back(), 42054u);
    m_layer.RunIdlePass();
    EXPECT_TRUE(m_layer.Action(42054)->isChecked());
    EXPECT_FALSE(m_layer.Action(42051)->isChecked());
    // The palette button follows its default command alone: 42054 comes from this same palette,
    // yet choosing it clears the button, as 42051 is no longer the last command.
    EXPECT_FALSE(circle->isChecked());
}

TEST_F(ToolBarTest, APaletteTornOffIsAFloatingBarUnderItsTearOffId)
{
    m_bars.ResetAllToolbars();
    CVrdMenuButton* move = Bar(2031).GetMenuButton(15);
    ASSERT_NE(move, nullptr);
    CVrdToolBar* floating = move->TearOff();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->WindowId(), 42133u);
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("移動"));
    EXPECT_EQ(ItemIds(*floating), (std::vector<UINT>{42036, 42037, 42038}));
    // A floating bar must be a top-level widget, not a child docked in the main window.
    EXPECT_TRUE(floating->isWindow());
    // Nothing else in the test frees the torn-off bar, so it is deleted here, while the fixture's
    // bars and window still exist.
    delete floating;
}

TEST(ToolBarClasses, AreRegisteredWithSchemaOne)
{
    for (const char* name : {"CVrdToolBar", "CVrdMenuButton", "CVrdEditBoxButton"}) {
        const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_TRUE(runtimeClass->IsSerializable()) << name;
        EXPECT_EQ(runtimeClass->Schema(), 1u) << name;
    }
}

// The six bars and the status bar shown offscreen: every button shows an
// image. The grab is kept in the build folder for a look.
TEST_F(ToolBarTest, EveryButtonShowsAnImage)
{
    m_bars.ResetAllToolbars();
    CSbarVrd status;
    ASSERT_TRUE(status.CreateStatusBar(&m_window));
    // Two rows, so that no button hides in a bar's extension.
    m_window.insertToolBarBreak(&Bar(2033));
    status.GetStatusBar()->SetPaneText(0, QStringLiteral("レディ"));
    m_window.resize(1100, 160);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    const QImage whole = m_window.grab().toImage();
    whole.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wendmoor-toolbars.png")));
    int buttons = 0;
    for (CVrdToolBar* bar : m_bars.ToolBars()) {
        for (int index = 0; index < bar->GetCount(); ++index) {
            QWidget* button = bar->ButtonWidget(index);
            // Separators are passed over before the widget check, so they need no widget and do
            // not enter the button count.
            if (bar->GetItemID(index) == 0) {
                continue;
            }
            ASSERT_NE(button, nullptr);
            ++buttons;
            // RGB32 drops the alpha channel, so the pixels compare by colour alone. The pixel at
            // (1, 1) stands for the background; each pixel that differs from it counts as drawn.
            const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb background = image.pixel(1, 1);
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    drawn += image.pixel(x, y) != background ? 1 : 0;
                }
            }
            // More than 12 differing pixels are required, so that a few stray ones do not pass for
            // an image.
            EXPECT_GT(drawn, 12) << bar->ResourceId() << " " << index;
        }
    }
    // One term for each bar in ToolBars() order. The 12 belongs to bar 2017: positions 0 to 15
    // less the separators at 3, 7, 11 and 14. The 3 is bar 2083, whose ids are listed in the first
    // test.
    EXPECT_EQ(buttons, 6 + 13 + 12 + 16 + 3 + 9);
}
