#pragma once
// The window of CChgAttrExDlg (dialog 2095 "属性変更"): the column of
// conditions "元属性", the column of new attributes "変更線種属性" and the
// target "対象データ". It opens with every box clear and every list
// disabled, both layer lists on the entry of the new layer code.

#include <QDialog>

class CChgAttrExDlg;
class PenAttributeGroup;
class QRadioButton;

class ChgAttrExWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChgAttrExWindow(CChgAttrExDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CChgAttrExDlg& m_dialog;
    PenAttributeGroup* m_conditions = nullptr;
    PenAttributeGroup* m_changes = nullptr;
    QRadioButton* m_selected = nullptr;
};
