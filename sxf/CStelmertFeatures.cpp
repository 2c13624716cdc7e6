// Conversions of single SXF feature records into figure elements. Reading
// never rescales: coordinates, sizes and angles (degrees, counter-clockwise)
// come from the record unchanged, and the record's numbers are the codes.

#include "sxf/CStelmert.h"

#include "figures/geometry/CGeometry.h"
#include "platform/CException.h"
#include "platform/Codepage.h"
#include "sxf/io/SxfRecords.h"

#include <cmath>
#include <cstring>

namespace {

// Inclusive upper ends of the code ranges; the lower end is 1 for each, so a code of 0 never
// counts as in range.
constexpr UINT kMaxLayerCode = 256;
constexpr UINT kMaxColorCode = 256;
constexpr UINT kMaxPenTypeCode = 32;
constexpr UINT kMaxPenWidthCode = 16;
// Character set of the texts read (the multi-byte Japanese one).
constexpr UINT kTextCharset = 128;
// Length of the datum line of a hatching family, in millimetres.
constexpr double kDatumLineLength = 1000.0;

// A number outside 1..limit becomes 1.
UINT CodeOrOne(int code, UINT limit)
{
    // The test for 1 comes first because 0 would pass the limit test; it also keeps negative codes
    // away from the unsigned cast. With limit 256, code 256 stays 256, while 257, 0 and -5 all
    // become 1.
    return code >= 1 && static_cast<UINT>(code) <= limit ? static_cast<UINT>(code) : 1;
}

// Every element goes on a layer the drawing has: the document stores no
// element whose layer code it lacks.
UINT LayerOf(int code)
{
    return CodeOrOne(code, kMaxLayerCode);
}

// The codes that a record's lines, and the parts of a dimension, share. Both builders below fill
// it by position and all four members are UINT, so a changed member order would still compile and
// swap codes silently.
struct LineCodes {
    UINT layer, color, penType, penWidth;
};

// The codes of a record head, used as they are (the layer excepted).
template <class Record>
LineCodes CodesOf(const Record& record)
{
    // Only the layer is limited. Colour 300 stays 300 here, whereas ClampedCodesOf turns it into
    // 1.
    return {LayerOf(record.layer), static_cast<UINT>(record.color), static_cast<UINT>(record.type),
            static_cast<UINT>(record.line_width)};
}

// The codes of arcs, elliptic arcs, polylines and splines: each outside its
// range becomes 1.
template <class Record>
LineCodes ClampedCodesOf(const Record& record)
{
    return {LayerOf(record.layer), CodeOrOne(record.color, kMaxColorCode), CodeOrOne(record.type, kMaxPenTypeCode),
            CodeOrOne(record.line_width, kMaxPenWidthCode)};
}

// Takes the array by reference so that its size is part of the type and a buffer of another length
// does not compile.
QString TextOf(const char (&text)[kSxfTextSize])
{
    // strnlen stops at the first zero byte or at the end of the array, so a text that fills the
    // whole buffer without a terminator is still read within its bounds.
    return Codepage::FromCp932(text, static_cast<qsizetype>(strnlen(text, kSxfTextSize)));
}

// A record whose array holds fewer entries than its count is refused whole.
template <class Array>
void CheckCount(int count, const Array& values)
{
    // The sign is tested before the cast, since a negative count would otherwise turn into a huge
    // unsigned one. A count below the array size is accepted and the surplus entries are ignored;
    // 0 is valid even for an empty array.
    if (count < 0 || static_cast<size_t>(count) > values.size()) {
        throw CInvalidArgException(QStringLiteral("SXF: %1 entries announced, %2 present")
                                       .arg(count)
                                       .arg(static_cast<qulonglong>(values.size())));
    }
}

// Rejects both NaN and the infinities by throwing. Subtracting 360 from an infinity leaves it
// unchanged, so a stepwise loop would never finish on it.
void CheckFinite(double value)
{
    if (!std::isfinite(value)) {
        throw CInvalidArgException(QStringLiteral("SXF: angle is not a number"));
    }
}

// Brings a huge angle near the range first, so that the stepwise
// normalisation below ends after a few steps (1e300 - 360 == 1e300).
double NearRange(double angle)
{
    CheckFinite(angle);
    // Angles up to 720 either way are returned untouched and left to the loops of the callers.
    // fmod keeps the sign: 1000 becomes 280 and -1000 becomes -280, so the result can still be
    // negative.
    return std::fabs(angle) > 720.0 ? std::fmod(angle, 360.0) : angle;
}

// Brings a start angle into the range from 0 up to but not including 360, so a full turn counts as
// 0: -90 becomes 270, 360 becomes 0 and 450 becomes 90. NormalEndAngle differs in keeping 360, and
// the pair must stay that way for a full arc from 0 to 360 to keep its sweep.
double NormalStartAngle(double angle)
{
    const CGeometry geometry;
    angle = NearRange(angle);
    // The comparisons go through DiscrimSub, whose result is used like the sign of a difference.
    // An angle it reports as equal to 0 or 360 is set to exactly 0 before the loops run.
    if (geometry.DiscrimSub(angle, 0.0) == 0.0 || geometry.DiscrimSub(angle, 360.0) == 0.0) {
        angle = 0.0;
    }
    while (geometry.DiscrimSub(angle, 360.0) >= 0.0) {
        angle -= 360.0;
    }
    while (geometry.DiscrimSub(angle, 0.0) < 0.0) {
        angle += 360.0;
    }
    return angle;
}

// Brings an end angle into the range from 0 to 360 with both ends included: -90 becomes 270, 450
// becomes 90, and 360 stays 360 because the first loop subtracts only while the angle is strictly
// above it.
double NormalEndAngle(double angle)
{
    const CGeometry geometry;
    angle = NearRange(angle);
    if (geometry.DiscrimSub(angle, 0.0) == 0.0) {
        angle = 0.0;
    } else if (geometry.DiscrimSub(angle, 360.0) == 0.0) {
        angle = 360.0;
    }
    while (geometry.DiscrimSub(angle, 360.0) > 0.0) {
        angle -= 360.0;
    }
    while (geometry.DiscrimSub(angle, 0.0) < 0.0) {
        angle += 360.0;
    }
    return angle;
}

// 0 for counter-clockwise and clockwise records (the arc is turned
// counter-clockwise); any other value as it is.
int DirectionFlag(int direction)
{
    // Callers exchange the two angles of a record with direction 1 before they pass this flag on;
    // without that exchange the flag 0 would describe the complementary arc.
    return direction == 0 || direction == 1 ? 0 : direction;
}

// Joins the two coordinate arrays of a record into points, in record order. Throws if either array
// is shorter than the count.
CDPointArray PointsOf(int count, const std::vector<double>& xs, const std::vector<double>& ys)
{
    // Both checks must come before SetSize and the loop, so that a negative count never becomes a
    // size and no index runs past either array.
    CheckCount(count, xs);
    CheckCount(count, ys);
    CDPointArray points;
    points.SetSize(count);
    for (int i = 0; i < count; ++i) {
        points[i] = CDPoint(xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]);
    }
    return points;
}

