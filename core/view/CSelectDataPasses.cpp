// The selection tool's passes and releases by kind. Stores are walked in
// map order over the IDs taken before the walk, since the decisions change
// elements of the store being walked.
#include "core/view/CSelectData.h"

#include "core/document/CVrdDoc.h"
#include "core/view/PickDistance.h"
#include "core/view/SelectionWalk.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"

#include <unordered_set>
#include <vector>

using namespace SelectionWalk;

// --- The decision for one element ---

template <class T>
int CSelectData::DataSelectProcess(ToolView* view, const T& element, UINT flags, const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    // An element on a layer that cannot be picked keeps its state, even when a plain pick would
    // otherwise release it.
    if (!doc || !IsLayerPickable(*doc, element.LayerCode())) {
        return kKeep;
    }
    // The stored element is never scaled: scaling it and back would drift
    // its coordinates by rounding on every pick.
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, element.LayerCode());
    BOOL hit = FALSE;
    // The copy is made only where the ratio calls for it; otherwise the stored element is tested
    // directly.
    if (NeedsScaling(ratio)) {
        T copy;
        copy = element;
        copy.ModifySize(CDPoint(0.0, 0.0), ratio);
        hit = IsSelectedElement(&copy, area);
    } else {
        hit = IsSelectedElement(&element, area);
    }
    const bool selected = element.IsDataSelect() != 0;
    const bool control = (flags & kControlKey) != 0;
    if (selected) {
        // Selected elements are released by a plain pick that misses or a control pick that hits.
        // With control held and no hit, false differs from true and the element stays selected.
        return hit == control ? kDeselect : kKeep;
    }
    // After a single pick has taken its element, other hits are kept as they are. Releasing,
    // decided above, does not depend on m_oneElement.
    return hit && !m_oneElement ? kSelect : kKeep;
}

// --- Passes and releases of the plain kinds ---

namespace {

// The distance of a stored element from the point, in the document's
// millimetres, measured on a copy at the document's scale as the hit test
// is.
template <class T>
double DistanceAtDocumentScale(const CVrdDoc& doc, const T& element, const CDPoint& point)
{
    // The same scaling as in DataSelectProcess is needed here, or the distances of elements on
    // layers with different scales could not be compared.
    const double ratio = ToolScales::LayerToDocumentRatio(doc, element.LayerCode());
    if (!NeedsScaling(ratio)) {
        return PickDistance::From(point, element);
    }
    T copy;
    copy = element;
    copy.ModifySize(CDPoint(0.0, 0.0), ratio);
    return PickDistance::From(point, copy);
}

}  // namespace

// Releases every selected element of one kind, regardless of layer and visible area, and returns
// TRUE if there was one.
template <class T>
BOOL CSelectData::CancelSimpleData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->DrawDataMap<T>().IsEmpty()) {
        return FALSE;
    }
    BOOL any = FALSE;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        // Each ID is looked up afresh, so an element that has gone since the IDs were taken is
        // passed over.
        const T* element = doc->DrawDataMap<T>().PLookup(id);
        if (!element || !element->IsDataSelect()) {
            continue;
        }
        any = TRUE;
        // A flag set without the ID listed is cleared through the set too.
        if (!doc->DelSelectDataID(id)) {
            doc->SetSelectDataID(id);
            doc->DelSelectDataID(id);
        }
    }
    return any;
}

