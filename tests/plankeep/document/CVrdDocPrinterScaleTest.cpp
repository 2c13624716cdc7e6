/*
 * Covers the printer data a document picks up when it is constructed, and the rescaling of a
 * drawing once a scale is chosen. The printer name c_prtName is shared by all documents: the first
 * one to find it empty asks the installed PrinterInfo and loads the papers, and later ones skip
 * both. For the scale, StartOpenMessage asks a ScaleChooser and carries a valid answer through to
 * elements, layers and scale index. Pens depend on the scale as well, so the last tests watch when
 * they are dropped.
 */
#include "tests/plankeep/document/StartupTablesTest.h"

#include "core/document/PrinterInfo.h"
#include "core/document/ScaleChooser.h"

#include <cmath>
#include <optional>

namespace {

// One default printer with a fixed paper list; settings always exist.
class OnePrinter : public PrinterInfo {
public:
    QString defaultName = QStringLiteral("事務所");
    std::vector<PrinterPaper> papers = {{QStringLiteral("A4"), 9, CPoint(2100, 2970)},
                                        {QStringLiteral("A3"), 8, CPoint(2970, 4200)}};
    PrinterPaperSettings settings;
    // Mutable because the name is asked for through a const method that still has to count.
    mutable int nameQueries = 0;

    QString DefaultPrinterName() const override
    {
        ++nameQueries;
        return defaultName;
    }
    bool Papers(const QString& printerName, std::vector<PrinterPaper>& out) const override
    {
        // The empty name is refused on its own, since it would otherwise equal a cleared
        // defaultName and hand out papers without a printer.
        if (printerName.isEmpty() || printerName != defaultName) {
            return false;
        }
        out = papers;
        return true;
    }
    bool DefaultSettings(PrinterPaperSettings& out) const override
    {
        out = settings;
        return true;
    }
    void SetDefaultSettings(const PrinterPaperSettings& in) override { settings = in; }
};

// Installs the printers for one test and starts the process-wide printer
// name afresh; both are put back afterwards.
class PrinterDocumentTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The name has to be empty before a test builds its first document, or that document would
        // not ask the printer. The old name and the old printer info are kept for TearDown.
        m_savedName = CVrdDoc::c_prtName;
        CVrdDoc::c_prtName.clear();
        m_previous = CVrdDoc::InstallPrinterInfo(&m_printers);
    }
    void TearDown() override
    {
        CVrdDoc::InstallPrinterInfo(m_previous);
        CVrdDoc::c_prtName = m_savedName;
    }

    // Installed by address, so TearDown has to take it out before this member is destroyed.
    OnePrinter m_printers;

private:
    PrinterInfo* m_previous = nullptr;
    QString m_savedName;
};

}  // namespace

TEST_F(PrinterDocumentTest, OnlyTheFirstDocumentListsThePrintersPapers)
{
    const CVrdDoc first;
    EXPECT_EQ(CVrdDoc::c_prtName, QStringLiteral("事務所"));
    ASSERT_EQ(first.PrinterPapers().size(), 2u);
    EXPECT_EQ(first.PrinterPapers()[1].code, 8u);
    // The name is set by now, so this document neither asks for it nor loads papers, and the query
    // count stays at 1.
    const CVrdDoc second;
    EXPECT_TRUE(second.PrinterPapers().empty());
    EXPECT_EQ(m_printers.nameQueries, 1);

    // A name the print setup chose stays, whatever the default printer is.
    CVrdDoc::c_prtName = QStringLiteral("製図室");
    const CVrdDoc third;
    EXPECT_EQ(CVrdDoc::c_prtName, QStringLiteral("製図室"));
    EXPECT_TRUE(third.PrinterPapers().empty());
}

TEST_F(PrinterDocumentTest, WithoutADefaultPrinterALaterDocumentAsksAgain)
{
    m_printers.defaultName.clear();
    const CVrdDoc first;
    EXPECT_TRUE(CVrdDoc::c_prtName.isEmpty());
    EXPECT_TRUE(first.PrinterPapers().empty());

    // The name stayed empty after the first document, which is what lets the next constructor ask
    // again.
    m_printers.defaultName = QStringLiteral("新しいプリンタ");
    const CVrdDoc second;
    EXPECT_EQ(CVrdDoc::c_prtName, QStringLiteral("新しいプリンタ"));
    EXPECT_EQ(second.PrinterPapers().size(), 2u);
}

TEST_F(PrinterDocumentTest, NewDrawingSetsThePrinterToA3Landscape)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Orientation 2 is landscape, and 8 is the code of the A3 entry in the fixed list.
    EXPECT_EQ(m_printers.settings.orientation, 2);
    EXPECT_EQ(m_printers.settings.paperCode, 8);
}

TEST_F(DocumentTest, WithoutPrintersDocumentsListNoPapers)
{
    // Ends the test at once if a printer info is still installed, as the empty list below would
    // then prove nothing.
    ASSERT_EQ(CVrdDoc::InstalledPrinterInfo(), nullptr);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.PrinterPapers().empty());
}

