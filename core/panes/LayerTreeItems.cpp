/*
 * Builds tree items and reads or changes their state, all of it kept in column 0: kind, code and
 * image index under private data roles, the shown state as the item's check state. The getters
 * accept a null item and answer with a neutral value, while the setters need a real one.
 */
#include "core/panes/LayerTreeItems.h"

#include "core/panes/LayerTreeImages.h"

#include <QTreeWidgetItem>

namespace LayerTreeItems {

namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kCodeRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;

}  // namespace

QTreeWidgetItem* MakeItem(TreeItemKind kind, UINT code, const QString& text, BOOL show, BOOL lock)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kKindRole, static_cast<int>(kind));
    item->setData(0, kCodeRole, code);
    // The view never toggles the check box itself: the pane sets it after it
    // stored the new state, so the box always shows what the record holds.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    // An item shows a check box only once it has a check state, so this call is needed for an
    // unchecked item as well.
    SetChecked(item, show);
    SetImage(item, lock);
    if (kind == TreeItemKind::group) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    return item;
}

TreeItemKind Kind(const QTreeWidgetItem* item)
{
    // An item without this role gives an invalid variant, which converts to 0, the value of
    // TreeItemKind::none.
    return item ? static_cast<TreeItemKind>(item->data(0, kKindRole).toInt()) : TreeItemKind::none;
}

TreeItemKind Kind(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeItemKind>(index.data(kKindRole).toInt()) : TreeItemKind::none;
}

UINT Code(const QTreeWidgetItem* item)
{
    // A null item gives 0, just like an item made with code 0; Kind tells them apart.
    return item ? item->data(0, kCodeRole).toUInt() : 0;
}

bool IsGroup(const QTreeWidgetItem* item) { return Kind(item) == TreeItemKind::group; }
bool IsLayer(const QTreeWidgetItem* item) { return Kind(item) == TreeItemKind::layer; }

bool IsChecked(const QTreeWidgetItem* item)
{
    return item && item->checkState(0) == Qt::Checked;
}

void SetChecked(QTreeWidgetItem* item, BOOL checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int Image(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : LayerTreeImages::kUnlocked;
}

void SetImage(QTreeWidgetItem* item, BOOL locked)
{
    const int image = locked ? LayerTreeImages::kLocked : LayerTreeImages::kUnlocked;
    // An icon cannot be asked which image it was made from, so the index is stored beside it. Both
    // must change together, or Image would report another state than the one shown.
    item->setData(0, kImageRole, image);
    item->setIcon(0, LayerTreeImages::Icon(image));
}

}  // namespace LayerTreeItems
