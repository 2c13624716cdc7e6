#pragma once
// A tool bar of the drawing commands, loaded from a tool-bar button list by
// its resource id: one button per command (the command layer's shared
// action, with the command's image), separators for 0. Buttons are counted
// by position, separators included, and can be replaced by palette buttons
// (a copy is kept). Restoring the bar reloads the list and runs the reset
// notification, which puts the palettes of the drawing and edit bars back.

#include "platform/CObject.h"

#include <QString>
#include <QToolBar>

#include <vector>

class CommandLayer;
class CVrdMenuButton;

class CVrdToolBar : public QToolBar, public CObject {
    Q_OBJECT
    VRD_DECLARE_SERIAL(CVrdToolBar)
public:
    explicit CVrdToolBar(QWidget* parent = nullptr);
    ~CVrdToolBar() override;

    // --- Creation ---
    // The window id (the object name "toolbar-<id>", which keeps the bar's
    // place in the saved window state) and the title.
    void SetWindowId(UINT id);
    UINT WindowId() const { return m_windowId; }
    void SetCommandLayer(CommandLayer* commands) { m_commands = commands; }
    CommandLayer* Commands() const { return m_commands; }
    // Loads the button list; FALSE when no list has the id.
    BOOL LoadToolBar(UINT resourceId);
    UINT ResourceId() const { return m_resourceId; }
    // Appends a command button (0: a separator).
    void AppendButton(UINT commandId);

    // --- Buttons by position ---
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The command at the position; 0 for a separator or outside the bar.
    UINT GetItemID(int index) const;
    // The palette button at the position; null for other buttons.
    CVrdMenuButton* GetMenuButton(int index) const;
    // The tool button showing the position; null for separators.
    QWidget* ButtonWidget(int index) const;
    // Replaces the first button with the command by a copy of the palette
    // button; the index replaced, -1 when no button has the command.
    int ReplaceButton(UINT commandId, const CVrdMenuButton& button);

    // --- Restoring ---
    BOOL CanBeRestored() const { return m_resourceId != 0; }
    // Reloads the button list and runs OnReset; FALSE without a list.
    BOOL RestoreOriginalState();
    // After a restore: the drawing and edit bars get their palettes again.
    virtual void OnReset();

    // --- Customising ---
    // A context-menu entry with the text that sends the command.
    void EnableCustomizeButton(UINT commandId, const QString& text);

private:
    struct Button {
        UINT command = 0;
        QAction* action = nullptr;  // in the bar: the command's, a separator's or a palette's
        CVrdMenuButton* palette = nullptr;
    };
    void ClearButtons();

    UINT m_windowId = 0;
    UINT m_resourceId = 0;
    CommandLayer* m_commands = nullptr;
    std::vector<Button> m_buttons;
    QAction* m_customize = nullptr;
};
