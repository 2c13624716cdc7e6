#include "core/view/CVrdView.h"

#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdGrid.h"
#include "core/view/CVrdTabView.h"
#include "figures/codes/COffScrBuf.h"
#include "figures/elements/CFigureData.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/CRgn.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {

// A context on the view's screen image that asks the window to show the
// image again when it closes, so that figures drawn outside a paint appear.
class ScreenDC : public CDC {
public:
    explicit ScreenDC(std::function<void()> closed) : m_closed(std::move(closed)) {}
    ~ScreenDC() override { m_closed(); }

private:
    std::function<void()> m_closed;
};

int DotsPerMeter(int dpi)
{
    return qRound(dpi / 0.0254);
}

}  // namespace

CVrdView::CVrdView(CVrdDoc* document) : m_pOffScrBuf(std::make_unique<COffScrBuf>())
{
    CSelectData::c_selType = 1;
    m_pSelectData = CSelectData::SelectClassType(1);
    SetDocument(document);
}

CVrdView::~CVrdView()
{
    if (m_document) {
        m_document->RemoveListener(this);
    }
}

void CVrdView::SetDocument(CVrdDoc* document)
{
    if (m_document == document) {
        return;
    }
    if (m_document) {
        m_document->RemoveListener(this);
    }
    m_document = document;
    if (m_document) {
        m_document->AddListener(this);
    }
}

void CVrdView::OnDocumentClosing(COleDocument& document)
{
    if (&document == m_document) {
        m_document->RemoveListener(this);
        m_document = nullptr;
        m_pSelection = nullptr;
    }
}

// ----- Client area -------------------------------------------------------

void CVrdView::SetClientSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (m_screen.width() == width && m_screen.height() == height) {
        return;
    }
    m_screen = QImage(width, height, QImage::Format_RGB32);
    UpdateDpi();
    // A sheet still shown as it was fitted (neither zoomed nor panned since)
    // is fitted to the new size: a drawing window opens at one size and is
    // maximised right after, and the sheet should fill the window it ends
    // up in.
    if (m_bFitted && m_nViewZoom == m_nFittedZoom && m_ptViewOrg == m_ptFittedOrg && width > 0 && height > 0) {
        InitializeViewOrg();
    }
    Invalidate();
}

void CVrdView::SetResolution(int dpiX, int dpiY)
{
    m_dpiX = std::max(dpiX, 1);
    m_dpiY = std::max(dpiY, 1);
    UpdateDpi();
}

void CVrdView::UpdateDpi()
{
    if (!m_screen.isNull()) {
        m_screen.setDotsPerMeterX(DotsPerMeter(m_dpiX));
        m_screen.setDotsPerMeterY(DotsPerMeter(m_dpiY));
    }
}

void CVrdView::Paint()
{
    m_dirty = false;
    if (m_screen.isNull()) {
        return;
    }
    CDC dc;
    dc.AttachImage(&m_screen);
    OnPrepareDC(&dc);
    OnDraw(&dc);
    m_paintedZoom = m_nViewZoom;
    m_paintedOrg = m_ptViewOrg;
    ++m_repaints;
}

void CVrdView::PaintIfNeeded()
{
    if (m_dirty) {
        Paint();
    }
}

void CVrdView::Invalidate()
{
    m_dirty = true;
    if (m_repaintRequest) {
        m_repaintRequest(QRect(0, 0, ClientWidth(), ClientHeight()));
    } else {
        Paint();
    }
}

void CVrdView::RequestRepaint(const QRect& rect)
{
    if (m_repaintRequest) {
        m_repaintRequest(rect);
    }
}

std::unique_ptr<CDC> CVrdView::GetClientDC()
{
    auto dc = std::make_unique<ScreenDC>([this] { RequestRepaint(QRect(0, 0, ClientWidth(), ClientHeight())); });
    if (!m_screen.isNull()) {
        dc->AttachImage(&m_screen);
    }
    return dc;
}

void CVrdView::SetTxtStatusBar(const QString& text)
{
    m_strStatusbar = text;
    if (m_messageSink) {
        m_messageSink(m_strStatusbar);
    }
}

