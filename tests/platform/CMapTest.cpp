#include "platform/CMap.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

std::vector<UINT> IterationOrder(const CMap<UINT, UINT, int, int>& map)
{
    std::vector<UINT> keys;
    map.ForEach([&](UINT key, int) { keys.push_back(key); });
    return keys;
}

}  // namespace

TEST(CMapOrder, KeysOneToSeventeenIterateInBucketOrder)
{
    CMap<UINT, UINT, int, int> map;
    for (UINT key = 1; key <= 17; ++key) {
        map[key] = static_cast<int>(key);
    }
    const std::vector<UINT> expected{17, 14, 11, 8, 5, 2, 16, 13, 10, 7, 4, 1, 15, 12, 9, 6, 3};
    EXPECT_EQ(IterationOrder(map), expected);
}

TEST(CMapOrder, NewestKeyComesFirstWithinABucketAndCopiesKeepTheOrder)
{
    CMap<UINT, UINT, int, int> map;
    map[1] = 1;
    map[18] = 18;   // same bucket as 1 (17 buckets)
    map[35] = 35;
    EXPECT_EQ(IterationOrder(map), (std::vector<UINT>{35, 18, 1}));
    CMap<UINT, UINT, int, int> copy(map);
    EXPECT_EQ(IterationOrder(copy), (std::vector<UINT>{35, 18, 1}));
    map.RemoveKey(18);
    EXPECT_EQ(IterationOrder(map), (std::vector<UINT>{35, 1}));
    ASSERT_NE(copy.PLookup(18), nullptr);
    EXPECT_EQ(*copy.PLookup(18), 18);
    copy.RemoveKey(35);
    EXPECT_EQ(IterationOrder(copy), (std::vector<UINT>{18, 1}));
    copy = map;
    EXPECT_EQ(IterationOrder(copy), (std::vector<UINT>{35, 1}));
    EXPECT_EQ(copy.PLookup(18), nullptr);
}

