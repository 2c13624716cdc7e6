// Points, lines, rays, polylines, circles, arcs and ellipses: write order,
// the far segments of rays and construction lines, arc angles, the arc test
// of ellipses, and LWPOLYLINE vertex data that the file may get wrong.

#include "dxf/CDxfArc.h"
#include "dxf/CDxfEllipse.h"
#include "dxf/CDxfLine.h"
#include "dxf/CDxfLwPolyline.h"
#include "dxf/CDxfPoint.h"
#include "dxf/CDxfPolyline.h"
#include "dxf/CDxfRay.h"
#include "dxf/CDxfXLine.h"

#include "DxfTestSupport.h"
#include "platform/CException.h"

#include <gtest/gtest.h>

#include <cmath>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

namespace {

// The codes written after the common part (which ends with the second 100).
std::vector<int> OwnCodes(const Writer& writer)
{
    // With the codes 0, 5, 100, 8, 100, 39, 10 the result is 39, 10. The iterator moves on after
    // counting a marker, so the second 100 itself is left out. A record with fewer than two
    // markers gives an empty list.
    std::vector<int> codes = writer.Codes();
    int markers = 0;
    auto it = codes.begin();
    while (it != codes.end() && markers < 2) {
        markers += *it == 100 ? 1 : 0;
        ++it;
    }
    return std::vector<int>(it, codes.end());
}

}  // namespace

TEST(DxfCurveEntities, ThicknessAndMarkersStandWhereEachClassWritesThem)
{
    CDxfLine line;
    line.SetDxfLine("1", "0", CTriDPoint(0, 0, 0), CTriDPoint(1, 0, 0), 5.0);
    CDxfPoint point;
    point.SetDxfPoint("2", "0", CTriDPoint(1, 1, 0), 5.0, 0.0);
    CDxfArc arc;
    Writer lineOut, pointOut, arcOut;
    ASSERT_EQ(line.WriteDxfData(lineOut.file.get()), 1);
    ASSERT_EQ(point.WriteDxfData(pointOut.file.get()), 1);
    ASSERT_EQ(arc.WriteDxfData(arcOut.file.get()), 1);
    // A line writes its thickness (39) before the coordinates and a point writes it after them.
    // The arc was never set, so it has no thickness to write and its codes hold no 39.
    EXPECT_EQ(OwnCodes(lineOut), (std::vector<int>{39, 10, 20, 30, 11, 21, 31}));
    EXPECT_EQ(OwnCodes(pointOut), (std::vector<int>{10, 20, 30, 39}));
    EXPECT_EQ(OwnCodes(arcOut), (std::vector<int>{10, 20, 30, 40, 100, 50, 51}));
    // The common part of this arc is 0, 5, 100, 8, 100, which puts the circle marker at index 4.
    // Centre and radius take 5 to 8, and the arc marker follows at 9, before the two angles.
    EXPECT_EQ(arcOut.Written()[4], (std::pair<int, QString>(100, "AcDbCircle")));
    EXPECT_EQ(arcOut.Written()[9], (std::pair<int, QString>(100, "AcDbArc")));
}

TEST(DxfCurveEntities, ArcAnglesAreNormalisedByOneTurn)
{
    // At most one turn is added or taken away, so an angle further out stays outside the range:
    // -400 becomes -40 and 720 becomes 360. A begin angle of exactly 360 is still reduced, to 0.
    const struct {
        double begin, end, storedBegin, storedEnd;
    } cases[] = {{-30, 390, 330, 30}, {-400, 720, -40, 360}, {0, 359.5, 0, 359.5}, {360, 90, 0, 90}};
    for (const auto& c : cases) {
        CDxfArc arc;
        arc.SetDxfArc("A", "0", CTriDPoint(), 1.0, c.begin, c.end, 0.0);
        EXPECT_DOUBLE_EQ(arc.GetBeginAngle(), c.storedBegin) << c.begin;
        EXPECT_DOUBLE_EQ(arc.GetEndAngle(), c.storedEnd) << c.end;
    }
}

TEST(DxfCurveEntities, RaysEndFarOutOnTheirSide)
{
    // The end lies where the ray first meets a limit, -3276800 or 3276700, on either axis. In the
    // first case X gets there first, and Y follows the slope to 10 - 0.5 * 3276690 = -1638335. In
    // the second Y is steeper and reaches -3276800, which leaves X at -2457597.5. A direction with
    // no X or Y part, as in the fourth case, gives a segment straight up.
    const struct {
        CTriDPoint direction;
        CTriDPoint end;
    } cases[] = {
        {CTriDPoint(1, -0.5, 0), CTriDPoint(3276700, 10 - 0.5 * (3276700 - 10), 0)},
        {CTriDPoint(-0.6, -0.8, 0), CTriDPoint(10 + (-3276800 - 10) * 0.75, -3276800, 0)},
        {CTriDPoint(0, -1, 0), CTriDPoint(10, -3276800, 0)},
        {CTriDPoint(0, 0, 1), CTriDPoint(10, 3276700, 0)},
        {CTriDPoint(-1, 0, 0), CTriDPoint(-3276800, 10, 0)},
    };
    for (const auto& c : cases) {
        CDxfRay ray;
        ray.SetDxfRay("R", "L", CTriDPoint(10, 10, 0), c.direction);
        CDxfLine line;
        ray.ChangeLineSegment(line);
        EXPECT_EQ(line.GetStartPoint(), CTriDPoint(10, 10, 0));
        // The coordinate that follows the slope is a rounded product, so the ends are compared
        // with a tolerance.
        EXPECT_NEAR(line.GetEndPoint().X(), c.end.X(), 1e-6);
        EXPECT_NEAR(line.GetEndPoint().Y(), c.end.Y(), 1e-6);
        EXPECT_EQ(line.GetHandleNumber(), QStringLiteral("R"));
        EXPECT_EQ(line.GetLayerName(), QStringLiteral("L"));
    }
}

