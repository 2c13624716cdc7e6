/*
 * Flips the rectangular switch and the snap switches and shows them as check marks. Neither is
 * kept in the document: one is a static of CCadFunc, the others go through the option profile.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/OptionProfileKeys.h"
#include "core/view/CCadFunc.h"
#include "platform/CCmdUI.h"

namespace {

// IsSnapType checks against kSnapModeCount; a shorter kSnapKinds table would be read past its end.
static_assert(CVrdDoc::kSnapModeCount == OptionProfileKeys::kSnapKindCount);

bool IsSnapType(int type) { return type >= 0 && type < CVrdDoc::kSnapModeCount; }

// Does no range check of its own: callers test IsSnapType first.
int SnapSwitch(int type)
{
    return OptionProfileKeys::kSnapKinds[type].Read();
}

}  // namespace

void CVrdDoc::OnSetupRectangular()
{
    CCadFunc::c_bRectangular = CCadFunc::c_bRectangular ? FALSE : TRUE;
}

void CVrdDoc::OnUpdateSetupRectangular(CCmdUI* cmdUI) const
{
    if (cmdUI) {
        cmdUI->SetCheck(CCadFunc::c_bRectangular ? 1 : 0);
    }
}

void CVrdDoc::OnSnapMode(int type)
{
    if (!IsSnapType(type)) {
        return;
    }
    // The tools read the switch when they next start.
    OptionProfileKeys::kSnapKinds[type].Write(SnapSwitch(type) == 0 ? 1 : 0);
    UpdateAllViews(nullptr);
}

void CVrdDoc::OnUpdateSnapMode(CCmdUI* cmdUI, int type) const
{
    if (cmdUI && IsSnapType(type)) {
        cmdUI->SetCheck(SnapSwitch(type));
    }
}
