/*
 * Runs the application in-process and checks start-up, opening by command line and drop, the About
 * box, the update offer, styles, status panes, menus and dialog windows. Most tests build a
 * StartedApp, seed any state they need, call InitInstance and only then use the frame and the
 * document manager. Message boxes go to a recorder, which also supplies scripted answers. Modal
 * windows are answered by timers queued before the call that opens them. The tests call
 * OnIdleUpdate themselves where panes or menus must catch up, and SettleEvents after closing or
 * resizing windows.
 */
#include "app/CSelbrookApp.h"

#include "AppTestSupport.h"
#include "app/AppCommandIds.h"
#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "app/FrameStatusBar.h"
#include "core/dialogs/CCalculator.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/widgets/JCharInfoWindow.h"
#include "core/dialogs/widgets/ProgramDocumentDialogs.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/ViewPanes.h"
#include "figures/codes/CDrawColor.h"
#include "figures/codes/CDrawCode.h"
#include "platform/MenuResources.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "platform/widgets/QtMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

// The macro has to expand to a string literal, because QStringLiteral builds its data at compile
// time.
const QString kProbeDrawings = QStringLiteral(VRD_PROBE_DRAWINGS_DIR);

// Names are read as Latin-1, so a probe file needs a name within that set: "across.vrd" gives the
// probe folder, a slash and "across.vrd".
QString ProbeDrawing(const char* name)
{
    return kProbeDrawings + QLatin1Char('/') + QString::fromLatin1(name);
}

}  // namespace

TEST(CSelbrookApp, StartsWithOneNewDrawingInAMaximisedFrame)
{
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    // Asserted rather than expected, because front() on an empty list in the next line would be
    // undefined.
    ASSERT_EQ(started.App().DocManager()->Documents().size(), 1u);
    const CVrdDoc& document = *started.App().DocManager()->Documents().front();
    EXPECT_TRUE(document.GetPathName().isEmpty());
    // Every document holds the frame's property pane.
    EXPECT_EQ(document.GetPropertyPane(), frame.PropertyPane());
    EXPECT_TRUE(started.Recorder().Requests().isEmpty()) << started.Recorder().Texts().join(QLatin1Char('|')).toStdString();
    // The program's own version, read from its stamped file, names the About box.
    EXPECT_EQ(started.App().ProductName(), QStringLiteral("Wendmoor"));
    EXPECT_EQ(started.App().AboutVersionText(), QStringLiteral("2.10"));
}

// Both ways of opening end in the manager's document list: two drawings from the command line in
// their given order, then a third from the drop. The dropped file is already open, so the count of
// three also shows that a second open of the same path gets its own document and window.
TEST(CSelbrookApp, EveryFileOnTheCommandLineAndEveryDroppedFileOpens)
{
    const QString first = ProbeDrawing("two-lines.vrd");
    const QString second = ProbeDrawing("across.vrd");
    StartedApp started({first, second});
    ASSERT_TRUE(started.App().InitInstance());
    CVrdDocManager& manager = *started.App().DocManager();
    ASSERT_EQ(manager.Documents().size(), 2u);
    EXPECT_EQ(manager.Documents()[0]->GetPathName(), first);
    EXPECT_EQ(manager.Documents()[1]->GetPathName(), second);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first)});
    // Both events are sent straight to the frame, without a real drag. In a real one Qt delivers
    // the drop only to a widget that accepted the enter event, so both acceptances are checked.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&started.Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&started.Frame(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(started.Recorder().Requests().isEmpty()) << started.Recorder().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(manager.Documents().size(), 3u);
    EXPECT_EQ(started.Frame().MdiArea()->subWindowList().size(), 3);
    // The recent files, newest first, kept in the profile.
    EXPECT_EQ(started.App().RecentFiles().Files(), (QStringList{first, second}));
    // Entries are numbered from 1. The files were opened as first, second, first; reopening moved
    // the first to the front without a duplicate, which leaves the second as "File2".
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File2")), second);
}

