/*
 * Checks how CPdfLinearize reads the linearization dictionary from the first object of a PDF.
 * ReadRecord builds a small file in memory, places the device after the object header and calls
 * Read, which returns 1 when it accepts the dictionary and 0 otherwise. The getters are then
 * compared with the numbers in the text.
 */
#include "pdf/reader/CPdfLinearize.h"

#include "platform/MessageRecorder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QByteArray kDictionary = "<< /Linearized 1 /L 12345 /H [ 600 140 ] /O 45 /E 5000 /N 3 /T 12000 >>";

// Reads the record from the first byte of `content`.
int ReadRecord(const QByteArray& content, CPdfLinearize& record)
{
    QByteArray bytes = "%PDF-1.5\n43 0 obj\n" + content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The two header lines are 9 bytes each, so position 18 is the first byte of the content.
    buffer.seek(18);
    return record.Read(&buffer);
}

}  // namespace

TEST(CPdfLinearize, TheDictionaryGivesItsValuesWhereverEndobjStands)
{
    const QByteArray contents[] = {
        kDictionary + "\nendobj\n",
        kDictionary + " endobj\n2 0 obj\n<< /Type /Catalog >>\nendobj\n",
        QByteArray(kDictionary).replace(" >>", ">>endobj\n"),   // no space before endobj
        "\n" + kDictionary + "\nendobj\n",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.constData());
        CPdfLinearize record;
        ASSERT_EQ(ReadRecord(content, record), 1);
        EXPECT_EQ(record.GetFileLength(), 12345);
        EXPECT_EQ(record.GetPrimaryHintStreamOffset(), 600);
        EXPECT_EQ(record.GetPrimaryHintStreamLength(), 140);
        EXPECT_EQ(record.GetObjectNumberFirstPage(), 45);
        EXPECT_EQ(record.GetOffsetFirstPageEnd(), 5000);
        EXPECT_EQ(record.GetPagesNumber(), 3);
        EXPECT_EQ(record.GetOffsetFirstEntry(), 12000);
        EXPECT_DOUBLE_EQ(record.GetLinearizeFormatVersion(), 1.0);
    }
}

TEST(CPdfLinearize, OtherFirstObjectsAreNotLinearizationDictionaries)
{
    // Refused are a dictionary without /Linearized, one followed by a stream, and one whose endobj
    // is absent.
    const QByteArray contents[] = {
        "<< /Type /Catalog >>\nendobj\n",
        "<< /Linearized 1 /Length 3 >>\nstream\nabc\nendstream\nendobj\n",
        kDictionary + "\n",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.constData());
        CPdfLinearize record;
        EXPECT_EQ(ReadRecord(content, record), 0);
    }
}

TEST(CPdfLinearize, RealVersionAndFourHintNumbers)
{
    CPdfLinearize record;
    ASSERT_EQ(ReadRecord("<< /Linearized 1.0 /H [ 10 20 30 40 ] >>\nendobj\n", record), 1);
    EXPECT_DOUBLE_EQ(record.GetLinearizeFormatVersion(), 1.0);
    // Of four hint numbers the first two count, as offset and length. An absent key such as /L
    // reads as 0.
    EXPECT_EQ(record.GetPrimaryHintStreamOffset(), 10);
    EXPECT_EQ(record.GetPrimaryHintStreamLength(), 20);
    EXPECT_EQ(record.GetFileLength(), 0);
}

TEST(CPdfLinearize, ANullDeviceShowsTheFileMessage)
{
    // The recorder has to exist before Read is called, or the message would not be caught.
    MessageRecorder messages;
    CPdfLinearize record;
    EXPECT_EQ(record.Read(nullptr), 0);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("ファイルポインタが不正のため、処理を中止します。")});
}
