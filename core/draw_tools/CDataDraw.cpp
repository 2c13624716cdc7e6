/*
 * Carries what the drawing tools share: prototypes found by type, the step and band state, band
 * drawing, the picking of datum elements and the storing of results. A tool's event handler sets
 * its band points and calls DrawBandOnClient, which passes a mode to the tool's own RubberBand;
 * that hands its figures to DrawBandFigures. A finished tool calls StoreElements, which stores
 * first and then resets through InitializeFunc. Datum picks change the document's selection, and
 * IsSelectedData turns that selection into a code and filled datum members.
 */
#include "core/draw_tools/CDataDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/StringTable.h"

#include <cmath>
#include <vector>

VRD_IMPLEMENT_DYNCREATE(CDataDraw, CCadFunc)

constinit ToolPrototypeList<CDataDraw> CDataDraw::c_drawList;
DRAWTYPE CDataDraw::c_drType = 0;

namespace {

// The selection kinds a first and a second datum pick try, in this order.
constexpr SELECTDATA kFirstDatumModes[] = {SELECT_SLINE, SELECT_CLINE, SELECT_CIRCLE, SELECT_ARC};
// Polylines are missing here, so only a first pick looks for them.
constexpr SELECTDATA kSecondDatumModes[] = {SELECT_SLINE, SELECT_CIRCLE, SELECT_ARC};

// Codes of IsSelectedData.
constexpr UINT kSelectedNone = 0;
// Also the answer for a line selected together with a polyline.
constexpr UINT kSelectedLine = 1;
constexpr UINT kSelectedTwoLines = 2;
constexpr UINT kSelectedPolyline = 3;
constexpr UINT kSelectedCircle = 5;
constexpr UINT kSelectedTwoCircles = 6;
constexpr UINT kSelectedArc = 7;
// One or two elements that fit none of the other codes.
constexpr UINT kSelectedOther = 11;
constexpr UINT kSelectedMany = 12;

// The parameter step of EllipseArcCurve: 4 degrees; the search stops at
// 180 steps (720 degrees).
constexpr int kEllipseArcDivisions = 45;
constexpr int kEllipseArcMaxSteps = 180;

}  // namespace

CDataDraw* CDataDraw::SelectDrawType(DRAWTYPE type)
{
    return c_drawList.Find(type);
}

// Without a type the instance stays out of the list, so a tool can keep one as a helper without
// changing what SelectDrawType finds.
CDataDraw::CDataDraw() : m_selecter(std::make_unique<CSelectData>()) {}

CDataDraw::CDataDraw(DRAWTYPE type) : m_selecter(std::make_unique<CSelectData>()), m_classType(type)
{
    // The list gets a bare pointer to this object, so the entry must go when the object does; the
    // destructor sees to that.
    c_drawList.AddTail(this);
}

CDataDraw::~CDataDraw()
{
    c_drawList.Remove(this);
}

// ----- State --------------------------------------------------------------

void CDataDraw::InitializeFunc(ToolView* view)
{
    CCadFunc::InitializeFunc(view);
    InitializeDrawCode(view);
    m_drStep = kStepIdle;
    m_rubberBandMode = 0;
    m_bInitializeDraw = FALSE;
    m_bUpdateDrawState = FALSE;
    m_bFirstBand = TRUE;
    m_bRubberBand = FALSE;
}

void CDataDraw::InitializeDrawCode(ToolView* view)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    // Without a document the codes keep their last values.
    if (!doc) {
        return;
    }
    m_nLayCode = doc->LayerCode();
    m_nColCode = doc->ColorCode();
    m_nTypCode = doc->PnTypCode();
    m_nWdtCode = doc->PnWdtCode();
    m_nFonCode = doc->FontsCode();
}

// ----- Rubber band --------------------------------------------------------

void CDataDraw::RubberBand(ToolView*, CDC*) {}

void CDataDraw::DrawBandOnClient(ToolView* view, int mode)
{
    // The mode stays set after the drawing, which is why RedrawBand puts it back after using the
    // field.
    m_rubberBandMode = mode;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        // The context needs the view's mapping first, so that the band lands where the painted
        // elements do.
        view->OnPrepareDC(dc.get());
    }
    // Tools change their figures' state inside RubberBand (a chain drops
    // its last vertex while erasing), so it runs even without a context.
    RubberBand(view, dc.get());
}

void CDataDraw::RedrawBand(ToolView* view, CDC* pDC)
{
    if (m_drStep == kStepIdle) {
        return;
    }
    // A repaint can come between two mouse events, so the mode is changed just for this call.
    const int kept = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = kept;
}

