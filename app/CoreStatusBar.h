#pragma once
// The main frame's status bar from the core library (`CSbarVrd` with its
// seven panes) behind the frame's FrameStatusBar: the message area is the
// bar's own message, the information panes are panes 1 to 5, and their
// double clicks reach the frame as the pane commands 42148 to 42152.

#include "app/FrameStatusBar.h"

#include <memory>

class CSbarVrd;
class CVrdStatBar;
class QMainWindow;

class CoreStatusBar : public FrameStatusBar {
public:
    CoreStatusBar();
    ~CoreStatusBar() override;
    // Puts the bar on the frame; false when it cannot be made.
    bool Create(QMainWindow& frame);

    QStatusBar* Widget() override;
    void SetMessageText(const QString& text) override;
    QString MessageText() const override;
    void SetPaneText(int index, const QString& text) override;
    QString PaneText(int index) const override;
    void EnablePane(int index, bool enabled) override;
    bool IsPaneEnabled(int index) const override;
    QWidget* PaneWidget(int index) const override;

private:
    CVrdStatBar* Bar() const;
    bool IsInfoPane(int index) const { return index >= 1 && index <= kInfoPanes && Bar() != nullptr; }

    std::unique_ptr<CSbarVrd> m_statusBar;
};
