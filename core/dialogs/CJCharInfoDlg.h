#pragma once
// Dialog 2004 "文字情報設定": the attributes of texts (sizes in mm, styles,
// writing direction 1 horizontal or 2 vertical, base point 1 to 9, colour
// and font codes of the process-wide tables, character set). The caller
// sets every member, runs it and reads them back after OK; the font code
// may then name a face that the dialog has just added to the font table.

#include "core/dialogs/ModalDialog.h"
#include "core/document/DocumentDialogs.h"

class CJCharInfoDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2004;
    // The base-point radios of base points 1 to 9.
    static constexpr int kFirstBasePointRadio = 5019;

    CJCharInfoDlg() : ModalDialog(IDD) {}

    // --- Members (millimetres for the sizes) ---
    void SetCharHeight(double height) { m_height = height; }
    double GetCharHeight() const { return m_height; }
    void SetCharWidth(double width) { m_width = width; }
    double GetCharWidthW() const { return m_width; }
    void SetCharSpace(double space) { m_space = space; }
    double GetCharSpace() const { return m_space; }
    void SetLineSpace(double space) { m_lineSpace = space; }
    double GetLineSpace() const { return m_lineSpace; }
    void SetStateItalic(BOOL on) { m_italic = on; }
    BOOL IsStateItalic() const { return m_italic; }
    void SetStateWeight(BOOL on) { m_bold = on; }
    BOOL IsStateWeight() const { return m_bold; }
    void SetStateUnderline(BOOL on) { m_underline = on; }
    BOOL IsStateUnderline() const { return m_underline; }
    void SetCharDirect(UINT direction) { m_direction = direction; }
    UINT GetCharDirect() const { return m_direction; }
    void SetCharBasePt(UINT basePoint) { m_basePoint = basePoint; }
    UINT GetBasePoint() const { return m_basePoint; }
    void SetColorCode(UINT code) { m_colorCode = code; }
    UINT GetColorCode() const { return m_colorCode; }
    void SetFontsCode(UINT code) { m_fontCode = code; }
    UINT GetFontsCode() const { return m_fontCode; }
    void SetCharset(BYTE charset) { m_charset = charset; }
    BYTE GetCharset() const { return m_charset; }

    // All members from and into the values the document's command keeps.
    void SetValues(const TextStyleValues& values);
    TextStyleValues Values() const;

private:
    double m_height = 0.0;
    double m_width = 0.0;
    double m_space = 0.0;
    double m_lineSpace = 0.0;
    BOOL m_italic = FALSE;
    BOOL m_bold = FALSE;
    BOOL m_underline = FALSE;
    UINT m_direction = 1;
    UINT m_basePoint = 1;
    UINT m_colorCode = 1;
    UINT m_fontCode = 1;
    BYTE m_charset = 128;
};
