/*
 * Shows the MDI area's visible windows in a list and acts on the selected ones. Fill stores each
 * window's pointer in its list item, and ActivateChosen and CloseChosen read it back from the
 * selection. Activating ends the dialog, while closing refills the list and keeps it open.
 */
#include "app/WindowManagerDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

WindowManagerDialog::WindowManagerDialog(QMdiArea* area, QWidget* parent)
    : QDialog(parent), m_area(area), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("ウィンドウ"));
    // Several windows can be selected for closing; ActivateChosen accepts exactly one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* activate = new QPushButton(QStringLiteral("アクティブ化(&A)"), this);
    auto* closeWindows = new QPushButton(QStringLiteral("ウィンドウを閉じる(&C)"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    auto* side = new QVBoxLayout;
    side->addWidget(activate);
    side->addWidget(closeWindows);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    connect(activate, &QPushButton::clicked, this, &WindowManagerDialog::ActivateChosen);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WindowManagerDialog::ActivateChosen);
    connect(closeWindows, &QPushButton::clicked, this, &WindowManagerDialog::CloseChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Fill();
}

void WindowManagerDialog::Fill()
{
    m_list->clear();
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (!window->isVisible()) {
            continue;
        }
        auto* item = new QListWidgetItem(window->windowTitle(), m_list);
        // Stored as QObject* because the readers ask for that exact type and then narrow it with
        // qobject_cast.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(window)));
        // Selection works only on an item already in a list, which the constructor's m_list
        // argument ensures.
        item->setSelected(window == m_area->currentSubWindow());
    }
}

void WindowManagerDialog::ActivateChosen()
{
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    // With none or several selected there is no single target, so nothing happens and the dialog
    // stays open.
    if (chosen.size() != 1) {
        return;
    }
    if (auto* window = qobject_cast<QMdiSubWindow*>(chosen.front()->data(Qt::UserRole).value<QObject*>())) {
        m_area->setActiveSubWindow(window);
        accept();
    }
}

void WindowManagerDialog::CloseChosen()
{
    for (QListWidgetItem* item : m_list->selectedItems()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(item->data(Qt::UserRole).value<QObject*>())) {
            window->close();
        }
    }
    // A window may refuse to close, so the list is rebuilt from the area instead of dropping the
    // chosen items.
    Fill();
}
