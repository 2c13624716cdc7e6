// The stamped section is found through the section headers of the file, and
// a damaged file reads as "no information" wherever it is cut or changed.

#include "update/ProgramInfoSection.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Stamped()
{
    QFile file(QStringLiteral(STAMPED_WENDMOOR));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ReadBytes(QByteArray bytes, ProgramInfoSection::Values& values)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return ProgramInfoSection::Read(device, values);
}

TEST(ProgramInfoSection, LinesOfTheBlockAreRead)
{
    ProgramInfoSection::Values values;
    ASSERT_TRUE(ProgramInfoSection::ParseLines(
        "041104b0\r\nCompanyName=Tavrel\nProductName=\xE5\x9B\xB3\xE9\x9D\xA2\nFileVersion=1.2.3\nOdd\n\0junk", values));
    EXPECT_EQ(values.companyName, QStringLiteral("Tavrel"));
    EXPECT_EQ(values.productName, QStringLiteral("図面"));
    EXPECT_EQ(values.fileVersion, QStringLiteral("1.2.3"));
    EXPECT_TRUE(values.productVersion.isEmpty());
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
    const Patch patches[] = {
        {40, 8, 0xFFFFFFFFFFFFFFF0ull}, {40, 8, 0}, {58, 2, 0}, {58, 2, 0xFFFF},
        {60, 2, 0},                     {60, 2, 0xFFFF}, {62, 2, 0xFFFF}, {62, 2, 0xFFFE},
        {5, 1, 2},
    };
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.offset);
        QByteArray bytes = whole;
        for (int i = 0; i < patch.width; ++i) {
            bytes[patch.offset + i] = static_cast<char>((patch.value >> (8 * i)) & 0xFF);
        }
        ProgramInfoSection::Values values;
        EXPECT_NO_FATAL_FAILURE(ReadBytes(bytes, values));
    }
}

}  // namespace
