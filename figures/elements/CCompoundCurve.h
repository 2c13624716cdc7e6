#pragma once
// The outline of an area, put together from parts of four kinds: polylines,
// circular arcs (a full circle is an arc of sweep 360), elliptic arcs (a
// full ellipse is one) and splines, each kind in its own array in the order
// given; joins are neither checked nor sorted. Outlines are the frames and
// islands of hatchings, kept by the document under data IDs. An outline is
// never drawn itself. Setting an outline from part arrays or assigning one
// re-codes the outline and every part (layer 1, font 1); the single-element
// forms, ChangeCompoundCurve and the copy constructor keep the parts' codes.
// Record: the base record, the show flag, then the four counted arrays.

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSpline.h"
#include "platform/CMap.h"

using CDClineArray = CArray<CDCline, const CDCline&>;
using CDArcArray = CArray<CDArc, const CDArc&>;
using CDEllipseArcArray = CArray<CDEllipseArc, const CDEllipseArc&>;
using CDSplineArray = CArray<CDSpline, const CDSpline&>;

class CCompoundCurve;
// The document's outlines by data ID.
using CCompoundCurveMap = CMap<UINT, UINT, CCompoundCurve, CCompoundCurve&>;

class CCompoundCurve : public CFigureData {
    VRD_DECLARE_SERIAL(CCompoundCurve)
public:
    CCompoundCurve() = default;
    CCompoundCurve(const CDClineArray& polylines, const CDArcArray& arcs, const CDEllipseArcArray& ellipseArcs,
                   const CDSplineArray& splines, int show, UINT color, UINT penType, UINT penWidth, int select);
    // An exact copy: every code of the outline and of each part is kept.
    CCompoundCurve(const CCompoundCurve& other);
    // As SetCompoundCurve(other): the outline and its parts are re-coded.
    CCompoundCurve& operator=(const CCompoundCurve& other);
    ~CCompoundCurve() override = default;

    // --- Setting (the rectangle is recomputed when a part is present) ---
    void SetCompoundCurve(const CDClineArray& polylines, const CDArcArray& arcs,
                          const CDEllipseArcArray& ellipseArcs, const CDSplineArray& splines, int show, UINT color,
                          UINT penType, UINT penWidth, int select);
    // A polyline part is closed first when it is not already.
    void SetCompoundCurve(const CDCline& polyline, int show);
    void SetCompoundCurve(const CDCircle& circle, int show);
    void SetCompoundCurve(const CDArc& arc, int show);
    void SetCompoundCurve(const CDEllipse& ellipse, int show);
    void SetCompoundCurve(const CDSpline& spline, int show);
    void SetCompoundCurve(const CCompoundCurve& other);
    // Codes 1, not shown, no parts; the rectangle is kept.
    void SetCompoundCurveEmpty();

    // --- Reading ---
    // The output arrays are emptied first; TRUE when a part was copied.
    BOOL GetCompoundCurve(CDClineArray& polylines, CDArcArray& arcs, CDEllipseArcArray& ellipseArcs,
                          CDSplineArray& splines) const;
    // Each single form answers only for an outline of exactly one part of
    // that kind; a circle is an arc of sweep exactly 360, every other
    // sweep an arc.
    BOOL GetCompoundCurve(CDCline& polyline) const;
    BOOL GetCompoundCurve(CDCircle& circle) const;
    BOOL GetCompoundCurve(CDArc& arc) const;
    BOOL GetCompoundCurve(CDEllipse& ellipse) const;
    BOOL GetCompoundCurve(CDSpline& spline) const;
    BOOL IsCompoundCurveEmpty() const;
    BOOL IsCompoundCurveShow() const { return m_show; }
    const CDClineArray& Polylines() const { return m_polylines; }
    const CDArcArray& Arcs() const { return m_arcs; }
    const CDEllipseArcArray& EllipseArcs() const { return m_ellipseArcs; }
    const CDSplineArray& Splines() const { return m_splines; }

    // --- Replacing one part (FALSE when the index names no part of that
    // kind; a negative index raises CInvalidArgException) ---
    BOOL ChangeCompoundCurve(const int& index, const CDCline& polyline);
    BOOL ChangeCompoundCurve(const int& index, const CDCircle& circle);
    BOOL ChangeCompoundCurve(const int& index, const CDArc& arc);
    BOOL ChangeCompoundCurve(const int& index, const CDEllipse& ellipse);
    // Splines cannot be replaced one by one: always FALSE.
    BOOL ChangeCompoundCurve(const int& index, const CDSpline& spline);

    // --- Comparing and moving ---
    using CFigureData::Equals;
    // Parts compared in place, then codes, select state and rectangle.
    virtual BOOL Equals(const CCompoundCurve& other) const;
    bool operator==(const CCompoundCurve& other) const { return Equals(other) != 0; }
    bool operator!=(const CCompoundCurve& other) const { return !Equals(other); }
    CCompoundCurve& operator+=(const CDSize& d);
    CCompoundCurve& operator-=(const CDSize& d);
    // A re-coded outline of the moved parts.
    CCompoundCurve operator+(const CDSize& d) const;
    CCompoundCurve operator-(const CDSize& d) const;

    // --- Overrides: applied to every part ---
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    // A part on the rectangle, or the rectangle's centre inside a polyline,
    // arc or elliptic arc part.
    BOOL LineOnRect(const CDRect& rect) const override;
    // One enclosed part is enough.
    BOOL LineInRect(const CDRect& rect) const override;

    void Serialize(CArchive& ar) override;

protected:
    // The union of the parts' stored rectangles.
    void SetCircumRect() override;

private:
    // Outline codes from a part: its colour, pen type, width and select
    // state, layer and font 1.
    void TakeCodesFrom(const CFigureData& part);
    void RemoveAllParts();
    BOOL HasParts() const { return !IsCompoundCurveEmpty(); }
    BOOL IsSingle(qsizetype polylines, qsizetype arcs, qsizetype ellipseArcs, qsizetype splines) const;
    // Applies op to a copy of every part and writes the copy back.
    template <class Op>
    void TransformParts(Op op);
    static CDCline ClosedCopy(const CDCline& polyline);

    int m_show = 0;
    CDClineArray m_polylines;
    CDArcArray m_arcs;
    CDEllipseArcArray m_ellipseArcs;
    CDSplineArray m_splines;
};