TEST(DxfCurveEntities, ConstructionLinesSpanBothFarSides)
{
    // The limits are not symmetric, so the two halves differ in length. With direction (1, 2)
    // through the origin Y meets both limits first, and X is half of each: -1638400 and 1638350.
    // In these cases the start is the end on the negative side.
    const struct {
        CTriDPoint point, direction, start, end;
    } cases[] = {
        {CTriDPoint(0, 5, 0), CTriDPoint(1, 0, 0), CTriDPoint(-3276800, 5, 0), CTriDPoint(3276700, 5, 0)},
        {CTriDPoint(3, 0, 0), CTriDPoint(0, 1, 0), CTriDPoint(3, -3276800, 0), CTriDPoint(3, 3276700, 0)},
        {CTriDPoint(0, 0, 0), CTriDPoint(1, 2, 0), CTriDPoint(-1638400, -3276800, 0),
         CTriDPoint(1638350, 3276700, 0)},
    };
    for (const auto& c : cases) {
        CDxfXLine xline;
        xline.SetDxfXLine("X", "0", c.point, c.direction);
        CDxfLine line;
        xline.ChangeLineSegment(line);
        EXPECT_EQ(line.GetStartPoint(), c.start);
        EXPECT_EQ(line.GetEndPoint(), c.end);
    }
}

TEST(DxfCurveEntities, EllipseIsAnArcUnlessItRunsFullCircle)
{
    const double fullTurn = 2.0 * std::acos(-1.0);
    const struct {
        double begin, end;
        BOOL arc;
    } cases[] = {{0.00005, fullTurn - 0.00005, 0}, {0.0, fullTurn, 0}, {0.0, 3.0, 1}, {0.0002, fullTurn, 1}};
    // The angles are in radians and a small gap still counts as closed: 0.00005 at both ends is a
    // full ellipse, while a begin of 0.0002 makes an arc.
    for (const auto& c : cases) {
        CDxfEllipse ellipse;
        ellipse.SetDxfEllipse("E", "0", CTriDPoint(), CTriDPoint(1, 0, 0), 0.5, c.begin, c.end);
        EXPECT_EQ(ellipse.IsEllipseArc(), c.arc) << c.begin << " " << c.end;
    }
    CDxfEllipse unread;
    EXPECT_EQ(unread.IsDataEmpty(), 1);
}

