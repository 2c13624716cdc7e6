/*
 * Keeps the typed number as text and turns it into a double only when a key needs its value. Digit
 * keys edit that text; an operation key moves it into the first value and waits, and the equals
 * key reads the second value and computes. Each computed value goes back through SetValueCalcView,
 * which also catches results that are not finite. Three flags steer the next key: whether a digit
 * starts a new number, whether digits go behind the point, and whether equals was the last step.
 */
#include "core/dialogs/CCalculator.h"

#include "platform/Numbers.h"

#include <cmath>

namespace {

// Digits are not taken once the display is longer than this.
constexpr qsizetype kMaxDisplayLength = 16;

}  // namespace

CCalculator::CCalculator() : ModalDialog(IDD) {}

QString CCalculator::InvalidText()
{
    return QStringLiteral("無効な値です。");
}

int CCalculator::DigitKeyId(int digit)
{
    if (digit <= 0 || digit > 9) {
        return 5207;
    }
    // Keys lie in rows of three whose ids start 5 apart: digit 5 gives 5212 + 1 * 5 + 1 = 5218.
    return 5212 + (digit - 1) / 3 * 5 + (digit - 1) % 3;
}

void CCalculator::OnInitDialog()
{
    SetValueCalcView(m_firstValue);
    // The first digit typed replaces the opening value instead of extending it.
    m_newEntry = TRUE;
}

void CCalculator::SetValueCalcView(double value)
{
    if (!std::isfinite(value)) {
        m_display = InvalidText();
        return;
    }
    // The # flag forces a decimal point, so cutting zeros from 5.000000000000000 stops at "5." and
    // 100 keeps its own zeros. The digit and back keys count on that final point. Exponent form is
    // left alone, since its last zeros belong to the exponent, as in e+20.
    QString text = Numbers::FormatDouble(value, "%#.16g");
    if (!text.contains(u'e')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
    }
    m_display = text.trimmed();
}

double CCalculator::GetValueCalcView() const
{
    return Numbers::ParseDouble(m_display);
}

int CCalculator::DoCalculate(double& result) const
{
    switch (m_pending) {
    case Operation::add:
        result = m_firstValue + m_secondValue;
        return 1;
    case Operation::subtract:
        result = m_firstValue - m_secondValue;
        return 1;
    case Operation::multiply:
        result = m_firstValue * m_secondValue;
        return 1;
    case Operation::divide:
        // A zero divisor is not tested here: the infinity or NaN it yields becomes the invalid
        // text when it is displayed.
        result = m_firstValue / m_secondValue;
        return 1;
    case Operation::none:
        break;
    }
    return 0;
}

void CCalculator::OnBnClickedCalcBtnNumber(int digit)
{
    if (digit < 0 || digit > 9) {
        return;
    }
    QString text;
    if (m_newEntry) {
        text = QStringLiteral("0.");
        m_newEntry = FALSE;
    } else {
        text = m_display;
    }
    if (text.size() > kMaxDisplayLength) {
        return;
    }
    const QChar digitChar(u'0' + digit);
    // Behind the point a digit is appended: "5." and 2 give "5.2". Otherwise a zero display is
    // replaced, so "0." and 7 give "7.", and then 2 goes in before the point to give "72.".
    if (m_decimal) {
        m_display = text + digitChar;
    } else if (Numbers::ParseDouble(text) == 0.0) {
        SetValueCalcView(digit);
    } else {
        // Before the trailing decimal point.
        text.insert(text.size() - 1, digitChar);
        m_display = text;
    }
}

void CCalculator::OnBnClickedCalcBtnSign()
{
    if (m_display.startsWith(u'-')) {
        m_display.remove(0, 1);
    } else {
        m_display.prepend(u'-');
    }
}

void CCalculator::OnBnClickedCalcBtnDot()
{
    // Only the flag changes, as the display already ends in a point; the next digit shows the
    // effect.
    m_decimal = TRUE;
}

void CCalculator::OnOperation(Operation operation)
{
    // With nothing pending, or right after equals, the shown number becomes the first value and
    // nothing is computed yet.
    if (m_pending == Operation::none || m_equals) {
        m_pending = operation;
        m_firstValue = GetValueCalcView();
        m_equals = FALSE;
    } else {
        // The new operation replaces the pending one and applies at once.
        m_pending = operation;
        // The result is both shown and kept as the first value, so operations can be chained
        // without equals.
        m_secondValue = GetValueCalcView();
        DoCalculate(m_resultValue);
        m_firstValue = m_resultValue;
        SetValueCalcView(m_resultValue);
    }
    m_newEntry = TRUE;
    m_decimal = FALSE;
}

void CCalculator::OnBnClickedCalcBtnEqual()
{
    // For 2 + 3 = the display shows 5; a second equals takes 5 as the first value, keeps 3 and
    // shows 8.
    if (m_equals) {
        // Repeats the last operation with the same second value.
        m_firstValue = m_resultValue;
    } else {
        m_secondValue = GetValueCalcView();
    }
    m_newEntry = TRUE;
    m_equals = TRUE;
    m_decimal = FALSE;
    // With no operation pending the display stays as typed.
    if (DoCalculate(m_resultValue)) {
        SetValueCalcView(m_resultValue);
    }
}

void CCalculator::OnBnClickedCalcBtnInverse()
{
    SetValueCalcView(1.0 / GetValueCalcView());
    m_newEntry = TRUE;
}

void CCalculator::OnBnClickedCalcBtnPercent()
{
    // The percentage is taken of the first value: 200 + 10 % shows 20, and equals then reads that
    // 20 and gives 220.
    m_secondValue = GetValueCalcView() / 100.0 * m_firstValue;
    SetValueCalcView(m_secondValue);
    m_newEntry = TRUE;
}

void CCalculator::OnBnClickedCalcBtnRoot()
{
    bool isNumber = false;
    const double value = Numbers::ParseDouble(m_display, &isNumber);
    // The negated comparison also turns away NaN, which a plain test for below zero would let
    // through.
    if (!isNumber || !(value >= 0.0)) {
        m_display = InvalidText();
        return;
    }
    SetValueCalcView(std::sqrt(value));
    m_newEntry = TRUE;
}

void CCalculator::OnBnClickedCalcBtnBack()
{
    QString text = m_display;
    // A final point is kept and the digit before it goes: "12." becomes "1.", while "1.5" loses
    // its last character. When "5." shrinks to a bare point it reads as 0, and the display is
    // reset to "0.".
    if (text.size() >= 2 && text.endsWith(u'.')) {
        text.remove(text.size() - 2, 1);
    } else if (!text.isEmpty()) {
        text.chop(1);
    }
    if (Numbers::ParseDouble(text) == 0.0) {
        SetValueCalcView(0.0);
    } else {
        m_display = text;
    }
}

void CCalculator::OnBnClickedCalcBtnErase()
{
    // Only the shown number is reset; the first value and the pending operation survive, so the
    // second number can be typed again.
    SetValueCalcView(0.0);
}

void CCalculator::OnBnClickedCalcBtnClear()
{
    SetValueCalcView(0.0);
    m_firstValue = 0.0;
    m_secondValue = 0.0;
    m_resultValue = 0.0;
    m_newEntry = FALSE;
    m_decimal = FALSE;
    m_equals = FALSE;
    m_pending = Operation::none;
}

int CCalculator::OnBnClickedOk()
{
    bool isNumber = false;
    const double value = Numbers::ParseDouble(m_display, &isNumber);
    if (!isNumber || !std::isfinite(value)) {
        return IDCANCEL;
    }
    m_resultValue = value;
    return IDOK;
}
