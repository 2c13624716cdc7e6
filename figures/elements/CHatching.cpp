/*
 * Keeps the frame and island IDs of a hatch and turns the outlines behind them into a clip region.
 * CreateHatchingFrame fetches each outline by ID, scales a copy of it and has BuildOutline make
 * its area; the frame goes in first, then the islands are combined with it. The region stays in
 * m_region until EndDrawHatching drops it, so a region has to be built before each drawing.
 * Copying, comparing and archiving work on the IDs and the base attributes alone. The conversions
 * at the end serve both the region building and the drawing.
 */
#include "figures/elements/CHatching.h"

#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <cmath>
#include <utility>

VRD_IMPLEMENT_SERIAL(CHatching, CFigureData, 1)

namespace {

// ScaleSizeToRealSize divides by the scale, so this stand-by for 0 also keeps the divisor from
// being zero: 250 logical units at scale 0 come out as 2.5 drawing units.
constexpr UINT kDefaultWndScale = 100;

UINT EffectiveScale(UINT wndScale) { return wndScale == 0 ? kDefaultWndScale : wndScale; }

}  // namespace

CHatching::CHatching() = default;

CHatching::CHatching(const CHatching& other)
    : CFigureData(other), m_frameId(other.m_frameId), m_islandNumber(other.m_islandNumber)
{
    m_islandIds.Copy(other.m_islandIds);
}

CHatching& CHatching::operator=(const CHatching& other)
{
    // A region already built stays with the target, still showing the frame it was built from.
    Copy(other);
    return *this;
}

CHatching::~CHatching() = default;

// --- Frame and islands ---------------------------------------------------------

void CHatching::SetHatchingFrame(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer,
                                 int select)
{
    SetAllAttribute(layer, 1, 1, 1, 1, select);
    m_frameId = frameId;
    // Stored as given, without a check against the length of the list; the region building walks
    // the list and does not use this number.
    m_islandNumber = islandNumber;
    m_islandIds.Copy(islandIds);
}

void CHatching::SetHatchingFrameEmpty()
{
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    m_frameId = 0;
    m_islandNumber = 0;
    CUIntArray none;
    m_islandIds.Swap(none);
}

BOOL CHatching::GetHollowOutShapeID(CUIntArray& out) const
{
    out.RemoveAll();
    if (m_islandIds.IsEmpty()) {
        return FALSE;
    }
    out.Copy(m_islandIds);
    return TRUE;
}

BOOL CHatching::ChangeFrameShapeID(UINT id)
{
    if (m_frameId == 0 || id == 0) {
        return FALSE;
    }
    m_frameId = id;
    return TRUE;
}

BOOL CHatching::ChangeHollowOutShape(UINT number, const CUIntArray& ids)
{
    // All checks come before the first write, so a refused call leaves both the number and the
    // list as they were.
    if (m_frameId == 0 || number == 0 || ids.IsEmpty()) {
        return FALSE;
    }
    m_islandNumber = number;
    m_islandIds.Copy(ids);
    return TRUE;
}

// --- Clip region -----------------------------------------------------------------

BOOL CHatching::CreateHatchingFrame(CDC* pDC, UINT wndScale, double ratio, const CCompoundCurveMap& curves)
{
    return CreateHatchingFrame(pDC, wndScale, ratio, [&curves](UINT id) { return curves.PLookup(id); });
}

BOOL CHatching::CreateHatchingFrame(CDC* pDC, UINT wndScale, double ratio, const CurveLookup& findCurve)
{
    if (m_frameId == 0 || pDC == nullptr || !findCurve) {
        return FALSE;
    }
    if (!m_region) {
        m_region = std::make_unique<CRgn>();
    }
    const CCompoundCurve* stored = findCurve(m_frameId);
    if (stored == nullptr) {
        return FALSE;
    }
    // ModifySize changes the curve it is called on, and the stored outline belongs to the
    // document, so the scaling is done on a copy.
    CCompoundCurve frame(*stored);
    frame.ModifySize(CDPoint(0.0, 0.0), ratio);

    // A handle left from an earlier call means its region has not been consumed yet. The new area
    // is then built separately, because the builders refuse a region that already has a handle,
    // and united with the old one.
    if (m_region->GetSafeHandle() != nullptr) {
        CRgn added;
        const OutlineArea area = BuildOutline(pDC, wndScale, frame, OutlineRole::frame, added);
        if (area == OutlineArea::failed) {
            return FALSE;
        }
        if (area == OutlineArea::built) {
            m_region->CombineRgn(m_region.get(), &added, RGN_OR);
        }
    } else if (BuildOutline(pDC, wndScale, frame, OutlineRole::frame, *m_region) == OutlineArea::failed) {
        // The arc builder can fail after attaching its full circle.
        m_region->DeleteObject();
        return FALSE;
    }

    // An ID that is not found is skipped, and an island that cannot be built does not make the
    // call fail. Since exclusive-or undoes itself, an ID listed twice restores the area it cut
    // out, and the overlap of two islands inside the frame is filled again.
    for (UINT islandId : m_islandIds) {
        const CCompoundCurve* island = findCurve(islandId);
        if (island == nullptr) {
            continue;
        }
        CCompoundCurve scaled(*island);
        scaled.ModifySize(CDPoint(0.0, 0.0), ratio);
        CreateHollowOutArea(pDC, wndScale, scaled);
    }
    return TRUE;
}

