// The drawing view's mouse and key messages: the zoom command's state
// machine, embedded objects and pictures dragged with their trackers, the
// middle button's pan and toggles, the keys, and the hand-over of every
// other event to the tab view, the selection tool and the current tool.

#include "core/view/CVrdView.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdTabView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CVrdTracker.h"
#include "figures/elements/CFigureData.h"
#include "figures/elements/CVrdPicture.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>

// A press on an embedded object or a selected picture drags its tracker
// until the button is released; the tools see nothing of it meanwhile.
struct CVrdView::TrackState {
    // Holds the handle geometry. Its rectangle is scratch space during the drag: each step resets
    // it from startRect before applying the movement.
    CVrdTracker tracker;
    // The rectangle at the press, in device units. Movement is applied to this one as a whole,
    // from the press point to the pointer, so rounding cannot add up over many mouse moves.
    CRect startRect;
    int handle = CRectTracker::hitNothing;
    CPoint from;
    // Not owned. Null means that a picture is being dragged, and EndTracking chooses between
    // object and picture by it.
    CVrdCntrItem* item = nullptr;
    // The dragged picture goes by its ID: the release writes to the one the
    // document holds then.
    UINT pictureId = 0;
    // The scale with which the rectangle was turned into device units. The release converts back
    // with the same value; for a picture that is the document's draw scale, not its layer's.
    double layerScale = 1.0;
    // The press goes to the current tool once the drag has ended.
    bool pressToTool = false;
    // Flags, device point and drawing point are kept as they were at the press, because the tool
    // gets the press only after the drag, when the pointer may be elsewhere.
    UINT pressFlags = 0;
    CPoint pressDevice;
    CDPoint pressPoint;
    // The outline shown while dragging, device units.
    bool frameShown = false;
    // The last outline drawn. It has to be kept exactly, since the outline is removed by inverting
    // the same pixels again.
    CRect frame;
};

namespace {

// The data ID under which the document holds the picture, 0 for none.
UINT PictureIdOf(const CVrdDoc& document, const CVrdPicture* picture)
{
    UINT found = 0;
    // Pictures are compared by address, so a copy of a stored picture is not found. The walk goes
    // through the whole map, and 0 can stand for none because EndTracking tests for it before
    // writing.
    document.PictureMap().ForEach([&](UINT id, const CVrdPicture* stored) {
        if (stored == picture) {
            found = id;
        }
    });
    return found;
}

// The layer scale as the element conversions take it: truncated to an
// unsigned whole number, 0 counting as 1.
UINT WholeScale(double scale)
{
    // Written as a negated comparison so that NaN also ends up here, along with zero, negatives
    // and fractions such as 0.5.
    if (!(scale >= 1.0)) {
        return 1;
    }
    // Converting a double beyond the range of UINT is undefined in C++, so large values are
    // clamped before the cast.
    if (scale >= static_cast<double>(std::numeric_limits<UINT>::max())) {
        return std::numeric_limits<UINT>::max();
    }
    // The fraction is dropped, not rounded: 2.9 gives 2. DeviceRectOf and MillimetresOfDeviceRect
    // both go through here, which keeps the two directions consistent.
    return static_cast<UINT>(scale);
}

CDrawLayer LayerOf(const CVrdDoc& document, UINT code)
{
    CDrawLayer layer;
    // An unknown layer code yields a default layer, and the reassignment discards anything the
    // failed search may have written.
    if (!document.SearchLayerData(code, layer)) {
        layer = CDrawLayer();
    }
    return layer;
}

// Opposite handles share a shape because they pull along the same line. Any other value, such as a
// hit inside the frame, gives the four-way move shape.
CVrdView::CursorShape TrackerCursor(int handle)
{
    switch (handle) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight: return CVrdView::CursorShape::sizeNWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft: return CVrdView::CursorShape::sizeNESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom: return CVrdView::CursorShape::sizeVertical;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight: return CVrdView::CursorShape::sizeHorizontal;
    default: return CVrdView::CursorShape::sizeAll;
    }
}

}  // namespace

// ----- Zoom command ------------------------------------------------------

