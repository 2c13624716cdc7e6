// Writes a drawing as AP202 instances, in the layout that the P21 reader
// rebuilds features from: tables, composite curves, composite figures, the
// sheet with its items (a dimension with its value-text callout), the
// drawing attribute, then the layers and the invisible items. Pure ASCII,
// CRLF; instances are numbered 10, 20, ...

#include "sxf/io/SxfForms.h"

#include "platform/Codepage.h"
#include "sxf/io/P21Names.h"
#include "sxf/io/StepReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

namespace {

// The records hold angles in degrees, while the unit that Context declares for the file is the
// radian, so angles are multiplied by this on their way out.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// std::to_chars ignores the locale, so the decimal separator is a point whatever the user's
// settings, and the fixed format never gives an exponent.
std::string Fixed(double value, int precision)
{
    // The largest double has 309 digits before the point. With a sign, the point and the 14
    // decimals that Ang asks for, that makes 325 characters, so the conversion cannot run out of
    // room. A much higher precision would need a larger buffer.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, precision);
    return std::string(buffer, result.ptr);
}

// Lengths, coordinates and widths get six decimals, so 0.25 becomes 0.250000 and differences below
// half a millionth of a unit are lost.
std::string Len(double value)
{
    return Fixed(value, 6);
}

// Fourteen decimals for values whose small errors grow with distance, such as angles and direction
// components. Scales and colour fractions use it too.
std::string Ang(double value)
{
    return Fixed(value, 14);
}

// Id 0 stands for "no instance" throughout the writer, which works because Emit numbers from 10.
// It is written as "$", the P21 sign for an unset value, so callers can pass a failed lookup
// straight on.
std::string Ref(uint64_t id)
{
    if (!id)
        return "$";
    std::string ref(1, '#');
    ref += std::to_string(id);
    return ref;
}

// Adds just the enclosing apostrophes; making the text itself fit for a P21 string is left to
// EncodeStepString.
std::string Quoted(const QString& text)
{
    std::string quoted(1, '\'');
    quoted += EncodeStepString(text);
    quoted += '\'';
    return quoted;
}

// Takes the length from the view, so the bytes need no terminator. Each byte becomes one
// character, which suits ASCII constants but not record text, which is in code page 932.
QString Latin(std::string_view ascii)
{
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

// For the writer's own ASCII names. A plain char pointer is wrapped in a string_view by its
// callers so that this overload is the one chosen.
std::string Quoted(std::string_view ascii)
{
    return Quoted(Latin(ascii));
}

// For the fixed-size text fields of the records, of any length N. SxfText picks the part of the
// field in use, and those bytes are decoded from code page 932 before they are encoded for P21.
// The argument must still be an array; once decayed to a pointer it no longer matches.
template <size_t N>
std::string Quoted(const char (&field)[N])
{
    return Quoted(Codepage::FromCp932(QByteArray(SxfText(field).data(),
                                                 static_cast<qsizetype>(SxfText(field).size()))));
}

// Adds an item to a comma-separated list.
void Append(std::string& list, const std::string& item)
{
    // The first item gets no comma, and a list that nothing was added to stays empty, so callers
    // that put brackets round it write "()".
    if (!list.empty())
        list += ',';
    list += item;
}

// A complex instance of the given parts, which P21 lists alphabetically.
std::string Complex(std::vector<std::string> parts)
{
    // Sorting here lets callers give the parts in any order. The whole text is compared, arguments
    // included, and since '(' sorts before '_' a name that begins a longer name comes first:
    // ANNOTATION_SYMBOL() goes before ANNOTATION_SYMBOL_OCCURRENCE().
    std::sort(parts.begin(), parts.end());
    std::string body = "(";
    for (const std::string& part : parts)
        body += part;
    body += ")";
    return body;
}

// Writes one drawing in a single pass. Each method emits the instances it needs first and passes
// their ids on as references, so an instance refers only to ones already written. Lookups by
// number, name or assembly ID see only what came earlier, while layer members and hidden items are
// gathered on the way and written at the end. An object is meant for one call of Write.
class P21Writer {
public:
    // The drawing, the info and the sink are kept by reference, so they must outlive the writer.
    P21Writer(const SxfDrawing& drawing, const SxfWriteInfo& info, const SxfSink& sink)
        : m_drawing(drawing), m_info(info), m_sink(sink)
    {
        // Emit passes the buffer on once it reaches kSxfSinkPiece. The extra 64 KB takes the
        // instance that crosses that limit, so the buffer seldom has to grow.
        m_out.reserve(kSxfSinkPiece + 64 * 1024);
    }

    // The order of the steps matters: the tables fill the number lookups that the styles use, the
    // assemblies collect layer members and hidden items, and the layers can add further hidden
    // entries before the invisibility list is written.
    void Write()
    {
        Header();
        // Comes before the tables because each line width refers to this unit. It declares lengths
        // in millimetres.
        m_lengthUnit = Emit("(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
        Tables();
        // The drawing's own order is kept. Fills find their outlines by the position of the
        // composite curves, and placements find figures by name, so both must stand earlier in
        // this list than the assembly that uses them.
        for (const SxfAssembly& assembly : m_drawing.assemblies) {
            switch (assembly.type) {
            case SxfAssemblyType::Curve: CompositeCurve(assembly); break;
            case SxfAssemblyType::Figure: Figure(assembly); break;
            case SxfAssemblyType::Sheet: Sheet(assembly); break;
            }
        }
        // Has to follow all assemblies, since features join their layers as they are written, and
        // to precede the invisibility list, since hidden layers are added to it.
        Layers();
        // With nothing hidden the instance is left out, rather than written with an empty list.
        if (!m_invisible.empty()) {
            std::string list;
            for (const uint64_t id : m_invisible)
                Append(list, Ref(id));
            Emit("INVISIBILITY((" + list + "))");
        }
        m_out += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
        // Sends what is left in the buffer whatever its size; Emit passes on only pieces that have
        // reached the limit.
        m_sink(m_out);
        m_out.clear();
    }

private:
    // Appends one instance and returns its number for use in Ref. The body is a finished string by
    // the time the number is taken, so calls to Emit made while building it have already written
    // their instances under lower numbers.
    uint64_t Emit(const std::string& body)
    {
        m_next += 10;
        m_out += '#';
        m_out += std::to_string(m_next);
        m_out += '=';
        m_out += body;
        m_out += ";\r\n";
        // The size is tested only after a whole instance, so a piece may exceed kSxfSinkPiece by
        // part of one, but an instance is never split between two calls of the sink.
        if (m_out.size() >= kSxfSinkPiece) {
            m_sink(m_out);
            m_out.clear();
        }
        return m_next;
    }

    void Header()
    {
        // This assigns to the buffer instead of appending, so the header must be the first thing
        // written.
        m_out = "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('";
        m_out += kP21Description;
        m_out += "'),\r\n\t\t'2;1');\r\nFILE_NAME(" + Quoted(m_info.fileName) + ",\r\n\t\t"
            + Quoted(m_info.timeStamp) + ",\r\n\t\t(''),\r\n\t\t(''),\r\n\t\t'" + kSxfPreprocessor
            + "',\r\n\t\t" + Quoted(m_info.translator)
            + ",\r\n\t\t'');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
    }

    // ---- tables ----

    void Tables()
    {
        // Each table entry is written even when its name is not a predefined one. Such an entry
        // has number 0 and is not entered in the lookup, so no feature can refer to it. When two
        // entries have the same number, features use the first.
        for (const auto& colour : m_drawing.colours) {
            const int number = SxfPredefinedColourNumber(SxfText(colour.name));
            const uint64_t id = Emit("DRAUGHTING_PRE_DEFINED_COLOUR(" + Quoted(colour.name) + ")");
            if (number && !m_colours.count(number))
                m_colours[number] = id;
        }
        // User colours have no fixed numbers. They count up from kSxfFirstUserColour in table
        // order, so leaving an entry out would shift the colour of every later one.
        int user = kSxfFirstUserColour;
        for (const auto& colour : m_drawing.userColours) {
            // Channels run from 0 to 255 in the record and from 0 to 1 in the file, so 128 becomes
            // 0.50196078431373.
            m_colours[user++] = Emit("COLOUR_RGB(' '," + Ang(colour.red / 255.0) + ","
                                     + Ang(colour.green / 255.0) + "," + Ang(colour.blue / 255.0) + ")");
        }
        // Predefined line types follow the rule for predefined colours: all are written, and the
        // first entry with a known number is the one used.
        for (const auto& type : m_drawing.lineTypes) {
            const int number = SxfPredefinedLineTypeNumber(SxfText(type.name));
            const uint64_t id = Emit("DRAUGHTING_PRE_DEFINED_CURVE_FONT(" + Quoted(type.name) + ")");
            if (number && !m_lineTypes.count(number))
                m_lineTypes[number] = id;
        }
        user = kSxfFirstUserLineType;
        for (const auto& type : m_drawing.userLineTypes) {
            std::string patterns;
            // The count comes from the record, so it is limited to the size of the pitch array
            // before it is used as an index. A count of 0 or less gives a font with an empty
            // pattern list.
            const int pitches = std::clamp(type.segment, 0, kSxfLinePitches);
            for (int i = 0; i < pitches; i += 2) {
                // Pitches come in pairs of a dash and the gap after it. With an odd count the last
                // dash gets a gap of 0: three pitches 6, 2, 1 give the patterns (6, 2) and (1, 0).
                const double gap = i + 1 < pitches ? type.pitch[i + 1] : 0.0;
                const uint64_t pattern = Emit("CURVE_STYLE_FONT_PATTERN(" + Len(type.pitch[i]) + ","
                                              + Len(gap) + ")");
                Append(patterns, Ref(pattern));
            }
            // The patterns must be written before the font that lists them. As with the colours,
            // the number follows from the position in the table.
            m_lineTypes[user++] = Emit("CURVE_STYLE_FONT(" + Quoted(type.name) + ",(" + patterns + "))");
        }
        int other = kSxfFirstOtherWidth;
        for (const auto& width : m_drawing.widths) {
            const uint64_t id = Emit("LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(" + Len(width.width)
                                     + ")," + Ref(m_lengthUnit) + ")");
            // A standard width keeps its own number. Any other takes the next free one from
            // kSxfFirstOtherWidth, so the numbers of these widths depend on how many non-standard
            // ones stand before them.
            int number = SxfStandardWidthNumber(width.width);
            if (number == 0)
                number = other++;
            // A width listed twice is written twice, but features refer to the first instance.
            if (!m_widths.count(number))
                m_widths[number] = id;
        }
        // All table fonts share one source instance, which is not written when there are no fonts.
        if (!m_drawing.fonts.empty()) {
            const uint64_t source = Emit("EXTERNAL_SOURCE(IDENTIFIER('scadec'))");
            int number = 1;
            for (const auto& font : m_drawing.fonts) {
                // Fonts are numbered from 1 in table order, which is the number that a text record
                // holds.
                m_fonts[number++] = Emit("EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(" + Quoted(font.name)
                                         + ")," + Ref(source) + ")");
            }
        }
    }

    // The instance of a colour, line type or width number; predefined ones
    // missing from the tables are added, anything else is written as "$".
    std::string Colour(int number)
    {
        // The table is asked first, so a colour that the drawing lists is not written again.
        if (const auto found = m_colours.find(number); found != m_colours.end())
            return Ref(found->second);
        // Emitting here is fine although the caller is in the middle of building a body, because
        // that body reaches the buffer only when its own Emit runs. Storing the id means a missing
        // colour is added once, however many features use it.
        if (const char* name = SxfPredefinedColourName(number))
            return Ref(m_colours[number] = Emit("DRAUGHTING_PRE_DEFINED_COLOUR(" + Quoted(std::string_view(name)) + ")"));
        return "$";
    }

    // Works as Colour does, with the line type table and names.
    std::string LineType(int number)
    {
        if (const auto found = m_lineTypes.find(number); found != m_lineTypes.end())
            return Ref(found->second);
        if (const char* name = SxfPredefinedLineTypeName(number))
            return Ref(m_lineTypes[number] = Emit("DRAUGHTING_PRE_DEFINED_CURVE_FONT(" + Quoted(std::string_view(name)) + ")"));
        return "$";
    }

    std::string Width(int number)
    {
        if (const auto found = m_widths.find(number); found != m_widths.end())
            return Ref(found->second);
        // A result above zero marks a standard width, which can be added on demand. The numbers of
        // non-standard widths have no value to recover, so they are left unset when the table
        // lacks them.
        if (const double width = SxfStandardWidth(number); width > 0.0) {
            return Ref(m_widths[number] = Emit("LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE("
                                               + Len(width) + ")," + Ref(m_lengthUnit) + ")"));
        }
        return "$";
    }

    // Unlike colours, line types and widths, a font is never added on demand; a number without a
    // table entry gives "$".
    std::string Font(int number)
    {
        const auto found = m_fonts.find(number);
        return found == m_fonts.end() ? "$" : Ref(found->second);
    }

    // The three lookups may each emit an instance of their own. C++ leaves open in which order
    // they run, which can change the numbers of those instances but not the references, and all of
    // them come before the style.
    uint64_t CurveStyle(int color, int type, int width)
    {
        return Emit("CURVE_STYLE(' '," + LineType(type) + "," + Width(width) + "," + Colour(color) + ")");
    }

    uint64_t Assignment(uint64_t style)
    {
        return Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    }

    // A styled annotation occurrence with the given extra roles.
    uint64_t Occurrence(std::vector<std::string> roles, const QString& name, uint64_t assignment,
                        uint64_t item)
    {
        // These roles are common to all annotations, so callers pass only what sets theirs apart.
        // Complex puts everything in order afterwards, and roles is taken by value so that it can
        // be extended here.
        roles.push_back("ANNOTATION_OCCURRENCE()");
        roles.push_back("DRAUGHTING_ANNOTATION_OCCURRENCE()");
        roles.push_back("GEOMETRIC_REPRESENTATION_ITEM()");
        roles.push_back("REPRESENTATION_ITEM(" + Quoted(name) + ")");
        roles.push_back("STYLED_ITEM((" + Ref(assignment) + ")," + Ref(item) + ")");
        return Emit(Complex(std::move(roles)));
    }

    // ---- geometry ----

    uint64_t Point(double x, double y)
    {
        return Emit("CARTESIAN_POINT(' ',(" + Len(x) + "," + Len(y) + "))");
    }

    // Writes the components as given, without normalising them; callers pass a sine and cosine or
    // a unit vector.
    uint64_t Direction(double x, double y)
    {
        return Emit("DIRECTION(' ',(" + Ang(x) + "," + Ang(y) + "))");
    }

    // A placement whose local x axis points at angleDeg, in degrees. An angle of 90 gives the
    // direction (0, 1) to fourteen decimals.
    uint64_t Axis(double x, double y, double angleDeg)
    {
        const uint64_t direction = Direction(std::cos(angleDeg * kRadiansPerDegree),
                                             std::sin(angleDeg * kRadiansPerDegree));
        const uint64_t origin = Point(x, y);
        return Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + "," + Ref(direction) + ")");
    }

    // Leaves the direction unset. A circle looks the same whichever way its axes point, and its
    // trim angles then count from the default x direction.
    uint64_t Centre(double x, double y)
    {
        const uint64_t origin = Point(x, y);
        return Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + ",$)");
    }

    // A trimmed line from (x1, y1) to (x2, y2) on a line through `base`.
    uint64_t Segment(double x1, double y1, double x2, double y2, const double* base = nullptr)
    {
        const uint64_t end = Point(x2, y2);
        const uint64_t start = Point(x1, y1);
        // The direction is the plain difference of the end points, not a unit vector: (0, 0) to
        // (30, 40) gives (30, 40). Its length does not set the extent of the line, because the
        // curve is trimmed at the two points.
        const uint64_t direction = Emit("DIRECTION(' ',(" + Len(x2 - x1) + "," + Len(y2 - y1) + "))");
        const uint64_t vector = Emit("VECTOR(' '," + Ref(direction) + ",1.000000)");
        // Without a separate base the start point serves as the line's origin too, which saves an
        // instance.
        const uint64_t origin = base ? Point(base[0], base[1]) : start;
        const uint64_t line = Emit("LINE(' '," + Ref(origin) + "," + Ref(vector) + ")");
        return Emit("TRIMMED_CURVE(' '," + Ref(line) + ",(" + Ref(start) + "),(" + Ref(end)
                    + "),.T.,.CARTESIAN.)");
    }

    uint64_t Circle(double x, double y, double radius)
    {
        const uint64_t axis = Centre(x, y);
        return Emit("CIRCLE(' '," + Ref(axis) + "," + Len(radius) + ")");
    }

    // Trims a circle or ellipse by angle; degrees come in and radians go out, so 90 becomes
    // 1.57079632679490. Direction 1 gives .F., meaning that the curve runs against its basis,
    // clockwise on an unmirrored circle. Every other value gives .T.
    uint64_t Trim(uint64_t basis, double startDeg, double endDeg, int direction)
    {
        return Emit("TRIMMED_CURVE(' '," + Ref(basis) + ",(PARAMETER_VALUE(" + Ang(startDeg * kRadiansPerDegree)
                    + ")),(PARAMETER_VALUE(" + Ang(endDeg * kRadiansPerDegree) + "))," + (direction == 1 ? ".F." : ".T.")
                    + ",.PARAMETER.)");
    }

    // The rotation, in degrees, turns the placement's x axis, and rx is measured along that axis.
    uint64_t Ellipse(double x, double y, double rx, double ry, double rotation)
    {
        const uint64_t axis = Axis(x, y, rotation);
        return Emit("ELLIPSE(' '," + Ref(axis) + "," + Len(rx) + "," + Len(ry) + ")");
    }

    // Emits the points and returns their references in brackets. If the two lists differ in
    // length, the surplus coordinates of the longer one are ignored.
    std::string PointList(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        std::string list;
        for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
            Append(list, Ref(Point(xs[i], ys[i])));
        return "(" + list + ")";
    }

    uint64_t Polyline(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        const std::string points = PointList(xs, ys);
        return Emit("POLYLINE(' '," + points + ")");
    }

    // The geometry of a curve feature; 0 for other kinds.
    uint64_t Geometry(const SxfFeature& feature)
    {
        // The record types are tried one after the other. Only the bare geometry is written here,
        // without a style, so that composite curves, dimensions and single features can share it.
        if (const auto* r = SxfFeatureIf<Line_StructDF>(feature))
            return Segment(r->start_x, r->start_y, r->end_x, r->end_y);
        if (const auto* r = SxfFeatureIf<Circle_StructDF>(feature))
            return Circle(r->center_x, r->center_y, r->radius);
        if (const auto* r = SxfFeatureIf<Arc_StructDF>(feature))
            return Trim(Circle(r->center_x, r->center_y, r->radius), r->start_angle, r->end_angle, r->direction);
        if (const auto* r = SxfFeatureIf<Ellipse_StructDF>(feature))
            return Ellipse(r->center_x, r->center_y, r->radius_x, r->radius_y, r->rotation_angle);
        if (const auto* r = SxfFeatureIf<Ellipse_Arc_StructDF>(feature)) {
            // The trim angles go with the ellipse's own axes, as the rotation is already part of
            // the placement below it.
            return Trim(Ellipse(r->center_x, r->center_y, r->radius_x, r->radius_y, r->rotation_angle),
                        r->start_angle, r->end_angle, r->direction);
        }
        if (const auto* r = SxfFeatureIf<Polyline_StructDF>(feature))
            return Polyline(r->x, r->y);
        if (const auto* r = SxfFeatureIf<Spline_StructDF>(feature)) {
            const std::string points = PointList(r->x, r->y);
            // The degree is fixed at 3, the record's points serve as control points, and an
            // open_close of 1 marks the curve as closed.
            return Emit("B_SPLINE_CURVE(' ',3," + points + ",.UNSPECIFIED.," + (r->open_close == 1 ? ".T." : ".F.")
                        + ",.F.)");
        }
        if (const auto* r = SxfFeatureIf<Clothoid_StructDF>(feature)) {
            const uint64_t axis = Axis(r->base_x, r->base_y, r->angle);
            return Emit("CLOTHOID(' '," + Ref(axis) + "," + Len(r->parameter) + "," + std::to_string(r->direction)
                        + "," + Len(r->start_length) + "," + Len(r->end_length) + ")");
        }
        // Emit never returns 0, so this value tells the caller that nothing was written.
        return 0;
    }

    // ---- assemblies ----

    void CompositeCurve(const SxfAssembly& assembly)
    {
        std::string segments;
        // Features without curve geometry are passed over, so they leave no unset entry among the
        // segments.
        for (const SxfFeature& feature : assembly.features) {
            const uint64_t curve = Geometry(feature);
            if (!curve)
                continue;
            const uint64_t segment = Emit("COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.," + Ref(curve) + ")");
            Append(segments, Ref(segment));
        }
        const uint64_t composite = Emit("COMPOSITE_CURVE(' ',(" + segments + "),.T.)");
        // Stored even when no segment was written. Outline finds a curve by its position here, so
        // a skipped entry would shift the IDs of all later curves.
        m_curves.push_back(composite);
        const uint64_t style = CurveStyle(assembly.curve.color, assembly.curve.type, assembly.curve.line_width);
        const uint64_t occurrence = Occurrence({"ANNOTATION_CURVE_OCCURRENCE()"}, Latin(" "), Assignment(style), composite);
        // A flag of 0 hides the outline as drawn. The curve itself stays in the file and can still
        // bound a fill.
        if (assembly.curve.flag == 0)
            m_invisible.push_back(occurrence);
    }

    uint64_t Context()
    {
        // Written at first use and then shared by all figures and the sheet. It ties the geometry
        // to radians and to the length unit, which Write must have emitted already.
        if (!m_context) {
            const uint64_t angle = Emit("(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
            m_context = Emit("(GEOMETRIC_REPRESENTATION_CONTEXT(2)GLOBAL_UNIT_ASSIGNED_CONTEXT(("
                             + Ref(angle) + "," + Ref(m_lengthUnit) + "))REPRESENTATION_CONTEXT('ID1','2D'))");
        }
        return m_context;
    }

    // Writes the features in order and returns the references of their items, without brackets.
    // The first attribute record is handed back through the pointer when one is given. It still
    // belongs to the assembly, so it must not be used after the assembly is gone.
    std::string Items(const SxfAssembly& assembly, const Attribute_StructDF** attribute)
    {
        std::string items;
        for (const SxfFeature& feature : assembly.features) {
            if (const auto* record = SxfFeatureIf<Attribute_StructDF>(feature)) {
                if (attribute && !*attribute)
                    *attribute = record;
                continue;
            }
            // Dimension sets this field while Feature runs. Without the reset, the callout of an
            // earlier dimension would be listed again before the next ordinary item.
            m_valueCallout = 0;
            if (const uint64_t item = Feature(feature)) {
                // A dimension's value-text callout is listed too, just before
                // the dimension's own callout, as other writers list it.
                if (m_valueCallout)
                    Append(items, Ref(m_valueCallout));
                Append(items, Ref(item));
            }
        }
        return items;
    }

    void Figure(const SxfAssembly& assembly)
    {
        // The contents come first, so a placement inside this figure can refer only to figures
        // written before it.
        std::string items = Items(assembly, nullptr);
        const uint64_t context = Context();
        const uint64_t axis = Axis(0.0, 0.0, 0.0);
        // The same axis is listed as an item and used as the origin of the map, which makes the
        // figure's own (0, 0) the point that a placement moves.
        Append(items, Ref(axis));
        // A flag outside 1 to 4 counts as 1, which keeps the index into the prefix table within
        // range.
        const int type = assembly.figure.flag >= 1 && assembly.figure.flag <= 4 ? assembly.figure.flag : 1;
        const QString name = FigureName(assembly.figure.name, type);
        const uint64_t representation = Emit("DRAUGHTING_SUBFIGURE_REPRESENTATION(" + Quoted(name) + ",("
                                             + items + ")," + Ref(context) + ")");
        const uint64_t map = Emit("SYMBOL_REPRESENTATION_MAP(" + Ref(axis) + "," + Ref(representation) + ")");
        // The key is the record's raw name without prefix or decoding, because placements look it
        // up in that form. The prefixed name is kept beside it for the placement's own label. If
        // two figures have the same name, emplace keeps the first.
        m_figures.emplace(std::string(SxfText(assembly.figure.name)), std::make_pair(map, name));
    }

    // The type must be a valid index into kFigurePrefixes, which Figure makes sure of. The prefix
    // is plain text, while the name is decoded from code page 932.
    static QString FigureName(const char (&field)[kSxfTextSize], int type)
    {
        const std::string_view prefix = P21Names::kFigurePrefixes[type];
        const std::string_view name = SxfText(field);
        return QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size()))
            + Codepage::FromCp932(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }

    void Sheet(const SxfAssembly& assembly)
    {
        const Attribute_StructDF* attribute = nullptr;
        // Must run before the definition and revision below, since it finds the attribute record
        // they take their texts from.
        const std::string items = Items(assembly, &attribute);
        const Sheet_Struct& sheet = assembly.sheet;
        // The sheet's name carries its size and orientation: type 3 gives "A3" followed by the
        // orientation text, and a type outside 0 to 4 gives "FREE". The true dimensions are
        // written in the box below, for every type.
        const std::string kind = (sheet.type >= 0 && sheet.type <= 4 ? "A" + std::to_string(sheet.type) : "FREE")
            + std::string(sheet.orient == 1 ? P21Names::kHorizontal : P21Names::kVertical);
        const uint64_t definition = Emit("DRAWING_DEFINITION(" + Text(attribute, &Attribute_StructDF::d_name) + ","
                                         + Text(attribute, &Attribute_StructDF::d_type) + ")");
        const uint64_t revision = Emit("DRAUGHTING_DRAWING_REVISION('01'," + Ref(definition) + ","
                                       + Text(attribute, &Attribute_StructDF::d_scale) + ")");
        if (attribute)
            DrawingAttribute(*attribute, revision);
        const uint64_t box = Emit("PLANAR_BOX(' '," + Len(sheet.x) + "," + Len(sheet.y) + "," + Ref(Axis(0, 0, 0)) + ")");
        const uint64_t context = Context();
        // Kept for the layers, which are written later and refer to it. With more than one sheet
        // they would refer to the last.
        m_sheet = Emit("DRAWING_SHEET_REVISION(" + Quoted(kind) + ",(" + items + ")," + Ref(context) + ",'01')");
        Emit("DRAWING_SHEET_REVISION_USAGE(" + Ref(m_sheet) + "," + Ref(revision) + ",'01')");
        Emit("PRESENTATION_SIZE(" + Ref(m_sheet) + "," + Ref(box) + ")");
    }

    // Lets the callers name a field without first testing whether the drawing has an attribute
    // record; without one, a single space is written. The member pointer keeps the array type that
    // Quoted needs.
    static std::string Text(const Attribute_StructDF* attribute, char (Attribute_StructDF::*field)[kSxfTextSize])
    {
        return attribute ? Quoted(attribute->*field) : std::string("' '");
    }

    void DrawingAttribute(const Attribute_StructDF& attribute, uint64_t revision)
    {
        // Every assignment below refers to the drawing through this list with the one revision in
        // it.
        const std::string drawing = "(" + Ref(revision) + ")";
        Emit("DRAUGHTING_TITLE(" + drawing + ",'JAPANESE'," + Quoted(attribute.p_name) + ")");
        const uint64_t type = Emit("CONTRACT_TYPE(" + Quoted(attribute.c_type) + ")");
        const uint64_t contract = Emit("CONTRACT(" + Quoted(attribute.c_name) + "," + Quoted(attribute.c_purpose)
                                       + "," + Ref(type) + ")");
        Emit("DRAUGHTING_CONTRACT_ASSIGNMENT(" + Ref(contract) + "," + drawing + ")");
        // The drawing has no date of its own here: the date is attached to an approval with a
        // blank status, and the approval to the drawing.
        const uint64_t status = Emit("APPROVAL_STATUS(' ')");
        const uint64_t approval = Emit("APPROVAL(" + Ref(status) + ",' ')");
        // CALENDAR_DATE takes the year, then the day, then the month.
        const uint64_t date = Emit("CALENDAR_DATE(" + std::to_string(attribute.d_year) + ","
                                   + std::to_string(attribute.d_day) + "," + std::to_string(attribute.d_month) + ")");
        Emit("APPROVAL_DATE_TIME(" + Ref(date) + "," + Ref(approval) + ")");
        Emit("DRAUGHTING_APPROVAL_ASSIGNMENT(" + Ref(approval) + "," + drawing + ")");
        // Pointers to whole arrays, rather than to char, keep the field size in the type, so
        // Quoted still treats the names as code page 932 text.
        const std::pair<const char*, const char (*)[kSxfTextSize]> organisations[] = {
            {"creator", &attribute.c_contractor}, {"owner", &attribute.c_owner}};
        for (const auto& [roleName, name] : organisations) {
            const uint64_t role = Emit(std::string("ORGANIZATION_ROLE('") + roleName + "')");
            const uint64_t organisation = Emit("ORGANIZATION($," + Quoted(*name) + ",' ')");
            Emit("DRAUGHTING_ORGANIZATION_ASSIGNMENT(" + Ref(organisation) + "," + Ref(role) + "," + drawing + ")");
        }
    }

    void Layers()
    {
        std::vector<uint64_t> assignments;
        // Writes one layer with its members. The usage that ties it to the sheet is left out when
        // the drawing has no sheet, and a hidden layer joins the same list as hidden items.
        auto assign = [&](const QString& name, const std::vector<uint64_t>& items, bool hidden) {
            std::string list;
            for (const uint64_t id : items)
                Append(list, Ref(id));
            const uint64_t assignment = Emit("PRESENTATION_LAYER_ASSIGNMENT(" + Quoted(name) + ",' ',(" + list + "))");
            if (m_sheet)
                Emit("PRESENTATION_LAYER_USAGE(" + Ref(assignment) + "," + Ref(m_sheet) + ")");
            if (hidden)
                m_invisible.push_back(assignment);
        };
        // The placements with layer 0 get a layer of their own, always shown and written only when
        // there are any.
        if (!m_layerItems[0].empty())
            assign(Latin(P21Names::kDummyLayer), m_layerItems[0], false);
        // Every layer of the table is written, even with no members. Features count layers from 1,
        // so the entry at index 0 takes the members stored under 1. An lflag of 0 means hidden.
        for (size_t i = 0; i < m_drawing.layers.size(); ++i) {
            const Layer_Struct& layer = m_drawing.layers[i];
            const std::string_view name = SxfText(layer.name);
            assign(Codepage::FromCp932(QByteArray(name.data(), static_cast<qsizetype>(name.size()))),
                   m_layerItems[static_cast<int>(i) + 1], layer.lflag == 0);
        }
    }

    // A layer number outside the table is ignored. The item then belongs to no layer, but its
    // figure or sheet still lists it.
    void OnLayer(int layer, uint64_t item)
    {
        if (layer >= 1 && static_cast<size_t>(layer) <= m_drawing.layers.size())
            m_layerItems[layer].push_back(item);
    }

    // ---- features ----

    // A text at its placement point; the record's point is its base point,
    // which lies kTextRise heights above it.
    uint64_t TextItem(const SxfTextBlock& text, int colour, const QString& name)
    {
        // Base points run from 1 to 9 in rows of three, and other values count as 1. Point 6 gives
        // row 1 and column 2, both counted from 0.
        const int basePoint = text.b_pnt >= 1 && text.b_pnt <= 9 ? text.b_pnt : 1;
        const int row = (basePoint - 1) / 3;
        const int column = (basePoint - 1) % 3;
        const double angle = text.angle * kRadiansPerDegree;
        const double rise = text.height * P21Names::kTextRise[row];
        const uint64_t extent = Emit("PLANAR_EXTENT(' '," + Len(text.width) + "," + Len(text.height) + ")");
        const uint64_t direction = Direction(std::cos(angle), std::sin(angle));
        // Moves from the base point down the text's own vertical, whose upward direction is (-sin,
        // cos). With a rise of 2, an unrotated text starts at (x, y - 2), and one turned by 90
        // degrees at (x + 2, y).
        const uint64_t origin = Point(text.text_x + rise * std::sin(angle), text.text_y - rise * std::cos(angle));
        const uint64_t axis = Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + "," + Ref(direction) + ")");
        // The alignment below always says "baseline", because the origin has been moved there. The
        // row of the original base point survives only in this label.
        const std::string label = "$$SXF_" + std::string(P21Names::kTextRows[row]) + " "
            + std::string(P21Names::kTextColumns[column]);
        const std::string alignment = "baseline " + std::string(P21Names::kTextColumns[column]);
        const uint64_t literal = Emit("TEXT_LITERAL_WITH_EXTENT(" + Quoted(label) + "," + Quoted(text.str) + ","
                                      + Ref(axis) + "," + Quoted(alignment) + "," + (text.direct == 2 ? ".DOWN." : ".RIGHT.")
                                      + "," + Font(text.font) + "," + Ref(extent) + ")");
        const uint64_t forFont = Emit("TEXT_STYLE_FOR_DEFINED_FONT(" + Colour(colour) + ")");
        const qsizetype bytes = static_cast<qsizetype>(SxfText(text.str).size());
        // The length is counted in code page 932 bytes, where a full-width character takes two, so
        // the factor 2 gives the width of a full-width character. Four such characters in a width
        // of 20 are 8 bytes, giving 20 / 8 * 2 = 5. An empty text uses the whole width, which
        // avoids dividing by zero.
        const double characterWidth = bytes > 0 ? text.width / static_cast<double>(bytes) * 2.0 : text.width;
        const uint64_t style = Emit("(TEXT_STYLE(' '," + Ref(forFont) + ")TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT("
                                    + Len(text.height) + "),BOX_WIDTH(" + Len(characterWidth) + "),BOX_SLANT_ANGLE("
                                    + Ang(text.slant * kRadiansPerDegree) + "),BOX_ROTATE_ANGLE(" + Ang(angle)
                                    + ")))TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(" + Len(text.spc) + ")))");
        return Occurrence({"ANNOTATION_TEXT_OCCURRENCE()"}, name, Assignment(style), literal);
    }

