/*
 * Paints documents into a recording device and checks the recorded calls: pen, brush and text
 * colours, raster operation, points. The usual path is to write the profile, build the document,
 * add elements, attach a recorder to a CDC and call RedrawDocData; the recorder then holds the
 * calls in order. The colour rules depend on the paper colour and on whether the device prints,
 * while the stored elements have to stay as they were. Other tests cover the pen cache, the names
 * of compound figures, and painting after a save, a load and an undo.
 */
#include "tests/plankeep/document/StartupTablesTest.h"

#include "figures/elements/CJChar.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

COLORREF TableColor(UINT code)
{
    CDrawColor color;
    EXPECT_TRUE(CDrawCode::c_pCode->SearchColorData(code, color));
    return color.GetColor();
}

// The pens of the recorded drawing calls.
std::vector<COLORREF> PenColors(const RecordingBackend& recorder)
{
    std::vector<COLORREF> colors;
    for (const DcRecord& record : recorder.GetRecords()) {
        colors.push_back(record.pen.color);
    }
    return colors;
}

CCompoundCurve SquareOutline(double size)
{
    CDPointArray corners;
    corners.Add(CDPoint(0, 0));
    corners.Add(CDPoint(size, 0));
    corners.Add(CDPoint(size, size));
    corners.Add(CDPoint(0, size));
    corners.Add(CDPoint(0, 0));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    return outline;
}

class DocumentDrawTest : public StartupTablesTest {
protected:
    // Texts are drawn only in a face of the font table.
    static void AddFont()
    {
        CUIntArray charsets;
        charsets.Add(0);
        CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("Arial"), charsets, 0));
    }
    // Paper colour 0 turns the black-paper rules on.
    void UseBlackPaper() { Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Paper0"), 0); }
};

}  // namespace

// Invariant: black paper changes how colour 1 looks on screen only; the
// stored colour code never changes.
TEST_F(DocumentDrawTest, BlackPaperDrawsColourOneWithColourEightOnScreenOnly)
{
    UseBlackPaper();
    struct Case {
        bool printing;
        COLORREF expected;
    };
    // On screen colour 1 is replaced by colour 8; in print the paper counts as white, so colour 1
    // keeps its own look.
    const Case cases[] = {{false, TableColor(8)}, {true, TableColor(1)}};
    for (const Case& c : cases) {
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
        ASSERT_NE(id, 0u);
        CDC dc;
        DeviceFacts facts;
        facts.printing = c.printing;
        RecordingBackend* recorder = dc.AttachRecorder(facts);
        doc.RedrawDocData(&dc, 0);
        const std::vector<COLORREF> colors = PenColors(*recorder);
        ASSERT_FALSE(colors.empty()) << "printing " << c.printing;
        for (COLORREF color : colors) {
            EXPECT_EQ(color, c.expected) << "printing " << c.printing;
        }
        EXPECT_EQ(doc.GetDrawData(id)->ColorCode(), 1u);
    }
}

// Invariant: white (colour 8) stays visible on white paper. SXF drawings keep
// their texts and title blocks in white; on white paper, on screen, and in
// print, where paper is white whatever the screen's colour, they are drawn
// with colour 1. The stored colour code never changes.
TEST_F(DocumentDrawTest, WhiteElementsAreDrawnWithColourOneOnWhitePaperAndInPrint)
{
    struct Case {
        const char* name;
        bool blackPaper;
        bool printing;
        UINT color;
        COLORREF expected;
    };
    const Case cases[] = {
        {"colour 8 on white paper", false, false, 8, TableColor(1)},
        {"colour 8 printed", false, true, 8, TableColor(1)},
        {"colour 8 printed from black paper", true, true, 8, TableColor(1)},
        {"colour 8 on black paper", true, false, 8, TableColor(8)},
        {"colour 3 on white paper", false, false, 3, TableColor(3)},
    };
    AddFont();
    for (const Case& c : cases) {
        // Written for both papers, because the entry from the case before is still in the profile.
        Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Paper0"),
                                 c.blackPaper ? 0 : 0xFFFFFF);
        CVrdDoc doc;
        const UINT line = doc.AddDrawData(CDSline(0, 0, 10, 0, 1, c.color, 1, 1, 0));
        const UINT text = doc.AddDrawData(CJChar(QStringLiteral("A"), CDPoint(0, 5), 3.0, 3.0, 0.0, 0.0, 0.0, 0.0,
                                                 1, 1, FALSE, FALSE, FALSE, 1, c.color, 1, 0, 128, FALSE));
        ASSERT_NE(text, 0u) << c.name;
        CDC dc;
        DeviceFacts facts;
        facts.printing = c.printing;
        RecordingBackend* recorder = dc.AttachRecorder(facts);
        doc.RedrawDocData(&dc, 0);
        int texts = 0;
        int strokes = 0;
        for (const DcRecord& record : recorder->GetRecords()) {
            // Texts show their colour in textColor and strokes in the pen, so they are told apart:
            // a call named TextOut is a text, another call with points is a stroke, and the rest
            // is passed over.
            if (record.name.startsWith(QLatin1String("TextOut"))) {
                ++texts;
                EXPECT_EQ(record.textColor, c.expected) << c.name;
            } else if (!record.points.empty()) {
                ++strokes;
                EXPECT_EQ(record.pen.color, c.expected) << c.name << " " << record.ToString().toStdString();
            }
        }
        // Both kinds must turn up at least once; otherwise the colour checks in the loop might
        // never have run.
        EXPECT_GT(texts, 0) << c.name;
        EXPECT_GT(strokes, 0) << c.name;
        EXPECT_EQ(doc.GetDrawData(line)->ColorCode(), c.color) << c.name;
        EXPECT_EQ(doc.GetDrawData(text)->ColorCode(), c.color) << c.name;
    }
}

