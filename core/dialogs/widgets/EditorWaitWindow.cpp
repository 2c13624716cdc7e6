/*
 * Waits for an external process behind a small window with a cancel button. The process's finished
 * signal accepts the window, while the button rejects it, so the result of exec() tells the two
 * apart. Cancelling does not stop the process here.
 */
#include "core/dialogs/widgets/EditorWaitWindow.h"

#include "core/dialogs/EditorWaitDialog.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EditorWaitWindow::EditorWaitWindow(EditorWaitDialog& dialog, QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("イメージ挿入"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(IDCANCEL));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DialogControls::Label(this, dialog.Text()));
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    connect(&dialog.Process(), &QProcess::finished, this, &QDialog::accept);
    // An editor that ended before the window ran closes it at once.
    if (dialog.HasEnded()) {
        // Accepting directly in the constructor would come before exec() and be lost; the zero
        // timer fires once the event loop runs.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
}
