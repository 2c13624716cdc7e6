#include "platform/CMap.h"

#include <gtest/gtest.h>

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
}
