// The main frame's commands: their actions, the two menu sets (without and
// with a drawing), the standard tool bar and the idle update of states.

#include "app/AppCommandIds.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "app/RecentFileList.h"
#include "app/VisualStyles.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "platform/MenuResources.h"
#include "platform/widgets/QtMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {

// One row of the command table, which CreateActions turns into an action. The strings are UTF-8
// and are decoded there; UnknownKey means that the command gets no shortcut.
struct CommandText {
    UINT id;
    const char* text;
    // Status-bar prompt, then "\n" and the tool tip.
    const char* prompt;
    QKeySequence::StandardKey key;
};

// Rows may stand in any order, but an id that the menus or the tool bar fetch with Action must be
// listed here or be made in CreateActions, since Action gives null for an unknown id. Ids must not
// repeat: a second row would replace the first in m_actions while the first action lived on, out
// of reach of the state updates.
const CommandText kCommands[] = {
    {AppCommand::kFileNew, "新規作成(&N)", "新規にファイルを作成します。\n新規作成", QKeySequence::New},
    {AppCommand::kFileOpen, "開く(&O)...", "既存のファイルを開きます。\n開く", QKeySequence::Open},
    {AppCommand::kFileClose, "閉じる(&C)", "作業中のファイルを閉じます。\n閉じる", QKeySequence::UnknownKey},
    {AppCommand::kFileSave, "上書き保存(&S)", "作業中のファイルを保存します。\n上書き保存", QKeySequence::Save},
    {AppCommand::kFileSaveAs, "名前を付けて保存(&A)...", "作業中のファイルを新しい名前で保存します。\n名前を付けて保存",
     QKeySequence::UnknownKey},
    {AppCommand::kFilePrintSetup, "プリンターの設定(&R)...",
     "プリンターおよびプリンターのオプションを変更します。\n印刷設定", QKeySequence::UnknownKey},
    {AppCommand::kFilePrint, "印刷(&P)...", "作業中のファイルを印刷します。\n印刷", QKeySequence::Print},
    {AppCommand::kAppExit, "アプリケーションの終了(&X)", "アプリケーションを終了し、ファイルの保存を指示します。\n終了",
     QKeySequence::UnknownKey},
    {AppCommand::kEditCut, "切り取り(&T)", "選択範囲を切り取って、クリップボードに移動します。\n切り取り",
     QKeySequence::Cut},
    {AppCommand::kEditCopy, "コピー(&C)", "選択範囲をコピーして、クリップボードに保存します。\nコピー",
     QKeySequence::Copy},
    {AppCommand::kEditPaste, "貼り付け(&P)", "クリップボードの内容を貼り付けます。\n貼り付け", QKeySequence::Paste},
    {AppCommand::kViewStatusBar, "ステータス バー(&S)", "ステータス バーの表示/非表示を切り替えます。\nステータス バーの表示切り替え",
     QKeySequence::UnknownKey},
    {AppCommand::kViewCustomize, "カスタマイズ...", "ツール バーの表示とリセットを行います。\nカスタマイズ",
     QKeySequence::UnknownKey},
    {AppCommand::kWindowManager, "ウィンドウ(&W)...", "開いているウィンドウを管理します。\nウィンドウ",
     QKeySequence::UnknownKey},
    {AppCommand::kWindowCascade, "重ねて表示(&C)", "ウィンドウを重ねて表示します。\n重ねて表示",
     QKeySequence::UnknownKey},
    {AppCommand::kWindowTile, "並べて表示(&T)", "ウィンドウを並べて表示します。\n並べて表示", QKeySequence::UnknownKey},
    {AppCommand::kAppAbout, "バージョン情報 Orvix(&A)...", "プログラム情報、バージョン、著作権を表示します。\nバージョン情報",
     QKeySequence::UnknownKey},
    {AppCommand::kCheckUpdate, "最新版をチェック(&U)", "最新版のアップデートファイルの有無をチェックします。\n最新版をチェック",
     QKeySequence::UnknownKey},
};

// Entries of the recent-file list in the File menu.
constexpr UINT kRecentFileItems = 4;

