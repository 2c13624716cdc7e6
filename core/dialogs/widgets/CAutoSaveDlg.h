#pragma once
// The auto-save page of the options sheet ("自動保存"): backups on or off
// (check 5279) and their interval in minutes, 0 to 60 (spin box 5281), kept
// in the profile section "AutoSave". The interval is stored as the spin box
// holds it; the tab view counts one below 1 as 1 minute.

#include "core/dialogs/widgets/PropertyPage.h"

class QCheckBox;
class QSpinBox;

class CAutoSaveDlg : public PropertyPage {
public:
    CAutoSaveDlg() : PropertyPage(QStringLiteral("自動保存")) {}

    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    QCheckBox* m_saveState = nullptr;
    QSpinBox* m_interval = nullptr;
};
