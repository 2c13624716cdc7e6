/*
 * Turns the two radio buttons into the base line method; drawing wins if both are checked.
 */
#include "core/dialogs/CIntervalDlg.h"

void CIntervalDlg::OnBnClickedOk(BOOL drawChecked, BOOL pickChecked)
{
    if (drawChecked) {
        m_method = 0;
    } else if (pickChecked) {
        m_method = 1;
    }
}
