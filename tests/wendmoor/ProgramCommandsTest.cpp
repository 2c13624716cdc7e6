// The program's main window driven as a user drives it: the drawing menu
// with the document's entries, the snap and edit tool bars, the status
// panes and the window menu.

#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "app/FrameStatusBar.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocCommandIds.h"
#include "core/frame/CVrdStatBar.h"
#include "core/frame/CVrdToolBar.h"
#include "core/view/CCadFunc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewCommandIds.h"
#include "core/widgets/VrdViewWidget.h"
#include "platform/MenuResources.h"
#include "platform/Profile.h"
#include "platform/widgets/QtMenus.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace {

// Goes by the resource number and not by title or position, so moving a bar does not matter.
// Returns null when no bar has the number; the tests assert on that before they use the bar.
CVrdToolBar* FindBar(CMainFrame& frame, UINT resourceId)
{
    for (CVrdToolBar* bar : frame.findChildren<CVrdToolBar*>()) {
        if (bar->ResourceId() == resourceId) {
            return bar;
        }
    }
    return nullptr;
}

// Walks the registered menu and the menus the frame shows for it side by
// side: every command is there with its text; the update handlers run as
// when the menu opens. Collects the commands shown disabled.
void CheckItems(QMenu& shown, const std::vector<MenuItem>& items, CommandLayer& commands, std::set<UINT>& disabled)
{
    // The enabled states read below are those the handlers set here. Each submenu gets the same
    // pass at the start of its own recursion.
    QtMenus::UpdateItems(shown, commands);
    for (const MenuItem& item : items) {
        // Only submenus and commands are compared; items of another kind pass without a check.
        if (item.kind == MenuItem::Kind::SubMenu) {
            QMenu* sub = nullptr;
            for (QAction* action : shown.actions()) {
                if (action->menu() != nullptr && action->text() == QString::fromUtf16(item.text)) {
                    sub = action->menu();
                }
            }
            // An ASSERT returns from this function only, which is why the function must be void.
            // After a failure in a submenu the caller's loop still goes on with the entries next
            // to it.
            ASSERT_NE(sub, nullptr) << QString::fromUtf16(item.text).toStdString();
            CheckItems(*sub, item.subItems, commands, disabled);
        } else if (item.kind == MenuItem::Kind::Command) {
            QAction* action = FindMenuCommand(shown, item.id);
            ASSERT_NE(action, nullptr) << item.id;
            EXPECT_EQ(action->text(), QString::fromUtf16(item.text)) << item.id;
            // A disabled command is no failure here; the caller decides which ones may be. A
            // command found disabled twice is kept once in the set.
            if (!action->isEnabled()) {
                disabled.insert(item.id);
            }
        }
    }
}

}  // namespace

