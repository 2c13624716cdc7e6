#pragma once
// The drawing surface of a dialog's preview: on construction the context
// gets the previews' mapping (254000 logical units to the inch, y up, so
// that drawing millimetres at window scale 100 appear at 1:100) and an
// off-screen buffer over the client rectangle inset by one pixel, or the
// context itself when no buffer can be made. Forward copies the buffer to
// the context; the buffer is let go with the surface.

#include "figures/codes/COffScrBuf.h"
#include "platform/WinTypes.h"

class CDC;

class PreviewSurface {
public:
    PreviewSurface(CDC& dc, const CRect& clientRect);
    ~PreviewSurface();
    PreviewSurface(const PreviewSurface&) = delete;
    PreviewSurface& operator=(const PreviewSurface&) = delete;

    // Where to draw: the buffer, or the context.
    CDC& Target() const { return *m_target; }
    // The inset client rectangle in logical units, normalised.
    const CRect& PreviewRect() const { return m_previewRect; }
    void Forward();

private:
    CDC& m_dc;
    COffScrBuf m_buffer;
    CDC* m_target = nullptr;
    bool m_buffered = false;
    CRect m_previewRect;
};
