#pragma once
// The drawing view: shows one document on a window-sized RGB32 screen image
// at a zoom and position, maps between device pixels, logical units (drawing
// millimetres times the window scale, Y up) and millimetres, and hands mouse
// points to the current tool. It runs without a window: the caller sets the
// client size and resolution, and without a repaint request installed an
// invalidation repaints at once. A widget shows the image and installs the
// request. The document and the tools are not owned.

#include "core/document/DocumentListener.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CDPoint.h"
#include "platform/CommandLayer.h"
#include "platform/DcBackend.h"
#include "platform/WinTypes.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CCadFunc;
class COffScrBuf;
class CSelectData;
class CVrdCntrItem;
class CVrdPicture;
class CVrdTabView;
class CVrdTracker;
class QPaintDevice;

class CVrdView : public ToolView, public DocumentListener {
public:
    // Zoom limits in percent.
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 100000;
    // Pixels the sheet's shadow lies right of and below the sheet.
    static constexpr int kShadowOffset = 5;
    // Zoom-window steps and rubber-band modes.
    enum ZoomType { kZoomNone = 0, kZoomWindow = 1, kZoomUp = 2, kZoomBack = 3 };
    enum BandMode { kBandNone = 10, kBandRedraw = 11, kBandErase = 12, kBandDraw = 13 };

    // Looks up the selection prototype of type 1; listens to the document.
    explicit CVrdView(CVrdDoc* document = nullptr);
    ~CVrdView() override;
    CVrdView(const CVrdView&) = delete;
    CVrdView& operator=(const CVrdView&) = delete;

