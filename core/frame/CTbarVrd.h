#pragma once
// Makes the main window's six drawing tool bars and owns them: the view,
// edit, drawing, data-editing, text and snap-mode bars, each from its button
// list with its window id and title. On the drawing bar and the edit bar
// placeholder buttons give way to drop-down palettes, by command when a bar
// is restored and by position when the main window resets a bar. The
// coordinate bar is not made: nothing in the program fills it.

#include "core/frame/CVrdToolBar.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CommandLayer;
class CVrdMenuButton;
class QMainWindow;
class QWidget;

class CTbarVrd : public CObject {
    VRD_DECLARE_DYNCREATE(CTbarVrd)
public:
    // Tool-bar resources.
    static constexpr UINT kViewBar = 2068;
    static constexpr UINT kEditBar = 2031;
    static constexpr UINT kDrawBar = 2017;
    static constexpr UINT kDataEditBar = 2033;
    static constexpr UINT kTextBar = 2083;
    static constexpr UINT kSnapBar = 2097;

    CTbarVrd();
    explicit CTbarVrd(CommandLayer* commands);
    ~CTbarVrd() override;
    CTbarVrd(const CTbarVrd&) = delete;
    CTbarVrd& operator=(const CTbarVrd&) = delete;

    // --- Creation ---
    // The six bars in order, on the frame; -1 at the first that fails
    // (the bars made so far stay), else 0.
    int CreateToolbarVrd(QWidget* frame);
    // Every bar gets the customise entry that sends the command.
    void InitCustomizeVrd(UINT command, const QString& text);
    // Every bar may dock on all four sides and is docked, in list order.
    void InitDockingVrd(QMainWindow* frame);

    // --- Resetting ---
    // The main window's reset of the bar with the resource: palettes by
    // position on the drawing and edit bars, nothing on the others. 0.
    int ToolbarReset(UINT resourceId, INT_PTR extra = 0);
    void ResetAllToolbars();
    // The bars' own reset: each placeholder command of the bar's palettes
    // is replaced by its palette.
    static void ReplacePalettesByCommand(CVrdToolBar* bar);
    // One palette from its menu; null when the menu is not registered.
    static std::unique_ptr<CVrdMenuButton> CreateMenuButton(CommandLayer* commands, UINT menuId,
                                                            UINT defaultCommand, UINT tearOffId);

    // The bars in creation order.
    std::vector<CVrdToolBar*> ToolBars() const;
    CVrdToolBar* FindToolBar(UINT resourceId) const;

protected:
    // One bar of the table; -1 for an unknown id or a failed load.
    int CreateToolbarProc(QWidget* frame, UINT resourceId);
    void ResetButtonDraw(CVrdToolBar* bar);
    void ResetButtonEdit(CVrdToolBar* bar);

private:
    void ResetByPosition(CVrdToolBar* bar);

    CommandLayer* m_commands = nullptr;
    // Owned: deleted with the set unless their window went first.
    std::vector<QPointer<CVrdToolBar>> m_toolbars;
};
