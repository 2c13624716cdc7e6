#pragma once
// What the selection tool's hit tests, decisions and passes share: layer
// rules, areas at a layer's scale, member lists as vectors and the two ways
// a select state reaches the document. Free functions without state.

#include "core/document/CVrdDoc.h"

#include <vector>

namespace SelectionWalk {

// A layer missing from the table counts as a default record: shown,
// unlocked, scale 1.
bool IsLayerPickable(const CVrdDoc& doc, UINT layerCode);

// Ratios within the tolerance of 1 leave an element as it is.
bool NeedsScaling(double ratio);

CDRect ScaledAboutOrigin(const CDRect& rect, double ratio);

// The document's visible area at the scale of a layer: elements are stored
// at their layer's scale.
CDRect VisibleAreaForLayer(const CVrdDoc& doc, UINT layerCode);

// Whether a compound figure's rectangle overlaps the visible area. The
// overlap test of areas counts a rectangle without area as outside
// everything, which would make a figure of collinear horizontal or vertical
// members unselectable: such a rectangle meets the area when it touches it.
bool FigureMeetsArea(const CDRect& bounds, const CDRect& visible);

std::vector<UINT> ToVector(const CUIntArray& array);

std::vector<UINT> ToVector(const CCompFigure& figure);

// Whether a member or a nested member (each ID once) is selected: a pick on
// a member of a nested figure selects that member first, and its figures
// must then follow it as they follow a direct member.
bool AnyMemberSelected(const CVrdDoc& doc, UINT figureId, const CUIntArray& members);

// The ID's entry in the set made to match the state.
void ApplySetState(CVrdDoc& doc, UINT id, BOOL state);

template <class T>
std::vector<UINT> IdsInMapOrder(const ElementMap<T>& map)
{
    std::vector<UINT> ids;
    ids.reserve(static_cast<size_t>(map.GetCount()));
    map.ForEach([&ids](UINT id, const T&) { ids.push_back(id); });
    return ids;
}

// A copy of the stored element with the select state, stored back through
// the document, which rebuilds it. Selecting changes nothing of the
// drawing: the modified flag stays as it was (set, a "select all" made
// closing ask to save an unchanged file and overwrite it).
template <class T>
void StoreWithState(CVrdDoc& doc, UINT id, const T& stored, BOOL state)
{
    T copy;
    copy = stored;
    copy.ChangeSelectState(state ? 1 : 0);
    const BOOL modified = doc.IsModified();
    doc.ChangeDrawData(id, copy);
    doc.SetModifiedFlag(modified);
}

}  // namespace SelectionWalk
