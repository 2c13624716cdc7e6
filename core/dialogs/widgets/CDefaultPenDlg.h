#pragma once
// The default-pen page of the options sheet ("線属性初期値"): colour, line
// type, width and the two arrow marks new elements start with, the arrow
// scale shared by both ends and "常に１ピクセル", kept in the profile
// section "PenDefaultStyle".

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class CArrowMarkCombo;
class CPenAttrCombo;
class QCheckBox;
class QLineEdit;

class CDefaultPenDlg : public PropertyPage {
public:
    CDefaultPenDlg() : PropertyPage(QStringLiteral("線属性初期値")) {}

    bool OnKillActive() override;
    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    double m_dArrowMag = 0.0;
    BOOL m_bAlwaysOnePixel = 0;
    CPenAttrCombo* m_color = nullptr;
    CPenAttrCombo* m_type = nullptr;
    CPenAttrCombo* m_width = nullptr;
    CArrowMarkCombo* m_startArrow = nullptr;
    CArrowMarkCombo* m_endArrow = nullptr;
    QLineEdit* m_arrowMag = nullptr;
    QCheckBox* m_onePixel = nullptr;
};
