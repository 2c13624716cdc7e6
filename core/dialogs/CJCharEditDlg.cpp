/*
 * Edits a copy of an existing text through separate fields and records in m_changes which of them
 * the user touched. SetEdtChar loads the copy and the fields, the Change methods alter a field and
 * raise its flag, and OnBnClickedOk builds the figure again from the fields. Until then m_text
 * keeps its loaded attributes, so GetEdtChar shows no edits. TakeFields has to come before
 * OnBnClickedOk for the window's final contents to count.
 */
#include "core/dialogs/CJCharEditDlg.h"

void CJCharEditDlg::SetEdtChar(const CJChar& text)
{
    m_text.SetChar(text);
    m_string = text.CharData();
    m_values.height = text.Height();
    m_values.width = text.Width();
    m_values.spacing = text.Space();
    m_values.lineSpacing = text.LineSpace();
    m_values.italic = text.IsItalic();
    m_values.bold = text.IsWeight();
    m_values.underline = text.IsUnderline();
    m_values.direction = static_cast<int>(text.Direct());
    m_values.basePoint = static_cast<int>(text.BasePt());
    m_values.colorCode = text.ColorCode();
    m_values.fontCode = text.FontCode();
    m_values.charset = static_cast<int>(text.Charset());
    // Flags left from an earlier text would otherwise mark fields of the new one as touched.
    for (int& change : m_changes) {
        change = 0;
    }
}

TextStyleValues CJCharEditDlg::Values() const
{
    return m_values;
}

void CJCharEditDlg::OnEnChangeEditBox(int index)
{
    // The index is used directly as a flag number, so string to lineSpace must stay the first five
    // entries of Change; index 3 marks space. Only the flag is set here, not the value.
    if (index >= string && index <= lineSpace) {
        m_changes[index] = 1;
    }
}

void CJCharEditDlg::ChangeString(const QString& text)
{
    m_string = text;
    m_changes[string] = 1;
}

void CJCharEditDlg::ChangeSize(Change size, double value)
{
    switch (size) {
    case height: m_values.height = value; break;
    case width: m_values.width = value; break;
    case space: m_values.spacing = value; break;
    case lineSpace: m_values.lineSpacing = value; break;
    // Anything that is not a size leaves before the flag is set, so ChangeSize(italic, 2.0) has no
    // effect.
    default: return;
    }
    m_changes[size] = 1;
}

void CJCharEditDlg::ChangeStyle(Change style, BOOL on)
{
    switch (style) {
    case italic: m_values.italic = on; break;
    case weight: m_values.bold = on; break;
    case underline: m_values.underline = on; break;
    default: return;
    }
    m_changes[style] = 1;
}

void CJCharEditDlg::ChangeDirection(UINT direction)
{
    // Choosing the present direction again must not count as a change, so it returns before the
    // flag.
    if (direction == static_cast<UINT>(m_values.direction) || (direction != 1 && direction != 2)) {
        return;
    }
    m_values.direction = static_cast<int>(direction);
    m_changes[direct] = 1;
}

void CJCharEditDlg::ChangeBasePoint(UINT point)
{
    if (point >= 1 && point <= 9) {
        m_values.basePoint = static_cast<int>(point);
    }
    m_changes[basePoint] = 1;
}

void CJCharEditDlg::ChangeFont(UINT fontCode)
{
    m_values.fontCode = fontCode;
    m_changes[font] = 1;
}

void CJCharEditDlg::ChangeCharset(BYTE value)
{
    m_values.charset = value;
    m_changes[charset] = 1;
}

void CJCharEditDlg::ChangeColor(UINT colorCode)
{
    m_values.colorCode = colorCode;
    m_changes[color] = 1;
}

void CJCharEditDlg::TakeFields(const QString& text, const double sizes[4], UINT point, UINT fontCode)
{
    // Styles, direction, character set and colour are not passed in, because their own methods
    // have already put them into m_values.
    m_string = text;
    m_values.height = sizes[0];
    m_values.width = sizes[1];
    m_values.spacing = sizes[2];
    m_values.lineSpacing = sizes[3];
    if (point >= 1 && point <= 9) {
        m_values.basePoint = static_cast<int>(point);
    }
    m_values.fontCode = fontCode;
}

void CJCharEditDlg::OnBnClickedOk()
{
    // The values to carry over are read from a copy, so they cannot change while SetChar
    // overwrites m_text.
    const CJChar own(m_text);
    m_text.SetChar(m_string, own.PtText(), m_values.height, m_values.width, m_values.spacing, m_values.lineSpacing,
                   own.RotAngle(), own.Slant(), static_cast<UINT>(m_values.basePoint),
                   static_cast<UINT>(m_values.direction), m_values.bold, m_values.italic, m_values.underline,
                   own.LayerCode(), m_values.colorCode, m_values.fontCode, own.IsDataSelect(),
                   static_cast<UINT>(m_values.charset & 0xFF), own.IsBkClip());
}
