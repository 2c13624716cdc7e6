#pragma once
// A drop-down palette of a tool bar: the button shows the image of its
// default command and runs it when clicked; its arrow opens the palette's
// commands as one row, whose first entry tears the row off into a floating
// tool bar under the palette's tear-off id. The commands are the command
// layer's shared actions, so their check marks follow the update handlers.

#include "platform/CObject.h"

#include <QString>
#include <QToolButton>

#include <vector>

class CommandLayer;
class CVrdToolBar;
class QMenu;
class QToolBar;

class CVrdMenuButton : public QToolButton, public CObject {
    Q_OBJECT
    VRD_DECLARE_SERIAL(CVrdMenuButton)
public:
    explicit CVrdMenuButton(QWidget* parent = nullptr);
    ~CVrdMenuButton() override;

    // The palette: default command, title, the commands of its popup in
    // order (0 for a separator) and the tear-off id.
    void SetPalette(CommandLayer* commands, UINT defaultCommand, const QString& title,
                    const std::vector<UINT>& items, UINT tearOffId);
    // Takes over another button's palette (what a copy of a button is).
    void CopyFrom(const CVrdMenuButton& other);

    UINT CommandId() const { return m_command; }
    UINT TearOffId() const { return m_tearOffId; }
    const QString& Title() const { return m_title; }
    const std::vector<UINT>& Items() const { return m_items; }
    // The popup: one row of the commands after the tear-off entry.
    QMenu* Palette() const { return m_palette; }
    QToolBar* PaletteRow() const { return m_row; }
    QAction* TearOffAction() const { return m_tearOff; }
    // Makes a floating bar of the palette's commands, named after the
    // tear-off id; owned by this button's window.
    CVrdToolBar* TearOff();

private:
    void BuildPalette();
    void SyncWithDefault();

    CommandLayer* m_commands = nullptr;
    UINT m_command = 0;
    QString m_title;
    std::vector<UINT> m_items;
    UINT m_tearOffId = 0;
    QMenu* m_palette = nullptr;
    QToolBar* m_row = nullptr;
    QAction* m_tearOff = nullptr;
};
