/*
 * Sorts the mouse and key input of a tree view into what the view may handle and what is dealt
 * with here. Each press is hit-tested first; on a check box or image it is only reported by
 * signal, and m_swallowRelease then keeps the moves and the release that follow from the base
 * class too. Other left-button and key events run inside a scope that marks their cause on the
 * selection model, which consults its rule while the base class works. Part rectangles come from
 * the delegate's style option, so hit-testing follows what is painted.
 */
#include "core/panes/CVrdTreeCtrl.h"

#include "core/panes/LayerTreeDelegate.h"
#include "core/panes/LayerTreeImages.h"

#include <QMouseEvent>

class CVrdTreeCtrl::MouseScope {
public:
    MouseScope(CVrdTreeCtrl& tree, const QPoint& point)
        : m_tree(tree), m_cause(*tree.m_selection, SelectionCause::mouse)
    {
        m_tree.m_mousePart = m_tree.HitTest(point);
    }
    // The part goes back to none, not to an earlier value, so an inner scope would clear the part
    // of an outer one. The cause is restored just after this, when m_cause is destroyed.
    ~MouseScope() { m_tree.m_mousePart = TreeItemPart::none; }
    MouseScope(const MouseScope&) = delete;
    MouseScope& operator=(const MouseScope&) = delete;

private:
    CVrdTreeCtrl& m_tree;
    LayerTreeSelection::CauseScope m_cause;
};

CVrdTreeCtrl::CVrdTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(LayerTreeImages::kImageSize);
    // A label is edited by a click on the selected item or by F2.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(true);

    m_delegate = new LayerTreeDelegate(this);
    setItemDelegate(m_delegate);
    // setSelectionModel does not delete the model it replaces, so the old one is fetched before
    // the switch and deleted after it, when the view no longer uses it.
    QItemSelectionModel* previous = selectionModel();
    m_selection = new LayerTreeSelection(model(), this);
    setSelectionModel(m_selection);
    delete previous;

    // The selection stays as visible without the focus as with it.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

CVrdTreeCtrl::~CVrdTreeCtrl() = default;

QStyleOptionViewItem CVrdTreeCtrl::ItemOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // initViewItemOption fills in view-wide settings only; the style needs the item's own
    // rectangle to place the parts inside it.
    option.rect = visualRect(index);
    return m_delegate->ItemOption(option, index);
}

QRect CVrdTreeCtrl::PartRect(const QTreeWidgetItem* item, QStyle::SubElement element) const
{
    const QModelIndex index = indexFromItem(item);
    // A null item has no valid index and gives an empty rectangle, which contains no point.
    if (!index.isValid()) {
        return {};
    }
    const QStyleOptionViewItem option = ItemOption(index);
    return style()->subElementRect(element, &option, this);
}

QRect CVrdTreeCtrl::CheckBoxRect(const QTreeWidgetItem* item) const
{
    return PartRect(item, QStyle::SE_ItemViewItemCheckIndicator);
}

QRect CVrdTreeCtrl::ImageRect(const QTreeWidgetItem* item) const
{
    return PartRect(item, QStyle::SE_ItemViewItemDecoration);
}

TreeItemPart CVrdTreeCtrl::HitTest(const QPoint& point, QTreeWidgetItem** hitItem) const
{
    QTreeWidgetItem* item = itemAt(point);
    if (hitItem) {
        *hitItem = item;
    }
    // itemAt goes by the row, so it also finds an item when the point is on its branch sign; the
    // item's own rectangle starts after the indentation. The caller's hitItem is set even when the
    // answer is none.
    if (item == nullptr || !visualItemRect(item).contains(point)) {
        return TreeItemPart::none;
    }
    if (CheckBoxRect(item).contains(point)) {
        return TreeItemPart::checkBox;
    }
    if (ImageRect(item).contains(point)) {
        return TreeItemPart::image;
    }
    return TreeItemPart::label;
}

bool CVrdTreeCtrl::ClickPart(QMouseEvent* event)
{
    QTreeWidgetItem* item = nullptr;
    const TreeItemPart part = HitTest(event->position().toPoint(), &item);
    if (part != TreeItemPart::checkBox && part != TreeItemPart::image) {
        return false;
    }
    setFocus(Qt::MouseFocusReason);
    // Set before the signal, since its handlers run inside the emit and a release may already
    // arrive there if one of them runs an event loop.
    m_swallowRelease = true;
    event->accept();
    emit itemPartClicked(item, part);
    return true;
}

void CVrdTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // Each press starts afresh, so a release that never arrived cannot make this press lose its
    // own.
    m_swallowRelease = false;
    if (event->button() != Qt::LeftButton) {
        m_swallowRelease = true;
        event->accept();
        return;
    }
    // No MouseScope is open yet, so a selection change made by a handler of the signal does not
    // count as a mouse change.
    if (ClickPart(event)) {
        return;
    }
    MouseScope scope(*this, event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
}

void CVrdTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click on a check box or image is one
    // more click on it.
    m_swallowRelease = false;
    if (event->button() != Qt::LeftButton) {
        m_swallowRelease = true;
        event->accept();
        return;
    }
    if (ClickPart(event)) {
        return;
    }
    MouseScope scope(*this, event->position().toPoint());
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CVrdTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Otherwise a drag begun on a check box would reach the view as a drag that it saw no press
    // for.
    if (m_swallowRelease) {
        event->accept();
        return;
    }
    MouseScope scope(*this, event->position().toPoint());
    QTreeWidget::mouseMoveEvent(event);
}

void CVrdTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swallowRelease) {
        m_swallowRelease = false;
        event->accept();
        return;
    }
    MouseScope scope(*this, event->position().toPoint());
    QTreeWidget::mouseReleaseEvent(event);
}

void CVrdTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current item within this call, so the scope must last until it
    // returns.
    LayerTreeSelection::CauseScope keyboard(*m_selection, SelectionCause::keyboard);
    QTreeWidget::keyPressEvent(event);
}
