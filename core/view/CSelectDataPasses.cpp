// The selection tool's hit tests, its decisions for one element, one
// compound figure and one hatching, and the passes and releases by kind.
// Stores are walked in map order over the IDs taken before the walk, since
// the decisions change elements of the store being walked.
#include "core/view/CSelectData.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoLine.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace {

// A layer missing from the table counts as a default record: shown,
// unlocked, scale 1.
bool IsLayerPickable(const CVrdDoc& doc, UINT layerCode)
{
    const CDrawLayer* layer = doc.LayerTable().PLookup(layerCode);
    return !layer || (layer->IsLayerShow() && !layer->IsLayerLock());
}

// Ratios within the tolerance of 1 leave an element as it is.
bool NeedsScaling(double ratio)
{
    return CGeometry().DiscrimSub(ratio, 1.0) != 0.0;
}

CDRect ScaledAboutOrigin(const CDRect& rect, double ratio)
{
    CDRect scaled(rect.Left() * ratio, rect.Top() * ratio, rect.Right() * ratio, rect.Bottom() * ratio);
    scaled.NormalizeDRect();
    return scaled;
}

// The document's visible area at the scale of a layer: elements are stored
// at their layer's scale.
CDRect VisibleAreaForLayer(const CVrdDoc& doc, UINT layerCode)
{
    return ScaledAboutOrigin(doc.GetViewRect(), ToolScales::DocumentToLayerRatio(doc, layerCode));
}

// Whether a compound figure's rectangle overlaps the visible area. The
// overlap test of areas counts a rectangle without area as outside
// everything, which would make a figure of collinear horizontal or vertical
// members unselectable: such a rectangle meets the area when it touches it.
bool FigureMeetsArea(const CDRect& bounds, const CDRect& visible)
{
    if (!bounds.IsDRectEmpty()) {
        return CGeoLine().IsOverlapRegion(bounds, visible) != FALSE;
    }
    return bounds.Left() <= visible.Right() && bounds.Right() >= visible.Left() && bounds.Top() <= visible.Bottom()
        && bounds.Bottom() >= visible.Top();
}

template <class T>
std::vector<UINT> IdsInMapOrder(const ElementMap<T>& map)
{
    std::vector<UINT> ids;
    ids.reserve(static_cast<size_t>(map.GetCount()));
    map.ForEach([&ids](UINT id, const T&) { ids.push_back(id); });
    return ids;
}

std::vector<UINT> ToVector(const CUIntArray& array)
{
    std::vector<UINT> out;
    for (qsizetype i = 0; i < array.GetSize(); ++i) {
        out.push_back(array[i]);
    }
    return out;
}

std::vector<UINT> ToVector(const CCompFigure& figure)
{
    CUIntArray members;
    figure.ElementDataID(members);
    return ToVector(members);
}

// Whether a member or a nested member (each ID once) is selected: a pick on
// a member of a nested figure selects that member first, and its figures
// must then follow it as they follow a direct member.
bool AnyMemberSelected(const CVrdDoc& doc, UINT figureId, const CUIntArray& members)
{
    std::vector<UINT> walk = ToVector(members);
    std::unordered_set<UINT> visited{figureId};
    for (size_t i = 0; i < walk.size(); ++i) {
        const UINT id = walk[i];
        if (!visited.insert(id).second) {
            continue;
        }
        if (doc.IsDataSelected(id)) {
            return true;
        }
        if (const CCompFigure* nested = doc.DrawDataMap<CCompFigure>().PLookup(id)) {
            const std::vector<UINT> inner = ToVector(*nested);
            walk.insert(walk.end(), inner.begin(), inner.end());
        }
    }
    return false;
}

// A copy of the stored element with the select state, stored back through
// the document (which rebuilds it and sets the modified flag).
template <class T>
void StoreWithState(CVrdDoc& doc, UINT id, const T& stored, BOOL state)
{
    T copy;
    copy = stored;
    copy.ChangeSelectState(state ? 1 : 0);
    doc.ChangeDrawData(id, copy);
}

// The ID's entry in the set made to match the state.
void ApplySetState(CVrdDoc& doc, UINT id, BOOL state)
{
    if (state) {
        doc.SetSelectDataID(id);
    } else {
        doc.DelSelectDataID(id);
    }
}

}  // namespace

// --- Hit tests ---

