/*
 * Builds the main window in OnCreate and then ties together commands, drawing windows and the
 * documents behind them. A command goes to the frame's own handler when it has one, else along the
 * route of active view, its document and the frame. m_windows maps each open drawing window to its
 * document and decides what counts as the active drawing. Closing a window takes its entry out
 * first; the window is deleted and the document closed later, from the event loop. The document
 * manager and the recent files are borrowed and may be null.
 */
#include "app/CMainFrame.h"

#include "app/AppCommandIds.h"
#include "app/BarCustomizeDialog.h"
#include "app/CVrdDocManager.h"
#include "app/RecentFileList.h"
#include "app/FrameStatusBar.h"
#include "app/VisualStyles.h"
#include "app/WindowManagerDialog.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewCommandIds.h"
#include "core/view/ViewPanes.h"
#include "core/widgets/VrdViewWidget.h"
#include "platform/Profile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolBar>

const QString CMainFrame::kReadyText = QStringLiteral("レディ");
const QString CMainFrame::kTitle = QStringLiteral("Selbrook");

namespace {

// How often the idle pass runs while the program waits for input.
constexpr int kIdleIntervalMs = 200;

// Gives the local paths among the dropped URLs, in their order; web links are left out. The list
// is empty for null data or a drop without URLs, and dragEnterEvent then does not accept the drag.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

}  // namespace

CMainFrame::CMainFrame(std::unique_ptr<MainFrameParts> parts, QWidget* parent)
    : QMainWindow(parent), m_parts(std::move(parts))
{
    m_nApplicationLook = static_cast<UINT>(
        Profile::GetProfileInt(QString(), QString::fromLatin1(kLookEntry), static_cast<int>(AppCommand::kLookDefault)));
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    // The active view and document are looked up when the lambda runs, not here, so the route
    // follows whichever drawing is active then.
    m_commands.SetRouteSource([this] {
        CommandRoute route;
        // The active drawing view answers first: its tools, edits and zooms.
        if (CVrdView* view = ActiveView()) {
            route.view = &view->Commands();
        }
        // Then its drawing: the file, settings and snap commands.
        if (CVrdDoc* document = ActiveDocument()) {
            route.document = &document->Commands();
        }
        route.mainFrame = &m_commandTarget;
        return route;
    });
}

CMainFrame::~CMainFrame()
{
    m_idle.stop();
    // The drawing windows hold views of the manager's documents: they go
    // first, while the documents still exist.
    for (auto& [window, document] : m_windows) {
        // Events sent while the windows are torn down no longer reach eventFilter.
        window->removeEventFilter(this);
    }
    m_windows.clear();
    if (m_mdiArea != nullptr) {
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            delete window;
        }
    }
}

bool CMainFrame::OnCreate()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdiArea);
    setDockNestingEnabled(true);

    // Runs before CreateActions, while m_lookGroup is still null, so the style is applied and
    // stored without touching actions that do not exist yet.
    OnApplicationLook(m_nApplicationLook);
    // Must come before the menus and the tool bar: they take their entries from Action, which
    // gives null until m_actions is filled.
    CreateActions();
    BuildMenus();
    BuildStandardToolBar();
    if (!m_parts->CreateToolBars(*this)) {
        return false;
    }
    m_statusBar = m_parts->CreateStatusBar(*this);
    if (m_statusBar == nullptr) {
        return false;
    }
    m_statusBar->SetCommandHandler([this](UINT id) { RunCommand(id); });

    m_propertyDock = m_parts->CreatePropertyPane(*this);
    m_groupDock = m_parts->CreateGroupPane(*this);
    if (m_propertyDock == nullptr || m_groupDock == nullptr) {
        return false;
    }
    m_propertyDock->setObjectName(QStringLiteral("pane%1").arg(AppCommand::kPropertyPaneId));
    m_groupDock->setObjectName(QStringLiteral("pane%1").arg(AppCommand::kGroupPaneId));
    for (QDockWidget* dock : {m_propertyDock, m_groupDock}) {
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        dock->setMinimumWidth(200);
        addDockWidget(Qt::RightDockWidgetArea, dock);
    }
    // Both panes were docked right; the split puts the groups below the properties.
    splitDockWidget(m_propertyDock, m_groupDock, Qt::Vertical);

    // Switching drawings refreshes the states at once instead of waiting up to 200 ms for the next
    // timer tick.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { OnIdleUpdate(); });
    connect(&m_idle, &QTimer::timeout, this, &CMainFrame::OnIdleUpdate);
    m_idle.start(kIdleIntervalMs);
    OnIdleUpdate();
    return true;
}

