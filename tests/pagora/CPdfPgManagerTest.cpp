/*
 * Checks how a page manager walks the page tree, reads objects and joins content streams, and how
 * it refuses encrypted files, names paper sizes and applies layers and scales. Most tests go
 * through Probe, where a converter opens the file and a page reader passes the manager to a
 * lambda. ReadAllPages builds on it: it installs a recording interpreter before calling ReadPages
 * and returns the content of each page that was run. Results are held against hand-built files,
 * sample files and the output of qpdf, and tests skip when a sample or tool they need is missing.
 */
#include "pdf/pages/CPdfPgManager.h"

#include "PdfFixture.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/codes/InstalledFaces.h"
#include "figures/elements/CVrdPicture.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/PageSelector.h"
#include "pdf/pages/PdfObjectText.h"
#include "pdf/reader/CPagoraert.h"
#include "pdf/reader/CPdfString.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tells the user that the PDF is protected and that processing stops. It is compared character for
// character, so it must equal the text the importer shows.
const QString kProtected = QStringLiteral("このPDFファイルは保護されています。処理を中止します。");

// Runs a test body on a page manager of a converter that has read the
// file's structure.
class ProbePages : public PdfPageReader {
public:
    using Body = std::function<int(CPdfPgManager&, QIODevice*)>;
    ProbePages(CPagoraert& converter, Body body) : m_manager(&converter), m_body(std::move(body)) {}
    // The body decides whether the manager's own ReadPages runs at all; some tests call ReadObject
    // or FetchParsed directly instead.
    int ReadPages(QIODevice* file) override { return m_body(m_manager, file); }
    void GetMediaBox(double box[4]) const override { m_manager.GetMediaBox(box); }
    long GetRotate() const override { return m_manager.GetRotate(); }

private:
    CPdfPgManager m_manager;
    Body m_body;
};

// A converter passed in takes the place of the local one, so its state can still be looked at
// after the call. Its font name table and page reader factory are replaced.
int Probe(QIODevice& device, const ProbePages::Body& body, CPagoraert* given = nullptr)
{
    CodeTablesGuard tables;   // installed faces an import adds stay out of the next test
    CPagoraert local;
    CPagoraert& converter = given != nullptr ? *given : local;
    converter.SetFontNameTable(new FontNameMap);
    // The factory holds the body by reference, valid only during this call. A converter passed in
    // needs a new factory before it reads another file.
    converter.SetPageReaderFactory(
        [&](CPagoraert& owner) { return std::make_unique<ProbePages>(owner, body); });
    return converter.ReadPdfFile(&device);
}

int Probe(QByteArray bytes, const ProbePages::Body& body, CPagoraert* given = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Probe(buffer, body, given);
}

// Records every page into one list, whichever interpreter object the
// manager makes for it.
class SharedRecorder : public PdfContentInterpreter {
public:
    // The list is the caller's and has to outlive the interpreter, which keeps just a reference to
    // it.
    explicit SharedRecorder(std::vector<RecordingInterpreter::Page>& pages) : m_pages(pages) {}
    void RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content) override
    {
        // Stores the next figure ID as it stood when the page began. No figure is added here, so
        // this recorder does not move the ID on.
        m_pages.push_back({input, content, converter.NextFigureId()});
    }

private:
    std::vector<RecordingInterpreter::Page>& m_pages;
};

// A manager's own ReadPages with a recording interpreter.
std::vector<RecordingInterpreter::Page> ReadAllPages(QIODevice& device, int* result = nullptr,
                                                     CPagoraert* given = nullptr)
{
    std::vector<RecordingInterpreter::Page> pages;
    const int read = Probe(
        device,
        [&](CPdfPgManager& manager, QIODevice* file) {
            // The factory has to be in place before ReadPages, which gets its interpreters from
            // it. Each new recorder writes to the same list, so the pages stay in the order they
            // were run.
            manager.SetInterpreterFactory([&pages] { return std::make_unique<SharedRecorder>(pages); });
            return manager.ReadPages(file);
        },
        given);
    // Callers that want just the pages leave the pointer null.
    if (result != nullptr) {
        *result = read;
    }
    return pages;
}

