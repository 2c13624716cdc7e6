/*
 * Keeps m_buttons in the order of the actions on the bar, with an entry for each separator too, so
 * a position is an index. LoadToolBar empties the bar and appends one entry per listed id;
 * ReplaceButton then swaps a single entry for a palette copy. RestoreOriginalState repeats the
 * load and calls OnReset afterwards, because reloading drops the palettes. The command layer has
 * to be set before loading for the buttons to get its actions.
 */
#include "core/frame/CVrdToolBar.h"

#include "core/frame/CTbarVrd.h"
#include "core/frame/CVrdMenuButton.h"
#include "core/frame/ToolBarCommands.h"
#include "platform/CommandImages.h"
#include "platform/CommandLayer.h"
#include "platform/ToolBarResources.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

VRD_IMPLEMENT_SERIAL(CVrdToolBar, CObject, 1)

CVrdToolBar::CVrdToolBar(QWidget* parent) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

CVrdToolBar::~CVrdToolBar() = default;

void CVrdToolBar::SetWindowId(UINT id)
{
    m_windowId = id;
    setObjectName(QStringLiteral("toolbar-%1").arg(id));
}

BOOL CVrdToolBar::LoadToolBar(UINT resourceId)
{
    const std::vector<UINT>* buttons = ToolBarResources::Find(resourceId);
    if (buttons == nullptr) {
        return FALSE;
    }
    // Reached only when the list exists, so an unknown id leaves both the buttons and the
    // remembered resource id as they were.
    m_resourceId = resourceId;
    ClearButtons();
    for (UINT command : *buttons) {
        AppendButton(command);
    }
    return TRUE;
}

void CVrdToolBar::AppendButton(UINT commandId)
{
    Button button;
    button.command = commandId;
    if (commandId == 0) {
        button.action = addSeparator();
    } else {
        QAction* action = ToolBarCommands::Action(m_commands, commandId);
        if (action == nullptr) {
            // Without a command layer the button shows its image and does nothing.
            action = new QAction(CommandImages::Icon(commandId), QString(), this);
        }
        addAction(action);
        button.action = action;
        if (QWidget* widget = widgetForAction(action)) {
            // The tip is set on this bar's widget and not on the action, because the command
            // layer's action is shared.
            widget->setToolTip(ToolBarCommands::ToolTip(commandId));
        }
    }
    m_buttons.push_back(button);
}

void CVrdToolBar::ClearButtons()
{
    for (const Button& button : m_buttons) {
        // The action leaves the bar before it is deleted. Deleting a palette's holder also deletes
        // the palette widget it owns, so pointers obtained earlier from GetMenuButton are dead
        // after this.
        removeAction(button.action);
        if (button.command == 0 || button.palette != nullptr || button.action->parent() == this) {
            // Separators, palette holders and stand-in actions belong to
            // the bar; commands to the command layer.
            delete button.action;
        }
    }
    m_buttons.clear();
}

UINT CVrdToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].command : 0;
}

CVrdMenuButton* CVrdToolBar::GetMenuButton(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].palette : nullptr;
}

QWidget* CVrdToolBar::ButtonWidget(int index) const
{
    if (index < 0 || index >= GetCount() || m_buttons[static_cast<size_t>(index)].command == 0) {
        return nullptr;
    }
    return widgetForAction(m_buttons[static_cast<size_t>(index)].action);
}

int CVrdToolBar::ReplaceButton(UINT commandId, const CVrdMenuButton& button)
{
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        Button& slot = m_buttons[index];
        if (slot.command != commandId) {
            continue;
        }
        // The bar keeps a copy made through the button's run-time class.
        std::unique_ptr<CObject> made(button.GetRuntimeClass()->CreateObject());
        auto* copy = dynamic_cast<CVrdMenuButton*>(made.get());
        if (copy == nullptr) {
            return -1;
        }
        // The cast succeeded, so the unique_ptr lets go and insertWidget below gives the widget to
        // its holder action. After a failed cast the unique_ptr still owns the object and frees
        // it.
        made.release();
        copy->CopyFrom(button);
        QAction* before = slot.action;
        QAction* holder = insertWidget(before, copy);
        // Removed only after the holder stands in front of it, because the old action marks the
        // position.
        removeAction(before);
        if (slot.palette != nullptr) {
            delete before;
        }
        // The slot takes the copy's own id, which may differ from commandId, so later searches by
        // command go by the new id.
        slot.command = copy->CommandId();
        slot.action = holder;
        slot.palette = copy;
        return static_cast<int>(index);
    }
    return -1;
}

BOOL CVrdToolBar::RestoreOriginalState()
{
    if (!CanBeRestored() || !LoadToolBar(m_resourceId)) {
        return FALSE;
    }
    OnReset();
    return TRUE;
}

void CVrdToolBar::OnReset()
{
    CTbarVrd::ReplacePalettesByCommand(this);
}

void CVrdToolBar::EnableCustomizeButton(UINT commandId, const QString& text)
{
    if (m_customize == nullptr) {
        m_customize = new QAction(this);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
            QMenu menu(this);
            menu.addAction(m_customize);
            menu.exec(mapToGlobal(point));
        });
    }
    // Drops the handler of an earlier call; otherwise one click would send the old command as well
    // as the new one.
    m_customize->disconnect();
    m_customize->setText(text);
    connect(m_customize, &QAction::triggered, this, [this, commandId] {
        if (m_commands != nullptr) {
            m_commands->Execute(commandId);
        }
    });
}