void CVrdView::StartZoomMode(int zoomType)
{
    // The grid and cross cursor switches are shared by the tools, so they are saved before being
    // turned off; LeaveZoomMode puts them back. Saving after the next lines would store the
    // switched-off grid.
    m_bSaveOnGrid = CCadFunc::c_bOnGrid;
    m_bSaveCrsCursor = CCadFunc::c_bCrsCursor;
    CCadFunc::CrossCursorOff();
    CCadFunc::c_bOnGrid = FALSE;
    m_bZoomMode = TRUE;
    m_nZoomType = zoomType;
    m_nZoomStep = kZoomFirstCorner;
    m_nBandMode = kBandNone;
}

// Counterpart of StartZoomMode: ends the state machine and restores the saved switches. The cross
// cursor comes back only if it was on before and there is a tool to show it.
void CVrdView::LeaveZoomMode()
{
    m_bZoomMode = FALSE;
    m_nZoomType = kZoomNone;
    m_nZoomStep = kZoomIdle;
    m_nBandMode = kBandNone;
    if (m_bSaveCrsCursor && m_pCadFunc) {
        m_pCadFunc->CrossCursorOn();
    }
    CCadFunc::c_bOnGrid = m_bSaveOnGrid;
}

void CVrdView::DrawZoomBand()
{
    std::unique_ptr<CDC> dc = GetClientDC();
    // The band's corners are logical points, so the DC needs the view's mapping before the band is
    // drawn.
    OnPrepareDC(dc.get());
    ZoomRubberBand(dc.get());
}

// A window zoom takes two clicks. The first press fixes one corner and moves the step to
// kZoomCornerPlaced; the second press erases the band, stores the other corner and moves to
// kZoomSecondCorner, and its release does the zoom. The other two zoom types act on the press
// itself.
void CVrdView::ZoomModeLButtonDown(CPoint device)
{
    switch (m_nZoomType) {
    case kZoomWindow:
        if (m_nZoomStep == kZoomFirstCorner) {
            const CPoint logical = DeviceToLogical(device);
            // Start, current and last point begin as one, so the band starts with no extent and
            // holds no position from an earlier zoom.
            m_ptZoomStart = m_ptZoomMove = m_ptZoomLast = logical;
            m_nBandMode = kBandRedraw;
            m_nZoomStep = kZoomCornerPlaced;
        } else if (m_nZoomStep == kZoomCornerPlaced) {
            // The mode must be set before drawing, as DrawZoomBand takes no argument and the band
            // mode is the state it leaves to ZoomRubberBand.
            m_nBandMode = kBandErase;
            DrawZoomBand();
            m_ptZoomEnd = DeviceToLogical(device);
            m_nZoomStep = kZoomSecondCorner;
        }
        break;
    case kZoomUp: ZoomUpProc(device); break;
    case kZoomBack: ZoomBackProc(device); break;
    default: break;
    }
}

void CVrdView::ZoomModeLButtonUp()
{
    // The release of the first click finds the step at kZoomCornerPlaced and is ignored; only the
    // one after the second corner passes.
    if (m_nZoomType == kZoomWindow && m_nZoomStep == kZoomSecondCorner) {
        // The mode is left first, so the zoom runs with the command already over and the grid and
        // cursor restored. m_ptZoomEnd is not touched by that and can still be used.
        LeaveZoomMode();
        ZoomWindowProc(m_ptZoomEnd);
    }
}

void CVrdView::ZoomModeMouseMove(CPoint device)
{
    if (m_nZoomType != kZoomWindow) {
        return;
    }
    m_ptZoomMove = DeviceToLogical(device);
    DrawZoomBand();
}

void CVrdView::ZoomModeRButtonDown()
{
    // With a corner placed, the right button takes back just that corner and the command waits for
    // a new one; a further right click then leaves the mode.
    if (m_nZoomStep == kZoomCornerPlaced || m_nZoomStep == kZoomSecondCorner) {
        m_nBandMode = kBandErase;
        DrawZoomBand();
        m_nZoomStep = kZoomFirstCorner;
        m_nBandMode = kBandNone;
    } else {
        LeaveZoomMode();
    }
}

