/*
 * Turns the drawing's elements, held in one map per kind, into records in m_records and block
 * definitions in m_blockLists. ConvertVrdToJww drives the work: the layer states go into the
 * header, compound figures come next and take members out of the maps, then the remaining elements
 * are written kind by kind, with loose outlines last. AppendRecordsOf picks the conversion for a
 * kind at compile time, and WriteMember finds the map that holds an ID. Most ConvertJwwData
 * overloads fill one record handed to them; the one for fills appends as many solids as it needs.
 */
#include "jww/CWallinert.h"

#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataSunpou.h"
#include "jww/records/CDataTen.h"

#include "figures/geometry/CDRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

// Figure elements to JWW records. Record angles are radians (text angles
// degrees); coordinates and lengths are divided by the scale of the
// element's layer group and moved to the sheet's centre origin.

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Flags of a dimension's value text that tell its form to a reader.
constexpr std::uint16_t kAngularBit = 0x400;
constexpr std::uint16_t kRadiusBit = 0x100;
constexpr std::uint16_t kDiameterBit = 0x200;
// Pen style of a solid whose corner fields hold a centre, a radius and angles instead of four
// corners. The last field, y[3], then tells a whole circle from an arc by one of the two marks
// below.
constexpr UINT kCircularSolid = 101;
constexpr double kWholeCircleMark = 100.0;
constexpr double kArcMark = 5.0;
// Layer states of the file.
constexpr std::int32_t kHidden = 0;
constexpr std::int32_t kShownLocked = 1;
constexpr std::int32_t kShown = 2;
constexpr std::int32_t kShownCurrent = 3;
constexpr double kMissingLayerScale = 100.0;
// The text kinds a record carries.
constexpr std::int32_t kFirstTextKind = 1;
constexpr std::int32_t kLastTextKind = 10;
// The face a text gets whose font the table lacks.
const QString kDefaultFace = QStringLiteral("ＭＳ ゴシック");
// Marks the compound figure's type flag after a definition's name.
const QString kFlagMarker = QStringLiteral("@@SfigorgFlag@@");
const QString kLeaderName = QStringLiteral("引き出し線");

// Sets the attributes that the record kinds share. It also resets pen style, pen width and flags,
// so a caller's own values for these have to be set after this call.
template <class Record>
void SetAttributes(const CWallinert& converter, const CFigureData& figure, Record* data)
{
    data->m_curveAttr = 1;
    data->m_penStyle = static_cast<UINT>(CWallinert::ConvertJwwType(&figure));
    data->m_penColor = static_cast<UINT>(CWallinert::ConvertJwwColor(&figure));
    data->m_penWidth = 1;
    data->m_layer = static_cast<UINT>(CWallinert::ConvertJwwLayer(&figure));
    data->m_layerGroup = static_cast<UINT>(CWallinert::ConvertJwwGLayer(&figure));
    data->m_flags = 0;
    (void)converter;
}

bool Finite(double v) { return std::isfinite(v); }

// Arrow codes 12 and 13 have no JWW shape of their own; 14 has none at all.
std::int32_t JwwArrowCode(UINT code)
{
    if (code == 12 || code == 13) {
        return 9;
    }
    // The 0 also changes how a line dimension writes that end: only a nonzero code gets the coded
    // pen style, so code 14 ends up as a plain point.
    if (code == 14) {
        return 0;
    }
    return static_cast<std::int32_t>(code);
}

}  // namespace

// --- Header ---

void CWallinert::WriteLayerStates()
{
    // Without layers the header keeps the scales, states and names it already has.
    if (m_layers.IsEmpty()) {
        return;
    }
    // Each group gets its scale, including groups that no layer in the table belongs to.
    for (int g = 0; g < JwwHeader::kGroups; ++g) {
        m_header.groups[static_cast<size_t>(g)].scale = WriteGroupScale(g);
    }
    m_layers.ForEach([this](UINT code, const CDrawLayer& layer) {
        // Layer codes count from 1. The lower bound matters because the code is unsigned: 0 minus
        // 1 would wrap round to a huge index.
        if (code < 1 || code > static_cast<UINT>(JwwHeader::kGroups * JwwHeader::kLayersPerGroup)) {
            return;
        }
        // Code 1 is layer 0 of group 0, and code kLayersPerGroup + 1 is layer 0 of group 1. Names
        // are kept in one flat list, so they use code - 1 directly.
        const size_t group = (code - 1) / JwwHeader::kLayersPerGroup;
        const size_t index = (code - 1) % JwwHeader::kLayersPerGroup;
        std::int32_t state = kShown;
        // Hidden is tested first, so a layer that is both hidden and locked is written as hidden.
        if (!layer.IsLayerShow()) {
            state = kHidden;
        } else if (layer.IsLayerLock()) {
            state = kShownLocked;
        }
        m_header.groups[group].layerState[index] = state;
        m_header.layerNames[code - 1] = layer.LayerName();
    });
    // Set after the loop, which would otherwise overwrite it. The first layer is written as the
    // current one whatever its own state, to match the header defaults that make group 0 and layer
    // 0 current.
    m_header.groups[0].layerState[0] = kShownCurrent;
}

// --- Per kind ---

