/*
 * Turns the document's current selection into one compound figure that lists the selected IDs, and
 * keeps a copy of it in m_cmpGroup.
 */
#include "core/edit_tools/CFormGroup.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CFormGroup, CDataEdit)

CFormGroup::CFormGroup()
{
    m_cmpGroup.SetCompFigureEmpty();
}

CFormGroup::CFormGroup(EDITTYPE type) : CDataEdit(type)
{
    m_cmpGroup.SetCompFigureEmpty();
}

CFormGroup::~CFormGroup() = default;

void CFormGroup::StartDialog(ToolView* view)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->SelectDataNumber() == 0) {
        return;
    }
    // The undo step opens before the figure is added, so that one undo removes the group again.
    doc->SetUndoList();
    CUIntArray ids;
    doc->SelectDataIDArray(ids);
    m_cmpGroup.SetCompFigure(QString::fromUtf16(kGroupName), ids, CCompoundData::kPlainGroup, 0, FALSE, CDPoint(0.0, 0.0), 0.0,
                             1.0, 1.0);
    doc->AddDrawData(m_cmpGroup);
}
