/*
 * Turns two radio states into the projection flag; the mouse wins if both are checked.
 */
#include "core/dialogs/CProArcDL.h"

void CProArcDL::OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked)
{
    if (mouseChecked) {
        m_fixedProjection = 0;
    } else if (fixedChecked) {
        m_fixedProjection = 1;
    }
}
