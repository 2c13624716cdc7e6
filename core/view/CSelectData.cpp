// The selection tool's state, mouse handling, rubber band and bulk
// operations; the passes by kind are in CSelectDataPasses.cpp.
#include "core/view/CSelectData.h"

#include "core/document/CVrdDoc.h"
#include "core/document/OptionProfileKeys.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/StringTable.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CSelectData, CCadFunc)

constinit ToolPrototypeList<CSelectData> CSelectData::c_selList;
SELTYPE CSelectData::c_selType = 0;

namespace {

// Working points: 1 the first corner, 3 the opposite corner, 4 the band's
// previous position, 5 the current mouse position.
constexpr size_t kStart = 0;
constexpr size_t kEnd = 2;
constexpr size_t kPrevious = 3;
constexpr size_t kCurrent = 4;

// The name the two-click rectangle's prompts carry.
const QString kWindowToolName = QStringLiteral("矩形選択");

// Both axes must differ by less than the tolerance; this compares drawing millimetres, not pixels.
bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.X() - b.X()) < Geo::kTolerance && std::fabs(a.Y() - b.Y()) < Geo::kTolerance;
}

}  // namespace

CSelectData* CSelectData::SelectClassType(SELTYPE type)
{
    return c_selList.Find(type);
}

CSelectData::CSelectData() = default;

CSelectData::CSelectData(SELTYPE type) : m_classType(type)
{
    // The list is constant-initialised, so a static prototype in another source file can register
    // here whatever the order of initialisation. Adding at the tail means that, of two prototypes
    // with the same type, the one registered first is found.
    c_selList.AddTail(this);
}

CSelectData::~CSelectData()
{
    // Runs for tools of the default constructor too, which were never added, so Remove has to
    // accept a tool that is not in the list.
    c_selList.Remove(this);
}

void CSelectData::InitSelectElementType()
{
    m_lineFilter = OptionProfileKeys::kLineSelect.Read();
    m_textFilter = OptionProfileKeys::kStringSelect.Read();
    m_otherFilter = OptionProfileKeys::kOtherSelect.Read();
}

// Going back to idle does not take a band off the screen. The mouse handlers therefore erase it
// before they call this, while the working points still describe it.
void CSelectData::InitializeFunc(ToolView* view)
{
    CCadFunc::InitializeFunc(view);
    m_oneElement = FALSE;
    m_step = Step::idle;
    InitSelectElementType();
}

// --- Prompts and the band ---

void CSelectData::ShowStepPrompt(ToolView* view, Step step) const
{
    const UINT id = step == Step::secondCorner ? CoreStrings::kPromptEndPoint : CoreStrings::kPromptStartPoint;
    view->SetTxtStatusBar(StringTable::Format(id, kWindowToolName));
}

void CSelectData::RubberBand(ToolView*, CDC* pDC)
{
    if (!pDC) {
        return;
    }
    // A band whose corners coincide is neither drawn nor erased, so that
    // every drawn rectangle is erased by exactly one more drawing.
    const auto drawBand = [this, pDC](const CDPoint& corner) {
        if (SamePoint(m_workingPoints[kStart], corner)) {
            return;
        }
        const CRect band = RealSizeToScaleSize(CDRect(m_workingPoints[kStart], corner));
        pDC->Rectangle(&band);
    };
    CPen pen(PS_SOLID, 1, m_rubberBandColor);
    CPen* previousPen = pDC->SelectObject(&pen);
    // Without the empty brush, Rectangle would fill the inside as well and invert the drawing
    // beneath the band.
    CGdiObject* previousBrush = pDC->SelectStockObject(NULL_BRUSH);
    // Drawing the same outline twice in this mode restores the pixels, which is how a band is
    // erased.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    switch (m_rubberBandMode) {
    // The previous corner has to match what is on the screen. With the start at (0,0), previous
    // (10,10) and current (12,9), the first call removes the band to (10,10), the second draws the
    // one to (12,9), and (12,9) becomes previous for the next erase.
    case kRubberBandRedraw:
        drawBand(m_workingPoints[kPrevious]);
        drawBand(m_workingPoints[kCurrent]);
        m_workingPoints[kPrevious] = m_workingPoints[kCurrent];
        break;
    case kRubberBandErase: drawBand(m_workingPoints[kPrevious]); break;
    case kRubberBandDraw: drawBand(m_workingPoints[kCurrent]); break;
    default: break;
    }
    pDC->SetROP2(previousRop);
    if (previousBrush) {
        pDC->SelectObject(static_cast<CBrush*>(previousBrush));
    }
    // The local pen must be out of the context before it is destroyed on return.
    pDC->SelectObject(previousPen);
}

