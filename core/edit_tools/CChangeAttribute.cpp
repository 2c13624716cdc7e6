/*
 * Runs the attribute change from dialog to drawing. StartDialog fetches the selection, presets the
 * dialog from it and, on OK, turns the answer into four condition and four change switches with
 * their codes. Either the selection or the whole drawing then goes through ChangeAttribute, which
 * tests one element, edits it in place and reports whether it is to be stored back. The switches
 * and codes are the state these steps share: they must be filled before a pass starts, and
 * InitializeFunc clears them afterwards.
 */
#include "core/edit_tools/CChangeAttribute.h"

#include "core/dialogs/CChgAttrExDlg.h"
#include "core/document/CJOleData.h"
#include "core/document/WaitCursor.h"
#include "core/view/ToolView.h"

#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CChangeAttribute, CDataEdit)

namespace {

// Deletes the heap copies the document handed out.
void DeleteCopies(CFigureDataPtrMap& copies)
{
    copies.ForEach([](UINT, CFigureData* copy) { delete copy; });
    // The pointers dangle once the copies are deleted, so the map must not keep them.
    copies.RemoveAll();
}

}  // namespace

CChangeAttribute::CChangeAttribute() = default;

CChangeAttribute::CChangeAttribute(EDITTYPE type) : CDataEdit(type) {}

CChangeAttribute::~CChangeAttribute() = default;

// Code 1 is just a start value: ChangeAttribute looks at a code only while its switch is on.
void CChangeAttribute::ResetSwitches()
{
    for (int i = 0; i < 4; ++i) {
        m_bCondition[i] = FALSE;
        m_bChange[i] = FALSE;
        m_nConditionCode[i] = 1;
        m_nCode[i] = 1;
    }
}

void CChangeAttribute::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    ResetSwitches();
}

void CChangeAttribute::StartDialog(ToolView* view)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return;
    }
    UINT target = doc->SelectDataNumber() == 0 ? CChgAttrExDlg::kAllData : CChgAttrExDlg::kSelectedData;
    CFigureDataPtrMap copies;
    CTypedPtrArray<CObArray, CJOleData*> oleElements;
    // The copies are heap objects this method must delete, whatever the dialog returns; the OLE
    // pointers stay the document's.
    doc->SelectedData(copies);
    doc->SelectedOelData(oleElements);
    if (copies.IsEmpty() && oleElements.GetSize() == 0) {
        target = CChgAttrExDlg::kAllData;
    }

    for (int i = 0; i < 4; ++i) {
        m_nConditionCode[i] = 1;
        m_nCode[i] = 1;
    }
    UINT presets[4] = {1, 1, 1, 1};
    // A single element shows its own codes; with several there is no common value and 1 stays. An
    // element on layer 3 with colour 2, type 1 and width 4 gives the presets 3, 2, 1, 4.
    if (copies.GetCount() == 1 && oleElements.GetSize() == 0) {
        copies.ForEach([&presets](UINT, CFigureData* element) {
            presets[kLayer] = element->LayerCode();
            presets[kColor] = element->ColorCode();
            presets[kType] = element->TypeCode();
            presets[kWidth] = element->WidthCode();
        });
    } else if (copies.IsEmpty() && oleElements.GetSize() == 1) {
        presets[kLayer] = oleElements.GetAt(0)->LayerCode();
    }
    // The members take the presets too, because TakeDialogAnswer overwrites a code only where its
    // switch is on.
    for (int i = 0; i < 4; ++i) {
        m_nConditionCode[i] = presets[i];
        m_nCode[i] = presets[i];
    }

    CChgAttrExDlg dialog;
    dialog.SetDocument(doc);
    dialog.SetLayerCode(presets[kLayer]);
    dialog.SetColorCode(presets[kColor]);
    dialog.SetTypeCode(presets[kType]);
    dialog.SetWidthCode(presets[kWidth]);
    dialog.SetDataChangeCondition(target);
    const int answer = dialog.DoModal();

    WaitCursor::Scope busy;
    if (answer == IDOK) {
        // The snapshot must precede the first store-back, or undo would restore a partly changed
        // drawing. Cancel takes none and so adds no empty undo step.
        doc->SetUndoList();
        TakeDialogAnswer(dialog);
        if (dialog.GetDataChangeCondition() == CChgAttrExDlg::kAllData) {
            ChangeAllData(view);
        } else {
            ChangeSelectedData(*doc, view, copies, oleElements);
        }
    }
    DeleteCopies(copies);
    InitializeFunc(view);
    CancelSelectedData(view);
    view->DefaultCommand();
    view->Invalidate();
}

