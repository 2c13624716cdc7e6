#pragma once
// Integer helpers with the 32-bit semantics of the original program, and
// locale-independent number text.

#include "platform/WinTypes.h"

#include <QString>

#include <cmath>
#include <limits>

namespace Numbers {

// a * b / c rounded half away from zero, computed in 64 bits; -1 when c is 0
// or the result does not fit in 32 bits. MulDiv(100, 100000, 3780) == 2646.
LONG MulDiv(LONG a, LONG b, LONG c);

// The one conversion of a double to a 32-bit integer: rounds toward zero,
// saturates at the LONG limits, and maps NaN to 0. Inline, as painting
// converts every device point through it.
inline LONG SaturateToLong(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<LONG>::max())) {
        return std::numeric_limits<LONG>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<LONG>::min())) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(value);
}
// RoundHalfUp's short way, in two steps for callers that round several
// values together: within these bounds floor(shifted) lies strictly inside
// the LONG range, so a truncation corrected below zero gives it.
inline bool RoundsShortWay(double shifted)
{
    return shifted >= -2147483647.0 && shifted < 2147483647.0;
}
// floor(shifted) for a shifted value (value + 0.5) that RoundsShortWay.
inline LONG RoundShortWay(double shifted)
{
    const LONG truncated = static_cast<LONG>(shifted);
    return static_cast<double>(truncated) > shifted ? truncated - 1 : truncated;
}
// floor(value + 0.5), saturated like SaturateToLong. Painting rounds every
// device point through it, so it takes the short way without the floor call
// and the saturation tests (a circle rounds 96 coordinates a paint, at
// about 7 ns each the general way); NaN and values near or past the limits
// take the general way.
inline LONG RoundHalfUp(double value)
{
    const double shifted = value + 0.5;
    if (RoundsShortWay(shifted)) {
        return RoundShortWay(shifted);
    }
    return SaturateToLong(std::floor(shifted));
}

// C-locale formatting and parsing ('.' as decimal point whatever the locale).
QString FormatDouble(double value, const char* printfFormat);   // e.g. "%.6f"
// Parses a leading number the way strtod/atof does; *ok false when no digits.
double ParseDouble(const QString& text, bool* ok = nullptr);
LONG ParseLong(const QString& text, bool* ok = nullptr);

}  // namespace Numbers

using Numbers::MulDiv;
