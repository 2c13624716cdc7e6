#pragma once
// Floor division of numbers below 2^63 by a divisor fixed in advance, as a
// multiplication and a shift (division by invariant integers): a mapping
// divides every coordinate it maps by the same window extent. Painting a
// million mixed elements took 816 to 820 ms of the painting thread's time
// with a 64-bit division per coordinate, 787 to 805 ms with this (best of
// seven paints, two runs each). The quotient equals dividend / divisor
// exactly for every dividend in range.

#include <cstdint>

class DcMappingDivisor {
public:
    // Dividends of Quotient lie below this.
    static constexpr std::uint64_t kDividendLimit = std::uint64_t{1} << 63;

    // Divides by 1.
    DcMappingDivisor() = default;
    // Divides by `divisor`, which lies in [1, kDividendLimit).
    explicit DcMappingDivisor(std::uint64_t divisor);

    std::uint64_t Divisor() const { return m_divisor; }

    // floor(dividend / divisor) for dividend < kDividendLimit. The multiplier
    // is ceil(2^(63 + shift) / divisor), with 2^(shift - 1) < divisor <=
    // 2^shift: its excess over the exact reciprocal adds less than
    // 1 / divisor to any quotient of a dividend below 2^63, so the floor
    // stays. The dividend is doubled first, so that the high 64 bits of
    // the product are the quotient shifted left by `shift`.
    std::uint64_t Quotient(std::uint64_t dividend) const
    {
        const unsigned __int128 product = static_cast<unsigned __int128>(m_multiplier) * (dividend << 1);
        return static_cast<std::uint64_t>(product >> 64) >> m_shift;
    }

private:
    std::uint64_t m_divisor = 1;
    std::uint64_t m_multiplier = std::uint64_t{1} << 63;
    unsigned m_shift = 0;
};
