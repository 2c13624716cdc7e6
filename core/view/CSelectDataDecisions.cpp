// The selection tool's hit tests and its decisions for one compound figure
// and one hatching, which it carries out on their members and outlines.
// Walks over members visit each ID once, so figures that contain
// themselves end.
#include "core/view/CSelectData.h"

#include "core/document/CVrdDoc.h"
#include "core/view/SelectionWalk.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"

#include <deque>
#include <unordered_set>
#include <vector>

using namespace SelectionWalk;

// --- Hit tests ---

BOOL CSelectData::IsSelectedElement(const CFigureData* element, const CDRect& area) const
{
    // A null element counts as a miss, so callers may pass the result of a failed lookup straight
    // in.
    if (!element) {
        return FALSE;
    }
    // The compound and hatching overloads end in this test, so the choice between LineInRect and
    // LineOnRect by mode holds for their members and outlines too.
    if (m_mode == SELECT_WINDOW || m_mode == SELECT_ALL) {
        return element->LineInRect(area);
    }
    return element->LineOnRect(area);
}

// Answers whether at least one member is hit, also members of nested figures. The members are
// taken from a queue, so direct ones come before those of nested figures, and the walk stops at
// the first hit. Even in window mode one member that passes is enough for the whole figure.
BOOL CSelectData::IsSelectedElement(ToolView* view, UINT figureId, const CCompFigure& figure, const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray members;
    if (!doc || !figure.ElementDataID(members)) {
        return FALSE;
    }
    // The ratio comes from the layer of the outer figure and is applied to all plain members, also
    // to those of nested figures. Hatchings are the exception: their overload takes the ratio from
    // the hatching's own layer.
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
        // The stored element is const and has to keep its layer coordinates, so a copy is scaled
        // about the origin. With a ratio of 0.5, a point at (10, 4) is tested at (5, 2).
        T copy;
        copy = *element;
        copy.ModifySize(CDPoint(0.0, 0.0), ratio);
        return IsSelectedElement(&copy, area) != FALSE;
    };
    while (!work.empty()) {
        const UINT id = work.front();
        work.pop_front();
        // insert reports false for an ID seen before. If figure 7 lists 8 and 9, and figure 8
        // lists 9 again, 9 is tested once.
        if (!visited.insert(id).second) {
            continue;
        }
        // A nested figure is not tested itself; its members join the end of the queue. One without
        // members adds nothing, so the result of ElementDataID is not needed here.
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
        // The kind of a member is not known from its ID, so the stores are asked in turn. Once
        // found is set the remaining calls return at once, whether the element was hit or not.
        const auto tryKind = [&]<class T>() {
            if (found) {
                return;
            }
            if (const T* element = doc->DrawDataMap<T>().PLookup(id)) {
                found = true;
                hit = hitScaled(element);
            }
        };
        // The lambda has no parameter from which the kind could be deduced, so the type is named
        // in the call.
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
        // Hatchings need the view, because their outlines lie in a store of the document. An ID
        // that none of the stores asked here holds counts as a miss.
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

// A hatching is judged by its outlines alone, first the frame and then the islands, and the first
// outline hit decides.
BOOL CSelectData::IsSelectedElement(ToolView* view, const CHatching* hatching, const CDRect& area) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || !hatching) {
        return FALSE;
    }
    const ElementMap<CCompoundCurve>& outlines = doc->DrawDataMap<CCompoundCurve>();
    // The hatching's layer sets the scale for all of its outlines, whatever layer the outlines
    // carry.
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
    // Without a stored frame the hatching is a miss, and its islands are not looked at. An island
    // that is missing is merely passed over.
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

int CSelectData::DataSelectProcComp(ToolView* view, UINT figureId, const CCompFigure& figure, UINT flags,
                                    const CDRect& area) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CUIntArray members;
    if (!doc || !figure.ElementDataID(members) || members.IsEmpty()) {
        return kKeep;
    }
    // This must be read before ChangeCompDataState runs, which changes the very states it asks
    // about.
    const bool memberSelected = AnyMemberSelected(*doc, figureId, members);
    if (!IsLayerPickable(*doc, figure.LayerCode())) {
        return kKeep;
    }
    const bool selected = figure.IsDataSelect() != 0;
    const bool hit = IsSelectedElement(view, figureId, figure, area) != FALSE;
    const bool control = (flags & kControlKey) != 0;
    // A plain pick on a selected figure keeps it, and so does a control pick beside it; an
    // unselected figure needs a hit, with or without control. A control pick on a selected figure
    // makes all three terms false and leads to the release below.
    const bool select = (selected && hit && !control) || (selected && !hit && control) || (!selected && hit);
    if (select) {
        // Once a single pick has taken its element, a figure is selected only if one of its
        // members is selected already.
        if (!memberSelected && m_oneElement) {
            return kKeep;
        }
        // Only the members are changed here. The figure's own ID is left to the caller, which acts
        // on the returned decision.
        ChangeCompDataState(view, figureId, members, TRUE);
        return kSelect;
    }
    // A figure that is neither selected nor hit also arrives here, so its selected members are
    // released with it.
    ChangeCompDataState(view, figureId, members, FALSE);
    return kDeselect;
}

// Decides for one hatching and carries the result over to its outlines; the hatching's own ID is
// left to the caller. A frame ID of 0 means there is nothing to decide.
int CSelectData::DataSelectProcHatch(ToolView* view, const CHatching& hatching, UINT flags, const CDRect& area) const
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
        // Equal values mean a plain pick that missed or a control pick that hit, and both release
        // the hatching. A plain hit or a control miss leaves it and its outlines as they are.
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
        // The state goes both to the stored outline and to the document's set, so that the two
        // agree.
        StoreWithState(*doc, id, *outline, state);
        ApplySetState(*doc, id, state);
    }
    return decision;
}

// Brings the members, nested ones included, to one state. Elements that already have it are left
// alone, both in their store and in the set.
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
            // A nested figure already in the wanted state ends this branch: its members are not
            // queued, so they keep their states unless they are listed elsewhere too.
            if (nested->IsDataSelect() == wanted) {
                continue;
            }
            // The members are read before the figure is stored again, since nested points into the
            // store being written.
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
        // Tells an element that already has the state from one that was changed: both set found,
        // but only the changed one goes on to the set.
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
            // Only the hatching kinds have a frame, so the branch must be dropped at compile time
            // for the others. The frame is stored with the new state, while the set below receives
            // the hatching's own ID.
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

// TRUE lets the figure take part in the compound pass. Otherwise the figure is left out, and its
// directly listed lines and texts are released where their filter is on.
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
        const bool line
            = isSelectedIn.template operator()<CDSline>(id) || isSelectedIn.template operator()<CDCline>(id);
        const bool text = isSelectedIn.template operator()<CJChar>(id);
        // Each filter releases its own kind only: with the line filter on and the text filter off,
        // a selected CDSline leaves the set and a selected CJChar stays.
        if ((m_lineFilter && line) || (m_textFilter && text)) {
            doc->DelSelectDataID(id);
        }
    }
    return FALSE;
}