QString SamplePath(const QString& name)
{
    // An empty name gives the sample folder itself with its closing slash, which the tests that
    // list the folder rely on.
    return QStringLiteral(VRD_SAMPLES_DIR "/pdf/") + name;
}

QByteArray Stream(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// A one-page file: catalog 1, pages 2, page 3, then the extra objects from 4.
QByteArray OnePage(const QByteArray& pageExtra, const QList<QByteArray>& objects,
                   const QByteArray& trailerExtra = "")
{
    PdfFixture::Builder builder;
    builder.Add("<< /Type /Catalog /Pages 2 0 R >>");
    builder.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>");
    // The extra text is placed inside the page dictionary as it is and may hold several entries,
    // such as /Contents and /Resources together.
    builder.Add("<< /Type /Page /Parent 2 0 R " + pageExtra + " >>");
    for (const QByteArray& object : objects) {
        builder.Add(object);
    }
    return builder.WithTable(trailerExtra);
}

}  // namespace

TEST(CPdfPgManager, EncryptedSamplesAreRefusedBeforeAnythingIsRead)
{
    // The encrypted samples are found by their name pattern. Any number other than four skips the
    // test, so adding a fifth such file means changing the count as well.
    const QStringList names = QDir(SamplePath(QString())).entryList({QStringLiteral("qpdf_*.pdf")});
    if (names.size() != 4) {
        GTEST_SKIP() << "encrypted samples missing";
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(SamplePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        MessageRecorder messages;
        // Starts at -1 so that the 0 expected below must have come from the import.
        int result = -1;
        const auto pages = ReadAllPages(file, &result);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(pages.empty());
        // Comparing the whole list also proves that the message appears just once and that no
        // other message joins it.
        EXPECT_EQ(messages.Texts(), QStringList{kProtected});
    }
}

TEST(CPdfPgManager, EncryptionIsTestedBeforeTheCatalogInAnObjectStream)
{
    // The catalog lies in object stream 4, whose data do not inflate.
    PdfFixture::Builder builder;
    // Object 1, the encryption dictionary, which the cross-reference stream names under /Encrypt.
    builder.Add("<< /Filter /Standard /V 1 /R 2 >>");
    builder.Add("<< /Type /Pages /Kids [] /Count 0 >>");
    // Object 3 claims to hold the catalog, but its six bytes are not zlib data. An import that
    // went for the catalog first would fail there, so the protection message shows that encryption
    // was looked at before.
    builder.Add("<< /Type /ObjStm /N 1 /First 4 /Filter /FlateDecode /Length 6 >>\nstream\nxxxxxx\nendstream");
    // A cross-reference stream lists the catalog, object 5, in object stream 3.
    QByteArray rows;
    // Writes one entry of four bytes, matching /W [1 2 1] below: type, value, second field. Two
    // bytes for the value reach offsets up to 65535, ample for this small file.
    auto row = [&](int type, qsizetype value, int second) {
        rows += PdfFixture::Field(static_cast<quint64>(type), 1) + PdfFixture::Field(static_cast<quint64>(value), 2) +
                PdfFixture::Field(static_cast<quint64>(second), 1);
    };
    QByteArray bytes = builder.Bytes();
    // Taken before anything is appended, this is where object 4, the cross-reference stream, will
    // start. Its own entry and startxref both use it.
    const qsizetype xref = bytes.size();
    // Entry 0 is the head of the free list; 255 is the most its one-byte last field can hold.
    row(0, 0, 255);
    for (int i = 1; i <= 3; ++i) {
        row(1, builder.Offset(i), 0);
    }
    row(1, xref, 0);
    // Type 2 means an object inside an object stream: object 5 lies in stream 3 at index 0. It is
    // the sixth entry, in keeping with /Size 6.
    row(2, 3, 0);
    const QByteArray packed = PdfFixture::Deflate(rows);
    bytes += "4 0 obj\n<< /Type /XRef /Size 6 /W [1 2 1] /Root 5 0 R /Encrypt 1 0 R /Filter /FlateDecode /Length " +
             QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream\nendobj\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    MessageRecorder messages;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int result = -1;
    EXPECT_TRUE(ReadAllPages(buffer, &result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.Texts(), QStringList{kProtected});
}

TEST(CPdfPgManager, PagesTakeInheritedAttributesAndCyclesEnd)
{
    PdfFixture::Builder builder;
    builder.Add("<< /Type /Catalog /Pages 2 0 R >>");
    // The root node alone carries the resources and the rotation of 90, so a page that has them
    // must have got them through node 3.
    builder.Add("<< /Type /Pages /Kids [3 0 R] /Count 2 /Resources << /Font << /F1 6 0 R >> >> /Rotate 90 "
                "/MediaBox [0 0 842 595] >>");
    // Besides the pages 4 and 5 the node lists its own parent and itself. A walk that did not
    // notice nodes already visited would not end.
    builder.Add("<< /Type /Pages /Kids [4 0 R 5 0 R 2 0 R 3 0 R] /Count 2 >>");
    builder.Add("<< /Type /Page /MediaBox [0 0 100 200] >>");
    // A node of type /Page counts as a page even with /Kids, so this entry must not lead back to
    // the root.
    builder.Add("<< /Type /Page /Rotate -90 /Kids [2 0 R] >>");
    builder.Add("<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>");
    QByteArray bytes = builder.WithTable();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MessageRecorder messages;
    Probe(buffer, [](CPdfPgManager& manager, QIODevice* file) {
        manager.ReadPages(file);
        EXPECT_EQ(manager.GetPageCount(), 2);
        double box[4];
        EXPECT_EQ(manager.GetMediaBox(1, box), 1);
        // Boxes are given in millimetres: 200 points are 200 * 25.4 / 72 = 70.56.
        EXPECT_NEAR(box[3], 200 * 25.4 / 72, 1e-9);
        EXPECT_EQ(manager.GetMediaBox(2, box), 1);   // from the grandparent
        EXPECT_NEAR(box[2], 842 * 25.4 / 72, 1e-9);
        EXPECT_EQ(manager.GetRotate(1), 90);    // from the grandparent
        EXPECT_EQ(manager.GetRotate(2), 270);   // its own -90
        // Page 1 has no /Resources of its own, so finding the entry in its dictionary shows that
        // inherited attributes are entered there.
        EXPECT_NE(manager.GetPage(1)->GetElement(QStringLiteral("/Resources")), nullptr);
        return 1;
    });
}

TEST(CPdfPgManager, RotationIsNormalised)
{
    // Full turns are taken off and negative angles brought round: 450 gives 90 and -90 gives 270.
    // What is then no multiple of 90 counts as 0, as with 45; 2147483640 leaves 120 after full
    // turns and so gives 0 too.
    const std::pair<int, long> cases[] = {{0, 0}, {90, 90}, {-90, 270}, {180, 180}, {-270, 90},
                                          {450, 90}, {45, 0}, {360, 0}, {2147483640, 0}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        const QByteArray bytes = OnePage("/Rotate " + QByteArray::number(given), {});
        MessageRecorder messages;
        Probe(bytes, [&](CPdfPgManager& manager, QIODevice* file) {
            manager.ReadPages(file);
            EXPECT_EQ(manager.GetRotate(1), expected);
            return 1;
        });
    }
}

TEST(CPdfPgManager, NoembedSjisTakesItsMediaBoxFromThePagesNode)
{
    QFile file(SamplePath(QStringLiteral("pdfjs_noembed-sjis.pdf")));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "sample missing";
    }
    MessageRecorder messages;
    Probe(file, [](CPdfPgManager& manager, QIODevice* file) {
        EXPECT_EQ(manager.ReadPages(file), 1);
        double box[4];
        EXPECT_EQ(manager.GetMediaBox(1, box), 1);
        EXPECT_NEAR(box[0], 0, 0.005);
        EXPECT_NEAR(box[1], 0, 0.005);
        // 595 by 842 points in millimetres, 209.90 by 297.04, compared to within half a hundredth.
        EXPECT_NEAR(box[2], 209.90, 0.005);
        EXPECT_NEAR(box[3], 297.04, 0.005);
        return 1;
    });
}

TEST(CPdfPgManager, ObjectTextsEndAtTheirOwnEndobjAndStreamDataAfterOneLineEnd)
{
    // Object 5 brings its own endobj followed by the start of another object, so reading on to a
    // later endobj would take in /Junk. In object 4 the four bytes of /Length are a line feed, q,
    // a space and Q; the line end right after the keyword stream is not among them.
    const QByteArray bytes = OnePage("/Contents 4 0 R /Resources 5 0 R",
                                     {"<< /Length 4 >>\nstream\n\nq Q\nendstream",
                                      "<< /Font << >> >> endobj\n6 0 obj << /Junk 1 >>"});
    MessageRecorder messages;
    Probe(bytes, [](CPdfPgManager& manager, QIODevice* file) {
        QByteArray text;
        EXPECT_GT(manager.ReadObject(file, 5, text), 0);
        EXPECT_EQ(text.trimmed(), QByteArray("<< /Font << >> >>"));
        QByteArray data;
        EXPECT_EQ(manager.ReadStreamData(file, 4, data), 1);
        EXPECT_EQ(data, QByteArray("\nq Q"));   // the data's own leading line end stays
        return 1;
    });
}

// The last entry of /W lies at the far end of a long object, so its value is right only if the
// text was read to the end.
TEST(CPdfPgManager, LongObjectsAreReadWhole)
{
    QFile file(SamplePath(QStringLiteral("pdfjs_issue16063.pdf")));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "sample missing";
    }
    MessageRecorder messages;
    Probe(file, [](CPdfPgManager& manager, QIODevice* file) {
        // The caller owns the parsed object, hence the unique_ptr. The pointers taken from it
        // below belong to it and must not be deleted.
        std::unique_ptr<CPdfObj> object(manager.FetchParsed(file, 33));
        const auto* font = dynamic_cast<const CPdfDictionary*>(object.get());
        EXPECT_NE(font, nullptr);
        // An ASSERT macro would not compile in a lambda that returns a value, so the failed
        // expectation is followed by a return of its own.
        if (font == nullptr) {
            return 0;
        }
        const auto* base = dynamic_cast<const CPdfName*>(font->GetElement(QStringLiteral("/BaseFont")));
        EXPECT_NE(base, nullptr);
        if (base != nullptr) {
            EXPECT_EQ(base->GetElement(), QStringLiteral("/GHJGKM+KozMinPr6N-Regular"));
        }
        const auto* widths = dynamic_cast<const CPdfArray*>(font->GetElement(QStringLiteral("/W")));
        EXPECT_NE(widths, nullptr);
        if (widths != nullptr) {
            const auto* last = dynamic_cast<const CPdfArray*>(widths->GetElement(widths->GetSize() - 1));
            EXPECT_NE(last, nullptr);
            if (last != nullptr) {
                EXPECT_EQ(last->GetSize(), 1);
                const auto* value = dynamic_cast<const CPdfInteger*>(last->GetElement(0));
                EXPECT_TRUE(value != nullptr && value->GetElement() == 643);
            }
        }
        return 1;
    });
}

