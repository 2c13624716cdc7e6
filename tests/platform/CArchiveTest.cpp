/*
 * Pins down the binary format and the failure behaviour of CArchive. Most tests store values
 * through an archive, compare the result with bytes written out by hand, and load those bytes
 * back, so a mistake made the same way in both directions still shows. Others load hand-made
 * damaged bytes and check the cause carried by the exception. The rest open an archive directly on
 * a device, to look at its position, its growth, a missing size or a failed write.
 */
#include "platform/CArchive.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <vector>

using ArchiveBytes::Hex;
using ArchiveBytes::Loaded;
using ArchiveBytes::LoadFailure;
using ArchiveBytes::Stored;

namespace {

// A read-only device over a byte array that cannot tell its size, like a pipe.
class SequentialBuffer : public QIODevice {
public:
    // The array is copied through Qt's implicit sharing, so later changes to the caller's bytes do
    // not reach the device.
    explicit SequentialBuffer(const QByteArray* bytes) : m_bytes(*bytes) {}
    // Returning true is what takes the size away: an archive on this device reports BytesLeft() as
    // -1.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Clamping keeps m_offset from passing the end: with 4 bytes left a request for 10 copies
        // 4. After that the chunk is 0, and the read returns 0 rather than an error.
        const qint64 chunk = std::min<qint64>(maxSize, m_bytes.size() - m_offset);
        std::memcpy(data, m_bytes.constData() + m_offset, static_cast<size_t>(chunk));
        m_offset += chunk;
        return chunk;
    }
    // -1 is the error result that QIODevice expects from a failed write.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    // Stays between 0 and m_bytes.size(); readData alone moves it.
    qint64 m_offset = 0;
};

}  // namespace

TEST(CArchivePrimitives, AreLittleEndianAndLoadBack)
{
    struct Case {
        const char* name;
        std::function<void(CArchive&)> store;
        // Reads one value from the archive it is given and reports whether it equals the stored
        // one.
        std::function<bool(CArchive&)> loadsBack;
        const char* bytes;
    };
    // The lowest byte comes first, so 0xABCD becomes CD AB. Negative integers are two's
    // complement: -2 as an int16 is FFFE, stored FE FF. Floating-point values are their IEEE bit
    // patterns, so 1.5 is 3FF8 followed by zeros, reversed. Negative zero compares equal to 0.0,
    // hence the extra signbit check.
    const std::vector<Case> cases{
        {"int8", [](CArchive& ar) { ar << std::int8_t{-2}; },
         [](CArchive& ar) { std::int8_t v; ar >> v; return v == -2; }, "FE"},
        {"int16", [](CArchive& ar) { ar << std::int16_t{-2}; },
         [](CArchive& ar) { std::int16_t v; ar >> v; return v == -2; }, "FE FF"},
        {"uint16", [](CArchive& ar) { ar << std::uint16_t{0xABCD}; },
         [](CArchive& ar) { std::uint16_t v; ar >> v; return v == 0xABCD; }, "CD AB"},
        {"int32", [](CArchive& ar) { ar << std::int32_t{0x12345678}; },
         [](CArchive& ar) { std::int32_t v; ar >> v; return v == 0x12345678; }, "78 56 34 12"},
        {"uint32", [](CArchive& ar) { ar << std::uint32_t{0xFFFFFFFEu}; },
         [](CArchive& ar) { std::uint32_t v; ar >> v; return v == 0xFFFFFFFEu; }, "FE FF FF FF"},
        {"int64", [](CArchive& ar) { ar << std::int64_t{-0x0102030405060708}; },
         [](CArchive& ar) { std::int64_t v; ar >> v; return v == -0x0102030405060708; }, "F8 F8 F9 FA FB FC FD FE"},
        {"float", [](CArchive& ar) { ar << 1.0f; },
         [](CArchive& ar) { float v; ar >> v; return v == 1.0f; }, "00 00 80 3F"},
        {"double", [](CArchive& ar) { ar << 1.5; },
         [](CArchive& ar) { double v; ar >> v; return v == 1.5; }, "00 00 00 00 00 00 F8 3F"},
        {"negative zero", [](CArchive& ar) { ar << -0.0; },
         [](CArchive& ar) { double v; ar >> v; return v == 0.0 && std::signbit(v); }, "00 00 00 00 00 00 00 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = Stored(c.store);
        EXPECT_EQ(bytes.toHex(' '), Hex(c.bytes).toHex(' '));
        // Starts false so that a load which fails before the comparison cannot pass as a match.
        bool same = false;
        EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { same = c.loadsBack(ar); }), 0);
        EXPECT_TRUE(same);
    }
}

