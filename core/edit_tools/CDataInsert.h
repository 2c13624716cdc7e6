#pragma once
// Base of the insert tools (pictures, picture size and position, parts).
// A tool built with a type number is a prototype in the class-wide list
// c_instList, where the view finds it by type.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"

// Type number of an insert command, 1 to 6.
using INSTTYPE = int;

class CDataInsert : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataInsert)
public:
    // --- Prototypes ---
    static ToolPrototypeList<CDataInsert> c_instList;
    // The type of the insert command started last; 0 for none.
    static INSTTYPE c_inType;
    // The first prototype of the type from the head of c_instList, or null.
    static CDataInsert* SelectInsertType(INSTTYPE type);

    // A tool that is not registered.
    CDataInsert();
    // A prototype, appended to c_instList.
    explicit CDataInsert(INSTTYPE type);
    // Leaves c_instList, so that the list never names a destroyed tool.
    ~CDataInsert() override;
    INSTTYPE ClassType() const { return m_classType; }

private:
    INSTTYPE m_classType = 0;
};
