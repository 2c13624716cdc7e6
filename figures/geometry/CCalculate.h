#pragma once
// The older coordinate calculator: lengths, angles, rotations, scalings and
// products of bare coordinates, in a 32-bit integer form (lengths and
// rotated coordinates rounded half up, integer angles in tenths of a
// degree) and a double form (angles in degrees). No state; creatable by
// class name. Integer results that cannot fit 32 bits saturate, and the
// products are returned in 64 bits so that no pair of coordinates overflows.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CCalculate : public CObject {
    VRD_DECLARE_DYNCREATE(CCalculate)
public:
    CCalculate() = default;
    ~CCalculate() override = default;

    // --- Snapped arithmetic (as CGeometry's) ---
    double DiscrimSub(double a, double b) const;
    double DiscrimDiv(double a, double b) const;

    // --- Rounding to a multiple of 10^power ---
    // The quotient stays a double, so values beyond the 32-bit range round too.
    double RoundUp(double value, int power) const;
    double RoundDown(double value, int power) const;
    // Halves away from zero.
    double RoundOff(double value, int power) const;

    // --- Two points ---
    LONG GetLength(LONG x1, LONG y1, LONG x2, LONG y2) const;
    double GetLength(double x1, double y1, double x2, double y2) const;
    // Direction from the first point to the second, degrees in [0, 360).
    double GetAngle(LONG x1, LONG y1, LONG x2, LONG y2) const;
    double GetAngle(double x1, double y1, double x2, double y2) const;

    // --- Moving (x, y) about a centre ---
    // Counter-clockwise; the integer form takes tenths of a degree.
    void MoveRotate(LONG angleTenths, LONG cx, LONG cy, LONG& x, LONG& y) const;
    void MoveRotate(double angle, double cx, double cy, double& x, double& y) const;
    // c + (p - c) * k
    void MoveExpand(LONG k, LONG cx, LONG cy, LONG& x, LONG& y) const;
    void MoveExpand(double k, double cx, double cy, double& x, double& y) const;

    // --- Products of (p2 - p1) and (p3 - p1) ---
    LONGLONG DotProduct(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) const;
    double DotProduct(double x1, double y1, double x2, double y2, double x3, double y3) const;
    LONGLONG CrossProduct(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) const;
    double CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3) const;

private:
    LONG CoordinateLength(LONGLONG x, LONGLONG y) const;
    double CoordinateLength(double x, double y) const;
    double CoordinateAngle(double x, double y) const;
    void CoordinateRotate(LONG angleTenths, LONGLONG& x, LONGLONG& y) const;
    void CoordinateRotate(double angle, double& x, double& y) const;
    void CoordinateExpand(LONG k, LONGLONG& x, LONGLONG& y) const;
    void CoordinateExpand(double k, double& x, double& y) const;
    LONGLONG Dot(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d) const;
    double Dot(double a, double b, double c, double d) const;
    LONGLONG Cross(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d) const;
    double Cross(double a, double b, double c, double d) const;
};