// Commands that act on the active drawing.
const UINT kDrawingCommands[] = {AppCommand::kFileClose, AppCommand::kFileSave, AppCommand::kFileSaveAs,
                                 AppCommand::kFilePrintSetup};

}  // namespace

// Makes an action owned by the frame, registers it under its id and sends its trigger to
// RunCommand. The prompt is split at the first line break: "開く" after the break becomes the tool
// tip, and the sentence before it the status tip. Without a break, as for the recent files, the
// whole prompt is the status tip and Qt derives the tool tip from the action's text.
QAction* CMainFrame::MakeAction(UINT id, const QString& text, const QString& prompt)
{
    auto* action = new QAction(text, this);
    const int newline = prompt.indexOf(QLatin1Char('\n'));
    action->setStatusTip(newline < 0 ? prompt : prompt.left(newline));
    if (newline >= 0) {
        action->setToolTip(prompt.mid(newline + 1));
    }
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id] = action;
    return action;
}

// Fills m_actions and attaches the frame's own handlers. It runs once, before anything fetches an
// action for a menu or the tool bar. Ids that get no handler, such as kFilePrint or kEditCut, are
// run and enabled through the command route instead.
void CMainFrame::CreateActions()
{
    for (const CommandText& command : kCommands) {
        QAction* action = MakeAction(command.id, QString::fromUtf8(command.text), QString::fromUtf8(command.prompt));
        if (command.key != QKeySequence::UnknownKey) {
            // This overload takes the platform's whole list of keys for the command, not just the
            // first one.
            action->setShortcuts(command.key);
        }
        // The file keys work whichever menu shows the command (the drawing's
        // file menu has actions of its own); the edit keys are the drawing
        // window's accelerators.
        if (command.key == QKeySequence::New || command.key == QKeySequence::Open ||
            command.key == QKeySequence::Save || command.key == QKeySequence::Print) {
            addAction(action);
        }
    }
    m_lookGroup = new QActionGroup(this);
    m_lookGroup->setExclusive(true);
    // Both ends are included, so 42000 to 42010 gives eleven actions, although the looks menu of
    // BuildMenus offers only 42006 to 42009. A stored style outside those four still has an action
    // to carry the mark.
    for (UINT id = AppCommand::kLookFirst; id <= AppCommand::kLookLast; ++id) {
        QAction* look = MakeAction(id, VisualStyles::MenuText(id));
        look->setCheckable(true);
        m_lookGroup->addAction(look);
        SetCommandHandler(id, [this, id] { OnApplicationLook(id); });
    }
    for (UINT i = 0; i < kRecentFileItems; ++i) {
        MakeAction(AppCommand::kFileMruFirst + i, QString(), QStringLiteral("指定のファイルを開きます。"));
        SetCommandHandler(AppCommand::kFileMruFirst + i, [this, i] {
            // Checked when the item is chosen, because the list may have become shorter since the
            // item was last updated.
            if (m_recentFiles != nullptr && i < static_cast<UINT>(m_recentFiles->Files().size()) && m_openFile) {
                m_openFile(m_recentFiles->Files()[static_cast<qsizetype>(i)]);
            }
        });
    }
    // The radio mark of the visual style in registered menus.
    for (UINT id = AppCommand::kLookFirst; id <= AppCommand::kLookLast; ++id) {
        // Compares with m_nApplicationLook at each update, so the mark follows a change of style
        // without mapping the ids again.
        m_commandTarget.MapUpdate(id, [this](UINT look, CCmdUI& cmdUI) {
            cmdUI.SetCheck(look == m_nApplicationLook ? 1 : 0);
        });
    }
    // Not null, since the table loop above has made this action; the mark itself is set in
    // UpdateCommandStates.
    QAction* statusBarShown = Action(AppCommand::kViewStatusBar);
    statusBarShown->setCheckable(true);

    SetCommandHandler(AppCommand::kFileClose, [this] {
        if (QMdiSubWindow* window = ActiveDrawingWindow()) {
            // Sends the same close event as the window's own close button, so eventFilter asks
            // about unsaved changes before the drawing goes.
            window->close();
        }
    });
    SetCommandHandler(AppCommand::kFileSave, [this] { SaveActiveDocument(false); });
    SetCommandHandler(AppCommand::kFileSaveAs, [this] { SaveActiveDocument(true); });
    SetCommandHandler(AppCommand::kFilePrintSetup, [this] {
        if (CVrdDoc* document = ActiveDocument()) {
            document->OnFilePrintSetup();
        }
    });
    // Leads to closeEvent, where a refused save question still keeps the program open.
    SetCommandHandler(AppCommand::kAppExit, [this] { close(); });
    SetCommandHandler(AppCommand::kViewStatusBar, [this] {
        if (statusBar() != nullptr) {
            statusBar()->setVisible(!statusBar()->isVisible());
        }
    });
    SetCommandHandler(AppCommand::kViewCustomize, [this] { OnViewCustomize(); });
    SetCommandHandler(AppCommand::kWindowManager, [this] { OnWindowManager(); });
    SetCommandHandler(AppCommand::kWindowCascade, [this] { m_mdiArea->cascadeSubWindows(); });
    SetCommandHandler(AppCommand::kWindowTile, [this] { m_mdiArea->tileSubWindows(); });
    SetCommandHandler(AppCommand::kStatusState, [this] { OnStatusState(); });
    SetCommandHandler(AppCommand::kStatusGrid, [this] { OnStatusGrid(); });
    SetCommandHandler(AppCommand::kStatusPaper, [this] { OnStatusPaper(); });
    SetCommandHandler(AppCommand::kStatusScale, [this] { OnStatusScale(); });
    SetCommandHandler(AppCommand::kStatusLayer, [this] { OnStatusLayer(); });
}

