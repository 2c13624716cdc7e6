// Splines, texts, MTEXT lines, inserts, dimensions, leaders, hatches and
// solids: what they read, what they write, and splines whose groups come
// out of order.

#include "dxf/CDxfDimension.h"
#include "dxf/CDxfHatch.h"
#include "dxf/CDxfInsert.h"
#include "dxf/CDxfLeader.h"
#include "dxf/CDxfMText.h"
#include "dxf/CDxfSolid.h"
#include "dxf/CDxfSpline.h"
#include "dxf/CDxfText.h"

#include "DxfTestSupport.h"
#include "platform/CException.h"

#include <gtest/gtest.h>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

namespace {

// Returns what follows the second group 100, so a test can compare an entity's own groups without
// the common ones before them. With fewer than two markers the result is empty.
Groups OwnGroups(const Writer& writer)
{
    Groups groups = writer.Written();
    int markers = 0;
    auto it = groups.begin();
    while (it != groups.end() && markers < 2) {
        // The marker is counted before the iterator moves on, so the second 100 is itself left
        // out.
        markers += it->first == 100 ? 1 : 0;
        ++it;
    }
    return Groups(it, groups.end());
}

}  // namespace

TEST(DxfTextEntities, PickOutStringsGivesThePlainLines)
{
    // Formatting up to a semicolon is dropped, even outside braces: "A;B" gives "B". Once there is
    // a braced group, only text inside braces counts, so "AB" and "EF" vanish around "CD". \P ends
    // a line and empty lines are left out. Each chunk is handled by itself, so a \P split over two
    // chunks is no break and both halves stay as text.
    const struct {
        QStringList chunks;
        QStringList lines;
    } cases[] = {
        {{"{\\fArial|b0|i0|c128|p0;図面}"}, {"図面"}},
        {{"ABC"}, {"ABC"}},
        {{"A;B"}, {"B"}},
        {{"{\\H2.5;X}{\\C1;Y}"}, {"XY"}},
        {{"AB{\\H2;CD}EF"}, {"CD"}},
        {{"L1\\PL2\\P"}, {"L1", "L2"}},
        {{"\\P\\PL3"}, {"L3"}},
        {{"X\\", "PY"}, {"X\\", "PY"}},
        {{"\\P"}, {}},
        {{"\\U+2205\\P94\\U+00B0"}, {"∅", "94°"}},
    };
    for (const auto& c : cases) {
        CDxfMText text;
        text.SetDxfMText("M", "0", CTriDPoint(), 2.5, 0.0, 1, 1, c.chunks, "STANDARD", CTriDPoint());
        // The old entry shows that the call replaces the caller's list, even when it finds no line
        // and returns 0.
        QStringList lines = {"stale"};
        EXPECT_EQ(text.PickOutStrings(lines), c.lines.isEmpty() ? 0 : 1) << c.chunks.join('|').toStdString();
        EXPECT_EQ(lines, c.lines) << c.chunks.join('|').toStdString();
    }
}

TEST(DxfTextEntities, MTextChunksKeepFileOrderThroughAWrite)
{
    Reader reader(MakeBytes({{0, "MTEXT"}, {8, "0"}, {100, "AcDbMText"}, {10, "1"}, {20, "2"}, {30, "0"},
                             {40, "2.5"}, {3, "aaa"}, {3, "bbb"}, {1, "ccc"}, {7, "STANDARD"}, {0, "EOF"}}));
    CDxfMText text;
    ASSERT_EQ(text.ReadDxfData(reader.file.get()), 1);
    Writer writer;
    ASSERT_EQ(text.WriteDxfData(writer.file.get()), 1);
    // The 41, 71 and 72 missing from the input are written as zeros, while the style name read
    // under 7 is not written. A real zero has a text of its own, with more decimals than the other
    // reals. The chunks under 3 must come before the closing 1, or the text would be joined in the
    // wrong order.
    const Groups expected = {{10, "1.0000000000"}, {20, "2.0000000000"}, {30, "0.00000000000000"},
                             {40, "2.5000000000"}, {41, "0.00000000000000"}, {71, "     0"},
                             {72, "     0"},      {3, "aaa"},          {3, "bbb"},
                             {1, "ccc"}};
    EXPECT_EQ(OwnGroups(writer), expected);
    CDxfMText empty;
    Writer refused;
    // A text that was never filled is refused by an exception, and this happens before the first
    // byte, so the stream holds no half-written entity.
    EXPECT_THROW(empty.WriteDxfData(refused.file.get()), CInvalidArgException);
    EXPECT_TRUE(refused.data.isEmpty());
}