// ----- Device points -----------------------------------------------------

void CVrdView::OnLButtonDown(UINT flags, CPoint point)
{
    // The device point goes along with the converted one: zoom command and trackers work in device
    // units, the tools in drawing coordinates.
    RouteLButtonDown(flags, point, DeviceToDrawing(point));
}

void CVrdView::OnLButtonUp(UINT flags, CPoint point)
{
    RouteLButtonUp(flags, point, DeviceToDrawing(point));
}

void CVrdView::OnLButtonDblClk(UINT flags, CPoint point)
{
    RouteLButtonDblClk(flags, point, DeviceToDrawing(point));
}

void CVrdView::OnMouseMove(UINT flags, CPoint point)
{
    RouteMouseMove(flags, point, DeviceToDrawing(point));
}

void CVrdView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_bZoomMode) {
        return;
    }
    // The zoom happens before the event is passed on, so the tools see the wheel in the new view.
    ZoomDefaultProc(delta, point);
    // The zoom changed the mapping: the point is converted afterwards.
    RouteMouseWheel(flags, delta, point, DeviceToDrawing(point));
}

void CVrdView::OnRButtonDown(UINT flags, CPoint point)
{
    RouteRButtonDown(flags, point, DeviceToDrawing(point));
}

void CVrdView::OnRButtonUp(UINT flags, CPoint point)
{
    RouteRButtonUp(flags, point, DeviceToDrawing(point));
}

// ----- Routing -----------------------------------------------------------

void CVrdView::RouteLButtonDown(UINT flags, CPoint device, const CDPoint& point)
{
    if (m_bZoomMode) {
        ZoomModeLButtonDown(device);
        return;
    }
    // Even when this returns FALSE it may have changed the selection, because a press beside every
    // object clears the selected one.
    if (BeginTracking(flags, device, point)) {
        return;
    }
    // The tab view handles the event first, and its cursor point then replaces the raw one.
    // Selection tool and current tool therefore work on the same point, in that order; without a
    // tab view they get the raw point. The other routing methods follow this pattern.
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnLButtonDown(flags, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
        m_pSelectData->OnLButtonDown(this, flags, cursor);
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnLButtonDown(this, flags, cursor);
    }
}

void CVrdView::RouteLButtonUp(UINT flags, CPoint device, const CDPoint& point)
{
    // Tested before the zoom mode, unlike in the press, so that a running drag is ended by its
    // release even if a zoom command has started meanwhile.
    if (m_tracking) {
        EndTracking(device);
        return;
    }
    if (m_bZoomMode) {
        ZoomModeLButtonUp();
        return;
    }
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnLButtonUp(flags, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
        m_pSelectData->OnLButtonUp(this, flags, cursor);
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnLButtonUp(this, flags, cursor);
    }
}

void CVrdView::RouteLButtonDblClk(UINT flags, CPoint device, const CDPoint& point)
{
    (void)device;
    if (m_bZoomMode) {
        return;
    }
    // An embedded object would be opened here (its own window with Ctrl,
    // else its primary verb); on this platform the kept object cannot run.
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnLButtonDblClk(flags, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnLButtonDblClk(this, flags, cursor);
    }
}

void CVrdView::RouteMouseMove(UINT flags, CPoint device, const CDPoint& point)
{
    if (m_tracking) {
        TrackTo(device);
        return;
    }
    if (m_bZoomMode) {
        ZoomModeMouseMove(device);
        return;
    }
    if (m_bMButtonDown) {
        // The first move after the press only records where the pan starts; panning begins with
        // the second. The flag also tells OnMButtonUp that this was a pan and not a click.
        if (!m_bHandMove) {
            m_ptHandLast = device;
            m_bHandMove = TRUE;
        } else {
            HandMoveProc(device);
        }
    }
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnMouseMove(flags, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
        m_pSelectData->OnMouseMove(this, flags, cursor);
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnMouseMove(this, flags, cursor);
    }
}

