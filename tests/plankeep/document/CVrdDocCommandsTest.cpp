// The settings commands hand their dialog the document's values and store
// the answers: scales of all layers or of a range, the paper and grid in
// whole millimetres, the snap switches in the profile, the element counts.
// The dialogs are fakes that answer with fixed values or cancel.

#include "core/document/DocumentDialogs.h"
#include "core/document/DocumentListener.h"
#include "core/view/CCadFunc.h"
#include "figures/elements/CHatchPaint.h"
#include "platform/CCmdUI.h"
#include "tests/plankeep/document/ExchangeTestSupport.h"
#include "tests/plankeep/document/PropertySamples.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

using namespace property_samples;

namespace {

// Answers every dialog with the values set beforehand; a dialog without an
// answer is cancelled. The values a dialog was opened with are kept.
class FakeDialogs : public DocumentDialogs {
public:
    bool ChooseScale(const ScaleRequest& request, ScaleChoice& choice) override
    {
        // The request is kept before the answer is looked up, so a test that sets no scale can
        // still inspect what a cancelled dialog was given.
        scaleRequest = request;
        return Answer(scale, choice);
    }
    bool ChoosePdfFile(QString& path) override { return Answer(pdfPath, path); }
    bool ChoosePrinter(QString& name) override { return Answer(printer, name); }
    bool EditLayers(CVrdDoc&, const CSize&, UINT& currentLayer) override
    {
        // currentLayer carries a value in both directions. The opening value has to be copied
        // first, because an answer overwrites it through the same reference; the grid, paper and
        // text dialogs below follow the same order.
        layerOpenedWith = currentLayer;
        return Answer(layer, currentLayer);
    }
    bool EditGrid(GridDialogValues& values) override
    {
        gridOpenedWith = values;
        return Answer(grid, values);
    }
    bool EditPaper(PaperDialogValues& values) override
    {
        paperOpenedWith = values;
        return Answer(paper, values);
    }
    bool EditTextStyle(TextStyleValues& values) override
    {
        textOpenedWith = values;
        return Answer(text, values);
    }
    bool EditOptions() override { return optionsOk; }
    bool EditMeasureStyle() override { return true; }
    void ShowDataStatistics(const DataStatistics& counts) override { statistics = counts; }

    std::optional<ScaleChoice> scale;
    std::optional<QString> pdfPath;
    std::optional<QString> printer;
    std::optional<UINT> layer;
    std::optional<GridDialogValues> grid;
    std::optional<PaperDialogValues> paper;
    std::optional<TextStyleValues> text;
    bool optionsOk = false;
    std::optional<ScaleRequest> scaleRequest;
    std::optional<UINT> layerOpenedWith;
    std::optional<GridDialogValues> gridOpenedWith;
    std::optional<PaperDialogValues> paperOpenedWith;
    std::optional<TextStyleValues> textOpenedWith;
    std::optional<DataStatistics> statistics;

private:
    // On a cancel, out keeps what the command put into it and the result is false. An answer is
    // copied, not used up, so the same dialog opened twice answers alike until the test sets
    // another value.
    template <class T>
    static bool Answer(const std::optional<T>& answer, T& out)
    {
        if (!answer) {
            return false;
        }
        out = *answer;
        return true;
    }
};

class CountingListener : public DocumentListener {
public:
    void OnDocumentUpdate(COleDocument&, DocumentListener*, INT_PTR hint, CObject*) override
    {
        ++updates;
        hints.push_back(hint);
    }
    int updates = 0;
    std::vector<INT_PTR> hints;
};

// Runs the commands on one document with the fakes in place of the dialogs. The installed dialogs
// and the text switch are shared by all documents, so the destructor has to put them back or they
// would reach into the next test.
class CommandsTest : public DocumentTest {
protected:
    CommandsTest()
    {
        m_previous = CVrdDoc::InstallDocumentDialogs(&m_dialogs);
        m_doc.AddListener(&m_views);
    }
    ~CommandsTest() override
    {
        // m_views is declared after m_doc and so is destroyed before it. Without this call the
        // document would still hold a pointer to a listener that is gone.
        m_doc.RemoveListener(&m_views);
        CVrdDoc::InstallDocumentDialogs(m_previous);
        CVrdDoc::c_textProportional = TRUE;
    }

