#pragma once
// Fake panes that count what the drawing windows ask of them, and the
// clean-up of the process-wide tool state the views change.

#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/ViewPanes.h"

namespace frametest {

class FakePropertyPane : public ViewPropertyPane {
public:
    void SetActiveDocument(CVrdDoc* document) override { activeDocument = document; }
    void UpdatePropWnd() override { rebuiltFor = activeDocument; ++rebuilds; }
    void SetActiveView(CVrdView* view) override { activeView = view; }
    void ChangePropertyValue(UINT, double) override {}
    void ClearPropWnd() override
    {
        rebuiltFor = nullptr;
        ++clears;
    }

    CVrdDoc* activeDocument = nullptr;
    CVrdView* activeView = nullptr;
    CVrdDoc* rebuiltFor = nullptr;
    int rebuilds = 0;
    int clears = 0;
};

class FakeGroupPane : public LayerGroupPane {
public:
    void SetActiveDocument(CVrdDoc* document) override { activeDocument = document; }
    void SetActiveView(CVrdView* view) override { activeView = view; }
    void FillLayerGroup() override { filledFor = activeDocument; }
    void ClearGroupWnd() override
    {
        filledFor = nullptr;
        ++clears;
    }

    CVrdDoc* activeDocument = nullptr;
    CVrdView* activeView = nullptr;
    CVrdDoc* filledFor = nullptr;
    int clears = 0;
};

// The views put the process-wide selection prototype into point selection;
// other tests expect it inactive.
struct ToolStateScope {
    ToolStateScope() { CCadFunc::ResetClassState(); }
    ~ToolStateScope()
    {
        if (CSelectData* selection = CSelectData::SelectClassType(1)) {
            selection->SetSelectDataType(SELECT_NONE);
        }
        CCadFunc::ResetClassState();
    }
};

}  // namespace frametest