// Makes both menu sets once and puts their menus in the bar; ShowMenuSet then decides which are
// visible. One action may sit in several menus and the tool bar together, so a single change of
// its text or state reaches each place. The lambdas add the same groups of entries to a menu of
// either set.
void CMainFrame::BuildMenus()
{
    const auto addLooks = [this](QMenu* view) {
        QMenu* looks = view->addMenu(QStringLiteral("アプリケーションの外観(&A)"));
        for (UINT id = AppCommand::kLookBlue; id <= AppCommand::kLookAqua; ++id) {
            looks->addAction(Action(id));
        }
    };
    const auto addBars = [this](QMenu* view) {
        QMenu* bars = view->addMenu(QStringLiteral("ツール バーとドッキング ウィンドウ(&T)"));
        // Refilled each time the menu opens, so that it lists the bars and panes as they are then.
        // The entries that show or hide them belong to the bars and panes themselves and outlast
        // the temporary popup they are taken from.
        connect(bars, &QMenu::aboutToShow, this, [this, bars] {
            bars->clear();
            if (QMenu* popup = createPopupMenu()) {
                bars->addActions(popup->actions());
                popup->deleteLater();
            }
        });
        view->addAction(Action(AppCommand::kViewStatusBar));
    };

    const auto addRecentFiles = [this](QMenu* file) {
        for (UINT i = 0; i < kRecentFileItems; ++i) {
            file->addAction(Action(AppCommand::kFileMruFirst + i));
        }
        file->addSeparator();
    };

    // Without a drawing.
    auto* file = new QMenu(QStringLiteral("ファイル(&F)"), this);
    file->addAction(Action(AppCommand::kFileNew));
    file->addAction(Action(AppCommand::kFileOpen));
    file->addAction(Action(AppCommand::kFileClose));
    file->addSeparator();
    file->addAction(Action(AppCommand::kFilePrintSetup));
    file->addSeparator();
    addRecentFiles(file);
    file->addAction(Action(AppCommand::kAppExit));
    auto* view = new QMenu(QStringLiteral("表示(&V)"), this);
    addBars(view);
    addLooks(view);
    auto* help = new QMenu(QStringLiteral("ヘルプ(&H)"), this);
    help->addAction(Action(AppCommand::kAppAbout));
    m_frameMenus = {file, view, help};

    // With a drawing.
    auto* drawingFile = new QMenu(QStringLiteral("ファイル(&F)"), this);
    drawingFile->addAction(Action(AppCommand::kFileNew));
    drawingFile->addAction(Action(AppCommand::kFileOpen));
    drawingFile->addAction(Action(AppCommand::kFileClose));
    drawingFile->addAction(Action(AppCommand::kFileSave));
    drawingFile->addAction(Action(AppCommand::kFileSaveAs));
    drawingFile->addSeparator();
    drawingFile->addAction(Action(AppCommand::kFilePrint));
    drawingFile->addAction(Action(AppCommand::kFilePrintSetup));
    drawingFile->addSeparator();
    addRecentFiles(drawingFile);
    drawingFile->addAction(Action(AppCommand::kAppExit));
    auto* edit = new QMenu(QStringLiteral("編集(&E)"), this);
    edit->addAction(Action(AppCommand::kEditCut));
    edit->addAction(Action(AppCommand::kEditCopy));
    edit->addAction(Action(AppCommand::kEditPaste));
    auto* drawingView = new QMenu(QStringLiteral("表示(&V)"), this);
    addBars(drawingView);
    addLooks(drawingView);
    auto* window = new QMenu(QStringLiteral("ウィンドウ(&W)"), this);
    window->addAction(Action(AppCommand::kWindowCascade));
    window->addAction(Action(AppCommand::kWindowTile));
    window->addSeparator();
    window->addAction(Action(AppCommand::kWindowManager));
    connect(window, &QMenu::aboutToShow, this, [this, window] { FillWindowList(*window); });
    auto* drawingHelp = new QMenu(QStringLiteral("ヘルプ(&H)"), this);
    drawingHelp->addAction(Action(AppCommand::kAppAbout));
    drawingHelp->addAction(Action(AppCommand::kCheckUpdate));
    // The order is tied to the index constants of the class: file at 0, view at 2 and window at 3.
    // Moving a menu without changing them would make ShowMenuSet merge entries into the wrong one.
    m_drawingMenus = {drawingFile, edit, drawingView, window, drawingHelp};

    menuBar()->setObjectName(QStringLiteral("menubar%1").arg(AppCommand::kMenuBarId));
    for (QMenu* menu : m_frameMenus + m_drawingMenus) {
        menuBar()->addMenu(menu);
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // aboutToHide comes while the menu is still open, and ReturnFocusToDrawing does
            // nothing as long as a popup is active. The zero timer lets the menu finish closing
            // first.
            QTimer::singleShot(0, this, [this] { ReturnFocusToDrawing(); });
        });
    }
    ShowMenuSet();
}

