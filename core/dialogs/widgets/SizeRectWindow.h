#pragma once
// The window of CSizeRectDL (dialog 2009 "寸法指定矩形"): width and height,
// the base-position figure with its nine radios and the calculator button.
// The calculator works on the width or height field that last had the
// focus; while a base-position radio has the focus it has no target and
// its button is disabled.

#include <QDialog>

class BasePositionFrame;
class CSizeRectDL;
class QLineEdit;
class QPushButton;

class SizeRectWindow : public QDialog {
    Q_OBJECT
public:
    SizeRectWindow(CSizeRectDL& dialog, QWidget* parent = nullptr);
    // Stops following the focus before the children go.
    ~SizeRectWindow() override;

    BasePositionFrame* Figure() const { return m_figure; }

private:
    void OnFocusChanged(QWidget* now);
    void OnOk();

    CSizeRectDL& m_dialog;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QPushButton* m_calculator = nullptr;
    BasePositionFrame* m_figure = nullptr;
    QLineEdit* m_target = nullptr;
    QMetaObject::Connection m_focusFollower;
};
