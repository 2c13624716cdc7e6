// Grid adherence and orthogonal mode of CCadFunc.
#include "core/view/CCadFunc.h"

#include "core/dialogs/GridStyleProfile.h"
#include "figures/codes/CDrawingPaper.h"
#include "figures/geometry/Tolerance.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

// Pitch in logical units: whole millimetres times the window scale,
// saturated so that a huge pitch from the profile cannot overflow.
LONG LogicalPitch(double pitchMm, int windowScale)
{
    return Numbers::SaturateToLong(static_cast<double>(Numbers::RoundHalfUp(pitchMm)) * windowScale);
}

// A grid coordinate rounded to the nearest multiple of the step; exactly
// halfway goes to the lower node, for negative coordinates as well.
double NearestNode(double coordinate, double step)
{
    double index = std::floor(coordinate / step);
    const double remainder = coordinate - index * step;
    if (remainder > step / 2.0) {
        index += 1.0;
    }
    return index * step;
}

// The snap step along one axis, or 0 when there is none: a damaged profile
// can give a pitch or a division count of 0 (or a pitch that is not a
// number), and rounding to such a step would give a NaN point.
double SnapStep(double pitch, UINT divisions)
{
    if (divisions == 0) {
        return 0.0;
    }
    const double step = pitch / divisions;
    return std::isfinite(step) && step > 0.0 ? step : 0.0;
}

}  // namespace

void CCadFunc::CreateDefaultGrid()
{
    // Tool prototypes are built while the library loads, before the
    // application and its profile exist; the view supplies the grid later.
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    const QString section = GridStyleProfile::kSection;
    m_gridPitchX = Profile::GetProfileDouble(section, GridStyleProfile::kPitchX, GridStyleProfile::kPitchDefault);
    m_gridPitchY = Profile::GetProfileDouble(section, GridStyleProfile::kPitchY, GridStyleProfile::kPitchDefault);

    const CDrawingPaper paper(QStringLiteral("INIT"), 3, 1);
    const CSize paperMm = paper.PaperSize();
    const double extentScale = static_cast<double>(c_nDrwScale) * c_nWndScale;
    m_grid->SetWindowScale(c_nWndScale);
    m_grid->SetPitchX(LogicalPitch(m_gridPitchX, c_nWndScale));
    m_grid->SetPitchY(LogicalPitch(m_gridPitchY, c_nWndScale));
    m_grid->SetExtent(CRect(0, 0, Numbers::SaturateToLong(extentScale * paperMm.cx),
                            Numbers::SaturateToLong(extentScale * paperMm.cy)));
    m_grid->SetAngles(0.0, 90.0);
}

void CCadFunc::SetGridState(double pitchX, double pitchY, UINT divisionsX, UINT divisionsY)
{
    m_gridPitchX = pitchX;
    m_gridPitchY = pitchY;
    m_gridDivisionsX = divisionsX;
    m_gridDivisionsY = divisionsY;
    if (c_nWndScale > 0) {
        m_grid->SetWindowScale(c_nWndScale);
    }
    const LONG logicalX = LogicalPitch(pitchX, c_nWndScale);
    if (logicalX > 0) {
        m_grid->SetPitchX(logicalX);
    }
    const LONG logicalY = LogicalPitch(pitchY, c_nWndScale);
    if (logicalY > 0) {
        m_grid->SetPitchY(logicalY);
    }
}

void CCadFunc::SetGridAngle(double angle1, double angle2)
{
    m_grid->SetAngles(angle1, angle2);
}

void CCadFunc::CopyGridState(const CCadFunc& other)
{
    if (&other == this) {
        return;
    }
    m_gridPitchX = other.m_gridPitchX;
    m_gridPitchY = other.m_gridPitchY;
    m_gridDivisionsX = other.m_gridDivisionsX;
    m_gridDivisionsY = other.m_gridDivisionsY;
}

CDPoint CCadFunc::GetGridPoint(ToolView*, const CDPoint& point) const
{
    const double angle1 = m_grid->Angle1() * kPi / 180.0;
    const double angle2 = m_grid->Angle2() * kPi / 180.0;
    const double sine = std::sin(angle1 + angle2);
    // Axes along one line (angles summing to 0 or 180 degrees) span no
    // grid: dividing by their sine would give an infinite or NaN point.
    if (!(std::fabs(sine) >= Geo::kTolerance)) {
        return point;
    }
    // Grid coordinates: steps along (cos A1, -sin A1) and (cos A2, sin A2).
    double u = (point.X() * std::sin(angle2) - point.Y() * std::cos(angle2)) / sine;
    double v = (point.X() * std::sin(angle1) + point.Y() * std::cos(angle1)) / sine;

    // An axis without a usable step keeps its coordinate.
    const double stepX = SnapStep(m_gridPitchX, m_gridDivisionsX);
    const double stepY = SnapStep(m_gridPitchY, m_gridDivisionsY);
    if (stepX > 0.0) {
        u = NearestNode(u, stepX);
    }
    if (stepY > 0.0) {
        v = NearestNode(v, stepY);
    }
    return CDPoint(u * std::cos(angle1) + v * std::cos(angle2), v * std::sin(angle2) - u * std::sin(angle1));
}

CDPoint CCadFunc::GetFixPoint(ToolView*, const CDPoint& point) const
{
    const double dx = c_ptDatum.X() - point.X();
    const double dy = c_ptDatum.Y() - point.Y();
    if (std::fabs(dx) > std::fabs(dy)) {
        return CDPoint(point.X(), c_ptDatum.Y());
    }
    return CDPoint(c_ptDatum.X(), point.Y());
}