// The registered menu is the expectation and the frame's menu bar the thing tested: each top entry
// is looked up by its text and then walked by CheckItems, which fills one set of disabled commands
// for the whole menu.
TEST(ProgramCommands, EveryEntryOfTheDrawingMenuIsShownAndTheDocumentsRunOnTheDrawing)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    frame.OnIdleUpdate();
    const std::vector<MenuItem>* menu = MenuResources::Find(ViewCommandIds::kDrawingMenu);
    ASSERT_NE(menu, nullptr);
    std::set<UINT> disabled;
    for (const MenuItem& top : *menu) {
        QMenu* shown = VisibleMenu(frame, QString::fromUtf16(top.text));
        ASSERT_NE(shown, nullptr) << QString::fromUtf16(top.text).toStdString();
        CheckItems(*shown, top.subItems, frame.Commands(), disabled);
    }
    // Disabled only while the drawing has no history, selection or clipboard.
    const std::set<UINT> waitingForState = {42029, 42030, 42101, 57635, 57634, 57637, 42099,
                                            42155, 42215, 42205, 42162, 42165};
    // The check goes one way: a command in the list may just as well be enabled, but a disabled
    // one outside it fails with its number.
    for (UINT id : disabled) {
        EXPECT_TRUE(waitingForState.count(id) != 0) << "disabled: " << id;
    }

    // The settings in their order, each reaching the document.
    QMenu* settings = VisibleMenu(frame, QStringLiteral("設定(&S)"));
    ASSERT_NE(settings, nullptr);
    QStringList texts;
    // Every action is listed, so a separator or an extra entry would change the list as much as a
    // wrong order would.
    for (QAction* action : settings->actions()) {
        texts.append(action->text());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("レイヤ(&L)"), QStringLiteral("グリッド(&G)"),
                                  QStringLiteral("用紙(&P)"), QStringLiteral("スケール(&S)"),
                                  QStringLiteral("文字(&C)"), QStringLiteral("オプション(&O)"),
                                  QStringLiteral("寸法線(&M)"), QStringLiteral("直交ON/OFF(&F)")}));
    // The first entry is レイヤ. The wired dialogs count the request, so no window has to be
    // answered.
    settings->actions()[0]->trigger();
    EXPECT_EQ(wired.Dialogs().layerDialogs, 1);

    // Orthogonal mode and its check mark.
    const BOOL rectangular = CCadFunc::c_bRectangular;
    // The last entry, as the list above has just shown.
    QAction* orthogonal = settings->actions().back();
    // The switch is a static shared by the whole process. Triggering it twice checks both
    // directions and also leaves it as it was for the tests that follow.
    orthogonal->trigger();
    // The check mark comes from the update handlers, so they run before it is read.
    QtMenus::UpdateItems(*settings, frame.Commands());
    EXPECT_NE(CCadFunc::c_bRectangular, rectangular);
    EXPECT_EQ(orthogonal->isChecked(), CCadFunc::c_bRectangular != FALSE);
    orthogonal->trigger();
    QtMenus::UpdateItems(*settings, frame.Commands());
    EXPECT_EQ(CCadFunc::c_bRectangular, rectangular);
    EXPECT_EQ(orthogonal->isChecked(), rectangular != FALSE);

    // The file entries of the document: present and enabled.
    QMenu* file = VisibleMenu(frame, QStringLiteral("ファイル(&F)"));
    ASSERT_NE(file, nullptr);
    for (UINT id : {DocCommandIds::kFileImportPdf, DocCommandIds::kFilePrintSetup, DocCommandIds::kFileDataInfo,
                    DocCommandIds::kFileSendMail}) {
        QAction* action = FindMenuCommand(*file, id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->isEnabled()) << id;
    }
    // The recent files stand before the exit entry.
    QAction* recent = FindMenuCommand(*file, 57616);
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isVisible());
    // The recent entry stands sixth from the end, with five entries after it: in a menu of 20
    // actions its index would be 14, and 14 + 6 = 20.
    EXPECT_EQ(file->actions().indexOf(recent) + 6, file->actions().size());
}

