/*
 * Adds a placement to the compound held by CCompoundData. Setting, copying, comparing and
 * archiving each hand the compound part to the base and treat the four placement values here, so a
 * further placement value has to be added to each of them and to the copy constructor.
 */
#include "figures/elements/CCompFigure.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CCompFigure, CCompoundData, 1)

CCompFigure::CCompFigure(const CCompFigure& other)
    : CCompoundData(other), m_plotPoint(other.m_plotPoint), m_rotAngle(other.m_rotAngle),
      m_ratioX(other.m_ratioX), m_ratioY(other.m_ratioY)
{
}

CCompFigure& CCompFigure::operator=(const CCompFigure& other)
{
    Copy(other);
    return *this;
}

void CCompFigure::SetCompFigure(const QString& name, const CUIntArray& ids, UINT flag, UINT layer, BOOL select,
                                const CDPoint& plotPoint, double rotAngle, double ratioX, double ratioY)
{
    SetCompoundData(name, ids, flag, layer, select);
    m_plotPoint = plotPoint;
    m_rotAngle = rotAngle;
    m_ratioX = ratioX;
    m_ratioY = ratioY;
}

void CCompFigure::SetCompFigureEmpty()
{
    m_plotPoint = CDPoint();
    m_rotAngle = 0.0;
    // Ratios of 1 are neutral; 0 would collapse the members onto the plot point.
    m_ratioX = 1.0;
    m_ratioY = 1.0;
    SetCompoundDataEmpty();
}

CCompFigure& CCompFigure::operator+=(const CDSize& d)
{
    // The rectangle does not follow the move, so it has to be set again through SetCircumRect.
    m_plotPoint += d;
    return *this;
}

CCompFigure& CCompFigure::operator-=(const CDSize& d)
{
    m_plotPoint -= d;
    return *this;
}

CCompFigure CCompFigure::operator+(const CDSize& d) const
{
    CCompFigure moved;
    moved.Copy(*this);
    moved += d;
    return moved;
}

CCompFigure CCompFigure::operator-(const CDSize& d) const
{
    CCompFigure moved;
    moved.Copy(*this);
    moved -= d;
    return moved;
}

void CCompFigure::Copy(const CCompFigure& other)
{
    if (this == &other) {
        return;
    }
    CCompoundData::Copy(other);
    m_plotPoint = other.m_plotPoint;
    m_rotAngle = other.m_rotAngle;
    m_ratioX = other.m_ratioX;
    m_ratioY = other.m_ratioY;
}

BOOL CCompFigure::Equals(const CCompFigure& other) const
{
    // The numbers are compared without tolerance or normalising: rotations of 0 and 360 count as
    // different.
    if (m_plotPoint != other.m_plotPoint || m_rotAngle != other.m_rotAngle || m_ratioX != other.m_ratioX
        || m_ratioY != other.m_ratioY) {
        return FALSE;
    }
    return CCompoundData::Equals(other);
}

void CCompFigure::Serialize(CArchive& ar)
{
    CCompoundData::Serialize(ar);
    // The point handles both directions itself, so it stands outside the branch; the order has to
    // stay the same for storing and loading.
    m_plotPoint.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_rotAngle << m_ratioX << m_ratioY;
    } else {
        ar >> m_rotAngle >> m_ratioX >> m_ratioY;
    }
}