// Runs one pick over all elements of a kind: release the old selection, decide for each element in
// view, then settle a single pick. ownMode is the selection mode that belongs to the kind. Once
// the walk has run the result is TRUE, even if nothing was hit.
template <class T>
BOOL CSelectData::SelectSimpleData(ToolView* view, UINT flags, const CDRect& area, int ownMode)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    // Without control the kind is released before the walk, so the decisions start from unselected
    // elements and a selected one that is hit again is selected anew. With control the states
    // stay, which lets a hit release its element.
    const BOOL released = (flags & kControlKey) ? FALSE : CancelSimpleData<T>(view);
    if (doc->DrawDataMap<T>().IsEmpty()) {
        return released;
    }
    // A single pick takes the hit element nearest the pick point, the
    // first in store order among equally near ones: where the pick square
    // covers several elements, the drafter means the one under the cursor.
    const bool singlePick = SetsOneElement(ownMode) && !m_oneElement;
    bool found = false;
    UINT nearestId = 0;
    double nearest = 0.0;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        const T* element = doc->DrawDataMap<T>().PLookup(id);
        // Elements outside the visible area take no part in the decisions, so a control pick
        // leaves their state alone. The release above does reach them.
        if (!element || !element->LineOnRect(VisibleAreaForLayer(*doc, element->LayerCode()))) {
            continue;
        }
        switch (DataSelectProcess(view, *element, flags, area)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            if (singlePick) {
                // The element is only remembered here. Setting m_oneElement now would make
                // DataSelectProcess answer kKeep for every later hit, and a nearer one could not
                // win.
                const double distance = DistanceAtDocumentScale(*doc, *element, m_pickPoint);
                // The strict comparison keeps the earlier of two equal distances. With IDs 5, 8
                // and 9 at 0.4, 0.2 and 0.2, the pick goes to 8.
                if (!found || distance < nearest) {
                    found = true;
                    nearestId = id;
                    nearest = distance;
                }
                break;
            }
            doc->SetSelectDataID(id);
            if (SetsOneElement(ownMode)) {
                m_oneElement = TRUE;
            }
            break;
        default: break;
        }
    }
    // The flag is set along with the selection and outlasts this pass, so the passes of other
    // kinds that follow select no further plain element.
    if (found) {
        doc->SetSelectDataID(nearestId);
        m_oneElement = TRUE;
    }
    return TRUE;
}

BOOL CSelectData::SelectDotMarkerData(ToolView* v, UINT f, const CDRect& a)
{
    // Dot markers pass 0 where the other kinds pass the constant of their own mode.
    return SelectSimpleData<CDotMarker>(v, f, a, 0);
}
// This and the forwards below differ only in type and mode constant. SetsOneElement uses the
// constant to tell whether the pass ends with one element or takes all hits.
BOOL CSelectData::SelectSlineData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDSline>(v, f, a, SELECT_SLINE);
}
BOOL CSelectData::SelectClineData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDCline>(v, f, a, SELECT_CLINE);
}
BOOL CSelectData::SelectCircleData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDCircle>(v, f, a, SELECT_CIRCLE);
}
BOOL CSelectData::SelectArcData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDArc>(v, f, a, SELECT_ARC);
}
BOOL CSelectData::SelectEllipseData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDEllipse>(v, f, a, SELECT_ELLIPSE);
}
BOOL CSelectData::SelectEllipseArcData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDEllipseArc>(v, f, a, SELECT_ELLIPSEARC);
}
BOOL CSelectData::SelectSplineData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDSpline>(v, f, a, SELECT_SPLINE);
}
BOOL CSelectData::SelectJCharData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CJChar>(v, f, a, SELECT_JCHAR);
}
// Measures use the same template, so their types must offer what it calls: LayerCode,
// IsDataSelect, LineOnRect, ModifySize and a matching PickDistance::From.
BOOL CSelectData::SelectLineMeasureData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CLineMeasure>(v, f, a, SELECT_LINEMEASURE);
}
BOOL CSelectData::SelectAngleMeasureData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CAngleMeasure>(v, f, a, SELECT_ANGLEMEASURE);
}
BOOL CSelectData::SelectRadiusMeasureData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CRadiusMeasure>(v, f, a, SELECT_RADIUSMEASURE);
}
BOOL CSelectData::SelectDiametMeasureData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDiametMeasure>(v, f, a, SELECT_DIAMETMEASURE);
}
BOOL CSelectData::SelectDrawerLineData(ToolView* v, UINT f, const CDRect& a)
{
    return SelectSimpleData<CDrawerLine>(v, f, a, SELECT_DRAWERLINE);
}

