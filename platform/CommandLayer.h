#pragma once
// Commands by numeric ID, in place of the framework's command routing.
//
// A command (menu item, tool-bar button, accelerator key) is a UINT. It is
// routed along a chain of `CommandTarget`s: the active view, its document,
// the child frame, the main frame and the application; the first target with
// a handler runs it. Update handlers set a command's enabled state and check
// mark through a `CCmdUI`; they run in an idle pass that the layer starts
// after input (mouse buttons, keys, focus, activation, a command run) and
// never after a timer event. Used on the user-interface thread only.

#include "platform/CCmdUI.h"
#include "platform/WinTypes.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;

// Something that can handle commands: holds handlers by ID (or by a range of
// IDs). A class either derives from it or owns one and hands that to the
// route; the handlers usually capture the owner.
class CommandTarget {
public:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(UINT id, CCmdUI& cmdUI)>;

    virtual ~CommandTarget() = default;

    // Routing: each returns FALSE when this target has no such handler, so
    // that the route asks the next target.
    virtual BOOL OnCmdMsg(UINT id);
    virtual BOOL OnUpdateCmdUI(UINT id, CCmdUI& cmdUI);
    virtual BOOL HasCommand(UINT id) const;

    // Handler tables. A later entry for the same ID takes precedence.
    void MapCommand(UINT id, Handler handler, UpdateHandler update = {});
    void MapCommandRange(UINT first, UINT last, Handler handler, UpdateHandler update = {});
    // An update handler for a command that has no handler here (the command
    // itself is handled further along the route).
    void MapUpdate(UINT id, UpdateHandler update);

private:
    struct Entry {
        UINT first = 0;
        UINT last = 0;
        Handler handler;
        UpdateHandler update;
    };
    const Entry* FindHandler(UINT id) const;
    const Entry* FindUpdate(UINT id) const;

    std::vector<Entry> m_entries;
};

// The targets asked for a command, in this order; null ones are skipped.
struct CommandRoute {
    CommandTarget* view = nullptr;
    CommandTarget* document = nullptr;
    CommandTarget* frame = nullptr;
    CommandTarget* mainFrame = nullptr;
    CommandTarget* application = nullptr;
};

// A `CCmdUI` that applies the update handler's verdict to a QAction.
class ActionCmdUI : public CCmdUI {
public:
    explicit ActionCmdUI(QAction& action) : m_action(action) {}
    void SetCheck(int check = 1) override;
    void Enable(BOOL enabled = TRUE) override;

private:
    QAction& m_action;
};

// The program's command layer: routes commands, owns one shared QAction per
// command ID for tool bars, runs the idle pass and builds the actions of
// accelerator tables. One per application (the tests make their own).
class CommandLayer : public QObject {
    Q_OBJECT
public:
    // One key of an accelerator table.
    struct Accelerator {
        QKeyCombination key;
        UINT id = 0;
    };
    // Adds the accelerator table for the object's lifetime, like
    // `StringTable::Registration`; a table registered twice keeps the later
    // keys until that registration ends.
    class AcceleratorRegistration {
    public:
        AcceleratorRegistration(UINT tableId, std::initializer_list<Accelerator> keys);
        ~AcceleratorRegistration();
        AcceleratorRegistration(const AcceleratorRegistration&) = delete;
        AcceleratorRegistration& operator=(const AcceleratorRegistration&) = delete;

    private:
        UINT m_tableId;
        std::vector<Accelerator> m_keys;
    };

    explicit CommandLayer(QObject* parent = nullptr);
    ~CommandLayer() override;

    // The route is asked afresh for every command and every idle pass, so it
    // never holds a target that has gone (the frame answers from its current
    // active view).
    void SetRouteSource(std::function<CommandRoute()> source);

    // Routing
    // Runs the command on the first target of the route that handles it;
    // FALSE when none does. Starts an idle pass afterwards.
    BOOL Execute(UINT id);
    // Enables the command when some target handles it and disables it
    // otherwise, then runs the first update handler on the route, which may
    // change that.
    void Update(UINT id, CCmdUI& cmdUI);

    // Actions
    // The shared action of the command: text and shortcut text from the
    // registered menus ("text\tshortcut", shown by menus without binding the
    // key), triggering runs `Execute`, the idle pass sets enabled and check
    // state. Owned by the layer.
    QAction* Action(UINT id);
    // The actions of an accelerator table, owned by `parent`. Each carries
    // Qt::WidgetShortcut: add them to the drawing window
    // (`QWidget::addActions`) and they act only while it has the focus, so a
    // plain key never fires while another widget's field is being typed in.
    QList<QAction*> CreateAccelerators(UINT tableId, QObject* parent);
    // The command ID of a key in a table; 0 when the table has no such key.
    static UINT FindAccelerator(UINT tableId, QKeyCombination key);

    // Idle pass
    // Starts an idle pass once the events now queued are handled (several
    // requests before it runs give one pass).
    void RequestIdlePass();
    // Runs the idle pass now: updates every shared action, then emits
    // `idlePass` for other clients (tool-bar controls, status bar panes).
    void RunIdlePass();

signals:
    void idlePass();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<CommandRoute()> m_routeSource;
    std::map<UINT, QAction*> m_actions;
    bool m_idlePassPending = false;
};
