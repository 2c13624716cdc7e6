#pragma once
// The window of CSizeMagDlg (dialog 2207 "倍率指定"): the direct
// magnification, or the change from the current scale to one of eight
// scales. Only the controls of the chosen mode are enabled.

#include <QDialog>

#include <array>

class CSizeMagDlg;
class QLineEdit;
class QRadioButton;

class SizeMagWindow : public QDialog {
    Q_OBJECT
public:
    SizeMagWindow(CSizeMagDlg& dialog, QWidget* parent = nullptr);

private:
    void ApplyMode(int mode);
    void OnScale(int index);
    // The free denominator as typed; 0 when the field holds no number.
    double TypedDenominator() const;
    void OnOk();

    CSizeMagDlg& m_dialog;
    QRadioButton* m_directRadio = nullptr;
    QRadioButton* m_scaleRadio = nullptr;
    QLineEdit* m_magnif = nullptr;
    QLineEdit* m_denominator = nullptr;
    std::array<QRadioButton*, 8> m_scales{};
};