// ----- Mapping -----------------------------------------------------------

void CVrdView::OnPrepareDC(CDC* dc)
{
    if (dc == nullptr) {
        return;
    }
    CCadFunc::c_nWndScale = m_nWndScale;
    const double scale = m_document ? m_document->DrawScale() : 1;
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(static_cast<int>(m_nWndScale * 25.4 * scale), static_cast<int>(m_nWndScale * -25.4 * scale));
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    if (dc->IsPrinting()) {
        // The sheet's centre on the page's centre, at the drawing scale.
        const CPoint pageCentre(dc->GetDeviceCaps(HORZRES) / 2, dc->GetDeviceCaps(VERTRES) / 2);
        dc->SetViewportOrg(pageCentre);
        dc->SetWindowOrg(m_sizePaper.cx / 2, m_sizePaper.cy / 2);
        return;
    }
    dc->OffsetViewportOrg(m_ptViewOrg.x, ClientHeight() - m_ptViewOrg.y);
    if (m_nViewZoom != 0) {
        dc->ScaleWindowExt(100, m_nViewZoom, 100, m_nViewZoom);
    }
}

CPoint CVrdView::DeviceToLogical(CPoint device)
{
    CDC dc;
    dc.AttachRecorder(Facts());
    OnPrepareDC(&dc);
    dc.DPtoLP(&device);
    return device;
}

CPoint CVrdView::LogicalToDevice(CPoint logical)
{
    CDC dc;
    dc.AttachRecorder(Facts());
    OnPrepareDC(&dc);
    dc.LPtoDP(&logical);
    return logical;
}

CDPoint CVrdView::DeviceToDrawing(CPoint device)
{
    const CPoint logical = DeviceToLogical(device);
    return CDPoint(static_cast<double>(logical.x) / m_nWndScale, static_cast<double>(logical.y) / m_nWndScale);
}

DeviceFacts CVrdView::Facts() const
{
    DeviceFacts facts;
    facts.pixels = QSize(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
    facts.dpiX = m_dpiX;
    facts.dpiY = m_dpiY;
    return facts;
}

// ----- Document updates, sheet and fitting -------------------------------

void CVrdView::OnInitialUpdate()
{
    CCadFunc::c_nWndScale = m_nWndScale;
    if (m_document) {
        OnDocumentUpdate(*m_document, nullptr, 0, nullptr);
    }
    // A tab's view is first laid out when its window first gets a size,
    // which can happen in the middle of a command started on the active
    // tab's view. The selection tool is shared by every view, so the default
    // command here would put it back on point selection and the next right
    // press would end that command. A view that is not the active one takes
    // the command state when its tab is activated.
    if (m_pTabView && m_pTabView->GetActiveView() != nullptr && m_pTabView->GetActiveView() != this) {
        return;
    }
    DefaultCommand();
}

void CVrdView::OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint, CObject* hintObject)
{
    (void)sender;
    if (&document != m_document) {
        return;
    }
    m_bZoomAll = TRUE;
    SetPaperMagnification(m_document);
    // Hints 1 (an OLE item) and 2 (an element) repaint their rectangle;
    // the whole screen is repainted, which covers it.
    if (hint == 0 || hint == CVrdDoc::kHintLayerTables || hint == CVrdDoc::kHintCurrentLayer ||
        (hint == 1 && hintObject) || (hint == 2 && hintObject)) {
        Invalidate();
    }
}

void CVrdView::SetPaperMagnification(CVrdDoc* document)
{
    if (document == nullptr) {
        return;
    }
    const long long unitsPerMm = static_cast<long long>(document->DrawScale()) * m_nWndScale;
    if (unitsPerMm == 0) {
        return;
    }
    const CSize paper = document->DrawingPaperSize();
    if (m_sizePaper.cx / unitsPerMm != paper.cx || m_sizePaper.cy / unitsPerMm != paper.cy) {
        m_sizePaper = CSize(Numbers::SaturateToLong(static_cast<double>(paper.cx) * unitsPerMm),
                            Numbers::SaturateToLong(static_cast<double>(paper.cy) * unitsPerMm));
        InitializeViewOrg();
    }
    if (m_sizePaper.cx != 0 || m_sizePaper.cy != 0) {
        SetGridLine(document);
    }
}

