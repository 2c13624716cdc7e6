/*
 * Reduces work on points to work on offsets: a public method subtracts the first point or the
 * centre, passes the offset to a private helper, and the Move methods add the centre back. The
 * integer forms widen before they subtract; lengths and rotations then borrow the double helper
 * and round its result, while scalings and products stay in integers and saturate. Argument types
 * alone choose between the integer and double overloads, so dropping a cast can change which one
 * runs.
 */
#include "figures/geometry/CCalculate.h"

#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CCalculate, CObject)

namespace {

LONG Saturate(LONGLONG value)
{
    return static_cast<LONG>(std::clamp<LONGLONG>(value, INT32_MIN, INT32_MAX));
}

// Integer coordinates are at most 33 bits apart, and a factor of 32 bits
// takes a product to 65 bits: saturate instead of overflowing.
LONGLONG SaturatedProduct(LONGLONG a, LONGLONG b)
{
    LONGLONG product = 0;
    // An overflow needs two non-zero factors, so comparing their signs is enough to choose the end
    // to saturate to.
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX;
    }
    return product;
}

}  // namespace

double CCalculate::DiscrimSub(double a, double b) const
{
    return CGeometry().DiscrimSub(a, b);
}

double CCalculate::DiscrimDiv(double a, double b) const
{
    return CGeometry().DiscrimDiv(a, b);
}

double CCalculate::RoundUp(double value, int power) const
{
    // Zero leaves early, so it stays 0 even for a power so low that the unit underflows to 0 and
    // the quotient would be NaN.
    if (value == 0.0) {
        return 0.0;
    }
    const double unit = std::pow(10.0, power);
    // Rounds towards positive infinity, not away from zero: with power 1, 123 becomes 130 and -123
    // becomes -120.
    return std::ceil(value / unit) * unit;
}

double CCalculate::RoundDown(double value, int power) const
{
    if (value == 0.0) {
        return 0.0;
    }
    const double unit = std::pow(10.0, power);
    // Rounds towards negative infinity: with power 1, 123 becomes 120 and -123 becomes -130.
    return std::floor(value / unit) * unit;
}

double CCalculate::RoundOff(double value, int power) const
{
    if (value == 0.0) {
        return 0.0;
    }
    const double unit = std::pow(10.0, power);
    // The two signs are mirrored: with power 1, 125 becomes 130 and -125 becomes -130. The
    // positive formula alone would turn -125 into -120.
    if (value >= 0.0) {
        return std::floor(value / unit + 0.5) * unit;
    }
    return std::ceil(value / unit - 0.5) * unit;
}

LONG CCalculate::GetLength(LONG x1, LONG y1, LONG x2, LONG y2) const
{
    // Widened first, because two 32-bit coordinates can lie further apart than 32 bits hold, such
    // as -2000000000 and 2000000000.
    return CoordinateLength(static_cast<LONGLONG>(x2) - x1, static_cast<LONGLONG>(y2) - y1);
}

double CCalculate::GetLength(double x1, double y1, double x2, double y2) const
{
    return CoordinateLength(x2 - x1, y2 - y1);
}

