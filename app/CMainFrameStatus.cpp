// The main frame's status bar: the message pane, the five information panes
// of the active drawing, their double-click commands and the one-time reset
// of the tool bars.

#include "app/AppCommandIds.h"
#include "app/CMainFrame.h"
#include "app/FrameStatusBar.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CVrdView.h"
#include "platform/Profile.h"

#include <QStatusTipEvent>

namespace {

enum PaneIndex { kStatePane = 1, kGridPane, kPaperPane, kScalePane, kLayerPane };

}  // namespace

bool CMainFrame::event(QEvent* event)
{
    // Menu and button prompts go to the message pane while shown; an empty
    // prompt (the pointer left the item) brings the idle text back.
    if (event->type() == QEvent::StatusTip) {
        m_statusTip = static_cast<QStatusTipEvent*>(event)->tip();
        UpdateMessagePane();
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::OnIdleUpdate()
{
    if (m_mdiArea == nullptr) {
        return;
    }
    ShowMenuSet();
    UpdateCommandStates();
    UpdateInfoPanes();
    UpdateMessagePane();
}

void CMainFrame::UpdateMessagePane()
{
    if (m_statusBar == nullptr) {
        return;
    }
    const CVrdView* view = ActiveView();
    m_strMessageText = view != nullptr ? view->StatusText() : QString();
    if (!m_statusTip.isEmpty()) {
        m_statusBar->SetMessageText(m_statusTip);
    } else {
        m_statusBar->SetMessageText(m_strMessageText.isEmpty() ? kReadyText : m_strMessageText);
    }
}

void CMainFrame::UpdateInfoPanes()
{
    if (m_statusBar == nullptr) {
        return;
    }
    CVrdView* view = ActiveView();
    CVrdDoc* document = ActiveDocument();
    if (view == nullptr || document == nullptr) {
        for (int index = kStatePane; index <= kLayerPane; ++index) {
            m_statusBar->EnablePane(index, false);
        }
        return;
    }
    // The first drawing shown under a fresh profile returns every tool bar
    // to its original layout, once.
    const QString section = QString::fromLatin1(kResetSection);
    const QString entry = QString::fromLatin1(kResetEntry);
    if (Profile::GetProfileInt(section, entry, 0) == 0) {
        Profile::WriteProfileInt(section, entry, 1);
        m_parts->ResetAllToolbars();
    }

    m_statusBar->SetPaneText(kStatePane,
                             view->IsViewOnGrid() ? QStringLiteral("グリッド") : QStringLiteral("フリー"));
    // Each text starts empty: a getter that fails leaves the pane empty, still enabled.
    QString grid;
    document->GetCurrentGridPitch(grid);
    m_statusBar->SetPaneText(kGridPane, grid);
    QString paper;
    document->GetCurrentPaperType(paper);
    m_statusBar->SetPaneText(kPaperPane, paper);
    QString scale;
    document->GetCurrentDrawScale(scale);
    m_statusBar->SetPaneText(kScalePane, scale);
    QString layer;
    document->GetCurrentLayerName(layer);
    m_statusBar->SetPaneText(kLayerPane, layer);
    for (int index = kStatePane; index <= kLayerPane; ++index) {
        m_statusBar->EnablePane(index, true);
    }
}

void CMainFrame::OnStatusState()
{
    if (CVrdView* view = ActiveView()) {
        const BOOL onGrid = view->IsViewOnGrid() ? FALSE : TRUE;
        view->SetViewOnGrid(onGrid);
        CCadFunc::SetAdhereGridState(onGrid);
    }
}

void CMainFrame::OnStatusGrid()
{
    if (CVrdDoc* document = ActiveDocument()) {
        document->OnSetupGrid();
    }
}

void CMainFrame::OnStatusPaper()
{
    if (CVrdDoc* document = ActiveDocument()) {
        document->OnSetupPapersize();
    }
}

void CMainFrame::OnStatusScale()
{
    if (CVrdDoc* document = ActiveDocument()) {
        document->OnSetupScale();
    }
}

void CMainFrame::OnStatusLayer()
{
    if (CVrdDoc* document = ActiveDocument()) {
        document->OnSetupLayer();
    }
}
