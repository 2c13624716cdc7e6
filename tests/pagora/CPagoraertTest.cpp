/*
 * Checks how a PDF reader finds its way into a file and what it hands on to the drawing side.
 * Small files are built in memory, with offsets computed from the bytes written so far, and pass
 * through ReadPdfFile, which must run before the queries on version, sections, objects and paper.
 * Page contents are replaced by a stub where only the paper size matters. Failures are judged by a
 * zero result together with the exact messages caught by a recorder, which is therefore made
 * before the reading starts.
 */
#include "pdf/reader/CPagoraert.h"

#include "PdfFixture.h"
#include "platform/Codepage.h"
#include "platform/FileSystem.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The tests compare the whole list of recorded messages with these texts, so a second message
// after the first would fail them too.
const QString kHeaderMessage = QStringLiteral("PDFヘッダー情報を読取れなかったため、処理を中止します。");
const QString kSectionMessage =
    QStringLiteral("トレーラー、クロスリファレンス情報を読取れなかったため、処理を中止します。");

// Stands in for the page manager: reports a fixed page 1.
class StandInPages : public PdfPageReader {
public:
    StandInPages(double width, double height, long rotate) : m_box{0, 0, width, height}, m_rotate(rotate) {}
    // ReadPdfFile passes this count on as its own result, which is why the paper tests expect 1
    // from Read.
    int ReadPages(QIODevice*) override { return 1; }
    void GetMediaBox(double box[4]) const override { std::copy(m_box, m_box + 4, box); }
    long GetRotate() const override { return m_rotate; }

private:
    double m_box[4];
    long m_rotate;
};

QByteArray SmallFile(const QByteArray& header = "%PDF-1.7\n")
{
    PdfFixture::Builder builder(header);
    builder.Add("<< /Type /Catalog >>");
    return builder.WithTable();
}

// The bytes come by value because QBuffer needs an array it may point to for as long as it is
// open. The buffer ends with this call, so afterwards only queries that do not touch the device
// may be made; a test that seeks has to keep its own buffer.
int Read(CPagoraert& converter, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Handed over with new and not deleted here: the converter takes it over.
    FontNameMap* fonts = new FontNameMap;   // keeps the tests off the installed-font scan
    converter.SetFontNameTable(fonts);
    return converter.ReadPdfFile(&buffer);
}

}  // namespace

TEST(CPagoraert, HeaderGivesTheVersionOrTheHeaderMessage)
{
    struct Case {
        QByteArray header;
        UINT version;
    };
    // The version holds the major number in the upper 16 bits and the minor in the lower: 1.7
    // gives 65536 + 7 = 65543 and 2.0 gives 2 * 65536 = 131072. Only the first minor digit counts,
    // so 1.10 reads as 1.1, 65537. Zero means failure, which is why 0.0 is refused as well, and
    // the header must start at the very first byte.
    const Case cases[] = {
        {"%PDF-1.7\n", 65543}, {"%PDF-2.0\n", 131072}, {"%PDF-1.10\n", 65537}, {"%PDF-1.x\n", 0},
        {"%PDF1.7\n", 0},      {"%PDF-0.0\n", 0},      {"%PDF-1\n", 0},        {" %PDF-1.7\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.constData());
        MessageRecorder messages;
        CPagoraert converter;
        Read(converter, SmallFile(c.header));
        EXPECT_EQ(converter.GetVersion(), c.version);
        if (c.version == 0) {
            EXPECT_EQ(messages.Texts(), QStringList{kHeaderMessage});
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
            EXPECT_EQ(converter.GetSections().size(), 1U);
        }
    }
}

TEST(CPagoraert, AFileWithoutEofAndReadableStartXrefShowsTheSectionMessage)
{
    MessageRecorder messages;
    CPagoraert converter;
    QByteArray bytes = SmallFile();
    // Relies on the built file ending in exactly these six bytes, so that the cut removes the
    // whole end marker.
    bytes.chop(QByteArray("%%EOF\n").size());
    bytes.replace("startxref\n", "startxref\n1");   // an offset inside the header line
    EXPECT_EQ(Read(converter, bytes), 0);
    EXPECT_EQ(messages.Texts(), QStringList{kSectionMessage});
}

TEST(CPagoraert, ANullDeviceShowsTheFileMessage)
{
    MessageRecorder messages;
    CPagoraert converter;
    EXPECT_EQ(converter.ReadPdfFile(nullptr), 0);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("ファイルポインタが不正のため、処理を中止します。")});
}

