#pragma once
// Renumbers the outlines a hatch names when the hatch moves between a
// drawing and a part: the frame and every island through a mapping that
// gives 0 for an outline that did not come along. Stateless.

#include "platform/WinTypes.h"

#include <functional>

class CHatching;

class HatchOutlineLinks {
public:
    // The frame and islands of the hatch through `mapOutline`; islands that
    // map to 0 are dropped (the hatch then fills their area too). FALSE,
    // with the hatch unchanged, when the frame maps to 0: such a hatch has
    // nothing to fill and must be left out.
    static bool Renumber(CHatching& hatch, const std::function<UINT(UINT)>& mapOutline);
};
