// The stamped section is found through the section headers of the file, and
// a damaged file reads as "no information" wherever it is cut or changed.

#include "update/ProgramInfoSection.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened; the tests check the size before they use
// the bytes.
QByteArray Stamped()
{
    QFile file(QStringLiteral(STAMPED_WENDMOOR));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes are taken by value because QBuffer works on a QByteArray it may modify, and that array
// has to outlive the device.
bool ReadBytes(QByteArray bytes, ProgramInfoSection::Values& values)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return ProgramInfoSection::Read(device, values);
}

// A minimal ELF image: the null section, the names' section and ".vrdinfo".
// With `extendedCount` the header's count is 0 and section 0 carries it.
QByteArray MinimalElf(bool is64, bool extendedCount)
{
    // The length is given because the text holds null bytes and would otherwise end at the first
    // one. The 20 bytes are 1 + 9 + 1 + 8 + 1, which puts ".shstrtab" at offset 1 and ".vrdinfo"
    // at offset 11.
    const QByteArray names("\0.shstrtab\0.vrdinfo\0", 20);
    const QByteArray info = "041104b0\nCompanyName=Tavrel\nProductName=Wendmoor\nProductVersion=2.1.0.1\n";
    const int headerSize = is64 ? 64 : 52;
    const int entrySize = is64 ? 64 : 40;
    const int namesOffset = headerSize;
    const int infoOffset = namesOffset + names.size();
    // Rounds up to a multiple of 8 for the section headers. In the 64-bit image the block ends at
    // 64 + 20 + 72 = 156, so the table starts at 160.
    const int tableOffset = (infoOffset + info.size() + 7) / 8 * 8;
    QByteArray image(tableOffset + 3 * entrySize, '\0');
    // Writes a number with its low byte first, to match the little-endian mark set at offset 5
    // below.
    const auto put = [&image](int offset, int width, quint64 value) {
        for (int i = 0; i < width; ++i) {
            image[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    image.replace(0, 4, "\x7F" "ELF");
    put(4, 1, is64 ? 2 : 1);
    put(5, 1, 1);
    put(6, 1, 1);
    // The offsets differ between the classes because addresses and file offsets take 8 bytes in a
    // 64-bit header and 4 in a 32-bit one. The four calls write the table's offset, the entry
    // size, the entry count and the index of the names' section.
    put(is64 ? 40 : 32, is64 ? 8 : 4, tableOffset);
    put(is64 ? 58 : 46, 2, entrySize);
    put(is64 ? 60 : 48, 2, extendedCount ? 0 : 3);
    put(is64 ? 62 : 50, 2, 1);
    image.replace(namesOffset, names.size(), names);
    image.replace(infoOffset, info.size(), info);
    const auto section = [&](int index, quint32 name, quint32 type, quint64 offset, quint64 size) {
        const int at = tableOffset + index * entrySize;
        put(at, 4, name);
        put(at + 4, 4, type);
        put(at + (is64 ? 24 : 16), is64 ? 8 : 4, offset);
        put(at + (is64 ? 32 : 20), is64 ? 8 : 4, size);
    };
    // With an extended count the header says 0 and the size field of section 0 holds the real
    // count, 3.
    section(0, 0, 0, 0, extendedCount ? 3 : 0);
    // The second argument is the name's offset in the names' section, so 1 and 11 must follow any
    // change to that text. Type 3 is a string table and type 1 is program data.
    section(1, 1, 3, namesOffset, names.size());
    section(2, 11, 1, infoOffset, info.size());
    return image;
}

TEST(ProgramInfoSection, SectionIsFoundInBothClassesAndWithAnExtendedCount)
{
    for (const bool is64 : {true, false}) {
        for (const bool extendedCount : {false, true}) {
            SCOPED_TRACE(is64 ? "64-bit" : "32-bit");
            SCOPED_TRACE(extendedCount ? "count in section 0" : "count in the header");
            ProgramInfoSection::Values values;
            ASSERT_TRUE(ReadBytes(MinimalElf(is64, extendedCount), values));
            EXPECT_EQ(values.companyName, QStringLiteral("Tavrel"));
            EXPECT_EQ(values.productVersion, QStringLiteral("2.1.0.1"));
            // The image has no FileVersion line; a missing line leaves its value empty and does
            // not fail the read.
            EXPECT_TRUE(values.fileVersion.isEmpty());
        }
    }
}

TEST(ProgramInfoSection, LinesOfTheBlockAreRead)
{
    ProgramInfoSection::Values values;
    // The block mixes line ends, holds a name in UTF-8 and has a line without "=", none of which
    // may stop the lines around it from being read.
    ASSERT_TRUE(ProgramInfoSection::ParseLines(
        "041104b0\r\nCompanyName=Tavrel\nProductName=\xE5\x9B\xB3\xE9\x9D\xA2\nFileVersion=1.2.3\nOdd\n\0junk", values));
    EXPECT_EQ(values.companyName, QStringLiteral("Tavrel"));
    EXPECT_EQ(values.productName, QStringLiteral("図面"));
    EXPECT_EQ(values.fileVersion, QStringLiteral("1.2.3"));
    EXPECT_TRUE(values.productVersion.isEmpty());
    // The first line decides: with another code there the block is refused, although the line
    // after it is well formed.
    EXPECT_FALSE(ProgramInfoSection::ParseLines("040904b0\nCompanyName=Tavrel\n", values));
}

TEST(ProgramInfoSection, EveryCutOfAStampedProgramFailsCleanly)
{
    const QByteArray whole = Stamped();
    ASSERT_GT(whole.size(), 64);
    ProgramInfoSection::Values values;
    ASSERT_TRUE(ReadBytes(whole, values));
    // The section headers lie at the end of the file: every shorter file loses them.
    const qsizetype step = qMax<qsizetype>(1, whole.size() / 997);
    for (qsizetype length = 0; length < whole.size(); length += step) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(ReadBytes(whole.left(length), values));
    }
}

TEST(ProgramInfoSection, DamagedHeaderFieldsFailCleanly)
{
    const QByteArray whole = Stamped();
    ASSERT_GT(whole.size(), 64);
    // e_shoff, e_shentsize, e_shnum, e_shstrndx of a 64-bit file set to extremes.
    struct Patch {
        int offset;
        int width;
        quint64 value;
    };
    // The first offset is so large that adding one 64-byte entry wraps round to 48, which would
    // pass a careless range check. A count of 0 sends the reader to section 0, and 0xFFFF as names
    // index is the ELF escape value, while 0xFFFE is merely out of range. The last patch marks the
    // file as big-endian.
    const Patch patches[] = {
        {40, 8, 0xFFFFFFFFFFFFFFF0ull}, {40, 8, 0}, {58, 2, 0}, {58, 2, 0xFFFF},
        {60, 2, 0},                     {60, 2, 0xFFFF}, {62, 2, 0xFFFF}, {62, 2, 0xFFFE},
        {5, 1, 2},
    };
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.offset);
        // A fresh copy for each patch, so that one damage cannot hide the effect of the next.
        QByteArray bytes = whole;
        for (int i = 0; i < patch.width; ++i) {
            bytes[patch.offset + i] = static_cast<char>((patch.value >> (8 * i)) & 0xFF);
        }
        ProgramInfoSection::Values values;
        EXPECT_FALSE(ReadBytes(bytes, values));
    }
}

}  // namespace