TEST_F(DocumentDrawTest, WhiteFillOnWhitePaperIsDrawnWithColourOne)
{
    CVrdDoc doc;
    const UINT frame = doc.AddDrawData(SquareOutline(10));
    CHatchPaint fill;
    fill.SetHatchingPaint(frame, 0, CUIntArray(), 1, 8, 0);
    const UINT id = doc.AddDrawData(fill);
    ASSERT_NE(id, 0u);
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    doc.RedrawDocData(&dc, 0);
    ASSERT_FALSE(recorder->GetRecords().empty());
    bool filled = false;
    for (const DcRecord& record : recorder->GetRecords()) {
        // Only calls with a solid brush are judged, as these paint the fill; the flag makes sure
        // that there was one.
        if (record.brush.lbStyle == BS_SOLID) {
            filled = true;
            EXPECT_EQ(record.brush.lbColor, TableColor(1)) << record.ToString().toStdString();
        }
    }
    EXPECT_TRUE(filled);
    EXPECT_EQ(doc.GetDrawData(id)->ColorCode(), 8u);
}

TEST_F(DocumentDrawTest, SelectedElementIsDrawnInTheSelectionColourOnScreenAndItsOwnWhenPrinted)
{
    struct Case {
        bool printing;
        bool selectionColour;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 3, 1, 1, 0));
        doc.SetSelectDataID(id);
        CDC dc;
        DeviceFacts facts;
        facts.printing = c.printing;
        RecordingBackend* recorder = dc.AttachRecorder(facts);
        doc.RedrawDocData(&dc, 0);
        const std::vector<COLORREF> colors = PenColors(*recorder);
        ASSERT_FALSE(colors.empty());
        // Only the last recorded call is compared. The selection colour belongs to the screen: in
        // print the selected line has its own colour 3.
        EXPECT_EQ(colors.back(), c.selectionColour ? doc.SelectElemColor() : TableColor(3));
    }
}

TEST_F(DocumentDrawTest, FillOfColourOneOnBlackPaperUsesNotCopyAndRestoresTheRasterOperation)
{
    UseBlackPaper();
    CVrdDoc doc;
    const UINT frame = doc.AddDrawData(SquareOutline(10));
    CHatchPaint fill;
    fill.SetHatchingPaint(frame, 0, CUIntArray(), 1, 1, 0);
    ASSERT_NE(doc.AddDrawData(fill), 0u);
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    // Set to something other than the usual copy mode, so that the check at the end can tell a
    // restored value from a default.
    dc.SetROP2(R2_XORPEN);
    doc.RedrawDocData(&dc, 0);
    ASSERT_FALSE(recorder->GetRecords().empty());
    for (const DcRecord& record : recorder->GetRecords()) {
        // R2_NOTCOPYPEN puts down the inverse of the pen's colour, which is how a fill of colour 1
        // stands out from the black paper.
        EXPECT_EQ(record.rop2, R2_NOTCOPYPEN) << record.ToString().toStdString();
    }
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
}

TEST_F(DocumentDrawTest, PenKeyPacksColourModeTypeAndWidth)
{
    CVrdDoc doc;
    // From the low byte up the key holds the colour code, the mode, the line type and the width:
    // 3, 0, 2, 4 gives 0x04020003. The last argument set to TRUE fills the top four bits, which
    // gives 0xF4020003.
    EXPECT_EQ(doc.DrawPenKey(3, 0, 2, 4, TRUE), 0xF4020003u);
    EXPECT_EQ(doc.DrawPenKey(3, 0, 2, 4, FALSE), 0x04020003u);
    // Only the low byte of the colour code is used. Without that cut, bit 8 of 0x1FF would spill
    // into the mode byte and make the 2 a 3.
    EXPECT_EQ(doc.DrawPenKey(0x1FF, 2, 1, 1, FALSE), 0x010102FFu);
}

