#include "core/view/SelectionWalk.h"

#include "core/view/ToolScales.h"
#include "figures/geometry/CGeoLine.h"

#include <unordered_set>

namespace SelectionWalk {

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

// The ID's entry in the set made to match the state.
void ApplySetState(CVrdDoc& doc, UINT id, BOOL state)
{
    if (state) {
        doc.SetSelectDataID(id);
    } else {
        doc.DelSelectDataID(id);
    }
}

}  // namespace SelectionWalk
