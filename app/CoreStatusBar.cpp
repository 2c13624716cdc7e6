/*
 * Adapts the core library's status bar to the interface that the main frame uses. Calls go through
 * Bar(), and while that is null the setters do nothing and the getters return empty values. Double
 * clicks travel the other way, from the bar's signal through SendCommand to the frame's handler.
 */
#include "app/CoreStatusBar.h"

#include "core/frame/CSbarVrd.h"
#include "core/frame/CVrdStatBar.h"

#include <QLabel>
#include <QMainWindow>

CoreStatusBar::CoreStatusBar() : m_statusBar(std::make_unique<CSbarVrd>()) {}

CoreStatusBar::~CoreStatusBar() = default;

bool CoreStatusBar::Create(QMainWindow& frame)
{
    if (!m_statusBar->CreateStatusBar(&frame)) {
        return false;
    }
    // Possible only after CreateStatusBar, because the bar itself is the sender. It is the context
    // too, so the connection ends with it.
    QObject::connect(Bar(), &CVrdStatBar::PaneCommand, Bar(), [this](UINT id) { SendCommand(id); });
    return true;
}

CVrdStatBar* CoreStatusBar::Bar() const
{
    return m_statusBar->GetStatusBar();
}

QStatusBar* CoreStatusBar::Widget()
{
    return Bar();
}

void CoreStatusBar::SetMessageText(const QString& text)
{
    if (CVrdStatBar* bar = Bar(); bar != nullptr && bar->currentMessage() != text) {
        bar->showMessage(text);
    }
}

QString CoreStatusBar::MessageText() const
{
    return Bar() != nullptr ? Bar()->currentMessage() : QString();
}

void CoreStatusBar::SetPaneText(int index, const QString& text)
{
    if (IsInfoPane(index)) {
        Bar()->SetPaneText(index, text);
        if (QLabel* pane = Bar()->PaneLabel(index)) {
            // Draws at once instead of waiting for the event loop, so the text shows even during
            // long work.
            pane->repaint();
        }
    }
}

QString CoreStatusBar::PaneText(int index) const
{
    return IsInfoPane(index) ? Bar()->GetPaneText(index) : QString();
}

void CoreStatusBar::EnablePane(int index, bool enabled)
{
    if (IsInfoPane(index)) {
        Bar()->SetPaneStyle(index, enabled ? CVrdStatBar::kPanePopOut : CVrdStatBar::kPaneDisabled);
    }
}

bool CoreStatusBar::IsPaneEnabled(int index) const
{
    // An index outside 1 to 5 counts as disabled.
    return IsInfoPane(index) && Bar()->GetPaneStyle(index) != CVrdStatBar::kPaneDisabled;
}

QWidget* CoreStatusBar::PaneWidget(int index) const
{
    return IsInfoPane(index) ? Bar()->PaneLabel(index) : nullptr;
}