void CDataDraw::DrawBandFigures(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_nLayCode, layer)) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, m_nTypCode, m_nWdtCode, FALSE, m_rubberBandColor);
    // Up to here nothing has been selected into the context, so the early returns have nothing to
    // restore.
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // Drawing twice with this operation restores the screen, so one call can erase an old figure
    // and show a new one. For a single bit with pen 0 on screen 1, the first pass gives not (0 xor
    // 1) = 0 and the second not (0 xor 0) = 1.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    // The pointers must not be null, and empty figures are not filtered out here;
    // DrawShownBandFigures does that.
    for (CFigureData* figure : figures) {
        figure->InitializeDrawElements(windowScale, layerScale, layer);
        figure->DrawShape(pDC, windowScale, layerScale, layerScale, 0, m_rubberBandColor, 0, 0);
    }
    // A repaint goes on using this context, so both the pen and the raster operation are put back.
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

void CDataDraw::DrawShownBandFigures(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const
{
    for (CFigureData* figure : figures) {
        if (!figure->IsDataEmpty()) {
            DrawBandFigures(view, pDC, {figure});
        }
    }
}

// ----- Prompts and storing ------------------------------------------------

void CDataDraw::ShowPrompt(ToolView* view, UINT id, const QString& name, const QString& second) const
{
    view->SetTxtStatusBar(StringTable::Format(id, name, second));
}

void CDataDraw::ShowFirstPrompt(ToolView*) {}

// Gives back what StoreInto returned. Without a document the result is empty, yet the tool is
// reset all the same.
std::vector<UINT> CDataDraw::StoreElements(ToolView* view, const ElementBatch& batch)
{
    std::vector<UINT> stored;
    if (CVrdDoc* doc = view->GetDocument()) {
        stored = batch.StoreInto(*doc);
    }
    // Must follow the storing: this virtual call runs the tool's own reset, which can clear the
    // working data. The prompt comes after it, when the step is idle again.
    InitializeFunc(view);
    ShowFirstPrompt(view);
    view->Invalidate();
    ChangeStateDatumPoint(FALSE);
    return stored;
}

// ----- Cursor ---------------------------------------------------------------

void CDataDraw::PickWithPlainCursor()
{
    CrossCursorOff();
    SetAdhereGridState(FALSE);
}

// The counterpart of PickWithPlainCursor; snapping to the grid comes back only when the view has
// its grid on.
void CDataDraw::TakePointsWithCrossCursor(ToolView* view)
{
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
}

// ----- Datum elements -----------------------------------------------------

BOOL CDataDraw::SelectOneDatumData(ToolView* view, UINT flags, const CDPoint& point)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || doc->SelectDataNumber() != 0) {
        return FALSE;
    }
    // The loop changes the selection kind, so it is kept here and restored afterwards.
    const SELECTDATA remembered = m_selecter->GetSelectDataType();
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    // Each kind gets the same click in turn, with no stop after a hit.
    for (SELECTDATA mode : kFirstDatumModes) {
        m_selecter->InitializeFunc(view);
        m_selecter->SetSelectDataType(mode);
        m_selecter->OnLButtonDown(view, flags, point);
    }
    m_selecter->SetSelectDataType(remembered);
    // TRUE says that the pick was tried, not that it hit an element; IsSelectedData tells the
    // outcome.
    return TRUE;
}

BOOL CDataDraw::SelectSndDatumData(ToolView* view, UINT flags, const CDPoint& point)
{
    const CVrdDoc* doc = view->GetDocument();
    // Exactly one element, the first datum, has to be selected already.
    if (!doc || doc->SelectDataNumber() != 1) {
        return FALSE;
    }
    const SELECTDATA remembered = m_selecter->GetSelectDataType();
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    for (SELECTDATA mode : kSecondDatumModes) {
        m_selecter->InitializeFunc(view);
        m_selecter->SetSelectDataType(mode);
        m_selecter->OnLButtonDown(view, flags, point);
    }
    m_selecter->SetSelectDataType(remembered);
    return TRUE;
}

