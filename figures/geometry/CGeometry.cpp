/*
 * Supplies the basic arithmetic of the geometry classes: tolerant subtraction and division,
 * decimal rounding, lengths, angles, point moves and vector products. Many functions come in a
 * floating-point and an integer form; the integer forms widen their operands before subtracting or
 * multiplying and round or saturate at the end. Angles are measured in degrees and pass through
 * NormalizeDegrees, so callers get one value per direction. The methods are const and work on
 * their arguments alone, so they can be called in any order.
 */
#include "figures/geometry/CGeometry.h"

#include "figures/geometry/Tolerance.h"
#include "platform/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// value / 10^power. A negative power multiplies by 10^-power instead, so
// that decimal steps such as 0.1 never enter as an inexact divisor:
// 12.34 * 10 rounds to 123, and 123 / 10 is the double nearest 12.3.
double ToUnits(double value, int power)
{
    return power < 0 ? value * std::pow(10.0, -power) : value / std::pow(10.0, power);
}

double FromUnits(double units, int power)
{
    return power < 0 ? units / std::pow(10.0, -power) : units * std::pow(10.0, power);
}

// Degrees in [0, 360); a value that counts as 0 or as 360 becomes exactly 0,
// while 359.99995 stays as it is.
double NormalizeDegrees(double degrees)
{
    // The angles passed in come from atan2 and lie between -180 and 180, so one added turn is
    // enough: -90 becomes 270.
    while (degrees < 0.0) {
        if (Geo::IsZero(degrees)) {
            return 0.0;
        }
        degrees += 360.0;
    }
    while (degrees >= 360.0) {
        degrees -= 360.0;
        if (Geo::IsZero(degrees)) {
            return 0.0;
        }
    }
    return degrees;
}

// Values outside the range of LONG stop at its limits instead of wrapping round to the other sign.
LONG SaturateWide(__int128 value)
{
    if (value > std::numeric_limits<LONG>::max()) {
        return std::numeric_limits<LONG>::max();
    }
    if (value < std::numeric_limits<LONG>::min()) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(value);
}

}  // namespace

// --- Scalars ---

double CGeometry::DiscrimSub(double a, double b) const
{
    const double difference = a - b;
    return Geo::IsZero(difference) ? 0.0 : difference;
}

// Quotients near 1, 0 and -1 become exact, so equal ratios reached by different divisions compare
// as equal. The divisor is not tested; b must not be 0.
double CGeometry::DiscrimDiv(double a, double b) const
{
    const double quotient = a / b;
    if (quotient > 1.0 - Geo::kTolerance && quotient < 1.0 + Geo::kTolerance) {
        return 1.0;
    }
    if (Geo::IsZero(quotient)) {
        return 0.0;
    }
    if (quotient > -1.0 - Geo::kTolerance && quotient < -1.0 + Geo::kTolerance) {
        return -1.0;
    }
    return quotient;
}

// The rounded quotient is kept as a double rather than passed through a
// 32-bit integer: within that range the results are the same, beyond it the
// conversion would be undefined.
double CGeometry::RoundUp(double value, int power) const
{
    return FromUnits(std::ceil(ToUnits(value, power)), power);
}

// Rounds towards negative infinity, so -12.34 with power -1 gives -12.4.
double CGeometry::RoundDown(double value, int power) const
{
    return FromUnits(std::floor(ToUnits(value, power)), power);
}

// Halves go away from zero, hence the two branches: with power 0, 2.5 gives 3 and -2.5 gives -3.
double CGeometry::RoundOff(double value, int power) const
{
    const double units = ToUnits(value, power);
    const double rounded = value >= 0.0 ? std::floor(units + 0.5) : std::ceil(units - 0.5);
    return FromUnits(rounded, power);
}

// --- Lengths, angles and distances ---

double CGeometry::GetLineLength(const CDPoint& a, const CDPoint& b) const
{
    const double dx = b.X() - a.X();
    const double dy = b.Y() - a.Y();
    return std::sqrt(dx * dx + dy * dy);
}

double CGeometry::GetLineLength(const CTriDPoint& a, const CTriDPoint& b) const
{
    const double dx = b.X() - a.X();
    const double dy = b.Y() - a.Y();
    const double dz = b.Z() - a.Z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

LONG CGeometry::GetLineLength(const CPoint& a, const CPoint& b) const
{
    // Converted to double before subtracting, since the difference of two LONG values may not fit
    // in a LONG.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return Numbers::RoundHalfUp(std::sqrt(dx * dx + dy * dy));
}

// The angle runs from the x axis towards the y axis and depends on the order of the points:
// swapping them turns it by 180 degrees. Coinciding points give 0.
double CGeometry::GetLineAngle(const CDPoint& from, const CDPoint& to) const
{
    return NormalizeDegrees(Geo::RadToDeg(std::atan2(to.Y() - from.Y(), to.X() - from.X())));
}

double CGeometry::GetLineAngle(const CPoint& from, const CPoint& to) const
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    return NormalizeDegrees(Geo::RadToDeg(std::atan2(dy, dx)));
}

// Distance to the endless line through p1 and p2: the numerator is twice the triangle's area, and
// dividing by the base leaves the height. p1 and p2 must differ.
double CGeometry::GetLengthPtToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& p) const
{
    const double numerator = (p.Y() - p1.Y()) * (p2.X() - p1.X()) - (p.X() - p1.X()) * (p2.Y() - p1.Y());
    return std::fabs(numerator) / GetLineLength(p1, p2);
}

