#pragma once
// The one tolerance of the figure library and the angle convention.
//
// A value counts as zero when it is exactly 0 or lies strictly between
// -0.0001 and 0.0001; two values are equal when their difference counts as
// zero, so a difference of exactly 0.0001 is not equal. Element angles are
// degrees, counter-clockwise from +X, normalised to [0, 360).

#include <cmath>

namespace Geo {

constexpr double kTolerance = 0.0001;

inline bool IsZero(double value) { return value > -kTolerance && value < kTolerance; }
inline bool IsEqual(double a, double b) { return IsZero(a - b); }
inline double Pi() { return std::acos(-1.0); }
inline double DegToRad(double degrees) { return degrees * Pi() / 180.0; }
inline double RadToDeg(double radians) { return radians * 180.0 / Pi(); }

}  // namespace Geo