void CSelectData::DrawBandOnClient(ToolView* view, int mode)
{
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    // Sets up the view's mapping on the fresh context; without it the band's logical coordinates
    // would land in the wrong place on the screen.
    view->OnPrepareDC(dc.get());
    m_rubberBandMode = mode;
    RubberBand(view, dc.get());
}

void CSelectData::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (m_step != Step::secondCorner) {
        return;
    }
    const int kept = m_rubberBandMode;
    // The repaint has already wiped the old band, so an erase here would leave a stray outline.
    // After a mouse move has been drawn, previous and current are equal, so the next move erases
    // exactly what is drawn here.
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = kept;
}

void CSelectData::OnNcHitTest(ToolView*, const CDPoint&) {}

// --- Mouse ---

void CSelectData::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!view || m_mode == SELECT_ALL) {
        return;
    }
    if (m_step == Step::secondCorner) {
        InitSelectElementType();
        m_workingPoints[kCurrent] = point;
        // Erases from the start to the previous corner, so it has to run before SetPointHitArea
        // overwrites the start.
        DrawBandOnClient(view, kRubberBandErase);
        m_workingPoints[kEnd] = point;
        // A window of no size holds every point, so every element would
        // lie inside it: one smaller than the pick square is a click.
        const SELECTDATA kept = m_mode;
        // With the first corner at device (100,100), a second click at (103,98) differs by 3 and 2
        // pixels, within the 4 allowed, and becomes a pick; one at (105,100) stays a window.
        if (FitsPickSquare(view, m_workingPoints[kStart], point)) {
            m_mode = SELECT_POINT;
            SetPointHitArea(view, point);
        }
        CDRect area;
        GetRectSelectArea(area);
        // Has to run while the temporary mode is set, since the hit tests choose between inside
        // and touching by it. The mode is put back afterwards.
        SelectAllData(view, flags, area);
        InitializeFunc(view);
        m_mode = kept;
        ShowStepPrompt(view, Step::idle);
        view->Invalidate();
        return;
    }
    // All four points start out equal, so the first move finds no band to erase and only draws
    // one.
    InitSelectElementType();
    m_workingPoints[kStart] = point;
    m_workingPoints[kEnd] = point;
    m_workingPoints[kPrevious] = point;
    m_workingPoints[kCurrent] = point;
    switch (m_mode) {
    case SELECT_POINT:
    // Nothing is selected yet: OnLButtonUp decides between a pick and a drag.
    case SELECT_POINTCROSS: m_step = Step::dragging; break;
    case SELECT_WINDOW:
        m_step = Step::secondCorner;
        ShowStepPrompt(view, Step::secondCorner);
        break;
    default:
        // Kind modes pick on the press itself and leave the step idle, so the following move and
        // release do nothing. Modes 0 and 3 match no case and are ignored.
        if (m_mode >= SELECT_SLINE && m_mode <= SELECT_HATCHING) {
            SetPointHitArea(view, point);
            CDRect area;
            GetRectSelectArea(area);
            RunKindPass(view, flags, area);
        }
        break;
    }
}

void CSelectData::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    // In window mode the release of the first click arrives with the step at secondCorner and is
    // ignored here, so the rectangle stays open for the second click.
    if (!view || m_step != Step::dragging || (m_mode != SELECT_POINT && m_mode != SELECT_POINTCROSS)) {
        return;
    }
    InitSelectElementType();
    const SELECTDATA kept = m_mode;
    m_workingPoints[kCurrent] = point;
    // The band goes before the corners change: it was drawn from them.
    DrawBandOnClient(view, kRubberBandErase);
    if (FitsPickSquare(view, m_workingPoints[kStart], point)) {
        SetPointHitArea(view, point);
    } else {
        m_workingPoints[kEnd] = point;
        // Only the horizontal direction counts. In mode 1, a drag from x 10 to x 25 takes what
        // lies inside; one ending at x 10 or to the left takes what it touches, as does every drag
        // in mode 2. The mode is changed just for SelectAllData and put back at the end.
        if (m_mode == SELECT_POINT && point.X() > m_workingPoints[kStart].X()) {
            m_mode = SELECT_WINDOW;
        } else {
            m_mode = SELECT_CROSS;
        }
    }
    CDRect area;
    GetRectSelectArea(area);
    SelectAllData(view, flags, area);
    view->Invalidate();
    InitializeFunc(view);
    m_mode = kept;
}

