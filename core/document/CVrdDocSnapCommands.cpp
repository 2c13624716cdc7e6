#include "core/document/CVrdDoc.h"

#include "core/view/CCadFunc.h"
#include "platform/CCmdUI.h"
#include "platform/Profile.h"

namespace {

const QString kSnapSection = QStringLiteral("SnapModeProperty");

// The profile keys of the snap kinds by type number.
const char* const kSnapKeys[CVrdDoc::kSnapModeCount] = {"SnapDot",    "SnapTip",       "SnapMiddle",
                                                        "SnapCenter", "SnapQuart",     "SnapIntersect",
                                                        "SnapTangent", "SnapOnline",   "SnapPerpendic"};

bool IsSnapType(int type) { return type >= 0 && type < CVrdDoc::kSnapModeCount; }

int SnapSwitch(int type)
{
    return Profile::GetProfileInt(kSnapSection, QString::fromLatin1(kSnapKeys[type]), 0);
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
    Profile::WriteProfileInt(kSnapSection, QString::fromLatin1(kSnapKeys[type]), SnapSwitch(type) == 0 ? 1 : 0);
    UpdateAllViews(nullptr);
}

void CVrdDoc::OnUpdateSnapMode(CCmdUI* cmdUI, int type) const
{
    if (cmdUI && IsSnapType(type)) {
        cmdUI->SetCheck(SnapSwitch(type));
    }
}
