#pragma once
// Dialog 2003 "文字入力": the string of a new text. It holds the working
// text figure: an empty one is built on opening from the default style of
// the profile section "String Style" (layer 1, angle and slant 0, at the
// origin); otherwise only its string is offered. "文字情報設定" runs the
// text-attribute dialog, whose OK writes the default style to the profile
// at once and into the working figure. OK takes the edited string and
// closes only for a string that is not empty.

#include "core/dialogs/ModalDialog.h"
#include "figures/elements/CJChar.h"

#include <QString>

class CJCharDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2003;

    CJCharDlg() : ModalDialog(IDD) {}

    // --- The working figure ---
    void SetCharDlg(const CJChar& text) { m_text.SetChar(text); }
    const CJChar& GetCharDlg() const { return m_text; }

    // --- The run: the window shows EditText() after OnInitDialog and hands
    // the edit's text to the buttons ---
    void OnInitDialog();
    const QString& EditText() const { return m_editText; }
    // "文字情報設定": TRUE when the attributes were confirmed.
    BOOL OnBnClickedBtnCharInfo(const QString& editText);
    // IDOK, or 0 (the dialog stays open) for an empty string.
    int OnBnClickedOk(const QString& editText);

private:
    CJChar m_text;
    QString m_editText;
};
