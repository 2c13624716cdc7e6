/*
 * Compares and copies drawing states field by field, leaving the clip region aside. The
 * comparisons nest: SameExceptClip adds the text modes to SameExceptClipAndTextModes, which builds
 * on the pen, brush, font and mapping helpers. DeferredBackend finds a kept state with
 * SameExceptClip and copies with AssignExceptClip, so both must cover the same members, or calls
 * would be replayed in a wrong state.
 */
#include "platform/DcState.h"

#include <algorithm>

namespace {

bool SameBrush(const LOGBRUSH& a, const LOGBRUSH& b)
{
    return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
}

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    // The face name is compared over its whole array, including what follows the terminator.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement
           && a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
           && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet
           && a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision
           && a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily
           && std::equal(std::begin(a.lfFaceName), std::end(a.lfFaceName), std::begin(b.lfFaceName));
}

bool SameMapping(const DcMapping& a, const DcMapping& b)
{
    // The mapping's precomputed axes are derived from these five values, so they need no
    // comparison.
    return a.GetMapMode() == b.GetMapMode() && a.GetWindowOrg() == b.GetWindowOrg()
           && a.GetWindowExt() == b.GetWindowExt() && a.GetViewportOrg() == b.GetViewportOrg()
           && a.GetViewportExt() == b.GetViewportExt();
}

}  // namespace

bool SamePenSpec(const CPen::Spec& a, const CPen::Spec& b)
{
    // The colour first: the pens of a drawing differ mostly by colour.
    return a.color == b.color && a.style == b.style && a.width == b.width && a.extended == b.extended
           && SameBrush(a.brush, b.brush) && a.dashes == b.dashes;
}

bool SameExceptClipAndTextModes(const DcState& a, const DcState& b)
{
    return SamePenSpec(a.pen, b.pen) && a.rop2 == b.rop2 && SameBrush(a.brush, b.brush) && a.bkColor == b.bkColor
           && a.textAlign == b.textAlign && a.polyFillMode == b.polyFillMode && a.brushOrg == b.brushOrg
           && SameFont(a.font, b.font) && SameMapping(a.mapping, b.mapping);
}

bool SameExceptClip(const DcState& a, const DcState& b)
{
    // The three plain values come first, so a difference in them spares the longer font and
    // mapping comparisons.
    return a.textColor == b.textColor && a.bkMode == b.bkMode && a.charExtra == b.charExtra
           && SameExceptClipAndTextModes(a, b);
}

void AssignExceptClip(DcState& to, const DcState& from)
{
    // The target keeps its own clip and clipGeneration; Replay relies on this to hold the base
    // clip while states change.
    to.mapping = from.mapping;
    to.pen = from.pen;
    to.brush = from.brush;
    to.font = from.font;
    to.rop2 = from.rop2;
    to.textColor = from.textColor;
    to.bkColor = from.bkColor;
    to.bkMode = from.bkMode;
    to.textAlign = from.textAlign;
    to.charExtra = from.charExtra;
    to.polyFillMode = from.polyFillMode;
    to.brushOrg = from.brushOrg;
}