BOOL CSelectData::IsSelectedElement(const CFigureData* element, const CDRect& area) const
{
    if (!element) {
        return FALSE;
    }
    if (m_mode == SELECT_WINDOW || m_mode == SELECT_ALL) {
        return element->LineInRect(area);
    }
    return element->LineOnRect(area);
}

BOOL CSelectData::IsSelectedElement(ToolView* view, UINT figureId, const CCompFigure& figure,
                                    const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray members;
    if (!doc || !figure.ElementDataID(members)) {
        return FALSE;
    }
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, figure.LayerCode());
    const bool scale = NeedsScaling(ratio);
    std::deque<UINT> work;
    for (UINT id : ToVector(members)) {
        work.push_back(id);
    }
    // Each ID once: a figure that contains itself through others ends.
    std::unordered_set<UINT> visited{figureId};
    const auto hitScaled = [&]<class T>(const T* element) -> bool {
        if (!element) {
            return false;
        }
        if (!scale) {
            return IsSelectedElement(element, area) != FALSE;
        }
        T copy;
        copy = *element;
        copy.ModifySize(CDPoint(0.0, 0.0), ratio);
        return IsSelectedElement(&copy, area) != FALSE;
    };
    while (!work.empty()) {
        const UINT id = work.front();
        work.pop_front();
        if (!visited.insert(id).second) {
            continue;
        }
        if (const CCompFigure* nested = doc->DrawDataMap<CCompFigure>().PLookup(id)) {
            CUIntArray nestedMembers;
            nested->ElementDataID(nestedMembers);
            for (UINT member : ToVector(nestedMembers)) {
                if (member != figureId) {
                    work.push_back(member);
                }
            }
            continue;
        }
        bool found = false;
        bool hit = false;
        const auto tryKind = [&]<class T>() {
            if (found) {
                return;
            }
            if (const T* element = doc->DrawDataMap<T>().PLookup(id)) {
                found = true;
                hit = hitScaled(element);
            }
        };
        tryKind.template operator()<CDotMarker>();
        tryKind.template operator()<CDSline>();
        tryKind.template operator()<CDCline>();
        tryKind.template operator()<CDCircle>();
        tryKind.template operator()<CDArc>();
        tryKind.template operator()<CDEllipse>();
        tryKind.template operator()<CDEllipseArc>();
        tryKind.template operator()<CDSpline>();
        tryKind.template operator()<CJChar>();
        tryKind.template operator()<CDrawerLine>();
        if (!found) {
            if (const CHatchPaint* paint = doc->DrawDataMap<CHatchPaint>().PLookup(id)) {
                found = true;
                hit = IsSelectedElement(view, paint, area) != FALSE;
            } else if (const CHatchValue* value = doc->DrawDataMap<CHatchValue>().PLookup(id)) {
                found = true;
                hit = IsSelectedElement(view, value, area) != FALSE;
            }
        }
        if (hit) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CSelectData::IsSelectedElement(ToolView* view, const CHatching* hatching, const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || !hatching) {
        return FALSE;
    }
    const ElementMap<CCompoundCurve>& outlines = doc->DrawDataMap<CCompoundCurve>();
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, hatching->LayerCode());
    const auto hitOutline = [&](UINT id) {
        const CCompoundCurve* outline = outlines.PLookup(id);
        if (!outline) {
            return false;
        }
        CCompoundCurve copy;
        copy = *outline;
        copy.ModifySize(CDPoint(0.0, 0.0), ratio);
        return IsSelectedElement(&copy, area) != FALSE;
    };
    if (!outlines.PLookup(hatching->GetFrameShapeID())) {
        return FALSE;
    }
    if (hitOutline(hatching->GetFrameShapeID())) {
        return TRUE;
    }
    CUIntArray islands;
    hatching->GetHollowOutShapeID(islands);
    for (UINT island : ToVector(islands)) {
        if (hitOutline(island)) {
            return TRUE;
        }
    }
    return FALSE;
}

// --- Decisions ---

template <class T>
int CSelectData::DataSelectProcess(ToolView* view, const T& element, UINT flags, const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || !IsLayerPickable(*doc, element.LayerCode())) {
        return kKeep;
    }
    // The stored element is never scaled: scaling it and back would drift
    // its coordinates by rounding on every pick.
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, element.LayerCode());
    BOOL hit = FALSE;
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
        return hit == control ? kDeselect : kKeep;
    }
    return hit && !m_oneElement ? kSelect : kKeep;
}