TEST(DxfTextEntities, LeaderWritesOnlyTheGroupsOffTheirDefaults)
{
    CArray<CTriDPoint> vertices;
    vertices.Add(CTriDPoint(0, 0, 0));
    vertices.Add(CTriDPoint(5, 5, 0));
    vertices.Add(CTriDPoint(10, 5, 0));
    CDxfLeader leader;
    leader.SetDxfLeader("L", "0", "STANDARD", 3, vertices, 1, 0, 3);
    Writer writer;
    ASSERT_EQ(leader.WriteDxfData(writer.file.get()), 1);
    const Groups own = OwnGroups(writer);
    std::vector<int> codes;
    for (const auto& group : own) {
        codes.push_back(group.first);
    }
    // The vertices follow the count in 76 as whole triples, three times 10, 20, 30. The codes 74,
    // 40 and 77 appear because their values differ from the defaults, and 77 comes last with 256.
    EXPECT_EQ(codes, (std::vector<int>{3, 74, 40, 41, 76, 10, 20, 30, 10, 20, 30, 10, 20, 30, 77}));
    EXPECT_EQ(own[1].second, QStringLiteral("     0"));
    EXPECT_EQ(own[2].second, QStringLiteral("1.0000000000"));
    EXPECT_EQ(own[4].second, QStringLiteral("     3"));
    EXPECT_EQ(own.back().second, QStringLiteral("   256"));

    // Only the count changes, to 4 against three vertices. The two must agree, and the mismatch is
    // found before anything is written.
    leader.SetDxfLeader("L", "0", "STANDARD", 4, vertices, 1, 0, 3);
    Writer refused;
    EXPECT_THROW(leader.WriteDxfData(refused.file.get()), CInvalidArgException);
    EXPECT_TRUE(refused.data.isEmpty());
}

TEST(DxfTextEntities, LeaderKeepsOnlyVerticesWithTheirZ)
{
    Reader reader(MakeBytes({{0, "LEADER"}, {8, "0"}, {3, "S"}, {76, "2"}, {10, "1"}, {20, "2"}, {10, "3"},
                             {20, "4"}, {0, "EOF"}}));
    CDxfLeader leader;
    ASSERT_EQ(leader.ReadDxfData(reader.file.get()), 1);
    // This is the count stated by 76, not the number held. A vertex is stored when its 30 arrives;
    // neither point has one, so the stated count is 2, the held count is 0 and the leader is
    // empty.
    EXPECT_EQ(leader.GetNumberOfVertices(), 2);
    EXPECT_EQ(leader.GetVertexCount(), 0);
    CTriDPoint vertex;
    EXPECT_EQ(leader.GetVertex(0, vertex), 0);
    EXPECT_EQ(leader.IsDataEmpty(), 1);
}

TEST(DxfTextEntities, SplineGroupsOutOfOrderAreReadSafely)
{
    // A 10 opens a new control point, and 20 and 30 fill the one last opened. A point without its
    // own 30 takes the z before it, so the second point of the first case gets 3. A 20 or 30
    // before the first 10 is dropped, so the 9 leaves no trace. The counts in 72 to 74 never
    // decide how many points are held.
    const struct {
        const char* name;
        Groups groups;
        std::vector<CTriDPoint> controlPoints;
    } cases[] = {
        {"in order",
         {{10, "1"}, {20, "2"}, {30, "3"}, {10, "4"}, {20, "5"}},
         {CTriDPoint(1, 2, 3), CTriDPoint(4, 5, 3)}},
        {"y and z before the first x",
         {{20, "9"}, {30, "9"}, {10, "1"}, {20, "2"}},
         {CTriDPoint(1, 2, 0)}},
        {"counts far above the points held",
         {{72, "2147483647"}, {73, "2147483647"}, {74, "-5"}, {10, "1"}},
         {CTriDPoint(1, 0, 0)}},
    };
    for (const auto& c : cases) {
        // The 21 and 31 come without an 11, so they must neither create a fit point nor disturb
        // the control points.
        Groups groups = {{0, "SPLINE"}, {8, "0"}, {100, "AcDbSpline"}, {21, "7"}, {31, "7"}};
        groups.insert(groups.end(), c.groups.begin(), c.groups.end());
        groups.push_back({0, "EOF"});
        Reader reader(MakeBytes(groups));
        CDxfSpline spline;
        ASSERT_EQ(spline.ReadDxfData(reader.file.get()), 1) << c.name;
        CArray<CTriDPoint> points;
        ASSERT_EQ(spline.GetControlPoint(points), 1) << c.name;
        ASSERT_EQ(points.GetSize(), static_cast<qsizetype>(c.controlPoints.size())) << c.name;
        for (qsizetype i = 0; i < points.GetSize(); ++i) {
            EXPECT_EQ(points[i], c.controlPoints[static_cast<size_t>(i)]) << c.name << " point " << i;
        }
        EXPECT_EQ(spline.GetFitPoint(points), 0) << c.name;
        Writer writer;
        // Writing a spline returns 1 and emits nothing, so the result alone does not tell that the
        // entity was saved.
        EXPECT_EQ(spline.WriteDxfData(writer.file.get()), 1);
        EXPECT_TRUE(writer.data.isEmpty());
    }
}

