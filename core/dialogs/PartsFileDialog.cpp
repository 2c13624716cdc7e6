/*
 * Supplies the parts file dialog with its mode, suggested file name, filter and mode-dependent
 * default suffix.
 */
#include "core/dialogs/PartsFileDialog.h"

PartsFileDialog::PartsFileDialog(Mode mode, const QString& fileName)
    : ModalDialog(IDD), m_mode(mode), m_fileName(fileName)
{
}

QString PartsFileDialog::Filter()
{
    return QStringLiteral("Pondera 外部部品 (*.kpx)");
}

QString PartsFileDialog::DefaultSuffix() const
{
    return m_mode == Mode::save ? QStringLiteral("kpx") : QString();
}
