/*
 * Carries actions in the layer tree through to the document and back to the tree. Clicks on check
 * boxes and lock images, selection changes, label edits and the add and delete commands each look
 * up a layer or group record by the item's code, change it locally and store it again through the
 * document. RefreshLayerItems then copies the stored layer record onto the tree items bearing that
 * code, so the tree follows the document. m_document may be null: the handlers test it before use,
 * while the ApplyTo helpers and RefreshLayerItems rely on their caller having done so.
 */
#include "core/panes/CVrdGroupWnd.h"

#include "core/document/CVrdDoc.h"
#include "core/panes/LayerTreeImages.h"
#include "core/panes/LayerTreeItems.h"

#include <QTreeWidgetItemIterator>

using LayerTreeItems::Code;
using LayerTreeItems::IsGroup;
using LayerTreeItems::IsLayer;

void CVrdGroupWnd::UpdateViews()
{
    if (m_document) {
        m_document->UpdateAllViews(this);
    }
}

QTreeWidgetItem* CVrdGroupWnd::SelectedItem() const
{
    const QModelIndexList selected = m_tree->Selection().selectedIndexes();
    // Null when nothing is selected, so callers must test the result or its kind before using it.
    return selected.isEmpty() ? nullptr : m_tree->itemFromIndex(selected.first());
}

// ----- Check boxes and lock images ----------------------------------------

void CVrdGroupWnd::RefreshLayerItems(UINT code)
{
    CDrawLayer layer;
    if (!m_document->SearchLayerData(code, layer)) {
        return;
    }
    // The walk covers the whole tree and does not stop at the first match, because one layer may
    // be listed under several groups and each of its items has to show the same name, box and lock
    // image.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (IsLayer(*it) && Code(*it) == code) {
            (*it)->setText(0, layer.LayerName());
            LayerTreeItems::SetChecked(*it, layer.IsLayerShow());
            LayerTreeItems::SetImage(*it, layer.IsLayerLock());
        }
    }
}

// Changes the item first, then the record, then any other items of the same layer. The views are
// left to the caller, so a click on a group with many layers updates them once rather than once
// per layer.
void CVrdGroupWnd::ApplyToLayer(QTreeWidgetItem* item, ItemState state, BOOL on)
{
    if (state == ItemState::shown) {
        LayerTreeItems::SetChecked(item, on);
    } else {
        LayerTreeItems::SetImage(item, on);
    }
    CDrawLayer layer;
    if (!m_document->SearchLayerData(Code(item), layer)) {
        return;
    }
    if (state == ItemState::shown) {
        layer.ChangeShowState(on);
    } else {
        layer.ChangeLockState(on);
    }
    m_document->ChangeLayerData(Code(item), layer);
    RefreshLayerItems(Code(item));
}

// Group counterpart of ApplyToLayer. Only the given item is redrawn; the members are not touched
// here, so OnItemPartClicked has to visit them itself.
void CVrdGroupWnd::ApplyToGroup(QTreeWidgetItem* item, ItemState state, BOOL on)
{
    if (state == ItemState::shown) {
        LayerTreeItems::SetChecked(item, on);
    } else {
        LayerTreeItems::SetImage(item, on);
    }
    CDrawGroup group;
    if (!m_document->SearchGroupData(Code(item), group)) {
        return;
    }
    if (state == ItemState::shown) {
        group.ChangeShowState(on);
    } else {
        group.ChangeLockState(on);
    }
    m_document->ChangeGroupData(Code(item), group);
}

