#pragma once
// What the document needs to know about each element class it stores: the
// kind's place in the fixed order of the 19 element stores (the order of the
// native file, the clipboard content and the undo snapshot), its emptiness
// test, the set operation that takes over another element's content, and
// which document behaviours apply to it. One specialisation per class; a
// class without one cannot be handed to a store.

#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CArcLine.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"

#include <vector>
#include "platform/CMap.h"

// The 19 element stores in their fixed order.
enum class ElementKind : int {
    dotMarker,
    sline,
    cline,
    circle,
    arc,
    ellipse,
    ellipseArc,
    spline,
    text,
    compFigure,
    lineMeasure,
    angleMeasure,
    radiusMeasure,
    diametMeasure,
    drawerLine,
    arcLine,
    hatchPaint,
    hatchValue,
    compoundCurve,
};
inline constexpr int kElementKindCount = 19;

// One element store: data ID -> element held by value.
template <class T>
using ElementMap = CMap<UINT, UINT, T, const T&>;

// Classes that are no element kind: no store, no operation.
template <class T>
struct ElementKindTraits {
    static constexpr bool known = false;
    static constexpr bool storeOperations = false;
};

// Defaults shared by the plain curve kinds; a kind overrides what differs.
struct CurveKindTraits {
    static constexpr bool known = true;
    // Reached by add, change, delete, select and the queries; only the
    // rounded polylines are not: they come and go with files and snapshots.
    static constexpr bool storeOperations = true;
    // Draw elements are built when the element is stored or replaced.
    static constexpr bool hasDrawElements = true;
    // Arrows may be drawn at the start and end.
    static constexpr bool carriesArrows = false;
    // The area query filters by rectangle (the other kinds copy the whole store).
    static constexpr bool areaFiltered = true;
    // The point query exists for the kind; with a margin around the rectangle or without.
    static constexpr bool pointQuery = true;
    static constexpr bool pointQueryMargin = true;
    // Compound figures (members by ID) and hatchings (frame and islands by ID).
    static constexpr bool isCompound = false;
    static constexpr bool isHatching = false;
    // Scaled by ResizeDocData (compound figures, hatchings and outlines are not).
    static constexpr bool resizedWithDocument = true;
    // How ResizeDocData scales an element about the base point.
    template <class T>
    static void Resize(T& element, const CDPoint& base, double ratio)
    {
        element.ModifySize(base, ratio);
    }
};

// Dot markers keep no draw elements: they are drawn from the marker table.
template <>
struct ElementKindTraits<CDotMarker> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::dotMarker;
    static constexpr bool hasDrawElements = false;
    static BOOL IsEmpty(const CDotMarker& e) { return e.IsDotMarkerEmpty(); }
    static void TakeOver(CDotMarker& stored, const CDotMarker& e) { stored.SetDotMarker(e); }
};

template <>
struct ElementKindTraits<CDSline> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::sline;
    static constexpr bool carriesArrows = true;
    static BOOL IsEmpty(const CDSline& e) { return e.IsSlineEmpty(); }
    static void TakeOver(CDSline& stored, const CDSline& e) { stored.SetDSline(e); }
};

template <>
struct ElementKindTraits<CDCline> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::cline;
    static constexpr bool carriesArrows = true;
    static BOOL IsEmpty(const CDCline& e) { return e.IsClineEmpty(); }
    static void TakeOver(CDCline& stored, const CDCline& e) { stored.SetDCline(e); }
};

template <>
struct ElementKindTraits<CDCircle> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::circle;
    static BOOL IsEmpty(const CDCircle& e) { return e.IsCircleEmpty(); }
    static void TakeOver(CDCircle& stored, const CDCircle& e) { stored.SetDCircle(e); }
};

template <>
struct ElementKindTraits<CDArc> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::arc;
    static constexpr bool carriesArrows = true;
    static BOOL IsEmpty(const CDArc& e) { return e.IsArcEmpty(); }
    static void TakeOver(CDArc& stored, const CDArc& e) { stored.SetDArc(e); }
};

