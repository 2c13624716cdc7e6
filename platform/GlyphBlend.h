#pragma once
// Blending of glyph coverage masks onto a 32-bit RGB image, as Qt's raster
// engine blends a glyph in a solid colour: the colour scaled by the
// coverage over the pixel scaled by the rest, each byte rounded as Qt
// rounds it. Used by GlyphPainter at once and by GlyphBatch later.

#include "platform/GlyphMaskCache.h"
#include "platform/GlyphPainter.h"

#include <QRect>
#include <QRegion>

namespace GlyphBlend {

// Blends the mask, its first pixel at (left, top), into the part of the
// surface within `area`, which must lie within the surface.
void BlendMask(const GlyphPainter::Surface& surface, const QRect& area, int left, int top,
               const GlyphMaskCache::MaskView& mask, quint32 color);

// Blends the mask into the part of the surface within `area` and within
// `clip` (null: no clip region).
void BlendClipped(const GlyphPainter::Surface& surface, const QRect& area, const QRegion* clip, int left,
                  int top, const GlyphMaskCache::MaskView& mask, quint32 color);

}  // namespace GlyphBlend
