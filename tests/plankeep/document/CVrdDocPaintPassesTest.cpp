/*
 * Paints small documents into recording contexts and checks the records: how many there are, in
 * what order, and with which pen, colour and text. The helpers build sample elements offset by x,
 * the document's Redraw calls turn them into records, and Recording searches those. Colours come
 * from the shared code tables, so a pen colour serves as the mark by which an element is found
 * again. The fixture sets up the font table before a test body runs, and tests that need a profile
 * setting write it before they create a document.
 */
#include "tests/plankeep/document/StartupTablesTest.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

// The painting passes of a document beyond the plain curves: pictures and
// OLE elements first, then the dimensions and leaders after the curves, in
// measure mode; and the pens while one-pixel pens are switched on.

namespace {

// A code that is not in the shared table fails the test without stopping it, and the colour of a
// default CDrawColor is returned.
COLORREF TableColor(UINT code)
{
    CDrawColor color;
    EXPECT_TRUE(CDrawCode::c_pCode->SearchColorData(code, color));
    return color.GetColor();
}

// The colour code of the text is fixed here at 1 and does not follow the colour a caller gives its
// dimension. The 128 matches the character set under which the fixture registers its font.
CJChar MakeValue(const QString& text, double x)
{
    return CJChar(text, CDPoint(x, 6), 5.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128,
                  FALSE);
}

// The dimension line runs from (x, 5) to (x + 10, 5), with an extension line at either end from y
// 0 to 6. The value is passed as the text "100" and is not worked out from the length of 10;
// showValue decides whether it is to be shown.
CLineMeasure MakeLineMeasure(double x, UINT color = 1, BOOL showValue = FALSE)
{
    CLineMeasure measure;
    measure.SetLineMeasure(CDSline(x, 5, x + 10, 5), TRUE, CDPoint(x, 0), CDSline(x, 0, x, 6), TRUE,
                           CDPoint(x + 10, 0), CDSline(x + 10, 0, x + 10, 6), 9, 1, CDPoint(x, 5), 1.0, 9, 1,
                           CDPoint(x + 10, 5), 1.0, showValue, MakeValue(QStringLiteral("100"), x), 1, color, 1, 1, 1,
                           FALSE);
    return measure;
}

// A quarter circle of radius 10 about (x, 0): the two end points given must lie on the arc, at (x
// + 10, 0) for 0 degrees and (x, 10) for 90.
CAngleMeasure MakeAngleMeasure(double x)
{
    CAngleMeasure measure;
    measure.SetAngleMeasure(CDArc(x, 0, 10, 0, 0, 90), TRUE, CDPoint(x + 10, 0), CDSline(x + 9, 0, x + 10, 0), FALSE,
                            CDPoint(x, 10), CDSline(x, 9, x, 10), 6, 1, CDPoint(x + 10, 0), 1.0, 6, 1,
                            CDPoint(x, 10), 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
    return measure;
}

CRadiusMeasure MakeRadiusMeasure(double x)
{
    CRadiusMeasure measure;
    measure.SetRadiusMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x + 10, 10), 1.0, FALSE, CJChar(), 1, 1, 1, 1,
                             1, FALSE);
    return measure;
}

CDiametMeasure MakeDiametMeasure(double x)
{
    CDiametMeasure measure;
    measure.SetDiametMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x, 0), 1.0, 6, 1, CDPoint(x + 10, 10), 1.0,
                             FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
    return measure;
}

CDrawerLine MakeLeader(double x)
{
    CDPointArray points;
    points.Add(CDPoint(x, 0));
    points.Add(CDPoint(x + 10, 10));
    CDrawerLine leader;
    leader.SetDrawerLine(CDCline(points), 6, 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, FALSE);
    return leader;
}

// Adds one sample of every dimension kind and the leader; their IDs.
std::vector<UINT> AddMeasures(CVrdDoc& doc)
{
    // The samples start 20 apart and reach 10 to the right, so they stay clear of each other. A
    // braced list is evaluated from left to right, so the IDs come in the order of adding.
    return {doc.AddDrawData(MakeLineMeasure(0)), doc.AddDrawData(MakeAngleMeasure(20)),
            doc.AddDrawData(MakeRadiusMeasure(40)), doc.AddDrawData(MakeDiametMeasure(60)),
            doc.AddDrawData(MakeLeader(80))};
}