// Read only the datum members that belong to the returned code. The tests fill them on the way, so
// a line and a circle give kSelectedOther although m_datumSline1 may hold the line.
UINT CDataDraw::IsSelectedData(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return kSelectedNone;
    }
    const int count = doc->SelectDataNumber();
    if (count == 0) {
        return kSelectedNone;
    }
    if (count >= 3) {
        return kSelectedMany;
    }
    if (count == 1) {
        // Each call below asks for one element type, and the first that fits decides the code.
        UINT id = 0;
        if (doc->SelectOneData(id, m_datumSline1)) {
            return kSelectedLine;
        }
        if (doc->SelectOneData(id, m_datumCline)) {
            return kSelectedPolyline;
        }
        if (doc->SelectOneData(id, m_datumArc)) {
            return kSelectedArc;
        }
        if (doc->SelectOneData(id, m_datumCircle1)) {
            return kSelectedCircle;
        }
        return kSelectedOther;
    }
    UINT first = 0;
    UINT second = 0;
    if (!doc->SelectTwoData(first, second)) {
        return kSelectedNone;
    }
    if (doc->GetDrawData(first, m_datumSline1) && doc->GetDrawData(second, m_datumSline2)) {
        return kSelectedTwoLines;
    }
    if (doc->GetDrawData(first, m_datumCircle1) && doc->GetDrawData(second, m_datumCircle2)) {
        return kSelectedTwoCircles;
    }
    CDCline polyline;
    // Either order of selection is accepted, and the line ends up in m_datumSline1. The polyline
    // is read into a local just to test its type.
    if ((doc->GetDrawData(first, m_datumSline1) && doc->GetDrawData(second, polyline))
        || (doc->GetDrawData(second, m_datumSline1) && doc->GetDrawData(first, polyline))) {
        // Emptied so that a polyline from an earlier call is not taken for part of this answer.
        m_datumCline.SetDClineEmpty();
        return kSelectedLine;
    }
    return kSelectedOther;
}

BOOL CDataDraw::CancelSelectedData(ToolView* view)
{
    const SELECTDATA remembered = m_selecter->GetSelectDataType();
    m_selecter->InitializeFunc(view);
    m_selecter->SetSelectDataType(SELECT_ALL);
    // Without a document the answer is FALSE, but the datum members below are emptied anyway.
    const BOOL cancelled = view->GetDocument() ? m_selecter->CancelAllData(view) : FALSE;
    m_selecter->SetSelectDataType(remembered);
    m_datumSline1.SetDSlineEmpty();
    m_datumSline2.SetDSlineEmpty();
    m_datumCircle1.SetDCircleEmpty();
    m_datumCircle2.SetDCircleEmpty();
    m_datumArc.SetDArcEmpty();
    return cancelled;
}

// ----- Elliptic arc -------------------------------------------------------

BOOL CDataDraw::EllipseArcCurve(CDC* pDC, long cx, long cy, long rx, long ry, double rotation, double startAngle,
                                double sweepAngle) const
{
    if (!pDC) {
        return FALSE;
    }
    const CGeometry geometry;
    const double pi = std::acos(-1.0);
    const double from = pi * startAngle / 180.0;
    const double to = (startAngle + sweepAngle) * pi / 180.0;
    const double step = pi / kEllipseArcDivisions;
    int first = -1;
    bool started = false;
    int i = 0;
    // Finds the grid steps the arc covers. From 30 degrees with a sweep of 50, step 8 (32 degrees)
    // is the first past the start and step 20 (80 degrees) reaches the end.
    for (; i <= kEllipseArcMaxSteps; ++i) {
        const double t = i * step;
        if (!started) {
            const double past = geometry.DiscrimSub(t, from);
            if (past < 0.0) {
                continue;
            }
            started = true;
            // The step that stands for the start point: the start's own step when it lies on the
            // grid, else the one before. For 30 degrees that is 7, so the next point falls on step
            // 8.
            first = past == 0.0 ? i : i - 1;
        }
        if (geometry.DiscrimSub(to, t) <= 0.0) {
            break;
        }
    }
    // The start lies beyond the last step, so there is no arc to draw.
    if (!started) {
        return FALSE;
    }
    // A loop that ends without a break leaves i at 181, one past the last step.
    i = std::min(i, kEllipseArcMaxSteps);
    const int segments = i - first;
    const double cosine = std::cos(rotation * pi / 180.0);
    const double sine = std::sin(rotation * pi / 180.0);
    std::vector<CPoint> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    for (int j = 0; j <= segments; ++j) {
        // The ends use the exact angles and only the points between lie on the grid. In the
        // example there are 13 segments: 30, then 32, 36 and so on to 76, then 80.
        const double angle = j == 0 ? from : j == segments ? to : (first + j) * step;
        const double px = rx * std::cos(angle);
        const double py = ry * std::sin(angle);
        // Adding 0.5 before floor rounds to the nearest unit on both sides of zero, where a plain
        // cast would cut towards zero: -2.7 gives -3 and not -2. The centre is added after
        // rounding.
        points.emplace_back(cx + static_cast<LONG>(std::floor(cosine * px - sine * py + 0.5)),
                            cy + static_cast<LONG>(std::floor(sine * px + cosine * py + 0.5)));
    }
    // The curve takes the pen the caller has selected; just the brush is exchanged, and it is put
    // back below.
    CGdiObject* previousBrush = pDC->SelectStockObject(NULL_BRUSH);
    const BOOL drawn = pDC->Polyline(points.data(), static_cast<int>(points.size()));
    if (previousBrush) {
        pDC->SelectObject(static_cast<CBrush*>(previousBrush));
    }
    return drawn;
}
