/*
 * Sends mouse, key and wheel events to the drawing view widget and the tab window and checks what
 * reaches the tool, the document and the shared view modes. A recording tool can take the current
 * tool's place to log button events; other tests read the view origin, the selection or the undo
 * count. With a command layer set, the Delete key and the context menu go through routed commands
 * instead. Tool modes and the selection prototype are process-wide, so each test ends by resetting
 * them, after its tab window is gone where it has one.
 */
#include "core/widgets/VrdViewWidget.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolStandIn.h"
#include "core/widgets/VrdTabWidget.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/CommandLayer.h"
#include "platform/MenuResources.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QWheelEvent>
#include <QTest>

#include <vector>

namespace {

// Switches off the mode that the views leave on the shared selection object, which would otherwise
// last into the next test. A null result means there is nothing to switch off.
void ResetSelectionPrototype()
{
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
}

// Logs left-button events in place of a real tool; other events keep the behaviour of CCadFunc.
class RecordingTool : public CCadFunc {
public:
    void OnLButtonDown(ToolView*, UINT flags, const CDPoint&) override { Record(ToolEvent::leftDown, flags); }
    void OnLButtonUp(ToolView*, UINT flags, const CDPoint&) override { Record(ToolEvent::leftUp, flags); }
    void OnLButtonDblClk(ToolView*, UINT flags, const CDPoint&) override
    {
        Record(ToolEvent::leftDoubleClick, flags);
    }

    // The two vectors grow together in Record, so entry i of flags belongs to entry i of events.
    std::vector<ToolEvent> events;
    std::vector<UINT> flags;

private:
    void Record(ToolEvent event, UINT f)
    {
        events.push_back(event);
        flags.push_back(f);
    }
};

// A drawing view window shown offscreen at 800 x 600 beside a line edit.
class ViewWidgetInputTest : public ::testing::Test {
protected:
    ViewWidgetInputTest()
    {
        CCadFunc::ResetClassState();
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        EXPECT_TRUE(m_doc.OnNewDocument());
        // Created without a parent; adding it to the window's layout makes the window its owner,
        // so the fixture never deletes it. The same goes for the line edit.
        m_view = new VrdViewWidget(&m_doc);
        m_edit = new QLineEdit;
        auto* layout = new QHBoxLayout(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_view, 1);
        m_window.resize(1000, 600);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // Each test starts with the focus in the view; one that wants the line edit has to move it
        // there.
        m_view->setFocus();
    }
    ~ViewWidgetInputTest() override
    {
        // The current tool may be a local of the test body, so the view must not keep pointing to
        // it during the rest of the clean-up.
        m_view->View().SetCurrentTool(nullptr);
        ResetSelectionPrototype();
        CCadFunc::ResetClassState();
    }

    QPoint Centre() const { return m_view->rect().center(); }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    // Declared before the window, so the view inside the window is destroyed while its document
    // still exists.
    CVrdDoc m_doc;
    QWidget m_window;
    VrdViewWidget* m_view = nullptr;
    QLineEdit* m_edit = nullptr;
};

}  // namespace

TEST_F(ViewWidgetInputTest, DoubleClickReachesTheToolOnlyAsADoubleClick)
{
    RecordingTool tool;
    m_view->View().SetCurrentTool(&tool);
    // What Qt delivers for a double click: press, release, double click, release.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, Centre());
    QTest::mouseDClick(m_view, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, Centre());
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, Centre());
    // Press and double click carry 1 + 4 + 8 = 13; at each release the button is already up,
    // leaving 4 + 8 = 12.
    const std::vector<ToolEvent> expected = {ToolEvent::leftDown, ToolEvent::leftUp, ToolEvent::leftDoubleClick,
                                             ToolEvent::leftUp};
    EXPECT_EQ(tool.events, expected);
    // Shift 4 and Ctrl 8, with the left button while it is down.
    EXPECT_EQ(tool.flags, (std::vector<UINT>{13, 12, 13, 12}));
}

