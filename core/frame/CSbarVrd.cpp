/*
 * Builds the status bar in two stages. The constructor makes a bar without a parent, held by the
 * unique pointer, while the guarded pointer refers to the same object before and after the
 * handover. CreateStatusBar gives the bar to its parent and then sets the panes from one table.
 * Pane 0 is the message area, so pane i takes its style and width from table row i - 1.
 */
#include "core/frame/CSbarVrd.h"

#include "core/frame/CVrdStatBar.h"

#include <QMainWindow>

VRD_IMPLEMENT_DYNCREATE(CSbarVrd, CObject)

namespace {

struct PaneSetup {
    UINT indicator;
    CVrdStatBar::PaneStyle style;
    int width;
};

// Panes 1 to 6 after the message area.
const PaneSetup kPanes[] = {
    {CSbarVrd::kIndicatorState, CVrdStatBar::kPanePopOut, 60},
    {CSbarVrd::kIndicatorGrid, CVrdStatBar::kPanePopOut, 90},
    {CSbarVrd::kIndicatorPaper, CVrdStatBar::kPanePopOut, 40},
    {CSbarVrd::kIndicatorScale, CVrdStatBar::kPanePopOut, 50},
    {CSbarVrd::kIndicatorLayer, CVrdStatBar::kPanePopOut, 90},
    {CSbarVrd::kIndicatorDummy, CVrdStatBar::kPaneDisabled, 15},
};

// RGB(0, 35, 128) on white.
const QColor kPaneText(0, 35, 128);
const QColor kPaneBackground(255, 255, 255);

}  // namespace

CSbarVrd::CSbarVrd() : m_unplaced(std::make_unique<CVrdStatBar>())
{
    m_pStatBar = m_unplaced.get();
}

CSbarVrd::CSbarVrd(CommandLayer* commands) : CSbarVrd()
{
    m_pStatBar->SetCommandLayer(commands);
}

CSbarVrd::~CSbarVrd() = default;

BOOL CSbarVrd::CreateStatusBar(QWidget* parent)
{
    // A second call ends here, because the first one emptied m_unplaced.
    if (m_pStatBar == nullptr || m_unplaced == nullptr || parent == nullptr) {
        return FALSE;
    }
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent)) {
        mainWindow->setStatusBar(m_unplaced.release());
    } else {
        m_unplaced.release()->setParent(parent);
    }
    // The parent owns the bar from here on, so a FALSE from SetIndicators leaves it there.
    m_pStatBar->setObjectName(QStringLiteral("statusbar-%1").arg(kStatusBarId));
    std::vector<UINT> indicators{0};
    for (const PaneSetup& pane : kPanes) {
        indicators.push_back(pane.indicator);
    }
    if (!m_pStatBar->SetIndicators(indicators)) {
        return FALSE;
    }
    const int dummy = m_pStatBar->CommandToIndex(kIndicatorDummy);
    for (int index = 1; index < m_pStatBar->GetCount(); ++index) {
        m_pStatBar->SetPaneStyle(index, kPanes[index - 1].style);
    }
    m_pStatBar->SetPaneText(dummy, QString());
    // The dummy pane comes last, at index 6, so only panes 1 to 5 are coloured.
    for (int index = 1; index < dummy; ++index) {
        m_pStatBar->SetPaneTextColor(index, kPaneText);
        m_pStatBar->SetPaneBackgroundColor(index, kPaneBackground);
    }
    for (int index = 1; index < m_pStatBar->GetCount(); ++index) {
        m_pStatBar->SetPaneWidth(index, kPanes[index - 1].width);
    }
    m_pStatBar->show();
    return TRUE;
}