BOOL CWallinert::ConvertJwwData(const CDotMarker& figure, CDataTen* data) const
{
    // The record is emptied before any check, so a FALSE return hands back an emptied record. The
    // other overloads that fill a record passed to them do the same.
    data->SetDataEmpty();
    if (figure.IsDotMarkerEmpty()) {
        return FALSE;
    }
    SetAttributes(*this, figure, data);
    // Replaces the line type that SetAttributes has just stored; a point is written with style 1.
    data->m_penStyle = 1;
    double x = figure.PlotPt().X();
    double y = figure.PlotPt().Y();
    ConvertJwwCoordinate(&figure, x, y);
    data->m_x = x;
    data->m_y = y;
    data->m_code = 0;
    data->m_temporary = 0;
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CDSline& figure, CDataSen* data) const
{
    data->SetDataEmpty();
    if (figure.IsSlineEmpty()) {
        return FALSE;
    }
    SetAttributes(*this, figure, data);
    double sx = figure.StartPtX();
    double sy = figure.StartPtY();
    double ex = figure.EndPtX();
    double ey = figure.EndPtY();
    // Both ends are converted with the same figure, so they use the scale and origin of one layer
    // group.
    ConvertJwwCoordinate(&figure, sx, sy);
    ConvertJwwCoordinate(&figure, ex, ey);
    data->m_startX = sx;
    data->m_startY = sy;
    data->m_endX = ex;
    data->m_endY = ey;
    return TRUE;
}

namespace {

// Common part of the four curve kinds. The radius is taken by value because ConvertJwwLength
// changes it in place. Tilt 0 and flatness 1 describe a circle, and the ellipse overloads
// overwrite them afterwards, so they have to call this first.
void SetCurve(const CWallinert& converter, const CFigureData& figure, const CDPoint& centre, double radius,
              CDataEnko* data)
{
    SetAttributes(converter, figure, data);
    double x = centre.X();
    double y = centre.Y();
    converter.ConvertJwwCoordinate(&figure, x, y);
    converter.ConvertJwwLength(&figure, radius);
    data->m_centerX = x;
    data->m_centerY = y;
    data->m_radius = radius;
    data->m_tiltAngle = 0.0;
    data->m_flatness = 1.0;
}

}  // namespace

BOOL CWallinert::ConvertJwwData(const CDCircle& figure, CDataEnko* data) const
{
    data->SetDataEmpty();
    if (figure.IsCircleEmpty()) {
        return FALSE;
    }
    SetCurve(*this, figure, figure.CenterPt(), figure.Radius(), data);
    data->m_startAngle = 0.0;
    data->m_arcAngle = 2.0 * std::numbers::pi;
    data->m_fullCircle = 1;
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CDArc& figure, CDataEnko* data) const
{
    data->SetDataEmpty();
    if (figure.IsArcEmpty()) {
        return FALSE;
    }
    SetCurve(*this, figure, figure.CenterPt(), figure.Radius(), data);
    data->m_startAngle = figure.StartAngle() * kRadiansPerDegree;
    const double sweep = figure.SweepAngle() * kRadiansPerDegree;
    // The direction is carried by the sign of the sweep: with direction 1, a sweep of 90 degrees
    // is written as about -1.571 radians. The start angle stays the same.
    data->m_arcAngle = figure.GetDirection() == 1 ? -sweep : sweep;
    data->m_fullCircle = 0;
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CDEllipse& figure, CDataEnko* data) const
{
    data->SetDataEmpty();
    // The test is written as a negation so that a NaN radius is refused along with zero and
    // negative ones. RadiusX is the divisor of the flatness below.
    if (figure.IsEllipseEmpty() || !(figure.RadiusX() > 0.0)) {
        return FALSE;
    }
    SetCurve(*this, figure, figure.CenterPt(), figure.RadiusX(), data);
    data->m_startAngle = 0.0;
    data->m_arcAngle = 2.0 * std::numbers::pi;
    data->m_tiltAngle = figure.RotAngle() * kRadiansPerDegree;
    // The record's radius is RadiusX, and flatness scales it to the other axis: radii 20 and 10
    // give 0.5, radii 10 and 20 give 2.0.
    data->m_flatness = figure.RadiusY() / figure.RadiusX();
    data->m_fullCircle = 1;
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CDEllipseArc& figure, CDataEnko* data) const
{
    data->SetDataEmpty();
    if (figure.IsEllipseArcEmpty() || !(figure.RadiusX() > 0.0)) {
        return FALSE;
    }
    SetCurve(*this, figure, figure.CenterPt(), figure.RadiusX(), data);
    double start = figure.StartAngle();
    double end = figure.EndAngle();
    // Makes end minus start carry the direction across 0 degrees. With direction 0, 350 to 10
    // becomes 350 to 370, a sweep of +20. Otherwise 10 to 350 becomes 370 to 350, a sweep of -20.
    // Equal angles give a sweep of 0.
    if (figure.GetDirection() == 0) {
        if (start > end) {
            end += 360.0;
        }
    } else if (end > start) {
        start += 360.0;
    }
    // Taken from the figure again, not from the local start, which may have had 360 added for the
    // sweep.
    data->m_startAngle = figure.StartAngle() * kRadiansPerDegree;
    data->m_arcAngle = (end - start) * kRadiansPerDegree;
    data->m_tiltAngle = figure.RotAngle() * kRadiansPerDegree;
    data->m_flatness = figure.RadiusY() / figure.RadiusX();
    data->m_fullCircle = 0;
    return TRUE;
}

