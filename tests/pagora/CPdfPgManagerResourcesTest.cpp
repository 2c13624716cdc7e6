/*
 * Builds small PDFs in memory, or through img2pdf, and checks which pictures, forms, font codes
 * and CMaps a page manager collects from the page resources. Probe lets a CPagoraert open the file
 * and hands control to a lambda through a page reader; the lambda runs the manager's ReadPages
 * first and looks at its tables afterwards. ReadImages wraps this for pictures and copies out
 * their sizes and pixels. The font tests swap the static source of installed faces and share the
 * static code tables, so they hold a guard and put the earlier source back at the end.
 */
#include "pdf/pages/CPdfPgManager.h"

#include "PdfFixture.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/codes/InstalledFaces.h"
#include "figures/elements/CVrdPicture.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/PdfImageDecode.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives the converter a page reader whose reading is a lambda. Box and rotation questions go to
// the same manager the lambda worked on, so the answers reflect what it has read.
class ProbePages : public PdfPageReader {
public:
    using Body = std::function<int(CPdfPgManager&, QIODevice*)>;
    ProbePages(CPagoraert& converter, Body body) : m_manager(&converter), m_body(std::move(body)) {}
    int ReadPages(QIODevice* file) override { return m_body(m_manager, file); }
    void GetMediaBox(double box[4]) const override { m_manager.GetMediaBox(box); }
    long GetRotate() const override { return m_manager.GetRotate(); }

private:
    CPdfPgManager m_manager;
    Body m_body;
};

// Expectations inside the body run only if the converter gets as far as calling ReadPages on the
// reader. A test that must notice a body that was not called needs a value set beforehand and
// checked afterwards.
int Probe(QIODevice& device, const ProbePages::Body& body, FontNameMap* fonts = nullptr)
{
    CodeTablesGuard tables;   // installed faces an import adds stay out of the next test
    CPagoraert converter;
    converter.SetFontNameTable(fonts != nullptr ? fonts : new FontNameMap);
    // The factory refers to the caller's body, which is still alive because ReadPdfFile runs
    // before Probe returns. Each reader takes its own copy, while captures by reference go on
    // pointing at the test's locals.
    converter.SetPageReaderFactory([&](CPagoraert& owner) { return std::make_unique<ProbePages>(owner, body); });
    return converter.ReadPdfFile(&device);
}

// The bytes are taken by value because QBuffer works on a non-const array it does not own; the
// parameter lives until the read is over.
int Probe(QByteArray bytes, const ProbePages::Body& body)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Probe(buffer, body);
}

QString SamplePath(const QString& name)
{
    return QStringLiteral(VRD_SAMPLES_DIR "/pdf/") + name;
}

// The length is counted from the data, so binary data with zero bytes keep a correct /Length. The
// line feed before endstream is not part of it.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// Catalog 1, pages 2, page 3 with the resources given, objects from 4.
QByteArray OnePage(const QByteArray& resources, const QList<QByteArray>& objects)
{
    PdfFixture::Builder builder;
    builder.Add("<< /Type /Catalog /Pages 2 0 R >>");
    // The box stands on the pages node, so page 3 has it by inheritance only.
    builder.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>");
    builder.Add("<< /Type /Page /Parent 2 0 R /Resources " + resources + " >>");
    // The object at index i gets the number 4 + i. References inside the given texts depend on
    // that order: the second object of a list has to be named 5 0 R.
    for (const QByteArray& object : objects) {
        builder.Add(object);
    }
    return builder.WithTable();
}

// Holds the values of the last picture visited. Without a picture the numbers stay 0 and the
// pixels stay empty, so tests check the count first.
struct ImageResult {
    int count = 0;
    int width = 0;
    int height = 0;
    int pelsPerMeter = 0;
    std::vector<unsigned char> pixels;   // blue, green, red, fourth byte; top row first
};

// Everything is copied out inside the body, because the manager and its pictures belong to the
// reader, which does not outlive the converter in Probe.
ImageResult ReadImages(QIODevice& device)
{
    ImageResult result;
    MessageRecorder messages;
    Probe(device, [&](CPdfPgManager& manager, QIODevice* file) {
        const int read = manager.ReadPages(file);
        result.count = static_cast<int>(manager.Images().GetCount());
        // GetNextAssoc moves the position on and the loop ends at null. A later picture overwrites
        // the sizes of an earlier one, so the result is clear only for a count of 1.
        for (POSITION pos = manager.Images().GetStartPosition(); pos != nullptr;) {
            QString name;
            CVrdPicture* picture = nullptr;
            manager.Images().GetNextAssoc(pos, name, picture);
            result.width = picture->GetWidth();
            // The sign is dropped so that the height is a number of rows, whichever way round the
            // picture stores them.
            result.height = std::abs(picture->GetHeight());
            result.pelsPerMeter = picture->GetPelsPerMeterX();
            const auto* bytes = picture->GetPixelData();
            if (bytes != nullptr) {
                result.pixels.assign(bytes, bytes + picture->CalcImageSize());
            }
        }
        return read;
    });
    return result;
}