namespace {

// Answers the scale dialog with a fixed choice, or cancels without one.
class FixedScaleChooser : public ScaleChooser {
public:
    explicit FixedScaleChooser(std::optional<ScaleChoice> answer) : m_answer(answer) {}
    // The request is recorded in either case. On a cancel the choice is left untouched and the
    // return value tells the document to ignore it.
    bool ChooseScale(const ScaleRequest& request, ScaleChoice& choice) override
    {
        asked = request;
        if (m_answer) {
            choice = *m_answer;
        }
        return m_answer.has_value();
    }
    ScaleRequest asked;

private:
    std::optional<ScaleChoice> m_answer;
};

struct RescaleCase {
    const char* what;
    std::optional<ScaleChoice> answer;
    // The line's end x after the choice (10 at 1/100 before), the scale
    // denominator and index.
    double endX;
    int drawScale;
    UINT scaleIndex;
};

}  // namespace

TEST_F(DocumentTest, ScaleChosenAfterOpeningRescalesTheDrawing)
{
    // Coordinates follow new / old denominator: 10 x 50 / 100 = 5, and 10 x 250 / 100 = 25 after
    // rounding 249.6. For enlargements, 0.5 rounds up to 1 and gives 10 x 1 / 100 = 0.1, while 0.2
    // rounds to 0 and is refused. A refused or cancelled choice leaves the end at 10, the
    // denominator at 100 and the index at 8.
    const RescaleCase cases[] = {
        {"cancel", std::nullopt, 10.0, 100, 8},
        {"1/50", ScaleChoice{FALSE, 9, 50.0}, 5.0, 50, 9},
        {"free 1/249.6 rounds half up", ScaleChoice{FALSE, 14, 249.6}, 25.0, 250, 14},
        {"enlargement 2x rounds to 1", ScaleChoice{FALSE, 15, 0.5}, 0.1, 1, 15},
        // Denominator 0 would put every element on the origin.
        {"enlargement 5x refused", ScaleChoice{FALSE, 15, 0.2}, 10.0, 100, 8},
        {"not a number refused", ScaleChoice{FALSE, 14, std::nan("")}, 10.0, 100, 8},
        {"unknown code refused", ScaleChoice{FALSE, 16, 50.0}, 10.0, 100, 8},
    };
    for (const RescaleCase& c : cases) {
        CVrdDoc doc;
        const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
        FixedScaleChooser chooser(c.answer);
        doc.StartOpenMessage(chooser);
        EXPECT_EQ(chooser.asked.form, ScaleDialogForm::afterOpen) << c.what;
        EXPECT_TRUE(chooser.asked.allLayers) << c.what;
        EXPECT_TRUE(chooser.asked.layers.empty()) << c.what;
        EXPECT_DOUBLE_EQ(chooser.asked.proposedScale, 100.0) << c.what;

        CDSline stored;
        ASSERT_TRUE(doc.GetDrawData(line, stored)) << c.what;
        EXPECT_NEAR(stored.EndPtX(), c.endX, 1e-9) << c.what;
        EXPECT_EQ(doc.DrawScale(), c.drawScale) << c.what;
        EXPECT_EQ(doc.ScaleIndex(), c.scaleIndex) << c.what;
        // The layer scale follows the denominator too, looked up here on layer 200; after a
        // refused choice it is still 100.
        CDrawLayer layer;
        ASSERT_TRUE(doc.SearchLayerData(200, layer)) << c.what;
        EXPECT_DOUBLE_EQ(layer.LayerScale(), c.drawScale) << c.what;
    }
}

TEST_F(StartupTablesTest, RescaledDrawingIsDrawnAtTheNewScale)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    // A pen has to exist before the rescaling, or the count of 0 at the end would prove nothing.
    ASSERT_NE(doc.SelectDrawPen(1, 0, 1, 1, FALSE, 0), nullptr);
    FixedScaleChooser chooser(ScaleChoice{FALSE, 9, 50.0});
    doc.StartOpenMessage(chooser);
    // 5 mm at 1/50 on a layer of scale 50: 5 x 50 / 50 x 100 logical units.
    const CFigureData* stored = doc.GetDrawData(line);
    ASSERT_NE(stored, nullptr);
    // Reading the last point of an empty list would be undefined, so the test stops here if there
    // is none.
    ASSERT_FALSE(stored->DevicePoints().empty());
    EXPECT_EQ(stored->DevicePoints().back().x, 500);
    // Pen widths follow the denominator, so the pens made before are gone.
    EXPECT_EQ(doc.DrawPenCount(), 0);
}

TEST_F(StartupTablesTest, PensAreMadeAgainOnlyWhenTheCurrentLayerChangesTheScale)
{
    CVrdDoc doc;
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(2, layer));
    // Only layer 2 gets the scale 50. Moving to layer 3 therefore leaves the scale as it was and
    // keeps the pen, while moving on to layer 2 changes it and drops the pen.
    layer.ChangeLayerScale(50.0);
    doc.ChangeLayerData(2, layer);

    const CPen* before = doc.SelectDrawPen(1, 0, 1, 1, FALSE, 0);
    ASSERT_NE(before, nullptr);
    // The width is copied now because the pen behind this pointer is gone after the switch to
    // layer 2.
    const LONG widthBefore = before->GetSpec().width;
    doc.SetLayerCode(3);
    EXPECT_EQ(doc.DrawPenCount(), 1);
    doc.SetLayerCode(2);
    EXPECT_EQ(doc.DrawPenCount(), 0);
    // The pen asked for again is made at the new scale, not the one found
    // before (which is gone with the others).
    const CPen* after = doc.SelectDrawPen(1, 0, 1, 1, FALSE, 0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(doc.DrawPenCount(), 1);
    EXPECT_NE(after->GetSpec().width, widthBefore);
}
