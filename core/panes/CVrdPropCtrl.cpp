#include "core/panes/CVrdPropCtrl.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdDoc.h"
#include "core/panes/CVrdProperty.h"
#include "core/view/ViewPanes.h"
#include "figures/elements/CVrdPicture.h"

#include <QTimer>

#include <algorithm>

CVrdPropCtrl::CVrdPropCtrl(QWidget* parent) : PropertyGridCtrl(parent) {}

CVrdPropCtrl::~CVrdPropCtrl() = default;

bool CVrdPropCtrl::IsElementValue(DWORD id)
{
    return (id >= 8 && id <= 20) || (id >= 25 && id <= 57);
}

BOOL CVrdPropCtrl::ChangePropertyValue(DWORD id, const QVariant& value)
{
    PropertyGridProperty* property = FindItemByData(id);
    if (property == nullptr) {
        return FALSE;
    }
    property->SetValue(value);
    return TRUE;
}

std::vector<UINT> CVrdPropCtrl::SelectionOf(const CVrdDoc& document)
{
    CUIntArray ids;
    document.SelectDataIDArray(ids);
    std::vector<UINT> sorted(ids.GetData(), ids.GetData() + ids.GetSize());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool CVrdPropCtrl::ShowsCurrentSelection() const
{
    return m_document != nullptr && m_document == m_shownDocument && SelectionOf(*m_document) == m_shownSelection;
}

void CVrdPropCtrl::OnPropertyChanged(PropertyGridProperty* property)
{
    auto* row = dynamic_cast<CVrdProperty*>(property);
    if (row != nullptr && m_document != nullptr) {
        const DWORD id = row->GetData();
        if (!IsElementValue(id)) {
            row->SetPropValueToDoc(m_document, id);
        } else if (ShowsCurrentSelection() && m_document->SelectDataNumber() > 0 &&
                   row->IsValueApplicable(m_document, id)) {
            // An element's value is an edit of the drawing: undoable, saved
            // on close, and shown at once.
            m_document->SetUndoList();
            row->SetPropValueToDoc(m_document, id);
            RedrawChangedElements();
        } else {
            // A page left over from an earlier selection (the element was
            // deleted, an undo replaced it) must not take a value it cannot
            // apply: the edit is refused and the page shows the selection
            // of now. Rebuilt after the edit has ended, since the row being
            // edited is part of the page.
            RebuildLater();
        }
    }
    PropertyGridCtrl::OnPropertyChanged(property);
}

void CVrdPropCtrl::RebuildLater()
{
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildPending = false;
        RemoveAll();
        InitializeProperty();
    });
}

void CVrdPropCtrl::RedrawChangedElements()
{
    // The document's setters renew an element's line elements only; its
    // draw elements (and, after a layer change, their layer scale) are
    // renewed by storing the element again.
    CUIntArray ids;
    m_document->SelectDataIDArray(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        // Pictures and embedded objects have no draw elements to renew.
        const CFigureData* element = m_document->GetDrawData(ids[i]);
        if (element != nullptr && dynamic_cast<const CVrdPicture*>(element) == nullptr &&
            dynamic_cast<const CJOleData*>(element) == nullptr) {
            m_document->ChangeDrawData(ids[i], element);
        }
    }
    m_document->SetModifiedFlag();
    m_document->UpdateAllViews(nullptr);
}

BOOL CVrdPropCtrl::OnDrawProperty(QPainter& painter, PropertyGridProperty* property, const PropertyCell& cell)
{
    // The state is settled before the cell is drawn, so the row shows it
    // in this very repaint.
    if (m_document != nullptr && property != nullptr &&
        (property->GetData() == ViewPropertyPane::kCursorLength ||
         property->GetData() == ViewPropertyPane::kCursorAngle)) {
        property->Enable(m_document->IsFixedFirstPoint());
    }
    return PropertyGridCtrl::OnDrawProperty(painter, property, cell);
}
