#pragma once
// The grouping (type 38): one compound figure made of the selected
// elements, in one undo step, when its command calls StartDialog. The
// members stay where and as they are; the figure only names their IDs.
// The tool handles no mouse or key event.

#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CCompFigure.h"

class CFormGroup : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CFormGroup)
public:
    static constexpr EDITTYPE kFormGroup = 38;
    // The name every new group carries before the document appends "_<ID>".
    static constexpr const char16_t* kGroupName = u"CompoundData";

    CFormGroup();
    explicit CFormGroup(EDITTYPE type);
    ~CFormGroup() override;

    // Groups the document's selection: the selected IDs in selection-set
    // order, data type flag 3, layer 0 (stored as 1), codes 1. Nothing, and
    // no undo step, without a selection.
    void StartDialog(ToolView* view) override;

    // The figure of the last grouping.
    const CCompFigure& LastGroup() const { return m_cmpGroup; }

private:
    CCompFigure m_cmpGroup;
};
