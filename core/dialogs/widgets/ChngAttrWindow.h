#pragma once
// The window of CChngAttrDlg (dialog 2075 "属性変更"): the new attributes
// "線種属性", every box checked and every list enabled at opening.

#include <QDialog>

class CChngAttrDlg;
class PenAttributeGroup;

class ChngAttrWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChngAttrWindow(CChngAttrDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CChngAttrDlg& m_dialog;
    PenAttributeGroup* m_attributes = nullptr;
};