// Brings the menu bar into line with whether a drawing is open and whether its menu is registered.
// Registered menus are built and destroyed when that state changes, while the frame's own menus
// only change visibility. A repeated call in the same state just sets the visibility again.
void CMainFrame::ShowMenuSet()
{
    // With a drawing: the drawing menu of the core library when it is
    // registered, else the frame's own drawing menus. The frame's menus stay
    // in the bar and are only shown or hidden.
    const bool drawing = !m_windows.empty();
    const bool registered = drawing && MenuResources::Find(AppCommand::kDrawingMenu) != nullptr;
    // Holds only when the wanted state differs from the present one: registered menus are wanted
    // and none are made, or some are made and none are wanted. When a second drawing opens, both
    // sides are true, so nothing is rebuilt.
    if (registered != !m_registeredMenus.isEmpty()) {
        for (QMenu* menu : m_registeredMenus) {
            menuBar()->removeAction(menu->menuAction());
        }
        // Entries added from the frame's own menus belong to objects outside these menus, so they
        // survive the deletion and can be added again for the next drawing. The list is cleared
        // right after, since its pointers are dead.
        qDeleteAll(m_registeredMenus);
        m_registeredMenus.clear();
        if (registered) {
            // FillMenuBar puts its menus straight into the bar, so the new ones are found by
            // comparing the bar before and after the call.
            const QList<QAction*> before = menuBar()->actions();
            QtMenus::FillMenuBar(*menuBar(), AppCommand::kDrawingMenu, m_commands);
            for (QAction* action : menuBar()->actions()) {
                if (!before.contains(action) && action->menu() != nullptr) {
                    m_registeredMenus.append(action->menu());
                    connect(action->menu(), &QMenu::aboutToHide, this, [this] {
                        QTimer::singleShot(0, this, [this] { ReturnFocusToDrawing(); });
                    });
                }
            }
            // The frame's view entries (bars, styles) join the drawing's view
            // menu.
            for (QMenu* menu : m_registeredMenus) {
                // In the place of the frame's menu of the same title, else
                // before the window menu.
                QMenu* place = m_drawingMenus[kWindowMenuIndex];
                // Titles must match whole, mnemonic included. A registered "編集(&E)" goes directly
                // in front of the frame's own edit menu, which is hidden further down. Menus
                // without a match are put one by one before the frame's window menu, so they keep
                // their order among themselves.
                for (QMenu* own : m_drawingMenus) {
                    if (own->title() == menu->title()) {
                        place = own;
                    }
                }
                menuBar()->removeAction(menu->menuAction());
                menuBar()->insertAction(place->menuAction(), menu->menuAction());
                if (menu->title() == m_drawingMenus[kViewMenuIndex]->title()) {
                    menu->addSeparator();
                    // These are the same actions, not copies, so the submenus for bars and styles
                    // fill and update here just as they do in the frame's own view menu.
                    menu->addActions(m_drawingMenus[kViewMenuIndex]->actions());
                }
                // The recent files go before the exit entry of the drawing's file menu.
                if (menu->title() == m_drawingMenus[kFileMenuIndex]->title()) {
                    InsertRecentFiles(*menu);
                }
            }
        }
    }
    for (QMenu* menu : m_frameMenus) {
        menu->menuAction()->setVisible(!drawing);
    }
    // A frame menu gives way to a registered one of the same title.
    QStringList registeredTitles;
    for (QMenu* menu : m_registeredMenus) {
        registeredTitles.append(menu->title());
    }
    for (QMenu* menu : m_drawingMenus) {
        // Without registered menus the title list is empty, so all five drawing menus show while a
        // drawing is open. With some registered, only the titles they do not cover remain visible.
        menu->menuAction()->setVisible(drawing && !registeredTitles.contains(menu->title()));
    }
}

