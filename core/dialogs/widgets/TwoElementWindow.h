#pragma once
// The window of CTwoElement (dialog 2201): two values with titles and
// units and the calculator button, which works on the value field that
// last had the focus (none until one had it).

#include <QDialog>

class CTwoElement;
class QLineEdit;

class TwoElementWindow : public QDialog {
    Q_OBJECT
public:
    TwoElementWindow(CTwoElement& dialog, QWidget* parent = nullptr);

    QLineEdit* CalculatorTarget() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOk();

    CTwoElement& m_dialog;
    QLineEdit* m_value1 = nullptr;
    QLineEdit* m_value2 = nullptr;
    QLineEdit* m_target = nullptr;
};
