#pragma once
// What an item of the layer-group tree carries besides its text: whether it
// stands for a group or a layer, that group's or layer's code and the index
// of its lock image. Handlers act on the code, so two records of one name
// never stand in for each other.

#include "platform/WinTypes.h"

#include <QModelIndex>
#include <QString>

class QTreeWidgetItem;

enum class TreeItemKind { none, group, layer };

namespace LayerTreeItems {

// A new item, not yet in a tree: shown state as its check box, lock state as
// its image; groups are bold. The caller owns it until it is inserted.
QTreeWidgetItem* MakeItem(TreeItemKind kind, UINT code, const QString& text, BOOL show, BOOL lock);

TreeItemKind Kind(const QTreeWidgetItem* item);
TreeItemKind Kind(const QModelIndex& index);
UINT Code(const QTreeWidgetItem* item);
bool IsGroup(const QTreeWidgetItem* item);
bool IsLayer(const QTreeWidgetItem* item);

// The check box and the lock image (LayerTreeImages::kLocked or kUnlocked).
bool IsChecked(const QTreeWidgetItem* item);
void SetChecked(QTreeWidgetItem* item, BOOL checked);
int Image(const QTreeWidgetItem* item);
void SetImage(QTreeWidgetItem* item, BOOL locked);

}  // namespace LayerTreeItems
