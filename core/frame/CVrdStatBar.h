#pragma once
// The main window's status bar: the message area on the left (the bar's
// own message) and the indicator panes on the right as fixed-width labels.
// A double click on an indicator pane sends the pane's indicator id as a
// command through the command layer (and as PaneCommand).

#include "platform/WinTypes.h"

#include <QColor>
#include <QStatusBar>

#include <vector>

class CommandLayer;
class QLabel;

class CVrdStatBar : public QStatusBar {
    Q_OBJECT
public:
    // Pane styles.
    enum PaneStyle { kPaneNormal = 0, kPanePopOut = 1, kPaneDisabled = 2 };

    explicit CVrdStatBar(QWidget* parent = nullptr);
    ~CVrdStatBar() override;
    // Where pane commands go; none: only the signal.
    void SetCommandLayer(CommandLayer* commands) { m_commands = commands; }

    // Pane 0 is the message area (indicator 0); the others are labels
    // with the indicator's text as their first text.
    BOOL SetIndicators(const std::vector<UINT>& indicators);
    int GetCount() const { return static_cast<int>(m_indicators.size()); }
    UINT GetItemID(int index) const;
    // -1 when no pane has the indicator.
    int CommandToIndex(UINT id) const;

    void SetPaneStyle(int index, PaneStyle style);
    PaneStyle GetPaneStyle(int index) const;
    void SetPaneWidth(int index, int width);
    // A text wider than the pane's width widens the pane to show it whole.
    void SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    void SetPaneTextColor(int index, QColor color);
    void SetPaneBackgroundColor(int index, QColor color);
    // The label of an indicator pane; null for pane 0 and outside the panes.
    QLabel* PaneLabel(int index) const;

signals:
    // A pane was double-clicked; its indicator id is the command.
    void PaneCommand(UINT id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandLayer* m_commands = nullptr;
    std::vector<UINT> m_indicators;
    std::vector<QLabel*> m_panes;  // index 0 stays null: the message area
    std::vector<PaneStyle> m_styles;
    std::vector<int> m_widths;     // as set; a wider text widens its pane
};
