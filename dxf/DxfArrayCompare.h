#pragma once
// Comparisons of the arrays held by the hatch boundary records: counts must
// match, points compare by point equality and values within 0.0001; an
// optional array must be absent on both sides or present on both.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArray.h"

#include <optional>

namespace DxfArrayCompare {

inline bool SameArrays(const CArray<CDPoint>& a, const CArray<CDPoint>& b)
{
    if (a.GetSize() != b.GetSize()) {
        return false;
    }
    for (qsizetype i = 0; i < a.GetSize(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

inline bool SameArrays(const CArray<double>& a, const CArray<double>& b)
{
    if (a.GetSize() != b.GetSize()) {
        return false;
    }
    for (qsizetype i = 0; i < a.GetSize(); ++i) {
        if (!Geo::IsEqual(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

template <class T>
bool SameOptionalArrays(const std::optional<CArray<T>>& a, const std::optional<CArray<T>>& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a.has_value() || SameArrays(*a, *b);
}

}  // namespace DxfArrayCompare