QAction* CMainFrame::Action(UINT id) const
{
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

void CMainFrame::SetCommandHandler(UINT id, std::function<void()> handler)
{
    m_handlers[id] = std::move(handler);
    // The handler also serves ids that arrive by the command route: the frame's target calls
    // RunCommand, which finds the handler stored above.
    m_commandTarget.MapCommand(id, [this](UINT command) { RunCommand(command); });
}

void CMainFrame::RunCommand(UINT id)
{
    const auto it = m_handlers.find(id);
    if (it != m_handlers.end() && it->second) {
        // Copied: a handler may replace handlers or close the frame.
        const std::function<void()> handler = it->second;
        handler();
    } else {
        // The frame's own buttons and menus send the drawing's commands
        // (print, cut, copy, paste) along the command route.
        m_commands.Execute(id);
    }
    OnIdleUpdate();
}

void CMainFrame::OnApplicationLook(UINT id)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nApplicationLook = id;
    VisualStyles::Apply(id);
    update();
    QApplication::restoreOverrideCursor();
    Profile::WriteProfileInt(QString(), QString::fromLatin1(kLookEntry), static_cast<int>(id));
    if (m_lookGroup != nullptr) {
        UpdateCommandStates();
    }
}

void CMainFrame::SetDocManager(CVrdDocManager* manager)
{
    m_docManager = manager;
}

bool CMainFrame::OpenDrawingWindow(CVrdDoc& document)
{
    QMdiSubWindow* window = m_parts->CreateDrawingWindow(document, PropertyPane(), GroupPane());
    if (window == nullptr) {
        return false;
    }
    // Each drawing view runs Delete and its context menu through the frame's
    // commands, and takes the drawing window's keys while it has the focus.
    for (VrdViewWidget* view : window->findChildren<VrdViewWidget*>()) {
        view->SetCommandLayer(&m_commands);
        view->addActions(m_commands.CreateAccelerators(ViewCommandIds::kDrawingAccelerators, view));
    }
    window->setWindowTitle(document.GetTitle());
    window->installEventFilter(this);
    // Recorded before the window is activated, because ActiveDrawingWindow accepts only windows
    // listed here and the activation signal runs the idle pass.
    m_windows[window] = &document;
    m_mdiArea->addSubWindow(window);
    window->showMaximized();
    m_mdiArea->setActiveSubWindow(window);
    OnIdleUpdate();
    return true;
}

QMdiSubWindow* CMainFrame::ActiveDrawingWindow() const
{
    if (m_mdiArea == nullptr) {
        return nullptr;
    }
    QMdiSubWindow* window = m_mdiArea->currentSubWindow();
    // A window whose close has been accepted is already out of m_windows, so it does not count as
    // active even while the MDI area still holds it.
    return window != nullptr && m_windows.count(window) != 0 ? window : nullptr;
}

CVrdView* CMainFrame::ActiveView() const
{
    QMdiSubWindow* window = ActiveDrawingWindow();
    return window != nullptr ? m_parts->ActiveView(window) : nullptr;
}

CVrdDoc* CMainFrame::ActiveDocument() const
{
    QMdiSubWindow* window = ActiveDrawingWindow();
    if (window == nullptr || m_parts->ActiveView(window) == nullptr) {
        return nullptr;
    }
    // The lookup cannot fail: ActiveDrawingWindow returns only windows found in m_windows.
    return m_windows.at(window);
}