void CVrdView::RouteMouseWheel(UINT flags, short delta, CPoint device, const CDPoint& point)
{
    (void)device;
    if (m_bZoomMode) {
        return;
    }
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnMouseWheel(flags, delta, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
        m_pSelectData->OnMouseWheel(this, flags, delta, cursor);
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnMouseWheel(this, flags, delta, cursor);
    }
}

void CVrdView::RouteRButtonDown(UINT flags, CPoint device, const CDPoint& point)
{
    (void)device;
    if (m_bZoomMode) {
        ZoomModeRButtonDown();
        return;
    }
    CDPoint cursor = point;
    if (m_pTabView) {
        m_pTabView->OnRButtonDown(flags, point);
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
        m_pSelectData->OnRButtonDown(this, flags, cursor);
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnRButtonDown(this, flags, cursor);
    }
}

void CVrdView::RouteRButtonUp(UINT flags, CPoint device, const CDPoint& point)
{
    if (m_bZoomMode) {
        return;
    }
    CDPoint cursor = point;
    if (m_pTabView) {
        // The release is not passed to the tab view; only its current cursor point is read.
        cursor = m_pTabView->GetCursorPoint();
    }
    if (m_pSelectData) {
        const int mode = m_pSelectData->GetSelectDataType();
        // The context menu belongs to the point and window selection modes, and is requested
        // through a callback. Without m_toScreen the callback gets device units instead of screen
        // ones.
        if ((mode == SELECT_POINT || mode == SELECT_WINDOW) && m_contextMenuRequest) {
            m_contextMenuRequest(m_toScreen ? m_toScreen(device) : device);
        }
    }
    if (m_pCadFunc) {
        m_pCadFunc->OnRButtonUp(this, flags, cursor);
    }
}

// ----- Middle button -----------------------------------------------------

void CVrdView::OnMButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    if (!m_bZoomMode) {
        m_bMButtonDown = TRUE;
    }
}

void CVrdView::ToggleViewOnGrid()
{
    // The tab view's active drawing view holds the switch the tools follow.
    if (m_pTabView) {
        // The switch lives in the tab view in this case, so it does the toggling and this view's
        // own flag stays as it is.
        m_pTabView->OnMButtonUp();
        return;
    }
    SetViewOnGrid(IsViewOnGrid() ? FALSE : TRUE);
    // The shared switch is copied from the view's flag after the toggle, which keeps both equal.
    CCadFunc::c_bOnGrid = IsViewOnGrid();
}

void CVrdView::OnMButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    if (m_bZoomMode) {
        return;
    }
    m_bMButtonDown = FALSE;
    // A release that ends a pan must not toggle the grid as well; only a click without movement
    // gets past here.
    if (m_bHandMove) {
        m_bHandMove = FALSE;
        return;
    }
    ToggleViewOnGrid();
}

void CVrdView::OnMButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    if (m_bZoomMode) {
        return;
    }
    ToggleViewOnGrid();
    CCadFunc::c_bRectangular = CCadFunc::c_bRectangular ? FALSE : TRUE;
}

// ----- Keys --------------------------------------------------------------

void CVrdView::RunDeleteCommand()
{
    // An installed command replaces the built-in deletion entirely, including its undo snapshot
    // and repaint.
    if (m_deleteCommand) {
        m_deleteCommand();
        return;
    }
    if (m_document == nullptr) {
        return;
    }
    // The snapshot must come before the deletion, or an undo would have nothing to bring back.
    m_document->SetUndoList();
    m_document->DeleteSelectedData();
    Invalidate();
}

