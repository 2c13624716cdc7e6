/*
 * Checks CPdfioFile, which reads lines forwards and backwards from a Qt device and seeks within
 * it. The tests put a QBuffer under the reader and compare both the lines and the device position
 * after a call, because reader and device share that position and other users may move it between
 * calls. Backward reading starts with SeekToLastByte. Failures return 0 or false, and the tests
 * for failed seeks and for a missing file also check the messages recorded.
 */
#include "pdf/reader/CPdfioFile.h"

#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

namespace {

// Reads lines with a buffer of `size` until a call gives 0 or `limit` calls were made.
QList<QByteArray> ReadLines(CPdfioFile& reader, UINT size, int limit = 16)
{
    // The limit keeps a reader that makes no progress from looping for ever. A count of 0 can
    // serve as the end because forward reading skips empty lines.
    QList<QByteArray> lines;
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    for (int i = 0; i < limit; ++i) {
        const UINT count = reader.ReadLine(buffer.data(), size);
        if (count == 0) {
            break;
        }
        // Kept as a separate value, since the next call overwrites the buffer.
        lines.append(buffer.left(static_cast<qsizetype>(count)));
    }
    return lines;
}

}  // namespace

// A buffer of 4 takes 3 characters per call, so "abcdef" comes out as "abc" and "def". CR, LF and
// CR LF all end a line, and the final position shows that trailing line ends are consumed too.
TEST(CPdfioFile, ForwardLinesDropTheirLineEndsAndSkipEmptyLines)
{
    struct Case {
        QByteArray bytes;
        UINT size;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"abc\r\ndef", 64, {"abc", "def"}},
        {"abc\n\n\r\ndef", 64, {"abc", "def"}},
        {"abcdef\n", 4, {"abc", "def"}},
        {"abc\rdef\r", 64, {"abc", "def"}},
        {"", 64, {}},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        CPdfioFile reader(&buffer);
        EXPECT_EQ(ReadLines(reader, c.size), c.lines) << c.bytes.constData();
        EXPECT_EQ(buffer.pos(), buffer.size());
    }
}

TEST(CPdfioFile, ForwardReadLeavesTheDeviceOnTheNextLine)
{
    QByteArray bytes = "abc\r\ndef\r\n";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    char line[16];
    EXPECT_EQ(reader.ReadLine(line, sizeof line), 3u);
    EXPECT_EQ(buffer.pos(), 5);   // on "d", as a reader of one byte per call leaves it
    // Another user moves the device; the next line starts there.
    ASSERT_TRUE(buffer.seek(1));
    EXPECT_EQ(reader.ReadLine(line, sizeof line), 2u);
    EXPECT_EQ(QByteArray(line, 2), "bc");
    // A null buffer or a size of 0 gives 0, the same result as the end of the file.
    EXPECT_EQ(reader.ReadLine(nullptr, 16), 0u);
    EXPECT_EQ(reader.ReadLine(line, 0), 0u);
}

TEST(CPdfioFile, BackwardLinesFromTheEndOfTheFile)
{
    QByteArray bytes = "%PDF-1.4\r\ntrailer\r\nstartxref\r\n1234\r\n%%EOF\r\n";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    ASSERT_TRUE(reader.SeekToLastByte());
    // This is the final LF, so the first backward read finds nothing in front of the line end and
    // returns an empty line. Backward reading reports that line where forward reading would skip
    // it.
    EXPECT_EQ(buffer.pos(), bytes.size() - 1);
    char line[64];
    QList<QByteArray> lines;
    for (int i = 0; i < 4; ++i) {
        lines.append(QByteArray(line, static_cast<qsizetype>(reader.ReadLineBackward(line, sizeof line))));
    }
    EXPECT_EQ(lines, (QList<QByteArray>{"", "%%EOF", "1234", "startxref"}));
    // The position is on the last byte of the line above.
    EXPECT_EQ(buffer.pos(), bytes.indexOf("trailer") + 6);
}

