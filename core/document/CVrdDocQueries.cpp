#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "figures/geometry/CGeoLine.h"

namespace {

const CDPoint kOrigin(0.0, 0.0);

// The point query's margin around the rectangles of the plain curves, in
// drawing units: 5 mm of paper at the drawing scale.
double PointQueryMargin(int drawScale)
{
    return drawScale == 0 ? 500.0 : 5.0 * drawScale;
}

// The scale of a layer record as stored; a missing layer reads as a default
// record. The record is not copied: a copy turns a scale of 0 into 1, and the
// queries must see the 0 (area factor 1, not the drawing scale).
double StoredLayerScale(const CDrawLayer* layer)
{
    return layer ? layer->LayerScale() : CDrawLayer().LayerScale();
}

// Keeps the run [first, last] of both lists; an empty run empties them.
void KeepRun(CArray<DWORD>& ids, CArray<CDRect>& rects, qsizetype first, qsizetype last)
{
    if (first > last || first >= ids.GetSize() || last < 0) {
        ids.RemoveAll();
        rects.RemoveAll();
        return;
    }
    ids.SetSize(last + 1);
    rects.SetSize(last + 1);
    if (first > 0) {
        ids.RemoveAt(0, first);
        rects.RemoveAt(0, first);
    }
}

}  // namespace

template <StoredElementKind T>
BOOL CVrdDoc::GetDrawDataMap(ElementMap<T>& out, const CDRect* area) const
{
    const ElementMap<T>& store = m_stores.Map<T>();
    if (store.IsEmpty()) {
        return FALSE;
    }
    out.RemoveAll();
    if (!area || !ElementKindTraits<T>::areaFiltered) {
        store.ForEach([&out](UINT id, const T& element) { out[id] = element; });
        return TRUE;
    }
    CArray<DWORD> ids;
    CArray<CDRect> rects;
    const CGeometry geometry;
    store.ForEach([&](UINT id, const T& element) {
        const double layerScale = StoredLayerScale(FindLayer(element.LayerCode()));
        const double factor = layerScale == 0.0 ? 1.0 : m_drawScale / layerScale;
        CDPoint topLeft = element.GetCircumRect().TopLeft();
        CDPoint bottomRight = element.GetCircumRect().BottomRight();
        geometry.MovePtMagnif(factor, kOrigin, topLeft);
        geometry.MovePtMagnif(factor, kOrigin, bottomRight);
        CDRect scaled;
        scaled.SetDRect(topLeft, bottomRight);
        ids.Add(id);
        rects.Add(scaled);
    });
    SelectShapeInRectArea(ids, rects, area);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        out[ids[i]] = *store.PLookup(ids[i]);
    }
    return TRUE;
}

template <StoredElementKind T>
    requires(ElementKindTraits<T>::pointQuery)
BOOL CVrdDoc::GetDrawDataMap(const CDPoint& point, ElementMap<T>& out) const
{
    const ElementMap<T>& store = m_stores.Map<T>();
    if (store.IsEmpty()) {
        return FALSE;
    }
    const double margin = PointQueryMargin(m_drawScale);
    const CGeometry geometry;
    out.RemoveAll();
    store.ForEach([&](UINT id, const T& element) {
        // Without a drawing scale the point is taken as it is.
        const double factor =
            m_drawScale == 0 ? 1.0 : StoredLayerScale(FindLayer(element.LayerCode())) / m_drawScale;
        CDPoint scaled = point;
        geometry.MovePtMagnif(factor, kOrigin, scaled);
        CDRect rect = element.GetCircumRect();
        if (ElementKindTraits<T>::pointQueryMargin) {
            rect.InflateDRect(margin, margin);
        }
        if (rect.PtInDRect(scaled)) {
            out[id] = element;
        }
    });
    return TRUE;
}

BOOL CVrdDoc::GetDrawDataMap(CUIntArray& ids, CTypedPtrArray<CObArray, CJOleData*>& elements) const
{
    ids.RemoveAll();
    elements.RemoveAll();
    if (m_oleIds.IsEmpty() && m_oleElements.IsEmpty()) {
        return FALSE;
    }
    ids = m_oleIds;
    for (qsizetype i = 0; i < m_oleElements.GetSize(); ++i) {
        elements.Add(m_oleElements.GetAt(i));
    }
    return TRUE;
}

void CVrdDoc::SelectShapeInRectArea(CArray<DWORD>& ids, const CArray<CDRect>& rects, const CDRect* area) const
{
    CArray<DWORD> keptIds = ids;
    CArray<CDRect> keptRects = rects;
    ids.RemoveAll();
    const qsizetype count = std::min(keptIds.GetSize(), keptRects.GetSize());
    if (!area || count == 0) {
        return;
    }
    keptIds.SetSize(count);
    keptRects.SetSize(count);
    CDRect bounds = *area;
    bounds.NormalizeDRect();
    const CGeoLine geometry;
    // Each pass sorts by one edge and keeps the contiguous run that can
    // still meet the area on that edge.
    geometry.AscendingSortRect(keptIds, keptRects, 0);
    KeepRun(keptIds, keptRects, 0, geometry.SearchRectUnderPointX(keptRects, bounds.BottomRight()));
    if (keptIds.IsEmpty()) {
        return;
    }
    geometry.AscendingSortRect(keptIds, keptRects, 1);
    KeepRun(keptIds, keptRects, geometry.SearchRectOverPointX(keptRects, bounds.TopLeft()), keptIds.GetSize() - 1);
    if (keptIds.IsEmpty()) {
        return;
    }
    geometry.AscendingSortRect(keptIds, keptRects, 2);
    KeepRun(keptIds, keptRects, 0, geometry.SearchRectUnderPointY(keptRects, bounds.BottomRight()));
    if (keptIds.IsEmpty()) {
        return;
    }
    geometry.AscendingSortRect(keptIds, keptRects, 3);
    KeepRun(keptIds, keptRects, geometry.SearchRectOverPointY(keptRects, bounds.TopLeft()), keptIds.GetSize() - 1);
    ids = keptIds;
}

void CVrdDoc::SelectViewingShape(CUIntArray& ids, const CArray<CDRect>& rects) const
{
    CUIntArray kept;
    const CGeoLine geometry;
    const qsizetype count = std::min(ids.GetSize(), rects.GetSize());
    for (qsizetype i = 0; i < count; ++i) {
        if (geometry.IsOverlapRegion(m_viewRect, rects[i])) {
            kept.Add(ids[i]);
        }
    }
    ids = kept;
}

#define VRD_INSTANTIATE_AREA_QUERY(T) \
    template BOOL CVrdDoc::GetDrawDataMap<T>(ElementMap<T>&, const CDRect*) const;
VRD_FOR_EACH_STORED_KIND(VRD_INSTANTIATE_AREA_QUERY)
#define VRD_INSTANTIATE_POINT_QUERY(T) \
    template BOOL CVrdDoc::GetDrawDataMap<T>(const CDPoint&, ElementMap<T>&) const;
VRD_FOR_EACH_POINT_QUERY_KIND(VRD_INSTANTIATE_POINT_QUERY)