ImageResult ReadImages(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadImages(buffer);
}

// Rows follow each other without padding, four bytes a pixel. With width 10, row 1 and column 9
// start at (10 + 9) * 4 = 76. The at() calls throw on a place outside the data, so missing pixels
// fail the test instead of reading stray memory.
std::vector<unsigned char> Pixel(const ImageResult& image, int row, int column)
{
    const auto at = static_cast<size_t>((row * image.width + column) * 4);
    return {image.pixels.at(at), image.pixels.at(at + 1), image.pixels.at(at + 2), image.pixels.at(at + 3)};
}

// A PDF page of the image made by img2pdf; empty without img2pdf.
QByteArray Img2Pdf(const QImage& image, const char* format)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("img2pdf"));
    // The folder and both files vanish when the function returns, which is why the PDF is handed
    // back as bytes and not as a path.
    QTemporaryDir folder;
    if (tool.isEmpty() || !folder.isValid()) {
        return {};
    }
    // The format serves twice, as the name of Qt's image writer and in lower case as the suffix:
    // "PNG" gives in.png.
    const QString input = folder.filePath(QStringLiteral("in.") + QString::fromLatin1(format).toLower());
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    if (!image.save(input, format)) {
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("--pagesize"), QStringLiteral("A4"), QStringLiteral("-o"), output, input});
    // Waits up to a minute and does not look at the exit status. A run that wrote no file shows up
    // below, where the output cannot be opened and the result is empty.
    process.waitForFinished(60000);
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// An RGB PNG and a JPEG give one picture each, a grey and a palette PNG none.
TEST(CPdfPgManagerImages, Img2PdfPicturesAsTheFilterAndColoursAllow)
{
    // The top row is red and the bottom row blue, so a picture turned upside down or with red and
    // blue swapped fails the pixel checks.
    QImage rgb(4, 2, QImage::Format_RGB888);
    rgb.fill(QColor(255, 0, 0));
    for (int x = 0; x < 4; ++x) {
        rgb.setPixelColor(x, 1, QColor(0, 0, 255));
    }
    const QByteArray rgbPdf = Img2Pdf(rgb, "PNG");
    if (rgbPdf.isEmpty()) {
        GTEST_SKIP() << "img2pdf missing";
    }
    // Makes sure the file really uses PNG row predictors; otherwise the pixel checks would pass
    // without having tested their decoding.
    ASSERT_TRUE(rgbPdf.contains("/Predictor 15"));
    const ImageResult red = ReadImages(rgbPdf);
    ASSERT_EQ(red.count, 1);
    EXPECT_EQ(red.width, 4);
    EXPECT_EQ(red.height, 2);
    for (int x = 0; x < 4; ++x) {
        // The bytes run blue, green, red, so red (255, 0, 0) is stored as 0, 0, 255 with a fourth
        // byte of 0.
        EXPECT_EQ(Pixel(red, 0, x), (std::vector<unsigned char>{0, 0, 255, 0}));
        EXPECT_EQ(Pixel(red, 1, x), (std::vector<unsigned char>{255, 0, 0, 0}));
    }

    // Neither side is a multiple of 8, the side of a JPEG block: 37 is 4 * 8 + 5 and 21 is 2 * 8 +
    // 5. The picture must keep its own size and not that of the whole blocks.
    QImage photo(37, 21, QImage::Format_RGB32);
    photo.fill(QColor(10, 200, 30));
    const ImageResult jpeg = ReadImages(Img2Pdf(photo, "JPG"));
    ASSERT_EQ(jpeg.count, 1);
    EXPECT_EQ(jpeg.width, 37);
    EXPECT_EQ(jpeg.height, 21);
    // JPEG is lossy, so the colour is not compared, just the fourth byte.
    EXPECT_EQ(Pixel(jpeg, 0, 0)[3], 0);

    QImage grey(3, 3, QImage::Format_Grayscale8);
    grey.fill(128);
    EXPECT_EQ(ReadImages(Img2Pdf(grey, "PNG")).count, 0);
    QImage palette(3, 3, QImage::Format_Indexed8);
    // Index 1 is green and fills the image. No picture is expected here, although the next test
    // gets one from an Indexed image whose lookup table is a stream.
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    palette.fill(1);
    EXPECT_EQ(ReadImages(Img2Pdf(palette, "PNG")).count, 0);
}

