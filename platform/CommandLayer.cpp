/*
 * Routes command IDs to handlers and keeps the actions that show them up to date. Execute asks the
 * targets of the current route, from view to application, until one handles the ID; Update walks
 * the same route for the command's state. User input seen by the event filter, a call to Execute
 * or a new route source requests an idle pass, which refreshes the actions made by Action and then
 * emits idlePass. Accelerator actions stay out of that pass and check their command's state when
 * triggered.
 */
#include "platform/CommandLayer.h"

#include "platform/MenuResources.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>

#include <algorithm>

namespace {

// Every registered accelerator table by ID, the latest registration last.
std::map<UINT, std::vector<const std::vector<CommandLayer::Accelerator>*>>& AcceleratorTables()
{
    static std::map<UINT, std::vector<const std::vector<CommandLayer::Accelerator>*>> tables;
    return tables;
}

const std::vector<CommandLayer::Accelerator>* FindAcceleratorTable(UINT tableId)
{
    const auto& tables = AcceleratorTables();
    const auto found = tables.find(tableId);
    return found == tables.end() || found->second.empty() ? nullptr : found->second.back();
}

// Posted to the layer itself, at low priority, so that the pass runs after
// the events already queued; not a timer event, which never starts a pass.
const QEvent::Type kIdlePassEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The events after which the state of commands may have changed. Timer
// events (and paint and mouse-move events, of which there are many) are not
// among them.
bool StartsIdlePass(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// Collects an update handler's verdict without showing it anywhere.
class StateCmdUI : public CCmdUI {};

}  // namespace

// CommandTarget

BOOL CommandTarget::OnCmdMsg(UINT id)
{
    const Entry* entry = FindHandler(id);
    if (entry == nullptr) {
        return FALSE;
    }
    // A copy: the handler may remap this target's commands while it runs.
    const Handler handler = entry->handler;
    handler(id);
    return TRUE;
}

BOOL CommandTarget::OnUpdateCmdUI(UINT id, CCmdUI& cmdUI)
{
    const Entry* entry = FindUpdate(id);
    if (entry == nullptr) {
        return FALSE;
    }
    // Copied like the handler in OnCmdMsg: mapping a command from inside the call can reallocate
    // m_entries and leave entry dangling.
    const UpdateHandler update = entry->update;
    update(id, cmdUI);
    return TRUE;
}

BOOL CommandTarget::HasCommand(UINT id) const
{
    return FindHandler(id) != nullptr;
}

void CommandTarget::MapCommand(UINT id, Handler handler, UpdateHandler update)
{
    MapCommandRange(id, id, std::move(handler), std::move(update));
}

void CommandTarget::MapCommandRange(UINT first, UINT last, Handler handler, UpdateHandler update)
{
    m_entries.push_back(Entry{first, last, std::move(handler), std::move(update)});
}

void CommandTarget::MapUpdate(UINT id, UpdateHandler update)
{
    m_entries.push_back(Entry{id, id, Handler(), std::move(update)});
}

const CommandTarget::Entry* CommandTarget::FindHandler(UINT id) const
{
    // Searched from the back so that the latest mapping wins: with 100 to 199 mapped first and 150
    // later, 150 reaches the later handler and 151 the range. Entries without a handler are passed
    // over, so MapUpdate does not hide an earlier handler.
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(), [id](const Entry& entry) {
        return entry.first <= id && id <= entry.last && entry.handler;
    });
    return found == m_entries.rend() ? nullptr : &*found;
}

const CommandTarget::Entry* CommandTarget::FindUpdate(UINT id) const
{
    // Looked up apart from the handler, so a command remapped without an update handler keeps the
    // earlier one.
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(), [id](const Entry& entry) {
        return entry.first <= id && id <= entry.last && entry.update;
    });
    return found == m_entries.rend() ? nullptr : &*found;
}

// ActionCmdUI

void ActionCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    if (check != 0) {
        m_action.setCheckable(true);
    }
    // QAction has no third state: a check value of 2 makes the action checkable but shows it
    // unchecked.
    m_action.setChecked(check == 1);
}

void ActionCmdUI::Enable(BOOL enabled)
{
    CCmdUI::Enable(enabled);
    m_action.setEnabled(enabled != FALSE);
}

// CommandLayer

CommandLayer::AcceleratorRegistration::AcceleratorRegistration(UINT tableId,
                                                               std::initializer_list<Accelerator> keys)
    : m_tableId(tableId), m_keys(keys)
{
    // The map keeps a pointer into this object, so it has to stay in place until the destructor
    // withdraws it.
    AcceleratorTables()[m_tableId].push_back(&m_keys);
}

CommandLayer::AcceleratorRegistration::~AcceleratorRegistration()
{
    auto& tables = AcceleratorTables();
    const auto found = tables.find(m_tableId);
    if (found == tables.end()) {
        return;
    }
    std::erase(found->second, &m_keys);
    if (found->second.empty()) {
        tables.erase(found);
    }
}

