/*
 * Keeps a tool button, its popup row and its torn-off bars on one set of commands. SetPalette
 * stores the description and rebuilds the popup from it; CopyFrom does the same with another
 * button's description, so two buttons share actions but not menus. The button's check mark is
 * never its own state: SyncWithDefault copies it from the default command's action after a build,
 * around a click and whenever that action changes.
 */
#include "core/frame/CVrdMenuButton.h"

#include "core/frame/CVrdToolBar.h"
#include "core/frame/ToolBarCommands.h"
#include "platform/CommandImages.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QWidgetAction>

VRD_IMPLEMENT_SERIAL(CVrdMenuButton, CObject, 1)

namespace {

// The tear-off entry's image: a dashed line over a grip.
QIcon TearOffIcon()
{
    QImage image(CommandImages::kSize, CommandImages::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
    painter.drawLine(1, 4, 14, 4);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    // Four grip strokes, at x = 3, 6, 9 and 12.
    for (int x = 3; x < 14; x += 3) {
        painter.drawLine(x, 8, x, 13);
    }
    // Painting must end before the image is converted and goes out of scope.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

CVrdMenuButton::CVrdMenuButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    setCheckable(true);
    connect(this, &QToolButton::clicked, this, [this] {
        // The button mirrors the default command's check mark; a click
        // runs the command, whose update handler decides the mark.
        SyncWithDefault();
        if (QAction* action = ToolBarCommands::Action(m_commands, m_command)) {
            action->trigger();
        }
        SyncWithDefault();
    });
}

CVrdMenuButton::~CVrdMenuButton() = default;

void CVrdMenuButton::SetPalette(CommandLayer* commands, UINT defaultCommand, const QString& title,
                                const std::vector<UINT>& items, UINT tearOffId)
{
    m_commands = commands;
    m_command = defaultCommand;
    m_title = title;
    m_items = items;
    m_tearOffId = tearOffId;
    BuildPalette();
}

void CVrdMenuButton::CopyFrom(const CVrdMenuButton& other)
{
    SetPalette(other.m_commands, other.m_command, other.m_title, other.m_items, other.m_tearOffId);
}

void CVrdMenuButton::BuildPalette()
{
    setText(m_title);
    setToolTip(m_title);
    setIcon(CommandImages::Icon(m_command));
    // Deleting the old menu also deletes its row and the row's actions made here; the shared
    // command actions belong elsewhere and stay.
    delete m_palette;
    m_palette = new QMenu(m_title, this);
    m_row = new QToolBar(m_palette);
    m_row->setIconSize(QSize(CommandImages::kSize, CommandImages::kSize));
    m_row->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tearOff = m_row->addAction(TearOffIcon(), QStringLiteral("切り離し"));
    connect(m_tearOff, &QAction::triggered, this, [this] {
        m_palette->close();
        TearOff();
    });
    for (UINT item : m_items) {
        if (item == 0) {
            m_row->addSeparator();
        } else if (QAction* action = ToolBarCommands::Action(m_commands, item)) {
            m_row->addAction(action);
        }
    }
    // The row is a widget inside the menu, so a click on it does not close the popup by itself.
    // The tear-off entry is left out because its own handler closes the popup first.
    connect(m_row, &QToolBar::actionTriggered, m_palette, [this](QAction* action) {
        if (action != m_tearOff) {
            m_palette->close();
        }
    });
    auto* holder = new QWidgetAction(m_palette);
    holder->setDefaultWidget(m_row);
    m_palette->addAction(holder);
    setMenu(m_palette);
    if (QAction* action = ToolBarCommands::Action(m_commands, m_command)) {
        connect(action, &QAction::changed, this, &CVrdMenuButton::SyncWithDefault);
    }
    SyncWithDefault();
}

void CVrdMenuButton::SyncWithDefault()
{
    // Without an action for the command the button shows unchecked.
    QAction* action = ToolBarCommands::Action(m_commands, m_command);
    setChecked(action != nullptr && action->isChecked());
}

CVrdToolBar* CVrdMenuButton::TearOff()
{
    // The window is the parent, not this button, so the floating bar can outlive the button but
    // not the window.
    QWidget* owner = window();
    auto* bar = new CVrdToolBar(owner);
    bar->SetWindowId(m_tearOffId);
    bar->setWindowTitle(m_title);
    bar->SetCommandLayer(m_commands);
    for (UINT item : m_items) {
        bar->AppendButton(item);
    }
    // Changing the window flags hides a widget, so show has to come after this.
    bar->setWindowFlags(Qt::Tool);
    bar->setAttribute(Qt::WA_DeleteOnClose);
    bar->adjustSize();
    // Places the bar at the button's lower left corner: a button 24 high at screen position (100,
    // 50) gives (100, 74).
    bar->move(mapToGlobal(QPoint(0, height())));
    bar->show();
    return bar;
}