TEST(CMapOrder, RemovingAnyEntryOfABucketKeepsTheOthersInOrderAndFindable)
{
    struct Case {
        UINT removed;
        std::vector<UINT> order;
    };
    // 1, 18, 35 and 52 share a bucket; 2 sits in an earlier one.
    const std::vector<Case> cases{
        {52, {2, 35, 18, 1}},
        {35, {2, 52, 18, 1}},
        {1, {2, 52, 35, 18}},
        {2, {52, 35, 18, 1}},
        {99, {2, 52, 35, 18, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        CMap<UINT, UINT, int, int> map;
        for (UINT key : {1u, 18u, 35u, 52u, 2u}) {
            map[key] = static_cast<int>(key);
        }
        EXPECT_EQ(map.RemoveKey(c.removed), c.removed != 99 ? TRUE : FALSE);
        EXPECT_EQ(IterationOrder(map), c.order);
        for (UINT key : c.order) {
            EXPECT_EQ(map.PLookup(key) ? *map.PLookup(key) : -1, static_cast<int>(key));
        }
        EXPECT_EQ(map.PLookup(c.removed), nullptr);
        CMap<UINT, UINT, int, int> moved(std::move(map));
        EXPECT_EQ(IterationOrder(moved), c.order);
        EXPECT_TRUE(moved.Contains(c.order.front()));
    }
}

TEST(CMapArchive, EntriesAreStoredInIterationOrderAndLoadByInsertion)
{
    CMap<UINT, UINT, double, double> map;
    for (UINT key : {1u, 18u, 35u, 2u}) {
        map[key] = key * 0.5;
    }
    const QByteArray bytes = ArchiveBytes::Stored([&](CArchive& ar) { map.Serialize(ar); });
    // Count 4, then 2, then 35, 18 and 1 (a later bucket, newest first).
    ASSERT_EQ(bytes.size(), 2 + 4 * 12);
    EXPECT_EQ(bytes.left(6).toHex(' '), ArchiveBytes::Hex("04 00 02 00 00 00").toHex(' '));

    CMap<UINT, UINT, double, double> loaded;
    loaded[99] = 1.0;
    EXPECT_EQ(ArchiveBytes::Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
    EXPECT_EQ(loaded.GetCount(), 4);
    EXPECT_FALSE(loaded.Contains(99));
    EXPECT_EQ(*loaded.PLookup(35), 17.5);
    // Keys sharing a bucket were inserted oldest-stored first, so a load
    // turns their order around, as the file format always has.
    std::vector<UINT> order;
    loaded.ForEach([&](UINT key, double) { order.push_back(key); });
    EXPECT_EQ(order, (std::vector<UINT>{2, 1, 18, 35}));
}

TEST(CMapArchive, AMillionEntriesClaimedInTenBytesFailBeforeAllocating)
{
    CMap<UINT, UINT, double, double> map;
    const QByteArray bytes = ArchiveBytes::Hex("FF FF 40 42 0F 00 01 00 00 00");
    EXPECT_EQ(ArchiveBytes::LoadFailure(bytes, [&](CArchive& ar) { map.Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_TRUE(map.IsEmpty());
}

namespace {

// A record of at least 16 bytes, as element classes declare theirs.
struct SixteenByteRecord {
    static constexpr quint64 kMinArchivedBytes = 16;
    static inline int s_loaded = 0;
    double first = 0.0;
    double second = 0.0;
    void Serialize(CArchive& ar)
    {
        ar >> first >> second;
        ++s_loaded;
    }
};

}  // namespace

TEST(CMapArchive, ACountTheRecordsCannotFillFailsBeforeAnyRecordIsRead)
{
    // Ten entries claimed in 120 bytes: enough for ten keys and a byte each,
    // not for ten keys and ten 16-byte records.
    QByteArray bytes = ArchiveBytes::Hex("0A 00");
    bytes += QByteArray(120, '\0');
    CMap<UINT, UINT, SixteenByteRecord, const SixteenByteRecord&> map;
    SixteenByteRecord::s_loaded = 0;
    EXPECT_EQ(ArchiveBytes::LoadFailure(bytes, [&](CArchive& ar) { map.Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(SixteenByteRecord::s_loaded, 0);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CMapIndex, ManyInsertionsAndRemovalsAgreeWithAReferenceMapAndKeepAddresses)
{
    // Keys in runs and at random, so that probe runs collide and removals
    // move entries back into the gaps they leave.
    CMap<UINT, UINT, int, int> map;
    std::map<UINT, int> reference;
    std::map<UINT, const int*> addresses;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const UINT key = step % 3 == 0 ? static_cast<UINT>(random() % 4096) : static_cast<UINT>(step % 5000);
        if (random() % 3 == 0) {
            EXPECT_EQ(map.RemoveKey(key), reference.erase(key) ? TRUE : FALSE);
            addresses.erase(key);
        } else {
            map[key] = step;
            reference[key] = step;
            addresses.try_emplace(key, map.PLookup(key));
        }
    }
    ASSERT_EQ(map.GetCount(), static_cast<qsizetype>(reference.size()));
    for (UINT key = 0; key < 5000; ++key) {
        const auto found = reference.find(key);
        const int* value = map.PLookup(key);
        ASSERT_EQ(value != nullptr, found != reference.end()) << key;
        if (value) {
            EXPECT_EQ(*value, found->second);
            EXPECT_EQ(value, addresses[key]);
        }
    }
    qsizetype visited = 0;
    map.ForEach([&](UINT, int) { ++visited; });
    EXPECT_EQ(visited, map.GetCount());
    const CMap<UINT, UINT, int, int> copy(map);
    EXPECT_EQ(IterationOrder(copy), IterationOrder(map));
}

namespace {

// A value that may be loaded where it is stored.
struct InPlaceRecord {
    using ArchiveLoadsInPlace = InPlaceRecord;
    static constexpr quint64 kMinArchivedBytes = 4;
    std::int32_t value = 0;
    void Serialize(CArchive& ar) { ar >> value; }
};

}  // namespace

TEST(CMapArchive, ARepeatedKeyTakesTheLaterValueInTheFirstPlace)
{
    // Keys 1, 18 and 1 again (one bucket): the repeat replaces the value of
    // the first and stays where the first was.
    const QByteArray bytes = ArchiveBytes::Hex("03 00 01 00 00 00 0A 00 00 00 12 00 00 00 14 00 00 00"
                                               "01 00 00 00 1E 00 00 00");
    CMap<UINT, UINT, InPlaceRecord, const InPlaceRecord&> map;
    EXPECT_EQ(ArchiveBytes::Loaded(bytes, [&](CArchive& ar) { map.Serialize(ar); }), 0);
    std::vector<std::pair<UINT, int>> entries;
    map.ForEach([&](UINT key, const InPlaceRecord& r) { entries.emplace_back(key, r.value); });
    EXPECT_EQ(entries, (std::vector<std::pair<UINT, int>>{{18, 20}, {1, 30}}));
}

namespace {

// Archive bytes of a map's count and its (key, value) records, in order.
QByteArray InPlaceRecords(const std::vector<std::pair<UINT, std::int32_t>>& records)
{
    return ArchiveBytes::Stored([&](CArchive& ar) {
        ar.WriteCount(records.size());
        for (const auto& [key, value] : records) {
            ar << key << value;
        }
    });
}

std::vector<std::pair<UINT, int>> Entries(const CMap<UINT, UINT, InPlaceRecord, const InPlaceRecord&>& map)
{
    std::vector<std::pair<UINT, int>> entries;
    map.ForEach([&](UINT key, const InPlaceRecord& r) { entries.emplace_back(key, r.value); });
    return entries;
}

}  // namespace

TEST(CMapArchive, ALoadInPlaceEndsAsAssigningEachRecordInTurn)
{
    // Keys repeated close together (within a few records) and far apart,
    // over few and many buckets' worth of keys: the load must leave the
    // entries, their order and their values as `map[key] = value` in file
    // order does.
    std::mt19937 random(59);
    for (const UINT keyRange : {5u, 40u, 3000u, 4000000000u}) {
        std::vector<std::pair<UINT, std::int32_t>> records;
        for (int i = 0; i < 2000; ++i) {
            const UINT key = i % 7 == 3 && !records.empty()
                                 ? records[records.size() - 1 - random() % std::min<size_t>(records.size(), 12)].first
                                 : static_cast<UINT>(random() % keyRange);
            records.emplace_back(key, i);
        }
        CMap<UINT, UINT, InPlaceRecord, const InPlaceRecord&> expected;
        for (const auto& [key, value] : records) {
            expected[key].value = value;
        }
        CMap<UINT, UINT, InPlaceRecord, const InPlaceRecord&> loaded;
        EXPECT_EQ(ArchiveBytes::Loaded(InPlaceRecords(records), [&](CArchive& ar) { loaded.Serialize(ar); }), 0)
            << keyRange;
        EXPECT_EQ(Entries(loaded), Entries(expected)) << keyRange;
        for (const auto& entry : Entries(expected)) {
            ASSERT_NE(loaded.PLookup(entry.first), nullptr);
            EXPECT_EQ(loaded.PLookup(entry.first)->value, entry.second);
        }
    }
}

namespace {

// A record that reads 8 bytes more when its value is negative, so that a
// count the bytes can hold may still end in a record cut short.
struct ExtendedRecord {
    using ArchiveLoadsInPlace = ExtendedRecord;
    static constexpr quint64 kMinArchivedBytes = 4;
    std::int32_t value = 0;
    double extra = 0.0;
    void Serialize(CArchive& ar)
    {
        ar >> value;
        if (value < 0) {
            ar >> extra;
        }
    }
};

}  // namespace

TEST(CMapArchive, ARecordCutShortKeepsWhatWasReadBeforeIt)
{
    // Twenty records of distinct keys, the last cut in its extension: a new
    // last key keeps its entry with the value read so far, as when each
    // entry was made before its value was read; a repeated last key (of a
    // record a few back, or far back) leaves the earlier value alone.
    for (const UINT lastKey : {500u, 117u, 102u}) {
        QByteArray bytes = ArchiveBytes::Stored([&](CArchive& ar) {
            ar.WriteCount(20);
            for (UINT i = 0; i < 19; ++i) {
                ar << static_cast<UINT>(100 + i) << static_cast<std::int32_t>(i);
            }
            ar << lastKey << static_cast<std::int32_t>(-7) << static_cast<std::int32_t>(0);
        });
        CMap<UINT, UINT, ExtendedRecord, const ExtendedRecord&> map;
        EXPECT_EQ(ArchiveBytes::LoadFailure(bytes, [&](CArchive& ar) { map.Serialize(ar); }),
                  CArchiveException::endOfFile);
        const bool repeated = lastKey < 200;
        EXPECT_EQ(map.GetCount(), repeated ? 19 : 20) << lastKey;
        for (UINT i = 0; i < 19; ++i) {
            ASSERT_NE(map.PLookup(100 + i), nullptr) << lastKey << ' ' << i;
            EXPECT_EQ(map.PLookup(100 + i)->value, static_cast<int>(i));
        }
        if (!repeated) {
            ASSERT_NE(map.PLookup(lastKey), nullptr);
            EXPECT_EQ(map.PLookup(lastKey)->value, -7);
        }
    }
}
