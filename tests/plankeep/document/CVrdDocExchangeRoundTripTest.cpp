// Every JWW and SXF sample opened, saved as JWW and as a native drawing and
// opened again keeps its elements: each comes back as the same kind on the
// same layer at the same coordinates (within 0.01 mm), texts with the same
// string, size, rotation and mirroring. What a format cannot carry is the
// table kLimits below: each row turns an element of the original into what
// the format gives back, and nothing else may differ.

#include "core/document/BuiltInConverters.h"
#include "core/document/CVrdDoc.h"
#include "core/document/ExchangeConverters.h"
#include "core/draw_tools/CHatchSeparate.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The limit applies to every compared value. The direction points of texts lie 100 from the
// origin, so for them it allows about 0.006 degrees of turn.
constexpr double kTolerance = 0.01;
// Differences listed per file and kind; the rest are only counted.
constexpr int kReported = 5;
// Text boxes are measured in these parts of a paper millimetre.
constexpr UINT kLayoutUnitsPerMm = 100000;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

enum class Target { jww, native };

// One element reduced to what must come back. A kind made of others (an
// outline) also holds its parts, which a limit may hand back instead.
struct Shape {
    // The string must match the kind column of kLimits letter for letter. Spelled differently
    // there, an element skips its limit and shows up as lost, with its converted form as new.
    std::string kind;
    QString layer;
    QString text;
    bool mirrored = false;
    // Coordinates and sizes in a fixed order for each kind. Same compares them position by
    // position, and the first one doubles as the sort key.
    std::vector<double> values;
    // Read by the limits alone. Same does not look at parts, so a difference inside them shows
    // only through values or through the shapes they turn into.
    std::vector<Shape> parts;

    // Shapes without values share the key 0.0 and so sort next to each other within their kind.
    double Key() const { return values.empty() ? 0.0 : values.front(); }
};

// --- What a format cannot carry ---

std::vector<Shape> SegmentsOf(const Shape& polyline)
{
    std::vector<Shape> lines;
    // Values are x, y pairs, so a step of 2 moves on by one point and a segment takes four values.
    // Three points (six values) give segments at i = 0 and i = 2; a single point gives none.
    for (size_t i = 0; i + 3 < polyline.values.size(); i += 2) {
        const std::vector<double> ends(polyline.values.begin() + static_cast<std::ptrdiff_t>(i),
                                       polyline.values.begin() + static_cast<std::ptrdiff_t>(i) + 4);
        // A doubled point makes a segment without length, for which no line is expected back. The
        // bound is far below kTolerance, so a segment of 0.001 mm still counts.
        if (std::fabs(ends[0] - ends[2]) < 1e-9 && std::fabs(ends[1] - ends[3]) < 1e-9) {
            continue;
        }
        Shape line{"line", polyline.layer, {}, false, ends, {}};
        lines.push_back(line);
    }
    return lines;
}

// Declared ahead because MembersAsJwwBlock calls it, while its body reads kLimits, which in turn
// names MembersAsJwwBlock.
std::vector<Shape> AsCarried(const std::vector<Shape>& shapes, Target target);

// A block holds every member where it lies, a nested figure's members in
// its place, each as the records JWW writes for it.
std::vector<Shape> MembersAsJwwBlock(const Shape& figure)
{
    double count = 0.0;
    // A std::function, because the lambda has to call itself for nested figures. A figure of one
    // three-point polyline and a nested figure of two lines counts 2 + 2 = 4.
    std::function<void(const Shape&)> add = [&](const Shape& member) {
        if (member.kind == "compound figure") {
            std::for_each(member.parts.begin(), member.parts.end(), add);
        } else {
            // Nested figures were taken apart above, so this call does not come back into
            // MembersAsJwwBlock.
            count += static_cast<double>(AsCarried({member}, Target::jww).size());
        }
    };
    std::for_each(figure.parts.begin(), figure.parts.end(), add);
    Shape block = figure;
    // Replaces the number of direct members, which the Reducer put there, by the number of
    // records. The reopened block is reduced to its own member count, and the two must agree.
    block.values = {count};
    return {block};
}

struct Limit {
    Target target;
    std::string kind;
    const char* why;
    // Gets the original shape and returns what is expected in its place. An empty result means
    // that nothing is expected back.
    std::function<std::vector<Shape>(const Shape&)> becomes;
};

