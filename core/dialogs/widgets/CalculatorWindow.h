#pragma once
// The window of the calculator (dialog 2053 "電卓"): the display on white
// across the top, the keys below, OK and Cancel. Keys of the keyboard press
// the calculator's keys; Enter is "=" and Escape is "C", so neither closes
// it. OK on a display that shows no number closes like Cancel.

#include <QDialog>

#include <functional>

class CCalculator;
class QGridLayout;
class QLabel;

class CalculatorWindow : public QDialog {
    Q_OBJECT
public:
    CalculatorWindow(CCalculator& calculator, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddKey(QGridLayout* grid, int row, int column, const QString& text, int id,
                const std::function<void(CCalculator&)>& press);
    void ShowDisplay();
    void OnOk();

    CCalculator& m_calculator;
    QLabel* m_display = nullptr;
};
