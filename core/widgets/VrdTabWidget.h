#pragma once
// The window of a tab view: a tab widget without scroll buttons whose tabs
// are drawing-view windows, one per layer. A tab change activates the tab's
// view, the auto-save timer ticks into the tab view, and the tab strip's
// context menu offers "追加(&A)" (no effect) and "削除(&D)" (removes the
// active tab). The middle button on the tab strip switches the active
// view's grid adherence (a double click also orthogonal mode); the wheel
// there moves the cross cursor of the active view and never changes the
// tab. Owns the tab view and the view windows.

#include "core/view/CVrdTabView.h"

#include <QTabWidget>
#include <QTimer>

class VrdViewWidget;

class VrdTabWidget : public QTabWidget {
    Q_OBJECT
public:
    VrdTabWidget(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
                 QWidget* parent = nullptr);
    ~VrdTabWidget() override;

    CVrdTabView& TabView() { return m_tabView; }
    VrdViewWidget* ViewWidget(int index) const;
    // Fails when a tab could not be made.
    bool IsCreated() const { return m_created; }
    // The menu of the tab strip at a point of this widget; null off the tabs.
    QMenu* ContextMenuAt(const QPoint& point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCurrentChanged(int index);

    CVrdTabView m_tabView;
    QTimer m_autoSave;
    bool m_created = false;
};