// Finds the exit entry by the command id in the action's data, not by its text, and leaves a menu
// without one unchanged. Each item is inserted directly before that entry, so the four keep their
// order and the separator, put in last, stands between them and exit.
void CMainFrame::InsertRecentFiles(QMenu& menu)
{
    QAction* exit = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->data().isValid() && action->data().toUInt() == AppCommand::kAppExit) {
            exit = action;
        }
    }
    if (exit == nullptr) {
        return;
    }
    for (UINT i = 0; i < kRecentFileItems; ++i) {
        menu.insertAction(exit, Action(AppCommand::kFileMruFirst + i));
    }
    menu.insertSeparator(exit);
}

void CMainFrame::FillWindowList(QMenu& menu)
{
    // The window commands stay; the list of drawings after them is made afresh.
    for (QAction* action : menu.actions()) {
        if (action->property(kWindowListItem).toBool()) {
            // Leaves the menu at once, while the deletion waits for the event loop. The loop runs
            // over a copy of the action list, so removing entries does not disturb it.
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    if (m_mdiArea == nullptr) {
        return;
    }
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty()) {
        return;
    }
    QAction* separator = menu.addSeparator();
    separator->setProperty(kWindowListItem, true);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // A "&" of the title is shown, not taken as the mnemonic.
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only 1 to 9 get their digit as mnemonic: with the title "Plan" the first item is "&1
        // Plan" and the tenth "10 Plan", because "&10" would claim the key 1 a second time. The
        // title is filled in last, so a "%1" inside it is not taken for a place marker.
        QAction* item = menu.addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                                   : QStringLiteral("%1 %2").arg(number).arg(title));
        item->setProperty(kWindowListItem, true);
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->activeSubWindow());
        // The item stays in the menu until the menu is next opened, and its window may be deleted
        // before then; the pointer turns null in that case and the click does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target != nullptr) {
                m_mdiArea->setActiveSubWindow(target);
            }
        });
    }
}