TEST(CPdfPgManagerImages, MasksAndIndexedStreamsAndPredictors)
{
    // A 10 x 2 mask: row 1 = 1010000000, row 2 = 0100000001.
    const QByteArray maskBits("\xA0\x00\x40\x40", 4);
    // Ten pixels take two bytes a row, the last six bits being padding. Row 1 is 0x40 0x40, so its
    // second byte, 01000000, holds columns 8 and 9 as 0 and 1.
    const ImageResult mask = ReadImages(OnePage(
        "<< /XObject << /M 4 0 R >> >>",
        {Stream("/Type /XObject /Subtype /Image /Width 10 /Height 2 /ImageMask true /Filter /FlateDecode",
                PdfFixture::Deflate(maskBits))}));
    ASSERT_EQ(mask.count, 1);
    // 96 dots an inch are 96 / 0.0254 = 3779.5 a metre, rounded up.
    EXPECT_EQ(mask.pelsPerMeter, 3780);   // 96 dpi
    // A set bit comes out white and a clear bit black, in line with PDF's default for masks, where
    // 0 is the value that paints.
    EXPECT_EQ(Pixel(mask, 0, 0), (std::vector<unsigned char>{255, 255, 255, 0}));
    EXPECT_EQ(Pixel(mask, 0, 1), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(mask, 0, 2), (std::vector<unsigned char>{255, 255, 255, 0}));
    EXPECT_EQ(Pixel(mask, 1, 1), (std::vector<unsigned char>{255, 255, 255, 0}));
    EXPECT_EQ(Pixel(mask, 1, 9), (std::vector<unsigned char>{255, 255, 255, 0}));
    EXPECT_EQ(Pixel(mask, 1, 8), (std::vector<unsigned char>{0, 0, 0, 0}));

    // Indexed with a stream lookup; index 5 is above the highest (1).
    const ImageResult indexed = ReadImages(OnePage(
        "<< /XObject << /I 4 0 R >> >>",
        {Stream("/Type /XObject /Subtype /Image /Width 3 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 5 0 R] "
                "/Filter /FlateDecode",
                PdfFixture::Deflate(QByteArray("\x00\x01\x05", 3))),
         Stream("", QByteArray("\x10\x20\x30\x40\x50\x60", 6))}));
    ASSERT_EQ(indexed.count, 1);
    // Index 0 takes the first three lookup bytes, 10 20 30 as red, green, blue, and they are
    // stored in reverse.
    EXPECT_EQ(Pixel(indexed, 0, 0), (std::vector<unsigned char>{0x30, 0x20, 0x10, 0}));
    // Column 2 holds index 5, which is brought down to the highest index, 1, and so gets the
    // second colour, 40 50 60.
    EXPECT_EQ(Pixel(indexed, 0, 2), (std::vector<unsigned char>{0x60, 0x50, 0x40, 0}));

    // The same RGB image without /DecodeParms has no colours to go by.
    EXPECT_EQ(ReadImages(OnePage("<< /XObject << /I 4 0 R >> >>",
                                 {Stream("/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                                         "/Filter /FlateDecode",
                                         PdfFixture::Deflate(QByteArray(3, '\x7F')))}))
                  .count,
              0);
}

TEST(CPdfPgManagerImages, PredictorRowsFollowThePngRules)
{
    // Three one-byte rows: None 10, Sub is the same as None for the first
    // byte, Up adds the row above.
    QByteArray data("\x00\x0A\x01\x05\x02\x03", 6);
    // The data are decoded in place: the filter byte at the head of each row goes, and six bytes
    // become three.
    ASSERT_TRUE(PdfImageDecode::DecodePredictor(data, 1, 1, 8));
    // The Up row holds 3 and the row above decoded to 5, hence 8.
    EXPECT_EQ(data, QByteArray("\x0A\x05\x08", 3));
    QByteArray nothing;
    EXPECT_FALSE(PdfImageDecode::DecodePredictor(nothing, 1, 1, 8));
    QByteArray wide("\x00\x01", 2);
    // The three numbers multiply to 128000000000 bits a row, far past a 32-bit integer. The call
    // has to refuse them and not work with a wrapped size.
    EXPECT_FALSE(PdfImageDecode::DecodePredictor(wide, 2000000000, 4, 16));
}

