/*
 * Makes the frame's parts out of ordinary Qt widgets. The docks hold empty trees, and a drawing
 * window is a sub-window around the drawing's tab widget. The status bar keeps its information
 * labels in an array, reached through Pane(), and its event filter turns double clicks on them
 * into commands for the frame. Qt parents own the panes and labels, so the member pointers never
 * delete anything.
 */
#include "app/StandInFrameParts.h"

#include "app/AppCommandIds.h"
#include "core/view/CVrdView.h"
#include "core/widgets/VrdTabWidget.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

// Texts that size the information panes: the widest text each one shows.
const char* const kPaneWidths[FrameStatusBar::kInfoPanes] = {
    "グリッド", "(10000/10, 10000/10)", "Ａ３横 ", "S=1/10000", "レイヤ256 "};

QTreeWidget* EmptyTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    return tree;
}

}  // namespace

StandInPropertyPane::StandInPropertyPane(QWidget* parent) : QDockWidget(QStringLiteral("プロパティ"), parent)
{
    setWidget(EmptyTree(this));
}

StandInGroupPane::StandInGroupPane(QWidget* parent) : QDockWidget(QStringLiteral("グループ"), parent)
{
    setWidget(EmptyTree(this));
}

StandInStatusBar::StandInStatusBar(QWidget* parent) : QStatusBar(parent)
{
    m_message = new QLabel(this);
    // The stretch of 1 gives the message all the width that the permanent panes on the right leave
    // over.
    addWidget(m_message, 1);
    for (int i = 0; i < kInfoPanes; ++i) {
        auto* pane = new QLabel(this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // Measured in the label's own font with 8 pixels to spare, so that ordinary text changes
        // do not shift the panes.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(kPaneWidths[i])) + 8);
        // QLabel has no double-click signal, so the bar watches the label's events itself;
        // eventFilter depends on this.
        pane->installEventFilter(this);
        addPermanentWidget(pane);
        m_panes[static_cast<size_t>(i)] = pane;
    }
}

// Index 1 gives m_panes[0] and index 5 gives m_panes[4]. Index 0, the message, and all others give
// null, which the callers turn into no action or an empty result.
QLabel* StandInStatusBar::Pane(int index) const
{
    if (index < 1 || index > kInfoPanes) {
        return nullptr;
    }
    return m_panes[static_cast<size_t>(index - 1)];
}

void StandInStatusBar::SetMessageText(const QString& text)
{
    m_message->setText(text);
}

QString StandInStatusBar::MessageText() const
{
    return m_message->text();
}

void StandInStatusBar::SetPaneText(int index, const QString& text)
{
    if (QLabel* pane = Pane(index)) {
        pane->setText(text);
        // setText only schedules drawing; this shows the text even while the caller keeps the
        // event loop busy.
        pane->repaint();
    }
}

QString StandInStatusBar::PaneText(int index) const
{
    const QLabel* pane = Pane(index);
    return pane != nullptr ? pane->text() : QString();
}

void StandInStatusBar::EnablePane(int index, bool enabled)
{
    if (QLabel* pane = Pane(index)) {
        pane->setEnabled(enabled);
    }
}

bool StandInStatusBar::IsPaneEnabled(int index) const
{
    const QLabel* pane = Pane(index);
    return pane != nullptr && pane->isEnabled();
}

QWidget* StandInStatusBar::PaneWidget(int index) const
{
    return Pane(index);
}

bool StandInStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < kInfoPanes; ++i) {
            if (watched == m_panes[static_cast<size_t>(i)]) {
                // The command ids must follow the order of the panes: the third label has i = 2
                // and sends kStatusState + 2. Returning true ends the handling of the event.
                SendCommand(AppCommand::kStatusState + static_cast<UINT>(i));
                return true;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

QDockWidget* StandInFrameParts::CreatePropertyPane(QMainWindow& frame)
{
    m_propertyPane = new StandInPropertyPane(&frame);
    return m_propertyPane;
}

QDockWidget* StandInFrameParts::CreateGroupPane(QMainWindow& frame)
{
    m_groupPane = new StandInGroupPane(&frame);
    return m_groupPane;
}

FrameStatusBar* StandInFrameParts::CreateStatusBar(QMainWindow& frame)
{
    auto* bar = new StandInStatusBar(&frame);
    // The frame takes ownership of the bar here, so the returned pointer is only borrowed.
    frame.setStatusBar(bar);
    return bar;
}

QMdiSubWindow* StandInFrameParts::CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                                      LayerGroupPane* groupPane)
{
    auto* tabs = new VrdTabWidget(&document, propertyPane, groupPane);
    if (!tabs->IsCreated()) {
        // The tab widget has no parent yet, so nothing else would free it.
        delete tabs;
        return nullptr;
    }
    auto* window = new QMdiSubWindow;
    // The window now owns the tabs, but has no parent itself and passes to the caller.
    window->setWidget(tabs);
    return window;
}

CVrdView* StandInFrameParts::ActiveView(QMdiSubWindow* window)
{
    // A null window, an empty one and one with another kind of widget all lead to a null view.
    auto* tabs = window != nullptr ? qobject_cast<VrdTabWidget*>(window->widget()) : nullptr;
    return tabs != nullptr ? tabs->TabView().GetActiveView() : nullptr;
}

