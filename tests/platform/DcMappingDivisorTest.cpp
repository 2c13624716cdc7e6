// The divisor's quotient equals plain integer division for every dividend
// below 2^63: at the edges of the range, around multiples of the divisor
// and over a random sweep of divisors and dividends of every size.

#include "platform/DcMappingDivisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint64_t kLargestDividend = DcMappingDivisor::kDividendLimit - 1;

// Dividends where a wrong multiplier would show first: the ends of the
// range, the products the mapping's fast path accepts, and the neighbours
// of the first, a middle and the last multiple of the divisor.
std::vector<std::uint64_t> EdgeDividends(std::uint64_t divisor)
{
    std::vector<std::uint64_t> dividends = {0,
                                            1,
                                            2,
                                            (std::uint64_t{1} << 62) - 1,
                                            std::uint64_t{1} << 62,
                                            (std::uint64_t{1} << 62) + (std::uint64_t{1} << 30),
                                            kLargestDividend - 1,
                                            kLargestDividend};
    const std::uint64_t lastMultiple = kLargestDividend / divisor;
    for (std::uint64_t multiple : {std::uint64_t{1}, std::uint64_t{2}, lastMultiple / 2, lastMultiple - 1,
                                   lastMultiple}) {
        const std::uint64_t at = multiple * divisor;
        for (std::uint64_t around : {at - 1, at, at + 1}) {
            if (around <= kLargestDividend) {
                dividends.push_back(around);
            }
        }
    }
    return dividends;
}

}  // namespace

TEST(DcMappingDivisor, QuotientEqualsPlainDivisionAtTheEdges)
{
    std::vector<std::uint64_t> divisors = {1,          2,          3,          7,          10,
                                           254000,     1000000007, 2147483647, 2147483648, 4294967291,
                                           4294967295, 4294967296, (std::uint64_t{1} << 61) - 1,
                                           9223372036854775783ULL, kLargestDividend};
    for (int power = 0; power < 63; ++power) {
        const std::uint64_t twoToThePower = std::uint64_t{1} << power;
        divisors.push_back(twoToThePower);
        if (power > 1) {
            divisors.push_back(twoToThePower - 1);
            divisors.push_back(twoToThePower + 1);
        }
    }
    divisors.push_back(static_cast<std::uint64_t>(INT_MAX));
    for (std::uint64_t divisor : divisors) {
        const DcMappingDivisor fast(divisor);
        EXPECT_EQ(fast.Divisor(), divisor);
        for (std::uint64_t dividend : EdgeDividends(divisor)) {
            EXPECT_EQ(fast.Quotient(dividend), dividend / divisor) << dividend << " / " << divisor;
        }
    }
}

TEST(DcMappingDivisor, QuotientEqualsPlainDivisionOverARandomSweep)
{
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> bits(1, 63);
    for (int i = 0; i < 20000; ++i) {
        // Sizes spread evenly over the bit widths, so small divisors and
        // small dividends are tried as often as large ones.
        const std::uint64_t divisor = std::max<std::uint64_t>(1, random() >> (64 - bits(random)));
        const DcMappingDivisor fast(divisor);
        for (int k = 0; k < 16; ++k) {
            const std::uint64_t dividend = random() >> (64 - bits(random));
            ASSERT_EQ(fast.Quotient(dividend), dividend / divisor) << dividend << " / " << divisor;
        }
    }
}

TEST(DcMappingDivisor, DefaultDividesByOne)
{
    const DcMappingDivisor one;
    for (std::uint64_t dividend : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{12345}, kLargestDividend}) {
        EXPECT_EQ(one.Quotient(dividend), dividend);
    }
}