// Builds an auxiliary line of a dimension. It has no codes of its own and takes those of the
// dimension it belongs to.
CDSline AuxLineOf(const SxfAuxLine& line, const LineCodes& codes)
{
    return CDSline(line.x1, line.y1, line.x2, line.y2, codes.layer, codes.color, codes.penType, codes.penWidth, 0);
}

// The cast from void* is unchecked, so the caller must name the very type the pointer was made
// from. A null pointer stays null, which is what the conversions test for.
template <class Record>
const Record* RecordOf(void*& record)
{
    return static_cast<const Record*>(record);
}

}  // namespace

// Builds the text element for plain text records as well as for the texts of dimensions and
// labels. The layer may be passed as the record has it, because it is limited here; the colour is
// used unchanged.
CJChar CStelmert::MakeText(const SxfTextBlock& block, int layer, int color) const
{
    const QString text = TextOf(block.str);
    double width = block.width;
    const qsizetype characters = text.size();
    const qsizetype bytes = Codepage::Cp932Length(text);
    // An empty text keeps the record's width, since there is nothing to divide by.
    if (characters != 0 && bytes != 0) {
        // The record's width spans the whole string with its spacings; a
        // double-byte character takes the full character width, a
        // single-byte one half of it.
        width = (block.width - static_cast<double>(characters - 1) * block.spc) / static_cast<double>(bytes) * 2.0;
    }
    CJChar character;
    character.SetChar(text, CDPoint(block.text_x, block.text_y), block.height, width, block.spc, 0.0, block.angle,
                      block.slant, static_cast<UINT>(block.b_pnt), static_cast<UINT>(block.direct), FALSE, FALSE,
                      FALSE, LayerOf(layer), static_cast<UINT>(color), static_cast<UINT>(block.font), 0,
                      kTextCharset, FALSE);
    return character;
}