// AsCarried stops at the first row that fits, so a second row for the same target and kind would
// have no effect. No row names Target::native: a native drawing has to give back every element
// unchanged.
const Limit kLimits[] = {
    {Target::jww, "polyline", "JWW has no polyline record: each segment is a line of its own", SegmentsOf},
    {Target::jww, "text",
     "JWW has no mirrored text: a text mirrored one way comes back reading forward over the same box",
     [](const Shape& text) {
         // Clearing the flag is enough: the Reducer stores sizes without sign and the corner of
         // the covered box, so the values are the same for the text reading forward.
         Shape forward = text;
         forward.mirrored = false;
         return std::vector<Shape>{forward};
     }},
    {Target::jww, "outline",
     "JWW has no outline record: an outline that frames no solid fill comes back as its polylines and arcs",
     [](const Shape& outline) { return outline.parts; }},
    {Target::jww, "line hatching", "JWW has no hatching record: a line hatching comes back as its hatch lines",
     [](const Shape& hatching) { return hatching.parts; }},
    {Target::jww, "leader", "JWW has no leader record: a leader comes back as its lines and its text",
     [](const Shape& leader) { return leader.parts; }},
    {Target::jww, "compound figure",
     "a compound figure comes back as a block, whose members are counted as the records JWW writes for them",
     MembersAsJwwBlock},
};

// The original's elements as the target gives them back.
std::vector<Shape> AsCarried(const std::vector<Shape>& shapes, Target target)
{
    std::vector<Shape> carried;
    // Calls itself, so limits can follow one another: an outline becomes a polyline, and that
    // polyline becomes lines.
    std::function<void(const Shape&)> carry = [&](const Shape& shape) {
        for (const Limit& limit : kLimits) {
            if (limit.target == target && limit.kind == shape.kind) {
                for (const Shape& result : limit.becomes(shape)) {
                    // A result of another kind may meet a limit of its own.
                    if (result.kind != shape.kind) {
                        carry(result);
                    } else {
                        // A result of the same kind is final. Carried again, a text would meet the
                        // text row over and over without end.
                        carried.push_back(result);
                    }
                }
                return;
            }
        }
        // No row fits, so the element must come back as it was.
        carried.push_back(shape);
    };
    for (const Shape& shape : shapes) {
        carry(shape);
    }
    return carried;
}

// --- Reduction ---

void AddPoint(std::vector<double>& values, const CDPoint& p)
{
    values.push_back(p.X());
    values.push_back(p.Y());
}

// Turns the elements of a document into shapes that can be compared without their IDs. All picks
// the Reduce overload by the type of each map; members of figures, known just as CFigureData, go
// through ReduceAny to the same overloads. The document is held by reference and must outlive the
// Reducer, while the shapes are independent of it.
class Reducer {
public:
    explicit Reducer(const CVrdDoc& doc) : m_doc(doc) {}

    std::vector<Shape> All() const
    {
        std::vector<Shape> shapes;
        m_doc.Stores().ForEachMap([&](const auto& map) {
            // The ID is dropped, as a reopened drawing may number its elements anew. Elements held
            // by a store come out here even when a figure lists them as members.
            map.ForEach([&](UINT, const auto& element) { shapes.push_back(Reduce(element)); });
        });
        return shapes;
    }

private:
    // Layers are compared by name. A code without a layer yields a text such as "<code 7>", so
    // such elements still compare by their code.
    QString LayerName(const CFigureData& figure) const
    {
        const CDrawLayer* layer = m_doc.LayerTable().PLookup(figure.LayerCode());
        return layer != nullptr ? layer->LayerName() : QStringLiteral("<code %1>").arg(figure.LayerCode());
    }

    // Falls back to 1.0 for a missing layer or a scale that is not positive; a scale of 0 would
    // shrink the offset of a text's corner to nothing.
    double LayerScale(const CFigureData& figure) const
    {
        const CDrawLayer* layer = m_doc.LayerTable().PLookup(figure.LayerCode());
        return layer != nullptr && layer->LayerScale() > 0.0 ? layer->LayerScale() : 1.0;
    }

    Shape Base(const char* kind, const CFigureData& figure) const
    {
        Shape shape;
        shape.kind = kind;
        shape.layer = LayerName(figure);
        return shape;
    }

