// Drawing of the line hatching: every family member that crosses the clip
// box, clipped by the hatch region to the frame minus the islands.

#include "figures/elements/CHatchValue.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawObj.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasArea(int kind) { return kind == SIMPLEREGION || kind == COMPLEXREGION; }

// Drawing scale over layer scale; a layer scale of 0 counts as equal to the
// drawing scale, as for the draw elements of every element.
double ScaleRatio(UINT drwScale, UINT layerScale)
{
    return layerScale == 0 ? 1.0 : static_cast<double>(drwScale) / static_cast<double>(layerScale);
}

bool IsHorizontal(double angle) { return Geo::IsEqual(angle, 0.0) || Geo::IsEqual(angle, 180.0); }

}  // namespace

BOOL CHatchValue::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int,
                            COLORREF penColor, int fill, COLORREF)
{
    if (pDC == nullptr || GetFrameShapeID() == 0 || m_lineNumber == 0 || m_baseLines.IsEmpty()
        || m_spaces.IsEmpty() || m_angles.IsEmpty()) {
        return FALSE;
    }
    CRgn* region = Region();
    if (region == nullptr || region->GetSafeHandle() == nullptr || !HasArea(pDC->SelectClipRgn(region))) {
        pDC->SelectClipRgn(nullptr);
        return FALSE;
    }
    const double ratio = ScaleRatio(drwScale, layerScale);
    // A record may carry lists of different lengths; only whole families draw.
    for (qsizetype i = 0; i < FamilyCount(); ++i) {
        CDSline baseLine(m_baseLines[i]);
        if (!fill) {
            baseLine.SetDSline(CDPoint(baseLine.StartPtX() * ratio, baseLine.StartPtY() * ratio),
                               CDPoint(baseLine.EndPtX() * ratio, baseLine.EndPtY() * ratio));
        }
        DrawingProcInfiniteLine(pDC, wndScale, drwScale, layerScale, baseLine, ratio * m_spaces[i], m_angles[i],
                                penColor);
    }
    pDC->SelectClipRgn(nullptr);
    EndDrawHatching();
    return TRUE;
}

void CHatchValue::DrawingProcInfiniteLine(CDC* pDC, UINT wndScale, UINT, UINT layerScale, const CDSline& baseLine,
                                          double spacing, double angle, COLORREF penColor) const
{
    // A spacing of zero or below, or not finite, would never step across the
    // area (or step without end): such a family draws nothing.
    if (!std::isfinite(spacing) || spacing <= 0.0 || !std::isfinite(angle)) {
        return;
    }
    CRect clip;
    if (!HasArea(pDC->GetClipBox(&clip))) {
        return;
    }
    CDRect box = ScaleSizeToRealSize(wndScale, clip);
    box.NormalizeDRect();

    // The direction segment: 100 units along the family from its anchor.
    const CDPoint anchor = baseLine.StartPt();
    CDSline direction(baseLine);
    direction.SetDSline(anchor, CDPoint(anchor.X() + 100.0, anchor.Y()));
    direction.RotatePoint(anchor, angle);

    // Clip it to the lines through two opposite edges of the box, and step
    // the family along the other axis.
    const CGeoLine lines;
    CDPoint first;
    CDPoint second;
    CDSize step;
    const bool horizontal = IsHorizontal(angle);
    if (horizontal) {
        const CDSline left(box.Left(), box.Top(), box.Left(), box.Bottom());
        const CDSline right(box.Right(), box.Top(), box.Right(), box.Bottom());
        if (!lines.PtIntersection(direction, left, first) || !lines.PtIntersection(direction, right, second)) {
            return;
        }
        step = CDSize(0.0, spacing);
    } else {
        const CDSline top(box.Left(), box.Top(), box.Right(), box.Top());
        const CDSline bottom(box.Left(), box.Bottom(), box.Right(), box.Bottom());
        if (!lines.PtIntersection(direction, top, first) || !lines.PtIntersection(direction, bottom, second)) {
            return;
        }
        step = CDSize(spacing / std::sin(Geo::DegToRad(angle)), 0.0);
    }
    direction.SetDSline(first, second);
    direction.NormalizeSline();

    // The members that meet the box are those whose offset along the
    // family's normal lies between the box corners' offsets. Counting them
    // directly reaches the box from an anchor anywhere, at every angle.
    const CDSize along = direction.EndPt() - direction.StartPt();
    const double length = std::hypot(along.CX(), along.CY());
    if (!(length > 0.0)) {
        return;
    }
    const double normalX = -along.CY() / length;
    const double normalY = along.CX() / length;
    const auto offset = [&](const CDPoint& p) { return p.X() * normalX + p.Y() * normalY; };
    const double stepOffset = step.CX() * normalX + step.CY() * normalY;
    if (!std::isfinite(stepOffset) || std::fabs(stepOffset) < Geo::kTolerance * Geo::kTolerance) {
        return;
    }
    const double corners[4] = {offset(box.TopLeft()), offset(box.BottomRight()),
                               offset(CDPoint(box.Left(), box.Bottom())), offset(CDPoint(box.Right(), box.Top()))};
    const double origin = offset(direction.StartPt());
    double low = (*std::min_element(corners, corners + 4) - origin) / stepOffset;
    double high = (*std::max_element(corners, corners + 4) - origin) / stepOffset;
    if (low > high) {
        std::swap(low, high);
    }
    const double firstIndex = std::ceil(low);
    const double lastIndex = std::floor(high);
    if (!std::isfinite(firstIndex) || !std::isfinite(lastIndex) || lastIndex < firstIndex
        || lastIndex - firstIndex >= kMaxLinesPerFamily) {
        return;
    }

    CDrawObj drawObj(wndScale, layerScale);
    if (!drawObj.CreateDrawPen(pDC, &direction, 0, penColor)) {
        return;
    }
    // The dashes are cut with the layer scale in place of the drawing scale,
    // so the layer ratio is 1 and the pitches scale by the layer scale.
    const CDrawLayer layer(QStringLiteral("tmp"), TRUE, FALSE, static_cast<double>(layerScale));
    for (double index = firstIndex; index <= lastIndex; index += 1.0) {
        const CDSize shift(step.CX() * index, step.CY() * index);
        CDSline member(direction);
        member.SetDSline(direction.StartPt() + shift, direction.EndPt() + shift);
        member.InitializeDrawElements(wndScale, layerScale, layer);
        member.DrawShape(pDC, wndScale, layerScale, layerScale, 0, penColor, 0, 0);
    }
}
