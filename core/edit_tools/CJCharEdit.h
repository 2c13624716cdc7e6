#pragma once
// The text re-edit (type 13 "文字再編集"): one text, the value text of one
// dimension or leader line, or several selected texts at once, through the
// dialog "文字再編集". The command starts it and calls StartDialog, so a
// selection made before is edited at once; otherwise a click picks. With
// several texts the dialog shows the first one's attributes and the string
// "　", and each text takes only what the user changed. After OK the tool
// stays for the next pick; Cancel and the right button end the command.

#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CJChar.h"
#include "platform/CMap.h"

class CJCharEditDlg;
class CVrdDoc;

class CJCharEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CJCharEdit)
public:
    // Texts, the four dimensions and leader lines.
    static constexpr DWORD kTextKinds = 0x3E80;

    CJCharEdit();
    explicit CJCharEdit(EDITTYPE type);
    ~CJCharEdit() override;

    void StartDialog(ToolView* view) override;
    // Picks a text, dimension or leader and opens the dialog with it; any
    // other pick is dropped.
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // A text edited together with others: the dialog's text `edited` with
    // the text's own string, insertion point, sizes, rotation, slant,
    // layer, character set and the rest put back wherever the dialog
    // reports no change.
    static CJChar MergedText(const CJChar& own, const CJChar& edited, const CJCharEditDlg& dialog);

private:
    // Stores the dialog's text into the single element or every text.
    void ApplyEdit(CVrdDoc& doc, const CJCharEditDlg& dialog, bool single,
                   const CMap<UINT, UINT, CJChar, const CJChar&>& texts) const;
};