// The pattern of the conversions here: cast the record, return 0 for a null one, build the element
// and return what Store gives. The pointer is taken by reference but never reassigned, and checks
// that throw run before Store, so a refused record stores nothing.
UINT CStelmert::VrdFromSxfLine(void*& record)
{
    const auto* line = RecordOf<Line_StructDF>(record);
    if (!line) {
        return 0;
    }
    const LineCodes codes = CodesOf(*line);
    return Store(CDSline(line->start_x, line->start_y, line->end_x, line->end_y, codes.layer, codes.color,
                         codes.penType, codes.penWidth, 0));
}

UINT CStelmert::VrdFromSxfCircle(void*& record)
{
    const auto* circle = RecordOf<Circle_StructDF>(record);
    if (!circle) {
        return 0;
    }
    const LineCodes codes = CodesOf(*circle);
    return Store(CDCircle(circle->center_x, circle->center_y, circle->radius, codes.layer, codes.color, codes.penType,
                          codes.penWidth, 0));
}

UINT CStelmert::VrdFromSxfArc(void*& record)
{
    const auto* arc = RecordOf<Arc_StructDF>(record);
    if (!arc) {
        return 0;
    }
    // A clockwise arc from 90 to 0 covers the same points as a counter-clockwise one from 0 to 90,
    // so the two angles change places. The exchange comes before normalising because start and end
    // treat 360 differently.
    const bool clockwise = arc->direction == 1;
    const double start = NormalStartAngle(clockwise ? arc->end_angle : arc->start_angle);
    const double end = NormalEndAngle(clockwise ? arc->start_angle : arc->end_angle);
    const CGeometry geometry;
    // The arc element takes a sweep instead of an end angle. With start 350 and end 10 the
    // difference is -340, and one added turn makes it 20. Equal angles give a sweep of 0, while 0
    // to 360 gives 360.
    double sweep = end - start;
    while (geometry.DiscrimSub(sweep, 360.0) > 0.0) {
        sweep -= 360.0;
    }
    while (geometry.DiscrimSub(sweep, 0.0) < 0.0) {
        sweep += 360.0;
    }
    const LineCodes codes = ClampedCodesOf(*arc);
    return Store(CDArc(arc->center_x, arc->center_y, arc->radius, DirectionFlag(arc->direction), start, sweep,
                       codes.layer, codes.color, codes.penType, codes.penWidth, 0));
}

UINT CStelmert::VrdFromSxfEllipse(void*& record)
{
    const auto* ellipse = RecordOf<Ellipse_StructDF>(record);
    if (!ellipse) {
        return 0;
    }
    const LineCodes codes = CodesOf(*ellipse);
    return Store(CDEllipse(ellipse->center_x, ellipse->center_y, ellipse->radius_x, ellipse->radius_y,
                           ellipse->rotation_angle, codes.layer, codes.color, codes.penType, codes.penWidth, 0));
}