// The point is that every case returns at all and yields no picture, whatever its numbers claim.
TEST(CPdfPgManagerImages, HostileNumbersEndCleanly)
{
    QByteArray chain;
    // Forms 4 to 1003, each drawing the next; the last one draws the first again.
    QList<QByteArray> forms;
    // Index i becomes object 4 + i and names object 5 + i, until index 999 (object 1003) closes
    // the ring with 4. Each form names the next one twice, as /X and /Y, so a walk that did not
    // remember forms already seen would double its work at each level.
    for (int i = 0; i < 1000; ++i) {
        const int next = i == 999 ? 4 : 5 + i;
        forms.append(Stream("/Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode /Resources << /XObject << /X " +
                                QByteArray::number(next) + " 0 R /Y " + QByteArray::number(next) + " 0 R >> >>",
                            PdfFixture::Deflate("0 0 m")));
    }
    // The huge image claims 30000000000 bytes of pixels but brings 1000. The huge length claims
    // 2000000000 bytes for two. The width 4294967297 is 2^32 + 1 and would pass for 1 if cut to 32
    // bits.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"huge image", OnePage("<< /XObject << /I 4 0 R >> >>",
                               {Stream("/Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceRGB "
                                       "/Filter /FlateDecode /DecodeParms << /Colors 3 /Columns 100000 >>",
                                       PdfFixture::Deflate(QByteArray(1000, '\0')))})},
        {"huge length", OnePage("<< /XObject << /I 4 0 R >> >>",
                                {"<< /Subtype /Image /Width 1 /Height 1 /Length 2000000000 >>\nstream\nab\nendstream"})},
        {"width beyond 32 bits", OnePage("<< /XObject << /I 4 0 R >> >>",
                                         {Stream("/Subtype /Image /Width 4294967297 /Height 1 /ColorSpace "
                                                 "/DeviceRGB /Filter /FlateDecode",
                                                 PdfFixture::Deflate(QByteArray(3, '\0')))})},
        {"form naming itself", OnePage("<< /XObject << /F 4 0 R >> >>",
                                       {Stream("/Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode "
                                               "/Resources << /XObject << /F 4 0 R >> >>",
                                               PdfFixture::Deflate("0 0 m"))})},
        {"1000 nested forms", OnePage("<< /XObject << /F 4 0 R >> >>", forms)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder messages;
        // Hides the list of the same name in this loop. It stays at -1 if the body is not called,
        // and the form cases then fail below.
        int forms = -1;
        Probe(c.bytes, [&](CPdfPgManager& manager, QIODevice* file) {
            const int read = manager.ReadPages(file);
            forms = static_cast<int>(manager.Forms().GetCount());
            EXPECT_EQ(manager.Images().GetCount(), 0);
            return read;
        });
        // The check goes by the word "form" in the case's name, so a renamed or added case changes
        // what is tested. At least one form is asked for, which leaves open how deep the manager
        // follows them.
        if (QByteArray(c.what).contains("form")) {
            EXPECT_GE(forms, 1);
        }
    }
}

// A -H ends the name even where it merely begins a word: /Century-Heavy becomes Century. The
// 90ms-RKSJ part goes together with its -H, while UniJIS-UCS2 stays and loses just the -H.
TEST(CPdfPgManagerFonts, NamesLoseSubsetTagAndCMapSuffixes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/ABCDEF+MS-Mincho-90ms-RKSJ-H", "MS-Mincho"},
        {"/MS-Mincho", "MS-Mincho"},
        {"/Century-Heavy", "Century"},
        {"/X-UniJIS-UCS2-H", "X-UniJIS-UCS2"},
        {"/GHJGKM+KozMinPr6N-Regular", "KozMinPr6N-Regular"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(CPdfPgManager::StripFontName(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
    }
}

TEST(CPdfPgManagerFonts, AFaceFoundByPrefixJoinsTheTableWithoutACode)
{
    CodeTablesGuard guard;
    // SetSource returns the source in force before, which the last line of the test installs
    // again, since the setting is static and would reach later tests.
    const auto previous = InstalledFaces::SetSource([] {
        std::vector<EnumeratedFont> entries(2);
        entries[0].font.SetFaceName(QStringLiteral("Zeta Sans"));
        entries[1].font.SetFaceName(QStringLiteral("alpha Gothic Bold"));
        for (auto& entry : entries) {
            entry.font.lfCharSet = 128;
        }
        return entries;
    });
    CPagoraert converter;
    CPdfPgManager manager(&converter);
    // /Alpha is only the beginning of "alpha Gothic Bold" and differs in case. The face still
    // enters the code table, but /F1 itself gets no code.
    manager.RegisterFontCode(QStringLiteral("/F1"), QStringLiteral("/Alpha"));
    EXPECT_NE(CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("alpha Gothic Bold")), 0u);
    EXPECT_FALSE(manager.FontCodes().PLookup(QStringLiteral("/F1")) != nullptr);
    manager.RegisterFontCode(QStringLiteral("/F2"), QStringLiteral("/ABCDEF+Zeta Sans-90ms-RKSJ-H"));
    const UINT* code = manager.FontCodes().PLookup(QStringLiteral("/F2"));
    ASSERT_NE(code, nullptr);
    // The code is compared with a fresh search and not with a fixed number, because it depends on
    // what the table already holds.
    EXPECT_EQ(*code, CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("Zeta Sans")));
    InstalledFaces::SetSource(previous);
}

