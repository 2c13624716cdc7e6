// Drawing of the line hatching: every family member that crosses the clip
// box, clipped by the hatch region to the frame minus the islands.

#include "figures/elements/CHatchValue.h"

#include "figures/elements/HatchLattice.h"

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
    CRect clip;
    if (!HasArea(pDC->GetClipBox(&clip))) {
        return;
    }
    CDRect box = ScaleSizeToRealSize(wndScale, clip);
    box.NormalizeDRect();
    HatchLattice lattice;
    if (!ComputeHatchLattice(baseLine.StartPt(), spacing, angle, box, lattice)) {
        return;
    }
    CDSline direction(baseLine);
    direction.SetDSline(lattice.start, lattice.end);

    CDrawObj drawObj(wndScale, layerScale);
    if (!drawObj.CreateDrawPen(pDC, &direction, 0, penColor)) {
        return;
    }
    // The dashes are cut with the layer scale in place of the drawing scale,
    // so the layer ratio is 1 and the pitches scale by the layer scale.
    const CDrawLayer layer(QStringLiteral("tmp"), TRUE, FALSE, static_cast<double>(layerScale));
    for (qint64 index = lattice.first; index <= lattice.last; ++index) {
        CDSline member(direction);
        member.SetDSline(lattice.MemberStart(index), lattice.MemberEnd(index));
        member.InitializeDrawElements(wndScale, layerScale, layer);
        member.DrawShape(pDC, wndScale, layerScale, layerScale, 0, penColor, 0, 0);
    }
}
