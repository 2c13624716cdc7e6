#pragma once
// What the tab view asks of the main frame's panes. The property pane
// extends what the document asks of it with the active view, the live
// cursor read-outs and emptying; the layer-group pane lists the active
// drawing's layers and groups. The frame owns both; views do not.

#include "core/document/PropertyPane.h"
#include "platform/WinTypes.h"

class CVrdDoc;
class CVrdView;

class ViewPropertyPane : public PropertyPane {
public:
    // Property IDs of the cursor read-outs: X and Y offset from the last
    // picked point, length and angle (degrees) to it.
    static constexpr UINT kCursorX = 21;
    static constexpr UINT kCursorY = 22;
    static constexpr UINT kCursorLength = 23;
    static constexpr UINT kCursorAngle = 24;

    virtual void SetActiveView(CVrdView* view) = 0;
    // Shows the value in the item with the property ID, when one is shown.
    virtual void ChangePropertyValue(UINT propertyId, double value) = 0;
    // Empties the grid (the last drawing window closed).
    virtual void ClearPropWnd() = 0;
};

class LayerGroupPane {
public:
    virtual ~LayerGroupPane() = default;
    virtual void SetActiveDocument(CVrdDoc* document) = 0;
    virtual void SetActiveView(CVrdView* view) = 0;
    // Lists the active document's layers and groups again.
    virtual void FillLayerGroup() = 0;
    virtual void ClearGroupWnd() = 0;
};
