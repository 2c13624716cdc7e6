#pragma once
// The window of CExtPartsRegDlg (dialog 2074 "部品登録"): the part's name,
// the two text-turning radios and the preview of the part. OK hands the
// name to the dialog, which saves the part; the window closes only when it did.

#include <QDialog>

class CExtPartsRegDlg;
class DcPreviewFrame;
class QLineEdit;

class ExtPartsRegWindow : public QDialog {
    Q_OBJECT
public:
    ExtPartsRegWindow(CExtPartsRegDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CExtPartsRegDlg& m_dialog;
    QLineEdit* m_name = nullptr;
    DcPreviewFrame* m_preview = nullptr;
};