TEST(ProgramCommands, SnapButtonsToggleTheirSwitchesWithCheckMarksAndTips)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    SettleEvents();
    CVrdToolBar* snaps = FindBar(frame, 2097);
    ASSERT_NE(snaps, nullptr);
    const QStringList names = {QStringLiteral("点"),   QStringLiteral("端点"),     QStringLiteral("中点"),
                               QStringLiteral("中心点"), QStringLiteral("４半円点"), QStringLiteral("交点"),
                               QStringLiteral("接点"),   QStringLiteral("線上点"),   QStringLiteral("垂線の足")};
    // Equal sizes make the index below valid for both lists, and leave no room for a separator in
    // the bar.
    ASSERT_EQ(snaps->actions().size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QAction* action = snaps->actions()[i];
        // The commands are numbered without a gap in the order of the buttons: 中点 at index 2 must
        // be kSnapFirst + 2.
        EXPECT_EQ(action->data().toUInt(), DocCommandIds::kSnapFirst + static_cast<UINT>(i));
        EXPECT_TRUE(action->isEnabled()) << i;
        // The tip is read from the button the bar made for the action, which is what the user
        // points at; the status text is read from the action.
        EXPECT_EQ(snaps->widgetForAction(action)->toolTip(), names[i]);
        EXPECT_EQ(action->statusTip(), QStringLiteral("スナップモード"));
    }
    // 中点: a click turns "SnapMiddle" on with its check mark, another off.
    QWidget* middle = snaps->widgetForAction(snaps->actions()[2]);
    const QString section = QStringLiteral("SnapModeProperty");
    const QString key = QStringLiteral("SnapMiddle");
    // The switch has to be off at the start, or the two clicks would be read the wrong way round.
    ASSERT_EQ(Profile::GetProfileInt(section, key, 0), 0);
    // A click on the button itself covers the way from the bar to the command, to the stored
    // setting and back to the check mark. The events are settled before the setting and the mark
    // are read.
    QTest::mouseClick(middle, Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(Profile::GetProfileInt(section, key, 0), 1);
    EXPECT_TRUE(snaps->actions()[2]->isChecked());
    // The second click also puts the stored setting back to 0.
    QTest::mouseClick(middle, Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(Profile::GetProfileInt(section, key, 0), 0);
    EXPECT_FALSE(snaps->actions()[2]->isChecked());
}

TEST(ProgramCommands, TheRectangleSelectionButtonStartsItsToolAndIsDrawnEnabled)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    frame.resize(1280, 900);
    SettleEvents();
    CVrdToolBar* edit = FindBar(frame, 2031);
    ASSERT_NE(edit, nullptr);
    // A row of its own, so that every button shows on the small offscreen screen.
    frame.insertToolBarBreak(edit);
    // The line above breaks the row before the edit bar; this one adds a break after the last bar
    // of the top area.
    frame.addToolBarBreak();
    SettleEvents();
    QAction* rectangle = nullptr;
    QAction* point = nullptr;
    // The buttons are found by the command number in their data, so their place in the bar does
    // not matter.
    for (QAction* action : edit->actions()) {
        if (action->data().toUInt() == ViewCommandIds::kEditSelectRect) {
            rectangle = action;
        } else if (action->data().toUInt() == ViewCommandIds::kEditSelectPoint) {
            point = action;
        }
    }
    ASSERT_TRUE(rectangle != nullptr && point != nullptr);
    EXPECT_TRUE(rectangle->isEnabled());
    EXPECT_TRUE(point->isEnabled());
    // The prompt is only compared with the one before, so the test holds when its wording changes.
    const QString before = frame.ActiveView()->StatusText();
    // A bar that is too narrow hides the buttons that do not fit, and the click below needs a
    // button that is on the screen.
    ASSERT_TRUE(edit->widgetForAction(rectangle)->isVisible());
    QTest::mouseClick(edit->widgetForAction(rectangle), Qt::LeftButton);
    SettleEvents();
    // Run by hand, so that the check marks and the message pane are brought up to date before they
    // are read.
    frame.OnIdleUpdate();
    EXPECT_NE(frame.ActiveView()->StatusText(), before);
    EXPECT_TRUE(rectangle->isChecked());
    // The two selection tools exclude each other: only the running one carries the mark.
    EXPECT_FALSE(point->isChecked());
    EXPECT_EQ(frame.StatusPanes()->MessageText(), frame.ActiveView()->StatusText());
    const QImage bar = edit->grab().toImage();
    ASSERT_FALSE(bar.isNull());
    bar.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/edit-bar-rectangle-selection.png"));
}

TEST(ProgramCommands, TheCoreStatusBarsLayerPaneOpensTheLayerDialog)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    frame.OnIdleUpdate();
    // The core library's bar with its seven panes.
    auto* bar = qobject_cast<CVrdStatBar*>(frame.statusBar());
    ASSERT_NE(bar, nullptr);
    // Seven panes have the indices 0 to 6, so the layer pane, 5, is the last but one.
    EXPECT_EQ(bar->GetCount(), 7);
    FrameStatusBar& panes = *frame.StatusPanes();
    EXPECT_EQ(panes.PaneText(5), QStringLiteral("レイヤ1"));
    // The double click goes to the pane's own widget, and again only the request for the dialog is
    // counted.
    QTest::mouseDClick(panes.PaneWidget(5), Qt::LeftButton);
    EXPECT_EQ(wired.Dialogs().layerDialogs, 1);
}

