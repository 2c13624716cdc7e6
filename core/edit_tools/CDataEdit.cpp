#include "core/edit_tools/CDataEdit.h"

VRD_IMPLEMENT_DYNCREATE(CDataEdit, CCadFunc)

constinit ToolPrototypeList<CDataEdit> CDataEdit::c_editList;
EDITTYPE CDataEdit::c_edType = 0;

CDataEdit* CDataEdit::SelectEditType(EDITTYPE type)
{
    return c_editList.Find(type);
}

CDataEdit::CDataEdit() = default;

CDataEdit::CDataEdit(EDITTYPE type) : m_classType(type)
{
    c_editList.AddTail(this);
}

CDataEdit::~CDataEdit()
{
    c_editList.Remove(this);
}

void CDataEdit::InitializeFunc(ToolView* view) { CCadFunc::InitializeFunc(view); }