// --- Texts ---

BOOL CWallinert::SeparateMultiText(const CJChar& figure, CArray<CJChar, const CJChar&>& lines) const
{
    lines.RemoveAll();
    if (figure.IsCharEmpty()) {
        return FALSE;
    }
    CStringArray strings;
    figure.CharToCharacters(strings);
    // A text of one line returns FALSE with no lines added, and the caller then writes the figure
    // itself as a single text.
    if (strings.GetSize() <= 1) {
        return FALSE;
    }
    CJChar top(figure);
    // A text whose outline was never laid out has no box to take the
    // corner from: it keeps its point.
    CDRect box = top.GetCircumRect();
    box.NormalizeDRect();
    // Moves the text to base point 7 by changing its point and its base number together. From
    // there the lines differ only in their y.
    if (top.BasePt() != 7 && !box.IsDRectEmpty()) {
        top.ChangeTextPoint(CDPoint(box.Left(), box.Bottom()));
        top.ChangeBasePt(7);
    }
    const double pitch = (top.Height() + top.LineSpace()) * WriteGroupScale(ConvertJwwGLayer(&figure));
    for (qsizetype i = 0; i < strings.GetSize(); ++i) {
        CJChar line(top);
        line.ChangeCharData(strings.GetAt(i));
        // Each line is measured from the first one, not from its predecessor, so rounding does not
        // add up over a long text.
        line.ChangeTextPoint(CDPoint(top.PtText().X(), top.PtText().Y() - pitch * static_cast<double>(i)));
        lines.Add(line);
    }
    return TRUE;
}

namespace {

// Text boxes are laid out in hundred-thousandths of a paper millimetre and
// turned exactly: whole hundredths at a layer scale below 1 would make every
// box 0, and hundredths of a paper millimetre at a scale of 100 would move a
// corner by up to half a drawing millimetre.
constexpr UINT kLayoutUnitsPerMm = 100000;

// JWW has no mirrored text. A text mirrored both ways is the same text
// turned half way round; one mirrored one way is written reading forward
// over the same box, its base point mirrored with it.
CJChar ForwardText(const CJChar& figure)
{
    CJChar forward(figure);
    const bool backward = figure.Width() < 0.0;
    const bool upsideDown = figure.Height() < 0.0;
    if (!backward && !upsideDown) {
        return forward;
    }
    // The signs of width and height carry the mirroring. Both are made positive here, and the
    // mirroring is then expressed through the angle or the base point.
    forward.ChangeWidth(std::fabs(figure.Width()));
    forward.ChangeHeight(std::fabs(figure.Height()));
    if (backward && upsideDown) {
        // Mirroring both ways about the base point equals a half turn about it, so the base number
        // stays as it is. An angle of 270 becomes 450 and is brought back to 90.
        const double turned = figure.RotAngle() + 180.0;
        forward.ChangeRotAngle(turned >= 360.0 ? turned - 360.0 : turned);
        return forward;
    }
    const UINT base = figure.BasePt();
    // Base points form a 3 by 3 grid numbered from 1. A backward text swaps the columns, so base 1
    // becomes 3; an upside-down one swaps the rows, so base 1 becomes 7. The middle column or row
    // stays put, and a number outside the grid is passed on unchanged.
    if (base >= 1 && base <= 9) {
        const UINT column = (base - 1) % 3;
        const UINT row = (base - 1) / 3;
        forward.ChangeBasePt(backward ? row * 3 + (2 - column) + 1 : (2 - row) * 3 + column + 1);
    }
    return forward;
}

}  // namespace

