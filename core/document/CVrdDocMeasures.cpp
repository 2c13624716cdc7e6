#include "core/document/CVrdDoc.h"

#include "core/document/StoreHolds.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"

#include <type_traits>

namespace {

template <class E, class T>
constexpr bool kIs = std::is_same_v<std::remove_cvref_t<E>, T>;

// f(element) for the single selected element in the first store (in kind
// order) that holds it; nothing unless exactly one ID is selected.
template <class Stores, class F>
void VisitSingleSelected(Stores& stores, const CVrdDoc& doc, F&& f)
{
    CUIntArray ids;
    if (doc.SelectDataNumber() != 1 || !doc.SelectDataIDArray(ids) || ids.GetSize() != 1) {
        return;
    }
    const UINT id = ids[0];
    bool found = false;
    auto tryKind = [&](auto& map) {
        if (!found) {
            if (auto* element = map.PLookup(id)) {
                found = true;
                f(*element);
            }
        }
    };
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
template <class E>
constexpr bool kIsRotated = kIs<E, CDotMarker> || kIsElliptic<E> || kIs<E, CJChar>;

// The first point the pane shows: plot, start, centre or insertion point.
template <class E>
bool FirstPoint(const E& e, CDPoint& point)
{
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
    if constexpr (kIs<E, CDSline> || kIs<E, CDCline> || kIs<E, CDSpline>) {
        point = e.EndPt();
        return true;
    }
    return false;
}

enum class Axis { x, y };

// The radius of a circle or arc; the X radius of an ellipse or elliptic arc.
template <class E>
double RadiusOne(const E& e)
{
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

// One getter per line: the value of the kinds the condition names, else the default.
#define VRD_MEASURE_GETTER(Type, Name, Default, Condition, Expression)   \
    Type CVrdDoc::Name() const                                           \
    {                                                                    \
        Type value = Default;                                            \
        VisitSingleSelected(m_stores, *this, [&](const auto& e) {        \
            using E = std::remove_cvref_t<decltype(e)>;                  \
            if constexpr (Condition) {                                   \
                value = Expression;                                      \
            }                                                            \
        });                                                              \
        return value;                                                    \
    }

VRD_MEASURE_GETTER(double, GetObjRadius1, 0.0, kIsCircular<E> || kIsElliptic<E>, RadiusOne(e))
VRD_MEASURE_GETTER(UINT, GetObjMkCode, 0, (kIs<E, CDotMarker>), e.MarkerCode())
VRD_MEASURE_GETTER(double, GetObjScale, -1.0, (kIs<E, CDotMarker>), e.Scale())
VRD_MEASURE_GETTER(double, GetObjRadius2, 0.0, kIsElliptic<E>, e.RadiusY())
VRD_MEASURE_GETTER(double, GetObjSrtAng, -1.0, (kIs<E, CDArc> || kIs<E, CDEllipseArc>), e.StartAngle())
VRD_MEASURE_GETTER(double, GetObjSwpAng, -1.0, (kIs<E, CDArc>), e.SweepAngle())
VRD_MEASURE_GETTER(double, GetObjEndAng, -1.0, (kIs<E, CDEllipseArc>), e.EndAngle())
VRD_MEASURE_GETTER(double, GetObjRotAng, -1.0, kIsRotated<E>, e.RotAngle())
VRD_MEASURE_GETTER(double, GetObjHeight, -1.0, (kIs<E, CJChar>), e.Height())
VRD_MEASURE_GETTER(double, GetObjWidth, -1.0, (kIs<E, CJChar>), e.Width())
VRD_MEASURE_GETTER(double, GetObjSpace, -1.0, (kIs<E, CJChar>), e.Space())
VRD_MEASURE_GETTER(UINT, GetObjBasePt, 0, (kIs<E, CJChar>), e.BasePt())
VRD_MEASURE_GETTER(UINT, GetObjDirect, 0, (kIs<E, CJChar>), e.Direct())
VRD_MEASURE_GETTER(BOOL, GetObjWeight, FALSE, (kIs<E, CJChar>), e.IsWeight())
VRD_MEASURE_GETTER(BOOL, GetObjItalic, FALSE, (kIs<E, CJChar>), e.IsItalic())
VRD_MEASURE_GETTER(BOOL, GetObjUndLn, FALSE, (kIs<E, CJChar>), e.IsUnderline())

#undef VRD_MEASURE_GETTER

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
    auto replaced = [axis, value](CDPoint p) {
        return axis == Axis::x ? CDPoint(value, p.Y()) : CDPoint(p.X(), value);
    };
    if constexpr (kIs<E, CDotMarker>) {
        e.ChangePlotPt(replaced(e.PlotPt()));
    } else if constexpr (kIs<E, CDSline>) {
        e.MoveStartPt(replaced(e.StartPt()));
    } else if constexpr (kIsCentred<E>) {
        // The whole figure moves, so that radius and angles stay.
        const CDPoint centre = e.CenterPt();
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

// One setter per line: the element operation of the kinds the condition names.
#define VRD_MEASURE_SETTER(Type, Name, Condition, Statement)             \
    void CVrdDoc::Name(Type value)                                       \
    {                                                                    \
        VisitSingleSelected(m_stores, *this, [&](auto& e) {              \
            using E = std::remove_cvref_t<decltype(e)>;                  \
            if constexpr (Condition) {                                   \
                Statement;                                               \
            }                                                            \
        });                                                              \
    }

VRD_MEASURE_SETTER(double, SetObjXCoord2, (kIs<E, CDSline>), e.MoveEndPt(CDPoint(value, e.EndPtY())))
VRD_MEASURE_SETTER(double, SetObjYCoord2, (kIs<E, CDSline>), e.MoveEndPt(CDPoint(e.EndPtX(), value)))
VRD_MEASURE_SETTER(double, SetObjRadius2, kIsElliptic<E>, e.ChangeRadiusY(value))
VRD_MEASURE_SETTER(double, SetObjSrtAng, (kIs<E, CDArc> || kIs<E, CDEllipseArc>), e.ChangeStartAngle(value))
VRD_MEASURE_SETTER(double, SetObjSwpAng, (kIs<E, CDArc>), e.ChangeSweepAngle(value))
VRD_MEASURE_SETTER(double, SetObjEndAng, (kIs<E, CDEllipseArc>), e.ChangeEndAngle(value))
VRD_MEASURE_SETTER(double, SetObjRotAng, kIsRotated<E>, e.ChangeRotAngle(value))
VRD_MEASURE_SETTER(const QString&, SetObjString, (kIs<E, CJChar>), e.ChangeCharData(value))
VRD_MEASURE_SETTER(double, SetObjHeight, (kIs<E, CJChar>), e.ChangeHeight(value))
VRD_MEASURE_SETTER(double, SetObjWidth, (kIs<E, CJChar>), e.ChangeWidth(value))
VRD_MEASURE_SETTER(double, SetObjSpace, (kIs<E, CJChar>), e.ChangeSpace(value))
VRD_MEASURE_SETTER(UINT, SetObjBasePt, (kIs<E, CJChar>), e.ChangeBasePt(value))
VRD_MEASURE_SETTER(UINT, SetObjDirect, (kIs<E, CJChar>), e.ChangeDirect(value))
VRD_MEASURE_SETTER(BOOL, SetObjWeight, (kIs<E, CJChar>), e.ChangeWeight(value))
VRD_MEASURE_SETTER(BOOL, SetObjItalic, (kIs<E, CJChar>), e.ChangeItalic(value))
VRD_MEASURE_SETTER(BOOL, SetObjUndLn, (kIs<E, CJChar>), e.ChangeUnderline(value))

#undef VRD_MEASURE_SETTER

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