// Runs from the zero timer started when a menu closes. It gives up while another popup or a modal
// dialog is active, since the keys belong there, and when no drawing view is active.
void CMainFrame::ReturnFocusToDrawing()
{
    // Only when the keys would otherwise stay with the menu bar (a menu
    // closed with Escape leaves it in keyboard navigation) or with nobody;
    // a pane's field being typed in keeps them.
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != menuBar()) {
        return;
    }
    QMdiSubWindow* window = ActiveDrawingWindow();
    CVrdView* view = ActiveView();
    if (window == nullptr || view == nullptr) {
        return;
    }
    // A drawing window may hold several view widgets. Comparing the address of each one's view
    // with the active view gives the keys to that view and not simply to the first widget found.
    for (VrdViewWidget* widget : window->findChildren<VrdViewWidget*>()) {
        if (&widget->View() == view) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CMainFrame::BuildStandardToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("標準"), this);
    // Gives "toolbar59392". QMainWindow's saveState and restoreState know a bar by its object
    // name, so a layout saved under one name does not find the bar under another.
    m_toolBar->setObjectName(QStringLiteral("toolbar%1").arg(AppCommand::kViewToolBar));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setContentsMargins(1, 1, 1, 1);
    // Id 0 marks a separator; the icon in that row only fills the field and is never read. Each
    // other id needs an action made by CreateActions, because its icon is set through the pointer
    // that Action returns.
    const struct {
        UINT id;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {AppCommand::kFileNew, QStyle::SP_FileIcon},
        {AppCommand::kFileOpen, QStyle::SP_DialogOpenButton},
        {AppCommand::kFileSave, QStyle::SP_DialogSaveButton},
        {0, QStyle::SP_CustomBase},
        {AppCommand::kFilePrint, QStyle::SP_FileDialogDetailedView},
        {AppCommand::kAppAbout, QStyle::SP_MessageBoxInformation},
    };
    for (const auto& button : buttons) {
        if (button.id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(button.id);
        // Set on the shared action, so a menu entry for the same command can show the icon too.
        action->setIcon(style()->standardIcon(button.icon));
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Sets the states from two sources: an action without a frame handler asks the command route, and
// the others are enabled by the rule below. After that it refreshes the style mark, the recent
// files and the status-bar mark. CreateActions must have run, since the recent-file items have to
// exist.
void CMainFrame::UpdateCommandStates()
{
    const bool hasDocument = ActiveDocument() != nullptr;
    for (const auto& [id, action] : m_actions) {
        if (m_handlers.count(id) == 0) {
            // A command of the drawing: as its handlers on the route say.
            ActionCmdUI cmdUI(*action);
            m_commands.Update(id, cmdUI);
            continue;
        }
        // A command with a frame handler is enabled unless it is in kDrawingCommands and no
        // drawing is active. Without a drawing, kFileSave is therefore disabled, while kAppExit
        // stays enabled.
        bool enabled = true;
        for (UINT drawingCommand : kDrawingCommands) {
            if (id == drawingCommand) {
                enabled = enabled && hasDocument;
            }
        }
        action->setEnabled(enabled);
    }
    if (QAction* look = Action(m_nApplicationLook)) {
        // setChecked emits toggled but not triggered, so setting the mark does not run the style
        // command and store the style again.
        look->setChecked(true);
    } else if (m_lookGroup != nullptr && m_lookGroup->checkedAction() != nullptr) {
        m_lookGroup->checkedAction()->setChecked(false);
    }
    const QStringList recent = m_recentFiles != nullptr ? m_recentFiles->Files() : QStringList();
    // The four items exist from the start and are only shown or hidden. With two recent files, the
    // first two read "&1" and "&2" followed by the path, and the other two are hidden with an
    // empty text.
    for (UINT i = 0; i < kRecentFileItems; ++i) {
        QAction* item = Action(AppCommand::kFileMruFirst + i);
        const bool listed = i < static_cast<UINT>(recent.size());
        item->setVisible(listed);
        item->setText(listed ? QStringLiteral("&%1 %2").arg(i + 1).arg(recent[static_cast<qsizetype>(i)]) : QString());
    }
    if (QAction* shown = Action(AppCommand::kViewStatusBar)) {
        // Read from the bar itself and not from a flag, so the mark is right whichever way the bar
        // was shown or hidden.
        shown->setChecked(statusBar() != nullptr && statusBar()->isVisible());
    }
}
