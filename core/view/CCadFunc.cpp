/*
 * Implements what the tools share: default event handlers, the filter that turns a raw mouse point
 * into the point a tool works with, and conversions between drawing millimetres and integer view
 * units. The filter and the conversions read the class-wide statics at each call, so a change made
 * through one tool takes effect in the others at once. InitializeFunc resets a tool's own working
 * state and, through InitializeSnapMode, also the shared c_bSnapOn.
 */
#include "core/view/CCadFunc.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"
#include "core/view/ToolScales.h"
#include "platform/Numbers.h"

VRD_IMPLEMENT_DYNCREATE(CCadFunc, CObject)

int CCadFunc::c_nWndScale = 100;
int CCadFunc::c_nDrwScale = 100;
BOOL CCadFunc::c_bCrsCursor = FALSE;
BOOL CCadFunc::c_bOnGrid = TRUE;
BOOL CCadFunc::c_bRectangular = FALSE;
BOOL CCadFunc::c_bDatumOn = FALSE;
CDPoint CCadFunc::c_ptDatum;
BOOL CCadFunc::c_bSnapOn = FALSE;

// Repeats the initial values of the definitions above, so a change to one has to be made in both
// places. Grids and working points of existing tools are not touched.
void CCadFunc::ResetClassState()
{
    c_nWndScale = 100;
    c_nDrwScale = 100;
    c_bCrsCursor = FALSE;
    c_bOnGrid = TRUE;
    c_bRectangular = FALSE;
    c_bDatumOn = FALSE;
    c_ptDatum = CDPoint();
    c_bSnapOn = FALSE;
}

CCadFunc::CCadFunc() : m_grid(std::make_unique<CVrdGrid>())
{
    m_snapKinds.RemoveAll();
    CreateDefaultGrid();
}

CCadFunc::~CCadFunc()
{
    m_snapKinds.RemoveAll();
}

// --- Events: the base does nothing but where noted ---

BOOL CCadFunc::SearchOtherPoint(ToolView*, const CDRect&, UINT&, SnapPointMap&, SnapKindMap&)
{
    return FALSE;
}

BOOL CCadFunc::IsEmptyDrawData() const
{
    return FALSE;
}

void CCadFunc::InitializeFunc(ToolView* view)
{
    InitializeSnapMode();
    // With no view or no document the tool keeps the colour it had, at first magenta.
    if (const CVrdDoc* doc = view ? view->GetDocument() : nullptr) {
        m_rubberBandColor = doc->RubberBandColor();
    }
    m_rubberBandMode = 0;
    m_workingPoints.fill(CDPoint());
    m_keyCancel = FALSE;
}

void CCadFunc::StartDialog(ToolView*) {}
void CCadFunc::CloseDialog(ToolView*) {}
void CCadFunc::RedrawTmpData(ToolView*, CDC*) {}
void CCadFunc::OnNcHitTest(ToolView*, const CDPoint&) {}

BOOL CCadFunc::OnSetCursor(ToolView*, UINT hitTest, UINT)
{
    return hitTest == kHitClient && c_bCrsCursor ? TRUE : FALSE;
}

void CCadFunc::OnKeyDown(ToolView*, UINT, UINT, UINT) {}
void CCadFunc::OnLButtonDown(ToolView*, UINT, const CDPoint&) {}
void CCadFunc::OnLButtonUp(ToolView*, UINT, const CDPoint&) {}
void CCadFunc::OnLButtonDblClk(ToolView*, UINT, const CDPoint&) {}
void CCadFunc::OnMouseMove(ToolView*, UINT, const CDPoint&) {}
void CCadFunc::OnMouseWheel(ToolView*, UINT, short, const CDPoint&) {}
void CCadFunc::OnRButtonDown(ToolView*, UINT, const CDPoint&) {}
void CCadFunc::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}

// --- The point filter ---

CDPoint CCadFunc::DrawingMousePoint(ToolView* view, const CDPoint& point)
{
    if (!c_bCrsCursor) {
        return point;
    }
    const bool orthogonal = c_bRectangular && c_bDatumOn;
    // The grid wins over shape snapping: while it is on, c_bSnapOn is not looked at. The
    // orthogonal correction comes after the node, so the result lies on the datum's horizontal or
    // vertical even where that line misses the nodes.
    if (c_bOnGrid) {
        const CDPoint node = GetGridPoint(view, point);
        return orthogonal ? GetFixPoint(view, node) : node;
    }
    if (orthogonal) {
        return GetFixPoint(view, point);
    }
    if (c_bSnapOn) {
        return GetShapePoint(view, point);
    }
    return point;
}