void CChangeAttribute::TakeDialogAnswer(const CChgAttrExDlg& dialog)
{
    m_bCondition[kLayer] = dialog.IsLayerCondition();
    m_bCondition[kColor] = dialog.IsColorCondition();
    m_bCondition[kType] = dialog.IsTypeCondition();
    m_bCondition[kWidth] = dialog.IsWidthCondition();
    m_bChange[kLayer] = dialog.IsLayerChange();
    m_bChange[kColor] = dialog.IsColorChange();
    m_bChange[kType] = dialog.IsTypeChange();
    m_bChange[kWidth] = dialog.IsWidthChange();
    const UINT conditionCodes[4] = {dialog.GetLayerConditionCode(), dialog.GetColorConditionCode(),
                                    dialog.GetTypeConditionCode(), dialog.GetWidthConditionCode()};
    const UINT newCodes[4] = {dialog.GetLayerCode(), dialog.GetColorCode(), dialog.GetTypeCode(),
                              dialog.GetWidthCode()};
    for (int i = 0; i < 4; ++i) {
        if (m_bCondition[i]) {
            m_nConditionCode[i] = conditionCodes[i];
        }
        if (m_bChange[i]) {
            m_nCode[i] = newCodes[i];
        }
    }
}

void CChangeAttribute::ChangeSelectedData(CVrdDoc& doc, ToolView* view, CFigureDataPtrMap& copies,
                                          const CTypedPtrArray<CObArray, CJOleData*>& oleElements) const
{
    // The map key is the data ID, so a changed copy goes back over its source. A refused copy is
    // not stored.
    copies.ForEach([&](UINT id, CFigureData* copy) {
        if (ChangeAttribute(view, copy)) {
            doc.ChangeDrawData(id, copy);
        }
    });
    // The OLE elements are the document's own and change in place; storing
    // each back marks the drawing modified, so closing asks to save it.
    for (qsizetype i = 0; i < oleElements.GetSize(); ++i) {
        CJOleData* element = oleElements.GetAt(i);
        if (ChangeAttribute(view, element)) {
            doc.ChangeDrawData(doc.GetOleDataID(element), element);
        }
    }
}

void CChangeAttribute::ChangeAllData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return;
    }
    doc->Stores().ForEachMap([&]<class T>(const ElementMap<T>&) {
        // Rounded polylines and compound outlines are not visited.
        if constexpr (ElementKindTraits<T>::storeOperations && !std::is_same_v<T, CCompoundCurve>) {
            // Walks a copy, so that ChangeDrawData can write to the store without disturbing the
            // loop.
            ElementMap<T> copies;
            doc->GetDrawDataMap(copies);
            copies.ForEach([&](UINT id, T& element) {
                if (ChangeAttribute(view, &element)) {
                    doc->ChangeDrawData(id, element);
                }
            });
        }
    });
    CUIntArray oleIds;
    CTypedPtrArray<CObArray, CJOleData*> oleElements;
    doc->GetDrawDataMap(oleIds, oleElements);
    // The arrays run in parallel, ID i belonging to element i, so the shorter one sets the limit.
    for (qsizetype i = 0; i < oleElements.GetSize() && i < oleIds.GetSize(); ++i) {
        if (ChangeAttribute(view, oleElements.GetAt(i))) {
            doc->ChangeDrawData(oleIds[i], oleElements.GetAt(i));
        }
    }
    CVrdPicturePtrMap pictures;
    doc->GetDrawDataMap(pictures);
    pictures.ForEach([&](UINT id, CVrdPicture* picture) {
        if (picture && ChangeAttribute(view, picture)) {
            doc->ChangeDrawData(id, *picture);
        }
    });
    // This method owns the fetched pictures and deletes them whether or not they qualified.
    pictures.ForEach([](UINT, CVrdPicture* picture) { delete picture; });
}