CommandLayer::CommandLayer(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

CommandLayer::~CommandLayer()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

void CommandLayer::SetRouteSource(std::function<CommandRoute()> source)
{
    m_routeSource = std::move(source);
    RequestIdlePass();
}

namespace {

std::vector<CommandTarget*> Targets(const std::function<CommandRoute()>& source)
{
    if (!source) {
        return {};
    }
    // The route is asked for anew on every call, and null members are skipped. The order of the
    // list below sets who is asked first.
    const CommandRoute route = source();
    std::vector<CommandTarget*> targets;
    for (CommandTarget* target : {route.view, route.document, route.frame, route.mainFrame, route.application}) {
        if (target != nullptr) {
            targets.push_back(target);
        }
    }
    return targets;
}

}  // namespace

BOOL CommandLayer::Execute(UINT id)
{
    BOOL handled = FALSE;
    for (CommandTarget* target : Targets(m_routeSource)) {
        if (target->OnCmdMsg(id)) {
            handled = TRUE;
            // Leaving at once also means that no pointer in the list is used after a handler ran,
            // which may have destroyed its targets.
            break;
        }
    }
    // Comes after the handler, because a pass that ran in a nested event loop inside it may have
    // shown a state that is now out of date.
    RequestIdlePass();
    return handled;
}

void CommandLayer::Update(UINT id, CCmdUI& cmdUI)
{
    const std::vector<CommandTarget*> targets = Targets(m_routeSource);
    // A command some target handles starts enabled and one nobody handles
    // disabled; an update handler then refines that. Many handlers only set
    // the check mark, and their command must not keep the disabled state it
    // had while no view was on the route.
    const bool handled = std::any_of(targets.begin(), targets.end(),
                                     [id](const CommandTarget* target) { return target->HasCommand(id); });
    cmdUI.Enable(handled ? TRUE : FALSE);
    for (CommandTarget* target : targets) {
        // The first update handler decides, even when it belongs to another target than the one
        // that would execute the command.
        if (target->OnUpdateCmdUI(id, cmdUI)) {
            return;
        }
    }
}

QAction* CommandLayer::Action(UINT id)
{
    const auto found = m_actions.find(id);
    if (found != m_actions.end()) {
        return found->second;
    }
    auto* action = new QAction(MenuResources::CommandText(id), this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.emplace(id, action);
    // Only the enabled state is set at once; a check mark follows with the next idle pass.
    StateCmdUI state;
    Update(id, state);
    action->setEnabled(state.IsEnabled() != FALSE);
    return action;
}

QList<QAction*> CommandLayer::CreateAccelerators(UINT tableId, QObject* parent)
{
    QList<QAction*> actions;
    const std::vector<Accelerator>* table = FindAcceleratorTable(tableId);
    if (table == nullptr) {
        return actions;
    }
    for (const Accelerator& accelerator : *table) {
        auto* action = new QAction(parent);
        action->setShortcut(QKeySequence(accelerator.key));
        // The key works only while a widget that holds the action has the focus, so the caller has
        // to add the action to that widget.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setData(accelerator.id);
        // A disabled command's key does nothing, as the framework's
        // accelerators do not send a command whose update disables it.
        connect(action, &QAction::triggered, this, [this, id = accelerator.id] {
            StateCmdUI state;
            Update(id, state);
            if (state.IsEnabled()) {
                Execute(id);
            }
        });
        actions.push_back(action);
    }
    return actions;
}

UINT CommandLayer::FindAccelerator(UINT tableId, QKeyCombination key)
{
    const std::vector<Accelerator>* table = FindAcceleratorTable(tableId);
    if (table == nullptr) {
        return 0;
    }
    // A result of 0 stands for no match; when a key is listed twice the first entry wins.
    const auto found = std::find_if(table->begin(), table->end(),
                                    [key](const Accelerator& accelerator) { return accelerator.key == key; });
    return found == table->end() ? 0 : found->id;
}

void CommandLayer::RequestIdlePass()
{
    // Any number of requests before the pass runs share one posted event.
    if (m_idlePassPending) {
        return;
    }
    m_idlePassPending = true;
    QCoreApplication::postEvent(this, new QEvent(kIdlePassEvent), Qt::LowEventPriority);
}

void CommandLayer::RunIdlePass()
{
    // Cleared before the updates, so a request made by an update handler or an idlePass slot posts
    // a new pass.
    m_idlePassPending = false;
    for (const auto& [id, action] : m_actions) {
        ActionCmdUI cmdUI(*action);
        Update(id, cmdUI);
    }
    emit idlePass();
}

bool CommandLayer::event(QEvent* event)
{
    if (event->type() == kIdlePassEvent) {
        // The flag is clear if RunIdlePass has already run since the event was posted; the
        // leftover event then does nothing.
        if (m_idlePassPending) {
            RunIdlePass();
        }
        return true;
    }
    return QObject::event(event);
}

bool CommandLayer::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the receiver, so the pass is only posted here; updating at once would
    // show the state from before the event.
    if (StartsIdlePass(event->type())) {
        RequestIdlePass();
    }
    return QObject::eventFilter(watched, event);
}
