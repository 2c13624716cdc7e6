#pragma once
// Makes the main window's status bar with its seven panes: the message
// area, the indicators STATE, GRID, PAPER, SCALE and LAYER (raised, dark
// blue on white) and an empty, disabled pane. Owns the bar until it is
// created on a parent, which then owns it.

#include "core/frame/CVrdStatBar.h"
#include "platform/CObject.h"

#include <QPointer>

#include <memory>

class CommandLayer;
class QWidget;

class CSbarVrd : public CObject {
    VRD_DECLARE_DYNCREATE(CSbarVrd)
public:
    // The framework's status-bar id and the indicators in pane order.
    static constexpr UINT kStatusBarId = 59393;
    static constexpr UINT kIndicatorState = 42148;
    static constexpr UINT kIndicatorGrid = 42149;
    static constexpr UINT kIndicatorPaper = 42150;
    static constexpr UINT kIndicatorScale = 42151;
    static constexpr UINT kIndicatorLayer = 42152;
    static constexpr UINT kIndicatorDummy = 42153;

    CSbarVrd();
    // Pane double clicks go to the command layer as commands.
    explicit CSbarVrd(CommandLayer* commands);
    ~CSbarVrd() override;
    CSbarVrd(const CSbarVrd&) = delete;
    CSbarVrd& operator=(const CSbarVrd&) = delete;

    // Puts the bar on the parent (as its status bar when it is a main
    // window) and sets the panes up; FALSE when it cannot.
    BOOL CreateStatusBar(QWidget* parent);
    CVrdStatBar* GetStatusBar() const { return m_pStatBar.data(); }

private:
    // Null once the parent holding the bar has gone.
    QPointer<CVrdStatBar> m_pStatBar;
    std::unique_ptr<CVrdStatBar> m_unplaced;
};