TEST_F(DocumentDrawTest, PensAreMadeOncePerKeyAndMissingCodesGiveNone)
{
    CVrdDoc doc;
    CPen* first = doc.SelectDrawPen(3, 0, 2, 4, TRUE, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(doc.SelectDrawPen(3, 0, 2, 4, TRUE, 0), first);
    EXPECT_TRUE(first->GetSpec().IsGeometric());
    EXPECT_FALSE(first->GetSpec().dashes.empty());
    EXPECT_EQ(doc.SelectDrawPen(0, 0, 1, 1, FALSE, RGB(1, 2, 3)), nullptr);  // colour code 0 in mode 0
    // Line type 99 and, below, width code 99 are not in the tables; the caller then gets null and
    // has to check for it.
    EXPECT_EQ(doc.SelectDrawPen(1, 0, 99, 1, FALSE, 0), nullptr);
    EXPECT_EQ(doc.SelectDrawPen(1, 0, 1, 99, FALSE, 0), nullptr);
    CPen* given = doc.SelectDrawPen(0, 1, 1, 1, FALSE, RGB(1, 2, 3));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetSpec().color, RGB(1, 2, 3));
    // The key for this call equals the one before, since the RGB value is not part of it. The pen
    // must still have the new colour, so in mode 1 a cached pen may not be handed out on its key
    // alone.
    EXPECT_EQ(doc.SelectDrawPen(0, 1, 1, 1, FALSE, RGB(4, 5, 6))->GetSpec().color, RGB(4, 5, 6));
}

TEST_F(DocumentDrawTest, CompoundPlotDrawsItsMembersAtThePlacementScaled)
{
    CVrdDoc doc;
    const UINT member = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    CUIntArray ids;
    ids.Add(member);
    CCompFigure plot;
    plot.SetCompFigure(QStringLiteral("plot"), ids, 1, 1, FALSE, CDPoint(100, 50), 0.0, 2.0, 2.0);
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    doc.RedrawCompPlotData(&dc, plot);
    ASSERT_FALSE(recorder->GetRecords().empty());
    const DcRecord& record = recorder->GetRecords().back();
    ASSERT_GE(record.points.size(), 2u);
    // 100 logical units per millimetre, drawing scale 100 over layer scale 100.
    EXPECT_EQ(record.points.front(), CPoint(10000, 5000));
    // The member's end at 10 lands at 100 + 10 x 2 = 120 mm, so 12000; its start at 0 lands at 100
    // mm, so 10000.
    EXPECT_EQ(record.points.back(), CPoint(12000, 5000));
}

