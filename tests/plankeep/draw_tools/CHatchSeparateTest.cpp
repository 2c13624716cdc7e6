/*
 * Explodes hatchings into plain line pieces with CHatchSeparate and compares them with coordinates
 * worked out from the fixture's geometry. The fixture puts a frame and a circular island into the
 * document and keeps their ids; Hatching builds a value that refers to those ids, and Explode
 * resolves it against the same document. Pieces pile up in a CHatchSeparate over several calls, so
 * Explode makes a fresh one. The last tests check how outlines are classified by kind.
 */
#include "core/draw_tools/CHatchSeparate.h"

#include "figures/elements/CDEllipse.h"
#include "tests/plankeep/draw_tools/HatchToolTestSupport.h"

namespace {

// One set of parallel hatch lines: a point one of them passes through, the distance between
// neighbours, and the angle in degrees.
struct Family {
    CDPoint anchor;
    double spacing;
    double angle;
};

// The explode fixture: a 20 x 10 rectangle frame with a circular island of
// radius 3 at its centre, one family per call.
class HatchSeparateTest : public HatchToolTest {
protected:
    HatchSeparateTest()
    {
        m_frame = AddOutline(Polygon({CDPoint(0, 0), CDPoint(20, 0), CDPoint(20, 10), CDPoint(0, 10),
                                      CDPoint(0, 0)}));
        CCompoundCurve island;
        island.SetCompoundCurve(CDCircle(10, 5, 3), 1);
        m_island = m_doc.AddDrawData(island);
    }

    static CDCline Polygon(std::initializer_list<CDPoint> points) { return CDCline(Points(points)); }

    UINT AddOutline(const CDCline& polyline)
    {
        CCompoundCurve outline;
        outline.SetCompoundCurve(polyline, 1);
        return m_doc.AddDrawData(outline);
    }

    // A hatching of the families; the base lines carry distinct codes and
    // are selected, so the pieces show where their codes came from.
    CHatchValue Hatching(std::initializer_list<Family> families, UINT layer = 1, UINT frame = 0,
                         std::initializer_list<UINT> islands = {0})
    {
        CDSlineArray bases;
        CHatchSpaceArray spacings;
        CHatchSpaceArray angles;
        for (const Family& family : families) {
            // The base line is horizontal and 7 long whatever the family's angle; the direction is
            // given by the angles array. The three arrays belong together by index.
            bases.Add(CDSline(family.anchor, family.anchor + CDSize(7, 0), layer, 3, 2, 4, 1));
            spacings.Add(family.spacing);
            angles.Add(family.angle);
        }
        CUIntArray islandIds;
        for (UINT id : islands) {
            // A default argument cannot name a non-static member, so 0 stands for the fixture's
            // island, as it does for the frame below. An empty list means no islands.
            islandIds.Add(id == 0 ? m_island : id);
        }
        return CHatchValue(frame == 0 ? m_frame : frame, static_cast<UINT>(islandIds.GetSize()), islandIds, layer,
                           static_cast<UINT>(bases.GetSize()), bases, spacings, angles, 0);
    }

    CDSlineArray Explode(const CHatchValue& hatching)
    {
        CHatchSeparate separate;
        separate.SeparateHatchValue(m_doc, hatching);
        CDSlineArray lines;
        separate.GetHatchLines(lines);
        return lines;
    }

    UINT m_frame = 0;
    UINT m_island = 0;
};

// The hatch lines at y = 2.5 and 7.5 both pass 2.5 from the centre (10, 5), so the circle of
// radius 3 takes sqrt(9 - 6.25) = 1.6583 to either side of x = 10.
const double kLeft = 10 - std::sqrt(9 - 2.5 * 2.5);
const double kRight = 10 + std::sqrt(9 - 2.5 * 2.5);
const std::vector<Segment> kFourLines = {
    {0, 2.5, kLeft, 2.5}, {kRight, 2.5, 20, 2.5}, {0, 7.5, kLeft, 7.5}, {kRight, 7.5, 20, 7.5}};

}  // namespace