void CVrdGroupWnd::OnItemPartClicked(QTreeWidgetItem* item, TreeItemPart part)
{
    if (m_document == nullptr || item == nullptr) {
        return;
    }
    // Any part other than the check box counts as the lock image, so callers should pass only
    // clicks on one of these two.
    const ItemState state = part == TreeItemPart::checkBox ? ItemState::shown : ItemState::locked;
    if (IsLayer(item)) {
        CDrawLayer layer;
        // The record is looked up here only to see that it exists: ApplyToLayer changes the item
        // before its own lookup, so an item without a record would otherwise flip on screen alone.
        if (!m_document->SearchLayerData(Code(item), layer)) {
            return;
        }
        // The item's own box or image says what the click turns it into.
        const BOOL on = state == ItemState::shown ? !LayerTreeItems::IsChecked(item)
                                                  : LayerTreeItems::Image(item) != LayerTreeImages::kLocked;
        ApplyToLayer(item, state, on);
        UpdateViews();
        return;
    }
    if (!IsGroup(item)) {
        return;
    }
    CDrawGroup group;
    if (!m_document->SearchGroupData(Code(item), group)) {
        return;
    }
    // Worked out once, before the loop, so members are set to one common state instead of being
    // toggled one by one. With the group's box checked and its layers on, off, on, the click turns
    // them all off.
    const BOOL on = state == ItemState::shown ? !LayerTreeItems::IsChecked(item) : !group.IsGroupLock();
    // Everything below the group follows it: its layers, its sub-groups
    // (whose records are stored too, so a refill shows what the tree
    // showed) and their layers.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (IsGroup(child)) {
            ApplyToGroup(child, state, on);
            for (int j = 0; j < child->childCount(); ++j) {
                if (IsLayer(child->child(j))) {
                    ApplyToLayer(child->child(j), state, on);
                }
            }
        } else if (IsLayer(child)) {
            ApplyToLayer(child, state, on);
        }
    }
    ApplyToGroup(item, state, on);
    UpdateViews();
}

// ----- Selection -------------------------------------------------------------

QModelIndex CVrdGroupWnd::SelectionRule(const QModelIndex& current, const QModelIndex& wanted,
                                        SelectionCause cause) const
{
    // Returns the index the selection is to land on; an empty index names no item. Layers are
    // accepted as they are, groups are replaced or refused.
    if (LayerTreeItems::Kind(wanted) != TreeItemKind::group) {
        // A click on a layer's lock image only locks or unlocks it.
        if (cause == SelectionCause::mouse && m_tree->MousePart() == TreeItemPart::image) {
            return {};
        }
        return wanted;
    }
    if (cause != SelectionCause::keyboard) {
        return {};
    }
    // The keys skip group items.
    if (current.parent() == wanted) {
        // Moving up out of the group: to the item before it.
        const QModelIndex previous = wanted.siblingAtRow(wanted.row() - 1);
        if (!previous.isValid()) {
            return {};
        }
        // If the previous sibling is an open group, the row displayed above is its last visible
        // item. With group A holding layers 1 and 2 above group B, going up from B's first layer
        // lands on layer 2.
        return LayerTreeItems::Kind(previous) == TreeItemKind::group ? m_tree->indexAbove(wanted) : previous;
    }
    // Moving down into the group: to its first item.
    return m_tree->model()->index(0, 0, wanted);
}

void CVrdGroupWnd::OnSelectionChanged()
{
    QTreeWidgetItem* item = SelectedItem();
    // While m_filling is set, selection changes must not alter the document's layer code or unlock
    // anything.
    if (m_filling || m_document == nullptr || !IsLayer(item)) {
        return;
    }
    m_document->SetLayerCode(Code(item));
    ShowAndUnlock(item);
    // ShowAndUnlock returns without updating the views when the layer is already shown and
    // unlocked, so the new layer code is announced here.
    UpdateViews();
}

// TRUE only when the record was changed; FALSE covers both a missing record and a layer that was
// already shown and unlocked.
BOOL CVrdGroupWnd::ShowAndUnlock(QTreeWidgetItem* item)
{
    CDrawLayer layer;
    if (m_document == nullptr || !m_document->SearchLayerData(Code(item), layer)) {
        return FALSE;
    }
    if (layer.IsLayerShow() && !layer.IsLayerLock()) {
        return FALSE;
    }
    layer.ChangeShowState(TRUE);
    layer.ChangeLockState(FALSE);
    m_document->ChangeLayerData(Code(item), layer);
    RefreshLayerItems(Code(item));
    UpdateViews();
    return TRUE;
}

// ----- Labels ----------------------------------------------------------------

void CVrdGroupWnd::OnBeginLabelEdit(const QModelIndex& index)
{
    const QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    m_editLabel = item ? item->text(0) : QString();
    // Code 0 marks an edit that is not of a layer; OnEndLabelEdit then leaves the document alone.
    m_editLayerCode = IsLayer(item) ? Code(item) : 0;
}

