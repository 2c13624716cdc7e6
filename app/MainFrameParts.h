#pragma once
// The parts of the main frame that the core library provides: the tool-bar
// set, the property pane, the layer-group pane, the status bar and the
// window of one drawing. The frame creates one MainFrameParts in its
// constructor and asks it for each part while it is created; the parts
// belong to the frame's windows from then on.

#include "platform/WinTypes.h"

#include <memory>

class CVrdDoc;
class CVrdView;
class FrameStatusBar;
class LayerGroupPane;
class QDockWidget;
class QMainWindow;
class QMdiSubWindow;
class QToolBar;
class ViewPropertyPane;

class MainFrameParts {
public:
    virtual ~MainFrameParts() = default;

    // --- Tool bars ---
    // The drawing tool bars, added to the frame; false aborts the frame.
    virtual bool CreateToolBars(QMainWindow& frame) = 0;
    // Returns every tool bar to its original layout (the one-time reset).
    virtual void ResetAllToolbars() = 0;

    // --- Panes: the dock widget, made a child of the frame, and its interface ---
    virtual QDockWidget* CreatePropertyPane(QMainWindow& frame) = 0;
    virtual ViewPropertyPane* PropertyPane() = 0;
    virtual QDockWidget* CreateGroupPane(QMainWindow& frame) = 0;
    virtual LayerGroupPane* GroupPane() = 0;

    // --- Status bar: set on the frame; null aborts the frame ---
    virtual FrameStatusBar* CreateStatusBar(QMainWindow& frame) = 0;

    // --- Drawing windows ---
    // The window of a drawing with its tab view over the two panes; null on failure.
    virtual QMdiSubWindow* CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                               LayerGroupPane* groupPane) = 0;
    // The active drawing view of such a window; null for none.
    virtual CVrdView* ActiveView(QMdiSubWindow* window) = 0;
};

// The parts the program uses today.
std::unique_ptr<MainFrameParts> MakeMainFrameParts();
