#pragma once
// The number fields of the dialog windows: a value shown in its edit, and
// the edit's entry taken back. A refused entry shows the prompt of its kind
// ("数値を入力してください。", "整数を入力してください。"), puts the focus on the
// field with its text selected and leaves the value as it was, so the
// window stays open on the field to mend.

#include "platform/WinTypes.h"

class QLineEdit;

namespace FieldExchange {

void ShowDecimal(QLineEdit* edit, double value);
void ShowUnsigned(QLineEdit* edit, UINT value);
bool TakeDecimal(QLineEdit* edit, double& value);
bool TakeUnsigned(QLineEdit* edit, UINT& value);

}  // namespace FieldExchange
