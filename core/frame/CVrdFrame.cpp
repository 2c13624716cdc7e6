#include "core/frame/CVrdFrame.h"

#include "core/view/CVrdTabView.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewPanes.h"
#include "core/widgets/VrdTabWidget.h"
#include "platform/StringTable.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace {

// A message string holds the status-bar prompt, then "\n" and the tool tip.
QString PromptOf(UINT id)
{
    const QString text = StringTable::Text(id);
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

}  // namespace

CVrdFrame::CVrdFrame(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
                     QWidget* parent)
    : QMdiSubWindow(parent)
{
    m_tabWidget = new VrdTabWidget(document, propertyPane, groupPane);
    setWidget(m_tabWidget);
    // Shown maximised by whoever adds it to the MDI area; a state set before
    // that is lost when the area takes the window.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) {
                    OnMDIActivate(TRUE);
                }
                // A drawing window is always maximised (or minimised).
                if (!now.testFlag(Qt::WindowMaximized) && !now.testFlag(Qt::WindowMinimized)) {
                    setWindowState(now | Qt::WindowMaximized);
                }
            });
}

CVrdFrame::~CVrdFrame()
{
    // The sub-window's own destructor still changes the window state; the
    // handler above must not run on a frame that is going.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

BOOL CVrdFrame::GetIDMsgVrdFrame(UINT& lastMessage, UINT& tracking)
{
    if (!m_bStatusbarUpdate) {
        return FALSE;
    }
    lastMessage = m_nIDLastMessage;
    tracking = m_nIDTracking;
    m_bStatusbarUpdate = FALSE;
    return TRUE;
}

QStatusBar* CVrdFrame::MessageBar() const
{
    // QMainWindow::statusBar() would make one; only an existing bar counts.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(ancestor)) {
            return mainWindow->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        }
    }
    return nullptr;
}

UINT CVrdFrame::OnSetMessageString(UINT id, const QString* text)
{
    const UINT previous = m_nIDLastMessage;
    const CVrdView* view = m_tabWidget->TabView().GetActiveView();
    m_strStatusbarString = view != nullptr ? view->StatusText() : QString();
    if (QStatusBar* bar = MessageBar()) {
        QString shown;
        if (text != nullptr) {
            m_strStatusbarString = *text;
            shown = *text;
        } else if (id != 0) {
            const UINT messageId = id == kCloseMessage && m_printPreviewOpen ? kClosePreviewMessage : id;
            if (messageId != kIdleMessage || m_strStatusbarString.isEmpty()) {
                shown = PromptOf(messageId);
            } else {
                shown = m_strStatusbarString;
            }
        }
        bar->showMessage(shown);
    }
    m_nIDLastMessage = id;
    m_nIDTracking = id;
    m_bStatusbarUpdate = TRUE;
    return previous;
}

void CVrdFrame::OnMDIActivate(BOOL activate)
{
    if (!activate) {
        return;
    }
    CVrdTabView& tabView = m_tabWidget->TabView();
    CVrdDoc* document = tabView.GetDocument();
    CVrdView* view = tabView.GetActiveView();
    if (ViewPropertyPane* pane = tabView.GetPropertyWnd()) {
        if (document != nullptr) {
            pane->SetActiveDocument(document);
        }
        if (view != nullptr) {
            pane->SetActiveView(view);
        }
        if (document != nullptr && view != nullptr) {
            pane->UpdatePropWnd();
        }
    }
    if (LayerGroupPane* pane = tabView.GetGroupWnd()) {
        if (document != nullptr) {
            pane->SetActiveDocument(document);
        }
        if (view != nullptr) {
            pane->SetActiveView(view);
        }
        if (document != nullptr && view != nullptr) {
            pane->FillLayerGroup();
        }
    }
}

void CVrdFrame::OnDestroy()
{
    // Another drawing window left in the area becomes active and fills the
    // panes itself; only the last one empties them.
    if (QMdiArea* area = mdiArea()) {
        for (QMdiSubWindow* other : area->subWindowList()) {
            if (other != this && qobject_cast<CVrdFrame*>(other) != nullptr) {
                return;
            }
        }
    }
    CVrdTabView& tabView = m_tabWidget->TabView();
    if (ViewPropertyPane* pane = tabView.GetPropertyWnd()) {
        pane->ClearPropWnd();
    }
    if (LayerGroupPane* pane = tabView.GetGroupWnd()) {
        pane->ClearGroupWnd();
    }
}

void CVrdFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) {
        OnDestroy();
    }
}
