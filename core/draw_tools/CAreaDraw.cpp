#include "core/draw_tools/CAreaDraw.h"

VRD_IMPLEMENT_DYNCREATE(CAreaDraw, CDataDraw)
