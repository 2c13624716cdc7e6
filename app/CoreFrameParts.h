#pragma once
// The main frame's parts from the core library: the six drawing tool bars
// (`CTbarVrd`), the property pane (`CVrdPropWnd`), the layer-group pane
// (`CVrdGroupWnd`), the status bar (`CSbarVrd`, through CoreStatusBar) and
// the drawing window (`CVrdFrame`).

#include "app/StandInFrameParts.h"

#include <memory>

class CoreStatusBar;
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
    FrameStatusBar* CreateStatusBar(QMainWindow& frame) override;
    QMdiSubWindow* CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                       LayerGroupPane* groupPane) override;
    CVrdView* ActiveView(QMdiSubWindow* window) override;

private:
    std::unique_ptr<CTbarVrd> m_toolBars;
    std::unique_ptr<CoreStatusBar> m_statusBar;
    CVrdPropWnd* m_propertyPane = nullptr;
    CVrdGroupWnd* m_groupPane = nullptr;
};
