/*
 * Prepares a working text figure for a string the user types, and rebuilds it when its attributes
 * are changed. OnInitDialog has to run first, because it supplies the string to show and, for an
 * empty figure, the default style. The attribute button then rebuilds the whole figure, while OK
 * replaces only its characters, so a style confirmed earlier is kept.
 */
#include "core/dialogs/CJCharDlg.h"

#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/StringStyleProfile.h"

namespace {

// The text at the point with the style's values, angle, slant, layer and
// selection given; no background clipping.
void BuildText(CJChar& text, const QString& string, const CDPoint& point, const TextStyleValues& style,
               double rotAngle, double slant, UINT layer, int select)
{
    // Only the low byte of the character set is passed on: 128 stays 128, and 384 would become 128
    // too.
    text.SetChar(string, point, style.height, style.width, style.spacing, style.lineSpacing, rotAngle, slant,
                 static_cast<UINT>(style.basePoint), static_cast<UINT>(style.direction), style.bold, style.italic,
                 style.underline, layer, style.colorCode, style.fontCode, select,
                 static_cast<UINT>(style.charset & 0xFF), FALSE);
}

}  // namespace

void CJCharDlg::OnInitDialog()
{
    if (!m_text.IsCharEmpty()) {
        m_editText = m_text.CharData();
        return;
    }
    m_editText = StringStyleProfile::FirstString();
    const TextStyleValues style = StringStyleProfile::Read(StringStyleProfile::VerticalFace::withAtSign);
    BuildText(m_text, m_editText, CDPoint(0.0, 0.0), style, 0.0, 0.0, 1, 0);
}

BOOL CJCharDlg::OnBnClickedBtnCharInfo(const QString& editText)
{
    // Read before the rebuild, because BuildText overwrites the figure and the style returned by
    // the attribute dialog does not carry these five values.
    const CDPoint point = m_text.PtText();
    const double rotAngle = m_text.RotAngle();
    const double slant = m_text.Slant();
    const UINT layer = m_text.LayerCode();
    const int select = m_text.IsDataSelect();

    CJCharInfoDlg info;
    TextStyleValues style;
    style.height = m_text.Height();
    style.width = m_text.Width();
    style.spacing = m_text.Space();
    style.lineSpacing = m_text.LineSpace();
    style.italic = m_text.IsItalic();
    style.bold = m_text.IsWeight();
    style.underline = m_text.IsUnderline();
    style.direction = static_cast<int>(m_text.Direct());
    style.basePoint = static_cast<int>(m_text.BasePt());
    style.colorCode = m_text.ColorCode();
    style.fontCode = m_text.FontCode();
    style.charset = static_cast<int>(m_text.Charset());
    info.SetValues(style);
    if (info.DoModal() != IDOK) {
        // On cancel the figure, the kept string and the profile all stay as they were.
        return FALSE;
    }
    // The confirmed style becomes the default at once, whatever this
    // dialog's own answer will be.
    style = info.Values();
    StringStyleProfile::Write(style);
    // The string typed so far is taken even when it is empty; only OK refuses an empty one.
    m_editText = editText;
    BuildText(m_text, editText, point, style, rotAngle, slant, layer, select);
    return TRUE;
}

int CJCharDlg::OnBnClickedOk(const QString& editText)
{
    if (editText.isEmpty()) {
        return 0;
    }
    m_editText = editText;
    m_text.ChangeCharData(editText);
    return IDOK;
}