TEST(CSelbrookApp, CodeTablesAreFilledBeforeTheFirstDocument)
{
    // A colour left in the process-wide table by earlier work: the start-up
    // refills the tables before the first document copies them.
    CDrawCode::c_pCode->InitializeColorTable();
    // The non-zero result proves that the extra colour is in the table. Without that, the count
    // checked below would be right even if start-up refilled nothing.
    ASSERT_NE(CDrawCode::c_pCode->AddColorData(CDrawColor(QStringLiteral("extra"), QStringLiteral("追加"), 1, 2, 3)), 0u);
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    const CVrdDoc& document = *started.App().DocManager()->Documents().front();
    // The document holds its own copy of the table. Had it been taken before the refill, the extra
    // colour would raise the count above the fixed ones.
    EXPECT_EQ(document.ColorTable().GetCount(), CDrawCode::kLastFixedColor);
    QString layer;
    ASSERT_TRUE(document.GetCurrentLayerName(layer));
    EXPECT_EQ(layer, QStringLiteral("レイヤ1"));
}

TEST(CSelbrookApp, AboutBoxShowsTheVersion)
{
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    QString shown;
    // OnAppAbout blocks in the dialog's own event loop, so the timer is queued first and fires
    // inside that loop. accept() ends the loop and lets the call return; the text is copied out
    // before that.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            shown = dialog->VersionLabelText();
            dialog->accept();
        }
    });
    started.App().OnAppAbout();
    EXPECT_TRUE(shown.contains(QStringLiteral("2.10"))) << shown.toStdString();
}