// --- Scaling figures between their layer's scale and the document's ---

void CCadFunc::ResizeCurrentScale(CVrdDoc* doc, CFigureData* figure)
{
    if (doc && figure) {
        // Scaling about the origin moves the figure as well as resizing it. The figure is changed
        // in place, so a second call applies the ratio again.
        figure->ModifySize(CDPoint(0.0, 0.0), ToolScales::LayerToDocumentRatio(*doc, figure->LayerCode()));
    }
}

void CCadFunc::ResizeDataScale(CVrdDoc* doc, CFigureData* figure)
{
    if (doc && figure) {
        figure->ModifySize(CDPoint(0.0, 0.0), ToolScales::DocumentToLayerRatio(*doc, figure->LayerCode()));
    }
}

// --- Size conversions ---

LONG CCadFunc::RealSizeToScaleSize(double size) const
{
    // At a scale of 100, 0.125 mm gives 12.5 and rounds to 13, while -0.125 mm gives -12.5 and
    // rounds to -12.
    return Numbers::RoundHalfUp(c_nWndScale * size);
}

CPoint CCadFunc::RealSizeToScaleSize(const CDPoint& point) const
{
    return CPoint(RealSizeToScaleSize(point.X()), RealSizeToScaleSize(point.Y()));
}

CRect CCadFunc::RealSizeToScaleSize(const CDRect& rect) const
{
    // Edges are rounded one by one, so rectangles sharing an edge still meet, but equal widths may
    // differ by a unit: at scale 100, 0 to 0.125 mm spans 13 units and 0.125 to 0.25 mm spans 12.
    CRect out(RealSizeToScaleSize(rect.Left()), RealSizeToScaleSize(rect.Top()), RealSizeToScaleSize(rect.Right()),
              RealSizeToScaleSize(rect.Bottom()));
    out.NormalizeRect();
    return out;
}

double CCadFunc::ScaleSizeToRealSize(LONG size) const
{
    // The cast keeps the fraction: 150 units at scale 100 are 1.5 mm, where integer division would
    // give 1. The scale must not be 0.
    return static_cast<double>(size) / c_nWndScale;
}

CDPoint CCadFunc::ScaleSizeToRealSize(const CPoint& point) const
{
    return CDPoint(ScaleSizeToRealSize(point.x), ScaleSizeToRealSize(point.y));
}

CDRect CCadFunc::ScaleSizeToRealSize(const CRect* rect) const
{
    if (!rect) {
        return CDRect();
    }
    CDRect out(ScaleSizeToRealSize(rect->left), ScaleSizeToRealSize(rect->top), ScaleSizeToRealSize(rect->right),
               ScaleSizeToRealSize(rect->bottom));
    out.NormalizeDRect();
    return out;
}

LONG CCadFunc::RealSizeToPaperSize(const UINT& scale, double size) const
{
    // Both factors are applied before the single rounding; rounding the view size first would add
    // a second error.
    return Numbers::RoundHalfUp(c_nWndScale * size * ToolScales::PaperScale(scale));
}

CPoint CCadFunc::RealSizeToPaperSize(const UINT& scale, const CDPoint& point) const
{
    return CPoint(RealSizeToPaperSize(scale, point.X()), RealSizeToPaperSize(scale, point.Y()));
}

CRect CCadFunc::RealSizeToPaperSize(const UINT& scale, const CDRect& rect) const
{
    CRect out(RealSizeToPaperSize(scale, rect.Left()), RealSizeToPaperSize(scale, rect.Top()),
              RealSizeToPaperSize(scale, rect.Right()), RealSizeToPaperSize(scale, rect.Bottom()));
    out.NormalizeRect();
    return out;
}

double CCadFunc::PaperSizeToRealSize(const UINT& scale, LONG size) const
{
    // The divisor depends on the current window scale, so a size has to be converted back before
    // c_nWndScale changes.
    return static_cast<double>(size) / ToolScales::PaperDivisor(scale, c_nWndScale);
}

CDPoint CCadFunc::PaperSizeToRealSize(const UINT& scale, const CPoint& point) const
{
    return CDPoint(PaperSizeToRealSize(scale, point.x), PaperSizeToRealSize(scale, point.y));
}

CDRect CCadFunc::PaperSizeToRealSize(const UINT& scale, const CRect* rect) const
{
    if (!rect) {
        return CDRect();
    }
    CDRect out(PaperSizeToRealSize(scale, rect->left), PaperSizeToRealSize(scale, rect->top),
               PaperSizeToRealSize(scale, rect->right), PaperSizeToRealSize(scale, rect->bottom));
    out.NormalizeDRect();
    return out;
}