// An OLE element on the layer, held by an item of the document.
UINT AddOleElement(CVrdDoc& doc, UINT layer = 1)
{
    // Element and item point at each other, and the link is complete before the element is added
    // to the document. Both are created with new and never deleted here; the document is handed
    // the two pointers.
    auto* element = new CJOleData(CDRect(0, 0, 20, 10), layer);
    auto* item = new CVrdCntrItem(&doc, element);
    element->SetCntrItem(item);
    doc.AddItem(item);
    return doc.AddDrawData(element);
}

struct Recording {
    CDC dc;
    // Points at the recorder attached to dc and is not deleted here; use it only while this object
    // lives.
    RecordingBackend* recorder = nullptr;
    explicit Recording(bool printing = false)
    {
        DeviceFacts facts;
        facts.printing = printing;
        facts.pixels = QSize(100000, 100000);
        recorder = dc.AttachRecorder(facts);
    }
    const std::vector<DcRecord>& Records() const { return recorder->GetRecords(); }
    // Index of the first record drawn with the pen colour, or -1.
    long FirstWithPen(COLORREF color) const
    {
        const auto& records = Records();
        const auto found = std::find_if(records.begin(), records.end(),
                                        [color](const DcRecord& record) { return record.pen.color == color; });
        return found == records.end() ? -1 : static_cast<long>(found - records.begin());
    }
    // Compares the whole text of a record: a value drawn character by character is found as "1" or
    // "0", not as "100".
    bool AnyText(const QString& text) const
    {
        return std::any_of(Records().begin(), Records().end(),
                           [&text](const DcRecord& record) { return record.text == text; });
    }
};

class PaintPassesTest : public StartupTablesTest {
protected:
    // The value texts need font 1; start-up fills the font table from the
    // system's fonts, which a test cannot count on.
    PaintPassesTest()
    {
        CUIntArray charsets;
        charsets.Add(128);
        CDrawCode::c_pCode->InitializeFontsTable();
        CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
    }
    // Works on a local copy of the layer, which has to be written back with ChangeLayerData. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    static void HideLayer(CVrdDoc& doc, UINT code)
    {
        CDrawLayer layer;
        ASSERT_TRUE(doc.SearchLayerData(code, layer));
        layer.ChangeShowState(FALSE);
        ASSERT_TRUE(doc.ChangeLayerData(code, layer));
    }
};

}  // namespace

TEST_F(PaintPassesTest, EveryDimensionKindAndTheLeaderIsDrawnUnselectedAndSelected)
{
    CVrdDoc doc;
    const std::vector<UINT> ids = AddMeasures(doc);
    for (UINT id : ids) {
        ASSERT_NE(id, 0u);
    }
    Recording unselected;
    doc.RedrawDocData(&unselected.dc, 0);
    const size_t unselectedCount = unselected.Records().size();
    EXPECT_GT(unselectedCount, 0u);

    for (UINT id : ids) {
        doc.SetSelectDataID(id);
    }
    Recording selected;
    doc.RedrawDocData(&selected.dc, 0);
    // If the ordinary pass drew the selected elements as well, they would leave records twice and
    // the count would grow.
    EXPECT_EQ(selected.Records().size(), unselectedCount) << "each drawn once, by the selection pass";
    EXPECT_NE(selected.FirstWithPen(doc.SelectElemColor()), -1);
    EXPECT_EQ(unselected.FirstWithPen(doc.SelectElemColor()), -1);
}

TEST_F(PaintPassesTest, EachMeasureKindDrawsSomething)
{
    using Add = UINT (*)(CVrdDoc&);
    const struct {
        const char* kind;
        Add add;
    } cases[] = {
        {"linear", [](CVrdDoc& d) { return d.AddDrawData(MakeLineMeasure(0)); }},
        {"angular", [](CVrdDoc& d) { return d.AddDrawData(MakeAngleMeasure(0)); }},
        {"radius", [](CVrdDoc& d) { return d.AddDrawData(MakeRadiusMeasure(0)); }},
        {"diameter", [](CVrdDoc& d) { return d.AddDrawData(MakeDiametMeasure(0)); }},
        {"leader", [](CVrdDoc& d) { return d.AddDrawData(MakeLeader(0)); }},
    };
    for (const auto& c : cases) {
        CVrdDoc doc;
        ASSERT_NE(c.add(doc), 0u) << c.kind;
        Recording shown;
        doc.RedrawDocData(&shown.dc, 0);
        // This must hold before the layer is hidden: a kind that never drew would also give the
        // empty recording expected below.
        EXPECT_FALSE(shown.Records().empty()) << c.kind;
        HideLayer(doc, 1);
        Recording hidden;
        doc.RedrawDocData(&hidden.dc, 0);
        EXPECT_TRUE(hidden.Records().empty()) << c.kind;
    }
}