TEST(DxfCurveEntities, LwPolylineWithoutIdentifiersKeepsVerticesOnly)
{
    // Bulges are stored under the vertex identifier from group 91. This record has none, so the
    // 0.5 has no vertex to belong to and is dropped, and the identifier of a vertex reads as -1.
    Reader reader(MakeBytes({{0, "LWPOLYLINE"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "1"},
                             {10, "0"}, {20, "0"}, {42, "0.5"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"},
                             {10, "9"}, {0, "SEQEND"}}));
    CDxfLwPolyline polyline;
    ASSERT_EQ(polyline.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(polyline.GetVertexCount(), 3);   // the lone 10 adds no vertex
    EXPECT_EQ(polyline.GetVertexID(0), -1);
    EXPECT_EQ(polyline.GetBulge(0), 0.0);
    EXPECT_EQ(polyline.GetBulge(1), 0.0);
    CDPoint vertex;
    // Vertex indexes run from 0 to 2 here. An index outside that range returns 0 instead of a
    // vertex.
    EXPECT_EQ(polyline.GetVertex(3, vertex), 0);
    EXPECT_EQ(polyline.GetVertex(-1, vertex), 0);
    ASSERT_EQ(polyline.GetVertex(2, vertex), 1);
    EXPECT_EQ(vertex, CDPoint(5, 5));
}

TEST(DxfCurveEntities, LwPolylineBulgesFollowTheirIdentifiersThroughAWrite)
{
    Reader reader(MakeBytes({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {43, "0"}, {10, "0"}, {20, "0"},
                             {91, "7"}, {42, "0.5"}, {10, "5"}, {20, "0"}, {91, "8"}, {40, "1.5"}, {0, "EOF"}}));
    CDxfLwPolyline polyline;
    ASSERT_EQ(polyline.ReadDxfData(reader.file.get()), 1);
    // Widths and bulges are looked up by identifier, not by position: 7 and 8 are the values of
    // the 91 groups, while the vertices themselves have the indexes 0 and 1.
    EXPECT_EQ(polyline.GetBulge(7), 0.5);
    EXPECT_EQ(polyline.GetBeginWidth(8), 1.5);
    Writer writer;
    ASSERT_EQ(polyline.WriteDxfData(writer.file.get()), 1);
    // The identifiers are not written back. A 42 or 40 follows only the vertex that has such a
    // value, so the first vertex is written with its bulge and the second with its begin width.
    EXPECT_EQ(OwnCodes(writer), (std::vector<int>{90, 70, 43, 10, 20, 42, 10, 20, 40}));
    CDxfLwPolyline copy;
    copy.Copy(polyline);
    EXPECT_TRUE(copy == polyline);
}

TEST(DxfCurveEntities, LwPolylineCountBeyondItsVerticesIsRefusedBeforeAnyGroup)
{
    // The first case promises four vertices and gives three, and the last promises the largest
    // 32-bit count and gives none. Reading accepts all of them; the mismatch is found when
    // writing.
    const Groups cases[] = {
        {{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"},
         {0, "EOF"}},
        // Identifiers for fewer vertices than the count.
        {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {10, "0"}, {20, "0"}, {91, "1"}, {10, "1"}, {20, "0"},
         {0, "EOF"}},
        {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2147483647"}, {0, "EOF"}},
    };
    for (const Groups& groups : cases) {
        Reader reader(MakeBytes(groups));
        CDxfLwPolyline polyline;
        ASSERT_EQ(polyline.ReadDxfData(reader.file.get()), 1);
        Writer writer;
        EXPECT_THROW(polyline.WriteDxfData(writer.file.get()), CInvalidArgException);
        // The check has to come before the first group, or a refused record would leave a partial
        // entity in the output.
        EXPECT_TRUE(writer.data.isEmpty());
    }
}

TEST(DxfCurveEntities, LwPolylineSetterNumbersTheVertices)
{
    CDxfLwPolyline polyline;
    CArray<CDPoint> none;
    // A count of zero makes the setter return without storing anything, so even the handle stays
    // empty.
    polyline.SetDxfLwPolyline("H", "L", 0, none, 1);
    EXPECT_TRUE(polyline.GetHandleNumber().isEmpty());
    CArray<CDPoint> vertices;
    vertices.Add(CDPoint(0, 0));
    vertices.Add(CDPoint(1, 0));
    polyline.SetDxfLwPolyline("H", "L", 2, vertices, 1);
    // The setter numbers from 1, so the vertex at index 0 has identifier 1. These identifiers
    // match the count, which the write below requires.
    EXPECT_EQ(polyline.GetVertexID(0), 1);
    EXPECT_EQ(polyline.GetVertexID(1), 2);
    Writer writer;
    EXPECT_EQ(polyline.WriteDxfData(writer.file.get()), 1);
}

TEST(DxfCurveEntities, PolylineFlagsAcceptSingleBitsOnly)
{
    CDxfPolyline polyline;
    // 9 is 8 + 1, two bits at once, and is refused. 256 is a single bit but too high. A refused
    // value leaves the stored flag alone, so 8 is still there at the end.
    EXPECT_EQ(polyline.ChangePolylineFlag(9), 0);
    EXPECT_EQ(polyline.ChangePolylineFlag(8), 1);
    EXPECT_EQ(polyline.ChangePolylineFlag(256), 0);
    EXPECT_EQ(polyline.ChangeCurveType(7), 0);
    EXPECT_EQ(polyline.ChangeCurveType(6), 1);
    EXPECT_EQ(polyline.GetPolylineFlag(), 8);
    Writer writer;
    // A return of 1 does not mean that groups were written: this polyline has no handle, layer or
    // vertices, and the output stays empty.
    EXPECT_EQ(polyline.WriteDxfData(writer.file.get()), 1);
    EXPECT_TRUE(writer.data.isEmpty());
}

TEST(DxfCurveEntities, TypedComparisonsLookAtTheClass)
{
    CDxfCircle circle;
    circle.SetDxfCircle("C", "0", CTriDPoint(1, 1, 0), 2.0, 0.0);
    CDxfArc arc;
    arc.SetDxfArc("C", "0", CTriDPoint(1, 1, 0), 2.0, 0.0, 90.0, 0.0);
    // Coordinates are compared with a tolerance, so a centre 0.00005 away is still equal. The arc
    // has exactly the same centre and radius but is another class, and that alone makes it differ.
    CDxfCircle nearCircle;
    nearCircle.SetDxfCircle("C", "0", CTriDPoint(1.00005, 1, 0), 2.0, 0.0);
    EXPECT_TRUE(circle == nearCircle);
    EXPECT_FALSE(circle == arc);
    CDxfArc copy;
    copy.Copy(static_cast<const CDxfEntities&>(arc));
    EXPECT_TRUE(copy == arc);
    CDxfCircle empty;
    EXPECT_EQ(empty.IsDataEmpty(), 1);
}