    // --- Document ---
    void SetDocument(CVrdDoc* document);
    CVrdDoc* GetDocument() const override { return m_document; }
    void OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                          CObject* hintObject) override;
    void OnDocumentClosing(COleDocument& document) override;

    // --- Client area (headless: set by the caller; with a widget: by its size) ---
    void SetClientSize(int width, int height);
    void SetResolution(int dpiX, int dpiY);
    int ClientWidth() const { return m_screen.width(); }
    int ClientHeight() const { return m_screen.height(); }
    // What the window shows.
    const QImage& Screen() const { return m_screen; }
    // Installed by a widget: asks it to repaint a device rectangle of the
    // screen image (nothing painted by the call). Empty: repaint at once.
    void SetRepaintRequest(std::function<void(const QRect&)> request) { m_repaintRequest = std::move(request); }
    // Paints the screen image now (the widget's paint event calls it).
    void Paint();
    // Paints only when invalidated since the last paint: what a paint
    // event runs, so that figures drawn outside a paint survive it.
    void PaintIfNeeded();
    int Repaints() const { return m_repaints; }
    // The first update: fits the sheet and returns to point selection.
    void OnInitialUpdate();
    // Figures of the owner (the tab view's cross cursor) drawn in every
    // paint after the tool's; empty for none.
    void SetTemporaryFigures(std::function<void(CDC*)> draw) { m_tmpFigures = std::move(draw); }

    // --- ToolView ---
    void OnPrepareDC(CDC* dc) override;
    // Draws on the screen image outside any paint; closing it asks the
    // window to show the image again.
    std::unique_ptr<CDC> GetClientDC() override;
    void Invalidate() override;
    void SetViewOnGrid(BOOL onGrid) override { m_bViewOnGrid = onGrid; }
    BOOL IsViewOnGrid() const override { return m_bViewOnGrid; }
    void SetTxtStatusBar(const QString& text) override;
    const QString& StatusText() const { return m_strStatusbar; }
    void DefaultCommand() override;
    // Ends the current tool: no tool and no tool type current.
    virtual void InitializeMenuType();

    // --- Painting ---
    // Background, grid, tool figures, zoom band, then the elements; on a
    // printing context only the elements.
    void OnDraw(CDC* dc);
    // An empty hook called after wheel zoom and panning.
    virtual void DrawDocData(CDC* dc) { (void)dc; }
    void DrawGrid(CDC* dc);
    void ZoomRubberBand(CDC* dc);
    // Prints the elements onto a printer's page at the drawing scale.
    BOOL PrintTo(QPaintDevice* printer);

    // --- Sheet, fitting and grid ---
    void SetPaperMagnification(CVrdDoc* document);
    void InitializeViewOrg();
    void SetGridLine(CVrdDoc* document);
    CSize PaperSize() const { return m_sizePaper; }
    const std::vector<CDSline>& GridLines() const { return m_arrGridLine; }

    // --- Zoom and pan (device points, except the second corner of ZoomWindowProc: logical) ---
    void ZoomDefaultProc(short delta, CPoint point);
    void ZoomUpProc(CPoint point);
    void ZoomBackProc(CPoint point);
    void ZoomWindowProc(CPoint secondCorner);
    void HandMoveProc(CPoint point);
    // Moves the drawing by dx pixels to the right and dy down (arrow keys,
    // the hand): when the screen image shows the view as it was, the image
    // is shifted and only the strips it uncovers are painted, with the
    // pixels a whole repaint gives; otherwise the view is invalidated.
    void ScrollView(int dx, int dy);
    void SetHandLast(CPoint point) { m_ptHandLast = point; }
    int Zoom() const { return m_nViewZoom; }
    void SetZoom(int zoom) { m_nViewZoom = zoom; }
    CPoint ViewOrigin() const { return m_ptViewOrg; }
    void SetViewOrigin(CPoint origin) { m_ptViewOrg = origin; }
    // The zoom window and its rubber band, logical units.
    void SetZoomState(BOOL zoomMode, int zoomType) { m_bZoomMode = zoomMode; m_nZoomType = zoomType; }
    BOOL IsZoomMode() const { return m_bZoomMode; }
    int ZoomType() const { return m_nZoomType; }
    void SetZoomStart(CPoint logical) { m_ptZoomStart = logical; m_ptZoomLast = logical; }
    void SetZoomMove(CPoint logical) { m_ptZoomMove = logical; }
    void SetBandMode(int mode) { m_nBandMode = mode; }

    // --- Mapping ---
    CPoint DeviceToLogical(CPoint device);
    CPoint LogicalToDevice(CPoint logical);
    CDPoint DeviceToDrawing(CPoint device);

    // --- Owner ---
    // The tab view that gets every mouse point before the tools; null for none.
    void SetTabView(CVrdTabView* tabView) { m_pTabView = tabView; }
    CVrdTabView* GetTabView() const { return m_pTabView; }

    // --- Tools ---
    CCadFunc* CurrentTool() const { return m_pCadFunc; }
    void SetCurrentTool(CCadFunc* tool) { m_pCadFunc = tool; }
    CSelectData* SelectionTool() const { return m_pSelectData; }
    BOOL IsTipPoint() const { return m_bTipPoint; }
    void SetTipPoint(BOOL on) { m_bTipPoint = on; }
    double GridAngle1() const { return m_dGridAngle[0]; }
    double GridAngle2() const { return m_dGridAngle[1]; }
    // Mouse events in device pixels (CVrdViewInput.cpp): a zoom command
    // takes them, else embedded objects and pictures, else the tab view
    // turns the point into the cursor point for the selection tool (while
    // its mode is not 0) and then the current tool.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);

    // --- Input routing (CVrdViewInput.cpp) ---
    // Virtual keys the view handles itself and the key flag of a repeat.
    static constexpr UINT kKeyLeft = 0x25;
    static constexpr UINT kKeyUp = 0x26;
    static constexpr UINT kKeyRight = 0x27;
    static constexpr UINT kKeyDown = 0x28;
    static constexpr UINT kKeyDelete = 0x2E;
    static constexpr UINT kKeyAutoRepeat = 0x4000;
    // Pixels an arrow key pans.
    static constexpr int kArrowPanPixels = 100;
    // Mouse flags besides CCadFunc's Shift (4) and Ctrl (8).
    static constexpr UINT kLeftButton = 0x0001;
    static constexpr UINT kRightButton = 0x0002;
    static constexpr UINT kMiddleButton = 0x0010;
    // Steps of a zoom command: idle, waiting for the first corner, first
    // corner placed, second corner pressed.
    enum ZoomStep { kZoomIdle = 20, kZoomFirstCorner = 21, kZoomCornerPlaced = 22, kZoomSecondCorner = 23 };
    // The cursor a window shows over the view.
    enum class CursorShape { arrow, blank, sizeAll, sizeNWSE, sizeNESW, sizeVertical, sizeHorizontal };

    // Enters a zoom command (kZoomWindow, kZoomUp or kZoomBack) over the
    // current tool: grid adherence and the cross cursor are saved and
    // switched off until the command ends.
    void StartZoomMode(int zoomType);
    // Ends a zoom command: the saved switches come back.
    void LeaveZoomMode();
    int ZoomStep() const { return m_nZoomStep; }
    int BandMode() const { return m_nBandMode; }

    // The remaining messages, device points of the client area.
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnMButtonDblClk(UINT flags, CPoint point);
    void OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // Runs on every mouse move before it: the current tool's hit test and
    // the tab view's record of the command state.
    void OnNcHitTest(CPoint point);
    // The cursor over the client area (hit code 1) or elsewhere; FALSE
    // when the view leaves the choice to its window (an arrow).
    BOOL OnSetCursor(UINT hitTest, CPoint point, CursorShape& shape);

    // The routing after the device-to-millimetre step: `device` is the
    // client point, `point` the same point in drawing millimetres.
    void RouteLButtonDown(UINT flags, CPoint device, const CDPoint& point);
    void RouteLButtonUp(UINT flags, CPoint device, const CDPoint& point);
    void RouteLButtonDblClk(UINT flags, CPoint device, const CDPoint& point);
    void RouteMouseMove(UINT flags, CPoint device, const CDPoint& point);
    void RouteMouseWheel(UINT flags, short delta, CPoint device, const CDPoint& point);
    void RouteRButtonDown(UINT flags, CPoint device, const CDPoint& point);
    void RouteRButtonUp(UINT flags, CPoint device, const CDPoint& point);

    // --- Prompt ---
    // The text of a string id, plain or with "%1" (and "%2") filled in.
    void SetTxtStatusBar(UINT id);
    void SetTxtStatusBar(UINT id, const QString& first);
    void SetTxtStatusBar(UINT id, const QString& first, const QString& second);
    const QString& GetStatusbarText() const { return m_strStatusbar; }
    // Installed by the frame: shows a prompt as its message text.
    void SetMessageTextSink(std::function<void(const QString&)> sink) { m_messageSink = std::move(sink); }

    // --- Seams to the window and the command layer ---
    // Shows the view's context menu at a screen point (installed by the window).
    void SetContextMenuRequest(std::function<void(CPoint)> request) { m_contextMenuRequest = std::move(request); }
    // Maps a client point to a screen point (installed by the window;
    // without it the two are the same).
    void SetScreenMapping(std::function<CPoint(CPoint)> toScreen) { m_toScreen = std::move(toScreen); }
    // Runs the delete command; without one installed the view deletes the
    // selection itself with one undo step.
    void SetDeleteCommand(std::function<void()> command) { m_deleteCommand = std::move(command); }

    // --- OLE items and pictures (CVrdViewInput.cpp) ---
    // The last item on a shown, unlocked layer whose rectangle holds the
    // device point; null while the selection tool is inactive.
    CVrdCntrItem* HitTestItems(CPoint point);
    void SetSelection(CVrdCntrItem* item);
    // The element's device rectangle, normalised; the tracker (when given)
    // takes it with its ratio and style.
    CRect SetupTracker(CVrdCntrItem* item, CVrdTracker* tracker);
    CRect SetupTracker(CVrdPicture* picture, CVrdTracker* tracker);
    // TRUE while a press on an item or a picture drags its tracker.
    BOOL IsTracking() const { return m_tracking != nullptr; }

    // --- Commands (CVrdViewCommands*.cpp) ---
    // The view's command and update handlers, the first target of the
    // command route while the view is active; mapped on first use.
    CommandTarget& Commands();
    // Make the registered tool of the type current (none when no prototype
    // has the type); the type becomes the family's current type either way.
    void StartDrawCommand(int type);
    void StartEditCommand(int type);
    void StartInsertCommand(int type);
    BOOL SavedOnGrid() const { return m_bSaveOnGrid; }
    BOOL SavedCrossCursor() const { return m_bSaveCrsCursor; }
    void SetZoomStep(int step) { m_nZoomStep = step; }
    void OnEditDrawUndo();
    void OnEditDrawRedo();
    void OnEditDelete();
    void OnEditErase();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectPoint();
    void OnEditSelectRect();
    void OnEditSelectAll();
    void OnViewZoomAll();
    void OnViewGrid();
    void OnViewTippoint();
    void OnDeditCancelgroup();
    void OnDrawHatchBreak();
    void OnInsertTransparency();

    // --- OLE items ---
    CVrdCntrItem* GetSelection() const { return m_pSelection; }
    // Inserts a new embedded object; on this platform creation always
    // fails with its message, and the view stays as it was.
    void OnInsertObject();
    BOOL IsSelected(const CObject* object) const;

