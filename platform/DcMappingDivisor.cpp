#include "platform/DcMappingDivisor.h"

#include <bit>
#include <cassert>

DcMappingDivisor::DcMappingDivisor(std::uint64_t divisor) : m_divisor(divisor)
{
    assert(divisor >= 1 && divisor < kDividendLimit);
    // The smallest shift with divisor <= 2^shift: 0 for 1, 63 at most.
    m_shift = divisor <= 1 ? 0u : static_cast<unsigned>(std::bit_width(divisor - 1));
    const unsigned __int128 scaled = static_cast<unsigned __int128>(1) << (63 + m_shift);
    // Below 2^64: divisor > 2^(shift - 1) makes the quotient less than 2^64,
    // and a divisor of exactly 2^(shift - 1) has the smaller shift.
    m_multiplier = static_cast<std::uint64_t>((scaled + divisor - 1) / divisor);
}
