/*
 * Seeds a modal calculator with the field's parsed number and writes the result back after IDOK; a
 * null target still opens the calculator.
 */
#include "core/dialogs/widgets/CalculatorField.h"

#include "core/dialogs/CCalculator.h"
#include "platform/Numbers.h"

#include <QLineEdit>

void CalculatorField::Run(QLineEdit* target)
{
    CCalculator calculator;
    calculator.SetFirstValue(target != nullptr ? Numbers::ParseDouble(target->text()) : 0.0);
    if (calculator.DoModal() != IDOK || target == nullptr) {
        return;
    }
    target->setText(Numbers::FormatDouble(calculator.GetResultValue(), "%.16g").trimmed());
}