    static ScaleChoice Scale(UINT index, double value, BOOL allLayers, BOOL textProportional, UINT from = 1,
                             UINT to = 1)
    {
        ScaleChoice choice;
        choice.scaleIndex = index;
        choice.scaleValue = value;
        choice.allLayers = allLayers;
        choice.textProportional = textProportional;
        choice.layerFrom = from;
        choice.layerTo = to;
        return choice;
    }
    double LayerScale(UINT code) const { return m_doc.LayerTable().PLookup(code)->LayerScale(); }

    FakeDialogs m_dialogs;
    DocumentDialogs* m_previous = nullptr;
    CVrdDoc m_doc;
    CountingListener m_views;
};

TEST_F(CommandsTest, AnEnlargementForAllLayersIsDrawnAtOneToOneUnderCode15)
{
    // The value 0.5 is an enlargement. The command keeps index 15 but turns the scale into 1, for
    // the document and for its layers alike; codes 1 and 256 are the two ends of the table.
    m_dialogs.scale = Scale(15, 0.5, TRUE, FALSE);
    m_doc.OnSetupScale();
    EXPECT_EQ(m_doc.ScaleIndex(), 15u);
    EXPECT_EQ(m_doc.DrawScale(), 1);
    for (UINT code : {1u, 100u, 256u}) {
        EXPECT_EQ(LayerScale(code), 1.0) << code;
    }
    // The command also writes to the code tables shared through c_pCode, not just to the
    // document's own layer table. LayerTable fills the map passed to it.
    CDrawLayerMap global;
    CDrawCode::c_pCode->LayerTable(global);
    EXPECT_EQ(global.PLookup(256)->LayerScale(), 1.0);
    EXPECT_EQ(m_views.updates, 1);
    EXPECT_EQ(m_dialogs.scaleRequest->proposedScale, 100.0);
    EXPECT_EQ(m_dialogs.scaleRequest->textProportional, TRUE);
}

TEST_F(CommandsTest, TheScaleCommandListsEveryLayerInCodeOrderWithItsName)
{
    CDrawLayer wall;
    ASSERT_TRUE(m_doc.SearchLayerData(7, wall));
    // One renamed layer is stored under codes 3 and 7. Equal names must neither merge two entries
    // nor move them, so the list has to go by code.
    wall.RenameLayer(QStringLiteral("壁"));
    m_doc.ChangeLayerData(3, wall);
    m_doc.ChangeLayerData(7, wall);
    m_doc.OnSetupScale();
    const std::vector<ScaleLayer>& layers = m_dialogs.scaleRequest->layers;
    ASSERT_EQ(layers.size(), 256u);
    for (UINT code = 1; code <= 256; ++code) {
        EXPECT_EQ(layers[code - 1].code, code);
    }
    EXPECT_EQ(layers[2].name, QStringLiteral("壁"));
    EXPECT_EQ(layers[6].name, QStringLiteral("壁"));
    EXPECT_EQ(layers[3].name, m_doc.LayerTable().PLookup(4)->LayerName());
}

TEST_F(CommandsTest, TextsFollowTheScaleOnlyWithTheTextProportionalSwitch)
{
    for (BOOL proportional : {TRUE, FALSE}) {
        // A new document for each pass, because the first pass leaves the drawing at scale 50 and
        // a second change to 50 would scale nothing.
        CVrdDoc doc;
        const UINT text = doc.AddDrawData(MakeText(7, 1, 4.0));
        const UINT dimension = doc.AddDrawData(MakeLineMeasure(0, 1, MakeText(7, 1, 4.0)));
        m_dialogs.scale = Scale(9, 50.0, TRUE, proportional);
        doc.OnSetupScale();
        // From 1:100 to 1:50 the factor is 100 / 50 = 2, so a height of 4.0 becomes 8.0 with the
        // switch on and stays 4.0 with it off. The value text inside a dimension has to follow the
        // same rule.
        const double expected = proportional ? 8.0 : 4.0;
        EXPECT_DOUBLE_EQ(dynamic_cast<const CJChar*>(doc.GetDrawData(text))->Height(), expected) << proportional;
        EXPECT_DOUBLE_EQ(dynamic_cast<const CLineMeasure*>(doc.GetDrawData(dimension))->MeasureValue().Height(),
                         expected)
            << proportional;
        EXPECT_EQ(doc.DrawScale(), 50);
        EXPECT_EQ(CVrdDoc::c_textProportional, proportional);
    }
}

TEST_F(CommandsTest, ARangeEnteredFromItsUpperEndChangesTheLayersBetween)
{
    // The range is given as 12 to 5 and has to be put in order first; taken as it stands, a loop
    // from 12 up to 5 would change nothing. Layers 4 and 13 are the nearest neighbours outside it.
    m_dialogs.scale = Scale(9, 50.0, FALSE, FALSE, 12, 5);
    m_doc.OnSetupScale();
    EXPECT_EQ(LayerScale(4), 100.0);
    for (UINT code = 5; code <= 12; ++code) {
        EXPECT_EQ(LayerScale(code), 50.0) << code;
    }
    EXPECT_EQ(LayerScale(13), 100.0);
    // The current layer 1 is outside the range: the drawing scale stays.
    EXPECT_EQ(m_doc.DrawScale(), 100);
    // Once some layers differ from the rest, the document no longer counts as having one scale for
    // all layers.
    EXPECT_FALSE(m_doc.IsAllLayersScale());
}

TEST_F(CommandsTest, AFreePaperAndTheGridPitchesAreWholeMillimetres)
{
    m_doc.OnNewDocument();
    PaperDialogValues paper;
    paper.paperType = 9;
    // Halves are rounded up: 420.4 gives 420 and 297.5 gives 298. The grid below repeats this with
    // 2.5, which gives 3, and 2.4, which gives 2.
    paper.width = 420.4;
    paper.height = 297.5;
    m_dialogs.paper = paper;
    m_doc.OnSetupPapersize();
    EXPECT_EQ(m_doc.DrawingPaper().PaperSize(), CSize(420, 298));
    EXPECT_EQ(m_doc.DrawingPaper().PaperType(), 9u);
    EXPECT_EQ(m_dialogs.paperOpenedWith->paperType, 3u);

    GridDialogValues grid;
    grid.shown = TRUE;
    grid.pitchX = 2.5;
    grid.pitchY = 2.4;
    grid.divisionsX = 4;
    grid.divisionsY = 2;
    m_dialogs.grid = grid;
    m_doc.OnSetupGrid();
    EXPECT_EQ(m_doc.GridPitchX(), 3);
    EXPECT_EQ(m_doc.GridPitchY(), 2);
    EXPECT_EQ(m_doc.GridDivNumX(), 4u);
    EXPECT_TRUE(m_doc.IsGridShow());
    EXPECT_EQ(m_views.updates, 2);
}

TEST_F(CommandsTest, CancelledDialogsLeaveTheDocumentAsItWas)
{
    m_doc.OnSetupScale();
    m_doc.OnSetupGrid();
    m_doc.OnSetupPapersize();
    m_doc.OnSetupLayer();
    m_doc.OnSetupCharacter();
    m_doc.OnSetupOption();
    m_doc.OnFileImportPdf();
    m_doc.OnFilePrintSetup();
    EXPECT_EQ(m_doc.ScaleIndex(), 8u);
    EXPECT_EQ(m_doc.DrawScale(), 100);
    EXPECT_EQ(m_views.updates, 0);
    // The fallback "-" comes back only when the key is missing, so this shows that the cancelled
    // text dialog wrote nothing to the profile.
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("String Style"), QStringLiteral("Height"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(CommandsTest, TheLayerCommandMakesTheChosenLayerCurrentWithItsScale)
{
    CDrawLayer layer;
    m_doc.SearchLayerData(7, layer);
    // The drawing scale is a whole number: layer 7 has 20.4, and making it current sets the
    // drawing scale to 20. SearchLayerData fills a copy, so the change counts only once
    // ChangeLayerData has stored it.
    layer.ChangeLayerScale(20.4);
    m_doc.ChangeLayerData(7, layer);
    m_dialogs.layer = 7u;
    m_doc.OnSetupLayer();
    EXPECT_EQ(*m_dialogs.layerOpenedWith, 1u);
    EXPECT_EQ(m_doc.LayerCode(), 7u);
    EXPECT_EQ(m_doc.DrawScale(), 20);
    EXPECT_EQ(m_views.updates, 1);
    // The layer-group pane lists the edited tables again.
    EXPECT_EQ(m_views.hints, std::vector<INT_PTR>{CVrdDoc::kHintLayerTables});
}

TEST_F(CommandsTest, ASnapSwitchMissingFromTheProfileTurnsOnAtTheFirstClick)
{
    const QString section = QStringLiteral("SnapModeProperty");
    m_doc.OnSnapInter();
    // The fallback -1 tells a missing key from a stored 0. A missing switch counts as off, so the
    // first click writes 1 and the second 0.
    EXPECT_EQ(Profile::GetProfileInt(section, QStringLiteral("SnapIntersect"), -1), 1);
    CCmdUI item;
    m_doc.OnUpdateSnapInter(&item);
    EXPECT_EQ(item.Check(), 1);
    m_doc.OnSnapInter();
    EXPECT_EQ(Profile::GetProfileInt(section, QStringLiteral("SnapIntersect"), -1), 0);
    m_doc.OnUpdateSnapInter(&item);
    EXPECT_EQ(item.Check(), 0);
    m_doc.OnSnapPerp();
    EXPECT_EQ(Profile::GetProfileInt(section, QStringLiteral("SnapPerpendic"), -1), 1);
    EXPECT_EQ(m_views.updates, 3);
}

TEST_F(CommandsTest, TheOrthogonalSwitchInvertsTheToolsMode)
{
    // c_bRectangular is static and its starting value is not assumed. The second call turns it
    // back, which also leaves it for later tests as it was found.
    const BOOL before = CCadFunc::c_bRectangular;
    m_doc.OnSetupRectangular();
    EXPECT_EQ(CCadFunc::c_bRectangular, before ? FALSE : TRUE);
    CCmdUI item;
    m_doc.OnUpdateSetupRectangular(&item);
    EXPECT_EQ(item.Check(), before ? 0 : 1);
    m_doc.OnSetupRectangular();
    EXPECT_EQ(CCadFunc::c_bRectangular, before);
}

TEST_F(CommandsTest, StatisticsCountHatchingsWithoutTheirOutlines)
{
    // Six elements go in: two outlines, a line hatching, a fill, a line and a text. The outlines
    // belong to the hatching and the fill, so the rows must add up to 4, with both kinds of
    // hatching in one row.
    const UINT frame = m_doc.AddDrawData(MakeOutline(10));
    m_doc.AddDrawData(MakeLineHatching(frame));
    const UINT fillFrame = m_doc.AddDrawData(MakeOutline(5));
    CHatchPaint fill;
    fill.SetHatchingPaint(fillFrame, 0, CUIntArray(), 1, 1, 0);
    m_doc.AddDrawData(fill);
    m_doc.AddDrawData(MakeLine(0, 0, 1, 1));
    m_doc.AddDrawData(MakeText(0, 1));
    m_doc.OnFileDataInfo();
    ASSERT_TRUE(m_dialogs.statistics.has_value());
    const DataStatistics& counts = *m_dialogs.statistics;
    EXPECT_EQ(counts[static_cast<size_t>(StatisticsRow::hatchings)], 2);
    EXPECT_EQ(counts[static_cast<size_t>(StatisticsRow::linesAndPolylines)], 1);
    EXPECT_EQ(counts[static_cast<size_t>(StatisticsRow::texts)], 1);
    qsizetype total = 0;
    for (qsizetype count : counts) {
        total += count;
    }
    EXPECT_EQ(total, 4);
}

TEST_F(CommandsTest, TheTextStyleIsReadFromAndWrittenToTheProfile)
{
    CDrawCode::c_pCode->InitializeColorTable();
    const QString section = QStringLiteral("String Style");
    Profile::WriteProfileString(section, QStringLiteral("Height"), QStringLiteral("abc"));
    Profile::WriteProfileString(section, QStringLiteral("Italic"), QStringLiteral("on"));
    TextStyleValues answer;
    answer.height = 7.25;
    answer.bold = TRUE;
    answer.direction = 2;
    // Only the low byte of the character set is stored: 0x180 becomes 0x80.
    answer.charset = 0x180;
    answer.colorCode = CDrawCode::c_pCode->SearchColorCode(QStringLiteral("黒"));
    m_dialogs.text = answer;
    m_doc.OnSetupCharacter();
    // A decimal that does not parse reads as 0; only "ON" is on.
    EXPECT_EQ(m_dialogs.textOpenedWith->height, 0.0);
    // Width and colour were not written beforehand, so the dialog gets the defaults: 3.0 and the
    // code of 黒.
    EXPECT_EQ(m_dialogs.textOpenedWith->width, 3.0);
    EXPECT_FALSE(m_dialogs.textOpenedWith->italic);
    EXPECT_EQ(m_dialogs.textOpenedWith->colorCode, answer.colorCode);
    EXPECT_EQ(Profile::GetProfileString(section, QStringLiteral("Height")), QStringLiteral("7.250000"));
    EXPECT_EQ(Profile::GetProfileString(section, QStringLiteral("Weight")), QStringLiteral("ON"));
    EXPECT_EQ(Profile::GetProfileString(section, QStringLiteral("Underline")), QStringLiteral("OFF"));
    EXPECT_EQ(Profile::GetProfileInt(section, QStringLiteral("Direct"), 0), 2);
    EXPECT_EQ(Profile::GetProfileInt(section, QStringLiteral("FontCharset"), 0), 0x80);
    EXPECT_EQ(Profile::GetProfileString(section, QStringLiteral("ColorName")), QStringLiteral("黒"));
}

TEST_F(CommandsTest, TheOptionsCommandReloadsTheValuesItsSheetWrote)
{
    m_dialogs.optionsOk = true;
    // The fake sheet writes nothing, so these lines do it beforehand. Theme 2 makes the command
    // read Selection2; no paper colour is written for that theme, so PaperColor falls back to
    // white.
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("ThemeNumber"), 2);
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Selection2"), 0x00FF00);
    Profile::WriteProfileInt(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerCode"), 4);
    Profile::WriteProfileInt(QStringLiteral("PenDefaultStyle"), QStringLiteral("AlwaysOnePixel"), 1);
    m_doc.OnSetupOption();
    EXPECT_EQ(m_doc.SelectElemColor(), 0x00FF00u);
    EXPECT_EQ(m_doc.PaperColor(), 0xFFFFFFu);
    EXPECT_EQ(m_doc.DotMkCode(), 4u);
    EXPECT_TRUE(m_doc.IsAlwaysOnePixel());
    EXPECT_EQ(m_views.updates, 1);
}

TEST_F(CommandsTest, ImportPdfAddsTheChosenFileAndTellsTheViews)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    // The reader registered here ignores the file's bytes and returns its line under ID 1, which
    // the document's first element also has. The import must give the new line another ID, or the
    // kept line would be overwritten and the count would be 1.
    RegisteredReader pdf(ExchangeFormat::pdf, [](QIODevice&, DrawingContent& content) {
        content.stores.Map<CDSline>().SetAt(1, MakeLine(0, 0, 10, 0));
        return ReadOutcome::read;
    });
    const UINT kept = m_doc.AddDrawData(MakeLine(5, 5, 6, 6));
    m_dialogs.pdfPath = path;
    m_doc.OnFileImportPdf();
    EXPECT_EQ(m_doc.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_NE(m_doc.DrawDataMap<CDSline>().PLookup(kept), nullptr);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_GE(m_views.updates, 1);
    // The take-over tells the layer-group pane which layer became current.
    EXPECT_EQ(m_views.hints.front(), CVrdDoc::kHintCurrentLayer);
}

TEST_F(CommandsTest, PrintSetupRemembersThePrinter)
{
    // The printer name is static, so the old one is saved and put back for the tests that follow.
    const QString before = CVrdDoc::c_prtName;
    m_dialogs.printer = QStringLiteral("事務所プリンタ");
    m_doc.OnFilePrintSetup();
    EXPECT_EQ(CVrdDoc::c_prtName, QStringLiteral("事務所プリンタ"));
    CVrdDoc::c_prtName = before;
}

}  // namespace
