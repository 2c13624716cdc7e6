#pragma once
// What the document asks of the property pane, which shows the attributes
// and measures of the active drawing's selection. The main frame owns the
// pane and hands it to each document; the document does not own it.

class CVrdDoc;

class PropertyPane {
public:
    virtual ~PropertyPane() = default;

    // Makes the document the one whose selection the grid reads and edits.
    virtual void SetActiveDocument(CVrdDoc* document) = 0;
    // Empties the grid and repaints it at once, builds the items for the
    // active document's selection and repaints the pane at once.
    virtual void UpdatePropWnd() = 0;
};
