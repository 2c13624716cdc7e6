#include "core/edit_tools/CDataEdit.h"

VRD_IMPLEMENT_DYNCREATE(CDataEdit, CCadFunc)

CDataEdit::CDataEdit() = default;

CDataEdit::~CDataEdit() = default;

void CDataEdit::InitializeFunc(ToolView* view) { CCadFunc::InitializeFunc(view); }