TEST_F(HatchSeparateTest, FixtureGivesFourLinesWithTheBaseLinesCodes)
{
    const CDSlineArray lines = Explode(Hatching({{CDPoint(0, 2.5), 5, 0}}));
    ASSERT_TRUE(SameLines(lines, kFourLines));
    EXPECT_NEAR(lines[0].EndPtX(), 8.3417, 1e-4);
    EXPECT_NEAR(lines[1].StartPtX(), 11.6583, 1e-4);
    for (const CDSline& line : lines) {
        EXPECT_EQ(line.LayerCode(), 1u);
        EXPECT_EQ(line.ColorCode(), 3u);
        EXPECT_EQ(line.TypeCode(), 2u);
        EXPECT_EQ(line.WidthCode(), 4u);
        EXPECT_EQ(line.IsDataSelect(), 0);
    }
}

TEST_F(HatchSeparateTest, HorizontalAnglesGiveTheSameLines)
{
    // Fault: 360 found no crossing with the box and gave nothing.
    for (double angle : {180.0, 360.0, -180.0}) {
        EXPECT_TRUE(SameLines(Explode(Hatching({{CDPoint(0, 2.5), 5, angle}})), kFourLines)) << angle;
    }
}

TEST_F(HatchSeparateTest, VerticalFamilyIsSplitAroundTheIsland)
{
    const double low = 5 - std::sqrt(9 - 2.5 * 2.5);
    const double high = 5 + std::sqrt(9 - 2.5 * 2.5);
    // x = 2.5 and 17.5 are 7.5 from the centre, beyond the radius, and stay whole; x = 7.5 and
    // 12.5 are 2.5 away and lose the stretch from low to high.
    EXPECT_TRUE(SameLines(Explode(Hatching({{CDPoint(2.5, 0), 5, 90}})),
                          {{2.5, 0, 2.5, 10},
                           {7.5, 0, 7.5, low},
                           {7.5, high, 7.5, 10},
                           {12.5, 0, 12.5, low},
                           {12.5, high, 12.5, 10},
                           {17.5, 0, 17.5, 10}}));
    EXPECT_NEAR(low, 3.3417, 1e-4);
    EXPECT_NEAR(high, 6.6583, 1e-4);
}

TEST_F(HatchSeparateTest, LayerScaleBelowTheDenominatorComesBackInElementMillimetres)
{
    // Layer 2 has half the drawing's scale: cut at twice the size on the
    // screen, the pieces come back in the hatching's own millimetres.
    EXPECT_TRUE(SameLines(Explode(Hatching({{CDPoint(0, 2.5), 5, 0}}, 2)), kFourLines));
}

TEST_F(HatchSeparateTest, NoLinesForUnusableHatchings)
{
    CCompoundCurve ellipse;
    ellipse.SetCompoundCurve(CDEllipse(10, 5, 10, 5, 0), 1);
    const UINT ellipseFrame = m_doc.AddDrawData(ellipse);
    SetLayerState(3, FALSE, FALSE);
    // A spacing of 0.00001 would need about 10 / 0.00001 = 1,000,000 lines over the frame's
    // height; like 0, it gives none. The ellipse frame does exist in the document, but a frame of
    // this kind gives no lines.
    const struct {
        const char* what;
        CHatchValue hatching;
    } cases[] = {
        {"hidden layer", Hatching({{CDPoint(0, 2.5), 5, 0}}, 3)},
        {"missing frame", Hatching({{CDPoint(0, 2.5), 5, 0}}, 1, 999)},
        {"ellipse frame", Hatching({{CDPoint(0, 2.5), 5, 0}}, 1, ellipseFrame)},
        {"spacing 0", Hatching({{CDPoint(0, 2.5), 0, 0}})},
        {"spacing 0.00001", Hatching({{CDPoint(0, 2.5), 0.00001, 0}})},
        {"spacing 0.00001 slanted", Hatching({{CDPoint(0, 2.5), 0.00001, 30}})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Explode(c.hatching).IsEmpty()) << c.what;
    }
}

