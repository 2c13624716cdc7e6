#pragma once
// Integer helpers with the 32-bit semantics of the original program, and
// locale-independent number text.

#include "platform/WinTypes.h"

#include <QString>

namespace Numbers {

// a * b / c rounded half away from zero, computed in 64 bits; -1 when c is 0
// or the result does not fit in 32 bits. MulDiv(100, 100000, 3780) == 2646.
LONG MulDiv(LONG a, LONG b, LONG c);

// The one conversion of a double to a 32-bit integer: rounds toward zero,
// saturates at the LONG limits, and maps NaN to 0.
LONG SaturateToLong(double value);
// floor(value + 0.5), saturated like SaturateToLong.
LONG RoundHalfUp(double value);

// C-locale formatting and parsing ('.' as decimal point whatever the locale).
QString FormatDouble(double value, const char* printfFormat);   // e.g. "%.6f"
// Parses a leading number the way strtod/atof does; *ok false when no digits.
double ParseDouble(const QString& text, bool* ok = nullptr);
LONG ParseLong(const QString& text, bool* ok = nullptr);

}  // namespace Numbers

using Numbers::MulDiv;
