#pragma once
// Base of the editing tools. A tool built with a type number is a
// prototype: it joins the class-wide list c_editList, where the view finds
// it by type; the bare base's prototypes (types 1 to 11) do nothing on any
// event. A tool built without a type is not registered.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"

// Type number of an editing command, 1 to 40.
using EDITTYPE = int;

class CDataEdit : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataEdit)
public:
    // --- Prototypes ---
    static ToolPrototypeList<CDataEdit> c_editList;
    // The type of the editing command started last; 0 for none.
    static EDITTYPE c_edType;
    // The first prototype of the type from the head of c_editList, or null.
    static CDataEdit* SelectEditType(EDITTYPE type);

    // A tool that is not registered with the editing tools.
    CDataEdit();
    // A prototype, appended to c_editList.
    explicit CDataEdit(EDITTYPE type);
    // Leaves c_editList, so that the list never names a destroyed tool.
    ~CDataEdit() override;
    EDITTYPE ClassType() const { return m_classType; }

    void InitializeFunc(ToolView* view) override;

private:
    EDITTYPE m_classType = 0;
};
