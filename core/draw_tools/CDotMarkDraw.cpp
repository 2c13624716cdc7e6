/*
 * Places a dot marker at each click, with its code and scale taken from the profile and its layer
 * and colour from the tool's draw codes. The working marker m_dotMarker is filled from these
 * values and then stored or drawn, so they have to be read before it is built.
 */
#include "core/draw_tools/CDotMarkDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/document/OptionProfileKeys.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"

VRD_IMPLEMENT_DYNCREATE(CDotMarkDraw, CDataDraw)

// ----- Working marker -----------------------------------------------------

void CDotMarkDraw::ReadVrdProfile()
{
    m_nDotMarkCode = static_cast<UINT>(OptionProfileKeys::kDotMarkerCode.Read());
    m_dDotMarkScale = OptionProfileKeys::kDotMarkerScale.Read();
}

void CDotMarkDraw::SetDrawDotMarkData(const CDotMarker& marker)
{
    m_dotMarker.SetDotMarker(marker);
}

void CDotMarkDraw::SetDrawDotMarkData(const CDPoint& point)
{
    m_dotMarker.SetDotMarker(point, m_nDotMarkCode, 0.0, m_dDotMarkScale, LayerCode(), ColorCode(), FALSE);
}

BOOL CDotMarkDraw::IsEmptyDrawData() const
{
    return m_dotMarker.IsDotMarkerEmpty();
}

// ----- Drawing ------------------------------------------------------------

void CDotMarkDraw::DrawDotMarker(ToolView* view, CDC* pDC, const CDotMarker& marker, COLORREF color)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(marker.LayerCode(), layer)) {
        return;
    }
    // A negative window scale is turned into 0 before the cast, which would otherwise make it a
    // huge unsigned number.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // Draws a copy, since the marker passed in is const and must stay unchanged.
    CDotMarker shown(marker);
    shown.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 1, color);
}

void CDotMarkDraw::DrawDotMarker(ToolView* view, CDC* pDC, const CDPoint& point, COLORREF color)
{
    // Overwrites the working marker, unlike the overload that takes a finished one. It uses the
    // code and scale read last and does not read the profile itself.
    SetDrawDotMarkData(point);
    DrawDotMarker(view, pDC, m_dotMarker, color);
}

void CDotMarkDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, CoreStrings::kPromptPlacePosition, QStringLiteral("点"));
}

// ----- Events -------------------------------------------------------------

void CDotMarkDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    ReadVrdProfile();
    m_dotMarker.SetDotMarkerEmpty();
    CancelSelectedData(view);
}

void CDotMarkDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Both reads must precede SetDrawDotMarkData, which copies the code, scale, layer and colour
    // into the marker.
    ReadVrdProfile();
    InitializeDrawCode(view);
    BandCurrent() = point;
    SetDrawDotMarkData(point);
    // A marker without a shape is not stored, and then the drawing takes no
    // undo step and stays unmodified.
    ElementBatch batch;
    batch.Add(m_dotMarker);
    StoreElements(view, batch);
}

void CDotMarkDraw::OnRButtonDown(ToolView*, UINT, const CDPoint&)
{
    // Pressing the button only restores the cursor and the grid state; the command ends on
    // release.
    CrossCursorOff();
    SetAdhereGridState(FALSE);
}

void CDotMarkDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    view->DefaultCommand();
}
