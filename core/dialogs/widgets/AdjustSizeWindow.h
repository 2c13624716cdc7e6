#pragma once
// The window of CAdjustSizeDlg (dialog 2082 "イメージサイズ調整"): the two
// measured lengths beside the real lengths to type. The calculator button
// works on the real-size field that last had the focus; it is enabled
// while that field or the button itself has the focus, disabled otherwise.

#include <QDialog>

class CAdjustSizeDlg;
class QLineEdit;
class QPushButton;

class AdjustSizeWindow : public QDialog {
    Q_OBJECT
public:
    AdjustSizeWindow(CAdjustSizeDlg& dialog, QWidget* parent = nullptr);
    // Stops following the focus before the children go.
    ~AdjustSizeWindow() override;

private:
    void OnFocusChanged(QWidget* now);
    void OnCalculator();
    void OnOk();

    CAdjustSizeDlg& m_dialog;
    QLineEdit* m_realX = nullptr;
    QLineEdit* m_realY = nullptr;
    QPushButton* m_calculator = nullptr;
    QLineEdit* m_target = nullptr;
    QMetaObject::Connection m_focusFollower;
};
