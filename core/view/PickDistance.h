#pragma once
// How far an element lies from a pick point, in the element's own
// millimetres: exact for lines, polylines, circles, arcs and dot markers;
// for every other kind along its line elements (the outline it draws), or
// to its circumscribed rectangle when it has none. A single pick selects
// the nearest of the elements its pick square hits.

#include "figures/geometry/CDPoint.h"

class CDArc;
class CDCircle;
class CDCline;
class CDSline;
class CDotMarker;
class CFigureData;

namespace PickDistance {

double From(const CDPoint& point, const CDSline& line);
double From(const CDPoint& point, const CDCline& polyline);
double From(const CDPoint& point, const CDCircle& circle);
double From(const CDPoint& point, const CDArc& arc);
double From(const CDPoint& point, const CDotMarker& marker);
double From(const CDPoint& point, const CFigureData& element);

}  // namespace PickDistance