BOOL CWallinert::ConvertJwwData(const CJChar& figure, CDataMoji* data) const
{
    data->SetDataEmpty();
    if (figure.IsCharEmpty()) {
        return FALSE;
    }
    // Geometry and sizes come from the forward text; layer, pen, font and the characters come from
    // the original figure.
    const CJChar text = ForwardText(figure);
    const double scale = WriteGroupScale(ConvertJwwGLayer(&figure));
    const CDPoint origin = text.PtText();
    const double radians = text.RotAngle() * kRadiansPerDegree;
    // Refused before the layout, as one NaN or infinite value here would spread to both end points
    // of the record.
    if (!Finite(origin.X()) || !Finite(origin.Y()) || !Finite(radians)) {
        return FALSE;
    }
    CPointArray corners;
    // The box is asked for around 0,0 in integer layout units. The text's own point and angle are
    // applied below in doubles.
    text.CharRectPoints(kLayoutUnitsPerMm, 1, CPoint(0, 0), 0, corners);
    if (corners.GetSize() != 5) {
        return FALSE;
    }
    // The lower left and lower right corners of the turned box.
    const double unit = scale / kLayoutUnitsPerMm;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // Scales a corner to drawing units, turns it about the text point and then converts it to file
    // coordinates. At scale 100 a layout unit is 0.001, so a corner at x 500000, which is 5 mm on
    // paper, lies 500 from the text point before the turn.
    auto place = [&](const CPoint& corner, double& x, double& y) {
        const double dx = corner.x * unit;
        const double dy = corner.y * unit;
        x = origin.X() + dx * cosine - dy * sine;
        y = origin.Y() + dx * sine + dy * cosine;
        ConvertJwwCoordinate(&figure, x, y);
    };
    SetAttributes(*this, figure, data);
    double sx = 0.0;
    double sy = 0.0;
    double ex = 0.0;
    double ey = 0.0;
    place(corners.GetAt(3), sx, sy);
    place(corners.GetAt(2), ex, ey);
    data->m_startX = sx;
    data->m_startY = sy;
    data->m_endX = ex;
    data->m_endY = ey;
    // A width that is not a number takes the first kind rather than a cast
    // of NaN.
    const double width = text.Width();
    // The kind follows the width, cut to a whole number and held within 1 to 10: 3.7 gives kind 3,
    // 0.5 gives 1 and 25 gives 10. The limit is applied before the cast, so a huge width cannot
    // overflow the integer.
    data->m_kind = !(width >= 1.0) ? kFirstTextKind
                                   : static_cast<std::int32_t>(std::min(width, static_cast<double>(kLastTextKind)));
    // Sizes and spacing are paper measures and are not divided by the group scale, unlike the end
    // points above.
    data->m_sizeX = text.Width();
    data->m_sizeY = text.Height();
    data->m_spacing = text.Space();
    data->m_angle = text.RotAngle();
    if (!ConvertJwwFont(&figure, data->m_fontName)) {
        data->m_fontName = kDefaultFace;
    }
    data->m_text = figure.CharData();
    // These override the pen style and width that SetAttributes stored earlier.
    data->m_penStyle = 1;
    data->m_penWidth = 0;
    data->m_ownWidth = 0;
    return TRUE;
}

// --- Dimensions ---

namespace {

// Builds a plain point with code 0, angle 0 and scale 1, carrying the attributes of the dimension.
// Callers then change what makes it an arrow or a helper-line base.
CDataTen PointRecord(const CWallinert& converter, const CFigureData& figure, const CDPoint& point)
{
    CDataTen p;
    SetAttributes(converter, figure, &p);
    p.m_penStyle = 1;
    double x = point.X();
    double y = point.Y();
    converter.ConvertJwwCoordinate(&figure, x, y);
    p.m_x = x;
    p.m_y = y;
    p.m_code = 0;
    p.m_angle = 0.0;
    p.m_scale = 1.0;
    p.m_temporary = 0;
    return p;
}

// The record's own pen, colour and layer are those of the dimension figure; each part keeps the
// attributes it was converted with.
void FinishDimension(const CFigureData& figure, CDataSunpou* data, const CDataSen& line, const CDataMoji& text,
                     const CDataSen& aux1, const CDataSen& aux2, const CDataTen& arrow1, const CDataTen& arrow2,
                     const CDataTen& auxPoint1, const CDataTen& auxPoint2)
{
    data->SetDataSunpou(static_cast<UINT>(CWallinert::ConvertJwwType(&figure)),
                        static_cast<UINT>(CWallinert::ConvertJwwColor(&figure)),
                        static_cast<UINT>(CWallinert::ConvertJwwLayer(&figure)),
                        static_cast<UINT>(CWallinert::ConvertJwwGLayer(&figure)), line, text, aux1, aux2, arrow1,
                        arrow2, auxPoint1, auxPoint2);
}

}  // namespace

