#pragma once
// Cutting a straight line at points on it, shared by the tools that cut
// lines along an outline (the cut-out tool and the hatch-line cutting).

#include "figures/elements/CDCline.h"
#include "figures/elements/CFigureData.h"

namespace LineDivision {

// The pieces of the line between its start, the points (ordered from its
// start to its end) and its end, each with the line's layer, colour, pen
// type and pen width and not selected; a piece whose ends coincide (within
// 0.0001 per axis) is left out. The pieces are emptied first; FALSE, with
// no pieces, when there are no points.
BOOL DivideAtPoints(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces);

}  // namespace LineDivision