// The length is counted in UTF-16 units and follows the tag FF FE FF. It takes one byte where it
// fits, otherwise FF and 16 bits, otherwise FF, FF FF and 32 bits.
TEST(CArchiveStrings, StoreWithUnicodeTagAndTheShortestLengthForm)
{
    struct Case {
        qsizetype length;
        const char* header;
    };
    // The lengths sit on both sides of each switch. 254 is the last one-byte length, because FF
    // announces the 16-bit form. 0xFFFD is the last 16-bit length: FFFE after an FF is the Unicode
    // tag itself, and FFFF announces the 32-bit form. 70000 is 0x11170, stored 70 11 01 00.
    const std::vector<Case> cases{
        {0, "FF FE FF 00"},
        {22, "FF FE FF 16"},
        {254, "FF FE FF FE"},
        {255, "FF FE FF FF FF 00"},
        {300, "FF FE FF FF 2C 01"},
        {0xFFFD, "FF FE FF FF FD FF"},
        {0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
        {70000, "FF FE FF FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // One repeated character with a different first one, so that text which is shifted or
        // starts at the wrong place is noticed.
        QString text(c.length, QChar(u'図'));
        if (c.length > 0) {
            text[0] = QChar(u'A');
        }
        const QByteArray bytes = Stored([&](CArchive& ar) { ar << text; });
        const QByteArray header = Hex(c.header);
        EXPECT_EQ(bytes.left(header.size()).toHex(' '), header.toHex(' '));
        // Each character takes two bytes: for 300 characters the header is 6 bytes and the whole
        // record 606.
        ASSERT_EQ(bytes.size(), header.size() + 2 * c.length);
        if (c.length > 0) {
            // The character is U+56F3, stored low byte first as f3 56. The literal has to be lower
            // case because it is compared directly with the output of toHex.
            EXPECT_EQ(bytes.mid(header.size(), 4).toHex(' '), c.length > 1 ? "41 00 f3 56" : "41 00");
        }
        QString loaded;
        EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { ar >> loaded; }), 0);
        EXPECT_EQ(loaded, text);
    }
}