BOOL CWallinert::ConvertJwwData(const CLineMeasure& figure, CDataSunpou* data) const
{
    data->SetDataEmpty();
    if (figure.IsLineMeasureEmpty()) {
        return FALSE;
    }
    const double k = WriteGroupScale(ConvertJwwGLayer(&figure));
    const CDSline& measure = figure.MeasureLine();
    // Direction of the measured line in degrees. atan2 also copes with a vertical line, and gives
    // 0 when both ends coincide.
    const double theta =
        std::atan2(measure.EndPtY() - measure.StartPtY(), measure.EndPtX() - measure.StartPtX()) / kRadiansPerDegree;
    CDataSen line;
    CDataMoji text;
    CDataSen aux1;
    CDataSen aux2;
    // The results of these calls are not checked: an empty part stays as an emptied record and the
    // dimension is still written.
    ConvertJwwData(measure, &line);
    ConvertJwwData(figure.MeasureValue(), &text);
    ConvertJwwData(figure.AssistLine1(), &aux1);
    ConvertJwwData(figure.AssistLine2(), &aux2);
    auto arrow = [&](const CDPoint& at, UINT code, double degrees, double magnification) {
        CDataTen p = PointRecord(*this, figure, at);
        p.m_code = JwwArrowCode(code);
        // Tested on the converted code, so an arrow whose code was mapped to 0 is written as an
        // ordinary point.
        p.m_penStyle = p.m_code != 0 ? CDataTen::kCodedStyle : 1;
        p.m_angle = degrees * kRadiansPerDegree;
        // The magnification is divided by the group scale: 200 in a group at scale 100 is written
        // as 2.
        p.m_scale = magnification / k;
        return p;
    };
    // The two arrows point away from each other along the line. For one drawn from left to right,
    // the first is at 180 degrees and the second at 0.
    const CDataTen arrow1 = arrow(figure.ArrowPoint1(), figure.ArrowCode1(), theta + 180.0,
                                 figure.ArrowMagnification1());
    const CDataTen arrow2 = arrow(figure.ArrowPoint2(), figure.ArrowCode2(), theta, figure.ArrowMagnification2());
    CDataTen base1 = PointRecord(*this, figure, figure.AssistBasePt1());
    CDataTen base2 = PointRecord(*this, figure, figure.AssistBasePt2());
    base1.m_temporary = 1;
    base2.m_temporary = 1;
    FinishDimension(figure, data, line, text, aux1, aux2, arrow1, arrow2, base1, base2);
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CAngleMeasure& figure, CDataSunpou* data) const
{
    data->SetDataEmpty();
    if (figure.IsAngleMeasureEmpty()) {
        return FALSE;
    }
    CDataSen line;
    CDataMoji text;
    CDataSen aux1;
    CDataSen aux2;
    ConvertJwwData(figure.MeasureValue(), &text);
    // Has to follow the conversion of the text, because SetAttributes resets the flags to 0. The
    // radius and diameter overloads depend on the same order.
    text.m_flags = kAngularBit;
    ConvertJwwData(figure.AssistLine1(), &aux1);
    ConvertJwwData(figure.AssistLine2(), &aux2);
    CDataTen arrow1 = PointRecord(*this, figure, figure.ArrowPoint1());
    CDataTen arrow2 = PointRecord(*this, figure, figure.ArrowPoint2());
    arrow1.m_scale = figure.ArrowMagnification1();
    arrow2.m_scale = figure.ArrowMagnification2();
    const CDataTen base1 = PointRecord(*this, figure, figure.AssistBasePt1());
    const CDataTen base2 = PointRecord(*this, figure, figure.AssistBasePt2());
    // The line was never filled and goes out as constructed; the flag on the text tells a reader
    // that the dimension is angular.
    FinishDimension(figure, data, line, text, aux1, aux2, arrow1, arrow2, base1, base2);
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CRadiusMeasure& figure, CDataSunpou* data) const
{
    data->SetDataEmpty();
    if (figure.IsRadiusMeasureEmpty()) {
        return FALSE;
    }
    CDataSen line;
    CDataMoji text;
    ConvertJwwData(figure.MeasureLine(), &line);
    ConvertJwwData(figure.MeasureValue(), &text);
    text.m_flags = kRadiusBit;
    CDataTen arrow1 = PointRecord(*this, figure, figure.ArrowPoint());
    arrow1.m_scale = figure.ArrowMagnification();
    // A radius has one arrow and no helper lines, so the remaining places are filled with default
    // records.
    FinishDimension(figure, data, line, text, CDataSen(), CDataSen(), arrow1, CDataTen(), CDataTen(), CDataTen());
    return TRUE;
}

BOOL CWallinert::ConvertJwwData(const CDiametMeasure& figure, CDataSunpou* data) const
{
    data->SetDataEmpty();
    if (figure.IsDiametMeasureEmpty()) {
        return FALSE;
    }
    CDataSen line;
    CDataMoji text;
    ConvertJwwData(figure.MeasureLine(), &line);
    ConvertJwwData(figure.MeasureValue(), &text);
    text.m_flags = kDiameterBit;
    CDataTen arrow1 = PointRecord(*this, figure, figure.ArrowPoint1());
    arrow1.m_scale = figure.ArrowMagnification1();
    CDataTen arrow2 = PointRecord(*this, figure, figure.ArrowPoint2());
    arrow2.m_scale = figure.ArrowMagnification2();
    FinishDimension(figure, data, line, text, CDataSen(), CDataSen(), arrow1, arrow2, CDataTen(), CDataTen());
    return TRUE;
}

// --- Solid fills ---

