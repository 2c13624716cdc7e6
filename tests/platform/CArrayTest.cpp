/*
 * Checks how arrays travel through a CArchive and how they behave while growing. An array is
 * stored as a count followed by its elements: numbers as raw values, strings in the archive's
 * string form, and other types through their own Serialize. Loading replaces the previous contents
 * and must refuse counts that the data cannot back. The helpers that store to bytes and load from
 * them are the ones the archive tests use.
 */
#include "platform/CArray.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using ArchiveBytes::Hex;
using ArchiveBytes::Loaded;
using ArchiveBytes::LoadFailure;
using ArchiveBytes::Stored;

namespace {

// An element whose record is two doubles.
struct TestPoint {
    double x = 0;
    double y = 0;
    // One function serves both directions, so the two branches must name the fields in the same
    // order. A record is 16 bytes.
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << x << y;
        } else {
            ar >> x >> y;
        }
    }
    bool operator==(const TestPoint&) const = default;
};

// An element far larger in memory than its four-byte record.
struct BulkyElement {
    // Never stored. It makes the element cost 16 KiB in memory for 4 bytes of data, so the size of
    // the data says little about the memory that loading needs.
    std::array<char, 16 * 1024> padding{};
    LONG value = 0;
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value;
        }
    }
};

}  // namespace

TEST(CArrayArchive, NumbersAreACountAndRawLittleEndianValues)
{
    CArray<LONG, LONG> values;
    values.Add(1);
    values.Add(-2);
    const QByteArray bytes = Stored([&](CArchive& ar) { values.Serialize(ar); });
    // 02 00 is the count, then four bytes for each LONG, with -2 as FE FF FF FF.
    EXPECT_EQ(bytes.toHex(' '), Hex("02 00 01 00 00 00 FE FF FF FF").toHex(' '));
    CArray<LONG, LONG> loaded;
    // The target starts with three other elements, to show that loading neither appends to them
    // nor leaves the third behind.
    loaded.Add(99);
    loaded.Add(98);
    loaded.Add(97);
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0], 1);
    EXPECT_EQ(loaded[1], -2);
}

TEST(CArrayArchive, StringsAndRecordsRoundTrip)
{
    CStringArray names;
    names.Add(QStringLiteral("基準線"));
    // An empty string still takes its place in the data as a header with length 0.
    names.Add(QString());
    CArray<TestPoint> points;
    points.Add({1.5, -2.0});
    points.Add({0.0, 1e-9});
    // The arrays follow each other in one archive, so a first array that read too much or too
    // little would spoil the second.
    const QByteArray bytes = Stored([&](CArchive& ar) {
        names.Serialize(ar);
        points.Serialize(ar);
    });
    // The count 2, then the Unicode tag and the length 3 of the first string.
    EXPECT_EQ(bytes.left(6).toHex(' '), Hex("02 00 FF FE FF 03").toHex(' '));
    CStringArray loadedNames;
    CArray<TestPoint> loadedPoints;
    EXPECT_EQ(Loaded(bytes,
                     [&](CArchive& ar) {
                         loadedNames.Serialize(ar);
                         loadedPoints.Serialize(ar);
                     }),
              0);
    ASSERT_EQ(loadedNames.GetSize(), 2);
    EXPECT_EQ(loadedNames[0], names[0]);
    EXPECT_TRUE(loadedNames[1].isEmpty());
    ASSERT_EQ(loadedPoints.GetSize(), 2);
    EXPECT_EQ(loadedPoints[0], points[0]);
    EXPECT_EQ(loadedPoints[1], points[1]);
}

TEST(CArrayArchive, CountsBeyondTheBytesLeftFailBeforeAllocating)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::function<void(CArchive&)> load;
    };
    // Four bytes follow the count in each case. The second claims 0xFFFFFFFE points, nearly 64 GiB
    // in memory at 16 bytes each, which is why the count has to be refused before room is made.
    // The last has a believable count of 1 but lacks 12 of the 16 bytes.
    const std::vector<Case> cases{
        {"a million LONGs in 8 bytes", "FF FF 40 42 0F 00 01 00 00 00",
         [](CArchive& ar) { CArray<LONG, LONG> a; a.Serialize(ar); }},
        {"4 billion points in 8 bytes", "FF FF FE FF FF FF 01 00 00 00",
         [](CArchive& ar) { CArray<TestPoint> a; a.Serialize(ar); }},
        {"a point cut short", "01 00 00 00 00 00", [](CArchive& ar) { CArray<TestPoint> a; a.Serialize(ar); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFailure(Hex(c.bytes), c.load), CArchiveException::endOfFile);
    }
}

// Past a few megabytes of elements, loading makes elements in steps; the
// result must not depend on where the steps fall.
TEST(CArrayArchive, LargeElementsLoadInStepsWithTheSameResult)
{
    constexpr LONG kCount = 700;   // 700 * 16 KiB is past the up-front limit
    CArray<BulkyElement> source;
    source.SetSize(kCount);
    for (LONG i = 0; i < kCount; ++i) {
        // A different value in each element, so one that is skipped, repeated or moved at the edge
        // of a step is noticed.
        source[i].value = i * 3;
    }
    const QByteArray bytes = Stored([&](CArchive& ar) { source.Serialize(ar); });
    // 700 is below 0xFFFF, so the count takes two bytes, and the total is 2 + 2800 = 2802.
    EXPECT_EQ(bytes.size(), 2 + 4 * kCount);
    CArray<BulkyElement> loaded;
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
    ASSERT_EQ(loaded.GetSize(), kCount);
    int wrong = 0;
    for (LONG i = 0; i < kCount; ++i) {
        wrong += loaded[i].value != i * 3;
    }
    EXPECT_EQ(wrong, 0);
}

// Invariant: an element of the array itself can be added while the array grows.
TEST(CArrayChanges, AddingItsOwnElementWhileGrowingKeepsTheValue)
{
    CStringArray words;
    words.Add(QStringLiteral("first"));
    for (int i = 0; i < 6; ++i) {
        // The argument may refer to the array's own storage. If growing released that storage
        // before the value was copied, the new element would be read from freed memory.
        words.Add(words[0]);
        // Inserting at GetSize() appends. words[1] exists even in the first round, because the Add
        // above has just made it.
        words.InsertAt(words.GetSize(), words[1]);
    }
    // One word to begin with and two more in each of six rounds.
    ASSERT_EQ(words.GetSize(), 13);
    for (const QString& word : words) {
        EXPECT_EQ(word, QStringLiteral("first"));
    }
}