TEST_F(ViewWidgetInputTest, RightReleaseInPointSelectionOpensTheEditMenu)
{
    // The menu belongs to point selection, so this precondition is checked before the click.
    ASSERT_EQ(m_view->View().SelectionTool()->GetSelectDataType(), SELECT_POINT);
    QTest::mouseClick(m_view, Qt::RightButton, Qt::NoModifier, Centre());
    // The menu can be read once the click returns, so opening it must not block until it is
    // closed.
    QMenu* menu = m_view->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    int separators = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            ++separators;
        } else {
            labels << action->text();
        }
    }
    ASSERT_EQ(labels.size(), 11);
    EXPECT_EQ(labels.first(), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
    EXPECT_EQ(labels.last(), QStringLiteral("グループ解除(&Q)"));
    EXPECT_EQ(separators, 4);
    // An open popup would go on taking input meant for other windows.
    menu->close();
}

TEST_F(ViewWidgetInputTest, DeleteKeyDeletesOnceAndNotFromALineEdit)
{
    const UINT id = m_doc.AddDrawData(CDSline(CDPoint(0, 0), CDPoint(1000, 1000)));
    m_doc.SetSelectDataID(id);

    // An auto-repeated press, as a held key sends, is built by hand with the last argument true.
    // It must delete nothing.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(m_view, &repeated);
    EXPECT_TRUE(m_doc.IsDataSelected(id));

    // Keys typed in the neighbouring field must not reach the drawing: the element stays selected.
    m_edit->setFocus();
    QTest::keyClick(m_edit, Qt::Key_D);
    QTest::keyClick(m_edit, Qt::Key_Delete);
    EXPECT_TRUE(m_doc.IsDataSelected(id));
    // Adding and selecting an element makes no undo step, so the count of 1 at the end comes from
    // the deletion alone.
    EXPECT_EQ(m_doc.UndoCount(), 0);

    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Delete);
    CDSline line;
    EXPECT_FALSE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(m_doc.UndoCount(), 1);
}

TEST_F(ViewWidgetInputTest, ArrowKeyPansAHundredPixels)
{
    const CPoint origin = m_view->View().ViewOrigin();
    QTest::keyClick(m_view, Qt::Key_Right);
    // Panning right lowers the origin's x: from 20 it would go to -80, and y stays.
    EXPECT_EQ(m_view->View().ViewOrigin(), CPoint(origin.x - 100, origin.y));
}

TEST_F(ViewWidgetInputTest, MiddleClickTogglesGridAndMiddleDragPans)
{
    CVrdView& view = m_view->View();
    const BOOL onGrid = view.IsViewOnGrid();
    QTest::mouseClick(m_view, Qt::MiddleButton, Qt::NoModifier, Centre());
    EXPECT_NE(view.IsViewOnGrid(), onGrid);
    EXPECT_EQ(CCadFunc::c_bOnGrid, view.IsViewOnGrid());

    const CPoint origin = view.ViewOrigin();
    QTest::mousePress(m_view, Qt::MiddleButton, Qt::NoModifier, Centre());
    // The drag is measured from this first move, not from the press: from (1, 1) to (41, -9) is 40
    // right and 10 up, which adds 40 to the origin's x and 10 to its y.
    QTest::mouseMove(m_view, Centre() + QPoint(1, 1));
    QTest::mouseMove(m_view, Centre() + QPoint(41, -9));
    QTest::mouseRelease(m_view, Qt::MiddleButton, Qt::NoModifier, Centre() + QPoint(41, -9));
    EXPECT_EQ(view.ViewOrigin(), CPoint(origin.x + 40, origin.y + 10));
    // A release that ends a drag must not toggle the grid as a click does.
    EXPECT_NE(view.IsViewOnGrid(), onGrid);

    const BOOL rectangular = CCadFunc::c_bRectangular;
    // The grid is still toggled from the first click. Click, double click and release together
    // must toggle it just once, back to the start, while the double click also flips the
    // rectangular mode.
    QTest::mouseClick(m_view, Qt::MiddleButton, Qt::NoModifier, Centre());
    QTest::mouseDClick(m_view, Qt::MiddleButton, Qt::NoModifier, Centre());
    QTest::mouseRelease(m_view, Qt::MiddleButton, Qt::NoModifier, Centre());
    EXPECT_EQ(view.IsViewOnGrid(), onGrid);
    EXPECT_NE(CCadFunc::c_bRectangular, rectangular);
}