    uint64_t SymbolStyle(int colour)
    {
        const uint64_t symbolColour = Emit("SYMBOL_COLOUR(" + Colour(colour) + ")");
        return Assignment(Emit("SYMBOL_STYLE(' '," + Ref(symbolColour) + ")"));
    }

    uint64_t Marker(const Point_Marker_StructDF& record)
    {
        const uint64_t assignment = SymbolStyle(record.color);
        // A code outside 1 to 7 falls back to marker 1, so the name table is never read out of
        // range.
        const int code = record.code >= 1 && record.code <= 7 ? record.code : 1;
        const uint64_t shape = Emit("PRE_DEFINED_POINT_MARKER_SYMBOL(" + Quoted(P21Names::kMarkers[code]) + ")");
        const uint64_t axis = Axis(record.start_x, record.start_y, record.rotate_angle);
        // The record has one scale, which is used for both axes.
        const uint64_t target = Emit("SYMBOL_TARGET(' '," + Ref(axis) + "," + Ang(record.scale) + "," + Ang(record.scale) + ")");
        const uint64_t symbol = Emit("DEFINED_SYMBOL(' '," + Ref(shape) + "," + Ref(target) + ")");
        const uint64_t item = Occurrence({"ANNOTATION_SYMBOL_OCCURRENCE()"}, Latin(" "), assignment, symbol);
        OnLayer(record.layer, item);
        return item;
    }

