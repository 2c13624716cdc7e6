#pragma once
// Page 3 of the dimension-style sheet ("寸法・補助線"): the float of the
// extension lines ①, their height over the dimension line ②, the float of
// the value ③ (millimetres) and whether extension lines 1 ④ and 2 ⑤ are
// drawn, kept in "Measure Style", beside an illustration of the five.

#include "core/dialogs/widgets/PropertyPage.h"

class QCheckBox;
class QLineEdit;

class CPropMeasAstDlg : public PropertyPage {
public:
    CPropMeasAstDlg();

    bool OnKillActive() override;
    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    double m_distances[3] = {};
    int m_showLines[2] = {};
    QLineEdit* m_distanceEdits[3] = {};
    QCheckBox* m_showChecks[2] = {};
};
