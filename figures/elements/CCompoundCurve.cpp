/*
 * Builds, reads, replaces, moves, compares and stores an outline held as four typed part arrays
 * plus one set of codes, a show flag and a circumscribed rectangle. A setter or replacement fixes
 * the outline's codes first, then changes the arrays, and calls SetCircumRect last, because the
 * union reads the rectangles stored in the parts. Transforms take the same path through
 * TransformParts. The readers and Equals check the part counts before they index an array.
 * Single-element input is converted on the way in (circle to arc, ellipse to elliptic arc,
 * polyline to closed polyline) and converted back on reading where the kinds differ.
 */
#include "figures/elements/CCompoundCurve.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CCompoundCurve, CFigureData, 1)

namespace {

// Copies the parts, each re-coded with layer 1 and font 1.
template <class Part>
void CopyRecoded(const CArray<Part, const Part&>& from, CArray<Part, const Part&>& to, UINT color, UINT penType,
                 UINT penWidth, int select)
{
    // The whole array is copied first and the codes are then overwritten in the copies, so the
    // caller's parts keep theirs. A part on layer 5 with font 2 arrives with layer 1 and font 1,
    // and takes the outline's colour, pen and select state.
    to.Copy(from);
    for (Part& part : to) {
        part.SetAllAttribute(1, color, penType, penWidth, 1, select);
    }
}

// The test is passed as a member pointer, so one loop serves each part type and either rectangle
// test. It stops at the first part that passes; an empty array gives false.
template <class Part>
bool AnyPart(const CArray<Part, const Part&>& parts, const CDRect& rect, BOOL (Part::*test)(const CDRect&) const)
{
    for (const Part& part : parts) {
        if ((part.*test)(rect)) {
            return true;
        }
    }
    return false;
}

// Compares position by position and runs over the size of a only, so the caller must have checked
// that both arrays have the same size. Two empty arrays are equal.
template <class Part>
bool PartsEqual(const CArray<Part, const Part&>& a, const CArray<Part, const Part&>& b)
{
    for (qsizetype i = 0; i < a.GetSize(); ++i) {
        if (!a[i].Equals(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

CCompoundCurve::CCompoundCurve(const CDClineArray& polylines, const CDArcArray& arcs,
                               const CDEllipseArcArray& ellipseArcs, const CDSplineArray& splines, int show,
                               UINT color, UINT penType, UINT penWidth, int select)
{
    // SetCircumRect is virtual, but during construction the call made in there resolves to this
    // class's version.
    SetCompoundCurve(polylines, arcs, ellipseArcs, splines, show, color, penType, penWidth, select);
}

CCompoundCurve::CCompoundCurve(const CCompoundCurve& other)
    : CFigureData(other), m_show(other.m_show), m_polylines(other.m_polylines), m_arcs(other.m_arcs),
      m_ellipseArcs(other.m_ellipseArcs), m_splines(other.m_splines)
{
}

CCompoundCurve& CCompoundCurve::operator=(const CCompoundCurve& other)
{
    // Unlike the copy constructor, which copies members as they are, assignment goes through the
    // array setter. An outline whose parts have layer 5 therefore gives parts with layer 5 when
    // copied and layer 1 when assigned.
    SetCompoundCurve(other);
    return *this;
}

// --- Setting -----------------------------------------------------------------

void CCompoundCurve::SetCompoundCurve(const CDClineArray& polylines, const CDArcArray& arcs,
                                      const CDEllipseArcArray& ellipseArcs, const CDSplineArray& splines, int show,
                                      UINT color, UINT penType, UINT penWidth, int select)
{
    SetAllAttribute(1, color, penType, penWidth, 1, select);
    m_show = show;
    CopyRecoded(polylines, m_polylines, color, penType, penWidth, select);
    CopyRecoded(arcs, m_arcs, color, penType, penWidth, select);
    CopyRecoded(ellipseArcs, m_ellipseArcs, color, penType, penWidth, select);
    CopyRecoded(splines, m_splines, color, penType, penWidth, select);
    // Without parts there is nothing to unite, so the previous rectangle stays instead of being
    // replaced by a default one.
    if (HasParts()) {
        SetCircumRect();
    }
}

// The single-element forms share one pattern: codes from the element, old parts out, one new part
// in, then the rectangle. They need no HasParts test because a part has just been added.
void CCompoundCurve::SetCompoundCurve(const CDCline& polyline, int show)
{
    TakeCodesFrom(polyline);
    m_show = show;
    RemoveAllParts();
    m_polylines.Add(ClosedCopy(polyline));
    SetCircumRect();
}

void CCompoundCurve::SetCompoundCurve(const CDCircle& circle, int show)
{
    TakeCodesFrom(circle);
    m_show = show;
    RemoveAllParts();
    // A circle of radius zero gives an empty arc, which is still the part.
    CDArc arc;
    circle.CopyCircleToArc(arc);
    m_arcs.Add(arc);
    SetCircumRect();
}

void CCompoundCurve::SetCompoundCurve(const CDArc& arc, int show)
{
    TakeCodesFrom(arc);
    m_show = show;
    RemoveAllParts();
    m_arcs.Add(arc);
    SetCircumRect();
}

void CCompoundCurve::SetCompoundCurve(const CDEllipse& ellipse, int show)
{
    TakeCodesFrom(ellipse);
    m_show = show;
    RemoveAllParts();
    CDEllipseArc arc;
    // The ellipse is stored as an elliptic arc since there is no array for full ellipses;
    // GetCompoundCurve(CDEllipse&) turns it back.
    ellipse.CopyEllipseToEllipseArc(arc);
    m_ellipseArcs.Add(arc);
    SetCircumRect();
}

void CCompoundCurve::SetCompoundCurve(const CDSpline& spline, int show)
{
    TakeCodesFrom(spline);
    m_show = show;
    RemoveAllParts();
    m_splines.Add(spline);
    SetCircumRect();
}

void CCompoundCurve::SetCompoundCurve(const CCompoundCurve& other)
{
    // Stops before the arrays would be copied onto themselves; assigning an outline to itself
    // therefore leaves its codes and those of its parts unchanged.
    if (this == &other) {
        return;
    }
    SetCompoundCurve(other.m_polylines, other.m_arcs, other.m_ellipseArcs, other.m_splines, other.m_show,
                     other.ColorCode(), other.TypeCode(), other.WidthCode(), other.IsDataSelect());
}

void CCompoundCurve::SetCompoundCurveEmpty()
{
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    m_show = 0;
    RemoveAllParts();
}

void CCompoundCurve::TakeCodesFrom(const CFigureData& part)
{
    SetAllAttribute(1, part.ColorCode(), part.TypeCode(), part.WidthCode(), 1, part.IsDataSelect());
}

// Empties the arrays only. Codes, show flag and rectangle are left to the caller, which either
// adds a part and recomputes or, in SetCompoundCurveEmpty, leaves the rectangle alone.
void CCompoundCurve::RemoveAllParts()
{
    m_polylines.RemoveAll();
    m_arcs.RemoveAll();
    m_ellipseArcs.RemoveAll();
    m_splines.RemoveAll();
}

CDCline CCompoundCurve::ClosedCopy(const CDCline& polyline)
{
    CDCline copy(polyline);
    // A closed polyline repeats its first point at the end, so the smallest closed one, a
    // triangle, has four points: A, B, C, A passes unchanged, while A, B, C has three and is sent
    // to be closed. The empty test comes first so that the end points are compared only when there
    // are some.
    if (copy.IsClineEmpty() || copy.GetNumber() < 4 || copy.EndPt() != copy.StartPt()) {
        // Fewer than three points stay open: the closing refuses them.
        copy.OpenClineToClose();
    }
    return copy;
}

// --- Reading -----------------------------------------------------------------

BOOL CCompoundCurve::GetCompoundCurve(CDClineArray& polylines, CDArcArray& arcs, CDEllipseArcArray& ellipseArcs,
                                      CDSplineArray& splines) const
{
    polylines.Copy(m_polylines);
    arcs.Copy(m_arcs);
    ellipseArcs.Copy(m_ellipseArcs);
    splines.Copy(m_splines);
    return HasParts();
}

// All four counts must match, so a polyline accompanied by one arc is not single. After a TRUE
// answer the callers may read element 0 of the array for which they passed 1.
BOOL CCompoundCurve::IsSingle(qsizetype polylines, qsizetype arcs, qsizetype ellipseArcs, qsizetype splines) const
{
    return m_polylines.GetSize() == polylines && m_arcs.GetSize() == arcs && m_ellipseArcs.GetSize() == ellipseArcs
                   && m_splines.GetSize() == splines
               ? TRUE
               : FALSE;
}

BOOL CCompoundCurve::GetCompoundCurve(CDCline& polyline) const
{
    if (!IsSingle(1, 0, 0, 0)) {
        return FALSE;
    }
    polyline = m_polylines[0];
    return TRUE;
}

BOOL CCompoundCurve::GetCompoundCurve(CDCircle& circle) const
{
    // Exactly 360: an arc of 359.99995 is an arc even though it is within
    // the tolerance of a full turn.
    if (!IsSingle(0, 1, 0, 0) || m_arcs[0].SweepAngle() != 360.0) {
        return FALSE;
    }
    // The copy's own result is not passed on: an arc that counts as an empty circle leaves the
    // output as it was, and the answer is still TRUE.
    m_arcs[0].CopyArcToCircle(circle);
    return TRUE;
}

BOOL CCompoundCurve::GetCompoundCurve(CDArc& arc) const
{
    // The exact opposite of the circle test, so a single arc part answers to one of the two forms
    // and never to both.
    if (!IsSingle(0, 1, 0, 0) || m_arcs[0].SweepAngle() == 360.0) {
        return FALSE;
    }
    arc = m_arcs[0];
    return TRUE;
}

BOOL CCompoundCurve::GetCompoundCurve(CDEllipse& ellipse) const
{
    // No sweep is checked here, unlike for circular arcs: a single elliptic arc part of whatever
    // sweep is answered as an ellipse.
    if (!IsSingle(0, 0, 1, 0)) {
        return FALSE;
    }
    // A degenerate arc leaves the ellipse as it was; the answer is TRUE all the same.
    m_ellipseArcs[0].CopyEllipseArcToEllipse(ellipse);
    return TRUE;
}

BOOL CCompoundCurve::GetCompoundCurve(CDSpline& spline) const
{
    if (!IsSingle(0, 0, 0, 1)) {
        return FALSE;
    }
    spline = m_splines[0];
    return TRUE;
}

BOOL CCompoundCurve::IsCompoundCurveEmpty() const
{
    // Counts parts, not their content: an outline whose only part is an empty arc is not empty.
    return m_polylines.IsEmpty() && m_arcs.IsEmpty() && m_ellipseArcs.IsEmpty() && m_splines.IsEmpty() ? TRUE
                                                                                                      : FALSE;
}

// --- Replacing one part ------------------------------------------------------

BOOL CCompoundCurve::ChangeCompoundCurve(const int& index, const CDCline& polyline)
{
    // The upper bound of an empty array is -1, so index -1 would pass the second test; the first
    // one makes an empty array answer FALSE for every index.
    if (m_polylines.IsEmpty() || index > m_polylines.GetUpperBound()) {
        return FALSE;
    }
    // The outline's codes follow the part replaced last, while the other parts keep their own.
    TakeCodesFrom(polyline);
    m_polylines.SetAt(index, ClosedCopy(polyline));
    SetCircumRect();
    return TRUE;
}

BOOL CCompoundCurve::ChangeCompoundCurve(const int& index, const CDCircle& circle)
{
    // The index counts circles and arcs together, since both lie in the arc array. With an arc at
    // 0 and a circle at 1, index 0 replaces the arc by a circle.
    if (m_arcs.IsEmpty() || index > m_arcs.GetUpperBound()) {
        return FALSE;
    }
    TakeCodesFrom(circle);
    CDArc arc;
    circle.CopyCircleToArc(arc);
    m_arcs.SetAt(index, arc);
    SetCircumRect();
    return TRUE;
}

BOOL CCompoundCurve::ChangeCompoundCurve(const int& index, const CDArc& arc)
{
    if (m_arcs.IsEmpty() || index > m_arcs.GetUpperBound()) {
        return FALSE;
    }
    TakeCodesFrom(arc);
    m_arcs.SetAt(index, arc);
    SetCircumRect();
    return TRUE;
}

BOOL CCompoundCurve::ChangeCompoundCurve(const int& index, const CDEllipse& ellipse)
{
    if (m_ellipseArcs.IsEmpty() || index > m_ellipseArcs.GetUpperBound()) {
        return FALSE;
    }
    TakeCodesFrom(ellipse);
    CDEllipseArc arc;
    ellipse.CopyEllipseToEllipseArc(arc);
    m_ellipseArcs.SetAt(index, arc);
    SetCircumRect();
    return TRUE;
}

BOOL CCompoundCurve::ChangeCompoundCurve(const int&, const CDSpline&) { return FALSE; }

// --- Comparing and moving ----------------------------------------------------

BOOL CCompoundCurve::Equals(const CCompoundCurve& other) const
{
    if (this == &other) {
        return TRUE;
    }
    // The counts must be compared before the parts, because PartsEqual indexes the second array by
    // the size of the first.
    if (m_show != other.m_show || m_polylines.GetSize() != other.m_polylines.GetSize()
        || m_arcs.GetSize() != other.m_arcs.GetSize() || m_ellipseArcs.GetSize() != other.m_ellipseArcs.GetSize()
        || m_splines.GetSize() != other.m_splines.GetSize()) {
        return FALSE;
    }
    // Order matters: arcs A, B and arcs B, A differ unless A equals B, even though they describe
    // the same outline.
    if (!PartsEqual(m_polylines, other.m_polylines) || !PartsEqual(m_arcs, other.m_arcs)
        || !PartsEqual(m_ellipseArcs, other.m_ellipseArcs) || !PartsEqual(m_splines, other.m_splines)) {
        return FALSE;
    }
    return CFigureData::Equals(other);
}

// There is one loop per array because the element types differ, and op is called with the concrete
// type. Operators are thus picked by that type, and virtual transforms reach the part's override.
template <class Op>
void CCompoundCurve::TransformParts(Op op)
{
    for (CDCline& part : m_polylines) {
        CDCline copy(part);
        op(copy);
        part.Copy(copy);
    }
    for (CDArc& part : m_arcs) {
        CDArc copy(part);
        op(copy);
        part.Copy(copy);
    }
    for (CDEllipseArc& part : m_ellipseArcs) {
        CDEllipseArc copy(part);
        op(copy);
        part.Copy(copy);
    }
    for (CDSpline& part : m_splines) {
        CDSpline copy(part);
        op(copy);
        part.Copy(copy);
    }
    // Has to follow all four loops, as the union reads the rectangles the parts hold after the
    // change. An outline without parts keeps its old rectangle.
    if (HasParts()) {
        SetCircumRect();
    }
}

CCompoundCurve& CCompoundCurve::operator+=(const CDSize& d)
{
    TransformParts([&d](auto& part) { part += d; });
    return *this;
}

CCompoundCurve& CCompoundCurve::operator-=(const CDSize& d)
{
    TransformParts([&d](auto& part) { part -= d; });
    return *this;
}

CCompoundCurve CCompoundCurve::operator+(const CDSize& d) const
{
    // The move is done on a copy, which leaves this outline untouched. The result is then built
    // from the copy's arrays by the constructor that re-codes, so the parts lose their own
    // colours, layers and fonts.
    CCompoundCurve moved(*this);
    moved += d;
    return CCompoundCurve(moved.m_polylines, moved.m_arcs, moved.m_ellipseArcs, moved.m_splines, m_show,
                          ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CCompoundCurve CCompoundCurve::operator-(const CDSize& d) const { return *this + (-d); }

// The angle is in degrees, as CDArc adds it straight to its start angle. All parts turn about the
// same centre, so they keep their places relative to one another.
void CCompoundCurve::RotatePoint(const CDPoint& centre, double angle)
{
    TransformParts([&](CFigureData& part) { part.RotatePoint(centre, angle); });
}

// The points a and b give the mirror axis. For an axis at 90 degrees, an arc part with start 0 and
// sweep 90 gets the start 2 * 90 - (0 + 90) = 90. When a equals b, arc parts stay as they are.
void CCompoundCurve::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    TransformParts([&](CFigureData& part) { part.ReversalPoint(a, b); });
}

void CCompoundCurve::ModifySize(const CDPoint& base, double ratio)
{
    TransformParts([&](CFigureData& part) { part.ModifySize(base, ratio); });
}

void CCompoundCurve::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    // A part stays in its array whatever the two ratios are; no circular arc is turned into an
    // elliptic one here.
    TransformParts([&](CFigureData& part) { part.Resize(base, ratioX, ratioY); });
}

// --- Rectangle tests and extent ----------------------------------------------

BOOL CCompoundCurve::LineOnRect(const CDRect& rect) const
{
    // The centre catches a rectangle that lies wholly inside a part, where no line touches it: a
    // rectangle from 40 to 60 inside a square from 0 to 100 is found through (50, 50). Each part
    // is asked alone, so an area closed only by several parts together is not recognised by its
    // centre.
    const CDPoint centre = rect.CenterPoint();
    for (const CDCline& part : m_polylines) {
        if (part.LineOnRect(rect) || part.PtInCloseCline(centre)) {
            return TRUE;
        }
    }
    for (const CDArc& part : m_arcs) {
        if (part.LineOnRect(rect) || part.PtInArc(centre)) {
            return TRUE;
        }
    }
    for (const CDEllipseArc& part : m_ellipseArcs) {
        if (part.LineOnRect(rect) || part.PtInEllipseArc(centre)) {
            return TRUE;
        }
    }
    // Splines have no inside test here; only their line counts.
    return AnyPart(m_splines, rect, &CDSpline::LineOnRect) ? TRUE : FALSE;
}

BOOL CCompoundCurve::LineInRect(const CDRect& rect) const
{
    return AnyPart(m_polylines, rect, &CDCline::LineInRect) || AnyPart(m_arcs, rect, &CDArc::LineInRect)
                   || AnyPart(m_ellipseArcs, rect, &CDEllipseArc::LineInRect)
                   || AnyPart(m_splines, rect, &CDSpline::LineInRect)
               ? TRUE
               : FALSE;
}

// Relies on the parts' rectangles being up to date, since it does not recompute them. Without
// parts it would store a default rectangle, which is why callers here make sure that one is
// present.
void CCompoundCurve::SetCircumRect()
{
    CDRect rect;
    const auto unite = [&rect](const CFigureData& part) {
        CDRect united;
        // A union that reports failure is dropped, and what has been gathered so far is kept.
        if (united.UnionDRect(part.GetCircumRect(), rect)) {
            rect = united;
        }
    };
    for (const CDCline& part : m_polylines) {
        unite(part);
    }
    for (const CDArc& part : m_arcs) {
        unite(part);
    }
    for (const CDEllipseArc& part : m_ellipseArcs) {
        unite(part);
    }
    for (const CDSpline& part : m_splines) {
        unite(part);
    }
    SetCircumRectValue(rect);
}

void CCompoundCurve::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        // Written with a fixed width of 32 bits, so the record does not depend on the size of int.
        ar << static_cast<std::int32_t>(m_show);
    } else {
        std::int32_t show = 0;
        ar >> show;
        m_show = show;
    }
    // Both directions share these calls, and their order is part of the record: swapping two would
    // make stored outlines unreadable.
    m_polylines.Serialize(ar);
    m_arcs.Serialize(ar);
    m_ellipseArcs.Serialize(ar);
    m_splines.Serialize(ar);
}