void CVrdView::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    bool ownHandling = true;
    if (m_pCadFunc) {
        m_pCadFunc->OnKeyDown(this, key, repeatCount, flags);
        // The pointer is tested again because handling the key may have ended the tool. If it has
        // gone, the view leaves the key alone too; otherwise the tool can keep it from the view by
        // setting key cancel.
        ownHandling = m_pCadFunc != nullptr && !m_pCadFunc->IsKeyCancel();
    }
    if (ownHandling) {
        switch (key) {
        case kKeyDelete:
            // Auto-repeat is filtered out so that holding the key down deletes once.
            if ((flags & kKeyAutoRepeat) == 0 && m_document && m_document->SelectDataNumber() > 0) {
                RunDeleteCommand();
            }
            break;
        case kKeyLeft:
            ScrollView(kArrowPanPixels, 0);
            break;
        case kKeyRight:
            ScrollView(-kArrowPanPixels, 0);
            break;
        case kKeyUp:
            ScrollView(0, kArrowPanPixels);
            break;
        case kKeyDown:
            ScrollView(0, -kArrowPanPixels);
            break;
        default: break;
        }
    }
    if (m_pCadFunc) {
        // Key cancel counts for a single key press. Left set, it would also block the view's
        // handling of the next one.
        m_pCadFunc->ChangeKeyCancel(FALSE);
    }
}

// ----- Hit test, cursor and prompt ----------------------------------------

CDPoint CVrdView::MillimetresOfLogical(CPoint logical) const
{
    // The casts keep the fraction: a logical 125 at a window scale of 10 gives 12.5. No layer
    // scale enters here.
    return CDPoint(static_cast<double>(logical.x) / m_nWndScale, static_cast<double>(logical.y) / m_nWndScale);
}

void CVrdView::OnNcHitTest(CPoint point)
{
    if (m_pCadFunc) {
        m_pCadFunc->OnNcHitTest(this, MillimetresOfLogical(DeviceToLogical(point)));
    }
    if (m_pTabView) {
        m_pTabView->OnNcHitTest();
    }
}

BOOL CVrdView::OnSetCursor(UINT hitTest, CPoint point, CursorShape& shape)
{
    shape = CursorShape::arrow;
    // A running drag decides the shape without a hit test, so it stays the same when the pointer
    // gets ahead of the frame.
    if (m_tracking) {
        shape = TrackerCursor(m_tracking->handle);
        return TRUE;
    }
    if (m_pSelection) {
        CJOleData* element = m_pSelection->GetOleData();
        // An object whose element is no longer in the document has ID 0. The selection is dropped
        // here before its tracker is set up from it.
        if (m_document == nullptr || element == nullptr || m_document->GetOleDataID(element) == 0) {
            m_pSelection = nullptr;
        }
    }
    const bool selecting = m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE;
    if (hitTest == CCadFunc::kHitClient && selecting && m_document) {
        // A selected object takes precedence: while there is one, the pictures' handles are not
        // probed.
        if (m_pSelection) {
            CVrdTracker tracker;
            SetupTracker(m_pSelection, &tracker);
            const int handle = tracker.HitTest(point);
            if (handle != CRectTracker::hitNothing) {
                shape = TrackerCursor(handle);
                return TRUE;
            }
        } else {
            for (const auto* entry = m_document->PictureMap().PGetFirstAssoc(); entry;
                 entry = m_document->PictureMap().PGetNextAssoc(entry)) {
                CVrdPicture* picture = entry->value;
                if (picture == nullptr || !picture->IsDataSelect()) {
                    continue;
                }
                CVrdTracker tracker;
                SetupTracker(picture, &tracker);
                const int handle = tracker.HitTest(point);
                if (handle != CRectTracker::hitNothing) {
                    shape = TrackerCursor(handle);
                    return TRUE;
                }
            }
        }
    }
    if (m_pTabView && m_pTabView->OnSetCursor(this, hitTest)) {
        shape = CursorShape::blank;
        return TRUE;
    }
    return FALSE;
}

void CVrdView::SetTxtStatusBar(UINT id)
{
    SetTxtStatusBar(StringTable::Text(id));
}

void CVrdView::SetTxtStatusBar(UINT id, const QString& first)
{
    SetTxtStatusBar(StringTable::Format(id, first, QString()));
}

void CVrdView::SetTxtStatusBar(UINT id, const QString& first, const QString& second)
{
    SetTxtStatusBar(StringTable::Format(id, first, second));
}

// ----- Embedded objects and pictures --------------------------------------

