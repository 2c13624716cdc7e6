#pragma once
// The main frame's parts from the core library: the six drawing tool bars
// (`CTbarVrd`), the property pane (`CVrdPropWnd`), the layer-group pane
// (`CVrdGroupWnd`) and the drawing window (`CVrdFrame`). The status bar is
// the frame's own (`StandInStatusBar`): it shows the message pane and the
// five information panes the frame fills.

#include "app/StandInFrameParts.h"

#include <memory>

class CTbarVrd;
class CVrdGroupWnd;
class CVrdPropWnd;

class CoreFrameParts : public StandInFrameParts {
public:
    CoreFrameParts();
    ~CoreFrameParts() override;

    bool CreateToolBars(QMainWindow& frame) override;
    void ResetAllToolbars() override;
    QDockWidget* CreatePropertyPane(QMainWindow& frame) override;
    ViewPropertyPane* PropertyPane() override;
    QDockWidget* CreateGroupPane(QMainWindow& frame) override;
    LayerGroupPane* GroupPane() override;
    QMdiSubWindow* CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                       LayerGroupPane* groupPane) override;
    CVrdView* ActiveView(QMdiSubWindow* window) override;

private:
    std::unique_ptr<CTbarVrd> m_toolBars;
    CVrdPropWnd* m_propertyPane = nullptr;
    CVrdGroupWnd* m_groupPane = nullptr;
};
