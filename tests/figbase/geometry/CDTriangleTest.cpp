/*
 * Checks triangles from vertex order up to stored records. Setting a triangle puts its vertexes
 * into a normal order, and this order decides which edge each index means; edge numbers in turn
 * select the neighbour slots. Linked triangles point at each other without owning one another,
 * which matters when a loaded record has to be freed.
 */
#include "figures/geometry/CDTriangle.h"

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace archive_bytes;

namespace {

// The result of GetVertexes is ignored on purpose: an empty triangle gives an empty list, which
// the collinear case compares against.
std::vector<CDPoint> Vertexes(const CDTriangle& triangle)
{
    CArray<CDPoint> points;
    triangle.GetVertexes(points);
    return ToVector(points);
}

std::vector<int> Edges(const CArray<int, int>& edges) { return std::vector<int>(edges.begin(), edges.end()); }

}  // namespace

// Invariant: a set triangle has P0 leftmost (then lowest) and runs
// counter-clockwise; collinear points leave it empty.
TEST(CDTriangleVertexes, VertexesAreStoredInNormalOrder)
{
    // In the clockwise case (0, 0), (5, 5), (10, 0) the cross product is 5 * 0 - 5 * 10 = -50, so
    // the last two vertexes change places.
    const struct {
        const char* name;
        CDPoint p0, p1, p2;
        std::vector<CDPoint> expected;
    } cases[] = {
        {"leftmost moved first", {5, 5}, {0, 0}, {10, 0}, {{0, 0}, {10, 0}, {5, 5}}},
        {"clockwise turned", {0, 0}, {5, 5}, {10, 0}, {{0, 0}, {10, 0}, {5, 5}}},
        {"equal x, lower first", {0, 5}, {0, 0}, {4, 2}, {{0, 0}, {4, 2}, {0, 5}}},
        {"collinear", {0, 0}, {5, 5}, {10, 10}, {}},
    };
    for (const auto& c : cases) {
        CDTriangle triangle;
        triangle.SetDTriangle(c.p0, c.p1, c.p2);
        EXPECT_EQ(Vertexes(triangle), c.expected) << c.name;
    }
}

TEST(CDTriangleVertexes, EmptyTriangleHasNoVertexOrEdge)
{
    CDTriangle triangle;
    // The three points lie on one line, so the triangle stays empty and each getter reports false.
    triangle.SetDTriangle(0, 0, 5, 5, 10, 10);
    CArray<CDPoint> points;
    CDSline edge;
    CDPoint vertex;
    EXPECT_TRUE(triangle.IsEmpty());
    EXPECT_FALSE(triangle.GetVertexes(points));
    EXPECT_FALSE(triangle.GetEdge(0, &edge));
    EXPECT_FALSE(triangle.GetVertex(0, vertex));
    // An array of two points cannot make a triangle either.
    CArray<CDPoint> two = Points({CDPoint(0, 0), CDPoint(1, 0)});
    triangle.SetDTriangle(two);
    EXPECT_TRUE(triangle.IsEmpty());
}

TEST(CDTriangleEdges, EdgeIsPutIntoNormalOrder)
{
    CDTriangle triangle;
    triangle.SetDTriangle(0, 0, 10, 0, 5, 5);
    CDSline edge;
    // Edge 2 closes the triangle from vertex 2 at (5, 5) back to vertex 0 at (0, 0). The line
    // returned is turned round, so its ends do not show the direction of travel.
    ASSERT_TRUE(triangle.GetEdge(2, &edge));
    EXPECT_EQ(edge.StartPt(), CDPoint(0, 0));
    EXPECT_EQ(edge.EndPt(), CDPoint(5, 5));
    EXPECT_FALSE(triangle.GetEdge(3, &edge));
}

TEST(CDTriangleEdges, CircumcircleRunsThroughTheVertexes)
{
    CDTriangle triangle;
    triangle.SetDTriangle(0, 0, 10, 0, 0, 10);
    CDCircle circle;
    ASSERT_TRUE(triangle.GetCircumcircle(&circle));
    // The right angle is at (0, 0), so the centre is the middle of the opposite side, (5, 5), and
    // the radius is the square root of 25 + 25.
    EXPECT_EQ(circle.CenterPt(), CDPoint(5, 5));
    EXPECT_NEAR(circle.Radius(), std::sqrt(50.0), 1e-9);
    EXPECT_FALSE(triangle.GetCircumcircle(nullptr));
}

TEST(CDTriangleNeighbours, TrianglesSharingAnEdgeAreLinked)
{
    CDTriangle first;
    CDTriangle second;
    first.SetDTriangle(0, 0, 10, 0, 5, 5);
    second.SetDTriangle(0, 0, 5, -5, 10, 0);
    // One call links both triangles. The shared side from (0, 0) to (10, 0) is edge 0 of the first
    // and edge 2 of the second, where it runs the other way.
    ASSERT_TRUE(first.ValidateAdjacent(second));
    EXPECT_EQ(first.GetAdjacentTriangle(0), &second);
    EXPECT_TRUE(second.IsAdjacent());
    CArray<int, int> edges;
    // Boundary edges are those without a neighbour. The same array is used for both queries, and
    // the second result holds only edge 0, so each call replaces the old contents.
    ASSERT_TRUE(first.HasBoundary(edges));
    EXPECT_EQ(Edges(edges), (std::vector<int>{1, 2}));
    ASSERT_TRUE(first.HasAdjacent(edges));
    EXPECT_EQ(Edges(edges), (std::vector<int>{0}));
    // Touching along a shared edge does not count as overlap.
    EXPECT_FALSE(first.ValidateOverlap(second));

    first.RemoveAdjacentTriangle(0);
    EXPECT_FALSE(first.IsAdjacent());
    // An edge number outside 0 to 2 gives null.
    EXPECT_EQ(first.GetAdjacentTriangle(7), nullptr);
}