TEST(ProgramCommands, TheWindowMenuListsTheDrawingsAndKeysReturnToTheDrawingAfterEscape)
{
    // The files are opened in this order, so two-lines.vrd is active at first and across.vrd is
    // the first document.
    WiredApp wired({ProbeFile("across.vrd"), ProbeFile("two-lines.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    // Keyboard focus is checked at the end, and that needs a frame that is shown and active.
    frame.show();
    frame.activateWindow();
    SettleEvents();
    QMenu* window = VisibleMenu(frame, QStringLiteral("ウィンドウ(&W)"));
    ASSERT_NE(window, nullptr);
    // Sent by hand, so that the entries are brought up to date as on opening, without a menu on
    // the screen.
    emit window->aboutToShow();
    QStringList listed;
    for (QAction* action : window->actions()) {
        // The entries for the drawings are the checkable ones; the mark must stand at the active
        // drawing and nowhere else.
        if (action->isCheckable()) {
            listed.append(action->text());
            EXPECT_EQ(action->isChecked(), action->text().endsWith(QStringLiteral("two-lines.vrd")));
        }
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 across.vrd"), QStringLiteral("&2 two-lines.vrd")}));
    // The drawings end the menu, so with two of them the last but one is across.vrd. Its trigger
    // must make the first document active.
    window->actions()[window->actions().size() - 2]->trigger();
    SettleEvents();
    EXPECT_EQ(frame.ActiveDocument(), wired.App().DocManager()->Documents()[0].get());

    // A menu opened and closed with Escape gives the keys back to the drawing.
    QMenu* settings = VisibleMenu(frame, QStringLiteral("設定(&S)"));
    ASSERT_NE(settings, nullptr);
    // The key is queued before the click and comes while the menu is open, during the wait of 200
    // ms below. With the menu as its context the timer is dropped if the menu goes first.
    QTimer::singleShot(50, settings, [settings] { QTest::keyClick(settings, Qt::Key_Escape); });
    QTest::mouseClick(frame.menuBar(), Qt::LeftButton, {},
                      frame.menuBar()->actionGeometry(settings->menuAction()).center());
    QTest::qWait(200);
    SettleEvents();
    // Two drawings are open, so it is not enough that some drawing window has the focus; it has to
    // be the one of the active view.
    auto* focused = qobject_cast<VrdViewWidget*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(&focused->View(), frame.ActiveView());
}

TEST(ProgramCommands, GrabOfTheSettingsMenuOpen)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    frame.resize(1280, 900);
    SettleEvents();
    frame.OnIdleUpdate();
    QMenu* settings = VisibleMenu(frame, QStringLiteral("設定(&S)"));
    ASSERT_NE(settings, nullptr);
    // The title's rectangle is in menu bar coordinates: it is mapped to the frame first and to the
    // screen for popup(). The bottom left corner makes the menu hang under its title.
    const QPoint at = frame.menuBar()->mapTo(&frame, frame.menuBar()->actionGeometry(settings->menuAction()).bottomLeft());
    // popup() returns at once, where exec() would hold the test until the menu closes.
    settings->popup(frame.mapToGlobal(at));
    SettleEvents();
    ASSERT_TRUE(settings->isVisible());
    // The menu is a window of its own: drawn onto the frame where it shows.
    QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
        // The block ends the painter before the image is used again.
        QPainter painter(&image);
        // The menu's position is in screen coordinates, so it is mapped back into the frame's.
        painter.drawPixmap(frame.mapFromGlobal(settings->pos()), settings->grab());
    }
    settings->close();
    image.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/settings-menu-open.png"));
    EXPECT_FALSE(image.isNull());
}
