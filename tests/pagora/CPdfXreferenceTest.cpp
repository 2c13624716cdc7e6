/*
 * Checks how CPdfXreference reads one cross-reference section from the end of a PDF held in
 * memory, in the classic table form and in the compressed stream form. Rows packs entry fields
 * into bytes, StreamFile deflates them and wraps them in an object followed by its startxref, and
 * kTable is a finished classic file. The tests open a QBuffer over such bytes, call ReverseRead
 * once on a fresh section and then ask it for entries or trailer values. Refused input shows as a
 * return of 0, while /W or /Index arrays with too few numbers throw.
 */
#include "pdf/reader/CPdfXreference.h"

#include "PdfFixture.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

using PdfFixture::Field;

namespace {

// What one entry should read as. For 'n' the value is a byte offset and second the generation; for
// 's' the value is the number of an object stream and second the index inside it.
struct Entry {
    UINT number;
    char type;
    uint32_t value;
    uint16_t second;
};

const QByteArray kObjects = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";

// A cross-reference stream after kObjects, as object 9, with the rows given.
QByteArray StreamFile(const QByteArray& dictionary, const QByteArray& rows, int upWidth = 0)
{
    // The Up filter goes on before deflating because a reader undoes the two in reverse order.
    // upWidth is the row length in bytes, and 0 leaves the rows unfiltered.
    const QByteArray data = PdfFixture::Deflate(upWidth > 0 ? PdfFixture::UpRows(rows, upWidth) : rows);
    QByteArray out = kObjects;
    // Taken before the object is appended, so that startxref names the first byte of "9 0 obj".
    const qsizetype at = out.size();
    // /Length counts the deflated bytes, so callers pass a dictionary without it.
    out += "9 0 obj\n<< /Type /XRef /Filter /FlateDecode " + dictionary + " /Length " +
           QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\nstartxref\n" +
           QByteArray::number(at) + "\n%%EOF\n";
    return out;
}

QByteArray Rows(const std::vector<std::vector<quint64>>& entries, const std::vector<int>& widths)
{
    QByteArray out;
    for (const auto& entry : entries) {
        // The widths drive the loop, so an entry needs at least as many values as there are
        // widths. A column of width 0 is left out of both: /W [1 2 0] is packed with the widths
        // {1, 2}.
        for (size_t i = 0; i < widths.size(); ++i) {
            out += Field(entry[i], widths[i]);
        }
    }
    return out;
}

// The header line takes 9 bytes, hence the 9 after startxref. An entry line is 18 characters plus
// CR LF, which makes the fixed 20 bytes of the format.
const QByteArray kTable = "%PDF-1.4\n"
                          "xref\n0 2\n0000000000 65535 f\r\n0000000015 00000 n\r\n"
                          "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n9\n%%EOF\n";

// When read is false the entries stay empty and are not looked at.
struct Case {
    const char* name;
    QByteArray file;
    bool read;
    std::vector<Entry> entries;
};

}  // namespace