ViewPropertyPane* CMainFrame::PropertyPane() const
{
    return m_parts->PropertyPane();
}

LayerGroupPane* CMainFrame::GroupPane() const
{
    return m_parts->GroupPane();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QMdiSubWindow*>(watched);
        const auto it = window != nullptr ? m_windows.find(window) : m_windows.end();
        if (it != m_windows.end()) {
            CVrdDoc* document = it->second;
            // When the whole frame closes, closeEvent has already put the question for each
            // document, so m_closingAll prevents a second one. A refusal ignores the event and
            // stops it here, and the window stays open.
            if (!m_closingAll && m_docManager != nullptr && !m_docManager->SaveModified(*document, this)) {
                event->ignore();
                return true;
            }
            // Taken out now and not in the deferred step, so that an idle pass in between no
            // longer sees the closing drawing.
            m_windows.erase(it);
            window->removeEventFilter(this);
            // The window is inside its own close: it is deleted, and its
            // drawing closed, once the close has returned.
            QPointer<QMdiSubWindow> closing(window);
            // The QPointer turns null if something else deletes the window first, and deleting
            // null does nothing. With the frame as context, the call is dropped when the frame is
            // gone.
            QTimer::singleShot(0, this, [this, closing, document] { OnDrawingWindowClosed(closing, document); });
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnDrawingWindowClosed(QMdiSubWindow* window, CVrdDoc* document)
{
    // The window goes before its document, because its views still refer to that document.
    delete window;
    if (m_docManager != nullptr) {
        m_docManager->CloseDocument(document);
    }
    // The panes are shared by the drawings, so they are emptied only when the last drawing window
    // has gone.
    if (m_windows.empty()) {
        if (ViewPropertyPane* pane = PropertyPane()) {
            pane->ClearPropWnd();
        }
        if (LayerGroupPane* pane = GroupPane()) {
            pane->ClearGroupWnd();
        }
    }
    OnIdleUpdate();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_docManager != nullptr) {
        // One refusal keeps the whole program open. No document is closed in this loop, so the
        // drawings asked about earlier stay open too.
        for (const auto& document : m_docManager->Documents()) {
            if (!m_docManager->SaveModified(*document, this)) {
                event->ignore();
                return;
            }
        }
    }
    m_closingAll = true;
    m_idle.stop();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    activateWindow();
    for (const QString& file : files) {
        if (m_openFile) {
            m_openFile(file);
        }
    }
    OnIdleUpdate();
}

void CMainFrame::SaveActiveDocument(bool askForName)
{
    CVrdDoc* document = ActiveDocument();
    if (document == nullptr || m_docManager == nullptr) {
        return;
    }
    if (m_docManager->DoSave(*document, askForName, this)) {
        if (m_recentFiles != nullptr) {
            // Path and title are read after the save, since saving under a new name can change
            // both.
            m_recentFiles->Add(document->GetPathName());
        }
        if (QMdiSubWindow* window = ActiveDrawingWindow()) {
            window->setWindowTitle(document->GetTitle());
        }
    }
}

void CMainFrame::OnWindowManager()
{
    WindowManagerDialog dialog(m_mdiArea, this);
    dialog.exec();
}

void CMainFrame::OnViewCustomize()
{
    BarCustomizeDialog dialog(*this, [this] { m_parts->ResetAllToolbars(); }, this);
    dialog.exec();
}

QMenu* CMainFrame::createPopupMenu()
{
    // Qt returns null when the frame has neither tool bars nor dock panes. Otherwise the caller
    // owns the menu and has to delete it, as the bars menu in BuildMenus does.
    QMenu* menu = QMainWindow::createPopupMenu();
    if (menu != nullptr) {
        menu->addSeparator();
        menu->addAction(Action(AppCommand::kViewCustomize));
    }
    return menu;
}
