/*
 * Checks an outline made of polylines, arcs, ellipse arcs and splines, set either from one shape
 * or from four arrays. Reading back as a single shape works when the outline consists of just that
 * shape, so many cases set one form and read it through GetCompoundCurve. Others build mixed or
 * multi-part outlines and look at the combined rectangle, the picking tests and the record.
 * Polyline() and Square() supply the parts, with the layer as the one code a test can vary.
 */
#include "figures/elements/CCompoundCurve.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

CDCline Polyline(std::initializer_list<CDPoint> points, UINT layer = 1)
{
    CDPointArray array;
    for (const CDPoint& p : points) {
        array.Add(p);
    }
    return CDCline(array, layer, 2, 3, 4, 0);
}

// Runs counter-clockwise from (x, y) with the y axis up and repeats the first corner, so it yields
// five points and is closed from the start.
CDCline Square(double x, double y, double size, UINT layer = 1)
{
    return Polyline({CDPoint(x, y), CDPoint(x + size, y), CDPoint(x + size, y + size), CDPoint(x, y + size),
                     CDPoint(x, y)},
                    layer);
}

}  // namespace

// Invariant: a polyline part of an outline is closed whenever closing can
// make it so (three or more points).
TEST(CCompoundCurvePolyline, OpenPartIsClosedWhenItHasThreePoints)
{
    // Three open points gain a copy of the first and become four. Two points cannot enclose an
    // area and stay two. In the last case the end is 0.00005 from the start in x and y, which
    // already counts as closed, so no sixth point is added.
    const struct {
        CDCline polyline;
        int expectedPoints;
    } cases[] = {
        {Polyline({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}), 4},
        {Polyline({CDPoint(0, 0), CDPoint(10, 0)}), 2},
        {Polyline({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(0.00005, 0.00005)}), 5},
    };
    for (const auto& c : cases) {
        CCompoundCurve curve;
        curve.SetCompoundCurve(c.polyline, 1);
        CDCline part;
        ASSERT_TRUE(curve.GetCompoundCurve(part));
        EXPECT_EQ(part.GetNumber(), c.expectedPoints);
        if (c.expectedPoints == 4) {
            EXPECT_EQ(part.EndPt(), part.StartPt());
        }
    }
}

TEST(CCompoundCurveCircle, OnlyAnExactFullTurnReadsAsACircle)
{
    // 359.99995 is within 0.00005 of a full turn but must still read as an arc: the sweep is
    // compared exactly, without the tolerance used for points.
    const struct {
        double sweep;
        BOOL circle;
    } cases[] = {{360.0, TRUE}, {359.99995, FALSE}, {90.0, FALSE}};
    for (const auto& c : cases) {
        CCompoundCurve curve;
        curve.SetCompoundCurve(CDArc(0, 0, 10, 0, 0, c.sweep), 0);
        CDCircle circle;
        CDArc arc;
        // For each sweep exactly one of the two reads succeeds, so a caller can try one form and
        // then the other.
        EXPECT_EQ(curve.GetCompoundCurve(circle), c.circle) << c.sweep;
        EXPECT_EQ(curve.GetCompoundCurve(arc), !c.circle) << c.sweep;
    }
    CCompoundCurve fromCircle;
    fromCircle.SetCompoundCurve(CDCircle(1, 2, 3), 0);
    CDCircle circle;
    ASSERT_TRUE(fromCircle.GetCompoundCurve(circle));
    EXPECT_EQ(circle.CenterPt(), CDPoint(1, 2));
}

TEST(CCompoundCurveReading, SingleFormsRefuseMixedOutlines)
{
    CDClineArray polylines;
    polylines.Add(Square(0, 0, 5));
    CDArcArray arcs;
    arcs.Add(CDArc(0, 0, 5, 0, 0, 90));
    CCompoundCurve curve(polylines, arcs, CDEllipseArcArray(), CDSplineArray(), 1, 2, 1, 1, 0);
    CDCline polyline;
    // The square alone could be read as a polyline, but the arc beside it makes the outline mixed.
    // The outline holds no spline either, so there is none at index 0 to replace.
    EXPECT_FALSE(curve.GetCompoundCurve(polyline));
    EXPECT_FALSE(curve.ChangeCompoundCurve(0, CDSpline()));
}

// Assignment re-codes the outline and its parts; a copy keeps every code.
TEST(CCompoundCurveCodes, AssignmentRecodesAndCopyKeeps)
{
    CCompoundCurve source;
    source.SetCompoundCurve(Square(0, 0, 5, 5), 0);
    // Layer 5 differs from 1, the layer an assigned outline ends up with. With layer 1 here,
    // copying and assigning would look the same.
    source.ChangeLayerCode(5);

    const CCompoundCurve copy(source);
    EXPECT_EQ(copy.LayerCode(), 5u);
    EXPECT_EQ(copy.Polylines()[0].LayerCode(), 5u);

    CCompoundCurve assigned;
    assigned = source;
    EXPECT_EQ(assigned.LayerCode(), 1u);
    EXPECT_EQ(assigned.Polylines()[0].LayerCode(), 1u);
    // The layer went back to 1, but the part's colour still agrees with the source outline.
    EXPECT_EQ(assigned.Polylines()[0].ColorCode(), source.ColorCode());
}