UINT CStelmert::VrdFromSxfEllipseArc(void*& record)
{
    const auto* arc = RecordOf<Ellipse_Arc_StructDF>(record);
    if (!arc) {
        return 0;
    }
    // Same exchange as for circular arcs, but this element takes the end angle itself. No sweep is
    // formed, so an arc across 0 is passed on with an end smaller than its start, such as 350 and
    // 10.
    const bool clockwise = arc->direction == 1;
    const double start = NormalStartAngle(clockwise ? arc->end_angle : arc->start_angle);
    const double end = NormalEndAngle(clockwise ? arc->start_angle : arc->end_angle);
    const LineCodes codes = ClampedCodesOf(*arc);
    return Store(CDEllipseArc(arc->center_x, arc->center_y, arc->radius_x, arc->radius_y, arc->rotation_angle,
                              DirectionFlag(arc->direction), start, end, codes.layer, codes.color, codes.penType,
                              codes.penWidth, 0));
}

UINT CStelmert::VrdFromSxfPolyline(void*& record)
{
    const auto* polyline = RecordOf<Polyline_StructDF>(record);
    if (!polyline) {
        return 0;
    }
    // The points are checked and copied before anything is built, so a record with too few
    // coordinates throws here.
    const CDPointArray points = PointsOf(polyline->number, polyline->x, polyline->y);
    const LineCodes codes = ClampedCodesOf(*polyline);
    return Store(CDCline(points, codes.layer, codes.color, codes.penType, codes.penWidth, 0));
}

// Copies the text fields into the block form that dimensions and labels already carry, so that
// MakeText is the one place where the character width is worked out.
UINT CStelmert::VrdFromSxfText(void*& record)
{
    const auto* text = RecordOf<Text_StructDF>(record);
    if (!text) {
        return 0;
    }
    SxfTextBlock block;
    block.font = text->font;
    // Copies the whole buffer, including whatever follows the terminator; TextOf finds the end of
    // the text later.
    std::memcpy(block.str, text->str, sizeof block.str);
    block.text_x = text->text_x;
    block.text_y = text->text_y;
    block.height = text->height;
    block.width = text->width;
    block.spc = text->spc;
    block.angle = text->angle;
    block.slant = text->slant;
    block.b_pnt = text->b_pnt;
    block.direct = text->direct;
    return Store(MakeText(block, text->layer, text->color));
}

UINT CStelmert::VrdFromSxfPointMarker(void*& record)
{
    const auto* marker = RecordOf<Point_Marker_StructDF>(record);
    if (!marker) {
        return 0;
    }
    // A marker has no pen type or width, so the codes are passed singly instead of through
    // CodesOf; the layer still needs LayerOf.
    return Store(CDotMarker(marker->start_x, marker->start_y, static_cast<UINT>(marker->code), marker->rotate_angle,
                            marker->scale, LayerOf(marker->layer), static_cast<UINT>(marker->color), 0));
}

UINT CStelmert::VrdFromSxfSpline(void*& record)
{
    const auto* spline = RecordOf<Spline_StructDF>(record);
    if (!spline) {
        return 0;
    }
    // The spline takes its points exactly as a polyline does, with the same check of the count
    // against both arrays.
    const CDPointArray points = PointsOf(spline->number, spline->x, spline->y);
    const LineCodes codes = ClampedCodesOf(*spline);
    return Store(CDSpline(points, codes.layer, codes.color, codes.penType, codes.penWidth, 0));
}

