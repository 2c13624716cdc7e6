/*
 * Reads and changes single measures (coordinates, radii, angles, text attributes) of the one
 * selected element. Each getter and setter goes through VisitSingleSelected, which finds the
 * element by its ID and calls a generic lambda with its concrete type. Compile-time tests on that
 * type then decide whether the measure applies. When it does not, or when the selection is not
 * exactly one ID, getters return a fallback value and setters do nothing.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/StoreHolds.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"

#include <type_traits>

namespace {

// Strips const and reference first, so that decltype(e) of a `const auto&` parameter can be passed
// as it is.
template <class E, class T>
constexpr bool kIs = std::is_same_v<std::remove_cvref_t<E>, T>;

// f(element) for the single selected element in the first store (in kind
// order) that holds it; nothing unless exactly one ID is selected.
template <class Stores, class F>
void VisitSingleSelected(Stores& stores, const CVrdDoc& doc, F&& f)
{
    // The array size is checked as well as the count, so ids[0] exists below. With no element or
    // two elements selected, `f` is not called.
    CUIntArray ids;
    if (doc.SelectDataNumber() != 1 || !doc.SelectDataIDArray(ids) || ids.GetSize() != 1) {
        return;
    }
    const UINT id = ids[0];
    bool found = false;
    // Instantiated once per store type, so `f` has to compile for every kind listed below, even
    // those it ignores. That is why callers branch with `if constexpr`. The `found` flag keeps `f`
    // to one call at most.
    auto tryKind = [&](auto& map) {
        if (!found) {
            if (auto* element = map.PLookup(id)) {
                found = true;
                f(*element);
            }
        }
    };
    // A kind without a line here, such as CHatchValue or CCompoundCurve, is not reached: its
    // measures read as the fallback and its setters have no effect. A new kind needs a line here
    // and a branch in the helpers below.
    WithStore<CDotMarker>(stores, tryKind);
    WithStore<CDSline>(stores, tryKind);
    WithStore<CDCline>(stores, tryKind);
    WithStore<CDCircle>(stores, tryKind);
    WithStore<CDArc>(stores, tryKind);
    WithStore<CDEllipse>(stores, tryKind);
    WithStore<CDEllipseArc>(stores, tryKind);
    WithStore<CDSpline>(stores, tryKind);
    WithStore<CJChar>(stores, tryKind);
}

template <class E>
constexpr bool kIsCentred = kIs<E, CDCircle> || kIs<E, CDArc> || kIs<E, CDEllipse> || kIs<E, CDEllipseArc>;
template <class E>
constexpr bool kIsCircular = kIs<E, CDCircle> || kIs<E, CDArc>;
template <class E>
constexpr bool kIsElliptic = kIs<E, CDEllipse> || kIs<E, CDEllipseArc>;

// The first point the pane shows: plot, start, centre or insertion point.
template <class E>
bool FirstPoint(const E& e, CDPoint& point)
{
    // Only the matching branch is compiled, so an element type needs just the accessor of its own
    // branch. All nine kinds visited above have one; the final `false` is for a type without a
    // branch.
    if constexpr (kIs<E, CDotMarker>) {
        point = e.PlotPt();
    } else if constexpr (kIs<E, CDSline> || kIs<E, CDCline> || kIs<E, CDSpline>) {
        point = e.StartPt();
    } else if constexpr (kIsCentred<E>) {
        point = e.CenterPt();
    } else if constexpr (kIs<E, CJChar>) {
        point = e.PtText();
    } else {
        return false;
    }
    return true;
}

template <class E>
bool SecondPoint(const E& e, CDPoint& point)
{
    // For the other kinds `point` stays untouched and the result is false, which the callers turn
    // into 0.0.
    if constexpr (kIs<E, CDSline> || kIs<E, CDCline> || kIs<E, CDSpline>) {
        point = e.EndPt();
        return true;
    }
    return false;
}

enum class Axis { x, y };

// The value `read` gives for the single selected element when it is one of
// the Kinds, else `fallback`.
template <class... Kinds, class Value, class Read>
Value MeasureOfSelected(const ElementStores& stores, const CVrdDoc& doc, Value fallback, Read&& read)
{
    // Value is deduced from `fallback`, so the fallback's type also sets the result type: 0.0
    // gives double, UINT{0} gives UINT.
    Value value = fallback;
    VisitSingleSelected(stores, doc, [&](const auto& e) {
        using E = std::remove_cvref_t<decltype(e)>;
        // The fold is true when E is any one of the Kinds. `read` is instantiated for those kinds
        // only, so a lambda may name a concrete type such as `const CDArc&`.
        if constexpr ((kIs<E, Kinds> || ...)) {
            value = static_cast<Value>(read(e));
        }
    });
    return value;
}

// `change` applied to the single selected element when it is one of the Kinds.
template <class... Kinds, class Change>
void ChangeSelected(ElementStores& stores, const CVrdDoc& doc, Change&& change)
{
    // Edits the stored element in place. `doc` serves only to read the selection, while the
    // writable stores come in separately.
    VisitSingleSelected(stores, doc, [&](auto& e) {
        using E = std::remove_cvref_t<decltype(e)>;
        if constexpr ((kIs<E, Kinds> || ...)) {
            change(e);
        }
    });
}

// The radius of a circle or arc; the X radius of an ellipse or elliptic arc.
template <class E>
double RadiusOne(const E& e)
{
    // The else branch takes any other type as elliptic, so callers must limit the kinds to
    // circles, arcs, ellipses and elliptic arcs.
    if constexpr (kIsCircular<E>) {
        return e.Radius();
    } else {
        return e.RadiusX();
    }
}

}  // namespace

// --- Measure getters ---

double CVrdDoc::GetObjXCoord1() const
{
    // 0.0 stands both for a point at x = 0 and for no single selected element; the result alone
    // does not tell them apart.
    double value = 0.0;
    VisitSingleSelected(m_stores, *this, [&](const auto& e) {
        CDPoint p;
        if (FirstPoint(e, p)) {
            value = p.X();
        }
    });
    return value;
}

double CVrdDoc::GetObjYCoord1() const
{
    double value = 0.0;
    VisitSingleSelected(m_stores, *this, [&](const auto& e) {
        CDPoint p;
        if (FirstPoint(e, p)) {
            value = p.Y();
        }
    });
    return value;
}

// Also 0.0 for kinds without an end point: a selected circle with its centre at x = 30 gives 30
// from GetObjXCoord1 and 0.0 here.
double CVrdDoc::GetObjXCoord2() const
{
    double value = 0.0;
    VisitSingleSelected(m_stores, *this, [&](const auto& e) {
        CDPoint p;
        if (SecondPoint(e, p)) {
            value = p.X();
        }
    });
    return value;
}

double CVrdDoc::GetObjYCoord2() const
{
    double value = 0.0;
    VisitSingleSelected(m_stores, *this, [&](const auto& e) {
        CDPoint p;
        if (SecondPoint(e, p)) {
            value = p.Y();
        }
    });
    return value;
}

// Circles and arcs answer here but not in GetObjRadius2, which returns 0.0 for them.
double CVrdDoc::GetObjRadius1() const
{
    return MeasureOfSelected<CDCircle, CDArc, CDEllipse, CDEllipseArc>(m_stores, *this, 0.0,
                                                                       [](const auto& e) { return RadiusOne(e); });
}

double CVrdDoc::GetObjRadius2() const
{
    return MeasureOfSelected<CDEllipse, CDEllipseArc>(m_stores, *this, 0.0, [](const auto& e) { return e.RadiusY(); });
}

// The fallback is -1.0 because 0.0 can be a real start angle.
double CVrdDoc::GetObjSrtAng() const
{
    return MeasureOfSelected<CDArc, CDEllipseArc>(m_stores, *this, -1.0, [](const auto& e) { return e.StartAngle(); });
}

double CVrdDoc::GetObjSwpAng() const
{
    return MeasureOfSelected<CDArc>(m_stores, *this, -1.0, [](const CDArc& e) { return e.SweepAngle(); });
}

double CVrdDoc::GetObjEndAng() const
{
    return MeasureOfSelected<CDEllipseArc>(m_stores, *this, -1.0, [](const CDEllipseArc& e) { return e.EndAngle(); });
}

double CVrdDoc::GetObjRotAng() const
{
    return MeasureOfSelected<CDotMarker, CDEllipse, CDEllipseArc, CJChar>(m_stores, *this, -1.0,
                                                                          [](const auto& e) { return e.RotAngle(); });
}

// UINT{0} rather than a plain 0, which would make the helper deduce and return int.
UINT CVrdDoc::GetObjMkCode() const
{
    return MeasureOfSelected<CDotMarker>(m_stores, *this, UINT{0}, [](const CDotMarker& e) { return e.MarkerCode(); });
}

double CVrdDoc::GetObjScale() const
{
    return MeasureOfSelected<CDotMarker>(m_stores, *this, -1.0, [](const CDotMarker& e) { return e.Scale(); });
}

double CVrdDoc::GetObjHeight() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, -1.0, [](const CJChar& e) { return e.Height(); });
}

double CVrdDoc::GetObjWidth() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, -1.0, [](const CJChar& e) { return e.Width(); });
}

double CVrdDoc::GetObjSpace() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, -1.0, [](const CJChar& e) { return e.Space(); });
}

UINT CVrdDoc::GetObjBasePt() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, UINT{0}, [](const CJChar& e) { return e.BasePt(); });
}

UINT CVrdDoc::GetObjDirect() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, UINT{0}, [](const CJChar& e) { return e.Direct(); });
}

// FALSE means either a text without this attribute or no single selected text; GetObjString tells
// the two cases apart.
BOOL CVrdDoc::GetObjWeight() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, FALSE, [](const CJChar& e) { return e.IsWeight(); });
}

BOOL CVrdDoc::GetObjItalic() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, FALSE, [](const CJChar& e) { return e.IsItalic(); });
}

BOOL CVrdDoc::GetObjUndLn() const
{
    return MeasureOfSelected<CJChar>(m_stores, *this, FALSE, [](const CJChar& e) { return e.IsUnderline(); });
}

// `text` is written only when the result is TRUE, so an empty text (TRUE) differs from no selected
// text (FALSE, caller's string unchanged).
BOOL CVrdDoc::GetObjString(QString& text) const
{
    BOOL found = FALSE;
    VisitSingleSelected(m_stores, *this, [&](const auto& e) {
        if constexpr (kIs<decltype(e), CJChar>) {
            text = e.CharData();
            found = TRUE;
        }
    });
    return found;
}

// --- Measure setters (the element operation may refuse the value) ---

namespace {

// A new coordinate of the first point on one axis.
template <class E>
void MoveFirstPoint(E& e, Axis axis, double value)
{
    // Keeps the other coordinate: (10, 20) with Axis::x and value 5 becomes (5, 20).
    auto replaced = [axis, value](CDPoint p) {
        return axis == Axis::x ? CDPoint(value, p.Y()) : CDPoint(p.X(), value);
    };
    // CDCline and CDSpline have no branch, so their first point can be read through the getters
    // but a new value for it is ignored.
    if constexpr (kIs<E, CDotMarker>) {
        e.ChangePlotPt(replaced(e.PlotPt()));
    } else if constexpr (kIs<E, CDSline>) {
        e.MoveStartPt(replaced(e.StartPt()));
    } else if constexpr (kIsCentred<E>) {
        // The whole figure moves, so that radius and angles stay.
        const CDPoint centre = e.CenterPt();
        // += takes an offset, not a position: a centre at (30, 40) with x set to 50 shifts by (20,
        // 0) and ends at (50, 40).
        e += axis == Axis::x ? CDSize(value - centre.X(), 0.0) : CDSize(0.0, value - centre.Y());
    } else if constexpr (kIs<E, CJChar>) {
        e.ChangeTextPoint(replaced(e.PtText()));
    }
}

}  // namespace

void CVrdDoc::SetObjXCoord1(double x)
{
    VisitSingleSelected(m_stores, *this, [x](auto& e) { MoveFirstPoint(e, Axis::x, x); });
}

void CVrdDoc::SetObjYCoord1(double y)
{
    VisitSingleSelected(m_stores, *this, [y](auto& e) { MoveFirstPoint(e, Axis::y, y); });
}

// Narrower than the getter: CDCline and CDSpline report an end point, but only CDSline accepts a
// new one. The other coordinate is read back from the element and kept.
void CVrdDoc::SetObjXCoord2(double value)
{
    ChangeSelected<CDSline>(m_stores, *this, [&value](CDSline& e) { e.MoveEndPt(CDPoint(value, e.EndPtY())); });
}

void CVrdDoc::SetObjYCoord2(double value)
{
    ChangeSelected<CDSline>(m_stores, *this, [&value](CDSline& e) { e.MoveEndPt(CDPoint(e.EndPtX(), value)); });
}

// Circles and arcs are left out, since their single radius is set through SetObjRadius1.
void CVrdDoc::SetObjRadius2(double value)
{
    ChangeSelected<CDEllipse, CDEllipseArc>(m_stores, *this, [&value](auto& e) { e.ChangeRadiusY(value); });
}

// Like the other setters it returns nothing, so a caller that must know whether the element took
// the value has to read it back with the matching getter.
void CVrdDoc::SetObjSrtAng(double value)
{
    ChangeSelected<CDArc, CDEllipseArc>(m_stores, *this, [&value](auto& e) { e.ChangeStartAngle(value); });
}

void CVrdDoc::SetObjSwpAng(double value)
{
    ChangeSelected<CDArc>(m_stores, *this, [&value](CDArc& e) { e.ChangeSweepAngle(value); });
}

void CVrdDoc::SetObjEndAng(double value)
{
    ChangeSelected<CDEllipseArc>(m_stores, *this, [&value](CDEllipseArc& e) { e.ChangeEndAngle(value); });
}

// Covers the same four kinds as GetObjRotAng; keep the two lists in step, or a rotation could be
// shown that cannot be edited.
void CVrdDoc::SetObjRotAng(double value)
{
    ChangeSelected<CDotMarker, CDEllipse, CDEllipseArc, CJChar>(m_stores, *this,
                                                                [&value](auto& e) { e.ChangeRotAngle(value); });
}

// From here to SetObjUndLn only CJChar is affected; with another kind selected the value is
// dropped silently.
void CVrdDoc::SetObjString(const QString& value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeCharData(value); });
}

void CVrdDoc::SetObjHeight(double value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeHeight(value); });
}

void CVrdDoc::SetObjWidth(double value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeWidth(value); });
}

void CVrdDoc::SetObjSpace(double value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeSpace(value); });
}

void CVrdDoc::SetObjBasePt(UINT value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeBasePt(value); });
}

void CVrdDoc::SetObjDirect(UINT value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeDirect(value); });
}

void CVrdDoc::SetObjWeight(BOOL value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeWeight(value); });
}

void CVrdDoc::SetObjItalic(BOOL value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeItalic(value); });
}

void CVrdDoc::SetObjUndLn(BOOL value)
{
    ChangeSelected<CJChar>(m_stores, *this, [&value](CJChar& e) { e.ChangeUnderline(value); });
}

// Circular and elliptic kinds use differently named operations, so this branches inside the
// visitor instead of using ChangeSelected with one lambda. On an ellipse only the X radius is
// passed on; the Y radius goes through SetObjRadius2.
void CVrdDoc::SetObjRadius1(double radius)
{
    VisitSingleSelected(m_stores, *this, [radius](auto& e) {
        using E = std::remove_cvref_t<decltype(e)>;
        if constexpr (kIsCircular<E>) {
            e.ChangeRadius(radius);
        } else if constexpr (kIsElliptic<E>) {
            e.ChangeRadiusX(radius);
        }
    });
}
