#pragma once
// The snap page of the options sheet ("スナップモード"): snapping on its own
// in free mode (check 5277) and the nine snap kinds (checks 5233 to 5248),
// kept in the profile section "SnapModeProperty". "全てON" and "全てOFF"
// set the nine kinds and leave the free-mode check alone.

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class QCheckBox;

class CSnapModeDlg : public PropertyPage {
public:
    CSnapModeDlg();

    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    void SetAllKinds(bool on);

    BOOL m_bSnapState = 0;
    BOOL m_bSnapKind[9] = {};
    QCheckBox* m_state = nullptr;
    QCheckBox* m_kinds[9] = {};
};
