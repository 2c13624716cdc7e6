#pragma once
// Base of the editing tools. This form holds only what the hatch-line
// classes use: an unregistered tool with no edit state of its own yet.

#include "core/view/CCadFunc.h"

class CDataEdit : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataEdit)
public:
    // A tool that is not registered with the editing tools.
    CDataEdit();
    ~CDataEdit() override;

    void InitializeFunc(ToolView* view) override;
};