// Measure mode draws the value text as characters, not as its box.
TEST_F(PaintPassesTest, ShownValueTextOfADimensionIsDrawnAsCharacters)
{
    CVrdDoc doc;
    ASSERT_NE(doc.AddDrawData(MakeLineMeasure(0, 1, TRUE)), 0u);
    Recording recording;
    doc.RedrawDocData(&recording.dc, 0);
    EXPECT_TRUE(recording.AnyText(QStringLiteral("1")));
    EXPECT_TRUE(recording.AnyText(QStringLiteral("0")));
}

// The lines take the pen's colour and the value text its text colour.
TEST_F(PaintPassesTest, BlackPaperDrawsADimensionOfColourOneWithColourEightOnScreenOnly)
{
    // Written before the loop creates its documents, so each of them starts with the setting in
    // place.
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Paper0"), 0);
    for (bool printing : {false, true}) {
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(MakeLineMeasure(0, 1, TRUE));
        ASSERT_NE(id, 0u);
        Recording recording(printing);
        doc.RedrawDocData(&recording.dc, 0);
        ASSERT_FALSE(recording.Records().empty());
        // The dimension and its value both have colour code 1. On screen that is replaced by code
        // 8, while the printing round keeps 1.
        const COLORREF expected = TableColor(printing ? 1 : 8);
        size_t texts = 0;
        for (const DcRecord& record : recording.Records()) {
            const bool text = record.name == QStringLiteral("TextOut");
            texts += text ? 1 : 0;
            EXPECT_EQ(text ? record.textColor : record.pen.color, expected)
                << "printing " << printing << ": " << record.ToString().toStdString();
        }
        // The value "100" gives one TextOut for each of its three characters.
        EXPECT_EQ(texts, 3u) << "printing " << printing;
        // The replacement belongs to the painting alone; the element keeps its stored code.
        EXPECT_EQ(doc.GetDrawData(id)->ColorCode(), 1u);
    }
}

// Pictures, then OLE elements, then fills, then the curves, then the
// dimensions: later kinds are drawn over earlier ones.
TEST_F(PaintPassesTest, KindsAreDrawnOleFirstCurvesThenDimensions)
{
    CVrdDoc doc;
    // Added in the reverse of the expected order, dimension, line, then OLE element, so drawing in
    // the order of adding would fail the test.
    ASSERT_NE(doc.AddDrawData(MakeLineMeasure(0, 5)), 0u);
    ASSERT_NE(doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 3, 1, 1, 0)), 0u);
    ASSERT_NE(AddOleElement(doc), 0u);
    Recording recording;
    doc.RedrawDocData(&recording.dc, 0);
    const long ole = recording.FirstWithPen(CJOleData::kPlaceholderColor);
    const long line = recording.FirstWithPen(TableColor(3));
    const long dimension = recording.FirstWithPen(TableColor(5));
    // A missing colour gives -1, which would pass as earlier than anything. Once the OLE index is
    // known to be real, the two comparisons below also prove that the line and the dimension were
    // found.
    ASSERT_NE(ole, -1);
    EXPECT_LT(ole, line);
    EXPECT_LT(line, dimension);
}

