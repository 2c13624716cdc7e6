/*
 * Checks how a PDF becomes drawing elements: a form drawn twice, the layer chosen for a page, and
 * the quiet end when nothing is chosen. The first test writes its own small PDF and compares the
 * lines imported from it; the others read sample files and steer the converter by a page selector.
 * The converter calls that selector during ReadContent, so its scope must still be alive then. A
 * message recorder in each test shows that nothing was reported.
 */
#include "core/document/PdfContentConverter.h"

#include "core/document/DrawingContent.h"
#include "core/document/ExchangeConverters.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

QString Sample(const char* name)
{
    return QStringLiteral(VRD_SAMPLES_DIR "/pdf/") + QLatin1String(name);
}

// Installs a page selection for one test and restores the one before.
class SelectionScope {
public:
    explicit SelectionScope(ExchangeConverters::PdfPageSelector selector)
        : m_previous(ExchangeConverters::InstallPdfPageSelector(std::move(selector)))
    {
    }
    // Runs even when an ASSERT leaves the test early, so the selector can't leak into the next
    // test.
    ~SelectionScope() { ExchangeConverters::InstallPdfPageSelector(m_previous); }

private:
    ExchangeConverters::PdfPageSelector m_previous;
};

// A page that draws one form twice: the form (object 3, below the page's 4)
// has neither /Matrix nor /Resources nor a filter; one line of its own.
QByteArray FormDrawnTwice()
{
    // Both streams end in a newline that counts in /Length, so endstream can follow directly.
    const QByteArray form = "0 0 m 50 50 l S\n";
    const QByteArray page = "10 10 m 20 10 l S\nq 1 0 0 1 100 100 cm /Fm0 Do Q\nq 1 0 0 1 300 100 cm /Fm0 Do Q\n";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length " + QByteArray::number(form.size()) +
            " >>\nstream\n" + form + "endstream",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Fm0 3 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Length " + QByteArray::number(page.size()) + " >>\nstream\n" + page + "endstream",
    };
    QByteArray bytes = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Each offset is taken before its object is appended, which is where the cross-reference table
    // must point. The list's order gives the object numbers: index 3 becomes object 4, the page.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(bytes.size());
        bytes += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = bytes.size();
    // Six entries: the free object 0 and the five above. An entry is exactly 20 bytes (ten digits
    // of offset, five of generation, the letter, the blanks and the newline), so the blank before
    // each newline must stay.
    bytes += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) {
        bytes += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    bytes += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return bytes;
}

// The start points of the imported lines, x then y, in millimetres.
std::vector<std::pair<double, double>> ImportedStarts(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    DrawingContent content;
    // Gives the content a layer under every code from 1 to 256, so that the layer an import uses
    // has an entry.
    for (UINT code = 1; code <= 256; ++code) {
        content.layers.SetAt(code, CDrawLayer());
    }
    PdfContentConverter converter;
    EXPECT_EQ(converter.ReadContent(file, content), ReadOutcome::read);
    std::vector<std::pair<double, double>> starts;
    content.stores.Map<CDSline>().ForEach([&starts](UINT, const CDSline& line) {
        // The smaller x and the smaller y make the result independent of the line's direction; for
        // the rising or level lines used here they are the start point.
        starts.emplace_back(std::min(line.StartPtX(), line.EndPtX()), std::min(line.StartPtY(), line.EndPtY()));
    });
    // Sorted by x, so callers can index the lines whatever order the store walks them in.
    std::sort(starts.begin(), starts.end());
    return starts;
}

// Fault: a form whose content has no filter was dropped, so the page gave
// its own line only, while qpdf's rewrite (which compresses the stream)
// gave the form's lines too.
TEST(PdfContentConverter, AFormDrawnTwiceGivesItsFiguresTwiceInEitherLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("form_twice.pdf"));
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FormDrawnTwice());
    }
    QStringList files = {own};
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (!qpdf.isEmpty()) {
        const QString rewritten = dir.filePath(QStringLiteral("form_twice_qpdf.pdf"));
        QProcess process;
        process.start(qpdf, {own, rewritten});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_TRUE(QFile::exists(rewritten));
        files << rewritten;
    }
    MessageRecorder messages;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<std::pair<double, double>> starts = ImportedStarts(path);
        ASSERT_EQ(starts.size(), 3u);
        // The page's own line starts at x = 10 pt, the form's at 100 and 300.
        EXPECT_NEAR(starts[1].first, 10 * starts[0].first, 1e-6 * starts[1].first);
        // Comparing ratios keeps the points-to-millimetres factor out of the test: 300 / 10 gives
        // 30, and the tolerance is relative too.
        EXPECT_NEAR(starts[2].first, 30 * starts[0].first, 1e-6 * starts[2].first);
        EXPECT_NEAR(starts[1].second, starts[2].second, 1e-6 * starts[1].second);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(PdfContentConverter, ImportsTheChosenPageWithItsPaperLayerAndRotation)
{
    QFile file(Sample("pdfjs_AutoCad_Simple.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Leaves `chosen` alone, so the import relies on the page arriving already chosen. The check
    // on the names is an EXPECT because a failing ASSERT returns without a value, which doesn't
    // compile in a lambda returning bool.
    SelectionScope scope([](const QString&, const QStringList& names, std::vector<PdfPageChoice>& pages) {
        EXPECT_EQ(names.size(), 1);
        pages.at(0).layer = 7;
        pages.at(0).scale = 50;
        return true;
    });
    DrawingContent content;
    for (UINT code = 1; code <= 256; ++code) {
        content.layers.SetAt(code, CDrawLayer());
    }
    MessageRecorder messages;
    PdfContentConverter converter;
    EXPECT_EQ(converter.ReadContent(file, content), ReadOutcome::read);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(content.layerCode, 7u);
    EXPECT_EQ(content.pageRotation, 270);
    EXPECT_EQ(content.stores.Map<CDSline>().GetCount(), 4);
    EXPECT_EQ(content.stores.Map<CJChar>().GetCount(), 1);
    // Four lines and one text take the IDs 1 to 5, so the next free one is 6 and the text, looked
    // up below, has 5.
    EXPECT_EQ(content.nextId, 6u);
    content.stores.Map<CDSline>().ForEach([](UINT, const CDSline& line) { EXPECT_EQ(line.LayerCode(), 7u); });
    CJChar text;
    ASSERT_TRUE(content.stores.Map<CJChar>().Lookup(5, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("EXAMPLE"));
}

TEST(PdfContentConverter, ACancelOrNoPageChosenEndsWithoutAMessage)
{
    // Two ways to choose nothing: the first selector refuses outright, the second accepts but with
    // every page switched off. Both must give the same outcome and leave no lines behind.
    const ExchangeConverters::PdfPageSelector selectors[] = {
        [](const QString&, const QStringList&, std::vector<PdfPageChoice>&) { return false; },
        [](const QString&, const QStringList&, std::vector<PdfPageChoice>& pages) {
            for (PdfPageChoice& page : pages) {
                page.chosen = false;
            }
            return true;
        },
    };
    for (const auto& selector : selectors) {
        QFile file(Sample("generated_librecad_dim_sample.pdf"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SelectionScope scope(selector);
        DrawingContent content;
        MessageRecorder messages;
        PdfContentConverter converter;
        EXPECT_EQ(converter.ReadContent(file, content), ReadOutcome::failedShown);
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_TRUE(content.stores.Map<CDSline>().IsEmpty());
    }
}

}  // namespace
