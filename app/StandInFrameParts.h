/*
 * Declares frame parts that meet the frame's interfaces with very little behaviour. The panes and
 * the status bar are each a Qt widget and the matching interface in one object, so a single
 * pointer serves the frame's layout and the calls made on the part. StandInFrameParts creates them
 * and returns the panes again on request, giving null until then. Derived classes can override
 * single parts and fall back on these for the rest.
 */
#pragma once
// Plain stand-ins for the core library's frame parts: empty property and
// layer-group panes that remember the active drawing, a status bar of
// labels, no drawing tool bars, and a drawing window that is a plain
// sub-window holding the drawing's tab widget.

#include "app/FrameStatusBar.h"
#include "app/MainFrameParts.h"
#include "core/view/ViewPanes.h"

#include <QDockWidget>
#include <QStatusBar>

#include <array>

class QLabel;

class StandInPropertyPane : public QDockWidget, public ViewPropertyPane {
public:
    explicit StandInPropertyPane(QWidget* parent);
    void SetActiveDocument(CVrdDoc* document) override { m_document = document; }
    void UpdatePropWnd() override {}
    void SetActiveView(CVrdView* view) override { m_view = view; }
    // There are no rows to edit, so a changed value is dropped.
    void ChangePropertyValue(UINT propertyId, double value) override {}
    // Forgets both pointers, since the pane owns neither and must not keep them beyond the life of
    // the drawing.
    void ClearPropWnd() override { m_document = nullptr; m_view = nullptr; }
    CVrdDoc* ActiveDocument() const { return m_document; }

private:
    CVrdDoc* m_document = nullptr;
    CVrdView* m_view = nullptr;
};

class StandInGroupPane : public QDockWidget, public LayerGroupPane {
public:
    explicit StandInGroupPane(QWidget* parent);
    void SetActiveDocument(CVrdDoc* document) override { m_document = document; }
    // Nothing here depends on the view, so it is not kept.
    void SetActiveView(CVrdView* view) override {}
    void FillLayerGroup() override {}
    void ClearGroupWnd() override { m_document = nullptr; }

private:
    CVrdDoc* m_document = nullptr;
};

class StandInStatusBar : public QStatusBar, public FrameStatusBar {
public:
    explicit StandInStatusBar(QWidget* parent);
    QStatusBar* Widget() override { return this; }
    void SetMessageText(const QString& text) override;
    QString MessageText() const override;
    void SetPaneText(int index, const QString& text) override;
    QString PaneText(int index) const override;
    void EnablePane(int index, bool enabled) override;
    bool IsPaneEnabled(int index) const override;
    QWidget* PaneWidget(int index) const override;

protected:
    // Sees the events of the information labels, because the constructor installs the bar as their
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Pane(int index) const;

    QLabel* m_message = nullptr;
    // Pane index n is stored at n - 1. The labels are children of the bar, which deletes them.
    std::array<QLabel*, kInfoPanes> m_panes{};
};

class StandInFrameParts : public MainFrameParts {
public:
    // Returns true although no bar is made, because false would abort the frame.
    bool CreateToolBars(QMainWindow& frame) override { return true; }
    void ResetAllToolbars() override {}
    QDockWidget* CreatePropertyPane(QMainWindow& frame) override;
    ViewPropertyPane* PropertyPane() override { return m_propertyPane; }
    QDockWidget* CreateGroupPane(QMainWindow& frame) override;
    LayerGroupPane* GroupPane() override { return m_groupPane; }
    FrameStatusBar* CreateStatusBar(QMainWindow& frame) override;
    QMdiSubWindow* CreateDrawingWindow(CVrdDoc& document, ViewPropertyPane* propertyPane,
                                       LayerGroupPane* groupPane) override;
    CVrdView* ActiveView(QMdiSubWindow* window) override;

private:
    // The frame owns both panes as their Qt parent, so these pointers are good only while it
    // lives.
    StandInPropertyPane* m_propertyPane = nullptr;
    StandInGroupPane* m_groupPane = nullptr;
};
