// Saving through the SXF exporter: the sample drawing saved in each form
// opens again with the same counts and lines, and a save that cannot be
// made writes nothing.

#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/ExchangeConverters.h"
#include "core/document/SxfContentConverter.h"
#include "core/document/SxfContentExporter.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One round trip: from has to match the sample's own format, because it sets up the converter that
// opens it, while to picks the extension of the saved file and the converter that reads it back.
struct SaveCase {
    const char* sample;
    SxfForm from;
    SxfForm to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.sample << (c.to == SxfForm::P21 ? " as p21" : " as sfc");
}

// Reopening may give lines other IDs and another order, so the lines are compared by coordinates
// alone. The arrays sort by start X, then start Y, end X and end Y, which lets two documents be
// matched index by index.
std::vector<std::array<double, 4>> SortedLines(const CVrdDoc& doc)
{
    std::vector<std::array<double, 4>> lines;
    doc.Stores().Map<CDSline>().ForEach([&lines](UINT, const CDSline& line) {
        lines.push_back({line.StartPtX(), line.StartPtY(), line.EndPtX(), line.EndPtY()});
    });
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Gives each case a document already opened from its sample, with the SXF exporters in place as
// writers. The registry is shared by the process, so the makers found there are kept for TearDown
// to put back.
class SxfSaveTest : public StartupTablesTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override
    {
        if (!QDir(QStringLiteral(VRD_SAMPLES_DIR "/sxf")).exists()) {
            GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
        }
        // RegisterWriter hands back the maker it replaces. Slot 0 belongs to p21 and slot 1 to
        // sfc, and TearDown relies on that order. What is registered is a maker, so an exporter is
        // created when one is asked for.
        m_previous[0] = ExchangeConverters::RegisterWriter(
            ExchangeFormat::p21, [] { return std::make_unique<SxfContentExporter>(SxfForm::P21); });
        m_previous[1] = ExchangeConverters::RegisterWriter(
            ExchangeFormat::sfc, [] { return std::make_unique<SxfContentExporter>(SxfForm::Sfc); });
        SxfContentConverter converter(GetParam().from);
        ASSERT_TRUE(m_doc.OpenWithConverter(
            QStringLiteral(VRD_SAMPLES_DIR "/sxf/") + QLatin1String(GetParam().sample), converter));
    }
    void TearDown() override
    {
        ExchangeConverters::RegisterWriter(ExchangeFormat::p21, m_previous[0]);
        ExchangeConverters::RegisterWriter(ExchangeFormat::sfc, m_previous[1]);
    }
    QString Extension() const { return GetParam().to == SxfForm::P21 ? QStringLiteral("p21") : QStringLiteral("sfc"); }

    CVrdDoc m_doc;
    std::array<ExchangeConverters::WriterMaker, 2> m_previous;
};

TEST_P(SxfSaveTest, SavedDrawingOpensWithTheSameCountsAndLines)
{
    QTemporaryDir folder;
    // OnSaveDocument is given nothing but this path, so the extension has to name the wanted form.
    const QString path = folder.filePath(QStringLiteral("saved.") + Extension());
    ASSERT_TRUE(m_doc.OnSaveDocument(path)) << m_messages.Texts().join(u'\n').toStdString();
    CVrdDoc reopened;
    // The saved file is in the target form, so it is read with to and not with the from used in
    // SetUp.
    SxfContentConverter converter(GetParam().to);
    ASSERT_TRUE(reopened.OpenWithConverter(path, converter)) << m_messages.Texts().join(u'\n').toStdString();
    EXPECT_EQ(DocArchive::CountsByKind(reopened.Stores()), DocArchive::CountsByKind(m_doc.Stores()));
    EXPECT_EQ(reopened.DrawingPaper().PaperType(), m_doc.DrawingPaper().PaperType());
    const auto before = SortedLines(m_doc);
    const auto after = SortedLines(reopened);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            // The tolerance allows for rounding when coordinates pass through the file. No scale
            // factor is needed, since the document being saved was itself opened from SXF; the
            // test of every kind below has to multiply.
            ASSERT_NEAR(after[i][k], before[i][k], 1e-6) << "line " << i;
        }
    }
    EXPECT_TRUE(m_messages.Texts().isEmpty()) << m_messages.Texts().join(u'\n').toStdString();
}

