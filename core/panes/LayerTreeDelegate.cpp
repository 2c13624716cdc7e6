/*
 * Adds two optional callbacks to Qt's label edit: one runs as the editor is made, the other
 * receives the text when the edit is committed. setModelData skips the base class, so the label
 * keeps its old text unless the receiver changes it.
 */
#include "core/panes/LayerTreeDelegate.h"

#include <QLineEdit>

LayerTreeDelegate::LayerTreeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void LayerTreeDelegate::SetEditHandlers(BeginEdit begin, EndEdit end)
{
    m_begin = std::move(begin);
    m_end = std::move(end);
}

QStyleOptionViewItem LayerTreeDelegate::ItemOption(QStyleOptionViewItem option, const QModelIndex& index) const
{
    initStyleOption(&option, index);
    return option;
}

QWidget* LayerTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // Runs before the editor is filled, so a text the handler sets on the item is what the user
    // starts from.
    if (m_begin) {
        m_begin(index);
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void LayerTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    (void)model;
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && m_end) {
        m_end(index, line->text());
    }
}
