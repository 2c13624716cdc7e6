/*
 * Builds one check box for each tool bar and dock pane of the frame, wired straight to that
 * widget's visibility, so a change takes effect at once and there is nothing to apply or cancel.
 * The reset button runs the caller's function and leaves the dialog open.
 */
#include "app/BarCustomizeDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

BarCustomizeDialog::BarCustomizeDialog(QMainWindow& frame, std::function<void()> resetAll, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("カスタマイズ"));
    auto* layout = new QVBoxLayout(this);
    QList<QWidget*> bars;
    // Only direct children of the frame count: a tool bar placed inside a pane gets no box.
    for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        bars.append(bar);
    }
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        bars.append(dock);
    }
    for (QWidget* bar : bars) {
        auto* shown = new QCheckBox(bar->windowTitle(), this);
        shown->setChecked(bar->isVisible());
        connect(shown, &QCheckBox::toggled, bar, &QWidget::setVisible);
        layout->addWidget(shown);
    }
    auto* reset = new QPushButton(QStringLiteral("すべてリセット(&R)"), this);
    connect(reset, &QPushButton::clicked, this, [resetAll = std::move(resetAll)] {
        if (resetAll) {
            resetAll();
        }
    });
    layout->addWidget(reset);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // A Close button has the reject role, so its click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
