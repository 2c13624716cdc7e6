#pragma once
// The radio pair of the arc and ellipse windows: "ﾏｳｽ指定" disables the
// value field of the pair, the "fixed" button enables it. Opened with flag
// 1 the fixed button is checked, otherwise "ﾏｳｽ指定" with the field disabled.

class QLineEdit;
class QRadioButton;

namespace FixedOrMouse {

void Connect(QRadioButton* mouse, QRadioButton* fixed, QLineEdit* field, int flag);

}  // namespace FixedOrMouse
