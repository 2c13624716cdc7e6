/*
 * Cuts polylines into dashes and compares the pieces with expected ones. The cutter gives a flat
 * point array and a count for each piece; Cut runs it and Pieces regroups the output so that cases
 * can be written as nested lists. The tests cover the pattern itself, the solid fallback for
 * unusable pitches, input that is too short, and the agreement of the device form with the
 * millimetre form.
 */
#include "figures/elements/DashCutter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

CDPointArray Points(std::initializer_list<std::pair<double, double>> xy)
{
    CDPointArray points;
    for (const auto& [x, y] : xy) {
        points.Add(CDPoint(x, y));
    }
    return points;
}

using Piece = std::vector<std::pair<double, double>>;

// Splits the flat array by the counts: counts {2, 3} take points 0 to 1, then 2 to 4. The index
// runs on from piece to piece, so the counts must not add up to more than the number of points.
std::vector<Piece> Pieces(const CDPointArray& points, const CUIntArray& counts)
{
    std::vector<Piece> pieces;
    qsizetype next = 0;
    for (UINT count : counts) {
        Piece piece;
        for (UINT i = 0; i < count; ++i, ++next) {
            piece.emplace_back(points[next].X(), points[next].Y());
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Expects the cutter to report success, so it suits only lines of two or more points. A false
// result marks the test as failed but does not stop it.
std::vector<Piece> Cut(const CDPointArray& line, std::vector<double> pitches, double scale)
{
    CDPointArray outPoints;
    CUIntArray outCounts;
    EXPECT_TRUE(DashCutter::Cut(line, pitches, scale, outPoints, outCounts));
    return Pieces(outPoints, outCounts);
}

}  // namespace

// Invariant: the pattern starts with a dash at the first point and runs on
// across vertices; a last dash cut by the end is still drawn.
TEST(DashCutterPattern, DashesFollowThePitches)
{
    struct Case {
        const char* name;
        CDPointArray line;
        std::vector<double> pitches;
        double scale;
        std::vector<Piece> expected;
    };
    // Pitches (2, 1) repeat every 3, so on a line of 10 the dashes start at 0, 3, 6 and 9, and the
    // last is cut to length 1. At a corner the dash carries on: 1.5 along x leaves 0.5 along y,
    // which makes a piece of three points. Scale 100 turns pitches (0.02, 0.01) into the same (2,
    // 1).
    const Case cases[] = {
        {"pitches (2, 1) on a line of 10",
         Points({{0, 0}, {10, 0}}),
         {2, 1},
         1,
         {{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{6, 0}, {8, 0}}, {{9, 0}, {10, 0}}}},
        {"a dash turns a vertex as one polyline",
         Points({{0, 0}, {1.5, 0}, {1.5, 10}}),
         {2, 1},
         1,
         {{{0, 0}, {1.5, 0}, {1.5, 0.5}},
          {{1.5, 1.5}, {1.5, 3.5}},
          {{1.5, 4.5}, {1.5, 6.5}},
          {{1.5, 7.5}, {1.5, 9.5}}}},
        {"a boundary on a vertex ends the dash there",
         Points({{0, 0}, {2, 0}, {2, 3}}),
         {2, 1},
         1,
         {{{0, 0}, {2, 0}}, {{2, 1}, {2, 3}}}},
        {"the drawing scale multiplies the pitches",
         Points({{0, 0}, {10, 0}}),
         {0.02, 0.01},
         100,
         {{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{6, 0}, {8, 0}}, {{9, 0}, {10, 0}}}},
        {"a remainder inside a gap emits nothing",
         Points({{0, 0}, {2.5, 0}}),
         {2, 1},
         1,
         {{{0, 0}, {2, 0}}}},
        {"duplicate points do not disturb the pattern",
         Points({{0, 0}, {1, 0}, {1, 0}, {4, 0}}),
         {2, 1},
         1,
         {{{0, 0}, {1, 0}, {2, 0}}, {{3, 0}, {4, 0}}}},
    };
    for (const Case& c : cases) {
        const std::vector<Piece> pieces = Cut(c.line, c.pitches, c.scale);
        // The sizes are asserted before indexing, because the loops below read both lists by the
        // same index. A mismatch ends the whole test, so later cases do not run.
        ASSERT_EQ(pieces.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.expected[i].size()) << c.name << " piece " << i;
            for (size_t k = 0; k < pieces[i].size(); ++k) {
                // Dash ends come from floating-point sums and products, so they are compared
                // within a tolerance.
                EXPECT_NEAR(pieces[i][k].first, c.expected[i][k].first, 1e-9) << c.name;
                EXPECT_NEAR(pieces[i][k].second, c.expected[i][k].second, 1e-9) << c.name;
            }
        }
    }
}

// Fault mended: patterns on which the walk cannot progress used to loop for
// ever; they are drawn as one solid polyline instead.
TEST(DashCutterTermination, PatternsWithoutProgressDrawSolid)
{
    // One negative pitch is enough for the fallback even when the total is positive: (3, -1) adds
    // up to 2. Pitches of 1e-9 could progress, but the line of 20 below would need about 2e10
    // boundaries.
    const struct {
        const char* name;
        std::vector<double> pitches;
        double scale;
    } cases[] = {
        {"all pitches zero", {0, 0}, 1},
        {"a single pitch", {2}, 1},
        {"drawing scale 0", {2, 1}, 0},
        {"negative total", {-3, 1}, 1},
        {"a negative pitch", {3, -1}, 1},
        {"not a number", {std::nan(""), 1}, 1},
        {"too many boundaries", {1e-9, 1e-9}, 1},
    };
    // The corner makes the fallback visible: a solid result is one piece that keeps all three
    // input points.
    const CDPointArray line = Points({{0, 0}, {10, 0}, {10, 10}});
    for (const auto& c : cases) {
        const std::vector<Piece> pieces = Cut(line, c.pitches, c.scale);
        ASSERT_EQ(pieces.size(), 1u) << c.name;
        EXPECT_EQ(pieces[0].size(), 3u) << c.name;
    }
}

TEST(DashCutterTermination, OddPitchListJoinsTheTwoDashesAtItsWrap)
{
    // Dash 2, gap 1, dash 1, then dash 2 again from where the last ended.
    const std::vector<Piece> pieces = Cut(Points({{0, 0}, {6, 0}}), {2, 1, 1}, 1);
    // The list repeats after 2 + 1 + 1 = 4. Its third pitch and its first are both dashes, so two
    // dashes meet at 4; they stay separate pieces that share that point. The last dash ends
    // exactly at 6, and no empty piece follows it.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1], (Piece{{3, 0}, {4, 0}}));
    EXPECT_EQ(pieces[2], (Piece{{4, 0}, {6, 0}}));
}

TEST(DashCutterInput, FewerThanTwoPointsGiveNothing)
{
    CDPointArray outPoints;
    CUIntArray outCounts;
    // One point has no length to cut, so the call returns false and adds neither points nor
    // counts.
    EXPECT_FALSE(DashCutter::Cut(Points({{1, 1}}), {2, 1}, 1, outPoints, outCounts));
    EXPECT_TRUE(outPoints.IsEmpty());
    EXPECT_TRUE(outCounts.IsEmpty());
}

// Invariant: the cut rounded to logical units as it is made is the cut in
// millimetres rounded afterwards, whatever the pattern does (wraps, vertices,
// duplicate points, a solid fallback, too few points).
TEST(DashCutterDevice, RoundedAsMadeIsRoundedAfterwards)
{
    // At 100 units per millimetre, 0.004 and 10.006 become 0.4 and 1000.6. Such values fall
    // between units, so rounding a position before the walk has finished using it would shift
    // later dashes.
    const struct {
        const char* name;
        CDPointArray line;
        std::vector<double> pitches;
        double scale;
    } cases[] = {
        {"dashes across vertices", Points({{0.004, 0}, {10.006, 0.5}, {10.006, 7.25}, {-3, -3}}), {2, 1}, 1},
        {"odd pitch list", Points({{0, 0}, {6, 0}}), {2, 1, 1}, 1},
        {"dotted, scaled", Points({{0, 0}, {123.456, 78.9}}), {0.25, 1.5}, 3},
        {"duplicate points", Points({{1, 1}, {1, 1}, {5, 1}, {5, 1}, {5, 9}}), {1.5, 0.5}, 1},
        {"solid fallback", Points({{0, 0}, {10, 0}, {10, 10}}), {0, 0}, 1},
        {"one point", Points({{1, 1}}), {2, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDPointArray millimetres;
        CUIntArray counts;
        // The result is kept rather than expected to be true, because the one-point case fails;
        // the device form must then return the same false.
        const bool cut = DashCutter::Cut(c.line, c.pitches, c.scale, millimetres, counts);
        std::vector<CPoint> expected;
        for (const CDPoint& p : millimetres) {
            expected.push_back(CFigureData::RealSizeToWndSize(100, p));
        }
        std::vector<CPoint> device;
        std::vector<DWORD> deviceCounts;
        EXPECT_EQ(DashCutter::CutToDevice(c.line, c.pitches, c.scale, 100, device, deviceCounts), cut);
        EXPECT_EQ(device, expected);
        // The counts are copied into DWORDs because the two forms give them in different container
        // types.
        EXPECT_EQ(deviceCounts, std::vector<DWORD>(counts.begin(), counts.end()));
    }
}