BOOL CWallinert::ConvertJwwData(const CHatchPaint& figure, CDataList::MemberArray& out)
{
    // Frame ID 0 means that the fill has no outline to take its shape from.
    if (figure.GetFrameShapeID() == 0) {
        return FALSE;
    }
    CCompoundCurve outline;
    if (!MapOf<CCompoundCurve>().Lookup(figure.GetFrameShapeID(), outline)) {
        return FALSE;
    }
    auto solid = [&]() {
        auto record = std::make_unique<CDataSolid>();
        SetAttributes(*this, figure, record.get());
        record->m_penStyle = 1;
        record->m_color = 0;
        return record;
    };
    auto mapped = [this](const CFigureData& shape, const CDPoint& p, double& x, double& y) {
        x = p.X();
        y = p.Y();
        ConvertJwwCoordinate(&shape, x, y);
    };
    CDCline polyline;
    CDCircle circle;
    CDArc arc;
    if (outline.GetCompoundCurve(polyline)) {
        // A polyline that crosses itself is not split into solids, and the fill yields no record.
        if (polyline.IsClineCross()) {
            return FALSE;
        }
        // The copied outline takes the fill's layer, so its points are converted with the scale of
        // the group written in the record. The circle and arc cases below do the same.
        polyline.ChangeLayerCode(figure.LayerCode());
        const CDPointArray& p = polyline.Points();
        const qsizetype n = p.GetSize();
        BOOL made = FALSE;
        // Cuts the outline into four-cornered solids, working inwards from both ends of the point
        // list. Seven points give the corners 0,5,4,1 and then 1,4,3,2. Four points give 0,2,1,1,
        // a triangle with one corner repeated. The last point of the list is never used, and with
        // fewer than four points nothing is made. The indices have to be signed, as n - 3 can be
        // negative.
        for (qsizetype j = 0, i = n - 3; j < i; ++j, --i) {
            auto record = solid();
            const qsizetype order[4] = {j, i + 1, i, j + 1};
            for (int c = 0; c < 4; ++c) {
                mapped(polyline, p.GetAt(order[c]), record->m_x[c], record->m_y[c]);
            }
            out.Add(AdoptMember(std::move(record)));
            made = TRUE;
        }
        return made;
    }
    if (outline.GetCompoundCurve(circle)) {
        circle.ChangeLayerCode(figure.LayerCode());
        auto record = solid();
        // Replaces the style 1 set by the lambda, so that the corner fields are read as circle
        // data.
        record->m_penStyle = kCircularSolid;
        mapped(circle, circle.CenterPt(), record->m_x[0], record->m_y[0]);
        double radius = circle.Radius();
        ConvertJwwLength(&circle, radius);
        // The radius takes the place of a corner's x and is converted as a length: it is scaled
        // but not moved to the sheet origin.
        record->m_x[1] = radius;
        record->m_y[1] = 1.0;
        record->m_x[3] = 2.0 * std::numbers::pi;
        record->m_y[3] = kWholeCircleMark;
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    }
    if (outline.GetCompoundCurve(arc)) {
        arc.ChangeLayerCode(figure.LayerCode());
        auto record = solid();
        record->m_penStyle = kCircularSolid;
        mapped(arc, arc.CenterPt(), record->m_x[0], record->m_y[0]);
        double radius = arc.Radius();
        ConvertJwwLength(&arc, radius);
        record->m_x[1] = radius;
        record->m_y[1] = 1.0;
        // An arc also stores its start angle, in y[2], and its own sweep where the circle has two
        // pi. Both are in radians.
        record->m_y[2] = arc.StartAngle() * kRadiansPerDegree;
        record->m_x[3] = arc.SweepAngle() * kRadiansPerDegree;
        record->m_y[3] = kArcMark;
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    }
    return FALSE;
}

// --- Blocks ---

std::unique_ptr<CDataList> CWallinert::NewDefinition(const CFigureData& figure, const QString& name) const
{
    // The number is left to the caller, which can set it only once the members are complete.
    auto definition = std::make_unique<CDataList>();
    SetAttributes(*this, figure, definition.get());
    definition->m_referenced = 1;
    definition->m_name = name;
    return definition;
}

void CWallinert::FillIdentityInsert(const CDataList& definition, CDataBlock* data) const
{
    data->SetDataEmpty();
    // The qualified call copies just the base part of the definition, the attributes that all
    // records share. The fields below then override some of them.
    data->CData::Copy(definition);
    data->m_curveAttr = 1;
    data->m_penWidth = 1;
    data->m_flags = 0;
    // The members are written where they are: the insert places them as
    // they stand, so a reader applies no second placement.
    data->m_x = 0.0;
    data->m_y = 0.0;
    data->m_scaleX = 1.0;
    data->m_scaleY = 1.0;
    data->m_angle = 0.0;
    // On reading, an insert finds its definition through the number in this list, so callers have
    // to number the definition before they come here.
    data->GetDataList()->Copy(definition);
}

template <class T>
BOOL CWallinert::AppendRecordsOf(UINT /*id*/, const T& figure, CDataList::MemberArray& out)
{
    // A polyline has no record of its own and is written as one line record per segment. The
    // result is TRUE as soon as one segment has been written.
    if constexpr (std::is_same_v<T, CDCline>) {
        CDSlineArray lines;
        figure.ElementSlines(lines);
        BOOL made = FALSE;
        for (qsizetype i = 0; i < lines.GetSize(); ++i) {
            auto record = std::make_unique<CDataSen>();
            if (ConvertJwwData(lines.GetAt(i), record.get())) {
                out.Add(AdoptMember(std::move(record)));
                made = TRUE;
            }
        }
        return made;
    } else if constexpr (std::is_same_v<T, CJChar>) {
        CArray<CJChar, const CJChar&> lines;
        BOOL made = FALSE;
        auto one = [&](const CJChar& text) {
            auto record = std::make_unique<CDataMoji>();
            if (ConvertJwwData(text, record.get())) {
                out.Add(AdoptMember(std::move(record)));
                made = TRUE;
            }
        };
        // A text of several lines gives one record per line; FALSE means that the text is written
        // whole.
        if (SeparateMultiText(figure, lines)) {
            for (qsizetype i = 0; i < lines.GetSize(); ++i) {
                one(lines.GetAt(i));
            }
        } else {
            one(figure);
        }
        return made;
    } else if constexpr (std::is_same_v<T, CHatchPaint>) {
        return ConvertJwwData(figure, out);
    } else if constexpr (std::is_same_v<T, CDrawerLine>) {
        // Converting a leader also appends a block definition to m_blockLists; the record added
        // here is only the insert that refers to it.
        auto record = std::make_unique<CDataBlock>();
        if (!ConvertJwwData(figure, record.get())) {
            return FALSE;
        }
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    } else if constexpr (std::is_same_v<T, CDotMarker>) {
        auto record = std::make_unique<CDataTen>();
        if (!ConvertJwwData(figure, record.get())) {
            return FALSE;
        }
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    } else if constexpr (std::is_same_v<T, CDSline>) {
        auto record = std::make_unique<CDataSen>();
        if (!ConvertJwwData(figure, record.get())) {
            return FALSE;
        }
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    } else if constexpr (std::is_same_v<T, CDCircle> || std::is_same_v<T, CDArc> || std::is_same_v<T, CDEllipse> ||
                         std::is_same_v<T, CDEllipseArc>) {
        auto record = std::make_unique<CDataEnko>();
        if (!ConvertJwwData(figure, record.get())) {
            return FALSE;
        }
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    } else {
        // What remains are the dimension kinds, which share one record class. An element type
        // without a matching ConvertJwwData overload fails to compile here.
        auto record = std::make_unique<CDataSunpou>();
        if (!ConvertJwwData(figure, record.get())) {
            return FALSE;
        }
        out.Add(AdoptMember(std::move(record)));
        return TRUE;
    }
}

