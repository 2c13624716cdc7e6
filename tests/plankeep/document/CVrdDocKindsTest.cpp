/*
 * Runs one set of typed tests over seven element kinds, with a Sample specialisation per kind
 * supplying an element at a given x and a way to read its left edge. The tests add a sample to a
 * fresh document, act on it by ID and read the edge back through LeftOf, so a move or replacement
 * appears as a shift in x. Two plain tests at the end cover resizing and the current arrow names.
 * The arrow test fills the process-wide arrow table before it looks anything up.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include <memory>

// Every stored kind goes through the same life: added, read back, changed,
// selected, found by the queries and deleted. The samples lie in the square
// from (x, 0) to (x + 10, 10) in drawing millimetres, on layer 1; Left
// tells where an element lies (dimensions and leaders keep no rectangle of
// their own, so a part's rectangle serves).

namespace {

CJChar MakeText(double x)
{
    return CJChar(QStringLiteral("寸法"), CDPoint(x, 0), 5.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                  1, 0, 128, FALSE);
}

CDCline MakePath(double x)
{
    CDPointArray points;
    points.Add(CDPoint(x, 0));
    points.Add(CDPoint(x + 10, 10));
    return CDCline(points);
}

// Declared without a body, so a kind added to StoredKinds without its own specialisation fails to
// compile instead of running with a wrong sample.
template <class T>
struct Sample;

template <>
struct Sample<CDotMarker> {
    // The marker's plot point is the middle of the sample square, so x = 10 puts it at (15, 5).
    static CDotMarker Make(double x) { return CDotMarker(x + 5, 5, 1, 0.0, 1.0, 1, 1, 0); }
    static double Left(const CDotMarker& e) { return e.GetCircumRect().Left(); }
};

template <>
struct Sample<CJChar> {
    static CJChar Make(double x) { return MakeText(x); }
    static double Left(const CJChar& e) { return e.GetCircumRect().Left(); }
};

template <>
struct Sample<CLineMeasure> {
    static double Left(const CLineMeasure& e) { return e.AssistLine1().GetCircumRect().Left(); }
    static CLineMeasure Make(double x)
    {
        CLineMeasure measure;
        measure.SetLineMeasure(CDSline(x, 5, x + 10, 5), TRUE, CDPoint(x, 0), CDSline(x, 0, x, 6), TRUE,
                               CDPoint(x + 10, 0), CDSline(x + 10, 0, x + 10, 6), 9, 1, CDPoint(x, 5), 1.0, 9, 1,
                               CDPoint(x + 10, 5), 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
        return measure;
    }
};

template <>
struct Sample<CAngleMeasure> {
    // This edge need not equal x, because the first short line starts at x + 9. The tests compare
    // edges before and after a change, so a constant offset drops out.
    static double Left(const CAngleMeasure& e) { return e.AssistLine1().GetCircumRect().Left(); }
    static CAngleMeasure Make(double x)
    {
        // The arc has its centre at (x, 0), radius 10, and sweeps 90 degrees from 0, so it ends at
        // (x + 10, 0) and (x, 10), the two points handed over with it.
        CAngleMeasure measure;
        measure.SetAngleMeasure(CDArc(x, 0, 10, 0, 0, 90), TRUE, CDPoint(x + 10, 0), CDSline(x + 9, 0, x + 10, 0),
                                FALSE, CDPoint(x, 10), CDSline(x, 9, x, 10), 6, 1, CDPoint(x + 10, 0), 1.0, 6, 1,
                                CDPoint(x, 10), 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
        return measure;
    }
};

template <>
struct Sample<CRadiusMeasure> {
    static double Left(const CRadiusMeasure& e) { return e.MeasureLine().GetCircumRect().Left(); }
    static CRadiusMeasure Make(double x)
    {
        CRadiusMeasure measure;
        measure.SetRadiusMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x + 10, 10), 1.0, FALSE, CJChar(), 1, 1, 1,
                                 1, 1, FALSE);
        return measure;
    }
};

template <>
struct Sample<CDiametMeasure> {
    static double Left(const CDiametMeasure& e) { return e.MeasureLine().GetCircumRect().Left(); }
    static CDiametMeasure Make(double x)
    {
        CDiametMeasure measure;
        measure.SetDiametMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x, 0), 1.0, 6, 1, CDPoint(x + 10, 10), 1.0,
                                 FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
        return measure;
    }
};

template <>
struct Sample<CDrawerLine> {
    static double Left(const CDrawerLine& e) { return e.DrawerLine().GetCircumRect().Left(); }
    static CDrawerLine Make(double x)
    {
        CDrawerLine leader;
        leader.SetDrawerLine(MakePath(x), 6, 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
        return leader;
    }
};

template <class T>
class DocumentKindTest : public DocumentTest {};

using StoredKinds = ::testing::Types<CDotMarker, CJChar, CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure,
                                     CDrawerLine>;
// Instantiates each TYPED_TEST below once per listed kind; a new kind needs a Sample and must suit
// the traits used by the query test.
TYPED_TEST_SUITE(DocumentKindTest, StoredKinds);

// The left edge of the element's rectangle, which tells the samples apart.
template <class T>
double LeftOf(const CVrdDoc& doc, UINT id)
{
    // Reads through the typed overload, which fills a default element. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    T stored;
    EXPECT_TRUE(doc.GetDrawData(id, stored));
    return Sample<T>::Left(stored);
}

}  // namespace

TYPED_TEST(DocumentKindTest, AddedElementIsReadChangedAndDeleted)
{
    using T = TypeParam;
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(Sample<T>::Make(0));
    ASSERT_NE(id, 0u);
    // GetDrawDataID gives the next ID to be handed out, so it stands one past the element just
    // added.
    EXPECT_EQ(doc.GetDrawDataID(), id + 1);
    EXPECT_NE(dynamic_cast<const T*>(doc.GetDrawData(id)), nullptr);
    const double left = LeftOf<T>(doc, id);

    EXPECT_TRUE(doc.ChangeDrawData(id, Sample<T>::Make(100)));
    EXPECT_NEAR(LeftOf<T>(doc, id), left + 100, 1e-6);
    const T moved = Sample<T>::Make(200);
    // The same change through the base class pointer, where the document has to find the kind from
    // the object itself.
    EXPECT_TRUE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(&moved)));
    EXPECT_NEAR(LeftOf<T>(doc, id), left + 200, 1e-6);

    ElementMap<T> replacement;
    // Replacing the whole map drops the earlier element and brings in ID 40, which the counter has
    // not handed out. The counter must then pass 40, or a later addition would land on an occupied
    // ID.
    replacement[40] = Sample<T>::Make(0);
    doc.SetDrawDataMap(replacement);
    EXPECT_EQ(doc.GetDrawData(id), nullptr);
    EXPECT_GT(doc.GetDrawDataID(), 40u);

    // Cleared first, so that the modified flag seen afterwards can only come from the deletion.
    doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(doc.DelDrawData(40));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsDocDataEmpty());
    // Deleting the same ID again finds nothing and reports FALSE.
    EXPECT_FALSE(doc.DelDrawData(40));
}

TYPED_TEST(DocumentKindTest, EmptyElementIsNotStored)
{
    using T = TypeParam;
    CVrdDoc doc;
    // The return value is the unspent counter, 1 in a new document, although nothing was stored. A
    // nonzero result is therefore no proof that the element exists.
    EXPECT_EQ(doc.AddDrawData(T()), 1u);
    EXPECT_TRUE(doc.DrawDataMap<T>().IsEmpty());
    EXPECT_EQ(doc.GetDrawDataID(), 1u);
}

TYPED_TEST(DocumentKindTest, SelectedElementIsFlaggedAndHandedOut)
{
    using T = TypeParam;
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(Sample<T>::Make(0));
    EXPECT_TRUE(doc.SetSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 1);

    UINT selected = 0;
    T one;
    EXPECT_TRUE(doc.SelectOneData(selected, one));
    EXPECT_EQ(selected, id);
    CFigureDataPtrMap copies;
    // The map receives separately allocated copies which the caller owns.
    ASSERT_TRUE(doc.SelectedData(copies));
    EXPECT_NE(dynamic_cast<T*>(copies[id]), nullptr);
    // The map does not free the copies, so they are deleted one by one here.
    copies.ForEach([](UINT, CFigureData* copy) { delete copy; });

    EXPECT_TRUE(doc.DelSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 0);
}

// Dot markers and texts are filtered by the area and found by a point;
// dimensions and leaders always come whole.
TYPED_TEST(DocumentKindTest, QueriesFindTheElementsOfTheKind)
{
    using T = TypeParam;
    using Traits = ElementKindTraits<T>;
    CVrdDoc doc;
    const UINT nearId = doc.AddDrawData(Sample<T>::Make(0));
    // Far outside the area of 1000 to each side, so only a kind that ignores the area can still
    // return it.
    const UINT farId = doc.AddDrawData(Sample<T>::Make(100000));
    const CDRect area(-1000, -1000, 1000, 1000);
    ElementMap<T> found;
    ASSERT_TRUE(doc.GetDrawDataMap(found, &area));
    EXPECT_TRUE(found.Contains(nearId));
    // The kind's traits decide the expectation: a filtered kind must leave the far element out, an
    // unfiltered one must include it.
    EXPECT_EQ(found.Contains(farId), !Traits::areaFiltered);
    // Decided at compile time, so kinds without a point query never need the overload called
    // inside.
    if constexpr (Traits::pointQuery) {
        // A corner of the element's own rectangle serves as the point, which saves working out a
        // hit position for each kind.
        CDRect rect = doc.GetDrawData(nearId)->GetCircumRect();
        ElementMap<T> atPoint;
        ASSERT_TRUE(doc.GetDrawDataMap(rect.TopLeft(), atPoint));
        EXPECT_TRUE(atPoint.Contains(nearId));
        EXPECT_FALSE(atPoint.Contains(farId));
    }
}

TYPED_TEST(DocumentKindTest, CompoundMoveCarriesTheMember)
{
    using T = TypeParam;
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(Sample<T>::Make(0));
    const double left = LeftOf<T>(doc, id);
    CUIntArray members;
    members.Add(id);
    CCompFigure figure;
    // The figure itself is never added to the document. The move works from the member IDs it
    // carries.
    figure.SetCompFigure(QStringLiteral("組"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    doc.MoveCompoundData(figure, CDSize(3, 0));
    EXPECT_NEAR(LeftOf<T>(doc, id), left + 3, 1e-6);
}

TEST_F(DocumentTest, ResizedTextMovesButKeepsItsSize)
{
    CVrdDoc doc;
    const UINT text = doc.AddDrawData(MakeText(10));
    const UINT marker = doc.AddDrawData(Sample<CDotMarker>::Make(10));
    // Positions double while the text height stays: the text goes from x = 10 to 20, and the
    // marker, plotted at 10 + 5 = 15, goes to 30.
    doc.ResizeDocData(2.0);
    CJChar storedText;
    doc.GetDrawData(text, storedText);
    EXPECT_DOUBLE_EQ(storedText.PtText().X(), 20.0);
    EXPECT_DOUBLE_EQ(storedText.Height(), 5.0);
    CDotMarker storedMarker;
    doc.GetDrawData(marker, storedMarker);
    EXPECT_DOUBLE_EQ(storedMarker.PlotPt().X(), 30.0);
}

TEST_F(DocumentTest, CurrentArrowNamesComeFromTheArrowTable)
{
    // The lookup of code 1 below depends on the table being filled first.
    CDrawCode::c_pCode->InitializeArrowTable();
    CVrdDoc doc;
    CArrowShape arrow;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchArrowData(1, arrow));
    doc.SetSrtArCode(1);
    // A code expected to be absent from the table, for the failing lookup at the end.
    doc.SetEndArCode(9999);
    QString name = QStringLiteral("前");
    EXPECT_TRUE(doc.GetCurrentSrtArCode(name));
    EXPECT_EQ(name, arrow.ShapeShowName());
    // The string still holds the start arrow's name at this point, so finding it empty shows that
    // a failed lookup clears it.
    EXPECT_FALSE(doc.GetCurrentEndArCode(name));
    EXPECT_TRUE(name.isEmpty());
}
