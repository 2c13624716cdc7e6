#pragma once
// The property grid of the active drawing. It shows the drawing's selection
// as one of three pages: nothing selected (the current colour, line type,
// width and arrows, and the cursor read-outs 21 to 24), one element (its
// attributes and, for some kinds, its geometry or text; nothing for a dot
// marker) or several elements (the attributes they share). A value the user
// changes is written back through the row's SetPropValueToDoc; a change of
// an element is one undo step, marks the drawing modified, rebuilds the
// changed elements' draw elements and redraws the views. An element's value
// typed into a page built for another selection than the document's of now
// is refused, and the page is built again. The document and view are not
// owned.

#include "core/panes/PropertyGridCtrl.h"

#include <vector>

class CVrdDoc;
class CVrdView;

class CVrdPropCtrl : public PropertyGridCtrl {
    Q_OBJECT
public:
    explicit CVrdPropCtrl(QWidget* parent = nullptr);
    ~CVrdPropCtrl() override;

    void SetActiveDocument(CVrdDoc* document) { m_document = document; }
    void SetActiveView(CVrdView* view) { m_view = view; }
    CVrdDoc* GetActiveDocument() const { return m_document; }
    CVrdView* GetActiveView() const { return m_view; }

    // Builds the rows for the document's selection; the grid must be empty.
    // Nothing happens without a document.
    void InitializeProperty();
    // Shows the value in the row with the ID without counting as an edit;
    // FALSE when the page has no such row.
    BOOL ChangePropertyValue(DWORD id, const QVariant& value);

    // IDs of the values that belong to elements (attributes 8 to 20,
    // measures and text 25 to 57); the others are current settings and
    // typed cursor values.
    static bool IsElementValue(DWORD id);

    void OnPropertyChanged(PropertyGridProperty* property) override;
    // Rows 23 and 24 are enabled only while a first point has been picked.
    BOOL OnDrawProperty(QPainter& painter, PropertyGridProperty* property, const PropertyCell& cell) override;

protected:
    // --- Page builders ---
    void InitDefaultProperty();
    void InitPluralProperty();
    void InitSlineProperty();
    void InitClineProperty();
    void InitCircleProperty();
    void InitArcProperty();
    void InitEllipseProperty();
    void InitEllipseArcProperty();
    void InitSplineProperty();
    void InitJCharProperty();
    void InitLinMeasureProperty();
    void InitAngMeasureProperty();
    void InitRadMeasureProperty();
    void InitDiaMeasureProperty();
    void InitDrawerLineProperty();
    void InitHatchPaintProperty();
    void InitHatchValueProperty();
    void InitDotMarkProperty();

private:
    // The "属性" group of one element: layer, colour, and as asked line
    // type and width, font (in the direction) and arrows named after the kind.
    enum class Pen { without, with };
    PropertyGridProperty* ElementAttributes(Pen pen, UINT fontDirection, const QString& arrowKind);
    // A "幾何要素" row of a measure: caption, getter value, description.
    void AddMeasure(PropertyGridProperty* group, DWORD id, const QString& caption, double value,
                    const QString& description);
    // The one selected element's changed draw elements rebuilt, then the
    // views redrawn.
    void RedrawChangedElements();
    // The selected IDs in ascending order.
    static std::vector<UINT> SelectionOf(const CVrdDoc& document);
    // Whether the page was built for the document's selection of now.
    bool ShowsCurrentSelection() const;
    // Builds the page again once the event loop runs.
    void RebuildLater();

    CVrdDoc* m_document = nullptr;
    CVrdView* m_view = nullptr;
    // The document and selection the page was built for.
    const CVrdDoc* m_shownDocument = nullptr;
    std::vector<UINT> m_shownSelection;
    bool m_rebuildPending = false;
};
