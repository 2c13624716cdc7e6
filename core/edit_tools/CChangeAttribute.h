#pragma once
// The attribute change (type 12 "属性変更"): gives the selected elements, or
// every element of the drawing, a new layer, colour, pen type and pen
// width, each only when switched on, and optionally only to elements whose
// present layer, colour, pen type and pen width equal given codes. It has
// no input in the drawing: the command starts it and calls StartDialog,
// which runs the dialog, applies it as one undo step and ends the command.
// A compound figure qualifies on its layer alone and changes only its layer.

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/CDataEdit.h"

class CChgAttrExDlg;

class CChangeAttribute : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CChangeAttribute)
public:
    CChangeAttribute();
    explicit CChangeAttribute(EDITTYPE type);
    ~CChangeAttribute() override;

    // The base's start, every switch off and every code 1.
    void InitializeFunc(ToolView* view) override;
    // The whole command: the dialog preset from the selection, the change
    // on OK, then nothing selected and the default command. A dialog that
    // cannot be shown changes nothing and leaves the tool current.
    void StartDialog(ToolView* view) override;

protected:
    // Tests the element against the conditions and applies the changes
    // switched on, in place; TRUE when it qualifies.
    BOOL ChangeAttribute(ToolView* view, CFigureData* element) const;
    // Every element of the drawing in kind order, then the OLE elements and
    // the pictures; each that qualifies is stored back.
    void ChangeAllData(ToolView* view) const;

private:
    // The attributes, in the order layer, colour, pen type, pen width.
    static constexpr int kLayer = 0;
    static constexpr int kColor = 1;
    static constexpr int kType = 2;
    static constexpr int kWidth = 3;

    void ResetSwitches();
    void TakeDialogAnswer(const CChgAttrExDlg& dialog);
    // Whether the element's own codes meet the colour, pen-type and
    // pen-width conditions that are on.
    bool MeetsPenConditions(UINT colorCode, UINT typeCode, UINT widthCode) const;
    void ChangeSelectedData(CVrdDoc& doc, ToolView* view, CFigureDataPtrMap& copies,
                            const CTypedPtrArray<CObArray, CJOleData*>& oleElements) const;

    BOOL m_bCondition[4] = {};
    BOOL m_bChange[4] = {};
    UINT m_nConditionCode[4] = {1, 1, 1, 1};
    UINT m_nCode[4] = {1, 1, 1, 1};
};
