// The JWW, SXF and PDF bridges run through registered converters: without
// one the user hears that the format is not built in; a failed read takes
// nothing and binds no file; the hand-over stores under new IDs and keeps
// references right; saves go through an atomic write.

#include "core/document/DocArchive.h"
#include "core/document/ScaleChooser.h"
#include "core/document/WaitCursor.h"
#include "figures/elements/CHatchPaint.h"
#include "platform/CException.h"
#include "tests/plankeep/document/ExchangeTestSupport.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

// Looked for inside the prompt, so it must stay word for word what the document shows.
const QString kNotBuiltIn = QStringLiteral("この形式の変換機能は組み込まれていません。");

// Gives each test a temporary folder for its files. Tests register small converters of their own,
// run the document's open or save, and then look at the elements, the bound path, the files and
// the prompts collected in m_messages.
class ExchangeTest : public StartupTablesTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A file with the bytes in the temporary folder; its path.
    QString File(const QString& name, const QByteArray& bytes = QByteArray("file body"))
    {
        // The default body is not empty because a zero-length JWW file opens without reaching a
        // converter.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT instead of ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. The file is closed when the function ends, so the bytes are
        // on disk before a document opens it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Adds up every kind, so a stray element of another kind is noticed too.
    static qsizetype ElementCount(const CVrdDoc& doc)
    {
        qsizetype total = 0;
        for (qsizetype count : DocArchive::CountsByKind(doc.Stores())) {
            total += count;
        }
        return total;
    }

    QTemporaryDir m_dir;
};

TEST_F(ExchangeTest, WithoutARegisteredConverterEveryBridgePromptsAndWritesNothing)
{
    for (const char* name : {"a.jww", "a.p21", "a.sfc"}) {
        // Cleared for each name and again before the save, so that the counts prove exactly one
        // prompt per attempt.
        m_messages.Clear();
        CVrdDoc doc;
        // The file really exists, so the refusal comes from the lacking converter and not from a
        // missing file.
        const QString path = File(QString::fromLatin1(name));
        EXPECT_FALSE(doc.OnOpenDocument(path)) << name;
        ASSERT_EQ(m_messages.Texts().size(), 1) << name;
        EXPECT_TRUE(m_messages.Texts()[0].contains(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(m_messages.Texts()[0].contains(kNotBuiltIn)) << name;
        EXPECT_TRUE(doc.GetPathName().isEmpty()) << name;

        m_messages.Clear();
        const QString target = m_dir.filePath(QStringLiteral("out_") + QString::fromLatin1(name));
        EXPECT_FALSE(doc.OnSaveDocument(target)) << name;
        EXPECT_EQ(m_messages.Texts().size(), 1) << name;
        EXPECT_FALSE(QFile::exists(target)) << name;
    }
    m_messages.Clear();
    CVrdDoc doc;
    // PDF has an entry of its own for importing, so it is checked outside the loop and without a
    // save.
    EXPECT_FALSE(doc.PdfOpenDocument(File(QStringLiteral("a.pdf"))));
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("a.pdf")));
}

// A failed read opened as an empty drawing bound to the file would let the
// next save overwrite the original.
TEST_F(ExchangeTest, AFailedReadTakesNeitherElementsNorThePath)
{
    // The return type is spelled out because a body that just throws would be deduced as void. The
    // line is stored before the throw, to show that a partly filled content is dropped as a whole.
    RegisteredReader jww(ExchangeFormat::jww, [](QIODevice&, DrawingContent& content) -> ReadOutcome {
        content.stores.Map<CDSline>().SetAt(1, MakeLine(0, 0, 10, 0));
        throw CArchiveException(CArchiveException::genericException, QString(), QStringLiteral("not a JWW file"));
    });
    // An SXF file without a sheet: the converter reads, but names no paper.
    RegisteredReader sxf(ExchangeFormat::p21, [](QIODevice&, DrawingContent& content) {
        content.stores.Map<CDSline>().SetAt(1, MakeLine(0, 0, 10, 0));
        return ReadOutcome::read;
    });
    for (const char* name : {"bad.jww", "nosheet.p21"}) {
        m_messages.Clear();
        CVrdDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(File(QString::fromLatin1(name)))) << name;
        // A thrown error and a drawing without paper must look alike from outside: one prompt
        // naming the file, no elements and no path.
        ASSERT_EQ(m_messages.Texts().size(), 1) << name;
        EXPECT_TRUE(m_messages.Texts()[0].contains(QString::fromLatin1(name))) << name;
        EXPECT_EQ(ElementCount(doc), 0) << name;
        EXPECT_TRUE(doc.GetPathName().isEmpty()) << name;
    }
}

