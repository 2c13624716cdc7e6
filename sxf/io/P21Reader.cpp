// The P21 form: the features are rebuilt from AP202 instances. Tables are
// the colour, curve-font, width and text-font instances in file order and
// the presentation layers; composite curves are the styled COMPOSITE_CURVE
// occurrences, composite figures the DRAUGHTING_SUBFIGURE_REPRESENTATIONs,
// sheets the DRAWING_SHEET_REVISIONs, each with its items in file order.

#include "sxf/io/SxfForms.h"

#include "platform/Codepage.h"
#include "sxf/io/P21Graph.h"
#include "sxf/io/P21Names.h"
#include "sxf/io/SxfError.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Trims, hatch angles and slants come as radians while the drawing records hold degrees, so values
// read are multiplied by this; ArcDimension divides by it to get back to radians for sine and
// cosine.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

using Instance = std::vector<StepEntity>;

// Only the ratio and signs of the components matter to atan2, so a direction need not be
// normalised: (0, 2) gives 90 and (-3, 0) gives 180. Results lie between -180 and 180, never in 0
// to 360.
double Degrees(P21Point direction)
{
    return std::atan2(direction.y, direction.x) * kDegreesPerRadian;
}

// Stores a text in a record's fixed char array as code page 932 bytes. The array length comes from
// the argument's type, so callers cannot pass a wrong one. When SxfSetText refuses the text, the
// record being built is given up through the usual skip exception.
template <size_t N>
void SetText(char (&field)[N], const QString& text)
{
    if (!SxfSetText(field, Codepage::ToCp932(text).toStdString()))
        throw SxfSkipFeature();
}

// Walks the instance graph in several passes and collects the result in m_drawing. The early
// passes turn tables, layers and composite curves into maps from instance number to drawing code;
// the figure and sheet passes then rebuild items through Item, which looks codes up in those maps.
// A reference got from the graph lasts until a Trim that does not keep it, so Trim is called at
// the top of the loops over instances and items, and the helpers below Item never call it.
// Failures travel as SxfSkipFeature and are caught at the smallest unit that can be dropped.
class P21Rebuilder {
public:
    // The graph is held by reference and must outlive this object. The point budget starts at the
    // file's size in bytes and is spent by Points over the whole rebuild, not per curve.
    explicit P21Rebuilder(const P21Graph& graph) : m_graph(graph), m_pointBudget(graph.Size()) {}

    // The order matters: styles resolve through the tables, items through the layers, fills
    // through the curve numbers, and sheets through the index built just before them. Assemblies
    // therefore come out as curves, then figures, then sheets.
    SxfDrawing Rebuild()
    {
        ReadTables();
        ReadLayers();
        ReadCompositeCurves();
        ReadFigures();
        IndexSheets();
        ReadSheets();
        // m_drawing is a member, so without the move it would be copied. It is left moved-from,
        // which makes Rebuild good for one call per object.
        return std::move(m_drawing);
    }

private:
    // ---- tables ----

    void ReadTables()
    {
        static constexpr std::string_view kTableNames[] = {
            "DRAUGHTING_PRE_DEFINED_COLOUR", "COLOUR_RGB", "DRAUGHTING_PRE_DEFINED_CURVE_FONT", "CURVE_STYLE_FONT",
            "LENGTH_MEASURE_WITH_UNIT", "EXTERNALLY_DEFINED_TEXT_FONT"};
        // One pass covers the six kinds, and each kind counts its own entries, so the numbers
        // within a kind follow file order whatever stands between them.
        for (const uint64_t id : m_graph.InstancesOf(kTableNames)) {
            // Trimming must come before Find: afterwards it could drop the instance that `entity`
            // refers to.
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            // InstancesOf may also return complex instances that merely might hold a name. Table
            // entries are taken from simple instances only, which have exactly one part.
            if (!instance || instance->size() != 1)
                continue;
            const StepEntity& entity = instance->front();
            try {
                if (entity.name == "DRAUGHTING_PRE_DEFINED_COLOUR") {
                    const QString name = P21String(P21Arg(entity, 0));
                    const int number = SxfPredefinedColourNumber(name.toStdString());
                    // Zero means the name is not one of the predefined colours. The entry gets no
                    // number, so a style that refers to it fails in Code.
                    if (number == 0)
                        continue;
                    Predefined_Colour_Struct record;
                    // SetText can throw, so it runs before the push and the map entry; a refused
                    // name leaves neither a record nor a number behind.
                    SetText(record.name, name);
                    m_drawing.colours.push_back(record);
                    m_colours[id] = number;
                } else if (entity.name == "COLOUR_RGB") {
                    Userdefined_Colour_Struct record;
                    record.red = Channel(P21Arg(entity, 1));
                    record.green = Channel(P21Arg(entity, 2));
                    record.blue = Channel(P21Arg(entity, 3));
                    // The number is taken before the push, so the first user colour gets
                    // kSxfFirstUserColour + 0, the second + 1. The channels are read earlier, so a
                    // bad one uses up no number.
                    m_colours[id] = kSxfFirstUserColour + static_cast<int>(m_drawing.userColours.size());
                    m_drawing.userColours.push_back(record);
                } else if (entity.name == "DRAUGHTING_PRE_DEFINED_CURVE_FONT") {
                    const QString name = P21String(P21Arg(entity, 0));
                    const int number = SxfPredefinedLineTypeNumber(name.toStdString());
                    if (number == 0)
                        continue;
                    Predefined_Linetype_Struct record;
                    SetText(record.name, name);
                    m_drawing.lineTypes.push_back(record);
                    m_lineTypes[id] = number;
                } else if (entity.name == "CURVE_STYLE_FONT") {
                    ReadUserLineType(id, entity);
                } else if (entity.name == "LENGTH_MEASURE_WITH_UNIT") {
                    Line_Width_Struct record;
                    record.width = P21Typed(P21Arg(entity, 0), "POSITIVE_LENGTH_MEASURE");
                    // A width that matches a standard one takes its fixed number. Others are
                    // numbered from kSxfFirstOtherWidth by their own counter, so standard widths
                    // in between leave no gaps: other, standard, other gives first + 0, the
                    // standard number, first + 1.
                    int number = SxfStandardWidthNumber(record.width);
                    if (number == 0)
                        number = kSxfFirstOtherWidth + m_otherWidths++;
                    m_drawing.widths.push_back(record);
                    m_widths[id] = number;
                } else if (entity.name == "EXTERNALLY_DEFINED_TEXT_FONT") {
                    const StepValue& identifier = P21Arg(entity, 0);
                    // The font name sits inside a typed value, so the identifier must be typed and
                    // hold exactly one item, which is then read as the string.
                    if (identifier.kind != StepValue::Kind::Typed || identifier.items.size() != 1)
                        continue;
                    Text_Font_Struct record;
                    SetText(record.name, P21String(identifier.items[0]));
                    m_drawing.fonts.push_back(record);
                    // Taken after the push, so fonts count from 1 and 0 stays free for "no font",
                    // the value Code gives for a Missing parameter.
                    m_fonts[id] = static_cast<int>(m_drawing.fonts.size());
                }
            } catch (const SxfSkipFeature&) {
                // A table entry that cannot be read is left out; features
                // naming it are skipped in turn.
            }
        }
    }

    // Turns a colour fraction into 0..255 by rounding: 0.5 gives 127.5, which lround takes to 128.
    // The test is written as a negation so that NaN fails it too.
    static int Channel(const StepValue& value)
    {
        const double fraction = P21Number(value);
        if (!(fraction >= 0.0 && fraction <= 1.0))
            throw SxfSkipFeature();
        return static_cast<int>(std::lround(fraction * 255.0));
    }

    // Flattens the patterns into one run of lengths, two per pattern, in file order. The number
    // and the record are stored last, so a pattern that cannot be read leaves the tables
    // untouched.
    void ReadUserLineType(uint64_t id, const StepEntity& entity)
    {
        Userdefined_Linetype_Struct record;
        SetText(record.name, P21String(P21Arg(entity, 0)));
        const std::vector<StepValue>& patterns = P21List(P21Arg(entity, 1));
        // Bounds the work and the counter before any pattern is resolved.
        if (patterns.size() > 1000)
            throw SxfSkipFeature();
        int pitches = 0;
        for (const StepValue& pattern : patterns) {
            const StepEntity& part = m_graph.Need(pattern, "CURVE_STYLE_FONT_PATTERN");
            for (size_t i = 0; i < 2; ++i) {
                const double length = P21Number(P21Arg(part, i));
                // The check keeps writes inside the fixed pitch array while the counter runs on,
                // so `segment` reports the lengths in the file: three patterns give 6.
                if (pitches < kSxfLinePitches)
                    record.pitch[pitches] = length;
                ++pitches;
            }
        }
        record.segment = pitches;
        m_lineTypes[id] = kSxfFirstUserLineType + static_cast<int>(m_drawing.userLineTypes.size());
        m_drawing.userLineTypes.push_back(record);
    }