    Shape Reduce(const CDotMarker& dot) const
    {
        Shape shape = Base("dot", dot);
        AddPoint(shape.values, dot.PlotPt());
        return shape;
    }
    Shape Reduce(const CDSline& line) const { return Line(line); }
    Shape Reduce(const CDCline& polyline) const { return Polyline(polyline); }
    Shape Reduce(const CDCircle& circle) const
    {
        Shape shape = Base("circle", circle);
        shape.values = {circle.CenterPtX(), circle.CenterPtY(), circle.Radius()};
        return shape;
    }
    Shape Reduce(const CDArc& arc) const { return Arc(arc); }
    Shape Reduce(const CDEllipse& ellipse) const { return Ellipse(ellipse); }
    Shape Reduce(const CDEllipseArc& arc) const { return EllipticArc(arc); }
    Shape Reduce(const CDSpline& spline) const
    {
        // The points are compared in their order, so the same curve stored from its other end
        // counts as different.
        Shape shape = Base("spline", spline);
        CDPointArray points;
        spline.LinePts(points);
        for (const CDPoint& p : points) {
            AddPoint(shape.values, p);
        }
        return shape;
    }
    Shape Reduce(const CJChar& text) const { return Text(text); }
    // The number of members, with the members' own shapes as parts (those
    // of a nested figure in its place).
    Shape Reduce(const CCompFigure& figure) const
    {
        Shape shape = Base("compound figure", figure);
        CUIntArray members;
        figure.ElementDataID(members);
        // Counts the listed IDs, including those that lead to no element. The parts hold just the
        // members found, and the JWW limit counts those.
        shape.values = {static_cast<double>(members.GetSize())};
        for (qsizetype i = 0; i < members.GetSize(); ++i) {
            if (const CFigureData* member = m_doc.GetDrawData(members[i])) {
                // The lookup returns the base class, so the overload has to be found at run time.
                // A nested figure comes back here through its own Reduce and brings its members as
                // parts of its part.
                shape.parts.push_back(ReduceAny(*member));
            }
        }
        return shape;
    }
    Shape Reduce(const CLineMeasure& m) const
    {
        // Dimensions are reduced to the two ends of the measuring line or arc and the text shown.
        // Other properties take no part in the comparison.
        return Measure("linear dimension", m, m.MeasureLine().StartPt(), m.MeasureLine().EndPt());
    }
    Shape Reduce(const CAngleMeasure& m) const
    {
        return Measure("angular dimension", m, m.MeasureArc().StartPt(), m.MeasureArc().EndPt());
    }
    Shape Reduce(const CRadiusMeasure& m) const
    {
        return Measure("radius dimension", m, m.MeasureLine().StartPt(), m.MeasureLine().EndPt());
    }
    Shape Reduce(const CDiametMeasure& m) const
    {
        return Measure("diameter dimension", m, m.MeasureLine().StartPt(), m.MeasureLine().EndPt());
    }
    // The path and the text, with the path's segments and the text as parts.
    Shape Reduce(const CDrawerLine& leader) const
    {
        // Polyline supplies the path points as values; kind and layer are then overwritten,
        // because the leader's own layer counts and not the one stored in its path.
        Shape shape = Polyline(leader.DrawerLine());
        shape.kind = "leader";
        shape.layer = LayerName(leader);
        shape.text = leader.DrawerValue().CharData();
        for (Shape line : SegmentsOf(shape)) {
            line.layer = shape.layer;
            shape.parts.push_back(line);
        }
        // An empty text becomes no part, so no text is expected next to the lines in JWW.
        if (!leader.DrawerValue().IsCharEmpty()) {
            // This part carries the text's own layer, unlike the lines. Its position matters for
            // JWW alone, since the leader's own values hold just the path.
            shape.parts.push_back(Text(leader.DrawerValue()));
        }
        return shape;
    }
    Shape Reduce(const CHatchPaint& fill) const { return Hatch("solid fill", fill); }
    // The frame, with the hatch lines as parts.
    Shape Reduce(const CHatchValue& hatching) const
    {
        Shape shape = Hatch("line hatching", hatching);
        CHatchSeparate separate;
        // The hatch lines are worked out from the document, which holds the frame the hatching
        // refers to. If none result, parts stays empty and JWW is expected to give back nothing
        // for it.
        separate.SeparateHatchValue(m_doc, hatching);
        CDSlineArray pieces;
        if (separate.GetHatchLines(pieces)) {
            for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
                shape.parts.push_back(Line(pieces[i]));
            }
        }
        return shape;
    }
    Shape Reduce(const CCompoundCurve& outline) const { return Outline(outline); }
    // Taken without coordinates, so what is compared is how many there are on each layer.
    Shape Reduce(const CArcLine& rounded) const { return Base("rounded polyline", rounded); }

    Shape ReduceAny(const CFigureData& figure) const
    {
        // Stays empty if no store holds the exact class; the element then becomes the kind "other"
        // with its layer alone.
        std::optional<Shape> shape;
        // By the exact class: an arc is a circle too.
        m_doc.Stores().ForEachMap([&]<class T>(const ElementMap<T>&) {
            // Every map is visited without an early stop. A test that also accepted base classes
            // would let an arc match twice, and the result would depend on the order of the maps.
            if (typeid(figure) == typeid(T)) {
                shape = Reduce(static_cast<const T&>(figure));
            }
        });
        return shape ? *shape : Base("other", figure);
    }

    // The ends keep their order: a line from (0, 0) to (10, 0) that came back from (10, 0) to (0,
    // 0) would be reported as lost and new.
    Shape Line(const CDSline& line) const
    {
        Shape shape = Base("line", line);
        AddPoint(shape.values, line.StartPt());
        AddPoint(shape.values, line.EndPt());
        return shape;
    }

    Shape Polyline(const CDCline& polyline) const
    {
        Shape shape = Base("polyline", polyline);
        CDPointArray points;
        polyline.LinePts(points);
        for (const CDPoint& p : points) {
            AddPoint(shape.values, p);
        }
        return shape;
    }

    // Centre, radius and the ends counter-clockwise, whatever the direction.
    Shape Arc(const CDArc& arc) const
    {
        Shape shape = Base("arc", arc);
        // Direction 0 runs counter-clockwise. Otherwise the sweep is taken off to reach the
        // counter-clockwise start: clockwise from 90 over 90 degrees gives start 0, with ends at 0
        // and 90.
        const double start = arc.GetDirection() == 0 ? arc.StartAngle() : arc.StartAngle() - arc.SweepAngle();
        shape.values = {arc.CenterPtX(), arc.CenterPtY(), arc.Radius()};
        // Points are compared instead of angles, so 0 and 360 degrees agree and the tolerance
        // stays a length.
        for (const double angle : {start, start + arc.SweepAngle()}) {
            AddPoint(shape.values, CDPoint(arc.CenterPtX() + arc.Radius() * std::cos(angle * kRadiansPerDegree),
                                           arc.CenterPtY() + arc.Radius() * std::sin(angle * kRadiansPerDegree)));
        }
        return shape;
    }

    // Centre, the larger and the smaller radius, and the end of the major
    // axis that lies in the upper half turn (none for a circle).
    Shape Ellipse(const CDEllipse& ellipse) const
    {
        Shape shape = Base("ellipse", ellipse);
        double major = ellipse.RadiusX();
        double minor = ellipse.RadiusY();
        double axis = ellipse.RotAngle();
        // The same ellipse can be stored with its radii exchanged. Radii 5 and 10 turned by 30
        // degrees become 10 and 5 turned by 120.
        if (minor > major) {
            std::swap(major, minor);
            axis += 90.0;
        }
        shape.values = {ellipse.CenterPtX(), ellipse.CenterPtY(), major, minor};
        // With nearly equal radii the axis has no meaningful direction, and a point on it could
        // differ between two equal circles.
        if (major - minor > kTolerance) {
            // Brings the axis into 0 up to but not including 180. The inner fmod keeps the sign,
            // hence the added half turn: -30 becomes 150, and 190 becomes 10.
            axis = std::fmod(std::fmod(axis, 180.0) + 180.0, 180.0);
            AddPoint(shape.values, CDPoint(ellipse.CenterPtX() + major * std::cos(axis * kRadiansPerDegree),
                                           ellipse.CenterPtY() + major * std::sin(axis * kRadiansPerDegree)));
        }
        return shape;
    }

    // Centre, radii, and the points at the start, the middle and the end
    // counter-clockwise.
    Shape EllipticArc(const CDEllipseArc& arc) const
    {
        Shape shape = Base("elliptic arc", arc);
        // An arc running the other way has its ends exchanged, so both directions of the same
        // curve give the same values.
        const bool forward = arc.GetDirection() == 0;
        const double start = forward ? arc.StartAngle() : arc.EndAngle();
        double end = forward ? arc.EndAngle() : arc.StartAngle();
        // Puts the end after the start, so that the middle lies on the arc: from 300 to 30 becomes
        // 300 to 390 with the middle at 345, not 165. Equal angles become a full turn.
        while (end <= start) {
            end += 360.0;
        }
        shape.values = {arc.CenterPtX(), arc.CenterPtY(), std::max(arc.RadiusX(), arc.RadiusY()),
                        std::min(arc.RadiusX(), arc.RadiusY())};
        // The values hold no axis angle, so the middle point helps to pin down the course of the
        // curve between its ends.
        for (const double angle : {start, (start + end) / 2.0, end}) {
            AddPoint(shape.values, arc.PtEllipse(angle));
        }
        return shape;
    }

    // The lower left corner of the region the text covers, its size, its
    // spacing and its direction (a point 100 along it). A text mirrored both
    // ways is the same text turned half way round.
    Shape Text(const CJChar& source) const
    {
        Shape shape = Base("text", source);
        shape.text = source.CharData();
        // A copy, because the sizes are changed below while the document must stay as it was read.
        CJChar text(source);
        double angle = text.RotAngle();
        if (text.Width() < 0.0 && text.Height() < 0.0) {
            text.ChangeWidth(-text.Width());
            text.ChangeHeight(-text.Height());
            angle += 180.0;
        }
        // Both signs negative was resolved above, so this is true when exactly one of them is.
        shape.mirrored = text.Width() < 0.0 || text.Height() < 0.0;
        CPointArray corners;
        // The corners are used as offsets from the text point before turning; the turn is applied
        // below. The fine unit keeps the rounding to whole numbers far below the tolerance.
        text.CharRectPoints(kLayoutUnitsPerMm, 1, CPoint(0, 0), 0, corners);
        double left = 0.0;
        double bottom = 0.0;
        for (qsizetype i = 0; i < corners.GetSize(); ++i) {
            // The first corner sets the start value, as starting from 0 would be wrong for a box
            // that lies wholly to the right or above. Without corners the text point itself is
            // compared.
            left = i == 0 ? corners[i].x : std::min(left, static_cast<double>(corners[i].x));
            bottom = i == 0 ? corners[i].y : std::min(bottom, static_cast<double>(corners[i].y));
        }
        // Turns layout units into drawing millimetres: at a layer scale of 50, 100000 units are 1
        // mm on paper and 50 mm in the drawing.
        const double unit = LayerScale(source) / kLayoutUnitsPerMm;
        const double c = std::cos(angle * kRadiansPerDegree);
        const double s = std::sin(angle * kRadiansPerDegree);
        const CDPoint& at = text.PtText();
        // Turns the corner about the text point. With left 0, bottom -200000, scale 1 and 90
        // degrees it lies 2 mm to the right of the point and level with it. Comparing the corner
        // lets a text come back with another reference point as long as it covers the same place.
        shape.values = {at.X() + (left * c - bottom * s) * unit,
                        at.Y() + (left * s + bottom * c) * unit,
                        std::fabs(text.Height()),
                        std::fabs(text.Width()),
                        text.Space(),
                        100.0 * c,
                        100.0 * s};
        return shape;
    }

    // One template serves the four dimension classes, which need nothing in common here beyond
    // MeasureValue and being a CFigureData.
    template <class Measurement>
    Shape Measure(const char* kind, const Measurement& measure, const CDPoint& from, const CDPoint& to) const
    {
        Shape shape = Base(kind, measure);
        AddPoint(shape.values, from);
        AddPoint(shape.values, to);
        shape.text = measure.MeasureValue().CharData();
        return shape;
    }

    template <class Hatching>
    Shape Hatch(const char* kind, const Hatching& hatch) const
    {
        Shape shape = Base(kind, hatch);
        // The frame's ID may change on reopening, so its geometry stands in for it. A hatching
        // whose frame is not found keeps empty values and is compared by kind and layer.
        if (const CCompoundCurve* frame = m_doc.DrawDataMap<CCompoundCurve>().PLookup(hatch.GetFrameShapeID())) {
            shape.values = Outline(*frame).values;
        }
        return shape;
    }

    // A solid fill's frame is a kind of its own: it comes back with its fill.
    Shape Outline(const CCompoundCurve& outline) const
    {
        bool frame = false;
        m_doc.DrawDataMap<CHatchPaint>().ForEach([&](UINT, const CHatchPaint& fill) {
            const CCompoundCurve* framed = m_doc.DrawDataMap<CCompoundCurve>().PLookup(fill.GetFrameShapeID());
            // Compares addresses, so the outline passed in must be the one in the store and not a
            // copy. A fill without its frame yields null and matches nothing. Line hatchings are
            // not asked: their frame remains an "outline".
            frame = frame || framed == &outline;
        });
        Shape shape = Base(frame ? "fill frame" : "outline", outline);
        auto add = [&](Shape part) {
            // The pieces take the layer of the outline, whatever code they hold themselves, so the
            // lines and arcs expected from JWW lie on the outline's layer.
            part.layer = shape.layer;
            shape.values.insert(shape.values.end(), part.values.begin(), part.values.end());
            shape.parts.push_back(part);
        };
        // Polylines come first, then arcs, then elliptic arcs, not in the order along the contour.
        // The values therefore depend on the order within each of the three lists.
        for (qsizetype i = 0; i < outline.Polylines().GetSize(); ++i) {
            add(Polyline(outline.Polylines().GetAt(i)));
        }
        for (qsizetype i = 0; i < outline.Arcs().GetSize(); ++i) {
            add(Arc(outline.Arcs().GetAt(i)));
        }
        for (qsizetype i = 0; i < outline.EllipseArcs().GetSize(); ++i) {
            add(EllipticArc(outline.EllipseArcs().GetAt(i)));
        }
        return shape;
    }

    const CVrdDoc& m_doc;
};