TEST_F(ExchangeTest, AZeroLengthJwwFileOpensEmptyWithoutItsConverter)
{
    bool converterRan = false;
    RegisteredReader jww(ExchangeFormat::jww, [&converterRan](QIODevice&, DrawingContent&) {
        converterRan = true;
        // Would make the opening fail if the converter were run after all.
        return ReadOutcome::failedSilently;
    });
    CVrdDoc doc;
    const QString path = File(QStringLiteral("empty.jww"), QByteArray());
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(converterRan);
    EXPECT_EQ(ElementCount(doc), 0);
    // Unlike a failed read, the empty file is bound to the document, which then counts as
    // unmodified.
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ExchangeTest, JwwHandOverMapsMembersAndFramesToTheirNewIds)
{
    RegisteredReader jww(ExchangeFormat::jww, [](QIODevice&, DrawingContent& content) {
        content.stores.Map<CDSline>().SetAt(5, MakeLine(0, 0, 10, 0));
        content.stores.Map<CDSline>().SetAt(6, MakeLine(0, 0, 0, 10));
        content.stores.Map<CDSline>().SetAt(7, MakeLine(0, 0, 10, 10));
        // An empty line, which no store keeps.
        content.stores.Map<CDSline>().SetAt(8, MakeLine(3, 3, 3, 3));
        content.stores.Map<CCompFigure>().SetAt(20, MakeFigure(QStringLiteral("部品"), {5, 6, 7, 8}));
        content.stores.Map<CCompoundCurve>().SetAt(12, MakeOutline(10));
        CHatchPaint fill;
        // The 12 is the converter's ID of the outline stored above and must be replaced by the
        // outline's new ID during the hand-over.
        fill.SetHatchingPaint(12, 0, CUIntArray(), 1, 1, 0);
        content.stores.Map<CHatchPaint>().SetAt(30, fill);
        CDrawLayer layer;
        EXPECT_TRUE(content.layers.Lookup(1, layer));
        layer.ChangeLayerScale(50.7);
        content.layers.SetAt(1, layer);
        return ReadOutcome::read;
    });
    CVrdDoc doc;
    // The document's counter is ahead of the converter's numbering.
    doc.SetDrawDataID(40);
    const QString path = File(QStringLiteral("parts.jww"));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    // The converter set no name, so this one comes from the document's own handling of JWW.
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), QStringLiteral("Jw_cad 図面"));
    // The layer scale of 50.7 is cut to 50, where rounding would give 51.
    EXPECT_EQ(doc.DrawScale(), 50);

    // The three lines start at the origin, so their ends tell them apart. The coordinates are
    // handed over unchanged, which makes exact doubles usable as keys.
    std::map<std::pair<double, double>, UINT> lineIds;
    doc.DrawDataMap<CDSline>().ForEach(
        [&](UINT id, const CDSline& line) { lineIds[{line.EndPtX(), line.EndPtY()}] = id; });
    ASSERT_EQ(lineIds.size(), 3u);
    ASSERT_EQ(doc.DrawDataMap<CCompFigure>().GetCount(), 1);
    doc.DrawDataMap<CCompFigure>().ForEach([&](UINT, const CCompFigure& figure) {
        CUIntArray members;
        figure.ElementDataID(members);
        // Inside the lambda ASSERT leaves the lambda alone, but it still keeps the index accesses
        // below from running on a shorter list.
        ASSERT_EQ(members.GetSize(), 3);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces. The members must also keep their order.
        EXPECT_EQ(members[0], (lineIds[{10.0, 0.0}]));
        EXPECT_EQ(members[1], (lineIds[{0.0, 10.0}]));
        EXPECT_EQ(members[2], (lineIds[{10.0, 10.0}]));
    });
    UINT outlineId = 0;
    doc.DrawDataMap<CCompoundCurve>().ForEach([&](UINT id, const CCompoundCurve&) { outlineId = id; });
    // Also catches a missing outline, since the ID would then still be 0.
    ASSERT_GE(outlineId, 40u);
    ASSERT_EQ(doc.DrawDataMap<CHatchPaint>().GetCount(), 1);
    doc.DrawDataMap<CHatchPaint>().ForEach(
        [&](UINT, const CHatchPaint& fill) { EXPECT_EQ(fill.GetFrameShapeID(), outlineId); });
}