CRect CVrdView::DeviceRectOf(const CDRect& rect, double layerScale)
{
    // Goes from millimetres to logical units through the window and layer scales, then to device
    // units through the view's mapping. MillimetresOfDeviceRect is the way back and must use the
    // same scales.
    const UINT scale = WholeScale(layerScale);
    const auto wndScale = static_cast<UINT>(m_nWndScale);
    CRect device(CFigureData::RealSizeToPaperSize(wndScale, scale, rect.TopLeft()),
                 CFigureData::RealSizeToPaperSize(wndScale, scale, rect.BottomRight()));
    device.NormalizeRect();
    CDC dc;
    dc.AttachRecorder(Facts());
    OnPrepareDC(&dc);
    dc.LPtoDP(&device);
    // Normalised a second time because a mapping with a flipped axis swaps the edges, and the hit
    // tests need left below right and top below bottom.
    device.NormalizeRect();
    return device;
}

CDRect CVrdView::MillimetresOfDeviceRect(const CRect& device, double layerScale)
{
    CRect logical = device;
    CDC dc;
    dc.AttachRecorder(Facts());
    OnPrepareDC(&dc);
    dc.DPtoLP(&logical);
    // With a window scale of 10 and a layer scale of 2.5, which counts as 2, one millimetre is 20
    // units, so a logical 300 becomes 15 mm.
    const double unitsPerMm = static_cast<double>(m_nWndScale) * WholeScale(layerScale);
    CDRect rect(logical.left / unitsPerMm, logical.top / unitsPerMm, logical.right / unitsPerMm,
                logical.bottom / unitsPerMm);
    rect.NormalizeDRect();
    return rect;
}

CVrdCntrItem* CVrdView::HitTestItems(CPoint point)
{
    // Outside a selection mode no object can be hit, so presses go on to the drawing tools.
    if (m_document == nullptr || m_pSelectData == nullptr || m_pSelectData->GetSelectDataType() == SELECT_NONE) {
        return nullptr;
    }
    CVrdCntrItem* hit = nullptr;
    for (CDocItem* docItem : m_document->Items()) {
        auto* item = dynamic_cast<CVrdCntrItem*>(docItem);
        CJOleData* element = item ? item->GetOleData() : nullptr;
        if (element == nullptr || m_document->GetOleDataID(element) == 0) {
            continue;
        }
        const CDrawLayer layer = LayerOf(*m_document, element->LayerCode());
        if (layer.IsLayerLock() || !layer.IsLayerShow()) {
            continue;
        }
        if (DeviceRectOf(element->GetOlePosition(), layer.LayerScale()).PtInRect(point)) {
            // The loop goes on after a hit, so where objects overlap the last one in the
            // document's list wins.
            hit = item;
        }
    }
    return hit;
}

void CVrdView::SetSelection(CVrdCntrItem* item)
{
    // Selecting the same item again returns early and leaves the document and views untouched.
    // Null is a valid argument and clears the selection.
    if (m_document == nullptr || m_pSelectData == nullptr || m_pSelectData->GetSelectDataType() == SELECT_NONE
        || item == m_pSelection) {
        return;
    }
    if (CVrdCntrItem* old = m_pSelection) {
        OnDocumentUpdate(*m_document, nullptr, 1, old);
        if (CJOleData* element = old->GetOleData()) {
            // The document's list of selected IDs and the element's own state are changed
            // together, here and below; code that alters one must alter the other.
            m_document->DelSelectDataID(m_document->GetOleDataID(element));
            element->ChangeSelectState(0);
        }
    }
    m_pSelection = item;
    if (item) {
        OnDocumentUpdate(*m_document, nullptr, 1, item);
        if (CJOleData* element = item->GetOleData()) {
            m_document->SetSelectDataID(m_document->GetOleDataID(element));
            element->ChangeSelectState(1);
        }
    }
}

