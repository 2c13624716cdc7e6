#pragma once
// The window of CHatchingDlg (dialog 2051 "ハッチング数値指定"): pitch,
// angle, number of lines (an integer field) and the spacing of the lines
// of one family.

#include <QDialog>

class CHatchingDlg;
class QLineEdit;

class HatchingWindow : public QDialog {
    Q_OBJECT
public:
    HatchingWindow(CHatchingDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CHatchingDlg& m_dialog;
    QLineEdit* m_pitch = nullptr;
    QLineEdit* m_angle = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_space = nullptr;
};