namespace {

bool HaveQpdf()
{
    return !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
}

// The exit status is not looked at. A failed run, or one longer than a minute, may simply leave
// the output empty or short.
QByteArray RunQpdf(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// Each page's content as qpdf decodes it, joined as the page manager joins:
// one stream as it is, several each followed by a line feed, empty ones left out.
std::vector<QByteArray> QpdfContents(const QString& path)
{
    std::vector<QByteArray> pages;
    const QByteArray listing = RunQpdf({QStringLiteral("--show-pages"), path});
    std::vector<QList<QByteArray>> streams;
    // A line starting with "page " opens a page, and an indented line ending in " R" names one of
    // its streams: "    7 0 R" gives 7. A page without streams keeps an empty list, so list
    // positions still match page numbers.
    for (const QByteArray& line : listing.split('\n')) {
        if (line.startsWith("page ")) {
            streams.emplace_back();
        } else if (line.startsWith("    ") && !streams.empty() && line.trimmed().endsWith(" R")) {
            streams.back().append(line.trimmed().split(' ').front());
        }
    }
    for (const QList<QByteArray>& numbers : streams) {
        QList<QByteArray> parts;
        for (const QByteArray& number : numbers) {
            const QByteArray data = RunQpdf({QStringLiteral("--show-object=") + QString::fromLatin1(number),
                                             QStringLiteral("--filtered-stream-data"), path});
            // Empty streams are dropped before the count below, so a page with one full and one
            // empty stream gets no line feed added.
            if (!data.isEmpty()) {
                parts.append(data);
            }
        }
        QByteArray joined;
        if (parts.size() == 1) {
            joined = parts.front();
        } else {
            for (const QByteArray& part : parts) {
                joined += part + '\n';
            }
        }
        pages.push_back(joined);
    }
    return pages;
}

}  // namespace

// The page manager's content must equal qpdf's byte for byte. The encrypted samples are left out
// because the import refuses them, and one further file is passed over by name.
TEST(CPdfPgManager, ContentOfEverySampleEqualsQpdfsDecoding)
{
    if (!HaveQpdf()) {
        GTEST_SKIP() << "qpdf missing";
    }
    const QStringList names = QDir(SamplePath(QString())).entryList({QStringLiteral("*.pdf")});
    int compared = 0;
    int withContent = 0;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("qpdf_")) || name == QLatin1String("pdfjs_issue18986.pdf")) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const std::vector<QByteArray> expected = QpdfContents(SamplePath(name));
        QFile file(SamplePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        MessageRecorder messages;
        int result = -1;
        const auto pages = ReadAllPages(file, &result);
        EXPECT_EQ(result, 1);
        // Sized by qpdf's page count. Pages without content are not recorded and keep an empty
        // entry here, which has to match an empty one from qpdf.
        std::vector<QByteArray> got(expected.size());
        for (const auto& page : pages) {
            // The page number comes from the code under test, so both limits are asserted before
            // it serves as an index.
            ASSERT_GE(page.input.pageNumber, 1);
            ASSERT_LE(static_cast<size_t>(page.input.pageNumber), got.size());
            got[static_cast<size_t>(page.input.pageNumber - 1)] = page.content;
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            withContent += expected[i].isEmpty() ? 0 : 1;
            // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the
            // streams themselves.
            EXPECT_TRUE(got[i] == expected[i]) << "page " << i + 1 << ": " << got[i].size() << " bytes against "
                                              << expected[i].size();
        }
        ++compared;
    }
    // The lower limits keep the test from passing on an empty or thinned-out sample folder.
    EXPECT_GT(compared, 10);
    EXPECT_GT(withContent, 15);
}

