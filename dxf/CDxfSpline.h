#pragma once
// A SPLINE entity: flags, degree, the counts as the file gives them, the
// tolerances, end tangents, knots, weights, control points and fit points.
// The counts are never trusted: the arrays hold what the groups delivered.
// Read only: writes nothing.

#include "dxf/CDxfEntities.h"

#include "platform/CArray.h"

class CDxfSpline : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfSpline)
public:
    CDxfSpline() : CDxfEntities("SPLINE", "AcDbSpline") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the knot count (72) or the control-point count (73) is 0.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    // A y or z group (20, 30 or 21, 31) before the first x group of its
    // point list has no point to go to and is passed over.
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfSpline& source);
    virtual BOOL Equals(const CDxfSpline& other) const;

    // --- Setting and checked changes (1 stored, 0 refused) ---
    // The weights stay as they are.
    void SetDxfSpline(const QString& handle, const QString& layerName, LONG splineFlag, LONG degree,
                      LONG knotNumber, LONG controlPointNumber, LONG fitPointNumber,
                      const CArray<double>& knotValues, const CArray<CTriDPoint>& controlPoints,
                      const CArray<CTriDPoint>& fitPoints, double knotTolerance, double controlPointTolerance,
                      double fitTolerance);
    // Refuse a tangent with a component of magnitude above 1.
    BOOL ChangeBeginVector(const CTriDPoint& tangent);
    BOOL ChangeEndVector(const CTriDPoint& tangent);
    // Empties the weights, then copies the array; 0 for an empty array.
    BOOL ChangeWeightValue(const CArray<double>& weights);

    // --- Values ---
    LONG GetSplineFlag() const { return m_splineFlag; }
    LONG GetSplineDimension() const { return m_degree; }
    LONG GetKnotNumber() const { return m_knotNumber; }
    LONG GetControlPtNumber() const { return m_controlPointNumber; }
    LONG GetFitPointNumber() const { return m_fitPointNumber; }
    double GetKnotAllowance() const { return m_knotTolerance; }
    double GetControlPtAllowance() const { return m_controlPointTolerance; }
    double GetFitPointAllowance() const { return m_fitTolerance; }
    const CTriDPoint& GetBeginVector() const { return m_beginTangent; }
    const CTriDPoint& GetEndVector() const { return m_endTangent; }
    // Replace the caller's array with the stored one; 0 (array left empty) when nothing is stored.
    BOOL GetKnotValue(CArray<double>& values) const;
    BOOL GetWeightValue(CArray<double>& values) const;
    BOOL GetControlPoint(CArray<CTriDPoint>& points) const;
    BOOL GetFitPoint(CArray<CTriDPoint>& points) const;

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    LONG m_splineFlag = 8;                    // 70
    LONG m_degree = 1;                        // 71
    LONG m_knotNumber = 0;                    // 72
    LONG m_controlPointNumber = 0;            // 73
    LONG m_fitPointNumber = 0;                // 74
    double m_knotTolerance = 0.0000001;       // 42
    double m_controlPointTolerance = 0.0000001; // 43
    double m_fitTolerance = 0.0000000001;     // 44
    CTriDPoint m_beginTangent;                // 12, 22, 32
    CTriDPoint m_endTangent;                  // 13, 23, 33
    CArray<double> m_knotValues;              // 40
    CArray<double> m_weights;                 // 41
    CArray<CTriDPoint> m_controlPoints;       // 10, 20, 30
    CArray<CTriDPoint> m_fitPoints;           // 11, 21, 31
};
