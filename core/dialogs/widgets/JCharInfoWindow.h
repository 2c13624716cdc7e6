#pragma once
// The window of CJCharInfoDlg (dialog 2004 "文字情報設定"): sizes, styles,
// writing direction, base point, font, character set and colour, with a
// preview of the font. Fonts are listed from the source given (the
// installed faces by default). A direction whose font list lacks the
// chosen face falls back to "ＭＳ ゴシック" or "@ＭＳ ゴシック". At OK the
// chosen face joins the process-wide font table and its code is returned.

#include "figures/widgets/CFontComboBox.h"
#include "platform/GdiTypes.h"

#include <QDialog>

class CCharsetCombo;
class CJCharInfoDlg;
class CPenAttrCombo;
class CPreviewStatic;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class JCharInfoWindow : public QDialog {
    Q_OBJECT
public:
    JCharInfoWindow(CJCharInfoDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent = nullptr);

private:
    void OnBnClickedRadioDirect(int index);
    void OnCbnSelchangeCmbFont();
    void OnCbnSelchangeCmbCharset();
    void OnStyleChanged();
    void OnOk();
    void ShowPreview();

    CJCharInfoDlg& m_dialog;
    UINT m_direction = 1;
    LOGFONT m_previewFont;
    QLineEdit* m_sizes[4] = {};
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_underline = nullptr;
    QRadioButton* m_directions[2] = {};
    QRadioButton* m_basePoints[9] = {};
    CFontComboBox* m_fonts = nullptr;
    CCharsetCombo* m_charsets = nullptr;
    CPreviewStatic* m_preview = nullptr;
    CPenAttrCombo* m_color = nullptr;
};
