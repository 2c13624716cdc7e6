#pragma once
// A placed compound figure: the compound's member IDs plus a plot point, a
// rotation angle and X and Y ratios. For a data type flag other than 3 the
// document draws each member moved by the plot point and scaled about it by
// the ratios; the rotation is carried, compared and archived but applied by
// nobody. Only operator+= / -= move it (the plot point); the rectangle is
// whatever the document last set. Record: the compound record, the plot
// point, the rotation and the two ratios.

#include "figures/elements/CCompoundData.h"
#include "figures/geometry/CDSize.h"

class CCompFigure : public CCompoundData {
    VRD_DECLARE_SERIAL(CCompFigure)
public:
    CCompFigure() = default;
    CCompFigure(const CCompFigure& other);
    CCompFigure& operator=(const CCompFigure& other);
    ~CCompFigure() override = default;

    // --- Setting ---
    // The compound part as SetCompoundData (layer 0 becomes 1), then the
    // placement, unchecked.
    void SetCompFigure(const QString& name, const CUIntArray& ids, UINT flag, UINT layer, BOOL select,
                       const CDPoint& plotPoint, double rotAngle, double ratioX, double ratioY);
    void SetCompFigure(const CCompFigure& other) { Copy(other); }
    void SetCompFigureEmpty();

    // --- Placement ---
    const CDPoint& PlotPoint() const { return m_plotPoint; }
    double RotAngle() const { return m_rotAngle; }
    double RatioX() const { return m_ratioX; }
    double RatioY() const { return m_ratioY; }
    void ChangePlotPoint(const CDPoint& point) { m_plotPoint = point; }
    void ChangeRotAngle(double angle) { m_rotAngle = angle; }
    void ChangeRatioX(double ratio) { m_ratioX = ratio; }
    void ChangeRatioY(double ratio) { m_ratioY = ratio; }

    // The document sets the rectangle from the members it looks up.
    void SetCircumRect(const CDRect& rect) { SetCircumRectValue(rect); }
    BOOL IsCompFigureEmpty() const { return IsCompoundDataEmpty(); }

    // --- Moving the plot point ---
    CCompFigure& operator+=(const CDSize& d);
    CCompFigure& operator-=(const CDSize& d);
    CCompFigure operator+(const CDSize& d) const;
    CCompFigure operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CCompoundData::Copy;
    using CCompoundData::Equals;
    void Copy(const CCompFigure& other);
    // Placement exactly equal, then the compound equality.
    BOOL Equals(const CCompFigure& other) const;
    bool operator==(const CCompFigure& other) const { return Equals(other) != 0; }
    bool operator!=(const CCompFigure& other) const { return !Equals(other); }

    BOOL IsDataEmpty() const override { return IsCompFigureEmpty(); }
    void Serialize(CArchive& ar) override;

protected:
    using CFigureData::SetCircumRect;

private:
    CDPoint m_plotPoint;
    double m_rotAngle = 0.0;
    double m_ratioX = 1.0;
    double m_ratioY = 1.0;
};
