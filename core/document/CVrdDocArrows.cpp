/*
 * Draws the arrows at the ends of lines, polylines, arcs and splines, and keeps the codes that
 * choose their shapes. A redraw takes an element's id, asks the arrow map for the code at its
 * start and end, finds the element under the same id in the stores, and works out a tip, a
 * direction and a colour to hand to the arrow shape. The code methods work on that same map;
 * adding or changing a code marks the document modified, loading codes from a file does not.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/DocArchive.h"
#include "core/document/DocumentPainting.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"

#include <algorithm>
#include <iterator>

namespace {

// Arrow codes drawn by the arrow's circle part and by its integral mark;
// every other code is drawn by its polyline part.
constexpr UINT kCircleArrow[] = {3, 4, 7};
constexpr UINT kIntegralArrow = 8;
// Distance of the helper point that gives an elliptic arc's tangent direction.
constexpr double kTangentReach = 1000.0;
// Black paper shows the arrows of colour 1 in white on screen.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Half the side of a tip-point square, in device pixels.
constexpr int kTipHalfSide = 3;

}  // namespace

void CVrdDoc::RedrawArrowData(CDC* pDC, UINT id)
{
    // Most drawings have no arrow at all: two lookups per line were a
    // tenth of a whole-sheet frame.
    if (!pDC || m_arrows.IsEmpty()) {
        return;
    }
    CGeometry geometry;
    const bool printing = pDC->IsPrinting() != FALSE;
    // Read through the const stores, which leave the stamp alone: the runs
    // of a paint's walk draw arrows on several threads.
    const ElementStores& stores = m_stores;
    for (int end = kStartArrow; end <= kEndArrow; ++end) {
        UINT code = kNoArrow;
        // An element may carry an arrow at one end only, so an end without a code is skipped and
        // the loop goes on to the other.
        if (!m_arrows.Find(id, end, code) || code == kNoArrow) {
            continue;
        }
        const bool atStart = end == kStartArrow;
        const CFigureData* element = nullptr;
        CDPoint tip;
        CDPoint direction;
        bool found = false;
        // The stores are tried in turn until one knows the id. Each branch sets the tip, where the
        // arrow sits, and a second point that lies from the tip towards the body of the element.
        if (const CDSline* line = stores.Map<CDSline>().PLookup(id)) {
            element = line;
            tip = atStart ? line->StartPt() : line->EndPt();
            direction = atStart ? line->EndPt() : line->StartPt();
            found = true;
        } else if (const CDCline* polyline = stores.Map<CDCline>().PLookup(id)) {
            element = polyline;
            CDSlineArray segments;
            if (polyline->ElementSlines(segments) && segments.GetSize() > 0) {
                const CDSline& segment = atStart ? segments[0] : segments[segments.GetSize() - 1];
                tip = atStart ? segment.StartPt() : segment.EndPt();
                direction = atStart ? segment.EndPt() : segment.StartPt();
                found = true;
            }
        } else if (const CDArc* arc = stores.Map<CDArc>().PLookup(id)) {
            element = arc;
            tip = atStart ? arc->StartPt() : arc->EndPt();
            direction = arc->CenterPt();
            // The radius turned by a right angle about the tip gives the tangent. With
            // counterclockwise angles, centre (0,0) and start (10,0), turning by -90 moves the
            // helper point to (10,10), the way the arc leaves its start.
            geometry.RotatePoint(atStart ? -90.0 : 90.0, tip, direction);
            found = true;
        } else if (const CDEllipseArc* ellipseArc = stores.Map<CDEllipseArc>().PLookup(id)) {
            element = ellipseArc;
            tip = atStart ? ellipseArc->StartPt() : ellipseArc->EndPt();
            // The helper point starts level with the tip and is then turned by the tangent angle.
            // For a tip at (5,5) it begins at (-995,5) for the start and (1005,5) for the end, so
            // the two ends face opposite ways.
            direction = CDPoint(tip.X() + (atStart ? -kTangentReach : kTangentReach), tip.Y());
            geometry.RotatePoint(ellipseArc->TangentAngle(tip), tip, direction);
            found = true;
        } else if (const CDSpline* spline = stores.Map<CDSpline>().PLookup(id)) {
            element = spline;
            CDPointArray points;
            if (spline->LinePts(points) && points.GetSize() >= 2) {
                const qsizetype last = points.GetSize() - 1;
                tip = atStart ? points[0] : points[last];
                direction = atStart ? points[1] : points[last - 1];
                found = true;
            }
        }
        // The id names the same element for both ends, so an unsupported kind or a hidden layer
        // ends the whole call.
        if (!element) {
            return;
        }
        const CDrawLayer* layer = FindLayer(element->LayerCode());
        if (!layer || !layer->IsLayerShow()) {
            return;
        }
        // Reached by a polyline without segments or a spline with fewer than two points, which
        // have no tip to draw at.
        if (!found) {
            continue;
        }
        // Stays black when the colour table does not know the code.
        COLORREF color = 0;
        UINT colorCode = element->ColorCode();
        // Selection wins over the paper rules; the element's own colour code still goes to the
        // arrow's attributes below.
        if (element->IsDataSelect()) {
            color = m_colorSelection;
        } else if (!printing && m_colorPaper == 0 && colorCode == DocumentPainting::kBlackColorCode) {
            color = kWhite;
        } else {
            // White arrows on white paper, and in print, are drawn as black
            // ones (black is no override colour: the code itself changes).
            colorCode = DocumentPainting::ShownColorCode(colorCode, m_colorPaper, printing);
            CDrawColor tableColor;
            if (CDrawCode::c_pCode->SearchColorData(colorCode, tableColor)) {
                color = tableColor.GetColor();
            }
        }
        CArrowShape arrow;
        if (!CDrawCode::c_pCode->SearchArrowData(code, arrow)) {
            return;
        }
        arrow.SetDrawArrowAttribute(colorCode, element->TypeCode(), element->WidthCode());
        const UINT windowScale = kWindowScale;
        const UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
        const double magnification = m_arrowMagnification;
        const double angle = geometry.GetLineAngle(tip, direction);
        if (std::find(std::begin(kCircleArrow), std::end(kCircleArrow), code) != std::end(kCircleArrow)) {
            arrow.DrawArrowCircle(pDC, windowScale, drawScale, tip, magnification, color, *layer);
        } else if (code == kIntegralArrow) {
            arrow.DrawArrowIntegral(pDC, windowScale, drawScale, tip, magnification, angle, color, *layer);
        } else {
            // The angle runs from the tip into the element, so the polyline part gets it reversed,
            // pointing outwards. On a line from (0,0) to (100,0) the start arrow has angle 0 and
            // is drawn at 180. The integral mark takes the angle unturned.
            const double turned = angle + 180.0;
            arrow.DrawArrowPolyline(pDC, windowScale, drawScale, tip, magnification, turned, color, *layer);
        }
    }
}

void CVrdDoc::RedrawTipPoint(CDC* pDC, const CPoint& point, int isStart)
{
    if (!pDC) {
        return;
    }
    CPoint device = point;
    // The square is built in device pixels and converted back, so it keeps its size at any zoom.
    // Device point (100,50) gives corners (97,47) and (103,53).
    pDC->LPtoDP(&device);
    CRect square(device.x - kTipHalfSide, device.y - kTipHalfSide, device.x + kTipHalfSide, device.y + kTipHalfSide);
    pDC->DPtoLP(&square);
    const COLORREF color = isStart ? RGB(255, 0, 0) : RGB(0, 255, 0);
    // Width 0: one device pixel whatever the mapping.
    CPen pen(PS_SOLID, 0, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    CPen* previousPen = pDC->SelectObject(&pen);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&square);
    // The local pen and brush are destroyed on return, so the previous ones must be selected back
    // first.
    if (previousBrush) {
        pDC->SelectObject(previousBrush);
    }
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
}


// --- Arrow codes of line ends ---

bool CVrdDoc::IsArrowOwnerLive(UINT id) const
{
    return m_stores.Contains(id);
}

DWORD CVrdDoc::AddArrowCodeOfDrawData(UINT id, UINT code, int end)
{
    const DWORD key = m_arrows.Set(id, code, end, [this](UINT owner) { return IsArrowOwnerLive(owner); });
    SetModifiedFlag();
    return key;
}

BOOL CVrdDoc::ChangeDrawData(DWORD key, UINT code)
{
    // A refused change leaves the modified flag as it was.
    if (!m_arrows.Change(key, code)) {
        return FALSE;
    }
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::ChangeDrawData(UINT id, UINT code, int end)
{
    if (!m_arrows.Change(id, code, end)) {
        return FALSE;
    }
    SetModifiedFlag();
    return TRUE;
}

UINT CVrdDoc::GetArrowCodeOfDrawData(UINT id, int end) const
{
    return m_arrows.Get(id, end);
}

ArrowCodeMap::OwnerRule CVrdDoc::ArrowOwnerRule() const
{
    return DocArchive::ArrowOwnerRule(m_stores);
}

ArrowCodeMap::FileMap CVrdDoc::ArrowCodesForFile() const
{
    return m_arrows.ToFileMap(ArrowOwnerRule());
}

void CVrdDoc::SetArrowCodesFromFile(const ArrowCodeMap::FileMap& file)
{
    // The rule is built from the stores as they stand now, so the elements that own the codes must
    // be in place before this call.
    m_arrows.FromFileMap(file, ArrowOwnerRule());
}