int CSelectData::DataSelectProcComp(ToolView* view, UINT figureId, const CCompFigure& figure, UINT flags,
                                    const CDRect& area) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray members;
    if (!doc || !figure.ElementDataID(members) || members.IsEmpty()) {
        return kKeep;
    }
    const bool memberSelected = AnyMemberSelected(*doc, figureId, members);
    if (!IsLayerPickable(*doc, figure.LayerCode())) {
        return kKeep;
    }
    const bool selected = figure.IsDataSelect() != 0;
    const bool hit = IsSelectedElement(view, figureId, figure, area) != FALSE;
    const bool control = (flags & kControlKey) != 0;
    const bool select = (selected && hit && !control) || (selected && !hit && control) || (!selected && hit);
    if (select) {
        if (!memberSelected && m_oneElement) {
            return kKeep;
        }
        ChangeCompDataState(view, figureId, members, TRUE);
        return kSelect;
    }
    ChangeCompDataState(view, figureId, members, FALSE);
    return kDeselect;
}

int CSelectData::DataSelectProcHatch(ToolView* view, const CHatching& hatching, UINT flags,
                                     const CDRect& area) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    const UINT frameId = hatching.GetFrameShapeID();
    if (!doc || frameId == 0 || !IsLayerPickable(*doc, hatching.LayerCode())) {
        return kKeep;
    }
    const bool selected = hatching.IsDataSelect() != 0;
    const bool hit = IsSelectedElement(view, &hatching, area) != FALSE;
    const bool control = (flags & kControlKey) != 0;
    BOOL state = FALSE;
    int decision = kKeep;
    if (!selected && hit && !m_oneElement) {
        state = TRUE;
        decision = kSelect;
    } else if (selected && hit == control) {
        decision = kDeselect;
    } else {
        return kKeep;
    }
    CUIntArray islands;
    hatching.GetHollowOutShapeID(islands);
    std::vector<UINT> outlines{frameId};
    for (UINT island : ToVector(islands)) {
        outlines.push_back(island);
    }
    for (UINT id : outlines) {
        const CCompoundCurve* outline = doc->DrawDataMap<CCompoundCurve>().PLookup(id);
        if (!outline) {
            continue;
        }
        StoreWithState(*doc, id, *outline, state);
        ApplySetState(*doc, id, state);
    }
    return decision;
}

void CSelectData::ChangeCompDataState(ToolView* view, UINT figureId, const CUIntArray& members, BOOL state) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return;
    }
    const int wanted = state ? 1 : 0;
    std::deque<UINT> work;
    for (UINT id : ToVector(members)) {
        work.push_back(id);
    }
    // The figure itself is its caller's; every other ID is visited once.
    std::unordered_set<UINT> visited{figureId};
    while (!work.empty()) {
        const UINT id = work.front();
        work.pop_front();
        if (!visited.insert(id).second) {
            continue;
        }
        if (const CCompFigure* nested = doc->DrawDataMap<CCompFigure>().PLookup(id)) {
            if (nested->IsDataSelect() == wanted) {
                continue;
            }
            CUIntArray nestedMembers;
            nested->ElementDataID(nestedMembers);
            for (UINT member : ToVector(nestedMembers)) {
                if (member != figureId) {
                    work.push_back(member);
                }
            }
            StoreWithState(*doc, id, *nested, state);
            ApplySetState(*doc, id, state);
            continue;
        }
        bool found = false;
        bool skipped = false;
        const auto tryKind = [&]<class T>() {
            if (found) {
                return;
            }
            const T* element = doc->DrawDataMap<T>().PLookup(id);
            if (!element) {
                return;
            }
            found = true;
            if (element->IsDataSelect() == wanted) {
                skipped = true;
                return;
            }
            if constexpr (ElementKindTraits<T>::isHatching) {
                const UINT frameId = element->GetFrameShapeID();
                if (const CCompoundCurve* frame = doc->DrawDataMap<CCompoundCurve>().PLookup(frameId)) {
                    StoreWithState(*doc, frameId, *frame, state);
                }
            }
            StoreWithState(*doc, id, *element, state);
        };
        tryKind.template operator()<CDotMarker>();
        tryKind.template operator()<CDSline>();
        tryKind.template operator()<CDCline>();
        tryKind.template operator()<CDCircle>();
        tryKind.template operator()<CDArc>();
        tryKind.template operator()<CDEllipse>();
        tryKind.template operator()<CDEllipseArc>();
        tryKind.template operator()<CDSpline>();
        tryKind.template operator()<CJChar>();
        tryKind.template operator()<CDrawerLine>();
        tryKind.template operator()<CHatchPaint>();
        tryKind.template operator()<CHatchValue>();
        if (skipped) {
            continue;
        }
        // Dimensions and pictures change through the set alone; an ID that
        // no store holds is not listed.
        if (found || doc->Stores().Contains(id) || doc->Pictures().Contains(id)) {
            ApplySetState(*doc, id, state);
        }
    }
}

