#pragma once
// How the corner tools read their two picks (CJoinEdit): which pairing of
// lines and polylines was picked, the pair handed over in the order the
// geometry takes it, and which ends of the two figures a crossing side
// names. Shared by the edits, the measure of a corner and the previews.

#include "figures/geometry/CGeoLine.h"
#include "platform/WinTypes.h"

namespace joincorner {

// The picked pairings of lines and polylines, in the order they are tested.
enum class Pairing { none, lineLine, linePolyline, polylineLine, polylinePolyline };

inline Pairing PairingOf(BOOL sline1, BOOL sline2, BOOL cline1, BOOL cline2)
{
    if (sline1 && sline2) {
        return Pairing::lineLine;
    }
    if (sline1 && cline2) {
        return Pairing::linePolyline;
    }
    if (cline1 && sline2) {
        return Pairing::polylineLine;
    }
    if (cline1 && cline2) {
        return Pairing::polylinePolyline;
    }
    return Pairing::none;
}

// Calls op with the two picked figures of the pairing (members line1,
// line2, cline1 and cline2 of `corner`) in the order the geometry takes
// them: a polyline before a line. The flag tells that this swapped the
// picks (a line picked before a polyline). FALSE for no pairing.
template <class Corner, class Op>
BOOL WithPair(Pairing pairing, Corner& corner, Op op)
{
    switch (pairing) {
    case Pairing::lineLine: return op(corner.line1, corner.line2, false);
    case Pairing::linePolyline: return op(corner.cline2, corner.line1, true);
    case Pairing::polylineLine: return op(corner.cline1, corner.line2, false);
    case Pairing::polylinePolyline: return op(corner.cline1, corner.cline2, false);
    case Pairing::none: break;
    }
    return FALSE;
}

// The ends of two figures at which their crossing lies, read from a side
// of one of the geometry's groups of four (start-start, start-end,
// end-start, end-end) that begins at `groupStart`; false for a side
// outside the group.
struct Ends {
    bool first;
    bool second;
};
inline bool EndsOf(int side, CROSSSIDE groupStart, Ends& atEnd)
{
    const int offset = side - static_cast<int>(groupStart);
    if (offset < 0 || offset > 3) {
        return false;
    }
    atEnd = Ends{offset >= 2, offset % 2 == 1};
    return true;
}

}  // namespace joincorner
