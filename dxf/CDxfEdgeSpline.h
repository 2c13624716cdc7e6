#pragma once
// A spline edge of a HATCH boundary path (edge type 4): flags, degree, the
// counts as given, end tangents, knots and control points (always held),
// weights and fit points (held only once set). The counts size nothing.
// Empty when the degree, a count, the knots or the control points are 0 or
// empty, or the edge type is 0.

#include "dxf/CDxfEdge.h"

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"

#include <optional>

class CDxfEdgeSpline : public CDxfEdge {
    VRD_DECLARE_DYNCREATE(CDxfEdgeSpline)
public:
    CDxfEdgeSpline() = default;
    CDxfEdgeSpline(const CDxfEdgeSpline&) = default;
    CDxfEdgeSpline& operator=(const CDxfEdgeSpline&) = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEdge& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEdge& other) const override;
    // Weights and fit points are held afterwards exactly when the source holds them.
    virtual BOOL Copy(const CDxfEdgeSpline& source);
    virtual BOOL Equals(const CDxfEdgeSpline& other) const;

    // --- Setting (no checks; the edge type, weights and fit points stay) ---
    void SetEdgeSpline(qint16 rational, qint16 periodic, LONG degree, LONG knotCount, LONG controlPointCount,
                       LONG fitPointCount, const CDPoint& startTangent, const CDPoint& endTangent,
                       const CArray<double>& knots, const CArray<CDPoint>& controlPoints);
    void SetWeights(const CArray<double>& weights) { m_weights = weights; }
    void SetFitPoints(const CArray<CDPoint>& fitPoints) { m_fitPoints = fitPoints; }

private:
    qint16 m_rational = 0;
    qint16 m_periodic = 0;
    LONG m_degree = 0;
    LONG m_knotCount = 0;
    LONG m_controlPointCount = 0;
    LONG m_fitPointCount = 0;
    CDPoint m_startTangent;
    CDPoint m_endTangent;
    CArray<double> m_knots;
    CArray<CDPoint> m_controlPoints;
    std::optional<CArray<double>> m_weights;
    std::optional<CArray<CDPoint>> m_fitPoints;
};
