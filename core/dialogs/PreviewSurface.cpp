/*
 * Sets up a context for preview drawing and, where it can, an off-screen buffer that callers draw
 * into and then copy over with Forward.
 */
#include "core/dialogs/PreviewSurface.h"

#include "platform/CDC.h"

namespace {

// Logical units per inch of the previews: 100 units per millimetre.
constexpr int kUnitsPerInch = 254000;

}  // namespace

PreviewSurface::PreviewSurface(CDC& dc, const CRect& clientRect) : m_dc(dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetWindowExt(kUnitsPerInch, -kUnitsPerInch);
    CRect deviceRect = clientRect;
    deviceRect.DeflateRect(1, 1);
    m_previewRect = deviceRect;
    // The conversion needs the mapping set above; with Y up the rectangle comes out inverted, so
    // it is normalised.
    dc.DPtoLP(&m_previewRect);
    m_previewRect.NormalizeRect();
    m_buffered = m_buffer.SetOffScreenBuffer(&dc, deviceRect) != FALSE;
    m_target = m_buffered ? m_buffer.GetMemoryDC() : &dc;
}

PreviewSurface::~PreviewSurface()
{
    m_buffer.DetachBuffer();
}

void PreviewSurface::Forward()
{
    if (m_buffered) {
        m_buffer.ForwardToDC(&m_dc);
    }
}
