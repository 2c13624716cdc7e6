// Figure elements into SXF feature records. Coordinates are written at paper
// size: divided by the scale of the element's layer. Angles, text heights,
// widths and spacings, marker scales and ratios are written unchanged; codes
// become the table numbers the write's table phase left in the used-code
// sets (1 for a code written under none).

#include "sxf/CStelmert.h"

#include "platform/CException.h"
#include "platform/Codepage.h"
#include "sxf/io/SxfRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Label arrows the record can carry; a higher code is written as the
// closed arrow 9.
constexpr UINT kMaxLabelArrow = 11;
constexpr int kLabelArrowFallback = 9;

// The longest prefix of `text`, cut between characters, that takes at most
// kSxfTextSize - 1 bytes in code page 932.
QString CutToField(const QString& text)
{
    // One byte of the field stays free for the terminating zero.
    constexpr qsizetype kLimit = kSxfTextSize - 1;
    if (Codepage::Cp932Length(text) <= kLimit) {
        return text;
    }
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is taken as one step of two UTF-16 units, because half a pair is no
        // character and could be neither measured nor cut correctly. The sizes add up until the
        // next character would pass the limit: with a limit of 5 and three double-byte characters,
        // 2 + 2 fit, the third would make 6, and the first two are kept.
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype size = Codepage::Cp932Length(text.mid(end, step));
        if (bytes + size > kLimit) {
            break;
        }
        bytes += size;
        end += step;
    }
    return text.left(end);
}

// Copies the code-page-932 form of a text that CutToField has bounded.
void CopyText(char (&field)[kSxfTextSize], const QString& text)
{
    const QByteArray bytes = Codepage::ToCp932(text);
    // The size is bounded once more, so the copy stays inside the field even for a text that was
    // not cut beforehand; such a text could lose half of a double-byte character at the end.
    const size_t size = std::min(static_cast<size_t>(bytes.size()), static_cast<size_t>(kSxfTextSize - 1));
    // Clearing the whole field first supplies the terminator and leaves no bytes of an earlier
    // text behind the new one.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), size);
}

// Fills both coordinate arrays of a record from the points, divided by s.
void FillPoints(const CDPointArray& points, int count, double s, std::vector<double>& xs, std::vector<double>& ys)
{
    // The announced count and the point array come from separate calls on the figure, so they are
    // compared before use. A negative count would turn into a huge size in the casts below, and
    // too few points would be indexed past their end. Surplus points are ignored, and a count of 0
    // gives two empty arrays.
    if (count < 0 || points.GetSize() < count) {
        throw CInvalidArgException(QStringLiteral("SXF: %1 points announced, %2 present")
                                       .arg(count)
                                       .arg(points.GetSize()));
    }
    xs.assign(static_cast<size_t>(count), 0.0);
    ys.assign(static_cast<size_t>(count), 0.0);
    for (int i = 0; i < count; ++i) {
        xs[static_cast<size_t>(i)] = points[i].X() / s;
        ys[static_cast<size_t>(i)] = points[i].Y() / s;
    }
}

// The coordinates are filled in even when the line is not shown; the flag alone tells the two
// cases apart.
void FillAuxLine(BOOL shown, const CDPoint& base, const CDSline& line, double s, SxfAuxLine& aux)
{
    aux.flag = shown ? 1 : 0;
    aux.base_x = base.X() / s;
    aux.base_y = base.Y() / s;
    aux.x1 = line.StartPtX() / s;
    aux.y1 = line.StartPtY() / s;
    aux.x2 = line.EndPtX() / s;
    aux.y2 = line.EndPtY() / s;
}

// The arrow's size is divided like a coordinate, unlike a text height: with a scale of 100, a size
// of 300 is written as 3.
void FillArrow(UINT code, UINT inOut, const CDPoint& point, double size, double s, SxfArrow& arrow)
{
    arrow.code1 = static_cast<int>(code);
    arrow.code2 = static_cast<int>(inOut);
    arrow.x = point.X() / s;
    arrow.y = point.Y() / s;
    arrow.r = size / s;
}

}  // namespace