// Covers forms that the archive reads but that the storing tests do not produce, such as strings
// without the Unicode tag and lengths in a wider form than they need.
TEST(CArchiveStrings, LoadInEveryLengthFormAndUntaggedAsCodePage932)
{
    struct Case {
        const char* bytes;
        QString text;
    };
    // An untagged length counts bytes, not characters: the 5 bytes of the first case are one
    // single-byte and two double-byte characters. Byte 5C has to load as a backslash. FF 03 00 is
    // a 16-bit length of 3, accepted although one byte would hold it, and FF FF FF 02 00 00 00 is
    // a 32-bit length of 2.
    const std::vector<Case> cases{
        {"05 B1 93 FA 96 7B", QStringLiteral("ｱ日本")},
        {"00", QString()},
        {"01 5C", QStringLiteral("\\")},
        {"FF 03 00 41 42 43", QStringLiteral("ABC")},
        {"FF FF FF 02 00 00 00 82 A0", QStringLiteral("あ")},
        // The tag followed by the 16-bit form.
        {"FF FE FF FF 01 00 42 30", QStringLiteral("あ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QString loaded;
        EXPECT_EQ(Loaded(Hex(c.bytes), [&](CArchive& ar) { loaded = ar.ReadString(); }), 0);
        EXPECT_EQ(loaded, c.text);
    }
}

// ReadStringUnlessEqual reads one string and compares it with the expected "AB". On a match it
// returns true and does not touch the target; otherwise it returns false and the target receives
// the string, even an empty one.
TEST(CArchiveStrings, AStringEqualToTheExpectedOneLeavesTheTargetAsItWas)
{
    struct Case {
        const char* bytes;
        bool equal;
        QString target;   // after the read, starting from "before"
    };
    const std::vector<Case> cases{
        {"FF FE FF 02 41 00 42 00", true, QStringLiteral("before")},
        // Same length, other characters.
        {"FF FE FF 02 41 00 43 00", false, QStringLiteral("AC")},
        {"FF FE FF 01 41 00", false, QStringLiteral("A")},
        // The untagged form is compared by its characters.
        {"02 41 42", true, QStringLiteral("before")},
        {"00", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QString target = QStringLiteral("before");
        // Starts as the opposite of the expected answer, so a call that never assigns it fails the
        // check.
        bool equal = !c.equal;
        EXPECT_EQ(Loaded(Hex(c.bytes),
                         [&](CArchive& ar) { equal = ar.ReadStringUnlessEqual(QStringLiteral("AB"), target); }),
                  0);
        EXPECT_EQ(equal, c.equal);
        EXPECT_EQ(target, c.target);
    }
    // A length past the bytes left fails before anything is compared.
    QString target;
    // Two characters are claimed, which need four bytes, but only two follow the length.
    EXPECT_EQ(LoadFailure(Hex("FF FE FF 02 41 00"),
                          [&](CArchive& ar) { ar.ReadStringUnlessEqual(QStringLiteral("AB"), target); }),
              CArchiveException::endOfFile);
}

// 0xFFFF cannot be a 16-bit count because it announces the 32-bit form. A count of exactly 0xFFFF
// is therefore written as FF FF followed by FF FF 00 00.
TEST(CArchiveCounts, UseSixteenBitsBelowFFFFElseThirtyTwo)
{
    struct Case {
        quint64 count;
        const char* bytes;
    };
    // 0xFFFE is the last count that fits in two bytes. The largest case stops at 0xFFFFFFFE, since
    // a 32-bit field of all ones leads on to a 64-bit count.
    const std::vector<Case> cases{
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {70000, "FF FF 70 11 01 00"},
        {0xFFFFFFFEu, "FF FF FE FF FF FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes.toHex(' '), Hex(c.bytes).toHex(' '));
        quint64 loaded = 0;
        EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded = ar.ReadCount(); }), 0);
        EXPECT_EQ(loaded, c.count);
    }
}

// A length or count in the data is only a claim. One that the remaining bytes cannot satisfy has
// to end in endOfFile, just like a plain read past the end.
TEST(CArchiveLimits, ReadsPastTheEndAndOversizedClaimsRaiseEndOfFile)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::function<void(CArchive&)> load;
    };
    const auto readInt32 = [](CArchive& ar) { std::int32_t v; ar >> v; };
    const auto readString = [](CArchive& ar) { ar.ReadString(); };
    // The argument is the number of bytes each item takes, which lets the count be checked against
    // the bytes left before anything is made for the items.
    const auto readCount8 = [](CArchive& ar) { ar.ReadCountChecked(8); };
    // The million is 0x000F4240, which claims 8,000,000 bytes where 8 follow. The count of 2^61 is
    // the harder case: times 8 it is 2^64, which wraps to 0 in 64 bits, so a check that simply
    // multiplies would accept it.
    const std::vector<Case> cases{
        {"int32 from three bytes", "01 02 03", readInt32},
        {"double from nothing", "", [](CArchive& ar) { double v; ar >> v; }},
        {"untagged string cut short", "05 41 42", readString},
        {"tagged string cut short", "FF FE FF 03 41 00 42 00", readString},
        {"tagged string claiming 2^30 characters", "FF FE FF FF FF FF FF FF FF 3F", readString},
        {"string claiming 2^64 bytes", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", readString},
        {"a million items of 8 bytes in 8 bytes", "FF FF 40 42 0F 00 01 02 03 04 05 06 07 08", readCount8},
        {"2^61 items of 8 bytes (product overflows)", "FF FF FF FF FF FF 00 00 00 00 00 00 00 20", readCount8},
        {"raw block past the end", "01 02", [](CArchive& ar) { char b[3]; ar.Read(b, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFailure(Hex(c.bytes), c.load), CArchiveException::endOfFile);
    }
}

// With no size to compare against, an oversized claim can only be found out as the data runs dry,
// and it has to give the same endOfFile as on a device of known size.
TEST(CArchiveLimits, SequentialDevicesRefuseClaimsBeyondTheirBytes)
{
    struct Case {
        const char* bytes;
        std::function<void(CArchive&)> load;
    };
    // The string claims 0x3FFFFFFF characters and has one. The count claims a million items of 8
    // bytes and has 4 bytes.
    const std::vector<Case> cases{
        {"FF FE FF FF FF FF FF FF FF 3F 41 00", [](CArchive& ar) { ar.ReadString(); }},
        {"FF FF 40 42 0F 00 01 02 03 04", [](CArchive& ar) { ar.ReadCountChecked(8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QByteArray bytes = Hex(c.bytes);
        SequentialBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        CArchive ar(&device, CArchive::load);
        // -1 stands for an unknown size, as opposed to 0 for nothing left.
        EXPECT_EQ(ar.BytesLeft(), -1);
        try {
            c.load(ar);
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

// The counterpart of the refusals: a valid record must not be turned away merely because the size
// is unknown.
TEST(CArchiveLimits, SequentialDevicesLoadWhatIsThere)
{
    QByteArray bytes = Stored([](CArchive& ar) {
        ar.WriteCount(3);
        ar << QStringLiteral("平面図") << 2.5;
    });
    SequentialBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CArchive ar(&device, CArchive::load);
    double value = 0;
    // The claim is 3 items of at least 1 byte. After the count come 18 bytes, 10 for the string
    // and 8 for the double, so it can be met.
    EXPECT_EQ(ar.ReadCountChecked(1), 3u);
    EXPECT_EQ(ar.ReadString(), QStringLiteral("平面図"));
    ar >> value;
    EXPECT_EQ(value, 2.5);
}

TEST(CArchiveLimits, ErrorsNameTheFile)
{
    // One byte, where the int32 read below needs four.
    QByteArray bytes = Hex("01");
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CArchive ar(&device, CArchive::load);
    // Has to come before the failing read, as the exception carries the name in m_strFileName.
    ar.SetFileName(QStringLiteral("/drawings/plan.vrd"));
    try {
        std::int32_t v;
        ar >> v;
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_strFileName, QStringLiteral("/drawings/plan.vrd"));
    }
}

TEST(CArchiveModes, WritingWhileLoadingAndReadingWhileStoringAreRefused)
{
    // Four bytes are present, enough for an int32, so the failure comes from the direction and not
    // from a lack of data. The cause names what the archive is: a loading one is readOnly, a
    // storing one writeOnly.
    EXPECT_EQ(LoadFailure(Hex("00 00 00 00"), [](CArchive& ar) { ar << std::int32_t{1}; }),
              CArchiveException::readOnly);
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::store);
    try {
        std::int32_t v;
        ar >> v;
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

// Records cross the archive's block boundaries and mix small values with
// blocks larger than a buffer.
TEST(CArchiveBuffering, ManyRecordsAndLargeBlocksRoundTrip)
{
    constexpr int kRecords = 30000;
    // 200 KiB handed over in a single Write.
    const QByteArray block(200 * 1024, 'x');
    const QByteArray bytes = Stored([&](CArchive& ar) {
        for (int i = 0; i < kRecords; ++i) {
            // The number in the string grows from one digit to five, so records are 20 to 28 bytes
            // long and values meet the block boundaries at varying offsets.
            ar << std::int32_t{i} << i * 0.5 << QStringLiteral("線%1").arg(i);
            // Halfway through, so that small values are pending before the large block and more
            // follow it.
            if (i == kRecords / 2) {
                ar.Write(block.constData(), block.size());
            }
        }
    });
    // Mismatches are counted instead of checked one by one, so a fault gives one message and not
    // thousands.
    int mismatches = 0;
    EXPECT_EQ(Loaded(bytes,
                     [&](CArchive& ar) {
                         for (int i = 0; i < kRecords; ++i) {
                             std::int32_t n;
                             double d;
                             QString s;
                             ar >> n >> d >> s;
                             // Exact comparison of the doubles is fair here, because i * 0.5 has
                             // an exact binary form for these values.
                             mismatches += n != i || d != i * 0.5 || s != QStringLiteral("線%1").arg(i);
                             if (i == kRecords / 2) {
                                 QByteArray readBack(block.size(), '\0');
                                 // Must happen at the same record as the Write above, or the bytes
                                 // of the block would be read as numbers and strings.
                                 ar.Read(readBack.data(), readBack.size());
                                 mismatches += readBack != block;
                             }
                         }
                     }),
              0);
    EXPECT_EQ(mismatches, 0);
}

// An archive may fetch more from its device than its caller has read. Close has to give the
// surplus back, so that whoever uses the device next continues at the right byte.
TEST(CArchiveBuffering, CloseLeavesTheDeviceAfterTheLastByteConsumed)
{
    QByteArray bytes(1000, '\x07');
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    {
        CArchive ar(&device, CArchive::load);
        std::int32_t v;
        ar >> v;
        // 1000 bytes less the 4 of the int32, whatever has already been fetched from the device.
        EXPECT_EQ(ar.BytesLeft(), 996);
        ar.Close();
    }
    EXPECT_EQ(device.pos(), 4);
    char rest[8];
    CArchive second(&device, CArchive::load);
    // The second archive starts at byte 4 and takes 8 more, which leaves 1000 - 12 = 988.
    EXPECT_EQ(second.ReadAvailable(rest, sizeof rest), 8);
    EXPECT_EQ(second.BytesLeft(), 988);
}

// The archive asks a device for its size once, and again only when a claim
// exceeds what it learned: a file that has grown meanwhile still loads.
TEST(CArchiveBuffering, AClaimBeyondTheLearnedSizeSeesTheDeviceGrown)
{
    QByteArray bytes = ArchiveBytes::Hex("07 00 00 00");
    // QBuffer works on this very array, not on a copy, so appending to bytes later makes the
    // device grow.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CArchive ar(&device, CArchive::load);
    std::int32_t first = 0;
    ar >> first;
    EXPECT_EQ(ar.BytesLeft(), 0);
    bytes += ArchiveBytes::Hex("00 00 00 00 00 00 F8 3F");
    // At this point the archive knows of 0 bytes left. The claim of 8 exceeds that, which makes it
    // ask the device again and find the new bytes.
    EXPECT_NO_THROW(ar.EnsureAvailable(8));
    double second = 0.0;
    ar >> second;
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 1.5);
    try {
        // All 12 bytes are consumed by now, so asking again finds nothing and even one byte is too
        // many.
        ar.EnsureAvailable(1);
        ADD_FAILURE() << "a claim past the grown device passed";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
    }
}

// Unlike Read, which raises endOfFile on a short block, ReadAvailable returns the number of bytes
// it got: here 3 for a request of 16.
TEST(CArchiveBuffering, ReadAvailableStopsAtTheEnd)
{
    char out[16];
    qint64 got = -1;
    Loaded(Hex("01 02 03"), [&](CArchive& ar) { got = ar.ReadAvailable(out, sizeof out); });
    EXPECT_EQ(got, 3);
}

TEST(CArchiveDevice, AFullDiskRaisesAFileErrorWhenTheBlockIsWritten)
{
    // On Linux this device opens normally but fails each write for lack of space. Where it cannot
    // be opened the test is skipped.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "/dev/full cannot be opened here";
    }
    CArchive ar(&full, CArchive::store);
    ar.SetFileName(QStringLiteral("plan.vrd"));
    // Outside the try block on purpose: the text is small enough to wait in the archive's buffer,
    // so no error may appear yet.
    ar << QStringLiteral("CREATED BY TAVREL_CAD");
    try {
        // Writes out the buffered bytes, which is where the full disk is noticed. The error is a
        // CFileException, not a CArchiveException, and it carries the name given to the archive.
        ar.Close();
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, QStringLiteral("plan.vrd"));
    }
}
