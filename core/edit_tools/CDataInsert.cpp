#include "core/edit_tools/CDataInsert.h"

VRD_IMPLEMENT_DYNCREATE(CDataInsert, CCadFunc)

constinit ToolPrototypeList<CDataInsert> CDataInsert::c_instList;
INSTTYPE CDataInsert::c_inType = 0;

CDataInsert* CDataInsert::SelectInsertType(INSTTYPE type)
{
    return c_instList.Find(type);
}

CDataInsert::CDataInsert() = default;

CDataInsert::CDataInsert(INSTTYPE type) : m_classType(type)
{
    c_instList.AddTail(this);
}

CDataInsert::~CDataInsert()
{
    c_instList.Remove(this);
}