bool CChangeAttribute::MeetsPenConditions(UINT colorCode, UINT typeCode, UINT widthCode) const
{
    // A condition that is off passes. With colour 3 and width 2 required, the codes 3, 7, 2
    // qualify and 3, 7, 1 do not.
    return (!m_bCondition[kColor] || colorCode == m_nConditionCode[kColor]) &&
           (!m_bCondition[kType] || typeCode == m_nConditionCode[kType]) &&
           (!m_bCondition[kWidth] || widthCode == m_nConditionCode[kWidth]);
}

// The tests all come before the first write, so a refused element is untouched. TRUE means
// qualified, not altered: with no change switched on, the element is still stored back.
BOOL CChangeAttribute::ChangeAttribute(ToolView* view, CFigureData* element) const
{
    if (!view || !element) {
        return FALSE;
    }
    if (m_bCondition[kLayer] && element->LayerCode() != m_nConditionCode[kLayer]) {
        return FALSE;
    }
    // The two flags sort the kinds by what can change: the layer alone, layer and colour, or all
    // four attributes.
    const bool layerOnly = dynamic_cast<CJOleData*>(element) || dynamic_cast<CVrdPicture*>(element) ||
                           dynamic_cast<CCompFigure*>(element);
    const bool noPen = dynamic_cast<CDotMarker*>(element) || dynamic_cast<CJChar*>(element) ||
                       dynamic_cast<CHatchPaint*>(element);
    if (auto* hatching = dynamic_cast<CHatchValue*>(element)) {
        // A line hatching answers through its first hatch line.
        CDSlineArray lines;
        if (!hatching->GetHatchingLines(lines) || lines.GetSize() == 0) {
            return FALSE;
        }
        const CDSline& first = lines.GetAt(0);
        if (!MeetsPenConditions(first.ColorCode(), first.TypeCode(), first.WidthCode())) {
            return FALSE;
        }
    } else if (dynamic_cast<CCompFigure*>(element)) {
        // Qualifies on its layer alone.
    } else if (layerOnly) {
        // With no colour or pen to compare, one such condition rules out an OLE element or
        // picture. If colour 3 is required and the new layer is 5, a picture stays, while a
        // compound figure that passes the layer test moves to layer 5.
        if (m_bCondition[kColor] || m_bCondition[kType] || m_bCondition[kWidth]) {
            return FALSE;
        }
    } else if (noPen) {
        // These kinds are tested on colour but have no pen, so a type or width condition refuses
        // them whatever its code.
        if (m_bCondition[kType] || m_bCondition[kWidth] ||
            (m_bCondition[kColor] && element->ColorCode() != m_nConditionCode[kColor])) {
            return FALSE;
        }
    } else if (!MeetsPenConditions(element->ColorCode(), element->TypeCode(), element->WidthCode())) {
        return FALSE;
    }

    if (m_bChange[kLayer]) {
        element->ChangeLayerCode(m_nCode[kLayer]);
    }
    if (layerOnly) {
        return TRUE;
    }
    if (m_bChange[kColor]) {
        element->ChangeColorCode(m_nCode[kColor]);
    }
    if (noPen) {
        return TRUE;
    }
    if (m_bChange[kType]) {
        element->ChangeTypeCode(m_nCode[kType]);
    }
    if (m_bChange[kWidth]) {
        element->ChangeWidthCode(m_nCode[kWidth]);
    }
    return TRUE;
}