// Assembles one element from the dimension line, two auxiliary lines with their flags and base
// points, two arrows and the text. The parts are passed by value of the record's fields and only
// the finished measure goes to Store.
UINT CStelmert::VrdFromSxfLinearDim(void*& record)
{
    const auto* dim = RecordOf<LinearDim_StructDF>(record);
    if (!dim) {
        return 0;
    }
    const LineCodes codes = CodesOf(*dim);
    const CDSline line(dim->sun_x1, dim->sun_y1, dim->sun_x2, dim->sun_y2, codes.layer, codes.color, codes.penType,
                       codes.penWidth, 0);
    CLineMeasure measure;
    // The argument list is positional, with side 1 before side 2 for auxiliary lines and for
    // arrows. MakeText gets the raw layer and limits it itself, so the text ends up on the same
    // layer as the lines.
    measure.SetLineMeasure(line, dim->ho1.flag, CDPoint(dim->ho1.base_x, dim->ho1.base_y), AuxLineOf(dim->ho1, codes),
                           dim->ho2.flag, CDPoint(dim->ho2.base_x, dim->ho2.base_y), AuxLineOf(dim->ho2, codes),
                           static_cast<UINT>(dim->arr1.code1), static_cast<UINT>(dim->arr1.code2),
                           CDPoint(dim->arr1.x, dim->arr1.y), dim->arr1.r, static_cast<UINT>(dim->arr2.code1),
                           static_cast<UINT>(dim->arr2.code2), CDPoint(dim->arr2.x, dim->arr2.y), dim->arr2.r,
                           dim->flg4, MakeText(dim->text, dim->layer, dim->color), codes.layer, codes.color,
                           codes.penType, codes.penWidth, static_cast<UINT>(dim->text.font), 0);
    return Store(measure);
}

UINT CStelmert::VrdFromSxfCurveDim(void*& record)
{
    // Arc-length dimensions have no element of their own: read and dropped.
    (void)record;
    return 0;
}

UINT CStelmert::VrdFromSxfAngularDim(void*& record)
{
    const auto* dim = RecordOf<AngularDim_StructDF>(record);
    if (!dim) {
        return 0;
    }
    // The start is only brought near the range, not into 0 to 360 as for plain arcs, so a start of
    // -30 reaches the arc as -30. NearRange also throws on an angle that is not finite, which the
    // loops below rely on to end.
    const double start = NearRange(dim->sun_angle0);
    // The record holds two angles and the arc needs a sweep, counted counter-clockwise from the
    // first. From 30 to -30 the difference is -60, which becomes 300; a difference of exactly 360
    // stays a full turn.
    double sweep = NearRange(dim->sun_angle1) - start;
    while (sweep > 360.0) {
        sweep -= 360.0;
    }
    while (sweep < 0.0) {
        sweep += 360.0;
    }
    const LineCodes codes = CodesOf(*dim);
    const CDArc arc(dim->sun_x, dim->sun_y, dim->sun_radius, 0, start, sweep, codes.layer, codes.color, codes.penType,
                    codes.penWidth, 0);
    CAngleMeasure measure;
    measure.SetAngleMeasure(arc, dim->ho1.flag, CDPoint(dim->ho1.base_x, dim->ho1.base_y), AuxLineOf(dim->ho1, codes),
                            dim->ho2.flag, CDPoint(dim->ho2.base_x, dim->ho2.base_y), AuxLineOf(dim->ho2, codes),
                            static_cast<UINT>(dim->arr1.code1), static_cast<UINT>(dim->arr1.code2),
                            CDPoint(dim->arr1.x, dim->arr1.y), dim->arr1.r, static_cast<UINT>(dim->arr2.code1),
                            static_cast<UINT>(dim->arr2.code2), CDPoint(dim->arr2.x, dim->arr2.y), dim->arr2.r,
                            dim->flg4, MakeText(dim->text, dim->layer, dim->color), codes.layer, codes.color,
                            codes.penType, codes.penWidth, static_cast<UINT>(dim->text.font), 0);
    return Store(measure);
}