// Writes one member of a compound figure and takes it out of its map, so that the later pass over
// the maps does not write it a second time. The chain of || stops at the first map that holds the
// ID; an ID found in none of them writes nothing.
void CWallinert::WriteMember(UINT id, CDataList::MemberArray& members)
{
    auto tryMap = [&]<class T>() {
        ElementMap<T>& map = MapOf<T>();
        const T* figure = map.PLookup(id);
        if (figure == nullptr) {
            return false;
        }
        // The figure is a pointer into the map, so its records have to be made before the key is
        // removed.
        const BOOL made = AppendRecordsOf(id, *figure, members);
        // A fill that gave no record stays in its map. Elements of the other kinds are removed
        // even when nothing was written for them.
        if (made || !std::is_same_v<T, CHatchPaint>) {
            map.RemoveKey(id);
        }
        return true;
    };
    (void)(tryMap.template operator()<CDotMarker>() || tryMap.template operator()<CDSline>() ||
           tryMap.template operator()<CDCline>() || tryMap.template operator()<CDCircle>() ||
           tryMap.template operator()<CDArc>() || tryMap.template operator()<CDEllipse>() ||
           tryMap.template operator()<CDEllipseArc>() || tryMap.template operator()<CJChar>() ||
           tryMap.template operator()<CLineMeasure>() || tryMap.template operator()<CAngleMeasure>() ||
           tryMap.template operator()<CRadiusMeasure>() || tryMap.template operator()<CDiametMeasure>() ||
           tryMap.template operator()<CDrawerLine>() || tryMap.template operator()<CHatchPaint>());
}

// Nested compound figures are walked once each, so two that hold each
// other end; the nested figure itself stays in its map.
BOOL CWallinert::ConvertJwwData(UINT id, const CCompFigure& figure, CDataBlock* data)
{
    data->SetDataEmpty();
    if (figure.IsCompFigureEmpty()) {
        return FALSE;
    }
    CUIntArray ids;
    figure.ElementDataID(ids);
    // Works as a growing queue: the members of a nested figure are added at the end. The loop uses
    // an index and copies each ID out, since an insert can move the vector's storage.
    std::vector<UINT> queue(ids.GetData(), ids.GetData() + ids.GetSize());
    // Starts with the figure's own ID, so a member that leads back to it is skipped. If figure 5
    // holds 7, and 7 holds 5 and 12, the queue runs 7, 5, 12: 7 is expanded, 5 is passed over and
    // 12 is written.
    std::vector<UINT> walked{id};
    CDataList scratch;
    CDataList::MemberArray& members = scratch.m_members;
    for (size_t i = 0; i < queue.size(); ++i) {
        const UINT member = queue[i];
        if (const CCompFigure* nested = MapOf<CCompFigure>().PLookup(member)) {
            if (std::find(walked.begin(), walked.end(), member) != walked.end()) {
                continue;
            }
            walked.push_back(member);
            CUIntArray inner;
            nested->ElementDataID(inner);
            queue.insert(queue.end(), inner.GetData(), inner.GetData() + inner.GetSize());
            continue;
        }
        WriteMember(member, members);
    }
    // Checked before a definition is made, so a figure without writable members leaves neither an
    // empty block nor an insert. This also happens to a figure whose members were all taken by one
    // converted earlier.
    if (members.IsEmpty()) {
        return FALSE;
    }
    // The type flag travels in the name: "Door" with flag 3 is stored as "Door@@SfigorgFlag@@3".
    // SplitName takes it apart again on reading.
    const QString flag = QString::number(figure.DataTypeFlag());
    std::unique_ptr<CDataList> definition = NewDefinition(figure, figure.CompoundDataName() + kFlagMarker + flag);
    for (qsizetype i = 0; i < members.GetSize(); ++i) {
        definition->m_members.Add(members.GetAt(i));
    }
    // The records now belong to the definition, so the scratch list gives up its references before
    // it is destroyed.
    members.RemoveAll();
    // Taken after the members have been written, because a leader among them appends a definition
    // of its own and so raises the size. The first definition gets number 0.
    definition->m_number = static_cast<std::int32_t>(m_blockLists.GetSize());
    // The local pointer is empty after the move; the insert is filled from the stored definition.
    const CDataList* stored = AppendBlockDefinition(std::move(definition));
    FillIdentityInsert(*stored, data);
    return TRUE;
}

