#pragma once
// What the document's painting passes share: which pass draws each element
// kind, the colour rule of black paper and the scale arguments the
// elements' drawing takes. Stateless; used by CVrdDoc's drawing sources.

#include "core/document/ElementKindTraits.h"
#include "platform/WinTypes.h"

#include <type_traits>

class DocumentPainting {
public:
    // The colour codes that the paper shows differently: black (1) on black
    // paper on screen, white (8) on white paper on screen and in print.
    static constexpr UINT kBlackColorCode = 1;
    static constexpr UINT kWhiteColorCode = 8;
    static constexpr COLORREF kWhitePaper = 0xFFFFFF;

    // The colour code an unselected element of colour code `code` is drawn
    // with, so that black and white stay visible on the paper: on screen,
    // black on black paper (colour 0) as white and white on white paper as
    // black; in print, where the paper is white whatever the screen's
    // colour, white as black. Any other code is its own.
    static UINT ShownColorCode(UINT code, COLORREF paper, bool printing);

    // How RedrawDocData draws an element of a kind: dot markers scaled to
    // the drawing, curves and texts with their arrows, dimensions and
    // leaders in measure mode; the other kinds have passes of their own or
    // are not drawn.
    enum class PaintPass { none, marker, curve, measure };
    template <class T>
    static constexpr PaintPass PassOf()
    {
        if constexpr (std::is_same_v<T, CDotMarker>) {
            return PaintPass::marker;
        } else if constexpr (IsAnyOf<T, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline,
                                     CJChar>) {
            return PaintPass::curve;
        } else if constexpr (IsAnyOf<T, CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine>) {
            return PaintPass::measure;
        } else {
            return PaintPass::none;
        }
    }

    // Kinds whose draw elements the painting builds when it first needs
    // them: their layout changes nothing but the draw elements. A text lays
    // out its outline and rectangle too, which picking reads, and a dot
    // marker is painted through a scaled copy, so both are built at once.
    template <class T>
    static constexpr bool DrawElementsOnDemand()
    {
        return PassOf<T>() == PaintPass::curve && !std::is_same_v<T, CJChar>;
    }

    // A layer scale as the elements' drawing takes it: truncated, kept within
    // UINT (a scale read from a file may be huge or not a number).
    static UINT TruncatedLayerScale(double scale);
    // The drawing scale denominator as the elements' drawing takes it; a
    // negative one counts as 0.
    static UINT DeviceDrawScale(int drawScale) { return drawScale > 0 ? static_cast<UINT>(drawScale) : 0; }

private:
    template <class T, class... Kinds>
    static constexpr bool IsAnyOf = (std::is_same_v<T, Kinds> || ...);
};
