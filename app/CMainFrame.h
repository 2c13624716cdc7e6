#pragma once
// The main window: a menu bar, the standard tool bar, the drawing tool bars,
// the property and layer-group panes docked right (dockable on every side),
// the status bar and one maximised sub-window per open drawing in an MDI
// area. It applies and stores the visual style, shows the active tool's
// prompt in the message pane in place of "レディ", fills the five
// information panes from the active drawing, opens the drawing's settings
// when one of them is double-clicked, and opens files dropped on it.
//
// The parts the core library provides come from a MainFrameParts, created
// with the frame; the frame owns it and the windows it makes.

#include "app/MainFrameParts.h"
#include "platform/CommandLayer.h"
#include "platform/WinTypes.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class CVrdDoc;
class CVrdDocManager;
class CVrdView;
class FrameStatusBar;
class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFileList;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The profile entry of the visual style (top level of the profile).
    static constexpr char kLookEntry[] = "ApplicationLook";
    // The one-time tool-bar reset: section and entry.
    static constexpr char kResetSection[] = "AppInfo";
    static constexpr char kResetEntry[] = "RestCount";
    // The message pane's idle text and the frame's title.
    static const QString kReadyText;
    static const QString kTitle;

    // Reads the visual style from the profile (42010 when absent) and makes
    // the parts; nothing is shown before OnCreate.
    explicit CMainFrame(std::unique_ptr<MainFrameParts> parts = MakeMainFrameParts(), QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Applies and stores the visual style, then makes the menus, the
    // standard tool bar, the drawing tool bars, the status bar and both
    // panes. False when a part could not be made (the frame is unusable).
    bool OnCreate();

    // --- Commands ---
    // The action of a command id; null when the frame has none.
    QAction* Action(UINT id) const;
    // The handler of a command; a command without one stays disabled. The
    // frame's command target answers it on the command route too.
    void SetCommandHandler(UINT id, std::function<void()> handler);
    // The command layer of the registered menus. Its route asks the frame's
    // target (as the main frame) until a fuller route is set.
    CommandLayer& Commands() { return m_commands; }
    CommandTarget& FrameCommandTarget() { return m_commandTarget; }
    // The idle pass: enabled and checked states of the commands, the
    // information panes and the message pane.
    void OnIdleUpdate();

    // --- Visual style (42000 to 42010) ---
    void OnApplicationLook(UINT id);
    UINT ApplicationLook() const { return m_nApplicationLook; }

    // --- Drawings ---
    // The manager whose drawings the frame shows (not owned).
    void SetDocManager(CVrdDocManager* manager);
    // Shows a drawing in a new maximised window; the manager's window opener.
    bool OpenDrawingWindow(CVrdDoc& document);
    // The recent files the File menu lists (not owned).
    void SetRecentFiles(RecentFileList* files) { m_recentFiles = files; }
    // What dropped files and chosen recent files are handed to.
    void SetOpenFileHandler(std::function<void(const QString& path)> open) { m_openFile = std::move(open); }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    QMdiSubWindow* ActiveDrawingWindow() const;
    CVrdView* ActiveView() const;
    // The active view's document; null without an active view.
    CVrdDoc* ActiveDocument() const;

    // --- Parts ---
    ViewPropertyPane* PropertyPane() const;
    LayerGroupPane* GroupPane() const;
    FrameStatusBar* StatusPanes() const { return m_statusBar; }
    QToolBar* StandardToolBar() const { return m_toolBar; }
    QDockWidget* PropertyDock() const { return m_propertyDock; }
    QDockWidget* GroupDock() const { return m_groupDock; }

    // --- Status-pane commands ---
    void OnStatusState();
    void OnStatusGrid();
    void OnStatusPaper();
    void OnStatusScale();
    void OnStatusLayer();

    // --- Window and bar dialogs ---
    void OnWindowManager();
    void OnViewCustomize();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void CreateActions();
    QAction* MakeAction(UINT id, const QString& text, const QString& prompt = {});
    void BuildMenus();
    void ShowMenuSet();
    void BuildStandardToolBar();
    // The recent files before the exit entry of a file menu.
    void InsertRecentFiles(QMenu& menu);
    // The open drawings at the end of the window menu, the active one checked.
    void FillWindowList(QMenu& menu);
    // After a menu closes, the active drawing view takes the keys again.
    void ReturnFocusToDrawing();
    void UpdateCommandStates();
    void UpdateInfoPanes();
    void UpdateMessagePane();
    void RunCommand(UINT id);
    void OnDrawingWindowClosed(QMdiSubWindow* window, CVrdDoc* document);
    void SaveActiveDocument(bool askForName);

    std::unique_ptr<MainFrameParts> m_parts;
    UINT m_nApplicationLook = 0;
    QString m_strMessageText;   // the active tool's prompt
    QString m_statusTip;        // a menu or button prompt being shown

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    QDockWidget* m_propertyDock = nullptr;
    QDockWidget* m_groupDock = nullptr;
    FrameStatusBar* m_statusBar = nullptr;
    std::map<UINT, QAction*> m_actions;
    std::map<UINT, std::function<void()>> m_handlers;
    CommandLayer m_commands;
    CommandTarget m_commandTarget;
    QActionGroup* m_lookGroup = nullptr;
    QList<QMenu*> m_frameMenus;     // without a drawing
    // With a drawing: file, edit, view, window and help; each gives way to
    // a menu of the same title in the registered drawing menu.
    QList<QMenu*> m_drawingMenus;
    static constexpr int kFileMenuIndex = 0;
    static constexpr int kViewMenuIndex = 2;
    static constexpr char kWindowListItem[] = "vrdWindowListItem";
    static constexpr int kWindowMenuIndex = 3;
    QList<QMenu*> m_registeredMenus;   // made from the registered drawing menu

    CVrdDocManager* m_docManager = nullptr;
    RecentFileList* m_recentFiles = nullptr;
    std::map<QMdiSubWindow*, CVrdDoc*> m_windows;
    bool m_closingAll = false;
    std::function<void(const QString&)> m_openFile;
    QTimer m_idle;
};