// A page without content is not handed to the interpreter, yet the import still counts as a
// success and returns 1.
TEST(CPdfPgManager, PagesWithoutContentAreEmpty)
{
    for (const char* name : {"pdfjs_empty.pdf", "pdfjs_issue16633.pdf"}) {
        SCOPED_TRACE(name);
        QFile file(SamplePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            GTEST_SKIP() << "sample missing";
        }
        MessageRecorder messages;
        int result = -1;
        EXPECT_TRUE(ReadAllPages(file, &result).empty());
        EXPECT_EQ(result, 1);
    }
    const QByteArray bytes = OnePage("/Contents [4 0 R 5 0 R]", {Stream("", ""), Stream("", "")});
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    MessageRecorder messages;
    int result = -1;
    EXPECT_TRUE(ReadAllPages(buffer, &result).empty());
    EXPECT_EQ(result, 1);
}

TEST(CPdfPgManager, SeveralStreamsJoinWithLineFeeds)
{
    const QByteArray bytes =
        OnePage("/Contents [4 0 R 5 0 R 6 0 R]",
                {Stream("/Filter /FlateDecode", PdfFixture::Deflate("0 0 m")), Stream("", ""), Stream("", "S")});
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    MessageRecorder messages;
    const auto pages = ReadAllPages(buffer);
    ASSERT_EQ(pages.size(), 1u);
    // With three streams each part is followed by a line feed, but the empty one in the middle
    // adds nothing, not even a blank line.
    EXPECT_EQ(pages[0].content, QByteArray("0 0 m\nS\n"));
    EXPECT_EQ(pages[0].input.layer, 1u);
    EXPECT_EQ(pages[0].input.scale, 100);
    // The interpreter receives the inherited box already converted to millimetres.
    EXPECT_NEAR(pages[0].input.mediaBox[2], 595 * 25.4 / 72, 1e-9);
}

