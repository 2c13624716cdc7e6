/*
 * Sets up Qt's file dialog for opening or saving and passes on a path only after Qt has accepted
 * it.
 */
#include "core/dialogs/widgets/PartsFileWindow.h"

#include "core/dialogs/PartsFileDialog.h"

PartsFileWindow::PartsFileWindow(PartsFileDialog& dialog, QWidget* parent) : QFileDialog(parent), m_dialog(dialog)
{
    const bool saving = dialog.GetMode() == PartsFileDialog::Mode::save;
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setNameFilter(PartsFileDialog::Filter());
    setDefaultSuffix(dialog.DefaultSuffix());
    // Saving over a file asks first: Qt's own question, on by default.
    if (!dialog.FileName().isEmpty()) {
        selectFile(dialog.FileName());
    }
}

void PartsFileWindow::accept()
{
    // The base class may return without closing, for instance when overwriting is declined, so the
    // result is tested before the path is stored.
    QFileDialog::accept();
    if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) {
        m_dialog.SetPath(selectedFiles().constFirst());
    }
}
