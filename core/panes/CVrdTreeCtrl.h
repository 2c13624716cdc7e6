#pragma once
// The tree of the layer-group pane: one column without header, check boxes
// and lock images on every item, the selection shown also while the tree
// has no focus. A left press on an item's check box or image is reported
// and goes no further (it neither selects nor edits); every other mouse and
// key event reaches the view with its cause set on the selection model,
// whose rule may refuse or redirect the change. Right presses select
// nothing. Owned by its pane.

#include "core/panes/LayerTreeSelection.h"

#include <QTreeWidget>

class LayerTreeDelegate;

enum class TreeItemPart { none, checkBox, image, label };

class CVrdTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CVrdTreeCtrl(QWidget* parent = nullptr);
    ~CVrdTreeCtrl() override;

    // --- Parts of items, in viewport coordinates ---
    // The part at the point and its item; none off every item or on the
    // branch sign in front of it.
    TreeItemPart HitTest(const QPoint& point, QTreeWidgetItem** item = nullptr) const;
    QRect CheckBoxRect(const QTreeWidgetItem* item) const;
    QRect ImageRect(const QTreeWidgetItem* item) const;
    // The part under the mouse while a mouse event is handled; none otherwise.
    TreeItemPart MousePart() const { return m_mousePart; }

    LayerTreeSelection& Selection() const { return *m_selection; }
    LayerTreeDelegate& Delegate() const { return *m_delegate; }

signals:
    // The left button went down (or was double-clicked) on the item's check box or image.
    void itemPartClicked(QTreeWidgetItem* item, TreeItemPart part);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStyleOptionViewItem ItemOption(const QModelIndex& index) const;
    QRect PartRect(const QTreeWidgetItem* item, QStyle::SubElement element) const;
    // Reports a press on a check box or image; false for other parts.
    bool ClickPart(QMouseEvent* event);

    // Sets the mouse part and the cause for one mouse event.
    class MouseScope;

    LayerTreeSelection* m_selection = nullptr;
    LayerTreeDelegate* m_delegate = nullptr;
    TreeItemPart m_mousePart = TreeItemPart::none;
    // The press was handled here, so its release must not reach the view
    // (which would take it for a click on the item and start a label edit).
    bool m_swallowRelease = false;
};
