#pragma once
// Page 1 of the dimension-style sheet ("寸法値・矢印"): decimal places, unit,
// trailing zeros, thousands separators and rounding of the value, and the
// code, factor and visibility of both arrows, kept in "Measure Style".

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class CArrowMarkCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CPropMeasMrkDlg : public PropertyPage {
public:
    CPropMeasMrkDlg();

    bool OnKillActive() override;
    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    UINT m_nPlaces = 3;
    double m_dArrowMag1 = 1.0;
    double m_dArrowMag2 = 1.0;
    QLineEdit* m_places = nullptr;
    QComboBox* m_units = nullptr;
    QCheckBox* m_zeroVisible = nullptr;
    QCheckBox* m_comma = nullptr;
    QRadioButton* m_rounding[3] = {};
    CArrowMarkCombo* m_arrows[2] = {};
    QLineEdit* m_magnifications[2] = {};
    QCheckBox* m_arrowVisible[2] = {};
};