// The pieces come from the end towards the start, but the characters inside a piece keep their
// file order: "def" first, then "abc".
TEST(CPdfioFile, BackwardLineLongerThanTheBufferIsSplit)
{
    QByteArray bytes = "x\nabcdef";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    ASSERT_TRUE(reader.SeekToLastByte());
    char line[4];
    ASSERT_EQ(reader.ReadLineBackward(line, sizeof line), 3u);
    EXPECT_EQ(QByteArray(line, 3), "def");
    ASSERT_EQ(reader.ReadLineBackward(line, sizeof line), 3u);
    EXPECT_EQ(QByteArray(line, 3), "abc");
}

// The line "abc" has no line end before it, so the backward search runs over the start of the
// file. The call then returns 0 with one message, although it passed three characters on the way.
TEST(CPdfioFile, ReachingBackPastTheFirstByteIsASeekFailure)
{
    QByteArray bytes = "abc";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    MessageRecorder recorder;
    ASSERT_TRUE(reader.SeekToLastByte());
    char line[16];
    EXPECT_EQ(reader.ReadLineBackward(line, sizeof line), 0u);
    ASSERT_EQ(recorder.Texts().size(), 1);
    EXPECT_TRUE(recorder.Texts().front().startsWith(
        QStringLiteral("ファイルシーク中にエラーが発生したため、処理を中止します。: ")));

    // Cleared so that the next count covers the following seek alone.
    recorder.Clear();
    ASSERT_TRUE(buffer.seek(1));
    // From 1, a step of -2 would land on -1 and is refused without moving the device. The step of
    // -1 below therefore still starts at 1 and reaches 0.
    EXPECT_FALSE(reader.SeekRelative(-2));
    EXPECT_EQ(recorder.Texts().size(), 1);
    EXPECT_TRUE(reader.SeekRelative(-1));
    EXPECT_EQ(buffer.pos(), 0);
}

TEST(CPdfioFile, EmptyFileHasNoLastByte)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    MessageRecorder recorder;
    EXPECT_FALSE(reader.SeekToLastByte());
    EXPECT_EQ(recorder.Texts().size(), 1);
}

// A reader built without a device reports the same message for each of the four calls, hence the
// list of four equal texts.
TEST(CPdfioFile, NullFileRefusesEveryOperation)
{
    CPdfioFile reader;
    MessageRecorder recorder;
    char line[16];
    EXPECT_EQ(reader.ReadLine(line, sizeof line), 0u);
    EXPECT_EQ(reader.ReadLineBackward(line, sizeof line), 0u);
    EXPECT_FALSE(reader.SeekToLastByte());
    EXPECT_FALSE(reader.SeekRelative(1));
    const QString expected = QStringLiteral("ファイルポインタが不正のため、処理を中止します。");
    EXPECT_EQ(recorder.Texts(), QStringList(4, expected));
}

TEST(CPdfioFile, LinesAcrossCacheBlocksReadAsInOne)
{
    // Lines that straddle the reader's 64 KiB blocks, forwards and backwards.
    QByteArray bytes;
    QList<QByteArray> expected;
    for (int i = 0; bytes.size() < 200 * 1024; ++i) {
        // The number is repeated 1 to 7 times, so line lengths vary and block borders fall at
        // different places in a line: 8 gives "88" and 9 gives "999". Alternating line ends vary
        // this further.
        const QByteArray line = QByteArray::number(i).repeated(1 + i % 7);
        expected.append(line);
        bytes += line + (i % 2 ? "\r\n" : "\n");
    }
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CPdfioFile reader(&buffer);
    // The limit is raised far above the number of lines, as the default of 16 would stop early.
    EXPECT_EQ(ReadLines(reader, 256, 1 << 20), expected);

    ASSERT_TRUE(reader.SeekToLastByte());
    char line[256];
    // Takes the line end that closes the file, so the loop starts on the last line with text.
    EXPECT_EQ(reader.ReadLineBackward(line, sizeof line), 0u);
    QList<QByteArray> backward;
    // Runs one time fewer than there are lines. The first line has no line end before it, and
    // reading it backwards would be a seek failure.
    for (int i = 0; i + 1 < expected.size(); ++i) {
        backward.prepend(QByteArray(line, static_cast<qsizetype>(reader.ReadLineBackward(line, sizeof line))));
    }
    EXPECT_EQ(backward, expected.mid(1));
}
