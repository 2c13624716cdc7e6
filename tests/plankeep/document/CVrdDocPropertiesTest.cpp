/*
 * Drives the GetObj and SetObj calls, which read or change one property of whatever is selected:
 * layer, arrows, pen type, coordinates or arc angle. They take no ID, so the tests add elements
 * and select them first. Getters for names answer TRUE only if the selection yields one name, and
 * measures need a single fitting element. The setters are checked by reading the stored elements
 * back.
 */
#include "tests/plankeep/document/StartupTablesTest.h"

namespace {

// Takes the name from the document's own layer table, so the expected value does not depend on how
// the startup layers are called.
QString LayerName(const CVrdDoc& doc, UINT code)
{
    CDrawLayer layer;
    EXPECT_TRUE(doc.SearchLayerData(code, layer));
    return layer.LayerName();
}

}  // namespace

TEST_F(StartupTablesTest, LayerGetterNamesTheLayerCommonToTheSelection)
{
    struct Case {
        UINT firstLayer;
        UINT secondLayer;
        bool common;
    };
    for (const Case& c : {Case{3, 3, true}, Case{3, 4, false}}) {
        CVrdDoc doc;
        doc.SetSelectDataID(doc.AddDrawData(MakeLine(0, 0, 1, 0, c.firstLayer)));
        doc.SetSelectDataID(doc.AddDrawData(MakeLine(0, 1, 1, 1, c.secondLayer)));
        QString name = QStringLiteral("old");
        EXPECT_EQ(doc.GetObjLayCode(name), c.common ? TRUE : FALSE);
        // With layers 3 and 4 mixed the old name is cleared, not merely left standing.
        EXPECT_EQ(name, c.common ? LayerName(doc, 3) : QString());
    }
}

TEST_F(StartupTablesTest, CodeGettersLeaveTheNameAloneWithoutSelection)
{
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 1, 0));
    QString name = QStringLiteral("old");
    // Nothing is selected here. The answer is FALSE as for a mixed selection, but the name is
    // kept; that is the only difference a caller can see.
    EXPECT_FALSE(doc.GetObjLayCode(name));
    EXPECT_FALSE(doc.GetObjSrtArCode(name));
    EXPECT_EQ(name, QStringLiteral("old"));
}

TEST_F(StartupTablesTest, SingleCompoundFigureHasNoLayerNameButItsLayerCanBeSet)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 1, 0));
    // The figure refers to its members by ID, so the line has to be added before it.
    CUIntArray members;
    members.Add(line);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("f"), members, 3, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    const UINT id = doc.AddDrawData(figure);
    doc.SetSelectDataID(id);
    QString name;
    // Reading and setting differ for a compound figure: the getter finds no layer name, yet the
    // setter below does change the figure's layer.
    EXPECT_FALSE(doc.GetObjLayCode(name));
    EXPECT_TRUE(name.isEmpty());
    doc.SetObjLayCode(5);
    EXPECT_EQ(doc.GetDrawData(id)->LayerCode(), 5u);
}

TEST_F(StartupTablesTest, StartArrowGetterNamesNoArrowForOneLineAndNothingForTwo)
{
    CVrdDoc doc;
    doc.SetSelectDataID(doc.AddDrawData(MakeLine(0, 0, 1, 0)));
    CArrowShape none;
    // "No arrow" is a shape with a name of its own, and the getter is expected to give that name
    // for a plain line.
    ASSERT_TRUE(CDrawCode::c_pCode->SearchArrowData(CVrdDoc::kNoArrow, none));
    QString name;
    EXPECT_TRUE(doc.GetObjSrtArCode(name));
    EXPECT_EQ(name, none.ShapeShowName());
    // Both lines have the same ends, but a second selected line is enough to make the getter
    // answer FALSE and clear the name.
    doc.SetSelectDataID(doc.AddDrawData(MakeLine(0, 1, 1, 1)));
    EXPECT_FALSE(doc.GetObjSrtArCode(name));
    EXPECT_TRUE(name.isEmpty());

    // A stored code of 0 names no arrow rather than the "no arrow" shape.
    CVrdDoc zero;
    const UINT line = zero.AddDrawData(MakeLine(0, 0, 1, 0));
    zero.AddArrowCodeOfDrawData(line, 0, CVrdDoc::kStartArrow);
    zero.SetSelectDataID(line);
    EXPECT_FALSE(zero.GetObjSrtArCode(name));
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(StartupTablesTest, ArrowSettersReachOnlyKindsWithArrows)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 1, 0));
    const UINT circle = doc.AddDrawData(CDCircle(CDPoint(0, 0), 5.0));
    doc.SetSelectDataID(line);
    doc.SetSelectDataID(circle);
    doc.SetObjEndArCode(3);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(line, CVrdDoc::kEndArrow), 3u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(circle, CVrdDoc::kEndArrow), 0u);
}