// Writes a leader as a block of its line segments and its text, plus an insert for it. Parts that
// give no record are left out. The block's name has no flag marker, so SplitName returns it whole
// with the plain type flag.
BOOL CWallinert::ConvertJwwData(const CDrawerLine& figure, CDataBlock* data)
{
    data->SetDataEmpty();
    if (figure.IsDrawerLineEmpty()) {
        return FALSE;
    }
    std::unique_ptr<CDataList> definition = NewDefinition(figure, kLeaderName);
    CDSlineArray lines;
    figure.DrawerLine().ElementSlines(lines);
    for (qsizetype i = 0; i < lines.GetSize(); ++i) {
        auto record = std::make_unique<CDataSen>();
        if (ConvertJwwData(lines.GetAt(i), record.get())) {
            definition->m_members.Add(AdoptMember(std::move(record)));
        }
    }
    auto text = std::make_unique<CDataMoji>();
    if (ConvertJwwData(figure.DrawerValue(), text.get())) {
        definition->m_members.Add(AdoptMember(std::move(text)));
    }
    definition->m_number = static_cast<std::int32_t>(m_blockLists.GetSize());
    const CDataList* stored = AppendBlockDefinition(std::move(definition));
    FillIdentityInsert(*stored, data);
    return TRUE;
}

// --- Outlines ---

// JWW has no outline record: a solid fill's frame is the fill's own edge,
// and any other outline is written as its polylines and arcs, on the
// outline's layer in its colour, line type and width.
void CWallinert::WriteLooseOutlines(CDataList::MemberArray& out)
{
    std::unordered_set<UINT> frames;
    MapOf<CHatchPaint>().ForEach([&frames](UINT, const CHatchPaint& fill) { frames.insert(fill.GetFrameShapeID()); });
    MapOf<CCompoundCurve>().ForEach([&](UINT id, const CCompoundCurve& outline) {
        if (frames.contains(id)) {
            return;
        }
        // The part is passed by value, so the outline's attributes are put on a copy and the
        // stored outline stays unchanged. Only the font code is the part's own.
        auto writePart = [&](auto part) {
            part.SetAllAttribute(outline.LayerCode(), outline.ColorCode(), outline.TypeCode(), outline.WidthCode(),
                                 part.FontCode(), 0);
            // Polylines become line records here, and both kinds of arc become curve records.
            AppendRecordsOf(id, part, out);
        };
        for (qsizetype i = 0; i < outline.Polylines().GetSize(); ++i) {
            writePart(outline.Polylines().GetAt(i));
        }
        for (qsizetype i = 0; i < outline.Arcs().GetSize(); ++i) {
            writePart(outline.Arcs().GetAt(i));
        }
        for (qsizetype i = 0; i < outline.EllipseArcs().GetSize(); ++i) {
            writePart(outline.EllipseArcs().GetAt(i));
        }
    });
}

// --- Driver ---

void CWallinert::ConvertVrdToJww()
{
    WriteLayerStates();
    // Compound figures first: they take their members out of the maps.
    std::vector<UINT> compoundIds;
    // The IDs are gathered first so that the map is not being walked while conversions look up
    // nested figures in it.
    MapOf<CCompFigure>().ForEach([&compoundIds](UINT id, const CCompFigure&) { compoundIds.push_back(id); });
    for (const UINT id : compoundIds) {
        CCompFigure figure;
        if (!MapOf<CCompFigure>().Lookup(id, figure)) {
            continue;
        }
        auto record = std::make_unique<CDataBlock>();
        // A figure that yields nothing adds no insert, and its unused record is freed at the end
        // of the pass.
        if (ConvertJwwData(id, figure, record.get())) {
            AppendRecord(std::move(record));
        }
    }
    CDataList scratch;
    CDataList::MemberArray& out = scratch.m_members;
    // Appends to a scratch array without removing anything from the maps. The order of the calls
    // below is the order of the records in the file, after the inserts of the compound figures.
    auto writeAll = [&]<class T>() {
        MapOf<T>().ForEach([&](UINT id, const T& figure) { AppendRecordsOf(id, figure, out); });
    };
    writeAll.template operator()<CDotMarker>();
    writeAll.template operator()<CDSline>();
    writeAll.template operator()<CDCline>();
    writeAll.template operator()<CDCircle>();
    writeAll.template operator()<CDArc>();
    writeAll.template operator()<CDEllipse>();
    writeAll.template operator()<CDEllipseArc>();
    writeAll.template operator()<CJChar>();
    writeAll.template operator()<CLineMeasure>();
    writeAll.template operator()<CAngleMeasure>();
    writeAll.template operator()<CRadiusMeasure>();
    writeAll.template operator()<CDiametMeasure>();
    writeAll.template operator()<CDrawerLine>();
    writeAll.template operator()<CHatchPaint>();
    // Comes last, so the lines and arcs of loose outlines follow all the other records.
    WriteLooseOutlines(out);
    for (qsizetype i = 0; i < out.GetSize(); ++i) {
        m_records.Add(out.GetAt(i));
    }
    // m_records has taken the records over, so the scratch list is cleared before it goes out of
    // scope.
    out.RemoveAll();
}
