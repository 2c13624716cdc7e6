/*
 * Stores the two radii as a pair and turns the radio buttons into the rotation flag, the mouse
 * button being tested first.
 */
#include "core/dialogs/CFixEllipseDL.h"

void CFixEllipseDL::SetFixedEllipseRadius(double radiusX, double radiusY)
{
    m_radiusX = radiusX;
    m_radiusY = radiusY;
}

void CFixEllipseDL::OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked)
{
    if (mouseChecked) {
        m_fixedAngle = 0;
    } else if (fixedChecked) {
        m_fixedAngle = 1;
    }
}