TEST_F(ExchangeTest, SxfHandOverTakesTheSheetAndScaleOne)
{
    RegisteredReader sfc(ExchangeFormat::sfc, [](QIODevice&, DrawingContent& content) {
        content.paper.SetDrawingPaper(QStringLiteral("平面図"), 2, 1);
        content.stores.Map<CDSline>().SetAt(3, MakeLine(0, 0, 10, 0));
        return ReadOutcome::read;
    });
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(File(QStringLiteral("plan.sfc"))));
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), QStringLiteral("平面図"));
    EXPECT_EQ(doc.DrawScale(), 1);
    // The converter did not touch layer 7, so the scale of 1 must come from the hand-over itself.
    EXPECT_EQ(doc.LayerTable().PLookup(7)->LayerScale(), 1.0);
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
}

TEST_F(ExchangeTest, PdfPageRotatedBy90IsTurnedBackOntoThePaper)
{
    RegisteredReader pdf(ExchangeFormat::pdf, [](QIODevice&, DrawingContent& content) {
        content.paper.SetDrawingPaper(QStringLiteral("PDF 図面"), 4, 1);
        content.pageRotation = 90;
        content.layerCode = 1;
        CDrawLayer layer;
        content.layers.Lookup(1, layer);
        layer.ChangeLayerScale(1.0);
        content.layers.SetAt(1, layer);
        // Turned back, a point (x, y) lands at (y, 210 - x): (10, 20) becomes (20, 200), and (30,
        // 20) becomes (20, 180).
        content.stores.Map<CDSline>().SetAt(1, MakeLine(10, 20, 30, 20));
        return ReadOutcome::read;
    });
    CVrdDoc doc;
    // The PDF import adds to the open drawing, so this line has to survive it and the count
    // afterwards is 2.
    const UINT kept = doc.AddDrawData(MakeLine(1, 1, 2, 2));
    const QString path = File(QStringLiteral("rotated.pdf"));
    ASSERT_TRUE(doc.PdfOpenDocument(path));
    EXPECT_FALSE(doc.IsModified());
    // The drawing is not bound to the PDF, unlike after opening a JWW or SXF file.
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.DrawScale(), 1);
    ASSERT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_NE(doc.DrawDataMap<CDSline>().PLookup(kept), nullptr);
    doc.DrawDataMap<CDSline>().ForEach([&](UINT id, const CDSline& line) {
        if (id == kept) {
            return;
        }
        EXPECT_NEAR(line.StartPtX(), 20.0, 1e-9);
        EXPECT_NEAR(line.StartPtY(), 200.0, 1e-9);
        EXPECT_NEAR(line.EndPtX(), 20.0, 1e-9);
        EXPECT_NEAR(line.EndPtY(), 180.0, 1e-9);
    });
    // The import's layer scales reach the process-wide table.
    CDrawLayerMap global;
    CDrawCode::c_pCode->LayerTable(global);
    EXPECT_EQ(global.PLookup(1)->LayerScale(), 1.0);
}

TEST_F(ExchangeTest, ACancelledPageSelectionTakesNothingOver)
{
    // Content is filled in before the cancel is reported, so the test shows that neither the line
    // nor the paper is taken from it.
    RegisteredReader pdf(ExchangeFormat::pdf, [](QIODevice&, DrawingContent& content) {
        content.stores.Map<CDSline>().SetAt(1, MakeLine(10, 20, 30, 20));
        content.paper.SetDrawingPaper(QStringLiteral("PDF 図面"), 4, 1);
        // The page selection was cancelled: the user needs no message.
        return ReadOutcome::failedShown;
    });
    CVrdDoc doc;
    doc.OnNewDocument();
    // Noted before the import, as the name given to a new drawing is not fixed here.
    const QString paperName = doc.DrawingPaper().DrawingName();
    doc.AddDrawData(MakeLine(1, 1, 2, 2));
    EXPECT_FALSE(doc.PdfOpenDocument(File(QStringLiteral("cancel.pdf"))));
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), paperName);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ExchangeTest, PdfPageSelectionPresetsEveryPageOnItsOwnLayerAt100)
{
    std::vector<PdfPageChoice> pages;
    // No selector is installed yet, so the presets themselves are the answer: page i goes to layer
    // i + 1, and the call succeeds.
    ASSERT_TRUE(ExchangeConverters::SelectPdfPages(QStringLiteral("a.pdf"), {QStringLiteral("A4"), QStringLiteral("A3")},
                                                   pages));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].chosen && pages[1].chosen);
    EXPECT_EQ(pages[0].layer, 1);
    EXPECT_EQ(pages[1].layer, 2);
    EXPECT_EQ(pages[1].scale, 100);
    // Without pages there is nothing to choose, which counts as a refusal.
    EXPECT_FALSE(ExchangeConverters::SelectPdfPages(QStringLiteral("a.pdf"), {}, pages));

    ExchangeConverters::InstallPdfPageSelector(
        [](const QString&, const QStringList&, std::vector<PdfPageChoice>&) { return false; });
    EXPECT_FALSE(ExchangeConverters::SelectPdfPages(QStringLiteral("a.pdf"), {QStringLiteral("A4")}, pages));
    // The selector is installed through a static function and would outlast this test, so it is
    // taken out again.
    ExchangeConverters::InstallPdfPageSelector({});
}

