/*
 * Offers the ways of giving a hatch area as a two-column grid of buttons and turns the dialog
 * object's answer into the result of the window. Each press calls the matching handler of the
 * dialog, and its return value goes to Close, which accepts, rejects or leaves the window open.
 * Enter takes the same path through keyPressEvent.
 */
#include "core/dialogs/widgets/HatchAreaWindow.h"

#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

HatchAreaWindow::HatchAreaWindow(CHatchAreaDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("ハッチング範囲指定"));
    auto* grid = new QGridLayout(this);
    int index = 0;
    // Buttons fill the grid row by row in the order of the calls: index 5 lands in row 5 / 2 = 2,
    // column 5 % 2 = 1. The counter is captured by reference and is used only while the
    // constructor runs.
    const auto add = [this, grid, &index](const QString& text, int id, bool enabled, std::function<int()> press) {
        QPushButton* button = DialogControls::Button(this, text, id);
        button->setEnabled(enabled);
        connect(button, &QPushButton::clicked, this, [this, press] { Close(press()); });
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    };
    CHatchAreaDlg* areaDialog = &dialog;
    add(QStringLiteral("要素指示"), 5179, false, [areaDialog] { return areaDialog->OnBnClickedBtnHatchElem(); });
    add(QStringLiteral("多角範囲"), 5180, true, [areaDialog] { return areaDialog->OnBnClickedBtnHatchPoly(); });
    add(QStringLiteral("矩形範囲"), 5181, true, [areaDialog] { return areaDialog->OnBnClickedBtnHatchRect(); });
    add(QStringLiteral("閉区間"), 5182, false, [areaDialog] { return areaDialog->OnBnClickedBtnHatchClos(); });
    add(QStringLiteral("円範囲"), 5183, true, [areaDialog] { return areaDialog->OnBnClickedBtnHatchCirc(); });
    add(QStringLiteral("円弧範囲"), 5184, true, [areaDialog] { return areaDialog->OnBnClickedBtnHatchArc(); });
    // The state is read once, here, so a later change of it does not enable or disable the button.
    add(QStringLiteral("範囲確定"), 5185, dialog.AreaSelState() == 0,
        [areaDialog] { return areaDialog->OnBnClickedBtnHatchDecd(); });
    add(QStringLiteral("設定"), 5186, false, [areaDialog] { return areaDialog->OnBnClickedBtnHatchStup(); });
    QPushButton* cancel = DialogControls::Button(this, QStringLiteral("キャンセル"), 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // After eight buttons index is 8, so cancel stands alone in row 4, in the right column.
    grid->addWidget(cancel, index / 2, 1);
}

void HatchAreaWindow::Close(int answer)
{
    // An answer other than IDOK or IDCANCEL keeps the window open.
    if (answer == IDOK) {
        accept();
    } else if (answer == IDCANCEL) {
        reject();
    }
}

void HatchAreaWindow::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys are caught before QDialog sees them, as it would otherwise click a default
    // button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The default-button command does nothing here.
        Close(m_dialog.OnBnClickedOk());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