BOOL CHatching::CreateHollowOutArea(CDC* pDC, UINT wndScale, const CCompoundCurve& island)
{
    if (!m_region || m_region->GetSafeHandle() == nullptr) {
        return FALSE;
    }
    CRgn area;
    switch (BuildOutline(pDC, wndScale, island, OutlineRole::island, area)) {
    case OutlineArea::failed:
        return FALSE;
    // An outline without an area, such as an ellipse, counts as done and leaves the region
    // unchanged.
    case OutlineArea::none:
        return TRUE;
    case OutlineArea::built:
        break;
    }
    // Exclusive-or: an island partly outside the frame adds its outside part.
    m_region->CombineRgn(m_region.get(), &area, RGN_XOR);
    return TRUE;
}

BOOL CHatching::StartDrawHatching()
{
    if (m_frameId == 0) {
        return FALSE;
    }
    if (!m_region) {
        m_region = std::make_unique<CRgn>();
    }
    return TRUE;
}

// Without this, the next CreateHatchingFrame would unite its frame with the one already drawn.
void CHatching::EndDrawHatching() { m_region.reset(); }

// --- Copy, comparison and record ---------------------------------------------

void CHatching::Copy(const CHatching& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_frameId = other.m_frameId;
    m_islandNumber = other.m_islandNumber;
    m_islandIds.Copy(other.m_islandIds);
}

BOOL CHatching::Equals(const CHatching& other) const
{
    if (this == &other) {
        return TRUE;
    }
    if (m_frameId != other.m_frameId || m_islandNumber != other.m_islandNumber
        || m_islandIds.GetSize() != other.m_islandIds.GetSize()) {
        return FALSE;
    }
    // Compared position by position, so the same islands in another order count as different: 3, 5
    // does not equal 5, 3.
    for (qsizetype i = 0; i < m_islandIds.GetSize(); ++i) {
        if (m_islandIds[i] != other.m_islandIds[i]) {
            return FALSE;
        }
    }
    return CFigureData::Equals(other);
}

void CHatching::Serialize(CArchive& ar)
{
    // Reading must follow the order of writing: base record, frame ID, island number, then the
    // list, which handles both directions itself.
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_frameId << m_islandNumber;
    } else {
        ar >> m_frameId >> m_islandNumber;
    }
    m_islandIds.Serialize(ar);
}

// --- Conversions -----------------------------------------------------------------

LONG CHatching::RealSizeToScaleSize(UINT wndScale, double value)
{
    return RealSizeToWndSize(EffectiveScale(wndScale), value);
}

CPoint CHatching::RealSizeToScaleSize(UINT wndScale, const CDPoint& point)
{
    return RealSizeToWndSize(EffectiveScale(wndScale), point);
}

CRect CHatching::RealSizeToScaleSize(UINT wndScale, const CDRect& rect)
{
    return CRect(RealSizeToScaleSize(wndScale, rect.Left()), RealSizeToScaleSize(wndScale, rect.Top()),
                 RealSizeToScaleSize(wndScale, rect.Right()), RealSizeToScaleSize(wndScale, rect.Bottom()));
}

double CHatching::ScaleSizeToRealSize(UINT wndScale, LONG value)
{
    // Converted before dividing, so fractions and signs survive: -50 at scale 100 gives -0.5.
    return static_cast<double>(value) / static_cast<double>(EffectiveScale(wndScale));
}

CDRect CHatching::ScaleSizeToRealSize(UINT wndScale, const CRect& rect)
{
    double left = ScaleSizeToRealSize(wndScale, rect.left);
    double top = ScaleSizeToRealSize(wndScale, rect.top);
    double right = ScaleSizeToRealSize(wndScale, rect.right);
    double bottom = ScaleSizeToRealSize(wndScale, rect.bottom);
    // Edges reversed by less than the tolerance count as equal and are not swapped.
    if (left - right >= Geo::kTolerance) {
        std::swap(left, right);
    }
    if (top - bottom >= Geo::kTolerance) {
        std::swap(top, bottom);
    }
    return CDRect(left, top, right, bottom);
}

BOOL CHatching::OffsetLine(double distance, CDSline& line)
{
    if (line.StartPt() == line.EndPt()) {
        return FALSE;
    }
    const double angle = Geo::DegToRad(CGeometry().GetLineAngle(line.StartPt(), line.EndPt()));
    // The direction (cos, sin) turned a quarter to the left is (-sin, cos). For a line from (0, 0)
    // to (10, 0) and distance 2 the shift is (0, 2), giving (0, 2) to (10, 2); a negative distance
    // shifts to the right.
    const CDSize shift(-distance * std::sin(angle), distance * std::cos(angle));
    line.SetDSline(line.StartPt() + shift, line.EndPt() + shift);
    return TRUE;
}

CPoint CHatching::DevicePoint(CDC* pDC, UINT wndScale, const CDPoint& point)
{
    // Clip regions are in device units, so the logical point also goes through the mapping of the
    // context. That mapping must still be in force when the region is used, or the region no
    // longer lies over the drawing.
    CPoint device = RealSizeToScaleSize(wndScale, point);
    pDC->LPtoDP(&device, 1);
    return device;
}