// --- Comparison ---

bool Same(const Shape& a, const Shape& b)
{
    // The sizes must agree before the loop, which uses the index of a for b as well.
    if (a.kind != b.kind || a.layer != b.layer || a.text != b.text || a.mirrored != b.mirrored ||
        a.values.size() != b.values.size()) {
        return false;
    }
    for (size_t i = 0; i < a.values.size(); ++i) {
        // Written as a negated comparison so that a NaN counts as a difference; with a plain
        // "greater than" it would pass as equal.
        if (!(std::fabs(a.values[i] - b.values[i]) <= kTolerance)) {
            return false;
        }
    }
    return true;
}

std::string Describe(const Shape& shape)
{
    std::ostringstream out;
    // With the default of six digits, 123456.78 and 123456.81 would print alike and the report
    // would not show the difference.
    out.precision(10);
    out << shape.kind << " on \"" << shape.layer.toStdString() << "\"";
    if (!shape.text.isEmpty()) {
        out << " \"" << shape.text.toStdString() << "\"";
    }
    if (shape.mirrored) {
        out << " mirrored";
    }
    out << " (";
    for (size_t i = 0; i < shape.values.size() && i < 12; ++i) {
        out << (i == 0 ? "" : ", ") << shape.values[i];
    }
    out << (shape.values.size() > 12 ? ", ...)" : ")");
    return out.str();
}

