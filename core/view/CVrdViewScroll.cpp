#include "core/view/CVrdView.h"

#include "core/document/CVrdDoc.h"
#include "platform/CDC.h"
#include "platform/CRgn.h"

#include <cstdlib>
#include <cstring>

// Panning a view of a large drawing repainted the whole window for every
// arrow key although all but a strip of it was already drawn: the drawing
// moves by whole pixels, so the pixels kept are those a whole repaint would
// give again.

void CVrdView::ScrollView(int dx, int dy)
{
    const bool shown = !m_dirty && m_nViewZoom == m_paintedZoom && m_ptViewOrg == m_paintedOrg;
    m_ptViewOrg.x += dx;
    m_ptViewOrg.y -= dy;
    if (dx == 0 && dy == 0) {
        return;
    }
    if (!shown || !ShiftScreen(dx, dy)) {
        Invalidate();
    }
}

bool CVrdView::ShiftScreen(int dx, int dy)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    if (m_screen.isNull() || m_document == nullptr || std::abs(dx) >= width || std::abs(dy) >= height
        || m_screen.depth() != 32) {
        return false;
    }
    // The rows kept, moved by dy, each moved by dx within itself.
    const int rowBytes = (width - std::abs(dx)) * 4;
    const int fromX = dx >= 0 ? 0 : -dx;
    const int toX = dx >= 0 ? dx : 0;
    auto moveRow = [&](int target) {
        const uchar* from = m_screen.constScanLine(target - dy) + fromX * 4;
        uchar* to = m_screen.scanLine(target) + toX * 4;
        std::memmove(to, from, static_cast<size_t>(rowBytes));
    };
    if (dy >= 0) {
        for (int y = height - 1; y >= dy; --y) {
            moveRow(y);
        }
    } else {
        for (int y = 0; y < height + dy; ++y) {
            moveRow(y);
        }
    }
    // The strips uncovered: whole rows above or below, then the columns
    // beside the rows kept.
    const int keptTop = dy >= 0 ? dy : 0;
    const int keptBottom = dy >= 0 ? height : height + dy;
    bool painted = true;
    if (dy != 0) {
        painted = PaintPart(dy > 0 ? QRect(0, 0, width, dy) : QRect(0, height + dy, width, -dy));
    }
    if (painted && dx != 0) {
        painted = PaintPart(dx > 0 ? QRect(0, keptTop, dx, keptBottom - keptTop)
                                   : QRect(width + dx, keptTop, -dx, keptBottom - keptTop));
    }
    if (!painted) {
        return false;
    }
    SetWholeViewRect();
    m_paintedZoom = m_nViewZoom;
    m_paintedOrg = m_ptViewOrg;
    ++m_repaints;
    RequestRepaint(QRect(0, 0, width, height));
    return true;
}

bool CVrdView::PaintPart(const QRect& part)
{
    if (part.isEmpty()) {
        return true;
    }
    CDC dc;
    dc.AttachImage(&m_screen);
    CRgn region;
    if (!region.CreateRectRgn(part.left(), part.top(), part.right() + 1, part.bottom() + 1)) {
        return false;
    }
    dc.SelectClipRgn(&region);
    OnPrepareDC(&dc);
    // The paint draws the device rectangle that the clip box in logical
    // units maps back to; at a zoom where a logical unit spans pixels that
    // may miss a pixel of the strip, and the view is painted whole instead.
    CRect clip;
    if (dc.GetClipBox(&clip) != SIMPLEREGION) {
        return false;
    }
    CRect device = clip;
    dc.LPtoDP(&device);
    device.NormalizeRect();
    if (device.left > part.left() || device.top > part.top() || device.right < part.right() + 1
        || device.bottom < part.bottom() + 1) {
        return false;
    }
    m_paintPart = &part;
    OnDraw(&dc);
    m_paintPart = nullptr;
    return true;
}

void CVrdView::SetWholeViewRect()
{
    // The selection reads the document's view rectangle as the part shown.
    CDC dc;
    dc.AttachImage(&m_screen);
    OnPrepareDC(&dc);
    CRect clip;
    if (dc.GetClipBox(&clip) != ERROR) {
        m_document->SetViewRect(&clip, m_nWndScale);
    }
}