TEST(CSelbrookApp, NumbersKeepTheirPointUnderACommaLocale)
{
    // Copied into a string because the pointer returned by setlocale may be overwritten by the
    // next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    {
        // Constructing the application is enough here; InitInstance is not called. Under the
        // German locale 1.5 would print as "1,500000", and strtod would stop at the point in
        // "2.25" and return 2.
        CSelbrookApp app({});
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", 1.5);
        EXPECT_STREQ(text, "1.500000");
        EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // skip above needs no such step, since a failed setlocale changes nothing.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(CSelbrookApp, YesToAnUpdateClosesTheFrameAfterAskingAboutUnsavedDrawings)
{
    ScopedSettingsFolder settings;
    MessageRecorder recorder;
    // Declared before the application and therefore destroyed after it: the services hold a plain
    // pointer to this launcher.
    RecordingLauncher launcher(true);
    CSelbrookApp::Services services;
    services.launcher = &launcher;
    // The scripted version 2.20 is above the program's own 2.10, so the check has an update to
    // offer.
    services.makeUpdateClient = [] {
        return std::make_unique<ScriptedUpdateClient>(
            ScriptedUpdateClient::Script{true, QStringLiteral("Wendmoor"), PackedVersion(2, 20), {}});
    };
    CSelbrookApp app({}, services);
    ASSERT_TRUE(app.InitInstance());
    // The modified flag brings up the save question when the frame closes. The scripted answers
    // are used in order, the first for the update offer and the second for this question.
    app.DocManager()->Documents().front()->SetModifiedFlag(TRUE);
    // Yes to the offer, then Cancel to saving: the frame stays open.
    recorder.Script({Messages::Answer::Yes, Messages::Answer::Cancel});
    app.OnCheckUpdate();
    ASSERT_EQ(recorder.Requests().size(), 2);
    // Only the end of the text is compared, because the question begins with the drawing's name.
    EXPECT_TRUE(recorder.Requests()[1].text.endsWith(QStringLiteral("への変更を保存しますか?")));
    // The launch is counted even though Cancel then kept the frame open, so declining to close
    // does not undo it.
    EXPECT_EQ(launcher.Started().size(), 1);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.LatestVersion(), PackedVersion(2, 20));
    // Yes, then No to saving: the frame closes.
    recorder.Clear();
    // Cancel left the drawing modified, so the second check asks both questions again.
    recorder.Script({Messages::Answer::Yes, Messages::Answer::No});
    app.OnCheckUpdate();
    EXPECT_EQ(recorder.Requests().size(), 2);
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST(CMainFrame, AFreshProfileStoresTheDefaultStyleAndAChosenStyleIsKept)
{
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    EXPECT_TRUE(started.Settings().IniText(QStringLiteral("Selbrook")).contains("ApplicationLook=42010"))
        << started.Settings().IniText(QStringLiteral("Selbrook")).constData();

    CMainFrame& frame = started.Frame();
    QAction* aqua = frame.Action(AppCommand::kLookAqua);
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(aqua->text(), QStringLiteral("アクア スタイル(&A)"));
    aqua->trigger();
    EXPECT_EQ(frame.ApplicationLook(), AppCommand::kLookAqua);
    // The stored number is written out instead of using the constant, so that renumbering the
    // commands, which would misread existing profiles, fails here.
    EXPECT_EQ(Profile::GetProfileInt(QString(), QStringLiteral("ApplicationLook"), 0), 42009);
    // A radio mark: the one checked entry of an exclusive group.
    EXPECT_TRUE(aqua->isChecked());
    ASSERT_NE(aqua->actionGroup(), nullptr);
    EXPECT_TRUE(aqua->actionGroup()->isExclusive());
    EXPECT_FALSE(frame.Action(AppCommand::kLookBlue)->isChecked());
    EXPECT_FALSE(frame.Action(AppCommand::kLookLast)->isChecked());

    // The next start reads it back.
    CMainFrame again;
    EXPECT_EQ(again.ApplicationLook(), AppCommand::kLookAqua);
}

// Follows the panes through three states: filled from the new drawing, toggled by double-clicks,
// and disabled once no drawing is left.
TEST(CMainFrame, InformationPanesFollowTheActiveDrawing)
{
    int resets = 0;
    StartedApp started({}, &resets);
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    FrameStatusBar& panes = *frame.StatusPanes();
    frame.OnIdleUpdate();
    const QStringList expected = {QStringLiteral("グリッド"), QStringLiteral("(1000/1, 1000/1)"),
                                  QStringLiteral("Ａ３横"), QStringLiteral("S=1/100"), QStringLiteral("レイヤ1")};
    // Panes count from 1 and the list from 0, so pane 1 is compared with expected[0], "グリッド", and
    // pane 2 with expected[1].
    for (int index = 1; index <= FrameStatusBar::kInfoPanes; ++index) {
        EXPECT_TRUE(panes.IsPaneEnabled(index)) << index;
        EXPECT_EQ(panes.PaneText(index), expected[index - 1]) << index;
    }
    // The one-time reset of the tool bars, once for many idle passes.
    frame.OnIdleUpdate();
    // Two idle passes have run, yet the counter stands at 1. The stored RestCount marks the reset
    // as done.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("AppInfo"), QStringLiteral("RestCount"), 0), 1);

    // A double-click on "STATE" turns grid adherence off.
    CCadFunc::SetAdhereGridState(TRUE);
    // No idle pass follows the double-click, so the handler itself has to refresh the pane's text.
    // The second double-click also puts back the grid state, which is kept statically and would
    // otherwise carry over to later tests.
    QTest::mouseDClick(panes.PaneWidget(1), Qt::LeftButton);
    EXPECT_EQ(panes.PaneText(1), QStringLiteral("フリー"));
    EXPECT_FALSE(CCadFunc::IsStateAdhereGrid());
    QTest::mouseDClick(panes.PaneWidget(1), Qt::LeftButton);
    EXPECT_EQ(panes.PaneText(1), QStringLiteral("グリッド"));
    EXPECT_TRUE(CCadFunc::IsStateAdhereGrid());

    // With the last drawing closed: disabled panes and "レディ".
    frame.MdiArea()->subWindowList().front()->close();
    // Runs the events queued by the close before the idle pass looks at the open drawings.
    SettleEvents();
    frame.OnIdleUpdate();
    EXPECT_TRUE(started.App().DocManager()->Documents().empty());
    for (int index = 1; index <= FrameStatusBar::kInfoPanes; ++index) {
        EXPECT_FALSE(panes.IsPaneEnabled(index)) << index;
    }
    EXPECT_EQ(panes.MessageText(), QStringLiteral("レディ"));
}

TEST(CMainFrame, ResetRunsOnlyUnderAFreshProfile)
{
    int resets = 0;
    StartedApp started({}, &resets);
    // Written before InitInstance so that the first idle pass already finds the mark that an
    // earlier reset would have left.
    Profile::WriteProfileInt(QStringLiteral("AppInfo"), QStringLiteral("RestCount"), 1);
    ASSERT_TRUE(started.App().InitInstance());
    started.Frame().OnIdleUpdate();
    EXPECT_EQ(resets, 0);
}

TEST(CMainFrame, MenusWithoutAndWithADrawing)
{
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    // A command without a handler is shown disabled.
    EXPECT_FALSE(frame.Action(AppCommand::kEditCut)->isEnabled());
    EXPECT_TRUE(frame.Action(AppCommand::kCheckUpdate)->isEnabled());
    EXPECT_TRUE(frame.Action(AppCommand::kFileSave)->isEnabled());
    // Reads the bar anew at each call. A hidden menu stays in the bar's action list, so visibility
    // has to be tested as well.
    const auto menuTitles = [&frame] {
        QStringList titles;
        for (QAction* action : frame.menuBar()->actions()) {
            if (action->isVisible()) {
                titles.append(action->text());
            }
        }
        return titles;
    };
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("ウィンドウ(&W)")));
    frame.MdiArea()->subWindowList().front()->close();
    SettleEvents();
    frame.OnIdleUpdate();
    EXPECT_TRUE(started.App().DocManager()->Documents().empty());
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    // Comparing the whole list checks the order too, and that the window menu seen above is gone
    // without a drawing.
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("表示(&V)"),
                                         QStringLiteral("ヘルプ(&H)")}));
    EXPECT_FALSE(frame.Action(AppCommand::kFileSave)->isEnabled());
}

