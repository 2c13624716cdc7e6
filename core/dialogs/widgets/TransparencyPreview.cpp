/*
 * Draws a picture into an off-screen image and paints that image inside the widget's frame. Render
 * sets up a Y-up mapping, measures the picture in it, centres and zooms it, then lays down paper
 * colour, grid and picture in that order. It is static and takes all it needs as arguments, so it
 * also works without a widget; paintEvent passes it the stored picture and colours and renders
 * afresh at each repaint.
 */
#include "core/dialogs/widgets/TransparencyPreview.h"

#include "figures/elements/CVrdPicture.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Window and drawing scales of the preview: a picture millimetre is 100 x
// 100 logical units, one hundredth of a paper millimetre at the mapping.
constexpr UINT kPreviewScale = 100;
constexpr int kMaxZoomPercent = 300;
constexpr int kGridColumns = 10;

// Logical units: 254000 a device inch, Y up.
void PreparePictDC(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetWindowExt(254000, -254000);
}

// Centres the picture in the area and zooms it to fit, at most 300 %.
void SetOffsetPictOrg(CDC& dc, const CRect& areaDevice, const CRect& pictureLogical)
{
    CSize pixels(pictureLogical.Width(), pictureLogical.Height());
    // Measured while the mapping is still at 100 %, so this must come before ScaleWindowExt.
    // Example: 1,000,000 units at 96 dots per inch are 378 pixels.
    dc.LPtoDP(&pixels);
    long long width = std::llabs(pixels.cx);
    long long height = std::llabs(pixels.cy);
    // Two pixels come off only when both sides are larger than that, so the subtraction cannot
    // produce a zero divisor.
    if (width > 2 && height > 2) {
        width -= 2;
        height -= 2;
    }
    const double ratioX = width != 0 ? std::fabs(static_cast<double>(areaDevice.Width()) / width) : 0.0;
    const double ratioY = height != 0 ? std::fabs(static_cast<double>(areaDevice.Height()) / height) : 0.0;
    double ratio = std::min(ratioX, ratioY);
    // A picture flat in one direction has a ratio of 0 there and is fitted by its other side
    // alone.
    if (ratio == 0.0) {
        ratio = std::max(ratioX, ratioY);
    }
    // A picture of no pixels keeps the mapping as it is.
    const int zoom = std::clamp(static_cast<int>(std::floor(ratio * 100.0 + 0.5)), 1, kMaxZoomPercent);
    dc.SetViewportOrg(areaDevice.CenterPoint());
    dc.SetWindowOrg(pictureLogical.CenterPoint());
    // The window extent is multiplied by 100 / zoom: zoom 50 doubles it, so the picture comes out
    // at half size.
    dc.ScaleWindowExt(100, zoom, 100, zoom);
}

void DrawGrid(CDC& dc, const CRect& clip, COLORREF color)
{
    // A tenth of the visible width, used for the rows too, so the cells are square in logical
    // units.
    const int spacing = static_cast<int>(std::lround(clip.Width() / static_cast<double>(kGridColumns)));
    if (spacing <= 0) {
        return;
    }
    CPen pen(PS_SOLID, 1, color);
    CPen* oldPen = dc.SelectObject(&pen);
    // Counting in long long keeps the last step past the edge from overflowing when the edge is
    // near the int limit.
    for (long long x = static_cast<long long>(clip.left) + spacing; x <= clip.right; x += spacing) {
        dc.MoveTo(static_cast<int>(x), clip.top);
        dc.LineTo(static_cast<int>(x), clip.bottom);
    }
    for (long long y = static_cast<long long>(clip.top) + spacing; y <= clip.bottom; y += spacing) {
        dc.MoveTo(clip.left, static_cast<int>(y));
        dc.LineTo(clip.right, static_cast<int>(y));
    }
    // The local pen must be out of the context before it is destroyed.
    dc.SelectObject(oldPen);
}

}  // namespace

TransparencyPreview::TransparencyPreview(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // QFrame draws a plain box in the palette's WindowText colour, so that entry decides the
    // colour of the frame.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void TransparencyPreview::SetColors(COLORREF paper, COLORREF grid)
{
    m_paper = paper;
    m_grid = grid;
    update();
}

QImage TransparencyPreview::Render(CVrdPicture* picture, COLORREF paper, COLORREF grid, QSize area, int dpiX,
                                   int dpiY)
{
    // An image without width or height could not be painted on, so the area is at least one pixel
    // each way.
    QImage image(area.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per inch to dots per metre: 96 / 0.0254 gives 3780.
    image.setDotsPerMeterX(qRound(std::max(dpiX, 1) / 0.0254));
    image.setDotsPerMeterY(qRound(std::max(dpiY, 1) / 0.0254));
    if (picture == nullptr) {
        return image;
    }
    CDRect drawRect;
    picture->GetDrawRect(drawRect);
    CRect pictureRect(CFigureData::RealSizeToPaperSize(kPreviewScale, kPreviewScale, drawRect.TopLeft()),
                      CFigureData::RealSizeToPaperSize(kPreviewScale, kPreviewScale, drawRect.BottomRight()));
    if (pictureRect.left == 0 && pictureRect.top == 0 && pictureRect.right == 0 && pictureRect.bottom == 0) {
        return image;
    }
    // Y points up in the drawing, so top and bottom may be swapped; the width, height and centre
    // are taken from the ordered rectangle.
    pictureRect.NormalizeRect();
    {
        CDC dc;
        dc.AttachImage(&image);
        PreparePictDC(dc);
        SetOffsetPictOrg(dc, CRect(0, 0, image.width(), image.height()), pictureRect);
        CRect clip;
        if (dc.GetClipBox(&clip) == ERROR) {
            return image;
        }
        // Ordered first, because IsRectEmpty takes a rectangle with swapped edges for an empty
        // one.
        clip.NormalizeRect();
        if (clip.IsRectEmpty()) {
            return image;
        }
        dc.FillSolidRect(&clip, paper);
        DrawGrid(dc, clip, grid);
        // The preview shows the picture as printed: no selection frame.
        const int selected = picture->IsDataSelect();
        // The early returns all lie before this step, so none of them leaves the picture with its
        // selection cleared. The former state is put back right after drawing.
        if (selected != 0) {
            picture->ChangeSelectState(0);
        }
        UINT wndScale = kPreviewScale;
        UINT drwScale = kPreviewScale;
        picture->DrawShape(&dc, wndScale, drwScale, drwScale, 0, 0, 0, 0);
        if (selected != 0) {
            picture->ChangeSelectState(selected);
        }
        dc.Flush();
    }
    return image;
}

void TransparencyPreview::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The contents rectangle lies inside the frame, so the image does not cover the border just
    // drawn.
    const QRect area = contentsRect();
    const QImage image = Render(m_picture, m_paper, m_grid, area.size(), logicalDpiX(), logicalDpiY());
    QPainter painter(this);
    painter.drawImage(area.topLeft(), image);
}
