// The boundary model of a HATCH (edges, polyline boundaries, boundary paths,
// pattern lines): a copy compares equal to its source, comparisons allow
// 0.0001 on measures and none on flags and counts, emptiness, the edges a
// path copy drops, and a hatch copy that carries its lists.

#include "dxf/CDxfBdryPath.h"
#include "dxf/CDxfBdryPolyline.h"
#include "dxf/CDxfEdgeArc.h"
#include "dxf/CDxfEdgeEllipse.h"
#include "dxf/CDxfEdgeLine.h"
#include "dxf/CDxfEdgeSpline.h"
#include "dxf/CDxfHatch.h"
#include "dxf/CDxfHatchPattern.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

namespace {

CArray<CDPoint> Points(std::initializer_list<CDPoint> points)
{
    CArray<CDPoint> array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return array;
}

CArray<double> Values(std::initializer_list<double> values)
{
    CArray<double> array;
    for (double value : values) {
        array.Add(value);
    }
    return array;
}

// An edge of the base class that carries nothing but a type number. With a type such as kLineEdge
// its number and its class disagree, which the clone and copy tests rely on.
std::unique_ptr<CDxfEdge> BareEdge(qint16 type)
{
    auto edge = std::make_unique<CDxfEdge>();
    edge->SetEdgeType(type);
    return edge;
}

// The type is stored apart from the class, so a test can build a line that claims to be an arc or
// to have no type.
std::unique_ptr<CDxfEdge> Line(CDPoint start, CDPoint end, qint16 type = CDxfEdge::kLineEdge)
{
    auto edge = std::make_unique<CDxfEdgeLine>();
    edge->SetEdgeType(type);
    edge->SetEdgeLine(start, end);
    return edge;
}

std::unique_ptr<CDxfEdge> Arc(double radius, double start, double end, qint16 ccw = 1,
                              qint16 type = CDxfEdge::kArcEdge)
{
    auto edge = std::make_unique<CDxfEdgeArc>();
    edge->SetEdgeType(type);
    edge->SetEdgeArc(CDPoint(1, 2), radius, start, end, ccw);
    return edge;
}

// The centre is the origin, so the distance of majorEnd from the origin is the length of the major
// axis: (0.00005, 0) gives an axis below the tolerance.
std::unique_ptr<CDxfEdge> Ellipse(CDPoint majorEnd, double ratio, double start = 0, double end = 3.14)
{
    auto edge = std::make_unique<CDxfEdgeEllipse>();
    edge->SetEdgeType(CDxfEdge::kEllipseEdge);
    edge->SetEdgeEllipse(CDPoint(0, 0), majorEnd, ratio, start, end, 1);
    return edge;
}

// Weights and fit points are set by calls of their own, so a spline can lack them altogether,
// which is not the same as holding values that happen to match.
enum class Optional { None, Weights, WeightsAndFit };

// The 8 and 4 passed on suit the default eight knots and four control points. They stay the same
// when a test hands in another knot list, so such splines differ in the list itself and not in the
// stated counts.
std::unique_ptr<CDxfEdgeSpline> Spline(LONG degree = 3, CArray<double> knots = Values({0, 0, 0, 0, 1, 1, 1, 1}),
                                       Optional parts = Optional::Weights, double firstWeight = 1.0)
{
    auto edge = std::make_unique<CDxfEdgeSpline>();
    edge->SetEdgeType(CDxfEdge::kSplineEdge);
    edge->SetEdgeSpline(0, 0, degree, 8, 4, 0, CDPoint(1, 0), CDPoint(0, 1), knots,
                        Points({{0, 0}, {1, 1}, {2, 1}, {3, 0}}));
    if (parts != Optional::None) {
        edge->SetWeights(Values({firstWeight, 1, 1, 1}));
    }
    if (parts == Optional::WeightsAndFit) {
        edge->SetFitPoints(Points({{0, 0}, {3, 0}}));
    }
    return edge;
}

// The stated count is independent of the four vertices: Square(0) has vertices but a count of
// zero, and Square(5) differs from Square() in the count alone. The bulge goes to the first
// vertex.
CDxfBdryPolyline Square(LONG count = 4, double bulge = 0.0)
{
    CDxfBdryPolyline polyline;
    polyline.SetBdryPolyline(1, 1, count, Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Values({bulge, 0, 0, 0}));
    return polyline;
}

// The 2 is passed even when no dash lengths follow, so two patterns that differ in withDashes
// differ in the dash list alone.
CDxfHatchPattern Pattern(CDPoint base = CDPoint(0, 0), bool withDashes = true)
{
    CDxfHatchPattern pattern;
    pattern.SetHatchPattern(45.0, base, CDSize(0, 3.175), 2);
    if (withDashes) {
        pattern.SetDashLengths(Values({1.0, -0.5}));
    }
    return pattern;
}

// A path with every part: polyline, one edge of each kind, handles.
CDxfBdryPath FullPath()
{
    CDxfBdryPath path;
    // The 4 and 2 agree with the four edges and two handles added below. Tests that want a
    // mismatch change these numbers afterwards.
    path.SetBdryPath(1, 4, 2);
    path.SetPolyline(Square());
    path.AddEdge(Line(CDPoint(0, 0), CDPoint(1, 0)));
    path.AddEdge(Arc(1, 0, 90));
    path.AddEdge(Ellipse(CDPoint(2, 0), 0.5));
    path.AddEdge(Spline());
    path.AddHandle("2A");
    path.AddHandle("2B");
    return path;
}

TEST(DxfHatchBoundary, EdgeIsEmptyWithoutTypeOrExtent)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CDxfEdge>()> make;
        BOOL empty;
    };
    // Lengths, radii and angle spans of 0.00005 are half the tolerance of 0.0001 and count as
    // nothing. The base class has no measure to test, so there the type decides: 0 is empty, 1 is
    // not. For a line or an arc, type 0 makes the edge empty however large it is.
    const Case cases[] = {
        {"bare edge of type 0", [] { return BareEdge(0); }, 1},
        {"bare edge of type 1", [] { return BareEdge(1); }, 0},
        {"line with ends 0.00005 apart", [] { return Line(CDPoint(0, 0), CDPoint(0.00005, 0)); }, 1},
        {"line of type 0", [] { return Line(CDPoint(0, 0), CDPoint(1, 0), 0); }, 1},
        {"line", [] { return Line(CDPoint(0, 0), CDPoint(1, 0)); }, 0},
        {"arc of radius 0.00005", [] { return Arc(0.00005, 0, 90); }, 1},
        {"arc from 0 to 0.00005", [] { return Arc(1, 0, 0.00005); }, 1},
        {"arc of type 0", [] { return Arc(1, 0, 90, 1, 0); }, 1},
        {"arc", [] { return Arc(1, 0, 90); }, 0},
        {"ellipse without major axis", [] { return Ellipse(CDPoint(0.00005, 0), 0.5); }, 1},
        {"ellipse of ratio 0.00005", [] { return Ellipse(CDPoint(2, 0), 0.00005); }, 1},
        {"ellipse with equal angles", [] { return Ellipse(CDPoint(2, 0), 0.5, 1, 1); }, 1},
        {"ellipse", [] { return Ellipse(CDPoint(2, 0), 0.5); }, 0},
        {"spline of degree 0", [] { return Spline(0); }, 1},
        {"spline without knot values", [] { return Spline(3, CArray<double>()); }, 1},
        {"spline", [] { return Spline(); }, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.make()->IsDataEmpty(), c.empty) << c.name;
    }
}

