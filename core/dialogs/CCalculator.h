#pragma once
// The pocket calculator (dialog 2053 "電卓") that the value dialogs open
// from their calculator button: its register and keys, without a window.
// The display text is the register of the number being typed; a key that
// needs the shown number reads the text back (a text that is no number
// reads as 0). A result that is not a finite number (a division by zero,
// 1/x of 0, the root of a negative) shows "無効な値です。", and OK on that
// display closes like Cancel, so no field is ever given NaN or infinity.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CCalculator : public ModalDialog {
public:
    static constexpr UINT IDD = 2053;

    CCalculator();

    // --- What the caller gives and takes ---
    // The value shown when the calculator opens (0 by default).
    void SetFirstValue(double value) { m_firstValue = value; }
    // The value on the display when OK was pressed.
    double GetResultValue() const { return m_resultValue; }

    // --- The run ---
    void OnInitDialog();
    const QString& DisplayText() const { return m_display; }
    // The display's text when a result is no finite number.
    static QString InvalidText();
    // The control of a digit key: "0" 5207, "1" to "3" 5212 to 5214, "4" to
    // "6" 5217 to 5219, "7" to "9" 5222 to 5224.
    static int DigitKeyId(int digit);

    // --- Keys ---
    void OnBnClickedCalcBtnNumber(int digit);
    void OnBnClickedCalcBtnSign();
    void OnBnClickedCalcBtnDot();
    void OnBnClickedCalcBtnPlus() { OnOperation(Operation::add); }
    void OnBnClickedCalcBtnMinus() { OnOperation(Operation::subtract); }
    void OnBnClickedCalcBtnAsterisk() { OnOperation(Operation::multiply); }
    void OnBnClickedCalcBtnSlash() { OnOperation(Operation::divide); }
    void OnBnClickedCalcBtnEqual();
    void OnBnClickedCalcBtnInverse();
    void OnBnClickedCalcBtnPercent();
    void OnBnClickedCalcBtnRoot();
    void OnBnClickedCalcBtnBack();
    void OnBnClickedCalcBtnErase();
    void OnBnClickedCalcBtnClear();
    // Takes the display as the result: IDOK, or IDCANCEL (result unchanged)
    // when the display shows no number.
    int OnBnClickedOk();

protected:
    enum class Operation { none, add, subtract, multiply, divide };

    // "%#.16g" without trailing zeros (unless in exponent form): 5 shows "5.".
    void SetValueCalcView(double value);
    double GetValueCalcView() const;
    // The pending operation on the first and second value; 0 with none.
    int DoCalculate(double& result) const;

private:
    void OnOperation(Operation operation);

    QString m_display;
    double m_firstValue = 0.0;
    double m_secondValue = 0.0;
    double m_resultValue = 0.0;
    BOOL m_newEntry = FALSE;
    BOOL m_decimal = FALSE;
    BOOL m_equals = FALSE;
    Operation m_pending = Operation::none;
};