// Selected OLE elements keep the selection colour even on paper.
TEST_F(PaintPassesTest, OleElementIsDrawnOnItsShownLayerSelectedInTheSelectionColour)
{
    const struct {
        const char* name;
        bool select;
        bool printing;
        bool hide;
        bool selectionColour;
    } cases[] = {
        {"unselected", false, false, false, false},
        {"selected", true, false, false, true},
        {"selected, printed", true, true, false, true},
        {"hidden layer", false, false, true, false},
    };
    for (const auto& c : cases) {
        CVrdDoc doc;
        const UINT id = AddOleElement(doc);
        ASSERT_NE(id, 0u) << c.name;
        if (c.select) {
            doc.SetSelectDataID(id);
            // The selection set does not reach the OLE element's own flag yet.
            doc.OleData(0)->ChangeSelectState(1);
        }
        if (c.hide) {
            HideLayer(doc, 1);
        }
        Recording recording(c.printing);
        doc.RedrawDocData(&recording.dc, 0);
        if (c.hide) {
            EXPECT_TRUE(recording.Records().empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(recording.Records().empty()) << c.name;
        const COLORREF expected = c.selectionColour ? doc.SelectElemColor() : CJOleData::kPlaceholderColor;
        for (const DcRecord& record : recording.Records()) {
            EXPECT_EQ(record.pen.color, expected) << c.name;
        }
    }
}

TEST_F(PaintPassesTest, PictureIsDrawnOnlyOnAShownLayer)
{
    for (bool hide : {false, true}) {
        CVrdDoc doc;
        CVrdPicture picture = picturetest::MakePicture(10, 10, 24, 1000);
        picture.SetImagePos(CDPoint(0, 0), 1.0, 1.0, 0.0);
        picture.ChangeLayerCode(1);
        const UINT id = doc.AddDrawData(picture);
        ASSERT_NE(id, 0u);
        // Selected in both rounds, so that the last check shows a selected picture brings no pen
        // of the selection colour.
        doc.SetSelectDataID(id);
        if (hide) {
            HideLayer(doc, 1);
        }
        Recording recording;
        doc.RedrawDocData(&recording.dc, 0);
        EXPECT_EQ(recording.Records().empty(), hide) << "hidden " << hide;
        EXPECT_EQ(recording.FirstWithPen(doc.SelectElemColor()), -1);
    }
}

// A compound plot draws its dimension members moved to the placement point.
TEST_F(PaintPassesTest, CompoundPlotAndGroupDrawTheirDimensionMembers)
{
    CVrdDoc doc;
    const UINT member = doc.AddDrawData(MakeLineMeasure(0, 5));
    ASSERT_NE(member, 0u);
    CUIntArray ids;
    ids.Add(member);
    CCompFigure plot;
    // Placed at (100, 50) without rotation and at scale 1, so the members are only shifted and
    // keep their size.
    plot.SetCompFigure(QStringLiteral("plot"), ids, 1, 1, FALSE, CDPoint(100, 50), 0.0, 1.0, 1.0);

    Recording inPlace;
    doc.RedrawCompoundData(&inPlace.dc, 0, plot);
    Recording placed;
    doc.RedrawCompPlotData(&placed.dc, plot);
    ASSERT_FALSE(inPlace.Records().empty());
    // The loop below indexes both recordings with one counter, so a difference in length has to
    // stop the test here.
    ASSERT_EQ(placed.Records().size(), inPlace.Records().size());
    // 100 logical units per millimetre: the plot moves every point by (10000, 5000).
    for (size_t i = 0; i < inPlace.Records().size(); ++i) {
        const DcRecord& before = inPlace.Records()[i];
        const DcRecord& after = placed.Records()[i];
        ASSERT_EQ(before.points.size(), after.points.size()) << before.ToString().toStdString();
        for (size_t p = 0; p < before.points.size(); ++p) {
            EXPECT_EQ(after.points[p], before.points[p] + CPoint(10000, 5000)) << before.ToString().toStdString();
        }
    }
}

// One-pixel pens: width 0 and no geometric pen on screen; printing keeps
// the full widths.
TEST_F(PaintPassesTest, OnePixelPensOnScreenAndFullWidthsOnPaper)
{
    Profile::WriteProfileInt(QStringLiteral("PenDefaultStyle"), QStringLiteral("AlwaysOnePixel"), 1);
    CVrdDoc doc;
    ASSERT_TRUE(doc.IsAlwaysOnePixel());
    // The key holds the 3 in its low half and the 2 from bit 16 up. The width code 4 appears in
    // neither key, since it makes no difference to a one-pixel pen; TRUE as the last argument sets
    // the top four bits.
    EXPECT_EQ(doc.DrawPenKey(3, 0, 2, 4, FALSE), 0x00020003u);
    EXPECT_EQ(doc.DrawPenKey(3, 0, 2, 4, TRUE), 0xF0020003u);
    CPen* pen = doc.SelectDrawPen(3, 0, 2, 4, TRUE, 0);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetSpec().width, 0);

    const UINT id = doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 3, 1, 4, 0));
    ASSERT_NE(id, 0u);
    CFigureData* line = const_cast<CFigureData*>(doc.GetDrawData(id));
    const CDrawPenWidth* width = doc.PenWidthTable().PLookup(4);
    ASSERT_NE(width, nullptr);
    // Rounds to the nearest unit: a PenWidth() of 0.125 at a drawing scale of 1 gives 12.5 and so
    // 13.
    const LONG fullWidth = static_cast<LONG>(std::floor(width->PenWidth() * 100 * doc.DrawScale() + 0.5));
    // With a full width of 0 the printing round could not be told from the one-pixel round.
    ASSERT_GT(fullWidth, 0);
    for (bool printing : {false, true}) {
        Recording recording(printing);
        // The arguments are the same in both rounds, so the difference in the pen comes from the
        // context, printing or not.
        doc.RedrawFigureData(&recording.dc, 0, line, 0, TRUE);
        ASSERT_FALSE(recording.Records().empty());
        const CPen::Spec& spec = recording.Records().front().pen;
        EXPECT_EQ(spec.width, printing ? fullWidth : 0) << "printing " << printing;
        EXPECT_EQ(spec.IsGeometric(), printing) << "printing " << printing;
    }
    EXPECT_TRUE(doc.IsAlwaysOnePixel());
}