void CSelectData::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!view || m_mode == SELECT_ALL || m_step == Step::idle) {
        return;
    }
    m_workingPoints[kCurrent] = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CSelectData::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // Handled as a move, so an open band follows the point given with the wheel event.
    OnMouseMove(view, flags, point);
}

void CSelectData::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (!view) {
        return;
    }
    // The first right click only drops the open rectangle and keeps the tool; another one, with no
    // rectangle open, goes on to the default command.
    if (m_step == Step::secondCorner) {
        DrawBandOnClient(view, kRubberBandErase);
        InitializeFunc(view);
        ShowStepPrompt(view, Step::idle);
        view->Invalidate();
        return;
    }
    view->Invalidate();
    view->DefaultCommand();
}

// --- Areas ---

void CSelectData::SetPointHitArea(ToolView* view, const CDPoint& point)
{
    // Keeps the exact point, because the working points are about to become the corners of the
    // square.
    m_pickPoint = point;
    const std::unique_ptr<CDC> dc = view ? view->GetClientDC() : nullptr;
    if (!dc) {
        m_workingPoints[kStart] = point;
        m_workingPoints[kEnd] = point;
        return;
    }
    view->OnPrepareDC(dc.get());
    // The square is built in pixels and converted back, so it has the same size on the screen at
    // any zoom: device (100,50) gives the corners (98,48) and (102,52). Without a context, the
    // area shrinks to the point itself.
    CPoint device = RealSizeToScaleSize(point);
    dc->LPtoDP(&device);
    CPoint corners[2] = {CPoint(device.x - kPickHalfSize, device.y - kPickHalfSize),
                         CPoint(device.x + kPickHalfSize, device.y + kPickHalfSize)};
    dc->DPtoLP(corners, 2);
    const CRect logical(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    const CDRect square = ScaleSizeToRealSize(&logical);
    m_workingPoints[kStart] = square.TopLeft();
    m_workingPoints[kEnd] = square.BottomRight();
}

bool CSelectData::FitsPickSquare(ToolView* view, const CDPoint& corner, const CDPoint& opposite) const
{
    const std::unique_ptr<CDC> dc = view ? view->GetClientDC() : nullptr;
    if (!dc) {
        return SamePoint(corner, opposite);
    }
    view->OnPrepareDC(dc.get());
    CPoint ends[2] = {RealSizeToScaleSize(corner), RealSizeToScaleSize(opposite)};
    // Measured in pixels, so the same distance in millimetres can be a pick when zoomed out and a
    // window when zoomed in. Exactly 4 pixels still fits.
    dc->LPtoDP(ends, 2);
    constexpr int kSide = 2 * kPickHalfSize;
    return std::abs(ends[1].x - ends[0].x) <= kSide && std::abs(ends[1].y - ends[0].y) <= kSide;
}

BOOL CSelectData::GetRectSelectArea(CDRect& area) const
{
    area = CDRect(m_workingPoints[kStart], m_workingPoints[kEnd]);
    // The corners may come in any order, from a drag in any direction or from an axis that points
    // up. The area is filled in even when the result is FALSE.
    area.NormalizeDRect();
    return area.IsDRectEmpty() ? FALSE : TRUE;
}

// --- Bulk operations ---

BOOL CSelectData::SelectAllData(ToolView* view, UINT flags, const CDRect& area)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    // Each new pick starts with the flag cleared, so that an element found by an earlier one does
    // not count for it.
    if (m_mode == SELECT_POINT || m_mode == SELECT_POINTCROSS) {
        m_oneElement = FALSE;
    }
    // Every pass of an enabled group runs, whatever the earlier ones gave.
    BOOL any = FALSE;
    if (m_lineFilter) {
        any |= SelectDotMarkerData(view, flags, area);
        any |= SelectSlineData(view, flags, area);
        any |= SelectClineData(view, flags, area);
        any |= SelectCircleData(view, flags, area);
        any |= SelectArcData(view, flags, area);
        any |= SelectEllipseData(view, flags, area);
        any |= SelectEllipseArcData(view, flags, area);
        any |= SelectSplineData(view, flags, area);
    }
    if (m_textFilter) {
        any |= SelectJCharData(view, flags, area);
    }
    if (m_otherFilter) {
        any |= SelectLineMeasureData(view, flags, area);
        any |= SelectAngleMeasureData(view, flags, area);
        any |= SelectRadiusMeasureData(view, flags, area);
        any |= SelectDiametMeasureData(view, flags, area);
        any |= SelectDrawerLineData(view, flags, area);
        any |= SelectHatchingData(view, flags, area);
        any |= SelectPictureData(view, flags, area);
    }
    // Outside the three filters, because compound figures may hold lines and texts as well; their
    // part under the filters is settled by InitializeCompDataElement.
    any |= SelectCompoundData(view, flags, area);
    // A pass reports a walk over a non-empty store, not a change, so the property pane is also
    // rebuilt after a click that hit nothing.
    if (!any) {
        return FALSE;
    }
    doc->UpdateProperty();
    return TRUE;
}

