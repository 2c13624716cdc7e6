#pragma once
// Paints the items of the layer-group tree as Qt does and edits their
// labels in a line edit: Enter ends the edit and keeps the text, Escape
// ends it and cancels. The pane hears of each edit's start and of the text
// it ends with; the delegate never writes the model itself.

#include <QStyledItemDelegate>

#include <functional>

class LayerTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using BeginEdit = std::function<void(const QModelIndex& index)>;
    // The text the edit ended with; a cancelled edit does not end here.
    using EndEdit = std::function<void(const QModelIndex& index, const QString& text)>;

    explicit LayerTreeDelegate(QObject* parent = nullptr);

    void SetEditHandlers(BeginEdit begin, EndEdit end);
    // The style option that painting the index uses, from the view's own.
    QStyleOptionViewItem ItemOption(QStyleOptionViewItem option, const QModelIndex& index) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    BeginEdit m_begin;
    EndEdit m_end;
};