TEST_F(HatchSeparateTest, FamilyWhoseLayerIsMissingAddsNothingAndTheOthersStay)
{
    CHatchValue hatching = Hatching({{CDPoint(0, 2.5), 5, 0}, {CDPoint(2.5, 0), 5, 90}});
    CDrawLayerMap fewLayers;
    CDrawLayer layer;
    // Layer 1 has to be read before the table is replaced by one that holds nothing else.
    m_doc.SearchLayerData(1, layer);
    fewLayers[1] = layer;
    m_doc.SetLayerTable(fewLayers);
    CDSlineArray bases;
    hatching.GetHatchingLines(bases);
    // Only the first base line moves to layer 2, now absent; the hatching itself stays on layer 1.
    bases[0].ChangeLayerCode(2);
    CUIntArray islands;
    hatching.GetHollowOutShapeID(islands);
    CHatchSpaceArray spacings;
    hatching.GetHatchingSpaces(spacings);
    CHatchSpaceArray angles;
    hatching.GetHatchingAngles(angles);
    hatching.SetHatchingValue(m_frame, 1, islands, 1, 2, bases, spacings, angles, 0);
    // The vertical family alone gives 1 + 2 + 2 + 1 = 6 pieces; the horizontal one would have
    // added 4.
    EXPECT_EQ(Explode(hatching).GetSize(), 6);
}

TEST_F(HatchSeparateTest, TwoCallsKeepThePiecesOfBoth)
{
    CHatchSeparate separate;
    separate.SeparateHatchValue(m_doc, Hatching({{CDPoint(0, 2.5), 5, 0}}));
    separate.SeparateHatchValue(m_doc, Hatching({{CDPoint(2.5, 0), 5, 90}}));
    CDSlineArray lines;
    EXPECT_EQ(separate.GetHatchLines(lines), 1);
    // 4 pieces from the horizontal call and 6 from the vertical one.
    EXPECT_EQ(lines.GetSize(), 10);
    separate.InitializeFunc(nullptr);
    EXPECT_EQ(separate.GetHatchLines(lines), 0);
}

TEST_F(HatchSeparateTest, FrameOfArcsOnlyIsCutAtItsArcs)
{
    // Two half circles make a circle of radius 5 about (10, 5), no islands.
    CDArcArray arcs;
    arcs.Add(CDArc(CDPoint(10, 5), 5, 0, 0, 180, 1, 1, 1, 1, 0));
    // The argument after the start angle is a sweep, not an end angle: this arc starts at 180 and
    // covers 180 more.
    arcs.Add(CDArc(CDPoint(10, 5), 5, 0, 180, 180, 1, 1, 1, 1, 0));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDClineArray(), arcs, CDEllipseArcArray(), CDSplineArray(), 1, 1, 1, 1, 0);
    const UINT frame = m_doc.AddDrawData(outline);
    CHatchSeparate separate;
    // The anchor lies outside the circle; it only fixes where the lines run.
    separate.SeparateHatchValue(m_doc, Hatching({{CDPoint(0, 8), 5, 0}}, 1, frame, {}));
    EXPECT_EQ(separate.FrameType(), CHatchSeparate::kCompositeOutline);
    CDSlineArray lines;
    separate.GetHatchLines(lines);
    // y = 8 is 3 above the centre, so half the chord is sqrt(25 - 9) = 4; y = 3 is 2 below, giving
    // sqrt(25 - 4). The next lines, at y = 13 and -2, miss the circle.
    EXPECT_TRUE(SameLines(lines, {{6, 8, 14, 8}, {10 - std::sqrt(21.0), 3, 10 + std::sqrt(21.0), 3}}));
}

TEST_F(HatchSeparateTest, OutlinesAreClassifiedByKind)
{
    // One object serves all the cases, so each call must replace the kind found before, not add to
    // it.
    CHatchSeparate separate;
    const struct {
        CCompoundCurve outline;
        int kind;
    } cases[] = {
        {[] { CCompoundCurve c; c.SetCompoundCurve(CDCline(Points({CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1)})), 1); return c; }(), 1},
        {[] { CCompoundCurve c; c.SetCompoundCurve(CDCircle(0, 0, 1), 1); return c; }(), 2},
        {[] { CCompoundCurve c; c.SetCompoundCurve(CDArc(CDPoint(0, 0), 1, 0, 0, 90, 1, 1, 1, 1, 0), 1); return c; }(), 4},
        {[] { CCompoundCurve c; c.SetCompoundCurve(CDEllipse(0, 0, 2, 1, 0), 1); return c; }(), 8},
    };
    for (const auto& c : cases) {
        separate.SetHatchingFrame(c.outline);
        EXPECT_EQ(separate.FrameType(), c.kind);
        separate.SetHollowOutArea(c.outline);
        EXPECT_EQ(separate.HollowType(), c.kind);
    }
}
