#include "core/panes/LayerTreeSelection.h"

LayerTreeSelection::LayerTreeSelection(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

LayerTreeSelection::CauseScope::CauseScope(LayerTreeSelection& selection, SelectionCause cause)
    : m_selection(selection), m_before(selection.m_cause)
{
    m_selection.m_cause = cause;
}

LayerTreeSelection::CauseScope::~CauseScope()
{
    m_selection.m_cause = m_before;
}

QModelIndex LayerTreeSelection::Decide(const QModelIndex& wanted) const
{
    if (m_cause == SelectionCause::program || !m_rule || !wanted.isValid()) {
        return wanted;
    }
    return m_rule(currentIndex(), wanted, m_cause);
}

void LayerTreeSelection::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex target = Decide(index);
    if (target == index) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    if (!target.isValid()) {
        return;
    }
    // The rule chose another item: selecting it is the program's own change,
    // which the rule does not judge again.
    CauseScope program(*this, SelectionCause::program);
    QItemSelectionModel::setCurrentIndex(target, command);
}

void LayerTreeSelection::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    select(QItemSelection(index, index), command);
}

void LayerTreeSelection::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    // A view selects what it made current once more; when the rule refused
    // that item or sent the change elsewhere, this second step is refused
    // too, so the item chosen in its place stays selected.
    if (command.testFlag(QItemSelectionModel::Select)) {
        const QModelIndexList indexes = selection.indexes();
        for (const QModelIndex& index : indexes) {
            if (Decide(index) != index) {
                return;
            }
        }
    }
    QItemSelectionModel::select(selection, command);
}
