#pragma once
// Dialog 2208 "文字再編集": every attribute of an existing text (string,
// sizes in mm, styles, direction, base point, font, character set, colour).
// The caller loads a text with SetEdtChar, runs it and, after OK, takes the
// rebuilt text with GetEdtChar and the thirteen change flags, which tell
// what the user touched, so that one edit can go to several texts. A flag
// is set only by the user's own change, never by the filling at opening.

#include "core/dialogs/ModalDialog.h"
#include "core/document/DocumentDialogs.h"
#include "figures/elements/CJChar.h"

#include <QString>

class CJCharEditDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2208;
    // The change flags, in order.
    enum Change {
        string,
        height,
        width,
        space,
        lineSpace,
        italic,
        weight,
        underline,
        direct,
        basePoint,
        font,
        charset,
        color,
        changeCount
    };

    CJCharEditDlg() : ModalDialog(IDD) {}

    // Copies the text and loads every field from it; the flags are cleared.
    void SetEdtChar(const CJChar& text);
    const CJChar& GetEdtChar() const { return m_text; }

    int IsChangeString() const { return m_changes[string]; }
    int IsChangeHeight() const { return m_changes[height]; }
    int IsChangeWidth() const { return m_changes[width]; }
    int IsChangeSpace() const { return m_changes[space]; }
    int IsChangeLineSpace() const { return m_changes[lineSpace]; }
    int IsChangeItalic() const { return m_changes[italic]; }
    int IsChangeWeight() const { return m_changes[weight]; }
    int IsChangeUnderLine() const { return m_changes[underline]; }
    int IsChangeDirect() const { return m_changes[direct]; }
    int IsChangeBasePt() const { return m_changes[basePoint]; }
    int IsChangeFont() const { return m_changes[font]; }
    int IsChangeCharset() const { return m_changes[charset]; }
    int IsChangeColor() const { return m_changes[color]; }
    int IsChanged(Change change) const { return m_changes[change]; }

    // --- The fields as loaded (or as changed so far) ---
    const QString& String() const { return m_string; }
    // Sizes, styles, direction, base point, font, character set and colour.
    TextStyleValues Values() const;

    // --- What the user does: each sets the field and its flag ---
    // A change in the string (0) or one of the sizes (1 to 4).
    void OnEnChangeEditBox(int index);
    void ChangeString(const QString& text);
    void ChangeSize(Change size, double value);
    void ChangeStyle(Change style, BOOL on);
    // 1 horizontal, 2 vertical; nothing for the present direction.
    void ChangeDirection(UINT direction);
    void ChangeBasePoint(UINT point);
    // A face chosen: its code in the process-wide font table.
    void ChangeFont(UINT fontCode);
    void ChangeCharset(BYTE charset);
    void ChangeColor(UINT colorCode);
    // The character set the font offers in place of the loaded one, taken
    // at opening without a flag.
    void TakeOfferedCharset(BYTE charset) { m_values.charset = charset; }
    // The window's fields at OK, without flags: the string, the sizes, the
    // checked base point (0 for none: unchanged) and the font code.
    void TakeFields(const QString& text, const double sizes[4], UINT point, UINT fontCode);

    // OK: the working text rebuilt from the fields, with its own insertion
    // point, rotation, slant, layer, selection and background clipping.
    void OnBnClickedOk();

private:
    CJChar m_text;
    QString m_string;
    TextStyleValues m_values;
    int m_changes[changeCount] = {};
};
