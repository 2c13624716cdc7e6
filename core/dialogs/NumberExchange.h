#pragma once
// The number fields of the dialogs: the text a decimal or an unsigned
// integer shows in its edit, and the reading of a typed entry back. The
// decimal point is always '.', whatever the user's locale; an entry is a
// number only when the whole text, but for white space around it, is one,
// and a decimal only when it is finite ("nan", "inf" and "1e999" are
// refused), so no dialog hands a tool NaN or infinity. A refused entry is
// reported with the prompt of its kind.

#include "platform/WinTypes.h"

#include <QString>

namespace NumberExchange {

// 15 significant digits, no trailing zeros ("%.15g": 12.5, 100, 1e-05).
QString FormatDecimal(double value);
QString FormatUnsigned(UINT value);

// False, and the value untouched, for an entry that is not a number.
bool ParseDecimal(const QString& text, double& value);
// Digits only (no sign), at most the UINT range.
bool ParseUnsigned(const QString& text, UINT& value);

// The prompts of a refused entry: "数値を入力してください。" and
// "整数を入力してください。".
QString DecimalPrompt();
QString UnsignedPrompt();

}  // namespace NumberExchange