TEST(CPdfPgManager, ApplyPageLayersSetsTheChosenScales)
{
    CDrawLayerMap layers;
    for (UINT code = 1; code <= 3; ++code) {
        CDrawLayer layer;
        // Every layer starts at scale 1, so a layer that was not touched can be told from one set
        // by the call.
        layer.ChangeLayerScale(1);
        layers.SetAt(code, layer);
    }
    UINT current = 0;
    CPagoraert converter;
    converter.SetLayerCode(&current);
    converter.SetLayerTable(&layers);
    CPdfPgManager manager(&converter);
    // The lists run in parallel, one entry a page: chosen or not, layer code, scale. Page 2 is not
    // chosen, so layer 2 keeps its scale, and the first chosen page's layer becomes the current
    // one.
    EXPECT_EQ(manager.ApplyPageLayers({1, 0, 1}, {1, 2, 3}, {100, 100, 50}), 1);
    EXPECT_EQ(current, 1u);
    EXPECT_DOUBLE_EQ(layers[1].LayerScale(), 100);
    EXPECT_DOUBLE_EQ(layers[2].LayerScale(), 1);
    EXPECT_DOUBLE_EQ(layers[3].LayerScale(), 50);

    // Nothing to apply gives 0, be it empty lists or no page chosen. A scale of 0 on a chosen page
    // also gives 0, even though the other page's 5 would do.
    EXPECT_EQ(manager.ApplyPageLayers({}, {}, {}), 0);
    EXPECT_EQ(manager.ApplyPageLayers({0, 0}, {1, 2}, {10, 10}), 0);
    EXPECT_EQ(manager.ApplyPageLayers({1, 1}, {1, 2}, {0, 5}), 0);
    EXPECT_EQ(manager.ApplyPageLayers({1, 1}, {300, 2}, {20, 20}), 1);
    EXPECT_EQ(current, 256u);   // a code no table holds is the last layer
    EXPECT_DOUBLE_EQ(layers[2].LayerScale(), 20);
}

