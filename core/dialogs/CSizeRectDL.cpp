/*
 * Translates between base positions and radio button IDs through a single table searched in both
 * directions, so the two lookups cannot disagree.
 */
#include "core/dialogs/CSizeRectDL.h"

namespace {

// Radio of base position n at index n - 1: the bottom row holds 1 to 3.
constexpr int kBasePositionRadios[9] = {5142, 5143, 5144, 5139, 5140, 5141, 5136, 5137, 5138};

}  // namespace

BOOL CSizeRectDL::SetRectDlgTitle(const QString& title)
{
    m_title = title;
    return title.isEmpty() ? FALSE : TRUE;
}

void CSizeRectDL::SetBasePosition(unsigned code)
{
    m_basePosition = code == 0 || code > 9 ? 1 : code;
}

int CSizeRectDL::BasePositionRadio(unsigned code)
{
    // The IDs start at the top row while the positions start at the bottom: position 7 reads index
    // 6 and gives 5136, the lowest ID.
    return code >= 1 && code <= 9 ? kBasePositionRadios[code - 1] : 0;
}

unsigned CSizeRectDL::RadioBasePosition(int radioId)
{
    for (unsigned code = 1; code <= 9; ++code) {
        if (kBasePositionRadios[code - 1] == radioId) {
            return code;
        }
    }
    return 0;
}

void CSizeRectDL::OnBnClickedOk(int checkedRadioId)
{
    if (const unsigned code = RadioBasePosition(checkedRadioId); code != 0) {
        m_basePosition = code;
    }
}