TEST(CPdfXreference, SectionsOfEveryFormReadFromTheEnd)
{
    // A row is as long as its widths together, here 1 + 2 + 1 = 4 bytes and 5 for the next set.
    // The /Predictor 12 cases must give the same number as /Columns and as upWidth.
    const std::vector<int> w121 = {1, 2, 1};
    const std::vector<int> w131 = {1, 3, 1};
    // The first column picks the type letter: 0 gives 'f', 1 gives 'n' and 2 gives 's'.
    const std::vector<std::vector<quint64>> rows = {{0, 0, 255}, {1, 15, 0}, {2, 9, 3}};
    const std::vector<Entry> streamEntries = {{0, 'f', 0, 255}, {1, 'n', 15, 0}, {2, 's', 9, 3}};
    // In the /Predictor 15 case a row is a filter byte and 3 data bytes. Sub turns 1 2 3 into 1 3
    // 6. Average adds half of left plus above, so 1 2 4 becomes 1 4 9. Paeth has 0 1 and no third
    // byte, which counts as 0, giving 1 5 9. Without /Columns the row length has to follow from
    // /W. The width 4294967298 is 2^32 + 2 and would pass for 2 if cut to 32 bits. With /W [0 0 0]
    // an entry uses no data, so the data cannot limit the count.
    const Case cases[] = {
        {"18-byte entry lines ending in CR LF", kTable, true, {{0, 'f', 0, 65535}, {1, 'n', 15, 0}}},
        {"19-byte entry lines ending in a space and LF",
         "%PDF-1.4\nxref\n0 2\n0000000000 65535 f \n0000000015 00000 n \n"
         "trailer\n<< /Size 2 >>\nstartxref\n9\n%%EOF\n",
         true,
         {{0, 'f', 0, 65535}, {1, 'n', 15, 0}}},
        {"an entry of type x fails the section",
         "%PDF-1.4\nxref\n0 1\n0000000000 65535 x \ntrailer\n<< /Size 1 >>\nstartxref\n9\n%%EOF\n", false, {}},
        {"two subsections number from their own first number",
         "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \n5 2\n0000000100 00000 n \n0000000200 00001 n \n"
         "trailer\n<< /Size 7 >>\nstartxref\n9\n%%EOF\n",
         true,
         {{0, 'f', 0, 65535}, {5, 'n', 100, 0}, {6, 'n', 200, 1}}},
        {"a trailer on the keyword line",
         "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer << /Size 6 /Root 1 0 R >>\nstartxref\n9\n%%EOF\n",
         true,
         {{0, 'f', 0, 65535}}},
        {"/W [1 2 1] with /Predictor 12",
         StreamFile("/Size 3 /W [1 2 1] /DecodeParms << /Predictor 12 /Columns 4 >>", Rows(rows, w121), 4), true,
         streamEntries},
        {"/W [1 3 1] with /Predictor 12",
         StreamFile("/Size 3 /W [1 3 1] /DecodeParms << /Predictor 12 /Columns 5 >>", Rows(rows, w131), 5), true,
         streamEntries},
        {"/Index [0 5 10 3]",
         StreamFile("/Size 13 /W [1 2 1] /Index [0 5 10 3]",
                    Rows({{1, 10, 0}, {1, 11, 0}, {1, 12, 0}, {1, 13, 0}, {1, 14, 0}, {1, 20, 0}, {1, 21, 0},
                          {1, 22, 0}},
                         w121)),
         true,
         {{0, 'n', 10, 0}, {1, 'n', 11, 0}, {2, 'n', 12, 0}, {3, 'n', 13, 0}, {4, 'n', 14, 0}, {10, 'n', 20, 0},
          {11, 'n', 21, 0}, {12, 'n', 22, 0}}},
        {"a type-3 entry fails the section", StreamFile("/Size 2 /W [1 2 1]", Rows({{1, 5, 0}, {3, 5, 0}}, w121)),
         false, {}},
        {"/Predictor 2 leaves the data as they are",
         StreamFile("/Size 3 /W [1 2 1] /DecodeParms << /Predictor 2 >>", Rows(rows, w121)), true, streamEntries},
        {"/W [1 2 0] gives generation 0",
         StreamFile("/Size 2 /W [1 2 0]", Rows({{1, 15}, {2, 9}}, {1, 2})), true, {{0, 'n', 15, 0}, {1, 's', 9, 0}}},
        {"/W [0 2 0] gives type 1", StreamFile("/Size 2 /W [0 2 0]", Rows({{15}, {16}}, {2})), true,
         {{0, 'n', 15, 0}, {1, 'n', 16, 0}}},
        {"/W [0 0 0] with a huge /Index ends cleanly",
         StreamFile("/W [0 0 0] /Index [0 2000000000]", QByteArray("abc")), false, {}},
        {"a width above 8 ends cleanly", StreamFile("/Size 1 /W [1 9 1]", QByteArray(11, '\1')), false, {}},
        {"a count past the data makes only the entries the data hold",
         StreamFile("/W [1 2 1] /Index [0 2000000000]", Rows({{1, 7, 0}}, w121)), true, {{0, 'n', 7, 0}}},
        {"an /Index number beyond 32 bits is refused",
         StreamFile("/W [1 2 1] /Index [4294967295 2]", Rows({{1, 7, 0}, {1, 8, 0}}, w121)), false, {}},
        {"a /W number beyond 32 bits is refused",
         StreamFile("/Size 2 /W [1 4294967298 1]", Rows({{1, 7, 0}, {1, 8, 0}}, w121)), false, {}},
        {"a negative object number ends cleanly",
         StreamFile("/W [1 2 1] /Index [-5 2]", Rows({{1, 7, 0}, {1, 8, 0}}, w121)), false, {}},
        {"a length past the file ends cleanly",
         kObjects + "9 0 obj\n<< /Type /XRef /Filter /FlateDecode /Size 1 /W [1 2 1] /Length 999999 >>\nstream\n"
                    "xx\nendstream\nendobj\nstartxref\n46\n%%EOF\n",
         false, {}},
        {"Sub, Average and Paeth rows by the PNG rules",
         StreamFile("/Size 3 /W [1 1 1] /DecodeParms << /Predictor 15 >>",
                    QByteArray("\1\1\2\3\3\1\2\4\4\0\1", 11)),
         true, {{0, 'n', 3, 6}, {1, 'n', 4, 9}, {2, 'n', 5, 9}}},
        {"the dictionary on the object's header line",
         kObjects + [] {
             // Deflated first, because the dictionary in front of the data has to state its size.
             // The single row is type 1, offset 15, generation 0.
             const QByteArray data = PdfFixture::Deflate(Field(1, 1) + Field(15, 2) + Field(0, 1));
             return "9 0 obj << /Type /XRef /Filter /FlateDecode /Size 1 /W [1 2 1] /Length " +
                    QByteArray::number(data.size()) + " >>stream\n" + data + "\nendstream\nendobj\nstartxref\n46\n%%EOF\n";
         }(),
         true, {{0, 'n', 15, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        // QBuffer needs a byte array it may modify, and the case is const. The copy has to outlive
        // the buffer.
        QByteArray bytes = c.file;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        CPdfXreference section;
        EXPECT_EQ(section.ReverseRead(&buffer), c.read ? 1 : 0);
        if (!c.read) {
            continue;
        }
        // Entries held are counted, not the highest number: the case with object 0 and objects 5
        // and 6 has 3 entries although its /Size is 7.
        EXPECT_EQ(section.GetEntryCount(), static_cast<qsizetype>(c.entries.size())) << c.name;
        for (const Entry& expected : c.entries) {
            _XENTRY entry;
            // Stops at a missing entry, since the comparisons below would then mean nothing.
            ASSERT_EQ(section.SearchEntryData(expected.number, &entry), 1) << expected.number;
            EXPECT_EQ(entry.type, static_cast<char16_t>(expected.type)) << expected.number;
            EXPECT_EQ(entry.value, expected.value) << expected.number;
            EXPECT_EQ(entry.second, expected.second) << expected.number;
        }
    }
}

// The expected values come straight from kTable: the catalog is object 1 by /Root 1 0 R, both
// /Size and the table have 2 entries, and startxref says 9. A copy must compare equal to the
// section it was made from.
TEST(CPdfXreference, TrailerAndStartXrefOfAClassicSection)
{
    QByteArray bytes = kTable;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfXreference section;
    ASSERT_EQ(section.ReverseRead(&buffer), 1);
    EXPECT_EQ(section.GetCatalogDictionary(), 1U);
    EXPECT_EQ(section.GetTotalNumberOfEntries(), 2);
    EXPECT_EQ(section.GetByteOffsetStartXref(), 9U);
    EXPECT_EQ(section.IsXrefStream(), 0);
    const CPdfXreference copy(section);
    EXPECT_TRUE(copy == section);
}

// /W needs three numbers and /Index needs pairs. An array that is too short raises an exception,
// unlike the bad values in the table of cases above, for which ReverseRead returns 0.
TEST(CPdfXreference, TooFewIndexOrWidthNumbersRaiseInvalidArgument)
{
    for (const QByteArray& dictionary : {QByteArray("/Size 1 /W [1 2]"), QByteArray("/W [1 2 1] /Index [0]")}) {
        SCOPED_TRACE(dictionary.constData());
        MessageRecorder messages;
        QByteArray bytes = StreamFile(dictionary, QByteArray("\1\0\1\0", 4));
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        CPdfXreference section;
        EXPECT_THROW(section.ReverseRead(&buffer), CInvalidArgException);
    }
}

TEST(CPdfXreference, TrailersAndStreamDictionariesOfTwentyThousandBytesOnOneLineAreReadWhole)
{
    const QByteArray padding = "/Pad (" + QByteArray(20000, 'a') + ")";
    // The padding stands where a cut line would lose something needed: /Root follows it in the
    // classic trailer, and /Length and the data follow it in the stream object.
    const QByteArray files[] = {
        "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer << " + padding + " /Root 3 0 R >>\nstartxref\n9\n%%EOF\n",
        StreamFile("/Size 1 /W [1 2 1] /Root 3 0 R " + padding, Field(1, 1) + Field(15, 2) + Field(0, 1)),
    };
    for (const QByteArray& file : files) {
        QByteArray bytes = file;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        CPdfXreference section;
        ASSERT_EQ(section.ReverseRead(&buffer), 1);
        EXPECT_EQ(section.GetCatalogDictionary(), 3U);
    }
}

TEST(CPdfXreference, AStreamThatInflatesFiveHundredFoldIsReadWhole)
{
    // 200,000 entries of the same free row compress far better than 10:1.
    QByteArray rows;
    for (int i = 0; i < 200000; ++i) {
        rows += Field(0, 1) + Field(0, 2) + Field(0, 1);
    }
    // The last row differs from the rest, so finding 77 under number 200000 proves that reading
    // went on to the end of the 800,004 bytes.
    rows += Field(1, 1) + Field(77, 2) + Field(0, 1);
    QByteArray bytes = StreamFile("/Size 200001 /W [1 2 1]", rows);
    // Guards the test itself: if the fixture compressed less well, the high ratio would no longer
    // be exercised.
    ASSERT_GT(rows.size(), 500 * PdfFixture::Deflate(rows).size());
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfXreference section;
    ASSERT_EQ(section.ReverseRead(&buffer), 1);
    _XENTRY entry;
    ASSERT_EQ(section.SearchEntryData(200000, &entry), 1);
    EXPECT_EQ(entry.value, 77U);
}

TEST(CPdfXreference, NearestSectionFallsBackToTheLastStartXref)
{
    // "endobj xref" on one line: the backward search finds no section start,
    // the offset after startxref does.
    QByteArray bytes = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj xref\n0 2\n0000000000 65535 f \n"
                       "0000000009 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n";
    // Finds the keyword after endobj, as the "xref" within startxref comes later in the bytes. The
    // offset is appended afterwards, which leaves the position found unchanged.
    const qsizetype xref = bytes.indexOf("xref");
    bytes += QByteArray::number(xref) + "\n%%EOF\n";
    MessageRecorder messages;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfXreference section;
    ASSERT_EQ(section.ReverseRead(&buffer), 1);
    EXPECT_EQ(section.GetCatalogDictionary(), 1U);
    // Falling back is a normal path and must not show a message.
    EXPECT_TRUE(messages.Texts().isEmpty());
}