// Both pages share content stream 5. The interpreter adds two lines a page whatever the content
// is, so the second page must start two IDs after the first.
TEST(CPdfPgManager, FigureIdsRunOnFromPageToPage)
{
    PdfFixture::Builder builder;
    builder.Add("<< /Type /Catalog /Pages 2 0 R >>");
    builder.Add("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
    builder.Add("<< /Type /Page /Contents 5 0 R >>");
    builder.Add("<< /Type /Page /Contents 5 0 R >>");
    builder.Add(Stream("", "0 0 m 1 1 l S"));
    QByteArray bytes = builder.WithTable();
    // Adds two lines a page under the next IDs.
    class TwoLines : public PdfContentInterpreter {
    public:
        explicit TwoLines(std::vector<UINT>& firsts) : m_firsts(firsts) {}
        void RunPage(CPagoraert& converter, const PdfPageInput&, const QByteArray&) override
        {
            m_firsts.push_back(converter.NextFigureId());
            for (int i = 0; i < 2; ++i) {
                // NextFigureId returns a reference, so this one step takes the current ID for the
                // line and moves the converter's counter on.
                converter.Slines().SetAt(converter.NextFigureId()++, CDSline());
            }
        }
        std::vector<UINT>& m_firsts;
    };
    std::vector<UINT> firsts;
    MessageRecorder messages;
    Probe(bytes, [&](CPdfPgManager& manager, QIODevice* file) {
        manager.SetInterpreterFactory([&] { return std::make_unique<TwoLines>(firsts); });
        return manager.ReadPages(file);
    });
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[1], firsts[0] + 2);
}