// The releases by kind are const because they change the document and not the tool; m_oneElement
// stays as it is.
BOOL CSelectData::CancelDotMarkerData(ToolView* v) const
{
    return CancelSimpleData<CDotMarker>(v);
}
BOOL CSelectData::CancelSlineData(ToolView* v) const
{
    return CancelSimpleData<CDSline>(v);
}
BOOL CSelectData::CancelClineData(ToolView* v) const
{
    return CancelSimpleData<CDCline>(v);
}
BOOL CSelectData::CancelCircleData(ToolView* v) const
{
    return CancelSimpleData<CDCircle>(v);
}
BOOL CSelectData::CancelArcData(ToolView* v) const
{
    return CancelSimpleData<CDArc>(v);
}
BOOL CSelectData::CancelEllipseData(ToolView* v) const
{
    return CancelSimpleData<CDEllipse>(v);
}
BOOL CSelectData::CancelEllipseArcData(ToolView* v) const
{
    return CancelSimpleData<CDEllipseArc>(v);
}
BOOL CSelectData::CancelSplineData(ToolView* v) const
{
    return CancelSimpleData<CDSpline>(v);
}
BOOL CSelectData::CancelJCharData(ToolView* v) const
{
    return CancelSimpleData<CJChar>(v);
}
BOOL CSelectData::CancelLineMeasureData(ToolView* v) const
{
    return CancelSimpleData<CLineMeasure>(v);
}
BOOL CSelectData::CancelAngleMeasureData(ToolView* v) const
{
    return CancelSimpleData<CAngleMeasure>(v);
}
BOOL CSelectData::CancelRadiusMeasureData(ToolView* v) const
{
    return CancelSimpleData<CRadiusMeasure>(v);
}
BOOL CSelectData::CancelDiametMeasureData(ToolView* v) const
{
    return CancelSimpleData<CDiametMeasure>(v);
}
BOOL CSelectData::CancelDrawerLineData(ToolView* v) const
{
    return CancelSimpleData<CDrawerLine>(v);
}

// --- Hatchings ---

template <class T>
BOOL CSelectData::CancelHatchStore(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    BOOL any = FALSE;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        const T* hatching = doc->DrawDataMap<T>().PLookup(id);
        if (!hatching || !hatching->IsDataSelect()) {
            continue;
        }
        any = TRUE;
        // The outlines leave the set with their hatching.
        for (UINT outline : ElementKindTraits<T>::OutlineIds(*hatching)) {
            doc->DelSelectDataID(outline);
        }
        if (!doc->DelSelectDataID(id)) {
            doc->SetSelectDataID(id);
            doc->DelSelectDataID(id);
        }
    }
    return any;
}

// Expects a view with a document, which SelectHatchingData has checked. It is called once for each
// hatching store.
template <class T>
BOOL CSelectData::SelectHatchStore(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        const T* stored = doc->DrawDataMap<T>().PLookup(id);
        if (!stored) {
            continue;
        }
        // The decision stores outlines while it still uses the hatching, so it is given a copy
        // rather than a reference into the store.
        const T hatching = *stored;
        switch (DataSelectProcHatch(view, hatching, flags, area)) {
        // The outlines have been changed by the decision already; only the hatching's own ID is
        // left to do.
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
            // No distances are compared for hatchings. In a single pick the first hit in map order
            // is taken, and the flag turns the later ones into kKeep.
            if (SetsOneElement(SELECT_HATCHING)) {
                m_oneElement = TRUE;
            }
            break;
        default: break;
        }
    }
    return TRUE;
}

BOOL CSelectData::CancelHatchingData(ToolView* view) const
{
    // Both releases run before their results are joined. Written as one expression with ||, a
    // released paint would keep the values from being released.
    const BOOL paints = CancelHatchStore<CHatchPaint>(view);
    const BOOL values = CancelHatchStore<CHatchValue>(view);
    return paints || values ? TRUE : FALSE;
}