void CVrdGroupWnd::OnEndLabelEdit(const QModelIndex& index, const QString& text)
{
    QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    if (item == nullptr) {
        return;
    }
    // An empty label keeps the name.
    const QString label = text.isEmpty() ? m_editLabel : text;
    CDrawLayer layer;
    // RenameLayer stands last because it alone alters the record; the tests before it keep
    // unchanged labels and groups away from it.
    if (label != m_editLabel && m_editLayerCode != 0 && m_document &&
        m_document->SearchLayerData(m_editLayerCode, layer) && layer.RenameLayer(label)) {
        m_document->ChangeLayerData(m_editLayerCode, layer);
        RefreshLayerItems(m_editLayerCode);
        // The layer's tab shows the new name.
        UpdateViews();
    }
    // A group's new label changes only the tree.
    item->setText(0, label);
}

// ----- User layers -------------------------------------------------------------

void CVrdGroupWnd::OnSetupTreeAdd()
{
    QTreeWidgetItem* first = m_tree->topLevelItem(0);
    CDrawGroup group;
    if (m_document == nullptr || !IsGroup(first) || !m_document->SearchGroupData(Code(first), group)) {
        return;
    }
    // The lowest user layer the group does not list yet, worked out from
    // the drawing each time, so no code is listed twice and a layer in use
    // keeps its name.
    CUIntArray listed;
    group.GroupElement(listed);
    UINT code = kFirstUserLayer;
    auto isListed = [&listed](UINT candidate) {
        for (qsizetype i = 0; i < listed.GetSize(); ++i) {
            if (listed[i] == candidate) {
                return true;
            }
        }
        return false;
    };
    // Stops at the first gap: with the first and third user codes listed, the second is taken. If
    // every code is listed, the loop ends at kLastUserLayer + 1, which the test below rejects.
    while (code <= kLastUserLayer && isListed(code)) {
        ++code;
    }
    CDrawLayer layer;
    if (code > kLastUserLayer || !m_document->SearchLayerData(code, layer)) {
        return;
    }
    // The number counts from 1: kFirstUserLayer itself gives 1, the next code 2.
    const QString name = QStringLiteral("新規レイヤ%1").arg(code - (kFirstUserLayer - 1));
    layer.SetDrawLayer(name, TRUE, FALSE, layer.LayerScale());
    m_document->ChangeLayerData(code, layer);
    group.AddGroupLayer(code);
    m_document->ChangeGroupData(Code(first), group);
    // Brings items that already list this layer under other groups to the new name; the new item
    // is built with it.
    RefreshLayerItems(code);
    QTreeWidgetItem* item = LayerTreeItems::MakeItem(TreeItemKind::layer, code, name, TRUE, FALSE);
    first->addChild(item);
    // Selected last, once layer, group and item are in place, since OnSelectionChanged looks up
    // the record by the item's code.
    m_tree->setCurrentItem(item);
}

void CVrdGroupWnd::OnSetupTreeDel()
{
    QTreeWidgetItem* item = SelectedItem();
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    if (m_document == nullptr || !IsLayer(item) || !IsGroup(parent)) {
        return;
    }
    const int row = parent->indexOfChild(item);
    // Chosen while the item is still in the tree: the one below, else the one above, else none. Of
    // three layers, deleting row 0 or row 2 selects the middle one.
    QTreeWidgetItem* next = row + 1 < parent->childCount() ? parent->child(row + 1)
                            : row > 0                      ? parent->child(row - 1)
                                                           : nullptr;
    const UINT code = Code(item);
    // The layer leaves the group it is listed under; a user layer gets its
    // plain name back.
    CDrawLayer layer;
    if (code >= kFirstUserLayer && m_document->SearchLayerData(code, layer) &&
        layer.RenameLayer(QStringLiteral("レイヤ%1").arg(code))) {
        m_document->ChangeLayerData(code, layer);
    }
    CDrawGroup group;
    if (m_document->SearchGroupData(Code(parent), group) && group.RemoveGroupLayer(code)) {
        m_document->ChangeGroupData(Code(parent), group);
    }
    // Deleting a QTreeWidgetItem also takes it out of its parent. The item is gone from here on,
    // which is why its code was copied earlier. The layer's record stays in the document.
    delete item;
    RefreshLayerItems(code);
    if (next) {
        m_tree->setCurrentItem(next);
    }
}