TEST(DxfTextEntities, SplineWeightsAreReplacedOrEmptied)
{
    CDxfSpline spline;
    CArray<double> weights;
    weights.Add(1.0);
    EXPECT_EQ(spline.ChangeWeightValue(weights), 1);
    // An empty array clears the stored weights and returns 0; it does not leave the earlier 1.0 in
    // place.
    EXPECT_EQ(spline.ChangeWeightValue(CArray<double>()), 0);
    // The array still holds 1.0 from above, so finding it empty afterwards shows that the getter
    // clears its output when there is nothing to give.
    EXPECT_EQ(spline.GetWeightValue(weights), 0);
    EXPECT_TRUE(weights.IsEmpty());
    // A begin vector of length 1.5 is refused.
    EXPECT_EQ(spline.ChangeBeginVector(CTriDPoint(1.5, 0, 0)), 0);
}

TEST(DxfTextEntities, TextAnglesAndValues)
{
    Reader reader(MakeBytes({{0, "TEXT"}, {8, "0"}, {1, "abc"}, {50, "0.00005"}, {51, "359.99995"}, {0, "EOF"}}));
    CDxfText text;
    ASSERT_EQ(text.ReadDxfData(reader.file.get()), 1);
    // A rotation this close to zero is stored as exactly 0, while a slant equally close to 360
    // stays as read.
    EXPECT_EQ(text.GetRotAngle(), 0.0);
    EXPECT_EQ(text.GetSlant(), 359.99995);

    const struct {
        // At most one turn is added or taken away: -30 becomes 330 and 400 becomes 40, but 800
        // only falls to 440.
        double in, stored;
    } rotations[] = {{-30, 330}, {400, 40}, {800, 440}};
    for (const auto& r : rotations) {
        text.ChangeRotAngle(r.in);
        EXPECT_DOUBLE_EQ(text.GetRotAngle(), r.stored) << r.in;
    }
    // Both setters return 0 for a value they do not accept: the flag takes 6 but not 1, the
    // horizontal position takes 5 but not 6.
    EXPECT_EQ(text.ChangeCharFlag(6), 1);
    EXPECT_EQ(text.ChangeCharFlag(1), 0);
    EXPECT_EQ(text.ChangeHorizonPos(5), 1);
    EXPECT_EQ(text.ChangeHorizonPos(6), 0);
    // Blanks at the ends belong to the text (the full-width one too); line
    // breaks cannot stand in a TEXT.
    text.SetDxfText("T", "0", CTriDPoint(), 2.5, QStringLiteral(" 平面図\u3000\r\n"));
    EXPECT_EQ(text.GetValue(), QStringLiteral(" 平面図\u3000"));
}

