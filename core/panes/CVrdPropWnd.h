#pragma once
// The property pane: a dock window holding, from the top, the object combo
// box ("アプリケーション", "プロパティ ウィンドウ"; choosing does nothing), a
// small tool bar of four buttons without a handler, and the property grid
// of the active drawing. One pane serves the whole application; the tab
// view and the document reach it as their pane. It owns the grid; the
// document and view are not owned.

#include "core/view/ViewPanes.h"
#include "platform/WinTypes.h"

#include <QDockWidget>

class CVrdPropCtrl;
class QComboBox;
class QToolBar;

class CVrdPropWnd : public QDockWidget, public ViewPropertyPane {
    Q_OBJECT
public:
    // The pane's window identifier and tool-bar resource.
    static constexpr int kPaneId = 42024;
    static constexpr int kToolBarId = 2018;
    // The tool bar's commands, in button order.
    static constexpr UINT kToolBarCommands[4] = {42084, 42081, 42082, 42083};

    explicit CVrdPropWnd(QWidget* parent = nullptr);
    ~CVrdPropWnd() override;

    // --- What the document and the tab view ask ---
    void SetActiveDocument(CVrdDoc* document) override;
    void SetActiveView(CVrdView* view) override;
    // Empties the grid, builds it for the active document's selection and
    // repaints the pane.
    void UpdatePropWnd() override;
    void ClearPropWnd() override;
    void ChangePropertyValue(UINT propertyId, double value) override;

    CVrdPropCtrl* GetPropertyGridCtrl() const { return m_grid; }
    QComboBox* ObjectCombo() const { return m_objectCombo; }
    QToolBar* ToolBar() const { return m_toolBar; }
    void SetVSDotNetLook(BOOL set);

protected:
    void changeEvent(QEvent* event) override;
    // The list font from the menu font, for the grid and the combo box.
    void SetPropListFont();
    void InitPropList();

private:
    QComboBox* m_objectCombo = nullptr;
    QToolBar* m_toolBar = nullptr;
    CVrdPropCtrl* m_grid = nullptr;
};
