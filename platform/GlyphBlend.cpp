#include "platform/GlyphBlend.h"

namespace {

// x * a / 255 for each byte of x, rounded as Qt rounds it.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

}  // namespace

void GlyphBlend::BlendMask(const GlyphPainter::Surface& surface, const QRect& area, int left, int top,
                           const GlyphMaskCache::MaskView& mask, quint32 color)
{
    const QRect target = QRect(left, top, mask.width, mask.height) & area;
    // Glyphs land anywhere on a large image: their rows are mostly not in
    // the processor's caches. Asking for all of them at once lets the
    // memory fetch them together.
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const uchar* row = surface.bits + y * surface.bytesPerLine;
        __builtin_prefetch(row + target.left() * 4, 1);
        __builtin_prefetch(row + target.right() * 4, 1);
    }
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(surface.bits + y * surface.bytesPerLine);
        const uchar* coverage = mask.coverage + static_cast<qsizetype>(y - top) * mask.width - left;
        for (int x = target.left(); x <= target.right(); ++x) {
            const quint32 alpha = coverage[x];
            if (alpha == 255) {
                row[x] = color;
            } else if (alpha != 0) {
                row[x] = ByteMul(color, alpha) + ByteMul(row[x], 255 - alpha);
            }
        }
    }
}

void GlyphBlend::BlendClipped(const GlyphPainter::Surface& surface, const QRect& area, const QRegion* clip,
                              int left, int top, const GlyphMaskCache::MaskView& mask, quint32 color)
{
    const QRect within = area & QRect(0, 0, surface.width, surface.height);
    if (clip == nullptr) {
        BlendMask(surface, within, left, top, mask, color);
        return;
    }
    const QRect box = QRect(left, top, mask.width, mask.height) & within;
    if (box.isEmpty()) {
        return;
    }
    for (const QRect& part : *clip) {
        if (part.intersects(box)) {
            BlendMask(surface, part & within, left, top, mask, color);
        }
    }
}
