#pragma once
// A face list, its character sets and a preview of the chosen font, as the
// text windows and the dimension-text page show them. The preview follows
// the style check boxes given (without an underline box the face's own
// underline stays). The owner lays the three controls out and connects
// their activation to TakeFace and TakeCharset.

#include "figures/widgets/CFontComboBox.h"
#include "platform/GdiTypes.h"

class CCharsetCombo;
class CPreviewStatic;
class QCheckBox;
class QWidget;

class FontPreviewControls {
public:
    struct StyleChecks {
        QCheckBox* italic = nullptr;
        QCheckBox* bold = nullptr;
        QCheckBox* underline = nullptr;
    };

    // Makes the face list, the character-set list and the preview, named
    // `firstId` and the two IDs after it; faces come from `fonts` when given.
    void Create(QWidget* parent, const CFontComboBox::FontSource& fonts, int firstId, StyleChecks checks);
    // Lists the faces of the direction (a FontFaceCollector mode) with
    // `face` chosen and offers its character sets, `charset` chosen; the
    // preview takes the checks as they are, bold only when checked.
    void Init(const QString& face, int mode, UINT charset);

    // A new face: its character sets offered, 128 chosen when it has it
    // (the owner then calls TakeCharset).
    void TakeFace();
    // The preview takes the chosen character set's description of the face;
    // a check that is off leaves the description's value.
    void TakeCharset();
    // The preview takes every check as it is.
    void TakeStyles();

    CFontComboBox* Fonts() const { return m_fonts; }
    CCharsetCombo* Charsets() const { return m_charsets; }
    CPreviewStatic* Preview() const { return m_preview; }

private:
    void ShowPreview();

    StyleChecks m_checks;
    LOGFONT m_previewFont;
    CFontComboBox* m_fonts = nullptr;
    CCharsetCombo* m_charsets = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