// A radius dimension has one arrow and no auxiliary lines, so it passes a single arrow group and
// otherwise follows the linear dimension.
UINT CStelmert::VrdFromSxfRadiusDim(void*& record)
{
    const auto* dim = RecordOf<RadiusDim_StructDF>(record);
    if (!dim) {
        return 0;
    }
    const LineCodes codes = CodesOf(*dim);
    const CDSline line(dim->sun_x1, dim->sun_y1, dim->sun_x2, dim->sun_y2, codes.layer, codes.color, codes.penType,
                       codes.penWidth, 0);
    CRadiusMeasure measure;
    measure.SetRadiusMeasure(line, static_cast<UINT>(dim->arr.code1), static_cast<UINT>(dim->arr.code2),
                             CDPoint(dim->arr.x, dim->arr.y), dim->arr.r, dim->flg,
                             MakeText(dim->text, dim->layer, dim->color), codes.layer, codes.color, codes.penType,
                             codes.penWidth, static_cast<UINT>(dim->text.font), 0);
    return Store(measure);
}

// Differs from the radius dimension in passing two arrow groups, in the order of the record.
UINT CStelmert::VrdFromSxfDiameterDim(void*& record)
{
    const auto* dim = RecordOf<DiameterDim_StructDF>(record);
    if (!dim) {
        return 0;
    }
    const LineCodes codes = CodesOf(*dim);
    const CDSline line(dim->sun_x1, dim->sun_y1, dim->sun_x2, dim->sun_y2, codes.layer, codes.color, codes.penType,
                       codes.penWidth, 0);
    CDiametMeasure measure;
    measure.SetDiametMeasure(line, static_cast<UINT>(dim->arr1.code1), static_cast<UINT>(dim->arr1.code2),
                             CDPoint(dim->arr1.x, dim->arr1.y), dim->arr1.r, static_cast<UINT>(dim->arr2.code1),
                             static_cast<UINT>(dim->arr2.code2), CDPoint(dim->arr2.x, dim->arr2.y), dim->arr2.r,
                             dim->flg, MakeText(dim->text, dim->layer, dim->color), codes.layer, codes.color,
                             codes.penType, codes.penWidth, static_cast<UINT>(dim->text.font), 0);
    return Store(measure);
}

UINT CStelmert::VrdFromSxfLabel(void*& record)
{
    const auto* label = RecordOf<Label_StructDF>(record);
    if (!label) {
        return 0;
    }
    const LineCodes codes = CodesOf(*label);
    // PointsOf throws before the leader is begun if the record has fewer vertices than it
    // announces.
    const CDCline path(PointsOf(label->vertex_number, label->vertex_x, label->vertex_y), codes.layer, codes.color,
                       codes.penType, codes.penWidth, 0);
    CDrawerLine leader;
    leader.SetDrawerLine(path, static_cast<UINT>(label->arr_code), label->arr_r, label->flg,
                         MakeText(label->text, label->layer, label->color), codes.layer, codes.color, codes.penType,
                         codes.penWidth, static_cast<UINT>(label->text.font), 0);
    return Store(leader);
}

// Nothing is stored for a balloon, hence the 0.
UINT CStelmert::VrdFromSxfBalloon(void*& record)
{
    const auto* balloon = RecordOf<Balloon_StructDF>(record);
    if (balloon) {
        // Called only for its checks, the points being discarded: a balloon with a wrong vertex
        // count is still refused with an exception.
        PointsOf(balloon->vertex_number, balloon->vertex_x, balloon->vertex_y);
    }
    return 0;
}

