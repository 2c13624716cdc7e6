#pragma once
// The file dialog of the parts tools: opening a parts file for the parts
// insert, saving one for the registration. Both offer only "*.kpx"; the
// save dialog adds the suffix "kpx" to a name typed without one and starts
// with the part's name. On OK the chosen path is in Path().

#include "core/dialogs/ModalDialog.h"

#include <QString>

class PartsFileDialog : public ModalDialog {
public:
    // The number of the system's own file dialog template, outside the
    // program's dialog resources.
    static constexpr UINT IDD = 1536;
    enum class Mode { open, save };

    explicit PartsFileDialog(Mode mode, const QString& fileName = QString());

    Mode GetMode() const { return m_mode; }
    // "Pondera 外部部品 (*.kpx)"
    static QString Filter();
    // "kpx" when saving, none when opening.
    QString DefaultSuffix() const;
    const QString& FileName() const { return m_fileName; }

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

private:
    Mode m_mode;
    QString m_fileName;
    QString m_path;
};
