#pragma once
// The one prototype of every interactive tool, built in a fixed order while
// the core library loads and destroyed in the reverse order when it
// unloads (C++ gives no order across source files, so one function builds
// them all). Each prototype joins its family's list as it is built:
// CSelectData::c_selList, CDataDraw::c_drawList, CDataEdit::c_editList,
// CDataInsert::c_instList.

class ToolRegistry {
public:
    // How many prototypes exist now (every family together).
    static int PrototypeCount();
};
