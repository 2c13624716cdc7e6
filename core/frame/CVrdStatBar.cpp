/*
 * Keeps four vectors in step, with one entry per pane: indicator ids, labels, styles and set
 * widths. SetIndicators rebuilds them together and has to succeed before the pane setters have a
 * label to act on; the text of pane 0 goes to the bar's own message instead. The setters reach a
 * label through PaneLabel, whose null answer turns a bad index into no action. The bar is also the
 * event filter of its labels, so a double click arrives in eventFilter, which finds the label's
 * position and sends the id stored there.
 */
#include "core/frame/CVrdStatBar.h"

#include "platform/CommandLayer.h"
#include "platform/StringTable.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

CVrdStatBar::CVrdStatBar(QWidget* parent) : QStatusBar(parent) {}

CVrdStatBar::~CVrdStatBar() = default;

// Checks the list before touching anything, so an empty list or one whose first id is not 0
// returns FALSE and leaves the old panes in place. With {0, 7, 9}, entry 0 gets no label and
// entries 1 and 2 get labels for 7 and 9.
BOOL CVrdStatBar::SetIndicators(const std::vector<UINT>& indicators)
{
    if (indicators.empty() || indicators.front() != 0) {
        return FALSE;
    }
    for (QLabel* label : m_panes) {
        delete label;
    }
    m_indicators = indicators;
    m_panes.assign(indicators.size(), nullptr);
    m_styles.assign(indicators.size(), kPaneNormal);
    m_widths.assign(indicators.size(), 0);
    for (size_t index = 1; index < indicators.size(); ++index) {
        auto* label = new QLabel(StringTable::Text(indicators[index]), this);
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
        // Permanent, so that messages in the message area never hide them.
        addPermanentWidget(label);
        m_panes[index] = label;
    }
    return TRUE;
}

UINT CVrdStatBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_indicators[static_cast<size_t>(index)] : 0;
}

int CVrdStatBar::CommandToIndex(UINT id) const
{
    for (int index = 0; index < GetCount(); ++index) {
        if (m_indicators[static_cast<size_t>(index)] == id) {
            return index;
        }
    }
    return -1;
}

QLabel* CVrdStatBar::PaneLabel(int index) const
{
    return index > 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)] : nullptr;
}

void CVrdStatBar::SetPaneStyle(int index, PaneStyle style)
{
    QLabel* label = PaneLabel(index);
    if (label == nullptr) {
        return;
    }
    m_styles[static_cast<size_t>(index)] = style;
    label->setFrameStyle(style == kPanePopOut ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
    label->setEnabled(style != kPaneDisabled);
}

CVrdStatBar::PaneStyle CVrdStatBar::GetPaneStyle(int index) const
{
    return PaneLabel(index) != nullptr ? m_styles[static_cast<size_t>(index)] : kPaneNormal;
}

void CVrdStatBar::SetPaneWidth(int index, int width)
{
    if (QLabel* label = PaneLabel(index)) {
        m_widths[static_cast<size_t>(index)] = width;
        label->setFixedWidth(width);
    }
}

void CVrdStatBar::SetPaneText(int index, const QString& text)
{
    if (index == 0) {
        showMessage(text);
    } else if (QLabel* label = PaneLabel(index)) {
        label->setText(text);
        // The widths are those of the platform's small status-bar font; a
        // text this font draws wider widens its pane instead of being cut.
        const int margins = 2 * label->frameWidth() + 2 * label->margin() + 6;
        const int needed = label->fontMetrics().horizontalAdvance(text) + margins;
        // The larger of the set and the needed width wins, so a later short text brings the pane
        // back to its set width. With 60 set, a need of 78 gives 78 and a need of 40 gives 60;
        // with none set, the stored 0 lets the text decide.
        label->setFixedWidth(std::max(m_widths[static_cast<size_t>(index)], needed));
    }
}

QString CVrdStatBar::GetPaneText(int index) const
{
    if (index == 0) {
        return currentMessage();
    }
    const QLabel* label = PaneLabel(index);
    return label != nullptr ? label->text() : QString();
}

void CVrdStatBar::SetPaneTextColor(int index, QColor color)
{
    if (QLabel* label = PaneLabel(index)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

void CVrdStatBar::SetPaneBackgroundColor(int index, QColor color)
{
    if (QLabel* label = PaneLabel(index)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, color);
        label->setPalette(palette);
        // A label does not fill its background by default, so the Window colour would not show
        // without this.
        label->setAutoFillBackground(true);
    }
}

bool CVrdStatBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (size_t index = 1; index < m_panes.size(); ++index) {
            // A disabled pane (the empty last one) sends nothing.
            if (m_panes[index] == watched && m_panes[index]->isEnabled()) {
                emit PaneCommand(m_indicators[index]);
                if (m_commands != nullptr) {
                    m_commands->Execute(m_indicators[index]);
                }
                // Ends the event here, so the label itself does not handle this double click.
                return true;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}
