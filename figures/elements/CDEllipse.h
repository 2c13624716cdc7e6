#pragma once
// The ellipse element: a centre, a radius along its own X axis, one along
// its own Y axis and a rotation (degrees) from the drawing's X axis to its
// own. The point at the parametric angle t is centre + R(rotation) ×
// (radius X cos t, radius Y sin t); the line elements are the 91 points at
// every 4 degrees of t. Empty when either radius counts as zero. The font
// code is always 1. Record: the base record, centre, radii, rotation (96 bytes).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

class CDArc;
class CDCircle;
class CDEllipseArc;
class CDSline;

class CDEllipse : public CFigureData {
    VRD_DECLARE_SERIAL(CDEllipse)
public:
    CDEllipse() = default;
    CDEllipse(double x, double y, double radiusX, double radiusY, double rotation);
    CDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation);
    CDEllipse(double x, double y, double radiusX, double radiusY, double rotation, UINT layer, UINT color,
              UINT penType, UINT penWidth, int select);
    CDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation, UINT layer, UINT color,
              UINT penType, UINT penWidth, int select);
    CDEllipse(const CDEllipse& other);
    CDEllipse& operator=(const CDEllipse& other);

    // --- Setting (values stored as given; the forms without codes keep them) ---
    void SetDEllipse(double x, double y, double radiusX, double radiusY, double rotation);
    void SetDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation);
    void SetDEllipse(double x, double y, double radiusX, double radiusY, double rotation, UINT layer, UINT color,
                     UINT penType, UINT penWidth, int select);
    void SetDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation, UINT layer,
                     UINT color, UINT penType, UINT penWidth, int select);
    void SetDEllipse(const CDEllipse& other) { Copy(other); }
    void SetDEllipseEmpty();

    // --- Queries ---
    CDPoint CenterPt() const { return m_centre; }
    double CenterPtX() const { return m_centre.X(); }
    double CenterPtY() const { return m_centre.Y(); }
    double RadiusX() const { return m_radiusX; }
    double RadiusY() const { return m_radiusY; }
    double RotAngle() const { return m_rotation; }
    BOOL IsEllipseEmpty() const;
    // The point at a parametric angle in degrees.
    CDPoint PtEllipse(double angle) const;

    // --- Changing one value (line elements rebuilt, rectangle kept; FALSE when empty) ---
    BOOL ChangeCenterPoint(const CDPoint& centre);
    BOOL ChangeRadiusX(double radius);
    BOOL ChangeRadiusY(double radius);
    BOOL ChangeRotAngle(double rotation);

    // --- Constructions (FALSE, output untouched, for an empty ellipse) ---
    // The foci; f1 on the negative side of the major axis.
    BOOL EllipsePt(CDPoint& f1, CDPoint& f2) const;
    // Smaller radius over larger; 0 when empty.
    double EllipseProportion() const;
    // Tangent direction in degrees at a point of the ellipse (not reduced
    // into [0, 360)); -1 for an empty ellipse or a point off it.
    double TangentAngle(const CDPoint& point) const;
    // Sum of the distances to the foci against the major axis.
    BOOL PtOnEllipse(const CDPoint& point) const;
    BOOL PtInEllipse(const CDPoint& point) const;
    BOOL MinorAxis(CDSline& axis) const;
    BOOL MajorAxis(CDSline& axis) const;
    // Direction 0, from 0 to 360.
    BOOL CopyEllipseToEllipseArc(CDEllipseArc& arc) const;
    BOOL InscribedCircle(CDCircle& circle) const;
    BOOL CircumscribedCircle(CDCircle& circle) const;
    // This ellipse with rotation 0 (no empty test).
    void HorizontalEllipse(CDEllipse& out) const;
    // Makes radius X the larger (equal radii turn by 90 degrees too).
    void NormalizeEllipse();

    // --- Moving ---
    CDEllipse& operator+=(const CDSize& d);
    CDEllipse& operator-=(const CDSize& d);
    CDEllipse operator+(const CDSize& d) const;
    CDEllipse operator-(const CDSize& d) const;

    // --- Typed copy and comparison (angles compared as numbers) ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    virtual void Copy(const CDEllipse& other);
    virtual BOOL Equals(const CDEllipse& other) const;
    bool operator==(const CDEllipse& other) const { return Equals(other) != 0; }
    bool operator!=(const CDEllipse& other) const { return !Equals(other); }

    // --- Overrides ---
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void InitializeLineElements() override;
    bool WriteLineElements(CDPointArray& points) const override;
    qsizetype LineElementsToWrite() const override;
    void WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const override;
    void SetCircumRect() override;

    // Draws an elliptic arc straight onto the device as one polyline (centre
    // and radii in logical units, angles in degrees); FALSE when the arc
    // reaches past 720 degrees or cannot be drawn.
    BOOL EllipseArcCurve(CDC* pDC, double x, double y, double radiusX, double radiusY, double rotation,
                         double start, double sweep) const;

    // The record's own fields, read or written without rebuilding anything.
    void SerializeEllipseFields(CArchive& ar);
    // Line elements and, unless the radii are empty, the rectangle.
    void RebuildEllipse();
    // After a move: the rectangle carried along when it has a positive size,
    // recomputed otherwise.
    void MoveCircumRect(const CDSize& d);
    void SetEllipseFields(const CDPoint& centre, double radiusX, double radiusY, double rotation);
    // The point at a parametric angle given by its cosine and sine.
    CDPoint PtFromTerms(double cosine, double sine) const;
    // The cosine and sine of the rotation, found once for the many points
    // of an outline.
    struct RotationTerms {
        double cosine;
        double sine;
    };
    RotationTerms Rotation() const;
    // PtFromTerms with the rotation's terms given: the same point.
    CDPoint PtFromTerms(double cosine, double sine, const RotationTerms& rotation) const;
    // The cosine and sine of 4 × step degrees (step 0..22), the terms the
    // outlines are made of, as the library gives them.
    static void QuarterStepTerms(int step, double& cosine, double& sine);
    // The widest extent of the points at the angles from..limit (radians,
    // stepped by one degree by repeated addition, the limit included),
    // starting from the point at `from`.
    CDRect SampledExtent(double fromRad, double limitRad, bool limitIncluded) const;
    // TRUE at the first sample of the same walk that lies in the rectangle.
    BOOL SampleInRect(double fromRad, double limitRad, bool limitIncluded, const CDRect& rect) const;

private:
    template <class T>
    BOOL ChangeShapeValue(T& field, const T& value);

    // The points P(t) for t = 0, 4, ..., 360 (91 points, the last equal to
    // the first), each handed to put(index, point) in the order they are
    // written, a later one at the same index replacing the earlier.
    template <class Put>
    void WalkFullEllipse(Put& put) const;

    CDPoint m_centre;
    double m_radiusX = 0.0;
    double m_radiusY = 0.0;
    double m_rotation = 0.0;
};