TEST(CPagoraert, PrevLoopsEndWithTheSectionsRead)
{
    // Section A at the end names itself, or names B, which names A again.
    PdfFixture::Builder builder;
    // This object only gives /Root a target; the sections follow it directly, so the size of the
    // bytes so far is the offset of section B.
    builder.Add("<< /Type /Catalog >>");
    QByteArray bytes = builder.Bytes();
    const qsizetype sectionB = bytes.size();
    const QByteArray table = "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n";
    // The ten letters hold the place of an offset not known yet. Each number put in is padded to
    // the same ten characters, so section A stays at the offset already measured.
    bytes += table + "trailer\n<< /Size 2 /Root 1 0 R /Prev AAAAAAAAAA >>\nstartxref\n0\n%%EOF\n";
    const qsizetype sectionA = bytes.size();
    bytes += table + "trailer\n<< /Size 2 /Root 1 0 R /Prev " + QByteArray::number(sectionB) +
             " >>\nstartxref\n" + QByteArray::number(sectionA) + "\n%%EOF\n";
    QByteArray loopOfTwo = bytes;
    loopOfTwo.replace("AAAAAAAAAA", QByteArray::number(sectionA).leftJustified(10, ' '));
    QByteArray ownSection = bytes;
    ownSection.replace("AAAAAAAAAA", QByteArray::number(sectionB).leftJustified(10, ' '));
    // Here A names itself, so B is never reached and one section is expected. The new number may
    // be longer than the old one, but it stands behind the start of section A and moves no offset
    // in use. The padded /Prev of section B does not match this search text, so only A changes.
    ownSection.replace("/Prev " + QByteArray::number(sectionB) + " >>\nstartxref\n" + QByteArray::number(sectionA),
                       "/Prev " + QByteArray::number(sectionA) + " >>\nstartxref\n" + QByteArray::number(sectionA));
    struct Case {
        const char* name;
        QByteArray file;
        size_t sections;
    };
    // A loop is no error: the reader stops at a section it already has, keeps those read and shows
    // no message.
    const Case cases[] = {{"a loop of two", loopOfTwo, 2}, {"a /Prev to its own section", ownSection, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        CPagoraert converter;
        Read(converter, c.file);
        EXPECT_EQ(converter.GetSections().size(), c.sections);
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

TEST(CPagoraert, ALinearizedFileReadsTheFirstPageSectionAtStartXref)
{
    // The same dictionary with and without line breaks around it, since the reader must recognise
    // both spellings.
    for (const QByteArray& first : {QByteArray("1 0 obj\n<< /Linearized 1 /N 1 >>\nendobj\n"),
                                    QByteArray("1 0 obj<</Linearized 1 /N 1>>endobj\n")}) {
        SCOPED_TRACE(first.constData());
        QByteArray bytes = "%PDF-1.5\n" + first;
        const qsizetype firstPageXref = bytes.size();
        // This table covers objects 1 and 2. Object 1 follows the nine-byte header, hence offset
        // 9; the row of object 2 is filled with zeros until its place is known.
        bytes += "xref\n1 2\n0000000009 00000 n \n0000000000 00000 n \ntrailer\n<< /Size 3 /Root 2 0 R >>\n"
                 "startxref\n0\n%%EOF\n";
        const qsizetype object2 = bytes.size();
        bytes += "2 0 obj\n<< /Type /Catalog >>\nendobj\n";
        // Ten digits replace ten digits, so neither object 2 nor anything after it moves.
        bytes.replace("0000000000 00000 n", QByteArray::number(object2).rightJustified(10, '0') + " 00000 n");
        // The last startxref leads back to the table near the front. Neither trailer has a /Prev,
        // yet two sections are expected, so the table at the end must be found without one.
        bytes += "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 3 >>\nstartxref\n" +
                 QByteArray::number(firstPageXref) + "\n%%EOF\n";
        MessageRecorder messages;
        CPagoraert converter;
        Read(converter, bytes);
        ASSERT_NE(converter.GetLinearize(), nullptr);
        ASSERT_EQ(converter.GetSections().size(), 2U);
        _XENTRY entry;
        ASSERT_EQ(converter.GetEntryData(2, &entry), 1);
        EXPECT_EQ(entry.value, static_cast<uint32_t>(object2));
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

TEST(CPagoraert, DrawingPaperFromPageOneBox)
{
    struct Case {
        double width;   // points, or millimetres when mm is set
        double height;
        long rotate;
        bool mm;
        UINT code;
        UINT orient;
        CSize freeSize;
    };
    // 595 by 842 points is A4, about 210 by 297 mm, and must give code 4. A quarter turn in either
    // direction swaps the sides, so upright A4 at 90, 270 or -90 lies across (orient 1) and 842 by
    // 595 at 90 stands upright again (orient 0). One millimetre more width, 211, already matches
    // no fixed size and becomes a free size. Free sizes lose their fractions: 100.9 by 50.6 gives
    // 100 by 50.
    const Case cases[] = {
        {595, 842, 0, false, 4, 0, {}},     {595, 842, 180, false, 4, 0, {}},  {595, 842, 90, false, 4, 1, {}},
        {595, 842, 270, false, 4, 1, {}},   {595, 842, -90, false, 4, 1, {}},  {842, 595, 0, false, 4, 1, {}},
        {842, 595, 90, false, 4, 0, {}},    {211, 297, 0, true, 9, 0, {211, 297}},
        {100.9, 50.6, 0, true, 9, 1, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.rotate);
        const double toPoints = c.mm ? 72.0 / 25.4 : 1.0;
        CPagoraert converter;
        converter.SetPageReaderFactory([&](CPagoraert&) {
            return std::make_unique<StandInPages>(c.width * toPoints, c.height * toPoints, c.rotate);
        });
        ASSERT_EQ(Read(converter, SmallFile()), 1);
        CDrawingPaper paper;
        // No case uses this value, so the check below proves that the rotation was written. It
        // comes back as the page gave it: -90 stays -90.
        long rotation = 12345;
        ASSERT_EQ(converter.GetDrawingPaper(paper, rotation), 1);
        EXPECT_EQ(rotation, c.rotate);
        EXPECT_EQ(paper.DrawingName(), QStringLiteral("PDF 図面"));
        EXPECT_EQ(paper.PaperType(), c.code);
        // For a free size only the millimetres are compared; the orient in those rows is not
        // checked.
        if (c.code == CDrawingPaper::kFreeSize) {
            EXPECT_EQ(paper.PaperSize(), c.freeSize);
        } else {
            EXPECT_EQ(paper.PaperOrient(), c.orient);
        }
    }
}

TEST(CPagoraert, ABoxWithoutWidthLeavesThePaperAlone)
{
    // One box has no width, the other a negative height. Both must give 0 before anything is
    // written, so the name, type and rotation set beforehand have to survive.
    for (const auto& box : {std::pair{0.0, 842.0}, std::pair{595.0, -1.0}}) {
        CPagoraert converter;
        converter.SetPageReaderFactory(
            [&](CPagoraert&) { return std::make_unique<StandInPages>(box.first, box.second, 90); });
        ASSERT_EQ(Read(converter, SmallFile()), 1);
        CDrawingPaper paper(QStringLiteral("元の図面"), 3, 1);
        long rotation = 7;
        EXPECT_EQ(converter.GetDrawingPaper(paper, rotation), 0);
        EXPECT_EQ(paper.DrawingName(), QStringLiteral("元の図面"));
        EXPECT_EQ(paper.PaperType(), 3U);
        EXPECT_EQ(rotation, 7);
    }
}

TEST(CPagoraert, GettersCopyTheMapsAndGiveZeroWhenEmpty)
{
    CPagoraert converter;
    converter.Pictures().SetAt(4, new CVrdPicture);
    PdfSlineMap lines;
    // An old entry in the target shows that the getter clears it even when it has nothing to copy.
    lines.SetAt(1, CDSline());
    EXPECT_EQ(converter.GetSlineTable(lines), 0);
    EXPECT_EQ(lines.GetCount(), 0);
    converter.Slines().SetAt(9, CDSline());
    EXPECT_EQ(converter.GetSlineTable(lines), 1);
    EXPECT_EQ(lines.GetCount(), 1);
    PdfPictureMap pictures;
    pictures.SetAt(1, new CVrdPicture);   // deleted by the getter: the sanitizer sees a leak otherwise
    EXPECT_EQ(converter.GetPictureTable(pictures), 1);
    ASSERT_EQ(pictures.GetCount(), 1);
    CVrdPicture* copy = nullptr;
    ASSERT_TRUE(pictures.Lookup(4, copy));
    // The map holds plain pointers, and the caller owns the copies the getter puts in.
    delete copy;
}

namespace {

// Opens the protected reading of the program folder's text files.
class TextTableConverter : public CPagoraert {
public:
    using CPagoraert::OpenCMapTable;
};

}  // namespace

TEST(CPagoraert, TextTablesComeFromTheProgramFolderWithoutCommentLines)
{
    const QString folder = FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder);
    const QString name = QStringLiteral("pagora-text-table-test.txt");
    QFile file(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Covers both line endings, a comment line that is dropped, a blank line that is kept and text
    // in code page 932 that must be decoded.
    file.write("%!PS comment\r\n<0020> 0020\r\n\r\n" + Codepage::ToCp932(QStringLiteral("図面")) + "\n");
    file.close();
    TextTableConverter converter;
    QStringList lines;
    const int result = converter.OpenCMapTable(name, lines);
    // Removed before the results are checked, because the second failing call below needs the file
    // to be gone.
    file.remove();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<0020> 0020"), QString(), QStringLiteral("図面")}));
    MessageRecorder messages;
    // A name that leads out of the folder is refused with a message of its own, so the text of the
    // open error is looked for in the second message.
    EXPECT_EQ(converter.OpenCMapTable(QStringLiteral("../") + name, lines), 0);
    EXPECT_EQ(converter.OpenCMapTable(name, lines), 0);
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(messages.Texts().at(1).startsWith(QStringLiteral("エラーのためファイルをオープンできません: ")));
}

TEST(CPagoraert, ObjectsAreLocatedByOffsetOrObjectStream)
{
    // Object 1 at offset 9; object 2 in object stream 1 at index 4.
    QByteArray rows = PdfFixture::Field(0, 1) + PdfFixture::Field(0, 2) + PdfFixture::Field(0, 1);
    // With /W [1 2 1] a row has four bytes: kind, two-byte value, one-byte third field. Kind 1
    // gives the file offset, here 9, right after the header. Kind 2 gives the number of the object
    // stream and the index in it, here 1 and 4.
    rows += PdfFixture::Field(1, 1) + PdfFixture::Field(9, 2) + PdfFixture::Field(0, 1);
    rows += PdfFixture::Field(2, 1) + PdfFixture::Field(1, 2) + PdfFixture::Field(4, 1);
    const QByteArray data = PdfFixture::Deflate(rows);
    QByteArray bytes = "%PDF-1.5\n1 0 obj\n<< /Type /ObjStm /N 5 /First 0 /Length 0 >>\nstream\n\nendstream\nendobj\n";
    const qsizetype xref = bytes.size();
    bytes += "3 0 obj\n<< /Type /XRef /Size 3 /W [1 2 1] /Root 2 0 R /Filter /FlateDecode /Length " +
             QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    // The buffer is kept here instead of using Read, because FileSeek needs the open device after
    // the file has been read.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    MessageRecorder messages;
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    converter.ReadPdfFile(&buffer);
    ASSERT_EQ(converter.GetSections().size(), 1U);
    UINT stream = 0;
    UINT index = 0;
    EXPECT_EQ(converter.IsObjectStreams(1, stream, index), 0);
    ASSERT_EQ(converter.IsObjectStreams(2, stream, index), 1);
    EXPECT_EQ(stream, 1U);
    EXPECT_EQ(index, 4U);
    EXPECT_EQ(converter.IsObjectStreams(7, stream, index), 0);
    // The argument type picks the overload: a UINT is an object number looked up in the table, an
    // int64_t is a byte offset. Object 7 is in no table, and an offset one past the size is out of
    // range; both give 0.
    ASSERT_EQ(converter.FileSeek(&buffer, 1U), 1);
    EXPECT_EQ(buffer.pos(), 9);
    EXPECT_EQ(converter.FileSeek(&buffer, 7U), 0);
    EXPECT_EQ(converter.FileSeek(&buffer, int64_t{bytes.size() + 1}), 0);
    EXPECT_EQ(messages.Texts().size(), 1);
}