// Characters code page 932 cannot hold ("∅", "•") go out as "\U+XXXX" and
// come back as themselves; an escape without four hex digits stays as it is.
TEST(DxfTextEntities, TextValueKeepsCharactersTheCodePageLacks)
{
    CDxfText text;
    text.SetDxfText("T", "0", CTriDPoint(), 2.5, QStringLiteral("∅45 • 図"));
    Writer writer;
    ASSERT_EQ(text.WriteDxfData(writer.file.get()), 1);
    EXPECT_TRUE(writer.data.contains("\\U+2205")) << writer.data.toStdString();
    // The write does not add a following code 0, and without one the read would reach the end of
    // the data and fail.
    writer.data.append("  0\r\nEOF\r\n");
    Reader reader(writer.data);
    CDxfText again;
    ASSERT_EQ(again.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(again.GetValue(), QStringLiteral("∅45 • 図"));

    // \U+22 has only two hex digits before the blank and stays as text, while the lower-case
    // digits of \U+00b5 are accepted.
    Reader raw(MakeBytes({{0, "TEXT"}, {8, "0"}, {1, "94\\U+00B0 \\U+22 \\U+00b5"}, {0, "EOF"}}));
    CDxfText read;
    ASSERT_EQ(read.ReadDxfData(raw.file.get()), 1);
    EXPECT_EQ(read.GetValue(), QStringLiteral("94° \\U+22 µ"));
}

TEST(DxfTextEntities, InsertWithDefaultsWritesNameAndPointOnly)
{
    CDxfInsert insert;
    insert.SetDxfInsert("I", "0", "DOOR", CTriDPoint(1, 2, 0), 0, 1.0, 1.0, 1.0, 0.0, 1, 1, 0.0, 0.0);
    Writer writer;
    ASSERT_EQ(insert.WriteDxfData(writer.file.get()), 1);
    const Groups own = OwnGroups(writer);
    // The four groups are the name and the three coordinates. Scales of 1, counts of 1 and angles
    // or spacings of 0 are left out.
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[0], (std::pair<int, QString>(2, "DOOR")));
}

TEST(DxfTextEntities, DimensionKeepsFourMarkers)
{
    Reader reader(MakeBytes({{0, "DIMENSION"}, {8, "0"}, {100, "AcDbEntity"}, {100, "AcDbDimension"},
                             {2, "*D1"}, {70, "32"}, {100, "AcDbAlignedDimension"}, {100, "AcDbRotatedDimension"},
                             {0, "EOF"}}));
    CDxfDimension dimension;
    ASSERT_EQ(dimension.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(dimension.GetEntityType(), QStringLiteral("DIMENSION"));
    // The markers are told apart by the order in which the 100 groups arrive; the 2 and 70 between
    // them do not disturb the numbering.
    EXPECT_EQ(dimension.GetSubClassMarker1(), QStringLiteral("AcDbEntity"));
    EXPECT_EQ(dimension.GetSubClassMarker2(), QStringLiteral("AcDbDimension"));
    EXPECT_EQ(dimension.GetSubClassMarker3(), QStringLiteral("AcDbAlignedDimension"));
    EXPECT_EQ(dimension.GetSubClassMarker4(), QStringLiteral("AcDbRotatedDimension"));
    EXPECT_EQ(dimension.IsDataEmpty(), 0);
}

TEST(DxfTextEntities, HatchGathersBoundaryAndSeedPoints)
{
    Reader reader(MakeBytes({{0, "HATCH"}, {8, "0"}, {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "2"},
                             {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "2"}, {72, "1"}, {73, "1"}, {93, "4"},
                             {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "0"},
                             {20, "1"}, {30, "9"}, {98, "2"}, {10, "0.5"}, {20, "0.5"}, {10, "0.2"}, {20, "0.2"},
                             {0, "EOF"}}));
    CDxfHatch hatch;
    ASSERT_EQ(hatch.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(hatch.GetEntityType(), QStringLiteral("HATCH"));
    // The first 10, 20, 30 give the elevation. Later 10 and 20 pairs are gathered as points, and
    // the stray 30 with 9 must not change the z of 2.
    EXPECT_EQ(hatch.GetElevationPoint(), CTriDPoint(0, 0, 2));
    // Four boundary points and two seed points share one list in file order, so index 5 is the
    // second seed.
    EXPECT_EQ(hatch.GetPoints().GetSize(), 6);
    EXPECT_EQ(hatch.GetPoints()[5], CDPoint(0.2, 0.2));
    EXPECT_EQ(hatch.GetPatternName(), QStringLiteral("SOLID"));
}

TEST(DxfTextEntities, SolidWithRepeatedCornerIsATriangle)
{
    CDxfSolid solid;
    solid.SetDxfSolid("S", "0", CTriDPoint(0, 0, 0), CTriDPoint(1, 0, 0), CTriDPoint(0, 1, 0),
                      CTriDPoint(0.00005, 1, 0), 0.0);
    // The fourth corner lies 0.00005 from the third, near enough to count as the same corner.
    EXPECT_EQ(solid.IsSolidTriangle(), 1);
    CDxfSolid copy;
    copy = solid;
    EXPECT_TRUE(copy == solid);
    Writer writer;
    ASSERT_EQ(solid.WriteDxfData(writer.file.get()), 1);
    // A triangle still writes four corners of three coordinates each, so the repeated one is not
    // dropped.
    EXPECT_EQ(OwnGroups(writer).size(), 12u);
}
