#pragma once
// Small helpers of the hatch-line cutting shared by the cutting operations
// and the hatching explode.

#include "figures/elements/CDSline.h"

#include <memory>
#include <vector>

namespace HatchLineCuts {

using LineList = std::vector<std::unique_ptr<CDSline>>;

// The ends coincide within the tolerance (0.0001 per axis).
bool IsDegenerate(const CDSline& line);
// Orders the points by their position along from -> to and merges
// neighbours equal within the tolerance per axis.
void SortAlong(const CDPoint& from, const CDPoint& to, CDPointArray& points);

}  // namespace HatchLineCuts
