#pragma once
// The geometry of a marker of a fixed size on the screen: the device pixel
// of a point given in logical units, and pixel offsets from it turned back
// into logical units through the context's mapping. Holds the context, not
// owned; the mapping must not change while the frame is used.

#include "platform/CDC.h"
#include "platform/Numbers.h"

class MarkerFrame {
public:
    MarkerFrame(CDC* dc, CPoint logical) : m_dc(dc), m_pixel(logical) { m_dc->LPtoDP(&m_pixel); }
    CPoint At(int dx, int dy) const
    {
        CPoint point(Offset(m_pixel.x, dx), Offset(m_pixel.y, dy));
        m_dc->DPtoLP(&point);
        return point;
    }
    // The box of +-half pixels in logical units, as converted (not normalised).
    CRect Box(int half) const { return CRect(At(-half, -half), At(half, half)); }

private:
    // A pixel moved by an offset, kept within LONG for a point at the far
    // edge of the coordinate range.
    static LONG Offset(LONG pixel, int offset) { return Numbers::SaturateToLong(static_cast<double>(pixel) + offset); }

    CDC* m_dc;
    CPoint m_pixel;
};
