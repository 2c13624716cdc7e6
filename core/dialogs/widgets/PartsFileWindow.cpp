#include "core/dialogs/widgets/PartsFileWindow.h"

#include "core/dialogs/PartsFileDialog.h"

PartsFileWindow::PartsFileWindow(PartsFileDialog& dialog, QWidget* parent) : QFileDialog(parent), m_dialog(dialog)
{
    const bool saving = dialog.GetMode() == PartsFileDialog::Mode::save;
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setNameFilter(PartsFileDialog::Filter());
    setDefaultSuffix(dialog.DefaultSuffix());
    // The overwrite question is Qt's own (on by default).
    setOption(QFileDialog::ReadOnly, false);
    if (!dialog.FileName().isEmpty()) {
        selectFile(dialog.FileName());
    }
}

void PartsFileWindow::accept()
{
    QFileDialog::accept();
    if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) {
        m_dialog.SetPath(selectedFiles().constFirst());
    }
}
