#pragma once
// The line-type page of the options sheet ("ユーザー線種"): the dash and gap
// lengths of a user line type (code above 16) of the process-wide table,
// in ten edits "線分1" ... "空白5" (5298 to 5307), enabled as far as the
// type has lengths. Apply replaces the lengths only, never their count;
// the table refuses the predefined types 1 to 16 with its warning.

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class CPenAttrCombo;
class QLineEdit;

class CUserPenTypeDlg : public PropertyPage {
public:
    static constexpr int kEditCount = 10;

    CUserPenTypeDlg() : PropertyPage(QStringLiteral("ユーザー線種")) {}

    void OnApply() override;

    // The length a dash or gap text stands for: its leading number, and 0
    // for a text that is none or one too large to be finite ("1e999"), so
    // no infinite length reaches the line-type table and the files saved
    // from it.
    static double ParsePitch(const QString& text);

protected:
    void OnInitDialog(QWidget* page) override;

private:
    void OnTypeChanged();
    void ShowPitches();

    UINT m_nPenType = 0;
    CPenAttrCombo* m_types = nullptr;
    QLineEdit* m_edits[kEditCount] = {};
};