double CCalculate::GetAngle(LONG x1, LONG y1, LONG x2, LONG y2) const
{
    return CoordinateAngle(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

double CCalculate::GetAngle(double x1, double y1, double x2, double y2) const
{
    return CoordinateAngle(x2 - x1, y2 - y1);
}

void CCalculate::MoveRotate(LONG angleTenths, LONG cx, LONG cy, LONG& x, LONG& y) const
{
    LONGLONG dx = static_cast<LONGLONG>(x) - cx;
    LONGLONG dy = static_cast<LONGLONG>(y) - cy;
    // Only the offset is rotated and rounded; the centre is added back exactly. Turning (10, 0)
    // about (0, 0) by 900 tenths gives (0, 10).
    CoordinateRotate(angleTenths, dx, dy);
    x = Saturate(cx + dx);
    y = Saturate(cy + dy);
}

void CCalculate::MoveRotate(double angle, double cx, double cy, double& x, double& y) const
{
    double dx = x - cx;
    double dy = y - cy;
    CoordinateRotate(angle, dx, dy);
    x = cx + dx;
    y = cy + dy;
}

void CCalculate::MoveExpand(LONG k, LONG cx, LONG cy, LONG& x, LONG& y) const
{
    LONGLONG dx = static_cast<LONGLONG>(x) - cx;
    LONGLONG dy = static_cast<LONGLONG>(y) - cy;
    CoordinateExpand(k, dx, dy);
    // The scaled offset may already sit at the end of the 64-bit range, where adding the centre
    // would overflow. Clamping it first leaves room for the sum, which Saturate then brings into
    // 32 bits.
    x = Saturate(std::clamp<LONGLONG>(dx, INT32_MIN * 2LL, INT32_MAX * 2LL) + cx);
    y = Saturate(std::clamp<LONGLONG>(dy, INT32_MIN * 2LL, INT32_MAX * 2LL) + cy);
}

void CCalculate::MoveExpand(double k, double cx, double cy, double& x, double& y) const
{
    double dx = x - cx;
    double dy = y - cy;
    CoordinateExpand(k, dx, dy);
    x = cx + dx;
    y = cy + dy;
}

LONGLONG CCalculate::DotProduct(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) const
{
    return Dot(static_cast<LONGLONG>(x2) - x1, static_cast<LONGLONG>(y2) - y1, static_cast<LONGLONG>(x3) - x1,
               static_cast<LONGLONG>(y3) - y1);
}

double CCalculate::DotProduct(double x1, double y1, double x2, double y2, double x3, double y3) const
{
    return Dot(x2 - x1, y2 - y1, x3 - x1, y3 - y1);
}

LONGLONG CCalculate::CrossProduct(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) const
{
    // (x2 - x1)(y3 - y1) - (x3 - x1)(y2 - y1) = cross((x2-x1, y2-y1), (x3-x1, y3-y1))
    return Cross(static_cast<LONGLONG>(x2) - x1, static_cast<LONGLONG>(y2) - y1, static_cast<LONGLONG>(x3) - x1,
                 static_cast<LONGLONG>(y3) - y1);
}

double CCalculate::CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3) const
{
    return Cross(x2 - x1, y2 - y1, x3 - x1, y3 - y1);
}

LONG CCalculate::CoordinateLength(LONGLONG x, LONGLONG y) const
{
    // The casts select the double overload; without them this would call itself.
    return Numbers::RoundHalfUp(CoordinateLength(static_cast<double>(x), static_cast<double>(y)));
}

double CCalculate::CoordinateLength(double x, double y) const
{
    return std::sqrt(x * x + y * y);
}

double CCalculate::CoordinateAngle(double x, double y) const
{
    // atan2 gives -180 to 180 degrees, so the lower half plane is moved up by a full turn: offset
    // (0, -1) gives -90, then 270. A zero offset gives 0.
    double angle = Geo::RadToDeg(std::atan2(y, x));
    if (angle < 0.0) {
        angle += 360.0;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay inside
    // the half-open range.
    if (angle >= 360.0) {
        angle -= 360.0;
    }
    return angle;
}

void CCalculate::CoordinateRotate(LONG angleTenths, LONGLONG& x, LONGLONG& y) const
{
    double dx = static_cast<double>(x);
    double dy = static_cast<double>(y);
    CoordinateRotate(angleTenths / 10.0, dx, dy);
    x = Numbers::RoundHalfUp(dx);
    y = Numbers::RoundHalfUp(dy);
}

void CCalculate::CoordinateRotate(double angle, double& x, double& y) const
{
    const double radians = Geo::DegToRad(angle);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Both results are computed before either is stored, since x and y are references and the
    // second formula still needs the old x.
    const double rx = x * c - y * s;
    const double ry = x * s + y * c;
    x = rx;
    y = ry;
}

void CCalculate::CoordinateExpand(LONG k, LONGLONG& x, LONGLONG& y) const
{
    x = SaturatedProduct(x, k);
    y = SaturatedProduct(y, k);
}

void CCalculate::CoordinateExpand(double k, double& x, double& y) const
{
    x *= k;
    y *= k;
}

LONGLONG CCalculate::Dot(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d) const
{
    // Each factor fits 33 bits, so each product fits 66: saturate the sum.
    const __int128 sum = static_cast<__int128>(a) * c + static_cast<__int128>(b) * d;
    return static_cast<LONGLONG>(std::clamp<__int128>(sum, LLONG_MIN, LLONG_MAX));
}

double CCalculate::Dot(double a, double b, double c, double d) const
{
    return a * c + b * d;
}

LONGLONG CCalculate::Cross(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d) const
{
    // Computed exactly in 128 bits and clamped only at the end, so the sign, which tells the side
    // of a line, survives saturation.
    const __int128 difference = static_cast<__int128>(a) * d - static_cast<__int128>(b) * c;
    return static_cast<LONGLONG>(std::clamp<__int128>(difference, LLONG_MIN, LLONG_MAX));
}

double CCalculate::Cross(double a, double b, double c, double d) const
{
    return a * d - b * c;
}
