#pragma once
// What the main frame asks of its status bar: a message pane (index 0) and
// the five information panes "STATE", "GRID", "PAPER", "SCALE" and "LAYER"
// (indexes 1 to 5, commands 42148 to 42152). A double-click on an
// information pane is handed to the frame as that pane's command.

#include "platform/WinTypes.h"

#include <QString>

#include <functional>

class QStatusBar;
class QWidget;

class FrameStatusBar {
public:
    static constexpr int kInfoPanes = 5;

    virtual ~FrameStatusBar() = default;
    virtual QStatusBar* Widget() = 0;
    virtual void SetMessageText(const QString& text) = 0;
    virtual QString MessageText() const = 0;
    // Index 1 to 5; the text is shown at once.
    virtual void SetPaneText(int index, const QString& text) = 0;
    virtual QString PaneText(int index) const = 0;
    virtual void EnablePane(int index, bool enabled) = 0;
    virtual bool IsPaneEnabled(int index) const = 0;
    // The widget of a pane, for the mouse.
    virtual QWidget* PaneWidget(int index) const = 0;
    void SetCommandHandler(std::function<void(UINT commandId)> handler) { m_handler = std::move(handler); }

protected:
    void SendCommand(UINT commandId)
    {
        if (m_handler) {
            m_handler(commandId);
        }
    }

private:
    std::function<void(UINT)> m_handler;
};
