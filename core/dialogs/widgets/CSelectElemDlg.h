#pragma once
// The selectable-kinds page of the options sheet ("選択要素設定"): whether
// the selection tool picks lines, texts and the other kinds (checks 5342
// to 5344), kept in the profile section "SelectElementType". The page is
// modified only when a check really changes.

#include "core/dialogs/widgets/PropertyPage.h"
#include "platform/WinTypes.h"

class QCheckBox;

class CSelectElemDlg : public PropertyPage {
public:
    CSelectElemDlg() : PropertyPage(QStringLiteral("選択要素設定")) {}

    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    void OnCheckClicked(int index);
    void SetAll(bool on);
    void ReadChecks();

    // Line, string and other kinds, in check order.
    BOOL m_bSelect[3] = {1, 1, 1};
    QCheckBox* m_checks[3] = {};
};
