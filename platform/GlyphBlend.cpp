#include "platform/GlyphBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The colour blended over one pixel by the coverage `alpha`. At 0 and 255
// the formula gives the pixel and the colour exactly (x * 255 / 255 rounds
// to x), so no coverage needs a case of its own.
inline quint32 BlendPixel(quint32 pixel, quint32 color, quint32 alpha)
{
    return ByteMul(color, alpha) + ByteMul(pixel, 255 - alpha);
}

#if defined(__SSE2__)
// ByteMul of eight 16-bit lanes, each a byte, by the factors in `factors`:
// the products stay below 2^16 (65025 + 254 + 128 at most), so each lane
// rounds as a lane of the scalar form does.
inline __m128i ByteMulLanes(__m128i bytes, __m128i factors)
{
    const __m128i product = _mm_mullo_epi16(bytes, factors);
    const __m128i rounded = _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(rounded, 8);
}

// Blends four pixels by four coverages, as BlendPixel does each: the two
// products are packed back to bytes (each at most 255) and added as 32-bit
// words, carries and all.
inline void BlendFour(quint32* pixels, const uchar* coverage, __m128i colorLanes)
{
    quint32 alphas = 0;
    std::memcpy(&alphas, coverage, 4);
    const __m128i zero = _mm_setzero_si128();
    // Each coverage in the four lanes of its pixel.
    __m128i alpha = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(alphas)), zero);
    alpha = _mm_unpacklo_epi16(alpha, alpha);
    const __m128i alphaLow = _mm_unpacklo_epi32(alpha, alpha);
    const __m128i alphaHigh = _mm_unpackhi_epi32(alpha, alpha);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_unpacklo_epi8(source, zero);
    const __m128i high = _mm_unpackhi_epi8(source, zero);
    const __m128i inkLow = ByteMulLanes(colorLanes, alphaLow);
    const __m128i inkHigh = ByteMulLanes(colorLanes, alphaHigh);
    const __m128i restLow = ByteMulLanes(low, _mm_sub_epi16(full, alphaLow));
    const __m128i restHigh = ByteMulLanes(high, _mm_sub_epi16(full, alphaHigh));
    const __m128i blended = _mm_add_epi32(_mm_packus_epi16(inkLow, inkHigh), _mm_packus_epi16(restLow, restHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), blended);
}
#endif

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
#if defined(__SSE2__)
    const __m128i colorLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
#endif
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(surface.bits + y * surface.bytesPerLine);
        const uchar* coverage = mask.coverage + static_cast<qsizetype>(y - top) * mask.width - left;
        int x = target.left();
#if defined(__SSE2__)
        // Four pixels at a time without a branch on the coverage, which
        // varies from pixel to pixel at a glyph's edges: the branches
        // mispredicted, and the blending was a fifth of a paint of texts.
        for (; x + 3 <= target.right(); x += 4) {
            quint32 four = 0;
            std::memcpy(&four, coverage + x, 4);
            if (four != 0) {
                BlendFour(row + x, coverage + x, colorLanes);
            }
        }
#endif
        for (; x <= target.right(); ++x) {
            const quint32 alpha = coverage[x];
            if (alpha != 0) {
                row[x] = BlendPixel(row[x], color, alpha);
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
