/*
 * Lets the user edit one text or a group of texts in a dialog and writes the result back as a
 * single undo step. A click that picks a usable element, or a direct call with a selection already
 * made, leads to StartDialog, which gathers the texts, shows the dialog and hands its result to
 * ApplyEdit. An element found by SelectedText::FindOne gets the dialog's text whole, while a group
 * goes through MergedText text by text. The document's selection is the shared state, so it has to
 * stand until ApplyEdit has finished.
 */
#include "core/edit_tools/CJCharEdit.h"

#include "core/dialogs/CJCharEditDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/edit_tools/SelectedText.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CJCharEdit, CDataEdit)

namespace {

using TextMap = CMap<UINT, UINT, CJChar, const CJChar&>;

// The string several texts are edited under.
const QString kSeveralTextsString = QStringLiteral("\u3000");
constexpr UINT kTextBuckets = 17;

// Returns a copy, so the result does not depend on how long either argument lives. Any non-zero
// flag counts as changed, and both values must have the same type for T to be deduced.
template <class T>
T Pick(int changed, const T& edited, const T& own)
{
    return changed != 0 ? edited : own;
}

}  // namespace

CJCharEdit::CJCharEdit() = default;

CJCharEdit::CJCharEdit(EDITTYPE type) : CDataEdit(type) {}

CJCharEdit::~CJCharEdit() = default;

void CJCharEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectOneDatumData(view, flags, point, kTextKinds)) {
        CancelSelectedData(view);
    }
    const UINT picked = IsSelectedData(view);
    if (picked == kPickedNone) {
        return;
    }
    // The range test relies on the dimension and leader codes lying in one run; a new code placed
    // between the two ends would also open the dialog.
    if (picked == kPickedText || (picked >= kPickedLineMeasure && picked <= kPickedDrawerLine)) {
        StartDialog(view);
        return;
    }
    InitializeFunc(view);
    CancelSelectedData(view);
    view->Invalidate();
}

void CJCharEdit::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    InitializeFunc(view);
    view->DefaultCommand();
}

void CJCharEdit::StartDialog(ToolView* view)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray ids;
    if (!doc || !doc->SelectDataIDArray(ids)) {
        return;
    }
    TextMap texts;
    texts.InitHashTable(kTextBuckets);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        CJChar text;
        // An ID that yields no text is left out of the map, so a mixed selection changes only its
        // texts.
        if (doc->GetDrawData(ids[i], text)) {
            texts[ids[i]] = text;
        }
    }
    // A single find takes precedence: the map is then ignored, even if it holds that same text.
    const SelectedText single = SelectedText::FindOne(*doc);
    if (!single.IsFound() && texts.IsEmpty()) {
        return;
    }

    CJCharEditDlg dialog;
    if (single.IsFound()) {
        dialog.SetEdtChar(single.Text());
    } else {
        CJChar first;
        // ForEach visits the whole map, so the emptiness test is what keeps the first text from
        // being overwritten by later ones.
        texts.ForEach([&first](UINT, const CJChar& text) {
            if (first.IsCharEmpty()) {
                first.SetChar(text);
            }
        });
        first.ChangeCharData(kSeveralTextsString);
        dialog.SetEdtChar(first);
    }
    if (dialog.DoModal() != IDOK) {
        InitializeFunc(view);
        CancelSelectedData(view);
        view->DefaultCommand();
        return;
    }
    // The undo step is opened once, after OK and before the first change, so a cancelled dialog
    // adds none and a group is undone together. The selection is dropped only after ApplyEdit,
    // which searches it again.
    doc->SetUndoList();
    ApplyEdit(*doc, dialog, single.IsFound(), texts);
    doc->UpdateFontsTableGlobalToDoc();
    CancelSelectedData(view);
    InitializeFunc(view);
    view->Invalidate();
}

void CJCharEdit::ApplyEdit(CVrdDoc& doc, const CJCharEditDlg& dialog, bool single, const TextMap& texts) const
{
    const CJChar& edited = dialog.GetEdtChar();
    if (single) {
        SelectedText::FindOne(doc).Store(doc, edited);
        return;
    }
    texts.ForEach([&](UINT id, const CJChar& own) { doc.ChangeDrawData(id, MergedText(own, edited, dialog)); });
}

// Works value by value. If only the height was changed, from 5 to 3, a text of height 4 and width
// 6 comes out with height 3 and width 6.
CJChar CJCharEdit::MergedText(const CJChar& own, const CJChar& edited, const CJCharEditDlg& dialog)
{
    CJChar merged;
    merged.SetChar(Pick(dialog.IsChangeString(), edited.CharData(), own.CharData()), own.PtText(),
                   Pick(dialog.IsChangeHeight(), edited.Height(), own.Height()),
                   Pick(dialog.IsChangeWidth(), edited.Width(), own.Width()),
                   Pick(dialog.IsChangeSpace(), edited.Space(), own.Space()),
                   Pick(dialog.IsChangeLineSpace(), edited.LineSpace(), own.LineSpace()), own.RotAngle(),
                   own.Slant(), Pick(dialog.IsChangeBasePt(), edited.BasePt(), own.BasePt()),
                   Pick(dialog.IsChangeDirect(), edited.Direct(), own.Direct()),
                   Pick(dialog.IsChangeWeight(), edited.IsWeight(), own.IsWeight()),
                   Pick(dialog.IsChangeItalic(), edited.IsItalic(), own.IsItalic()),
                   Pick(dialog.IsChangeUnderLine(), edited.IsUnderline(), own.IsUnderline()), own.LayerCode(),
                   Pick(dialog.IsChangeColor(), edited.ColorCode(), own.ColorCode()),
                   Pick(dialog.IsChangeFont(), edited.FontCode(), own.FontCode()), own.IsDataSelect(),
                   // Each text keeps its character set unless the user chose one.
                   Pick(dialog.IsChangeCharset(), edited.Charset(), own.Charset()), edited.IsBkClip());
    return merged;
}