private:
    // Every screen context and the window's copy go through here.
    void RequestRepaint(const QRect& rect);
    void UpdateDpi();
    DeviceFacts Facts() const;
    // The viewport origin of the current mapping, device pixels.
    CPoint ViewportOrigin();
    void ZoomStepToCentre(CPoint point, int percent, bool up);
    // The shift of ScrollView (CVrdViewScroll.cpp); false when the image
    // must be painted whole.
    bool ShiftScreen(int dx, int dy);
    // Paints one device rectangle of the screen image as a whole paint
    // would; false (nothing painted) when the mapping cannot give back
    // exactly that rectangle.
    bool PaintPart(const QRect& part);
    // The document's view rectangle as a whole paint sets it.
    void SetWholeViewRect();

    CVrdDoc* m_document = nullptr;
    CVrdTabView* m_pTabView = nullptr;
    QImage m_screen;
    int m_dpiX = 96;
    int m_dpiY = 96;
    std::function<void(const QRect&)> m_repaintRequest;
    int m_repaints = 0;
    bool m_dirty = true;
    // The zoom and origin of the last whole paint, which the screen image
    // shows while nothing invalidated it.
    int m_paintedZoom = 0;
    CPoint m_paintedOrg{0, 0};
    // The strip PaintPart is painting, or null.
    const QRect* m_paintPart = nullptr;
    std::function<void(CDC*)> m_tmpFigures;

    CSize m_sizePaper{0, 0};
    int m_nWndScale = 100;
    BOOL m_bZoomMode = FALSE;
    int m_nZoomType = kZoomNone;
    int m_nViewZoom = 100;
    int m_nBandMode = kBandNone;
    CPoint m_ptZoomStart;
    CPoint m_ptZoomEnd;
    CPoint m_ptZoomMove;
    CPoint m_ptZoomLast;
    CPoint m_ptViewOrg;
    CPoint m_ptHandLast;
    BOOL m_bZoomAll = FALSE;
    // The zoom and origin of the last fit of the sheet to the window: while
    // they stand, a resize fits the sheet again.
    BOOL m_bFitted = FALSE;
    int m_nFittedZoom = 0;
    CPoint m_ptFittedOrg;
    std::unique_ptr<COffScrBuf> m_pOffScrBuf;
    CCadFunc* m_pCadFunc = nullptr;
    CSelectData* m_pSelectData = nullptr;
    BOOL m_bViewOnGrid = TRUE;
    CRect m_rectPaper;
    std::vector<CDSline> m_arrGridLine;
    BOOL m_bTipPoint = FALSE;
    double m_dGridAngle[2] = {0.0, 90.0};
    QString m_strStatusbar;
    CVrdCntrItem* m_pSelection = nullptr;

    // --- Input state (CVrdViewInput.cpp) ---
    struct TrackState;
    void ZoomModeLButtonDown(CPoint device);
    void ZoomModeLButtonUp();
    void ZoomModeMouseMove(CPoint device);
    void ZoomModeRButtonDown();
    void DrawZoomBand();
    BOOL BeginTracking(UINT flags, CPoint device, const CDPoint& point);
    void TrackTo(CPoint device);
    // Inverts the outline of a device rectangle on the screen (twice: gone).
    void InvertTrackingFrame(const CRect& rect);
    void EndTracking(CPoint device);
    // Each takes one undo step when the dragged frame moved the element.
    void MoveTrackedObject(CVrdCntrItem& item, const CDRect& rect);
    void MoveTrackedPicture(UINT id, const CDRect& rect);
    void ToggleViewOnGrid();
    void RunDeleteCommand();
    CDPoint MillimetresOfLogical(CPoint logical) const;
    CRect DeviceRectOf(const CDRect& rect, double layerScale);
    CDRect MillimetresOfDeviceRect(const CRect& device, double layerScale);

    int m_nZoomStep = kZoomIdle;
    BOOL m_bSaveOnGrid = FALSE;
    BOOL m_bSaveCrsCursor = FALSE;
    BOOL m_bMButtonDown = FALSE;
    BOOL m_bHandMove = FALSE;
    std::shared_ptr<TrackState> m_tracking;
    std::function<void(const QString&)> m_messageSink;
    std::function<void(CPoint)> m_contextMenuRequest;
    std::function<CPoint(CPoint)> m_toScreen;
    std::function<void()> m_deleteCommand;

    // --- Command handlers (CVrdViewCommands*.cpp) ---
    CommandTarget m_commands;
    bool m_commandsMapped = false;
};