BOOL CSelectData::InitializeCompDataElement(ToolView* view, const CCompFigure& figure)
{
    if (m_otherFilter) {
        return TRUE;
    }
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray members;
    if (!doc || !figure.ElementDataID(members)) {
        return FALSE;
    }
    const auto isSelectedIn = [doc]<class T>(UINT id) {
        const T* element = doc->DrawDataMap<T>().PLookup(id);
        return element && element->IsDataSelect();
    };
    for (UINT id : ToVector(members)) {
        const bool line = isSelectedIn.template operator()<CDSline>(id) || isSelectedIn.template operator()<CDCline>(id);
        const bool text = isSelectedIn.template operator()<CJChar>(id);
        if ((m_lineFilter && line) || (m_textFilter && text)) {
            doc->DelSelectDataID(id);
        }
    }
    return FALSE;
}

// --- Passes and releases of the plain kinds ---

template <class T>
BOOL CSelectData::CancelSimpleData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->DrawDataMap<T>().IsEmpty()) {
        return FALSE;
    }
    BOOL any = FALSE;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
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

template <class T>
BOOL CSelectData::SelectSimpleData(ToolView* view, UINT flags, const CDRect& area, int ownMode)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    const BOOL released = (flags & kControlKey) ? FALSE : CancelSimpleData<T>(view);
    if (doc->DrawDataMap<T>().IsEmpty()) {
        return released;
    }
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        const T* element = doc->DrawDataMap<T>().PLookup(id);
        if (!element || !element->LineOnRect(VisibleAreaForLayer(*doc, element->LayerCode()))) {
            continue;
        }
        switch (DataSelectProcess(view, *element, flags, area)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
            if (SetsOneElement(ownMode)) {
                m_oneElement = TRUE;
            }
            break;
        default: break;
        }
    }
    return TRUE;
}

BOOL CSelectData::SelectDotMarkerData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDotMarker>(v, f, a, 0); }
BOOL CSelectData::SelectSlineData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDSline>(v, f, a, SELECT_SLINE); }
BOOL CSelectData::SelectClineData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDCline>(v, f, a, SELECT_CLINE); }
BOOL CSelectData::SelectCircleData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDCircle>(v, f, a, SELECT_CIRCLE); }
BOOL CSelectData::SelectArcData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDArc>(v, f, a, SELECT_ARC); }
BOOL CSelectData::SelectEllipseData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDEllipse>(v, f, a, SELECT_ELLIPSE); }
BOOL CSelectData::SelectEllipseArcData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDEllipseArc>(v, f, a, SELECT_ELLIPSEARC); }
BOOL CSelectData::SelectSplineData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDSpline>(v, f, a, SELECT_SPLINE); }
BOOL CSelectData::SelectJCharData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CJChar>(v, f, a, SELECT_JCHAR); }
BOOL CSelectData::SelectLineMeasureData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CLineMeasure>(v, f, a, SELECT_LINEMEASURE); }
BOOL CSelectData::SelectAngleMeasureData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CAngleMeasure>(v, f, a, SELECT_ANGLEMEASURE); }
BOOL CSelectData::SelectRadiusMeasureData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CRadiusMeasure>(v, f, a, SELECT_RADIUSMEASURE); }
BOOL CSelectData::SelectDiametMeasureData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDiametMeasure>(v, f, a, SELECT_DIAMETMEASURE); }
BOOL CSelectData::SelectDrawerLineData(ToolView* v, UINT f, const CDRect& a) { return SelectSimpleData<CDrawerLine>(v, f, a, SELECT_DRAWERLINE); }

