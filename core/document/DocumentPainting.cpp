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
