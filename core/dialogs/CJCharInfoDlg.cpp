/*
 * Moves the text attributes between TextStyleValues and the dialog's own members, SetValues before
 * the run and Values after OK. A new attribute has to be added to both methods, or it is lost on
 * the way.
 */
#include "core/dialogs/CJCharInfoDlg.h"

void CJCharInfoDlg::SetValues(const TextStyleValues& values)
{
    m_height = values.height;
    m_width = values.width;
    m_space = values.spacing;
    m_lineSpace = values.lineSpacing;
    m_italic = values.italic;
    m_bold = values.bold;
    m_underline = values.underline;
    m_direction = static_cast<UINT>(values.direction);
    m_basePoint = static_cast<UINT>(values.basePoint);
    m_colorCode = values.colorCode;
    m_fontCode = values.fontCode;
    // Character sets 0 to 255 come back from Values unchanged; 300 would come back as 44.
    m_charset = static_cast<BYTE>(values.charset & 0xFF);
}

TextStyleValues CJCharInfoDlg::Values() const
{
    TextStyleValues values;
    values.height = m_height;
    values.width = m_width;
    values.spacing = m_space;
    values.lineSpacing = m_lineSpace;
    values.italic = m_italic;
    values.bold = m_bold;
    values.underline = m_underline;
    values.direction = static_cast<int>(m_direction);
    values.basePoint = static_cast<int>(m_basePoint);
    values.colorCode = m_colorCode;
    values.fontCode = m_fontCode;
    values.charset = m_charset;
    return values;
}
