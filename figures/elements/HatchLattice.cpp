// The members of one hatching family that meet a box, found directly from
// the anchor: the member index is the offset along the family's normal
// divided by the step's offset, so no walk is needed from a far anchor.

#include "figures/elements/HatchLattice.h"

#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

// Member indices beyond this lose whole steps in a double (an anchor
// absurdly far from the box); such a family yields nothing.
constexpr double kMaxIndex = 1.0e15;

bool IsHorizontal(double angle) { return Geo::IsEqual(angle, 0.0) || Geo::IsEqual(angle, 180.0); }

bool IsFinite(const CDRect& r)
{
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Right())
           && std::isfinite(r.Bottom());
}

// Degrees into [0, 360); fmod of a tiny negative angle plus 360 rounds to 360.
double ReduceAngle(double angle)
{
    double reduced = std::fmod(angle, 360.0);
    if (reduced < 0.0) {
        reduced += 360.0;
    }
    return reduced >= 360.0 ? 0.0 : reduced;
}

}  // namespace

qint64 HatchLattice::IndexInOrder(qint64 position) const
{
    const qint64 above = last - through;
    if (position <= above) {
        return through + position;
    }
    return through - (position - above);
}

CDPoint HatchLattice::MemberStart(qint64 index) const
{
    const double k = static_cast<double>(index);
    return CDPoint(start.X() + step.CX() * k, start.Y() + step.CY() * k);
}

CDPoint HatchLattice::MemberEnd(qint64 index) const
{
    const double k = static_cast<double>(index);
    return CDPoint(end.X() + step.CX() * k, end.Y() + step.CY() * k);
}

bool ComputeHatchLattice(const CDPoint& anchor, double spacing, double angle, const CDRect& area,
                         HatchLattice& lattice)
{
    lattice = HatchLattice();
    // A spacing of zero or below, or not finite, would never step across the
    // box (or step without end).
    if (!std::isfinite(spacing) || spacing <= 0.0 || !std::isfinite(angle) || !IsFinite(area)
        || !std::isfinite(anchor.X()) || !std::isfinite(anchor.Y())) {
        return false;
    }
    angle = ReduceAngle(angle);
    CDRect box(area);
    box.NormalizeDRect();

    // The direction segment: 100 units along the family from its anchor.
    CDPoint ahead(anchor.X() + 100.0, anchor.Y());
    CGeometry().RotatePoint(angle, anchor, ahead);
    const CDSline direction(anchor, ahead);

    // Clip it to the lines through two opposite sides of the box, and step
    // the family along the other axis.
    const CGeoLine lines;
    CDPoint first;
    CDPoint second;
    CDSize step;
    if (IsHorizontal(angle)) {
        const CDSline left(box.Left(), box.Top(), box.Left(), box.Bottom());
        const CDSline right(box.Right(), box.Top(), box.Right(), box.Bottom());
        if (!lines.PtIntersection(direction, left, first) || !lines.PtIntersection(direction, right, second)) {
            return false;
        }
        step = CDSize(0.0, spacing);
    } else {
        const CDSline top(box.Left(), box.Top(), box.Right(), box.Top());
        const CDSline bottom(box.Left(), box.Bottom(), box.Right(), box.Bottom());
        if (!lines.PtIntersection(direction, top, first) || !lines.PtIntersection(direction, bottom, second)) {
            return false;
        }
        step = CDSize(spacing / std::sin(Geo::DegToRad(angle)), 0.0);
    }
    CDSline member(first, second);
    member.NormalizeSline();

    // The members that meet the box are those whose offset along the
    // family's normal lies between the box corners' offsets.
    const CDSize along = member.EndPt() - member.StartPt();
    const double length = std::hypot(along.CX(), along.CY());
    if (!(length > 0.0)) {
        return false;
    }
    const double normalX = -along.CY() / length;
    const double normalY = along.CX() / length;
    const auto offset = [&](const CDPoint& p) { return p.X() * normalX + p.Y() * normalY; };
    const double stepOffset = step.CX() * normalX + step.CY() * normalY;
    if (!std::isfinite(stepOffset) || std::fabs(stepOffset) < Geo::kTolerance * Geo::kTolerance) {
        return false;
    }
    const double corners[4] = {offset(box.TopLeft()), offset(box.BottomRight()),
                               offset(CDPoint(box.Left(), box.Bottom())), offset(CDPoint(box.Right(), box.Top()))};
    const double origin = offset(member.StartPt());
    double low = (*std::min_element(corners, corners + 4) - origin) / stepOffset;
    double high = (*std::max_element(corners, corners + 4) - origin) / stepOffset;
    if (low > high) {
        std::swap(low, high);
    }
    const double firstIndex = std::ceil(low);
    const double lastIndex = std::floor(high);
    if (!std::isfinite(firstIndex) || !std::isfinite(lastIndex) || lastIndex < firstIndex
        || lastIndex - firstIndex >= static_cast<double>(kMaxHatchLatticeLines)
        || std::fabs(firstIndex) > kMaxIndex || std::fabs(lastIndex) > kMaxIndex) {
        return false;
    }

    lattice.start = member.StartPt();
    lattice.end = member.EndPt();
    lattice.step = step;
    lattice.first = static_cast<qint64>(firstIndex);
    lattice.last = static_cast<qint64>(lastIndex);
    // The member taken first: the anchor's own when it meets the box, else
    // the member that a whole number of steps from the anchor towards the
    // box's centre reaches, kept within the members that meet the box.
    const double towardsCentre = (offset(box.CenterPoint()) - origin) / stepOffset;
    const double reached = towardsCentre < 0.0 ? -std::ceil(-towardsCentre) : std::ceil(towardsCentre);
    lattice.through = static_cast<qint64>(std::clamp(reached, firstIndex, lastIndex));
    if (lattice.first <= 0 && 0 <= lattice.last) {
        lattice.through = 0;
    }
    return true;
}