TEST_P(SxfSaveTest, SaveThatCannotBeMadeWritesNothing)
{
    QTemporaryDir folder;
    // The parent folder "missing" is never created, so the file cannot be made.
    const QString missing = folder.filePath(QStringLiteral("missing/saved.") + Extension());
    EXPECT_FALSE(m_doc.OnSaveDocument(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(m_messages.Requests().size(), 1);

    const QString folderPath = folder.filePath(QStringLiteral("folder.") + Extension());
    ASSERT_TRUE(QDir().mkdir(folderPath));
    // Here the target name is taken by a directory, which must still be one afterwards. Requests
    // accumulate over the test, so a total of 2 means this save reported once, like the first.
    EXPECT_FALSE(m_doc.OnSaveDocument(folderPath));
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
    EXPECT_EQ(m_messages.Requests().size(), 2);
}

// A drawing holding one element of every kind the writer writes, saved in
// each form, opens again with the same count per kind and the same lines.
// SXF holds paper millimetres and reopens at scale 1, so the lines come back
// divided by the drawing's scale.
TEST_F(StartupTablesTest, EveryKindSavedAsSxfOpensWithTheSameCounts)
{
    // This test does not run on SxfSaveTest, so it swaps the writers in by itself and puts them
    // back at the end.
    const auto previousP21 = ExchangeConverters::RegisterWriter(
        ExchangeFormat::p21, [] { return std::make_unique<SxfContentExporter>(SxfForm::P21); });
    const auto previousSfc = ExchangeConverters::RegisterWriter(
        ExchangeFormat::sfc, [] { return std::make_unique<SxfContentExporter>(SxfForm::Sfc); });
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const auto samples = property_samples::AddOneOfEveryKind(doc);
    // A text in double-byte characters, a compound figure holding the
    // sample's figure, and a line hatching of three families.
    doc.AddDrawData(CJChar(QStringLiteral("寸法表"), CDPoint(30, 30), 4.0, 4.0, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE,
                           FALSE, FALSE, 1, 1, 1, 0, 128, FALSE));
    const auto inner = std::find_if(samples.begin(), samples.end(), [](const property_samples::Sample& sample) {
        // Wrapping both sides compares the characters; a plain == on two const char pointers would
        // compare addresses.
        return QLatin1String(sample.kind) == QLatin1String("compound figure");
    });
    ASSERT_NE(inner, samples.end());
    ASSERT_NE(doc.AddDrawData(MakeFigure(QStringLiteral("outer"), {inner->id})), 0u);
    CDSlineArray baseLines;
    CHatchSpaceArray spaces;
    CHatchSpaceArray angles;
    // The three arrays run in parallel: one index gives the base line, spacing and angle of one
    // family. Each pass must add to all three, and the 3 given to CHatchValue below has to match
    // their length.
    for (const double angle : {0.0, 45.0, 90.0}) {
        baseLines.Add(MakeLine(0, 0, 10, 0));
        spaces.Add(2.0);
        angles.Add(angle);
    }
    // The hatching refers to its outline by ID, so the outline is stored first.
    const UINT frame = doc.AddDrawData(MakeOutline(20));
    ASSERT_NE(doc.AddDrawData(CHatchValue(frame, 0, CUIntArray(), 1, 3, baseLines, spaces, angles, 0)), 0u);
    QTemporaryDir folder;
    for (const SxfForm form : {SxfForm::Sfc, SxfForm::P21}) {
        SCOPED_TRACE(form == SxfForm::P21 ? "p21" : "sfc");
        const QString path = folder.filePath(form == SxfForm::P21 ? QStringLiteral("all.p21") : QStringLiteral("all.sfc"));
        ASSERT_TRUE(doc.OnSaveDocument(path)) << m_messages.Texts().join(u'\n').toStdString();
        CVrdDoc reopened;
        SxfContentConverter converter(form);
        ASSERT_TRUE(reopened.OpenWithConverter(path, converter)) << m_messages.Texts().join(u'\n').toStdString();
        EXPECT_EQ(DocArchive::CountsByKind(reopened.Stores()), DocArchive::CountsByKind(doc.Stores()));
        std::vector<int> families;
        reopened.Stores().Map<CHatchValue>().ForEach(
            [&families](UINT, const CHatchValue& hatching) { families.push_back(static_cast<int>(hatching.GetHatchingLineNumber())); });
        std::sort(families.begin(), families.end());
        // The 3 is the hatching built above, and the 1 comes from the sample set. They are sorted
        // because the order in the reopened store is not what is tested.
        EXPECT_EQ(families, (std::vector<int>{1, 3}));
        bool tableFound = false;
        reopened.Stores().Map<CJChar>().ForEach([&tableFound](UINT, const CJChar& text) {
            tableFound = tableFound || text.CharData() == QStringLiteral("寸法表");
        });
        EXPECT_TRUE(tableFound);
        const auto before = SortedLines(doc);
        const auto after = SortedLines(reopened);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                // At a drawing scale of 100, for example, a coordinate of 10 would come back as
                // 0.1, and 0.1 x 100 = 10. Dividing by one positive scale does not change the sort
                // order, so equal indexes still mean the same line.
                EXPECT_NEAR(after[i][k] * doc.DrawScale(), before[i][k], 1e-6) << "line " << i;
            }
        }
    }
    ExchangeConverters::RegisterWriter(ExchangeFormat::p21, previousP21);
    ExchangeConverters::RegisterWriter(ExchangeFormat::sfc, previousSfc);
}

// Each sample is saved in both forms, which covers staying in a form and crossing over in either
// direction.
INSTANTIATE_TEST_SUITE_P(Samples, SxfSaveTest,
                         ::testing::Values(SaveCase{"ezsxf_D0LS004Z.SFC", SxfForm::Sfc, SxfForm::Sfc},
                                           SaveCase{"ezsxf_D0LS004Z.SFC", SxfForm::Sfc, SxfForm::P21},
                                           SaveCase{"ezsxf_D0LS004Z.P21", SxfForm::P21, SxfForm::Sfc},
                                           SaveCase{"ezsxf_D0LS004Z.P21", SxfForm::P21, SxfForm::P21}));

}  // namespace