TEST(CMainFrame, GrabShowsTheSheetTheLinePanesAndStatusBar)
{
    StartedApp started({ProbeDrawing("across.vrd")});
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    frame.resize(1280, 900);
    SettleEvents();
    frame.OnIdleUpdate();
    // RGB32 makes pixel() return opaque values, which can be compared directly with those from
    // qRgb.
    const QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    image.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/main-window.png"));

    EXPECT_TRUE(frame.PropertyDock()->isVisible());
    EXPECT_TRUE(frame.GroupDock()->isVisible());
    EXPECT_EQ(frame.dockWidgetArea(frame.PropertyDock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(frame.GroupDock()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(frame.statusBar()->isVisible());

    // The line across the sheet, in the colour of its code (1): a row of the
    // drawing area where that colour runs over a third of the area's width.
    CDrawColor lineColor;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchColorData(1, lineColor));
    // COLORREF keeps red in its lowest byte and QRgb keeps it in the third, so the channels are
    // taken apart and packed again: 0x0000FF, pure red, becomes 0xFFFF0000.
    const COLORREF rgb = lineColor.GetColor();
    const QRgb expected = qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    // The grab covers the whole frame, so the drawing area is expressed in the frame's
    // coordinates. QRect's bottom() and right() are the last row and column inside it, which is
    // why the loops include them.
    const QRect area(frame.MdiArea()->mapTo(&frame, QPoint(0, 0)), frame.MdiArea()->size());
    int longestRun = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            // Any other colour restarts the count: match, match, other, match gives 1, 2, 0, 1,
            // and the longest run is 2.
            run = image.pixel(x, y) == expected ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    // Integer division: for an area 1000 pixels wide the limit is 333, so the run needs at least
    // 334.
    EXPECT_GT(longestRun, area.width() / 3);
}

TEST(CMainFrame, ARegisteredDrawingMenuServesTheDrawingWithTheFramesCommands)
{
    // Declared before the application, so the registration is in place when the frame starts and
    // outlives it.
    const MenuResources::Registration drawingMenu(
        AppCommand::kDrawingMenu,
        {{u"ファイル(&F)", {{AppCommand::kFileSave, u"上書き保存(&S)\tCtrl+S"}, {AppCommand::kEditCut, u"切り取り(&T)"}}},
         {u"表示(&V)", {{AppCommand::kLookAqua, u"アクア スタイル(&A)"}}}});
    StartedApp started({});
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    frame.OnIdleUpdate();
    QList<QAction*> menus;
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->isVisible()) {
            menus.append(action);
        }
    }
    // The registered menus take the places of the frame's of the same title;
    // the frame's other menus stay.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("編集(&E)"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(menus[3]->text(), QStringLiteral("ウィンドウ(&W)"));
    EXPECT_EQ(menus[4]->text(), QStringLiteral("ヘルプ(&H)"));
    // Drops the edit menu from this local list alone, so that index 1 below is the view menu.
    menus.removeAt(1);
    QMenu* file = menus[0]->menu();
    QMenu* view = menus[1]->menu();
    ASSERT_TRUE(file != nullptr && view != nullptr);
    // The menus are never popped up here, so their enabled and checked states are brought up to
    // date by hand.
    QtMenus::UpdateItems(*file, frame.Commands());
    QtMenus::UpdateItems(*view, frame.Commands());
    // Save is the frame's; cut has no handler on the route yet.
    EXPECT_TRUE(file->actions()[0]->isEnabled());
    EXPECT_FALSE(file->actions()[1]->isEnabled());
    view->actions()[0]->trigger();
    EXPECT_EQ(frame.ApplicationLook(), AppCommand::kLookAqua);
    // The mark follows the frame's state at the next update, so the items are refreshed again
    // after the trigger.
    QtMenus::UpdateItems(*view, frame.Commands());
    EXPECT_TRUE(view->actions()[0]->isChecked());
}

