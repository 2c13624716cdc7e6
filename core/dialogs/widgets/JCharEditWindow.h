#pragma once
// The window of CJCharEditDlg (dialog 2208 "文字再編集"): the string above
// the text attributes (TextStylePanel). What the user changes reaches the
// dialog with its flag as it happens; OK takes the fields, adds the chosen
// face to the process-wide font table and rebuilds the text.

#include "figures/widgets/CFontComboBox.h"

#include <QDialog>

class CJCharEditDlg;
class QPlainTextEdit;
class TextStylePanel;

class JCharEditWindow : public QDialog {
    Q_OBJECT
public:
    JCharEditWindow(CJCharEditDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent = nullptr);

private:
    void OnOk();

    CJCharEditDlg& m_dialog;
    QPlainTextEdit* m_string = nullptr;
    TextStylePanel* m_panel = nullptr;
};
