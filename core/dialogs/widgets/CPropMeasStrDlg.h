#pragma once
// Page 2 of the dimension-style sheet ("寸法文字"): height, width and
// spacing of the value's characters, italic, bold, the horizontal face and
// its character set, with a preview of the font, kept in "Measure Style".
// Faces are listed from the source given (the installed faces when none is).

#include "core/dialogs/widgets/FontPreviewControls.h"
#include "core/dialogs/widgets/PropertyPage.h"
#include "figures/widgets/CFontComboBox.h"

class QCheckBox;
class QLineEdit;

class CPropMeasStrDlg : public PropertyPage {
public:
    explicit CPropMeasStrDlg(CFontComboBox::FontSource fonts = {});

    bool OnKillActive() override;
    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    void OnCharsetChanged();

    CFontComboBox::FontSource m_fontSource;
    double m_sizes[3] = {};
    BYTE m_charset = 128;
    QLineEdit* m_sizeEdits[3] = {};
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_bold = nullptr;
    FontPreviewControls m_fontPreview;
};
