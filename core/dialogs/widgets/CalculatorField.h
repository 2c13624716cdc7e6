#pragma once
// The calculator button of the value windows: the calculator opens on the
// number of the target field (0 when the field holds none, or without a
// target) and, after OK, its result replaces the field's text ("%.16g").
// Without a target the result is dropped; after Cancel the field stays.

class QLineEdit;

namespace CalculatorField {

void Run(QLineEdit* target);

}  // namespace CalculatorField