CRect CVrdView::SetupTracker(CVrdCntrItem* item, CVrdTracker* tracker)
{
    CJOleData* element = item ? item->GetOleData() : nullptr;
    if (element == nullptr || m_document == nullptr) {
        return CRect();
    }
    const CDrawLayer layer = LayerOf(*m_document, element->LayerCode());
    const CRect rect = DeviceRectOf(element->GetOlePosition(), layer.LayerScale());
    if (tracker) {
        tracker->m_rect = rect;
        tracker->CalcRectRatio();
        tracker->m_nStyle = 0;
        // Only the selected object gets resize handles, so SetSelection has to run before the
        // tracker is set up for a drag, as BeginTracking does.
        if (item == m_pSelection) {
            tracker->m_nStyle |= CRectTracker::resizeInside;
        }
        // A kept object is never linked, never open and never active in place.
        tracker->m_nStyle |= CRectTracker::solidLine;
    }
    return rect;
}

CRect CVrdView::SetupTracker(CVrdPicture* picture, CVrdTracker* tracker)
{
    if (picture == nullptr || m_document == nullptr) {
        return CRect();
    }
    CDRect drawRect;
    picture->GetDrawRect(drawRect);
    // Pictures are drawn at the scale denominator whatever their layer's scale.
    const CRect rect = DeviceRectOf(drawRect, m_document->DrawScale());
    if (tracker) {
        tracker->m_rect = rect;
        tracker->CalcRectRatio();
        tracker->m_nStyle = picture->IsDataSelect() ? CRectTracker::solidLine | CRectTracker::resizeInside : 0u;
    }
    return rect;
}

// Returns TRUE when the press is used up here. Objects come before pictures, and pictures are
// tried only while the document has a selected one. Rectangle and scale are stored in the state
// together, so the release can undo the conversion.
BOOL CVrdView::BeginTracking(UINT flags, CPoint device, const CDPoint& point)
{
    if (m_document == nullptr) {
        return FALSE;
    }
    CVrdCntrItem* item = HitTestItems(device);
    SetSelection(item);
    auto state = std::make_shared<TrackState>();
    if (item) {
        SetupTracker(item, &state->tracker);
        state->item = item;
        if (CJOleData* element = item->GetOleData()) {
            state->layerScale = LayerOf(*m_document, element->LayerCode()).LayerScale();
        }
    } else if (m_document->IsSelectedPictData()) {
        CDC dc;
        dc.AttachRecorder(Facts());
        OnPrepareDC(&dc);
        CVrdPicture* picture = m_document->HitTestPicture(&dc, device);
        if (picture == nullptr) {
            return FALSE;
        }
        SetupTracker(picture, &state->tracker);
        state->pictureId = PictureIdOf(*m_document, picture);
        state->layerScale = m_document->DrawScale();
        state->pressToTool = m_pCadFunc != nullptr;
    } else {
        return FALSE;
    }
    state->startRect = state->tracker.m_rect;
    state->handle = state->tracker.HitTest(device);
    state->from = device;
    state->pressFlags = flags;
    state->pressDevice = device;
    state->pressPoint = point;
    if (state->handle == CRectTracker::hitNothing) {
        // The press misses the tracker (an object hit on its edge pixel):
        // nothing is dragged, and the click still ends here for an object.
        if (state->item) {
            Invalidate();
            return TRUE;
        }
        return FALSE;
    }
    // The state is installed as the last step, so every earlier return leaves no drag behind.
    m_tracking = std::move(state);
    Invalidate();
    return TRUE;
}

void CVrdView::InvertTrackingFrame(const CRect& rect)
{
    std::unique_ptr<CDC> dc = GetClientDC();
    // A black pen under "not exclusive-or" inverts what it covers.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    // The empty brush limits the inversion to the outline. Drawing the same rectangle twice
    // restores the pixels, which is how TrackTo and EndTracking remove it.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    dc->Rectangle(&rect);
    dc->SetROP2(oldRop);
    if (auto* brush = dynamic_cast<CBrush*>(oldBrush)) {
        dc->SelectObject(brush);
    }
    // The pen is a local object and is destroyed before the DC, so it must be deselected first.
    dc->SelectObject(oldPen);
}

void CVrdView::TrackTo(CPoint device)
{
    TrackState& state = *m_tracking;
    state.tracker.m_rect = state.startRect;
    state.tracker.TrackHandle(state.handle, state.from, device);
    // The old outline is inverted away before the new one is drawn. On the first move there is
    // none, and inverting would leave a stray frame.
    if (state.frameShown) {
        InvertTrackingFrame(state.frame);
    }
    state.frame = state.tracker.m_rect;
    // Dragging a handle past the opposite edge can turn the rectangle inside out.
    state.frame.NormalizeRect();
    InvertTrackingFrame(state.frame);
    state.frameShown = true;
}

