#pragma once
// The lattice of one line-hatching family: the parallel lines through the
// anchor and every whole number of spacings beside it, limited to those
// that meet a box. The drawing of line hatchings and the hatching explode
// both take their lines from here, so both show the same lines.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "figures/geometry/CDSize.h"

#include <QtGlobal>

struct HatchLattice {
    // The member through the anchor, clipped to the lines through two
    // opposite sides of the box and running towards +X (+Y when vertical).
    CDPoint start;
    CDPoint end;
    // The shift from one member to the next.
    CDSize step;
    // Indices (in steps from the anchor's member) of the first and last
    // member that meet the box, and of the member taken first.
    qint64 first = 0;
    qint64 last = -1;
    qint64 through = 0;

    qint64 Count() const { return last < first ? 0 : last - first + 1; }
    // Member index in the explode's order: the through member, then the
    // members on the +step side outwards, then those on the -step side.
    qint64 IndexInOrder(qint64 position) const;
    CDPoint MemberStart(qint64 index) const;
    CDPoint MemberEnd(qint64 index) const;
};

// Most members one family may have across its box; a denser family yields
// none rather than flooding the device or the drawing.
inline constexpr qint64 kMaxHatchLatticeLines = 100000;

// The family with anchor, spacing (perpendicular distance between members)
// and angle in degrees, over the box (any orientation). FALSE, with no
// members, for a spacing that is not finite and positive, an angle or box
// that is not finite, a box that no member meets, or more than
// kMaxHatchLatticeLines members. An angle outside [0, 360) is brought into
// that range first, so 360 hatches like 0.
bool ComputeHatchLattice(const CDPoint& anchor, double spacing, double angle, const CDRect& box,
                         HatchLattice& lattice);