TEST(CCompoundCurveSetting, NoPartsKeepsThePreviousRectangle)
{
    CCompoundCurve curve;
    curve.SetCompoundCurve(Square(0, 0, 5), 0);
    // Four empty arrays remove the parts but leave the rectangle of the earlier square. An empty
    // outline therefore has to be recognised by IsCompoundCurveEmpty, not by its rectangle.
    curve.SetCompoundCurve(CDClineArray(), CDArcArray(), CDEllipseArcArray(), CDSplineArray(), 0, 1, 1, 1, 0);
    EXPECT_TRUE(curve.IsCompoundCurveEmpty());
    EXPECT_TRUE(curve.GetCircumRect().Equals(CDRect(0, 0, 5, 5)));
}

TEST(CCompoundCurveRect, RectangleIsTheUnionOfThePartsAndFollowsMoves)
{
    CDClineArray polylines;
    polylines.Add(Square(0, 0, 5));
    polylines.Add(Square(20, 20, 5));
    CCompoundCurve curve(polylines, CDArcArray(), CDEllipseArcArray(), CDSplineArray(), 0, 1, 1, 1, 0);
    EXPECT_TRUE(curve.GetCircumRect().Equals(CDRect(0, 0, 25, 25)));
    curve += CDSize(1, 2);
    EXPECT_TRUE(curve.GetCircumRect().Equals(CDRect(1, 2, 26, 27)));
    // Scaling by 2 about the origin doubles each side of (1, 2, 26, 27). The squares now span (2,
    // 4) to (12, 14) and (42, 44) to (52, 54), which the picking tests below rely on.
    curve.ModifySize(CDPoint(0, 0), 2);
    EXPECT_TRUE(curve.GetCircumRect().Equals(CDRect(2, 4, 52, 54)));

    // One enclosed part is enough for the enclosing test.
    EXPECT_TRUE(curve.LineInRect(CDRect(0, 0, 20, 20)));
    // A picking box inside the area selects the outline.
    EXPECT_TRUE(curve.LineOnRect(CDRect(5, 6, 6, 7)));
    // This box lies inside the combined rectangle but in the gap between the two squares, so the
    // parts themselves have to be tested.
    EXPECT_FALSE(curve.LineOnRect(CDRect(30, 30, 31, 31)));
}

TEST(CCompoundCurveChange, IndexBeyondTheKindIsRefused)
{
    CCompoundCurve curve;
    curve.SetCompoundCurve(Square(0, 0, 5), 0);
    // The index counts within the kind of the new part: there is one polyline, at index 0, and no
    // arc at all, so both calls are refused.
    EXPECT_FALSE(curve.ChangeCompoundCurve(1, Square(0, 0, 9)));
    EXPECT_FALSE(curve.ChangeCompoundCurve(0, CDArc(0, 0, 1, 0, 0, 90)));
    // A replacement is closed just as a part is when first set, so the three open points become
    // four.
    EXPECT_TRUE(curve.ChangeCompoundCurve(0, Polyline({CDPoint(0, 0), CDPoint(9, 0), CDPoint(9, 9)})));
    EXPECT_EQ(curve.Polylines()[0].GetNumber(), 4);
    // A negative index is an error of the caller and throws, whereas an index too large merely
    // returns FALSE.
    EXPECT_THROW(curve.ChangeCompoundCurve(-1, Square(0, 0, 9)), CInvalidArgException);
}

TEST(CCompoundCurveRecord, RoundTripEqualsTheStoredOutline)
{
    CDClineArray polylines;
    polylines.Add(Square(0, 0, 5));
    CDArcArray arcs;
    arcs.Add(CDArc(1, 1, 3, 1, 10, 80));
    // A full-turn arc given in the array stays in the arc list, which is why two arcs are expected
    // after loading.
    arcs.Add(CDArc(2, 2, 4, 0, 0, 360));
    CDSplineArray splines;
    CDPointArray control;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(1, 2), CDPoint(3, 2), CDPoint(4, 0)}) {
        control.Add(p);
    }
    splines.Add(CDSpline(control));
    CCompoundCurve curve(polylines, arcs, CDEllipseArcArray(), splines, 1, 3, 2, 1, 1);

    const QByteArray bytes = Store(curve);
    // This looks at the outline that was stored, not at the loaded one: it reads as unselected
    // after Store, although 1 was passed last to its constructor.
    EXPECT_EQ(curve.IsDataSelect(), 0);
    CCompoundCurve loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == curve);
    EXPECT_EQ(loaded.Arcs().GetSize(), 2);
    // Cutting three bytes leaves the record ending in the middle of a value, which must raise the
    // archive error rather than yield a partly read outline.
    EXPECT_THROW(Load(bytes.left(bytes.size() - 3), loaded), CArchiveException);
}
