#include "core/draw_tools/CDataDraw.h"

VRD_IMPLEMENT_DYNCREATE(CDataDraw, CCadFunc)

constinit ToolPrototypeList<CDataDraw> CDataDraw::c_drawList;
DRAWTYPE CDataDraw::c_drType = 0;

CDataDraw* CDataDraw::SelectDrawType(DRAWTYPE type)
{
    return c_drawList.Find(type);
}

CDataDraw::CDataDraw() = default;

CDataDraw::CDataDraw(DRAWTYPE type) : m_classType(type)
{
    c_drawList.AddTail(this);
}

CDataDraw::~CDataDraw()
{
    c_drawList.Remove(this);
}