TEST(TabWidgetCursorTest, NoCursorImageWhileTheCrossCursorIsShown)
{
    CCadFunc::ResetClassState();
    CodeTablesGuard tables;
    Profile::MemoryProfile profile;
    MessageRecorder messages;
    Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    {
        VrdTabWidget widget(&doc, nullptr, nullptr);
        widget.resize(800, 600);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        VrdViewWidget* view = widget.ViewWidget(0);
        const QPoint centre = view->rect().center();
        // Both moves go to the same point, so the cross cursor flag is all that differs between
        // them.
        auto move = [&] {
            QMouseEvent event(QEvent::MouseMove, centre, view->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        move();
        EXPECT_NE(view->cursor().shape(), Qt::BlankCursor);
        // Setting the flag does not touch the widget; its cursor shape changes at the next mouse
        // move.
        CCadFunc::c_bCrsCursor = TRUE;
        move();
        EXPECT_EQ(view->cursor().shape(), Qt::BlankCursor);
    }
    ResetSelectionPrototype();
    CCadFunc::ResetClassState();
}

TEST(TabWidgetStripTest, MiddleButtonTogglesTheActiveViewAndTheWheelKeepsTheTab)
{
    CCadFunc::ResetClassState();
    CodeTablesGuard tables;
    Profile::MemoryProfile profile;
    MessageRecorder messages;
    Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    {
        VrdTabWidget widget(&doc, nullptr, nullptr);
        widget.resize(800, 600);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // The second tab is made active, so the checks on its view show that a click on the strip
        // acts on the active view and not simply on the first.
        widget.setCurrentIndex(1);
        CVrdView& view = widget.ViewWidget(1)->View();
        const BOOL onGrid = view.IsViewOnGrid();
        QTabBar* bar = widget.tabBar();
        const QPoint onTab = bar->tabRect(1).center();

        QTest::mouseClick(bar, Qt::MiddleButton, Qt::NoModifier, onTab);
        EXPECT_NE(view.IsViewOnGrid(), onGrid);
        EXPECT_EQ(CCadFunc::c_bOnGrid, view.IsViewOnGrid());

        const BOOL rectangular = CCadFunc::c_bRectangular;
        // On the strip the double click undoes the grid toggle of the click before it and flips
        // the rectangular mode.
        QTest::mouseDClick(bar, Qt::MiddleButton, Qt::NoModifier, onTab);
        EXPECT_EQ(view.IsViewOnGrid(), onGrid);
        EXPECT_NE(CCadFunc::c_bRectangular, rectangular);

        // One wheel notch downwards, -120. A plain QTabBar would change the current tab on it.
        QWheelEvent wheel(QPointF(onTab), QPointF(bar->mapToGlobal(onTab)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        EXPECT_EQ(widget.currentIndex(), 1);
    }
    ResetSelectionPrototype();
    CCadFunc::ResetClassState();
}

TEST_F(ViewWidgetInputTest, WithACommandLayerDeleteAndTheMenuGoThroughIt)
{
    // A small edit menu for this test: undo, a separator and delete, which gives the three actions
    // counted below.
    const MenuResources::Registration editMenu(
        2020, {MenuItem(u"編集", {MenuItem(42029, u"元に戻す(&U)\tCtrl+Z"), MenuItem::Separator(),
                                   MenuItem(42101, u"削除(&D)")})});
    std::vector<UINT> executed;
    CommandTarget viewTarget;
    // The handler only records the ID and deletes nothing, so any deletion seen would come from
    // the widget itself.
    viewTarget.MapCommand(42101, [&](UINT id) { executed.push_back(id); });
    CommandLayer commands;
    // The route is built anew at each request and points to viewTarget, which is declared before
    // the layer and so outlives it.
    commands.SetRouteSource([&] {
        CommandRoute route;
        route.view = &viewTarget;
        return route;
    });
    m_view->SetCommandLayer(&commands);

    const UINT id = m_doc.AddDrawData(CDSline(CDPoint(0, 0), CDPoint(1000, 1000)));
    m_doc.SetSelectDataID(id);
    QTest::keyClick(m_view, Qt::Key_Delete);
    EXPECT_EQ(executed, std::vector<UINT>{42101});
    // The element is still there and selected, so the key ran the command once and did not delete
    // on its own as well.
    EXPECT_TRUE(m_doc.IsDataSelected(id));

    QTest::mouseClick(m_view, Qt::RightButton, Qt::NoModifier, Centre());
    QMenu* menu = m_view->ContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    // Each menu action carries its command ID as data, which ties the delete entry to the same
    // command as the key.
    EXPECT_EQ(menu->actions().last()->data().toUInt(), 42101u);
    menu->close();
    // The layer is a local and ends before the fixture's view, so the view has to let go of it
    // here.
    m_view->SetCommandLayer(nullptr);
}
