/*
 * Keeps one LOGFONT in step with a face list, a character-set list and up to three style boxes,
 * and redraws the preview from it. Create must run first, since the other methods use the controls
 * it makes. Init fills both lists and the font; afterwards TakeFace refills the character sets,
 * TakeCharset reloads the font, and TakeStyles changes only the style members.
 */
#include "core/dialogs/widgets/FontPreviewControls.h"

#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CPreviewStatic.h"

#include <QCheckBox>

namespace {

constexpr LONG kPreviewBoldWeight = 700;
constexpr UINT kPreviewJapaneseCharset = 128;

bool IsOn(const QCheckBox* check)
{
    // A style box that was not given counts as off.
    return check != nullptr && check->isChecked();
}

}  // namespace

void FontPreviewControls::Create(QWidget* parent, const CFontComboBox::FontSource& fonts, int firstId,
                                 StyleChecks checks)
{
    m_checks = checks;
    m_fonts = new CFontComboBox(parent);
    m_fonts->setObjectName(QString::number(firstId));
    if (fonts) {
        m_fonts->SetFontSource(fonts);
    }
    m_charsets = new CCharsetCombo(parent);
    m_charsets->setObjectName(QString::number(firstId + 1));
    m_preview = new CPreviewStatic(parent);
    m_preview->setObjectName(QString::number(firstId + 2));
    m_preview->setMinimumSize(200, 48);
    m_preview->setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void FontPreviewControls::Init(const QString& face, int mode, UINT charset)
{
    m_fonts->InitFontCombo(face, mode);
    CCharsetMap charsetMap;
    m_fonts->GetCharsetMap(charsetMap);
    m_charsets->InitCharsetCombo(charsetMap, charset);
    m_fonts->GetLogFont(m_charsets->GetCharset(), &m_previewFont);
    if (IsOn(m_checks.bold)) {
        m_previewFont.lfWeight = kPreviewBoldWeight;
    }
    // Italic is written either way here: a description with lfItalic 1 becomes 0 when the box is
    // clear, while TakeCharset would keep the 1.
    m_previewFont.lfItalic = IsOn(m_checks.italic) ? 1 : 0;
    if (m_checks.underline) {
        m_previewFont.lfUnderline = IsOn(m_checks.underline) ? 1 : 0;
    }
    ShowPreview();
}

void FontPreviewControls::TakeFace()
{
    // The preview font stays that of the former face until TakeCharset runs.
    CCharsetMap charsetMap;
    m_fonts->GetCharsetMap(charsetMap);
    m_charsets->InitCharsetCombo(charsetMap, kPreviewJapaneseCharset);
}

void FontPreviewControls::TakeCharset()
{
    m_fonts->GetLogFont(m_charsets->GetCharset(), &m_previewFont);
    if (IsOn(m_checks.bold)) {
        m_previewFont.lfWeight = kPreviewBoldWeight;
    }
    if (IsOn(m_checks.italic)) {
        m_previewFont.lfItalic = 1;
    }
    if (IsOn(m_checks.underline)) {
        m_previewFont.lfUnderline = 1;
    }
    ShowPreview();
}

void FontPreviewControls::TakeStyles()
{
    m_previewFont.lfItalic = IsOn(m_checks.italic) ? 1 : 0;
    // Clearing bold writes 0, not the description's weight: a face of weight 400 goes to 700 when
    // checked, then to 0 when cleared.
    m_previewFont.lfWeight = IsOn(m_checks.bold) ? kPreviewBoldWeight : 0;
    if (m_checks.underline) {
        m_previewFont.lfUnderline = IsOn(m_checks.underline) ? 1 : 0;
    }
    ShowPreview();
}

void FontPreviewControls::ShowPreview()
{
    m_preview->InitPreviewStatic(&m_previewFont);
}
