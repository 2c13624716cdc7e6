#include "core/view/CVrdGrid.h"

VRD_IMPLEMENT_DYNAMIC(CVrdGrid, CObject)