LONG CGeometry::GetLengthPtToLine(const CPoint& p1, const CPoint& p2, const CPoint& p) const
{
    // The length is already rounded when it is used as divisor, and the division drops the
    // fraction. For (0,0), (10,10) and the point (10,0) this is 100 / 14 = 7. A length of 0 would
    // divide by zero, so the distance to p1 is returned instead.
    const LONG length = GetLineLength(p1, p2);
    if (length == 0) {
        return GetLineLength(p1, p);
    }
    // Differences of 32-bit values need 33 bits and their products 66, so
    // the numerator is formed in 128 bits.
    const __int128 dx = static_cast<__int128>(p2.x) - p1.x;
    const __int128 dy = static_cast<__int128>(p2.y) - p1.y;
    const __int128 px = static_cast<__int128>(p.x) - p1.x;
    const __int128 py = static_cast<__int128>(p.y) - p1.y;
    __int128 numerator = py * dx - px * dy;
    if (numerator < 0) {
        numerator = -numerator;
    }
    return SaturateWide(numerator / length);
}

// --- Transformations ---

void CGeometry::RotatePoint(double angleDeg, const CDPoint& centre, CDPoint& point) const
{
    const double radians = Geo::DegToRad(angleDeg);
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    const double cx = centre.X();
    const double cy = centre.Y();
    const double dx = point.X() - cx;
    const double dy = point.Y() - cy;
    point.SetDPoint(cx + cosA * dx - sinA * dy, cy + sinA * dx + cosA * dy);
}

void CGeometry::RotatePoint(LONG angleTenths, const CPoint& centre, CPoint& point) const
{
    // The angle comes in tenths of a degree, so 905 means 90.5; dividing by 10.0 keeps the half.
    const double radians = Geo::DegToRad(angleTenths / 10.0);
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    const CPoint base = centre;
    const double dx = static_cast<double>(point.x) - base.x;
    const double dy = static_cast<double>(point.y) - base.y;
    const LONG offsetX = Numbers::RoundHalfUp(cosA * dx - sinA * dy);
    const LONG offsetY = Numbers::RoundHalfUp(sinA * dx + cosA * dy);
    // Only the offset from the centre is rounded. The sum is formed in 128 bits, so a point pushed
    // out of range stops at the limit.
    point.x = SaturateWide(static_cast<__int128>(base.x) + offsetX);
    point.y = SaturateWide(static_cast<__int128>(base.y) + offsetY);
}

// Scales the distance from base, which itself stays fixed: ratio 2 about (1,1) takes (3,4) to
// (5,7).
void CGeometry::MovePtMagnif(double ratio, const CDPoint& base, CDPoint& point) const
{
    const double bx = base.X();
    const double by = base.Y();
    point.SetDPoint((point.X() - bx) * ratio + bx, (point.Y() - by) * ratio + by);
}

// A separate ratio for each axis; -1 for CX and 1 for CY mirrors the point at the vertical line
// through base.
void CGeometry::MovePtMagnif(const CDSize& ratios, const CDPoint& base, CDPoint& point) const
{
    const double bx = base.X();
    const double by = base.Y();
    point.SetDPoint((point.X() - bx) * ratios.CX() + bx, (point.Y() - by) * ratios.CY() + by);
}

// --- Products ---

double CGeometry::DotProduct(const CDPoint& a, const CDPoint& b) const
{
    return a.X() * b.X() + a.Y() * b.Y();
}

double CGeometry::DotProduct(const CDSize& a, const CDSize& b) const
{
    return a.CX() * b.CX() + a.CY() * b.CY();
}

double CGeometry::DotProduct(const CTriDPoint& a, const CTriDPoint& b) const
{
    return a.X() * b.X() + a.Y() * b.Y() + a.Z() * b.Z();
}

double CGeometry::DotProduct(const CTriDSize& a, const CTriDSize& b) const
{
    return a.CX() * b.CX() + a.CY() * b.CY() + a.CZ() * b.CZ();
}

// Positive when b lies to the left of a with y upwards, 0 when they are parallel; swapping a and b
// changes the sign.
double CGeometry::CrossProduct(const CDPoint& a, const CDPoint& b) const
{
    return a.X() * b.Y() - a.Y() * b.X();
}

double CGeometry::CrossProduct(const CDSize& a, const CDSize& b) const
{
    return a.CX() * b.CY() - a.CY() * b.CX();
}

LONGLONG CGeometry::CrossProduct(const CSize& a, const CSize& b) const
{
    // One factor of each product is widened first, as 100000 * 100000 already exceeds 32 bits.
    return static_cast<LONGLONG>(a.cx) * b.cy - static_cast<LONGLONG>(a.cy) * b.cx;
}

// The result is perpendicular to both operands: (1,0,0) and (0,1,0) give (0,0,1), and swapping
// them gives (0,0,-1).
CTriDPoint CGeometry::CrossProduct(const CTriDPoint& a, const CTriDPoint& b) const
{
    return CTriDPoint(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                      a.X() * b.Y() - a.Y() * b.X());
}

CTriDPoint CGeometry::CrossProduct(const CTriDSize& a, const CTriDSize& b) const
{
    return CTriDPoint(a.CY() * b.CZ() - a.CZ() * b.CY(), a.CZ() * b.CX() - a.CX() * b.CZ(),
                      a.CX() * b.CY() - a.CY() * b.CX());
}