BOOL CSelectData::SelectHatchingData(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    // Both stores are released before either is walked, so the walk over the paints cannot be
    // followed by a release.
    const BOOL released = (flags & kControlKey) ? FALSE : CancelHatchingData(view);
    if (doc->DrawDataMap<CHatchPaint>().IsEmpty() && doc->DrawDataMap<CHatchValue>().IsEmpty()) {
        return released;
    }
    // Paints come first, so where a single pick hits both a paint and a value, the paint is taken.
    SelectHatchStore<CHatchPaint>(view, flags, area);
    SelectHatchStore<CHatchValue>(view, flags, area);
    return TRUE;
}

// --- Pictures ---

BOOL CSelectData::CancelPictureData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->PictureMap().IsEmpty()) {
        return FALSE;
    }
    // The IDs are gathered first so that no release runs inside ForEach.
    std::vector<UINT> selected;
    doc->PictureMap().ForEach([&selected](UINT id, CVrdPicture* picture) {
        if (picture && picture->IsDataSelect()) {
            selected.push_back(id);
        }
    });
    for (UINT id : selected) {
        if (!doc->DelSelectDataID(id)) {
            doc->SetSelectDataID(id);
            doc->DelSelectDataID(id);
        }
    }
    return selected.empty() ? FALSE : TRUE;
}

BOOL CSelectData::SelectPictureData(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    const BOOL released = (flags & kControlKey) ? FALSE : CancelPictureData(view);
    if (doc->PictureMap().IsEmpty()) {
        return released;
    }
    // Pictures keep their rectangles in paper units: the areas are taken
    // to logical units and divided by the scale denominator.
    const UINT scale = static_cast<UINT>(ToolScales::DocumentScale(*doc));
    // With a scale denominator of 50, an area 500 mm wide becomes 10 mm on paper. CRect holds
    // whole numbers, so the bounds are rounded to logical units on the way.
    const CRect viewLogical = RealSizeToScaleSize(doc->GetViewRect());
    const CDRect viewPaper = PaperSizeToRealSize(scale, &viewLogical);
    const CRect areaLogical = RealSizeToScaleSize(area);
    const CDRect areaPaper = PaperSizeToRealSize(scale, &areaLogical);
    std::vector<UINT> ids;
    doc->PictureMap().ForEach([&ids](UINT id, CVrdPicture*) { ids.push_back(id); });
    for (UINT id : ids) {
        // The map holds pointers, so a lookup gives a pointer to a pointer, and both may be null.
        CVrdPicture* const* stored = doc->PictureMap().PLookup(id);
        if (!stored || !*stored) {
            continue;
        }
        const CVrdPicture& picture = **stored;
        // Here the visible area is taken to the picture's layer scale instead of scaling the
        // picture. areaPaper needs no such step, since DataSelectProcess scales a copy of the
        // picture to the document.
        const CDRect visible
            = ScaledAboutOrigin(viewPaper, ToolScales::DocumentToLayerRatio(*doc, picture.LayerCode()));
        if (!picture.LineOnRect(visible)) {
            continue;
        }
        switch (DataSelectProcess(view, picture, flags, areaPaper)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
            // As with hatchings, the first picture hit in map order is taken in a single pick,
            // without comparing distances.
            if (SetsOneElement(0)) {
                m_oneElement = TRUE;
            }
            break;
        default: break;
        }
    }
    return TRUE;
}

// --- Compound figures ---

BOOL CSelectData::CancelCompoundData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->DrawDataMap<CCompFigure>().IsEmpty()) {
        return FALSE;
    }
    BOOL any = FALSE;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<CCompFigure>())) {
        const CCompFigure* figure = doc->DrawDataMap<CCompFigure>().PLookup(id);
        if (!figure || !figure->IsDataSelect()) {
            continue;
        }
        any = TRUE;
        CUIntArray members;
        figure->ElementDataID(members);
        // The members are released before the figure's own ID. A nested figure released here is no
        // longer selected when its own turn comes and is then passed over.
        ChangeCompDataState(view, id, members, FALSE);
        if (!doc->DelSelectDataID(id)) {
            doc->SetSelectDataID(id);
            doc->DelSelectDataID(id);
        }
    }
    return any;
}