// Gives the number that the conversions divide by, which is finite and above 0 in every branch.
// With layer scaling switched off it is 1, so coordinates pass unchanged. A layer of scale 50
// gives 50; a layer of scale 0 in a drawing of scale 100 gives 100, and 1 if the drawing's scale
// is 0 as well.
double CStelmert::GetVrdLayerScale(UINT layer) const
{
    if (!m_bLayerScale) {
        return 1.0;
    }
    const CDrawLayer* found = m_pLayTable ? m_pLayTable->PLookup(layer) : nullptr;
    // The finite test also keeps out an infinite scale, which would pass the comparison with 0 and
    // write every finite coordinate as 0.
    if (found && std::isfinite(found->LayerScale()) && found->LayerScale() > 0.0) {
        return found->LayerScale();
    }
    // Dividing by 0 would write infinite coordinates.
    return m_nDrawScale > 0 ? static_cast<double>(m_nDrawScale) : 1.0;
}

namespace {

// Looks up the table number that stands for a drawing code. If the set holds 3 under code 7, code
// 7 is written as 3, while a code the set lacks is written as 1.
int Translated(const CStelmert::CodeMap& set, UINT code)
{
    UINT value = 1;
    return set.Lookup(code, value) ? static_cast<int>(value) : 1;
}

}  // namespace

// This and the four lookups after it give file numbers only once the table phase of the write has
// run. Before that each recorded code maps to itself, as SetUseCodeList stores it.
int CStelmert::VrdToSxfLayer(UINT code) const
{
    return Translated(*m_pUseLayer, code);
}

int CStelmert::VrdToSxfColor(UINT code) const
{
    return Translated(*m_pUseColor, code);
}

int CStelmert::VrdToSxfPnTyp(UINT code) const
{
    return Translated(*m_pUsePnTyp, code);
}

int CStelmert::VrdToSxfPnWdt(UINT code) const
{
    return Translated(*m_pUsePnWdt, code);
}

int CStelmert::VrdToSxfFonts(UINT code) const
{
    return Translated(*m_pUseFonts, code);
}

// Serves any record whose head has the fields layer, color, type and line_width. The text, marker
// and fill records are filled by hand instead, as they take other sets of codes.
template <class Record>
void CStelmert::FillLineCodes(const CFigureData& figure, Record& record) const
{
    record.layer = VrdToSxfLayer(figure.LayerCode());
    record.color = VrdToSxfColor(figure.ColorCode());
    record.type = VrdToSxfPnTyp(figure.TypeCode());
    record.line_width = VrdToSxfPnWdt(figure.WidthCode());
}

// For a null record or an empty figure nothing is written and nothing is reported, so the record
// keeps what the caller put there. The other conversions of this kind below follow the same rule.
void CStelmert::VrdToSxfLine(const CDSline& line, Line_StructDF* record) const
{
    if (!record || line.IsSlineEmpty()) {
        return;
    }
    // The scale is taken from the figure's own layer, so two figures of one drawing may be divided
    // differently: an end point at 5000 becomes 50 on a layer of scale 100 and 100 on one of scale
    // 50.
    const double s = GetVrdLayerScale(line.LayerCode());
    FillLineCodes(line, *record);
    record->start_x = line.StartPtX() / s;
    record->start_y = line.StartPtY() / s;
    record->end_x = line.EndPtX() / s;
    record->end_y = line.EndPtY() / s;
}