// Lines and a line hatching in a 10 mm triangle on layer 1.
void AddHatchedTriangle(CVrdDoc& doc, UINT& hatchingId)
{
    // An ordinary line away from the triangle, so the tests can tell the drawing's own lines from
    // hatch lines.
    doc.AddDrawData(MakeLine(50, 50, 60, 50));
    // The frame goes in first because the hatching needs its ID.
    const UINT frame = doc.AddDrawData(MakeOutline(10));
    hatchingId = doc.AddDrawData(MakeLineHatching(frame));
}

TEST_F(ExchangeTest, JwwSaveGetsTheHatchLinesKeyedFromTheCounterAndSxfTheHatchings)
{
    CVrdDoc doc;
    UINT hatching = 0;
    AddHatchedTriangle(doc, hatching);
    // Read after the elements were added: the hatch lines made for the export must be numbered
    // from here on.
    const UINT counter = doc.GetDrawDataID();

    std::vector<UINT> lineKeys;
    qsizetype hatchings = -1;
    RegisteredWriter jww(ExchangeFormat::jww, [&](const ExportDrawing& drawing, QIODevice& device) {
        drawing.lines->ForEach([&](UINT id, const CDSline&) { lineKeys.push_back(id); });
        device.write("JWW");
        return WriteOutcome::written;
    });
    RegisteredWriter sxf(ExchangeFormat::p21, [&](const ExportDrawing& drawing, QIODevice& device) {
        // The same address shows that SXF gets the document's own lines without added hatch lines;
        // the hatching travels as itself.
        EXPECT_EQ(drawing.lines, &drawing.stores->Map<CDSline>());
        hatchings = drawing.stores->Map<CHatchValue>().GetCount();
        device.write("P21");
        return WriteOutcome::written;
    });
    const QString path = m_dir.filePath(QStringLiteral("out.jww"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // The IDs lent to the hatch lines are not used up: the counter stands where it did before the
    // save.
    EXPECT_EQ(doc.GetDrawDataID(), counter);
    EXPECT_FALSE(doc.IsModified());
    std::sort(lineKeys.begin(), lineKeys.end());
    // More than two means the drawing's own line and at least two hatch lines, so the numbering
    // below is checked over more than one step.
    ASSERT_GT(lineKeys.size(), 2u);
    EXPECT_LT(lineKeys[0], counter);
    for (size_t i = 1; i < lineKeys.size(); ++i) {
        // After sorting, the own line is at index 0 and the hatch lines follow without gaps: with
        // a counter of 4 they would be 4, 5, 6.
        EXPECT_EQ(lineKeys[i], counter + i - 1);
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("JWW"));

    ASSERT_TRUE(doc.OnSaveDocument(m_dir.filePath(QStringLiteral("out.p21"))));
    EXPECT_EQ(hatchings, 1);
}

TEST_F(ExchangeTest, AFailedExportKeepsThePreviousFile)
{
    RegisteredWriter jww(ExchangeFormat::jww, [](const ExportDrawing&, QIODevice& device) {
        // Some bytes are written before the failure, so a save straight into the target would have
        // destroyed the old content.
        device.write("half");
        return WriteOutcome::failedSilently;
    });
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const QString path = File(QStringLiteral("keep.jww"), QByteArray("original"));
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // The converter fails without a message of its own, so the document must give the one the user
    // sees.
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("keep.jww")));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("original"));
    EXPECT_TRUE(doc.IsModified());

    m_messages.Clear();
    // A path that cannot be written gets a prompt about the file name, not the one for a failed
    // conversion.
    EXPECT_FALSE(doc.OnSaveDocument(m_dir.filePath(QStringLiteral("no/such/folder/x.jww"))));
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("ファイル名が正しくありません")));
}