BOOL CSelectData::SelectCompoundData(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    // The result becomes TRUE when a selected figure was released or when at least one figure gets
    // through InitializeCompDataElement, even if none is hit.
    BOOL result = (flags & kControlKey) ? FALSE : CancelCompoundData(view);
    // Figures listed by a visible figure earlier in map order are handled
    // as its members only.
    std::unordered_set<UINT> nested;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<CCompFigure>())) {
        if (nested.contains(id)) {
            continue;
        }
        const CCompFigure* stored = doc->DrawDataMap<CCompFigure>().PLookup(id);
        if (!stored) {
            continue;
        }
        // A copy: the decision stores nested figures of the same store.
        const CCompFigure figure = *stored;
        // FALSE means that figures are filtered out, but the call may still have released lines
        // and texts among the members.
        if (!InitializeCompDataElement(view, figure)) {
            continue;
        }
        result = TRUE;
        CDRect bounds = figure.GetCircumRect();
        // An empty stored rectangle is replaced by one calculated from the figure; otherwise the
        // figure would be judged by a box without extent.
        if (bounds.IsDRectEmpty()) {
            bounds = doc->CalcCompFigCircumRect(figure);
        }
        // This test comes before the walk over the members, so a figure out of view does not mark
        // its nested figures, and they can still be decided on their own.
        if (!FigureMeetsArea(bounds, VisibleAreaForLayer(*doc, figure.LayerCode()))) {
            continue;
        }
        CUIntArray members;
        figure.ElementDataID(members);
        std::vector<UINT> walk = ToVector(members);
        // The figure's own ID is entered at the start, so a figure that contains itself is not
        // marked as nested.
        std::unordered_set<UINT> walked{id};
        // The list grows while it is walked, so it is read by index; push_back may move the
        // storage and invalidate iterators.
        for (size_t i = 0; i < walk.size(); ++i) {
            const UINT member = walk[i];
            if (!walked.insert(member).second) {
                continue;
            }
            if (const CCompFigure* inner = doc->DrawDataMap<CCompFigure>().PLookup(member)) {
                CUIntArray innerMembers;
                inner->ElementDataID(innerMembers);
                for (UINT innerMember : ToVector(innerMembers)) {
                    walk.push_back(innerMember);
                }
                // If figure 3 holds 5 and 5 holds 9, both 5 and 9 are marked and skipped later. A
                // nested figure that came before 3 in map order has had its own decision by then.
                nested.insert(member);
            }
        }
        // The members have been brought to their state when this returns, so the cases below deal
        // with the figure's ID alone.
        switch (DataSelectProcComp(view, id, figure, flags, area)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
            if (SetsOneElement(SELECT_COMPOUND)) {
                m_oneElement = TRUE;
            }
            break;
        default: break;
        }
    }
    return result;
}

// Releases one dot marker, the one listed last in the selection, and leaves the others selected.
// TRUE means that there was a selection and a marker store to search, not that a marker was found.
BOOL CSelectData::CancelDotMarkerOneData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray selected;
    if (!doc || !doc->SelectDataIDArray(selected) || doc->DrawDataMap<CDotMarker>().IsEmpty()) {
        return FALSE;
    }
    // The search and the change of the flag work on a copy of the marker store, which is written
    // back as a whole at the end.
    ElementMap<CDotMarker> markers;
    doc->GetDrawDataMap(markers);
    // The walk runs from the end to find the latest marker. With 4, 7 and 9 selected, where 4 and
    // 7 are markers and 9 is a line, 9 is passed over, 7 is released and 4 stays.
    for (qsizetype i = selected.GetSize() - 1; i >= 0; --i) {
        CDotMarker* marker = markers.PLookup(selected[i]);
        if (marker) {
            // The flag has to be cleared in the copy as well as through the set, because writing
            // the copy back would otherwise restore the selected state.
            marker->ChangeSelectState(0);
            doc->DelSelectDataID(selected[i]);
            break;
        }
    }
    doc->SetDrawDataMap(markers);
    return TRUE;
}