// Turns a hatching into one element made of an outline, its islands and up to four families of
// lines. The map is only read, so the outlines it should translate must have been entered before
// this call.
UINT CStelmert::VrdFromSxfFillAreaHatch(void*& record, const CodeMap& libraryIds)
{
    const auto* hatch = RecordOf<Fill_area_style_hatching_StructDF>(record);
    if (!hatch) {
        return 0;
    }
    // Checked up front because the island loop further down indexes in_id by this count.
    CheckCount(hatch->number_in, hatch->in_id);
    if (hatch->number < 0) {
        throw CInvalidArgException(QStringLiteral("SXF: negative number of hatching families"));
    }
    // The record has room for four families; a larger count reads those four.
    const int families = std::min(hatch->number, kSxfHatchFamilies);
    const UINT layer = LayerOf(hatch->layer);
    const CGeometry geometry;
    CDSlineArray lines;
    CHatchSpaceArray spaces;
    CHatchSpaceArray angles;
    // Each pass adds one entry to lines, spaces and angles, so index i means the same family in
    // all three. A count of 0 leaves them empty and the hatching is still stored.
    for (int i = 0; i < families; ++i) {
        const CDPoint start(hatch->hatch_start_x[i], hatch->hatch_start_y[i]);
        // The datum line begins level, for example from (5, 5) to (1005, 5), and RotatePoint then
        // turns its end by the angle of the family. The length only has to give a direction here;
        // the spacing is kept separately.
        CDPoint end(start.X() + kDatumLineLength, start.Y());
        geometry.RotatePoint(hatch->hatch_angle[i], start, end);
        lines.Add(CDSline(start, end, layer, static_cast<UINT>(hatch->hatch_color[i]),
                          static_cast<UINT>(hatch->hatch_type[i]), static_cast<UINT>(hatch->hatch_line_width[i]), 0));
        spaces.Add(hatch->hatch_spacing[i]);
        angles.Add(hatch->hatch_angle[i]);
    }
    // Translates a library id into the id the map holds for it. The result starts as the library
    // id itself, so that is what is returned unless Lookup writes another value.
    auto outline = [&libraryIds](int libraryId) {
        UINT id = static_cast<UINT>(libraryId);
        libraryIds.Lookup(static_cast<UINT>(libraryId), id);
        return id;
    };
    CUIntArray islands;
    for (int i = 0; i < hatch->number_in; ++i) {
        islands.Add(outline(hatch->in_id[static_cast<size_t>(i)]));
    }
    CHatchValue value;
    // Outline and islands go through the same translation. The island count equals the size of the
    // array, as the loop adds one entry per announced island.
    value.SetHatchingValue(outline(hatch->out_id), static_cast<UINT>(hatch->number_in), islands, layer,
                           static_cast<UINT>(families), lines, spaces, angles, 0);
    return Store(value);
}

// Checks the island count and stores nothing: a short id array throws, any other record yields 0.
UINT CStelmert::VrdFromSxfExDefHatch(void*& record)
{
    const auto* hatch = RecordOf<Externally_Defined_Hatch_StructDF>(record);
    if (hatch) {
        CheckCount(hatch->number_in, hatch->in_id);
    }
    return 0;
}

// Handles outline and islands as the hatching does, but needs no line families: the fill is
// described by layer and colour alone. The colour is passed as the record has it.
UINT CStelmert::VrdFromSxfFillAreaColour(void*& record, const CodeMap& libraryIds)
{
    const auto* fill = RecordOf<Fill_area_style_colour_StructDF>(record);
    if (!fill) {
        return 0;
    }
    // Must stay ahead of the loop, which reads in_id without a bounds check of its own.
    CheckCount(fill->number_in, fill->in_id);
    auto outline = [&libraryIds](int libraryId) {
        UINT id = static_cast<UINT>(libraryId);
        libraryIds.Lookup(static_cast<UINT>(libraryId), id);
        return id;
    };
    CUIntArray islands;
    for (int i = 0; i < fill->number_in; ++i) {
        islands.Add(outline(fill->in_id[static_cast<size_t>(i)]));
    }
    CHatchPaint paint;
    paint.SetHatchingPaint(outline(fill->out_id), static_cast<UINT>(fill->number_in), islands, LayerOf(fill->layer),
                           static_cast<UINT>(fill->color), 0);
    return Store(paint);
}

// Like the externally defined hatch, a tile fill is checked for its island count and then dropped
// with 0.
UINT CStelmert::VrdFromSxfFillAreaTiles(void*& record)
{
    const auto* tiles = RecordOf<Fill_area_style_tiles_Struct>(record);
    if (tiles) {
        CheckCount(tiles->number_in, tiles->in_id);
    }
    return 0;
}

UINT CStelmert::VrdFromSxfAttribute(void*& record)
{
    // The title block of a sheet has no element: read and dropped.
    (void)record;
    return 0;
}