TEST(DxfHatchBoundary, PolylineIsEmptyWithoutCountOrVertices)
{
    CDxfBdryPolyline noVertices;
    // A count of 4 does not help when the vertex list is empty; count and vertices must both be
    // there.
    noVertices.SetBdryPolyline(0, 1, 4, CArray<CDPoint>(), CArray<double>());
    EXPECT_EQ(Square(0).IsDataEmpty(), 1);
    EXPECT_EQ(noVertices.IsDataEmpty(), 1);
    EXPECT_EQ(Square().IsDataEmpty(), 0);
    // Paths and patterns report themselves as not empty even when nothing has been set, so
    // IsDataEmpty cannot be used to find unfilled ones.
    EXPECT_EQ(CDxfBdryPath().IsDataEmpty(), 0);
    EXPECT_EQ(CDxfHatchPattern().IsDataEmpty(), 0);
}

TEST(DxfHatchBoundary, EdgeCopyMadeByRunTimeClassEqualsItsSource)
{
    // The two splines cover both sides of the optional arrays: one source has neither weights nor
    // fit points, the other has both.
    std::unique_ptr<CDxfEdge> sources[] = {Line(CDPoint(0, 0), CDPoint(1, 0)), Arc(1, 0, 90),
                                           Ellipse(CDPoint(2, 0), 0.5), Spline(3, Values({0, 1}), Optional::None),
                                           Spline(3, Values({0, 1}), Optional::WeightsAndFit)};
    for (const auto& source : sources) {
        // The object is created from the run-time class of the source, so the copy has the same
        // concrete class without the test naming it. "made" owns it and "copy" is only a view of
        // it; a class that is no edge gives null and stops the test before Copy.
        std::unique_ptr<CObject> made(source->GetRuntimeClass()->CreateObject());
        auto* copy = dynamic_cast<CDxfEdge*>(made.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->Copy(*source), 1);
        EXPECT_EQ(copy->Equals(*source), 1) << source->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(DxfHatchBoundary, SplineCopyDropsOptionalArraysTheSourceLacks)
{
    // A copy that kept its own (emptied) weights would not equal its source.
    auto copy = Spline(3, Values({0, 1}), Optional::WeightsAndFit);
    auto source = Spline(3, Values({0, 1}), Optional::None);
    ASSERT_EQ(copy->Copy(*source), 1);
    EXPECT_EQ(copy->Equals(*source), 1);
}

TEST(DxfHatchBoundary, EdgesCompareMeasuresWithinToleranceAndFlagsExactly)
{
    struct Case {
        const char* name;
        std::unique_ptr<CDxfEdge> a;
        std::unique_ptr<CDxfEdge> b;
        BOOL equal;
    };
    // A line end at 1.00005 is 0.00005 from 1 and passes, while 1.001 is 0.001 away and fails. In
    // "line and arc" both edges carry the line type, so only the class tells them apart. In "edge
    // types differ" the class and the points agree and only the type is different.
    Case cases[] = {
        {"line end 0.00005 off", Line(CDPoint(0, 0), CDPoint(1, 0)), Line(CDPoint(0, 0), CDPoint(1.00005, 0)), 1},
        {"line end 0.001 off", Line(CDPoint(0, 0), CDPoint(1, 0)), Line(CDPoint(0, 0), CDPoint(1.001, 0)), 0},
        {"edge types differ", Line(CDPoint(0, 0), CDPoint(1, 0)), Line(CDPoint(0, 0), CDPoint(1, 0), 2), 0},
        {"line and arc", Line(CDPoint(0, 0), CDPoint(1, 0)), Arc(1, 0, 90, 1, CDxfEdge::kLineEdge), 0},
        {"arc radius 0.00005 off", Arc(1, 0, 90), Arc(1.00005, 0, 90), 1},
        {"arc direction differs", Arc(1, 0, 90, 1), Arc(1, 0, 90, 0), 0},
        {"ellipse ratio differs", Ellipse(CDPoint(2, 0), 0.5), Ellipse(CDPoint(2, 0), 0.6), 0},
        {"spline weight 0.00005 off", Spline(), Spline(3, Values({0, 0, 0, 0, 1, 1, 1, 1}), Optional::Weights,
                                                       1.00005), 1},
        {"spline weights on one side", Spline(), Spline(3, Values({0, 0, 0, 0, 1, 1, 1, 1}), Optional::None), 0},
        {"spline fit points on one side", Spline(), Spline(3, Values({0, 0, 0, 0, 1, 1, 1, 1}),
                                                           Optional::WeightsAndFit), 0},
        {"spline knot count differs", Spline(), Spline(3, Values({0, 0, 0, 1, 1, 1})), 0},
    };
    for (const Case& c : cases) {
        // Equals is asked from both sides because each edge runs its own comparison. An array
        // missing on one side must be noticed whether the left or the right edge lacks it.
        EXPECT_EQ(c.a->Equals(*c.b), c.equal) << c.name;
        EXPECT_EQ(c.b->Equals(*c.a), c.equal) << c.name;
    }
}

TEST(DxfHatchBoundary, PolylineAndPatternCompareWithinTolerance)
{
    // A first bulge of 0.00005 against 0 is within the tolerance and 0.5 is not. The count gets no
    // tolerance: 5 against 4 differs although the vertices are the same.
    EXPECT_EQ(Square().Equals(Square(4, 0.00005)), 1);
    EXPECT_EQ(Square().Equals(Square(4, 0.5)), 0);
    EXPECT_EQ(Square().Equals(Square(5)), 0);
    EXPECT_EQ(Pattern().Equals(Pattern(CDPoint(0.00005, 0))), 1);
    EXPECT_EQ(Pattern().Equals(Pattern(CDPoint(0.001, 0))), 0);
    EXPECT_EQ(Pattern().Equals(Pattern(CDPoint(0, 0), false)), 0);

    // The target starts without any vertices, so both the list and the bulge of 0.5 must come from
    // the source.
    CDxfBdryPolyline polylineCopy;
    ASSERT_EQ(polylineCopy.Copy(Square(4, 0.5)), 1);
    EXPECT_EQ(polylineCopy.Equals(Square(4, 0.5)), 1);
    // The copy target holds dash lengths the source lacks: they go.
    CDxfHatchPattern patternCopy = Pattern();
    ASSERT_EQ(patternCopy.Copy(Pattern(CDPoint(0, 0), false)), 1);
    EXPECT_EQ(patternCopy.Equals(Pattern(CDPoint(0, 0), false)), 1);
}

TEST(DxfHatchBoundary, PathCopyEqualsItsSource)
{
    const CDxfBdryPath source = FullPath();
    // The copy constructor and Copy are separate entry points, so each is checked; the constructor
    // starts from a new path, Copy from one that may already be filled.
    const CDxfBdryPath constructed(source);
    EXPECT_EQ(constructed.Equals(source), 1);

    // Copying over a path that has every part: the parts the source lacks go.
    CDxfBdryPath bare;
    bare.SetBdryPath(2, 0, 0);
    CDxfBdryPath target = FullPath();
    ASSERT_EQ(target.Copy(bare), 1);
    EXPECT_EQ(target.Equals(bare), 1);
    // The same target is filled again after being stripped. A Copy that appended instead of
    // replacing would have kept four edges above and would hold eight here.
    ASSERT_EQ(target.Copy(source), 1);
    EXPECT_EQ(target.Equals(source), 1);
}

TEST(DxfHatchBoundary, PathCopyLeavesOutEdgesItCannotCloneAndEmptyHandles)
{
    CDxfBdryPath source;
    // Of the four edges added here two can be cloned: the bare edge has no type, and the first arc
    // carries the type of a line.
    source.SetBdryPath(1, 4, 2);
    source.AddEdge(Line(CDPoint(0, 0), CDPoint(1, 0)));
    source.AddEdge(BareEdge(0));
    source.AddEdge(Arc(1, 0, 90, 1, CDxfEdge::kLineEdge));
    source.AddEdge(Arc(1, 0, 90));
    source.AddHandle("");
    source.AddHandle("2B");
    CDxfBdryPath expected;
    // The expected path is given the same 4 and 2 as the source although it holds two edges and
    // one handle. The stated numbers are carried over as they are, so after a copy they need not
    // match the sizes of the lists.
    expected.SetBdryPath(1, 4, 2);
    expected.AddEdge(Line(CDPoint(0, 0), CDPoint(1, 0)));
    expected.AddEdge(Arc(1, 0, 90));
    expected.AddHandle("2B");

    const CDxfBdryPath copy(source);
    EXPECT_EQ(copy.Equals(expected), 1);
    // A copy that had to leave something out no longer equals its source, so Equals cannot serve
    // as a general check that copying succeeded.
    EXPECT_EQ(copy.Equals(source), 0);
}

TEST(DxfHatchBoundary, PathsDifferInCountsPartsEdgesAndHandleCase)
{
    struct Case {
        const char* name;
        std::function<void(CDxfBdryPath&)> change;
    };
    // Each change is made to a fresh full path, so one difference at a time must be enough. The
    // first states 5 edges while the list still holds 4; the second replaces the polyline by one
    // whose first bulge is 0.5 instead of 0.
    const Case cases[] = {
        {"edge count", [](CDxfBdryPath& p) { p.SetBdryPath(1, 5, 2); }},
        {"polyline", [](CDxfBdryPath& p) { p.SetPolyline(Square(4, 0.5)); }},
        {"one more edge", [](CDxfBdryPath& p) { p.AddEdge(Line(CDPoint(0, 0), CDPoint(1, 0))); }},
        {"one more handle", [](CDxfBdryPath& p) { p.AddHandle("2C"); }},
    };
    for (const Case& c : cases) {
        CDxfBdryPath changed = FullPath();
        c.change(changed);
        EXPECT_EQ(changed.Equals(FullPath()), 0) << c.name;
    }
    // Handles are compared as text, so "2A" and "2a" differ although they are the same hexadecimal
    // number.
    CDxfBdryPath upper;
    CDxfBdryPath lower;
    upper.AddHandle("2A");
    lower.AddHandle("2a");
    EXPECT_EQ(upper.Equals(lower), 0);
    // Edges of a type outside 1 to 4 never compare equal.
    CDxfBdryPath oddA;
    CDxfBdryPath oddB;
    oddA.AddEdge(BareEdge(5));
    oddB.AddEdge(BareEdge(5));
    EXPECT_EQ(oddA.Equals(oddB), 0);
    // The same edge type that fails between two paths passes when both sides are one object, so
    // this result rests on identity and not on the contents.
    EXPECT_EQ(oddA.Equals(oddA), 1);
}

TEST(DxfHatchBoundary, CloneEdgeFollowsTheEdgeType)
{
    // The temporary edge lives until the end of the whole statement, long enough for CloneEdge to
    // read it through the plain pointer.
    EXPECT_NE(CDxfBdryPath::CloneEdge(Spline().get()), nullptr);
    // Type and class must agree for a clone: a line marked as an arc gives null, and so does a
    // base class edge marked as a line. Callers must expect null, for a null edge as well.
    EXPECT_EQ(CDxfBdryPath::CloneEdge(Line(CDPoint(0, 0), CDPoint(1, 0), CDxfEdge::kArcEdge).get()), nullptr);
    EXPECT_EQ(CDxfBdryPath::CloneEdge(BareEdge(CDxfEdge::kLineEdge).get()), nullptr);
    EXPECT_EQ(CDxfBdryPath::CloneEdge(nullptr), nullptr);
}

TEST(DxfHatchBoundary, ReadingNeedsAStreamAndReadsNothingWritingWritesNothing)
{
    CDxfEdgeLine line;
    CDxfEdgeArc arc;
    CDxfEdgeEllipse ellipse;
    CDxfEdgeSpline spline;
    CDxfBdryPolyline polyline;
    CDxfBdryPath path;
    CDxfHatchPattern pattern;
    // The classes are wrapped in functions of one signature so that a single loop can check them.
    // The lambdas hold references, so the objects above must outlive both arrays.
    const std::function<BOOL(CDxfFile*)> reads[] = {
        [&](CDxfFile* f) { return line.ReadDxfData(f); },     [&](CDxfFile* f) { return arc.ReadDxfData(f); },
        [&](CDxfFile* f) { return ellipse.ReadDxfData(f); },  [&](CDxfFile* f) { return spline.ReadDxfData(f); },
        [&](CDxfFile* f) { return polyline.ReadDxfData(f); }, [&](CDxfFile* f) { return path.ReadDxfData(f); },
        [&](CDxfFile* f) { return pattern.ReadDxfData(f); }};
    const std::function<BOOL(CDxfFile*)> writes[] = {
        [&](CDxfFile* f) { return line.WriteDxfData(f); },     [&](CDxfFile* f) { return spline.WriteDxfData(f); },
        [&](CDxfFile* f) { return polyline.WriteDxfData(f); }, [&](CDxfFile* f) { return path.WriteDxfData(f); },
        [&](CDxfFile* f) { return pattern.WriteDxfData(f); }};
    // One reader serves all the reads. It stands on group 92 and must still stand there after each
    // call; a read that moved on would reach group 0 and fail the check.
    Reader reader(MakeBytes({{92, "2"}, {0, "EOF"}}));
    for (const auto& read : reads) {
        // Without a stream the read reports failure, while with one it reports success even though
        // it takes no group.
        EXPECT_EQ(read(nullptr), 0);
        EXPECT_EQ(read(reader.file.get()), 1);
        EXPECT_EQ(reader.file->GetGroupCode(), 92);
    }
    Writer writer;
    for (const auto& write : writes) {
        // Success here does not mean that anything was written: the group list stays empty after
        // all the calls.
        EXPECT_EQ(write(writer.file.get()), 1);
    }
    EXPECT_TRUE(writer.Codes().empty());
}

// Fills the lists, which only the hatch's own code may change.
class HatchWithLists : public CDxfHatch {
public:
    // The lists take ownership of the objects through the unique pointers. The second path has a
    // polyline and no edges, so the two paths are not alike.
    HatchWithLists()
    {
        m_paths.Add(std::make_unique<CDxfBdryPath>(FullPath()));
        CDxfBdryPath second;
        second.SetPolyline(Square());
        m_paths.Add(std::make_unique<CDxfBdryPath>(second));
        m_patternLines.Add(std::make_unique<CDxfHatchPattern>(Pattern()));
    }
    void EmptyLists()
    {
        EmptyPathList();
        EmptyPatternList();
    }
};

TEST(DxfHatchBoundary, HatchCopyCarriesItsPathsAndPatternLines)
{
    HatchWithLists source;
    // The source is of the derived class, but the copy is a plain CDxfHatch, so the lists must be
    // carried by the copy constructor of the base class.
    const CDxfHatch copy(source);
    ASSERT_EQ(copy.GetBoundaryPaths().GetSize(), 2);
    ASSERT_EQ(copy.GetPatternLines().GetSize(), 1);
    EXPECT_EQ(copy.GetBoundaryPaths()[0].Equals(FullPath()), 1);
    EXPECT_EQ(copy.GetPatternLines()[0].Equals(Pattern()), 1);
    // Equal contents could also come from shared objects. The different addresses, and the copy
    // keeping its two paths after the source is emptied, show that it owns its own.
    EXPECT_NE(&copy.GetBoundaryPaths()[0], &source.GetBoundaryPaths()[0]);

    source.EmptyLists();
    EXPECT_TRUE(source.GetBoundaryPaths().IsEmpty());
    EXPECT_TRUE(source.GetPatternLines().IsEmpty());
    EXPECT_EQ(copy.GetBoundaryPaths().GetSize(), 2);
}

TEST(DxfHatchBoundary, HatchReadBuildsNoPathsOrPatternLines)
{
    // The groups describe one boundary path with a single elliptic edge, major axis end (2, 0) and
    // ratio 0.5, followed by one pattern line at 45 degrees without dashes.
    Reader reader(MakeBytes({{0, "HATCH"}, {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"}, {91, "1"},
                             {92, "1"}, {93, "1"}, {72, "3"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"},
                             {40, "0.5"}, {50, "0"}, {51, "180"}, {73, "1"}, {78, "1"}, {53, "45"}, {43, "0"},
                             {44, "0"}, {45, "0"}, {46, "3"}, {79, "0"}, {0, "EOF"}}));
    CDxfHatch hatch;
    ASSERT_EQ(hatch.ReadDxfData(reader.file.get()), 1);
    // The read succeeds on these groups and still leaves both lists empty, so code that needs the
    // boundary cannot take it from a hatch that was only read.
    EXPECT_TRUE(hatch.GetBoundaryPaths().IsEmpty());
    EXPECT_TRUE(hatch.GetPatternLines().IsEmpty());
    // Groups 11 and 73 each occur once in the stream, inside the edge, so the 2.0 and the 1 can
    // only come from there. The hatch keeps these values itself although it builds no edge from
    // them.
    EXPECT_EQ(hatch.GetLast11Value(), 2.0);
    EXPECT_EQ(hatch.GetLast73Value(), 1);
}

}  // namespace