void CVrdView::InitializeViewOrg()
{
    if (m_document == nullptr) {
        return;
    }
    const long long unitsPerMm = static_cast<long long>(m_document->DrawScale()) * m_nWndScale;
    if (unitsPerMm == 0) {
        return;
    }
    const LONG widthMm = static_cast<LONG>(m_sizePaper.cx / unitsPerMm);
    const LONG heightMm = static_cast<LONG>(m_sizePaper.cy / unitsPerMm);
    const LONG pw = MulDiv(m_dpiX * 10, widthMm, 254);
    const LONG ph = MulDiv(m_dpiY * 10, heightMm, 254);
    m_nViewZoom = std::min(MulDiv(ClientWidth(), 100, pw + 30), MulDiv(ClientHeight(), 100, ph + 30));
    m_ptViewOrg.x = (ClientWidth() - MulDiv(pw, m_nViewZoom, 100)) / 2;
    m_ptViewOrg.y = (ClientHeight() - MulDiv(ph, m_nViewZoom, 100)) / 2;
    m_bFitted = TRUE;
    m_nFittedZoom = m_nViewZoom;
    m_ptFittedOrg = m_ptViewOrg;
}

void CVrdView::SetGridLine(CVrdDoc* document)
{
    m_rectPaper = CRect(0, 0, m_sizePaper.cx, m_sizePaper.cy);
    m_arrGridLine.clear();
    if (document == nullptr) {
        return;
    }
    CVrdGrid grid;
    grid.SetWindowScale(m_nWndScale);
    grid.SetPitchX(Numbers::SaturateToLong(document->GridPitchX() * 100.0));
    grid.SetPitchY(Numbers::SaturateToLong(document->GridPitchY() * 100.0));
    grid.SetExtent(m_rectPaper);
    grid.SetAngles(m_dGridAngle[0], m_dGridAngle[1]);
    grid.CreateGridLines(m_arrGridLine);
}

// ----- Painting ----------------------------------------------------------

void CVrdView::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_document == nullptr) {
        return;
    }
    CRect clip;
    const int clipKind = dc->GetClipBox(&clip);
    if (clipKind == ERROR || clipKind == NULLREGION) {
        return;
    }
    m_document->SetViewRect(&clip, m_nWndScale);
    CRect device = clip;
    dc->LPtoDP(&device);
    clip.NormalizeRect();
    device.NormalizeRect();

    CDC* drawing = dc;
    if (!dc->IsPrinting()) {
        // A strip of a pan is drawn in a buffer of the whole window clipped
        // to the strip: a line cut short at the edge of a smaller buffer
        // may step through other pixels than the same line drawn whole.
        const CRect bufferRect = m_paintPart ? CRect(0, 0, ClientWidth(), ClientHeight()) : device;
        if (m_pOffScrBuf->SetOffScreenBuffer(dc, bufferRect)) {
            drawing = m_pOffScrBuf->GetMemoryDC();
            CRgn part;
            if (m_paintPart && part.CreateRectRgn(m_paintPart->left(), m_paintPart->top(), m_paintPart->right() + 1,
                                                  m_paintPart->bottom() + 1)) {
                drawing->SelectClipRgn(&part);
            }
        }
        CBrush background;
        if (!background.CreateSolidBrush(m_document->BkGndColor())) {
            m_pOffScrBuf->DetachBuffer();
            return;
        }
        drawing->FillRect(&clip, &background);
        DrawGrid(drawing);
    }
    // The document's lines are drawn in bands on several threads: one
    // thread spent two thirds of a whole-sheet frame drawing them.
    drawing->SetLineBatching(LineBatching::threaded);
    m_document->RedrawDocData(drawing, m_bTipPoint);
    drawing->SetLineBatching(LineBatching::off);
    // The tools' rubber bands and markers go over the elements: they are
    // erased later by drawing them again with not-XOR over the same pixels,
    // which gives back the image only when they were drawn last.
    if (!dc->IsPrinting()) {
        if (m_pCadFunc) {
            m_pCadFunc->RedrawTmpData(this, drawing);
        }
        // The selection tool takes the mouse before the current tool while
        // it is active; its open rectangle is erased later like the tools'.
        if (m_pSelectData && m_pSelectData != m_pCadFunc && m_pSelectData->GetSelectDataType() != SELECT_NONE) {
            m_pSelectData->RedrawTmpData(this, drawing);
        }
        if (m_tmpFigures) {
            m_tmpFigures(drawing);
        }
        if (m_bZoomMode && m_nZoomType == kZoomWindow) {
            const int band = m_nBandMode;
            m_nBandMode = kBandDraw;
            ZoomRubberBand(drawing);
            m_nBandMode = band;
        }
    }
    if (drawing != dc) {
        m_pOffScrBuf->ForwardToDC(dc);
    }
    m_pOffScrBuf->DetachBuffer();
}