template <>
struct ElementKindTraits<CArcLine> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::arcLine;
    static constexpr bool storeOperations = false;
    static constexpr bool pointQuery = false;
    static BOOL IsEmpty(const CArcLine& e) { return e.IsDataEmpty(); }
    static void TakeOver(CArcLine& stored, const CArcLine& e) { stored.SetArcLine(e); }
};

// Every class with a store.
template <class T>
concept ElementKindClass = ElementKindTraits<T>::known;
template <>
struct ElementKindTraits<CDEllipse> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::ellipse;
    static constexpr bool pointQueryMargin = false;
    static BOOL IsEmpty(const CDEllipse& e) { return e.IsEllipseEmpty(); }
    static void TakeOver(CDEllipse& stored, const CDEllipse& e) { stored.SetDEllipse(e); }
};

template <>
struct ElementKindTraits<CDEllipseArc> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::ellipseArc;
    static constexpr bool carriesArrows = true;
    static constexpr bool pointQueryMargin = false;
    static BOOL IsEmpty(const CDEllipseArc& e) { return e.IsEllipseArcEmpty(); }
    static void TakeOver(CDEllipseArc& stored, const CDEllipseArc& e) { stored.SetDEllipseArc(e); }
};

template <>
struct ElementKindTraits<CDSpline> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::spline;
    static constexpr bool carriesArrows = true;
    static constexpr bool pointQueryMargin = false;
    static BOOL IsEmpty(const CDSpline& e) { return e.IsSplineEmpty(); }
    static void TakeOver(CDSpline& stored, const CDSpline& e) { stored.SetDSpline(e); }
};

// Texts are found by their own box, and a resized drawing moves them
// without changing their character sizes.
template <>
struct ElementKindTraits<CJChar> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::text;
    static constexpr bool pointQueryMargin = false;
    static BOOL IsEmpty(const CJChar& e) { return e.IsCharEmpty(); }
    static void TakeOver(CJChar& stored, const CJChar& e) { stored.SetChar(e); }
    static void Resize(CJChar& element, const CDPoint& base, double ratio) { element.ModifySize(base, ratio, TRUE); }
};

// Compound figures name their members by ID; their rectangle is computed by
// the document from the members.
template <>
struct ElementKindTraits<CCompFigure> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::compFigure;
    static constexpr bool hasDrawElements = false;
    static constexpr bool pointQuery = false;
    static constexpr bool isCompound = true;
    static constexpr bool resizedWithDocument = false;
    static BOOL IsEmpty(const CCompFigure& e) { return e.IsCompFigureEmpty(); }
    static void TakeOver(CCompFigure& stored, const CCompFigure& e) { stored = e; }
};

// Dimensions and leaders: the area query hands out the whole store and the
// point query does not serve them.
struct MeasureKindTraits : CurveKindTraits {
    static constexpr bool areaFiltered = false;
    static constexpr bool pointQuery = false;
};

template <>
struct ElementKindTraits<CLineMeasure> : MeasureKindTraits {
    static constexpr ElementKind kind = ElementKind::lineMeasure;
    static BOOL IsEmpty(const CLineMeasure& e) { return e.IsLineMeasureEmpty(); }
    static void TakeOver(CLineMeasure& stored, const CLineMeasure& e) { stored.SetLineMeasure(e); }
};

template <>
struct ElementKindTraits<CAngleMeasure> : MeasureKindTraits {
    static constexpr ElementKind kind = ElementKind::angleMeasure;
    static BOOL IsEmpty(const CAngleMeasure& e) { return e.IsAngleMeasureEmpty(); }
    static void TakeOver(CAngleMeasure& stored, const CAngleMeasure& e) { stored.SetAngleMeasure(e); }
};

template <>
struct ElementKindTraits<CRadiusMeasure> : MeasureKindTraits {
    static constexpr ElementKind kind = ElementKind::radiusMeasure;
    static BOOL IsEmpty(const CRadiusMeasure& e) { return e.IsRadiusMeasureEmpty(); }
    static void TakeOver(CRadiusMeasure& stored, const CRadiusMeasure& e) { stored.SetRadiusMeasure(e); }
};