// Pairs every shape before with one after; reports the rest of either side.
void ExpectSameShapes(const std::string& file, std::vector<Shape> before, std::vector<Shape> after)
{
    // Sorting by kind and first value lets the search below look at a narrow run of candidates
    // instead of the whole list.
    const auto order = [](const Shape& a, const Shape& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.Key() < b.Key();
    };
    std::sort(before.begin(), before.end(), order);
    std::sort(after.begin(), after.end(), order);
    std::vector<bool> taken(after.size(), false);
    std::vector<const Shape*> lost;
    for (const Shape& shape : before) {
        // A search mark at the lower edge of the tolerance: for a key of 50 the scan runs from
        // 49.99 to 50.01. Starting at the key itself would miss partners that are slightly
        // smaller.
        Shape low = shape;
        low.values = {shape.Key() - kTolerance};
        auto it = std::lower_bound(after.begin(), after.end(), low, order);
        bool found = false;
        for (; it != after.end() && it->kind == shape.kind && it->Key() <= shape.Key() + kTolerance; ++it) {
            const size_t index = static_cast<size_t>(it - after.begin());
            // A shape already paired is passed over, so two equal lines before need two equal
            // lines after, and a lost duplicate is noticed.
            if (!taken[index] && Same(shape, *it)) {
                taken[index] = true;
                found = true;
                break;
            }
        }
        if (!found) {
            lost.push_back(&shape);
        }
    }
    std::vector<const Shape*> extra;
    for (size_t i = 0; i < after.size(); ++i) {
        if (!taken[i]) {
            extra.push_back(&after[i]);
        }
    }
    const auto report = [&file](const std::vector<const Shape*>& shapes, const char* what) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            // With eight lost shapes, five are described and the sixth round reports "3 more
            // lost".
            if (i == static_cast<size_t>(kReported)) {
                ADD_FAILURE() << file << ": " << shapes.size() - i << " more " << what;
                break;
            }
            ADD_FAILURE() << file << ": " << what << ": " << Describe(*shapes[i]);
        }
    };
    report(lost, "lost");
    report(extra, "new after reopening");
}