TEST(CDTriangleNeighbours, SharingOnlyAVertexLinksNothing)
{
    CDTriangle first;
    CDTriangle second;
    first.SetDTriangle(0, 0, 10, 0, 5, 5);
    second.SetDTriangle(10, 0, 20, 0, 15, 5);
    EXPECT_FALSE(first.ValidateAdjacent(second));
    EXPECT_FALSE(first.IsAdjacent());
    EXPECT_FALSE(second.IsAdjacent());
}

TEST(CDTriangleTests, BoundaryCountsOnlyWithTheFlag)
{
    CDTriangle triangle;
    triangle.SetDTriangle(0, 0, 10, 0, 5, 5);
    // The point (5, 0) lies on the bottom edge, so the flag decides. (5, 2) is inside without it,
    // and (5, 6) is above the tip, so the flag does not help.
    EXPECT_FALSE(triangle.PtInTriangle(CDPoint(5, 0), 0));
    EXPECT_TRUE(triangle.PtInTriangle(CDPoint(5, 0), 1));
    EXPECT_TRUE(triangle.PtInTriangle(CDPoint(5, 2), 0));
    EXPECT_FALSE(triangle.PtInTriangle(CDPoint(5, 6), 1));

    CDTriangle overlapping;
    // The corner (4, 1) is inside the first triangle, which spans x from 1 to 9 at that height.
    overlapping.SetDTriangle(4, 1, 20, 1, 20, 10);
    EXPECT_TRUE(triangle.ValidateOverlap(overlapping));
}

TEST(CDTriangleTests, LineCrossingNeedsToPassTheInterior)
{
    CDTriangle triangle;
    triangle.SetDTriangle(0, 0, 10, 0, 5, 5);
    // This line touches the triangle only at its tip and leads away from it. The other enters at x
    // = 2 and leaves at x = 8.
    const CDSline fromVertex(5, 5, 5, 20);
    const CDSline through(-5, 2, 15, 2);
    EXPECT_FALSE(triangle.IsLineIntersected(&fromVertex));
    EXPECT_TRUE(triangle.IsLineIntersected(&through));
}

// Invariant: a record holds the vertex array and the neighbour slots as
// tagged objects; storing a triangle stores its neighbours.
TEST(CDTriangleRecord, RoundTripCarriesTheNeighbours)
{
    CDTriangle first;
    CDTriangle second;
    first.SetDTriangle(0, 0, 10, 0, 5, 5);
    second.SetDTriangle(0, 0, 5, -5, 10, 0);
    first.ValidateAdjacent(second);

    const QByteArray bytes = Store(first);
    EXPECT_TRUE(bytes.contains("CDTriangle"));
    CDTriangle loaded;
    Load(bytes, loaded);
    EXPECT_EQ(Vertexes(loaded), Vertexes(first));
    CDTriangle* neighbour = loaded.GetAdjacentTriangle(0);
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(Vertexes(*neighbour), Vertexes(second));
    EXPECT_EQ(loaded.GetAdjacentTriangle(1), nullptr);

    // Neighbours are not owned: the loader's caller deletes what loading made.
    std::set<CDTriangle*> made;
    std::vector<CDTriangle*> pending{neighbour};
    // The neighbour links can lead back to a triangle already visited. The set therefore ends the
    // walk and also makes sure that each object is deleted once.
    while (!pending.empty()) {
        CDTriangle* t = pending.back();
        pending.pop_back();
        if (t == nullptr || !made.insert(t).second) {
            continue;
        }
        for (int edge = 0; edge < 3; ++edge) {
            pending.push_back(t->GetAdjacentTriangle(edge));
        }
    }
    // Deleting waits until the walk is over, because the walk still reads the slots of the
    // triangles it has found.
    for (CDTriangle* t : made) {
        delete t;
    }
}

TEST(CDTriangleRecord, NeighbourOfAnotherClassIsRefused)
{
    // One vertex-array count of 0, one slot holding a new-class tag for a
    // serializable class that is not a triangle.
    QByteArray bytes = Count16(0) + Count16(1);
    // The tag 0xFFFF announces a new class and is followed by schema 1, the name length 6, the
    // name and the two doubles of the object. The length must match the name, or the reader would
    // fail for another reason.
    bytes += QByteArray("\xFF\xFF", 2) + Count16(1) + Count16(6) + QByteArray("CDSize") + F64(1) + F64(2);
    CDTriangle triangle;
    try {
        Load(bytes, triangle);
        FAIL() << "loaded";
    } catch (const CArchiveException& e) {
        // The cause is checked too, so an archive error of another kind does not pass for the
        // refusal.
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}
