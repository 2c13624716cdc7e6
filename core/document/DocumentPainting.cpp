#include "core/document/DocumentPainting.h"

#include <limits>

UINT DocumentPainting::TruncatedLayerScale(double scale)
{
    if (!(scale > 0.0)) {
        return 0;
    }
    if (scale >= static_cast<double>(std::numeric_limits<UINT>::max())) {
        return std::numeric_limits<UINT>::max();
    }
    return static_cast<UINT>(scale);
}

UINT DocumentPainting::ShownColorCode(UINT code, COLORREF paper, bool printing)
{
    // SXF drawings keep their texts, dimensions and title blocks in "white":
    // drawn as stored they vanish on white paper.
    if (code == kWhiteColorCode && (printing || paper == kWhitePaper)) {
        return kBlackColorCode;
    }
    if (code == kBlackColorCode && !printing && paper == 0) {
        return kWhiteColorCode;
    }
    return code;
}