// Invariant: with a view rectangle stored, an element with a rectangle is
// drawn only when its rectangle at the drawing scale (the stored one times
// the drawing scale over its layer's) meets that view rectangle, widened
// by the widest pen; dimensions and leaders are always drawn, and without
// a view rectangle everything is.
TEST_F(PaintPassesTest, ElementsOutsideTheViewRectangleAreSkipped)
{
    struct Case {
        const char* name;
        // Different in each case, since the pen colour is the only way to tell afterwards which
        // element was drawn.
        UINT color;
        std::function<UINT(CVrdDoc&, UINT color)> add;
        bool drawn;
    };
    const auto line = [](double x1, double y1, double x2, double y2, UINT layer) {
        // Captures by value, because the returned function is called after the parameters of the
        // outer one are gone.
        return [=](CVrdDoc& d, UINT color) { return d.AddDrawData(CDSline(x1, y1, x2, y2, layer, color, 1, 1, 0)); };
    };
    // The crossing line has both ends outside the view and still counts, as its rectangle meets
    // it. On layer 2 the stored 50 becomes 50 * 100 / 10 = 500 mm, inside the 1000 mm view, while
    // 500 becomes 5000 mm and falls outside.
    const Case cases[] = {
        {"inside", 2, line(100, 100, 200, 200, 1), true},
        {"far outside", 3, line(50000, 50000, 50100, 50000, 1), false},
        {"crossing", 4, line(-5000, 500, 5000, 500, 1), true},
        {"inside at the drawing scale", 5, line(50, 50, 60, 60, 2), true},
        {"outside at the drawing scale", 6, line(500, 500, 510, 510, 2), false},
        {"dimension outside", 7, [](CVrdDoc& d, UINT color) { return d.AddDrawData(MakeLineMeasure(50000, color)); },
         true},
    };
    // The round without a view shows that the elements missing from the first round can be drawn
    // and were left out only because of the view rectangle.
    for (const bool withView : {true, false}) {
        CVrdDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // The positions in the cases and the 100 given to SetViewRect rely on this scale.
        ASSERT_EQ(doc.DrawScale(), 100);
        CDrawLayer layer;
        ASSERT_TRUE(doc.SearchLayerData(1, layer));
        layer.SetDrawLayer(layer.LayerName(), TRUE, FALSE, 100.0);
        doc.ChangeLayerData(1, layer);
        // Layer 2 at 1/10: its elements are drawn ten times their size.
        layer.SetDrawLayer(QStringLiteral("1/10"), TRUE, FALSE, 10.0);
        doc.ChangeLayerData(2, layer);
        for (const Case& c : cases) {
            c.add(doc, c.color);
        }
        // The view shows 0 to 1000 mm both ways.
        const CRect clip = withView ? CRect(0, 100000, 100000, 0) : CRect(0, 0, 0, 0);
        doc.SetViewRect(&clip, 100);
        Recording recording;
        doc.RedrawDocData(&recording.dc, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withView ? " with a view" : " without"));
            EXPECT_EQ(recording.FirstWithPen(TableColor(c.color)) >= 0, !withView || c.drawn);
        }
    }
}
