#pragma once
// The window of CJCharDlg (dialog 2003 "文字入力"): the text's string in a
// multi-line edit, "OK" (which does nothing while the edit is empty),
// "キャンセル" and "文字情報設定", which runs the text-attribute dialog.

#include <QDialog>

class CJCharDlg;
class QPlainTextEdit;

class JCharWindow : public QDialog {
    Q_OBJECT
public:
    JCharWindow(CJCharDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CJCharDlg& m_dialog;
    QPlainTextEdit* m_edit = nullptr;
};