    // An arrow at one end of a dimension or leader; `along` is the
    // dimension's direction there. 0 when the arrow has no shape.
    uint64_t Terminator(const SxfArrow& arrow, int index, double alongX, double alongY, int colour,
                        uint64_t curve, std::string_view role)
    {
        // The code is an index into the terminator names, so this test must come before anything
        // is emitted.
        if (arrow.code1 < 1 || arrow.code1 > 11)
            return 0;
        // With code2 equal to 2 the first arrow points along the dimension and the second against
        // it; with other values it is the reverse. For a dimension from (0, 0) to (100, 0) and a
        // code2 of 1, the first arrow points to (-1, 0) and the second to (1, 0), both outwards.
        const bool forward = (index == 1) == (arrow.code2 == 2);
        const double length = std::hypot(alongX, alongY);
        // A dimension whose ends coincide has no direction, so the x axis is used and the division
        // by zero avoided.
        double dx = length > 0.0 ? alongX / length : 1.0;
        double dy = length > 0.0 ? alongY / length : 0.0;
        if (!forward) {
            dx = -dx;
            dy = -dy;
        }
        const uint64_t direction = Direction(dx, dy);
        const uint64_t origin = Point(arrow.x, arrow.y);
        const uint64_t axis = Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + "," + Ref(direction) + ")");
        const uint64_t target = Emit("SYMBOL_TARGET(' '," + Ref(axis) + "," + Ang(arrow.r) + "," + Ang(arrow.r) + ")");
        const uint64_t shape = Emit("PRE_DEFINED_TERMINATOR_SYMBOL(" + Quoted(P21Names::kTerminators[arrow.code1]) + ")");
        const uint64_t symbol = Emit("DEFINED_SYMBOL(' '," + Ref(shape) + "," + Ref(target) + ")");
        // TERMINATOR_SYMBOL ties the arrow to its curve, and the role passed in tells which kind
        // of end it is.
        std::vector<std::string> roles = {"ANNOTATION_SYMBOL_OCCURRENCE()", std::string(role),
                                          "TERMINATOR_SYMBOL(" + Ref(curve) + ")"};
        return Occurrence(std::move(roles), Latin(P21Names::kArrowNames[index]), SymbolStyle(colour), symbol);
    }

    uint64_t Projection(const SxfAuxLine& aux, int index, uint64_t assignment)
    {
        // The base point becomes the origin of the underlying line, while the visible part runs
        // between the other two points. That keeps all six coordinates in the file.
        const double base[2] = {aux.base_x, aux.base_y};
        const uint64_t curve = Segment(aux.x1, aux.y1, aux.x2, aux.y2, base);
        const uint64_t item = Occurrence({"ANNOTATION_CURVE_OCCURRENCE()", "PROJECTION_CURVE()"},
                                         Latin(P21Names::kProjectionNames[index]), assignment, curve);
        // A hidden line still belongs to its dimension; it is only added to the list of invisible
        // items.
        if (aux.flag == 0)
            m_invisible.push_back(item);
        return item;
    }

    template <class R>
    uint64_t Dimension(const R& record, const char* kind)
    {
        // The curve and both projection lines share this one style, while the text and arrows take
        // just the colour.
        const uint64_t style = Assignment(CurveStyle(record.color, record.type, record.line_width));
        std::vector<uint64_t> parts;
        uint64_t curve = 0;
        double along1[2] = {1.0, 0.0};
        double along2[2] = {1.0, 0.0};
        // Dimensions measured along an arc draw their line as a trimmed circle; the others draw a
        // straight segment.
        if constexpr (std::is_base_of_v<ArcDimLayout, R>) {
            Arc_StructDF arc;
            arc.center_x = record.sun_x;
            arc.center_y = record.sun_y;
            arc.radius = record.sun_radius;
            arc.start_angle = record.sun_angle0;
            arc.end_angle = record.sun_angle1;
            curve = Geometry(arc);
            const double start = record.sun_angle0 * kRadiansPerDegree;
            const double end = record.sun_angle1 * kRadiansPerDegree;
            // The tangent at angle a in the direction of growing angles is (-sin a, cos a). At 0
            // degrees that is (0, 1), so a first arrow with a code2 of 1 points to (0, -1), away
            // from the arc.
            along1[0] = -std::sin(start);
            along1[1] = std::cos(start);
            along2[0] = -std::sin(end);
            along2[1] = std::cos(end);
        } else {
            curve = Segment(record.sun_x1, record.sun_y1, record.sun_x2, record.sun_y2);
            // A straight line has the same direction at both ends. The vector is not of unit
            // length, since Terminator normalises it.
            along1[0] = along2[0] = record.sun_x2 - record.sun_x1;
            along1[1] = along2[1] = record.sun_y2 - record.sun_y1;
        }
        const uint64_t dimensionCurve = Occurrence({"ANNOTATION_CURVE_OCCURRENCE()", "DIMENSION_CURVE()"}, Latin(" "), style, curve);
        // The parts are collected in the order curve, projection lines, value text, arrows, and
        // the callout lists them that way.
        parts.push_back(dimensionCurve);
        int textFlag = 0;
        const SxfTextBlock* text = &record.text;
        // Only these layouts have projection lines, and they keep the text's flag in a different
        // field.
        if constexpr (std::is_same_v<R, LinearDim_StructDF> || std::is_base_of_v<ArcDimLayout, R>) {
            if (record.ho1.flag || Used(record.ho1))
                parts.push_back(Projection(record.ho1, 1, style));
            if (record.ho2.flag || Used(record.ho2))
                parts.push_back(Projection(record.ho2, 2, style));
            textFlag = record.flg4;
        } else {
            textFlag = record.flg;
        }
        uint64_t value = 0;
        if (!Textless(textFlag, *text)) {
            value = TextItem(*text, record.color, Latin(P21Names::kDimensionValue));
            // A hidden text that holds values is still written, so that its contents are kept, and
            // is then listed as invisible.
            if (textFlag == 0)
                m_invisible.push_back(value);
            parts.push_back(value);
        }
        // A radius dimension has a single arrow, which counts as the first one; all the others
        // have one at each end.
        if constexpr (std::is_same_v<R, RadiusDim_StructDF>) {
            if (const uint64_t arrow = Terminator(record.arr, 1, along1[0], along1[1], record.color, dimensionCurve,
                                                  "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)"))
                parts.push_back(arrow);
        } else {
            if (const uint64_t arrow = Terminator(record.arr1, 1, along1[0], along1[1], record.color, dimensionCurve,
                                                  "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)"))
                parts.push_back(arrow);
            if (const uint64_t arrow = Terminator(record.arr2, 2, along2[0], along2[1], record.color, dimensionCurve,
                                                  "DIMENSION_CURVE_TERMINATOR(.TARGET.)"))
                parts.push_back(arrow);
        }
        // A second callout that holds only the value text, or nothing when there is none. It must
        // exist before the relationship that joins it to the dimension's own callout.
        const uint64_t structured = Emit(Complex({"DRAUGHTING_CALLOUT(" + List(value ? std::vector<uint64_t>{value} : std::vector<uint64_t>{}) + ")", "DRAUGHTING_ELEMENTS()",
                                                  "REPRESENTATION_ITEM(' ')", "STRUCTURED_DIMENSION_CALLOUT()"}));
        const uint64_t directed = Emit(Complex({"DIMENSION_CURVE_DIRECTED_CALLOUT()", "DRAUGHTING_CALLOUT(" + List(parts) + ")",
                                                "DRAUGHTING_ELEMENTS()", kind, "REPRESENTATION_ITEM(' ')"}));
        Emit("DIMENSION_CALLOUT_RELATIONSHIP('primary',' '," + Ref(directed) + "," + Ref(structured) + ")");
        // Hands the second callout to Items, which lists it just before the id returned here.
        m_valueCallout = structured;
        // Only the dimension's own callout joins the layer; its parts are reached through it.
        OnLayer(record.layer, directed);
        return directed;
    }

    // A callout without a text: hidden, empty and of font -1.
    static bool Textless(int flag, const SxfTextBlock& text)
    {
        // A single value that is not zero is enough for the text to be written, so nothing the
        // record holds is dropped. A shown text is written even when it is empty.
        return flag == 0 && text.font == -1 && text.str[0] == '\0' && text.text_x == 0 && text.text_y == 0
            && text.height == 0 && text.width == 0 && text.spc == 0 && text.angle == 0 && text.slant == 0;
    }

    // An auxiliary line that is not shown is still written when it holds values.
    static bool Used(const SxfAuxLine& aux)
    {
        return aux.base_x != 0 || aux.base_y != 0 || aux.x1 != 0 || aux.y1 != 0 || aux.x2 != 0 || aux.y2 != 0;
    }

    static std::string List(const std::vector<uint64_t>& ids)
    {
        std::string list;
        for (const uint64_t id : ids)
            Append(list, Ref(id));
        return "(" + list + ")";
    }

    // Shared by labels and balloons, which differ only in the circle that a balloon adds. The
    // result is one callout that lists the leader line, the circle, the text and the arrow, in
    // that order.
    template <class R>
    uint64_t Leader(const R& record)
    {
        const uint64_t style = Assignment(CurveStyle(record.color, record.type, record.line_width));
        const uint64_t curve = Polyline(record.vertex_x, record.vertex_y);
        const uint64_t leaderCurve = Occurrence({"ANNOTATION_CURVE_OCCURRENCE()", "LEADER_CURVE()"}, Latin(" "), style, curve);
        std::vector<uint64_t> parts = {leaderCurve};
        if constexpr (std::is_same_v<R, Balloon_StructDF>) {
            const uint64_t circle = Circle(record.center_x, record.center_y, record.radius);
            parts.push_back(Occurrence({"ANNOTATION_CURVE_OCCURRENCE()"}, Latin(P21Names::kBalloonCircle), style, circle));
        }
        if (!Textless(record.flg, record.text)) {
            const uint64_t value = TextItem(record.text, record.color, Latin(P21Names::kDimensionValue));
            if (record.flg == 0)
                m_invisible.push_back(value);
            parts.push_back(value);
        }
        // The arrow sits on the first vertex, so a leader without vertices gets none.
        if (!record.vertex_x.empty()) {
            SxfArrow arrow;
            arrow.code1 = record.arr_code;
            arrow.code2 = 1;
            arrow.x = record.vertex_x[0];
            arrow.y = record.vertex_y[0];
            arrow.r = record.arr_r;
            const bool second = record.vertex_x.size() > 1;
            // Points from the second vertex to the first. A single vertex gives no direction, so
            // the x axis is used. For (10, 10) and (30, 10) this is (-20, 0); it is passed on
            // negated, and Terminator turns it round again because code2 is 1, so the arrow points
            // to (-1, 0).
            const double alongX = second ? record.vertex_x[0] - record.vertex_x[1] : 1.0;
            const double alongY = second ? record.vertex_y[0] - record.vertex_y[1] : 0.0;
            // The leader's arrow points away from the leader, as a first arrow does with code 1.
            if (const uint64_t terminator = Terminator(arrow, 1, -alongX, -alongY, record.color, leaderCurve,
                                                       "LEADER_TERMINATOR()"))
                parts.push_back(terminator);
        }
        const uint64_t callout = Emit(Complex({"DRAUGHTING_CALLOUT(" + List(parts) + ")", "DRAUGHTING_ELEMENTS()",
                                               "LEADER_DIRECTED_CALLOUT()", "REPRESENTATION_ITEM(' ')"}));
        OnLayer(record.layer, callout);
        return callout;
    }

    // IDs count the composite curves from 1 in the order they were written. An ID that is out of
    // range, or whose curve comes later in the drawing, gives "$".
    std::string Outline(int id)
    {
        return id >= 1 && static_cast<size_t>(id) <= m_curves.size() ? Ref(m_curves[static_cast<size_t>(id) - 1])
                                                                       : std::string("$");
    }

    template <class R>
    uint64_t Fill(const R& record)
    {
        // The outer boundary must be first in the list, with the islands after it.
        std::string boundaries = Outline(record.out_id);
        for (const int island : record.in_id)
            Append(boundaries, Outline(island));
        const uint64_t area = Emit("ANNOTATION_FILL_AREA(' ',(" + boundaries + "))");
        std::vector<uint64_t> styles;
        double targetX = 0.0;
        double targetY = 0.0;
        if constexpr (std::is_same_v<R, Fill_area_style_hatching_StructDF>) {
            // The count is limited to the size of the per-family arrays before they are read.
            const int families = std::clamp(record.number, 0, kSxfHatchFamilies);
            for (int i = 0; i < families; ++i) {
                const uint64_t curveStyle = CurveStyle(record.hatch_color[i], record.hatch_type[i], record.hatch_line_width[i]);
                const uint64_t start = Point(record.hatch_start_x[i], record.hatch_start_y[i]);
                // The lines repeat at right angles to their own direction: lines at 45 degrees
                // step along 135 degrees, by the spacing that the vector holds as its length.
                const double normal = (record.hatch_angle[i] + 90.0) * kRadiansPerDegree;
                const uint64_t direction = Direction(std::cos(normal), std::sin(normal));
                const uint64_t vector = Emit("VECTOR(' '," + Ref(direction) + "," + Len(record.hatch_spacing[i]) + ")");
                const uint64_t repeat = Emit("ONE_DIRECTION_REPEAT_FACTOR(' '," + Ref(vector) + ")");
                // The start point is used twice, as the reference point of the repetition and as
                // the start of the line pattern.
                styles.push_back(Emit("FILL_AREA_STYLE_HATCHING(' '," + Ref(curveStyle) + "," + Ref(repeat) + ","
                                      + Ref(start) + "," + Ref(start) + "," + Ang(record.hatch_angle[i] * kRadiansPerDegree) + ")"));
            }
            std::reverse(styles.begin(), styles.end());  // families are listed last-first
            // Read from the record, so this is the first family's start point even though the
            // styles have just been reversed. Without a family the target stays at (0, 0).
            if (families > 0) {
                targetX = record.hatch_start_x[0];
                targetY = record.hatch_start_y[0];
            }
        } else if constexpr (std::is_same_v<R, Externally_Defined_Hatch_StructDF>) {
            const uint64_t source = Emit("EXTERNAL_SOURCE(IDENTIFIER('scadec'))");
            styles.push_back(Emit("EXTERNALLY_DEFINED_HATCH_STYLE(IDENTIFIER(" + Quoted(record.name) + "),"
                                  + Ref(source) + ",' ')"));
        } else if constexpr (std::is_same_v<R, Fill_area_style_colour_StructDF>) {
            styles.push_back(Emit("FILL_AREA_STYLE_COLOUR(' '," + Colour(record.color) + ")"));
        } else {
            // Tiles repeat in two directions, each given by a length and an angle in degrees. The
            // symbol target below adds the pattern's own position, rotation and scales.
            const uint64_t first = Emit("VECTOR(' '," + Ref(Direction(std::cos(record.hatch_pattern_vector1_angle * kRadiansPerDegree),
                                                                      std::sin(record.hatch_pattern_vector1_angle * kRadiansPerDegree)))
                                        + "," + Len(record.hatch_pattern_vector1) + ")");
            const uint64_t second = Emit("VECTOR(' '," + Ref(Direction(std::cos(record.hatch_pattern_vector2_angle * kRadiansPerDegree),
                                                                       std::sin(record.hatch_pattern_vector2_angle * kRadiansPerDegree)))
                                         + "," + Len(record.hatch_pattern_vector2) + ")");
            const uint64_t repeat = Emit("TWO_DIRECTION_REPEAT_FACTOR(' '," + Ref(first) + "," + Ref(second) + ")");
            const uint64_t axis = Axis(record.hatch_pattern_x, record.hatch_pattern_y, record.hatch_pattern_angle);
            const uint64_t target = Emit("SYMBOL_TARGET(' '," + Ref(axis) + "," + Ang(record.hatch_pattern_scale_x) + ","
                                         + Ang(record.hatch_pattern_scale_y) + ")");
            styles.push_back(Emit("FILL_AREA_STYLE_TILES(" + Quoted(record.name) + "," + Ref(repeat) + ",(" + Ref(target)
                                  + "),1.000000)"));
            // The pattern's colour is a second style in the same list, after the tiles.
            styles.push_back(Emit("FILL_AREA_STYLE_COLOUR(' '," + Colour(record.hatch_color) + ")"));
            targetX = record.hatch_pattern_x;
            targetY = record.hatch_pattern_y;
        }
        const uint64_t fillStyle = Emit("FILL_AREA_STYLE(' '," + List(styles) + ")");
        // The point that the fill pattern is placed from. Solid and externally defined fills set
        // none, so theirs is (0, 0).
        const uint64_t target = Point(targetX, targetY);
        const uint64_t item = Occurrence({"ANNOTATION_FILL_AREA_OCCURRENCE(" + Ref(target) + ")"}, Latin(" "),
                                         Assignment(fillStyle), area);
        OnLayer(record.layer, item);
        return item;
    }

    uint64_t Placement(const Sfigloc_StructDF& record)
    {
        // Looks up the raw name, as Figure stored it. When no such figure has been written yet,
        // the map becomes "$" and the item's name is empty, but the placement is still written.
        const auto found = m_figures.find(std::string(SxfText(record.name)));
        const uint64_t map = found == m_figures.end() ? 0 : found->second.first;
        const QString name = found == m_figures.end() ? QString() : found->second.second;
        const uint64_t axis = Axis(record.x, record.y, record.angle);
        const uint64_t target = Emit("SYMBOL_TARGET(' '," + Ref(axis) + "," + Ang(record.ratio_x) + ","
                                     + Ang(record.ratio_y) + ")");
        const uint64_t mapped = Emit(Complex({"ANNOTATION_SYMBOL()", "GEOMETRIC_REPRESENTATION_ITEM()",
                                              "MAPPED_ITEM(" + Ref(map) + "," + Ref(target) + ")",
                                              "REPRESENTATION_ITEM(' ')"}));
        // A placement has no style of its own; the items inside the figure carry theirs.
        const uint64_t assignment = Emit("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
        const uint64_t item = Occurrence({"ANNOTATION_SUBFIGURE_OCCURRENCE()", "ANNOTATION_SYMBOL_OCCURRENCE()"},
                                         name, assignment, mapped);
        // OnLayer ignores 0, so these placements are stored directly, for the layer that Layers
        // adds for them.
        if (record.layer == 0)
            m_layerItems[0].push_back(item);
        else
            OnLayer(record.layer, item);
        return item;
    }

    // Writes one feature; the item that its figure or sheet lists, or 0.
    uint64_t Feature(const SxfFeature& feature)
    {
        return SxfVisit(feature, [&](const auto& record) -> uint64_t {
            using R = std::decay_t<decltype(record)>;
            // These records give no item. Items deals with attributes before it gets here, and the
            // 0 makes it leave skipped features out of the list.
            if constexpr (std::is_same_v<R, SkippedFeature> || std::is_same_v<R, Attribute_StructDF>) {
                return 0;
            } else if constexpr (std::is_same_v<R, Text_StructDF>) {
                // A text record holds the same values as the block inside a dimension, so they are
                // copied into one and both kinds go through TextItem.
                SxfTextBlock block;
                block.font = record.font;
                // Copies the whole array, so the block's field must be at least as large as the
                // record's.
                std::copy(std::begin(record.str), std::end(record.str), block.str);
                block.text_x = record.text_x;
                block.text_y = record.text_y;
                block.height = record.height;
                block.width = record.width;
                block.spc = record.spc;
                block.angle = record.angle;
                block.slant = record.slant;
                block.b_pnt = record.b_pnt;
                block.direct = record.direct;
                const uint64_t item = TextItem(block, record.color, Latin(" "));
                OnLayer(record.layer, item);
                return item;
            } else if constexpr (std::is_same_v<R, Point_Marker_StructDF>) {
                return Marker(record);
            } else if constexpr (std::is_same_v<R, LinearDim_StructDF>) {
                return Dimension(record, "LINEAR_DIMENSION()");
            } else if constexpr (std::is_same_v<R, CurveDim_StructDF>) {
                return Dimension(record, "CURVE_DIMENSION()");
            } else if constexpr (std::is_same_v<R, AngularDim_StructDF>) {
                return Dimension(record, "ANGULAR_DIMENSION()");
            } else if constexpr (std::is_same_v<R, RadiusDim_StructDF>) {
                return Dimension(record, "RADIUS_DIMENSION()");
            } else if constexpr (std::is_same_v<R, DiameterDim_StructDF>) {
                return Dimension(record, "DIAMETER_DIMENSION()");
            } else if constexpr (std::is_same_v<R, Label_StructDF> || std::is_same_v<R, Balloon_StructDF>) {
                return Leader(record);
            } else if constexpr (std::is_same_v<R, Fill_area_style_hatching_StructDF>
                                 || std::is_same_v<R, Externally_Defined_Hatch_StructDF>
                                 || std::is_same_v<R, Fill_area_style_colour_StructDF>
                                 || std::is_same_v<R, Fill_area_style_tiles_Struct>) {
                return Fill(record);
            } else if constexpr (std::is_same_v<R, Sfigloc_StructDF>) {
                return Placement(record);
            } else {
                // All remaining kinds are taken to be curves. A new record type that reaches this
                // branch also needs a case in Geometry, or its item will refer to "$".
                const uint64_t geometry = Geometry(feature);
                const uint64_t style = CurveStyle(record.color, record.type, record.line_width);
                const uint64_t item = Occurrence({"ANNOTATION_CURVE_OCCURRENCE()"}, Latin(" "), Assignment(style), geometry);
                OnLayer(record.layer, item);
                return item;
            }
        });
    }

    const SxfDrawing& m_drawing;
    const SxfWriteInfo& m_info;
    const SxfSink& m_sink;
    std::string m_out;
    // The number given out last. Since Emit adds 10 before using it, 0 is never a valid id.
    uint64_t m_next = 0;
    uint64_t m_lengthUnit = 0;
    // Stays 0 until Context is first called.
    uint64_t m_context = 0;
    // Stays 0 when the drawing has no sheet, which Layers tests.
    uint64_t m_sheet = 0;
    // From the numbers that features use to the instances written for them. The first three can
    // grow while features are written.
    std::unordered_map<int, uint64_t> m_colours, m_lineTypes, m_widths, m_fonts;
    std::vector<uint64_t> m_curves;  // COMPOSITE_CURVE instances by assembly ID - 1
    std::unordered_map<std::string, std::pair<uint64_t, QString>> m_figures;  // by name
    std::map<int, std::vector<uint64_t>> m_layerItems;  // 0: the placements' layer
    // Filled by hidden curves, lines and texts, then by hidden layers, and written as one instance
    // at the end.
    std::vector<uint64_t> m_invisible;
    uint64_t m_valueCallout = 0;  // of the dimension Feature wrote last, else 0
};

}  // namespace

// The sink gets the file in consecutive pieces and has to join them in that order. It is called at
// least once, and has received everything by the time this returns.
void WriteP21(const SxfDrawing& drawing, const SxfWriteInfo& info, const SxfSink& sink)
{
    P21Writer(drawing, info, sink).Write();
}