TEST(CPdfPgManager, PaperSizeNames)
{
    // Millimetres in a point; the paper names work on boxes in millimetres.
    const double mm = 25.4 / 72;
    const double a4[4] = {0, 0, 595 * mm, 842 * mm};
    // The sides of 209.90 and 297.04 are close enough to count as A4. A rotation of 90 swaps them
    // and turns the upright name into the landscape one.
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(a4, 0), QStringLiteral("A4縦（210mm×297mm）"));
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(a4, 90), QStringLiteral("A4横（297mm×210mm）"));
    const double odd[4] = {0, 0, 210, 200};
    // A sheet of 210 by 200 gets the free-size name alone, whereas the 100 by 100 sheet below has
    // its sides added.
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(odd, 0), QStringLiteral("ﾌﾘｰｻｲｽﾞ"));
    const double square[4] = {0, 0, 100, 100};
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(square, 0), QStringLiteral("ﾌﾘｰｻｲｽﾞ（100mm×100mm）"));
    const double none[4] = {0, 0, 0, 100};
    // A box without width has no name at all.
    EXPECT_TRUE(CPdfPgManager::GetPaperSizeName(none, 0).isEmpty());
    // Sides past every integer, and sides without end, from a hostile box.
    const double vast[4] = {0, 0, 1e20, 100};
    // A side of 1e20 is beyond a 64-bit integer and must still be printed in full.
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(vast, 0),
              QStringLiteral("ﾌﾘｰｻｲｽﾞ（100000000000000000000mm×100mm）"));
    const double endless[4] = {-1e308, 0, 1e308, 100};
    // The width, 1e308 minus -1e308, is past the range of a double and becomes infinite, so the
    // name comes without sides.
    EXPECT_EQ(CPdfPgManager::GetPaperSizeName(endless, 0), QStringLiteral("ﾌﾘｰｻｲｽﾞ"));
}

TEST(CPdfPgManager, AnInstalledSelectorDecidesAndCancelEndsTheImport)
{
    // Stands for a user who cancels: it notes the names offered, leaves the three lists as they
    // are and returns 0.
    class Cancel : public PageSelector {
    public:
        int SelectPages(const QString&, const QStringList& names, std::vector<int>&, std::vector<int>&,
                        std::vector<int>&) override
        {
            seen = names;
            return 0;
        }
        QStringList seen;
    };
    Cancel cancel;
    // The installed pointer is static and refers to a local object, so it has to be taken out
    // before the test ends; the last line does so by installing the previous one.
    PageSelector* previous = CPagoraert::InstallPageSelector(&cancel);
    MessageRecorder messages;
    QBuffer buffer;
    buffer.setData(OnePage("/Contents 4 0 R", {Stream("", "S")}));
    buffer.open(QIODevice::ReadOnly);
    int result = -1;
    EXPECT_TRUE(ReadAllPages(buffer, &result).empty());
    EXPECT_EQ(result, 0);
    // The selector is offered one name for each page, here the A4 name made from the box page 3
    // inherits.
    EXPECT_EQ(cancel.seen, QStringList{QStringLiteral("A4縦（210mm×297mm）")});
    // Installing returns the selector in force until then, which proves that ours was still
    // installed after the import.
    EXPECT_EQ(CPagoraert::InstallPageSelector(previous), &cancel);
}