void CVrdView::EndTracking(CPoint device)
{
    // The state is taken out of the view first, so whatever the document update triggers finds no
    // drag running.
    const std::shared_ptr<TrackState> state = std::move(m_tracking);
    m_tracking.reset();
    if (state->frameShown) {
        InvertTrackingFrame(state->frame);
    }
    state->tracker.m_rect = state->startRect;
    const BOOL changed = state->tracker.TrackHandle(state->handle, state->from, device);
    // A press and release without movement writes nothing and adds no undo step.
    if (changed && m_document) {
        CRect moved = state->tracker.m_rect;
        moved.NormalizeRect();
        const CDRect rect = MillimetresOfDeviceRect(moved, state->layerScale);
        if (state->item) {
            MoveTrackedObject(*state->item, rect);
        } else if (state->pictureId != 0) {
            MoveTrackedPicture(state->pictureId, rect);
        }
    }
    Invalidate();
    // A press on a picture was held back from the tools and is delivered now, with the original
    // point and flags and in the same order as in RouteLButtonDown.
    if (state->pressToTool && m_pCadFunc) {
        CDPoint cursor = state->pressPoint;
        if (m_pTabView) {
            m_pTabView->OnLButtonDown(state->pressFlags, state->pressPoint);
            cursor = m_pTabView->GetCursorPoint();
        }
        if (m_pSelectData && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
            m_pSelectData->OnLButtonDown(this, state->pressFlags, cursor);
        }
        m_pCadFunc->OnLButtonDown(this, state->pressFlags, cursor);
    }
}

void CVrdView::MoveTrackedObject(CVrdCntrItem& item, const CDRect& rect)
{
    CJOleData* element = item.GetOleData();
    const UINT id = element ? m_document->GetOleDataID(element) : 0;
    // An unchanged position returns before the snapshot, so undo gets no empty step.
    if (id == 0 || element->GetOlePosition() == rect) {
        return;
    }
    // The snapshot keeps the element's position, so an undo puts it back.
    m_document->SetUndoList();
    // The views are notified before and after the change, so that both the old and the new place
    // of the object are covered.
    m_document->UpdateAllViews(nullptr, 1, &item);
    element->SetOlePosition(rect);
    m_document->ChangeDrawData(id, element);
    m_document->UpdateAllViews(nullptr, 1, &item);
}

void CVrdView::MoveTrackedPicture(UINT id, const CDRect& rect)
{
    const CVrdPicture* stored = m_document->Pictures().Find(id);
    if (stored == nullptr) {
        return;
    }
    const CDRect& natural = stored->GetCircumRect();
    // A picture without width or height cannot be rescaled.
    if (natural.Width() == 0.0 || natural.Height() == 0.0) {
        return;
    }
    // The size is stored as a factor of the natural size: a frame 50 mm wide over a natural 25
    // gives 2.0. The natural extent may be negative, while the dragged rectangle is normalised,
    // hence the absolute value.
    const double ratioX = rect.Width() / std::fabs(natural.Width());
    const double ratioY = rect.Height() / std::fabs(natural.Height());
    // The angle takes part in the comparison because the write below sets it to 0: a rotated
    // picture is rewritten even if position and ratios match.
    if (stored->GetPlotPoint() == rect.TopLeft() && stored->GetRatioX() == ratioX && stored->GetRatioY() == ratioY
        && stored->GetRotateAngle() == 0.0) {
        return;
    }
    // The stored picture is only readable here, so the change is made on a copy and handed back
    // under the same ID.
    CVrdPicture moved(*stored);
    moved.SetImagePos(rect.TopLeft(), ratioX, ratioY, 0.0);
    // The snapshot takes its own copy of the picture; the document's is
    // then replaced through the store.
    m_document->SetUndoList();
    m_document->ChangeDrawData(id, moved);
}