BOOL CSelectData::CancelDotMarkerData(ToolView* v) const { return CancelSimpleData<CDotMarker>(v); }
BOOL CSelectData::CancelSlineData(ToolView* v) const { return CancelSimpleData<CDSline>(v); }
BOOL CSelectData::CancelClineData(ToolView* v) const { return CancelSimpleData<CDCline>(v); }
BOOL CSelectData::CancelCircleData(ToolView* v) const { return CancelSimpleData<CDCircle>(v); }
BOOL CSelectData::CancelArcData(ToolView* v) const { return CancelSimpleData<CDArc>(v); }
BOOL CSelectData::CancelEllipseData(ToolView* v) const { return CancelSimpleData<CDEllipse>(v); }
BOOL CSelectData::CancelEllipseArcData(ToolView* v) const { return CancelSimpleData<CDEllipseArc>(v); }
BOOL CSelectData::CancelSplineData(ToolView* v) const { return CancelSimpleData<CDSpline>(v); }
BOOL CSelectData::CancelJCharData(ToolView* v) const { return CancelSimpleData<CJChar>(v); }
BOOL CSelectData::CancelLineMeasureData(ToolView* v) const { return CancelSimpleData<CLineMeasure>(v); }
BOOL CSelectData::CancelAngleMeasureData(ToolView* v) const { return CancelSimpleData<CAngleMeasure>(v); }
BOOL CSelectData::CancelRadiusMeasureData(ToolView* v) const { return CancelSimpleData<CRadiusMeasure>(v); }
BOOL CSelectData::CancelDiametMeasureData(ToolView* v) const { return CancelSimpleData<CDiametMeasure>(v); }
BOOL CSelectData::CancelDrawerLineData(ToolView* v) const { return CancelSimpleData<CDrawerLine>(v); }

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

template <class T>
BOOL CSelectData::SelectHatchStore(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    for (UINT id : IdsInMapOrder(doc->DrawDataMap<T>())) {
        const T* stored = doc->DrawDataMap<T>().PLookup(id);
        if (!stored) {
            continue;
        }
        const T hatching = *stored;
        switch (DataSelectProcHatch(view, hatching, flags, area)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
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
    const BOOL released = (flags & kControlKey) ? FALSE : CancelHatchingData(view);
    if (doc->DrawDataMap<CHatchPaint>().IsEmpty() && doc->DrawDataMap<CHatchValue>().IsEmpty()) {
        return released;
    }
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
    const CRect viewLogical = RealSizeToScaleSize(doc->GetViewRect());
    const CDRect viewPaper = PaperSizeToRealSize(scale, &viewLogical);
    const CRect areaLogical = RealSizeToScaleSize(area);
    const CDRect areaPaper = PaperSizeToRealSize(scale, &areaLogical);
    std::vector<UINT> ids;
    doc->PictureMap().ForEach([&ids](UINT id, CVrdPicture*) { ids.push_back(id); });
    for (UINT id : ids) {
        CVrdPicture* const* stored = doc->PictureMap().PLookup(id);
        if (!stored || !*stored) {
            continue;
        }
        const CVrdPicture& picture = **stored;
        const CDRect visible =
            ScaledAboutOrigin(viewPaper, ToolScales::DocumentToLayerRatio(*doc, picture.LayerCode()));
        if (!picture.LineOnRect(visible)) {
            continue;
        }
        switch (DataSelectProcess(view, picture, flags, areaPaper)) {
        case kDeselect: doc->DelSelectDataID(id); break;
        case kSelect:
            doc->SetSelectDataID(id);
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
        if (!InitializeCompDataElement(view, figure)) {
            continue;
        }
        result = TRUE;
        CDRect bounds = figure.GetCircumRect();
        if (bounds.IsDRectEmpty()) {
            bounds = doc->CalcCompFigCircumRect(figure);
        }
        if (!FigureMeetsArea(bounds, VisibleAreaForLayer(*doc, figure.LayerCode()))) {
            continue;
        }
        CUIntArray members;
        figure.ElementDataID(members);
        std::vector<UINT> walk = ToVector(members);
        std::unordered_set<UINT> walked{id};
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
                nested.insert(member);
            }
        }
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

BOOL CSelectData::CancelDotMarkerOneData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray selected;
    if (!doc || !doc->SelectDataIDArray(selected) || doc->DrawDataMap<CDotMarker>().IsEmpty()) {
        return FALSE;
    }
    ElementMap<CDotMarker> markers;
    doc->GetDrawDataMap(markers);
    for (qsizetype i = selected.GetSize() - 1; i >= 0; --i) {
        CDotMarker* marker = markers.PLookup(selected[i]);
        if (marker) {
            marker->ChangeSelectState(0);
            doc->DelSelectDataID(selected[i]);
            break;
        }
    }
    doc->SetDrawDataMap(markers);
    return TRUE;
}
