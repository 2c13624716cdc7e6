#pragma once
// The window of PartsFileDialog: Qt's own file dialog, opening or saving
// under the parts filter; on OK the chosen path goes to the dialog.

#include <QFileDialog>

class PartsFileDialog;

class PartsFileWindow : public QFileDialog {
    Q_OBJECT
public:
    PartsFileWindow(PartsFileDialog& dialog, QWidget* parent = nullptr);
    void accept() override;

private:
    PartsFileDialog& m_dialog;
};
