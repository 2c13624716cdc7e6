#pragma once
// The point-marker page of the options sheet ("点マーカー"): the shape of
// new point markers (radios 5000 to 5006, codes 1 to 7, each with its
// symbol) and their scale "配置倍率" (edit 5007, 0.001 to 1000), kept in
// the profile section "DotMarker Style".

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class QLineEdit;
class QRadioButton;

class CDotMarkDlg : public PropertyPage {
public:
    CDotMarkDlg();

    bool OnKillActive() override;
    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    double m_dMarkerScale = 1.0;
    int m_nMarkerCode = 1;
    QRadioButton* m_radios[7] = {};
    QLineEdit* m_scale = nullptr;
};