BOOL CSelectData::CancelAllData(ToolView* view) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return FALSE;
    }
    // The filters are not consulted, so elements selected before a filter was switched off are
    // released too.
    BOOL any = FALSE;
    any |= CancelDotMarkerData(view);
    any |= CancelSlineData(view);
    any |= CancelClineData(view);
    any |= CancelCircleData(view);
    any |= CancelArcData(view);
    any |= CancelEllipseData(view);
    any |= CancelEllipseArcData(view);
    any |= CancelSplineData(view);
    any |= CancelJCharData(view);
    any |= CancelLineMeasureData(view);
    any |= CancelAngleMeasureData(view);
    any |= CancelRadiusMeasureData(view);
    any |= CancelDiametMeasureData(view);
    any |= CancelDrawerLineData(view);
    any |= CancelHatchingData(view);
    any |= CancelPictureData(view);
    any |= CancelCompoundData(view);
    if (any) {
        doc->UpdateProperty();
    }
    // What no release reaches (embedded objects, outlines listed alone)
    // leaves the set through the document, so that no element keeps its
    // select flag after its ID has gone.
    CUIntArray left;
    // The loop runs over a separate array of IDs, so removing them from the document's set does
    // not disturb it. These removals do not affect the result, which can be FALSE although IDs
    // were dropped here.
    if (doc->SelectDataIDArray(left)) {
        for (qsizetype i = 0; i < left.GetSize(); ++i) {
            doc->DelSelectDataID(left[i]);
        }
    }
    return any;
}

BOOL CSelectData::RunKindPass(ToolView* view, UINT flags, const CDRect& area)
{
    // Calls the one pass directly, without testing the group filters here. Modes outside 6 to 20
    // run nothing.
    switch (m_mode) {
    case SELECT_SLINE: return SelectSlineData(view, flags, area);
    case SELECT_CLINE: return SelectClineData(view, flags, area);
    case SELECT_CIRCLE: return SelectCircleData(view, flags, area);
    case SELECT_ARC: return SelectArcData(view, flags, area);
    case SELECT_ELLIPSE: return SelectEllipseData(view, flags, area);
    case SELECT_ELLIPSEARC: return SelectEllipseArcData(view, flags, area);
    case SELECT_SPLINE: return SelectSplineData(view, flags, area);
    case SELECT_JCHAR: return SelectJCharData(view, flags, area);
    case SELECT_COMPOUND: return SelectCompoundData(view, flags, area);
    case SELECT_LINEMEASURE: return SelectLineMeasureData(view, flags, area);
    case SELECT_ANGLEMEASURE: return SelectAngleMeasureData(view, flags, area);
    case SELECT_RADIUSMEASURE: return SelectRadiusMeasureData(view, flags, area);
    case SELECT_DIAMETMEASURE: return SelectDiametMeasureData(view, flags, area);
    case SELECT_DRAWERLINE: return SelectDrawerLineData(view, flags, area);
    case SELECT_HATCHING: return SelectHatchingData(view, flags, area);
    default: return FALSE;
    }
}

bool CSelectData::SetsOneElement(int ownMode) const
{
    // The test for 0 matters because SELECT_NONE is 0 as well: a pass without a mode of its own
    // would otherwise match it. A pass with own mode 6 sets the flag in modes 1, 2 and 6, but not
    // in a window.
    return m_mode == SELECT_POINT || m_mode == SELECT_POINTCROSS || (ownMode != 0 && m_mode == ownMode);
}