TEST_F(StartupTablesTest, CentredElementMovedByItsFirstCoordinateKeepsItsShape)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(CDCircle(CDPoint(10, 20), 4.0));
    doc.SetSelectDataID(id);
    EXPECT_EQ(doc.GetObjXCoord1(), 10.0);
    // Adding and selecting come first, so the flag is cleared here to make the last check concern
    // SetObjXCoord1 alone.
    doc.SetModifiedFlag(FALSE);
    doc.SetObjXCoord1(15);
    CDCircle moved;
    ASSERT_TRUE(doc.GetDrawData(id, moved));
    EXPECT_EQ(moved.CenterPt(), CDPoint(15, 20));
    EXPECT_EQ(moved.Radius(), 4.0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(StartupTablesTest, MeasuresActOnExactlyOneFittingElement)
{
    CVrdDoc doc;
    CDPointArray points;
    points.Add(CDPoint(1, 2));
    points.Add(CDPoint(5, 2));
    points.Add(CDPoint(5, 6));
    const UINT polyline = doc.AddDrawData(CDCline(points));
    doc.SetSelectDataID(polyline);
    // For a polyline the first coordinate is that of the first point (1, 2) and the second that of
    // the last point (5, 6).
    EXPECT_EQ(doc.GetObjXCoord1(), 1.0);
    EXPECT_EQ(doc.GetObjYCoord2(), 6.0);
    // The polyline can be read this way but not moved, so the value stays 1. It has no start angle
    // either, which the getter reports as -1.
    doc.SetObjXCoord1(30);
    EXPECT_EQ(doc.GetObjXCoord1(), 1.0);
    EXPECT_EQ(doc.GetObjSrtAng(), -1.0);

    const UINT arc1 = doc.AddDrawData(CDArc(CDPoint(0, 0), 5.0, 0, 10.0, 90.0));
    const UINT arc2 = doc.AddDrawData(CDArc(CDPoint(0, 0), 6.0, 0, 20.0, 90.0));
    // The polyline has to leave the selection, as the angle is read only while one arc stands
    // alone.
    doc.DelSelectDataID(polyline);
    doc.SetSelectDataID(arc1);
    EXPECT_EQ(doc.GetObjSrtAng(), 10.0);
    doc.SetSelectDataID(arc2);
    EXPECT_EQ(doc.GetObjSrtAng(), -1.0);
    // With two arcs selected the setter does nothing, so the first arc keeps its 10 degrees.
    doc.SetObjSrtAng(45.0);
    CDArc unchanged;
    ASSERT_TRUE(doc.GetDrawData(arc1, unchanged));
    EXPECT_EQ(unchanged.StartAngle(), 10.0);
}

TEST_F(StartupTablesTest, PenTypeSetterRebuildsTheDashes)
{
    CVrdDoc doc;
    // Dash pitches are paper millimetres times the drawing scale (100).
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10000, 0));
    // Taken as the baseline before the pen type changes: dashes split the line into more polylines
    // than the solid one has.
    const int solidPolylines = doc.GetDrawData(id)->PolylineCount();
    doc.SetSelectDataID(id);
    doc.SetObjTypCode(2);
    EXPECT_EQ(doc.GetDrawData(id)->TypeCode(), 2u);
    EXPECT_GT(doc.GetDrawData(id)->PolylineCount(), solidPolylines);
}