TEST(CSelbrookApp, DialogWindowsServeToolsAndTheTextStyleWhileItRuns)
{
    {
        StartedApp started({});
        ASSERT_TRUE(started.App().InitInstance());
        // The cast gives null both when nothing is installed and when a presenter of another type
        // is, so one check covers both.
        EXPECT_NE(dynamic_cast<ToolDialogWindows*>(ModalDialog::InstalledPresenter(COneElement::IDD)), nullptr);
        EXPECT_NE(dynamic_cast<ToolDialogWindows*>(ModalDialog::InstalledPresenter(CCalculator::IDD)), nullptr);
        ASSERT_NE(dynamic_cast<ProgramDocumentDialogs*>(CVrdDoc::InstalledDocumentDialogs()), nullptr);

        // The text style runs its window; its OK writes the style.
        bool shown = false;
        // Queued before OnSetupCharacter, which does not return until its window closes. If no
        // such window is active, shown stays false and the check after the call fails.
        QTimer::singleShot(50, [&shown] {
            auto* window = dynamic_cast<JCharInfoWindow*>(QApplication::activeModalWidget());
            if (window == nullptr) {
                return;
            }
            shown = true;
            // Widgets are found by object name, which holds the control ID. Clicking "5015" is
            // what makes Weight come out as "ON", and "1" is the OK button that stores it.
            QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("5015")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        started.App().DocManager()->Documents().front()->OnSetupCharacter();
        EXPECT_TRUE(shown);
        EXPECT_EQ(Profile::GetProfileString(QStringLiteral("String Style"), QStringLiteral("Weight")),
                  QStringLiteral("ON"));
        started.App().ExitInstance();
    }
    // Checked after the block, when the application has been both exited and destroyed: no
    // presenter may stay registered beyond it.
    EXPECT_EQ(ModalDialog::InstalledPresenter(COneElement::IDD), nullptr);
    EXPECT_EQ(CVrdDoc::InstalledDocumentDialogs(), nullptr);
}
