/*
 * Turns the two radio buttons into the radius flag; the mouse button wins if both are checked.
 */
#include "core/dialogs/CFixArcDL.h"

void CFixArcDL::OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked)
{
    if (mouseChecked) {
        m_fixedRadius = 0;
    } else if (fixedChecked) {
        m_fixedRadius = 1;
    }
}