// Runs samples through the built-in converters. RoundTrip reduces each opened sample to shapes,
// saves and reopens it once per target, and compares the reopened shapes with what AsCarried
// expects of the original ones.
class ExchangeRoundTripTest : public StartupTablesTest {
protected:
    static constexpr ExchangeFormat kFormats[] = {ExchangeFormat::jww, ExchangeFormat::p21, ExchangeFormat::sfc,
                                                  ExchangeFormat::pdf};

    // The converters registered before are put back afterwards: other tests
    // count on formats without a converter.
    ExchangeRoundTripTest()
    {
        // Registering an empty maker hands back the one that was there. This has to come before
        // BuiltInConverters::Register, or the built-in ones would be kept as the earlier state.
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            m_readers[i] = ExchangeConverters::RegisterReader(kFormats[i], {});
            m_writers[i] = ExchangeConverters::RegisterWriter(kFormats[i], {});
        }
        BuiltInConverters::Register();
    }
    ~ExchangeRoundTripTest() override
    {
        // The index ties each saved maker to its format, so both loops must go through kFormats in
        // the same way.
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            ExchangeConverters::RegisterReader(kFormats[i], std::move(m_readers[i]));
            ExchangeConverters::RegisterWriter(kFormats[i], std::move(m_writers[i]));
        }
    }

    void RoundTrip(const QString& folder)
    {
        const QDir samples(QStringLiteral(VRD_SAMPLES_DIR) + QLatin1Char('/') + folder);
        if (!samples.exists()) {
            // A missing folder skips the test instead of failing it. The macro leaves RoundTrip
            // alone, so nothing should follow the call in a test.
            GTEST_SKIP() << "sample folder missing: " << samples.path().toStdString();
        }
        for (const QString& name : samples.entryList(QDir::Files)) {
            CVrdDoc original;
            ASSERT_TRUE(original.OnOpenDocument(samples.filePath(name))) << name.toStdString();
            // Taken before the first save, so both targets are measured against the drawing as it
            // was read.
            const std::vector<Shape> shapes = Reducer(original).All();
            for (const auto& [target, suffix] : {std::pair{Target::jww, ".jww"}, std::pair{Target::native, ".vrd"}}) {
                const std::string file = name.toStdString() + " as " + suffix;
                // The suffix is added to the full name, giving "a.p21.jww": samples that differ
                // just in their extension do not overwrite each other.
                const QString saved = m_dir.filePath(name + QLatin1String(suffix));
                ASSERT_TRUE(original.OnSaveDocument(saved)) << file;
                CVrdDoc reopened;
                ASSERT_TRUE(reopened.OnOpenDocument(saved)) << file;
                ExpectSameShapes(file, AsCarried(shapes, target), Reducer(reopened).All());
            }
        }
    }

    QTemporaryDir m_dir;
    ExchangeConverters::ReaderMaker m_readers[std::size(kFormats)];
    ExchangeConverters::WriterMaker m_writers[std::size(kFormats)];
};

TEST_F(ExchangeRoundTripTest, JwwSamplesComeBackThroughJwwAndNativeFiles) { RoundTrip(QStringLiteral("jww")); }

TEST_F(ExchangeRoundTripTest, SxfSamplesComeBackThroughJwwAndNativeFiles) { RoundTrip(QStringLiteral("sxf")); }

}  // namespace