    void ReadLayers()
    {
        // Collected first because a layer's visibility flag below depends on it. The set is used
        // again for composite curves, dimension texts and projection lines. An entry of an
        // unexpected shape is passed over without an exception.
        for (const uint64_t id : m_graph.InstancesOf("INVISIBILITY")) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            const StepEntity* entity = instance ? P21Graph::Part(*instance, "INVISIBILITY") : nullptr;
            if (!entity || entity->params.empty() || entity->params[0].kind != StepValue::Kind::List)
                continue;
            for (const StepValue& item : entity->params[0].items) {
                if (item.kind == StepValue::Kind::Ref)
                    m_invisible.insert(item.ref);
            }
        }
        for (const uint64_t id : m_graph.InstancesOf("PRESENTATION_LAYER_ASSIGNMENT")) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            // The front part is compared because InstancesOf can also return complex instances
            // that only might hold this entity.
            if (!instance || instance->front().name != "PRESENTATION_LAYER_ASSIGNMENT")
                continue;
            try {
                const StepEntity& entity = instance->front();
                const QString name = P21String(P21Arg(entity, 0));
                const std::vector<StepValue>& items = P21List(P21Arg(entity, 2));
                // The dummy layer keeps number 0 and adds no layer record, so its items read as
                // layer 0 and the numbers of the real layers are not shifted.
                int number = 0;
                if (name != QLatin1String(P21Names::kDummyLayer.data(),
                                          static_cast<qsizetype>(P21Names::kDummyLayer.size()))) {
                    Layer_Struct record;
                    SetText(record.name, name);
                    record.lflag = m_invisible.count(id) ? 0 : 1;
                    m_drawing.layers.push_back(record);
                    // Taken after the push, so real layers count from 1 in file order.
                    number = static_cast<int>(m_drawing.layers.size());
                }
                for (const StepValue& item : items) {
                    // emplace does not overwrite, so an item listed in several layers belongs to
                    // the first one in the file, even when that is the dummy layer with number 0.
                    if (item.kind == StepValue::Kind::Ref)
                        m_layers.emplace(item.ref, number);
                }
            } catch (const SxfSkipFeature&) {
            }
        }
    }

    // ---- codes ----

    static int Code(const std::unordered_map<uint64_t, int>& table, const StepValue& value)
    {
        // A Missing parameter is a valid "no code" and gives 0. A reference that is not in the
        // table is different: its entry was left out or never existed, so the feature is skipped
        // rather than given a default.
        if (value.kind == StepValue::Kind::Missing)
            return 0;
        if (value.kind != StepValue::Kind::Ref)
            throw SxfSkipFeature();
        const auto found = table.find(value.ref);
        if (found == table.end())
            throw SxfSkipFeature();
        return found->second;
    }

    // Gives 0 both for an item in no layer and for one in the dummy layer; callers cannot tell the
    // two apart.
    int LayerOf(uint64_t id) const
    {
        const auto found = m_layers.find(id);
        return found == m_layers.end() ? 0 : found->second;
    }

    // Used for callouts, where the layer may be assigned to the callout itself or to its parts.
    // The callout's own layer wins, then the first part with a layer other than 0. With the
    // callout unassigned and parts in layers 0, 3 and 5, the result is 3.
    int LayerOfAny(uint64_t id, const std::vector<StepValue>& parts) const
    {
        if (const int layer = LayerOf(id))
            return layer;
        for (const StepValue& part : parts) {
            if (part.kind == StepValue::Kind::Ref) {
                if (const int layer = LayerOf(part.ref))
                    return layer;
            }
        }
        return 0;
    }

    // The single style of a styled item: its PRESENTATION_STYLE_ASSIGNMENT's first style.
    const std::vector<StepEntity>& StyleOf(const StepEntity& styled) const
    {
        // Only the first assignment and its first style are followed; further ones are ignored.
        // The result refers into the graph's cache and is valid until the next Trim that does not
        // keep it.
        const std::vector<StepValue>& assignments = P21List(P21Arg(styled, 0));
        if (assignments.empty())
            throw SxfSkipFeature();
        const StepEntity& assignment = m_graph.Need(assignments[0], "PRESENTATION_STYLE_ASSIGNMENT");
        const std::vector<StepValue>& styles = P21List(P21Arg(assignment, 0));
        if (styles.empty())
            throw SxfSkipFeature();
        return m_graph.Instance(styles[0]);
    }

    // The three codes that curves, dimensions and hatch lines share, passed together. The zeros
    // are used as they stand for the segments of composite curves, whose codes belong to the
    // assembly.
    struct CurveCodes {
        int color = 0, type = 0, width = 0;
    };

    // Reads a style referred to directly, as hatch families do. The parameters are ordered line
    // type, width, colour, which differs from the order of the struct's fields.
    CurveCodes CurveStyle(const StepValue& ref) const
    {
        const StepEntity& style = m_graph.Need(ref, "CURVE_STYLE");
        return {Code(m_colours, P21Arg(style, 3)), Code(m_lineTypes, P21Arg(style, 1)),
                Code(m_widths, P21Arg(style, 2))};
    }

    // Like CurveStyle, but starts from a styled item and goes through its style assignment.
    CurveCodes CurveStyleOf(const StepEntity& styled) const
    {
        const Instance& style = StyleOf(styled);
        if (!P21Graph::Has(style, "CURVE_STYLE"))
            throw SxfSkipFeature();
        const StepEntity& curve = *P21Graph::Part(style, "CURVE_STYLE");
        return {Code(m_colours, P21Arg(curve, 3)), Code(m_lineTypes, P21Arg(curve, 1)),
                Code(m_widths, P21Arg(curve, 2))};
    }

    // Works for any record that has these four field names, so one function serves curves,
    // dimensions and leaders alike.
    template <class R>
    static void SetCodes(R& record, int layer, CurveCodes codes)
    {
        record.layer = layer;
        record.color = codes.color;
        record.type = codes.type;
        record.line_width = codes.width;
    }

    // ---- curves ----

    // A feature from a curve's geometry, with the codes given.
    SxfFeature Curve(const StepValue& ref, int layer, CurveCodes codes) const
    {
        // Chooses the record by the entity name of the instance's first part; a curve of another
        // kind is skipped. The caller passes layer and codes because they hang on the styled item,
        // not on the geometry.
        const Instance& curve = m_graph.Instance(ref);
        const StepEntity& entity = curve.front();
        if (entity.name == "TRIMMED_CURVE")
            return Trimmed(entity, layer, codes);
        if (entity.name == "CIRCLE") {
            Circle_StructDF record;
            SetCodes(record, layer, codes);
            const P21Placement placement = m_graph.Placement(P21Arg(entity, 1));
            record.center_x = placement.origin.x;
            record.center_y = placement.origin.y;
            record.radius = P21Number(P21Arg(entity, 2));
            return record;
        }
        if (entity.name == "ELLIPSE") {
            Ellipse_StructDF record;
            SetCodes(record, layer, codes);
            const P21Placement placement = m_graph.Placement(P21Arg(entity, 1));
            record.center_x = placement.origin.x;
            record.center_y = placement.origin.y;
            record.radius_x = P21Number(P21Arg(entity, 2));
            record.radius_y = P21Number(P21Arg(entity, 3));
            record.rotation_angle = Degrees(placement.direction);
            return record;
        }
        if (entity.name == "POLYLINE") {
            Polyline_StructDF record;
            SetCodes(record, layer, codes);
            Points(P21Arg(entity, 1), record.x, record.y);
            record.number = static_cast<int>(record.x.size());
            return record;
        }
        if (entity.name == "B_SPLINE_CURVE") {
            Spline_StructDF record;
            SetCodes(record, layer, codes);
            Points(P21Arg(entity, 2), record.x, record.y);
            record.number = static_cast<int>(record.x.size());
            record.open_close = P21Bool(P21Arg(entity, 4)) ? 1 : 0;
            return record;
        }
        if (entity.name == "CLOTHOID") {
            Clothoid_StructDF record;
            SetCodes(record, layer, codes);
            const P21Placement placement = m_graph.Placement(P21Arg(entity, 1));
            record.base_x = placement.origin.x;
            record.base_y = placement.origin.y;
            record.angle = Degrees(placement.direction);
            record.parameter = P21Number(P21Arg(entity, 2));
            record.direction = P21Int(P21Arg(entity, 3));
            record.start_length = P21Number(P21Arg(entity, 4));
            record.end_length = P21Number(P21Arg(entity, 5));
            return record;
        }
        throw SxfSkipFeature();
    }

    // Appends the points to both vectors, which stay the same length as long as nothing throws;
    // when one point fails, the exception drops the whole record. It is const although it spends
    // the budget, which is mutable for this reason.
    void Points(const StepValue& list, std::vector<double>& xs, std::vector<double>& ys) const
    {
        const std::vector<StepValue>& points = P21List(list);
        // Items may share one curve, so a small file could name a long
        // polyline a million times; the points rebuilt are held to one per
        // byte of the file (a point takes 20 bytes or more to write).
        if (points.size() > m_pointBudget)
            throw SxfSkipFeature();
        // The test above keeps this unsigned subtraction from wrapping. In a file of 1000 bytes,
        // two polylines of 400 points leave 200, and a third of 400 is refused. Points already
        // charged are not given back if a later one cannot be read.
        m_pointBudget -= points.size();
        xs.reserve(points.size());
        ys.reserve(points.size());
        for (const StepValue& point : points) {
            const P21Point p = m_graph.Point(point);
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
    }

    // A trim is a CARTESIAN_POINT or a PARAMETER_VALUE (radians on conics).
    static const StepValue& Trim(const StepValue& select)
    {
        // A trim may list both a point and a parameter; the first entry alone decides which is
        // used. This has nothing to do with the graph's Trim, which empties the cache.
        const std::vector<StepValue>& values = P21List(select);
        if (values.empty())
            throw SxfSkipFeature();
        return values[0];
    }

    // A point trim is the end point itself. A parameter is scaled by the vector's magnitude and
    // direction: origin (10, 0), direction (0, 1), magnitude 5 and parameter 2 give (10, 10).
    P21Point LinePoint(const StepEntity& line, const StepValue& trim) const
    {
        if (trim.kind == StepValue::Kind::Ref)
            return m_graph.Point(trim);
        const double parameter = P21Typed(trim, "PARAMETER_VALUE");
        const P21Point origin = m_graph.Point(P21Arg(line, 1));
        const StepEntity& vector = m_graph.Need(P21Arg(line, 2), "VECTOR");
        const P21Point direction = m_graph.Direction(P21Arg(vector, 1));
        const double magnitude = P21Number(P21Arg(vector, 2));
        return {origin.x + parameter * magnitude * direction.x,
                origin.y + parameter * magnitude * direction.y};
    }

    // A point trim gives the angle of the ray from the centre to the point: with centre (1, 1),
    // the point (1, 4) gives 90 degrees. A parameter is only converted from radians.
    static double ConicAngle(const StepValue& trim, P21Point centre, const P21Graph& graph)
    {
        if (trim.kind == StepValue::Kind::Ref) {
            const P21Point p = graph.Point(trim);
            return std::atan2(p.y - centre.y, p.x - centre.x) * kDegreesPerRadian;
        }
        return P21Typed(trim, "PARAMETER_VALUE") * kDegreesPerRadian;
    }

    // The basis curve decides the record: a line becomes a line segment, a circle an arc, an
    // ellipse an elliptical arc. The trims are picked out before the basis is known, so an empty
    // trim list skips the feature whatever the curve.
    SxfFeature Trimmed(const StepEntity& trimmed, int layer, CurveCodes codes) const
    {
        const Instance& basis = m_graph.Instance(P21Arg(trimmed, 1));
        const StepEntity& curve = basis.front();
        const StepValue& trim1 = Trim(P21Arg(trimmed, 2));
        const StepValue& trim2 = Trim(P21Arg(trimmed, 3));
        const bool sense = P21Bool(P21Arg(trimmed, 4));
        if (curve.name == "LINE") {
            Line_StructDF record;
            SetCodes(record, layer, codes);
            const P21Point start = LinePoint(curve, trim1);
            const P21Point end = LinePoint(curve, trim2);
            record.start_x = start.x;
            record.start_y = start.y;
            record.end_x = end.x;
            record.end_y = end.y;
            return record;
        }
        // Read ahead of the name test because both remaining kinds keep their placement in the
        // same parameter. Another kind of curve ends in a skip either here or at the end.
        const P21Placement placement = m_graph.Placement(P21Arg(curve, 1));
        if (curve.name == "CIRCLE") {
            Arc_StructDF record;
            SetCodes(record, layer, codes);
            record.center_x = placement.origin.x;
            record.center_y = placement.origin.y;
            record.radius = P21Number(P21Arg(curve, 2));
            // The record counts the other way round: 0 when the curve runs in the sense of its
            // basis, 1 when it runs against it.
            record.direction = sense ? 0 : 1;
            record.start_angle = ConicAngle(trim1, placement.origin, m_graph);
            record.end_angle = ConicAngle(trim2, placement.origin, m_graph);
            return record;
        }
        if (curve.name == "ELLIPSE") {
            Ellipse_Arc_StructDF record;
            SetCodes(record, layer, codes);
            record.center_x = placement.origin.x;
            record.center_y = placement.origin.y;
            record.radius_x = P21Number(P21Arg(curve, 2));
            record.radius_y = P21Number(P21Arg(curve, 3));
            record.direction = sense ? 0 : 1;
            record.rotation_angle = Degrees(placement.direction);
            // Trims of an ellipse must be parameters; P21Typed throws for a point, which skips the
            // arc.
            record.start_angle = P21Typed(trim1, "PARAMETER_VALUE") * kDegreesPerRadian;
            record.end_angle = P21Typed(trim2, "PARAMETER_VALUE") * kDegreesPerRadian;
            return record;
        }
        throw SxfSkipFeature();
    }

    // ---- assemblies ----

    void ReadCompositeCurves()
    {
        // A composite curve is found through the occurrence that styles it, because colour, line
        // type, width and visibility hang there. Occurrences of other curves pass through this
        // loop and are rebuilt later by Item.
        for (const uint64_t id : m_graph.InstancesOf("ANNOTATION_CURVE_OCCURRENCE")) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            if (!instance || !P21Graph::Has(*instance, "ANNOTATION_CURVE_OCCURRENCE"))
                continue;
            const StepEntity* styled = P21Graph::Part(*instance, "STYLED_ITEM");
            if (!styled || styled->params.size() < 2)
                continue;
            const StepValue& item = styled->params[1];
            if (item.kind != StepValue::Kind::Ref)
                continue;
            const Instance* curve = m_graph.Find(item.ref);
            if (!curve || curve->front().name != "COMPOSITE_CURVE")
                continue;
            SxfAssembly& assembly = m_drawing.assemblies.emplace_back();
            assembly.type = SxfAssemblyType::Curve;
            // The number is given out before anything that can throw. A curve that turns out
            // broken still keeps its place among the assemblies, so later curves keep their
            // numbers and a fill that names it still resolves. Numbers count from 1.
            m_curveIds[item.ref] = static_cast<int>(++m_curveCount);
            try {
                const CurveCodes codes = CurveStyleOf(*styled);
                assembly.curve.color = codes.color;
                assembly.curve.type = codes.type;
                assembly.curve.line_width = codes.width;
                // The occurrence is looked up in the invisible set, not the curve it styles.
                assembly.curve.flag = m_invisible.count(id) ? 0 : 1;
                for (const StepValue& segment : P21List(P21Arg(curve->front(), 1))) {
                    // The inner try confines a failure to one segment: it leaves a SkippedFeature
                    // in its place and the following segments are still read. The outer one marks
                    // the whole curve broken when its style or segment list cannot be read.
                    try {
                        const StepEntity& part = m_graph.Need(segment, "COMPOSITE_CURVE_SEGMENT");
                        // Segments get layer 0 and zero codes because the curve's style has
                        // already been stored on the assembly.
                        assembly.features.push_back(Curve(P21Arg(part, 2), 0, CurveCodes{}));
                    } catch (const SxfSkipFeature&) {
                        assembly.features.emplace_back(SkippedFeature{});
                    }
                }
            } catch (const SxfSkipFeature&) {
                assembly.broken = true;
            }
        }
    }

    void ReadFigures()
    {
        for (const uint64_t id : m_graph.InstancesOf("DRAUGHTING_SUBFIGURE_REPRESENTATION")) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            if (!instance || instance->front().name != "DRAUGHTING_SUBFIGURE_REPRESENTATION")
                continue;
            // Added before the name and items are read, so a figure that fails still appears,
            // marked broken, with whatever had been filled in until then.
            SxfAssembly& assembly = m_drawing.assemblies.emplace_back();
            assembly.type = SxfAssemblyType::Figure;
            try {
                const StepEntity& entity = instance->front();
                const auto [type, name] = FigureName(P21String(P21Arg(entity, 0)));
                SetText(assembly.figure.name, name);
                assembly.figure.flag = type;
                // `entity` lives in the instance numbered id, and Items trims the cache as it
                // goes; passing id as the owner keeps this parameter list alive.
                Items(id, P21List(P21Arg(entity, 1)), assembly.features);
            } catch (const SxfSkipFeature&) {
                assembly.broken = true;
            }
        }
    }

    // Splits a representation name into figure type and plain name: "$$SXF_G_bolt" gives type 3
    // and "bolt". A name without a known prefix is kept whole as type 1. Placement uses the same
    // split, so a placed name matches its figure's.
    static std::pair<int, QString> FigureName(const QString& full)
    {
        // Starts at 1 because entry 0 is the empty prefix, which every name would match.
        for (int type = 1; type <= 4; ++type) {
            const std::string_view prefix = P21Names::kFigurePrefixes[type];
            const QString start = QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size()));
            if (full.startsWith(start))
                return {type, full.mid(start.size())};
        }
        return {1, full};
    }

    // Who refers to a sheet, a drawing revision or an approval, found in one
    // pass, so that many sheets cost no more than one pass each.
    void IndexSheets()
    {
        // Gives 0 for an absent parameter or one that is no reference, so an odd instance does not
        // stop the pass. DrawingAttribute treats a revision of 0 as none.
        auto reference = [](const StepEntity& entity, size_t index) -> uint64_t {
            return index < entity.params.size() && entity.params[index].kind == StepValue::Kind::Ref
                ? entity.params[index].ref : 0;
        };
        static constexpr std::string_view kIndexedNames[] = {
            "PRESENTATION_SIZE", "DRAWING_SHEET_REVISION_USAGE", "APPROVAL_DATE_TIME", "DRAUGHTING_TITLE",
            "DRAUGHTING_CONTRACT_ASSIGNMENT", "DRAUGHTING_APPROVAL_ASSIGNMENT", "DRAUGHTING_ORGANIZATION_ASSIGNMENT"};
        for (const uint64_t id : m_graph.InstancesOf(kIndexedNames)) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            if (!instance)
                continue;
            const StepEntity& entity = instance->front();
            // With no drawing list the value stays SIZE_MAX, which fails the bounds test below, so
            // the size, usage and date entities add nothing to m_assignedTo.
            size_t drawings = SIZE_MAX;  // the parameter that lists drawing revisions
            if (entity.name == "PRESENTATION_SIZE") {
                // emplace keeps the first entry for a key here and in the two maps below, so later
                // sizes, usages and dates of the same target are ignored.
                m_sizeOf.emplace(reference(entity, 0), id);
            } else if (entity.name == "DRAWING_SHEET_REVISION_USAGE") {
                m_revisionOf.emplace(reference(entity, 0), reference(entity, 1));
            } else if (entity.name == "APPROVAL_DATE_TIME") {
                m_dateOf.emplace(reference(entity, 1), id);
            } else if (entity.name == "DRAUGHTING_TITLE") {
                drawings = 0;
            } else if (entity.name == "DRAUGHTING_CONTRACT_ASSIGNMENT" || entity.name == "DRAUGHTING_APPROVAL_ASSIGNMENT") {
                drawings = 1;
            } else if (entity.name == "DRAUGHTING_ORGANIZATION_ASSIGNMENT") {
                drawings = 2;
            }
            if (drawings < entity.params.size() && entity.params[drawings].kind == StepValue::Kind::List) {
                // Keeps an assignment that lists one revision twice from being recorded twice for
                // it. A fresh set per instance still lets several assignments name the same
                // revision.
                std::unordered_set<uint64_t> named;
                for (const StepValue& item : entity.params[drawings].items) {
                    if (item.kind == StepValue::Kind::Ref && named.insert(item.ref).second)
                        m_assignedTo[item.ref].push_back(id);
                }
            }
        }
    }

    void ReadSheets()
    {
        for (const uint64_t id : m_graph.InstancesOf("DRAWING_SHEET_REVISION")) {
            m_graph.Trim();
            const Instance* instance = m_graph.Find(id);
            if (!instance || instance->front().name != "DRAWING_SHEET_REVISION")
                continue;
            SxfAssembly& assembly = m_drawing.assemblies.emplace_back();
            assembly.type = SxfAssemblyType::Sheet;
            // The steps fill the assembly in place. If one throws, the sheet is marked broken, but
            // its kind, size and features read up to then remain.
            try {
                const StepEntity& entity = instance->front();
                SheetKind(P21String(P21Arg(entity, 0)), assembly.sheet);
                SheetSize(id, assembly.sheet);
                Items(id, P21List(P21Arg(entity, 1)), assembly.features);
                // The attribute is added after the items, so it is the last feature of its sheet.
                if (std::optional<Attribute_StructDF> attribute = DrawingAttribute(id))
                    assembly.features.emplace_back(*attribute);
            } catch (const SxfSkipFeature&) {
                assembly.broken = true;
            }
        }
    }

    // Takes the orientation from the suffix and the type from what is left: "A3_horizontal" gives
    // orient 1 and type 3, "FREE_vertical" gives orient 0 and type 9. Without a known suffix
    // orient keeps its initial value.
    static void SheetKind(const QString& name, Sheet_Struct& sheet)
    {
        // data() is read here as a zero-terminated string, which holds because the constants are
        // whole string literals; a cut-out view would not do.
        const QString horizontal = QString::fromLatin1(P21Names::kHorizontal.data());
        const QString vertical = QString::fromLatin1(P21Names::kVertical.data());
        QString kind = name;
        if (kind.endsWith(horizontal)) {
            sheet.orient = 1;
            kind.chop(horizontal.size());
        } else if (kind.endsWith(vertical)) {
            sheet.orient = 0;
            kind.chop(vertical.size());
        }
        if (kind == QLatin1String("FREE")) {
            sheet.type = 9;
        } else if (kind.size() == 2 && kind[0] == QLatin1Char('A') && kind[1] >= QLatin1Char('0')
                   && kind[1] <= QLatin1Char('4')) {
            sheet.type = kind[1].unicode() - '0';
        } else {
            // A kind that is neither FREE nor A0 to A4 is treated as free size instead of failing
            // the sheet.
            sheet.type = 9;
        }
    }

    // A sheet without a PRESENTATION_SIZE keeps the initial size; one whose box cannot be read
    // throws, and ReadSheets marks the sheet broken.
    void SheetSize(uint64_t sheetId, Sheet_Struct& sheet) const
    {
        const auto found = m_sizeOf.find(sheetId);
        if (found == m_sizeOf.end())
            return;
        // IndexSheets recorded this number only after the instance had been read, so it can be
        // found again here, parsed anew if the cache has dropped it.
        const StepEntity& size = m_graph.Find(found->second)->front();
        const StepEntity& box = m_graph.Need(P21Arg(size, 1), "PLANAR_BOX");
        sheet.x = SizeMm(P21Number(P21Arg(box, 1)));
        sheet.y = SizeMm(P21Number(P21Arg(box, 2)));
    }

    // Rounds to whole millimetres, so 419.6 gives 420. The range test comes first because it
    // rejects NaN and keeps the result well inside an int.
    static int SizeMm(double value)
    {
        if (!(value >= 0.0 && value <= 1e6))
            throw SxfSkipFeature();
        return static_cast<int>(std::lround(value));
    }

    // The drawing attribute of a sheet: the title, contract, approval and
    // organisations assigned to the drawing revision that uses the sheet.
    std::optional<Attribute_StructDF> DrawingAttribute(uint64_t sheetId) const
    {
        // Follows the index from the sheet to its drawing revision, then to what is assigned to
        // that revision. A missing link means there is no attribute, which is no error; a linked
        // instance with bad parameters throws and breaks the sheet.
        const auto usage = m_revisionOf.find(sheetId);
        if (usage == m_revisionOf.end() || usage->second == 0)
            return std::nullopt;
        const uint64_t revision = usage->second;
        const auto assigned = m_assignedTo.find(revision);
        if (assigned == m_assignedTo.end())
            return std::nullopt;
        Attribute_StructDF record;
        // Only a DRAUGHTING_TITLE sets this. Scale, names, contract or date without a title yield
        // no attribute at all.
        bool titled = false;
        const Instance* revisionInstance = m_graph.Find(revision);
        if (!revisionInstance)
            return std::nullopt;
        const StepEntity& drawingRevision = revisionInstance->front();
        SetText(record.d_scale, P21String(P21Arg(drawingRevision, 2)));
        const StepEntity& definition = m_graph.Need(P21Arg(drawingRevision, 1), "DRAWING_DEFINITION");
        SetText(record.d_name, P21String(P21Arg(definition, 0)));
        SetText(record.d_type, P21String(P21Arg(definition, 1)));
        // The assignments come in file order and each overwrites the fields it sets, so of two
        // titles or two owners the later one stands.
        for (const uint64_t id : assigned->second) {
            const StepEntity& entity = m_graph.Find(id)->front();
            if (entity.name == "DRAUGHTING_TITLE") {
                SetText(record.p_name, P21String(P21Arg(entity, 2)));
                titled = true;
            } else if (entity.name == "DRAUGHTING_CONTRACT_ASSIGNMENT") {
                const StepEntity& contract = m_graph.Need(P21Arg(entity, 0), "CONTRACT");
                SetText(record.c_name, P21String(P21Arg(contract, 0)));
                SetText(record.c_purpose, P21String(P21Arg(contract, 1)));
                const StepEntity& type = m_graph.Need(P21Arg(contract, 2), "CONTRACT_TYPE");
                SetText(record.c_type, P21String(P21Arg(type, 0)));
            } else if (entity.name == "DRAUGHTING_ORGANIZATION_ASSIGNMENT") {
                const StepEntity& organization = m_graph.Need(P21Arg(entity, 0), "ORGANIZATION");
                const StepEntity& role = m_graph.Need(P21Arg(entity, 1), "ORGANIZATION_ROLE");
                const QString roleName = P21String(P21Arg(role, 0));
                const QString name = P21String(P21Arg(organization, 1));
                // Only these two roles have a field; an organisation in another role is ignored.
                if (roleName == QLatin1String("creator"))
                    SetText(record.c_contractor, name);
                else if (roleName == QLatin1String("owner"))
                    SetText(record.c_owner, name);
            } else if (entity.name == "DRAUGHTING_APPROVAL_ASSIGNMENT") {
                const StepValue& approval = P21Arg(entity, 0);
                if (approval.kind != StepValue::Kind::Ref)
                    throw SxfSkipFeature();
                ApprovalDate(approval.ref, record);
            }
        }
        if (!titled)
            return std::nullopt;
        return record;
    }

    // An approval without a date leaves the date fields at their initial values, while a date that
    // cannot be read throws.
    void ApprovalDate(uint64_t approval, Attribute_StructDF& record) const
    {
        const auto found = m_dateOf.find(approval);
        if (found == m_dateOf.end())
            return;
        const StepEntity& dated = m_graph.Find(found->second)->front();
        const StepEntity& date = m_graph.Need(P21Arg(dated, 0), "CALENDAR_DATE");
        record.d_year = P21Int(P21Arg(date, 0));
        // CALENDAR_DATE lists year, day, month.
        record.d_day = P21Int(P21Arg(date, 1));
        record.d_month = P21Int(P21Arg(date, 2));
    }

    // ---- features of a figure or sheet ----

    // The features of the items of `owner` (a figure or sheet), which the
    // cache keeps while the others come and go.
    void Items(uint64_t owner, const std::vector<StepValue>& items, std::vector<SxfFeature>& features) const
    {
        // Keeps the features in the order of the items. An unreadable item leaves a
        // SkippedFeature, while an item that is no feature, for which Item returns nothing, leaves
        // no trace.
        for (const StepValue& item : items) {
            // `items` itself lies in the owner's parsed instance, so a trim without the owner
            // could free the list being walked. Nothing else is held at this point.
            m_graph.Trim(owner);
            try {
                const Instance& instance = m_graph.Instance(item);
                if (std::optional<SxfFeature> feature = Item(item.ref, instance))
                    features.push_back(std::move(*feature));
            } catch (const SxfSkipFeature&) {
                features.emplace_back(SkippedFeature{});
            }
        }
    }

    // Picks the rebuild by the parts the instance has. The callout test comes first because it
    // does not need a STYLED_ITEM part, which the kinds after it do.
    std::optional<SxfFeature> Item(uint64_t id, const Instance& item) const
    {
        if (P21Graph::Has(item, "DRAUGHTING_CALLOUT"))
            return Callout(id, item);
        const StepEntity* styled = P21Graph::Part(item, "STYLED_ITEM");
        if (!styled)
            return std::nullopt;  // a placement or other helper of the representation
        // Tested before the symbol occurrence further down: an instance that has both parts is a
        // figure placement, not a point marker.
        if (P21Graph::Has(item, "ANNOTATION_SUBFIGURE_OCCURRENCE"))
            return Placement(id, *styled);
        if (P21Graph::Has(item, "ANNOTATION_TEXT_OCCURRENCE")) {
            Text_StructDF record;
            SxfTextBlock block;
            // The colour goes straight into the record because the text block has no field for it;
            // callouts share TextOf and drop the colour.
            TextOf(item, block, record.color);
            CopyText(block, record);
            record.layer = LayerOf(id);
            return record;
        }
        if (P21Graph::Has(item, "ANNOTATION_FILL_AREA_OCCURRENCE"))
            return Fill(id, *styled);
        if (P21Graph::Has(item, "ANNOTATION_SYMBOL_OCCURRENCE"))
            return Marker(id, *styled);
        if (P21Graph::Has(item, "ANNOTATION_CURVE_OCCURRENCE"))
            return Curve(P21Arg(*styled, 1), LayerOf(id), CurveStyleOf(*styled));
        return std::nullopt;
    }

    static void CopyText(const SxfTextBlock& block, Text_StructDF& record)
    {
        record.font = block.font;
        std::copy(std::begin(block.str), std::end(block.str), record.str);
        record.text_x = block.text_x;
        record.text_y = block.text_y;
        record.height = block.height;
        record.width = block.width;
        record.spc = block.spc;
        record.angle = block.angle;
        record.slant = block.slant;
        record.b_pnt = block.b_pnt;
        record.direct = block.direct;
    }

    // Follows the mapped item two ways: through its map to the figure, for the name, and to its
    // target, for position, angle and the two scale ratios. Only the name is stored, so the prefix
    // has to be cut off just as ReadFigures does.
    SxfFeature Placement(uint64_t id, const StepEntity& styled) const
    {
        Sfigloc_StructDF record;
        record.layer = LayerOf(id);
        const StepEntity& mapped = m_graph.Need(P21Arg(styled, 1), "MAPPED_ITEM");
        const StepEntity& map = m_graph.Need(P21Arg(mapped, 0), "SYMBOL_REPRESENTATION_MAP");
        const StepEntity& figure = m_graph.Need(P21Arg(map, 1), "DRAUGHTING_SUBFIGURE_REPRESENTATION");
        SetText(record.name, FigureName(P21String(P21Arg(figure, 0))).second);
        const StepEntity& target = m_graph.Need(P21Arg(mapped, 1), "SYMBOL_TARGET");
        const P21Placement placement = m_graph.Placement(P21Arg(target, 1));
        record.x = placement.origin.x;
        record.y = placement.origin.y;
        record.angle = Degrees(placement.direction);
        record.ratio_x = P21Number(P21Arg(target, 2));
        record.ratio_y = P21Number(P21Arg(target, 3));
        return record;
    }

    SxfFeature Marker(uint64_t id, const StepEntity& styled) const
    {
        Point_Marker_StructDF record;
        record.layer = LayerOf(id);
        const Instance& style = StyleOf(styled);
        const StepEntity* symbolStyle = P21Graph::Part(style, "SYMBOL_STYLE");
        if (!symbolStyle)
            throw SxfSkipFeature();
        const StepEntity& colour = m_graph.Need(P21Arg(*symbolStyle, 1), "SYMBOL_COLOUR");
        record.color = Code(m_colours, P21Arg(colour, 0));
        const StepEntity& symbol = m_graph.Need(P21Arg(styled, 1), "DEFINED_SYMBOL");
        const StepEntity& marker = m_graph.Need(P21Arg(symbol, 1), "PRE_DEFINED_POINT_MARKER_SYMBOL");
        // An unknown marker name throws, so a marker is skipped rather than drawn with another
        // shape.
        record.code = NamedCode(P21String(P21Arg(marker, 0)), P21Names::kMarkers);
        const StepEntity& target = m_graph.Need(P21Arg(symbol, 2), "SYMBOL_TARGET");
        const P21Placement placement = m_graph.Placement(P21Arg(target, 1));
        record.start_x = placement.origin.x;
        record.start_y = placement.origin.y;
        record.rotate_angle = Degrees(placement.direction);
        record.scale = P21Number(P21Arg(target, 2));
        return record;
    }

    // Turns a name into its place in a table of names. Entry 0 is a filler and is left out of the
    // search, so an empty name is refused instead of giving code 0.
    template <size_t N>
    static int NamedCode(const QString& name, const std::string_view (&names)[N])
    {
        const std::string text = name.toStdString();
        for (size_t i = 1; i < N; ++i) {
            if (text == names[i])
                return static_cast<int>(i);
        }
        throw SxfSkipFeature();
    }

    // ---- texts ----

    void TextOf(const Instance& occurrence, SxfTextBlock& block, int& colour) const
    {
        // Fills the block for plain texts and for the texts of dimensions and leaders. The base
        // point must be known before the position, because the position is shifted by an amount
        // that depends on the base point's row.
        const StepEntity* styled = P21Graph::Part(occurrence, "STYLED_ITEM");
        if (!styled)
            throw SxfSkipFeature();
        const StepEntity& literal = m_graph.Need(P21Arg(*styled, 1), "TEXT_LITERAL_WITH_EXTENT");
        SetText(block.str, P21String(P21Arg(literal, 1)));
        const P21Placement placement = m_graph.Placement(P21Arg(literal, 2));
        const std::string_view path = P21Enum(P21Arg(literal, 4));
        // Any path other than DOWN counts as horizontal writing, direct 1.
        block.direct = path == "DOWN" ? 2 : 1;
        block.font = Code(m_fonts, P21Arg(literal, 5));
        const StepEntity& extent = m_graph.Need(P21Arg(literal, 6), "PLANAR_EXTENT");
        block.width = P21Number(P21Arg(extent, 1));
        block.height = P21Number(P21Arg(extent, 2));
        block.b_pnt = BasePoint(P21String(P21Arg(literal, 0)), P21String(P21Arg(literal, 3)));

        const double length = std::hypot(placement.direction.x, placement.direction.y);
        // Rejects a zero direction, and NaN with it, before the division below.
        if (!(length > 0.0))
            throw SxfSkipFeature();
        const double cosine = placement.direction.x / length;
        const double sine = placement.direction.y / length;
        block.angle = std::atan2(sine, cosine) * kDegreesPerRadian;
        // BasePoint returns 1..9, so the integer division gives row 0, 1 or 2. Base point 8 with
        // height 5 gives row 2 and a rise of 5. The shift goes at right angles to the writing
        // direction: at 0 degrees y grows by 5, at 90 degrees x shrinks by 5.
        const double rise = block.height * P21Names::kTextRise[(block.b_pnt - 1) / 3];
        block.text_x = placement.origin.x - rise * sine;
        block.text_y = placement.origin.y + rise * cosine;

        const Instance& style = StyleOf(*styled);
        const StepEntity* textStyle = P21Graph::Part(style, "TEXT_STYLE");
        if (!textStyle)
            throw SxfSkipFeature();
        const StepEntity& forFont = m_graph.Need(P21Arg(*textStyle, 1), "TEXT_STYLE_FOR_DEFINED_FONT");
        colour = Code(m_colours, P21Arg(forFont, 0));
        // Spacing and slant are optional parts of the style; without them the block keeps its
        // initial values.
        if (const StepEntity* spacing = P21Graph::Part(style, "TEXT_STYLE_WITH_SPACING"))
            block.spc = P21Typed(P21Arg(*spacing, 0), "LENGTH_MEASURE");
        if (const StepEntity* box = P21Graph::Part(style, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS")) {
            // The list may hold other box measures; only the slant angle is taken, in radians, and
            // the rest is passed over.
            for (const StepValue& value : P21List(P21Arg(*box, 0))) {
                if (value.kind == StepValue::Kind::Typed && value.text == "BOX_SLANT_ANGLE")
                    block.slant = P21Typed(value, "BOX_SLANT_ANGLE") * kDegreesPerRadian;
            }
        }
    }

    // Gives the base point 1..9 from two words, row then column. A label with the prefix wins over
    // the alignment: "$$SXF_topline centre" gives row 2, column 1 and so 2 * 3 + 1 + 1 = 8, while
    // "baseline left" gives 1. Anything but two known words skips the text.
    static int BasePoint(const QString& label, const QString& alignment)
    {
        const QString prefix = QStringLiteral("$$SXF_");
        const QString words = label.startsWith(prefix) ? label.mid(prefix.size()) : alignment;
        const QStringList parts = words.split(QLatin1Char(' '));
        if (parts.size() != 2)
            throw SxfSkipFeature();
        int row = -1;
        int column = -1;
        for (int i = 0; i < 3; ++i) {
            if (parts[0] == QLatin1String(P21Names::kTextRows[i].data()))
                row = i;
            if (parts[1] == QLatin1String(P21Names::kTextColumns[i].data()))
                column = i;
        }
        if (row < 0 || column < 0)
            throw SxfSkipFeature();
        return row * 3 + column + 1;
    }

    // ---- fills ----

    SxfFeature Fill(uint64_t id, const StepEntity& styled) const
    {
        const StepEntity& area = m_graph.Need(P21Arg(styled, 1), "ANNOTATION_FILL_AREA");
        const std::vector<StepValue>& boundaries = P21List(P21Arg(area, 1));
        if (boundaries.empty())
            throw SxfSkipFeature();
        std::vector<int> outlines;
        for (const StepValue& boundary : boundaries) {
            if (boundary.kind != StepValue::Kind::Ref)
                throw SxfSkipFeature();
            // Boundaries must be composite curves already numbered by ReadCompositeCurves. One
            // unknown boundary drops the whole fill, since leaving out an island would paint over
            // it.
            const auto found = m_curveIds.find(boundary.ref);
            if (found == m_curveIds.end())
                throw SxfSkipFeature();
            outlines.push_back(found->second);
        }
        const int layer = LayerOf(id);
        const Instance& style = StyleOf(styled);
        const StepEntity* fillStyle = P21Graph::Part(style, "FILL_AREA_STYLE");
        if (!fillStyle)
            throw SxfSkipFeature();
        const std::vector<StepValue>& styles = P21List(P21Arg(*fillStyle, 1));
        if (styles.empty())
            throw SxfSkipFeature();
        // The first style decides the kind of fill. Hatching reads the others as further line
        // families, and tiles take their colour from the second.
        const Instance& first = m_graph.Instance(styles[0]);
        // The first boundary is the outline and the rest are islands: numbers 4, 5, 6 give out_id
        // 4, in_id {5, 6} and number_in 2. The parameter is generic because the four fill records
        // share these field names without a common type.
        auto islands = [&](auto& record) {
            record.layer = layer;
            record.out_id = outlines[0];
            record.in_id.assign(outlines.begin() + 1, outlines.end());
            record.number_in = static_cast<int>(record.in_id.size());
        };
        if (P21Graph::Has(first, "FILL_AREA_STYLE_HATCHING")) {
            Fill_area_style_hatching_StructDF record;
            islands(record);
            // The record holds a fixed number of families, and Family writes by index without a
            // check of its own, so the limit has to be tested here.
            if (styles.size() > static_cast<size_t>(kSxfHatchFamilies))
                throw SxfSkipFeature();
            record.number = static_cast<int>(styles.size());
            // Families are listed last-first.
            for (int i = 0; i < record.number; ++i)
                Family(styles[styles.size() - 1 - static_cast<size_t>(i)], record, i);
            return record;
        }
        if (P21Graph::Has(first, "EXTERNALLY_DEFINED_HATCH_STYLE")) {
            Externally_Defined_Hatch_StructDF record;
            islands(record);
            const StepValue& identifier = P21Arg(first.front(), 0);
            if (identifier.kind != StepValue::Kind::Typed || identifier.items.size() != 1)
                throw SxfSkipFeature();
            SetText(record.name, P21String(identifier.items[0]));
            return record;
        }
        if (P21Graph::Has(first, "FILL_AREA_STYLE_COLOUR")) {
            Fill_area_style_colour_StructDF record;
            islands(record);
            record.color = Code(m_colours, P21Arg(first.front(), 1));
            return record;
        }
        if (P21Graph::Has(first, "FILL_AREA_STYLE_TILES"))
            return Tiles(first.front(), styles, islands);
        throw SxfSkipFeature();
    }

    // Writes family i into the record's parallel arrays; i must be below kSxfHatchFamilies, which
    // Fill ensures. The spacing is the magnitude of the repeat vector, whose direction is not
    // read: the angle comes from the hatching's own parameter, in radians.
    void Family(const StepValue& ref, Fill_area_style_hatching_StructDF& record, int i) const
    {
        const StepEntity& hatching = m_graph.Need(ref, "FILL_AREA_STYLE_HATCHING");
        const CurveCodes codes = CurveStyle(P21Arg(hatching, 1));
        record.hatch_color[i] = codes.color;
        record.hatch_type[i] = codes.type;
        record.hatch_line_width[i] = codes.width;
        const StepEntity& repeat = m_graph.Need(P21Arg(hatching, 2), "ONE_DIRECTION_REPEAT_FACTOR");
        const StepEntity& vector = m_graph.Need(P21Arg(repeat, 1), "VECTOR");
        record.hatch_spacing[i] = P21Number(P21Arg(vector, 2));
        const P21Point start = m_graph.Point(P21Arg(hatching, 3));
        record.hatch_start_x[i] = start.x;
        record.hatch_start_y[i] = start.y;
        record.hatch_angle[i] = P21Number(P21Arg(hatching, 5)) * kDegreesPerRadian;
    }

    // The `islands` function of Fill is passed in so that the outline fields are set the same way
    // as in the other fill records. Both repeat vectors are stored as a length and an angle in
    // degrees.
    template <class Islands>
    SxfFeature Tiles(const StepEntity& tiles, const std::vector<StepValue>& styles, Islands& islands) const
    {
        Fill_area_style_tiles_Struct record;
        islands(record);
        SetText(record.name, P21String(P21Arg(tiles, 0)));
        const StepEntity& repeat = m_graph.Need(P21Arg(tiles, 1), "TWO_DIRECTION_REPEAT_FACTOR");
        const StepEntity& first = m_graph.Need(P21Arg(repeat, 1), "VECTOR");
        const StepEntity& second = m_graph.Need(P21Arg(repeat, 2), "VECTOR");
        record.hatch_pattern_vector1 = P21Number(P21Arg(first, 2));
        record.hatch_pattern_vector1_angle = Degrees(m_graph.Direction(P21Arg(first, 1)));
        record.hatch_pattern_vector2 = P21Number(P21Arg(second, 2));
        record.hatch_pattern_vector2_angle = Degrees(m_graph.Direction(P21Arg(second, 1)));
        const std::vector<StepValue>& targets = P21List(P21Arg(tiles, 2));
        // The record has room for one pattern placement, so a tile style with none or several is
        // skipped.
        if (targets.size() != 1)
            throw SxfSkipFeature();
        const StepEntity& target = m_graph.Need(targets[0], "SYMBOL_TARGET");
        const P21Placement placement = m_graph.Placement(P21Arg(target, 1));
        record.hatch_pattern_x = placement.origin.x;
        record.hatch_pattern_y = placement.origin.y;
        record.hatch_pattern_angle = Degrees(placement.direction);
        record.hatch_pattern_scale_x = P21Number(P21Arg(target, 2));
        record.hatch_pattern_scale_y = P21Number(P21Arg(target, 3));
        // The colour is an optional second style; without it hatch_color keeps its initial value.
        // A second style of another kind throws.
        if (styles.size() > 1) {
            const StepEntity& colour = m_graph.Need(styles[1], "FILL_AREA_STYLE_COLOUR");
            record.hatch_color = Code(m_colours, P21Arg(colour, 1));
        }
        return record;
    }

    // ---- dimensions and labels ----

    struct CalloutPart {
        int index = 1;  // first or second arrow or projection line
        uint64_t id = 0;
        // Points into the graph's cache, like the pointers in CalloutParts, so these structs must
        // not outlive the rebuild of one item; Items trims before the next.
        const Instance* instance = nullptr;
    };
    // What Callout has sorted out of the contents before the kind of record is known. A null
    // pointer means the callout has no such part; only the curve is required.
    struct CalloutParts {
        const StepEntity* curve = nullptr;  // styled dimension or leader curve
        const Instance* text = nullptr;
        bool textShown = false;  // a hidden value text is listed in INVISIBILITY
        const Instance* balloon = nullptr;
        std::vector<CalloutPart> arrows;
        std::vector<CalloutPart> projections;
    };

    // Gives 1 or 2 when the item's name is one of the two marks, else 0. A missing part or name
    // also gives 0, so an unmarked arrow or line is no failure here and the caller chooses what to
    // assume.
    static int NamedIndex(const Instance& instance, const std::string_view (&names)[3])
    {
        const StepEntity* item = P21Graph::Part(instance, "REPRESENTATION_ITEM");
        if (!item || item->params.empty() || item->params[0].kind != StepValue::Kind::String)
            return 0;
        for (int i = 1; i <= 2; ++i) {
            if (item->params[0].text == names[i])
                return i;
        }
        return 0;
    }

    std::optional<SxfFeature> Callout(uint64_t id, const Instance& callout) const
    {
        // First sorts the contents by their parts, then builds the geometry of the main curve
        // through Curve, then hands both to the function for the record type. An unreadable
        // content throws and skips the whole callout.
        const StepEntity& draughting = *P21Graph::Part(callout, "DRAUGHTING_CALLOUT");
        const std::vector<StepValue>& contents = P21List(P21Arg(draughting, 0));
        const bool leader = P21Graph::Has(callout, "LEADER_DIRECTED_CALLOUT");
        const char* kind = nullptr;
        for (const char* name : {"LINEAR_DIMENSION", "ANGULAR_DIMENSION", "CURVE_DIMENSION",
                                 "RADIUS_DIMENSION", "DIAMETER_DIMENSION"}) {
            if (P21Graph::Has(callout, name))
                kind = name;
        }
        if (!leader && !kind)
            return std::nullopt;  // the structured callout of a dimension's value
        CalloutParts parts;
        for (const StepValue& content : contents) {
            const Instance& part = m_graph.Instance(content);
            if (P21Graph::Has(part, "DIMENSION_CURVE") || P21Graph::Has(part, "LEADER_CURVE")) {
                parts.curve = P21Graph::Part(part, "STYLED_ITEM");
            } else if (P21Graph::Has(part, "PROJECTION_CURVE")) {
                // An unmarked projection line has index 0 and is later taken as the first, since
                // ReadProjections only asks whether the index is 2.
                parts.projections.push_back({NamedIndex(part, P21Names::kProjectionNames), content.ref, &part});
            } else if (P21Graph::Has(part, "TERMINATOR_SYMBOL")) {
                int index = NamedIndex(part, P21Names::kArrowNames);
                if (index == 0) {
                    const StepEntity* role = P21Graph::Part(part, "DIMENSION_CURVE_TERMINATOR");
                    // Without a name mark the terminator's role decides: TARGET makes it the
                    // second arrow, anything else the first.
                    index = role && !role->params.empty() && role->params[0].kind == StepValue::Kind::Enum
                                    && role->params[0].text == "TARGET" ? 2 : 1;
                }
                parts.arrows.push_back({index, content.ref, &part});
            } else if (P21Graph::Has(part, "ANNOTATION_TEXT_OCCURRENCE")) {
                parts.text = &part;
                parts.textShown = m_invisible.count(content.ref) == 0;
            } else if (P21Graph::Has(part, "ANNOTATION_CURVE_OCCURRENCE")
                       && NamedIndexIs(part, P21Names::kBalloonCircle)) {
                parts.balloon = &part;
            }
        }
        if (!parts.curve)
            throw SxfSkipFeature();
        // The layer may be assigned to the callout or only to its parts, so both are searched.
        const int layer = LayerOfAny(id, contents);
        const CurveCodes codes = CurveStyleOf(*parts.curve);
        const SxfFeature geometry = Curve(P21Arg(*parts.curve, 1), layer, codes);
        if (leader)
            return Leader(parts, geometry, layer, codes);
        // `kind` is a plain char pointer, so it is wrapped to compare the text and not the
        // address. The leader case has returned already, which means kind is not null here, and
        // the one name left at the end is CURVE_DIMENSION.
        if (std::string_view(kind) == "LINEAR_DIMENSION")
            return LineDimension<LinearDim_StructDF>(parts, geometry, layer, codes);
        if (std::string_view(kind) == "RADIUS_DIMENSION")
            return LineDimension<RadiusDim_StructDF>(parts, geometry, layer, codes);
        if (std::string_view(kind) == "DIAMETER_DIMENSION")
            return LineDimension<DiameterDim_StructDF>(parts, geometry, layer, codes);
        if (std::string_view(kind) == "ANGULAR_DIMENSION")
            return ArcDimension<AngularDim_StructDF>(parts, geometry, layer, codes);
        return ArcDimension<CurveDim_StructDF>(parts, geometry, layer, codes);
    }

    static bool NamedIndexIs(const Instance& instance, std::string_view name)
    {
        const StepEntity* item = P21Graph::Part(instance, "REPRESENTATION_ITEM");
        return item && !item->params.empty() && item->params[0].kind == StepValue::Kind::String
            && item->params[0].text == name;
    }

    // The text flag; the block is read whether shown or not. A callout
    // without a text has font -1, as the SFC form of the same drawing says.
    int CalloutText(const CalloutParts& parts, SxfTextBlock& block) const
    {
        if (!parts.text) {
            block.font = -1;
            return 0;
        }
        int colour = 0;
        TextOf(*parts.text, block, colour);
        return parts.textShown ? 1 : 0;
    }

    // An arrow: shape from its terminator name, inside/outside from its
    // direction against the dimension's direction `along` at that end.
    void Arrow(const Instance& terminator, int index, P21Point along, SxfArrow& arrow) const
    {
        // The direction needs no normalising, here or in `along`, since only the sign of their
        // product is used. A target at right angles gives 0 and counts as not forward.
        const StepEntity* styled = P21Graph::Part(terminator, "STYLED_ITEM");
        if (!styled)
            throw SxfSkipFeature();
        const StepEntity& symbol = m_graph.Need(P21Arg(*styled, 1), "DEFINED_SYMBOL");
        const StepEntity& shape = m_graph.Need(P21Arg(symbol, 1), "PRE_DEFINED_TERMINATOR_SYMBOL");
        arrow.code1 = NamedCode(P21String(P21Arg(shape, 0)), P21Names::kTerminators);
        const StepEntity& target = m_graph.Need(P21Arg(symbol, 2), "SYMBOL_TARGET");
        const P21Placement placement = m_graph.Placement(P21Arg(target, 1));
        arrow.x = placement.origin.x;
        arrow.y = placement.origin.y;
        arrow.r = P21Number(P21Arg(target, 2));
        const double dot = placement.direction.x * along.x + placement.direction.y * along.y;
        // Code 1 points the first arrow back along the dimension and the second forward.
        const bool forward = dot > 0.0;
        // The index and the direction are combined by an exclusive or. First arrow pointing back:
        // true != false, code 1. First arrow pointing forward: true != true, code 2. For the
        // second arrow the two results swap.
        arrow.code2 = (index == 1) != forward ? 1 : 2;
    }

    // The line's own origin becomes the base point and the two trims the ends, so the base may lie
    // apart from the drawn piece. The visibility flag is set by the caller, which knows the
    // instance number.
    void Projection(const Instance& projection, SxfAuxLine& aux) const
    {
        const StepEntity* styled = P21Graph::Part(projection, "STYLED_ITEM");
        if (!styled)
            throw SxfSkipFeature();
        const StepEntity& trimmed = m_graph.Need(P21Arg(*styled, 1), "TRIMMED_CURVE");
        const StepEntity& line = m_graph.Need(P21Arg(trimmed, 1), "LINE");
        const P21Point base = m_graph.Point(P21Arg(line, 1));
        const P21Point start = LinePoint(line, Trim(P21Arg(trimmed, 2)));
        const P21Point end = LinePoint(line, Trim(P21Arg(trimmed, 3)));
        aux.base_x = base.x;
        aux.base_y = base.y;
        aux.x1 = start.x;
        aux.y1 = start.y;
        aux.x2 = end.x;
        aux.y2 = end.y;
    }

    // Serves the linear, radius and diameter records, whose dimension curve must be a line;
    // another curve skips the dimension. The record type chooses at compile time between the
    // fields that differ.
    template <class R>
    SxfFeature LineDimension(const CalloutParts& parts, const SxfFeature& geometry, int layer,
                             CurveCodes codes) const
    {
        const auto* line = SxfFeatureIf<Line_StructDF>(geometry);
        if (!line)
            throw SxfSkipFeature();
        R record;
        SetCodes(record, layer, codes);
        record.sun_x1 = line->start_x;
        record.sun_y1 = line->start_y;
        record.sun_x2 = line->end_x;
        record.sun_y2 = line->end_y;
        // Runs from the first end to the second and serves both arrows, as the direction of a line
        // is the same at either end.
        const P21Point along{line->end_x - line->start_x, line->end_y - line->start_y};
        for (const CalloutPart& part : parts.arrows) {
            if constexpr (std::is_same_v<R, RadiusDim_StructDF>) {
                // A radius dimension has a single arrow field, so the part's index is ignored and
                // the arrow is judged as a first one.
                Arrow(*part.instance, 1, along, record.arr);
            } else {
                Arrow(*part.instance, part.index, along, part.index == 2 ? record.arr2 : record.arr1);
            }
        }
        if constexpr (std::is_same_v<R, LinearDim_StructDF>) {
            ReadProjections(parts, record);
            record.flg4 = CalloutText(parts, record.text);
        } else {
            record.flg = CalloutText(parts, record.text);
        }
        return record;
    }

    template <class R>
    void ReadProjections(const CalloutParts& parts, R& record) const
    {
        for (const CalloutPart& part : parts.projections) {
            SxfAuxLine& aux = part.index == 2 ? record.ho2 : record.ho1;
            Projection(*part.instance, aux);
            // A hidden projection line is still read with its coordinates; only the flag tells
            // that it is not drawn.
            aux.flag = m_invisible.count(part.id) ? 0 : 1;
        }
    }

    // Serves the angular and curve dimensions, whose dimension curve must be a trimmed circle;
    // another curve skips the dimension.
    template <class R>
    SxfFeature ArcDimension(const CalloutParts& parts, const SxfFeature& geometry, int layer,
                            CurveCodes codes) const
    {
        const auto* arc = SxfFeatureIf<Arc_StructDF>(geometry);
        if (!arc)
            throw SxfSkipFeature();
        R record;
        SetCodes(record, layer, codes);
        record.sun_x = arc->center_x;
        record.sun_y = arc->center_y;
        record.sun_radius = arc->radius;
        record.sun_angle0 = arc->start_angle;
        record.sun_angle1 = arc->end_angle;
        for (const CalloutPart& part : parts.arrows) {
            // On an arc the direction changes from end to end, so each arrow is judged against the
            // tangent at its own end. The tangent points towards growing angles: an end at 0
            // degrees gives (0, 1), one at 90 degrees gives (-1, 0).
            const double angle = (part.index == 2 ? arc->end_angle : arc->start_angle) / kDegreesPerRadian;
            const P21Point tangent{-std::sin(angle), std::cos(angle)};
            Arrow(*part.instance, part.index, tangent, part.index == 2 ? record.arr2 : record.arr1);
        }
        ReadProjections(parts, record);
        record.flg4 = CalloutText(parts, record.text);
        return record;
    }

    // Builds a label, or a balloon when the callout also has the marked circle. The leader's curve
    // must be a polyline, whose points become the vertices.
    SxfFeature Leader(const CalloutParts& parts, const SxfFeature& geometry, int layer,
                      CurveCodes codes) const
    {
        const auto* polyline = SxfFeatureIf<Polyline_StructDF>(geometry);
        if (!polyline)
            throw SxfSkipFeature();
        auto fill = [&](auto& record) {
            SetCodes(record, layer, codes);
            record.vertex_number = polyline->number;
            record.vertex_x = polyline->x;
            record.vertex_y = polyline->y;
            for (const CalloutPart& part : parts.arrows) {
                SxfArrow arrow;
                // A leader keeps only the arrow's shape and size, so the index and direction
                // passed here are arbitrary: they affect nothing but code2, which is dropped. With
                // several arrows the last one stands.
                Arrow(*part.instance, 1, P21Point{1.0, 0.0}, arrow);
                record.arr_code = arrow.code1;
                record.arr_r = arrow.r;
            }
            record.flg = CalloutText(parts, record.text);
        };
        if (parts.balloon) {
            Balloon_StructDF record;
            fill(record);
            const StepEntity* styled = P21Graph::Part(*parts.balloon, "STYLED_ITEM");
            if (!styled)
                throw SxfSkipFeature();
            // The circle goes through Curve only for its centre and radius; the layer and codes
            // given to it are not used further.
            const SxfFeature circle = Curve(P21Arg(*styled, 1), layer, codes);
            const auto* round = SxfFeatureIf<Circle_StructDF>(circle);
            if (!round)
                throw SxfSkipFeature();
            record.center_x = round->center_x;
            record.center_y = round->center_y;
            record.radius = round->radius;
            return record;
        }
        Label_StructDF record;
        fill(record);
        return record;
    }

    const P21Graph& m_graph;
    SxfDrawing m_drawing;
    // Instance number to drawing code. An instance missing from a style table makes the feature
    // that refers to it fail in Code, whereas one missing from m_layers simply reads as layer 0.
    std::unordered_map<uint64_t, int> m_colours, m_lineTypes, m_widths, m_fonts, m_layers;
    std::unordered_map<uint64_t, int> m_curveIds;  // COMPOSITE_CURVE instance -> assembly ID
    std::unordered_set<uint64_t> m_invisible;
    // First PRESENTATION_SIZE of a sheet, drawing revision of a sheet,
    // APPROVAL_DATE_TIME of an approval, and what is assigned to a revision.
    std::unordered_map<uint64_t, uint64_t> m_sizeOf, m_revisionOf, m_dateOf;
    // Drawing revision to the titles, contracts, approvals and organisations assigned to it, in
    // file order.
    std::unordered_map<uint64_t, std::vector<uint64_t>> m_assignedTo;
    // Counts the widths outside the standard set only, because m_drawing.widths holds both sorts
    // and its size would give wrong numbers.
    int m_otherWidths = 0;
    size_t m_curveCount = 0;
    // Points still allowed to be rebuilt; it only shrinks, and it is mutable because the functions
    // that build features are const.
    mutable size_t m_pointBudget;
};

}  // namespace

// Unlike the failures inside the rebuild, which cost one feature or assembly, a header with
// another description rejects the whole file with SxfFileError. The graph reads instances from
// `bytes` on demand, so the bytes must stay in place until this returns.
SxfDrawing ReadP21(std::string_view bytes)
{
    const P21Graph graph(bytes);
    if (graph.Header().description != kP21Description)
        throw SxfFileError("P21 形式のファイルではありません");
    return P21Rebuilder(graph).Rebuild();
}