TEST_F(ExchangeTest, EveryExchangeBridgeRunsUnderTheWaitCursor)
{
    std::vector<bool> calls;
    WaitCursor::Install([&calls](bool busy) { calls.push_back(busy); });
    CVrdDoc doc;
    // No converter is registered here, so the opening and the first save fail, yet the busy state
    // must be switched on and off again both times.
    doc.OnOpenDocument(File(QStringLiteral("a.jww")));
    doc.OnSaveDocument(m_dir.filePath(QStringLiteral("a.sfc")));
    // A native save is no exchange and adds no calls: the four entries below come from the two
    // lines before it.
    doc.OnSaveDocument(m_dir.filePath(QStringLiteral("a.vrd")));
    // Taken out before the end of the test, because the callback refers to the local vector.
    WaitCursor::Install({});
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

// Answers the scale dialog with 1/1000 (index 3).
class Scale1000 : public ScaleChooser {
public:
    bool ChooseScale(const ScaleRequest&, ScaleChoice& choice) override
    {
        choice.scaleIndex = 3;
        choice.scaleValue = 1000.0;
        return true;
    }
};

TEST_F(ExchangeTest, SetupDrawScaleRoundsTheExtentRatioToAListedScale)
{
    struct Case {
        double ratio;
        double rounded;
        UINT index;
    };
    // The paper is A3 landscape, 420 mm wide; the index starts at 3.
    const Case cases[] = {{37.2, 40, 3}, {96, 100, 8}, {0.4, 0, 3}, {7.4, 7, 3}, {1234, 1000, 3}, {4.6, 5, 3}};
    for (const Case& c : cases) {
        CVrdDoc doc;
        doc.OnNewDocument();
        Scale1000 chooser;
        // Sets the index to 3 and the scale to 1000 through the dialog's answer, the state from
        // which the cases start.
        doc.StartOpenMessage(chooser);
        ASSERT_EQ(doc.ScaleIndex(), 3u);
        // The width is the paper width times the ratio, 15624 for 37.2. The height of 1 is so
        // small that the width decides.
        doc.SetExtentRect(CDRect(0, 0, 420.0 * c.ratio, 1));
        EXPECT_DOUBLE_EQ(doc.SetupDrawScale(), c.rounded) << c.ratio;
        EXPECT_EQ(doc.ScaleIndex(), c.index) << c.ratio;
        // The rounding reaches the return value and perhaps the index, but the drawing's scale
        // stays as chosen.
        EXPECT_EQ(doc.DrawScale(), 1000) << c.ratio;
    }
}

TEST_F(ExchangeTest, ExplodeReplacesASelectedHatchingByItsLines)
{
    CVrdDoc doc;
    UINT hatching = 0;
    AddHatchedTriangle(doc, hatching);
    const UINT frame = doc.DrawDataMap<CHatchValue>().PLookup(hatching)->GetFrameShapeID();
    // A hatching whose frame is gone yields no line.
    const UINT orphan = doc.AddDrawData(MakeLineHatching(999));
    ASSERT_NE(doc.DrawDataMap<CHatchValue>().PLookup(orphan), nullptr);
    doc.SetSelectDataID(hatching);
    doc.SetSelectDataID(frame);
    doc.SetSelectDataID(orphan);
    // Counted just before the call, so the check below shows that exploding two selected hatchings
    // takes a single undo step.
    const qsizetype undo = doc.UndoCount();

    doc.SeparateHatchValue();
    EXPECT_EQ(doc.UndoCount(), undo + 1);
    EXPECT_EQ(doc.DrawDataMap<CHatchValue>().PLookup(hatching), nullptr);
    EXPECT_EQ(doc.DrawDataMap<CCompoundCurve>().PLookup(frame), nullptr);
    EXPECT_FALSE(doc.IsDataSelected(hatching));
    EXPECT_FALSE(doc.IsDataSelected(frame));
    // One line was there from the start; more than one means that hatch lines were added.
    EXPECT_GT(doc.DrawDataMap<CDSline>().GetCount(), 1);
    // A hatching that gives no lines must stay in the drawing and stay selected, or it would
    // vanish without a replacement.
    EXPECT_NE(doc.DrawDataMap<CHatchValue>().PLookup(orphan), nullptr);
    EXPECT_TRUE(doc.IsDataSelected(orphan));
}

TEST_F(ExchangeTest, ExplodeWithoutASelectedHatchingTakesNoSnapshot)
{
    CVrdDoc doc;
    UINT hatching = 0;
    AddHatchedTriangle(doc, hatching);
    doc.SeparateHatchValue();
    // Neither adding the elements nor the call without a selection may leave an undo step behind.
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_NE(doc.DrawDataMap<CHatchValue>().PLookup(hatching), nullptr);
}

}  // namespace