template <>
struct ElementKindTraits<CDiametMeasure> : MeasureKindTraits {
    static constexpr ElementKind kind = ElementKind::diametMeasure;
    static BOOL IsEmpty(const CDiametMeasure& e) { return e.IsDiametMeasureEmpty(); }
    static void TakeOver(CDiametMeasure& stored, const CDiametMeasure& e) { stored.SetDiametMeasure(e); }
};

template <>
struct ElementKindTraits<CDrawerLine> : MeasureKindTraits {
    static constexpr ElementKind kind = ElementKind::drawerLine;
    static BOOL IsEmpty(const CDrawerLine& e) { return e.IsDrawerLineEmpty(); }
    static void TakeOver(CDrawerLine& stored, const CDrawerLine& e) { stored.SetDrawerLine(e); }
};

// What the two hatch kinds share: the frame and island outlines they name.
struct HatchKindTraits : CurveKindTraits {
    static constexpr bool areaFiltered = false;
    static constexpr bool pointQuery = false;
    static constexpr bool isHatching = true;
    static constexpr bool resizedWithDocument = false;
    using OutlineClass = CCompoundCurve;
    // The frame (when there is one) and the islands, IDs 0 left out.
    static std::vector<UINT> OutlineIds(const CHatching& hatching)
    {
        std::vector<UINT> ids;
        if (hatching.GetFrameShapeID() != 0) {
            ids.push_back(hatching.GetFrameShapeID());
        }
        CUIntArray islands;
        hatching.GetHollowOutShapeID(islands);
        for (qsizetype i = 0; i < islands.GetSize(); ++i) {
            if (islands[i] != 0) {
                ids.push_back(islands[i]);
            }
        }
        return ids;
    }
};

template <>
struct ElementKindTraits<CHatchPaint> : HatchKindTraits {
    static constexpr ElementKind kind = ElementKind::hatchPaint;
    static constexpr bool hasDrawElements = false;
    static BOOL IsEmpty(const CHatchPaint& e) { return e.IsHatchingPaintEmpty(); }
    static void TakeOver(CHatchPaint& stored, const CHatchPaint& e) { stored.SetHatchingPaint(e); }
};

template <>
struct ElementKindTraits<CHatchValue> : HatchKindTraits {
    static constexpr ElementKind kind = ElementKind::hatchValue;
    static BOOL IsEmpty(const CHatchValue& e) { return e.IsHatchingValueEmpty(); }
    static void TakeOver(CHatchValue& stored, const CHatchValue& e) { stored.SetHatchingValue(e); }
};

// Outlines: the frames and islands of hatchings; they go with their hatching.
template <>
struct ElementKindTraits<CCompoundCurve> : CurveKindTraits {
    static constexpr ElementKind kind = ElementKind::compoundCurve;
    static constexpr bool hasDrawElements = false;
    static constexpr bool areaFiltered = false;
    static constexpr bool pointQuery = false;
    static constexpr bool resizedWithDocument = false;
    static BOOL IsEmpty(const CCompoundCurve& e) { return e.IsCompoundCurveEmpty(); }
    static void TakeOver(CCompoundCurve& stored, const CCompoundCurve& e) { stored.SetCompoundCurve(e); }
};

// The classes that add, change, read, delete, select and query reach.
template <class T>
concept StoredElementKind = ElementKindTraits<T>::storeOperations;

// The classes of StoredElementKind, for the explicit instantiations of the
// document's per-kind operations.
#define VRD_FOR_EACH_STORED_KIND(X)                                                                  \
    X(CDotMarker) X(CDSline) X(CDCline) X(CDCircle) X(CDArc) X(CDEllipse) X(CDEllipseArc) X(CDSpline) \
    X(CJChar) X(CCompFigure) X(CLineMeasure) X(CAngleMeasure) X(CRadiusMeasure) X(CDiametMeasure)    \
    X(CDrawerLine) X(CHatchPaint) X(CHatchValue) X(CCompoundCurve)
// The classes that the point query serves.
#define VRD_FOR_EACH_POINT_QUERY_KIND(X)                                                     \
    X(CDotMarker) X(CDSline) X(CDCline) X(CDCircle) X(CDArc) X(CDEllipse) X(CDEllipseArc) X(CDSpline) \
    X(CJChar)
