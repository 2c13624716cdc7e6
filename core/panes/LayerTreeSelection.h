#pragma once
// The selection model of the layer-group tree. A Qt view changes its
// selection without asking anyone; this model asks a rule first, so a
// change the rule refuses never happens and one it sends elsewhere selects
// the other item instead. The view states the cause of a change around its
// mouse and key handling; changes the program makes pass unasked.

#include <QItemSelectionModel>

#include <functional>

enum class SelectionCause { program, mouse, keyboard };

class LayerTreeSelection : public QItemSelectionModel {
    Q_OBJECT
public:
    // Where a change from the current index to `wanted` goes: `wanted`
    // itself, another index, or an invalid index to refuse the change.
    using Rule = std::function<QModelIndex(const QModelIndex& current, const QModelIndex& wanted,
                                           SelectionCause cause)>;

    LayerTreeSelection(QAbstractItemModel* model, QObject* parent);

    void SetRule(Rule rule) { m_rule = std::move(rule); }
    SelectionCause Cause() const { return m_cause; }

    // Sets the cause for its lifetime and then puts the one before back.
    class CauseScope {
    public:
        CauseScope(LayerTreeSelection& selection, SelectionCause cause);
        ~CauseScope();
        CauseScope(const CauseScope&) = delete;
        CauseScope& operator=(const CauseScope&) = delete;

    private:
        LayerTreeSelection& m_selection;
        SelectionCause m_before;
    };

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    // The index the rule sends a change to; `wanted` itself without a rule or cause.
    QModelIndex Decide(const QModelIndex& wanted) const;

    Rule m_rule;
    SelectionCause m_cause = SelectionCause::program;
};