TEST_F(DocumentDrawTest, RenameCompoundDataAppendsTheIdOnce)
{
    struct Case {
        UINT id;
        QString name;
        QString expected;
    };
    // The ID is looked for anywhere in the name, not just at its end: x_12_a already holds _12 and
    // stays as it is. An empty name becomes the bare _7.
    const Case cases[] = {
        {12, QStringLiteral("door"), QStringLiteral("door_12")},
        {12, QStringLiteral("x_12_a"), QStringLiteral("x_12_a")},
        {7, QString(), QStringLiteral("_7")},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        CUIntArray ids;
        ids.Add(1);
        CCompFigure figure;
        figure.SetCompFigure(c.name, ids, 3, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
        ElementMap<CCompFigure> figures;
        figures.SetAt(c.id, figure);
        // The map is put in directly to fix the ID and the raw name; AddDrawData would choose the
        // ID and append it to the name itself.
        doc.SetDrawDataMap(figures);
        doc.RenameCompoundData();
        doc.RenameCompoundData();
        CCompFigure stored;
        ASSERT_TRUE(doc.GetDrawData(c.id, stored));
        EXPECT_EQ(stored.CompoundDataName(), c.expected);
    }
}

TEST_F(DocumentDrawTest, ArrowsAreDrawnOnlyForCodesOtherThanNoArrow)
{
    struct Case {
        UINT code;
        bool drawsArrow;
    };
    for (const Case& c : {Case{0, false}, Case{14, false}, Case{1, true}}) {
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
        if (c.code != 0) {
            doc.AddArrowCodeOfDrawData(id, c.code, CVrdDoc::kEndArrow);
        }
        CDC lineOnly;
        RecordingBackend* lineRecorder = lineOnly.AttachRecorder();
        // This draws the line by itself and gives the count to compare with: an arrow shows as
        // extra calls in the whole paint.
        doc.RedrawFigureData(&lineOnly, 0, const_cast<CFigureData*>(doc.GetDrawData(id)), 0, 0);
        CDC whole;
        RecordingBackend* recorder = whole.AttachRecorder();
        doc.RedrawDocData(&whole, 0);
        EXPECT_EQ(recorder->GetRecords().size() > lineRecorder->GetRecords().size(), c.drawsArrow)
            << "code " << c.code;
    }
}

// Fault: the stored marker was scaled up for its drawing and back down
// afterwards, and 0.1 x (100 / 3) x (3 / 100) is not 0.1 in doubles, so
// every paint could move it a little.
TEST_F(DocumentDrawTest, PaintingLeavesADotMarkerWhereItIsStored)
{
    CVrdDoc doc;
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(2, layer));
    // With a layer scale of 3 against the drawing scale of 100 the factor is 100 / 3, which
    // doubles cannot hold exactly.
    layer.ChangeLayerScale(3.0);
    ASSERT_TRUE(doc.ChangeLayerData(2, layer));
    const UINT id = doc.AddDrawData(CDotMarker(0.1, 0.2, 1, 0.0, 1.0, 2, 1, 0));
    ASSERT_NE(id, 0u);
    for (bool selected : {false, true}) {
        if (selected) {
            doc.SetSelectDataID(id);
        }
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        for (int paint = 0; paint < 3; ++paint) {
            doc.RedrawDocData(&dc, 0);
        }
        EXPECT_FALSE(recorder->GetRecords().empty());
        CDotMarker stored;
        ASSERT_TRUE(doc.GetDrawData(id, stored));
        // Compared exactly on purpose: a tolerant check would let the last digits drift.
        EXPECT_EQ(stored.PlotPt().X(), 0.1) << "selected " << selected;
        EXPECT_EQ(stored.PlotPt().Y(), 0.2) << "selected " << selected;
    }
}

namespace {

// The drawing calls of one whole paint, as text.
std::vector<std::string> PaintCalls(CVrdDoc& doc)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    doc.RedrawDocData(&dc, 0);
    std::vector<std::string> calls;
    for (const DcRecord& record : recorder->GetRecords()) {
        calls.push_back(record.ToString().toStdString());
    }
    return calls;
}

}  // namespace

// Invariant: an opened drawing lays out its draw elements only when it is
// painted, and paints exactly what the drawing that was saved paints, also
// after an undo step brings the elements back.
TEST_F(DocumentDrawTest, OpenedDrawingPaintsAsTheSavedOneAlsoAfterUndo)
{
    CVrdDoc source;
    source.AddDrawData(MakeLine(0, 0, 120, 40));
    source.AddDrawData(CDSline(10, 80, 200, 80, 1, 2, 3, 1, 0));   // dashed
    source.AddDrawData(CDCircle(CDPoint(60, 60), 25.0, 1, 3, 1, 1, 0));
    source.AddDrawData(CDArc(CDPoint(150, 30), 18.0, 0, 30.0, 200.0, 1, 4, 2, 1, 0));
    CDPointArray corners;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(30, 10), CDPoint(50, 60), CDPoint(90, 20)}) {
        corners.Add(p);
    }
    source.AddDrawData(CDCline(corners, 1, 5, 1, 1, 0));
    const std::vector<std::string> saved = PaintCalls(source);
    // Five elements should give at least five calls; this also keeps the comparisons below from
    // being between empty lists.
    ASSERT_GE(saved.size(), 5u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("painted.vrd"));
    ASSERT_TRUE(source.OnSaveDocument(path));
    CVrdDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    // Points into the opened document's map. It is read only before the circle is deleted below,
    // as the element is gone after that.
    const CDCircle* circle = nullptr;
    UINT circleId = 0;
    opened.DrawDataMap<CDCircle>().ForEach([&](UINT id, const CDCircle& element) {
        circle = &element;
        circleId = id;
    });
    ASSERT_NE(circle, nullptr);
    // Still stale after loading; the first paint builds the draw elements and clears this, and the
    // second paint works from the built ones.
    EXPECT_TRUE(circle->DrawElementsStale());
    EXPECT_EQ(PaintCalls(opened), saved);
    EXPECT_FALSE(circle->DrawElementsStale());
    EXPECT_EQ(PaintCalls(opened), saved);

    // The undo step has to be opened before the deletion, or DataUndo would have nothing to go
    // back to.
    opened.SetUndoList();
    ASSERT_TRUE(opened.DelDrawData(circleId));
    opened.DataUndo();
    // The lists compare in order, so the circle has to come back in its old place in the paint
    // order as well.
    EXPECT_EQ(PaintCalls(opened), saved);
}