TEST(CPdfPgManagerFonts, SamplesGetTheirPredefinedCMaps)
{
    CodeTablesGuard guard;
    // An empty list of faces keeps the result independent of the fonts installed on the machine.
    const auto previous = InstalledFaces::SetSource([] { return std::vector<EnumeratedFont>(); });
    const struct {
        const char* file;
        const char* font;
        int codeType;   // -1: no CMap
    } cases[] = {
        {"pdfjs_90ms_rksj_h_sample.pdf", "/F1", 1},
        {"pdfjs_noembed-identity.pdf", "/F2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(SamplePath(QString::fromLatin1(c.file)));
        if (!file.open(QIODevice::ReadOnly)) {
            GTEST_SKIP() << "sample missing";
        }
        MessageRecorder messages;
        Probe(file, [&](CPdfPgManager& manager, QIODevice* device) {
            const int read = manager.ReadPages(device);
            // Starts as null so that a failed lookup skips the checks below instead of following a
            // stray pointer.
            CPdfCMap* cmap = nullptr;
            EXPECT_TRUE(manager.CMaps().Lookup(QString::fromLatin1(c.font), cmap));
            if (cmap != nullptr) {
                EXPECT_EQ(cmap->GetCodeType(), static_cast<UINT>(c.codeType));
                // A large count shows that the CMap's table was filled and not merely created.
                EXPECT_GT(cmap->GetCount(), 1000);
            }
            return read;
        });
    }
    // A TrueType font gets neither code nor CMap.
    MessageRecorder messages;
    Probe(OnePage("<< /Font << /T 4 0 R >> >>", {"<< /Type /Font /Subtype /TrueType /BaseFont /MS-Mincho >>"}),
          [](CPdfPgManager& manager, QIODevice* device) {
              const int read = manager.ReadPages(device);
              EXPECT_EQ(manager.CMaps().GetCount(), 0);
              EXPECT_EQ(manager.FontCodes().GetCount(), 0);
              return read;
          });
    InstalledFaces::SetSource(previous);
}

// Follows two references: font 4 names array 5, and the array names descendant 6. /Other matches
// no installed face, so a code for /F1 can come only from the descendant's /BaseFont, once its
// subset tag is cut.
TEST(CPdfPgManagerFonts, DescendantFontsGivenByReferenceAreRead)
{
    CodeTablesGuard guard;
    const auto previous = InstalledFaces::SetSource([] {
        std::vector<EnumeratedFont> entries(1);
        entries[0].font.SetFaceName(QStringLiteral("DescFace"));
        entries[0].font.lfCharSet = 128;
        return entries;
    });
    MessageRecorder messages;
    Probe(OnePage("<< /Font << /F1 4 0 R >> >>",
                  {"<< /Type /Font /Subtype /Type0 /BaseFont /Other /Encoding /Identity-H /DescendantFonts 5 0 R >>",
                   "[6 0 R]", "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ABCDEF+DescFace >>"}),
          [](CPdfPgManager& manager, QIODevice* device) {
              const int read = manager.ReadPages(device);
              const UINT* code = manager.FontCodes().PLookup(QStringLiteral("/F1"));
              // The null test and the comparison share one expectation, because gtest's ASSERT
              // macros return void and cannot be used in a lambda that returns int.
              EXPECT_TRUE(code != nullptr && *code == CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("DescFace")));
              CPdfCMap* cmap = nullptr;
              EXPECT_TRUE(manager.CMaps().Lookup(QStringLiteral("/F1"), cmap) && cmap->GetCodeType() == 2);
              return read;
          });
    InstalledFaces::SetSource(previous);
}
