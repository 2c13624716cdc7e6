/*
 * Collects a spline's scalars and its four lists from a file, or takes them from SetDxfSpline.
 * BeginOwnGroups empties the lists, after which ReadOwnGroup appends knots, weights and points in
 * file order. The announced counts are stored beside the lists and are not reconciled with them,
 * so loops must use the array sizes. The list getters hand out copies, leaving the stored data out
 * of the caller's reach.
 */
#include "dxf/CDxfSpline.h"

#include "dxf/CDxfFile.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDxfSpline, CDxfEntities)

namespace {

template <class T>
bool SameArrays(const CArray<T>& a, const CArray<T>& b)
{
    // Equal sizes must be established first, as the loop indexes both arrays with one bound.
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

template <class T>
BOOL CopyOut(const CArray<T>& stored, CArray<T>& target)
{
    // The target is cleared before the test, so a result of 0 never leaves old values in the
    // caller's array.
    target.RemoveAll();
    if (stored.IsEmpty()) {
        return 0;
    }
    target = stored;
    return 1;
}

// Points arrive coordinate by coordinate: x opens a new point (which keeps
// the previous point's y and z until its own arrive), y and z change the
// last one. A y or z before any x is dropped: there is no point to hold it.
void ReadPointList(CArray<CTriDPoint>& points, int axis, double value)
{
    if (axis == 0) {
        // Groups 10=1, 20=2, 30=3, 10=4 give a second point of (4, 2, 3) until its own 20 and 30
        // arrive. A file that leaves out a repeated z therefore carries the previous one forward.
        CTriDPoint point = points.IsEmpty() ? CTriDPoint() : points[points.GetUpperBound()];
        point.SetX(value);
        points.Add(point);
        return;
    }
    if (points.IsEmpty()) {
        return;
    }
    // A reference is needed so that the coordinate lands in the stored point and not in a copy.
    CTriDPoint& point = points[points.GetUpperBound()];
    if (axis == 1) {
        point.SetY(value);
    } else {
        point.SetZ(value);
    }
}

// Bounds each component, not the length: (1, 1, 1) passes although it is longer than 1, and a zero
// tangent passes too.
bool IsUnitBounded(const CTriDPoint& tangent)
{
    return std::fabs(tangent.X()) <= 1.0 && std::fabs(tangent.Y()) <= 1.0 && std::fabs(tangent.Z()) <= 1.0;
}

}  // namespace

BOOL CDxfSpline::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfSpline::IsDataEmpty() const
{
    // Judged by the announced counts, not by the arrays: a record with knots loaded but a knot
    // count of 0 is still empty.
    return CDxfEntities::IsDataEmpty() || m_knotNumber == 0 || m_controlPointNumber == 0;
}

BOOL CDxfSpline::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfSpline::Copy(const CDxfSpline& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfSpline::Equals(const CDxfSpline& other) const
{
    // Announced counts and actual lists both take part, so two splines with identical lists still
    // differ if their counts do.
    return m_splineFlag == other.m_splineFlag && m_degree == other.m_degree && m_knotNumber == other.m_knotNumber &&
           m_controlPointNumber == other.m_controlPointNumber && m_fitPointNumber == other.m_fitPointNumber &&
           m_knotTolerance == other.m_knotTolerance && m_controlPointTolerance == other.m_controlPointTolerance &&
           m_fitTolerance == other.m_fitTolerance && m_beginTangent == other.m_beginTangent &&
           m_endTangent == other.m_endTangent && SameArrays(m_knotValues, other.m_knotValues) &&
           SameArrays(m_weights, other.m_weights) && SameArrays(m_controlPoints, other.m_controlPoints) &&
           SameArrays(m_fitPoints, other.m_fitPoints) && CDxfEntities::Equals(other);
}

BOOL CDxfSpline::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Must run before a record's first group, because ReadOwnGroup appends; without it, reading into a
// used object would join the old lists to the new. Scalars and tangents are not reset here.
void CDxfSpline::BeginOwnGroups()
{
    m_knotValues.RemoveAll();
    m_weights.RemoveAll();
    m_controlPoints.RemoveAll();
    m_fitPoints.RemoveAll();
}

void CDxfSpline::ReadOwnGroup(CDxfFile& file)
{
    const int code = file.GetGroupCode();
    switch (code) {
    case 10:
    case 20:
    case 30:
        // Integer division turns the code into an axis: 10 gives 0 (x), 20 gives 1 (y), 30 gives 2
        // (z).
        ReadPointList(m_controlPoints, code / 10 - 1, RealOf(file));
        break;
    case 11:
    case 21:
    case 31:
        // The same formula serves the fit points, since 31 / 10 - 1 is also 2.
        ReadPointList(m_fitPoints, code / 10 - 1, RealOf(file));
        break;
    case 40:
        // Knots and weights repeat their group code once per value, so these add to a list where
        // the other scalar cases overwrite.
        m_knotValues.Add(RealOf(file));
        break;
    case 41:
        m_weights.Add(RealOf(file));
        break;
    case 42:
        m_knotTolerance = RealOf(file);
        break;
    case 43:
        m_controlPointTolerance = RealOf(file);
        break;
    case 44:
        m_fitTolerance = RealOf(file);
        break;
    case 70:
        m_splineFlag = IntOf(file);
        break;
    case 71:
        m_degree = IntOf(file);
        break;
    case 72:
        m_knotNumber = IntOf(file);
        break;
    case 73:
        m_controlPointNumber = IntOf(file);
        break;
    case 74:
        m_fitPointNumber = IntOf(file);
        break;
    default:
        // The chain stops at the first reader that accepts the code: start tangent, end tangent,
        // then extrusion vector. Tangents read this way skip the bound that ChangeBeginVector and
        // ChangeEndVector apply.
        ReadPointGroup(file, 12, m_beginTangent) || ReadPointGroup(file, 13, m_endTangent) ||
            ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfSpline::WriteDxfData(CDxfFile* file)
{
    return 1;
}

// Counts are taken as given and not derived from the arrays, so the caller has to keep them in
// step. End tangents are left alone as well and have their own Change methods.
void CDxfSpline::SetDxfSpline(const QString& handle, const QString& layerName, LONG splineFlag, LONG degree,
                              LONG knotNumber, LONG controlPointNumber, LONG fitPointNumber,
                              const CArray<double>& knotValues, const CArray<CTriDPoint>& controlPoints,
                              const CArray<CTriDPoint>& fitPoints, double knotTolerance,
                              double controlPointTolerance, double fitTolerance)
{
    SetDxfEntities(handle, layerName);
    m_splineFlag = splineFlag;
    m_degree = degree;
    m_knotNumber = knotNumber;
    m_controlPointNumber = controlPointNumber;
    m_fitPointNumber = fitPointNumber;
    m_knotValues = knotValues;
    m_controlPoints = controlPoints;
    m_fitPoints = fitPoints;
    m_knotTolerance = knotTolerance;
    m_controlPointTolerance = controlPointTolerance;
    m_fitTolerance = fitTolerance;
}

BOOL CDxfSpline::ChangeBeginVector(const CTriDPoint& tangent)
{
    if (!IsUnitBounded(tangent)) {
        return 0;
    }
    m_beginTangent = tangent;
    return 1;
}

BOOL CDxfSpline::ChangeEndVector(const CTriDPoint& tangent)
{
    if (!IsUnitBounded(tangent)) {
        return 0;
    }
    m_endTangent = tangent;
    return 1;
}

BOOL CDxfSpline::ChangeWeightValue(const CArray<double>& weights)
{
    // Clearing comes before the test, so an empty argument removes the existing weights even
    // though the result is 0. This differs from the tangent changes, where a refusal keeps the old
    // value.
    m_weights.RemoveAll();
    if (weights.IsEmpty()) {
        return 0;
    }
    m_weights = weights;
    return 1;
}

BOOL CDxfSpline::GetKnotValue(CArray<double>& values) const
{
    return CopyOut(m_knotValues, values);
}

BOOL CDxfSpline::GetWeightValue(CArray<double>& values) const
{
    return CopyOut(m_weights, values);
}

BOOL CDxfSpline::GetControlPoint(CArray<CTriDPoint>& points) const
{
    return CopyOut(m_controlPoints, points);
}

BOOL CDxfSpline::GetFitPoint(CArray<CTriDPoint>& points) const
{
    return CopyOut(m_fitPoints, points);
}