void CStelmert::VrdToSxfCircle(const CDCircle& circle, Circle_StructDF* record) const
{
    if (!record || circle.IsCircleEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(circle.LayerCode());
    FillLineCodes(circle, *record);
    record->center_x = circle.CenterPtX() / s;
    record->center_y = circle.CenterPtY() / s;
    record->radius = circle.Radius() / s;
}

// Writes the arc as the full circle it lies on; its angles and direction are dropped.
void CStelmert::VrdToSxfCircle(const CDArc& arc, Circle_StructDF* record) const
{
    if (!record || arc.IsArcEmpty()) {
        return;
    }
    // The cast selects the overload for circles. Without it the call would resolve to this method
    // again and recurse without end.
    VrdToSxfCircle(static_cast<const CDCircle&>(arc), record);
}

void CStelmert::VrdToSxfArc(const CDArc& arc, Arc_StructDF* record) const
{
    if (!record || arc.IsArcEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(arc.LayerCode());
    FillLineCodes(arc, *record);
    record->center_x = arc.CenterPtX() / s;
    record->center_y = arc.CenterPtY() / s;
    record->radius = arc.Radius() / s;
    // Direction and angles do not depend on the scale, since the centre and the radius are divided
    // by the same number.
    record->direction = arc.GetDirection();
    record->start_angle = arc.StartAngle();
    record->end_angle = arc.EndAngle();
}

void CStelmert::VrdToSxfEllipse(const CDEllipse& ellipse, Ellipse_StructDF* record) const
{
    if (!record || ellipse.IsEllipseEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(ellipse.LayerCode());
    FillLineCodes(ellipse, *record);
    record->center_x = ellipse.CenterPtX() / s;
    record->center_y = ellipse.CenterPtY() / s;
    record->radius_x = ellipse.RadiusX() / s;
    record->radius_y = ellipse.RadiusY() / s;
    record->rotation_angle = ellipse.RotAngle();
}

// Both radii are divided by the same scale, which keeps the shape of the ellipse, so the rotation
// and the start and end angles can be passed on as they are.
void CStelmert::VrdToSxfEllipseArc(const CDEllipseArc& arc, Ellipse_Arc_StructDF* record) const
{
    if (!record || arc.IsEllipseArcEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(arc.LayerCode());
    FillLineCodes(arc, *record);
    record->center_x = arc.CenterPtX() / s;
    record->center_y = arc.CenterPtY() / s;
    record->radius_x = arc.RadiusX() / s;
    record->radius_y = arc.RadiusY() / s;
    record->direction = arc.GetDirection();
    record->rotation_angle = arc.RotAngle();
    record->start_angle = arc.StartAngle();
    record->end_angle = arc.EndAngle();
}

void CStelmert::VrdToSxfPolyline(const CDCline& polyline, Polyline_StructDF* record) const
{
    if (!record || polyline.IsClineEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(polyline.LayerCode());
    FillLineCodes(polyline, *record);
    CDPointArray points;
    polyline.LinePts(points);
    // The count is the polyline's own number, not the size of the array just fetched; FillPoints
    // throws when the array holds fewer points, before any coordinate is copied.
    record->number = polyline.GetNumber();
    FillPoints(points, record->number, s, record->x, record->y);
}

// Fills the text part that plain texts, dimensions and leaders have in common. The font is a
// parameter because a dimension or leader passes its own font code rather than that of the text
// inside it. Likewise the divisor is that of the owner's layer. Only the position is divided;
// height, width and spacing stay as they are.
void CStelmert::FillTextBlock(const CJChar& text, UINT font, double s, SxfTextBlock& block) const
{
    const QString bounded = CutToField(text.CharData());
    CopyText(block.str, bounded);
    block.font = VrdToSxfFonts(font);
    block.text_x = text.PtText().X() / s;
    block.text_y = text.PtText().Y() / s;
    block.height = text.Height();
    // The whole string with its spacings: a double-byte character takes
    // the full character width, a single-byte one half of it.
    const qsizetype characters = bounded.size();
    // Measured on the cut text, so the width matches the string that is written. Two single-byte
    // characters and one double-byte character take 4 bytes; with a character width of 4 and a
    // spacing of 1 that gives 4 * 0.5 * 4 + 1 * 2 = 10. An empty text gets width 0, as the spacing
    // count is kept from becoming -1.
    const qsizetype bytes = Codepage::Cp932Length(bounded);
    block.width = text.Width() * 0.5 * static_cast<double>(bytes) +
                  text.Space() * static_cast<double>(characters > 0 ? characters - 1 : 0);
    block.spc = text.Space();
    block.angle = text.RotAngle();
    block.slant = text.Slant();
    block.b_pnt = static_cast<int>(text.BasePt());
    block.direct = static_cast<int>(text.Direct());
}

void CStelmert::VrdToSxfText(const CJChar& text, Text_StructDF* record) const
{
    if (!record || text.IsCharEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(text.LayerCode());
    SxfTextBlock block;
    FillTextBlock(text, text.FontCode(), s, block);
    record->layer = VrdToSxfLayer(text.LayerCode());
    record->color = VrdToSxfColor(text.ColorCode());
    record->font = block.font;
    // The length comes from the record's field, so both fields must have the same size; the
    // terminator is copied along with the text.
    std::memcpy(record->str, block.str, sizeof record->str);
    record->text_x = block.text_x;
    record->text_y = block.text_y;
    record->height = block.height;
    record->width = block.width;
    record->spc = block.spc;
    record->angle = block.angle;
    record->slant = block.slant;
    record->b_pnt = block.b_pnt;
    record->direct = block.direct;
}

// A marker gets only layer and colour codes, no line type or width, which matches what
// SetDrawDataMap records for this kind.
void CStelmert::VrdToSxfPointMarker(const CDotMarker& marker, Point_Marker_StructDF* record) const
{
    if (!record || marker.IsDotMarkerEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(marker.LayerCode());
    record->layer = VrdToSxfLayer(marker.LayerCode());
    record->color = VrdToSxfColor(marker.ColorCode());
    record->start_x = marker.PlotPt().X() / s;
    record->start_y = marker.PlotPt().Y() / s;
    record->code = static_cast<int>(marker.MarkerCode());
    record->rotate_angle = marker.RotAngle();
    record->scale = marker.Scale();
}

void CStelmert::VrdToSxfSpline(const CDSpline& spline, Spline_StructDF* record) const
{
    if (!record || spline.IsSplineEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(spline.LayerCode());
    FillLineCodes(spline, *record);
    record->open_close = spline.GetOpenClose();
    CDPointArray points;
    spline.LinePts(points);
    // As for a polyline, the spline's own number is the count, and FillPoints throws if fewer
    // points are present.
    record->number = spline.GetNumber();
    FillPoints(points, record->number, s, record->x, record->y);
}

void CStelmert::VrdToSxfLinearDim(const CLineMeasure& measure, LinearDim_StructDF* record) const
{
    if (!record || measure.IsLineMeasureEmpty()) {
        return;
    }
    // The dimension's own layer sets the scale for all its parts. The measuring line, auxiliary
    // lines, arrows and text are divided by this one number, whatever layer they carry themselves,
    // so they stay in place relative to each other.
    const double s = GetVrdLayerScale(measure.LayerCode());
    FillLineCodes(measure, *record);
    const CDSline& line = measure.MeasureLine();
    record->sun_x1 = line.StartPtX() / s;
    record->sun_y1 = line.StartPtY() / s;
    record->sun_x2 = line.EndPtX() / s;
    record->sun_y2 = line.EndPtY() / s;
    FillAuxLine(measure.IsAssistLine1(), measure.AssistBasePt1(), measure.AssistLine1(), s, record->ho1);
    FillAuxLine(measure.IsAssistLine2(), measure.AssistBasePt2(), measure.AssistLine2(), s, record->ho2);
    FillArrow(measure.ArrowCode1(), measure.ArrowInOutCode1(), measure.ArrowPoint1(), measure.ArrowMagnification1(),
              s, record->arr1);
    FillArrow(measure.ArrowCode2(), measure.ArrowInOutCode2(), measure.ArrowPoint2(), measure.ArrowMagnification2(),
              s, record->arr2);
    // The flag only tells whether the value is shown; the text block is filled in either case.
    record->flg4 = measure.IsMeasureValue() ? 1 : 0;
    FillTextBlock(measure.MeasureValue(), measure.FontCode(), s, record->text);
}

void CStelmert::VrdToSxfAngularDim(const CAngleMeasure& measure, AngularDim_StructDF* record) const
{
    if (!record || measure.IsAngleMeasureEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(measure.LayerCode());
    FillLineCodes(measure, *record);
    // The arc supplies the centre, the radius and both angles of the dimension line; the codes in
    // the record head come from the dimension itself, not from this arc.
    const CDArc& arc = measure.MeasureArc();
    record->sun_x = arc.CenterPtX() / s;
    record->sun_y = arc.CenterPtY() / s;
    record->sun_radius = arc.Radius() / s;
    record->sun_angle0 = arc.StartAngle();
    record->sun_angle1 = arc.EndAngle();
    FillAuxLine(measure.IsAssistLine1(), measure.AssistBasePt1(), measure.AssistLine1(), s, record->ho1);
    FillAuxLine(measure.IsAssistLine2(), measure.AssistBasePt2(), measure.AssistLine2(), s, record->ho2);
    FillArrow(measure.ArrowCode1(), measure.ArrowInOutCode1(), measure.ArrowPoint1(), measure.ArrowMagnification1(),
              s, record->arr1);
    FillArrow(measure.ArrowCode2(), measure.ArrowInOutCode2(), measure.ArrowPoint2(), measure.ArrowMagnification2(),
              s, record->arr2);
    record->flg4 = measure.IsMeasureValue() ? 1 : 0;
    FillTextBlock(measure.MeasureValue(), measure.FontCode(), s, record->text);
}

// A radius dimension has one arrow and no auxiliary lines, so it fills a single arrow block
// besides the line and the text.
void CStelmert::VrdToSxfRadiusDim(const CRadiusMeasure& measure, RadiusDim_StructDF* record) const
{
    if (!record || measure.IsRadiusMeasureEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(measure.LayerCode());
    FillLineCodes(measure, *record);
    const CDSline& line = measure.MeasureLine();
    record->sun_x1 = line.StartPtX() / s;
    record->sun_y1 = line.StartPtY() / s;
    record->sun_x2 = line.EndPtX() / s;
    record->sun_y2 = line.EndPtY() / s;
    FillArrow(measure.ArrowCode(), measure.ArrowInOutCode(), measure.ArrowPoint(), measure.ArrowMagnification(), s,
              record->arr);
    record->flg = measure.IsMeasureValue() ? 1 : 0;
    FillTextBlock(measure.MeasureValue(), measure.FontCode(), s, record->text);
}

// Two arrows as in a linear dimension, but no auxiliary lines; the line, arrows and text share the
// scale of the dimension's layer.
void CStelmert::VrdToSxfDiameterDim(const CDiametMeasure& measure, DiameterDim_StructDF* record) const
{
    if (!record || measure.IsDiametMeasureEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(measure.LayerCode());
    FillLineCodes(measure, *record);
    const CDSline& line = measure.MeasureLine();
    record->sun_x1 = line.StartPtX() / s;
    record->sun_y1 = line.StartPtY() / s;
    record->sun_x2 = line.EndPtX() / s;
    record->sun_y2 = line.EndPtY() / s;
    FillArrow(measure.ArrowCode1(), measure.ArrowInOutCode1(), measure.ArrowPoint1(), measure.ArrowMagnification1(),
              s, record->arr1);
    FillArrow(measure.ArrowCode2(), measure.ArrowInOutCode2(), measure.ArrowPoint2(), measure.ArrowMagnification2(),
              s, record->arr2);
    record->flg = measure.IsMeasureValue() ? 1 : 0;
    FillTextBlock(measure.MeasureValue(), measure.FontCode(), s, record->text);
}

void CStelmert::VrdToSxfLabel(const CDrawerLine& leader, Label_StructDF* record) const
{
    if (!record || leader.IsDrawerLineEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(leader.LayerCode());
    FillLineCodes(leader, *record);
    const CDCline& path = leader.DrawerLine();
    CDPointArray points;
    path.LinePts(points);
    // The vertex count is that of the leader's path, and FillPoints checks it against the points
    // present.
    record->vertex_number = path.GetNumber();
    FillPoints(points, record->vertex_number, s, record->vertex_x, record->vertex_y);
    // The code is compared while still unsigned, so a very large one cannot turn negative in the
    // cast and slip through: 11 is written as 11, 12 as 9.
    record->arr_code = leader.ArrowCode() > kMaxLabelArrow ? kLabelArrowFallback : static_cast<int>(leader.ArrowCode());
    record->arr_r = leader.ArrowMagnification() / s;
    record->flg = leader.IsDrawerValue() ? 1 : 0;
    FillTextBlock(leader.DrawerValue(), leader.FontCode(), s, record->text);
}

namespace {

// For writing, the map leads from the data ID of an outline to its ID in the library, the reverse
// of its use in reading. An outline that the map lacks gives 0.
int OutlineId(const CStelmert::CodeMap& libraryIds, UINT id)
{
    UINT value = 0;
    return libraryIds.Lookup(id, value) ? static_cast<int>(value) : 0;
}

// Shared by hatchings and colour fills, which both pass as CHatching. The outlines have to be in
// libraryIds already, so the composite curves must be written before the fills that refer to them.
template <class Record>
void FillOutlines(const CHatching& fill, const CStelmert::CodeMap& libraryIds, Record& record)
{
    record.out_id = OutlineId(libraryIds, fill.GetFrameShapeID());
    CUIntArray islands;
    fill.GetHollowOutShapeID(islands);
    record.number_in = static_cast<int>(fill.GetHollowOutShapeNumber());
    // Each island keeps its place in the array: one that is not in the map stays as ID 0 instead
    // of being left out, so the array matches the figure's list of islands.
    record.in_id.assign(static_cast<size_t>(islands.GetSize()), 0);
    for (qsizetype i = 0; i < islands.GetSize(); ++i) {
        record.in_id[static_cast<size_t>(i)] = OutlineId(libraryIds, islands[i]);
    }
    // The island count and the island list come from separate calls. A count above the list's
    // size, such as 3 announced with 2 present, would let a reader of the record run past in_id,
    // so the conversion throws. A smaller count is accepted.
    if (record.number_in < 0 || static_cast<size_t>(record.number_in) > record.in_id.size()) {
        throw CInvalidArgException(QStringLiteral("SXF: %1 islands announced, %2 present")
                                       .arg(record.number_in)
                                       .arg(islands.GetSize()));
    }
}

}  // namespace

void CStelmert::VrdToSxfFillAreaHatch(const CHatchValue& hatch, const CodeMap& libraryIds,
                                      Fill_area_style_hatching_StructDF* record) const
{
    if (!record || hatch.IsHatchingValueEmpty()) {
        return;
    }
    const double s = GetVrdLayerScale(hatch.LayerCode());
    record->layer = VrdToSxfLayer(hatch.LayerCode());
    CDSlineArray lines;
    CHatchSpaceArray spaces;
    CHatchSpaceArray angles;
    hatch.GetHatchingLines(lines);
    hatch.GetHatchingSpaces(spaces);
    hatch.GetHatchingAngles(angles);
    // The record holds four families, and a reader skips a hatching that
    // claims more: the first four are written.
    qsizetype families = std::min<qsizetype>(hatch.GetHatchingLineNumber(), kSxfHatchFamilies);
    // The arrays are filled by separate calls and may be shorter than the line number says, so the
    // smallest size wins: with 6 families announced and 6 lines, 6 spacings and 3 angles, the
    // limit of four is lowered to 3. The loop below then stays inside all three arrays and the
    // record.
    families = std::min({families, lines.GetSize(), spaces.GetSize(), angles.GetSize()});
    record->number = static_cast<int>(families);
    for (qsizetype i = 0; i < families; ++i) {
        const CDSline& line = lines[i];
        // Colour, type and width belong to each base line, not to the hatching, which is why
        // SetDrawDataMap records the codes of these lines.
        record->hatch_color[i] = VrdToSxfColor(line.ColorCode());
        record->hatch_type[i] = VrdToSxfPnTyp(line.TypeCode());
        record->hatch_line_width[i] = VrdToSxfPnWdt(line.WidthCode());
        // The record takes one start point per family, for which the middle of the base line is
        // used: a line from (0, 0) to (100, 50) on a layer of scale 10 gives (5, 2.5).
        record->hatch_start_x[i] = (line.StartPtX() + line.EndPtX()) / 2.0 / s;
        record->hatch_start_y[i] = (line.StartPtY() + line.EndPtY()) / 2.0 / s;
        // The spacing is a length and is divided like the coordinates; the angle is not.
        record->hatch_spacing[i] = spaces[i] / s;
        record->hatch_angle[i] = angles[i];
    }
    FillOutlines(hatch, libraryIds, *record);
}

void CStelmert::VrdToSxfFillAreaColour(const CHatchPaint& paint, const CodeMap& libraryIds,
                                       Fill_area_style_colour_StructDF* record) const
{
    if (!record || paint.IsHatchingPaintEmpty()) {
        return;
    }
    // A colour fill has no coordinates of its own, only references to its outlines, so no scale is
    // needed here.
    record->layer = VrdToSxfLayer(paint.LayerCode());
    record->color = VrdToSxfColor(paint.ColorCode());
    FillOutlines(paint, libraryIds, *record);
}

void CStelmert::VrdToSxfSfigloc(const CCompFigure& figure, Sfigloc_StructDF* record) const
{
    if (!record || figure.IsCompFigureEmpty()) {
        return;
    }
    // Layer 0 is passed on as 0. Through the lookup it would become 1 when the set does not hold
    // it, and composite figures do not record their layer in SetDrawDataMap.
    record->layer = figure.LayerCode() == 0 ? 0 : VrdToSxfLayer(figure.LayerCode());
    // The name is cut between characters first, so that the copy never ends in half a double-byte
    // character.
    CopyText(record->name, CutToField(figure.CompoundDataName()));
    // Members are written where they are: the identity placement, so that
    // no reader applies the figure's own placement a second time.
    record->x = 0.0;
    record->y = 0.0;
    record->angle = 0.0;
    record->ratio_x = 1.0;
    record->ratio_y = 1.0;
}
