#pragma once
// The window of CJCharInfoDlg (dialog 2004 "文字情報設定"): sizes, styles,
// writing direction, base point, font, character set and colour, with a
// preview of the font (TextStylePanel). Fonts are listed from the source
// given (the installed faces by default). At OK the chosen face joins the
// process-wide font table and its code is returned.

#include "figures/widgets/CFontComboBox.h"

#include <QDialog>

class CJCharInfoDlg;
class TextStylePanel;

class JCharInfoWindow : public QDialog {
    Q_OBJECT
public:
    JCharInfoWindow(CJCharInfoDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent = nullptr);

private:
    void OnOk();

    CJCharInfoDlg& m_dialog;
    TextStylePanel* m_panel = nullptr;
};