void CVrdView::DrawGrid(CDC* dc)
{
    if (dc == nullptr || m_document == nullptr) {
        return;
    }
    CRect shadow = m_rectPaper;
    dc->LPtoDP(&shadow);
    shadow.OffsetRect(kShadowOffset, kShadowOffset);
    dc->DPtoLP(&shadow);

    CPen paperPen(PS_SOLID, 1, m_document->PaperColor());
    CPen shadowPen(PS_SOLID, 1, m_document->ShdowColor());
    CPen gridPen(PS_SOLID, 1, m_document->GridsColor());
    CPen framePen(PS_SOLID, 1, m_document->FrameColor());
    CBrush paperBrush(m_document->PaperColor());
    CBrush shadowBrush(m_document->ShdowColor());

    CPen* oldPen = dc->SelectObject(&shadowPen);
    CBrush* oldBrush = dc->SelectObject(&shadowBrush);
    dc->Rectangle(&shadow);
    dc->SelectObject(&paperPen);
    dc->SelectObject(&paperBrush);
    dc->Rectangle(&m_rectPaper);
    dc->SelectObject(&gridPen);
    if (m_document->IsGridShow()) {
        for (const CDSline& line : m_arrGridLine) {
            dc->MoveTo(Numbers::RoundHalfUp(line.StartPtX() * m_nWndScale),
                       Numbers::RoundHalfUp(line.StartPtY() * m_nWndScale));
            dc->LineTo(Numbers::RoundHalfUp(line.EndPtX() * m_nWndScale),
                       Numbers::RoundHalfUp(line.EndPtY() * m_nWndScale));
        }
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(&framePen);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&m_rectPaper);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CVrdView::ZoomRubberBand(CDC* dc)
{
    if (dc == nullptr || m_nBandMode == kBandNone || m_document == nullptr) {
        return;
    }
    CPen pen(PS_SOLID, 1, m_document->RubberBandColor());
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    auto band = [&](CPoint corner) { dc->Rectangle(m_ptZoomStart.x, m_ptZoomStart.y, corner.x, corner.y); };
    switch (m_nBandMode) {
    case kBandRedraw:
        band(m_ptZoomLast);
        band(m_ptZoomMove);
        m_ptZoomLast = m_ptZoomMove;
        break;
    case kBandErase: band(m_ptZoomLast); break;
    case kBandDraw: band(m_ptZoomMove); break;
    default: break;
    }
    dc->SetROP2(oldRop);
    if (auto* brush = dynamic_cast<CBrush*>(oldBrush)) {
        dc->SelectObject(brush);
    }
    dc->SelectObject(oldPen);
}

BOOL CVrdView::PrintTo(QPaintDevice* printer)
{
    if (printer == nullptr || m_document == nullptr) {
        return FALSE;
    }
    CDC dc;
    if (!dc.AttachPaintDevice(printer, TRUE)) {
        return FALSE;
    }
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.Flush();
    return TRUE;
}

// ----- Zoom and pan ------------------------------------------------------

namespace {

// Keeps the device point under the mouse while the zoom goes from z0 to z1.
void KeepPoint(CPoint& origin, CPoint point, CPoint viewport, int z0, int z1)
{
    const LONG dx = point.x - viewport.x;
    const LONG dy = point.y - viewport.y;
    origin.x += dx - MulDiv(dx, z1, z0);
    origin.y += MulDiv(dy, z1, z0) - dy;
}

}  // namespace

CPoint CVrdView::ViewportOrigin()
{
    CDC dc;
    dc.AttachRecorder(Facts());
    OnPrepareDC(&dc);
    return dc.GetViewportOrg();
}

void CVrdView::ZoomDefaultProc(short delta, CPoint point)
{
    const CPoint viewport = ViewportOrigin();
    const int z0 = m_nViewZoom;
    const int z1 = delta < 0 ? std::max<LONG>(MulDiv(z0, 50, 100), kMinZoom)
                             : std::min<LONG>(MulDiv(z0, 150, 100), kMaxZoom);
    m_nViewZoom = z1;
    if (z0 != 0) {
        KeepPoint(m_ptViewOrg, point, viewport, z0, z1);
    }
    m_bZoomAll = FALSE;
    Invalidate();
}

void CVrdView::ZoomStepToCentre(CPoint point, int percent, bool up)
{
    const CPoint viewport = ViewportOrigin();
    const int z0 = m_nViewZoom;
    const LONG stepped = MulDiv(z0, percent, 100);
    const int z1 = up ? std::min<LONG>(stepped, kMaxZoom) : std::max<LONG>(stepped, kMinZoom);
    m_nViewZoom = z1;
    if (z0 != 0) {
        KeepPoint(m_ptViewOrg, point, viewport, z0, z1);
    }
    const CPoint centre = CRect(0, 0, ClientWidth(), ClientHeight()).CenterPoint();
    m_ptViewOrg.x += centre.x - point.x;
    m_ptViewOrg.y += point.y - centre.y;
    Invalidate();
}

void CVrdView::ZoomUpProc(CPoint point)
{
    ZoomStepToCentre(point, 125, true);
}

void CVrdView::ZoomBackProc(CPoint point)
{
    ZoomStepToCentre(point, 75, false);
}

void CVrdView::ZoomWindowProc(CPoint secondCorner)
{
    CRect window(LogicalToDevice(m_ptZoomStart), LogicalToDevice(secondCorner));
    window.NormalizeRect();
    // A window without width or height would give MulDiv's -1 and fall to
    // the smallest zoom: the zoom stays as it is.
    if (window.Width() == 0 || window.Height() == 0 || m_nViewZoom == 0) {
        return;
    }
    const CPoint viewport = ViewportOrigin();
    const int z0 = m_nViewZoom;
    const LONG rx = MulDiv(ClientWidth(), 100, window.Width());
    const LONG ry = MulDiv(ClientHeight(), 100, window.Height());
    const int z1 = std::clamp<LONG>(MulDiv(z0, std::min(rx, ry), 100), kMinZoom, kMaxZoom);
    const CPoint centre = window.CenterPoint();
    const CPoint clientCentre = CRect(0, 0, ClientWidth(), ClientHeight()).CenterPoint();
    const LONG cx = centre.x - viewport.x;
    const LONG cy = centre.y - viewport.y;
    m_nViewZoom = z1;
    m_ptViewOrg.x += cx + clientCentre.x - MulDiv(cx, z1, z0) - centre.x;
    m_ptViewOrg.y += MulDiv(cy, z1, z0) + centre.y - cy - clientCentre.y;
    Invalidate();
}

void CVrdView::HandMoveProc(CPoint point)
{
    m_bZoomAll = FALSE;
    ScrollView(point.x - m_ptHandLast.x, point.y - m_ptHandLast.y);
    m_ptHandLast = point;
}

// ----- OLE items ---------------------------------------------------------

BOOL CVrdView::IsSelected(const CObject* object) const
{
    return object != nullptr && object == static_cast<const CObject*>(m_pSelection) ? TRUE : FALSE;
}

void CVrdView::OnInsertObject()
{
    if (m_document == nullptr) {
        return;
    }
    if (CVrdCntrItem* item = CVrdCntrItem::InsertNewObject(*m_document)) {
        m_pSelection = item;
        m_document->UpdateAllViews(nullptr, 1, item);
    }
}
