/*
 * Builds the main frame's parts from the core library's own classes. Each create method stores
 * what it made, and the matching accessor returns that, or null before creation. The tool-bar set
 * and the status-bar adapter are owned here, while the panes are children of the frame and are
 * held only as plain pointers.
 */
#include "app/CoreFrameParts.h"

#include "app/CMainFrame.h"
#include "app/CoreStatusBar.h"
#include "core/frame/CTbarVrd.h"
#include "core/frame/CVrdFrame.h"
#include "core/panes/CVrdGroupWnd.h"
#include "core/panes/CVrdPropWnd.h"
#include "core/view/CVrdTabView.h"
#include "core/widgets/VrdTabWidget.h"

#include <QMainWindow>

CoreFrameParts::CoreFrameParts() = default;
CoreFrameParts::~CoreFrameParts() = default;

bool CoreFrameParts::CreateToolBars(QMainWindow& frame)
{
    // The bars' buttons are the shared actions of the frame's command layer.
    auto* mainFrame = dynamic_cast<CMainFrame*>(&frame);
    // A frame of another class has no command layer to share, so the bars then get null.
    m_toolBars = std::make_unique<CTbarVrd>(mainFrame != nullptr ? &mainFrame->Commands() : nullptr);
    // Zero means success here. Docking is arranged only once the bars exist.
    if (m_toolBars->CreateToolbarVrd(&frame) != 0) {
        return false;
    }
    m_toolBars->InitDockingVrd(&frame);
    return true;
}

void CoreFrameParts::ResetAllToolbars()
{
    if (m_toolBars) {
        m_toolBars->ResetAllToolbars();
    }
}

QDockWidget* CoreFrameParts::CreatePropertyPane(QMainWindow& frame)
{
    m_propertyPane = new CVrdPropWnd(&frame);
    return m_propertyPane;
}

ViewPropertyPane* CoreFrameParts::PropertyPane()
{
    return m_propertyPane;
}

QDockWidget* CoreFrameParts::CreateGroupPane(QMainWindow& frame)
{
    m_groupPane = new CVrdGroupWnd(&frame);
    return m_groupPane;
}

LayerGroupPane* CoreFrameParts::GroupPane()
{
    return m_groupPane;
}

FrameStatusBar* CoreFrameParts::CreateStatusBar(QMainWindow& frame)
{
    m_statusBar = std::make_unique<CoreStatusBar>();
    if (!m_statusBar->Create(frame)) {
        // Drops the adapter at once, so that no failed bar stays behind in the member.
        m_statusBar.reset();
        return nullptr;
    }
    return m_statusBar.get();
}

QMdiSubWindow* CoreFrameParts::CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                                   LayerGroupPane* groupPane)
{
    auto* window = new CVrdFrame(&document, propertyPane, groupPane);
    // A window without a working tab widget counts as a failure. It has no parent yet, so it must
    // be deleted here.
    if (window->TabWidget() == nullptr || !window->TabWidget()->IsCreated()) {
        delete window;
        return nullptr;
    }
    return window;
}

CVrdView* CoreFrameParts::ActiveView(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<CVrdFrame*>(window);
    // Null and windows of other classes end up here; the base class looks for a tab widget
    // directly inside the window.
    if (frame == nullptr) {
        return StandInFrameParts::ActiveView(window);
    }
    VrdTabWidget* tabs = frame->TabWidget();
    return tabs != nullptr ? tabs->TabView().GetActiveView() : nullptr;
}

std::unique_ptr<MainFrameParts> MakeMainFrameParts()
{
    return std::make_unique<CoreFrameParts>();
}
